#include "organisation/special_right_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"

#include <QTime>

namespace organisation {

QStringList SpecialRightRecords::types()
{
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT DISTINCT 类型 FROM 专项审核权限表 WHERE NOT 类型 IS NULL ORDER BY 类型"));
    QStringList out;
    while (q.next())
        out << db::text(q.value(0));
    return out;
}

QList<SpecialRightRow> SpecialRightRecords::rightsOfType(const QString& type)
{
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT 专项审核权限表.ID, 专项审核权限表.部门代号, 专项审核权限表.岗位代号, "
        "职能部门new.职能部门名称, 岗位信息new.岗位名称, 员工档案.姓名 "
        "FROM 专项审核权限表 "
        "INNER JOIN 职能部门new ON 专项审核权限表.部门代号 = 职能部门new.职能部门编号 "
        "INNER JOIN 岗位信息new ON 专项审核权限表.岗位代号 = 岗位信息new.岗位代号 "
        "LEFT JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
        "WHERE 专项审核权限表.类型 = ? ORDER BY 专项审核权限表.岗位代号"),
        {type});
    QList<SpecialRightRow> out;
    while (q.next()) {
        SpecialRightRow r;
        r.id = q.value(0).toLongLong();
        r.departmentCode = db::text(q.value(1));
        r.postCode = db::text(q.value(2));
        r.departmentName = db::text(q.value(3));
        r.postName = db::text(q.value(4));
        r.holderName = db::text(q.value(5));
        out << r;
    }
    return out;
}

namespace {

db::AsRead rightAsRead(const StoredRight& r)
{
    return db::AsRead()
        .text(QStringLiteral("类型"), r.type)
        .text(QStringLiteral("部门代号"), r.departmentCode)
        .text(QStringLiteral("岗位代号"), r.postCode);
}

} // namespace

qint64 SpecialRightRecords::save(qint64 id, const QString& type, const QString& departmentCode,
                                 const QString& postCode, const std::optional<StoredRight>& asRead)
{
    if (id > 0 && asRead) {
        db::updateAsRead(QStringLiteral("专项审核权限表"),
                         {QStringLiteral("类型"), QStringLiteral("部门代号"), QStringLiteral("岗位代号")},
                         {type, departmentCode, postCode}, QStringLiteral("ID = ?"), {id},
                         rightAsRead(*asRead));
        return id;
    }
    // Without what was read: a row another user deleted meanwhile is stored anew.
    if (id > 0 && db::exists(QStringLiteral("SELECT ID FROM 专项审核权限表 WHERE ID = ?"), {id})) {
        db::execute(QStringLiteral(
                        "UPDATE 专项审核权限表 SET 类型 = ?, 部门代号 = ?, 岗位代号 = ? WHERE ID = ?"),
                    {type, departmentCode, postCode, id});
        return id;
    }
    return db::insert(QStringLiteral("专项审核权限表"),
                      {QStringLiteral("类型"), QStringLiteral("部门代号"), QStringLiteral("岗位代号")},
                      {type, departmentCode, postCode});
}

void SpecialRightRecords::remove(qint64 id, const std::optional<StoredRight>& asRead)
{
    if (asRead)
        db::deleteAsRead(QStringLiteral("专项审核权限表"), QStringLiteral("ID = ?"), {id},
                         rightAsRead(*asRead));
    else
        db::execute(QStringLiteral("DELETE FROM 专项审核权限表 WHERE ID = ?"), {id});
}

bool SpecialRightRecords::holds(const QString& type, const QString& departmentCode,
                                const QString& postCode)
{
    return db::exists(QStringLiteral(
                          "SELECT ID FROM 专项审核权限表 WHERE 部门代号 = ? AND 岗位代号 = ? AND 类型 = ?"),
                      {departmentCode, postCode, type});
}

QList<CurrentPost> SpecialRightRecords::postsCurrentOn(const QString& departmentCode,
                                                       const QDate& day)
{
    // Start of the day, as the server compares a date without a time.
    const QVariant start = db::dateTimeValue(QDateTime(day, QTime(0, 0)));
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 员工档案.姓名 "
        "FROM 岗位信息new LEFT JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
        "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.起始日期 <= ? "
        "AND (岗位信息new.终止日期 IS NULL OR 岗位信息new.终止日期 > ?) "
        "ORDER BY 岗位信息new.岗位代号"),
        {departmentCode, start, start});
    QList<CurrentPost> out;
    while (q.next())
        out.append({db::text(q.value(0)), db::text(q.value(1)), db::text(q.value(2))});
    return out;
}

} // namespace organisation
