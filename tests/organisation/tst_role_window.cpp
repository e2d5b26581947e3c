/*
 * Tests for the frmRole window over the demo organisation. The window has three panels: the group
 * list with its code, name, description and level fields; the catalogue tree, whose ticks write
 * GroupPrivilege grants for the selected group; and the department tree, from which posts go into
 * the group's post list, saved to 岗位权限设置. Each test builds a fresh Fixture, acts through handlers,
 * button clicks, key presses or context-menu events with box answers queued beforehand, then
 * compares the widgets with rows read back. OtherUser writes through a second connection, before
 * an action or as the window's write begins, to show stale writes refused with kStale and followed
 * by a reload.
 */
#include "organisation/role_window.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

using namespace testing;
using organisation::frmRole;
using platform::Answer;
using platform::KeyedTree;

namespace {

// The window over the demo organisation, loaded, operated by "9001".
struct Fixture : WindowFixture<frmRole> {
    // The seed defaults to demoData. A test passing its own lambda gets only what that lambda
    // stores, unless it calls demoData itself, as aCodeStoredPastItsRuleKeepsTheGroupSavable does.
    explicit Fixture(const Seed& seed = demoData) : WindowFixture(seed, {QStringLiteral("9001")}) {}
    // Finds the row by the code's position in GroupIDs, which the tests expect to follow List1's
    // rows. Setting the current index is enough to show the group. An unknown code gives index -1,
    // an invalid index.
    void selectGroup(const QString& code)
    {
        w->List1->setCurrentIndex(w->List1->model()->index(int(w->GroupIDs().indexOf(code)), 0));
    }
    // 添加 of post G006, under department 1102 in the tree.
    void addPostG006()
    {
        w->TreeView2_NodeClick(w->TreeView2->node("$1102"));
        w->TreeView2->selectNode(w->TreeView2->node("GG006"));
        w->Command5_Click();
    }
    // 取消 on the first entry until the post list is empty.
    void cancelEveryPost()
    {
        while (w->List3->model()->rowCount()) {
            w->List3->setCurrentIndex(w->List3->model()->index(0, 0));
            w->Command6_Click();
        }
    }
};

// Sorted, so comparisons do not depend on the tree's order.
QStringList tickedNames(const frmRole& w)
{
    QStringList out = checkedTexts(w.TreeView1);
    out.sort();
    return out;
}

// A missing entry fails the test with its text, and the helper returns before changing anything.
// The window's reaction to the state change is what writes or refuses the grant.
void tick(frmRole& w, const QString& text, bool on)
{
    QTreeWidgetItem* n = w.catalogueNode(text);
    QVERIFY2(n, qPrintable(text));
    n->setCheckState(0, on ? Qt::Checked : Qt::Unchecked); // as the user's click does
}

// The user's right-click on a node of the catalogue.
void rightClick(frmRole& w, QTreeWidgetItem* node)
{
    for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    w.TreeView1->scrollToItem(node);
    const QPoint at = w.TreeView1->visualItemRect(node).center();
    QWidget* viewport = w.TreeView1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
}

const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// What the user sees of a group box after pasting text into it.
QString paste(QLineEdit* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    box->paste();
    return box->text();
}

// Each emoji is one character but two UTF-16 units, so emoji(10) has length 20. The tests use this
// to show that limits count characters.
QString emoji(int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += QString::fromUtf8("😀");
    return out;
}

} // namespace

// Each private slot is one test. A slot ending in _data feeds rows to the slot of the same name,
// which QTest runs once per row.
class TestRoleWindow : public QObject {
    Q_OBJECT
private slots:
    void loadShowsThreePanels();
    void catalogueHangsItemsWithinTheirModule();
    void selectingGroupShowsItsGrantsAndPosts();
    void clickOnSelectedGroupShowsItAgain();
    void arrowKeyShowsTheGroupItMovesTo();
    void layoutFollowsWindowSize();
    void catalogueScrollsSidewaysForLongEntries();
    void saveGroup_data();
    void saveGroup();
    void levelShownAsStored_data();
    void levelShownAsStored();
    void editOfVanishedGroupSaysSoAndReloads();
    void aCodeStoredPastItsRuleKeepsTheGroupSavable();
    void editKeepsTheOtherUsersChange_data();
    void editKeepsTheOtherUsersChange();
    void deleteOfAChangedGroupIsRefused();
    void keyTakenBetweenCheckAndWrite_data();
    void keyTakenBetweenCheckAndWrite();
    void pastedCodeCountsCharacters_data();
    void pastedCodeCountsCharacters();
    void labelsShowTextAsItIs();
    void deleteGroup();
    void deleteRefusals();
    void grantUpsert();
    void failedGrantWriteLeavesMarkAsStored_data();
    void failedGrantWriteLeavesMarkAsStored();
    void grantForAGroupDeletedMeanwhile_data();
    void grantForAGroupDeletedMeanwhile();
    void noGrantWithoutGroupOrInNewMode();
    void grantTicksOnlyItemOfItsModule();
    void catalogueAdds_data();
    void catalogueAdds();
    void catalogueNameTakenMeanwhile_data();
    void catalogueNameTakenMeanwhile();
    void catalogueDelete();
    void catalogueRename();
    void inPlaceEditAsksTwice();
    void catalogueEntryChangedByTheOtherUser_data();
    void catalogueEntryChangedByTheOtherUser();
    void catalogueEntryRenamedTwiceThenDeleted();
    void menuEntryOpensWindow();
    void postListEditAndSave();
    void postCancelSelectsTheEntryInItsPlace_data();
    void postCancelSelectsTheEntryInItsPlace();
    void addedPostKeepsNameWithBlank();
    void postSaveWritesNothingWithoutGroup();
    void postSaveKeepsTheOtherUsersChange_data();
    void postSaveKeepsTheOtherUsersChange();
    void locateByHolder_data();
    void locateByHolder();
    void entryPadding();
    void dbErrorShowsBoxAndWindowStays();
    void catalogueFailureStillLoadsGroupsAndTree();
    void failedGroupReadLeavesNoGroupToActOn();
    void grantGivenHereEnablesEntryAtNextLogin();
};

void TestRoleWindow::loadShowsThreePanels()
{
    Fixture f;
    frmRole& w = *f.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("组策略设置"));
    // Entries are the code, a blank and the name. GroupIDs holds the codes in the same order.
    QCOMPARE(itemTexts(w.List1), (QStringList{"ADMIN 系统管理员组", "CW 财务设置组"}));
    QCOMPARE(w.GroupIDs(), (QStringList{"ADMIN", "CW"}));
    QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
    // In browse mode the code box is locked and the first button offers 新增.
    QVERIFY(!w.Text1->isEnabled());
    // Modules in order of their text, each with its items.
    QCOMPARE(w.TreeView1->topLevelItemCount(), 2);
    QCOMPARE(w.TreeView1->topLevelItem(0)->text(0), QStringLiteral("报销系统"));
    QCOMPARE(w.TreeView1->topLevelItem(1)->text(0), QStringLiteral("系统设置"));
    // Items hang under their parent item, not only under the module: 票据类型设置 sits below 基础信息设置.
    QCOMPARE(w.catalogueNode("票据类型设置")->parent(), w.catalogueNode("基础信息设置"));
    QCOMPARE(w.catalogueNode("注销")->parent(), w.catalogueNode("退出系统"));
    QVERIFY(tickedNames(w).isEmpty());
    // Departments only, first one selected, no posts loaded.
    QCOMPARE(w.TreeView2->selectedKey(), QStringLiteral("$1"));
    QVERIFY(!w.TreeView2->contains("GG001"));
    QVERIFY(w.List3->model()->rowCount() == 0);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestRoleWindow::catalogueHangsItemsWithinTheirModule()
{
    // Two modules with an item "设置" each; a sub-item whose parent name is
    // only found in the other module; an item whose parent is unknown.
    Fixture f([](TestEnv& env) {
        env.exec("INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) VALUES "
                 "('A', 'A', NULL, 'A'), ('B', 'B', NULL, 'B'), ('设置', '设置', 'A', 'A'), ('设置', '设置', 'B', 'B'), "
                 "('子项', '子项', '设置', 'B'), ('孤项', '孤项', '无此项', 'A'), ('自身', '自身', '自身', 'A')");
    });
    QVERIFY(f.ui.messages.isEmpty());
    // treeOutline prefixes one dash per level. 子项 hangs under B's 设置 because its parent name is
    // looked up within module B. 孤项, with an unknown parent, and 自身, its own parent, end up at the
    // top level.
    QCOMPARE(treeOutline(f.w->TreeView1), (QStringList{"A", "-设置", "B", "-设置", "--子项", "孤项", "自身"}));
}

void TestRoleWindow::selectingGroupShowsItsGrantsAndPosts()
{
    Fixture f;
    frmRole& w = *f.w;
    // An ended post stays listed; a refused row and a vanished post do not.
    f.env.exec("UPDATE 岗位信息new SET 终止日期 = '2020-01-01' WHERE 岗位代号 = 'G002'");
    // The G004 row has 授权 0 and G999 is not stored as a post, so neither reaches the list, which
    // stays at two entries.
    f.env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'G004', 0), ('CW', 'G999', 1)");
    f.selectGroup("CW");
    QCOMPARE(w.Text1->text(), QStringLiteral("CW"));
    QCOMPARE(w.Text2->text(), QStringLiteral("财务设置组"));
    QCOMPARE(w.Text3->toPlainText(), QStringLiteral("会计科目与收费项目"));
    QCOMPARE(w.Text4->text(), QStringLiteral("2"));
    QCOMPARE(tickedNames(w), (QStringList{"会计科目类别设置", "会计科目设置", "基础信息设置", "报销单录入",
                                          "收费方式设置", "收费项目设置"}));
    QStringList codes;
    for (const QString& t : itemTexts(w.List3))
        codes << t.section(' ', 0, 0) + "|" + t.section(QStringLiteral("·"), 1);
    QCOMPARE(codes, (QStringList{"G002|李娜", "G003|陈静"}));
    // Another group replaces ticks and posts.
    f.selectGroup("ADMIN");
    QVERIFY(!tickedNames(w).contains("报销单录入"));
    QCOMPARE(w.List3->model()->rowCount(), 1);
}

void TestRoleWindow::clickOnSelectedGroupShowsItAgain()
{
    Fixture f;
    frmRole& w = *f.w;
    // The row of CW in the list, found through GroupIDs as selectGroup does.
    const int cw = int(w.GroupIDs().indexOf("CW"));
    clickEntry(w.List1, cw);
    QCOMPARE(w.Text2->text(), QStringLiteral("财务设置组"));
    // Browse mode: a click on the selected group shows its stored values again.
    w.Text2->setText("改过的名称");
    clickEntry(w.List1, cw);
    QCOMPARE(w.Text2->text(), QStringLiteral("财务设置组"));

    // New mode: the click shows the group and the window stays in new mode,
    // so 确定 refuses the group's code instead of inserting what was typed.
    w.Command1->click();
    w.Text1->setText("N9");
    w.Text2->setText("新组");
    w.Text4->setText("1");
    clickEntry(w.List1, cw);
    QCOMPARE(w.Text1->text(), QStringLiteral("CW"));
    QCOMPARE(w.Text2->text(), QStringLiteral("财务设置组"));
    QCOMPARE(w.Command1->text(), QStringLiteral("取消"));
    QVERIFY(!w.Command3->text().isEmpty());
    // 确定 in new mode with CW's code is refused as taken. No group is inserted and the list keeps
    // two rows.
    w.Command2->click();
    QCOMPARE(f.ui.texts(), QStringList{"编号已存在,不能重复！"});
    QCOMPARE(f.count("SELECT * FROM [Group]"), 2);
    QCOMPARE(w.List1->model()->rowCount(), 2);
    // 删除 is still refused: the mode did not change.
    f.ui.clear();
    w.Command3->click();
    QCOMPARE(f.ui.texts(), QStringList{"现在正处于新增模式不能删除"});
}

// The group list loads the group an arrow key moves to, as a click does:
// 确定, the posts' 保存 and 删除 act on that group, the one the fields show.
void TestRoleWindow::arrowKeyShowsTheGroupItMovesTo()
{
    Fixture f;
    frmRole& w = *f.w;
    // Snapshots of every group and every post assignment, compared after saving to prove the saves
    // change nothing but the operator.
    const QString groupsSql = QStringLiteral(
        "SELECT group_concat(g, ',') FROM (SELECT GroupID || '|' || GroupName || '|' || COALESCE(Memo, '') || '|' "
        "|| FileLevel AS g FROM [Group] ORDER BY GroupID)");
    const QString postsSql = QStringLiteral(
        "SELECT group_concat(p, ',') FROM (SELECT 组代号 || '|' || 岗位代号 AS p FROM 岗位权限设置 "
        "ORDER BY 组代号, 岗位代号)");
    const QString groups = f.value(groupsSql).toString();
    const QString posts = f.value(postsSql).toString();
    clickEntry(w.List1, int(w.GroupIDs().indexOf("ADMIN")));
    QCOMPARE(w.Text1->text(), QStringLiteral("ADMIN"));
    pressKey(w.List1, Qt::Key_Down);
    QCOMPARE(w.selectedGroupId(), QStringLiteral("CW"));
    QCOMPARE(w.Text2->text(), QStringLiteral("财务设置组"));
    QCOMPARE(w.List3->model()->rowCount(), 2);

    // 确定 saves the group as shown and the posts' 保存 saves its list. Both must act on CW, the group
    // the key moved to.
    w.Command2->click();
    w.Command7->click();
    QCOMPARE(f.ui.texts(), QStringList{"修改成功"});
    QCOMPARE(f.value(groupsSql).toString(), groups);
    QCOMPARE(f.value(postsSql).toString(), posts);
    // The save records the operator's code, 9001, on the group even though no value changed.
    QCOMPARE(f.value("SELECT CzyDH FROM [Group] WHERE GroupID = 'CW'").toString(), QStringLiteral("9001"));

    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    // 删除 asks with CW's name and deletes only CW.
    w.Command3->click();
    QCOMPARE(f.ui.texts(), QStringList{"是否需要删除组策略：财务设置组"});
    QCOMPARE(f.value("SELECT group_concat(GroupID, ',') FROM [Group]").toString(), QStringLiteral("ADMIN"));
    QCOMPARE(itemTexts(w.List1), QStringList{"ADMIN 系统管理员组"});
}

void TestRoleWindow::layoutFollowsWindowSize()
{
    Fixture f;
    frmRole& w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Resizes and checks the layout rules at one size. Frame1 holds the groups and Frame2 the
    // posts, judging by the widgets the checks place inside them.
    const auto check = [&](int width, int height) {
        w.resize(width, height);
        const int bar = w.StatusBar2->height();
        // The status bar along the bottom; the panels above it.
        QCOMPARE(w.StatusBar2->geometry().bottom(), height - 1);
        QCOMPARE(w.StatusBar2->width(), width);
        QVERIFY(w.Frame1->geometry().bottom() < height - bar);
        QCOMPARE(w.Frame2->height(), w.Frame1->height());
        // The catalogue takes the width the two panels leave, and the posts
        // panel starts at its right edge.
        QCOMPARE(w.TreeView1->width(), width - w.Frame1->width() - w.Frame2->width());
        QCOMPARE(w.Frame2->x(), w.TreeView1->geometry().right() + 1);
        // The fields and the button strip sit below their lists, inside their frames.
        QCOMPARE(w.Picture1->y(), w.List1->geometry().bottom() + 1);
        QVERIFY(w.Picture1->geometry().bottom() < w.Frame1->height());
        QVERIFY(w.List3->y() > w.TreeView2->geometry().bottom());
        QVERIFY(w.Picture2->y() > w.List3->geometry().bottom());
        QVERIFY(w.Picture2->geometry().bottom() < w.Frame2->height());
    };
    // The designed size first, then a larger one; both must satisfy every rule.
    check(1016, 741);
    check(1200, 900);
    // Too narrow for both panels: the catalogue keeps its last width.
    const int lastWidth = w.TreeView1->width();
    w.resize(700, 900);
    QCOMPARE(w.TreeView1->width(), lastWidth);
    QCOMPARE(w.Frame2->x(), w.TreeView1->geometry().right() + 1);
}

void TestRoleWindow::catalogueScrollsSidewaysForLongEntries()
{
    Fixture f;
    frmRole& w = *f.w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.size(), QSize(1016, 741)); // the designed size
    w.TreeView1->expandAll();
    QTreeWidgetItem* node = w.catalogueNode("开票部门对应停车场标识设置");
    QVERIFY(node);
    QScrollBar* bar = w.TreeView1->horizontalScrollBar();
    // QTRY_VERIFY waits for the scrollbar's range, which is set only once the expanded tree has
    // been laid out.
    QTRY_VERIFY(bar->maximum() > 0);
    // The entry has room for its tick box and its whole text, and scrolled
    // to the right all of it is in view.
    bar->setValue(bar->maximum());
    const QRect entry = w.TreeView1->visualItemRect(node);
    const int textWidth = w.TreeView1->fontMetrics().horizontalAdvance(node->text(0));
    // 16 pixels are allowed for the tick box beside the text. The message reports both widths if
    // the check fails.
    QVERIFY2(entry.width() >= textWidth + 16, qPrintable(QString("%1 for %2").arg(entry.width()).arg(textWidth)));
    QVERIFY(entry.left() >= 0);
    QVERIFY(entry.right() < w.TreeView1->viewport()->width());
}

void TestRoleWindow::saveGroup_data()
{
    // select names a group chosen before, or is empty. stored is the FileLevel expected in the new
    // or edited row, and 0 means nothing was written.
    QTest::addColumn<QString>("select");  // group selected before, or empty
    QTest::addColumn<bool>("newMode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("message"); // the box shown, or empty
    QTest::addColumn<double>("stored");   // FileLevel written, or 0 for no write

    // Code, name and level are checked in this order, each refusal showing one information box
    // titled 提示.
    QTest::newRow("empty code") << "" << true << "" << "组" << "1" << "编号不能为空!" << 0.0;
    QTest::newRow("blank code") << "" << true << "   " << "组" << "1" << "编号不能为空!" << 0.0;
    // Codes are limited to 10 characters: 11 letters are refused, 10 are stored.
    QTest::newRow("11 characters") << "" << true << "ABCDEFGHIJK" << "组" << "1"
                                   << "类别编号不能超过10个字符" << 0.0;
    QTest::newRow("10 characters") << "" << true << "ABCDEFGHIJ" << "组" << "1" << "" << 1.0;
    QTest::newRow("empty name") << "" << true << "N1" << "" << "1" << "名称不能为空!" << 0.0;
    QTest::newRow("empty level") << "" << true << "N1" << "组" << "" << "文件级别不能为空!" << 0.0;
    // The code is checked against the stored groups even when the group with that code is the one
    // shown.
    QTest::newRow("code taken") << "" << true << "CW" << "组" << "1" << "编号已存在,不能重复！" << 0.0;
    QTest::newRow("code taken while a group is shown") << "CW" << true << "CW" << "组" << "1"
                                                       << "编号已存在,不能重复！" << 0.0;
    QTest::newRow("name taken") << "" << true << "N1" << "财务设置组" << "1" << "名称已存在,不能重复！" << 0.0;
    // Blanks around the code and name are trimmed before storing. A level of 0 is stored as 1.
    QTest::newRow("level 0 stores 1") << "" << true << " N1 " << " 新组 " << "0" << "" << 1.0;
    QTest::newRow("level 0.0 stores 1") << "" << true << "N1" << "新组" << "0.0" << "" << 1.0;
    QTest::newRow("level text stores 1") << "" << true << "N1" << "新组" << "abc" << "" << 1.0;
    QTest::newRow("level 2.5") << "" << true << "N1" << "新组" << "2.5" << "" << 2.5;
    // 0.0, letters and inf all store 1. 3级 stores 3, the number before the letters, and 2.5 is
    // kept as it is.
    QTest::newRow("level 3 and letters") << "" << true << "N1" << "新组" << "3级" << "" << 3.0;
    QTest::newRow("quote in name") << "" << true << "N1" << "a'b" << "1" << "" << 1.0;
    QTest::newRow("blank name") << "" << true << "N1" << "   " << "1" << "名称不能为空!" << 0.0;
    // Ten characters of two UTF-16 units each fit the code's ten.
    QTest::newRow("10 emoji") << "" << true << emoji(10) << "组" << "1" << "" << 1.0;
    QTest::newRow("11 emoji") << "" << true << emoji(11) << "组" << "1" << "类别编号不能超过10个字符" << 0.0;
    // 1e999 is beyond any double. -1e39 is beyond the column, while 1e38 still fits and is stored
    // as is.
    QTest::newRow("level beyond any number") << "" << true << "N1" << "新组" << "1e999" << "文件级别超出范围!" << 0.0;
    QTest::newRow("level beyond the column") << "" << true << "N1" << "新组" << "-1e39" << "文件级别超出范围!" << 0.0;
    QTest::newRow("level at the column's size") << "" << true << "N1" << "新组" << "1e38" << "" << 1e38;
    QTest::newRow("level inf is no number") << "" << true << "N1" << "新组" << "inf" << "" << 1.0;
    // Editing CW to the name of ADMIN is refused. Keeping CW's own name saves and shows 修改成功.
    QTest::newRow("edit to another group's name") << "CW" << false << "CW" << "系统管理员组" << "2"
                                                  << "名称已存在,不能重复！" << 0.0;
    QTest::newRow("edit keeping own name") << "CW" << false << "CW" << "财务设置组" << "4" << "修改成功" << 4.0;
    // An edit with no group selected shows nothing and writes nothing.
    QTest::newRow("edit without a selected group") << "" << false << "CW" << "x" << "4" << "" << 0.0;
}

void TestRoleWindow::saveGroup()
{
    QFETCH(QString, select);
    QFETCH(bool, newMode);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, level);
    QFETCH(QString, message);
    QFETCH(double, stored);

    Fixture f;
    frmRole& w = *f.w;
    // Selecting first and then entering new mode leaves the group's values in the fields until the
    // row's values overwrite them.
    if (!select.isEmpty())
        f.selectGroup(select);
    if (newMode)
        w.Command1_Click();
    w.Text1->setText(code);
    w.Text2->setText(name);
    w.Text3->setPlainText(" 说明 ");
    w.Text4->setText(level);
    w.Command2_Click();

    // Each row expects either no box or exactly its message.
    QCOMPARE(f.ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("提示"));
        QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    }
    const QString id = code.trimmed();
    // With stored 0 the table keeps its two groups. The mode stays as the row set it, and CW's
    // name is unchanged after a refused edit.
    if (stored == 0.0) {
        QCOMPARE(f.count("SELECT * FROM [Group]"), 2);
        QCOMPARE(w.Command1->text(), newMode ? QStringLiteral("取消") : QStringLiteral("新增"));
        if (!newMode && !select.isEmpty())
            QCOMPARE(f.env.value("SELECT GroupName FROM [Group] WHERE GroupID = 'CW'").toString(),
                     QStringLiteral("财务设置组"));
        return;
    }
    // The row must carry the trimmed code and name, the description trimmed from " 说明 ", the
    // operator 9001 and the expected level.
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = ? AND GroupName = ? AND Memo = '说明' "
                     "AND CzyDH = '9001' AND FileLevel = ?",
                     {id, name.trimmed(), stored}),
             1);
    // updatedate is stored as text of the form yyyy/MM/dd HH:mm:ss.
    QVERIFY(QRegularExpression("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                .match(f.env.value("SELECT updatedate FROM [Group] WHERE GroupID = ?", {id}).toString())
                .hasMatch());
    QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
    QVERIFY(!w.Text1->isEnabled());
    // A new group is appended to the list and GroupIDs, and both keep the same count.
    if (newMode) {
        QCOMPARE(w.GroupIDs().last(), id);
        QCOMPARE(itemTexts(w.List1).last(), id + " " + name.trimmed());
        QCOMPARE(w.GroupIDs().size(), w.List1->model()->rowCount());
    }
}

void TestRoleWindow::levelShownAsStored_data()
{
    QTest::addColumn<QVariant>("level"); // FileLevel in the database
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("saved");   // FileLevel after 确定 without changes

    // Levels show without a trailing .0 and save back unchanged.
    QTest::newRow("whole") << QVariant(3.0) << "3" << 3.0;
    QTest::newRow("fraction") << QVariant(2.5) << "2.5" << 2.5;
    // Seven digits show in full, with no exponent.
    QTest::newRow("seven digits") << QVariant(1234567.0) << "1234567" << 1234567.0;
    QTest::newRow("long fraction") << QVariant(0.1234567) << "0.1234567" << 0.1234567;
}

void TestRoleWindow::levelShownAsStored()
{
    QFETCH(QVariant, level);
    QFETCH(QString, shown);
    QFETCH(double, saved);

    Fixture f;
    frmRole& w = *f.w;
    // The level is stored as a double, so the display rules are tested on the value the column
    // holds.
    f.env.exec("UPDATE [Group] SET FileLevel = ? WHERE GroupID = 'CW'", {level});
    f.selectGroup("CW");
    QCOMPARE(w.Text4->text(), shown);
    // Saving the group as shown keeps its level.
    w.Command2_Click();
    QCOMPARE(f.ui.texts(), QStringList{"修改成功"});
    QCOMPARE(f.env.value("SELECT FileLevel FROM [Group] WHERE GroupID = 'CW'").toDouble(), saved);
}

void TestRoleWindow::editOfVanishedGroupSaysSoAndReloads()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    // The delete comes through the test's own connection. The window still holds CW as read.
    f.env.exec("DELETE FROM [Group] WHERE GroupID = 'CW'");
    w.Text2->setText("新名称");
    w.Command2_Click();
    QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("组策略设置"));
    // After the stale box the groups are read again: CW is gone from the list and GroupIDs, and
    // the fields are cleared.
    QCOMPARE(itemTexts(w.List1), QStringList{"ADMIN 系统管理员组"});
    QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
    QCOMPARE(w.GroupIDs(), QStringList{"ADMIN"});
    QCOMPARE(f.count("SELECT * FROM [Group]"), 1);
}

// Another program stored a code longer than a code typed here may be; the
// code box is locked while the group is shown, so a change of its name
// alone is saved.
void TestRoleWindow::aCodeStoredPastItsRuleKeepsTheGroupSavable()
{
    Fixture f([](TestEnv& env) {
        demoData(env);
        // LONGGROUPCODE has 13 characters, past the 10 allowed when typing.
        env.exec("INSERT INTO [Group] (GroupID, GroupName, Memo, FileLevel) VALUES ('LONGGROUPCODE', '长编号组', '', 3)");
    });
    frmRole& w = *f.w;
    f.selectGroup("LONGGROUPCODE");
    // The code box is locked, so the length check on the code does not stop the rename.
    QVERIFY(!w.Text1->isEnabled());
    w.Text2->setText("新名称");
    w.Command2->click();
    QCOMPARE(f.ui.texts(), QStringList{"修改成功"});
    QCOMPARE(f.value("SELECT GroupName FROM [Group] WHERE GroupID = 'LONGGROUPCODE'").toString(),
             QStringLiteral("新名称"));
}

// B changes the group while A has it on screen; A changes only its level.
void TestRoleWindow::editKeepsTheOtherUsersChange_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<QString>("shown");  // name, description and level shown after
    QTest::addColumn<QString>("stored"); // the row as B left it, or empty when gone

    // shown is name|description|level as the fields show them after the refusal. stored is
    // GroupName|FileLevel concatenated, so the real level reads "2.0".
    QTest::newRow("renamed") << "UPDATE [Group] SET GroupName = '财务二组' WHERE GroupID = 'CW'"
                             << QStringList{"ADMIN 系统管理员组", "CW 财务二组"}
                             << "财务二组|会计科目与收费项目|2" << "财务二组|2.0";
    QTest::newRow("level changed") << "UPDATE [Group] SET FileLevel = 3 WHERE GroupID = 'CW'"
                                   << QStringList{"ADMIN 系统管理员组", "CW 财务设置组"}
                                   << "财务设置组|会计科目与收费项目|3" << "财务设置组|3.0";
    QTest::newRow("described") << "UPDATE [Group] SET Memo = NULL WHERE GroupID = 'CW'"
                               << QStringList{"ADMIN 系统管理员组", "CW 财务设置组"}
                               << "财务设置组||2" << "财务设置组|2.0";
    QTest::newRow("deleted") << "DELETE FROM [Group] WHERE GroupID = 'CW'"
                             << QStringList{"ADMIN 系统管理员组"} << "||" << "";
    // Deleted and made again with the same code and values: another group.
    QTest::newRow("replaced") << "UPDATE [Group] SET UniqueID = 99 WHERE GroupID = 'CW'"
                              << QStringList{"ADMIN 系统管理员组", "CW 财务设置组"}
                              << "财务设置组|会计科目与收费项目|2" << "财务设置组|2.0";
}

void TestRoleWindow::editKeepsTheOtherUsersChange()
{
    QFETCH(QString, otherUsersChange);
    QFETCH(QStringList, listAfter);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    OtherUser b(f.env.databaseFile());
    b.exec(otherUsersChange);
    // A changes only the level, yet any change by B refuses it.
    w.Text4->setText("5");
    w.Command2->click();

    QCOMPARE(f.ui.texts(), QStringList{kStale});
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("组策略设置"));
    // No group may carry A's level 5 after the refusal.
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE FileLevel = 5"), 0);
    QCOMPARE(f.value("SELECT GroupName || '|' || FileLevel FROM [Group] WHERE GroupID = 'CW'").toString(),
             stored);
    // The window shows the groups and the group as they are stored now.
    QCOMPARE(itemTexts(w.List1), listAfter);
    QCOMPARE(QStringList({w.Text2->text(), w.Text3->toPlainText(), w.Text4->text()}).join('|'), shown);
    // CW stays selected while it is stored; when deleted, nothing is selected.
    QCOMPARE(w.selectedGroupId(), stored.isEmpty() ? QString() : QStringLiteral("CW"));
    // Saved again as now shown, the change goes through.
    if (!stored.isEmpty()) {
        f.ui.clear();
        w.Text4->setText("5");
        w.Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{"修改成功"});
        QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = 'CW' AND FileLevel = 5"), 1);
    }
}

void TestRoleWindow::deleteOfAChangedGroupIsRefused()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    OtherUser b(f.env.databaseFile());
    b.exec("UPDATE [Group] SET GroupName = '财务二组' WHERE GroupID = 'CW'");
    f.ui.answers.enqueue(Answer::Yes);
    w.Command3->click();
    // The confirmation still uses the name A read. The delete then meets B's rename and is
    // refused.
    QCOMPARE(f.ui.texts(), (QStringList{"是否需要删除组策略：财务设置组", kStale}));
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = 'CW' AND GroupName = '财务二组'"), 1);
    // The refused delete keeps the group's grants as well as the group.
    QVERIFY(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW'") > 0);
    QCOMPARE(itemTexts(w.List1), (QStringList{"ADMIN 系统管理员组", "CW 财务二组"}));
    QCOMPARE(w.Text2->text(), QStringLiteral("财务二组"));
    // Shown as it is now, it can be deleted.
    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    w.Command3->click();
    // With the current name shown, the delete goes through.
    QCOMPARE(f.ui.texts(), QStringList{"是否需要删除组策略：财务二组"});
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = 'CW'"), 0);
}

// The window found the code and the name free; the other user stores one of
// them before the window's write.
void TestRoleWindow::keyTakenBetweenCheckAndWrite_data()
{
    // focus is the objectName of the widget that must have focus after the refusal: the code box
    // or the name box.
    QTest::addColumn<QString>("select"); // group edited, or empty for a new one
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("otherUsersInsert");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("stored"); // the groups afterwards, by code and name

    // The other user stores N1 under another name, so the code is taken. The table ends with the
    // three groups in UniqueID order.
    QTest::newRow("code") << "" << "N1" << "新组"
                          << "INSERT INTO [Group] (GroupID, GroupName) VALUES ('N1', '别的组')"
                          << "编号已存在,不能重复！" << "Text1" << "ADMIN 系统管理员组|CW 财务设置组|N1 别的组";
    QTest::newRow("name") << "" << "N1" << "新组"
                          << "INSERT INTO [Group] (GroupID, GroupName) VALUES ('N2', '新组')"
                          << "名称已存在,不能重复！" << "Text2" << "ADMIN 系统管理员组|CW 财务设置组|N2 新组";
    // An edit of CW to a name the other user just stored is refused the same way as a new group.
    QTest::newRow("name of an edit") << "CW" << "CW" << "新组"
                                     << "INSERT INTO [Group] (GroupID, GroupName) VALUES ('N2', '新组')"
                                     << "名称已存在,不能重复！" << "Text2"
                                     << "ADMIN 系统管理员组|CW 财务设置组|N2 新组";
}

void TestRoleWindow::keyTakenBetweenCheckAndWrite()
{
    QFETCH(QString, select);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, otherUsersInsert);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(QString, stored);
    Fixture f;
    frmRole& w = *f.w;
    // The window must be shown and active, or QApplication::focusWidget would not report the
    // widget given focus.
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (select.isEmpty()) {
        w.Command1->click();
        w.Text1->setText(code);
    } else {
        f.selectGroup(select);
    }
    w.Text2->setText(name);
    w.Text4->setText("1");
    w.Text4->setFocus();
    OtherUser b(f.env.databaseFile());
    // The other user's insert waits for the window's BEGIN IMMEDIATE, so it lands after the window
    // found the code and name free.
    b.execWhenProgramStarts("BEGIN IMMEDIATE", otherUsersInsert);
    w.Command2->click();

    // interposed confirms the other user's write happened at that point, so the test does not pass
    // on an earlier refusal.
    QVERIFY(b.interposed());
    QCOMPARE(f.ui.texts(), QStringList{message});
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("提示"));
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    // Focus moves to the field whose value was taken, not the level box focused before the click.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    QCOMPARE(f.value("SELECT group_concat(GroupID || ' ' || GroupName, '|') FROM "
                     "(SELECT GroupID, GroupName FROM [Group] ORDER BY UniqueID)").toString(),
             stored);
    // Nothing changed in the window: the typed group is still there to correct.
    QCOMPARE(w.Text2->text(), name);
    // New mode stays on after the refusal, and an edit stays in browse mode.
    QCOMPARE(w.Command1->text(), select.isEmpty() ? QStringLiteral("取消") : QStringLiteral("新增"));
}

// Characters are counted, not UTF-16 units; the save trims the blanks around.
void TestRoleWindow::pastedCodeCountsCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    // A paste longer than the column is cut: 11 emoji keep 10, which is 20 UTF-16 units.
    QTest::addColumn<QString>("stored"); // the code stored; a paste too long is cut to the column

    QTest::newRow("six emoji") << emoji(6) << emoji(6);
    QTest::newRow("ten emoji") << emoji(10) << emoji(10);
    QTest::newRow("eleven emoji: cut to ten") << emoji(11) << emoji(10);
    QTest::newRow("ten letters within blanks") << "  ABCDEFGHIJ  " << "ABCDEFGHIJ";
    QTest::newRow("eleven letters: cut to ten") << "ABCDEFGHIJK" << "ABCDEFGHIJ";
}

void TestRoleWindow::pastedCodeCountsCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    Fixture f;
    frmRole& w = *f.w;
    w.Command1->click();
    // Only the trimmed text is compared, because blanks kept by the box are trimmed on save.
    const QString shown = paste(w.Text1, pasted);
    QCOMPARE(shown.trimmed(), stored);
    w.Text2->setText("新组");
    w.Text4->setText("1");
    w.Command2->click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = ?", {stored}), 1);
    // The name and the description are held to their columns too.
    f.selectGroup("CW");
    w.Text2->clear();
    QCOMPARE(paste(w.Text2, emoji(51)), emoji(50));
    w.Text2->clear();
    QCOMPARE(paste(w.Text2, emoji(50)), emoji(50));
}

void TestRoleWindow::labelsShowTextAsItIs()
{
    Fixture f;
    // Markup in the department name must show as literal text, with the leading blank the status
    // panel adds.
    shell::currentUser().UserDeptName = "<h1><font color=red>财务部</font></h1>";
    f.w->load();
    QCOMPARE(f.w->StatusBar2->panelText(2), QStringLiteral(" <h1><font color=red>财务部</font></h1>"));
    // Every label in the window is checked, so no label turns stored text into markup.
    for (const QLabel* label : f.w->findChildren<QLabel*>())
        QCOMPARE(label->textFormat(), Qt::PlainText);
}

void TestRoleWindow::deleteGroup()
{
    Fixture f;
    frmRole& w = *f.w;
    // A third group, Z, is stored and the window reloaded, so Z moves up into CW's row after the
    // delete.
    f.env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('Z', '第三组')");
    w.load();
    f.selectGroup("CW");
    f.ui.answers.enqueue(Answer::Yes);
    w.Command3_Click();
    QCOMPARE(f.ui.texts(), QStringList{"是否需要删除组策略：财务设置组"});
    QCOMPARE(f.ui.messages[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Question);
    QCOMPARE(f.count("SELECT * FROM [Group] WHERE GroupID = 'CW'"), 0);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW'"), 0);
    // The group's post rows stay after its delete, while its grants go. ADMIN keeps its 30 grants.
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW'"), 2); // posts stay
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'ADMIN'"), 30);
    QCOMPARE(itemTexts(w.List1), (QStringList{"ADMIN 系统管理员组", "Z 第三组"}));
    QCOMPARE(w.GroupIDs(), (QStringList{"ADMIN", "Z"}));
    // After the delete nothing is selected, the fields are empty, no entry is ticked and the post
    // list is empty.
    QVERIFY(w.List1->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
    QVERIFY(tickedNames(w).isEmpty());
    QCOMPARE(w.List3->model()->rowCount(), 0);
    // The item that moved up works on its own group.
    f.selectGroup("Z");
    QCOMPARE(w.Text2->text(), QStringLiteral("第三组"));

    // A group created again with the code finds its old posts and no grants.
    w.Command1_Click();
    w.Text1->setText("CW");
    w.Text2->setText("新财务组");
    w.Text4->setText("1");
    w.Command2_Click();
    f.selectGroup("CW");
    QCOMPARE(w.List3->model()->rowCount(), 2);
    QVERIFY(tickedNames(w).isEmpty());
}

void TestRoleWindow::deleteRefusals()
{
    Fixture f;
    frmRole& w = *f.w;
    // Nothing selected: nothing happens.
    w.Command3_Click();
    QVERIFY(f.ui.messages.isEmpty());
    // Answer No keeps the group.
    f.selectGroup("CW");
    f.ui.answers.enqueue(Answer::No);
    w.Command3_Click();
    QCOMPARE(f.count("SELECT * FROM [Group]"), 2);
    // New mode refuses.
    f.ui.clear();
    w.Command1_Click();
    w.Command3_Click();
    QCOMPARE(f.ui.texts(), QStringList{"现在正处于新增模式不能删除"});
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("提示"));
    // An empty catalogue refuses.
    w.Command1_Click();
    // Leaving new mode first, then emptying ApplicationModule and reloading, gives an empty
    // catalogue. The delete is then refused with its own notice.
    f.env.exec("DELETE FROM ApplicationModule");
    w.load();
    f.selectGroup("CW");
    f.ui.clear();
    w.Command3_Click();
    QCOMPARE(f.ui.texts(), QStringList{"没有可供删除的物品类别"});
    QCOMPARE(f.count("SELECT * FROM [Group]"), 2);
}

void TestRoleWindow::grantUpsert()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    const QString rowSql = QStringLiteral(
        "SELECT * FROM GroupPrivilege WHERE GroupID = 'CW' AND FormName = '票据类型设置' AND Memo = '系统设置' "
        "AND czydh = '9001' AND Popedom = ?");
    // Tick, untick and tick again keep a single row for the entry, with Popedom 1, 0, then 1. Memo
    // carries the module 系统设置.
    tick(w, "票据类型设置", true);
    QCOMPARE(f.count(rowSql, {1}), 1);
    tick(w, "票据类型设置", false);
    QCOMPARE(f.count(rowSql, {0}), 1);
    tick(w, "票据类型设置", true);
    QCOMPARE(f.count(rowSql, {1}), 1);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE FormName = '票据类型设置' AND GroupID = 'CW'"), 1);
    // A tick on a module writes the module's own grant only.
    tick(w, "报销系统", true);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW' AND FormName = '报销系统' "
                     "AND Memo = '报销系统' AND Popedom = 1"),
             1);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestRoleWindow::failedGrantWriteLeavesMarkAsStored_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("stored"); // the group's grant before the click

    QTest::newRow("tick refused") << "票据类型设置" << false;
    QTest::newRow("untick refused") << "会计科目设置" << true;
}

void TestRoleWindow::failedGrantWriteLeavesMarkAsStored()
{
    QFETCH(QString, entry);
    QFETCH(bool, stored);
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    QCOMPARE(KeyedTree::isChecked(w.catalogueNode(entry)), stored);
    // Triggers refuse both inserts and updates, so the write fails whether a grant row exists or
    // not.
    for (const char* when : {"INSERT", "UPDATE"})
        f.exec(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON GroupPrivilege "
                              "BEGIN SELECT RAISE(ABORT, 'grant refused'); END")
                   .arg(QLatin1String(when)));
    const QString grantSql = QStringLiteral(
        "SELECT Popedom FROM GroupPrivilege WHERE GroupID = 'CW' AND FormName = ?");
    const QVariant before = f.value(grantSql, {entry});
    // 票据类型设置 has no stored grant for CW and 会计科目设置 has one; a click on either is refused.
    tick(w, entry, !stored);
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("grant refused"));
    // The mark returns to the stored state, and the stored value is the one read before the click.
    QCOMPARE(KeyedTree::isChecked(w.catalogueNode(entry)), stored);
    QCOMPARE(f.value(grantSql, {entry}), before);
    // Once the write goes through again, the same click is stored and shown.
    f.exec("DROP TRIGGER refuse_INSERT");
    f.exec("DROP TRIGGER refuse_UPDATE");
    f.ui.clear();
    tick(w, entry, !stored);
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(KeyedTree::isChecked(w.catalogueNode(entry)), !stored);
    QCOMPARE(f.value(grantSql, {entry}).toBool(), !stored);
}

void TestRoleWindow::grantForAGroupDeletedMeanwhile_data()
{
    // Uses the same entries: one stored unticked, one ticked.
    failedGrantWriteLeavesMarkAsStored_data();
}

// B deletes the group A shows, as the window's delete does: A's click
// writes no grant, and the groups are read again.
void TestRoleWindow::grantForAGroupDeletedMeanwhile()
{
    QFETCH(QString, entry);
    QFETCH(bool, stored);
    Fixture f;
    f.selectGroup("CW");
    OtherUser b(f.env.databaseFile());
    // The group and its grants are deleted, as the window's own delete does.
    b.exec("DELETE FROM [Group] WHERE GroupID = 'CW'");
    b.exec("DELETE FROM GroupPrivilege WHERE GroupID = 'CW'");
    tick(*f.w, entry, !stored);
    QCOMPARE(f.ui.texts(), QStringList{kStale});
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW'"), 0);
    // No group is shown, and no entry is ticked for one.
    QCOMPARE(f.w->GroupIDs(), QStringList{"ADMIN"});
    QVERIFY(f.w->Text1->text().isEmpty());
    QVERIFY(tickedNames(*f.w).isEmpty());
}

void TestRoleWindow::noGrantWithoutGroupOrInNewMode()
{
    Fixture f;
    frmRole& w = *f.w;
    const int before = f.count("SELECT * FROM GroupPrivilege");
    // With no group selected the tick writes nothing.
    tick(w, "票据类型设置", true); // no group selected
    f.selectGroup("CW");
    // In new mode the ticks are cleared while CW is still selected. A tick there writes nothing,
    // yet it stays shown.
    w.Command1_Click();             // new mode, CW still selected
    QVERIFY(tickedNames(w).isEmpty());
    tick(w, "印章设置", true);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege"), before);
    QVERIFY(KeyedTree::isChecked(w.catalogueNode("印章设置")));
    // Leaving new mode shows the group's grants again.
    w.Command1_Click();
    QVERIFY(!KeyedTree::isChecked(w.catalogueNode("印章设置")));
    QVERIFY(KeyedTree::isChecked(w.catalogueNode("会计科目设置")));
}

void TestRoleWindow::grantTicksOnlyItemOfItsModule()
{
    Fixture f([](TestEnv& env) {
        env.exec("INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) VALUES "
                 "('A', 'A', NULL, 'A'), ('B', 'B', NULL, 'B'), ('设置', '设置', 'A', 'A'), ('设置', '设置', 'B', 'B')");
        env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G', '组')");
        // The grant for 设置 with memo B ticks only B's item. The grant named A with memo X ticks
        // module A, and 设置 with a null memo ticks neither item.
        env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('G', '设置', 'B', 1), "
                 "('G', 'A', 'X', 1), ('G', '设置', NULL, 1)");
    });
    // Row 0 is G, the only stored group.
    f.w->List1->setCurrentIndex(f.w->List1->model()->index(0, 0));
    QList<bool> marks;
    for (QTreeWidgetItem* n : f.w->TreeView1->nodesInOrder())
        marks << KeyedTree::isChecked(n);
    // A, A/设置, B, B/设置: the module A is ticked by a grant of any memo.
    QCOMPARE(marks, (QList<bool>{true, false, false, true}));
}

void TestRoleWindow::catalogueAdds_data()
{
    // selected is the node right-clicked. module chooses a module rather than an item, and message
    // is the notice expected, or empty when the entry is added.
    QTest::addColumn<QString>("selected"); // node selected before the right-click
    QTest::addColumn<bool>("module");      // add a module (else an item)
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // notice, or empty when added

    QTest::newRow("module") << "系统设置" << true << "新模块" << "";
    // A module is refused when its name is taken by any module or item, including items of other
    // modules.
    QTest::newRow("module named like an item") << "系统设置" << true << "票据类型设置" << "票据类型设置 重复，请核对";
    QTest::newRow("module named like a module") << "系统设置" << true << "报销系统" << "报销系统 重复，请核对";
    QTest::newRow("item") << "流程设置" << false << "新流程" << "";
    QTest::newRow("item repeating its module") << "流程设置" << false << "印章设置" << "印章设置 重复，请核对";
    // An item is refused only when its own module already has the name, so 印章设置 can be added under
    // 报销系统.
    QTest::newRow("item repeating another module") << "报销系统" << false << "印章设置" << "";
    QTest::newRow("item with a quote") << "报销系统" << false << "a'b" << "";
    // The name column holds 50 characters.
    QTest::newRow("module of 50 emoji") << "系统设置" << true << emoji(50) << "";
    QTest::newRow("module of 51 characters") << "系统设置" << true << QString(51, 'M') << "名称不能超过50个字符";
    QTest::newRow("item of 51 characters") << "流程设置" << false << QString(51, 'M') << "名称不能超过50个字符";
}

void TestRoleWindow::catalogueAdds()
{
    QFETCH(QString, selected);
    QFETCH(bool, module);
    QFETCH(QString, name);
    QFETCH(QString, message);

    Fixture f;
    frmRole& w = *f.w;
    const int before = f.count("SELECT * FROM ApplicationModule");
    QTreeWidgetItem* parent = w.catalogueNode(selected);
    w.TreeView1->selectNode(parent);
    // The first Yes answers whether to add. The second answer is Yes for a module, No for an item.
    f.ui.answers << Answer::Yes << (module ? Answer::Yes : Answer::No);
    // The queued input answers the prompt for the name, whose text depends on the choice.
    f.ui.inputs << name;
    w.TreeView1_RightClick();

    QStringList expected{"是否要添加模块或菜单项？", "是否要添加模块？"};
    if (!message.isEmpty())
        expected << message;
    QCOMPARE(f.ui.texts(), expected);
    QCOMPARE(f.ui.prompts.value(0), module ? QStringLiteral("请输入模块名称") : QStringLiteral("请输入下级菜单项名称"));
    if (!message.isEmpty()) {
        QCOMPARE(f.count("SELECT * FROM ApplicationModule"), before);
        return;
    }
    // An item's Memo is its parent's module. A module's Memo is its own name.
    const QString memo = module ? name : f.env.value("SELECT Memo FROM ApplicationModule WHERE Name = ?", {selected}).toString();
    // COALESCE maps a module's null SuperiorModuleID to "-", so one comparison covers both cases.
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = ? AND ApplicationModuleID = ? AND Memo = ? "
                     "AND COALESCE(SuperiorModuleID, '-') = ?",
                     {name, name, memo, module ? QStringLiteral("-") : selected}),
             1);
    // Catalogue nodes are keyed by the stored UniqueID plus " K".
    QTreeWidgetItem* added = w.TreeView1->node(
        f.env.value("SELECT UniqueID FROM ApplicationModule WHERE Name = ? AND Memo = ?", {name, memo}).toString() + " K");
    QVERIFY(added);
    QCOMPARE(added->parent(), module ? nullptr : parent);
    QVERIFY(!KeyedTree::isChecked(added));
    QCOMPARE(w.catalogueEntry(added).memo, memo);
    // The new entry grants at once under its own name and module.
    f.selectGroup("CW");
    added->setCheckState(0, Qt::Checked);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW' AND FormName = ? AND Memo = ?", {name, memo}), 1);
}

// The other user stores an entry before this user's right-click, or as
// this user's write begins, once the window found the name free in its tree.
// A name the module already has is refused as the tree refuses it: nothing
// written, the catalogue read again with the group's ticks. Beside them, the
// duplicate the tree refuses alone and names that must be stored.
void TestRoleWindow::catalogueNameTakenMeanwhile_data()
{
    QTest::addColumn<QString>("selected"); // node right-clicked
    QTest::addColumn<bool>("module");      // add a module (else an item under the node)
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("when");     // the other user's add: "before", "write" or none
    QTest::addColumn<QVariantList>("othersRow"); // Name, ApplicationModuleID, SuperiorModuleID, Memo
    QTest::addColumn<bool>("refused");

    // The other user's row: a module, an item under 关于, an item elsewhere in module 系统设置, and an
    // item of module 报销系统.
    const QVariantList module{"验收模块", "验收模块", QVariant(), "验收模块"};
    const QVariantList itemHere{"验收菜单", "验收菜单", "关于", "系统设置"};
    const QVariantList itemElsewhereInModule{"验收菜单", "验收菜单", "退出系统", "系统设置"};
    const QVariantList itemOfOtherModule{"验收菜单", "验收菜单", "报销系统", "报销系统"};

    // A taken name is refused whether the other user stored it before the right-click or as the
    // write begins.
    QTest::newRow("module, other's module before") << "系统设置" << true << "验收模块" << "before" << module << true;
    QTest::newRow("module, other's module as the write begins")
        << "系统设置" << true << "验收模块" << "write" << module << true;
    // A module is refused even when the other user's entry of that name is an item.
    QTest::newRow("module, other's item as the write begins")
        << "系统设置" << true << "验收菜单" << "write" << itemOfOtherModule << true;
    QTest::newRow("module, other's module of another name")
        << "系统设置" << true << "验收模块二" << "write" << module << false;
    QTest::newRow("module named like one shown") << "系统设置" << true << "报销系统" << "" << QVariantList() << true;

    QTest::newRow("item, other's item before") << "关于" << false << "验收菜单" << "before" << itemHere << true;
    QTest::newRow("item, other's item as the write begins")
        << "关于" << false << "验收菜单" << "write" << itemHere << true;
    QTest::newRow("item, other's item elsewhere in the module")
        << "关于" << false << "验收菜单" << "write" << itemElsewhereInModule << true;
    // An item stored in another module leaves the name free, so both rows are stored.
    QTest::newRow("item, other's item of another module")
        << "关于" << false << "验收菜单" << "write" << itemOfOtherModule << false;
    QTest::newRow("item, other's item of another name")
        << "关于" << false << "验收菜单二" << "write" << itemHere << false;
    QTest::newRow("item named like one shown in its module")
        << "关于" << false << "印章设置" << "" << QVariantList() << true;
}

void TestRoleWindow::catalogueNameTakenMeanwhile()
{
    QFETCH(QString, selected);
    QFETCH(bool, module);
    QFETCH(QString, name);
    QFETCH(QString, when);
    QFETCH(QVariantList, othersRow);
    QFETCH(bool, refused);

    Fixture f;
    frmRole& w = *f.w;
    // The real right-click needs the tree on screen to find the node's rectangle.
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    f.selectGroup("CW");
    const QStringList ticks = tickedNames(w);
    QVERIFY(!ticks.isEmpty());
    const int rowsBefore = f.count("SELECT * FROM ApplicationModule");

    const QString othersAdd = "INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) "
                              "VALUES (?, ?, ?, ?)";
    // Depending on the row, the other user's add runs at once, when the window's write begins, or
    // not at all.
    OtherUser b(f.env.databaseFile());
    if (when == "before")
        b.exec(othersAdd, othersRow);
    else if (when == "write")
        b.execWhenProgramStarts("BEGIN IMMEDIATE", othersAdd, othersRow);

    QTreeWidgetItem* parent = w.catalogueNode(selected);
    const QString memo = w.catalogueEntry(parent).memo;
    f.ui.answers << Answer::Yes << (module ? Answer::Yes : Answer::No);
    f.ui.inputs << name;
    // The right-click goes through a context-menu event rather than TreeView1_RightClick.
    rightClick(w, parent);

    if (when == "write")
        QVERIFY(b.interposed());
    QStringList expected{"是否要添加模块或菜单项？", "是否要添加模块？"};
    if (refused)
        expected << name + " 重复，请核对";
    QCOMPARE(f.ui.texts(), expected);
    // One other user's row, if any, plus the window's own when it is not refused.
    const int othersRows = when.isEmpty() ? 0 : 1;
    QCOMPARE(f.count("SELECT * FROM ApplicationModule"), rowsBefore + othersRows + (refused ? 0 : 1));

    // The key of the most recently stored entry, the other user's after a refusal, the window's
    // otherwise.
    const QString newest = f.value("SELECT MAX(UniqueID) FROM ApplicationModule").toString() + " K";
    if (refused) {
        // The catalogue as stored now, the other user's entry in it, with the group's ticks.
        if (othersRows)
            QTRY_VERIFY(w.TreeView1->node(newest));
        QCOMPARE(tickedNames(w), ticks);
        return;
    }
    // The window's row: the name twice, the parent or "-" for a module, and the memo of its
    // module.
    QCOMPARE(f.value("SELECT Name || '|' || ApplicationModuleID || '|' || COALESCE(SuperiorModuleID, '-') || '|' "
                     "|| Memo FROM ApplicationModule WHERE UniqueID = (SELECT MAX(UniqueID) FROM ApplicationModule)")
                 .toString(),
             QStringList({name, name, module ? QString("-") : selected, module ? name : memo}).join('|'));
    QTreeWidgetItem* added = w.TreeView1->node(newest);
    QVERIFY(added);
    QCOMPARE(added->parent(), module ? nullptr : parent);
}

void TestRoleWindow::catalogueDelete()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    // An entry with sub-items is refused.
    w.TreeView1->selectNode(w.catalogueNode("基础信息设置"));
    // No to adding, Yes to deleting. The entry has sub-items, so the delete is refused.
    f.ui.answers << Answer::No << Answer::Yes;
    w.TreeView1_RightClick();
    QCOMPARE(f.ui.texts(), (QStringList{"是否要添加模块或菜单项？", "是否要删除“基础信息设置”项？",
                                        "“基础信息设置”有下级菜单项，不能删除"}));
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = '基础信息设置'"), 1);
    // Answering No to the delete question keeps the entry.
    f.ui.clear();
    w.TreeView1->selectNode(w.catalogueNode("印章设置"));
    f.ui.answers << Answer::No << Answer::No;
    w.TreeView1_RightClick();
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = '印章设置'"), 1);
    // A leaf goes; its grants stay; the reloaded tree shows no ticks.
    f.env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('CW', '印章设置', '系统设置', 1)");
    f.ui.clear();
    f.ui.answers << Answer::No << Answer::Yes;
    w.TreeView1_RightClick();
    QCOMPARE(f.ui.messages.size(), 2);
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = '印章设置'"), 0);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege WHERE GroupID = 'CW' AND FormName = '印章设置'"), 1);
    QVERIFY(!w.catalogueNode("印章设置"));
    QVERIFY(tickedNames(w).isEmpty());
    // The catalogue is read again with its nesting; no ticks show.
    QVERIFY(w.catalogueNode("票据类型设置")->parent());
}

void TestRoleWindow::catalogueRename()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    QTreeWidgetItem* node = w.catalogueNode("印章设置");
    const qint64 id = w.catalogueEntry(node).uniqueId;

    f.ui.answers << Answer::No;
    // No to the first question refuses the edit before it starts.
    QVERIFY(!w.TreeView1_BeforeLabelEdit());
    QCOMPARE(f.ui.lastText(), QStringLiteral("是否要更改菜单名称？"));

    f.ui.answers << Answer::No;
    // No to the second question keeps both the node's text and the stored name.
    QVERIFY(!w.TreeView1_AfterLabelEdit(node, "公章设置"));
    QCOMPARE(f.ui.lastText(), QStringLiteral("是否把菜单名称改成公章设置名称？"));
    QCOMPARE(node->text(0), QStringLiteral("印章设置"));
    QCOMPARE(f.env.value("SELECT Name FROM ApplicationModule WHERE UniqueID = ?", {id}).toString(),
             QStringLiteral("印章设置"));

    // Blanks are no name, and a name longer than the column is refused.
    f.ui.clear();
    // A name of blanks returns false without any box. 51 characters are refused with the length
    // notice.
    QVERIFY(!w.TreeView1_AfterLabelEdit(node, "   "));
    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(!w.TreeView1_AfterLabelEdit(node, QString(51, 'M')));
    QCOMPARE(f.ui.texts(), QStringList{"名称不能超过50个字符"});
    QCOMPARE(node->text(0), QStringLiteral("印章设置"));

    const int grants = f.count("SELECT * FROM GroupPrivilege");
    f.ui.answers << Answer::Yes;
    // Yes stores the new name in both Name and ApplicationModuleID; the quote is kept as typed.
    QVERIFY(w.TreeView1_AfterLabelEdit(node, "公'章"));
    QCOMPARE(node->text(0), QStringLiteral("公'章"));
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE UniqueID = ? AND Name = ? AND ApplicationModuleID = ?",
                     {id, "公'章", "公'章"}),
             1);
    // The rename is no tick.
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege"), grants);
}

void TestRoleWindow::inPlaceEditAsksTwice()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    w.show();
    QTreeWidgetItem* node = w.catalogueNode("印章设置");
    w.TreeView1->selectNode(node);
    const int grants = f.count("SELECT * FROM GroupPrivilege");
    // One Yes for each question that an in-place edit asks.
    f.ui.answers << Answer::Yes << Answer::Yes;
    // editItem opens the tree's own line editor, which QTRY_VERIFY waits for.
    w.TreeView1->editItem(node);
    QTRY_VERIFY(w.TreeView1->findChild<QLineEdit*>());
    auto* editor = w.TreeView1->findChild<QLineEdit*>();
    editor->setText("公章设置");
    QTest::keyClick(editor, Qt::Key_Return);
    // Return ends the edit and the two questions follow. QTRY_COMPARE waits until both were asked.
    QTRY_COMPARE(f.ui.texts(), (QStringList{"是否要更改菜单名称？", "是否把菜单名称改成公章设置名称？"}));
    QCOMPARE(node->text(0), QStringLiteral("公章设置"));
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = '公章设置'"), 1);
    QCOMPARE(f.count("SELECT * FROM GroupPrivilege"), grants);
}

// B changes 印章设置, or adds an item under it, after A's catalogue showed
// it: A's rename or delete of the entry is refused, the row stays as B left
// it, and the catalogue is read again.
void TestRoleWindow::catalogueEntryChangedByTheOtherUser_data()
{
    QTest::addColumn<bool>("rename");
    QTest::addColumn<QString>("otherUsersChange");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("shownAfter"); // the entry's text, empty when gone

    // One change by the other user: its statement, the values bound, and the text the entry shows
    // afterwards, empty when the entry is gone.
    struct Change {
        const char* name;
        QString statement;
        QVariantList values;
        QString shown;
    };
    const QList<Change> changes{
        {"renamed", "UPDATE ApplicationModule SET Name = ?, ApplicationModuleID = ? WHERE Name = ?",
         {"公章设置", "公章设置", "印章设置"}, "公章设置"},
        {"text changed", "UPDATE ApplicationModule SET ApplicationModuleID = ? WHERE Name = ?", {"印章", "印章设置"},
         "印章"},
        {"hung elsewhere", "UPDATE ApplicationModule SET SuperiorModuleID = ? WHERE Name = ?", {"系统设置", "印章设置"},
         "印章设置"},
        {"other module", "UPDATE ApplicationModule SET Memo = ? WHERE Name = ?", {"其他模块", "印章设置"}, "印章设置"},
        {"deleted", "DELETE FROM ApplicationModule WHERE Name = ?", {"印章设置"}, QString()},
    };
    // Each change is tried against a rename and against a delete, giving ten rows plus the one
    // below.
    for (bool rename : {true, false}) {
        const char* op = rename ? "rename, " : "delete, ";
        for (const Change& c : changes)
            QTest::newRow((op + QByteArray(c.name)).constData()) << rename << c.statement << c.values << c.shown;
    }
    // An item under the entry leaves its rename alone, not its delete.
    QTest::newRow("delete, item added under it")
        << false
        << "INSERT INTO ApplicationModule (Name, ApplicationModuleID, SuperiorModuleID, Memo) VALUES (?, ?, ?, ?)"
        << QVariantList{"个人章", "个人章", "印章设置", "系统设置"} << "印章设置";
}

void TestRoleWindow::catalogueEntryChangedByTheOtherUser()
{
    QFETCH(bool, rename);
    QFETCH(QString, otherUsersChange);
    QFETCH(QVariantList, values);
    QFETCH(QString, shownAfter);
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    QTreeWidgetItem* node = w.catalogueNode("印章设置");
    const qint64 id = w.catalogueEntry(node).uniqueId;
    // The node's key is built from the UniqueID, so the entry can be found after the catalogue is
    // read again under a new name.
    const QString key = QString::number(id) + " K";
    const QString row = "SELECT Name || '|' || ApplicationModuleID || '|' || COALESCE(SuperiorModuleID, '-') || '|' "
                        "|| Memo FROM ApplicationModule WHERE UniqueID = ?";
    OtherUser b(f.env.databaseFile());
    b.exec(otherUsersChange, values);
    // The row as the other user left it, compared after A's refused action.
    const QVariant asB = f.value(row, {id});

    if (rename) {
        f.ui.answers << Answer::Yes;
        QVERIFY(!w.TreeView1_AfterLabelEdit(node, "公章"));
        QCOMPARE(f.ui.texts(), (QStringList{"是否把菜单名称改成公章名称？", kStale}));
    } else {
        w.TreeView1->selectNode(node);
        f.ui.answers << Answer::No << Answer::Yes;
        w.TreeView1_RightClick();
        QCOMPARE(f.ui.texts(), (QStringList{"是否要添加模块或菜单项？", "是否要删除“印章设置”项？", kStale}));
    }
    QCOMPARE(f.value(row, {id}), asB);
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE Name = '公章'"), 0);
    // The catalogue as stored now, with the group's ticks.
    const auto entryShown = [&] {
        const QTreeWidgetItem* n = w.TreeView1->node(key);
        return n ? n->text(0) + '|' + w.catalogueEntry(n).memo : QString();
    };
    const QString memo = f.value("SELECT Memo FROM ApplicationModule WHERE UniqueID = ?", {id}).toString();
    // Waits for the catalogue to be read again: the node shows B's text and the stored memo, or is
    // gone.
    QTRY_COMPARE(entryShown(), shownAfter.isEmpty() ? QString() : shownAfter + '|' + memo);
    QVERIFY(!tickedNames(w).isEmpty());
}

// Each write of the entry expects the row as the one before left it.
void TestRoleWindow::catalogueEntryRenamedTwiceThenDeleted()
{
    Fixture f;
    frmRole& w = *f.w;
    QTreeWidgetItem* node = w.catalogueNode("印章设置");
    const qint64 id = w.catalogueEntry(node).uniqueId;
    // Each rename must match the row left by the one before, not the row as loaded.
    f.ui.answers << Answer::Yes << Answer::Yes;
    QVERIFY(w.TreeView1_AfterLabelEdit(node, "公章"));
    // The second rename succeeds because the window's expected row follows its own first write.
    QVERIFY(w.TreeView1_AfterLabelEdit(node, "公章设置"));
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE UniqueID = ? AND Name = '公章设置' "
                     "AND ApplicationModuleID = '公章设置'", {id}),
             1);
    // Grants still go by the name the entry was loaded with.
    QCOMPARE(w.catalogueEntry(node).name, QStringLiteral("印章设置"));
    w.TreeView1->selectNode(node);
    f.ui.answers << Answer::No << Answer::Yes;
    w.TreeView1_RightClick();
    QCOMPARE(f.ui.texts().size(), 4);
    QCOMPARE(f.count("SELECT * FROM ApplicationModule WHERE UniqueID = ?", {id}), 0);
}

void TestRoleWindow::menuEntryOpensWindow()
{
    // DataFixture logs on as the super user with department 财务部 instead of building the window.
    DataFixture f(demoData, {shell::superUserCode(), QStringLiteral("财务部")});
    app::showMainWindow();
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main);
    // The catalogue's 组策略 entry must open a frmRole with its groups, the department tree and the
    // department in the status bar.
    auto* w = dynamic_cast<frmRole*>(main->openCatalogWindow("组策略"));
    QVERIFY(w);
    QCOMPARE(w->objectName(), QStringLiteral("frmRole"));
    QCOMPARE(w->List1->model()->rowCount(), 2);
    QVERIFY(w->TreeView2->nodeCount() > 0);
    QCOMPARE(w->StatusBar2->panelText(2), QStringLiteral(" 财务部"));
    // A second opening brings the same window back.
    QCOMPARE(main->openCatalogWindow("组策略"), w);
    QVERIFY(f.ui.messages.isEmpty());
    delete main;
}

void TestRoleWindow::addedPostKeepsNameWithBlank()
{
    // The node shows "name holder"; the entry takes name and holder from the
    // post itself, so a blank inside the name does not move into the holder.
    Fixture f;
    f.env.exec("UPDATE 岗位信息new SET 岗位名称 = '高级 会计' WHERE 岗位代号 = 'G003'");
    frmRole& w = *f.w;
    f.selectGroup("CW");
    w.TreeView2_NodeClick(w.TreeView2->node("$1101"));
    QCOMPARE(w.TreeView2->node("GG003")->text(0), QStringLiteral("高级 会计 陈静"));
    // Entries of G003 are removed from the end, so each removal leaves the rows still to be
    // checked in place.
    for (int i = w.List3->model()->rowCount() - 1; i >= 0; --i)
        if (itemTexts(w.List3).at(i).startsWith(QStringLiteral("G003"))) {
            w.List3->setCurrentIndex(w.List3->model()->index(i, 0));
            w.Command6_Click();
        }
    w.TreeView2->selectNode(w.TreeView2->node("GG003"));
    // Adding G003 again must keep the blank inside 高级 会计, since name and holder are read from the
    // post rather than split from the node text.
    w.Command5_Click();
    const QString entry = itemTexts(w.List3).last();
    QVERIFY2(entry.startsWith(QStringLiteral("G003 高级 会计")), qPrintable(entry));
    QVERIFY2(entry.endsWith(QStringLiteral("·陈静")), qPrintable(entry));
}

void TestRoleWindow::postListEditAndSave()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    // Department posts load on the first click only.
    w.TreeView2_NodeClick(w.TreeView2->node("$1101"));
    QCOMPARE(w.TreeView2->node("GG003")->text(0), QStringLiteral("会计 陈静"));
    QCOMPARE(KeyedTree::tag(w.TreeView2->node("$1101")), QStringLiteral("OK"));
    w.TreeView2_NodeClick(w.TreeView2->node("$1102"));
    // G006 has no holder, so its node text ends in a blank.
    QCOMPARE(w.TreeView2->node("GG006")->text(0), QStringLiteral("出纳 "));
    w.TreeView2_NodeClick(w.TreeView2->node("$12"));

    // An assigned post is not added twice; a department node adds nothing.
    w.TreeView2->selectNode(w.TreeView2->node("GG003"));
    // G003 is already listed and $12 is a department, so neither click adds an entry.
    w.Command5_Click();
    w.TreeView2->selectNode(w.TreeView2->node("$12"));
    w.Command5_Click();
    QCOMPARE(w.List3->model()->rowCount(), 2);
    w.TreeView2->selectNode(w.TreeView2->node("GG006"));
    w.Command5_Click();
    w.TreeView2->selectNode(w.TreeView2->node("GG004"));
    w.Command5_Click();
    QCOMPARE(w.List3->model()->rowCount(), 4);
    // The entry without a holder ends with the bare "·". G004's entry shows its department 12
    // 行政人事部.
    QVERIFY(itemTexts(w.List3).at(2).endsWith(QStringLiteral("·")));
    QVERIFY(itemTexts(w.List3).at(3).startsWith(QStringLiteral("G004 人事专员")));
    QVERIFY(itemTexts(w.List3).at(3).contains(QStringLiteral("12 行政人事部")));
    QVERIFY(itemTexts(w.List3).at(3).endsWith(QStringLiteral("·李娜")));

    // 取消 removes the selected entry; without a selection nothing.
    w.List3->setCurrentIndex(w.List3->model()->index(0, 0));
    w.Command6_Click();
    w.List3->clearSelection();
    w.Command6_Click();
    QCOMPARE(w.List3->model()->rowCount(), 3);
    // 取消 and 添加 only change the list; the stored rows stay until 保存.
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW'"), 2); // nothing written yet

    // A refused row for G007 is stored without the window knowing. The save still goes through,
    // and CW ends with exactly G003, G006 and G004, each with 授权 1.
    f.env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'G007', 0)");
    w.Command7_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.env.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW'"), 3);
    QStringList saved;
    for (const char* code : {"G003", "G006", "G004"})
        saved << QString::number(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW' AND 岗位代号 = ? AND 授权 = 1", {QString::fromUtf8(code)}));
    QCOMPARE(saved, (QStringList{"1", "1", "1"}));
    // ADMIN's single post row is untouched by CW's save.
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'ADMIN'"), 1);
    // Saving an empty list removes every post of the group.
    f.cancelEveryPost();
    w.Command7_Click();
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW'"), 0);
}

// 取消 takes the entry out and selects the one that moved into its place
// (the one before, for the last): 取消 again takes that one out too.
void TestRoleWindow::postCancelSelectsTheEntryInItsPlace_data()
{
    QTest::addColumn<int>("removed");
    QTest::addColumn<QStringList>("selected"); // the entry selected after each 取消, by its code
    // The list is G002, G003, G006. Removing G002 selects G003, then G006, then nothing is left.
    // Removing G006, the last, selects G003, the one before.
    QTest::newRow("first") << 0 << QStringList{"G003", "G006", ""};
    QTest::newRow("middle") << 1 << QStringList{"G006", "G002", ""};
    QTest::newRow("last") << 2 << QStringList{"G003", "G002", ""};
}

void TestRoleWindow::postCancelSelectsTheEntryInItsPlace()
{
    QFETCH(int, removed);
    QFETCH(QStringList, selected);
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    f.addPostG006();
    QCOMPARE(itemTexts(w.List3).size(), 3);
    clickEntry(w.List3, removed);
    QStringList after;
    for (int i = 0; i < 3; ++i) {
        w.Command6->click();
        const QModelIndexList chosen = w.List3->selectionModel()->selectedIndexes();
        after << (chosen.isEmpty() ? QString() : chosen.first().data().toString().section(' ', 0, 0));
    }
    QCOMPARE(after, selected);
    QCOMPARE(w.List3->model()->rowCount(), 0);
}

void TestRoleWindow::postSaveWritesNothingWithoutGroup()
{
    Fixture f;
    frmRole& w = *f.w;
    const int before = f.count("SELECT * FROM 岗位权限设置");
    // No group is selected here, so 保存 writes nothing.
    f.addPostG006();
    w.Command7_Click();
    f.selectGroup("CW");
    // New mode leaves CW selected, yet the list belongs to no group, so emptying and saving it
    // must not delete CW's rows.
    w.Command1_Click(); // new mode: the list belongs to no group yet
    f.cancelEveryPost();
    w.Command7_Click();
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置"), before);
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'CW'"), 2);
}

// A adds a post to CW's list; B changes CW's posts or the group meanwhile.
void TestRoleWindow::postSaveKeepsTheOtherUsersChange_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::addColumn<QString>("storedAfter"); // CW's granted posts
    QTest::addColumn<QStringList>("groupsAfter");
    QTest::addColumn<int>("listedAfter");     // entries of the post list

    // shown CW's granted posts after the refusal, the group list after, and the number of entries
    // the post list shows.
    QTest::newRow("post added") << "INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('CW', 'G004', 1)"
                                << "G002|G003|G004" << QStringList{"ADMIN 系统管理员组", "CW 财务设置组"} << 3;
    QTest::newRow("post removed") << "DELETE FROM 岗位权限设置 WHERE 组代号 = 'CW' AND 岗位代号 = 'G002'"
                                  << "G003" << QStringList{"ADMIN 系统管理员组", "CW 财务设置组"} << 1;
    // With the group deleted the list is read again without CW and the post list is empty, while
    // CW's two post rows stay stored.
    QTest::newRow("group deleted") << "DELETE FROM [Group] WHERE GroupID = 'CW'"
                                   << "G002|G003" << QStringList{"ADMIN 系统管理员组"} << 0;
}

void TestRoleWindow::postSaveKeepsTheOtherUsersChange()
{
    QFETCH(QString, otherUsersChange);
    QFETCH(QString, storedAfter);
    QFETCH(QStringList, groupsAfter);
    QFETCH(int, listedAfter);
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    f.addPostG006();
    QCOMPARE(w.List3->model()->rowCount(), 3);
    OtherUser b(f.env.databaseFile());
    b.exec(otherUsersChange);
    // A's list holds G002, G003 and G006, but B has changed the stored posts or the group, so the
    // save is refused.
    w.Command7->click();

    QCOMPARE(f.ui.texts(), QStringList{kStale});
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("组策略设置"));
    QCOMPARE(f.value("SELECT group_concat(岗位代号, '|') FROM (SELECT 岗位代号 FROM 岗位权限设置 "
                     "WHERE 组代号 = 'CW' AND 授权 = 1 ORDER BY 岗位代号)").toString(),
             storedAfter);
    QCOMPARE(itemTexts(w.List1), groupsAfter);
    // The list is read again as stored, so A's unsaved G006 is gone.
    QCOMPARE(w.List3->model()->rowCount(), listedAfter);
    for (const QString& entry : itemTexts(w.List3))
        QVERIFY(!entry.startsWith("G006"));
}

void TestRoleWindow::locateByHolder_data()
{
    QTest::addColumn<int>("before");   // row selected before
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // row selected after

    // The list is G002 李娜, G003 陈静 and G006 with no holder. 陈静 finds row 1, and the search text is
    // trimmed.
    QTest::newRow("first match") << -1 << "陈静" << 1;
    QTest::newRow("trimmed search text") << -1 << " 陈静 " << 1;
    // The search always starts at the first row, so 李娜 finds row 0 even with row 2 selected.
    QTest::newRow("always from the first") << 2 << "李娜" << 0;
    QTest::newRow("no match keeps the selection") << 1 << "王五" << 1;
    // An empty search matches G006, whose holder is empty.
    QTest::newRow("empty finds an empty holder") << -1 << "" << 2;
}

void TestRoleWindow::locateByHolder()
{
    QFETCH(int, before);
    QFETCH(QString, text);
    QFETCH(int, expected);

    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    f.addPostG006();
    w.List3->setCurrentIndex(w.List3->model()->index(before, 0));
    w.Text5->setText(text);
    // Return in the search box starts the search.
    QTest::keyClick(w.Text5, Qt::Key_Return);
    QCOMPARE(w.List3->currentIndex().row(), expected);
}

void TestRoleWindow::entryPadding()
{
    // Two display bytes per character: 7 characters take 14 of 30.
    QCOMPARE(frmRole::padToBytes("G001 经理", 30), QStringLiteral("G001 经理") + QString(16, ' '));
    // 15 characters take exactly 30, so nothing is added.
    QCOMPARE(frmRole::padToBytes("123456789012345", 30), QStringLiteral("123456789012345"));
    // The code and name column pads to 30 and the department column to 50: "G1 A" takes 8 and
    // gains 22 blanks, "1 B" takes 6 and gains 44.
    QCOMPARE(frmRole::postEntryText("G1 A", "1 B", "·C"),
             QStringLiteral("G1 A") + QString(22, ' ') + "1 B" + QString(44, ' ') + "·C");
}

void TestRoleWindow::dbErrorShowsBoxAndWindowStays()
{
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    // Dropping GroupPrivilege makes the grant write fail. The box names the table, is titled 系统设置,
    // and the tick is taken back.
    f.env.exec("DROP TABLE GroupPrivilege");
    tick(w, "票据类型设置", true);
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("GroupPrivilege"));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("系统设置"));
    QVERIFY(!KeyedTree::isChecked(w.catalogueNode("票据类型设置")));
    f.ui.clear();
    // A failed post save shows the 错误号： box, and the list keeps its two entries.
    f.env.exec("DROP TABLE 岗位权限设置");
    w.Command7_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().startsWith(QStringLiteral("错误号：")));
    QVERIFY(w.List3->model()->rowCount() == 2);
}

void TestRoleWindow::catalogueFailureStillLoadsGroupsAndTree()
{
    Fixture f([](TestEnv& env) {
        // The demo data is loaded and the catalogue table dropped before the window loads.
        env.loadDemoData();
        env.exec("DROP TABLE ApplicationModule");
    });
    // The catalogue reports its own failure, by its description alone.
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("ApplicationModule"));
    // The catalogue's failure box gives the database's description, not the 错误号： form.
    QVERIFY(!f.ui.lastText().startsWith(QStringLiteral("错误号：")));
    QCOMPARE(f.w->TreeView1->nodeCount(), 0);
    QCOMPARE(f.w->List1->model()->rowCount(), 2);
    QVERIFY(f.w->TreeView2->nodeCount() > 0);
}

void TestRoleWindow::failedGroupReadLeavesNoGroupToActOn()
{
    // A group shown halfway (the fields or posts of the group clicked before)
    // would have those saved into the group now selected.
    Fixture f;
    frmRole& w = *f.w;
    f.selectGroup("CW");
    QCOMPARE(w.List3->model()->rowCount(), 2);
    // Renaming GroupPrivilege makes ADMIN's read fail halfway, after CW was shown.
    f.env.exec("ALTER TABLE GroupPrivilege RENAME TO GroupPrivilegeOld");
    f.selectGroup("ADMIN");
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(w.selectedGroupId().isEmpty());
    QVERIFY(w.Text1->text().isEmpty() && w.Text2->text().isEmpty());
    QCOMPARE(w.List3->model()->rowCount(), 0);
    f.ui.clear();
    // With no group shown, both saves write nothing: ADMIN keeps its one post row and its name.
    w.Command7_Click();
    w.Command2_Click();
    QCOMPARE(f.count("SELECT * FROM 岗位权限设置 WHERE 组代号 = 'ADMIN'"), 1);
    QCOMPARE(f.env.value("SELECT GroupName FROM [Group] WHERE GroupID = 'ADMIN'").toString(),
             QStringLiteral("系统管理员组"));
    // In new mode the code stays open for typing.
    w.Command1_Click();
    f.selectGroup("CW");
    QCOMPARE(w.Command1->text(), QStringLiteral("取消"));
    QVERIFY(w.Text1->isEnabled());
}

void TestRoleWindow::grantGivenHereEnablesEntryAtNextLogin()
{
    Fixture f;
    frmRole& w = *f.w;
    // The operator becomes the super user's code before the group and its grant are written.
    shell::currentUser().UserCode = shell::superUserCode();
    // A new group with one grant, given the accountant's post.
    w.Command1_Click();
    w.Text1->setText("PJ");
    w.Text2->setText("票据组");
    w.Text4->setText("1");
    // PJ is stored and selected; the tick grants 票据类型设置. G003 is added from department 1101 and
    // saved.
    w.Command2_Click();
    f.selectGroup("PJ");
    tick(w, "票据类型设置", true);
    w.TreeView2_NodeClick(w.TreeView2->node("$1101"));
    w.TreeView2->selectNode(w.TreeView2->node("GG003"));
    w.Command5_Click();
    w.Command7_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));

    // The login runs as user 1005, whose post G003 must now belong to PJ and CW.
    app::frmLogin login;
    login.load(QString());
    login.TxtUser->setText("1005");
    login.txtPassword->setText("123");
    login.cmdOK_Click();
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main);
    QCOMPARE(shell::currentUser().UserPostCode, QStringLiteral("G003"));
    QVERIFY(main->menuAction("票据类型设置")->isEnabled());
    // 会计科目设置 comes from CW, which already held G003. 印章设置 is granted by neither group.
    QVERIFY(main->menuAction("会计科目设置")->isEnabled()); // through CW
    QVERIFY(!main->menuAction("印章设置")->isEnabled());
    // The menu entry opens this window.
    delete main;
}

QTEST_MAIN(TestRoleWindow)
#include "tst_role_window.moc"
