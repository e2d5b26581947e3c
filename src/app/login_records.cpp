/*
 * Holds the database reads of the login. It checks an employee's password against the employee
 * table. It lists the posts the employee currently holds, with their department, both categories
 * and the employee's name joined in. It also checks that a post handed over on the command line is
 * still held. The posts are read through a table description that maps columns of the joined
 * tables onto LoginPost fields; the post itself comes from the record's post member. The super
 * user's name and password come from machine-wide settings, with built-in defaults when those are
 * absent.
 */
#include "app/login_records.h"

#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "platform/settings_store.h"
#include "shell/input_rules.h"

namespace app {

using namespace shell;

namespace {

// A field of the post offered: a column of one of the joined tables.
db::Column<PostChoice> offered(const QString& table, const QString& column, QString LoginPost::*field)
{
    // The last argument is the column's qualified name: table "岗位类别" and column "岗位类别名称" give
    // "岗位类别.[岗位类别名称]".
    return db::joined(column, &PostChoice::post, field, table + QStringLiteral(".[") + column + QLatin1Char(']'));
}

const QString kDepartments = QStringLiteral("职能部门new");
const QString kPosts = QStringLiteral("岗位信息new");
const QString kDepartmentCategories = QStringLiteral("职能部门类别");
const QString kPostCategories = QStringLiteral("岗位类别");

// A post the employee holds, as the login offers it: the held post's row with
// its post, department, their categories and the employee's name joined in.
// The employee number is the one typed.
const db::Table<PostChoice> kPostsHeld{
    QStringLiteral("岗位员工new"),
    {
        db::column(QStringLiteral("主要岗位"), &PostChoice::main),
        offered(QStringLiteral("员工档案"), QStringLiteral("姓名"), &LoginPost::UserName),
        offered(kDepartmentCategories, QStringLiteral("部门类别代号"), &LoginPost::UserDeptCategoryCode),
        offered(kDepartmentCategories, QStringLiteral("部门类别名称"), &LoginPost::UserDeptCategoryName),
        offered(kPostCategories, QStringLiteral("岗位类别编号"), &LoginPost::UserPostCategoryCode),
        offered(kPostCategories, QStringLiteral("岗位类别名称"), &LoginPost::UserPostCategoryName),
        offered(kDepartments, QStringLiteral("职能部门编号"), &LoginPost::UserDeptCode),
        offered(kDepartments, QStringLiteral("职能部门名称"), &LoginPost::UserDeptName),
        offered(kPosts, QStringLiteral("岗位代号"), &LoginPost::UserPostCode),
        offered(kPosts, QStringLiteral("岗位名称"), &LoginPost::UserPostName),
    },
    db::Unguarded{QStringLiteral("read at login only")}};

} // namespace

QString PostChoice::listText() const
{
    // A main post of department "工程部" named "电工" lists as "工程部 电工(主要)".
    return post.UserDeptName + QLatin1Char(' ') + post.UserPostName + QLatin1Char('(')
        + (main ? QStringLiteral("主要") : QStringLiteral("兼职")) + QLatin1Char(')');
}

bool LoginRecords::passwordMatches(const QString& userCode, const QString& password)
{
    // True when at least one row matches. Only the password is trimmed, so an employee number with
    // surrounding blanks finds no row.
    return db::exists(QStringLiteral("SELECT [工号] FROM [员工档案] WHERE [工号] = ? AND [帐号密码] = ?"),
                      {userCode, trimBlanks(password)});
}

QList<PostChoice> LoginRecords::currentPosts(const QString& userCode)
{
    // %1 becomes the table's column list, qualified by [岗位员工新]. The inner joins drop a post whose
    // post, department or category row is missing. The two date tests leave out employees who have
    // left and posts that have ended.
    QList<PostChoice> posts = kPostsHeld.read(
        QStringLiteral("SELECT %1 FROM [岗位员工new] "
                       "INNER JOIN [岗位信息new] ON [岗位员工new].[岗位代号] = [岗位信息new].[岗位代号] "
                       "INNER JOIN [职能部门new] ON [岗位信息new].[职能部门代号] = [职能部门new].[职能部门编号] "
                       "INNER JOIN [岗位类别] ON [岗位信息new].[岗位类别代号] = [岗位类别].[岗位类别编号] "
                       "INNER JOIN [职能部门类别] ON [职能部门new].[职能部门类别代号] = [职能部门类别].[部门类别代号] "
                       "INNER JOIN [员工档案] ON [岗位员工new].[员工代号] = [员工档案].[工号] "
                       "WHERE [岗位员工new].[员工代号] = ? AND [员工档案].[离职日期] IS NULL "
                       "AND [岗位员工new].[离岗日期] IS NULL")
            .arg(kPostsHeld.columns(QStringLiteral("[岗位员工new]"))),
        {userCode});
    // The employee number is not among the columns read, so it is filled in from the argument.
    for (PostChoice& c : posts)
        c.post.UserCode = userCode;
    return posts;
}

bool LoginRecords::handOverHolds(const LoginPost& p)
{
    // An empty employee or post code, or the super user's code, is refused before any query runs;
    // a hand-over can never make the super user current.
    if (p.UserCode.isEmpty() || p.UserPostCode.isEmpty() || p.UserCode == superUserCode())
        return false;
    // The department handed over must also be the post's own department.
    return db::exists(QStringLiteral(
        "SELECT [岗位员工new].[ID] FROM [岗位员工new] "
        "INNER JOIN [员工档案] ON [岗位员工new].[员工代号] = [员工档案].[工号] "
        "INNER JOIN [岗位信息new] ON [岗位员工new].[岗位代号] = [岗位信息new].[岗位代号] "
        "WHERE [岗位员工new].[员工代号] = ? AND [岗位员工new].[岗位代号] = ? "
        "AND [岗位信息new].[职能部门代号] = ? "
        "AND [员工档案].[离职日期] IS NULL AND [岗位员工new].[离岗日期] IS NULL"),
        {p.UserCode, p.UserPostCode, p.UserDeptCode});
}

QString superUserName()
{
    // The built-in default applies only when the machine setting is absent; the password below
    // works the same way.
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
