/*
 * Reads and writes seals (XZ印章设置) and the seal chosen for a document kind or a countersign. Each
 * read joins the seal's department, its post and the post's holder, so a seal whose keeper rows
 * are gone still lists, with those columns Null. An insert takes a random 15-character code and
 * refuses a name any seal already has, in one transaction. Update and retire write only their own
 * columns, each guarded by the row as read.
 */
#include "documents/seal_records.h"

#include "contracts/countersign_records.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "documents/document_type_records.h"
#include "organisation/department_records.h"

#include <QRandomGenerator>

namespace documents {

QString SealRecords::table()
{
    return QStringLiteral("XZ印章设置");
}


namespace {

const QString kName = QStringLiteral("名称");
const QString kRetiredOn = QStringLiteral("作废日期");
const QString kReason = QStringLiteral("作废原因");

// A seal with its keeper: department, post and the post's holder, each
// joined (a row gone leaves its columns Null). Every column of the seal's
// own is in the guard but its picture, which the insert alone writes.
const db::Table<Seal> kSeals{
    SealRecords::table(),
    {
        db::identity(QStringLiteral("ID"), &Seal::id),
        db::column(QStringLiteral("编号"), &Seal::code).insertOnly(),
        db::column(kName, &Seal::name).insertOnly(),
        db::column(QStringLiteral("文件"), &Seal::picture)
            .insertOnly()
            .unchecked(QStringLiteral("bytes; written by the insert alone, so no update overwrites another user's")),
        db::column(QStringLiteral("高度"), &Seal::height),
        db::column(QStringLiteral("宽度"), &Seal::width),
        db::column(QStringLiteral("部门"), &Seal::department),
        db::column(QStringLiteral("岗位"), &Seal::post),
        db::column(kRetiredOn, &Seal::retiredOn),
        db::column(kReason, &Seal::reason).emptyAsNull(),
        db::joined(QStringLiteral("部门行"), &Seal::departmentFound,
                   QStringLiteral("CASE WHEN d.[职能部门编号] IS NULL THEN 0 ELSE 1 END")),
        db::joined(QStringLiteral("职能部门名称"), &Seal::departmentName, QStringLiteral("d.[职能部门名称]")),
        db::joined(QStringLiteral("岗位行"), &Seal::postFound,
                   QStringLiteral("CASE WHEN [岗位信息new].[岗位代号] IS NULL THEN 0 ELSE 1 END")),
        db::joined(QStringLiteral("岗位名称"), &Seal::postName, QStringLiteral("[岗位信息new].[岗位名称]")),
        organisation::postHolder(&Seal::holder),
    }};

// The left joins keep every seal row, and the column list is the table's own, qualified by the
// alias s.
QString sealSelect()
{
    return QStringLiteral("SELECT %1 FROM [XZ印章设置] s "
                          "LEFT JOIN [职能部门new] d ON s.[部门] = d.[职能部门编号] "
                          "LEFT JOIN [岗位信息new] ON s.[岗位] = [岗位信息new].[岗位代号]%2")
        .arg(kSeals.columns(QStringLiteral("s")), organisation::postHolderJoin());
}

} // namespace

// Each filter adds its clause and its parameter together, so the ? marks and the params stay in
// the same order; with no filter and retiredToo set, every seal is listed.
QList<Seal> SealRecords::list(const SealFilter& filter)
{
    QStringList where;
    QVariantList params;
    if (!filter.retiredToo)
        where << QStringLiteral("s.[作废日期] IS NULL");
    if (filter.department) {
        where << QStringLiteral("s.[部门] = ?");
        params << *filter.department;
    }
    if (filter.holder) {
        where << organisation::postHolderExpression() + QStringLiteral(" = ?");
        params << *filter.holder;
    }
    QString sql = sealSelect();
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // ID within a department: the order a user added them.
    sql += QStringLiteral(" ORDER BY s.[部门], s.[ID]");
    return kSeals.read(sql, params);
}

std::optional<Seal> SealRecords::byId(qint64 id)
{
    return kSeals.readOne(sealSelect() + QStringLiteral(" WHERE s.[ID] = ?"), {id});
}

QList<Seal> SealRecords::liveSeals()
{
    // A seal is offered whatever became of its keeper.
    return kSeals.read(sealSelect() + QStringLiteral(" WHERE s.[作废日期] IS NULL ORDER BY s.[名称]"));
}

// The name check runs in the same transaction as the insert and has no 作废日期 condition, so a
// retired seal's name blocks a new one too.
Seal SealRecords::insert(const SealEdit& e)
{
    Seal s;
    s.code = newCode();
    s.name = e.name;
    s.picture = e.picture;
    s.height = e.height;
    s.width = e.width;
    s.department = e.department;
    s.post = e.post;
    // Inserted with no retirement date, which is the state the 作废日期 IS NULL filters list as live.
    s.retiredOn = db::dateValue(QDate()); // live
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [XZ印章设置] WHERE [名称] = ?"), {e.name}))
            throw db::DuplicateKey(kName);
        // The stored row replaces s, bringing its new ID.
        s = kSeals.insert(s);
    });
    return s;
}

// Only 高度, 宽度, 部门 and 岗位 are written; the returned seal keeps the joined names as read, so a
// changed department or post shows its new name only after the next read.
Seal SealRecords::update(const SealEdit& e, const Seal& asRead)
{
    Seal s = asRead;
    s.height = e.height;
    s.width = e.width;
    s.department = e.department;
    s.post = e.post;
    kSeals.update(s, asRead, {},
                  {QStringLiteral("高度"), QStringLiteral("宽度"), QStringLiteral("部门"), QStringLiteral("岗位")});
    return s;
}

// An empty reason is stored as Null through the column's emptyAsNull.
Seal SealRecords::retire(const Seal& asRead, const QDate& on, const QString& reason)
{
    Seal s = asRead;
    s.retiredOn = db::dateValue(on);
    s.reason = reason;
    kSeals.update(s, asRead, {}, {kRetiredOn, kReason});
    return s;
}

// Each post of the department becomes one SealPost of its code, name and holder's name, in the
// order the department records give them.
QList<SealPost> SealRecords::posts(const QString& department)
{
    QList<SealPost> out;
    for (const organisation::PostEntry& p : organisation::DepartmentRecords::everyPostOf(department))
        out.append({p.code, p.name, p.holderName});
    return out;
}

QString SealRecords::newCode()
{
    QRandomGenerator* random = QRandomGenerator::global();
    QString code;
    // Each of the 15 characters first draws one of three classes with equal chance, then a
    // character within it: a draw of 1 and then 2 gives 'c'.
    for (int i = 0; i < 15; ++i) {
        switch (random->bounded(3)) {
        case 0:
            code += QChar(u'0' + random->bounded(9));
            break;
        case 1:
            code += QChar(u'a' + random->bounded(26));
            break;
        default:
            code += QChar(u'A' + random->bounded(26));
            break;
        }
    }
    return code;
}

std::optional<QString> SealUseRecords::storedSeal(const QString& mode, const QString& key)
{
    // The mode alone picks the store: countersign records when isCountersign holds, the document
    // kind's records otherwise.
    return isCountersign(mode) ? contracts::CountersignRecords::sealOf(key) : DocumentTypeRecords::sealOf(key);
}

void SealUseRecords::store(const QString& mode, const QString& key, const QString& name, const QString& asRead)
{
    if (isCountersign(mode))
        contracts::CountersignRecords::setSeal(key, name, asRead);
    else
        DocumentTypeRecords::setSeal(key, name, asRead);
}

} // namespace documents
