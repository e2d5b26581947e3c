/*
 * Tests the special-rights settings window frm专项权限设置 and the helpers next to it:
 * LoadProjectRight/HasProjectRight and SpecialRightRecords::postsCurrentOn. Each window test
 * builds a Fixture on the data seeded by specialRights. It drives the window through its handler
 * methods (Combo1_Click, the Command*_Click slots, the tree and list double-clicks) or through
 * keys and mouse events. It then checks the grid cells, the rows of 专项审核权限表 and the messages
 * recorded in f.ui. Answers to yes/no questions must be queued in f.ui.answers before the click
 * that asks them. OtherUser, opened on the same database file, makes the writes that stand for a
 * concurrent user.
 */
#include "db/db_error.h"
#include "organisation/project_right.h"
#include "organisation/special_right_records.h"
#include "organisation/special_rights_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "app/window_catalog.h"
#include "support/organisation_data.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <memory>

using namespace testing;
using organisation::frm专项权限设置;
using platform::Answer;
using W = organisation::frm专项权限设置;

namespace {

// Expected when the post drop-down opens on the row whose post P9 has ended. The bracketed part
// repeats the row's post code and its grid text, "旧岗[]", whose empty brackets mean no holder.
const QString kStaleP9 = QStringLiteral(
    "未找到对应的[P9 旧岗[]]岗位\r\n\r\n可能是：\r\n1、该岗位已经终止或被删除；\r\n2、所选择部门没有对应岗位");

// Inserts one right with bound values and leaves ID to the database; Fixture::addRight reads that
// ID back with MAX(ID).
void addRight(TestEnv& env, const QString& type, const QString& dept, const QString& post)
{
    env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES (?, ?, ?)", {type, dept, post});
}

// The small organisation with rights of two types (and one without a type).
void specialRights(TestEnv& env)
{
    // The rights below point at departments and posts of this organisation; the notes on each mark
    // the ones the tests expect to be ended or missing.
    loadSmallOrganisation(env);
    // 费用审核 gets four stored rights and 项目管理 two; counts such as rights("费用审核") == 4 and the three
    // rows shown for 费用审核 (the X right is not shown) rest on this set.
    addRight(env, "费用审核", "11", "P3");
    addRight(env, "费用审核", "1", "P1");
    addRight(env, "费用审核", "1", "P9");     // the post has ended
    addRight(env, "费用审核", "X", "P1");     // the department is gone
    addRight(env, "项目管理", "2", "P8");
    addRight(env, "项目管理", "9", "P8");     // the department has ended
    // This right has a NULL 类型, so loadShowsTypesAndTree expects the type box to list only the two
    // named types.
    env.exec("INSERT INTO 专项审核权限表 (部门代号, 岗位代号) VALUES ('1', 'P1')");
}

// Hands specialRights to WindowFixture as the data to load; env, w and ui used below come from
// WindowFixture.
struct Fixture : WindowFixture<frm专项权限设置> {
    Fixture() : WindowFixture(specialRights) {}

    qint64 addRight(const QString& type, const QString& dept, const QString& post)
    {
        ::addRight(env, type, dept, post);
        // Returns the new row's id as the largest ID, which is right only while no other insert
        // happens in between.
        return env.value("SELECT MAX(ID) FROM 专项审核权限表").toLongLong();
    }
    QStringList comboTexts() const { return itemTexts(w->Combo1); }
    void chooseType(const QString& type)
    {
        // Combo1_Click is called after the index is set, as a user's pick would; the grid is
        // refilled by that handler, not by the index change.
        w->Combo1->setCurrentIndex(w->Combo1->findText(type));
        w->Combo1_Click();
    }
    QString cell(int row, int col) const { return w->MSFlexGrid1->textMatrix(row, col); }
    // Row 0 is the heading row, so an empty grid gives 0 data rows.
    int dataRows() const { return w->MSFlexGrid1->rows() - 1; }
    // A grid row as "序|部门|岗位|部门代号|岗位代号" (the id left out).
    QString rowText(int row) const
    {
        QStringList parts;
        // Runs from ColSerial up to, but not including, ColId, which relies on ColId following
        // ColPostCode; e.g. "1|总部|会计[张三]|1|P1".
        for (int c = W::ColSerial; c < W::ColId; ++c)
            parts << cell(row, c);
        return parts.join('|');
    }
    void clickCell(int row, int col)
    {
        // Makes the cell current and then calls the click handler directly, without any mouse
        // event.
        w->MSFlexGrid1->setCurrent(row, col);
        w->MSFlexGrid1_Click();
    }
    void pickDepartment(const QString& code)
    {
        // Tree nodes are keyed by "$" and the department code, as loadShowsTypesAndTree lists
        // them.
        w->TreeView1->selectNode(w->TreeView1->node("$" + code));
        w->TreeView1_DblClick();
    }
    void pickPost(const QString& code)
    {
        // Matches the code followed by a space, so "P1" does not pick "P10 …". With no match the
        // current row stays as it was and the double-click still runs. With several matches the
        // last one wins.
        for (int i = 0; i < w->List1->count(); ++i)
            if (w->List1->item(i)->text().startsWith(code + ' '))
                w->List1->setCurrentRow(i);
        w->List1_DblClick();
    }
    QStringList listTexts() const { return itemTexts(w->List1); }
    int rights(const QString& type)
    {
        // Counts the stored rights of one type; the NULL-typed right never matches "=".
        return env.count("SELECT ID FROM 专项审核权限表 WHERE 类型 = ?", {type});
    }
};

// The mouse pressed on a row's 部门 cell, moved to another row's and let go there.
void dragBetweenRows(platform::FlexGrid* grid, int from, int to)
{
    // Mouse events go to the viewport, where the cells take input; both points are centres of 部门
    // cells.
    QWidget* cells = grid->viewport();
    const QPoint start = grid->visualRect(grid->model()->index(from, W::ColDepartment)).center();
    const QPoint end = grid->visualRect(grid->model()->index(to, W::ColDepartment)).center();
    QTest::mousePress(cells, Qt::LeftButton, {}, start);
    // A hand-built move with the left button held ties the press and the release on another row
    // into one drag.
    QMouseEvent move(QEvent::MouseMove, end, cells->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(cells, &move);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, end);
}

} // namespace

// Qt Test runs each private slot as a test case; a slot named X_data supplies rows for X, and X
// runs once per row.
class TestSpecialRights : public QObject {
    Q_OBJECT
private slots:
    void loadProjectRight_data();
    void loadProjectRight();
    void loadProjectRightIsSetAnew();
    void postsCurrentOn_data();
    void postsCurrentOn();
    void loadShowsTypesAndTree();
    void choosingTypeFillsGrid();
    void newTypeMode();
    void confirmType_data();
    void confirmType();
    void addRightByPickingDepartmentAndPost();
    void secondAddReusesUnsavedRow();
    void scrollHidesDropDowns();
    void movingToAnotherCellHidesDropDowns();
    void changingStoredRowUpdatesIt();
    void savedRowShowsTheRightAsStored();
    void rightChangedElsewhereIsNotOverwritten_data();
    void rightChangedElsewhereIsNotOverwritten();
    void typeHeldToColumn();
    void postDropDownWithoutDepartment();
    void stalePost();
    void endedDepartment();
    void deleteRow_data();
    void deleteRow();
    void deleteTakesTheHighlightedRow_data();
    void deleteTakesTheHighlightedRow();
    void keysShowTheRowTheDropDownsActOn();
    void doubleClicksWithoutSelection();
    void typeWithQuote();
    void databaseErrorShowsBox();
    void failedTypeReadLeavesNoRowsOfOtherType();
    void menuEntryOpensTopLevelWindow();
};

// Only 项目管理 rights count. So 1/P1, which holds only a 费用审核 right, gets none, while the 11/P3
// right, stored twice, still gives true.
void TestSpecialRights::loadProjectRight_data()
{
    QTest::addColumn<QString>("dept");
    QTest::addColumn<QString>("post");
    QTest::addColumn<bool>("expected");
    QTest::newRow("one right") << "2" << "P8" << true;
    QTest::newRow("two equal rights") << "11" << "P3" << true;
    QTest::newRow("other department") << "1" << "P8" << false;
    QTest::newRow("other post") << "2" << "P1" << false;
    QTest::newRow("other type only") << "1" << "P1" << false;
    // Empty user codes match no stored right.
    QTest::newRow("no user") << "" << "" << false;
}

void TestSpecialRights::loadProjectRight()
{
    QFETCH(QString, dept);
    QFETCH(QString, post);
    QFETCH(bool, expected);
    // No organisation is loaded; the rights are inserted straight into the table.
    DataFixture f(noData);
    f.env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '2', 'P8')");
    f.env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '11', 'P3')");
    f.env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '11', 'P3')");
    f.env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '1', 'P1')");
    // LoadProjectRight reads the current user's codes, so they are set first; HasProjectRight
    // reports the last load.
    shell::currentUser().UserDeptCode = dept;
    shell::currentUser().UserPostCode = post;
    organisation::LoadProjectRight();
    QCOMPARE(organisation::HasProjectRight(), expected);
}

void TestSpecialRights::loadProjectRightIsSetAnew()
{
    DataFixture f(noData);
    f.env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '2', 'P8')");
    shell::currentUser().UserDeptCode = "2";
    shell::currentUser().UserPostCode = "P8";
    organisation::LoadProjectRight();
    QVERIFY(organisation::HasProjectRight());
    // Another user, and then a failed read: no right is left over.
    shell::currentUser().UserPostCode = "P1";
    organisation::LoadProjectRight();
    QVERIFY(!organisation::HasProjectRight());
    // P8 is restored so the flag is true just before the failing read, making the last check a
    // test of the reset.
    shell::currentUser().UserPostCode = "P8";
    organisation::LoadProjectRight();
    QVERIFY(organisation::HasProjectRight());
    // With the table gone the load throws db::DbError; the flag must be cleared even then, not
    // left true from the load before.
    f.env.exec("DROP TABLE 专项审核权限表");
    QVERIFY_THROWS_EXCEPTION(db::DbError, organisation::LoadProjectRight());
    QVERIFY(!organisation::HasProjectRight());
}

void TestSpecialRights::postsCurrentOn_data()
{
    // QVariant columns let a date be NULL; each row decides only whether P1 is offered today.
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("end");
    QTest::addColumn<bool>("offered");
    const QDate today = QDate::currentDate();
    auto iso = [](const QDate& d) { return QVariant(d.toString(Qt::ISODate)); };
    // The start is inclusive and the end exclusive: "starts today" is offered and "ends today" is
    // not. A start stored with a midnight time must still count as today, and a NULL start is
    // never current.
    QTest::newRow("live") << iso(today.addYears(-1)) << QVariant() << true;
    QTest::newRow("starts today") << iso(today) << QVariant() << true;
    QTest::newRow("starts today, stored with a time")
        << QVariant(today.toString(Qt::ISODate) + " 00:00:00") << QVariant() << true;
    QTest::newRow("starts tomorrow") << iso(today.addDays(1)) << QVariant() << false;
    QTest::newRow("no start date") << QVariant() << QVariant() << false;
    QTest::newRow("ends tomorrow") << iso(today.addYears(-1)) << iso(today.addDays(1)) << true;
    QTest::newRow("ends today") << iso(today.addYears(-1)) << iso(today) << false;
    QTest::newRow("ended") << iso(today.addYears(-1)) << iso(today.addDays(-1)) << false;
}

void TestSpecialRights::postsCurrentOn()
{
    QFETCH(QVariant, start);
    QFETCH(QVariant, end);
    QFETCH(bool, offered);
    DataFixture f(noData);
    // E1 holds P1, which is why P1's entry shows the holder name 张三.
    f.env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '张三')");
    addPost(f.env, {"P1", "会计", "D", {}, "E1", start, end});
    // P2 is live with no holder and P3 lies in department E, so every expected list holds P2 and
    // none holds P3.
    addPost(f.env, {"P2", "出纳", "D", {}, {}, "2015-01-01"});
    addPost(f.env, {"P3", "其他", "E", {}, {}, "2015-01-01"});
    const auto posts = organisation::SpecialRightRecords::postsCurrentOn("D", QDate::currentDate());
    QStringList got;
    for (const auto& p : posts)
        got << p.code + ' ' + p.name + '[' + p.holderName + ']';
    // Entries are "code name[holder]", with P1 ahead of P2 whenever it is offered.
    QCOMPARE(got, offered ? QStringList({"P1 会计[张三]", "P2 出纳[]"}) : QStringList({"P2 出纳[]"}));
}

void TestSpecialRights::loadShowsTypesAndTree()
{
    Fixture f;
    QCOMPARE(f.comboTexts(), QStringList({"费用审核", "项目管理"}));
    // No type is chosen on load, so the grid starts with no data rows.
    QCOMPARE(f.w->Combo1->currentIndex(), -1);
    QCOMPARE(f.dataRows(), 0);
    // Six columns: 序, 部门, 岗位, 部门代号, 岗位代号 and ID; the last three are kept at zero width.
    QCOMPARE(f.w->MSFlexGrid1->cols(), 6);
    for (int c = W::ColDepartmentCode; c <= W::ColId; ++c)
        QCOMPARE(f.w->MSFlexGrid1->colWidthTwips(c), 0);
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Command7->isEnabled());
    QVERIFY(!f.w->Command8->isEnabled());
    // Outside new-type mode the box allows no typing and its line edit is read-only.
    QVERIFY(!f.w->typingAllowed());
    QVERIFY(f.w->Combo1->lineEdit()->isReadOnly());
    // Live departments by code length and code, all with the second picture.
    QStringList keys;
    for (QTreeWidgetItem* n : f.w->TreeView1->nodesInOrder()) {
        keys << platform::KeyedTree::key(n);
        QCOMPARE(platform::KeyedTree::image(n), 2);
    }
    // Department 9, which has ended, has no node.
    QCOMPARE(keys, QStringList({"$1", "$11", "$1101", "$2"}));
    // Both pickers stay hidden until their drop-down buttons open them.
    QVERIFY(f.w->TreeView1->isHidden());
    QVERIFY(f.w->List1->isHidden());
}

void TestSpecialRights::choosingTypeFillsGrid()
{
    Fixture f;
    // Command7 is enabled by hand first; the check below only requires that choosing a type does
    // not disable it.
    f.w->Command7->setEnabled(true);
    f.chooseType("费用审核");
    // Ordered by post code; the right on a missing department is not shown,
    // the one on an ended post is.
    QCOMPARE(f.dataRows(), 3);
    QCOMPARE(f.rowText(1), QStringLiteral("1|总部|会计[张三]|1|P1"));
    QCOMPARE(f.rowText(2), QStringLiteral("2|财务部|主管[]|11|P3"));
    QCOMPARE(f.rowText(3), QStringLiteral("3|总部|旧岗[]|1|P9"));
    // The hidden ID column holds the database ID as text; the delete and save tests rely on it.
    QCOMPARE(f.cell(2, W::ColId),
             f.env.value("SELECT ID FROM 专项审核权限表 WHERE 岗位代号 = 'P3'").toString());
    // After filling, the current row is the last data row.
    QCOMPARE(f.w->MSFlexGrid1->row(), 3);
    QVERIFY(f.w->Command2->isEnabled());
    QVERIFY(f.w->Command7->isEnabled());
    // Drawing must be switched back on after the fill.
    QVERIFY(f.w->MSFlexGrid1->updatesEnabled());

    // A second choice replaces the rows rather than appending to them.
    f.chooseType("项目管理");
    QCOMPARE(f.dataRows(), 2);
    QCOMPARE(f.rowText(1), QStringLiteral("1|管理处|文员[]|2|P8"));
}

void TestSpecialRights::newTypeMode()
{
    Fixture f;
    f.chooseType("费用审核");
    // Clicking a cell enables Command7 and shows the cell's editor button; new-type mode has to
    // undo both.
    f.clickCell(1, W::ColDepartment);
    QVERIFY(f.w->Command7->isEnabled());
    // Command1 toggles new-type mode, and its text shows which state it is in.
    f.w->Command1_Click();
    QCOMPARE(f.w->Command1->text(), QStringLiteral("取消新增专项"));
    QVERIFY(f.w->typingAllowed());
    QVERIFY(!f.w->Combo1->lineEdit()->isReadOnly());
    QVERIFY(f.w->Command8->isEnabled());
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Command7->isEnabled());
    QCOMPARE(f.w->Combo1->currentText(), QString());
    QCOMPARE(f.dataRows(), 0);
    QVERIFY(!editorShown(f.w->MSFlexGrid1, "Command5"));

    // The second click leaves the mode and keeps Command2 disabled, since no type is chosen.
    f.w->Command1_Click();
    QCOMPARE(f.w->Command1->text(), QStringLiteral("新增专项"));
    QVERIFY(!f.w->typingAllowed());
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(!f.w->Command2->isEnabled());
}

void TestSpecialRights::confirmType_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("chosen");
    // An existing name is selected rather than added again and loads its 2 rights.
    QTest::newRow("existing type") << "项目管理" << QStringList{"费用审核", "项目管理"} << 2 << "项目管理";
    // A new name is appended at the end, selected, and shows no rows.
    QTest::newRow("new type") << "车辆管理" << QStringList{"费用审核", "项目管理", "车辆管理"} << 0
                              << "车辆管理";
    // A name with a leading blank is kept as typed, so it differs from 项目管理 and becomes a new
    // type.
    QTest::newRow("differs by a blank") << " 项目管理" << QStringList{"费用审核", "项目管理", " 项目管理"} << 0
                                        << " 项目管理";
    QTest::newRow("empty text") << "" << QStringList{"费用审核", "项目管理", ""} << 0 << "";
    // Text made only of blanks, tabs and full-width spaces becomes the empty type, the same as
    // empty text.
    QTest::newRow("blanks only: the empty type") << " \t　 " << QStringList{"费用审核", "项目管理", ""} << 0
                                                 << "";
}

void TestSpecialRights::confirmType()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, items);
    QFETCH(int, rows);
    QFETCH(QString, chosen);
    Fixture f;
    f.w->Command1_Click();
    f.w->Combo1->setEditText(typed);
    f.w->Command8_Click();
    QCOMPARE(f.comboTexts(), items);
    // The chosen name's place in the expected list is its index, so a new type is selected at the
    // end.
    QCOMPARE(f.w->Combo1->currentIndex(), items.indexOf(chosen));
    QCOMPARE(f.w->Combo1->currentText(), chosen);
    QCOMPARE(f.w->Command1->text(), QStringLiteral("新增专项"));
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(f.w->Command2->isEnabled());
    QCOMPARE(f.dataRows(), rows);
}

void TestSpecialRights::addRightByPickingDepartmentAndPost()
{
    Fixture f;
    f.w->Command1_Click();
    f.w->Combo1->setEditText("车辆管理");
    f.w->Command8_Click();
    // Command2 adds one empty row and makes its 部门 cell current, with the department button shown.
    f.w->Command2_Click();
    QCOMPARE(f.dataRows(), 1);
    QCOMPARE(f.w->MSFlexGrid1->row(), 1);
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColDepartment));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    QVERIFY(!editorShown(f.w->MSFlexGrid1, "Command6"));
    QVERIFY(f.w->Command7->isEnabled());

    f.w->Command5_Click();
    QVERIFY(!f.w->TreeView1->isHidden());
    // Picking a department fills the name and code cells but stores nothing yet: a right is
    // written only once a post is picked.
    f.pickDepartment("11");
    QVERIFY(f.w->TreeView1->isHidden());
    QCOMPARE(f.cell(1, W::ColDepartment), QStringLiteral("财务部"));
    QCOMPARE(f.cell(1, W::ColDepartmentCode), QStringLiteral("11"));
    QCOMPARE(f.rights("车辆管理"), 0);

    f.clickCell(1, W::ColPost);
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command6"));
    QVERIFY(!editorShown(f.w->MSFlexGrid1, "Command5"));
    f.w->Command6_Click();
    QVERIFY(!f.w->List1->isHidden());
    // The list offers department 11's current posts as "code name[holder]", with none selected.
    QCOMPARE(f.listTexts(), QStringList({"P3 主管[]", "P4 专员[]"}));
    QCOMPARE(f.w->List1->currentRow(), -1);
    QVERIFY(f.ui.messages.isEmpty());
    // The busy state must be switched on at least once and off as many times.
    QVERIFY(f.ui.busyOn > 0 && f.ui.busyOn == f.ui.busyOff);

    // Picking the post stores the right, and the new ID is written into the row's hidden ID cell.
    f.pickPost("P4");
    QVERIFY(f.w->List1->isHidden());
    QCOMPARE(f.cell(1, W::ColPost), QStringLiteral("专员[]"));
    QCOMPARE(f.cell(1, W::ColPostCode), QStringLiteral("P4"));
    const auto stored = f.env.value("SELECT ID FROM 专项审核权限表 WHERE 类型 = '车辆管理' AND 部门代号 = '11' AND 岗位代号 = 'P4'");
    QVERIFY(stored.isValid());
    QCOMPARE(f.cell(1, W::ColId), stored.toString());
    QCOMPARE(f.rights("车辆管理"), 1);

    // Opening the post list again selects the row's post.
    f.w->Command6_Click();
    QCOMPARE(f.w->List1->currentItem()->text(), QStringLiteral("P4 专员[]"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSpecialRights::secondAddReusesUnsavedRow()
{
    Fixture f;
    f.chooseType("项目管理");
    // The new row is row 3, with an empty 序 cell.
    f.w->Command2_Click();
    QCOMPARE(f.dataRows(), 3);
    QCOMPARE(f.cell(3, W::ColSerial), QString());
    // Pressing again while the unsaved row exists reuses it instead of adding row 4.
    f.w->Command2_Click();
    QCOMPARE(f.dataRows(), 3);
    QCOMPARE(f.w->MSFlexGrid1->row(), 3);
}

void TestSpecialRights::scrollHidesDropDowns()
{
    Fixture f;
    f.chooseType("费用审核");
    f.clickCell(1, W::ColDepartment);
    f.w->Command5_Click();
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    QVERIFY(!f.w->TreeView1->isHidden());
    // A user scroll hides both the editor button and the open tree.
    scrollByUser(f.w->MSFlexGrid1);
    QVERIFY(!editorShown(f.w->MSFlexGrid1, "Command5"));
    QVERIFY(f.w->TreeView1->isHidden());
    // The identifier columns never show.
    f.clickCell(1, W::ColId);
    QVERIFY(!editorShown(f.w->MSFlexGrid1, "Command5") && !editorShown(f.w->MSFlexGrid1, "Command6"));
}

void TestSpecialRights::movingToAnotherCellHidesDropDowns()
{
    // A drop-down belongs to the cell it was opened on: the keyboard moving
    // the current cell away closes it, and the button shows on the cell reached.
    Fixture f;
    f.chooseType("费用审核");
    f.clickCell(1, W::ColDepartment);
    f.w->Command5_Click();
    // The keyboard moves the current row to 2 in the same column; the button follows and the tree
    // closes.
    QTest::keyClick(f.w->MSFlexGrid1, Qt::Key_Down);
    QCOMPARE(f.w->MSFlexGrid1->row(), 2);
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    QVERIFY(f.w->TreeView1->isHidden());
    // The grid's own placing of the current cell keeps the button where it is.
    f.clickCell(2, W::ColPost);
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command6"));
    // Command2 goes to the new last row and shows the department button there.
    f.w->Command2_Click();
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    QCOMPARE(f.w->MSFlexGrid1->row(), f.dataRows());
}

void TestSpecialRights::changingStoredRowUpdatesIt()
{
    Fixture f;
    f.chooseType("费用审核");
    // The row's stored ID must stay the same through the change.
    const QString id = f.cell(1, W::ColId);
    // Another department: the old post is not in its list.
    f.clickCell(1, W::ColDepartment);
    f.w->Command5_Click();
    // The tree opens on the row's own department.
    QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$1"));
    f.pickDepartment("2");
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    // P1 is not a post of department 2, so the not-found message names it, and department 2's
    // posts are offered.
    QCOMPARE(f.ui.texts(), QStringList({QStringLiteral(
        "未找到对应的[P1 会计[张三]]岗位\r\n\r\n可能是：\r\n1、该岗位已经终止或被删除；\r\n2、所选择部门没有对应岗位")}));
    QCOMPARE(f.listTexts(), QStringList({"P8 文员[]"}));
    f.pickPost("P8");
    // The same ID is updated in place; the type still has 4 rights, so nothing is added.
    QCOMPARE(f.cell(1, W::ColId), id);
    QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表 WHERE ID = ? AND 类型 = '费用审核' AND 部门代号 = '2' AND 岗位代号 = 'P8'",
                         {id}),
             1);
    QCOMPARE(f.rights("费用审核"), 4);
}

// The row saved shows the right as the records store and list it, not the
// texts the pickers showed: a holder given and a department renamed since
// the post list was read show at once.
void TestSpecialRights::savedRowShowsTheRightAsStored()
{
    Fixture f;
    f.chooseType("费用审核");
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    QCOMPARE(f.listTexts(), QStringList({"P1 会计[张三]", "P2 出纳[]"}));
    // The other user changes the post holder and the department name after the post list was read.
    OtherUser other(f.env.databaseFile());
    other.exec("UPDATE 岗位信息new SET 工号 = 'E1' WHERE 岗位代号 = 'P2'");
    other.exec("UPDATE 职能部门new SET 职能部门名称 = '集团总部' WHERE 职能部门编号 = '1'");
    f.pickPost("P2");
    QVERIFY(f.ui.messages.isEmpty());
    // The saved row shows the new department name and holder, although the list showed the old
    // ones.
    QCOMPARE(f.rowText(1), QStringLiteral("1|集团总部|出纳[张三]|1|P2"));
    QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表 WHERE ID = ? AND 岗位代号 = 'P2'", {f.cell(1, W::ColId)}), 1);
}

void TestSpecialRights::rightChangedElsewhereIsNotOverwritten_data()
{
    QTest::addColumn<QString>("other"); // the other user's write, on the first row's id
    QTest::addColumn<bool>("remove");   // 删除 here, else a post picked here
    QTest::addColumn<QStringList>("stored"); // 部门代号|岗位代号 of the type's rights afterwards
    QTest::addColumn<QStringList>("shown");  // the grid after the readAgain
    // The first 项目管理 row is 2/P8. Removed elsewhere, it is not stored again, so only 9|P8 is left.
    QTest::newRow("removed elsewhere, post picked here")
        << "DELETE FROM 专项审核权限表 WHERE ID = ?" << false << QStringList{"9|P8"}
        << QStringList{"1|旧部门|文员[]|9|P8"};
    // The other user's move to 1/P1 is kept, and the grid read again shows it.
    QTest::newRow("moved elsewhere, post picked here")
        << "UPDATE 专项审核权限表 SET 部门代号 = '1', 岗位代号 = 'P1' WHERE ID = ?" << false
        << QStringList{"1|P1", "9|P8"} << QStringList{"1|总部|会计[张三]|1|P1", "2|旧部门|文员[]|9|P8"};
    // Once moved to 费用审核 the right is no longer a 项目管理 right; the delete here leaves only 9|P8
    // under 项目管理.
    QTest::newRow("moved to another type elsewhere, deleted here")
        << "UPDATE 专项审核权限表 SET 类型 = '费用审核' WHERE ID = ?" << true << QStringList{"9|P8"}
        << QStringList{"1|旧部门|文员[]|9|P8"};
}

// Another user changed or removed the right after this window read it: the
// save or delete writes nothing (a removed right is not stored again under a
// new id), says so and reads the type's rights again.
void TestSpecialRights::rightChangedElsewhereIsNotOverwritten()
{
    QFETCH(QString, other);
    QFETCH(bool, remove);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    Fixture f;
    f.chooseType("项目管理");
    const QString id = f.cell(1, W::ColId);
    // The largest ID is compared afterwards, to prove no new row was inserted.
    const qint64 lastId = f.env.value("SELECT MAX(ID) FROM 专项审核权限表").toLongLong();
    // A temporary OtherUser runs the write with the first row's ID bound.
    OtherUser(f.env.databaseFile()).exec(other, {id});
    if (remove) {
        f.clickCell(1, W::ColPost);
        // The Yes for the delete question is queued before the click that asks it.
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command7_Click();
    } else {
        f.clickCell(1, W::ColPost);
        f.w->Command6_Click();
        f.pickPost("P8");
    }
    // The conflict message is the last one shown, with the Information icon.
    QCOMPARE(f.ui.texts().last(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    QCOMPARE(f.env.value("SELECT MAX(ID) FROM 专项审核权限表").toLongLong(), lastId);
    // GROUP_CONCAT gives one string, and no rows give an empty one, so empty parts are skipped.
    // The parts are sorted because the concatenation order is not fixed.
    QStringList rows = f.env.value("SELECT GROUP_CONCAT(部门代号 || '|' || 岗位代号, ',') FROM 专项审核权限表 "
                                   "WHERE 类型 = '项目管理'")
                           .toString()
                           .split(',', Qt::SkipEmptyParts);
    rows.sort();
    QCOMPARE(rows, stored);
    QStringList grid;
    for (int r = 1; r <= f.dataRows(); ++r)
        grid << f.rowText(r);
    // The grid must match what is stored now, showing that the type was read again.
    QCOMPARE(grid, shown);
}

void TestSpecialRights::postDropDownWithoutDepartment()
{
    Fixture f;
    f.chooseType("项目管理");
    // The new row 3 has no department yet.
    f.w->Command2_Click();
    f.clickCell(3, W::ColPost);
    f.w->Command6_Click();
    // The post button on a row without a department asks for one, with no icon and the program's
    // title.
    QCOMPARE(f.ui.texts(), QStringList({"请先确定部门"}));
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::None);
    QCOMPARE(f.ui.messages.first().title, platform::programTitle());
    QVERIFY(f.w->List1->isHidden());
    // The current cell moves to the 部门 column and shows its button, and nothing is stored.
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColDepartment));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    QCOMPARE(f.rights("项目管理"), 2);
}

void TestSpecialRights::stalePost()
{
    Fixture f;
    f.chooseType("费用审核");
    // Row 3 holds P9, whose post has ended.
    f.clickCell(3, W::ColPost);
    f.w->Command6_Click();
    QCOMPARE(f.ui.texts(), QStringList({kStaleP9}));
    // The department's current posts are offered instead.
    QVERIFY(!f.w->List1->isHidden());
    QCOMPARE(f.listTexts(), QStringList({"P1 会计[张三]", "P2 出纳[]"}));
    QCOMPARE(f.w->List1->currentRow(), -1);
    // The second click closes the list without a word.
    f.ui.clear();
    f.w->Command6_Click();
    QVERIFY(f.w->List1->isHidden());
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSpecialRights::endedDepartment()
{
    Fixture f;
    f.chooseType("项目管理");
    // A right on the ended department 9 is still listed, under the name 旧部门.
    QCOMPARE(f.rowText(2), QStringLiteral("2|旧部门|文员[]|9|P8"));
    f.clickCell(2, W::ColDepartment);
    f.w->Command5_Click();
    // The department button on that row gives a message naming code 9, and the tree stays closed.
    QCOMPARE(f.ui.texts(), QStringList({"9已经终止或被删除，该项权限设置已经作废，请删除。"}));
    QVERIFY(f.w->TreeView1->isHidden());

    // The post list of an ended department offers nothing, not the posts of
    // the department shown before.
    f.ui.clear();
    // Row 1's list is opened first, so List1 holds department 2's posts before row 2 is tried.
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    QCOMPARE(f.listTexts(), QStringList({"P8 文员[]"}));
    // This second press closes row 1's list.
    f.w->Command6_Click();
    f.clickCell(2, W::ColPost);
    // On the ended department both messages appear, and the list is left empty, not holding row
    // 1's P8.
    f.w->Command6_Click();
    QCOMPARE(f.ui.texts(),
             QStringList({"未找到对应的[P8 文员[]]岗位\r\n\r\n可能是：\r\n1、该岗位已经终止或被删除；\r\n2、所选择部门没有对应岗位",
                          "部门也被撤消，请删除本权限"}));
    QVERIFY(f.w->List1->isHidden());
    QCOMPARE(f.w->List1->count(), 0);
}

void TestSpecialRights::deleteRow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("addUnsaved");
    QTest::addColumn<int>("row");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("storedAfter");
    QTest::addColumn<QStringList>("serialsAfter");

    // The 序 cells are not renumbered: after row 2 goes, the rows read 1 and 3.
    QTest::newRow("middle row") << "费用审核" << false << 2 << Answer::Yes << 3
                                << QStringList{"1", "3"};
    // No deletes nothing from the grid or the table.
    QTest::newRow("answer no") << "费用审核" << false << 2 << Answer::No << 4
                               << QStringList{"1", "2", "3"};
    // The unsaved row 4 goes from the grid only, so 4 rights stay stored.
    QTest::newRow("unsaved row") << "费用审核" << true << 4 << Answer::Yes << 4
                                 << QStringList{"1", "2", "3"};
    // Deleting the only row leaves one blank data row, so the serial list is a single empty
    // string.
    QTest::newRow("only row") << "车辆管理" << false << 1 << Answer::Yes << 0 << QStringList{""};
    QTest::newRow("only row, unsaved") << "新类型" << true << 1 << Answer::Yes << 0
                                       << QStringList{""};
}

void TestSpecialRights::deleteRow()
{
    QFETCH(QString, type);
    QFETCH(bool, addUnsaved);
    QFETCH(int, row);
    QFETCH(Answer, answer);
    QFETCH(int, storedAfter);
    QFETCH(QStringList, serialsAfter);
    Fixture f;
    // The 车辆管理 right is added after the window opened, so load() reads the types again to list it.
    f.addRight("车辆管理", "2", "P8");
    f.w->load();
    // A type not in the box is created through new-type mode instead.
    if (f.w->Combo1->findText(type) < 0) {
        f.w->Command1_Click();
        f.w->Combo1->setEditText(type);
        f.w->Command8_Click();
    } else {
        f.chooseType(type);
    }
    if (addUnsaved) {
        f.w->Command2_Click();
        f.w->Command5_Click();
        f.pickDepartment("1");
    }
    const int totalBefore = f.env.count("SELECT ID FROM 专项审核权限表");
    const int storedBefore = f.rights(type);
    f.clickCell(row, W::ColPost);
    f.ui.answers.enqueue(answer);
    f.w->Command7_Click();
    QCOMPARE(f.ui.texts(), QStringList({"确认要删除？"}));
    QCOMPARE(f.ui.messages.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::None);
    QCOMPARE(f.rights(type), storedAfter);
    // No other right goes with it.
    QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表"), totalBefore - (storedBefore - storedAfter));
    QStringList serials;
    for (int r = 1; r <= f.dataRows(); ++r)
        serials << f.cell(r, W::ColSerial);
    QCOMPARE(serials, serialsAfter);
    // After Yes the post button of the deleted row is gone; after No it still shows.
    QCOMPARE(!editorShown(f.w->MSFlexGrid1, "Command6"), answer == Answer::Yes);
}

void TestSpecialRights::deleteTakesTheHighlightedRow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("addUnsaved");    // 新增权限 and a department picked first (row 4)
    QTest::addColumn<QStringList>("steps");  // "click N" (岗位 cell), "serial N" (序 cell), "drag N M" (部门 cells), or a key
    QTest::addColumn<int>("highlighted");    // the row current and highlighted at 删除
    QTest::addColumn<QString>("deleted");    // 部门代号|岗位代号 of the right deleted; empty: none
    QTest::addColumn<QStringList>("left");   // the grid afterwards
    QTest::addColumn<int>("shownAfter");     // the row highlighted afterwards

    // Expected grid texts of the three 费用审核 rows, and of the unsaved row once department 1 is
    // picked.
    const QString p1 = "1|总部|会计[张三]|1|P1";
    const QString p3 = "2|财务部|主管[]|11|P3";
    const QString p9 = "3|总部|旧岗[]|1|P9";
    const QString unsaved = "|总部||1|";
    // 项目管理 has two rows: Down reaches row 2 (9|P8), and the highlight falls back to row 1 once it
    // is gone.
    QTest::newRow("Down after a click") << "项目管理" << false << QStringList{"click 1", "Down"} << 2 << "9|P8"
                                        << QStringList{"1|管理处|文员[]|2|P8"} << 1;
    // From row 3, Up reaches row 2. Its right goes, and row 2, now P9, stays highlighted.
    QTest::newRow("Up after a click") << "费用审核" << false << QStringList{"click 3", "Up"} << 2 << "11|P3"
                                      << QStringList{p1, p9} << 2;
    QTest::newRow("Down, Down, Up") << "费用审核" << false << QStringList{"click 1", "Down", "Down", "Up"} << 2
                                    << "11|P3" << QStringList{p1, p9} << 2;
    // A second click moves the highlight to row 3. Deleting the last row moves the highlight to
    // the new last row, 2.
    QTest::newRow("a click on another row") << "费用审核" << false << QStringList{"click 1", "click 3"} << 3
                                            << "1|P9" << QStringList{p1, p3} << 2;
    // The mouse pressed on one row and let go on another: no click.
    QTest::newRow("a drag to another row") << "费用审核" << false << QStringList{"click 1", "drag 1 2"} << 2
                                           << "11|P3" << QStringList{p1, p9} << 2;
    // Row 4 is unsaved, so deleting it removes no stored right.
    QTest::newRow("Down onto the unsaved row") << "费用审核" << true << QStringList{"click 3", "Down"} << 4 << ""
                                               << QStringList{p1, p3, p9} << 3;
    // Picking the department leaves row 4 current. Up deletes P9, and the unsaved row moves up to
    // row 3.
    QTest::newRow("Up off the unsaved row") << "费用审核" << true << QStringList{"Up"} << 3 << "1|P9"
                                            << QStringList{p1, p3, unsaved} << 3;
    // The fixed 序 column takes no highlight: the row stays highlighted.
    QTest::newRow("Home after Down") << "费用审核" << false << QStringList{"click 1", "Down", "Home"} << 2 << "11|P3"
                                     << QStringList{p1, p9} << 2;
    // Two Lefts reach the 序 column from 岗位, and row 2 stays the one deleted.
    QTest::newRow("Left past the 部门 cell") << "费用审核" << false << QStringList{"click 3", "Up", "Left", "Left"}
                                             << 2 << "11|P3" << QStringList{p1, p9} << 2;
    QTest::newRow("a click on a 序 cell") << "费用审核" << false << QStringList{"click 1", "serial 3"} << 3
                                          << "1|P9" << QStringList{p1, p3} << 2;
    // Home on the unsaved row keeps it highlighted, so nothing stored is deleted.
    QTest::newRow("Home on the unsaved row") << "费用审核" << true << QStringList{"Home"} << 4 << ""
                                             << QStringList{p1, p3, p9} << 3;
}

// The question names no row: 删除 deletes the right highlighted when it is
// pressed, however the row came to be current, and the highlight stays
// where it is while the question is up.
void TestSpecialRights::deleteTakesTheHighlightedRow()
{
    QFETCH(QString, type);
    QFETCH(bool, addUnsaved);
    QFETCH(QStringList, steps);
    QFETCH(int, highlighted);
    QFETCH(QString, deleted);
    QFETCH(QStringList, left);
    QFETCH(int, shownAfter);
    Fixture f;
    f.chooseType(type);
    if (addUnsaved) {
        f.w->Command2_Click();
        f.w->Command5_Click();
        f.pickDepartment("1");
    }
    // The steps use the testing:: helpers, not the Fixture's clickCell, which calls the click
    // handler directly.
    for (const QString& step : steps) {
        if (step.startsWith("click "))
            testing::clickCell(f.w->MSFlexGrid1, step.section(' ', 1).toInt(), W::ColPost);
        else if (step.startsWith("serial "))
            testing::clickCell(f.w->MSFlexGrid1, step.section(' ', 1).toInt(), W::ColSerial);
        else if (step.startsWith("drag "))
            dragBetweenRows(f.w->MSFlexGrid1, step.section(' ', 1, 1).toInt(), step.section(' ', 2).toInt());
        else
            pressKey(f.w->MSFlexGrid1, QHash<QString, int>{{"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},
                                                           {"Home", Qt::Key_Home}, {"Left", Qt::Key_Left}}
                                               .value(step));
    }
    QCOMPARE(f.w->MSFlexGrid1->row(), highlighted);
    QCOMPARE(highlightedRows(f.w->MSFlexGrid1), QList<int>{highlighted});
    const int total = f.env.count("SELECT ID FROM 专项审核权限表");

    // The first answer is No, so the row, its highlight and the table must stay as they were.
    f.ui.answers.enqueue(Answer::No);
    // click() goes through the button's clicked signal rather than calling Command7_Click
    // directly.
    f.w->Command7->click();
    QCOMPARE(f.ui.texts(), QStringList({"确认要删除？"}));
    QCOMPARE(f.w->MSFlexGrid1->row(), highlighted);
    QCOMPARE(highlightedRows(f.w->MSFlexGrid1), QList<int>{highlighted});
    QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表"), total);

    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command7->click();
    // Recorded texts add up, so the second question makes two.
    QCOMPARE(f.ui.texts(), QStringList({"确认要删除？", "确认要删除？"}));
    // An empty deleted value marks the unsaved row, which must leave the table's count unchanged.
    QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表"), total - (deleted.isEmpty() ? 0 : 1));
    // The deleted right is checked gone by its type and codes, since its ID is not kept here.
    if (!deleted.isEmpty())
        QCOMPARE(f.env.count("SELECT ID FROM 专项审核权限表 WHERE 类型 = ? AND 部门代号 || '|' || 岗位代号 = ?",
                             {type, deleted}),
                 0);
    QStringList grid;
    for (int r = 1; r <= f.dataRows(); ++r)
        grid << f.rowText(r);
    QCOMPARE(grid, left);
    QCOMPARE(highlightedRows(f.w->MSFlexGrid1), QList<int>{shownAfter});
}

// A key move shows the row it reaches as a click does: the drop-down of
// the cell reached shows, opens on that row's department or post, and a
// post picked there stores that row; on a row without a department the
// post drop-down asks for one first.
void TestSpecialRights::keysShowTheRowTheDropDownsActOn()
{
    Fixture f;
    f.chooseType("费用审核");
    const QString first = f.cell(1, W::ColId);
    const QString second = f.cell(2, W::ColId);
    testing::clickCell(f.w->MSFlexGrid1, 1, W::ColPost);
    // Down moves from row 1's post cell to row 2's. The QVERIFY needs pressEditorButton to succeed
    // on the row reached.
    pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
    QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command6"));
    QVERIFY(!f.w->List1->isHidden());
    // The list opens with row 2's own post, P3, selected.
    QCOMPARE(f.w->List1->currentItem()->text(), QStringLiteral("P3 主管[]"));
    f.pickPost("P4");
    QCOMPARE(f.rowText(2), QStringLiteral("2|财务部|专员[]|11|P4"));
    QCOMPARE(f.env.value("SELECT 岗位代号 FROM 专项审核权限表 WHERE ID = ?", {second}).toString(),
             QStringLiteral("P4"));
    // Row 1's stored right keeps P1, so the save went to row 2 only.
    QCOMPARE(f.env.value("SELECT 岗位代号 FROM 专项审核权限表 WHERE ID = ?", {first}).toString(),
             QStringLiteral("P1"));

    // Left: the department cell of the same row.
    pressKey(f.w->MSFlexGrid1, Qt::Key_Left);
    QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command5"));
    QVERIFY(!f.w->TreeView1->isHidden());
    QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$11"));

    // A new row reached by the keys, its post drop-down opened first.
    f.w->Command2_Click();
    testing::clickCell(f.w->MSFlexGrid1, 3, W::ColPost);
    pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
    QCOMPARE(f.w->MSFlexGrid1->row(), 4);
    f.ui.clear();
    QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command6"));
    QCOMPARE(f.ui.texts(), QStringList({"请先确定部门"}));
    QVERIFY(f.w->List1->isHidden());
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColDepartment));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
    // Still four stored: the unsaved row has no right behind it.
    QCOMPARE(f.rights("费用审核"), 4);

    // Up from the first row reaches the heading: no row is highlighted, and
    // 删除 deletes none.
    testing::clickCell(f.w->MSFlexGrid1, 1, W::ColPost);
    pressKey(f.w->MSFlexGrid1, Qt::Key_Up);
    QCOMPARE(f.w->MSFlexGrid1->row(), 0);
    QCOMPARE(highlightedRows(f.w->MSFlexGrid1), QList<int>());
    f.ui.clear();
    // With row 0 current, 删除 asks nothing and deletes nothing, leaving all 4 grid rows.
    f.w->Command7->click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.rights("费用审核"), 4);
    QCOMPARE(f.dataRows(), 4);
}

void TestSpecialRights::doubleClicksWithoutSelection()
{
    Fixture f;
    f.chooseType("项目管理");
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    // No current or selected item: the double-click must leave the row as it is and show no
    // message.
    f.w->List1->setCurrentRow(-1);
    f.w->List1->clearSelection();
    f.w->List1_DblClick();
    QCOMPARE(f.rowText(1), QStringLiteral("1|管理处|文员[]|2|P8"));
    f.w->TreeView1->setCurrentItem(nullptr);
    f.w->TreeView1->clearSelection();
    f.w->TreeView1_DblClick();
    QCOMPARE(f.rowText(1), QStringLiteral("1|管理处|文员[]|2|P8"));
    QVERIFY(f.ui.messages.isEmpty());
    // 删除 with no data row does nothing.
    f.w->Command1_Click();
    f.w->Command7_Click();
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSpecialRights::typeWithQuote()
{
    Fixture f;
    f.w->Command1_Click();
    // The apostrophes must survive storing, listing and reading back unchanged.
    f.w->Combo1->setEditText("O'Brien's 权限");
    f.w->Command8_Click();
    f.w->Command2_Click();
    f.w->Command5_Click();
    f.pickDepartment("2");
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    f.pickPost("P8");
    QCOMPARE(f.rights("O'Brien's 权限"), 1);
    // load() reads the type list again, so the new type must come from the table.
    f.w->load();
    QVERIFY(f.comboTexts().contains("O'Brien's 权限"));
    f.chooseType("O'Brien's 权限");
    QCOMPARE(f.dataRows(), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSpecialRights::databaseErrorShowsBox()
{
    Fixture f;
    f.chooseType("项目管理");
    f.clickCell(1, W::ColPost);
    f.w->Command6_Click();
    // The table is dropped after the list was read, so saving the picked post fails.
    f.env.exec("DROP TABLE 专项审核权限表");
    f.pickPost("P8");
    QCOMPARE(f.ui.messages.size(), 1);
    // The failure shows exactly one message, whose text starts with 错误号：.
    QVERIFY(f.ui.lastText().startsWith("错误号："));
    // Nothing in the row pretends to be stored.
    QCOMPARE(f.rowText(1), QStringLiteral("1|管理处|文员[]|2|P8"));
    // The window stays usable: the next command shows no message.
    f.ui.clear();
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSpecialRights::failedTypeReadLeavesNoRowsOfOtherType()
{
    // Rows of the type shown before would be saved under the type now in the
    // box, moving those rights to it.
    Fixture f;
    f.chooseType("费用审核");
    QVERIFY(f.dataRows() > 0);
    // Renaming the posts table makes reading the next type fail.
    f.env.exec("ALTER TABLE 岗位信息new RENAME TO 岗位信息old");
    f.chooseType("项目管理");
    QCOMPARE(f.ui.messages.size(), 1);
    // The failed read shows one message and leaves no rows, not those of 费用审核.
    QCOMPARE(f.dataRows(), 0);
}

void TestSpecialRights::menuEntryOpensTopLevelWindow()
{
    DataFixture f(noData);
    // The catalogue is looked up by menu text; instance is the factory that makes the window.
    const app::WindowSpec* spec = app::windowSpecForMenu("专项权限设置");
    QVERIFY(spec && spec->instance);
    QCOMPARE(spec->mode, app::OpenMode::TopLevel);
    // unique_ptr deletes the created window at the end of the test.
    std::unique_ptr<QWidget> w(spec->instance());
    QVERIFY(dynamic_cast<frm专项权限设置*>(w.get()));
    QCOMPARE(w->objectName(), QStringLiteral("frm专项权限设置"));
    // A second entry is checked by object name, which is spelt with a capital F.
    const app::WindowSpec* preparer = app::windowSpecForMenu("非本部门制单人设置");
    QVERIFY(preparer && preparer->instance);
    std::unique_ptr<QWidget> p(preparer->instance());
    QCOMPARE(p->objectName(), QStringLiteral("Frm非本部门制单人设置"));
}

// The type box takes no more characters than 类型 holds (50), counted
// without the white space at either end; an overflowing paste is cut to it.
void TestSpecialRights::typeHeldToColumn()
{
    Fixture f;
    f.w->Command1_Click();
    QLineEdit* box = f.w->Combo1->lineEdit();
    // 49 copies of one character that takes one UTF-16 unit, plus one emoji that takes two: 50
    // characters in 51 QChars. The limit counts characters, not QString length.
    const QString fifty = QString(49, QChar(0x7c7b)) + QStringLiteral("😀");
    // The trailing "x" is the 51st character, so the paste must drop it.
    QGuiApplication::clipboard()->setText(fifty + QStringLiteral("x"));
    box->paste();
    QCOMPARE(box->text(), fifty);
    box->clear();
    // A blank at each end does not count toward the 50, so this paste is kept whole.
    QGuiApplication::clipboard()->setText(QStringLiteral(" ") + fifty + QStringLiteral(" "));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral(" ") + fifty + QStringLiteral(" "));
    // Cutting a paste down shows no message.
    QVERIFY(f.ui.messages.isEmpty());
}

// QTEST_MAIN makes the application object and runs every slot. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSpecialRights)
#include "tst_special_rights.moc"
