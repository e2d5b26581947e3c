// The permission records' own rules: a grant is written over the row it
// already has, a group's posts are replaced as a whole, a typed document
// level is read as a number, and a post's holder comes through one join.
#include "db/db_error.h"
#include "organisation/permission_records.h"
#include "organisation/special_right_records.h"
#include "support/organisation_data.h"
#include "support/test_env.h"

#include <QTest>

using namespace organisation;
using namespace testing;

namespace {

// Department D1 with posts P1 (held by E1), P2 (no holder) and P3 (held by
// an employee the archive does not know).
void addOrganisation(TestEnv& env)
{
    addDepartment(env, {"D1", "财务部"});
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '张三')");
    for (const Post& p : {Post{"P1", "经理", "D1", {}, "E1", "2015-01-01"},
                          Post{"P2", "会计", "D1", {}, {}, "2015-01-01"},
                          Post{"P3", "出纳", "D1", {}, "E9", "2015-01-01"},
                          Post{"P4", "旧岗", "D1", {}, "E1", "2010-01-01", "2020-01-01"},
                          Post{"P5", "新岗", "D1", {}, "E1", "2030-01-01"}})
        addPost(env, p);
}

} // namespace

class TestPermissionRecords : public QObject {
    Q_OBJECT
private slots:
    void grantWrittenOverItsRow();
    void grantsForPostRefuseNull();
    void fileLevel_data();
    void fileLevel();
    void groupWritesReturnTheGroupAsStored();
    void groupPostsReplacedWhole();
    void specialRightSave();
    void postsCurrentOnADay();
};

void TestPermissionRecords::grantWrittenOverItsRow()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G1', '一组'), ('G2', '二组')");
    MenuGrantRecords::save("G1", "frmA", "模块", true, {"U1", shell::stampClock()});
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 1);
    const QVariant id = env.value("SELECT ID FROM GroupPrivilege");
    MenuGrantRecords::save("G1", "frmA", "模块", false, {"U2", shell::stampClock()});
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 1);
    QCOMPARE(env.value("SELECT ID FROM GroupPrivilege"), id);
    QCOMPARE(env.value("SELECT Popedom FROM GroupPrivilege").toInt(), 0);
    QCOMPARE(env.value("SELECT czydh FROM GroupPrivilege").toString(), QStringLiteral("U2"));
    QVERIFY(!env.value("SELECT updatedate FROM GroupPrivilege").toString().isEmpty());

    // Another module's row of the same window, or another group's, is a row of its own.
    MenuGrantRecords::save("G1", "frmA", "另一模块", true, {"U1", shell::stampClock()});
    MenuGrantRecords::save("G2", "frmA", "模块", true, {"U1", shell::stampClock()});
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 3);
    const QList<MenuGrant> grants = MenuGrantRecords::grantsOfGroup("G1");
    QCOMPARE(grants.size(), 2);
    QCOMPARE(grants.at(0).memo, QStringLiteral("模块"));
    QVERIFY(!grants.at(0).granted);
    QVERIFY(grants.at(1).granted);
}

void TestPermissionRecords::grantsForPostRefuseNull()
{
    TestEnv env;
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G1', 'P1', 1)");
    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('G1', 'frmA', 'M', 1)");
    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('G1', 'frmB', 'M', 0)");
    const QList<MenuGrantPair> pairs = MenuGrantRecords::grantsForPost("P1", "M");
    QCOMPARE(pairs.size(), 2);
    // Refusals first, so that a grant applied later wins.
    QCOMPARE(pairs.at(0).formName, QStringLiteral("frmB"));
    QVERIFY(!pairs.at(0).granted);
    QVERIFY(pairs.at(1).granted);

    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('G1', NULL, 'M', 1)");
    try {
        MenuGrantRecords::grantsForPost("P1", "M");
        QFAIL("a grant without a window name passed");
    } catch (const db::DbError& e) {
        QCOMPARE(e.number(), 94);
    }
}

void TestPermissionRecords::fileLevel_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");

    QTest::newRow("whole number") << "3" << 3.0;
    QTest::newRow("leading blanks and trailing text") << "  2.5级" << 2.5;
    QTest::newRow("fraction without leading digit") << ".5" << 0.5;
    QTest::newRow("exponent") << "1e2" << 100.0;
    QTest::newRow("negative") << "-2" << -2.0;
    QTest::newRow("zero reads as 1") << "0" << 1.0;
    QTest::newRow("no number reads as 1") << "高" << 1.0;
    QTest::newRow("empty reads as 1") << "" << 1.0;
}

void TestPermissionRecords::fileLevel()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QCOMPARE(PermissionGroupRecords::fileLevelOf(typed), stored);
}

// What a write returns is what the editor's next save is guarded by: it is
// the row as a read gives it.
void TestPermissionRecords::groupWritesReturnTheGroupAsStored()
{
    TestEnv env;
    const auto same = [](const PermissionGroup& a, const std::optional<PermissionGroup>& b) {
        QVERIFY(b);
        QCOMPARE(a.uniqueId, b->uniqueId);
        QCOMPARE(a.groupId, b->groupId);
        QCOMPARE(a.groupName, b->groupName);
        QCOMPARE(a.memo, b->memo);
        QCOMPARE(a.fileLevel, b->fileLevel);
    };
    PermissionGroup g;
    g.groupId = "CW";
    g.groupName = "财务组";
    g.fileLevel = 2;
    const PermissionGroup added = PermissionGroupRecords::insert(g, shell::Stamp("U1", shell::stampClock()));
    QVERIFY(added.uniqueId > 0);
    same(added, PermissionGroupRecords::byUniqueId(added.uniqueId));

    // The code is never rewritten: the group keeps the one stored.
    PermissionGroup edited = added;
    edited.groupId = "XX";
    edited.groupName = "财务部组";
    edited.memo = "备注";
    const std::optional<PermissionGroup> now = PermissionGroupRecords::update(edited, shell::Stamp("U1", shell::stampClock()), added);
    QVERIFY(now);
    QCOMPARE(now->groupId, QStringLiteral("CW"));
    same(*now, PermissionGroupRecords::byUniqueId(added.uniqueId));
    // The next write is guarded by it.
    edited = *now;
    edited.fileLevel = 3;
    const std::optional<PermissionGroup> next = PermissionGroupRecords::update(edited, shell::Stamp("U1", shell::stampClock()), *now);
    QVERIFY(next);
    QCOMPARE(next->fileLevel, 3.0);
    same(*next, PermissionGroupRecords::byUniqueId(added.uniqueId));
}

void TestPermissionRecords::groupPostsReplacedWhole()
{
    TestEnv env;
    addOrganisation(env);
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G1', 'P4', 1)");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('G2', 'P1', 1)");
    const QStringList stored = GroupPostRecords::replacePosts("G1", {"P3", "P1", "P2"});
    const QList<GroupPost> posts = GroupPostRecords::postsOfGroup("G1");
    QStringList codes;
    for (const GroupPost& p : posts)
        codes << p.postCode;
    QCOMPARE(codes, (QStringList{"P3", "P1", "P2"}));
    QCOMPARE(stored, codes);
    QCOMPARE(posts.at(1).holderName, std::optional<QString>(QStringLiteral("张三")));
    QCOMPARE(posts.at(1).departmentName, QStringLiteral("财务部"));
    // No holder, and a holder the archive does not know, both read as none.
    QVERIFY(!posts.at(0).holderName);
    QVERIFY(!posts.at(2).holderName);
    // The other group keeps its post.
    QCOMPARE(GroupPostRecords::postsOfGroup("G2").size(), 1);

    // A failed replacement leaves the old posts.
    env.exec("CREATE TRIGGER refuse BEFORE INSERT ON 岗位权限设置 WHEN NEW.岗位代号 = 'PX' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QVERIFY_THROWS_EXCEPTION(db::DbError, GroupPostRecords::replacePosts("G1", {"P1", "PX"}));
    QCOMPARE(GroupPostRecords::postsOfGroup("G1").size(), 3);
}

void TestPermissionRecords::specialRightSave()
{
    TestEnv env;
    addOrganisation(env);
    const SpecialRightRow added = SpecialRightRecords::save(0, "付款", "D1", "P1");
    const qint64 first = added.id;
    QVERIFY(first > 0);
    QCOMPARE(added.postName, QStringLiteral("经理"));
    QCOMPARE(added.holderName, QStringLiteral("张三"));
    // The row as stored and listed, with its names read back.
    const SpecialRightRow changed = SpecialRightRecords::save(first, "付款", "D1", "P2");
    QCOMPARE(changed.id, first);
    QCOMPARE(changed.departmentCode, QStringLiteral("D1"));
    QCOMPARE(changed.postCode, QStringLiteral("P2"));
    QCOMPARE(changed.departmentName, QStringLiteral("财务部"));
    QCOMPARE(changed.postName, QStringLiteral("会计"));
    QCOMPARE(changed.holderName, QString());
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 1);
    QCOMPARE(env.value("SELECT 岗位代号 FROM 专项审核权限表").toString(), QStringLiteral("P2"));

    // A row deleted meanwhile is stored anew.
    SpecialRightRecords::remove(first);
    const qint64 again = SpecialRightRecords::save(first, "付款", "D1", "P1").id;
    QVERIFY(again != first);
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 1);

    SpecialRightRecords::save(0, "付款", "D1", "P3");
    // Department gone: stored, not listed, no names to read back.
    const SpecialRightRow unlisted = SpecialRightRecords::save(0, "付款", "D9", "P1");
    QVERIFY(unlisted.id > again);
    QCOMPARE(unlisted.departmentCode, QStringLiteral("D9"));
    QCOMPARE(unlisted.departmentName, QString());
    QCOMPARE(unlisted.postName, QString());
    const QList<SpecialRightRow> rows = SpecialRightRecords::rightsOfType("付款");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).postCode, QStringLiteral("P1"));
    QCOMPARE(rows.at(0).holderName, QStringLiteral("张三"));
    QCOMPARE(rows.at(0).departmentName, QStringLiteral("财务部"));
    QCOMPARE(rows.at(1).holderName, QString());
    QVERIFY(SpecialRightRecords::holds("付款", "D1", "P3"));
    QVERIFY(!SpecialRightRecords::holds("付款", "D1", "P2"));
}

void TestPermissionRecords::postsCurrentOnADay()
{
    TestEnv env;
    addOrganisation(env);
    QStringList seen;
    for (const CurrentPost& p : SpecialRightRecords::postsCurrentOn("D1", QDate(2021, 6, 1)))
        seen << p.code + ':' + p.holderName;
    // Ended P4 and not yet started P5 are not current; P3's holder is unknown.
    QCOMPARE(seen, (QStringList{"P1:张三", "P2:", "P3:"}));
    QCOMPARE(SpecialRightRecords::postsCurrentOn("D1", QDate(2015, 1, 1)).size(), 4);
}

QTEST_MAIN(TestPermissionRecords)
#include "tst_permission_records.moc"
