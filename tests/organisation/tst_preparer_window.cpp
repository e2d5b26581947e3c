/*
 * Tests for the Frm非本部门制单人设置 window, run over the small organisation plus the preparer rows that
 * preparers() adds. Each test builds a fresh Fixture and drives the window through its handlers,
 * its buttons or key presses. Answers for the message boxes are queued before each action, and the
 * boxes shown are recorded for comparison, so every confirmation and refusal text is checked in
 * order. Fixture helpers read 报销部门设置 and 岗位信息new directly, so each check pairs what the combo,
 * list and tree show with what is stored. An OtherUser connection on the same database file writes
 * after the window has read and before it writes; the window must then refuse with kStale, write
 * nothing and read everything again.
 */
#include "organisation/preparer_window.h"
#include "support/organisation_data.h"
#include "platform/keyed_tree.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using namespace testing;
using organisation::Frm非本部门制单人设置;
using platform::Answer;

namespace {

// The small organisation; P3 prepares for 2 and 1101; P9's department row
// names a department that no longer exists.
void preparers(TestEnv& env)
{
    loadSmallOrganisation(env);
    // P3 gets two department rows, inserted in this order. Tests that read the departments back by
    // ID expect 2 before 1101. P9's row is kept so that the list code is shown skipping it.
    env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P3', '2')");
    env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P3', '1101')");
    env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P9', 'X')");
}

// The text of the box shown when a change meets a row that differs from what the window read. The
// changesKeepTheOtherUsersChange tests expect it second, after the confirmation.
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// Builds the window over preparers(). Its helpers act as the user would on the combo, the list and
// the tree, or read stored rows for the tests to compare.
struct Fixture : WindowFixture<Frm非本部门制单人设置> {
    Fixture() : WindowFixture(preparers) {}

    QStringList comboTexts() const { return itemTexts(w->Combo1); }
    QStringList listTexts() const { return itemTexts(w->List1); }
    // findData matches the post code kept as each entry's data. A code that is not listed gives
    // -1, and setCurrentIndex(-1) leaves no entry chosen. The handler is then called directly, as
    // a user's choice would call it.
    void choosePreparer(const QString& postCode)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findData(postCode));
        w->Combo1_Click();
    }
    // QVERIFY2 here fails the test with the key as its message and returns from this helper only,
    // so the calling test goes on and may fail again at a later step.
    void selectNode(const QString& key)
    {
        QTreeWidgetItem* node = w->TreeView1->node(key);
        QVERIFY2(node, qPrintable(key));
        w->TreeView1->selectNode(node);
    }
    // Selects first and then calls the handler, so the handler sees the clicked node as the tree's
    // current selection, as it would after a mouse click.
    void clickNode(const QString& key)
    {
        selectNode(key);
        w->TreeView1_NodeClick(w->TreeView1->node(key));
    }
    // Counts every row for the post, including rows whose department no longer exists. P9
    // therefore counts 1 under the seed even though its list is empty.
    int rows(const QString& post)
    {
        return env.count("SELECT 部门编号 FROM 报销部门设置 WHERE 岗位编号 = ?", {post});
    }
    // The post's departments in the order they were given.
    QString departments(const QString& post)
    {
        // For P3 under the seed this gives "2,1101". A post with no rows gives a null value, which
        // toString turns into an empty string.
        return env.value("SELECT group_concat(部门编号, ',') FROM (SELECT 部门编号 FROM 报销部门设置 "
                         "WHERE 岗位编号 = ? ORDER BY ID)",
                         {post})
            .toString();
    }
    // The post's 非本部门制单 value, 1 while it is a preparer. A post that is not stored gives an
    // invalid value, which toInt reads as 0.
    int flag(const QString& post)
    {
        return env.value("SELECT 非本部门制单 FROM 岗位信息new WHERE 岗位代号 = ?", {post}).toInt();
    }
};

} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows for the slot of the same
// name without the suffix, and QTest runs that slot once per row.
class TestPreparerWindow : public QObject {
    Q_OBJECT
private slots:
    void loadListsPreparersAndTree();
    void departmentClickLoadsPostsOnce();
    void clickOnDepartmentSelectedAtLoadLoadsItsPosts();
    void choosingPreparerListsDepartments();
    void addDepartment_data();
    void addDepartment();
    void removeDepartment_data();
    void removeDepartment();
    void addPreparer_data();
    void addPreparer();
    void removePreparer();
    void removePreparerIsAllOrNothing();
    void databaseErrorShowsBoxAndKeepsWindow();
    void arrowKeyInPreparersChoosesAsTheMouseDoes();
    void arrowKeyInDepartmentsMovesTheSelection();
    void changesKeepTheOtherUsersChange_data();
    void changesKeepTheOtherUsersChange();
};

void TestPreparerWindow::loadListsPreparersAndTree()
{
    Fixture f;
    // Ended posts with the flag are listed too, in order of post code.
    QCOMPARE(f.comboTexts(), QStringList({"11 财务部-主管", "1 总部-旧岗"}));
    // comboCode returns the post code behind an entry, so the combo's text and its codes are
    // checked separately.
    QCOMPARE(f.w->comboCode(0), QStringLiteral("P3"));
    // No preparer is chosen after the load, so the department list starts empty until a choice
    // calls Combo1_Click.
    QCOMPARE(f.w->Combo1->currentIndex(), -1);
    QCOMPARE(f.w->List1->model()->rowCount(), 0);
    // Departments in the order of 序号, every node with image 1.
    QCOMPARE(f.w->TreeView1->topLevelItemCount(), 2);
    QCOMPARE(f.w->TreeView1->topLevelItem(0)->text(0), QStringLiteral("2 管理处"));
    QCOMPARE(f.w->TreeView1->topLevelItem(1)->text(0), QStringLiteral("1 总部"));
    for (QTreeWidgetItem* node : f.w->TreeView1->nodesInOrder())
        QCOMPARE(platform::KeyedTree::image(node), 1);
    // Department keys are "$" plus the department code. The first department by 序号 is selected at
    // load, as clickOnDepartmentSelectedAtLoadLoadsItsPosts relies on.
    QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$2"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestPreparerWindow::departmentClickLoadsPostsOnce()
{
    Fixture f;
    // Post nodes are keyed "G" plus the post code. GP3 below is post P3 under department 11,
    // placed after the child department.
    f.clickNode("$11");
    QTreeWidgetItem* dept = f.w->TreeView1->node("$11");
    // Child department first, then the post; P4's category does not resolve.
    QCOMPARE(dept->childCount(), 2);
    QCOMPARE(platform::KeyedTree::key(dept->child(0)), QStringLiteral("$1101"));
    QCOMPARE(platform::KeyedTree::key(dept->child(1)), QStringLiteral("GP3"));
    QCOMPARE(dept->child(1)->text(0), QStringLiteral("主管"));
    QCOMPARE(platform::KeyedTree::image(dept->child(1)), 2);
    // The "OK" tag marks the department's posts as read. The second click below finds it and reads
    // nothing, which is why P5, stored after the first click, never shows.
    QCOMPARE(platform::KeyedTree::tag(dept), QStringLiteral("OK"));

    // P5 is stored in department 11 after its posts were loaded. The unchanged child count proves
    // the tag stops a second read.
    addPost(f.env, {"P5", "新岗", "11", "01"});
    f.clickNode("$11");
    QCOMPARE(dept->childCount(), 2);
    // A post node's click loads nothing.
    f.clickNode("GP3");
    QCOMPARE(f.w->TreeView1->node("GP3")->childCount(), 0);
    // A department without live posts is marked loaded all the same.
    f.clickNode("$1101");
    QCOMPARE(platform::KeyedTree::tag(f.w->TreeView1->node("$1101")), QStringLiteral("OK"));
}

void TestPreparerWindow::clickOnDepartmentSelectedAtLoadLoadsItsPosts()
{
    // The load selects the first department without loading its posts; the
    // user's click on it, which changes no selection, loads them.
    Fixture f;
    QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$2"));
    // This is the support clickNode on the tree widget, not Fixture::clickNode. The node is
    // already selected, so the click must load the posts without any change of selection.
    clickNode(f.w->TreeView1, f.w->TreeView1->node("$2"));
    // GP8 is a post of department 2. It appears only once the click has read that department's
    // posts.
    QVERIFY(f.w->TreeView1->contains("GP8"));
    QCOMPARE(platform::KeyedTree::tag(f.w->TreeView1->node("$2")), QStringLiteral("OK"));
}

void TestPreparerWindow::choosingPreparerListsDepartments()
{
    Fixture f;
    f.choosePreparer("P3");
    QCOMPARE(f.listTexts(), QStringList({"2 管理处", "1101 核算组"}));
    // listCode gives the department code behind a list entry, and the entry's text is the code
    // followed by the name.
    QCOMPARE(f.w->listCode(1), QStringLiteral("1101"));
    // A row whose department is gone is not listed.
    f.choosePreparer("P9");
    QCOMPARE(f.w->List1->model()->rowCount(), 0);
    // With no entry chosen, the handler must leave the department list empty rather than keep the
    // previous preparer's entries.
    f.w->Combo1->setCurrentIndex(-1);
    f.w->Combo1_Click();
    QCOMPARE(f.w->List1->model()->rowCount(), 0);
}

void TestPreparerWindow::addDepartment_data()
{
    // Each row gives the preparer chosen (empty for none), the tree node selected, the answers
    // queued, the box texts in order, P3's row count after, the list after, the entry selected
    // after, and SQL the other user runs after the list was read.
    QTest::addColumn<QString>("preparer");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<int>("rowsAfter");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("otherUser"); // the other user's write after the list was read

    // One Yes stores 1 总部 as P3's third row. The list gains it at the end and selects it.
    QTest::newRow("added") << "P3" << "$1" << QList<Answer>{Answer::Yes}
                           << QStringList{"是否要添加[1 总部]？"} << 3
                           << QStringList{"2 管理处", "1101 核算组", "1 总部"} << "1 总部" << "";
    // Not in the list the window read: the write finds it, and the list is read again.
    QTest::newRow("added by the other user meanwhile")
        << "P3" << "$1" << QList<Answer>{Answer::Yes}
        << QStringList{"是否要添加[1 总部]？", "1 总部已经在列表之中，不需要再添加"} << 3
        << QStringList{"2 管理处", "1101 核算组", "1 总部"} << "1 总部"
        << "INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P3', '1')";
    // Answering No writes nothing and selects no entry.
    QTest::newRow("answer no") << "P3" << "$1" << QList<Answer>{Answer::No}
                               << QStringList{"是否要添加[1 总部]？"} << 2
                               << QStringList{"2 管理处", "1101 核算组"} << "" << "";
    // The duplicate check comes after the confirmation, so both boxes show. The entry already
    // listed is selected.
    QTest::newRow("already listed") << "P3" << "$2" << QList<Answer>{Answer::Yes}
                                    << QStringList{"是否要添加[2 管理处]？", "2 管理处已经在列表之中，不需要再添加"}
                                    << 2 << QStringList{"2 管理处", "1101 核算组"} << "2 管理处" << "";
    // With no preparer chosen nothing is asked and nothing is listed.
    QTest::newRow("no preparer chosen") << "" << "$1" << QList<Answer>{} << QStringList{} << 2
                                        << QStringList{} << "" << "";
    // A post node is not a department, so nothing is asked and the list is unchanged.
    QTest::newRow("post node") << "P3" << "GP1" << QList<Answer>{} << QStringList{} << 2
                               << QStringList{"2 管理处", "1101 核算组"} << "" << "";
}

void TestPreparerWindow::addDepartment()
{
    QFETCH(QString, preparer);
    QFETCH(QString, node);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, boxes);
    QFETCH(int, rowsAfter);
    QFETCH(QStringList, listAfter);
    QFETCH(QString, selected);
    QFETCH(QString, otherUser);
    Fixture f;
    if (!preparer.isEmpty())
        f.choosePreparer(preparer);
    // Clicking $1 loads its posts, so GP1 exists for the post-node row. selectNode then moves the
    // selection to the row's node.
    f.clickNode("$1");
    f.selectNode(node);
    for (Answer a : answers)
        f.ui.answers.enqueue(a);
    // The connection is opened for every row, but only a row with SQL writes through it. That
    // write lands after the window read P3's list and before Command1_Click.
    OtherUser b(f.env.databaseFile());
    if (!otherUser.isEmpty())
        b.exec(otherUser);
    f.w->Command1_Click();

    QCOMPARE(f.ui.texts(), boxes);
    if (!boxes.isEmpty()) {
        // The confirmation is always a Yes/No warning under the program's title. A second box is a
        // plain Ok notice with no icon.
        QCOMPARE(f.ui.messages.first().buttons, platform::Buttons::YesNo);
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Warning);
        QCOMPARE(f.ui.messages.first().title, platform::programTitle());
    }
    if (boxes.size() > 1) {
        QCOMPARE(f.ui.messages.last().buttons, platform::Buttons::Ok);
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::None);
    }
    QCOMPARE(f.rows("P3"), rowsAfter);
    QCOMPARE(f.listTexts(), listAfter);
    const QModelIndexList chosen = f.w->List1->selectionModel()->selectedIndexes();
    QCOMPARE(chosen.isEmpty() ? QString() : chosen.first().data().toString(), selected);
    // With three rows, exactly one row for department 1 must exist, so the other user's insert is
    // not doubled by the window's. The third entry's code is 1.
    if (rowsAfter == 3) {
        QCOMPARE(f.env.count("SELECT ID FROM 报销部门设置 WHERE 岗位编号 = 'P3' AND 部门编号 = '1'"), 1);
        QCOMPARE(f.w->listCode(2), QStringLiteral("1"));
    }
}

void TestPreparerWindow::removeDepartment_data()
{
    QTest::addColumn<int>("selectRow");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("listAfter");

    // Row 1 is 1101 核算组. Yes removes it from the list and from storage; No keeps both entries.
    QTest::newRow("removed") << 1 << Answer::Yes << QStringList{"是否取消 [1101 核算组] 非本部门设置？"}
                             << QStringList{"2 管理处"};
    QTest::newRow("answer no") << 1 << Answer::No << QStringList{"是否取消 [1101 核算组] 非本部门设置？"}
                               << QStringList{"2 管理处", "1101 核算组"};
    // Row -1 gives an invalid index, so nothing is selected and Command2_Click asks nothing.
    QTest::newRow("nothing selected") << -1 << Answer::Yes << QStringList{}
                                      << QStringList{"2 管理处", "1101 核算组"};
}

void TestPreparerWindow::removeDepartment()
{
    QFETCH(int, selectRow);
    QFETCH(Answer, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, listAfter);
    Fixture f;
    // P9 also holds 1101, so the delete must match the post as well as the department for P9's row
    // to survive.
    f.env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P9', '1101')");
    f.choosePreparer("P3");
    f.w->List1->setCurrentIndex(f.w->List1->model()->index(selectRow, 0));
    f.ui.answers.enqueue(answer);
    f.w->Command2_Click();
    QCOMPARE(f.ui.texts(), boxes);
    QCOMPARE(f.listTexts(), listAfter);
    // The stored count follows the list: 1 after a removal, 2 otherwise.
    QCOMPARE(f.rows("P3"), listAfter.size());
    // Only the chosen preparer's row goes.
    QCOMPARE(f.env.count("SELECT ID FROM 报销部门设置 WHERE 岗位编号 = 'P9' AND 部门编号 = '1101'"), 1);
}

void TestPreparerWindow::addPreparer_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("comboAfter");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("flagP1");

    // The question names the department and the post. Yes appends 1 总部-会计 after the two preparers,
    // chooses it and sets P1's flag to 1.
    QTest::newRow("added") << "GP1" << Answer::Yes
                           << QStringList{"是否要添加 [1 总部部门的会计] 为新的非本部门制单人？"}
                           << QStringList{"11 财务部-主管", "1 总部-旧岗", "1 总部-会计"} << "1 总部-会计" << 1;
    QTest::newRow("answer no") << "GP1" << Answer::No
                               << QStringList{"是否要添加 [1 总部部门的会计] 为新的非本部门制单人？"}
                               << QStringList{"11 财务部-主管", "1 总部-旧岗"} << "" << 0;
    // P3 is already a preparer. After the confirmation the refusal names the post alone, and the
    // existing entry becomes the choice.
    QTest::newRow("already a preparer") << "GP3" << Answer::Yes
                                        << QStringList{"是否要添加 [11 财务部部门的主管] 为新的非本部门制单人？",
                                                       "主管已经在列表之中，不需要再添加"}
                                        << QStringList{"11 财务部-主管", "1 总部-旧岗"} << "11 财务部-主管" << 0;
    // A department node is not a post, so nothing is asked.
    QTest::newRow("department node") << "$1" << Answer::Yes << QStringList{}
                                     << QStringList{"11 财务部-主管", "1 总部-旧岗"} << "" << 0;
}

void TestPreparerWindow::addPreparer()
{
    QFETCH(QString, node);
    QFETCH(Answer, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, comboAfter);
    QFETCH(QString, selected);
    QFETCH(int, flagP1);
    Fixture f;
    // Both departments are clicked so that GP1 (under 1) and GP3 (under 11) exist as nodes for
    // selectNode.
    f.clickNode("$1");
    f.clickNode("$11");
    f.selectNode(node);
    f.ui.answers.enqueue(answer);
    f.w->Command3_Click();
    QCOMPARE(f.ui.texts(), boxes);
    QCOMPARE(f.comboTexts(), comboAfter);
    QCOMPARE(f.w->Combo1->currentIndex() < 0 ? QString() : f.w->Combo1->currentText(), selected);
    QCOMPARE(f.flag("P1"), flagP1);
    // The chosen preparer's departments are shown.
    if (selected == "11 财务部-主管")
        QCOMPARE(f.listTexts(), QStringList({"2 管理处", "1101 核算组"}));
    // The new preparer is the third entry, backed by P1, and has no departments yet.
    if (selected == "1 总部-会计") {
        QCOMPARE(f.w->comboCode(2), QStringLiteral("P1"));
        QCOMPARE(f.w->List1->model()->rowCount(), 0);
    }
}

void TestPreparerWindow::removePreparer()
{
    Fixture f;
    // P9 gets a second row so the removal is shown to touch P3 only: P9 still counts 2 afterwards.
    f.env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P9', '2')");
    f.choosePreparer("P3");
    // Answering No must keep both P3 rows and its flag.
    f.ui.answers.enqueue(Answer::No);
    f.w->Command4_Click();
    QCOMPARE(f.rows("P3"), 2);
    QCOMPARE(f.flag("P3"), 1);

    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command4_Click();
    QCOMPARE(f.ui.texts(), QStringList({"是否删除 [11 财务部-主管] 非本部门制单人？"}));
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::Warning);
    // Yes deletes all of P3's department rows and clears its flag. The combo is read again without
    // P3, with no entry chosen and an empty list.
    QCOMPARE(f.rows("P3"), 0);
    QCOMPARE(f.flag("P3"), 0);
    QCOMPARE(f.rows("P9"), 2);
    QCOMPARE(f.comboTexts(), QStringList({"1 总部-旧岗"}));
    QCOMPARE(f.w->Combo1->currentIndex(), -1);
    QCOMPARE(f.w->List1->model()->rowCount(), 0);

    // Nothing chosen: nothing asked.
    f.ui.clear();
    // With no preparer chosen the button shows no box at all.
    f.w->Command4_Click();
    QVERIFY(f.ui.messages.isEmpty());
}

void TestPreparerWindow::removePreparerIsAllOrNothing()
{
    Fixture f;
    // The trigger aborts any update of 岗位信息new, so clearing the flag fails. Whatever order the
    // window runs the row delete and the flag update in, the rows must still be stored afterwards.
    f.env.exec("CREATE TRIGGER refuse_flag BEFORE UPDATE ON 岗位信息new "
               "BEGIN SELECT RAISE(ABORT, 'flag refused'); END");
    f.choosePreparer("P3");
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command4_Click();
    // Two boxes: the confirmation, then the error box, which starts with 错误号： and carries the
    // database's message.
    QCOMPARE(f.ui.messages.size(), 2);
    QVERIFY(f.ui.lastText().startsWith("错误号："));
    QVERIFY(f.ui.lastText().contains("flag refused"));
    // The departments are kept with the flag, and the window still shows them.
    QCOMPARE(f.rows("P3"), 2);
    QCOMPARE(f.flag("P3"), 1);
    QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("11 财务部-主管"));
    QCOMPARE(f.w->List1->model()->rowCount(), 2);
}

void TestPreparerWindow::databaseErrorShowsBoxAndKeepsWindow()
{
    Fixture f;
    f.choosePreparer("P3");
    // The table is dropped after the list was read, so the window still shows P3's departments and
    // only the write fails.
    f.env.exec("DROP TABLE 报销部门设置");
    f.selectNode("$1");
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command1_Click();
    QCOMPARE(f.ui.messages.size(), 2);
    QVERIFY(f.ui.lastText().startsWith("错误号："));
    // After the failure the list still shows what was read before.
    QCOMPARE(f.listTexts(), QStringList({"2 管理处", "1101 核算组"}));
    // The window goes on working.
    f.ui.clear();
    f.clickNode("$2");
    // Department 2 has one post, GP8, which loads without a box. The failure left the window
    // usable.
    QCOMPARE(f.w->TreeView1->node("$2")->childCount(), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

// Combo1 lists the departments of the entry an arrow key moves to, as a
// choice with the mouse does: >> and 删除非本部门制单人 act on that preparer.
void TestPreparerWindow::arrowKeyInPreparersChoosesAsTheMouseDoes()
{
    Fixture f;
    f.env.exec("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES ('P9', '2')");
    // chooseEntry picks entry 0 as a user would. P9 has row 2 besides the missing X.
    chooseEntry(f.w->Combo1, 0);
    QCOMPARE(f.listTexts(), QStringList({"2 管理处", "1101 核算组"}));
    pressKey(f.w->Combo1, Qt::Key_Down);
    QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("1 总部-旧岗"));
    // The key press moves to P9, and the list shows only 2, because X has no department.
    QCOMPARE(f.listTexts(), QStringList({"2 管理处"}));

    f.clickNode("$1");
    f.ui.answers.enqueue(Answer::Yes);
    // The button's click, not the handler, adds 1 总部 to P9: X, 2 and 1 give 3 rows, while P3 keeps
    // 2.
    f.w->Command1->click();
    QCOMPARE(f.rows("P9"), 3);
    QCOMPARE(f.rows("P3"), 2);

    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    // Removal acts on P9, the entry the key moved to. P3's rows and flag are untouched.
    f.w->Command4->click();
    QCOMPARE(f.ui.texts(), QStringList({"是否删除 [1 总部-旧岗] 非本部门制单人？"}));
    QCOMPARE(f.rows("P9"), 0);
    QCOMPARE(f.flag("P9"), 0);
    QCOMPARE(f.rows("P3"), 2);
    QCOMPARE(f.flag("P3"), 1);
    QCOMPARE(f.comboTexts(), QStringList({"11 财务部-主管"}));
}

// The department list has no editor: << acts on the entry selected, the one
// an arrow key moved to.
void TestPreparerWindow::arrowKeyInDepartmentsMovesTheSelection()
{
    Fixture f;
    f.choosePreparer("P3");
    // Row 0 is clicked and the down key moves the selection to row 1, 1101 核算组, which 取消 then
    // removes.
    clickEntry(f.w->List1, 0);
    pressKey(f.w->List1, Qt::Key_Down);
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command2->click();
    QCOMPARE(f.ui.texts(), QStringList({"是否取消 [1101 核算组] 非本部门设置？"}));
    QCOMPARE(f.listTexts(), QStringList({"2 管理处"}));
    // Only department 2 remains stored for P3.
    QCOMPARE(f.env.value("SELECT group_concat(部门编号, ',') FROM 报销部门设置 WHERE 岗位编号 = 'P3'").toString(),
             QStringLiteral("2"));
}

// B writes between A's read and A's change: A's change is refused with the
// stale box and writes nothing, and the window shows the tree, the preparers
// and the chosen one's departments as stored now.
void TestPreparerWindow::changesKeepTheOtherUsersChange_data()
{
    // stored is 岗位名称|职能部门代号|非本部门制单 of the post acted on, read after the click. departments is P3's
    // codes in ID order.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("otherUser");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("stored");      // the post acted on, as B left it
    QTest::addColumn<QString>("departments"); // P3's, as B left them
    QTest::addColumn<QStringList>("comboAfter");
    QTest::addColumn<QStringList>("listAfter");

    const QStringList preparers{"11 财务部-主管", "1 总部-旧岗"};
    const QStringList listed{"2 管理处", "1101 核算组"};
    // Each statement takes the row's values in order: a new value, then the post code or
    // department code.
    const QString rename = "UPDATE 岗位信息new SET 岗位名称 = ? WHERE 岗位代号 = ?";
    const QString move = "UPDATE 岗位信息new SET 职能部门代号 = ? WHERE 岗位代号 = ?";
    const QString flag = "UPDATE 岗位信息new SET 非本部门制单 = ? WHERE 岗位代号 = ?";
    const QString take = "DELETE FROM 报销部门设置 WHERE 岗位编号 = ? AND 部门编号 = ?";
    // Flagging P1, which A's tree shows.
    QTest::newRow("flag, renamed") << "flag" << rename << QVariantList{"总会计", "P1"} << "总会计|1|0" << "2,1101"
                                   << preparers << QStringList{};
    QTest::newRow("flag, moved") << "flag" << move << QVariantList{"2", "P1"} << "会计|2|0" << "2,1101" << preparers
                                 << QStringList{};
    QTest::newRow("flag, flagged") << "flag" << flag << QVariantList{1, "P1"} << "会计|1|1" << "2,1101"
                                   << QStringList{"1 总部-会计", "11 财务部-主管", "1 总部-旧岗"} << QStringList{};
    // Removing P3, chosen with its departments listed.
    QTest::newRow("remove, renamed") << "remove" << rename << QVariantList{"主任", "P3"} << "主任|11|1" << "2,1101"
                                     << QStringList{"11 财务部-主任", "1 总部-旧岗"} << listed;
    QTest::newRow("remove, moved") << "remove" << move << QVariantList{"1", "P3"} << "主管|1|1" << "2,1101"
                                   << QStringList{"1 总部-主管", "1 总部-旧岗"} << listed;
    // B clears P3's flag: P3 leaves the combo and nothing is chosen.
    QTest::newRow("remove, no longer a preparer") << "remove" << flag << QVariantList{0, "P3"} << "主管|11|0"
                                                  << "2,1101" << QStringList{"1 总部-旧岗"} << QStringList{};
    // B's row for department 1 is shown: P3 stays chosen and lists three departments.
    QTest::newRow("remove, department given")
        << "remove" << "INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES (?, ?)" << QVariantList{"P3", "1"}
        << "主管|11|1" << "2,1101,1" << preparers << QStringList{"2 管理处", "1101 核算组", "1 总部"};
    QTest::newRow("remove, department taken")
        << "remove" << take << QVariantList{"P3", "2"} << "主管|11|1" << "1101" << preparers
        << QStringList{"1101 核算组"};
    // Giving P3 总部, taking 核算组 away.
    QTest::newRow("give, no longer a preparer") << "give" << flag << QVariantList{0, "P3"} << "主管|11|0" << "2,1101"
                                                << QStringList{"1 总部-旧岗"} << QStringList{};
    QTest::newRow("take, taken meanwhile")
        << "take" << take << QVariantList{"P3", "1101"} << "主管|11|1" << "2" << preparers
        << QStringList{"2 管理处"};
}

void TestPreparerWindow::changesKeepTheOtherUsersChange()
{
    QFETCH(QString, action);
    QFETCH(QString, otherUser);
    QFETCH(QVariantList, values);
    QFETCH(QString, stored);
    QFETCH(QString, departments);
    QFETCH(QStringList, comboAfter);
    QFETCH(QStringList, listAfter);
    Fixture f;
    // Only flag acts on P1; every other action acts on preparer P3.
    const QString post = action == "flag" ? "P1" : "P3";
    if (action == "flag") {
        // For flag, $1 is clicked so GP1 exists, then selected for Command3.
        f.clickNode("$1");
        f.selectNode("GP1");
    } else {
        f.choosePreparer("P3");
        f.selectNode("$1");
        // List row 1 is 1101 核算组, the entry Command2 removes for the take action. $1 is the tree
        // node Command1 adds for give.
        f.w->List1->setCurrentIndex(f.w->List1->model()->index(1, 0));
    }
    // The temporary connection writes once the window has read everything, and before the click.
    OtherUser(f.env.databaseFile()).exec(otherUser, values);
    f.ui.answers.enqueue(Answer::Yes);
    // Maps each action to its confirmation text and the button that starts it. The Yes queued
    // above answers that box.
    const QMap<QString, std::pair<QString, QPushButton*>> acts{
        {"flag", {"是否要添加 [1 总部部门的会计] 为新的非本部门制单人？", f.w->Command3}},
        {"remove", {"是否删除 [11 财务部-主管] 非本部门制单人？", f.w->Command4}},
        {"give", {"是否要添加[1 总部]？", f.w->Command1}},
        {"take", {"是否取消 [1101 核算组] 非本部门设置？", f.w->Command2}},
    };
    acts.value(action).second->click();

    // Every row ends with the same two boxes: the confirmation, then the stale-record refusal.
    QCOMPARE(f.ui.texts(), (QStringList{acts.value(action).first, kStale}));
    QCOMPARE(f.env.value("SELECT 岗位名称 || '|' || 职能部门代号 || '|' || 非本部门制单 FROM 岗位信息new "
                         "WHERE 岗位代号 = ?",
                         {post})
                 .toString(),
             stored);
    QCOMPARE(f.departments("P3"), departments);
    QCOMPARE(f.comboTexts(), comboAfter);
    // The preparer stays chosen while it is one.
    QCOMPARE(f.listTexts(), listAfter);
    // A preparer stays chosen only for P3's actions, and only while P3 still lists departments. In
    // the flag rows no preparer was chosen to begin with.
    QCOMPARE(f.w->Combo1->currentIndex() >= 0, action != "flag" && !listAfter.isEmpty());
    // The tree is read again: its posts load on the next click.
    QVERIFY(!f.w->TreeView1->contains("GP1"));
    // Only remove rows where P3 is still a preparer go on to a second removal.
    if (action != "remove" || listAfter.isEmpty())
        return;
    // Chosen again as now stored, the preparer goes.
    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command4->click();
    // Now the window holds the rows as stored, so the single confirmation is followed by a removal
    // of all P3 rows and its flag.
    QCOMPARE(f.ui.messages.size(), 1);
    QCOMPARE(f.rows("P3"), 0);
    QCOMPARE(f.flag("P3"), 0);
}

QTEST_MAIN(TestPreparerWindow)
#include "tst_preparer_window.moc"
