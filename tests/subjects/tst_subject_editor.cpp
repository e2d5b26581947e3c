/*
 * Drives the subject editor window frm会计科目设置 over a small chart in a test database and checks its
 * two trees, its boxes, the category frame and the rows it writes. Each test builds the window
 * either through Editor, which loads it over its own TestEnv and FakeUi, or through Fixture, the
 * shared window fixture. It then calls the window's handlers directly or sends real key and mouse
 * events. FakeUi records every message box and hands out queued answers, so tests compare
 * ui.texts() with the expected boxes in order. The changed-elsewhere tests write through
 * OtherUser's second connection after the window has read, and expect the stale box with nothing
 * written.
 */
#include "app/main_window.h"
#include "db/connection.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "shell/status_panels.h"
#include "shell/window_host.h"
#include "shell/window_kit.h"
#include "subjects/subject_editor_window.h"
#include "support/fake_ui.h"
#include "support/other_user.h"
#include "support/window_fixture.h"
#include "subject_test_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace testing;
using platform::Answer;
using subjects::frm会计科目设置;

namespace {

// A database with the small chart and two categories: 办公费 (tax 1001) and
// the terminated 旧类别 (tax 20); 1002 belongs to 办公费.
void prepare(TestEnv& env)
{
    // The tests count on the small chart holding six subjects: roots 9, 10 and 20, with 1001 and
    // 1002 under 10 and 100201 under 1002. Every row count of 6 or 5 and every outline below rests
    // on this.
    addSmallChart(env);
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('办公费', '1001', 0)"));
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('旧类别', '20', 1)"));
    // 差旅费 has no tax subject, so choosing it leaves the tax box empty. With 旧类别 terminated, List1
    // shows two rows while the table holds three, the counts frameNewCategory starts from.
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('差旅费', NULL, 0)"));
    // Only 1002 gets a category, remark and the 预算 and 支出项 flags. loadAndShow reads these back as
    // 预 and 是, and row() prints the four flags as 1001.
    env.exec(QStringLiteral("UPDATE 财务科目 SET 费用类别 = '办公费', 备注 = '主账户', 预算 = 1, "
                            "支出项 = 1 WHERE 科目代号 = '1002'"));
    // Saved rows end in |1001 because the editor writes this user code into CzyDH. The department
    // appears in the status bar with a leading blank.
    shell::currentUser().UserCode = QStringLiteral("1001");
    shell::currentUser().UserDeptName = QStringLiteral("财务部");
}

// The editor over the small chart, loaded.
struct Editor {
    // Members are built in declaration order, so the database is prepared and the fake message
    // boxes exist before the window is constructed. In reverse, the window is destroyed first.
    TestEnv env;
    FakeUi ui;
    frm会计科目设置 w;
    Editor()
    {
        prepare(env);
        // load fills both trees and the category list from the database. prepare has to run before
        // it, or the window sees an empty table as in emptyTable.
        w.load();
    }
};

// Tree keys are the subject code with a leading $. After selecting the node, ShowSubject is called
// to fill the boxes from it, so tests need not show the window.
void click(frm会计科目设置& w, const QString& code)
{
    w.TreeView1->selectNode(w.TreeView1->node(QStringLiteral("$") + code));
    w.ShowSubject();
}

// Joins code, name, parent and remark with the three check boxes and the 是/否 pair. A ticked box
// prints as its marker and an unticked one as empty, and an empty last field means neither option
// is checked. For example, 1002 prints as 1002|银行 存款|10|主账户|预|||是.
QString fields(const frm会计科目设置& w)
{
    return QStringList{w.Text1[0]->text(), w.Text1[1]->text(), w.Text1[2]->text(),
                       w.Text1_3->toPlainText(), w.Check2->isChecked() ? "预" : "",
                       w.Check3->isChecked() ? "非" : "", w.Check6->isChecked() ? "其" : "",
                       w.Option1->isChecked() ? "是" : (w.Option2->isChecked() ? "否" : "")}
        .join(QLatin1Char('|'));
}

// Prints one stored row as name|parent|flags|category|remark|CzyDH, with a null parent or category
// shown as <null>. The flags are concatenated as 预算, 非预算, 其他, 支出项, so 1101 means every flag except
// 其他.
QString row(TestEnv& env, const QString& code)
{
    return env.value(QStringLiteral(
        "SELECT 科目名称 || '|' || COALESCE(上级科目代号, '<null>') || '|' || 预算 || 非预算 || 其他 "
        "|| 支出项 || '|' || COALESCE(费用类别, '<null>') || '|' || 备注 || '|' || CzyDH "
        "FROM 财务科目 WHERE 科目代号 = ?"), {code}).toString();
}

QString parentKey(const frm会计科目设置& w, const QString& code)
{
    QTreeWidgetItem* n = w.TreeView1->node(QStringLiteral("$") + code);
    return n ? platform::KeyedTree::key(n->parent()) : QStringLiteral("<none>");
}

// The editor over the small chart, as the shared fixture makes it.
struct Fixture : WindowFixture<frm会计科目设置> {
    // Uses the same prepare step as Editor, with the user code and department handed to the
    // fixture. Tests that need OtherUser, f.value or f.count use this fixture.
    Fixture() : WindowFixture(prepare, {QStringLiteral("1001"), QStringLiteral("财务部")}) {}
    void show(const QString& code) { click(*w, code); }
    // Code and name boxes joined by |, so a window whose boxes were emptied gives just |.
    QString shownCodeAndName() const { return w->Text1[0]->text() + "|" + w->Text1[1]->text(); }
};

// The one message that every stale-write case expects, whatever the action was.
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// Passes only when the boxes shown are exactly those in before followed by the stale message, and
// that last box carries the information icon and the window's title.
void checkStaleBox(const FakeUi& ui, const QStringList& before = {})
{
    QCOMPARE(ui.texts(), before + QStringList{kStale});
    QCOMPARE(ui.messages.last().icon, platform::Icon::Information);
    QCOMPARE(ui.messages.last().title, QStringLiteral("会计科目设置"));
}

} // namespace

// QtTest runs each private slot as a test in declaration order. A slot ending in _data supplies
// rows to the slot of the same name without the suffix, which then runs once per row.
class TestSubjectEditor : public QObject {
    Q_OBJECT
private slots:
    void loadAndShow();
    void deletedTaxSubjectShowsEmptyName();
    void emptyTable();
    void treeFocusAndArrowKeys();
    void opensWithTheFocusInTheTree_data();
    void opensWithTheFocusInTheTree();
    void rootAdd();
    void rootAddRefusesDuplicate();
    void childAdd();
    void changeInBrowse();
    void saveTakesTheCategoryBox();
    void changedCodeRefusedWhenTaken();
    void changedCodeCarriesChildren();
    void saveAfterCancelMovesTheNodeWithItsRow();
    void deleteSubject();
    void keyNum_data();
    void keyNum();
    void frameLinkSave();
    void frameOtherCategoryBringsItsTax();
    void frameBackToFormerCategoryIsStored();
    void frameNewCategory_data();
    void frameNewCategory();
    void frameRemoveLink();
    void frameWriteOverAChangeElsewhere_data();
    void frameWriteOverAChangeElsewhere();
    void taxSubjectCodeWithBlankIsKeptWhole();
    void clickOnHighlightedNode_data();
    void clickOnHighlightedNode();
    void databaseErrorsShowTheErrorBox();
    void saveOfASubjectChangedElsewhere_data();
    void saveOfASubjectChangedElsewhere();
    void deleteOfASubjectChangedElsewhere_data();
    void deleteOfASubjectChangedElsewhere();
    void childOfAParentDeletedMeanwhile();
    void codeTakenBetweenCheckAndWrite_data();
    void codeTakenBetweenCheckAndWrite();
    void pastedText_data();
    void pastedText();
    void blankCodeOrNameIsEmpty_data();
    void blankCodeOrNameIsEmpty();
    void saveAndDeleteActOnTheShownSubject_data();
    void saveAndDeleteActOnTheShownSubject();
};

void TestSubjectEditor::loadAndShow()
{
    Editor editor;
    // Binds references to the three members so the test body reads like the standalone setups;
    // nothing is copied.
    auto& [env, ui, w] = editor;
    // The tax-subject tree lists the same chart, so both trees hold six nodes.
    QCOMPARE(w.TreeView1->nodeCount(), 6);
    QCOMPARE(w.TreeView2->nodeCount(), 6);
    QCOMPARE(w.List1->count(), 2); // active categories only
    QCOMPARE(w.List1->item(0)->text(), QStringLiteral("办公费"));
    // Until a subject is shown, the category frame is disabled, and the parent box stays disabled
    // and bold.
    QVERIFY(!w.Frame2->isEnabled());
    QVERIFY(!w.Text1[2]->isEnabled());
    QVERIFY(w.Text1[2]->font().bold());
    QCOMPARE(w.StatusBar1->panelText(2), QStringLiteral(" 财务部"));

    // Showing 1002 fills its boxes, its category 办公费 and that category's tax subject as code and
    // name. It also locks the code box and enables delete.
    click(w, QStringLiteral("1002"));
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(fields(w), QStringLiteral("1002|银行 存款|10|主账户|预|||是"));
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("办公费"));
    QCOMPARE(w.categoryTag(), QStringLiteral("办公费"));
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("1001 库存现金"));
    QVERIFY(w.Frame2->isEnabled());
    QVERIFY(!w.Text1[0]->isEnabled());
    QVERIFY(w.comDel->isEnabled());

    // 20 has no category, so both category boxes are emptied rather than left holding 1002's
    // values.
    click(w, QStringLiteral("20"));
    QCOMPARE(fields(w), QStringLiteral("20|负债||||||否"));
    QCOMPARE(w.Text3[0]->text(), QString());
    QCOMPARE(w.Text3[1]->text(), QString());
}

void TestSubjectEditor::deletedTaxSubjectShowsEmptyName()
{
    TestEnv env;
    prepare(env);
    // The category still names 1001 as its tax subject, but that row is gone. The tax box shows
    // the code and a blank with no name, and no error box appears.
    env.exec(QStringLiteral("DELETE FROM 财务科目 WHERE 科目代号 = '1001'"));
    FakeUi ui;
    frm会计科目设置 w;
    w.load();
    click(w, QStringLiteral("1002"));
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("办公费"));
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("1001 "));
    QVERIFY(!w.Text1[0]->isEnabled()); // the display went to its end
}

void TestSubjectEditor::emptyTable()
{
    TestEnv env;
    FakeUi ui;
    frm会计科目设置 w;
    w.load();
    QCOMPARE(w.TreeView1->nodeCount(), 0);
    // With no nodes, ShowSubject, a save in browse and ticking Check1 each raise one box in that
    // order. The tick is kept anyway.
    w.ShowSubject();
    w.Text1[0]->setText(QStringLiteral("1"));
    w.Text1[1]->setText(QStringLiteral("一"));
    w.comSave_Click();
    w.Check1->setChecked(true);
    QCOMPARE(ui.texts(), (QStringList{"无科目选项,请重新新增科目!", "无科目可以修改!",
                                      "请在科目列表框中选择要添加的下级科目科目!"}));
    QVERIFY(w.Check1->isChecked());
}

void TestSubjectEditor::treeFocusAndArrowKeys()
{
    // The tree takes the focus when the window opens and so gets a current
    // node; until the user picks one, no subject is selected.
    Editor editor;
    // The window is shown and made active so the tree can really take the focus, and qWaitFor
    // polls until it has.
    auto& [env, ui, w] = editor;
    w.show();
    QApplication::setActiveWindow(&w);
    w.TreeView1->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return w.TreeView1->hasFocus(); }));
    // A save in browse with nothing selected is refused with 无科目可以修改!. It writes neither the typed
    // code nor anything over subject 9.
    w.Text1[0]->setText(QStringLiteral("5000"));
    w.Text1[1]->setText(QStringLiteral("新科目"));
    w.comSave_Click();
    QCOMPARE(ui.texts(), QStringList{"无科目可以修改!"});
    QCOMPARE(env.value(QStringLiteral("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '9'")).toString(),
             QStringLiteral("其他")); // the first node, current but not selected
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目 WHERE 科目代号 = '5000'")), 0);
    ui.clear();
    // Ticking child add with only a current node raises 请选择上级科目 and takes that node, 9, as the
    // parent.
    w.Check1->setChecked(true);
    QCOMPARE(ui.texts(), QStringList{"请选择上级科目"});
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("9"));

    // The arrow keys move the selection, and the fields follow it.
    w.Check1->setChecked(false);
    // The selection starts on 9, so Down moves it to 10, the next node. The fields show that 10
    // has no parent.
    click(w, QStringLiteral("9"));
    QTest::keyClick(w.TreeView1, Qt::Key_Down);
    QCOMPARE(w.TreeView1->selectedKey(), QStringLiteral("$10"));
    QCOMPARE(fields(w), QStringLiteral("10|现金类||||||否"));
}

// Opened from the main window, as the user opens it: the keyboard works at
// once, the focus in the tree, and Tab moves it on through the window.
void TestSubjectEditor::opensWithTheFocusInTheTree_data()
{
    QTest::addColumn<bool>("catalog"); // through the window catalog, else the menu entry
    QTest::newRow("menu entry") << false;
    QTest::newRow("catalog") << true;
}

// Runs twice, once per way of opening the window, against the demo data as the super user.
void TestSubjectEditor::opensWithTheFocusInTheTree()
{
    QFETCH(bool, catalog);
    TestEnv env;
    FakeUi ui;
    env.loadDemoData();
    shell::currentUser().UserCode = shell::superUserCode();
    app::MDIForm1 main;
    main.resize(1000, 700);
    main.show();
    QApplication::setActiveWindow(&main);
    // Waits for the main window to be active so that the focus changes below are real ones.
    QVERIFY(QTest::qWaitForWindowActive(&main));
    const QString name = QStringLiteral("会计科目设置");
    if (catalog)
        QVERIFY(main.openCatalogWindow(name));
    else
        main.menuAction(name)->trigger();
    // The window is found by name after opening. A QPointer is used so that the delete at the end
    // becomes a delete of null if the window is already gone.
    QPointer<frm会计科目设置> w = dynamic_cast<frm会计科目设置*>(shell::existingWindow(frm会计科目设置::windowName()));
    QVERIFY(w);
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), w.data());
    QVERIFY(w->TreeView1->nodeCount() > 0);
    // The tree gets the focus only after the event loop has run, hence the wait rather than a
    // direct check.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->TreeView1; }));
    QVERIFY(!shell::chosenNode(w->TreeView1)); // no subject shown until the user picks one
    QWidget* before = QApplication::focusWidget();
    // Each of three Tab presses must move the focus to a different widget inside this window. The
    // failure message names the widget reached.
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY2(now && now != before && w->isAncestorOf(now), qPrintable(now ? now->objectName() : "none"));
        before = now;
    }
    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    delete w;
}

void TestSubjectEditor::rootAdd()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // 一级新增 switches to root add. The caption becomes 取消, the boxes empty except the flags and 是/否,
    // the code box opens and delete is locked.
    w.comAdd_Click();
    QCOMPARE(w.comAdd->text(), QStringLiteral("取消"));
    QCOMPARE(fields(w), QStringLiteral("||||预|||是")); // 是/否 kept
    // The category box outlasts 新增; the new subject gets none from it (below).
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("办公费"));
    QVERIFY(w.Text1[0]->isEnabled());
    QVERIFY(!w.comDel->isEnabled());

    // An empty code is refused first, then an empty name. Both refusals keep the window in add
    // mode.
    w.comSave_Click();
    QCOMPARE(ui.texts(), QStringList{"科目代号不为空!"});
    w.Text1[0]->setText(QStringLiteral("30"));
    w.comSave_Click();
    QCOMPARE(ui.lastText(), QStringLiteral("科目名称不能为空!"));
    ui.clear();

    w.Text1[1]->setText(QStringLiteral("所有者权益"));
    w.Check3->setChecked(true);
    w.Text1_3->setPlainText(QStringLiteral("说明"));
    // No answer is queued and the save continues with another new subject. The boxes empty again
    // while Check3 keeps its tick and the remark is cleared.
    w.comSave_Click(); // Yes: the next root subject
    QCOMPARE(ui.texts(), QStringList{"会计科目信息已经保存完毕,是否继续新增!"});
    QCOMPARE(ui.messages.first().icon, platform::Icon::Question);
    // Flags 1101 are 预算 and 支出项 from the kept boxes plus the newly ticked 非预算. The category stays
    // null although the box showed 办公费, and CzyDH takes the user code.
    QCOMPARE(row(env, QStringLiteral("30")), QStringLiteral("所有者权益|<null>|1101|<null>|说明|1001"));
    // updatedate must parse in the yyyy/MM/dd HH:mm:ss form.
    QVERIFY(QDateTime::fromString(env.value(QStringLiteral(
        "SELECT updatedate FROM 财务科目 WHERE 科目代号 = '30'")).toString(),
        QStringLiteral("yyyy/MM/dd HH:mm:ss")).isValid());
    QCOMPARE(parentKey(w, QStringLiteral("30")), QString());
    QCOMPARE(w.TreeView1->node(QStringLiteral("$30"))->text(0), QStringLiteral("30 所有者权益"));
    QCOMPARE(w.comAdd->text(), QStringLiteral("取消"));
    QCOMPARE(fields(w), QStringLiteral("||||预|非||是"));

    w.Text1[0]->setText(QStringLiteral("40"));
    w.Text1[1]->setText(QStringLiteral("成本"));
    // Answering No ends add mode. The caption returns to 一级新增 and Check3's tick is dropped.
    ui.answers.enqueue(Answer::No);
    w.comSave_Click(); // No: back to browse
    QCOMPARE(w.comAdd->text(), QStringLiteral("一级新增"));
    QCOMPARE(fields(w), QStringLiteral("||||预|||是"));
    // The two saves added 30 and 40 to the six subjects, and the tax tree now shows all eight.
    QCOMPARE(w.TreeView2->nodeCount(), 8); // rebuilt after each save
}

void TestSubjectEditor::rootAddRefusesDuplicate()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    w.comAdd_Click();
    w.Text1[0]->setText(QStringLiteral("100201")); // taken under another parent
    w.Text1[1]->setText(QStringLiteral("重复"));
    w.comSave_Click();
    QCOMPARE(ui.texts(), QStringList{"科目代号重复,请重新输入!"});
    // Still six rows: the duplicate check looks at every code, not only siblings, and nothing was
    // written.
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目")), 6);
}

void TestSubjectEditor::childAdd()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    w.Check1->setChecked(true); // nothing selected: the first node becomes the parent
    QCOMPARE(ui.texts(), QStringList{"请选择上级科目"});
    // This prompt carries no icon, unlike the Question box after a save.
    QCOMPARE(ui.messages.first().icon, platform::Icon::None);
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("9"));
    click(w, QStringLiteral("20")); // another node: the new parent
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("20"));
    // Unticking leaves child add. The boxes empty except 预, and the 是/否 pair is left unset.
    w.Check1->setChecked(false);
    QCOMPARE(fields(w), QStringLiteral("||||预|||"));
    // The remark and 是/否 of the subject shown before carry over to the child.
    click(w, QStringLiteral("1002"));
    // Ticking under 1002 fills the parent box and seeds the code box with the parent code, cursor
    // at its end, so a child code is typed as a suffix. Root add is locked meanwhile.
    w.Check1->setChecked(true);
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("1002"));
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("1002"));
    QCOMPARE(w.Text1[0]->cursorPosition(), 4);
    QVERIFY(!w.comAdd->isEnabled());
    ui.clear();

    w.Text1[0]->setText(QStringLiteral("100202"));
    w.Text1[1]->setText(QStringLiteral("建设银行"));
    // With the answer Yes, the row takes parent 1002, flags 1001 and the remark shown before, but
    // no category. The code box is reseeded with 1002 for the next child.
    w.comSave_Click(); // Yes
    QCOMPARE(row(env, QStringLiteral("100202")),
             QStringLiteral("建设银行|1002|1001|<null>|主账户|1001"));
    QCOMPARE(parentKey(w, QStringLiteral("100202")), QStringLiteral("$1002"));
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("1002"));

    w.Text1[0]->setText(QStringLiteral("5555")); // a child code need not start with the parent's
    w.Text1[1]->setText(QStringLiteral("农业银行"));
    // No ends child add. Check1 is unticked, root add is enabled again, and 5555 still sits under
    // 1002.
    ui.answers.enqueue(Answer::No);
    w.comSave_Click();
    QCOMPARE(parentKey(w, QStringLiteral("5555")), QStringLiteral("$1002"));
    QVERIFY(!w.Check1->isChecked());
    QCOMPARE(w.comAdd->text(), QStringLiteral("一级新增"));
    QVERIFY(w.comAdd->isEnabled());
}

void TestSubjectEditor::changeInBrowse()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    w.Text1[1]->setText(QStringLiteral("银行存款"));
    w.Check2->setChecked(false);
    w.Check6->setChecked(true);
    w.Option2->setChecked(true);
    w.Text1_3->clear();
    // A save in browse rewrites the shown row in place: the flags become 0010 (only 其他), the
    // remark empties and the category is kept. Both trees relabel the node, and no box appears.
    w.comSave_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(row(env, QStringLiteral("1002")), QStringLiteral("银行存款|10|0010|办公费||1001"));
    QCOMPARE(w.TreeView1->node(QStringLiteral("$1002"))->text(0), QStringLiteral("1002 银行存款"));
    QCOMPARE(w.TreeView2->node(QStringLiteral("$1002"))->text(0), QStringLiteral("1002 银行存款"));
}

// 确定 on a subject shown writes the category its box shows, one chosen in
// the list without the frame's own 确定 too; the next 确定 is guarded by it.
void TestSubjectEditor::saveTakesTheCategoryBox()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // Row 1 is 差旅费 because the terminated 旧类别 is not listed.
    w.List1->setCurrentRow(1); // 差旅费
    w.List1_DblClick();
    // The frame's own 保存 is never pressed, yet this save writes 差旅费.
    w.comSave_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(row(env, QStringLiteral("1002")), QStringLiteral("银行 存款|10|1001|差旅费|主账户|1001"));
    w.Text1[1]->setText(QStringLiteral("银行存款"));
    // The second save, after a rename, goes through without a stale box. The category written by
    // the first save counts as the known state.
    w.comSave_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(row(env, QStringLiteral("1002")), QStringLiteral("银行存款|10|1001|差旅费|主账户|1001"));
}

void TestSubjectEditor::changedCodeRefusedWhenTaken()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("20"));
    w.comAdd_Click(); // root add, then cancel: the code box stays open in browse
    w.comAdd_Click();
    // Changing 20's code to the taken 1001 is refused, and both rows stay as they were.
    w.Text1[0]->setText(QStringLiteral("1001"));
    w.Text1[1]->setText(QStringLiteral("负债"));
    w.comSave_Click();
    QCOMPARE(ui.texts(), QStringList{"科目代号重复,请重新输入!"});
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目 WHERE 科目代号 = '1001'")), 1);
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目 WHERE 科目代号 = '20'")), 1);
}

void TestSubjectEditor::changedCodeCarriesChildren()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    w.comAdd_Click();
    // Root add followed by cancel leaves the code box open in browse, so the shown subject's code
    // can be edited.
    w.comAdd_Click();
    w.Text1[0]->setText(QStringLiteral("1012"));
    w.Text1[1]->setText(QStringLiteral("银行存款"));
    // The parent is typed by hand because 一级新增 emptied the parent box.
    w.Text1[2]->setText(QStringLiteral("10"));
    // 1002's row becomes 1012. Its child 100201 is repointed to 1012 in the table and the tree,
    // and no $1002 node remains.
    w.comSave_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.value(QStringLiteral("SELECT 上级科目代号 FROM 财务科目 WHERE 科目代号 = '100201'"))
                 .toString(), QStringLiteral("1012"));
    QVERIFY(!w.TreeView1->node(QStringLiteral("$1002")));
    QCOMPARE(parentKey(w, QStringLiteral("100201")), QStringLiteral("$1012"));
    click(w, QStringLiteral("1012"));
    QCOMPARE(w.Text1[1]->text(), QStringLiteral("银行存款"));
}

void TestSubjectEditor::saveAfterCancelMovesTheNodeWithItsRow()
{
    // 一级新增 empties the parent box and 取消 keeps the typed boxes: the save
    // rewrites the shown subject as a root, and the tree shows it so.
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    w.comAdd_Click();
    w.comAdd_Click();
    w.Text1[0]->setText(QStringLiteral("30"));
    w.Text1[1]->setText(QStringLiteral("所有者权益"));
    // The save rewrites 1002 as root 30 with no parent. Its child follows it, and the moved node
    // stays selected.
    w.comSave_Click();
    QVERIFY(ui.messages.isEmpty());
    QVERIFY(env.value(QStringLiteral("SELECT 上级科目代号 FROM 财务科目 WHERE 科目代号 = '30'")).isNull());
    QCOMPARE(parentKey(w, QStringLiteral("30")), QString());
    QCOMPARE(parentKey(w, QStringLiteral("100201")), QStringLiteral("$30"));
    QCOMPARE(w.TreeView1->selectedKey(), QStringLiteral("$30"));
    // 10 keeps only 1001 once 1002 has left as 30.
    QCOMPARE(w.TreeView1->node(QStringLiteral("$10"))->childCount(), 1);
}

void TestSubjectEditor::deleteSubject()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // 1002 has a child, so delete is refused with a warning and asks no question.
    w.comDel_Click();
    QCOMPARE(ui.texts(), QStringList{"你所选择的科目有下级科目不能删除，请删除了全部下级科目后再删除"});
    QCOMPARE(ui.messages.first().icon, platform::Icon::Warning);
    ui.clear();

    click(w, QStringLiteral("100201"));
    // The first confirmation is answered No and nothing goes. The second goes ahead and deletes,
    // and both questions name the code.
    ui.answers.enqueue(Answer::No);
    w.comDel_Click();
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目")), 6);
    w.comDel_Click();
    QCOMPARE(ui.texts(), (QStringList{"是否要删除  科目代号为= 100201的信息？",
                                      "是否要删除  科目代号为= 100201的信息？", "删除成功!"}));
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目")), 5);
    QVERIFY(!w.TreeView1->node(QStringLiteral("$100201")));
    QVERIFY(!w.TreeView2->node(QStringLiteral("$100201")));
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("9")); // the first node is shown
    ui.clear();

    click(w, QStringLiteral("1002")); // no child left: it can go now
    w.comDel_Click();
    QCOMPARE(ui.lastText(), QStringLiteral("删除成功!"));
}

void TestSubjectEditor::keyNum_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");
    // A QByteArray built from the literal holds its twelve characters without the terminator,
    // giving one accepted row per character, named by it.
    for (char c : QByteArray("0123456789.-"))
        QTest::newRow(QByteArray(1, c).constData()) << int(c) << true;
    // 8 and 13 are the backspace and carriage-return codes, both let through.
    QTest::newRow("backspace") << 8 << true;
    QTest::newRow("enter") << 13 << true;
    QTest::newRow("letter") << int('a') << false;
    QTest::newRow("blank") << int(' ') << false;
    QTest::newRow("comma") << int(',') << false;
    // U+4E00 is refused like any other character that is not a digit, point or minus.
    QTest::newRow("chinese") << int(QChar(0x4E00).unicode()) << false;
}

void TestSubjectEditor::keyNum()
{
    QFETCH(int, key);
    QFETCH(bool, accepted);
    TestEnv env(false);
    FakeUi ui;
    frm会计科目设置 w;
    // KeyNum takes the key code by reference. An allowed key is returned and left as it was; a
    // refused one sets both the return value and the variable to 0 and beeps once.
    int code = key;
    QCOMPARE(w.KeyNum(code), accepted ? key : 0);
    QCOMPARE(code, accepted ? key : 0);
    QCOMPARE(ui.beeps, accepted ? 0 : 1);

    // Typed into the code box, and only there.
    w.Text1[0]->setEnabled(true);
    w.Text1[0]->clear();
    w.Text1[1]->clear();
    const QString text = QString(QChar(key));
    // Sends a key press carrying only text, so the box's key handling sees the character as if
    // typed.
    auto type = [&](QLineEdit* box) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    // Codes below 32 are control keys with no character to insert, so only printable rows are
    // typed.
    if (key >= 32) {
        type(w.Text1[0]);
        // The code box keeps only accepted characters, while the name box takes any.
        QCOMPARE(w.Text1[0]->text(), accepted ? text : QString());
        type(w.Text1[1]);
        QCOMPARE(w.Text1[1]->text(), text);
    }
}

void TestSubjectEditor::frameLinkSave()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // Same category, another tax subject: only the category row changes.
    w.TreeView2->selectNode(w.TreeView2->node(QStringLiteral("$20")));
    // Double-clicking a tax-tree node puts its code and name in the tax box.
    w.TreeView2_DblClick();
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("20 负债"));
    // CzyDH is changed behind the window. The frame's 保存 neither refuses over this change nor
    // writes the subject row, so CzyDH stays x.
    env.exec(QStringLiteral("UPDATE 财务科目 SET CzyDH = 'x' WHERE 科目代号 = '1002'"));
    w.Command4_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '办公费'")).toString(),
             QStringLiteral("20"));
    QCOMPARE(env.value(QStringLiteral("SELECT CzyDH FROM 财务科目 WHERE 科目代号 = '1002'")).toString(),
             QStringLiteral("x"));
    // A tax subject stored as a blank shows a box holding only blanks; it saves as Null.
    env.exec(QStringLiteral("UPDATE 科目类别 SET 税额科目 = ' ' WHERE 类别 = '办公费'"));
    // Showing 1002 again reads the blank tax subject just stored.
    click(w, QStringLiteral("1002"));
    QCOMPARE(w.Text3[1]->text().trimmed(), QString());
    w.Command4_Click();
    QVERIFY(env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '办公费'")).isNull());

    click(w, QStringLiteral("20")); // no category: 保存 asks for one
    // 20 has no category, and 保存 refuses under the 系统提示 title.
    w.Command4_Click();
    QCOMPARE(ui.texts(), QStringList{"对应费用类别不能为空,请设置对应费用类别!"});
    QCOMPARE(ui.messages.first().title, QStringLiteral("系统提示"));
}

void TestSubjectEditor::frameOtherCategoryBringsItsTax()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // Command5 shows the category list for choosing.
    w.Command5_Click();
    QVERIFY(w.List1->isVisible() || !w.isVisible()); // shown when the window is
    w.List1->setCurrentRow(1); // 差旅费, no tax subject
    // Choosing 差旅费 hides the list and brings that category's tax subject, none, into the tax box.
    w.List1_DblClick();
    QVERIFY(!w.List1->isVisible());
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("差旅费"));
    QCOMPARE(w.Text3[1]->text(), QString());
    // 保存 links 1002 to 差旅费 and leaves the tax subjects of both categories as they were.
    w.Command4_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.value(QStringLiteral("SELECT 费用类别 FROM 财务科目 WHERE 科目代号 = '1002'")).toString(),
             QStringLiteral("差旅费"));
    QVERIFY(env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '差旅费'")).isNull());
    QCOMPARE(env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '办公费'")).toString(),
             QStringLiteral("1001"));
}

void TestSubjectEditor::frameBackToFormerCategoryIsStored()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    const auto stored = [&env] {
        return env.value(QStringLiteral("SELECT 费用类别 FROM 财务科目 WHERE 科目代号 = '1002'")).toString();
    };
    const auto choose = [&w](int row) {
        w.List1->setCurrentRow(row);
        w.List1_DblClick();
    };
    click(w, QStringLiteral("1002")); // 办公费
    choose(1);                         // 差旅费
    w.Command4_Click();
    QCOMPARE(stored(), QStringLiteral("差旅费"));
    QCOMPARE(w.categoryTag(), QStringLiteral("差旅费"));
    // Leaving new-category mode shows the category the subject now has.
    w.Command3_Click();
    // The second press leaves new-category mode again.
    w.Command3_Click();
    QCOMPARE(w.Text3[0]->text(), QStringLiteral("差旅费"));
    choose(0); // back to 办公费
    // The frame now compares against 差旅费, the category saved last, so choosing 办公费 counts as a
    // change and is written without a stale box.
    w.Command4_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(stored(), QStringLiteral("办公费"));
}

void TestSubjectEditor::frameNewCategory_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("categories"); // rows afterwards
    // A free name adds a fourth category. A blank name, an active name and a terminated name are
    // all refused, leaving three.
    QTest::newRow("new name") << "招待费" << "" << 4;
    QTest::newRow("empty name") << " " << "对应费用类别不能为空,请设置对应费用类别!" << 3;
    QTest::newRow("active name") << "差旅费" << "新增的费用类别名称已存在,请核对!" << 3;
    // 旧类别 is not in the list but its name still counts as taken.
    QTest::newRow("terminated name") << "旧类别" << "新增的费用类别名称已存在,请核对!" << 3;
}

void TestSubjectEditor::frameNewCategory()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, categories);
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1001"));
    // Command3 switches to new-category mode: the caption becomes 取消新增 and the category box
    // becomes editable.
    w.Command3_Click();
    QCOMPARE(w.Command3->text(), QStringLiteral("取消新增"));
    QVERIFY(!w.Text3[0]->isReadOnly());
    w.Text3[0]->setText(name);
    w.TreeView2->selectNode(w.TreeView2->node(QStringLiteral("$20")));
    w.TreeView2_DblClick();
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("20 负债"));
    // In new-category mode, 保存 inserts the category with the chosen tax subject and links 1001 to
    // it. On refusal nothing is written to either table.
    w.Command4_Click();
    QCOMPARE(ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别")), categories);
    // The category box is read-only again after every outcome.
    QVERIFY(w.Text3[0]->isReadOnly());
    const QString subjectCategory =
        env.value(QStringLiteral("SELECT COALESCE(费用类别, '') FROM 财务科目 WHERE 科目代号 = '1001'"))
            .toString();
    if (message.isEmpty()) {
        QCOMPARE(subjectCategory, name);
        // 税额科目 || 终止 of 200 means tax subject 20 with 终止 0, so the new category is active and
        // appears in the list.
        QCOMPARE(env.value(QStringLiteral("SELECT 税额科目 || 终止 FROM 科目类别 WHERE 类别 = ?"),
                           {name}).toString(), QStringLiteral("200"));
        QVERIFY(!w.List1->findItems(name, Qt::MatchExactly).isEmpty());
        QCOMPARE(w.Command3->text(), QStringLiteral("新增类别"));
    } else {
        QCOMPARE(subjectCategory, QString());
        // An empty name keeps the mode; a refused name is back in link mode.
        QCOMPARE(w.Command3->text(), name.trimmed().isEmpty() ? QStringLiteral("取消新增")
                                                              : QStringLiteral("新增类别"));
    }
}

void TestSubjectEditor::frameRemoveLink()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    ui.answers.enqueue(Answer::No);
    // Command7 asks first, and No keeps the link.
    w.Command7_Click();
    QCOMPARE(env.value(QStringLiteral("SELECT 费用类别 FROM 财务科目 WHERE 科目代号 = '1002'")).toString(),
             QStringLiteral("办公费"));
    // The second call goes ahead. The warning names the subject, the link is nulled, the category
    // keeps its own tax subject, and the frame boxes and tag empty.
    w.Command7_Click();
    QCOMPARE(ui.lastText(), QStringLiteral("你确定要删除科目【银行 存款】的对应费用类别吗?"));
    QCOMPARE(ui.messages.last().icon, platform::Icon::Warning);
    QVERIFY(env.value(QStringLiteral("SELECT 费用类别 FROM 财务科目 WHERE 科目代号 = '1002'")).isNull());
    QCOMPARE(env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '办公费'")).toString(),
             QStringLiteral("1001"));
    QCOMPARE(w.Text3[0]->text() + w.Text3[1]->text() + w.categoryTag(), QString());
}

// B changes the subject A has on screen, or its category's tax subject; the
// frame's 确定 and 删除 then write nothing and say so.
void TestSubjectEditor::frameWriteOverAChangeElsewhere_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("otherUsersChange");
    QTest::newRow("another category, subject renamed")
        << "category" << "UPDATE 财务科目 SET 科目名称 = '银行' WHERE 科目代号 = '1002'";
    QTest::newRow("category removed, remark changed")
        << "remove" << "UPDATE 财务科目 SET 备注 = 'B的备注' WHERE 科目代号 = '1002'";
    QTest::newRow("another tax subject, the category's changed")
        << "tax" << "UPDATE 科目类别 SET 税额科目 = '9' WHERE 类别 = '办公费'";
}

void TestSubjectEditor::frameWriteOverAChangeElsewhere()
{
    QFETCH(QString, action);
    QFETCH(QString, otherUsersChange);
    Fixture f;
    frm会计科目设置& w = *f.w;
    f.show("1002");
    // Prepares the frame edit for the row: a new category, a new tax subject, or nothing before a
    // removal.
    if (action == "category") {
        w.List1->setCurrentRow(1); // 差旅费
        w.List1_DblClick();
    } else if (action == "tax") {
        w.TreeView2->selectNode(w.TreeView2->node(QStringLiteral("$20")));
        w.TreeView2_DblClick();
    }
    // The change goes through a second connection after the window has read 1002, so the window's
    // copy is out of date.
    OtherUser(f.env.databaseFile()).exec(otherUsersChange);
    // Snapshots of the subject and of every category as B left them, to prove that nothing was
    // written afterwards.
    const QString subject = row(f.env, "1002");
    const QString categories = f.value("SELECT GROUP_CONCAT(类别 || ':' || COALESCE(税额科目, ''), '|') FROM 科目类别")
                                   .toString();
    // Yes answers Command7's question. Command4 asks none, so the answer goes unused on the other
    // rows.
    f.ui.answers.enqueue(Answer::Yes);
    action == "remove" ? w.Command7_Click() : w.Command4_Click();
    QCOMPARE(f.ui.lastText(), kStale);
    QCOMPARE(row(f.env, "1002"), subject);
    QCOMPARE(f.value("SELECT GROUP_CONCAT(类别 || ':' || COALESCE(税额科目, ''), '|') FROM 科目类别").toString(),
             categories);
}

// The tax subject is the node's key, not the text before the first blank.
void TestSubjectEditor::taxSubjectCodeWithBlankIsKeptWhole()
{
    TestEnv env;
    prepare(env);
    // A code with an inner blank, so the node text 2 1 应交税费 cannot be split at its first blank to
    // recover the code.
    addSubject(env, {"2 1", "应交税费"});
    FakeUi ui;
    frm会计科目设置 w;
    w.load();
    const auto storedTax = [&env] {
        return env.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '办公费'")).toString();
    };
    click(w, QStringLiteral("1002"));
    w.TreeView2->selectNode(w.TreeView2->node(QStringLiteral("$2 1")));
    w.TreeView2_DblClick();
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("2 1 应交税费"));
    w.Command4_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(storedTax(), QStringLiteral("2 1"));
    // Shown again and saved unchanged, it stays the same subject.
    click(w, QStringLiteral("20"));
    // Showing another subject and coming back rereads the stored link.
    click(w, QStringLiteral("1002"));
    QCOMPARE(w.Text3[1]->text(), QStringLiteral("2 1 应交税费"));
    w.Command4_Click();
    QCOMPARE(storedTax(), QStringLiteral("2 1"));
}

// A click on the node that is still highlighted runs the node click: root
// add goes back to browse showing it, child add takes it as the parent.
void TestSubjectEditor::clickOnHighlightedNode_data()
{
    QTest::addColumn<bool>("childAdd");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown"); // code, name and parent boxes
    // Root add: clicking 20 again returns to browse with 20's stored name and no parent. Child
    // add: the parent box takes 20, the typed name stays, and the code box holds the seed 20.
    QTest::newRow("root add") << false << "一级新增" << "20|负债|";
    QTest::newRow("child add") << true << "取消" << "20|typed|20";
}

void TestSubjectEditor::clickOnHighlightedNode()
{
    QFETCH(bool, childAdd);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    Editor editor;
    auto& [env, ui, w] = editor;
    w.show();
    // The window must be exposed for mouse clicks at the node's rectangle to land.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTreeWidgetItem* node = w.TreeView1->node(QStringLiteral("$20"));
    const auto clickNode = [&] {
        QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {},
                          w.TreeView1->visualItemRect(node).center());
    };
    clickNode();
    QCOMPARE(w.Text1[1]->text(), QStringLiteral("负债"));
    childAdd ? w.Check1->setChecked(true) : w.comAdd_Click();
    w.Text1[1]->setText(QStringLiteral("typed"));
    // The second click hits the node that is already selected, so the selection does not change.
    // The window must react to the click anyway.
    clickNode();
    QCOMPARE(w.comAdd->text(), caption);
    // Root add is locked only while child add is on.
    QCOMPARE(w.comAdd->isEnabled(), !childAdd);
    QCOMPARE(QStringList({w.Text1[0]->text(), w.Text1[1]->text(), w.Text1[2]->text()}).join('|'),
             shown);
    QVERIFY(ui.messages.isEmpty());
}

void TestSubjectEditor::databaseErrorsShowTheErrorBox()
{
    Editor editor;
    auto& [env, ui, w] = editor;
    click(w, QStringLiteral("1002"));
    // Closing the connection after 1002 was shown makes every later database call fail.
    db::Connection::close();
    // Showing 20, the save and the frame's 保存 each fail and raise one box starting with 错误号：,
    // three in all. The first is titled 提示 and the last 系统提示.
    click(w, QStringLiteral("20"));
    w.Text1[1]->setText(QStringLiteral("改"));
    w.comSave_Click();
    w.Command4_Click();
    QCOMPARE(ui.messages.size(), 3);
    for (const ShownMessage& m : ui.messages)
        QVERIFY2(m.text.startsWith(QStringLiteral("错误号：")), qPrintable(m.text));
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("提示"));
    QCOMPARE(ui.messages.at(2).title, QStringLiteral("系统提示"));
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("1002")); // still showing what it showed
}

// B changes the subject A has on screen; A changes its remark and saves.
void TestSubjectEditor::saveOfASubjectChangedElsewhere_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("otherUsersChange");
    QTest::addColumn<QString>("stored"); // name, category and remark as B left them; empty when gone
    QTest::addColumn<QString>("shown");  // code and name boxes after the readAgain

    // When the row is gone, stored is empty and shown is just |. The boxes are cleared and the
    // node leaves both trees.
    QTest::newRow("deleted") << "100201" << "DELETE FROM 财务科目 WHERE 科目代号 = '100201'" << ""
                             << "|";
    QTest::newRow("renamed") << "1001" << "UPDATE 财务科目 SET 科目名称 = '现金' WHERE 科目代号 = '1001'"
                             << "现金||" << "1001|现金";
    QTest::newRow("category changed") << "1002" << "UPDATE 财务科目 SET 费用类别 = '差旅费' WHERE 科目代号 = '1002'"
                                      << "银行 存款|差旅费|主账户" << "1002|银行 存款";
}

void TestSubjectEditor::saveOfASubjectChangedElsewhere()
{
    QFETCH(QString, code);
    QFETCH(QString, otherUsersChange);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    Fixture f;
    frm会计科目设置& w = *f.w;
    f.show(code);
    OtherUser b(f.env.databaseFile());
    b.exec(otherUsersChange);
    w.Text1_3->setPlainText(QStringLiteral("A的备注"));
    // Clicks the button itself rather than calling comSave_Click.
    w.comSave->click();

    // A sees the stale box, and B's row stays as B left it, not overwritten by A's remark.
    checkStaleBox(f.ui);
    QCOMPARE(f.value("SELECT 科目名称 || '|' || COALESCE(费用类别, '') || '|' || COALESCE(备注, '') "
                     "FROM 财务科目 WHERE 科目代号 = ?", {code}).toString(),
             stored);
    // The tree and the fields show the chart as stored now.
    QTreeWidgetItem* node = w.TreeView1->node("$" + code);
    // A node's text is code and name joined by a blank, so shown's | is replaced to build it. A
    // subject that is gone has no node.
    QCOMPARE(node ? node->text(0) : QString(), stored.isEmpty() ? QString() : QString(shown).replace('|', ' '));
    QCOMPARE(f.shownCodeAndName(), shown);
    // The remark box shows the third field of stored, which is empty when the subject is gone.
    QCOMPARE(w.Text1_3->toPlainText(), stored.section('|', 2));
    if (!stored.isEmpty())
        QCOMPARE(w.Text3[0]->text(), stored.section('|', 1, 1));
    QCOMPARE(w.TreeView2->node("$" + code) != nullptr, !stored.isEmpty());
}

// B changes the subject A is deleting, or gives it a child.
void TestSubjectEditor::deleteOfASubjectChangedElsewhere_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::addColumn<QStringList>("outline"); // the branch under 10 afterwards

    // Outline entries are node keys, each dash one level deeper. B's child under 1001 appears in
    // A's tree after the refresh.
    QTest::newRow("child added")
        << "INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('100101', '零用金', '1001')"
        << QStringList{"$10", "-$1001", "--$100101", "-$1002", "--$100201"};
    QTest::newRow("renamed") << "UPDATE 财务科目 SET 科目名称 = '现金' WHERE 科目代号 = '1001'"
                             << QStringList{"$10", "-$1001", "-$1002", "--$100201"};
    // B's deletion takes 1001 out of A's tree, though A's own delete wrote nothing.
    QTest::newRow("deleted") << "DELETE FROM 财务科目 WHERE 科目代号 = '1001'"
                             << QStringList{"$10", "-$1002", "--$100201"};
}

void TestSubjectEditor::deleteOfASubjectChangedElsewhere()
{
    QFETCH(QString, otherUsersChange);
    QFETCH(QStringList, outline);
    Fixture f;
    frm会计科目设置& w = *f.w;
    f.show("1001");
    // Delete is enabled before B acts because 1001 had no child then.
    QVERIFY(w.comDel->isEnabled());
    OtherUser b(f.env.databaseFile());
    b.exec(otherUsersChange);
    const int before = f.count("SELECT 1 FROM 财务科目");
    f.ui.answers.enqueue(Answer::Yes);
    // A confirms, the stale box follows the question, and the row count is unchanged.
    w.comDel->click();

    checkStaleBox(f.ui, {"是否要删除  科目代号为= 1001的信息？"});
    QCOMPARE(f.count("SELECT 1 FROM 财务科目"), before);
    QStringList branch = treeOutline(w.TreeView1, NodeLabel::Key);
    // Takes as many entries as expected starting at $10, so the rest of the chart does not affect
    // the check.
    branch = branch.mid(int(branch.indexOf("$10")), outline.size());
    QCOMPARE(branch, outline);
    // The subject is shown again as stored, or nothing when it is gone.
    QCOMPARE(w.Text1[0]->text(), outline.contains("-$1001") ? QStringLiteral("1001") : QString());
}

void TestSubjectEditor::childOfAParentDeletedMeanwhile()
{
    Fixture f;
    frm会计科目设置& w = *f.w;
    f.show("20");
    w.Check1->setChecked(true);
    // Child add under 20, the subject shown.
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("20"));
    w.Text1[0]->setText("2001");
    w.Text1[1]->setText("应付账款");
    OtherUser b(f.env.databaseFile());
    // B deletes the parent before A saves the child.
    b.exec("DELETE FROM 财务科目 WHERE 科目代号 = '20'");
    w.comSave->click();

    checkStaleBox(f.ui);
    QCOMPARE(f.count("SELECT 1 FROM 财务科目 WHERE 科目代号 IN ('20', '2001')"), 0);
    QVERIFY(!w.TreeView1->node("$20") && !w.TreeView1->node("$2001"));
    // No parent to add under: back to browse, nothing shown.
    QVERIFY(!w.Check1->isChecked());
    QCOMPARE(w.comAdd->text(), QStringLiteral("一级新增"));
    QVERIFY(w.comAdd->isEnabled());
    // Only code, name, parent and remark are compared; the flags may keep their ticks.
    QCOMPARE(fields(w).section('|', 0, 3), QStringLiteral("|||"));
}

// The window found the code free; the other user stores it before the write.
void TestSubjectEditor::codeTakenBetweenCheckAndWrite_data()
{
    QTest::addColumn<bool>("insert"); // else the shown subject's code is changed
    QTest::addColumn<QString>("code");

    QTest::newRow("new subject") << true << "30";
    QTest::newRow("changed code") << false << "31";
}

void TestSubjectEditor::codeTakenBetweenCheckAndWrite()
{
    QFETCH(bool, insert);
    QFETCH(QString, code);
    Fixture f;
    frm会计科目设置& w = *f.w;
    f.show("20");
    w.comAdd_Click();
    if (!insert)
        w.comAdd_Click(); // cancel: the code box stays open in browse
    w.Text1[0]->setText(code);
    w.Text1[1]->setText("所有者权益");
    OtherUser b(f.env.databaseFile());
    // The test stores the code through B after the window found it free and before its write.
    b.execWhenProgramStarts("BEGIN IMMEDIATE",
                            "INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, '权益')", {code});
    w.comSave->click();

    // Confirms B's insert really ran in between. Without this check the test could pass on the
    // plain duplicate check alone.
    QVERIFY(b.interposed());
    // The clash is reported with the ordinary duplicate box. B's row 权益 stands, 20 is untouched,
    // no node is added and the typed code stays for correction.
    QCOMPARE(f.ui.texts(), QStringList{"科目代号重复,请重新输入!"});
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(f.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = ?", {code}), 1);
    const QString name = QStringLiteral("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?");
    QCOMPARE(f.value(name, {code}).toString(), QStringLiteral("权益"));
    QCOMPARE(f.value(name, {"20"}).toString(), QStringLiteral("负债"));
    QVERIFY(!w.TreeView1->node("$" + code));
    QCOMPARE(w.Text1[0]->text(), code); // still there to correct
}

// Pasted text is held as typed keys are: the code box takes digits, "." and
// "-"; each box takes what its column holds, in characters.
void TestSubjectEditor::pastedText_data()
{
    QTest::addColumn<int>("box"); // index into Text1
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown"); // what the box took; empty: refused

    // A code holding any refused character is refused whole and the box stays empty; it is not
    // filtered.
    QTest::newRow("code with quote, blanks and emoji") << 0 << "  A'; --😀  " << "";
    QTest::newRow("code of digits, points and minus") << 0 << "12.3-4" << "12.3-4";
    QTest::newRow("code of 20 digits") << 0 << QString(20, '1') << QString(20, '1');
    // The code box holds 20 characters, so the 21st is cut.
    QTest::newRow("code of 21 digits: cut") << 0 << QString(21, '1') << QString(20, '1');
    QTest::newRow("name with quote, blanks and emoji") << 1 << "  A'; --😀  " << "  A'; --😀  ";
    QString fifty;
    for (int i = 0; i < 50; ++i)
        fifty += QString::fromUtf8("😀");
    // Each emoji is one character but two UTF-16 units. Fifty fit and the fifty-first is cut, so
    // the limit counts characters.
    QTest::newRow("name of 50 emoji") << 1 << fifty << fifty;
    QTest::newRow("name of 51 emoji: cut") << 1 << fifty + QString::fromUtf8("😀") << fifty;
}

void TestSubjectEditor::pastedText()
{
    QFETCH(int, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    Fixture f;
    frm会计科目设置& w = *f.w;
    // Root add opens the code box so a paste into it can take effect.
    w.comAdd_Click();
    QVERIFY(w.Text1[0]->isEnabled());
    QApplication::clipboard()->setText(pasted);
    w.Text1[box]->paste();
    QCOMPARE(w.Text1[box]->text(), shown);
    if (shown.isEmpty())
        return;
    // What the box took is stored as it shows.
    const QString code = box == 0 ? shown : QStringLiteral("30");
    const QString name = box == 1 ? shown : QStringLiteral("新科目");
    w.Text1[0]->setText(code);
    w.Text1[1]->setText(name);
    // No ends add mode after the save.
    f.ui.answers.enqueue(Answer::No);
    w.comSave->click();
    // The row must match both code and name exactly, blanks and emoji included.
    QCOMPARE(f.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = ? AND 科目名称 = ?", {code, name}), 1);
}

void TestSubjectEditor::blankCodeOrNameIsEmpty_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // Whitespace only, tab included, counts as empty.
    QTest::newRow("blank code") << "   " << "新科目" << "科目代号不为空!";
    QTest::newRow("blank name") << "30" << " \t " << "科目名称不能为空!";
}

void TestSubjectEditor::blankCodeOrNameIsEmpty()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    frm会计科目设置& w = *f.w;
    w.comAdd_Click();
    w.Text1[0]->setText(code);
    w.Text1[1]->setText(name);
    w.comSave->click();
    QCOMPARE(f.ui.texts(), QStringList{message});
    // Six rows: nothing was written.
    QCOMPARE(f.count("SELECT 1 FROM 财务科目"), 6);
}

// What the tree's selection does after a subject was shown changes nothing
// that 确定 and 删除科目 act on: the subject shown, or none once the boxes
// were emptied.
void TestSubjectEditor::saveAndDeleteActOnTheShownSubject_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("chart"); // code|name of the branch under 10, and 20, afterwards

    const QStringList chart{"10|现金类", "1001|库存现金", "1002|银行 存款", "100201|工商银行", "20|负债"};
    // The chart expected after a rename of 1002 and after the deletion of 100201.
    QStringList renamed = chart;
    renamed[2] = "1002|银行存款";
    QStringList deleted = chart;
    deleted.removeAt(3);
    // Ctrl+click takes the selection off the node shown.
    QTest::newRow("selection cleared, save") << "show 1002, unselect, rename, save" << QStringList() << renamed;
    // The delete still acts on 100201, which the boxes show, though nothing is selected.
    QTest::newRow("selection cleared, delete")
        << "show 100201, unselect, delete" << QStringList{"是否要删除  科目代号为= 100201的信息？", "删除成功!"}
        << deleted;
    // Ticking and unticking child add leaves no shown subject, so a save in browse is refused.
    QTest::newRow("child add left") << "show 1002, child add under 20, untick, type, save"
                                    << QStringList{"无科目可以修改!"} << chart;
    // After No, the just-saved 30 is not the shown subject, so the next save is refused and 5000
    // is not written.
    QTest::newRow("new subject, then No") << "show 1002, root add, save 30, No, type, save"
                                          << QStringList{"会计科目信息已经保存完毕,是否继续新增!", "无科目可以修改!"}
                                          << chart;
    // 取消 of the next new subject goes back to none: the subject just saved is not the one shown.
    QTest::newRow("new subject, Yes, then 取消") << "show 1002, root add, save 30, Yes, cancel, type, save"
                                               << QStringList{"会计科目信息已经保存完毕,是否继续新增!",
                                                              "无科目可以修改!"}
                                               << chart;
}

void TestSubjectEditor::saveAndDeleteActOnTheShownSubject()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, chart);
    Fixture f;
    frm会计科目设置& w = *f.w;
    const auto node = [&w](const QString& code) { return w.TreeView1->node("$" + code); };
    // 5000 is expected in no case, and each case checks that.
    const auto typeSubject = [&w] {
        w.Text1[0]->setText("5000");
        w.Text1[1]->setText("新科目");
    };
    if (steps.startsWith("show 100201")) {
        w.TreeView1->expandAll();
        clickNode(w.TreeView1, node("100201"));
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("100201"));
        // Ctrl+click takes the selection off 100201 while the boxes still show it.
        QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          w.TreeView1->visualItemRect(node("100201")).center());
        QCOMPARE(w.TreeView1->selectedNode(), nullptr);
        f.ui.answers.enqueue(Answer::Yes);
        w.comDel->click();
    } else {
        w.TreeView1->expandAll();
        clickNode(w.TreeView1, node("1002"));
        QCOMPARE(w.Text1[0]->text(), QStringLiteral("1002"));
        if (steps.contains("unselect")) {
            QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              w.TreeView1->visualItemRect(node("1002")).center());
            QCOMPARE(w.TreeView1->selectedNode(), nullptr);
            w.Text1[1]->setText("银行存款");
        } else if (steps.contains("child add")) {
            // Ticks child add, picks 20 as parent, then unticks, leaving no subject shown.
            w.Check1->setChecked(true);
            clickNode(w.TreeView1, node("20"));
            QCOMPARE(w.Text1[2]->text(), QStringLiteral("20"));
            w.Check1->setChecked(false);
            typeSubject();
        } else {
            w.comAdd->click();
            w.Text1[0]->setText("30");
            w.Text1[1]->setText("权益");
            f.ui.answers.enqueue(steps.contains("Yes") ? Answer::Yes : Answer::No);
            w.comSave->click();
            QCOMPARE(f.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = '30'"), 1);
            // 取消 after the Yes returns to 一级新增 with no subject shown.
            if (steps.contains("cancel")) {
                w.comAdd->click();
                QCOMPARE(w.comAdd->text(), QStringLiteral("一级新增"));
            }
            typeSubject();
        }
        w.comSave->click();
    }
    QCOMPARE(f.ui.texts(), boxes);
    QStringList stored;
    // Each literal becomes a QString code. The loop collects code|name in order and skips deleted
    // codes.
    for (const QString code : {"10", "1001", "1002", "100201", "20"}) {
        const QVariant name = f.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = ?", {code});
        if (!name.isNull())
            stored << code + "|" + name.toString();
    }
    QCOMPARE(stored, chart);
    QCOMPARE(f.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = '5000'"), 0);
    if (steps.contains("save 30"))
        QCOMPARE(f.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '30'").toString(), QStringLiteral("权益"));
}

// Creates the application object and runs every test slot. The moc include supplies the
// meta-object for the Q_OBJECT class in this file.
QTEST_MAIN(TestSubjectEditor)
#include "tst_subject_editor.moc"
