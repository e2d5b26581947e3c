// Two users on one database: the permission, special-right and preparer
// records never overwrite what the other user saved meanwhile, and a check
// followed by a write cannot store a duplicate.

#include "db/guarded_write.h"
#include "organisation/permission_records.h"
#include "organisation/preparer_records.h"
#include "organisation/special_right_records.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using namespace organisation;
using testing::OtherUser;
using testing::TestEnv;

namespace {

// Adds the single group row most tests start from, with code CW and level 2. Since it is the only
// row, B's unfiltered UPDATE and DELETE statements on [Group] hit exactly this group.
void addGroupCw(TestEnv& env)
{
    env.exec("INSERT INTO [Group] (GroupID, GroupName, Memo, FileLevel) VALUES ('CW', '财务组', '', 2)");
}

// Takes A's "as read" snapshot of group CW through PermissionGroupRecords::all. Update and remove
// compare the stored row against this snapshot. qFatal ends the run if CW is absent, so the empty
// return after it only satisfies the compiler.
PermissionGroup readCw()
{
    for (const PermissionGroup& g : PermissionGroupRecords::all())
        if (g.groupId == QLatin1String("CW"))
            return g;
    qFatal("group CW missing");
    return {};
}

// Lists the group's post codes in the order postsOfGroup gives them. The same list serves as A's
// snapshot for replacePosts and as the check of what was stored.
QStringList postCodesOf(const QString& groupId)
{
    QStringList out;
    for (const GroupPost& p : GroupPostRecords::postsOfGroup(groupId))
        out << p.postCode;
    return out;
}

} // namespace

// Each slot builds its own TestEnv, so no rows carry over from one slot to the next. OtherUser
// opens the same database file to play user B.
class TestConcurrentSaves : public QObject {
    Q_OBJECT

private slots:
    void groupEditKeepsTheOtherUsersChange_data();
    void groupEditKeepsTheOtherUsersChange();
    void groupEditWithoutInterferenceIsSaved();
    void groupEditToANameTakenMeanwhile();
    void groupDeleteOfAChangedGroupIsRefused_data();
    void groupDeleteOfAChangedGroupIsRefused();
    void groupInsertRace();
    void grantWriteMakesOneRow();
    void grantForAGroupDeletedMeanwhile();
    void catalogueDeleteUnderAnItemAddedMeanwhile_data();
    void catalogueDeleteUnderAnItemAddedMeanwhile();
    void postsKeepThePostTheOtherUserAdded();
    void postsOfAGroupDeletedMeanwhile();
    void postsSavedWhenUnchanged();
    void specialRightRemovedElsewhereIsNotStoredAnew();
    void specialRightChangedElsewhere();
    void specialRightDeleteOfAChangedRow();
    void preparerDepartmentAddedTwice();
};

// Each row is a change B makes to group CW after A has read it. Every one of them, including
// removal, must make A's later update stale.
void TestConcurrentSaves::groupEditKeepsTheOtherUsersChange_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::newRow("renamed") << "UPDATE [Group] SET GroupName = '财务二组'";
    QTest::newRow("described") << "UPDATE [Group] SET Memo = '说明'";
    QTest::newRow("level changed") << "UPDATE [Group] SET FileLevel = 3";
    QTest::newRow("deleted") << "DELETE FROM [Group]";
    // Deleted and made again with the same code and values: another group.
    QTest::newRow("replaced") << "UPDATE [Group] SET UniqueID = 99";
}

// A reads CW, B applies the row's change, and A then saves an edit. The save must throw
// StaleRecord and leave the name, memo and level exactly as B left them.
void TestConcurrentSaves::groupEditKeepsTheOtherUsersChange()
{
    QFETCH(QString, otherUsersChange);
    TestEnv env;
    addGroupCw(env);
    const PermissionGroup asRead = readCw();
    OtherUser b(env.databaseFile());
    // Counted before B's change. In the "deleted" row the final count may drop to 0 but must never
    // exceed this, so a refused update cannot insert the group again.
    const int before = env.count("SELECT UniqueID FROM [Group]");
    b.exec(otherUsersChange);
    const QVariantList afterB = {env.value("SELECT GroupName FROM [Group]"),
                                 env.value("SELECT Memo FROM [Group]"),
                                 env.value("SELECT FileLevel FROM [Group]")};
    PermissionGroup edited = asRead;
    edited.fileLevel = 5; // A changes only the level
    // A edits only FileLevel, a column B did not touch in most rows. The refusal therefore shows
    // the whole row as read is compared, not just the edited fields.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, PermissionGroupRecords::update(edited, shell::Stamp("A", shell::stampClock()), asRead));
    const QVariantList now = {env.value("SELECT GroupName FROM [Group]"),
                              env.value("SELECT Memo FROM [Group]"),
                              env.value("SELECT FileLevel FROM [Group]")};
    QCOMPARE(now, afterB);
    QVERIFY(env.count("SELECT UniqueID FROM [Group]") <= before);
}

// With no other user involved, update returns true and stores every edited value.
void TestConcurrentSaves::groupEditWithoutInterferenceIsSaved()
{
    TestEnv env;
    // Null columns read as "" and 0 still match.
    env.exec("INSERT INTO [Group] (GroupID, GroupName, Memo, FileLevel) VALUES ('CW', '财务组', NULL, 2)");
    const PermissionGroup asRead = readCw();
    PermissionGroup edited = asRead;
    edited.groupName = "财务部组";
    // A fractional level checks that FileLevel is stored as 1.5, not truncated to 1 or 2.
    edited.fileLevel = 1.5;
    QVERIFY(PermissionGroupRecords::update(edited, shell::Stamp("A", shell::stampClock()), asRead));
    QCOMPARE(env.value("SELECT GroupName FROM [Group]").toString(), QStringLiteral("财务部组"));
    QCOMPARE(env.value("SELECT FileLevel FROM [Group]").toDouble(), 1.5);
    // CzyDH receives the user code of the stamp passed to update, here "A".
    QCOMPARE(env.value("SELECT CzyDH FROM [Group]").toString(), QStringLiteral("A"));
}

// B stores another group under the name A is about to rename CW to. A's update must throw
// DuplicateKey naming GroupName instead of storing a second group with that name.
void TestConcurrentSaves::groupEditToANameTakenMeanwhile()
{
    TestEnv env;
    addGroupCw(env);
    const PermissionGroup asRead = readCw();
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('XZ', '行政组')");
    PermissionGroup edited = asRead;
    edited.groupName = "行政组";
    try {
        PermissionGroupRecords::update(edited, shell::Stamp("A", shell::stampClock()), asRead);
        QFAIL("two groups carry one name");
    } catch (const db::DuplicateKey& e) {
        QCOMPARE(e.column(), QStringLiteral("GroupName"));
    }
    // A count of one means CW kept its old name and only B's group carries 行政组.
    QCOMPARE(env.count("SELECT UniqueID FROM [Group] WHERE GroupName = '行政组'"), 1);
}

// Changes after which A may no longer delete the group it read.
void TestConcurrentSaves::groupDeleteOfAChangedGroupIsRefused_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::newRow("renamed") << "UPDATE [Group] SET GroupName = '财务二组'";
    // The grants now belong to the group made again under the code.
    QTest::newRow("replaced") << "UPDATE [Group] SET UniqueID = 99";
}

// A refused remove must keep both the group and its grant. A remove with a fresh snapshot then
// deletes the group together with its GroupPrivilege rows.
void TestConcurrentSaves::groupDeleteOfAChangedGroupIsRefused()
{
    QFETCH(QString, otherUsersChange);
    TestEnv env;
    addGroupCw(env);
    // With this grant row present, the counts below show that a refused remove keeps the grants
    // and an accepted one takes them too.
    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('CW', 'a', '系统设置', 1)");
    const PermissionGroup asRead = readCw();
    OtherUser b(env.databaseFile());
    b.exec(otherUsersChange);
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, PermissionGroupRecords::remove("CW", asRead));
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 1);
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 1);
    // A fresh readCw sees B's change, so the same remove now passes.
    PermissionGroupRecords::remove("CW", readCw());
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 0);
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 0);
}

// A check followed by a write: GroupIdExists reported the code free, then B stored it first.
// insert must still throw DuplicateKey on GroupID.
void TestConcurrentSaves::groupInsertRace()
{
    TestEnv env;
    // A's window found the code free; B stores it before A's save.
    QVERIFY(!PermissionGroupRecords::GroupIdExists("CW"));
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('CW', '财务组')");
    PermissionGroup g;
    g.groupId = "CW";
    g.groupName = "另一个组";
    g.fileLevel = 1;
    try {
        PermissionGroupRecords::insert(g, shell::Stamp("A", shell::stampClock()));
        QFAIL("a second group with one code was stored");
    } catch (const db::DuplicateKey& e) {
        QCOMPARE(e.column(), QStringLiteral("GroupID"));
    }
    // Only B's row exists, so the failed insert stored nothing.
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 1);
}

// Two saves of the same group, form and module by different users must share one row. The second
// save overwrites Popedom with 0, from its false flag.
void TestConcurrentSaves::grantWriteMakesOneRow()
{
    TestEnv env;
    addGroupCw(env);
    MenuGrantRecords::save("CW", "会计科目设置", "系统设置", true, {"A", shell::stampClock()});
    MenuGrantRecords::save("CW", "会计科目设置", "系统设置", false, {"B", shell::stampClock()});
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 1);
    QCOMPARE(env.value("SELECT Popedom FROM GroupPrivilege").toInt(), 0);
}

// A grant saved for a group that B has deleted throws StaleRecord, and no grant row is left
// pointing at the missing group.
void TestConcurrentSaves::grantForAGroupDeletedMeanwhile()
{
    TestEnv env;
    addGroupCw(env);
    OtherUser b(env.databaseFile());
    b.exec("DELETE FROM [Group]");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             MenuGrantRecords::save("CW", "会计科目设置", "系统设置", true, {"A", shell::stampClock()}));
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 0);
}

// A's catalogue shows 丙, an item of 甲 in module M, without items of its
// own; B adds a row naming 丙 as its superior. It is 丙's item only where
// the tree hangs it under 丙.
void TestConcurrentSaves::catalogueDeleteUnderAnItemAddedMeanwhile_data()
{
    QTest::addColumn<QString>("name"); // of B's row
    QTest::addColumn<QString>("memo"); // the module of B's row
    QTest::addColumn<bool>("deleted");

    // 七 in module M hangs under 丙, so 丙 is no longer an empty item. A's remove must throw
    // StaleRecord, and 丙 is kept.
    QTest::newRow("item of its module") << "七" << "M" << false;
    // This row names 丙 as its superior but belongs to module N. The tree does not hang it under 丙,
    // so the delete goes ahead.
    QTest::newRow("row of another module") << "七" << "N" << true;
    // Hung before 丙 (items go from the last by name), while 丙 still stands
    // alone and names no module as its superior: left at the top.
    QTest::newRow("item the tree leaves at the top") << "乙" << "M" << true;
}

void TestConcurrentSaves::catalogueDeleteUnderAnItemAddedMeanwhile()
{
    QFETCH(QString, name);
    QFETCH(QString, memo);
    QFETCH(bool, deleted);
    TestEnv env;
    env.exec("INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) VALUES "
             "('M', 'M', NULL, 'M'), ('N', 'N', NULL, 'N'), ('甲', '甲', 'M', 'M'), ('丙', '丙', '甲', 'M')");
    // A's snapshot is the first catalogue item. The check below pins it to 丙 before B makes any
    // change.
    const CatalogueRow asRead = ModuleCatalogueRecords::items().at(0);
    QCOMPARE(asRead.name, QStringLiteral("丙"));
    OtherUser b(env.databaseFile());
    // B's row always names 丙 as its superior. Name and module come from the data row and are
    // passed as bound parameters.
    b.exec("INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) "
           "VALUES (?, ?, '丙', ?)", {name, name, memo});
    if (deleted)
        ModuleCatalogueRecords::remove(asRead);
    else
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, ModuleCatalogueRecords::remove(asRead));
    // 丙 is gone exactly in the rows where the delete was expected to pass.
    QCOMPARE(env.count("SELECT UniqueID FROM ApplicationModule WHERE Name = '丙'"), deleted ? 0 : 1);
}

// A read [P1] and saves [P1, P2], a list that would drop the P3 that B added meanwhile. The save
// must be refused, so B's P3 survives next to P1.
void TestConcurrentSaves::postsKeepThePostTheOtherUserAdded()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    addGroupCw(env);
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'P1', 1)");
    const QStringList asRead = postCodesOf("CW");
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'P3', 1)");
    // A adds P2 to what it read and saves.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             GroupPostRecords::replacePosts("CW", {"P1", "P2"}, asRead));
    QCOMPARE(postCodesOf("CW"), (QStringList{"P1", "P3"}));
}

// B deletes the group after A listed its posts. replacePosts must throw rather than store posts
// for a group that no longer exists.
void TestConcurrentSaves::postsOfAGroupDeletedMeanwhile()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    addGroupCw(env);
    const QStringList asRead = postCodesOf("CW");
    OtherUser b(env.databaseFile());
    b.exec("DELETE FROM [Group]");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, GroupPostRecords::replacePosts("CW", {"P1"}, asRead));
    // No row at all: P1 was not inserted for the deleted group.
    QCOMPARE(env.count("SELECT ID FROM 岗位权限设置"), 0);
}

// Saving against a fresh snapshot succeeds: P1 is dropped, P2 kept and P8 added.
void TestConcurrentSaves::postsSavedWhenUnchanged()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    addGroupCw(env);
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'P1', 1)");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'P2', 1)");
    // A post whose post record is gone is not listed, and does not count as a change.
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'GONE', 1)");
    // The GONE row is absent from both postCodesOf lists. The comparison therefore sees {P1, P2}
    // on both sides and passes.
    GroupPostRecords::replacePosts("CW", {"P2", "P8"}, postCodesOf("CW"));
    QCOMPARE(postCodesOf("CW"), (QStringList{"P2", "P8"}));
}

// B deletes the right A is editing. Saving it by id with its read values must throw StaleRecord
// rather than store the row anew.
void TestConcurrentSaves::specialRightRemovedElsewhereIsNotStoredAnew()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '1', 'P1')");
    const SpecialRightRow row = SpecialRightRecords::rightsOfType("项目管理").at(0);
    OtherUser b(env.databaseFile());
    b.exec("DELETE FROM 专项审核权限表");
    QVERIFY_THROWS_EXCEPTION(
        db::StaleRecord,
        SpecialRightRecords::save(row.id, "项目管理", row.departmentCode, "P2",
                                  StoredRight{"项目管理", row.departmentCode, row.postCode}));
    // Still no rows: the stale save inserted nothing.
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 0);
}

// B changes the post to P8, so A's save is refused and P8 stays. Once B restores P1, the stored
// row matches A's read values again, and the same save goes through.
void TestConcurrentSaves::specialRightChangedElsewhere()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '1', 'P1')");
    const SpecialRightRow row = SpecialRightRecords::rightsOfType("项目管理").at(0);
    const StoredRight asRead{"项目管理", row.departmentCode, row.postCode};
    OtherUser b(env.databaseFile());
    b.exec("UPDATE 专项审核权限表 SET 岗位代号 = 'P8'");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             SpecialRightRecords::save(row.id, "项目管理", "1", "P2", asRead));
    QCOMPARE(env.value("SELECT 岗位代号 FROM 专项审核权限表").toString(), QStringLiteral("P8"));
    // Unchanged since read: saved under its own id.
    b.exec("UPDATE 专项审核权限表 SET 岗位代号 = 'P1'");
    // The returned id equals the one A read, so the row was updated in place, not added as a
    // second row.
    QCOMPARE(SpecialRightRecords::save(row.id, "项目管理", "1", "P2", asRead).id, row.id);
    QCOMPARE(env.value("SELECT 岗位代号 FROM 专项审核权限表").toString(), QStringLiteral("P2"));
}

// B moves the right to department 2. A's delete, carrying department 1, must be refused and the
// row kept.
void TestConcurrentSaves::specialRightDeleteOfAChangedRow()
{
    TestEnv env;
    env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '1', 'P1')");
    OtherUser b(env.databaseFile());
    b.exec("UPDATE 专项审核权限表 SET 部门代号 = '2'");
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             SpecialRightRecords::remove(1, StoredRight{"项目管理", "1", "P1"}));
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 1);
}

// B adds department 2 for post P3 first. A's identical add must throw DuplicateKey on 部门编号. A
// different department for the same post is then still accepted.
void TestConcurrentSaves::preparerDepartmentAddedTwice()
{
    TestEnv env;
    testing::loadSmallOrganisation(env);
    // Both users saw the department missing from the list; B saves first.
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P3', '2')");
    try {
        PreparerRecords::addDepartment("P3", "2");
        QFAIL("the department was added twice");
    } catch (const db::DuplicateKey& e) {
        QCOMPARE(e.column(), QStringLiteral("部门编号"));
    }
    QCOMPARE(env.count("SELECT ID FROM 报销部门设置"), 1);
    PreparerRecords::addDepartment("P3", "1");
    QCOMPARE(env.count("SELECT ID FROM 报销部门设置"), 2);
}

QTEST_GUILESS_MAIN(TestConcurrentSaves)
#include "tst_concurrent_saves.moc"
