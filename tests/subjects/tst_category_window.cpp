/*
 * Tests drive the expense-category window by setting a grid's current cell and calling its click
 * handler directly, and only some tests send real keys or mouse clicks. Each test builds a
 * Fixture, which seeds a database (prepare by default, noData for none) and opens the window
 * already loaded; FakeUi records every message box and hands out queued answers. MSFlexGrid1 lists
 * categories with a number, name, tax subject, 设置, 保存 and 终止 or 启用, followed by a blank entry row.
 * Its 设置 cell opens Picture1, where MSFlexGrid2 lists the category's linked subjects. OtherUser
 * writes through its own connection after the listing, which exercises the stale-record and
 * duplicate-name guards.
 */
#include "db/guarded_write.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "subjects/category_window.h"
#include "subjects/subject_picker_window.h"
#include "support/screenshot.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"
#include "subject_test_data.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace testing;
using platform::Answer;
using subjects::frm会计科目类别设置;
using W = frm会计科目类别设置;

namespace {

// 办公费 (tax 1001, links 1002 and 100201), 旧类别 terminated, 招待费 without
// a tax subject, 差旅费 whose tax subject 7777 was deleted.
void prepare(TestEnv& env)
{
    // The listing hides 旧类别 because it is terminated. 差旅费 shows "7777 " because its tax code names
    // no subject, and 招待费 shows a lone blank because it has no tax subject.
    addSmallChart(env);
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('办公费', '1001', 0)"));
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('旧类别', NULL, 1)"));
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('招待费', NULL, 0)"));
    env.exec(QStringLiteral("INSERT INTO 科目类别 (类别, 税额科目, 终止) VALUES ('差旅费', '7777', 0)"));
    env.exec(QStringLiteral("INSERT INTO 科目类别对应科目 (类别, 科目代号, 科目名称) VALUES "
                            "('办公费', '100201', '工商银行'), ('办公费', '1002', '银行 存款')"));
}

// The window over the prepared categories (or the test's own rows), loaded.
struct Fixture : WindowFixture<W> {
    // A test passes its own seed when it needs extra rows on top of prepare, or noData for an
    // empty table.
    explicit Fixture(const Seed& seed = prepare) : WindowFixture(seed) {}
};

// The click bypasses mouse geometry: it makes the cell current and then calls the handler a real
// click would reach. Any grid other than MSFlexGrid1 is routed to MSFlexGrid2_Click.
void click(platform::FlexGrid* grid, int row, int col, W& w)
{
    grid->setCurrent(row, col);
    grid == w.MSFlexGrid1 ? w.MSFlexGrid1_Click() : w.MSFlexGrid2_Click();
}

// The scan starts at row 1 because row 0 is the header, and it matches on column 1, the name. It
// returns -1 for a name that is not listed, for example a terminated category while Check1 is off.
int rowOf(const platform::FlexGrid* grid, const QString& name)
{
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 1) == name)
            return r;
    return -1;
}

// Chooses a subject in the open picker.
void choose(const QString& code, bool ok = true)
{
    // The picker is reached through its instance, and its tree nodes are keyed "$" plus the
    // subject code. The node is selected and then its click is fired, so the picker holds that
    // subject before OK (Command1) or 取消 (Command2).
    subjects::frm会计科目浏览* picker = subjects::frm会计科目浏览::instance();
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$") + code);
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    ok ? picker->Command1_Click() : picker->Command2_Click();
    // Pending deferred deletes are delivered here so that whatever the picker's close scheduled
    // for deletion is gone before the test reads on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestCategoryWindow : public QObject {
    Q_OBJECT
private slots:
    void emptyTable();
    void listing();
    void addCategory();
    void saveRefusals_data();
    void saveRefusals();
    void renameAndTaxSubject();
    void terminateAndEnable();
    void subjectPanel();
    void linkRefusals();
    void deleteLinks();
    void storedLinkKeepsItsSubject();
    void hidingTheEditorKeepsTheCell();
    void keyboardMoveTakesFloatedControlsAway();
    void failedReadsLeaveNoStrayRows();
    void pickerBackAfterLastLinkDeleted();
    void reconnectsBeforeEachReadAndWrite_data();
    void reconnectsBeforeEachReadAndWrite();
    void taxSubjectKeptAsCode_data();
    void taxSubjectKeptAsCode();
    void anotherUserCameFirst_data();
    void anotherUserCameFirst();
    void aRowChangedElsewhereIsNotWritten_data();
    void aRowChangedElsewhereIsNotWritten();
    void nameEditorHeldToColumn();
    void recordsGuardTheSave();
};

void TestCategoryWindow::emptyTable()
{
    Fixture f(noData);
    W& w = *f.w;
    // With no categories there is only the entry row, numbered 1. It offers 保存 but neither 设置 nor
    // 终止.
    QCOMPARE(gridRows(w.MSFlexGrid1), QStringList{"1||||保存|"});
    QCOMPARE(w.MSFlexGrid1->textMatrix(0, 4).trimmed(), QStringLiteral("处理"));
    // The header 处理 spans both action columns, 保存 and 终止.
    QCOMPARE(w.MSFlexGrid1->columnSpan(0, 4), 2);
    QVERIFY(editorShown(w.MSFlexGrid1, "Text1")); // the editor waits over the blank name cell
    QCOMPARE(w.MSFlexGrid1->row(), 1);
    QCOMPARE(w.MSFlexGrid1->col(), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestCategoryWindow::listing()
{
    Fixture f;
    W& w = *f.w;
    QCOMPARE(gridRows(w.MSFlexGrid1), (QStringList{"1|办公费|1001 库存现金|设置|保存|终止",
                                                "2|差旅费|7777 |设置|保存|终止",
                                                "3|招待费| |设置|保存|终止", "4||||保存|"}));
    // 终止 is drawn in red and 设置 in blue. After termination, 启用 turns green (see
    // terminateAndEnable).
    QCOMPARE(w.MSFlexGrid1->cellForeground(1, 5), QColor(255, 0, 0));
    QCOMPARE(w.MSFlexGrid1->cellForeground(1, 3), QColor(0, 0, 255));
    // The screenshot is taken only when a screenshot folder is configured, so an ordinary run
    // skips it.
    if (!screenshotFolder().isEmpty()) {
        w.resize(768, 552);
        screenshot(&w, QStringLiteral("category_window"));
    }
    w.Check1->setChecked(true);
    w.Check1_Click();
    // Six rows are the header, the four categories including 旧类别, and the entry row.
    QCOMPARE(w.MSFlexGrid1->rows(), 6);
    QCOMPARE(w.MSFlexGrid1->textMatrix(rowOf(w.MSFlexGrid1, "旧类别"), 5), QStringLiteral("启用"));
}

void TestCategoryWindow::addCategory()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int r = w.MSFlexGrid1->rows() - 1;
    QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("通讯费"))); // typing fills the cell
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, 1), QStringLiteral("通讯费"));
    click(w.MSFlexGrid1, r, 2, w);
    QVERIFY(editorShown(w.MSFlexGrid1, "Command2"));
    w.Command2_Click();
    choose(QStringLiteral("20"));
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, 2), QStringLiteral("20 负债"));
    click(w.MSFlexGrid1, r, 4, w);
    QVERIFY(ui.messages.isEmpty());
    // After a save, rowData holds the stored ID. Before the save it is 0, as saveRefusals checks.
    const qint64 id = w.MSFlexGrid1->rowData(r).toLongLong();
    // The concatenation reads name, tax code and 终止 back as one string: 通讯费 + 20 + 0.
    QCOMPARE(env.value(QStringLiteral("SELECT 类别 || 税额科目 || 终止 FROM 科目类别 WHERE ID = ?"), {id})
                 .toString(), QStringLiteral("通讯费200"));
    QCOMPARE(gridRows(w.MSFlexGrid1).at(r - 1), QStringLiteral("4|通讯费|20 负债|设置|保存|终止"));
    // The saved row stays in place and a fresh entry row is appended after it, so the grid grows
    // by one.
    QCOMPARE(w.MSFlexGrid1->rows(), r + 2); // a new blank row, with the editor over it
    QCOMPARE(gridRows(w.MSFlexGrid1).last(), QStringLiteral("||||保存|")); // numbered at the next listing
    QCOMPARE(w.MSFlexGrid1->row(), r + 1);
    QVERIFY(editorShown(w.MSFlexGrid1, "Text1"));
    QCOMPARE(qobject_cast<QLineEdit*>(gridEditor(w.MSFlexGrid1, "Text1"))->text(), QString());
    // The category as stored guards its next 保存: not taken for another user's change.
    click(w.MSFlexGrid1, r, 4, w);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 类别 = '通讯费'")), 1);
}

void TestCategoryWindow::saveRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // A name of blanks only counts as empty. 旧类别 is refused even though it is terminated and not
    // listed, and a trailing blank does not make 办公费 a new name; the message quotes the name as
    // typed.
    QTest::newRow("empty") << "  " << "请输入类别";
    QTest::newRow("listed") << "招待费" << "招待费有重复，请输入新的类别";
    QTest::newRow("terminated, not listed") << "旧类别" << "旧类别有重复，请输入新的类别";
    QTest::newRow("other case and blank") << "办公费 " << "办公费 有重复，请输入新的类别";
}

void TestCategoryWindow::saveRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int r = w.MSFlexGrid1->rows() - 1;
    QVERIFY(typeIntoEditor(w.MSFlexGrid1, name));
    click(w.MSFlexGrid1, r, 4, w);
    QCOMPARE(ui.texts(), QStringList{message});
    QCOMPARE(ui.messages.first().buttons, platform::Buttons::Ok);
    // A refusal writes nothing: the table still has the four prepared categories, and the row
    // keeps ID 0.
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别")), 4);
    QCOMPARE(w.MSFlexGrid1->rowData(r).toLongLong(), 0);
}

void TestCategoryWindow::renameAndTaxSubject()
{
    // The seed marks subject 1001 with 费用类别 办公费, to show that a rename leaves that column alone.
    Fixture f([](TestEnv& env) {
        prepare(env);
        env.exec(QStringLiteral("UPDATE 财务科目 SET 费用类别 = '办公费' WHERE 科目代号 = '1001'"));
    });
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int r = rowOf(w.MSFlexGrid1, QStringLiteral("办公费"));
    click(w.MSFlexGrid1, r, 1, w);
    QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("办公用品")));
    click(w.MSFlexGrid1, r, 2, w);
    w.Command2_Click();
    // Cancelling the picker blanks the cell, and the save then stores NULL as the tax subject.
    choose(QStringLiteral("9"), false); // 取消 blanks the tax cell
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, 2), QString());
    click(w.MSFlexGrid1, r, 4, w);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.value(QStringLiteral("SELECT COALESCE(税额科目, '<null>') FROM 科目类别 "
                                      "WHERE 类别 = '办公用品'")).toString(), QStringLiteral("<null>"));
    // Only the category row changes; the old name stays where it was used.
    QCOMPARE(env.value(QStringLiteral("SELECT 费用类别 FROM 财务科目 WHERE 科目代号 = '1001'")).toString(),
             QStringLiteral("办公费"));
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目 WHERE 类别 = '办公费'")), 2);
    // The rename as stored guards the row's next write.
    ui.answers.enqueue(Answer::Yes);
    click(w.MSFlexGrid1, r, 5, w);
    QCOMPARE(ui.texts(), QStringList{"确认要终止办公用品这个类别?"});
    QCOMPARE(env.value(QStringLiteral("SELECT 终止 FROM 科目类别 WHERE 类别 = '办公用品'")).toInt(), 1);
}

void TestCategoryWindow::terminateAndEnable()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int r = rowOf(w.MSFlexGrid1, QStringLiteral("招待费"));
    const qint64 id = w.MSFlexGrid1->rowData(r).toLongLong();
    // No is answered, so the only terminated category is still 旧类别.
    ui.answers.enqueue(Answer::No);
    click(w.MSFlexGrid1, r, 5, w);
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 终止 = 1")), 1);
    // The row acts by its id, whatever name its cell shows unsaved.
    click(w.MSFlexGrid1, r, 1, w);
    QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("办公费")));
    // The confirmation quotes the unsaved cell text, but the write goes by the row's ID. The real
    // 办公费 row keeps 终止 = 0.
    click(w.MSFlexGrid1, r, 5, w);
    QCOMPARE(ui.texts(), (QStringList{"确认要终止招待费这个类别?", "确认要终止办公费这个类别?"}));
    QCOMPARE(ui.messages.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(ui.messages.first().icon, platform::Icon::None);
    QCOMPARE(env.value(QStringLiteral("SELECT 终止 FROM 科目类别 WHERE ID = ?"), {id}).toInt(), 1);
    QCOMPARE(env.value(QStringLiteral("SELECT 终止 FROM 科目类别 WHERE 类别 = '办公费'")).toInt(), 0);
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, 5), QStringLiteral("启用"));
    QCOMPARE(w.MSFlexGrid1->cellForeground(r, 5), QColor(0, 160, 0));
    // Five rows are the header, three categories and the entry row: the terminated row is not
    // removed.
    QCOMPARE(w.MSFlexGrid1->rows(), 5); // stays listed until the next readAgain
    click(w.MSFlexGrid1, r, 5, w);
    QCOMPARE(ui.lastText(), QStringLiteral("确认要再次启用办公费这个类别?"));
    QCOMPARE(env.value(QStringLiteral("SELECT 终止 FROM 科目类别 WHERE ID = ?"), {id}).toInt(), 0);
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, 5), QStringLiteral("终止"));
}

void TestCategoryWindow::subjectPanel()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int r = rowOf(w.MSFlexGrid1, QStringLiteral("办公费"));
    // The panel's rows come out ordered by code, 1002 before 100201, and end with a blank row for
    // a new link.
    click(w.MSFlexGrid1, r, 3, w);
    QVERIFY(!w.Picture1->isHidden());
    QCOMPARE(w.Label1->text(), QStringLiteral("【办公费】 对应科目设置"));
    QCOMPARE(gridRows(w.MSFlexGrid2), (QStringList{"1|1002|银行 存款|删除", "2|100201|工商银行|删除",
                                                "3|||保存"}));
    QVERIFY(editorShown(w.MSFlexGrid2, "Command1")); // the picker button waits on the blank row
    w.Command1_Click();
    choose(QStringLiteral("20"));
    QCOMPARE(gridRows(w.MSFlexGrid2).at(2), QStringLiteral("3|20|负债|保存"));
    click(w.MSFlexGrid2, 3, 3, w);
    QVERIFY(ui.messages.isEmpty());
    // The saved link's ID is kept in rowData, so 删除 can act on it later.
    const qint64 id = w.MSFlexGrid2->rowData(3).toLongLong();
    QCOMPARE(env.value(QStringLiteral("SELECT 类别 || 科目代号 || 科目名称 FROM 科目类别对应科目 "
                                      "WHERE ID = ?"), {id}).toString(), QStringLiteral("办公费20负债"));
    // Saved rows offer 删除 at once; a new blank row follows.
    QCOMPARE(gridRows(w.MSFlexGrid2).mid(2), (QStringList{"3|20|负债|删除", "|||保存"}));
    QCOMPARE(w.MSFlexGrid2->row(), 4);

    // A click outside the action column shows the picker button only on the blank row.
    click(w.MSFlexGrid2, 1, 1, w);
    QVERIFY(!editorShown(w.MSFlexGrid2, "Command1"));
    click(w.MSFlexGrid2, 4, 0, w);
    QVERIFY(editorShown(w.MSFlexGrid2, "Command1"));
    QCOMPARE(w.MSFlexGrid2->col(), 2);

    // A click anywhere in the category grid closes the panel; so does Image1.
    click(w.MSFlexGrid1, r, 0, w);
    QVERIFY(w.Picture1->isHidden());
    click(w.MSFlexGrid1, r, 3, w);
    w.Image1_Click();
    QVERIFY(w.Picture1->isHidden());
    // The blank row has no 设置: no panel.
    click(w.MSFlexGrid1, w.MSFlexGrid1->rows() - 1, 3, w);
    QVERIFY(w.Picture1->isHidden());
}

void TestCategoryWindow::linkRefusals()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("办公费")), 3, w);
    // Saving the blank row with nothing chosen asks for a subject. Choosing 1002, already linked,
    // is refused by code and name.
    click(w.MSFlexGrid2, 3, 3, w);
    w.Command1_Click();
    choose(QStringLiteral("1002"));
    click(w.MSFlexGrid2, 3, 3, w);
    QCOMPARE(ui.texts(), (QStringList{"请选择科目", "1002 银行 存款已经存在"}));
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目")), 2);
}

void TestCategoryWindow::deleteLinks()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("办公费")), 3, w);
    // The first 删除 is answered No and nothing goes. The second finds no answer queued, and the
    // delete goes ahead after the same question.
    ui.answers.enqueue(Answer::No);
    click(w.MSFlexGrid2, 1, 3, w);
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目")), 2);
    click(w.MSFlexGrid2, 1, 3, w);
    QCOMPARE(ui.texts(), (QStringList{"确认要删除 1002 银行 存款 这个对应科目？",
                                      "确认要删除 1002 银行 存款 这个对应科目？"}));
    QCOMPARE(gridRows(w.MSFlexGrid2), (QStringList{"1|100201|工商银行|删除", "2|||保存"}));
    click(w.MSFlexGrid2, 1, 3, w);
    // When the last link goes, only the blank row is left, renumbered 1.
    QCOMPARE(gridRows(w.MSFlexGrid2), QStringList{"1|||保存"});
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目")), 0);
}

// The picker hands its choice to the panel's current row; a stored link,
// reached with the arrow keys, keeps its subject, and 删除 names it.
void TestCategoryWindow::storedLinkKeepsItsSubject()
{
    Fixture f;
    W& w = *f.w;
    w.show();
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("办公费")), W::ColLinks, w);
    w.Command1_Click();
    pressKey(w.MSFlexGrid2, Qt::Key_Up);
    pressKey(w.MSFlexGrid2, Qt::Key_Up);
    QCOMPARE(w.MSFlexGrid2->row(), 1);
    // The choice goes to the current row. Row 1 is a stored link, so it keeps 1002, and the blank
    // row does not take 20 either.
    choose(QStringLiteral("20"));
    QCOMPARE(gridRows(w.MSFlexGrid2), (QStringList{"1|1002|银行 存款|删除", "2|100201|工商银行|删除",
                                                "3|||保存"}));
    f.ui.answers.enqueue(Answer::Yes);
    click(w.MSFlexGrid2, 1, W::LinkAction, w);
    QCOMPARE(f.ui.texts(), QStringList{"确认要删除 1002 银行 存款 这个对应科目？"});
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目 WHERE 科目代号 = '1002'")), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目")), 1);
}

void TestCategoryWindow::hidingTheEditorKeepsTheCell()
{
    Fixture f;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    w.show();
    QApplication::setActiveWindow(&w);
    w.MSFlexGrid1->setCurrent(1, 1);
    w.MSFlexGrid1_Click();
    // Focus reaches the editor only through the event loop after show, so the test waits for it
    // before hiding it.
    QVERIFY(QTest::qWaitFor([&] { return gridEditor(w.MSFlexGrid1, "Text1") && gridEditor(w.MSFlexGrid1, "Text1")->hasFocus(); }));
    click(w.MSFlexGrid1, 1, 3, w); // hides the focused editor, then opens the panel
    QCOMPARE(w.MSFlexGrid1->col(), 3);
    QVERIFY(w.Picture1->isVisible());
    QVERIFY(ui.messages.isEmpty());
}

void TestCategoryWindow::keyboardMoveTakesFloatedControlsAway()
{
    Fixture f;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    w.show();
    // The name editor floats over row 1; Down makes row 2 current.
    click(w.MSFlexGrid1, 1, W::ColName, w);
    const QString second = w.MSFlexGrid1->textMatrix(2, W::ColName);
    // The key goes through the grid itself rather than a handler call, so the grid's own move has
    // to take the floated editor away.
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Down);
    QCOMPARE(w.MSFlexGrid1->row(), 2);
    QVERIFY(!editorShown(w.MSFlexGrid1, "Text1"));
    // typeIntoEditor returns false when no editor is floating, so the keystroke reaches no cell.
    QVERIFY(!typeIntoEditor(w.MSFlexGrid1, QStringLiteral("改"))); // no longer over any row
    QCOMPARE(w.MSFlexGrid1->textMatrix(2, W::ColName), second);
    QCOMPARE(w.MSFlexGrid1->textMatrix(1, W::ColName), QStringLiteral("办公费"));

    click(w.MSFlexGrid1, 1, W::ColTax, w);
    QVERIFY(editorShown(w.MSFlexGrid1, "Command2"));
    QTest::keyClick(w.MSFlexGrid1, Qt::Key_Down);
    QVERIFY(!editorShown(w.MSFlexGrid1, "Command2"));

    // The subject picker button waits on the blank row of the panel only.
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("办公费")), W::ColLinks, w);
    QVERIFY(editorShown(w.MSFlexGrid2, "Command1"));
    QTest::keyClick(w.MSFlexGrid2, Qt::Key_Up);
    QVERIFY(w.MSFlexGrid2->row() < w.MSFlexGrid2->rows() - 1);
    QVERIFY(!editorShown(w.MSFlexGrid2, "Command1"));
    QVERIFY(ui.messages.isEmpty());
}

void TestCategoryWindow::failedReadsLeaveNoStrayRows()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("办公费")), 3, w);
    // Four rows are the header, 办公费's two links and the blank row.
    QCOMPARE(w.MSFlexGrid2->rows(), 4);
    // Renaming the column makes the next link read fail. The label still switches to 招待费, but none
    // of the previous category's links may remain.
    env.exec(QStringLiteral("ALTER TABLE 科目类别对应科目 RENAME COLUMN 科目名称 TO 名称"));
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("招待费")), 3, w);
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.lastText().startsWith(QStringLiteral("错误号：")));
    QCOMPARE(w.Label1->text(), QStringLiteral("【招待费】 对应科目设置"));
    QCOMPARE(gridRows(w.MSFlexGrid2), QStringList{"1|||保存"}); // none of 办公费's links

    const QStringList before = gridRows(w.MSFlexGrid1);
    // A failing list read leaves the grid exactly as it was, with no second entry row appended
    // after the error box.
    env.exec(QStringLiteral("ALTER TABLE 科目类别 RENAME COLUMN 税额科目 TO 税额"));
    w.Check1->setChecked(true);
    w.Check1_Click();
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(gridRows(w.MSFlexGrid1), before); // no second entry row
}

void TestCategoryWindow::pickerBackAfterLastLinkDeleted()
{
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    env.exec(QStringLiteral("INSERT INTO 科目类别对应科目 (类别, 科目代号, 科目名称) VALUES ('招待费', '20', '负债')"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    click(w.MSFlexGrid1, rowOf(w.MSFlexGrid1, QStringLiteral("招待费")), W::ColLinks, w);
    QCOMPARE(gridRows(w.MSFlexGrid2), (QStringList{"1|20|负债|删除", "2|||保存"}));
    // The user clicks 删除 of the only link and answers Yes.
    ui.answers.enqueue(Answer::Yes);
    // A real mouse press at the cell centre exercises the grid's own click path, including focus
    // changes, which the direct handler calls skip.
    QTest::mouseClick(w.MSFlexGrid2->viewport(), Qt::LeftButton, {},
                      w.MSFlexGrid2->cellRect(1, W::LinkAction).center());
    QCOMPARE(ui.texts(), QStringList{"确认要删除 20 负债 这个对应科目？"});
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目 WHERE 类别 = '招待费'")), 0);
    QCOMPARE(gridRows(w.MSFlexGrid2), QStringList{"1|||保存"});
    // The blank row offers its picker at once, on its subject cell.
    QVERIFY(editorShown(w.MSFlexGrid2, "Command1"));
    QCOMPARE(w.MSFlexGrid2->row(), 1);
    QCOMPARE(w.MSFlexGrid2->col(), int(W::LinkName));
    // After pending events are processed, the picker button must still be showing, not hidden by a
    // late event.
    QCoreApplication::processEvents();
    QVERIFY(editorShown(w.MSFlexGrid2, "Command1"));
    QVERIFY(gridEditor(w.MSFlexGrid2, "Command1")->isVisible());
}

namespace {
enum class Op { List, Links, Insert, Update, Terminate, AddLink, DeleteLink };
}
// The metatype declaration lets Op be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Op)

void TestCategoryWindow::reconnectsBeforeEachReadAndWrite_data()
{
    // Objects of the TEMP schema live as long as one connection: a stale
    // connection reads the empty shadow table or trips the trigger.
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("stale");
    const QString shadowCategories = QStringLiteral("CREATE TEMP TABLE 科目类别 (ID INTEGER, 类别 TEXT, 终止 INTEGER, 税额科目 TEXT)");
    const QString shadowLinks = QStringLiteral("CREATE TEMP TABLE 科目类别对应科目 (ID INTEGER, 类别 TEXT, 科目代号 TEXT, 科目名称 TEXT)");
    // A TEMP trigger is seen only by the connection that created it, so it aborts the named write
    // only if the window still uses that connection.
    auto trap = [](const char* when, const char* table) {
        return QStringLiteral("CREATE TEMP TRIGGER stale %1 ON main.%2 BEGIN SELECT RAISE(ABORT, 'stale connection'); END")
            .arg(QLatin1String(when), QString::fromUtf8(table));
    };
    QTest::newRow("category list") << Op::List << shadowCategories;
    QTest::newRow("link list") << Op::Links << shadowLinks;
    QTest::newRow("save new") << Op::Insert << trap("BEFORE INSERT", "科目类别");
    QTest::newRow("save stored") << Op::Update << trap("BEFORE UPDATE", "科目类别");
    QTest::newRow("terminate") << Op::Terminate << trap("BEFORE UPDATE", "科目类别");
    QTest::newRow("save link") << Op::AddLink << trap("BEFORE INSERT", "科目类别对应科目");
    QTest::newRow("delete link") << Op::DeleteLink << trap("BEFORE DELETE", "科目类别对应科目");
}

void TestCategoryWindow::reconnectsBeforeEachReadAndWrite()
{
    QFETCH(Op, op);
    QFETCH(QString, stale);
    Fixture f;
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    W& w = *f.w;
    const int office = rowOf(w.MSFlexGrid1, QStringLiteral("办公费"));
    // For link operations the panel is opened before the stale object exists, so only the write
    // under test can meet it.
    if (op == Op::AddLink || op == Op::DeleteLink)
        click(w.MSFlexGrid1, office, W::ColLinks, w);
    env.exec(stale);
    // Yes answers the confirmation asked by 终止 and 删除. The other operations ask nothing and leave
    // it unused.
    ui.answers.enqueue(Answer::Yes);
    switch (op) {
    case Op::List:
        w.Check1_Click();
        // Five rows mean the list came from the main table, not the empty shadow table.
        QCOMPARE(w.MSFlexGrid1->rows(), 5);
        break;
    case Op::Links:
        click(w.MSFlexGrid1, office, W::ColLinks, w);
        QCOMPARE(w.MSFlexGrid2->rows(), 4);
        break;
    case Op::Insert: {
        const int r = w.MSFlexGrid1->rows() - 1;
        click(w.MSFlexGrid1, r, W::ColName, w);
        QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("通讯费")));
        click(w.MSFlexGrid1, r, W::ColSave, w);
        QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 类别 = '通讯费'")), 1);
        break;
    }
    case Op::Update:
        click(w.MSFlexGrid1, office, W::ColName, w);
        QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("办公用品")));
        click(w.MSFlexGrid1, office, W::ColSave, w);
        QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 类别 = '办公用品'")), 1);
        break;
    case Op::Terminate:
        click(w.MSFlexGrid1, office, W::ColState, w);
        QCOMPARE(env.value(QStringLiteral("SELECT 终止 FROM 科目类别 WHERE 类别 = '办公费'")).toInt(), 1);
        break;
    case Op::AddLink:
        w.Command1_Click();
        choose(QStringLiteral("20"));
        click(w.MSFlexGrid2, 3, W::LinkAction, w);
        QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目 WHERE 科目代号 = '20'")), 1);
        break;
    case Op::DeleteLink:
        click(w.MSFlexGrid2, 1, W::LinkAction, w);
        QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 科目类别对应科目")), 1);
        break;
    }
    // No box but the question asked.
    for (const QString& text : ui.texts())
        QVERIFY2(text.startsWith(QStringLiteral("确认要")), qPrintable(text));
}

void TestCategoryWindow::taxSubjectKeptAsCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    QTest::newRow("name with a blank") << "1002" << "1002 银行 存款";
    // The cell shows the code, a blank and the name, so cutting the cell at its first blank would
    // store "2" instead of "2 1".
    QTest::newRow("code with a blank") << "2 1" << "2 1 应交 税费";
}

// The tax subject is stored by the code the picker handed over, not by a
// part of what the cell shows.
void TestCategoryWindow::taxSubjectKeptAsCode()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    Fixture f([](TestEnv& env) {
        prepare(env);
        addSubject(env, {"2 1", "应交 税费"});
    });
    W& w = *f.w;
    const int r = rowOf(w.MSFlexGrid1, QStringLiteral("招待费"));
    click(w.MSFlexGrid1, r, W::ColTax, w);
    w.Command2_Click();
    choose(code);
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, W::ColTax), shown);
    click(w.MSFlexGrid1, r, W::ColSave, w);
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '招待费'")).toString(), code);
    // Listed again, the row shows it as before and saves it unchanged.
    w.Check1_Click();
    const int again = rowOf(w.MSFlexGrid1, QStringLiteral("招待费"));
    QCOMPARE(w.MSFlexGrid1->textMatrix(again, W::ColTax), shown);
    click(w.MSFlexGrid1, again, W::ColSave, w);
    QCOMPARE(f.value(QStringLiteral("SELECT 税额科目 FROM 科目类别 WHERE 类别 = '招待费'")).toString(), code);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestCategoryWindow::anotherUserCameFirst_data()
{
    QTest::addColumn<QString>("other");    // what the other user writes after the listing
    QTest::addColumn<QString>("category"); // the row edited here; empty: the entry row
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored"); // the names stored afterwards
    // This is the message a stale row produces. The duplicate rows expect the name-taken message
    // instead.
    const QString stale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
    QTest::newRow("renamed elsewhere")
        << "UPDATE 科目类别 SET 类别 = '办公用品' WHERE 类别 = '办公费'" << "办公费" << "文具费" << stale
        << QStringList{"办公用品", "差旅费", "旧类别", "招待费"};
    QTest::newRow("tax subject changed elsewhere")
        << "UPDATE 科目类别 SET 税额科目 = '20' WHERE 类别 = '办公费'" << "办公费" << "文具费" << stale
        << QStringList{"办公费", "差旅费", "旧类别", "招待费"};
    QTest::newRow("removed elsewhere") << "DELETE FROM 科目类别 WHERE 类别 = '办公费'" << "办公费"
                                       << "文具费" << stale
                                       << QStringList{"差旅费", "旧类别", "招待费"};
    QTest::newRow("new name added elsewhere")
        << "INSERT INTO 科目类别 (类别, 终止) VALUES ('通讯费', 0)" << "" << "通讯费"
        << "通讯费有重复，请输入新的类别" << QStringList{"办公费", "差旅费", "旧类别", "招待费", "通讯费"};
    QTest::newRow("renamed to a name added elsewhere")
        << "INSERT INTO 科目类别 (类别, 终止) VALUES ('通讯费', 0)" << "招待费" << "通讯费"
        << "通讯费有重复，请输入新的类别" << QStringList{"办公费", "差旅费", "旧类别", "招待费", "通讯费"};
}

void TestCategoryWindow::anotherUserCameFirst()
{
    QFETCH(QString, other);
    QFETCH(QString, category);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    Fixture f;
    W& w = *f.w;
    // An empty category selects the entry row, which is a new insert.
    const int r = category.isEmpty() ? w.MSFlexGrid1->rows() - 1 : rowOf(w.MSFlexGrid1, category);
    // The other connection writes after the listing, so the window's rows are already out of date
    // when 保存 is clicked.
    OtherUser(f.env.databaseFile()).exec(other);
    click(w.MSFlexGrid1, r, W::ColName, w);
    QVERIFY(typeIntoEditor(w.MSFlexGrid1, typed));
    click(w.MSFlexGrid1, r, W::ColSave, w);
    QCOMPARE(f.ui.texts(), QStringList{message});
    // GROUP_CONCAT gives no fixed order, so both lists are sorted before comparing.
    QStringList names = f.value(QStringLiteral("SELECT GROUP_CONCAT(类别, '|') FROM 科目类别"))
                            .toString().split(QLatin1Char('|'));
    names.sort();
    stored.sort();
    QCOMPARE(names, stored);
    // After a stale save the list is read again: a category still stored is listed, a deleted one
    // is not, and the typed name was never written.
    if (message.startsWith(QStringLiteral("该记录"))) {
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        // The list is read again: it shows what is stored now.
        QCOMPARE(rowOf(w.MSFlexGrid1, category) > 0, stored.contains(category));
        QCOMPARE(rowOf(w.MSFlexGrid1, typed), -1);
    } else {
        // After a duplicate refusal the list is not read again. A stored row keeps its ID, and the
        // entry row stays at 0.
        QCOMPARE(w.MSFlexGrid1->rowData(r).toLongLong() != 0, !category.isEmpty());
    }
}

// Another user changes a category or a link after the window listed it, in
// any column the window read: 保存, 终止 and the link's 删除 write nothing and
// say so.
void TestCategoryWindow::aRowChangedElsewhereIsNotWritten_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("col"); // clicked on 办公费's row, or on its first link (LinkAction)
    QTest::newRow("保存, terminated elsewhere")
        << "UPDATE 科目类别 SET 终止 = 1 WHERE 类别 = '办公费'" << int(W::ColSave);
    QTest::newRow("终止, renamed elsewhere")
        << "UPDATE 科目类别 SET 类别 = '办公用品' WHERE 类别 = '办公费'" << int(W::ColState);
    QTest::newRow("终止, tax subject changed elsewhere")
        << "UPDATE 科目类别 SET 税额科目 = '20' WHERE 类别 = '办公费'" << int(W::ColState);
    QTest::newRow("link 删除, subject renamed elsewhere")
        << "UPDATE 科目类别对应科目 SET 科目名称 = '银行' WHERE 科目代号 = '1002'" << int(W::LinkAction);
    QTest::newRow("link 删除, moved to another category elsewhere")
        << "UPDATE 科目类别对应科目 SET 类别 = '招待费' WHERE 科目代号 = '1002'" << int(W::LinkAction);
}

void TestCategoryWindow::aRowChangedElsewhereIsNotWritten()
{
    QFETCH(QString, other);
    QFETCH(int, col);
    Fixture f;
    W& w = *f.w;
    const int r = rowOf(w.MSFlexGrid1, QStringLiteral("办公费"));
    const bool link = col == W::LinkAction;
    if (link)
        click(w.MSFlexGrid1, r, W::ColLinks, w);
    // For 保存 a new name is typed so there is something to write. For 终止 and 删除 the click alone
    // writes.
    if (col == W::ColSave) {
        click(w.MSFlexGrid1, r, W::ColName, w);
        QVERIFY(typeIntoEditor(w.MSFlexGrid1, QStringLiteral("文具费")));
    }
    OtherUser(f.env.databaseFile()).exec(other);
    // The snapshot covers every column the window reads in both tables, so any partial write would
    // change it.
    const auto stored = [&f] {
        return f.value(QStringLiteral("SELECT GROUP_CONCAT(ID || '|' || 类别 || '|' || COALESCE(税额科目, '') || '|' "
                                      "|| 终止, ';') FROM 科目类别"))
                   .toString()
               + f.value(QStringLiteral("SELECT GROUP_CONCAT(ID || '|' || 类别 || '|' || 科目代号 || '|' || 科目名称, "
                                        "';') FROM 科目类别对应科目"))
                     .toString();
    };
    const QString before = stored();
    f.ui.answers.enqueue(Answer::Yes);
    if (link)
        click(w.MSFlexGrid2, 1, W::LinkAction, w);
    else
        click(w.MSFlexGrid1, r, col, w);
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    QCOMPARE(stored(), before);
}

// Typed or pasted, the name takes no more characters than 科目类别.类别
// holds (50); an overflowing paste is cut to it.
void TestCategoryWindow::nameEditorHeldToColumn()
{
    Fixture f;
    W& w = *f.w;
    const int r = w.MSFlexGrid1->rows() - 1;
    QVERIFY(editorShown(w.MSFlexGrid1, "Text1"));
    // The string is 49 copies of one character plus one emoji: 50 code points but 51 UTF-16 units.
    // The limit therefore has to count code points to keep it whole.
    const QString fifty = QString(49, QChar(0x8d39)) + QStringLiteral("😀");
    QVERIFY(pasteIntoEditor(w.MSFlexGrid1, fifty + QStringLiteral("x")));
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, W::ColName), fifty);
    // The editor is cleared and the exact fifty is pasted, which is taken without a cut.
    qobject_cast<QLineEdit*>(w.MSFlexGrid1->activeEditor())->clear();
    QVERIFY(pasteIntoEditor(w.MSFlexGrid1, fifty));
    QCOMPARE(w.MSFlexGrid1->textMatrix(r, W::ColName), fifty);
    click(w.MSFlexGrid1, r, W::ColSave, w);
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 科目类别 WHERE 类别 = ?"), {fifty}), 1);
}

// The records' own rule: the row must still hold what was read, and the name
// must be free, both checked with the write.
void TestCategoryWindow::recordsGuardTheSave()
{
    using subjects::CategoryRecords;
    using subjects::ExpenseCategory;
    // This fixture uses the database without the window, so the records are tested directly.
    // asRead is the row as prepare stored it: id, 办公费, tax 1001, not terminated.
    DataFixture f(prepare);
    const qint64 id = f.value(QStringLiteral("SELECT ID FROM 科目类别 WHERE 类别 = '办公费'")).toLongLong();
    const ExpenseCategory asRead{id, QStringLiteral("办公费"), QStringLiteral("1001"), {}, false};
    const QString row = QStringLiteral("SELECT 类别 || '|' || COALESCE(税额科目, '') FROM 科目类别 WHERE ID = ?");

    // asRead matches the stored row, so the update goes through. The empty tax code then reads
    // back as empty in the COALESCE.
    CategoryRecords::update(id, QStringLiteral("办公用品"), QString(), asRead);
    QCOMPARE(f.value(row, {id}).toString(), QStringLiteral("办公用品|"));
    // Read before that change: stale, nothing written.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             CategoryRecords::update(id, QStringLiteral("文具费"), QStringLiteral("20"), asRead));
    QCOMPARE(f.value(row, {id}).toString(), QStringLiteral("办公用品|"));
    // A name another category carries, in any state.
    try {
        // This time the passed state matches the row, so the only fault is the name. 旧类别 is
        // terminated but still taken, and the error names column 类别.
        CategoryRecords::update(id, QStringLiteral("旧类别"), QString(),
                                ExpenseCategory{id, QStringLiteral("办公用品"), {}, {}, false});
        QFAIL("a taken name was written");
    } catch (const db::DuplicateKey& e) {
        QCOMPARE(e.column(), QStringLiteral("类别"));
    }
    // A trailing blank does not make 招待费 a new name: the insert throws DuplicateKey, and the table
    // keeps its four rows.
    QVERIFY_THROWS_EXCEPTION(db::DuplicateKey, CategoryRecords::insert(QStringLiteral("招待费 "), QString()));
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 科目类别")), 4);
}

// QTEST_MAIN creates a QApplication here because widget headers are included, and the window's
// widgets need one.
QTEST_MAIN(TestCategoryWindow)
#include "tst_category_window.moc"
