#include "organisation/permission_records.h"

#include "db/sql.h"

namespace organisation {

QList<MenuGrantPair> MenuGrantRecords::grantsForPost(const QString& postCode,
                                                     const QString& moduleTitle)
{
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT DISTINCT 岗位权限设置.ID, 岗位权限设置.组代号, 岗位权限设置.岗位代号, 岗位权限设置.授权, "
        "GroupPrivilege.FormName, GroupPrivilege.Popedom "
        "FROM 岗位权限设置 INNER JOIN GroupPrivilege ON 岗位权限设置.组代号 = GroupPrivilege.GroupID "
        "WHERE 岗位权限设置.授权 = 1 AND 岗位权限设置.岗位代号 = ? AND GroupPrivilege.Memo = ? "
        "ORDER BY GroupPrivilege.Popedom"),
        {postCode, moduleTitle});
    QList<MenuGrantPair> out;
    while (q.next()) {
        if (q.value(4).isNull() || q.value(5).isNull())
            throw db::DbError(94, QStringLiteral("无效使用 Null"));
        out.append({q.value(4).toString(), db::toBool(q.value(5))});
    }
    return out;
}

} // namespace organisation
