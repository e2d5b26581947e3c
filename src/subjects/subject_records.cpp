#include "subjects/subject_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace subjects {

namespace {

QVariant bit(bool on)
{
    return on ? 1 : 0;
}

QVariantList subjectValues(const AccountingSubject& s, const QString& userCode)
{
    return {s.code, s.name, db::nullIfEmpty(s.parent), bit(s.budget), bit(s.nonBudget),
            bit(s.other), bit(s.expenseItem), db::nullIfEmpty(s.category), s.remark, userCode,
            db::stampTimeText()};
}

const QStringList kSubjectColumns = {
    QStringLiteral("科目代号"), QStringLiteral("科目名称"), QStringLiteral("上级科目代号"),
    QStringLiteral("预算"), QStringLiteral("非预算"), QStringLiteral("其他"),
    QStringLiteral("支出项"), QStringLiteral("费用类别"), QStringLiteral("备注"),
    QStringLiteral("CzyDH"), QStringLiteral("updatedate")};

} // namespace

QString SubjectRecords::treeQueryText(bool liveOnly)
{
    return QStringLiteral("SELECT 科目代号, 科目名称, 上级科目代号 FROM 财务科目")
           + (liveOnly ? QStringLiteral(" WHERE 终止日期 IS NULL") : QString())
           + QStringLiteral(" ORDER BY LEN(科目代号), 科目代号");
}

QList<SubjectTreeRow> SubjectRecords::treeRows(bool liveOnly)
{
    return db::readAll(treeQueryText(liveOnly), {}, [](const db::Row& r) {
        return SubjectTreeRow{r.text(QStringLiteral("科目代号")), r.text(QStringLiteral("科目名称")),
                              r.text(QStringLiteral("上级科目代号"))};
    });
}

std::optional<SubjectDetail> SubjectRecords::detail(const QString& code)
{
    db::Rows rows = db::select(QStringLiteral(
        "SELECT s.科目代号, s.科目名称, s.上级科目代号, s.预算, s.非预算, s.其他, s.支出项, "
        "s.备注, c.类别, c.税额科目 FROM 财务科目 s LEFT JOIN 科目类别 c ON s.费用类别 = c.类别 "
        "WHERE s.科目代号 = ?"), {code});
    if (!rows.next())
        return std::nullopt;
    const db::Row& r = rows.row();
    SubjectDetail d;
    d.subject.code = r.text(QStringLiteral("科目代号"));
    d.subject.name = r.text(QStringLiteral("科目名称"));
    d.subject.parent = r.text(QStringLiteral("上级科目代号"));
    d.subject.budget = r.boolean(QStringLiteral("预算"));
    d.subject.nonBudget = r.boolean(QStringLiteral("非预算"));
    d.subject.other = r.boolean(QStringLiteral("其他"));
    d.subject.expenseItem = r.boolean(QStringLiteral("支出项"));
    d.subject.remark = r.text(QStringLiteral("备注"));
    d.joinedCategory = r.text(QStringLiteral("类别"));
    d.subject.category = d.joinedCategory;
    d.taxCode = r.text(QStringLiteral("税额科目"));
    return d;
}

QString SubjectRecords::nameOf(const QString& code)
{
    return db::text(db::scalar(QStringLiteral("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?"),
                               {code}));
}

bool SubjectRecords::exists(const QString& code)
{
    return db::exists(QStringLiteral("SELECT 1 FROM 财务科目 WHERE 科目代号 = ?"), {code});
}

namespace {

// A child must not point at a parent another user deleted meanwhile.
void requireParent(const QString& parent)
{
    if (!parent.isEmpty() && !SubjectRecords::exists(parent))
        throw db::StaleRecord();
}

db::AsRead subjectAsRead(const AccountingSubject& s)
{
    db::AsRead r;
    r.text(QStringLiteral("科目名称"), s.name)
        .text(QStringLiteral("上级科目代号"), s.parent)
        .flag(QStringLiteral("预算"), s.budget)
        .flag(QStringLiteral("非预算"), s.nonBudget)
        .flag(QStringLiteral("其他"), s.other)
        .flag(QStringLiteral("支出项"), s.expenseItem)
        .text(QStringLiteral("备注"), s.remark);
    // The category is read through its join: an empty one was Null, empty,
    // or a name no category carries.
    if (s.category.isEmpty())
        r.raw(QStringLiteral("费用类别 IS NULL OR 费用类别 = '' OR NOT EXISTS "
                             "(SELECT 1 FROM 科目类别 WHERE 科目类别.类别 = 财务科目.费用类别)"));
    else
        r.text(QStringLiteral("费用类别"), s.category);
    return r;
}

} // namespace

void SubjectRecords::insert(const AccountingSubject& s, const QString& userCode)
{
    db::guardedTransaction([&] {
        if (exists(s.code))
            throw db::DuplicateKey(QStringLiteral("科目代号"));
        requireParent(s.parent);
        db::insertPlain(QStringLiteral("财务科目"), kSubjectColumns, subjectValues(s, userCode));
    });
}

bool SubjectRecords::update(const QString& storedCode, const AccountingSubject& s,
                            const QString& userCode, const std::optional<AccountingSubject>& asRead)
{
    bool found = false;
    const auto write = [&] {
        QVariantList values = subjectValues(s, userCode);
        if (asRead) {
            if (s.code != storedCode && exists(s.code))
                throw db::DuplicateKey(QStringLiteral("科目代号"));
            if (s.parent != asRead->parent)
                requireParent(s.parent);
            db::updateAsRead(QStringLiteral("财务科目"), kSubjectColumns, values,
                             QStringLiteral("科目代号 = ?"), {storedCode}, subjectAsRead(*asRead));
            found = true;
        } else {
            values << storedCode;
            found = db::execute(QStringLiteral(
                        "UPDATE 财务科目 SET 科目代号 = ?, 科目名称 = ?, 上级科目代号 = ?, 预算 = ?, "
                        "非预算 = ?, 其他 = ?, 支出项 = ?, 费用类别 = ?, 备注 = ?, CzyDH = ?, "
                        "updatedate = ? WHERE 科目代号 = ?"), values) > 0;
        }
        // The hierarchy is held by the children's parent code alone.
        if (found && s.code != storedCode)
            db::execute(QStringLiteral("UPDATE 财务科目 SET 上级科目代号 = ? WHERE 上级科目代号 = ?"),
                        {s.code, storedCode});
    };
    if (asRead)
        db::guardedTransaction(write);
    else
        db::inTransaction(write);
    return found;
}

void SubjectRecords::remove(const QString& code, const std::optional<AccountingSubject>& asRead)
{
    db::guardedTransaction([&] {
        // The check for children is part of the delete itself, so a child
        // added after the window looked cannot be orphaned.
        db::AsRead match = asRead ? subjectAsRead(*asRead) : db::AsRead();
        match.raw(QStringLiteral("NOT EXISTS (SELECT 1 FROM 财务科目 child "
                                 "WHERE child.上级科目代号 = 财务科目.科目代号)"));
        const int removed = db::execute(
            QStringLiteral("DELETE FROM 财务科目 WHERE 科目代号 = ? AND ") + match.condition(),
            QVariantList{code} + match.params());
        if (removed == 0 && (asRead || exists(code)))
            throw db::StaleRecord();
    });
}

bool SubjectRecords::setCategory(const QString& code, const QString& category)
{
    return db::execute(QStringLiteral("UPDATE 财务科目 SET 费用类别 = ? WHERE 科目代号 = ?"),
                       {db::nullIfEmpty(category), code}) > 0;
}

// ---------------------------------------------------------------------------

namespace {

ExpenseCategory categoryFrom(const db::Row& r)
{
    ExpenseCategory c;
    c.id = r.integer(QStringLiteral("ID"));
    c.name = r.text(QStringLiteral("类别"));
    c.terminated = r.boolean(QStringLiteral("终止"));
    c.taxCode = r.text(QStringLiteral("税额科目"));
    return c;
}

} // namespace

void CategoryRecords::reconnect()
{
    QString error;
    if (!db::Connection::reconnect(&error))
        throw db::DbError(-1, error);
}

QList<ExpenseCategory> CategoryRecords::list(bool withTerminated)
{
    return db::readAll(
        QStringLiteral("SELECT c.ID, c.类别, c.终止, c.税额科目, s.科目名称 FROM 科目类别 c "
                       "LEFT JOIN 财务科目 s ON c.税额科目 = s.科目代号")
            + (withTerminated ? QString() : QStringLiteral(" WHERE c.终止 = 0"))
            + QStringLiteral(" ORDER BY c.类别"),
        {}, [](const db::Row& r) {
            ExpenseCategory c = categoryFrom(r);
            c.taxName = r.text(QStringLiteral("科目名称"));
            return c;
        });
}

QStringList CategoryRecords::activeNames()
{
    return db::readAll(QStringLiteral("SELECT 类别 FROM 科目类别 WHERE 终止 = 0 ORDER BY 类别"), {},
                       [](const db::Row& r) { return r.text(QStringLiteral("类别")); });
}

std::optional<ExpenseCategory> CategoryRecords::byName(const QString& name)
{
    db::Rows rows = db::select(
        QStringLiteral("SELECT ID, 类别, 终止, 税额科目 FROM 科目类别 WHERE 类别 = ?"), {name});
    if (!rows.next())
        return std::nullopt;
    return categoryFrom(rows.row());
}

bool CategoryRecords::nameTaken(const QString& name, qint64 exceptId)
{
    return db::exists(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 类别 = ? AND ID <> ?"),
                      {name, exceptId});
}

qint64 CategoryRecords::insert(const QString& name, const QString& taxCode)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (nameTaken(name))
            throw db::DuplicateKey(QStringLiteral("类别"));
        id = db::insert(QStringLiteral("科目类别"),
                        {QStringLiteral("类别"), QStringLiteral("税额科目"), QStringLiteral("终止")},
                        {name, db::nullIfEmpty(taxCode), 0});
    });
    return id;
}

void CategoryRecords::update(qint64 id, const QString& name, const QString& taxCode,
                             const std::optional<ExpenseCategory>& asRead)
{
    if (!asRead) {
        db::execute(QStringLiteral("UPDATE 科目类别 SET 类别 = ?, 税额科目 = ? WHERE ID = ?"),
                    {name, db::nullIfEmpty(taxCode), id});
        return;
    }
    db::guardedTransaction([&] {
        if (nameTaken(name, id))
            throw db::DuplicateKey(QStringLiteral("类别"));
        db::updateAsRead(QStringLiteral("科目类别"), {QStringLiteral("类别"), QStringLiteral("税额科目")},
                         {name, db::nullIfEmpty(taxCode)}, QStringLiteral("ID = ?"), {id},
                         db::AsRead()
                             .text(QStringLiteral("类别"), asRead->name)
                             .text(QStringLiteral("税额科目"), asRead->taxCode));
    });
}

void CategoryRecords::setTerminated(qint64 id, bool terminated)
{
    db::execute(QStringLiteral("UPDATE 科目类别 SET 终止 = ? WHERE ID = ?"), {bit(terminated), id});
}

bool CategoryRecords::setTaxSubject(const QString& name, const QString& taxCode)
{
    return db::execute(QStringLiteral("UPDATE 科目类别 SET 税额科目 = ? WHERE 类别 = ?"),
                       {db::nullIfEmpty(taxCode), name}) > 0;
}

QList<CategorySubjectLink> CategoryRecords::links(const QString& category)
{
    return db::readAll(QStringLiteral("SELECT ID, 类别, 科目代号, 科目名称 FROM 科目类别对应科目 "
                                      "WHERE 类别 = ? ORDER BY LEN(科目代号), 科目代号"),
                       {category}, [](const db::Row& r) {
                           return CategorySubjectLink{
                               r.integer(QStringLiteral("ID")), r.text(QStringLiteral("类别")),
                               r.text(QStringLiteral("科目代号")), r.text(QStringLiteral("科目名称"))};
                       });
}

qint64 CategoryRecords::addLink(const QString& category, const QString& code, const QString& name)
{
    return db::insert(QStringLiteral("科目类别对应科目"),
                      {QStringLiteral("类别"), QStringLiteral("科目代号"), QStringLiteral("科目名称")},
                      {category, code, name});
}

void CategoryRecords::removeLink(qint64 id)
{
    db::execute(QStringLiteral("DELETE FROM 科目类别对应科目 WHERE ID = ?"), {id});
}

// ---------------------------------------------------------------------------

namespace {

InvoiceSubjectMapping mappingFrom(const db::Row& r)
{
    return {r.text(QStringLiteral("发票科目代号")), r.text(QStringLiteral("发票科目名称")),
            r.text(QStringLiteral("会计科目代号")), r.text(QStringLiteral("会计科目名称")),
            r.text(QStringLiteral("备注"))};
}

const QString kMappingColumns = QStringLiteral(
    "发票科目代号, 发票科目名称, 会计科目代号, 会计科目名称, 备注");

} // namespace

QList<InvoiceSubjectMapping> InvoiceMappingRecords::list()
{
    return db::readAll(QStringLiteral("SELECT %1 FROM 票据科目转换 "
                                      "ORDER BY LEN(发票科目代号), 发票科目代号")
                           .arg(kMappingColumns),
                       {}, mappingFrom);
}

std::optional<InvoiceSubjectMapping> InvoiceMappingRecords::byCode(const QString& invoiceCode)
{
    db::Rows rows = db::select(
        QStringLiteral("SELECT %1 FROM 票据科目转换 WHERE 发票科目代号 = ?").arg(kMappingColumns),
        {invoiceCode});
    if (!rows.next())
        return std::nullopt;
    return mappingFrom(rows.row());
}

namespace {

const QStringList kMappingWritten = {
    QStringLiteral("发票科目代号"), QStringLiteral("发票科目名称"), QStringLiteral("会计科目代号"),
    QStringLiteral("会计科目名称"), QStringLiteral("备注"), QStringLiteral("CzyDH"),
    QStringLiteral("updatedate")};

QVariantList mappingValues(const InvoiceSubjectMapping& m, const QString& userCode)
{
    return {m.invoiceCode, m.invoiceName, m.subjectCode, m.subjectName, m.remark, userCode,
            db::stampTimeText()};
}

// The columns the window shows and writes, as it showed them (Null as "").
db::AsRead mappingAsRead(const InvoiceSubjectMapping& m)
{
    return db::AsRead()
        .text(QStringLiteral("发票科目名称"), m.invoiceName)
        .text(QStringLiteral("会计科目代号"), m.subjectCode)
        .text(QStringLiteral("会计科目名称"), m.subjectName)
        .text(QStringLiteral("备注"), m.remark);
}

} // namespace

void InvoiceMappingRecords::insert(const InvoiceSubjectMapping& m, const QString& userCode)
{
    // The unique key on the code refuses a second row; the guarded
    // transaction reports that as DuplicateKey.
    db::guardedTransaction([&] {
        db::insertPlain(QStringLiteral("票据科目转换"), kMappingWritten, mappingValues(m, userCode));
    });
}

bool InvoiceMappingRecords::update(const QString& storedCode, const InvoiceSubjectMapping& m,
                                   const QString& userCode,
                                   const std::optional<InvoiceSubjectMapping>& asRead)
{
    if (asRead) {
        db::guardedTransaction([&] {
            db::updateAsRead(QStringLiteral("票据科目转换"), kMappingWritten, mappingValues(m, userCode),
                             QStringLiteral("发票科目代号 = ?"), {storedCode}, mappingAsRead(*asRead));
        });
        return true;
    }
    return db::execute(QStringLiteral(
               "UPDATE 票据科目转换 SET 发票科目代号 = ?, 发票科目名称 = ?, 会计科目代号 = ?, "
               "会计科目名称 = ?, 备注 = ?, CzyDH = ?, updatedate = ? WHERE 发票科目代号 = ?"),
               mappingValues(m, userCode) << storedCode) > 0;
}

void InvoiceMappingRecords::remove(const QString& invoiceCode,
                                   const std::optional<InvoiceSubjectMapping>& asRead)
{
    if (asRead)
        db::deleteAsRead(QStringLiteral("票据科目转换"), QStringLiteral("发票科目代号 = ?"),
                         {invoiceCode}, mappingAsRead(*asRead));
    else
        db::execute(QStringLiteral("DELETE FROM 票据科目转换 WHERE 发票科目代号 = ?"), {invoiceCode});
}

} // namespace subjects
