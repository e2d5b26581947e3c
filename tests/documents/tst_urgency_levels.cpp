/*
 * Qt Test cases for the urgency-level window, each driving it the way a user would and then
 * checking the outcome. Each case builds a Fixture, which seeds a test database (levelsSeed unless
 * told otherwise), opens and shows the window, and drives it through grid clicks and its command
 * slots. It then compares the grid text, the XZ紧急程度 rows, the window mode and the recorded
 * messages with expected values. OtherUser writes to the same database file through its own
 * connection to stand for a concurrent user, whose changes must make a save, delete or move fail
 * with db::StaleRecord::message().
 */
#include "documents/urgency_levels_window.h"
#include "support/organisation_data.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"
#include "db/guarded_write.h"
#include "db/sql.h"

#include <QSqlRecord>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using documents::frm文件紧急程度及处理时限设置;
using platform::Answer;

namespace {

using W = frm文件紧急程度及处理时限设置;

// The small organisation shown by 显示协调位置 (2 管理处 before 1 总部), a post
// whose name holds a blank, and three levels: 特急 exempts 会计, 一般 the
// ended post 旧岗.
void levelsSeed(TestEnv& env)
{
    loadSmallOrganisation(env);
    // Copies each department's 序号 into 显示协调位置, the column the tree orders departments by;
    // loadListsLevelsAndEveryLivePost expects $2 listed before $1.
    env.exec("UPDATE 职能部门new SET 显示协调位置 = 序号");
    addPost(env, {"P5", "副 主管", "2", "01"});
    // A live post of the ended department 9 has no place in the tree.
    addPost(env, {"P6", "留守", "9", "01"});
    // 特急 holds post P1 (会计), so its posts panel opens with that node ticked.
    env.exec("INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (1, '特急', 4, '会计', 'P1')");
    // No posts: both columns NULL, which the grid shows as empty cells and stored() shows as the
    // word NULL.
    env.exec("INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (2, '紧急', 24, NULL, NULL)");
    // P9 is the ended post: it has no tree node, so row 3's panel opens with nothing ticked and
    // confirming other posts drops it.
    env.exec("INSERT INTO XZ紧急程度 (序, 紧急程度, 时限, 岗位, 岗位编号) VALUES (3, '一般', 0, '旧岗', 'P9')");
}

void organisationOnly(TestEnv& env)
{
    loadSmallOrganisation(env);
}

// Each test gets a freshly seeded database and a shown window; a custom seed can replace
// levelsSeed, as organisationOnly and the lambda in hoursHeldToTheirColumn do.
struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = levelsSeed) : WindowFixture(seed) { w->show(); }

    // Sets the current cell and calls the click slot directly, skipping the grid's own mouse
    // handling; arrowKeyKeepsTheLevelClicked uses clickCell instead to go through it.
    void click(int row, int col)
    {
        w->MSFlexGrid1->setCurrent(row, col);
        w->MSFlexGrid1_Click();
    }
    // Null when no editor is open or the open editor is not a line edit, e.g. the Command7 button
    // on the posts column.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(w->MSFlexGrid1->activeEditor()); }
    // Each grid row as its cells joined by '|', so the expectations end in an extra empty cell
    // after the post codes.
    QStringList rows() const { return gridRows(w->MSFlexGrid1, 0); }
    // Reads the table by ID, i.e. in insertion order rather than by 序, so a level added later is
    // last even when its 序 is lower.
    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT 序, 紧急程度, 时限, 岗位, 岗位编号 FROM XZ紧急程度 ORDER BY ID")) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void tick(const QString& postCode, bool on = true)
    {
        // Post nodes are keyed "G" plus the post code; department nodes are keyed "$" plus their
        // number.
        QTreeWidgetItem* node = w->TreeView1->node("G" + postCode);
        // A failure here marks the test failed and leaves this helper only; the caller goes on.
        QVERIFY2(node, qPrintable(postCode));
        platform::KeyedTree::setChecked(node, on);
    }
    // Texts of the checked nodes, code then name, e.g. "P1 会计".
    QStringList ticked() const { return checkedTexts(w->TreeView1); }
};

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills rows that QFETCH reads in
// the slot of the same name.
class TestUrgencyLevels : public QObject {
    Q_OBJECT
private slots:
    void loadListsLevelsAndEveryLivePost();
    void emptyTableOpensNothing();
    void clickOpensEditorAndEnablesCommands_data();
    void clickOpensEditorAndEnablesCommands();
    void enterMovesToNextColumn();
    void hoursEditorTakesDigitsAndOnePoint();
    void addingKeepsNewRowCurrent();
    void cancelAddDropsRow();
    void addAndSave_data();
    void addAndSave();
    void aLevelAddedMeanwhile_data();
    void aLevelAddedMeanwhile();
    void updateStoredRow();
    void hoursHeldToTheirColumn_data();
    void hoursHeldToTheirColumn();
    void updateOfChangedRowIsRefused();
    void aLevelRenamedElsewhereIsNeitherSavedDeletedNorMoved_data();
    void aLevelRenamedElsewhereIsNeitherSavedDeletedNorMoved();
    void panelTicksStoredPosts();
    void confirmPosts_data();
    void confirmPosts();
    void panelWhileAddingInsertsAtOnce();
    void deleteLeavesGap();
    void deleteAnsweredNo();
    void moves_data();
    void moves();
    void arrowKeyKeepsTheLevelClicked_data();
    void arrowKeyKeepsTheLevelClicked();
};

void TestUrgencyLevels::loadListsLevelsAndEveryLivePost()
{
    Fixture f;
    QCOMPARE(f.rows(), QStringList({"1|特急|4|会计|P1|", "2|紧急|24|||", "3|一般|0|旧岗|P9|"}));
    QCOMPARE(f.w->Command3->text(), QStringLiteral("添加"));
    // Save, delete and both move buttons stay disabled until a row is clicked.
    for (QPushButton* b : {f.w->Command4, f.w->Command5, f.w->Command8[0], f.w->Command8[1]})
        QVERIFY(!b->isEnabled());
    QVERIFY(f.w->Picture1->isHidden());
    // Departments by 显示协调位置; each department's sub-departments first, then
    // its posts by code; the ended post is not there.
    QCOMPARE(treeOutline(f.w->TreeView1, NodeLabel::Key),
             QStringList({"$2", "-GP5", "-GP8", "$1", "-$11", "--$1101", "--GP3", "--GP4", "-GP1", "-GP2"}));
    // A post's label is its code, a blank, then its name; the blank inside 副 主管 is kept.
    QCOMPARE(f.w->TreeView1->node("GP5")->text(0), QStringLiteral("P5 副 主管"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestUrgencyLevels::emptyTableOpensNothing()
{
    Fixture f(organisationOnly);
    QVERIFY(f.rows().isEmpty());
    // Row 0 is the header: with no levels there is no data row, so the click opens no editor and
    // enables no command.
    f.click(0, W::ColHours);
    QVERIFY(!f.w->MSFlexGrid1->activeEditor());
    QVERIFY(!f.w->Command4->isEnabled());
    QVERIFY(!f.w->Command5->isEnabled());
    QVERIFY(!f.w->markerShown());
}

void TestUrgencyLevels::clickOpensEditorAndEnablesCommands_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("name of a stored level") << int(W::ColName) << "Text1" << true;
    QTest::newRow("hours") << int(W::ColHours) << "Text1" << false;
    // The posts column opens the Command7 button, not a line edit, so the read-only check below is
    // skipped for it.
    QTest::newRow("posts") << int(W::ColPosts) << "Command7" << true;
}

void TestUrgencyLevels::clickOpensEditorAndEnablesCommands()
{
    QFETCH(int, col);
    QFETCH(QString, editor);
    QFETCH(bool, readOnly);
    Fixture f;
    f.click(2, col);
    QVERIFY(editorShown(f.w->MSFlexGrid1, editor));
    // For the name column the box is read-only because the level is stored;
    // addingKeepsNewRowCurrent shows it editable on a new row.
    if (QLineEdit* box = f.editor())
        QCOMPARE(box->isReadOnly(), readOnly);
    QVERIFY(f.w->markerShown());
    QCOMPARE(f.w->markerRow(), 2);
    for (QPushButton* b : {f.w->Command4, f.w->Command5, f.w->Command8[0], f.w->Command8[1]})
        QVERIFY(b->isEnabled());
}

void TestUrgencyLevels::enterMovesToNextColumn()
{
    Fixture f;
    f.click(1, W::ColName);
    // Return in Text1 commits and advances one column: name to hours, then hours to posts, where
    // the button replaces the box.
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColHours));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Text1"));
    QTest::keyClick(f.editor(), Qt::Key_Return);
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColPosts));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Command7"));
}

void TestUrgencyLevels::hoursEditorTakesDigitsAndOnePoint()
{
    Fixture f;
    f.click(2, W::ColHours);
    QLineEdit* box = f.editor();
    QVERIFY(box);
    box->clear();
    // Letters and the minus sign are dropped and only the first point is taken, so "1a.-5.x"
    // leaves "1.5".
    QTest::keyClicks(box, "1a.-5.x");
    QCOMPARE(box->text(), QStringLiteral("1.5"));
    // The typed text reaches the grid cell at once, before any save.
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColHours), QStringLiteral("1.5"));
    QVERIFY(f.ui.messages.isEmpty()); // dropped silently
}

void TestUrgencyLevels::addingKeepsNewRowCurrent()
{
    Fixture f;
    f.w->Command3_Click();
    QCOMPARE(f.w->Command3->text(), QStringLiteral("取消添加"));
    // The new row is numbered one past the three rows (4), with hours defaulting to "0" and no
    // posts.
    QCOMPARE(f.rows().last(), QStringLiteral("4||0|||"));
    QVERIFY(editorShown(f.w->MSFlexGrid1, "Text1"));
    QVERIFY(!f.editor()->isReadOnly());
    QVERIFY(f.w->Command4->isEnabled());
    // Delete stays disabled while adding, since the new row has nothing stored to delete.
    QVERIFY(!f.w->Command5->isEnabled());
    // A click on a stored row edits the new row all the same.
    f.click(1, W::ColHours);
    // The click on row 1 is sent back to row 4, the new row, but the column clicked is kept.
    QCOMPARE(f.w->MSFlexGrid1->row(), 4);
    QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColHours));
    QVERIFY(!f.w->Command5->isEnabled());
}

void TestUrgencyLevels::cancelAddDropsRow()
{
    Fixture f;
    f.w->Command3_Click();
    // A second click on the same button, now 取消添加, drops the new row without writing anything.
    f.w->Command3_Click();
    QCOMPARE(f.rows().size(), 3);
    QCOMPARE(f.w->Command3->text(), QStringLiteral("添加"));
    QVERIFY(!f.w->Command4->isEnabled());
    QCOMPARE(f.count("SELECT * FROM XZ紧急程度"), 3);
}

void TestUrgencyLevels::addAndSave_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hours"); // null: the default "0" kept
    QTest::addColumn<QString>("stored"); // empty: nothing stored
    QTest::newRow("default hours") << "特别急" << QString() << "4|特别急|0|NULL|NULL";
    QTest::newRow("decimal hours") << "特别急" << "1.5" << "4|特别急|1.5|NULL|NULL";
    QTest::newRow("empty hours") << "特别急" << "" << "";
    // The key filter would drop the second point and the minus, so these rows type past it to
    // reach the save-time check.
    QTest::newRow("two points") << "特别急" << "1..5" << "";
    QTest::newRow("negative") << "特别急" << "-1" << "";
    QTest::newRow("quote in name") << "O'Brien's" << "2" << "4|O'Brien's|2|NULL|NULL";
    QTest::newRow("empty name accepted") << "" << "3" << "4||3|NULL|NULL";
}

void TestUrgencyLevels::addAndSave()
{
    QFETCH(QString, name);
    QFETCH(QString, hours);
    QFETCH(QString, stored);
    Fixture f;
    f.w->Command3_Click();
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, name));
    if (!hours.isNull()) {
        f.click(4, W::ColHours);
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, hours)); // past the key filter
    }
    f.w->Command4_Click();
    if (stored.isEmpty()) {
        QCOMPARE(f.ui.texts(), QStringList({"处理时限(小时)必须是数字！"}));
        QCOMPARE(f.count("SELECT * FROM XZ紧急程度"), 3);
        // On refusal the window stays in Adding with the new row unsaved and puts the cursor on
        // the hours column for correction.
        QCOMPARE(f.w->mode(), W::Mode::Adding);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColHours));
        return;
    }
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored().last(), stored);
    // Reloaded, browsing, the new level last.
    QCOMPARE(f.w->mode(), W::Mode::Browse);
    QCOMPARE(f.rows().size(), 4);
    QCOMPARE(f.rows().last().section('|', 1, 1), name);
    // After the reload the new row carries a nonzero database id, so a later save updates it
    // instead of inserting again.
    QVERIFY(f.w->rowId(4) != 0);
}

// 添加 numbered the new level 4; another user then added one of their own:
// at 4 (before 保存, or as the save's transaction begins) 保存 is refused with
// the stale box, nothing written, and the levels are read again, the new
// level kept as typed after them at the next number, for a second 保存 that
// stores it; at another number both are stored at once.
void TestUrgencyLevels::aLevelAddedMeanwhile_data()
{
    QTest::addColumn<int>("number"); // the other user's 序
    QTest::addColumn<bool>("asTheSaveBegins");
    QTest::addColumn<QStringList>("stored"); // beyond the three levels
    QTest::addColumn<QStringList>("listed"); // 序 and name of each row afterwards
    const QStringList refused{"特急", "紧急", "一般", "加急", "特别急"};
    QTest::newRow("at 4, before 保存") << 4 << false << QStringList{"4|加急|8|NULL|NULL", "5|特别急|2|NULL|NULL"}
                                       << refused;
    QTest::newRow("at 4, as the save begins")
        << 4 << true << QStringList{"4|加急|8|NULL|NULL", "5|特别急|2|NULL|NULL"} << refused;
    // At 5 nothing clashes: the new level is stored at 4 after the other user's row (stored() goes
    // by ID) and is listed before it (the grid goes by 序).
    QTest::newRow("at 5") << 5 << false << QStringList{"5|加急|8|NULL|NULL", "4|特别急|2|NULL|NULL"}
                          << QStringList{"特急", "紧急", "一般", "特别急", "加急"};
}

void TestUrgencyLevels::aLevelAddedMeanwhile()
{
    QFETCH(int, number);
    QFETCH(bool, asTheSaveBegins);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    Fixture f;
    const QStringList before = f.stored();
    // Clicks the real buttons here, so their signal connections are exercised as well as the
    // slots.
    f.w->Command3->click();
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "特别急"));
    f.click(4, W::ColHours);
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "2"));
    OtherUser other(f.env.databaseFile());
    const QString add = QStringLiteral("INSERT INTO XZ紧急程度 (序, 紧急程度, 时限) VALUES (%1, '加急', 8)").arg(number);
    if (asTheSaveBegins)
        other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"), add);
    else
        other.exec(add);
    f.w->Command4->click();
    QCOMPARE(other.interposed(), asTheSaveBegins);
    if (number == 4) {
        QCOMPARE(f.ui.texts(), QStringList{db::StaleRecord::message()});
        // Only the other user's row was added; the refused save wrote nothing.
        QCOMPARE(f.stored(), before + stored.mid(0, 1));
        // The other user's level listed, the new one still being added after it.
        QCOMPARE(f.w->mode(), W::Mode::Adding);
        // The reread list shows 加急 at 4, and the level being added moves to 5 with what was typed.
        QCOMPARE(f.rows().mid(3), QStringList({"4|加急|8|||", "5|特别急|2|||"}));
        QVERIFY(f.w->Command4->isEnabled());
        f.ui.clear();
        f.w->Command4->click();
    }
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
    QCOMPARE(f.stored(), before + stored);
    // Whatever the path, 序 4 is held by one level only.
    QCOMPARE(f.count("SELECT * FROM XZ紧急程度 WHERE 序 = 4"), 1);
    QStringList shown;
    for (const QString& row : f.rows())
        shown << row.section('|', 1, 1);
    QCOMPARE(shown, listed);
    QCOMPARE(f.w->mode(), W::Mode::Browse);
}

// 时限 is REAL: hours whose whole units it would lose are refused by name;
// a stored number is shown plainly, as the save takes it back.
void TestUrgencyLevels::hoursHeldToTheirColumn_data()
{
    QTest::addColumn<QString>("storedBefore"); // 紧急's 时限 as another program left it
    QTest::addColumn<QString>("shown");        // its cell
    QTest::addColumn<QString>("typed");        // null: saved as shown
    QTest::addColumn<QString>("message");      // empty: saved
    QTest::addColumn<QString>("stored");
    const QString beyond = QStringLiteral("处理时限(小时)超出允许的范围！");
    QTest::newRow("twenty-one digits typed") << "24" << "24" << "1" + QString(20, '0') << beyond << "24";
    // 16777216 is 2^24; it is accepted and stored whole.
    QTest::newRow("widest whole number a REAL keeps") << "24" << "24" << "16777216" << "" << "16777216";
    QTest::newRow("stored 1e+20 shown plainly, refused on save")
        << "1e20" << "1" + QString(20, '0') << QString() << beyond << "1e+20";
    // Ten decimals are stored and shown as 1.2345679; saving without typing stores that shown
    // value without a message.
    QTest::newRow("stored with more digits than a REAL keeps, shown as it keeps them")
        << "1.2345678901" << "1.2345679" << QString() << "" << "1.2345679";
}

void TestUrgencyLevels::hoursHeldToTheirColumn()
{
    QFETCH(QString, storedBefore);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Fixture f([&](TestEnv& env) {
        levelsSeed(env);
        // Bound as a double, so the column holds a number and the grid shows how it reads that
        // number back.
        env.exec(QStringLiteral("UPDATE XZ紧急程度 SET 时限 = ? WHERE 紧急程度 = ?"),
                 {storedBefore.toDouble(), QStringLiteral("紧急")});
    });
    QCOMPARE(f.rows().at(1).section('|', 2, 2), shown);
    f.click(2, W::ColHours);
    if (!typed.isNull())
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, typed));
    f.w->Command4_Click();
    QCOMPARE(f.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The third field of 紧急's stored row is its 时限, read back through QVariant::toString.
    QCOMPARE(f.stored().at(1).section('|', 2, 2), stored);
    if (!message.isEmpty())
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColHours));
}

void TestUrgencyLevels::updateStoredRow()
{
    Fixture f;
    f.click(2, W::ColHours);
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "12.5"));
    f.w->Command4_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored().at(1), QStringLiteral("2|紧急|12.5|NULL|NULL"));
    // A successful save closes the editor.
    QVERIFY(!f.w->MSFlexGrid1->activeEditor());
    // A second save of the same row checks against what the first wrote.
    f.click(2, W::ColHours);
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "8"));
    f.w->Command4_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored().at(1), QStringLiteral("2|紧急|8|NULL|NULL"));
}

void TestUrgencyLevels::updateOfChangedRowIsRefused()
{
    Fixture f;
    OtherUser other(f.env.databaseFile());
    // The other user changes 时限 after the window loaded it; the save compares the values it loaded
    // and so refuses.
    other.exec("UPDATE XZ紧急程度 SET 时限 = 99 WHERE 紧急程度 = '紧急'");
    f.click(2, W::ColHours);
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "5"));
    f.w->Command4_Click();
    QCOMPARE(f.ui.texts(), QStringList({db::StaleRecord::message()}));
    QCOMPARE(f.stored().at(1), QStringLiteral("2|紧急|99|NULL|NULL"));
    // After the refusal the row is reread, showing the other user's 99 and dropping the typed 5.
    QCOMPARE(f.rows().at(1), QStringLiteral("2|紧急|99|||")); // shown anew
}

// The window does not write a level's name, but shows it: a level another
// user renamed is not the level shown.
void TestUrgencyLevels::aLevelRenamedElsewhereIsNeitherSavedDeletedNorMoved_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("save") << "save";
    QTest::newRow("delete") << "delete";
    QTest::newRow("move") << "move";
}

void TestUrgencyLevels::aLevelRenamedElsewhereIsNeitherSavedDeletedNorMoved()
{
    QFETCH(QString, action);
    Fixture f;
    // The rename happens after loading, so the shown name 紧急 no longer matches any stored level.
    OtherUser(f.env.databaseFile()).exec("UPDATE XZ紧急程度 SET 紧急程度 = '加急' WHERE 紧急程度 = '紧急'");
    const QStringList before = f.stored();
    f.click(2, W::ColHours);
    if (action == "save") {
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "5"));
        f.w->Command4_Click();
    } else if (action == "delete") {
        f.w->Command5_Click();
    } else {
        // Index 1 is the down move, as in moves_data.
        f.w->Command8_Click(1);
    }
    // Delete asks for confirmation first, so only the last message, the stale-record one, is
    // compared.
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    QCOMPARE(f.stored(), before);
}

void TestUrgencyLevels::panelTicksStoredPosts()
{
    Fixture f;
    f.click(1, W::ColPosts);
    QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command7"));
    QVERIFY(!f.w->Picture1->isHidden());
    QCOMPARE(f.ticked(), QStringList({"P1 会计"}));
    // Another row's panel starts from its own posts: the ended one has no node.
    f.w->Command2_Click();
    f.click(3, W::ColPosts);
    f.w->Command7_Click();
    QVERIFY(f.ticked().isEmpty());
}

void TestUrgencyLevels::confirmPosts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("posts");
    QTest::addColumn<QString>("stored");
    QTest::newRow("none: both Null") << 1 << QStringList() << "1|特急|4|NULL|NULL";
    QTest::newRow("two departments by post code") << 2 << QStringList({"P8", "P1"})
                                                  << "2|紧急|24|会计|文员|P1|P8";
    QTest::newRow("a name with a blank kept whole") << 2 << QStringList({"P5"}) << "2|紧急|24|副 主管|P5";
    QTest::newRow("ended post dropped") << 3 << QStringList({"P2"}) << "3|一般|0|出纳|P2";
}

void TestUrgencyLevels::confirmPosts()
{
    QFETCH(int, row);
    QFETCH(QStringList, posts);
    QFETCH(QString, stored);
    Fixture f;
    f.click(row, W::ColPosts);
    f.w->Command7_Click();
    // Unticks P1 for every row; row 1 holds only P1, so with nothing ticked both columns become
    // NULL.
    f.tick("P1", false);
    for (const QString& p : posts)
        f.tick(p);
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(f.w->Picture1->isHidden());
    QCOMPARE(f.stored().at(row - 1), stored);
    QCOMPARE(f.w->mode(), W::Mode::Browse);
}

void TestUrgencyLevels::panelWhileAddingInsertsAtOnce()
{
    Fixture f;
    f.w->Command3_Click();
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "加急"));
    f.click(4, W::ColPosts);
    f.w->Command7_Click();
    QVERIFY(f.ticked().isEmpty());
    f.tick("P3");
    // Confirming posts during an add inserts the new level at once with them, ending the add
    // without 保存.
    f.w->Command1_Click();
    QCOMPARE(f.stored().last(), QStringLiteral("4|加急|0|主管|P3"));
    QCOMPARE(f.w->mode(), W::Mode::Browse);
    QCOMPARE(f.rows().last(), QStringLiteral("4|加急|0|主管|P3|"));
}

void TestUrgencyLevels::deleteLeavesGap()
{
    Fixture f;
    f.click(2, W::ColHours);
    f.w->Command5_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    // With no answer queued the confirmation lets the delete go ahead.
    QCOMPARE(f.ui.messages.first().text, QStringLiteral("是否要删除紧急?"));
    QCOMPARE(f.ui.messages.first().buttons, platform::Buttons::YesNo);
    // 一般 keeps 序 3 in the table, leaving a gap at 2, while the grid renumbers its first column to
    // 2.
    QCOMPARE(f.stored(), QStringList({"1|特急|4|会计|P1", "3|一般|0|旧岗|P9"}));
    QCOMPARE(f.rows(), QStringList({"1|特急|4|会计|P1|", "2|一般|0|旧岗|P9|"}));
    QVERIFY(!f.w->Command4->isEnabled());
    QVERIFY(!f.w->Command5->isEnabled());
    // A level added now takes the number of rows and shares it.
    f.w->Command3_Click();
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "新"));
    f.w->Command4_Click();
    // With two rows left the new level is numbered 3, the same 序 that 一般 still has.
    QCOMPARE(f.stored().last(), QStringLiteral("3|新|0|NULL|NULL"));
}

void TestUrgencyLevels::deleteAnsweredNo()
{
    Fixture f;
    // The queued No is what the confirmation gets, so nothing is deleted or reloaded.
    f.ui.answers.enqueue(Answer::No);
    f.click(1, W::ColHours);
    f.w->Command5_Click();
    QCOMPARE(f.count("SELECT * FROM XZ紧急程度"), 3);
    QCOMPARE(f.rows().size(), 3);
}

void TestUrgencyLevels::moves_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("currentRow");
    const QStringList unchanged{"1|特急|4|会计|P1", "2|紧急|24|NULL|NULL", "3|一般|0|旧岗|P9"};
    // Index 0 moves up, 1 moves down; at the ends nothing changes and no message appears.
    QTest::newRow("first up") << 1 << 0 << QStringList({"特急", "紧急", "一般"}) << unchanged << 1;
    QTest::newRow("last down") << 3 << 1 << QStringList({"特急", "紧急", "一般"}) << unchanged << 3;
    // A move swaps the 序 of the two levels in the table, and the current row follows the moved
    // level.
    QTest::newRow("second down") << 2 << 1 << QStringList({"特急", "一般", "紧急"})
                                 << QStringList({"1|特急|4|会计|P1", "3|紧急|24|NULL|NULL", "2|一般|0|旧岗|P9"})
                                 << 3;
    QTest::newRow("third up") << 3 << 0 << QStringList({"特急", "一般", "紧急"})
                              << QStringList({"1|特急|4|会计|P1", "3|紧急|24|NULL|NULL", "2|一般|0|旧岗|P9"})
                              << 2;
}

void TestUrgencyLevels::moves()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QStringList, names);
    QFETCH(QStringList, stored);
    QFETCH(int, currentRow);
    Fixture f;
    f.click(row, W::ColHours);
    f.w->Command8_Click(index);
    QStringList shown;
    for (const QString& r : f.rows())
        shown << r.section('|', 1, 1);
    QCOMPARE(shown, names);
    QCOMPARE(f.stored(), stored);
    QCOMPARE(f.w->MSFlexGrid1->row(), currentRow);
    // Column 0 keeps the positions.
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColSerial), QStringLiteral("2"));
    QVERIFY(f.ui.messages.isEmpty());
}

// An arrow key moves the grid's current row, not the level being edited:
// 保存, 删除 and the moves act on the level clicked.
void TestUrgencyLevels::arrowKeyKeepsTheLevelClicked_data()
{
    QTest::addColumn<int>("command"); // 0 保存, 1 删除, 2 up
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("保存") << 0 << QStringList({"1|特急|4|会计|P1", "2|紧急|12.5|NULL|NULL", "3|一般|0|旧岗|P9"});
    QTest::newRow("删除") << 1 << QStringList({"1|特急|4|会计|P1", "3|一般|0|旧岗|P9"});
    // Moving 紧急 up swaps its 序 with 特急's, leaving 一般 as it was.
    QTest::newRow("up") << 2 << QStringList({"2|特急|4|会计|P1", "1|紧急|24|NULL|NULL", "3|一般|0|旧岗|P9"});
}

void TestUrgencyLevels::arrowKeyKeepsTheLevelClicked()
{
    QFETCH(int, command);
    QFETCH(QStringList, stored);
    Fixture f;
    // Goes through the grid's own input, unlike Fixture::click, so the arrow key below acts as a
    // user's would.
    clickCell(f.w->MSFlexGrid1, 2, W::ColHours);
    QVERIFY(typeIntoEditor(f.w->MSFlexGrid1, "12.5"));
    pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
    // The grid's row moves to 3, but the commands still act on 紧急, the level clicked in row 2.
    QCOMPARE(f.w->MSFlexGrid1->row(), 3);
    switch (command) {
    case 0: f.w->Command4->click(); break;
    case 1: f.w->Command5->click(); break;
    default: f.w->Command8[0]->click(); break;
    }
    if (command == 1)
        QCOMPARE(f.ui.texts(), QStringList{"是否要删除紧急?"});
    else
        QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(), stored);
}

// Expands to a main() that runs every slot of TestUrgencyLevels; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestUrgencyLevels)
#include "tst_urgency_levels.moc"
