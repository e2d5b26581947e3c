#include "documents/document_type_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

#include <QDate>

namespace documents {

namespace {

const QString kCustomCode = QStringLiteral("自定义文件");
const QString kYes = QStringLiteral("是");
const QString kNo = QStringLiteral("否");

int bit(bool on)
{
    return on ? 1 : 0;
}

db::AsRead typeAsRead(const DocumentType& t)
{
    db::AsRead a;
    a.text(QStringLiteral("类型编号"), t.code).text(QStringLiteral("类型名称"), t.name);
    return a;
}

db::AsRead kindAsRead(const DocumentKind& k)
{
    db::AsRead a;
    a.text(QStringLiteral("文件编号"), k.code)
        .text(QStringLiteral("文件名称"), k.name)
        .text(QStringLiteral("流程类型"), k.routeMode)
        .flag(QStringLiteral("是否公告"), k.announcement)
        .flag(QStringLiteral("是否通知"), k.notice)
        .flag(QStringLiteral("审批文件"), k.approval)
        .flag(QStringLiteral("公用"), k.isPublic);
    return a;
}

QStringList kindColumns()
{
    return {QStringLiteral("文件名称"), QStringLiteral("是否公告"), QStringLiteral("是否通知"),
            QStringLiteral("流程类型"), QStringLiteral("设置日期"), QStringLiteral("审批文件"),
            QStringLiteral("公用")};
}

QVariantList kindValues(const DocumentKind& k)
{
    return {k.name, bit(k.announcement), bit(k.notice), k.routeMode, db::dateValue(QDate::currentDate()),
            bit(k.approval), bit(k.isPublic)};
}

const QString kRuleSelect = QStringLiteral(
    "SELECT UniqueID, 编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 是否含日, 间隔符, 流水号位数, "
    "备注, 能否设置日期, czydh, updatedate FROM 编码规则 WHERE 编号 = ? AND 名称 = ? ORDER BY UniqueID");

const QStringList kRuleColumns = {QStringLiteral("文头"), QStringLiteral("流水号位数"), QStringLiteral("是否含年"),
                                  QStringLiteral("是否含月"), QStringLiteral("是否部门简称")};

QVariantList ruleValues(const NumberRule& r)
{
    return {r.header, r.digits, bit(r.year), bit(r.month), bit(r.department)};
}

// Adds the rule, or updates the first row under its key. A row the window
// read (same key) must still hold what it held; a row it did not read (a new
// or renamed kind finding one) is taken as it is.
void saveRule(const NumberRule& rule, const NumberRuleAsRead& asRead)
{
    const bool sameKey = asRead.number == rule.number && asRead.name == rule.name;
    db::Rows rows = db::select(kRuleSelect, {rule.number, rule.name});
    if (!rows.next()) {
        if (sameKey && asRead.found)
            throw db::StaleRecord();
        db::execute(QStringLiteral("INSERT INTO 编码规则 (编号, 名称, 文头, 流水号位数, 是否含年, 是否含月, "
                                   "是否部门简称) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    QVariantList{rule.number, rule.name} + ruleValues(rule));
        return;
    }
    const qint64 uniqueId = rows.row().integer(QStringLiteral("UniqueID"));
    db::AsRead check;
    if (sameKey) {
        if (!asRead.found || asRead.uniqueId != uniqueId)
            throw db::StaleRecord();
        check.value(QStringLiteral("文头"), asRead.header)
            .value(QStringLiteral("流水号位数"), asRead.digits)
            .value(QStringLiteral("是否含年"), asRead.year)
            .value(QStringLiteral("是否含月"), asRead.month)
            .value(QStringLiteral("是否部门简称"), asRead.department);
    }
    db::updateAsRead(QStringLiteral("编码规则"), kRuleColumns, ruleValues(rule), QStringLiteral("UniqueID = ?"),
                     {uniqueId}, check);
}

} // namespace

// ---------------------------------------------------------------------------
// Types

QList<DocumentType> DocumentTypeRecords::types()
{
    return db::readAll(QStringLiteral("SELECT ID, 类型编号, 类型名称 FROM XZ文件类型 ORDER BY 类型编号, ID"), {},
                       [](const db::Row& r) {
                           return DocumentType{r.integer(QStringLiteral("ID")), r.text(QStringLiteral("类型编号")),
                                               r.text(QStringLiteral("类型名称"))};
                       });
}

qint64 DocumentTypeRecords::insertType(const QString& code, const QString& name)
{
    return db::insert(QStringLiteral("XZ文件类型"), {QStringLiteral("类型编号"), QStringLiteral("类型名称")},
                      {code, name});
}

void DocumentTypeRecords::updateType(qint64 id, const QString& code, const QString& name,
                                     const DocumentType& asRead)
{
    db::updateAsRead(QStringLiteral("XZ文件类型"), {QStringLiteral("类型编号"), QStringLiteral("类型名称")},
                     {code, name}, QStringLiteral("ID = ?"), {id}, typeAsRead(asRead));
}

void DocumentTypeRecords::deleteType(const DocumentType& asRead)
{
    db::deleteAsRead(QStringLiteral("XZ文件类型"), QStringLiteral("ID = ?"), {asRead.id}, typeAsRead(asRead));
}

// ---------------------------------------------------------------------------
// The custom-document switch

bool DocumentTypeRecords::customDocumentsAllowed()
{
    db::Rows rows = db::select(QStringLiteral("SELECT Value FROM SystemSetup WHERE Code = ? ORDER BY ID"),
                               {kCustomCode});
    if (!rows.next())
        return true;
    return !rows.row().isNull(QStringLiteral("Value")) && rows.row().text(QStringLiteral("Value")) == kYes;
}

void DocumentTypeRecords::setCustomDocuments(bool allowed)
{
    const QString value = allowed ? kYes : kNo;
    db::guardedTransaction([&] {
        if (db::execute(QStringLiteral("UPDATE SystemSetup SET Value = ? WHERE Code = ?"), {value, kCustomCode})
            == 0)
            db::execute(QStringLiteral("INSERT INTO SystemSetup (Code, Value) VALUES (?, ?)"), {kCustomCode, value});
    });
}

// ---------------------------------------------------------------------------
// Kinds

QList<DocumentKind> DocumentTypeRecords::kinds(const QString& typeCode)
{
    return db::readAll(
        QStringLiteral("SELECT ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用 "
                       "FROM XZ文件名称 WHERE 文件类型 = ? ORDER BY 文件编号, ID"),
        {typeCode}, [](const db::Row& r) {
            DocumentKind k;
            k.id = r.integer(QStringLiteral("ID"));
            k.code = r.text(QStringLiteral("文件编号"));
            k.name = r.text(QStringLiteral("文件名称"));
            k.typeCode = r.text(QStringLiteral("文件类型"));
            k.routeMode = r.text(QStringLiteral("流程类型"));
            k.announcement = r.boolean(QStringLiteral("是否公告"));
            k.notice = r.boolean(QStringLiteral("是否通知"));
            k.approval = r.boolean(QStringLiteral("审批文件"));
            k.isPublic = r.boolean(QStringLiteral("公用"));
            return k;
        });
}

qint64 DocumentTypeRecords::insertKind(const DocumentKind& kind, const NumberRule& rule,
                                       const NumberRuleAsRead& ruleAsRead)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM XZ文件名称 WHERE 文件编号 = ?"), {kind.code}))
            throw db::DuplicateKey(QStringLiteral("文件编号"));
        // A kind is never added under a type another user has just removed.
        if (!db::exists(QStringLiteral("SELECT 1 FROM XZ文件类型 WHERE 类型编号 = ?"), {kind.typeCode}))
            throw db::StaleRecord();
        QStringList columns{QStringLiteral("文件编号"), QStringLiteral("文件类型")};
        columns += kindColumns();
        id = db::insert(QStringLiteral("XZ文件名称"), columns, QVariantList{kind.code, kind.typeCode} + kindValues(kind));
        saveRule(rule, ruleAsRead);
    });
    return id;
}

void DocumentTypeRecords::updateKind(const DocumentKind& kind, const DocumentKind& asRead, const NumberRule& rule,
                                     const NumberRuleAsRead& ruleAsRead)
{
    db::guardedTransaction([&] {
        db::updateAsRead(QStringLiteral("XZ文件名称"), kindColumns(), kindValues(kind), QStringLiteral("ID = ?"),
                         {asRead.id}, kindAsRead(asRead));
        saveRule(rule, ruleAsRead);
    });
}

void DocumentTypeRecords::deleteKind(const DocumentKind& asRead)
{
    db::deleteAsRead(QStringLiteral("XZ文件名称"), QStringLiteral("ID = ?"), {asRead.id}, kindAsRead(asRead));
}

void DocumentTypeRecords::setPublic(qint64 id, bool isPublic, bool asRead)
{
    db::AsRead check;
    check.flag(QStringLiteral("公用"), asRead);
    db::updateAsRead(QStringLiteral("XZ文件名称"), {QStringLiteral("公用")}, {bit(isPublic)}, QStringLiteral("ID = ?"),
                     {id}, check);
}

NumberRuleAsRead DocumentTypeRecords::rule(const QString& number, const QString& name)
{
    NumberRuleAsRead out;
    out.number = number;
    out.name = name;
    out.shown.number = number;
    out.shown.name = name;
    db::Rows rows = db::select(kRuleSelect, {number, name});
    if (!rows.next())
        return out;
    const db::Row& r = rows.row();
    out.found = true;
    out.uniqueId = r.integer(QStringLiteral("UniqueID"));
    out.header = r.value(QStringLiteral("文头"));
    out.department = r.value(QStringLiteral("是否部门简称"));
    out.year = r.value(QStringLiteral("是否含年"));
    out.month = r.value(QStringLiteral("是否含月"));
    out.digits = r.value(QStringLiteral("流水号位数"));
    out.shown.header = r.text(QStringLiteral("文头"));
    if (!out.digits.isNull())
        out.shown.digits = int(qMax<qint64>(0, r.integer(QStringLiteral("流水号位数"))));
    out.shown.department = r.boolean(QStringLiteral("是否部门简称"));
    out.shown.year = r.boolean(QStringLiteral("是否含年"));
    out.shown.month = r.boolean(QStringLiteral("是否含月"));
    return out;
}

// ---------------------------------------------------------------------------
// Attachment templates

QList<AttachmentTemplate> DocumentTypeRecords::templates(const QString& kindCode)
{
    return db::readAll(
        QStringLiteral("SELECT ID, 模板标题, 模板文件类型, 文件编号 FROM XZ文件附件模板 WHERE 文件编号 = ? ORDER BY ID"),
        {kindCode}, [](const db::Row& r) {
            return AttachmentTemplate{r.integer(QStringLiteral("ID")), r.text(QStringLiteral("模板标题")),
                                      r.text(QStringLiteral("模板文件类型")), r.text(QStringLiteral("文件编号"))};
        });
}

qint64 DocumentTypeRecords::insertTemplate(qint64 kindId, const QString& kindCode, const QString& title,
                                           const QString& type, const QByteArray& content, const QString& user,
                                           const QDateTime& when)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (!db::exists(QStringLiteral("SELECT 1 FROM XZ文件名称 WHERE ID = ? AND 文件编号 = ?"), {kindId, kindCode}))
            throw db::StaleRecord();
        id = db::insert(QStringLiteral("XZ文件附件模板"),
                        {QStringLiteral("行政文件ID"), QStringLiteral("文件编号"), QStringLiteral("模板标题"),
                         QStringLiteral("模板文件类型"), QStringLiteral("模板内容"), QStringLiteral("CzyDH"),
                         QStringLiteral("updatedate")},
                        {kindId, kindCode, title, type, content, user, db::dateTimeValue(when)});
    });
    return id;
}

void DocumentTypeRecords::replaceTemplate(qint64 id, const QString& title, const QString& type,
                                          const QByteArray& content, const QString& user, const QDateTime& when,
                                          const AttachmentTemplate& asRead)
{
    QStringList columns{QStringLiteral("模板标题"), QStringLiteral("模板文件类型"), QStringLiteral("CzyDH"),
                        QStringLiteral("updatedate")};
    QVariantList values{title, type, user, db::dateTimeValue(when)};
    if (!content.isEmpty()) {
        columns << QStringLiteral("模板内容");
        values << content;
    }
    db::AsRead check;
    check.text(QStringLiteral("模板标题"), asRead.title).text(QStringLiteral("模板文件类型"), asRead.type);
    db::updateAsRead(QStringLiteral("XZ文件附件模板"), columns, values, QStringLiteral("ID = ?"), {id}, check);
}

void DocumentTypeRecords::deleteTemplate(const AttachmentTemplate& asRead)
{
    db::AsRead check;
    check.text(QStringLiteral("模板标题"), asRead.title).text(QStringLiteral("模板文件类型"), asRead.type);
    db::deleteAsRead(QStringLiteral("XZ文件附件模板"), QStringLiteral("ID = ?"), {asRead.id}, check);
}

QByteArray DocumentTypeRecords::templateContent(qint64 id)
{
    db::Rows rows = db::select(QStringLiteral("SELECT 模板内容 FROM XZ文件附件模板 WHERE ID = ?"), {id});
    if (!rows.next() || rows.row().isNull(QStringLiteral("模板内容")))
        return {};
    return rows.row().value(QStringLiteral("模板内容")).toByteArray();
}

} // namespace documents
