/*
 * Maps the subject, category, link and invoice-mapping tables onto their structs through db::Table
 * descriptions, and holds the queries the subject windows run. Most writes run inside
 * db::guardedTransaction, so a check (a taken code or name, a missing parent, existing children)
 * and the write it guards share one transaction. Updates and deletes match the row against the
 * values the window read (asRead). Operator and time-stamp columns are added as extra assignments
 * to subject and mapping writes, and never read back.
 */
#include "subjects/subject_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "shell/stamp_rules.h"

namespace subjects {

namespace {

// Column names used both in the table descriptions and in hand-written SQL, kept as constants so
// the two agree.
const QString kCode = QStringLiteral("科目代号");
const QString kCategory = QStringLiteral("费用类别");
const QString kOperator = QStringLiteral("CzyDH");
const QString kStamp = QStringLiteral("updatedate");

// The category as the editor shows it, read through its join: an empty one
// was Null, empty, or a name no category carries.
void categoryAsShown(db::AsRead& a, const AccountingSubject& s)
{
    // An empty category has to match three stored states. detail() reads 费用类别 through a LEFT JOIN,
    // so Null, empty text and a name of a deleted category all show as empty. The same subject,
    // passed back as asRead, must still match its row.
    if (s.category.isEmpty())
        a.raw(QStringLiteral("[费用类别] IS NULL OR [费用类别] = '' OR NOT EXISTS "
                             "(SELECT 1 FROM [科目类别] WHERE [科目类别].[类别] = [财务科目].[费用类别])"));
    else
        a.text(kCategory, s.category);
}

// The operator and the stamp are written, never read, here.
const db::Table<AccountingSubject> kSubjects{
    QStringLiteral("财务科目"),
    {
        db::key(kCode, &AccountingSubject::code),
        db::column(QStringLiteral("科目名称"), &AccountingSubject::name),
        db::column(QStringLiteral("上级科目代号"), &AccountingSubject::parent).emptyAsNull(),
        db::column(QStringLiteral("预算"), &AccountingSubject::budget),
        db::column(QStringLiteral("非预算"), &AccountingSubject::nonBudget),
        db::column(QStringLiteral("其他"), &AccountingSubject::other),
        db::column(QStringLiteral("支出项"), &AccountingSubject::expenseItem),
        db::column(kCategory, &AccountingSubject::category)
            .emptyAsNull()
            .checkedAs(QStringLiteral("shown through its join with 科目类别"), categoryAsShown),
        db::column(QStringLiteral("备注"), &AccountingSubject::remark),
    }};

// Column names of 科目类别, also used by the link table and the column lists below.
const QString kCategoryName = QStringLiteral("类别");
const QString kTaxSubject = QStringLiteral("税额科目");
const QString kTerminated = QStringLiteral("终止");

// The only columns some writes change: a subject's category; a category's
// name and tax subject, its tax subject alone, its end.
const QStringList kCategoryOnly{kCategory};
// Passed as the last argument of kCategories.update, so that update writes name and tax subject
// only.
const QStringList kNameAndTax{kCategoryName, kTaxSubject};
const QStringList kTaxOnly{kTaxSubject};
const QStringList kTerminatedOnly{kTerminated};

// taxName is not a column of 科目类别; it is read from s.[科目名称]. Every category read must therefore go
// through selectCategories(), whose join supplies the alias s.
const db::Table<ExpenseCategory> kCategories{
    QStringLiteral("科目类别"),
    {
        db::identity(QStringLiteral("ID"), &ExpenseCategory::id),
        db::column(kCategoryName, &ExpenseCategory::name),
        db::column(kTaxSubject, &ExpenseCategory::taxCode).emptyAsNull(),
        db::column(kTerminated, &ExpenseCategory::terminated),
        db::joined(QStringLiteral("科目名称"), &ExpenseCategory::taxName, QStringLiteral("s.[科目名称]")),
    }};

// Links carry their own identity ID; several links may name the same category.
const db::Table<CategorySubjectLink> kLinks{QStringLiteral("科目类别对应科目"),
                                            {
                                                db::identity(QStringLiteral("ID"), &CategorySubjectLink::id),
                                                db::column(kCategoryName, &CategorySubjectLink::category),
                                                db::column(kCode, &CategorySubjectLink::code),
                                                db::column(QStringLiteral("科目名称"), &CategorySubjectLink::name),
                                            }};

// The key column of 票据科目转换; update rewrites it, and remove matches by it.
const QString kInvoiceCode = QStringLiteral("发票科目代号");

// The operator and the stamp are written, never read, here.
const db::Table<InvoiceSubjectMapping> kMappings{
    QStringLiteral("票据科目转换"),
    {
        db::key(kInvoiceCode, &InvoiceSubjectMapping::invoiceCode),
        db::column(QStringLiteral("发票科目名称"), &InvoiceSubjectMapping::invoiceName),
        db::column(QStringLiteral("会计科目代号"), &InvoiceSubjectMapping::subjectCode),
        db::column(QStringLiteral("会计科目名称"), &InvoiceSubjectMapping::subjectName),
        db::column(QStringLiteral("备注"), &InvoiceSubjectMapping::remark),
    }};

// Who wrote a subject or a mapping, and when.
db::Assignments stamped(const shell::Stamp& stamp)
{
    // The time is formatted by db::stampTimeText before it is written.
    return {{kOperator, stamp.operatorCode}, {kStamp, db::stampTimeText(stamp.at)}};
}

} // namespace

// Sorting by length before code puts shorter codes first. For example, 100101, 2001 and 1001 come
// out as 1001, 2001, 100101, so a parent with a shorter code precedes its children. liveOnly keeps
// rows whose 终止日期 is Null.
QString SubjectRecords::treeQueryText(bool liveOnly)
{
    return QStringLiteral("SELECT [科目代号], [科目名称], [上级科目代号] FROM [财务科目]")
           + (liveOnly ? QStringLiteral(" WHERE [终止日期] IS NULL") : QString())
           + QStringLiteral(" ORDER BY LEN([科目代号]), [科目代号]");
}

QList<SubjectTreeRow> SubjectRecords::treeRows(bool liveOnly)
{
    // Code, name and parent of every subject, for the tree alone; the
    // columns found by name once, each row read by position.
    db::ListBuilder<SubjectTreeRow> out;
    db::Rows rows = db::select(treeQueryText(liveOnly));
    // Positions are looked up by name on the first row only and reused for every later row; with
    // no rows they are never used.
    int code = -1, name = -1, parent = -1;
    while (rows.next()) {
        const db::Row& r = rows.row();
        if (code < 0) {
            code = r.position(QStringLiteral("科目代号"));
            name = r.position(QStringLiteral("科目名称"));
            parent = r.position(QStringLiteral("上级科目代号"));
        }
        out.add(r.textAt(code), r.textAt(name), r.textAt(parent));
    }
    return out.take();
}

std::optional<SubjectDetail> SubjectRecords::detail(const QString& code)
{
    // Subject columns are qualified with the alias s. The category's 类别 and 税额科目 come from the
    // LEFT JOIN, so both are empty when 费用类别 names no stored category.
    db::Rows rows = db::select(QStringLiteral("SELECT %1, c.[类别], c.[税额科目] FROM [财务科目] s "
                                              "LEFT JOIN [科目类别] c ON s.[费用类别] = c.[类别] WHERE s.[科目代号] = ?")
                                   .arg(kSubjects.columns(QStringLiteral("s"))),
                               {code});
    if (!rows.next())
        return std::nullopt;
    const db::Row& r = rows.row();
    SubjectDetail d{kSubjects.read(r), r.text(QStringLiteral("类别")), r.text(QStringLiteral("税额科目"))};
    // The joined category replaces the stored text, so a name no category carries reads as empty.
    // categoryAsShown then accepts the row when this subject is written back as asRead.
    d.subject.category = d.joinedCategory;
    return d;
}

QString SubjectRecords::nameOf(const QString& code)
{
    // A missing subject and one whose name is empty both give an empty text here; findName tells
    // them apart.
    return findName(code).value_or(QString());
}

std::optional<QString> SubjectRecords::findName(const QString& code)
{
    db::Rows rows = db::select(QStringLiteral("SELECT [科目名称] FROM [财务科目] WHERE [科目代号] = ?"), {code});
    if (!rows.next())
        return std::nullopt;
    return rows.row().text(QStringLiteral("科目名称"));
}

bool SubjectRecords::exists(const QString& code)
{
    return db::exists(QStringLiteral("SELECT 1 FROM [财务科目] WHERE [科目代号] = ?"), {code});
}

namespace {

// A child must not point at a parent another user deleted meanwhile.
void requireParent(const QString& parent)
{
    // An empty parent marks a root and needs no check.
    if (!parent.isEmpty() && !SubjectRecords::exists(parent))
        throw db::StaleRecord();
}

} // namespace

AccountingSubject SubjectRecords::insert(const AccountingSubject& s, const shell::Stamp& stamp)
{
    AccountingSubject stored = s;
    db::guardedTransaction([&] {
        // The check and the insert share the transaction, so a code taken after the window looked
        // is reported as DuplicateKey on 科目代号.
        if (exists(s.code))
            throw db::DuplicateKey(kCode);
        requireParent(s.parent);
        stored = kSubjects.insert(s, stamped(stamp));
    });
    return stored;
}

std::optional<AccountingSubject> SubjectRecords::update(const QString& storedCode, const AccountingSubject& s,
                                                        const shell::Stamp& stamp,
                                                        const std::optional<AccountingSubject>& asRead)
{
    std::optional<AccountingSubject> now;
    db::guardedTransaction([&] {
        AccountingSubject read;
        // With asRead, the code is checked only when it changes, and the parent only when it
        // differs from the one read. The match copy is then keyed by storedCode, so the row is
        // found under its current code.
        if (asRead) {
            if (s.code != storedCode && exists(s.code))
                throw db::DuplicateKey(kCode);
            if (s.parent != asRead->parent)
                requireParent(s.parent);
            read = *asRead;
            read.code = storedCode;
        } else {
            // Without what the window read: over the subject as it is stored.
            const std::optional<AccountingSubject> stored =
                kSubjects.readOne(kSubjects.select() + QStringLiteral(" WHERE [科目代号] = ?"), {storedCode});
            // A subject no longer stored leaves now empty and writes nothing.
            if (!stored)
                return;
            read = *stored;
        }
        db::Assignments also = stamped(stamp);
        // The new code goes into the assignments, so the key column itself is rewritten while the
        // match still uses storedCode.
        also.prepend({kCode, s.code});
        kSubjects.update(s, read, also);
        // Every column the editor reads is written, the code included.
        now = s;
        // The hierarchy is held by the children's parent code alone.
        if (s.code != storedCode)
            db::execute(QStringLiteral("UPDATE [财务科目] SET [上级科目代号] = ? WHERE [上级科目代号] = ?"),
                        {s.code, storedCode});
    });
    return now;
}

void SubjectRecords::remove(const QString& code, const std::optional<AccountingSubject>& asRead)
{
    db::guardedTransaction([&] {
        // The code is matched as the key; the rest as the window read it.
        db::AsRead match = asRead ? kSubjects.asRead(*asRead) : db::AsRead();
        // The check for children is part of the delete itself, so a child
        // added after the window looked cannot be orphaned.
        match.raw(QStringLiteral("NOT EXISTS (SELECT 1 FROM [财务科目] child "
                                 "WHERE child.[上级科目代号] = [财务科目].[科目代号])"));
        QVariantList params{code};
        params += match.params();
        const int removed = db::execute(
            QStringLiteral("DELETE FROM [财务科目] WHERE %1 AND %2").arg(kSubjects.keyCondition(), match.condition()),
            params);
        // Zero rows deleted throws when the window had read the row, or when the row still exists
        // (it has a child, or differs from what was read). Without asRead, deleting a subject that
        // is already gone is silent.
        if (removed == 0 && (asRead || exists(code)))
            throw db::StaleRecord();
    });
}

bool SubjectRecords::setCategory(const AccountingSubject& asRead, const QString& category)
{
    bool found = false;
    db::guardedTransaction([&] {
        // A subject that is no longer stored gives false instead of an exception.
        if (!exists(asRead.code))
            return;
        found = true;
        AccountingSubject edited = asRead;
        edited.category = category;
        kSubjects.update(edited, asRead, db::noAssignments(), kCategoryOnly);
    });
    return found;
}

// ---------------------------------------------------------------------------

namespace {

QString selectCategories()
{
    // The LEFT JOIN keeps a category whose tax subject is not stored, with an empty taxName.
    return QStringLiteral("SELECT %1 FROM [科目类别] c LEFT JOIN [财务科目] s ON c.[税额科目] = s.[科目代号]")
        .arg(kCategories.columns(QStringLiteral("c")));
}

std::optional<ExpenseCategory> categoryWhere(const QString& condition, const QVariant& value)
{
    // value fills the single ? in condition.
    return kCategories.readOne(selectCategories() + QStringLiteral(" WHERE ") + condition, {value});
}

} // namespace

void CategoryRecords::reconnect()
{
    db::Connection::reopen();
}

QList<ExpenseCategory> CategoryRecords::list(bool withTerminated)
{
    return kCategories.read(selectCategories()
                            + (withTerminated ? QString() : QStringLiteral(" WHERE c.[终止] = 0"))
                            + QStringLiteral(" ORDER BY c.[类别]"));
}

QStringList CategoryRecords::activeNames()
{
    QStringList names;
    for (const db::Row& r : db::select(QStringLiteral("SELECT [类别] FROM [科目类别] WHERE [终止] = 0 ORDER BY [类别]")))
        names << r.text(QStringLiteral("类别"));
    return names;
}

QStringList CategoryRecords::everyName()
{
    // Ordered by ID, whereas list() and activeNames() sort by name.
    return db::readAll(QStringLiteral("SELECT [类别] FROM [科目类别] ORDER BY [ID]"), {},
                       [](const db::Row& r) { return r.text(QStringLiteral("类别")); });
}

std::optional<ExpenseCategory> CategoryRecords::byName(const QString& name)
{
    return categoryWhere(QStringLiteral("c.[类别] = ?"), name);
}

bool CategoryRecords::nameTaken(const QString& name, qint64 exceptId)
{
    // update passes its own ID as exceptId, so a category may keep its current name.
    return db::exists(QStringLiteral("SELECT 1 FROM [科目类别] WHERE [类别] = ? AND [ID] <> ?"),
                      {name, exceptId});
}

ExpenseCategory CategoryRecords::insert(const QString& name, const QString& taxCode)
{
    ExpenseCategory stored;
    db::guardedTransaction([&] {
        if (nameTaken(name))
            throw db::DuplicateKey(kCategoryName);
        // id 0 and an empty taxName are placeholders; only the ID that insert returns is used.
        const qint64 id = kCategories.insert(ExpenseCategory{0, name, taxCode, {}, false}).id;
        // Read back in the transaction: the tax subject's name is the join's.
        stored = categoryWhere(QStringLiteral("c.[ID] = ?"), id).value();
    });
    return stored;
}

std::optional<ExpenseCategory> CategoryRecords::update(qint64 id, const QString& name, const QString& taxCode,
                                                       const std::optional<ExpenseCategory>& asRead)
{
    std::optional<ExpenseCategory> stored;
    db::guardedTransaction([&] {
        // The name check runs before the row is read, so a taken name is reported even when the
        // category is gone.
        if (nameTaken(name, id))
            throw db::DuplicateKey(kCategoryName);
        // Without what the window read: over the category as it is stored.
        std::optional<ExpenseCategory> read = asRead ? asRead : categoryWhere(QStringLiteral("c.[ID] = ?"), id);
        if (!read)
            return;
        // The ID given overrides the one in asRead, so the row matched is the one the caller
        // names.
        read->id = id;
        ExpenseCategory edited = *read;
        edited.name = name;
        edited.taxCode = taxCode;
        kCategories.update(edited, *read, db::noAssignments(), kNameAndTax);
        // Read back after the write, so taxName comes from the join with the new tax subject.
        stored = categoryWhere(QStringLiteral("c.[ID] = ?"), id);
    });
    return stored;
}

ExpenseCategory CategoryRecords::setTerminated(const ExpenseCategory& asRead, bool terminated)
{
    ExpenseCategory edited = asRead;
    edited.terminated = terminated;
    // Returns the edited copy without reading it back, so taxName is the one that was read.
    kCategories.update(edited, asRead, db::noAssignments(), kTerminatedOnly);
    return edited;
}

bool CategoryRecords::setTaxSubject(const QString& name, const QString& taxCode,
                                    const std::optional<QString>& taxAsRead)
{
    bool found = false;
    db::guardedTransaction([&] {
        std::optional<ExpenseCategory> read = categoryWhere(QStringLiteral("c.[类别] = ?"), name);
        if (!read)
            return;
        found = true;
        // Of the category the caller read its name and, when given, its tax
        // subject.
        if (taxAsRead)
            read->taxCode = *taxAsRead;
        // The match keeps the stored name and, when taxAsRead is given, the caller's view of the
        // tax code; only 税额科目 is written.
        ExpenseCategory edited = *read;
        edited.taxCode = taxCode;
        kCategories.update(edited, *read, db::noAssignments(), kTaxOnly);
    });
    return found;
}

QList<CategorySubjectLink> CategoryRecords::links(const QString& category)
{
    // Same order as the subject tree: code length, then code.
    return kLinks.read(kLinks.select() + QStringLiteral(" WHERE [类别] = ? ORDER BY LEN([科目代号]), [科目代号]"),
                       {category});
}

qint64 CategoryRecords::addLink(const QString& category, const QString& code, const QString& name)
{
    // Returns the ID the identity column gave the new link.
    return kLinks.insert(CategorySubjectLink{0, category, code, name}).id;
}

void CategoryRecords::removeLink(const CategorySubjectLink& asRead)
{
    kLinks.remove(asRead);
}

// ---------------------------------------------------------------------------

namespace {

std::optional<InvoiceSubjectMapping> mappingOf(const QString& invoiceCode)
{
    return kMappings.readOne(kMappings.select() + QStringLiteral(" WHERE [发票科目代号] = ?"), {invoiceCode});
}

} // namespace

QList<InvoiceSubjectMapping> InvoiceMappingRecords::list()
{
    return kMappings.read(kMappings.select() + QStringLiteral(" ORDER BY LEN([发票科目代号]), [发票科目代号]"));
}

std::optional<InvoiceSubjectMapping> InvoiceMappingRecords::byCode(const QString& invoiceCode)
{
    return mappingOf(invoiceCode);
}

InvoiceSubjectMapping InvoiceMappingRecords::insert(const InvoiceSubjectMapping& m, const shell::Stamp& stamp)
{
    // The unique key on the code refuses a second row; the guarded
    // transaction reports that as DuplicateKey.
    InvoiceSubjectMapping stored = m;
    db::guardedTransaction([&] { stored = kMappings.insert(m, stamped(stamp)); });
    return stored;
}

std::optional<InvoiceSubjectMapping> InvoiceMappingRecords::update(const QString& storedCode,
                                                                   const InvoiceSubjectMapping& m,
                                                                   const shell::Stamp& stamp,
                                                                   const std::optional<InvoiceSubjectMapping>& asRead)
{
    std::optional<InvoiceSubjectMapping> now;
    db::guardedTransaction([&] {
        // Without what the window read: over the row as it is stored.
        std::optional<InvoiceSubjectMapping> read = asRead ? asRead : mappingOf(storedCode);
        if (!read)
            return;
        read->invoiceCode = storedCode;
        db::Assignments also = stamped(stamp);
        also.prepend({kInvoiceCode, m.invoiceCode});
        kMappings.update(m, *read, also);
        now = m;
    });
    return now;
}

void InvoiceMappingRecords::remove(const QString& invoiceCode,
                                   const std::optional<InvoiceSubjectMapping>& asRead)
{
    if (!asRead) {
        // Without asRead the row is deleted by key alone; a code that is not stored deletes
        // nothing and raises nothing.
        db::execute(QStringLiteral("DELETE FROM [票据科目转换] WHERE ") + kMappings.keyCondition(), {invoiceCode});
        return;
    }
    InvoiceSubjectMapping read = *asRead;
    // The match's key is set from invoiceCode, replacing whatever asRead held.
    read.invoiceCode = invoiceCode;
    kMappings.remove(read);
}

} // namespace subjects
