#include "organisation/department_records.h"

#include "db/row.h"
#include "db/sql.h"

namespace organisation {

namespace {

QString orderClause(DepartmentOrder order)
{
    switch (order) {
    case DepartmentOrder::CodeLengthAndCode:
        return QStringLiteral(" ORDER BY LEN(职能部门new.职能部门编号), 职能部门new.职能部门编号");
    case DepartmentOrder::Code:
        return QStringLiteral(" ORDER BY 职能部门new.职能部门编号");
    case DepartmentOrder::SerialNumber:
        return QStringLiteral(" ORDER BY 职能部门new.序号");
    case DepartmentOrder::DisplayPosition:
        return QStringLiteral(" ORDER BY 职能部门new.显示协调位置");
    }
    return {};
}

PostEntry postFrom(const db::Row& r, const QString& departmentCode, bool withHolder)
{
    return {r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")), departmentCode,
            withHolder ? r.text(kPostHolderName) : QString()};
}

} // namespace

QString postHolderJoin()
{
    return QStringLiteral(" LEFT JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 ");
}

QString postHolderName()
{
    return QStringLiteral("员工档案.姓名");
}

QString postHolderColumn()
{
    return postHolderName() + QStringLiteral(" AS ") + kPostHolderName;
}

QString DepartmentRecords::treeStatement(DepartmentOrder order, SuperiorRule rule)
{
    if (rule == SuperiorRule::OpenLinks)
        return QStringLiteral(
                   "SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, 上级部门new.上级部门编号 "
                   "FROM 职能部门new "
                   "LEFT JOIN 上级部门new ON 职能部门new.职能部门编号 = 上级部门new.职能部门编号 "
                   "WHERE 职能部门new.终止日期 IS NULL AND 上级部门new.终止日期 IS NULL")
            + orderClause(order);
    // The current superior is the link with the latest start date; whether
    // that link has ended is not looked at.
    return QStringLiteral(
               "SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, table2.上级部门编号 "
               "FROM 职能部门new LEFT JOIN "
               "(SELECT 上级部门new.职能部门编号, 上级部门new.上级部门编号 FROM 上级部门new, "
               "(SELECT 职能部门编号, MAX(起始日期) AS 设置日期 FROM 上级部门new GROUP BY 职能部门编号) AS table1 "
               "WHERE 上级部门new.职能部门编号 = table1.职能部门编号 AND 上级部门new.起始日期 = table1.设置日期) AS table2 "
               "ON 职能部门new.职能部门编号 = table2.职能部门编号 "
               "WHERE 职能部门new.终止日期 IS NULL")
        + orderClause(order);
}

QList<DepartmentCategory> DepartmentRecords::categories(bool liveOnly)
{
    return db::readAll(QStringLiteral("SELECT 部门类别代号, 部门类别名称 FROM 职能部门类别 %1"
                                      "ORDER BY 部门类别代号")
                           .arg(liveOnly ? QStringLiteral("WHERE 终止日期 IS NULL ") : QString()),
                       {}, [](const db::Row& r) {
                           return DepartmentCategory{r.text(QStringLiteral("部门类别代号")),
                                                     r.text(QStringLiteral("部门类别名称"))};
                       });
}

QList<DepartmentEntry> DepartmentRecords::liveDepartments(DepartmentOrder order, SuperiorRule rule,
                                                         RowFailure onRowFailure)
{
    QList<DepartmentEntry> out;
    for (const db::Row& r : db::select(treeStatement(order, rule))) {
        try {
            out.append({r.text(QStringLiteral("职能部门编号")), r.text(QStringLiteral("职能部门名称")),
                        r.text(QStringLiteral("上级部门编号"))});
        } catch (const db::DbError&) {
            if (onRowFailure == RowFailure::Stops)
                throw;
        }
    }
    return out;
}

QList<PostEntry> DepartmentRecords::livePostsOf(const QString& departmentCode, PostSource source)
{
    if (source == PostSource::Plain)
        return db::readAll(QStringLiteral(
                               "SELECT 岗位信息new.岗位名称, 岗位信息new.岗位代号 FROM 岗位信息new "
                               "WHERE 职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL "
                               "ORDER BY 岗位信息new.岗位代号"),
                           {departmentCode},
                           [&](const db::Row& r) { return postFrom(r, departmentCode, false); });
    if (source == PostSource::PlainWithHolder)
        return db::readAll(QStringLiteral("SELECT 岗位信息new.岗位名称, 岗位信息new.岗位代号, ") + postHolderColumn() +
                               QStringLiteral(" FROM 岗位信息new") + postHolderJoin() +
                               QStringLiteral("WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL "
                                              "ORDER BY 岗位信息new.岗位代号"),
                           {departmentCode},
                           [&](const db::Row& r) { return postFrom(r, departmentCode, true); });
    // The inner joins hide a post whose department or post category does not
    // resolve, and the department must itself be live.
    const bool holder = source == PostSource::JoinedWithHolder;
    QString sql = QStringLiteral(
        "SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 职能部门new.职能部门编号");
    if (holder)
        sql += QStringLiteral(", ") + postHolderColumn();
    sql += QStringLiteral(
        " FROM 职能部门new INNER JOIN 岗位信息new ON 职能部门new.职能部门编号 = 岗位信息new.职能部门代号 "
        "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
        "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 ");
    if (holder)
        sql += postHolderJoin();
    sql += QStringLiteral(
        "WHERE 职能部门new.职能部门编号 = ? AND 职能部门new.终止日期 IS NULL "
        "AND 岗位信息new.终止日期 IS NULL ORDER BY 岗位信息new.岗位代号");
    return db::readAll(sql, {departmentCode}, [&](const db::Row& r) {
        return postFrom(r, r.text(QStringLiteral("职能部门编号")), holder);
    });
}

QList<PostEntry> DepartmentRecords::allLivePosts()
{
    return db::readAll(QStringLiteral(
                           "SELECT 岗位信息new.岗位名称, 岗位信息new.岗位代号, 职能部门代号 FROM 岗位信息new "
                           "WHERE 岗位信息new.终止日期 IS NULL ORDER BY 岗位信息new.岗位代号"),
                       {}, [](const db::Row& r) {
                           return postFrom(r, r.text(QStringLiteral("职能部门代号")), false);
                       });
}

} // namespace organisation
