#include "documents/seal_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

#include <QRandomGenerator>

namespace documents {

const QString SealRecords::kTable = QStringLiteral("XZ印章设置");

namespace {

const QString kName = QStringLiteral("名称");

const QString kSelect = QStringLiteral(
    "SELECT [XZ印章设置].[ID], [编号], [名称], [文件], [宽度], [高度], [部门], [岗位], [作废日期], [作废原因], "
    "[已销毁], [销毁日期], [销毁人], [职能部门new].[职能部门编号] AS [部门行], [职能部门new].[职能部门名称], "
    "[岗位信息new].[岗位代号] AS [岗位行], [岗位信息new].[岗位名称], [员工档案].[姓名] "
    "FROM [XZ印章设置] "
    "LEFT JOIN [职能部门new] ON [XZ印章设置].[部门] = [职能部门new].[职能部门编号] "
    "LEFT JOIN [岗位信息new] ON [XZ印章设置].[岗位] = [岗位信息new].[岗位代号] "
    "LEFT JOIN [员工档案] ON [岗位信息new].[工号] = [员工档案].[工号]");

Seal sealOf(const db::Row& r)
{
    Seal s;
    s.id = r.integer(QStringLiteral("ID"));
    s.code = r.text(QStringLiteral("编号"));
    s.name = r.text(kName);
    s.picture = r.value(QStringLiteral("文件")).toByteArray();
    s.height = r.value(QStringLiteral("高度"));
    s.width = r.value(QStringLiteral("宽度"));
    s.department = r.text(QStringLiteral("部门"));
    s.departmentName = r.text(QStringLiteral("职能部门名称"));
    s.departmentFound = !r.isNull(QStringLiteral("部门行"));
    s.post = r.text(QStringLiteral("岗位"));
    s.postFound = !r.isNull(QStringLiteral("岗位行"));
    s.postName = r.text(QStringLiteral("岗位名称"));
    s.holder = r.text(QStringLiteral("姓名"));
    s.retiredOn = r.value(QStringLiteral("作废日期"));
    if (s.retiredOn.isValid() && s.retiredOn.isNull())
        s.retiredOn = QVariant();
    s.reason = r.text(QStringLiteral("作废原因"));
    return s;
}

} // namespace

QList<Seal> SealRecords::list(const SealFilter& filter)
{
    QStringList where;
    QVariantList params;
    if (!filter.retiredToo)
        where << QStringLiteral("[作废日期] IS NULL");
    if (filter.department) {
        where << QStringLiteral("[部门] = ?");
        params << *filter.department;
    }
    if (filter.holder) {
        where << QStringLiteral("[员工档案].[姓名] = ?");
        params << *filter.holder;
    }
    QString sql = kSelect;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // ID within a department: the order a user added them.
    sql += QStringLiteral(" ORDER BY [部门], [XZ印章设置].[ID]");
    return db::readAll(sql, params, sealOf);
}

std::optional<Seal> SealRecords::byId(qint64 id)
{
    for (const db::Row& r : db::select(kSelect + QStringLiteral(" WHERE [XZ印章设置].[ID] = ?"), {id}))
        return sealOf(r);
    return std::nullopt;
}

QList<Seal> SealRecords::liveSeals()
{
    // The seal table alone: a seal is offered whatever became of its keeper.
    return db::readAll(QStringLiteral("SELECT [编号], [名称], [文件], [高度], [宽度] FROM [XZ印章设置] "
                                      "WHERE [作废日期] IS NULL ORDER BY [名称]"),
                       {}, [](const db::Row& r) {
                           Seal s;
                           s.code = r.text(QStringLiteral("编号"));
                           s.name = r.text(kName);
                           s.picture = r.value(QStringLiteral("文件")).toByteArray();
                           s.height = r.value(QStringLiteral("高度"));
                           s.width = r.value(QStringLiteral("宽度"));
                           return s;
                       });
}

Seal SealRecords::insert(const SealEdit& e)
{
    Seal s;
    s.code = newCode();
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [XZ印章设置] WHERE [名称] = ?"), {e.name}))
            throw db::DuplicateKey(kName);
        s.id = db::insert(kTable,
                          {QStringLiteral("编号"), kName, QStringLiteral("文件"), QStringLiteral("高度"),
                           QStringLiteral("宽度"), QStringLiteral("部门"), QStringLiteral("岗位")},
                          {s.code, e.name, e.picture, e.height, e.width, e.department, e.post});
    });
    s.name = e.name;
    s.picture = e.picture;
    s.height = e.height;
    s.width = e.width;
    s.department = e.department;
    s.post = e.post;
    return s;
}

void SealRecords::update(const SealEdit& e, const Seal& asRead)
{
    db::AsRead a;
    a.value(QStringLiteral("高度"), asRead.height)
        .value(QStringLiteral("宽度"), asRead.width)
        .value(QStringLiteral("部门"), asRead.department)
        .value(QStringLiteral("岗位"), asRead.post);
    db::updateAsRead(kTable,
                     {QStringLiteral("高度"), QStringLiteral("宽度"), QStringLiteral("部门"), QStringLiteral("岗位")},
                     {e.height, e.width, e.department, e.post}, QStringLiteral("[名称] = ?"), {asRead.name}, a);
}

void SealRecords::retire(const Seal& asRead, const QDate& on, const QString& reason)
{
    db::AsRead a;
    a.raw(QStringLiteral("[作废日期] IS NULL"));
    db::updateAsRead(kTable, {QStringLiteral("作废日期"), QStringLiteral("作废原因")},
                     {db::dateValue(on), reason}, QStringLiteral("[名称] = ?"), {asRead.name}, a);
}

QList<SealPost> SealRecords::posts(const QString& department)
{
    return db::readAll(
        QStringLiteral("SELECT [岗位信息new].[岗位代号], [岗位信息new].[岗位名称], [员工档案].[姓名] "
                       "FROM [岗位信息new] LEFT OUTER JOIN [员工档案] ON [岗位信息new].[工号] = [员工档案].[工号] "
                       "WHERE [岗位信息new].[职能部门代号] = ? ORDER BY [岗位信息new].[岗位代号]"),
        {department}, [](const db::Row& r) {
            return SealPost{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                            r.text(QStringLiteral("姓名"))};
        });
}

QString SealRecords::newCode()
{
    QRandomGenerator* random = QRandomGenerator::global();
    QString code;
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

namespace {

struct UseTable {
    QString table;
    QString key;
};

UseTable useTable(const QString& mode)
{
    if (SealUseRecords::isCountersign(mode))
        return {QStringLiteral("合同会签路径设置"), QStringLiteral("路径编号")};
    return {QStringLiteral("XZ文件名称"), QStringLiteral("文件编号")};
}

} // namespace

std::optional<QString> SealUseRecords::storedSeal(const QString& mode, const QString& key)
{
    const UseTable t = useTable(mode);
    for (const db::Row& r : db::select(QStringLiteral("SELECT [印章名称] FROM [%1] WHERE [%2] = ?").arg(t.table, t.key),
                                       {key}))
        return r.text(QStringLiteral("印章名称"));
    return std::nullopt;
}

void SealUseRecords::store(const QString& mode, const QString& key, const QString& name, const QString& asRead)
{
    const UseTable t = useTable(mode);
    db::AsRead a;
    a.text(QStringLiteral("印章名称"), asRead);
    db::updateAsRead(t.table, {QStringLiteral("印章名称")}, {db::nullIfEmpty(name)},
                     QStringLiteral("[%1] = ?").arg(t.key), {key}, a);
}

} // namespace documents
