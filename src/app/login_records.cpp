#include "app/login_records.h"

#include "db/row.h"
#include "db/sql.h"
#include "platform/settings_store.h"

namespace app {

using namespace shell;

QString PostChoice::listText() const
{
    return post.UserDeptName + QLatin1Char(' ') + post.UserPostName + QLatin1Char('(')
        + (main ? QStringLiteral("主要") : QStringLiteral("兼职")) + QLatin1Char(')');
}

bool LoginRecords::passwordMatches(const QString& userCode, const QString& password)
{
    return db::exists(QStringLiteral("SELECT 工号 FROM 员工档案 WHERE 工号 = ? AND 帐号密码 = ?"),
                      {userCode, trimBlanks(password)});
}

QList<PostChoice> LoginRecords::currentPosts(const QString& userCode)
{
    return db::readAll(QStringLiteral(
        "SELECT 员工档案.姓名, 职能部门类别.部门类别代号, 职能部门类别.部门类别名称, "
        "岗位类别.岗位类别编号, 岗位类别.岗位类别名称, 职能部门new.职能部门编号, "
        "职能部门new.职能部门名称, 岗位信息new.岗位代号, 岗位信息new.岗位名称, 岗位员工new.主要岗位 "
        "FROM 岗位员工new "
        "INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
        "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
        "INNER JOIN 岗位类别 ON 岗位信息new.岗位类别代号 = 岗位类别.岗位类别编号 "
        "INNER JOIN 职能部门类别 ON 职能部门new.职能部门类别代号 = 职能部门类别.部门类别代号 "
        "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
        "WHERE 岗位员工new.员工代号 = ? AND 员工档案.离职日期 IS NULL "
        "AND 岗位员工new.离岗日期 IS NULL"),
        {userCode}, [&](const db::Row& r) {
            PostChoice c;
            c.post.UserCode = userCode;
            c.post.UserName = r.text(QStringLiteral("姓名"));
            c.post.UserDeptCategoryCode = r.text(QStringLiteral("部门类别代号"));
            c.post.UserDeptCategoryName = r.text(QStringLiteral("部门类别名称"));
            c.post.UserPostCategoryCode = r.text(QStringLiteral("岗位类别编号"));
            c.post.UserPostCategoryName = r.text(QStringLiteral("岗位类别名称"));
            c.post.UserDeptCode = r.text(QStringLiteral("职能部门编号"));
            c.post.UserDeptName = r.text(QStringLiteral("职能部门名称"));
            c.post.UserPostCode = r.text(QStringLiteral("岗位代号"));
            c.post.UserPostName = r.text(QStringLiteral("岗位名称"));
            c.main = r.boolean(QStringLiteral("主要岗位"));
            return c;
        });
}

bool LoginRecords::handOverHolds(const LoginPost& p)
{
    if (p.UserCode.isEmpty() || p.UserPostCode.isEmpty() || p.UserCode == kSuperUserCode)
        return false;
    return db::exists(QStringLiteral(
        "SELECT 岗位员工new.ID FROM 岗位员工new "
        "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
        "INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
        "WHERE 岗位员工new.员工代号 = ? AND 岗位员工new.岗位代号 = ? "
        "AND 岗位信息new.职能部门代号 = ? "
        "AND 员工档案.离职日期 IS NULL AND 岗位员工new.离岗日期 IS NULL"),
        {p.UserCode, p.UserPostCode, p.UserDeptCode});
}

QString superUserName()
{
    return platform::SettingsStore::machineValue(QStringLiteral("SuperUser"), QStringLiteral("Name"),
                                                 QStringLiteral("vEqur"));
}

QString superUserPassword()
{
    return platform::SettingsStore::machineValue(QStringLiteral("SuperUser"),
                                                 QStringLiteral("Password"), QStringLiteral("vorkel"));
}

bool isSuperUserLogin(const QString& name, const QString& password)
{
    return name == superUserName() && password == superUserPassword();
}

} // namespace app
