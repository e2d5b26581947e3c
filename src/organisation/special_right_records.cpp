#include "organisation/special_right_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

#include <QTime>

namespace organisation {

QStringList SpecialRightRecords::types()
{
    return db::readAll(
        QStringLiteral("SELECT DISTINCT 类型 FROM 专项审核权限表 WHERE NOT 类型 IS NULL ORDER BY 类型"),
        {}, [](const db::Row& r) { return r.text(QStringLiteral("类型")); });
}

QList<SpecialRightRow> SpecialRightRecords::rightsOfType(const QString& type)
{
    return db::readAll(
        QStringLiteral("SELECT 专项审核权限表.ID, 专项审核权限表.部门代号, 专项审核权限表.岗位代号, "
                       "职能部门new.职能部门名称, 岗位信息new.岗位名称, %1 "
                       "FROM 专项审核权限表 "
                       "INNER JOIN 职能部门new ON 专项审核权限表.部门代号 = 职能部门new.职能部门编号 "
                       "INNER JOIN 岗位信息new ON 专项审核权限表.岗位代号 = 岗位信息new.岗位代号 %2"
                       "WHERE 专项审核权限表.类型 = ? ORDER BY 专项审核权限表.岗位代号")
            .arg(postHolderColumn(), postHolderJoin()),
        {type}, [](const db::Row& r) {
            SpecialRightRow row;
            row.id = r.integer(QStringLiteral("ID"));
            row.departmentCode = r.text(QStringLiteral("部门代号"));
            row.postCode = r.text(QStringLiteral("岗位代号"));
            row.departmentName = r.text(QStringLiteral("职能部门名称"));
            row.postName = r.text(QStringLiteral("岗位名称"));
            row.holderName = r.text(kPostHolderName);
            return row;
        });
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
    return db::readAll(
        QStringLiteral("SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, %1 FROM 岗位信息new%2"
                       "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.起始日期 <= ? "
                       "AND (岗位信息new.终止日期 IS NULL OR 岗位信息new.终止日期 > ?) "
                       "ORDER BY 岗位信息new.岗位代号")
            .arg(postHolderColumn(), postHolderJoin()),
        {departmentCode, start, start}, [](const db::Row& r) {
            return CurrentPost{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                               r.text(kPostHolderName)};
        });
}

} // namespace organisation
