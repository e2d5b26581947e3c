/*
 * Reads and writes the document register's tables: types, kinds and their number rules, attachment
 * templates, the custom-document switch, and single columns of a kind. Each db::Table maps table
 * columns onto struct fields. update and remove take the record as it was read, and its guarded
 * columns must still hold those values, so a change made by another user ends in db::StaleRecord.
 * Writes that touch several rows run inside db::guardedTransaction. That is how a kind and its
 * number rule, or a template and its kind check, succeed or fail together.
 */
#include "documents/document_type_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "shell/stamp_rules.h"

#include <QDate>

namespace documents {

namespace {

const QString kCustomCode = QStringLiteral("自定义文件");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");
// 公用 is both a mapped column and the only column that setPublic's update names.
const QString kPublic = QStringLiteral("公用");

const db::Table<DocumentType> kTypes{QStringLiteral("XZ文件类型"),
                                     {
                                         db::identity(QStringLiteral("ID"), &DocumentType::id),
                                         db::column(QStringLiteral("类型编号"), &DocumentType::code),
                                         db::column(QStringLiteral("类型名称"), &DocumentType::name),
                                     }};

// Code and type of a stored kind never change, but both are in the guard:
// a kind another user moved to another type is not the kind shown.
const db::Table<DocumentKind> kKinds{QStringLiteral("XZ文件名称"),
                                     {
                                         db::identity(QStringLiteral("ID"), &DocumentKind::id),
                                         db::column(QStringLiteral("文件编号"), &DocumentKind::code).insertOnly(),
                                         db::column(QStringLiteral("文件名称"), &DocumentKind::name),
                                         db::column(QStringLiteral("文件类型"), &DocumentKind::typeCode).insertOnly(),
                                         db::column(QStringLiteral("流程类型"), &DocumentKind::routeMode),
                                         db::column(QStringLiteral("是否公告"), &DocumentKind::announcement),
                                         db::column(QStringLiteral("是否通知"), &DocumentKind::notice),
                                         db::column(QStringLiteral("审批文件"), &DocumentKind::approval),
                                         db::column(kPublic, &DocumentKind::isPublic),
                                     }};

// The rule of a kind, its values raw (Null stays Null).
const db::Table<NumberRuleAsRead> kRules{
    QStringLiteral("编码规则"),
    {
        db::identity(QStringLiteral("UniqueID"), &NumberRuleAsRead::uniqueId),
        db::column(QStringLiteral("编号"), &NumberRuleAsRead::number).insertOnly(),
        db::column(QStringLiteral("名称"), &NumberRuleAsRead::name).insertOnly(),
        db::column(QStringLiteral("文头"), &NumberRuleAsRead::header),
        db::column(QStringLiteral("是否部门简称"), &NumberRuleAsRead::department),
        db::column(QStringLiteral("是否含年"), &NumberRuleAsRead::year),
        db::column(QStringLiteral("是否含月"), &NumberRuleAsRead::month),
        db::column(QStringLiteral("流水号位数"), &NumberRuleAsRead::digits),
    }};

// The content is fetched on demand only; the stamp of the last upload is in
// the guard, so a template another user replaced is not replaced over.
const db::Table<AttachmentTemplate> kTemplates{
    QStringLiteral("XZ文件附件模板"),
    {
        db::identity(QStringLiteral("ID"), &AttachmentTemplate::id),
        db::column(QStringLiteral("文件编号"), &AttachmentTemplate::kindCode).insertOnly(),
        db::column(QStringLiteral("模板标题"), &AttachmentTemplate::title),
        db::column(QStringLiteral("模板文件类型"), &AttachmentTemplate::type),
        db::column(QStringLiteral("CzyDH"), &AttachmentTemplate::user),
        db::column(QStringLiteral("updatedate"), &AttachmentTemplate::updated),
    }};

struct Switch {
    QString code;
    QString value;
};

// The switch is keyed by Code, with no row version to check.
const db::Table<Switch> kSwitches{QStringLiteral("SystemSetup"),
                                  {
                                      db::key(QStringLiteral("Code"), &Switch::code),
                                      db::column(QStringLiteral("Value"), &Switch::value),
                                  },
                                  db::Unguarded{QStringLiteral("a two-valued switch written whole: the value "
                                                               "written is the one meant, whatever was stored")}};

QString ruleSelect()
{
    // A rule is keyed by 编号 and 名称 together. When several rows match, the one with the lowest
    // UniqueID is the one read and the one saved over.
    return kRules.select() + QStringLiteral(" WHERE [编号] = ? AND [名称] = ? ORDER BY [UniqueID]");
}

// The rule as a save writes it.
NumberRuleAsRead ruleRow(const NumberRule& r)
{
    // Flags are stored as 1 or 0. uniqueId is left at its default here and is set by saveRule only
    // when it updates a row.
    NumberRuleAsRead row;
    row.number = r.number;
    row.name = r.name;
    row.header = r.header;
    row.digits = r.digits;
    row.year = r.year ? 1 : 0;
    row.month = r.month ? 1 : 0;
    row.department = r.department ? 1 : 0;
    return row;
}

// Adds the rule, or updates the first row under its key. A row the window
// read (same key) must still hold what it held; a row it did not read (a new
// or renamed kind finding one) is taken as it is.
void saveRule(const NumberRule& rule, const NumberRuleAsRead& asRead)
{
    // sameKey means the window read the rule under the key being saved now. A new kind, or a kind
    // whose name changed, gives a different key.
    const bool sameKey = asRead.number == rule.number && asRead.name == rule.name;
    const std::optional<NumberRuleAsRead> stored = kRules.readOne(ruleSelect(), {rule.number, rule.name});
    // With no stored row: if the window had read a row under this key, that row was deleted
    // meanwhile, so StaleRecord is thrown; otherwise the rule is inserted.
    if (!stored) {
        if (sameKey && asRead.found)
            throw db::StaleRecord();
        kRules.insert(ruleRow(rule));
        return;
    }
    // A stored row under the key the window read must be that same row. For example, if the window
    // read UniqueID 7 and the row found is now 9, StaleRecord is thrown.
    if (sameKey && (!asRead.found || asRead.uniqueId != stored->uniqueId))
        throw db::StaleRecord();
    NumberRuleAsRead row = ruleRow(rule);
    row.uniqueId = stored->uniqueId;
    // The guard is the window's read values when the key is the one it read. Otherwise the stored
    // row itself is the guard, so the row is overwritten as it was found.
    kRules.update(row, sameKey ? asRead : *stored);
}

// The day of the write goes with every write of a kind.
db::Assignments kindDate(const shell::Stamp& stamp)
{
    // Only the date part of the stamp is written, in 设置日期.
    return {{QStringLiteral("设置日期"), db::dateValue(stamp.at.date())}};
}

} // namespace

// ---------------------------------------------------------------------------
// Types

QList<DocumentType> DocumentTypeRecords::types()
{
    return kTypes.read(kTypes.select() + QStringLiteral(" ORDER BY [类型编号], [ID]"));
}

DocumentType DocumentTypeRecords::insertType(const QString& code, const QString& name)
{
    return kTypes.insert({0, code, name});
}

DocumentType DocumentTypeRecords::updateType(const QString& code, const QString& name, const DocumentType& asRead)
{
    // The updated type keeps the id it was read with.
    const DocumentType now{asRead.id, code, name};
    kTypes.update(now, asRead);
    return now;
}

void DocumentTypeRecords::deleteType(const DocumentType& asRead)
{
    kTypes.remove(asRead);
}

// ---------------------------------------------------------------------------
// The custom-document switch

bool DocumentTypeRecords::customDocumentsAllowed()
{
    const std::optional<Switch> stored =
        kSwitches.readOne(kSwitches.select() + QStringLiteral(" WHERE [Code] = ? ORDER BY [ID]"), {kCustomCode});
    // A missing switch row counts as allowed. Any stored value other than 是 counts as not allowed.
    return !stored || stored->value == kYes;
}

void DocumentTypeRecords::setCustomDocuments(bool allowed)
{
    const Switch value{kCustomCode, allowed ? kYes : kNo};
    db::guardedTransaction([&] {
        // The check and the write share one transaction. The value is passed as both the new
        // record and the record as read, because the switch is unguarded.
        if (db::exists(QStringLiteral("SELECT [Code] FROM [SystemSetup] WHERE [Code] = ?"), {kCustomCode}))
            kSwitches.update(value, value);
        else
            kSwitches.insert(value);
    });
}

// ---------------------------------------------------------------------------
// Kinds

QList<DocumentKind> DocumentTypeRecords::kinds(const QString& typeCode)
{
    return kKinds.read(kKinds.select() + QStringLiteral(" WHERE [文件类型] = ? ORDER BY [文件编号], [ID]"), {typeCode});
}

QList<KindName> DocumentTypeRecords::liveKindNames()
{
    // 撤消日期 stays unqualified: of the two tables, the one that carries it
    // answers.
    return db::readAll(QStringLiteral("SELECT n.[文件编号], n.[文件名称] FROM [XZ文件名称] n "
                                      "INNER JOIN [XZ文件类型] t ON t.[类型编号] = n.[文件类型] "
                                      "WHERE [撤消日期] IS NULL ORDER BY n.[文件编号]"),
                       {}, [](const db::Row& r) {
                           // Only the kind's code and name are taken from each joined row.
                           return KindName{r.text(QStringLiteral("文件编号")), r.text(QStringLiteral("文件名称"))};
                       });
}

DocumentKind DocumentTypeRecords::insertKind(const DocumentKind& kind, const NumberRule& rule,
                                             const NumberRuleAsRead& ruleAsRead, const shell::Stamp& stamp)
{
    DocumentKind stored = kind;
    db::guardedTransaction([&] {
        // The code is checked across every type, not only kind.typeCode, so a kind code can appear
        // only once in the whole table.
        if (db::exists(QStringLiteral("SELECT 1 FROM [XZ文件名称] WHERE [文件编号] = ?"), {kind.code}))
            throw db::DuplicateKey(QStringLiteral("文件编号"));
        // A kind is never added under a type another user has just removed.
        if (!db::exists(QStringLiteral("SELECT 1 FROM [XZ文件类型] WHERE [类型编号] = ?"), {kind.typeCode}))
            throw db::StaleRecord();
        // The kind, its date and its rule are written in one transaction. A failing rule save
        // therefore leaves no new kind behind.
        stored = kKinds.insert(kind, kindDate(stamp));
        saveRule(rule, ruleAsRead);
    });
    return stored;
}

DocumentKind DocumentTypeRecords::updateKind(const DocumentKind& kind, const DocumentKind& asRead,
                                             const NumberRule& rule, const NumberRuleAsRead& ruleAsRead,
                                             const shell::Stamp& stamp)
{
    DocumentKind stored = kind;
    // Id, code and type come from asRead, so the insert-only fields keep their stored values
    // whatever the boxes hold.
    stored.id = asRead.id;
    stored.code = asRead.code;
    stored.typeCode = asRead.typeCode;
    NumberRule storedRule = rule;
    // The rule is saved under the kind's stored code, whatever number the rule carried.
    storedRule.number = asRead.code;
    db::guardedTransaction([&] {
        kKinds.update(stored, asRead, kindDate(stamp));
        saveRule(storedRule, ruleAsRead);
    });
    return stored;
}

void DocumentTypeRecords::deleteKind(const DocumentKind& asRead)
{
    kKinds.remove(asRead);
}

DocumentKind DocumentTypeRecords::setPublic(const DocumentKind& asRead, bool isPublic)
{
    DocumentKind kind = asRead;
    kind.isPublic = isPublic;
    // The write is guarded by asRead and names only 公用 among the mapped columns, with no extra
    // assignments.
    kKinds.update(kind, asRead, {}, {kPublic});
    return kind;
}

NumberRuleAsRead DocumentTypeRecords::rule(const QString& number, const QString& name)
{
    // A missing row yields a default record with uniqueId 0, so found becomes false.
    NumberRuleAsRead out = kRules.readOne(ruleSelect(), {number, name}).value_or(NumberRuleAsRead{});
    out.found = out.uniqueId != 0;
    // The key as the window asked for it, whatever case the row has.
    out.number = number;
    out.name = name;
    out.shown.number = number;
    out.shown.name = name;
    if (!out.found)
        return out;
    out.shown.header = out.header.toString();
    if (!out.digits.isNull())
        out.shown.digits = int(qMax<qint64>(0, db::integerValue(out.digits, QStringLiteral("流水号位数"))));
    out.shown.department = db::toBool(out.department);
    out.shown.year = db::toBool(out.year);
    out.shown.month = db::toBool(out.month);
    return out;
}

// ---------------------------------------------------------------------------
// Attachment templates

QList<AttachmentTemplate> DocumentTypeRecords::templates(const QString& kindCode)
{
    return kTemplates.read(kTemplates.select() + QStringLiteral(" WHERE [文件编号] = ? ORDER BY [ID]"), {kindCode});
}

AttachmentTemplate DocumentTypeRecords::insertTemplate(qint64 kindId, const QString& kindCode, const QString& title,
                                                       const QString& type, const QByteArray& content,
                                                       const shell::Stamp& stamp)
{
    // The template records the operator and the time from the stamp as its uploader and its update
    // date.
    AttachmentTemplate t{0, title, type, kindCode, stamp.operatorCode, stamp.at};
    db::guardedTransaction([&] {
        // The kind must still exist with both this id and this code, so a template is never added
        // to a kind deleted meanwhile.
        if (!db::exists(QStringLiteral("SELECT 1 FROM [XZ文件名称] WHERE [ID] = ? AND [文件编号] = ?"), {kindId, kindCode}))
            throw db::StaleRecord();
        // 行政文件ID and the content are written as extra assignments and are not mapped fields, so
        // templates() never reads the content.
        t = kTemplates.insert(t, {{QStringLiteral("行政文件ID"), kindId}, {QStringLiteral("模板内容"), content}});
    });
    return t;
}

AttachmentTemplate DocumentTypeRecords::replaceTemplate(const AttachmentTemplate& asRead, const QString& title,
                                                        const QString& type, const QByteArray& content,
                                                        const shell::Stamp& stamp)
{
    const AttachmentTemplate t{asRead.id, title, type, asRead.kindCode, stamp.operatorCode, stamp.at};
    db::Assignments also;
    // Empty content keeps the stored file, so only the title, type, user and date change.
    if (!content.isEmpty())
        also.append({QStringLiteral("模板内容"), content});
    kTemplates.update(t, asRead, also);
    return t;
}

void DocumentTypeRecords::deleteTemplate(const AttachmentTemplate& asRead)
{
    kTemplates.remove(asRead);
}

QByteArray DocumentTypeRecords::templateContent(qint64 id)
{
    db::Rows rows = db::select(QStringLiteral("SELECT [模板内容] FROM [XZ文件附件模板] WHERE [ID] = ?"), {id});
    // A missing row and Null content both return an empty array.
    if (!rows.next() || rows.row().isNull(QStringLiteral("模板内容")))
        return {};
    return rows.row().value(QStringLiteral("模板内容")).toByteArray();
}

namespace {

// One column of the kind's row, written whole by the kind's code.
void setKindColumn(const QString& kindCode, const QString& column, const QVariant& value)
{
    // The empty db::AsRead compares no earlier values. The column is written over on every row
    // with this kind code.
    db::updateAsRead(kKinds.name(), {column}, {value}, QStringLiteral("[文件编号] = ?"), {kindCode}, db::AsRead());
}

} // namespace

std::optional<DocumentTypeRecords::RouteFlagsAsStored> DocumentTypeRecords::routeFlags(const QString& kindCode)
{
    db::Rows rows = db::select(
        QStringLiteral("SELECT [修改路径], [部门主管审批] FROM %1 WHERE [文件编号] = ?").arg(db::ident(kKinds.name())),
        {kindCode});
    // An unknown kind code gives nullopt rather than two false flags.
    if (!rows.next())
        return std::nullopt;
    return RouteFlagsAsStored{rows.row().boolean(QStringLiteral("修改路径")),
                              rows.row().boolean(QStringLiteral("部门主管审批"))};
}

void DocumentTypeRecords::setMayEditRoute(const QString& kindCode, bool on)
{
    setKindColumn(kindCode, QStringLiteral("修改路径"), on ? 1 : 0);
}

void DocumentTypeRecords::setHeadApproval(const QString& kindCode, bool on)
{
    setKindColumn(kindCode, QStringLiteral("部门主管审批"), on ? 1 : 0);
}

void DocumentTypeRecords::setRouteMode(const QString& kindCode, const QString& mode)
{
    setKindColumn(kindCode, QStringLiteral("流程类型"), mode);
}

std::optional<QString> DocumentTypeRecords::sealOf(const QString& kindCode)
{
    db::Rows rows = db::select(QStringLiteral("SELECT [印章名称] FROM %1 WHERE [文件编号] = ?").arg(db::ident(kKinds.name())),
                               {kindCode});
    if (!rows.next())
        return std::nullopt;
    return rows.row().text(QStringLiteral("印章名称"));
}

void DocumentTypeRecords::setSeal(const QString& kindCode, const QString& name, const QString& asRead)
{
    const QString seal = QStringLiteral("印章名称");
    // An empty name is stored as Null. The write is guarded by the seal name as the window read
    // it.
    db::updateAsRead(kKinds.name(), {seal}, {db::nullIfEmpty(name)}, QStringLiteral("[文件编号] = ?"), {kindCode},
                     db::AsRead().text(seal, asRead));
}

} // namespace documents
