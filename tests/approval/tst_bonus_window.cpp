/*
 * Tests the bonus approval flow window (frm奖金类审批流程设置) against a seeded test database: each test
 * builds its own Fixture, drives the window mostly through its click handlers, then checks the
 * grids, trees, buttons, message texts and stored rows. The Fixture seeds the organisation and
 * three flows by default, and its helpers click grid rows, tick tree nodes and read grid rows or
 * stored steps back as '|'- or ':'-joined strings. Questions are answered by queuing answers
 * before the action that asks. Changes made through exec or OtherUser after the window has loaded
 * check that stale edits and deletions are refused.
 */
#include "approval/bonus_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using approval::frm奖金类审批流程设置;
using platform::Answer;
using StepMode = frm奖金类审批流程设置::StepMode;

namespace {

// The small organisation in 显示协调位置 order (1, 11, 1101, 2, 3) with a
// free department 3 工程部, and holders on the post list: P1 held by 张三 and
// 李四, P2's holder has left, P9 has ended.
void bonusOrganisation(TestEnv& env)
{
    loadSmallOrganisation(env);
    // Department 3 belongs to no flow, so tests can tick it without a refusal, except where
    // another user writes it into a flow first.
    addDepartment(env, {"3", "工程部", "01", 6});
    // These 显示协调位置 values give the order that opening expects both trees to show: 1, 11, 1101, 2,
    // 3.
    const QList<QVariantList> positions = {{1, "1"}, {2, "11"}, {3, "1101"}, {4, "2"}, {5, "3"}};
    for (const QVariantList& p : positions)
        env.exec("UPDATE 职能部门new SET 显示协调位置 = ? WHERE 职能部门编号 = ?", p);
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E2', '李四')");
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E3', '王五')");
    // Two holders of P1 give department 1's post list two entries, 张三 and 李四. postList expects
    // only these two, so E3's row with a 离岗日期 does not show there.
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E1', 'P1')");
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E2', 'P1')");
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号, 离岗日期) VALUES ('E3', 'P2', '2022-01-01')");
    env.exec("INSERT INTO 岗位员工new (员工代号, 岗位代号) VALUES ('E3', 'P9')");
}

// Flows with three, no and one department:
//   JL-000001 (1 总部, 11 财务部, 1101 核算组), steps P1, P3, P8;
//   JL-000002 (none); JL-000005 (2 管理处), steps P1, P2, P3, P8.
void flows(TestEnv& env)
{
    bonusOrganisation(env);
    // 提交部门 holds one '|code name' piece per department, or NULL when there are none. The largest
    // 流水号 here is 5, so a new flow saved in these tests becomes JL-000006.
    env.exec("INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000001', '|1 总部|11 财务部|1101 核算组', 1)");
    env.exec("INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000002', NULL, 2)");
    env.exec("INSERT INTO 奖金类审批流程设置 (编号, 提交部门, 流水号) VALUES ('JL-000005', '|2 管理处', 5)");
    // Each row is 编号, 序, 部门, 岗位. JL-000001's steps P1, P3 and P8 are numbered 1 to 3, and
    // JL-000005's are numbered 1 to 4.
    const QList<QVariantList> steps = {{"JL-000001", 1, "1", "P1"}, {"JL-000001", 2, "11", "P3"},
                                       {"JL-000001", 3, "2", "P8"}, {"JL-000005", 1, "1", "P1"},
                                       {"JL-000005", 2, "1", "P2"}, {"JL-000005", 3, "11", "P3"},
                                       {"JL-000005", 4, "2", "P8"}};
    for (const QVariantList& s : steps)
        env.exec("INSERT INTO 奖金类审批流程详细 (编号, 序, 部门, 岗位) VALUES (?, ?, ?, ?)", s);
}

struct Fixture : WindowFixture<frm奖金类审批流程设置> {
    // Tests that need other data pass their own seed. Most of these lambdas still call
    // bonusOrganisation so that the trees and post lists stay the same.
    explicit Fixture(const Seed& seed = flows) : WindowFixture(seed) {}

    void clickFlowRow(int row)
    {
        // The helper sets the current cell and calls the click handler directly, so the handler
        // sees the row a user's click would give it.
        w->MSFlexGrid1->setCurrent(row, 1);
        w->MSFlexGrid1_Click();
    }
    void clickFlow(const QString& number)
    {
        // The search starts at row 1 because row 0 is the header. A flow with several departments
        // fills several rows, and the first match is its top row.
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            if (w->MSFlexGrid1->textMatrix(r, 1) == number)
                return clickFlowRow(r);
        QFAIL(qPrintable("no flow " + number));
    }
    void clickStep(int row)
    {
        w->MSFlexGrid2->setCurrent(row, 1);
        w->MSFlexGrid2_Click();
    }
    // Nodes of both trees are keyed "$" plus the department code, the same scheme the tests use
    // for TreeView1's "$1".
    QTreeWidgetItem* checkNode(const QString& code) const { return w->TreeView2->node("$" + code); }
    // A tick or untick as the user gives it.
    void tick(const QString& code, bool on = true)
    {
        // Setting the check state directly is enough to start the window's own handling: the
        // refusal tests see Picture2 appear after such a tick.
        checkNode(code)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    QStringList flowRows() const
    {
        QStringList out;
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            out << QStringList{w->MSFlexGrid1->textMatrix(r, 0), w->MSFlexGrid1->textMatrix(r, 1),
                               w->MSFlexGrid1->textMatrix(r, 2)}
                       .join(QLatin1Char('|'));
        return out;
    }
    QStringList stepRows() const
    {
        QStringList out;
        for (int r = 1; r < w->MSFlexGrid2->rows(); ++r)
            out << QStringList{w->MSFlexGrid2->textMatrix(r, 0), w->MSFlexGrid2->textMatrix(r, 1),
                               w->MSFlexGrid2->textMatrix(r, 2), w->MSFlexGrid2->textMatrix(r, 3)}
                       .join(QLatin1Char('|'));
        return out;
    }
    // The steps of a flow as post:序, in order of ID.
    QStringList storedSteps(const QString& flow)
    {
        QStringList out;
        // Each step is fetched on its own with LIMIT 1 OFFSET i, ordered by ID, which is insertion
        // order and not 序. The move test can then see the same posts carrying rewritten 序 values,
        // such as "P8:2".
        const int n = count("SELECT ID FROM 奖金类审批流程详细 WHERE 编号 = ?", {flow});
        for (int i = 0; i < n; ++i)
            out << value("SELECT 岗位 || ':' || 序 FROM 奖金类审批流程详细 WHERE 编号 = ? ORDER BY ID LIMIT 1 OFFSET ?",
                         {flow, i})
                       .toString();
        return out;
    }
    QVariant storedDepartments(const QString& number)
    {
        // This returns a QVariant so that a NULL 提交部门 can be told apart from an empty string.
        return value("SELECT 提交部门 FROM 奖金类审批流程设置 WHERE 编号 = ?", {number});
    }
    QString refusalText() const { return w->Label1[8]->text(); }
};

} // namespace

// QtTest runs each private slot as a test, and each _data slot fills the table rows of the slot
// with its name.
class TestBonusWindow : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void flowGrid_data();
    void flowGrid();
    void numbering_data();
    void numbering();
    void departmentsText_data();
    void departmentsText();
    void editTicksTheFlowsDepartments();
    void refusal_data();
    void refusal();
    void clashWrittenSinceLoadIsRefusedAtSave();
    void untickedRefusalNoLongerBlocksSave();
    void panelCloseStoresNothing();
    void newFlowDisablesStepButtons();
    void deleteFlow();
    void deleteFlowChangedMeanwhileIsRefused();
    void addStep();
    void deleteStep();
    void stepForFlowDeletedMeanwhileIsNotWritten();
    void move_data();
    void move();
    void postList();
    void postListKeys_data();
    void postListKeys();
    void emptyBoxesRefused_data();
    void emptyBoxesRefused();
    void updateStep();
    void stepCodesAreHeldToTheirColumns_data();
    void stepCodesAreHeldToTheirColumns();
    void arrowKeyInFlowGridKeepsTheFlowShown_data();
    void arrowKeyInFlowGridKeepsTheFlowShown();
    void dropDownsShowOnFirstPress();
    void look();
};

void TestBonusWindow::opening()
{
    Fixture f;
    QCOMPARE(f.w->windowTitle(), QStringLiteral("奖金类审批流程设置"));
    // Both trees hold the same departments in the same order.
    const QStringList outline = {"1 总部", "-11 财务部", "--1101 核算组", "2 管理处", "3 工程部"};
    QCOMPARE(treeOutline(f.w->TreeView1), outline);
    QCOMPARE(treeOutline(f.w->TreeView2), outline);
    // Until a flow is clicked, Command5 and Command7 (delete flow, edit its departments) and
    // Command2 and Command3 (save and delete a step) are off. Only Command6 is on.
    QVERIFY(!f.w->Command5->isEnabled());
    QVERIFY(!f.w->Command7->isEnabled());
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Command3->isEnabled());
    QVERIFY(f.w->Command6->isEnabled());
    QVERIFY(f.w->Picture1->isHidden());
    QVERIFY(f.w->Picture2->isHidden());
    QVERIFY(f.ui.messages.isEmpty());
}

void TestBonusWindow::flowGrid_data()
{
    // Rows 1 to 3 of the flow grid are JL-000001, row 4 is JL-000002 and row 5 is JL-000005.
    QTest::addColumn<int>("clickedRow");
    QTest::addColumn<QList<int>>("highlighted");
    QTest::addColumn<int>("steps");
    // The rows shown again by the click after the first flow's: those whose mark changes.
    QTest::addColumn<QList<int>>("restyled");
    // Clicking any row of JL-000001 marks all three of its rows. After row 1 was clicked first,
    // clicking row 2 changes no mark, so no row is redrawn.
    QTest::newRow("three departments, middle row") << 2 << QList<int>{1, 2, 3} << 3 << QList<int>{};
    // Clicking JL-000002 unmarks rows 1 to 3 and marks row 4, so those four rows are redrawn. The
    // flow has no steps.
    QTest::newRow("no department") << 4 << QList<int>{4} << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("one department") << 5 << QList<int>{5} << 4 << QList<int>{1, 2, 3, 5};
}

void TestBonusWindow::flowGrid()
{
    QFETCH(int, clickedRow);
    QFETCH(QList<int>, highlighted);
    QFETCH(int, steps);
    QFETCH(QList<int>, restyled);
    Fixture f;
    QCOMPARE(f.flowRows(), (QStringList{"1|JL-000001|1 总部", "1|JL-000001|11 财务部", "1|JL-000001|1101 核算组",
                                        "2|JL-000002|", "3|JL-000005|2 管理处"}));
    // 序 and 编号 of one flow show as one cell.
    QCOMPARE(f.w->MSFlexGrid1->mergedRows(1, 0), 3);
    QCOMPARE(f.w->MSFlexGrid1->mergedRows(1, 1), 3);
    QCOMPARE(f.w->MSFlexGrid1->mergedRows(1, 2), 1);
    QCOMPARE(f.w->MSFlexGrid1->mergedRows(4, 1), 1);

    // The fixed column's colour is read before any click, so the test can check that clicks never
    // restyle column 0.
    const QColor fixedColumn = f.w->MSFlexGrid1->cellBackground(1, 0);
    f.clickFlowRow(1); // another flow first: its colours must go
    // The spy starts after the first click, so only the rows that the second click redraws are
    // counted.
    QSignalSpy changes(f.w->MSFlexGrid1->model(), &QAbstractItemModel::dataChanged);
    f.clickFlowRow(clickedRow);
    QSet<int> shownAgain;
    for (const QList<QVariant>& change : changes)
        for (int r = change.at(0).toModelIndex().row(); r <= change.at(1).toModelIndex().row(); ++r)
            shownAgain.insert(r);
    QCOMPARE(shownAgain, QSet<int>(restyled.cbegin(), restyled.cend()));
    for (int r = 1; r < f.w->MSFlexGrid1->rows(); ++r) {
        for (int c : {1, 2}) {
            // Columns 1 and 2 of the clicked flow get the highlight colour. Every other row has no
            // background set, which is an invalid QColor.
            const QColor expected = highlighted.contains(r) ? QColor(128, 128, 255) : QColor();
            QCOMPARE(f.w->MSFlexGrid1->cellBackground(r, c), expected);
        }
        QCOMPARE(f.w->MSFlexGrid1->cellBackground(r, 0), fixedColumn);
    }
    // The step grid has a header row, so its step count is its row count minus one.
    QCOMPARE(f.w->MSFlexGrid2->rows() - 1, steps);
    QVERIFY(f.w->Command5->isEnabled());
    QVERIFY(f.w->Command7->isEnabled());
    // Command8[0] (move down) stays off until a step is chosen.
    QVERIFY(!f.w->Command8[0]->isEnabled());
}

void TestBonusWindow::numbering_data()
{
    QTest::addColumn<QList<QVariantList>>("stored"); // 编号, 流水号
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("serial");
    // The new 编号 is "JL-" plus the largest 流水号 plus one, padded to six digits. For example, a
    // largest of 41 gives JL-000042 with 流水号 42.
    QTest::newRow("empty table") << QList<QVariantList>{} << "JL-000001" << 1;
    QTest::newRow("largest 41") << QList<QVariantList>{{"JL-000041", 41}, {"JL-000003", 3}} << "JL-000042" << 42;
    // The largest 流水号 is 41, but JL-000042 already exists with 流水号 7, so both the number and the
    // serial move on to 43.
    QTest::newRow("next number taken") << QList<QVariantList>{{"JL-000041", 41}, {"JL-000042", 7}} << "JL-000043"
                                       << 43;
    // 999999 plus one has seven digits, so the padding adds nothing and the number is JL-1000000.
    QTest::newRow("seven digits") << QList<QVariantList>{{"JL-999999", 999999}} << "JL-1000000" << 1000000;
}

void TestBonusWindow::numbering()
{
    QFETCH(QList<QVariantList>, stored);
    QFETCH(QString, number);
    QFETCH(int, serial);
    Fixture f([&](TestEnv& env) {
        bonusOrganisation(env);
        for (const QVariantList& s : stored)
            env.exec("INSERT INTO 奖金类审批流程设置 (编号, 流水号) VALUES (?, ?)", s);
    });
    // Command4 opens the new-flow panel, and Command9 saves it with nothing ticked, which stores a
    // NULL 提交部门.
    f.w->Command4_Click();
    f.w->Command9_Click();
    QCOMPARE(f.value("SELECT 流水号 FROM 奖金类审批流程设置 WHERE 编号 = ?", {number}).toInt(), serial);
    QVERIFY(f.storedDepartments(number).isNull());
    // The new flow is selected and the panel closed.
    QCOMPARE(f.w->currentFlow().number, number);
    QVERIFY(f.w->Picture1->isHidden());
    QVERIFY(f.ui.messages.isEmpty());
}

void TestBonusWindow::departmentsText_data()
{
    QTest::addColumn<QStringList>("ticks"); // in click order
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("none") << QStringList{} << QVariant();
    // The stored text follows tree order, not click order: ticking 2 then 1 stores 1 first. The
    // quote in the renamed department is kept as part of the name.
    QTest::newRow("tree order") << QStringList{"2", "1"} << QVariant("|1 总部|2 管'理处");
    // A tick that is taken back leaves no departments, which is stored as NULL and not as an empty
    // string.
    QTest::newRow("ticked and unticked") << QStringList{"11", "-11"} << QVariant();
}

void TestBonusWindow::departmentsText()
{
    QFETCH(QStringList, ticks);
    QFETCH(QVariant, stored);
    Fixture f([](TestEnv& env) {
        bonusOrganisation(env);
        // The doubled quote in the SQL literal gives department 2 the name 管'理处.
        env.exec("UPDATE 职能部门new SET 职能部门名称 = '管''理处' WHERE 职能部门编号 = '2'");
    });
    f.w->Command4_Click();
    for (const QString& t : ticks)
        t.startsWith('-') ? f.tick(t.mid(1), false) : f.tick(t);
    f.w->Command9_Click();
    const QVariant got = f.storedDepartments("JL-000001");
    // Null-ness is compared first, because a NULL and an empty string would both read as ""
    // through toString.
    QCOMPARE(got.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(got.toString(), stored.toString());
    QVERIFY(f.ui.messages.isEmpty());
    // What was stored comes back ticked.
    f.w->Command7_Click();
    // Reopening the edit panel ticks back what was stored. The expected ticks come from
    // departmentsOf applied to the expected stored text.
    QCOMPARE(checkedTexts(f.w->TreeView2), approval::BonusRecords::departmentsOf(stored));
}

void TestBonusWindow::editTicksTheFlowsDepartments()
{
    Fixture f;
    f.clickFlow("JL-000001");
    f.w->Command7_Click();
    QVERIFY(!f.w->Picture1->isHidden());
    // The edit panel opens with the flow's own departments ticked, in tree order.
    QCOMPARE(checkedTexts(f.w->TreeView2), (QStringList{"1 总部", "11 财务部", "1101 核算组"}));
    f.tick("1101", false);
    f.tick("3");
    f.w->Command9_Click();
    // Unticking 1101 and ticking 3 stores the new set in tree order, and the flow stays current
    // with its three steps.
    QCOMPARE(f.storedDepartments("JL-000001").toString(), QStringLiteral("|1 总部|11 财务部|3 工程部"));
    QCOMPARE(f.w->currentFlow().number, QStringLiteral("JL-000001"));
    QCOMPARE(f.w->MSFlexGrid2->rows() - 1, 3);
}

void TestBonusWindow::refusal_data()
{
    QTest::addColumn<QString>("edited"); // empty: a new flow
    QTest::addColumn<QStringList>("ticks");
    QTest::addColumn<QString>("text"); // empty: no refusal
    QTest::addColumn<QStringList>("afterOk");
    // Ticking a department that already belongs to another flow shows a refusal naming that flow.
    // When the refusal is confirmed, the tick is undone, which leaves nothing ticked here.
    QTest::newRow("new flow against a flow") << QString() << QStringList{"11"}
                                             << "11 财务部已经在JL-000001提交部门之中，不能重复" << QStringList{};
    QTest::newRow("new flow, free department") << QString() << QStringList{"3"} << QString()
                                               << QStringList{"3 工程部"};
    // A flow's own departments never clash with it, so unticking and re-ticking 11 while editing
    // JL-000001 is not refused.
    QTest::newRow("edited flow against itself") << "JL-000001" << QStringList{"-11", "11"} << QString()
                                                << QStringList{"1 总部", "11 财务部", "1101 核算组"};
    QTest::newRow("edited flow against another") << "JL-000005" << QStringList{"1"}
                                                 << "1 总部已经在JL-000001提交部门之中，不能重复"
                                                 << QStringList{"2 管理处"};
    // Ticking 1 is refused against JL-000001, 3 is free, and 2 is refused against JL-000005. The
    // text shows the latest refusal, and after OK only 3 remains ticked.
    QTest::newRow("two refusals") << QString() << QStringList{"1", "3", "2"}
                                  << "2 管理处已经在JL-000005提交部门之中，不能重复" << QStringList{"3 工程部"};
}

void TestBonusWindow::refusal()
{
    QFETCH(QString, edited);
    QFETCH(QStringList, ticks);
    QFETCH(QString, text);
    QFETCH(QStringList, afterOk);
    Fixture f;
    if (edited.isEmpty()) {
        f.w->Command4_Click();
    } else {
        f.clickFlow(edited);
        f.w->Command7_Click();
    }
    for (const QString& t : ticks)
        t.startsWith('-') ? f.tick(t.mid(1), false) : f.tick(t);
    // Picture2, the refusal panel, is shown exactly when a refusal text is expected.
    QCOMPARE(!f.w->Picture2->isHidden(), !text.isEmpty());
    if (text.isEmpty())
        return;
    QCOMPARE(f.refusalText(), text);

    // 保存 while the refusal waits stores nothing and shows the panel again.
    const int flowsBefore = f.count("SELECT ID FROM 奖金类审批流程设置");
    // For a new flow the edited number is empty, so both reads look up 编号 '' and still have to
    // match.
    const QVariant before = f.storedDepartments(edited);
    f.w->Command9_Click();
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置"), flowsBefore);
    QCOMPARE(f.storedDepartments(edited), before);
    QVERIFY(!f.w->Picture2->isHidden());
    QCOMPARE(f.refusalText(), text);

    // Command12 confirms the refusal: it hides the panel and undoes the refused ticks, keeping the
    // others.
    f.w->Command12_Click();
    QVERIFY(f.w->Picture2->isHidden());
    QCOMPARE(checkedTexts(f.w->TreeView2), afterOk);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestBonusWindow::clashWrittenSinceLoadIsRefusedAtSave()
{
    Fixture f;
    // The other user writes to the database file after the window has loaded, so the window's grid
    // still shows JL-000002 with no departments.
    OtherUser other(f.env.databaseFile());
    other.exec("UPDATE 奖金类审批流程设置 SET 提交部门 = '|3 工程部' WHERE 编号 = 'JL-000002'");
    f.w->Command4_Click();
    f.tick("1101", false);
    f.tick("3"); // the grid as loaded does not know it yet
    QVERIFY(f.w->Picture2->isHidden());
    // Saving checks the clash again against the stored rows, so the tick that was allowed from the
    // grid is refused now, and still nothing is stored.
    f.w->Command9_Click();
    QVERIFY(!f.w->Picture2->isHidden());
    QCOMPARE(f.refusalText(), QStringLiteral("3 工程部已经在JL-000002提交部门之中，不能重复"));
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置"), 3);
    f.w->Command12_Click();
    // After OK the refused tick on 3 is undone, and with it the only tick of the new flow.
    QVERIFY(checkedTexts(f.w->TreeView2).isEmpty());
}

void TestBonusWindow::untickedRefusalNoLongerBlocksSave()
{
    Fixture f;
    f.w->Command4_Click();
    f.tick("3");
    f.tick("2");
    QVERIFY(!f.w->Picture2->isHidden());
    // Unticking the refused department withdraws its refusal, so the save goes through as
    // JL-000006 (largest 流水号 5, plus one) with only 3 工程部.
    f.tick("2", false);
    f.w->Command9_Click();
    QCOMPARE(f.storedDepartments("JL-000006").toString(), QStringLiteral("|3 工程部"));
    QVERIFY(f.w->Picture1->isHidden());
}

void TestBonusWindow::panelCloseStoresNothing()
{
    Fixture f;
    f.w->Command4_Click();
    f.tick("3");
    // Command10 closes the panel and discards the ticks: there are still only the three seeded
    // flows.
    f.w->Command10_Click();
    QVERIFY(f.w->Picture1->isHidden());
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置"), 3);
}

void TestBonusWindow::newFlowDisablesStepButtons()
{
    Fixture f;
    f.clickFlow("JL-000001");
    f.clickStep(2);
    QVERIFY(f.w->Command3->isEnabled());
    f.w->Command4_Click();
    QVERIFY(!f.w->Picture1->isHidden());
    // While the new-flow panel is open, every step button is off, including adding a step and both
    // moves.
    for (QWidget* b : {static_cast<QWidget*>(f.w->Command2), static_cast<QWidget*>(f.w->Command3),
                       static_cast<QWidget*>(f.w->Command6), static_cast<QWidget*>(f.w->Command8[0]),
                       static_cast<QWidget*>(f.w->Command8[1])})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
}

void TestBonusWindow::deleteFlow()
{
    Fixture f;
    f.clickFlow("JL-000001");
    f.clickStep(1);
    // The first deletion is answered No and deletes nothing. The second has no answer queued and
    // goes ahead.
    f.ui.answers.enqueue(Answer::No);
    f.w->Command5_Click();
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置"), 3);
    f.w->Command5_Click();
    // The question text ends with a blank, and the compared text has to match it exactly.
    QCOMPARE(f.ui.lastText(), QStringLiteral("确认要删除第 JL-000001 个审批流程？ "));
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置 WHERE 编号 = 'JL-000001'"), 0);
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000001'"), 0);
    // Only JL-000005's four steps remain, and the flow grid renumbers the remaining flows 1 and 2.
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程详细"), 4);
    QCOMPARE(f.flowRows(), (QStringList{"1|JL-000002|", "2|JL-000005|2 管理处"}));
    // Only the header row is left in the step grid, and the three step boxes are cleared.
    QCOMPARE(f.w->MSFlexGrid2->rows(), 1);
    QVERIFY(f.w->Text1[0]->text().isEmpty() && f.w->Text1[1]->text().isEmpty() && f.w->Text1[2]->text().isEmpty());
    QVERIFY(!f.w->Command5->isEnabled());
    QVERIFY(!f.w->Command7->isEnabled());
}

void TestBonusWindow::deleteFlowChangedMeanwhileIsRefused()
{
    Fixture f;
    f.clickFlow("JL-000005");
    // The flow's departments change after it was loaded, so the deletion is refused. The grid
    // reloads and shows the new departments.
    f.exec("UPDATE 奖金类审批流程设置 SET 提交部门 = '|3 工程部' WHERE 编号 = 'JL-000005'");
    f.w->Command5_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000005'"), 4);
    QCOMPARE(f.flowRows().last(), QStringLiteral("3|JL-000005|3 工程部"));
}

void TestBonusWindow::addStep()
{
    Fixture f;
    f.clickFlow("JL-000001");
    f.w->Command6_Click();
    // Command6 switches to Add mode and becomes 取消. The proposed 序 is 4, one past the three
    // existing steps.
    QCOMPARE(f.w->stepMode(), StepMode::Add);
    QCOMPARE(f.w->Command6->text(), QStringLiteral("取消"));
    QCOMPARE(f.w->Text1[2]->text(), QStringLiteral("4"));
    QVERIFY(!f.w->Command3->isEnabled());
    f.w->TreeView1_NodeClick(f.w->TreeView1->node("$1"));
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("1 总部"));
    // Row 1 of the post list is 李四's entry for P1.
    f.w->List1->setCurrentRow(1);
    f.w->List1_Click();
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("P1 会计[李四]"));
    f.w->Command2_Click();
    // Only the post code P1 and department code 1 are stored. The grid's holder column then shows
    // 张三, not the picked 李四.
    QCOMPARE(f.storedSteps("JL-000001"), (QStringList{"P1:1", "P3:2", "P8:3", "P1:4"}));
    QCOMPARE(f.value("SELECT 部门 FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000001' AND 序 = 4").toString(), QStringLiteral("1"));
    // The new step is selected, and the window goes back to Browse mode.
    QCOMPARE(f.w->MSFlexGrid2->row(), 4);
    QCOMPARE(f.w->stepMode(), StepMode::Browse);
    QCOMPARE(f.stepRows().last(), QStringLiteral("4|1 总部|P1 会计|张三"));
}

void TestBonusWindow::stepForFlowDeletedMeanwhileIsNotWritten()
{
    Fixture f;
    f.clickFlow("JL-000002");
    // The flow is deleted after it was loaded, so adding a step to it is refused and no orphan
    // detail row is written.
    f.exec("DELETE FROM 奖金类审批流程设置 WHERE 编号 = 'JL-000002'");
    f.w->Command6_Click();
    f.w->Text1[0]->setText(QStringLiteral("1 总部"));
    f.w->Text1[1]->setText(QStringLiteral("P1 会计[张三]"));
    f.w->Command2_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000002'"), 0);
}

void TestBonusWindow::deleteStep()
{
    Fixture f;
    f.clickFlow("JL-000005");
    f.clickStep(2);
    f.w->Command3_Click();
    // Deleting step 2 of JL-000005 (P2) renumbers the rest 1 to 3. JL-000001 is untouched and
    // happens to hold the same three values.
    QCOMPARE(f.ui.lastText(), QStringLiteral("确认要删除第 2 个审批环节？ "));
    QCOMPARE(f.storedSteps("JL-000005"), (QStringList{"P1:1", "P3:2", "P8:3"}));
    QCOMPARE(f.storedSteps("JL-000001"), (QStringList{"P1:1", "P3:2", "P8:3"}));
    QCOMPARE(f.w->MSFlexGrid2->rows() - 1, 3);
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Command3->isEnabled());
    QVERIFY(f.w->Text1[2]->text().isEmpty());
}

void TestBonusWindow::move_data()
{
    QTest::addColumn<int>("row");
    // With P8's 序 set to 7, a real move rewrites all 序 values in order. "second down" swaps P3 and
    // P8 and turns 7 into 2, and "second up" makes P3 1 and P1 2 and turns 7 into 3.
    QTest::addColumn<int>("index"); // 1 up, 0 down
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("second down") << 2 << 0 << QStringList{"P1:1", "P3:3", "P8:2"} << 3;
    QTest::newRow("second up") << 2 << 1 << QStringList{"P1:2", "P3:1", "P8:3"} << 1;
    // Moving the first step up or the last step down does nothing: P8 keeps its 7 and the
    // selection stays put.
    QTest::newRow("first up") << 1 << 1 << QStringList{"P1:1", "P3:2", "P8:7"} << 1;
    QTest::newRow("last down") << 3 << 0 << QStringList{"P1:1", "P3:2", "P8:7"} << 3;
}

void TestBonusWindow::move()
{
    QFETCH(int, row);
    QFETCH(int, index);
    QFETCH(QStringList, stored);
    QFETCH(int, selected);
    Fixture f;
    // The last step's number out of line: a rewrite shows.
    f.exec("UPDATE 奖金类审批流程详细 SET 序 = 7 WHERE 编号 = 'JL-000001' AND 岗位 = 'P8'");
    f.clickFlow("JL-000001");
    f.clickStep(row);
    f.w->Command8_Click(index);
    QCOMPARE(f.storedSteps("JL-000001"), stored);
    // The selection follows the moved step, and the 序 box shows the selected row's number.
    QCOMPARE(f.w->MSFlexGrid2->row(), selected);
    QCOMPARE(f.w->Text1[2]->text(), QString::number(selected));
}

void TestBonusWindow::postList()
{
    Fixture f;
    // 员工列表 fills List1 for a department code, with one "post name[holder]" entry per current
    // holder.
    f.w->员工列表("1");
    QCOMPARE(itemTexts(f.w->List1), (QStringList{"P1 会计[张三]", "P1 会计[李四]"}));
    // Dropped down, the list selects the post its box shows and stays open; a
    // click on another entry picks that one and closes it.
    f.w->show();
    f.w->Text1[1]->setText(QStringLiteral("P1 会计[李四]"));
    f.w->Command11_Click(1);
    QVERIFY(f.w->List1->isVisible());
    QCOMPARE(f.w->List1->currentItem()->text(), QStringLiteral("P1 会计[李四]"));
    clickEntry(f.w->List1, 0);
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("P1 会计[张三]"));
    QVERIFY(f.w->List1->isHidden());
    f.w->员工列表("2");
    QVERIFY(itemTexts(f.w->List1).isEmpty());
}

// Dropped down, the post list takes the keyboard as a combo box's list does:
// the arrows move the highlight and pick nothing, Enter picks the entry
// highlighted, Escape closes the list picking nothing.
void TestBonusWindow::postListKeys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<QString>("post"); // the post box afterwards
    // Row 1 is 李四 and row 0 is 张三, so Up, Down, Up ends on 张三 without changing the box. Enter
    // picks 张三, and Escape leaves 李四.
    QTest::newRow("arrows browse") << QList<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Up} << "P1 会计[张三]"
                                   << "P1 会计[李四]";
    QTest::newRow("Enter picks the highlighted") << QList<int>{Qt::Key_Up, Qt::Key_Enter} << "P1 会计[张三]"
                                                 << "P1 会计[张三]";
    QTest::newRow("Escape picks nothing") << QList<int>{Qt::Key_Up, Qt::Key_Escape} << "P1 会计[张三]"
                                          << "P1 会计[李四]";
}

void TestBonusWindow::postListKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, highlighted);
    QFETCH(QString, post);
    Fixture f;
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    // First a department is picked from the tree drop-down, then 李四 from the post list, so the box
    // holds a value before the list is reopened.
    f.w->Command11[0]->click();
    clickNode(f.w->TreeView1, f.w->TreeView1->node("$1"));
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("1 总部"));
    f.w->Command11[1]->click();
    clickEntry(f.w->List1, 1);
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("P1 会计[李四]"));
    QVERIFY(f.w->List1->isHidden());
    // The focus before reopening is where Enter and Escape must return the keyboard.
    QWidget* before = QApplication::focusWidget();
    f.w->Command11[1]->click();
    QVERIFY(f.w->List1->isVisible());
    QWidget* focusOnOpening = QApplication::focusWidget();
    for (int key : keys)
        QTest::keyClick(f.w->List1, Qt::Key(key));
    QCOMPARE(f.w->List1->currentItem()->text(), highlighted);
    // Enter and Escape close the list, while the arrows leave it open.
    const bool closed = keys.last() == Qt::Key_Enter || keys.last() == Qt::Key_Escape;
    QCOMPARE(f.w->List1->isVisible(), !closed);
    if (closed)
        QCOMPARE(QApplication::focusWidget(), before);
    QCOMPARE(f.w->Text1[1]->text(), post);
    QCOMPARE(focusOnOpening, f.w->List1); // the keys went where the user types
}

void TestBonusWindow::emptyBoxesRefused_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("message");
    QTest::newRow("both empty") << "" << "" << "部门信息不能为空!";
    // A department box holding only blanks counts as empty.
    QTest::newRow("department blank") << "   " << "P1 会计" << "部门信息不能为空!";
    QTest::newRow("post empty") << "1 总部" << "" << "岗位信息不能为空!";
}

void TestBonusWindow::emptyBoxesRefused()
{
    QFETCH(QString, department);
    QFETCH(QString, post);
    QFETCH(QString, message);
    Fixture f;
    f.clickFlow("JL-000001");
    f.w->Command6_Click();
    f.w->Text1[0]->setText(department);
    f.w->Text1[1]->setText(post);
    f.w->Command2_Click();
    QCOMPARE(f.ui.lastText(), message);
    // A refused save writes nothing and stays in Add mode, so the user can correct the boxes.
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000001'"), 3);
    QCOMPARE(f.w->stepMode(), StepMode::Add);
}

void TestBonusWindow::updateStep()
{
    Fixture f;
    f.clickFlow("JL-000001");
    f.clickStep(2);
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("11 财务部"));
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("P3 主管"));
    // Typed free text: the code is what stands before the first blank.
    f.w->Text1[0]->setText(QStringLiteral("2"));
    // Only the codes before the first blank are stored, 2 and P8. The bracketed name, including
    // its quote, is dropped.
    f.w->Text1[1]->setText(QStringLiteral("P8 文员[谁']"));
    f.w->Command2_Click();
    QCOMPARE(f.value("SELECT 部门 || '/' || 岗位 || '/' || 序 FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000001' "
                     "AND 序 = 2")
                 .toString(),
             QStringLiteral("2/P8/2"));
    QCOMPARE(f.w->MSFlexGrid2->row(), 2);

    // A step another user changed meanwhile is not overwritten.
    f.exec("UPDATE 奖金类审批流程详细 SET 岗位 = 'P1' WHERE 编号 = 'JL-000001' AND 序 = 2");
    // The box asks for P3, but the stored row was changed to P1 after loading, so the save is
    // refused and P1 stays.
    f.w->Text1[1]->setText(QStringLiteral("P3"));
    f.w->Command2_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.value("SELECT 岗位 FROM 奖金类审批流程详细 WHERE 编号 = 'JL-000001' AND 序 = 2").toString(),
             QStringLiteral("P1"));
}

void TestBonusWindow::stepCodesAreHeldToTheirColumns_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("stored"); // the step's stored code, a fixed query per box
    // Both queries take the flow 编号 and 序 as their parameters.
    QTest::newRow("department") << 0 << "SELECT 部门 FROM 奖金类审批流程详细 WHERE 编号 = ? AND 序 = ?";
    QTest::newRow("post") << 1 << "SELECT 岗位 FROM 奖金类审批流程详细 WHERE 编号 = ? AND 序 = ?";
}

// The code of each step box (the text before its first blank) goes into a
// 20-character column: a paste at the start is cut to the room left, a key
// at the code's end that makes it longer is not taken; the name after the
// blank is not counted.
void TestBonusWindow::stepCodesAreHeldToTheirColumns()
{
    QFETCH(int, box);
    QFETCH(QString, stored);
    Fixture f;
    f.clickFlow("JL-000001");
    f.clickStep(2);
    QLineEdit* edit = f.w->Text1[box];
    const QString shown = edit->text();
    // The shown box text, for example "11 财务部", has a two-character code, so only 18 of the pasted
    // characters fit before it.
    QGuiApplication::clipboard()->setText(QString(8750, 'X'));
    edit->setCursorPosition(0);
    edit->paste();
    QCOMPARE(edit->text(), QString(20 - shown.indexOf(' '), 'X') + shown);
    // Replacing the whole text with a code of exactly 20 characters is taken, and the 40
    // characters after the blank are not counted.
    QGuiApplication::clipboard()->setText(QString(20, 'Y') + " " + QString(40, QChar(0x540D)));
    edit->selectAll();
    edit->paste();
    QCOMPARE(edit->text(), QString(20, 'Y') + " " + QString(40, QChar(0x540D)));
    edit->setCursorPosition(20);
    // The cursor sits at the end of a full code, so the Z is not taken.
    QTest::keyClick(edit, Qt::Key_Z);
    QCOMPARE(edit->text(), QString(20, 'Y') + " " + QString(40, QChar(0x540D)));
    // A tab before the code is no part of it, for the hold and the save alike.
    QGuiApplication::clipboard()->setText("\t");
    edit->setCursorPosition(0);
    edit->paste();
    // The pasted tab shows in the box as a leading blank, and the saved code is still the 20 Y
    // characters.
    QCOMPARE(edit->text(), " " + QString(20, 'Y') + " " + QString(40, QChar(0x540D)));
    f.w->Command2_Click();
    QCOMPARE(f.value(stored, {"JL-000001", 2}).toString(), QString(20, 'Y'));
}

void TestBonusWindow::arrowKeyInFlowGridKeepsTheFlowShown_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question"); // empty: none
    QTest::addColumn<QStringList>("stored"); // JL-000001's steps afterwards
    // Every action applies to JL-000001, the flow that was clicked, and not to JL-000002 under the
    // moved grid cursor.
    QTest::newRow("new step") << "新增" << QString() << QStringList{"P1:1", "P3:2", "P8:3", "P1:4"};
    QTest::newRow("step saved") << "保存" << QString() << QStringList{"P1:1", "P2:2", "P8:3"};
    // Deleting step 2 renumbers P8 to 2. Deleting the flow leaves no steps for JL-000001.
    QTest::newRow("step deleted") << "删除" << "确认要删除第 2 个审批环节？ " << QStringList{"P1:1", "P8:2"};
    QTest::newRow("flow deleted") << "删除流程" << "确认要删除第 JL-000001 个审批流程？ " << QStringList{};
}

void TestBonusWindow::arrowKeyInFlowGridKeepsTheFlowShown()
{
    QFETCH(QString, command);
    QFETCH(QString, question);
    QFETCH(QStringList, stored);
    Fixture f;
    // JL-000001's last row is clicked, its second step chosen; the arrow key
    // then moves the flow grid onto JL-000002, which nobody clicked.
    clickCell(f.w->MSFlexGrid1, 3, 1);
    clickCell(f.w->MSFlexGrid2, 2, 1);
    pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.w->MSFlexGrid1->row(), 1), QStringLiteral("JL-000002"));
    // The queued Yes answers the delete questions. Adding or saving a step asks nothing, so it
    // stays unused.
    f.ui.answers.enqueue(Answer::Yes);
    if (command == QStringLiteral("新增")) {
        f.w->Command6->click();
        QCOMPARE(f.w->Text1[2]->text(), QStringLiteral("4"));
        f.w->TreeView1_NodeClick(f.w->TreeView1->node("$1"));
        f.w->List1->setCurrentRow(0);
        f.w->List1_Click();
        f.w->Command2->click();
    } else if (command == QStringLiteral("保存")) {
        f.w->Text1[1]->setText(QStringLiteral("P2 出纳"));
        f.w->Command2->click();
    } else if (command == QStringLiteral("删除")) {
        f.w->Command3->click();
    } else {
        f.w->Command5->click();
    }
    QCOMPARE(f.ui.texts(), question.isEmpty() ? QStringList{} : QStringList{question});
    QCOMPARE(f.storedSteps("JL-000001"), stored);
    // Neither JL-000002 nor JL-000005 may change, whatever the command.
    QCOMPARE(f.count("SELECT ID FROM 奖金类审批流程设置 WHERE 编号 = 'JL-000002'"), 1);
    QCOMPARE(f.storedSteps("JL-000002"), QStringList{});
    QCOMPARE(f.storedSteps("JL-000005"), (QStringList{"P1:1", "P2:2", "P3:3", "P8:4"}));
}

void TestBonusWindow::dropDownsShowOnFirstPress()
{
    Fixture f;
    f.w->show();
    // The window has to be shown for the visibility checks. Each Command11 press toggles its
    // drop-down.
    QVERIFY(f.w->TreeView1->isHidden());
    f.w->Command11_Click(0);
    QVERIFY(f.w->TreeView1->isVisible());
    // The department tree opens directly above its box, with its bottom edge touching the box's
    // top edge.
    QCOMPARE(f.w->TreeView1->geometry().bottom() + 1, f.w->Text1[0]->geometry().top());
    f.w->Command11_Click(0);
    QVERIFY(f.w->TreeView1->isHidden());
    f.w->Command11_Click(1);
    QVERIFY(f.w->List1->isVisible());
    // The post list is aligned to the left edge of the post box.
    QCOMPARE(f.w->List1->geometry().left(), f.w->Text1[1]->geometry().left());
}

void TestBonusWindow::look()
{
    // demoData gives a fuller organisation for the pictures of the browse view and of the new-flow
    // panel with 11 ticked.
    Fixture f(demoData);
    f.clickFlowRow(1);
    f.clickStep(1);
    f.w->show();
    screenshot(f.w.get(), QStringLiteral("bonus_window"));
    f.w->Command4_Click();
    f.tick("11");
    screenshot(f.w.get(), QStringLiteral("bonus_window_panel"));
}

// QTEST_MAIN creates the application and runs every test slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestBonusWindow)
#include "tst_bonus_window.moc"
