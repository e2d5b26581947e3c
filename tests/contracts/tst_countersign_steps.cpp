/*
 * Drives the countersign-steps window W through its grid, department tree, post list and buttons
 * against a small organisation database, checking both what it shows and what it writes to
 * 合同类型流转路径设置. Each test builds a Fixture, which seeds the HT paths A1, S1 and E1, inserts steps
 * for one path and hands that path's code to the window. Its helpers then read the stored rows
 * back in ID order and the grid rows as shown. Other users' edits are staged through OtherUser on
 * the same database file, either before this user acts or interposed while this user saves, so the
 * tests can check refusals and the grid's reload. Messages, and the answers to the questions they
 * ask, go through the fixture's ui recorder; answers are queued before the action that asks.
 */
#include "contracts/contract_dialogs.h"
#include "contracts/countersign_path_window.h"
#include "contracts/countersign_steps_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

using namespace testing;
using contracts::frm合同会签路径详细设置;
using shell::HandOver;
using platform::Answer;
using W = frm合同会签路径详细设置;

namespace {

// Paths of type HT: A1 step by step, S1 single-level, E1 without steps.
void paths(TestEnv& env)
{
    // Each path row carries 主管 0 and LSH 1; E1 never gets steps here, since Fixture adds steps
    // only under the code it opens.
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '销售合同')");
    // The third value fills 单级流转: 1 marks S1 as single-level, and A1 and E1 get 0.
    for (const QVariantList& p : QList<QVariantList>{{"A1", "逐级路径", 0}, {"S1", "单级路径", 1}, {"E1", "空路径", 0}})
        env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
                 "VALUES (?, ?, 'HT', ?, 0, 1)",
                 p);
}

// These lists run in parallel: step i takes post kPosts[i % 4] in department kDepartments[i % 4],
// so a fifth step would repeat P1 in department 1.
const QStringList kPosts = {"P1", "P2", "P3", "P8"};
const QStringList kDepartments = {"1", "1", "11", "2"};

struct Fixture : WindowFixture<W> {
    // Steps at the numbers given (posts P1, P2, P3, P8 in turn), opened on
    // A1, or on S1 when single.
    explicit Fixture(const QList<int>& steps = {1, 2}, bool single = false, const QString& path = {})
        : WindowFixture(paths)
    {
        // An explicit path wins over single; with single true and no path, the steps go under S1.
        // For example, Fixture({0, 0}, true) inserts two S1 rows at 0.
        const QString code = !path.isEmpty() ? path : single ? QString("S1") : QString("A1");
        // Only the first step gets 决策权 1. Step numbers are stored exactly as given, so gaps such
        // as {1, 5, 9} reach the window unchanged.
        for (int i = 0; i < steps.size(); ++i)
            exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES (?, ?, ?, ?, ?)",
                 {code, kDepartments[i % 4], kPosts[i % 4], i == 0 ? 1 : 0, steps[i]});
        // The same code is handed over, so a code with blanks such as ' B1 ' reaches the window
        // exactly as it was inserted.
        open(code, single);
    }
    void open(const QString& code, bool single)
    {
        // The HandOver carries the window name, the path key, the mode word 单级 or 逐级, and the
        // caption that Label1 shows. open can be called again after the data changes, to reload.
        w->handOver(HandOver{W::windowName(), code, single ? "单级" : "逐级",
                                 "编辑“" + code + " 路径”的详细路径"});
    }
    // post|decision right|step, by ID
    QStringList stored()
    {
        QStringList out;
        // The rows come in insertion (ID) order, not step order. A move therefore shows as changed
        // step numbers, not as reordered rows.
        for (const QSqlRecord& r :
             db::rows("SELECT 路径编号, 部门编号, 岗位编号, 决策权, 环节序号 FROM 合同类型流转路径设置 ORDER BY ID"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                               r.value(3).toString(), r.value(4).toString()}
                       .join('|');
        return out;
    }
    QStringList stepsById()
    {
        QStringList out;
        // Only the step numbers, in ID order. Deletes and moves are checked against this; for
        // example, swapping the last two of three steps gives {"1", "3", "2"}.
        for (const QSqlRecord& r : db::rows("SELECT 环节序号 FROM 合同类型流转路径设置 ORDER BY ID"))
            out << r.value(0).toString();
        return out;
    }
    void click(int row, int col = W::ColDepartment)
    {
        // This sets the current cell and calls the click handler directly, so the boxes load the
        // step at that row; row 0 is the heading.
        w->MSFlexGrid2->setCurrent(row, col);
        w->MSFlexGrid2_Click();
    }
    void pickDepartment(const QString& key)
    {
        // Tree keys put a '$' before the department code, as in '$11'. The double-click handler
        // fills Text13 and hides the tree again.
        w->TreeView1->selectNode(w->TreeView1->node(key));
        w->TreeView1_DblClick();
    }
    // The index counts Combo5's items, which follow the department last picked; for example, index
    // 1 under '$11' is 'P4 专员 []'.
    void pickPost(int index) { w->Combo5->setCurrentIndex(index); }
    // The user's typing, as the box's rules let it through.
    static void type(QLineEdit* box, const QString& text)
    {
        // QLineEdit::insert validates its result and drops text the box does not accept, so the
        // box's rules act here as they would on keystrokes.
        box->selectAll();
        box->del();
        box->insert(text);
    }
    // 序|部门|岗位|决策权|环节 of each data row, as shown.
    QStringList shown()
    {
        QStringList out;
        // Each row is cut after ColStep, which drops any columns beyond it, for example '3|11
        // 财务部|P3 主管 [无]|无|5'.
        for (const QString& row : gridRows(w->MSFlexGrid2))
            out << row.section('|', 0, W::ColStep);
        return out;
    }
};

} // namespace

class TestCountersignSteps : public QObject {
    Q_OBJECT
private slots:
    void showsTheSteps_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("note");
        // P1 is held by 张三 in the organisation data. Posts without a holder show [无] in the grid,
        // while Combo5's items show empty brackets.
        QTest::newRow("step by step") << false
                                      << QStringList{"1|1 总部|P1 会计 [张三]|有|1", "2|1 总部|P2 出纳 [无]|无|2",
                                                     "3|11 财务部|P3 主管 [无]|无|5"}
                                      << "【注】本路径为逐级会签路径";
        // The S1 rows are also stored with 1, 2 and 5, yet each shows 0: a single-level path
        // displays 0 whatever number is stored.
        QTest::newRow("single-level") << true
                                      << QStringList{"1|1 总部|P1 会计 [张三]|有|0", "2|1 总部|P2 出纳 [无]|无|0",
                                                     "3|11 财务部|P3 主管 [无]|无|0"}
                                      << "【注】本路径为单级会签路径";
    }
    void showsTheSteps()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, grid);
        QFETCH(QString, note);
        Fixture f({1, 2, 5}, single);
        QCOMPARE(f.shown(), grid);
        // The ID column stays in the grid but has zero width, so it never shows.
        QCOMPARE(f.w->MSFlexGrid2->colWidthTwips(W::ColId), 0);
        QCOMPARE(f.w->Label2->text(), note);
        QCOMPARE(f.w->Label1->text(), single ? QString("编辑“S1 路径”的详细路径") : QString("编辑“A1 路径”的详细路径"));
        // The last step is in the boxes, in edit mode.
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        QCOMPARE(f.w->Text13->text(), QString("11 财务部"));
        QCOMPARE(f.w->Combo5->currentText(), QString("P3 主管 [无]"));
        // Text14 takes the stored number in a step-by-step path and 0 in a single-level one, and
        // it is read-only in both.
        QCOMPARE(f.w->Text14->text(), single ? QString("0") : QString("5"));
        QVERIFY(!f.w->Text14->isEnabled());
        QCOMPARE(f.w->MSFlexGrid2->row(), 3);
        // The arrows only where the step shown can go: the last goes up, in a path with an order.
        QCOMPARE(f.w->Command32[0]->isEnabled(), !single);
        // Index 1 moves a step down, which the last step cannot do. Index 0 moves it up, and is
        // off in a single-level path, which keeps no order.
        QVERIFY(!f.w->Command32[1]->isEnabled());
        QVERIFY(f.ui.messages.isEmpty());
    }

    void anEmptyPathOpensInAddMode_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("step");
        // An empty step-by-step path proposes 1 for its first step; a single-level path proposes
        // 0.
        QTest::newRow("step by step") << false << "1";
        QTest::newRow("single-level") << true << "0";
    }
    void anEmptyPathOpensInAddMode()
    {
        QFETCH(bool, single);
        QFETCH(QString, step);
        // With no steps the window opens in add mode, so Command6 reads 取消 instead of 新增.
        Fixture f({}, single);
        QCOMPARE(f.shown(), QStringList());
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        QCOMPARE(f.w->Text14->text(), step);
        // 取消 without steps stays in add mode, and the box still shows what an add writes.
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        QCOMPARE(f.w->Text14->text(), step);
        // Department 2 holds only P8, so index 0 picks P8.
        f.pickDepartment("$2");
        f.pickPost(0);
        f.w->Command9_Click();
        // The new row gets 决策权 0, because Check2 was never ticked, and the step number that Text14
        // showed.
        QCOMPARE(f.stored(), QStringList({(single ? "S1" : "A1") + QString("|2|P8|0|") + step}));
        // After the first save the window leaves add mode.
        QCOMPARE(f.w->Command6->text(), QString("新增"));
    }

    void theTreeAndThePostList()
    {
        Fixture f;
        // Departments only, under their superiors; placed above the department box.
        QCOMPARE(treeOutline(f.w->TreeView1), QStringList({"1 总部", "-11 财务部", "--1101 核算组", "2 管理处"}));
        // The tree ends two pixels above Text13 and starts at Text13's left edge, because
        // geometry().bottom() + 1 is its lower edge.
        QCOMPARE(f.w->TreeView1->geometry().bottom() + 1 + 2, f.w->Text13->y());
        QCOMPARE(f.w->TreeView1->x(), f.w->Text13->x());
        QVERIFY(f.w->TreeView1->isHidden());
        // Command10 drops the tree down; Command6 then enters add mode before the pick.
        f.w->Command10_Click();
        QVERIFY(!f.w->TreeView1->isHidden());
        f.w->Command6_Click();
        // A pick puts the department in and lists its live posts, empty brackets without holder.
        f.pickDepartment("$1");
        QVERIFY(f.w->TreeView1->isHidden());
        QCOMPARE(f.w->Text13->text(), QString("1 总部"));
        // Only department 1's own posts are listed, not those of 11 below it. P2 has no holder, so
        // it shows '[]' here rather than the grid's '[无]'.
        QCOMPARE(itemTexts(f.w->Combo5), QStringList({"P1 会计 [张三]", "P2 出纳 []"}));
        QCOMPARE(f.w->Combo5->currentText(), QString());
        // Typed: the first word is the code, a text without a blank is the code.
        Fixture::type(f.w->Text13, "11 随便");
        // '11 随便' resolves to code 11, even though the name after it matches no department.
        QCOMPARE(itemTexts(f.w->Combo5), QStringList({"P3 主管 []", "P4 专员 []"}));
        Fixture::type(f.w->Text13, "2");
        QCOMPARE(itemTexts(f.w->Combo5), QStringList({"P8 文员 []"}));
        // departmentCode reads the code back from the text that was typed.
        QCOMPARE(f.w->departmentCode(), QString("2"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    void typedCodesAreHeldToTheirColumns()
    {
        Fixture f;
        // The code (first word) is held to its column; the name after it is free.
        const QString code20(20, QChar('9'));
        // The twenty 9s fill the code column's width. One more character in the code is refused,
        // while the name after the blank may run on.
        const QString department = code20 + " 部门名称可以很长很长很长很长很长很长很长很长";
        Fixture::type(f.w->Text13, department);
        QCOMPARE(f.w->Text13->text(), department);
        f.w->Text13->setCursorPosition(20);
        // Inserting at position 20 would make the first word 21 characters long, so the box
        // rejects the edit and keeps its text.
        f.w->Text13->insert("0");
        QCOMPARE(f.w->Text13->text(), department);
        Fixture::type(f.w->Combo5->lineEdit(), code20 + "0"); // cut where the column ends
        QCOMPARE(f.w->Combo5->currentText(), code20);
        // When a blank follows the 20-character code, the post name after it is kept whole.
        Fixture::type(f.w->Combo5->lineEdit(), code20 + " 岗位");
        QCOMPARE(f.w->Combo5->currentText(), code20 + " 岗位");
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("message");
        // A single blank counts as no department.
        QTest::newRow("no department") << " " << "P8 文员 []" << "请选择部门！";
        QTest::newRow("no post") << "2 管理处" << "" << "请选择岗位！";
        // A post already in the path is refused whatever holder text follows its code, when the
        // code stands alone, and in another letter case, since p1 matches P1.
        QTest::newRow("post there") << "1 总部" << "P1 会计 [张三]" << "此岗位信息已存在！";
        QTest::newRow("post there, other holder") << "1 总部" << "P1 会计 [李四]" << "此岗位信息已存在！";
        QTest::newRow("post there, code alone") << "1 总部" << "P2" << "此岗位信息已存在！";
        QTest::newRow("post there, other case") << "1 总部" << "p1 会计" << "此岗位信息已存在！";
    }
    void saveChecks()
    {
        QFETCH(QString, department);
        QFETCH(QString, post);
        QFETCH(QString, message);
        Fixture f;
        f.w->Command6_Click();
        Fixture::type(f.w->Text13, department);
        Fixture::type(f.w->Combo5->lineEdit(), post);
        f.w->Command9_Click();
        // Each case shows exactly one message, titled 系统提示 with the information icon, and writes
        // nothing: the two fixture steps remain.
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.last().title, QString("系统提示"));
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
        QCOMPARE(f.stored().size(), 2);
    }

    void adds_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("row");
        // In a step-by-step path the new step takes the next position, 3 after 1 and 2. Check2
        // gives it 决策权 1, even though P1 already holds one.
        QTest::newRow("step by step: next position")
            << false << QStringList{"A1|1|P1|1|1", "A1|1|P2|0|2", "A1|11|P3|1|3"} << "3|11 财务部|P3 主管 [无]|有|3";
        // A single-level path stores 0 for the new step too.
        QTest::newRow("single-level: 0") << true << QStringList{"S1|1|P1|1|0", "S1|1|P2|0|0", "S1|11|P3|1|0"}
                                         << "3|11 财务部|P3 主管 [无]|有|0";
    }
    void adds()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, stored);
        QFETCH(QString, row);
        Fixture f(single ? QList<int>{0, 0} : QList<int>{1, 2}, single);
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        // Text14 proposes the next position (3) in step-by-step mode and 0 in single-level mode.
        QCOMPARE(f.w->Text14->text(), single ? QString("0") : QString("3"));
        f.pickDepartment("$11");
        f.pickPost(0);
        f.w->Check2->setChecked(true);
        f.w->Command9_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.shown().last(), row);
        // The new row becomes current at grid row 3, and the window leaves add mode.
        QCOMPARE(f.w->MSFlexGrid2->row(), 3);
        QCOMPARE(f.w->Command6->text(), QString("新增"));
    }

    void theKeyIsUsedAsHandedOver()
    {
        // A code with blanks around it finds its own steps and adds under itself.
        Fixture f({1}, false, " B1 ");
        // The grid finds the ' B1 ' rows even though no path row exists under that code.
        QCOMPARE(f.shown(), QStringList({"1|1 总部|P1 会计 [张三]|有|1"}));
        f.w->Command6_Click();
        f.pickDepartment("$2");
        f.pickPost(0);
        f.w->Command9_Click();
        // No path stands under that code yet: nothing goes in under it.
        QCOMPARE(f.stored(), QStringList({" B1 |1|P1|1|1"}));
        // The add is refused with the message about another user's change, and nothing is written
        // under ' B1 '.
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        // The step typed stays; once the path exists under that code, it goes in under it.
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        // Text14 still holds 2, the position after the one stored step, so the retry writes step
        // 2.
        QCOMPARE(f.w->Text14->text(), QString("2"));
        f.ui.clear();
        // The path row is inserted as ' B1', without the trailing blank, and that is enough for
        // the save under ' B1 ' to go through.
        f.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
               "VALUES (' B1', '带空格', 'HT', 0, 0, 0)");
        f.w->Command9_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), QStringList({" B1 |1|P1|1|1", " B1 |2|P8|0|2"}));
    }

    void editsKeepOrChangeThePost_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("newPost"); // -1 keeps the step's post
        QTest::addColumn<QStringList>("stored");
        // The fixture steps are 1 and 2 in a step-by-step path, or 3 and 4 in a single-level one.
        // The edited second row gets 决策权 1 from Check2.
        QTest::newRow("keeps its post") << false << -1 << QStringList{"A1|1|P1|1|1", "A1|1|P2|1|2"};
        // Index 0 in department 1 is P1, so the second step takes P1 even though the first step
        // has it, and the edit is accepted without a message.
        QTest::newRow("takes a post of the path") << false << 0 << QStringList{"A1|1|P1|1|1", "A1|1|P1|1|2"};
        // Editing a single-level step writes the 0 shown in Text14 over the stored 4; the first
        // row, left alone, keeps its 3.
        QTest::newRow("single-level stores the shown 0") << true << -1 << QStringList{"S1|1|P1|1|3", "S1|1|P2|1|0"};
    }
    void editsKeepOrChangeThePost()
    {
        QFETCH(bool, single);
        QFETCH(int, newPost);
        QFETCH(QStringList, stored);
        Fixture f({single ? 3 : 1, single ? 4 : 2}, single);
        // Row 2 loads P2 with Check2 clear, matching its stored 决策权 0.
        f.click(2);
        QCOMPARE(f.w->Combo5->currentText(), QString("P2 出纳 [无]"));
        QVERIFY(!f.w->Check2->isChecked());
        if (newPost >= 0)
            f.pickPost(newPost);
        f.w->Check2->setChecked(true);
        f.w->Command9_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), stored);
        // The grid shows 有 for the edited row at once, without a reopen.
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(2, W::ColDecision), QString("有"));
    }

    // A step clicked, then an arrow key: the grid's current row moves, the
    // boxes still show the clicked step, and 保存, 删除 and the moves act on it.
    void actsOnTheStepShownAfterAnArrowKey_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("stored");
        // 保存 with Check2 cleared writes 决策权 0 to the first step, which is the one shown, and not
        // to row 2, where the arrow left the grid.
        QTest::newRow("保存") << "保存" << QStringList{}
                            << QStringList{"A1|1|P1|0|1", "A1|1|P2|0|2", "A1|11|P3|0|3"};
        // 下移 swaps the shown first step with the second: P1 takes 2 and P2 takes 1.
        QTest::newRow("下移") << "下移" << QStringList{}
                            << QStringList{"A1|1|P1|1|2", "A1|1|P2|0|1", "A1|11|P3|0|3"};
    }
    void actsOnTheStepShownAfterAnArrowKey()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, stored);
        Fixture f({1, 2, 3});
        clickCell(f.w->MSFlexGrid2, 1, W::ColDepartment);
        // The arrow key moves the grid's current row without reloading the boxes, which still hold
        // P1.
        pressKey(f.w->MSFlexGrid2, Qt::Key_Down);
        QCOMPARE(f.w->MSFlexGrid2->row(), 2);
        QCOMPARE(f.w->Combo5->currentText(), QString("P1 会计 [张三]"));
        // A Yes is queued for any question the action may ask; neither row here expects a message.
        f.ui.answers.enqueue(Answer::Yes);
        if (action == "保存") {
            f.w->Check2->setChecked(false);
            f.w->Command9->click();
        } else if (action == "删除") {
            f.w->Command8->click();
        } else {
            f.w->Command32[1]->click();
        }
        QCOMPARE(f.ui.texts(), texts);
        QCOMPARE(f.stored(), stored);
    }

    void saveWaitsForAStepShown()
    {
        // A click on the heading shows no step: 保存 has nothing to write until
        // a step is shown or 新增 is chosen.
        Fixture f({1, 2});
        // Opening on the last step enables 保存. A click on the heading clears the boxes and
        // disables it.
        QVERIFY(f.w->Command9->isEnabled());
        clickCell(f.w->MSFlexGrid2, 0, W::ColDepartment);
        QVERIFY(f.w->Text13->text().isEmpty());
        QVERIFY(!f.w->Command9->isEnabled());
        f.click(1);
        QVERIFY(f.w->Command9->isEnabled());
        clickCell(f.w->MSFlexGrid2, 0, W::ColDepartment);
        // Add mode enables 保存 again, even with no step shown.
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        QVERIFY(f.w->Command9->isEnabled());
        f.pickDepartment("$2");
        f.pickPost(0);
        f.w->Command9->click();
        QVERIFY(f.ui.messages.isEmpty());
        // The added step takes position 3, after the two stored steps.
        QCOMPARE(f.stored(), QStringList({"A1|1|P1|1|1", "A1|1|P2|0|2", "A1|2|P8|0|3"}));
    }

    void leavingAddModeShowsTheLastStep()
    {
        Fixture f({1, 2});
        f.w->Command6_Click();
        // Entering add mode clears the department and post boxes.
        QVERIFY(f.w->Text13->text().isEmpty());
        QVERIFY(f.w->Combo5->currentText().isEmpty());
        // Leaving add mode reloads the last step, grid row 2, and Text14 shows its stored 2.
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        QCOMPARE(f.w->Text13->text(), QString("1 总部"));
        QCOMPARE(f.w->Combo5->currentText(), QString("P2 出纳 [无]"));
        QCOMPARE(f.w->Text14->text(), QString("2"));
        QCOMPARE(f.w->MSFlexGrid2->row(), 2);
        // A click on a step leaves add mode too.
        f.w->Command6_Click();
        f.click(1);
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        // Clicking row 1 both leaves add mode and loads P1, whose 决策权 1 ticks Check2.
        QVERIFY(f.w->Check2->isChecked());
    }

    void deletes_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("after"); // by ID
        QTest::addColumn<QStringList>("grid");   // 序|环节
        // Deleting the first of 1, 2 and 3 renumbers the rest by position, which leaves 1 and 2.
        QTest::newRow("step by step: the first") << false << QList<int>{1, 2, 3} << 1
                                                 << "确认要删除 总部 会计[张三] 这个会签环节？" << QStringList{"1", "2"}
                                                 << QStringList{"1|1", "2|2"};
        // Single-level rows stay at 0. Deleting grid row 2 (P2) leaves three rows, and the grid
        // renumbers 序 from 1 to 3.
        QTest::newRow("single-level keeps its 0s") << true << QList<int>{0, 0, 0, 0} << 2
                                                   << "确认要删除 总部 出纳[无] 这个会签环节？"
                                                   << QStringList{"0", "0", "0"} << QStringList{"1|0", "2|0", "3|0"};
        // Deleting the only step leaves an empty grid and puts the window back in add mode.
        QTest::newRow("the only step") << false << QList<int>{1} << 1 << "确认要删除 总部 会计[张三] 这个会签环节？"
                                       << QStringList{} << QStringList{};
    }
    void deletes()
    {
        QFETCH(bool, single);
        QFETCH(QList<int>, steps);
        QFETCH(int, row);
        QFETCH(QString, question);
        QFETCH(QStringList, after);
        QFETCH(QStringList, grid);
        Fixture f(steps, single);
        f.click(row);
        // The first question is answered No and nothing is deleted; the second is answered Yes and
        // the step is deleted.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command8_Click();
        QCOMPARE(f.stepsById().size(), steps.size());
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command8_Click();
        // The same question is asked both times, built from the department name, the post name and
        // the holder in brackets.
        QCOMPARE(f.ui.texts(), QStringList({question, question}));
        // Delete questions use Yes/No buttons, no icon and the program title.
        QCOMPARE(f.ui.messages.last().buttons, platform::Buttons::YesNo);
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::None);
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        QCOMPARE(f.stepsById(), after);
        QStringList shown;
        for (int r = 1; r < f.w->MSFlexGrid2->rows(); ++r)
            shown << f.w->MSFlexGrid2->textMatrix(r, W::ColNo) + "|" + f.w->MSFlexGrid2->textMatrix(r, W::ColStep);
        QCOMPARE(shown, grid);
        QCOMPARE(f.w->Command6->text(), grid.isEmpty() ? QString("取消") : QString("新增"));
    }

    void aQuestionFromNamesWithBlanks()
    {
        Fixture f({1});
        // Names with blanks are used whole in the question, and an empty holder name shows as [无].
        f.exec("UPDATE 职能部门new SET 职能部门名称 = '总 部' WHERE 职能部门编号 = '1'");
        f.exec("UPDATE 岗位信息new SET 岗位名称 = '主办 会计' WHERE 岗位代号 = 'P1'");
        f.exec("UPDATE 员工档案 SET 姓名 = '' WHERE 工号 = 'E1'");
        // open reloads the window after the updates, so the grid reads the new names.
        f.open("A1", false);
        f.click(1);
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command8_Click();
        QCOMPARE(f.ui.texts(), QStringList{"确认要删除 总 部 主办 会计[无] 这个会签环节？"});
        QCOMPARE(f.stepsById(), QStringList());
    }

    void moves_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("after"); // by ID
        QTest::addColumn<int>("selected");
        // Steps in a single-level path stay put: moving row 2 down leaves 1 to 4 as stored and
        // keeps row 2 current.
        QTest::newRow("single-level") << true << 2 << 1 << QStringList{"1", "2", "3", "4"} << 2;
    }
    void moves()
    {
        QFETCH(bool, single);
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QStringList, after);
        QFETCH(int, selected);
        Fixture f({1, 2, 3, 4}, single);
        f.click(row);
        const QString moved = f.w->Combo5->currentText();
        // Command32_Click is called directly, so the outcome does not depend on whether the button
        // is enabled.
        f.w->Command32_Click(button);
        QCOMPARE(f.stepsById(), after);
        QCOMPARE(f.w->MSFlexGrid2->row(), selected);
        // The moved step stays in the boxes.
        QCOMPARE(f.w->Combo5->currentText(), moved);
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    void positionsMendGaps()
    {
        // The new numbers come from the positions, not from what was stored.
        Fixture f({1, 5, 9});
        // Stored as 1, 5 and 9: moving row 2 down gives the swapped steps positions 3 and 2, and
        // the first step keeps its 1.
        f.click(2);
        f.w->Command32_Click(1);
        QCOMPARE(f.stepsById(), QStringList({"1", "3", "2"}));
    }

    void anotherUsersChangeStopsTheWrite_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("change");
        // Each change lands after the click has loaded step 2, which is P2; the fixture's posts
        // P1, P2, P3 and P8 stand at steps 1 to 4.
        QTest::newRow("delete: a following step changed")
            << "delete" << "UPDATE 合同类型流转路径设置 SET 决策权 = 1 WHERE 岗位编号 = 'P8'";
        // A delete is refused when a later step has changed, as P8 did above, and also when the
        // step itself is gone.
        QTest::newRow("delete: the step gone") << "delete" << "DELETE FROM 合同类型流转路径设置 WHERE 岗位编号 = 'P2'";
        // Moving P2 down is refused once its neighbour P3 no longer stands at 3.
        QTest::newRow("move: the neighbour moved")
            << "move" << "UPDATE 合同类型流转路径设置 SET 环节序号 = 7 WHERE 岗位编号 = 'P3'";
        QTest::newRow("update: the step changed")
            << "update" << "UPDATE 合同类型流转路径设置 SET 部门编号 = '2' WHERE 岗位编号 = 'P2'";
    }
    void anotherUsersChangeStopsTheWrite()
    {
        QFETCH(QString, action);
        QFETCH(QString, change);
        Fixture f({1, 2, 3, 4});
        f.click(2);
        // The change runs through a second handle on the same database file, before this user
        // acts.
        OtherUser other(f.env.databaseFile());
        other.exec(change);
        const QStringList before = f.stored();
        if (action == "delete") {
            f.ui.answers.enqueue(Answer::Yes);
            f.w->Command8_Click();
        } else if (action == "move") {
            f.w->Command32_Click(1);
        } else {
            f.w->Check2->setChecked(true);
            f.w->Command9_Click();
        }
        QCOMPARE(f.ui.lastText(), QString("该记录已被其他用户修改或删除，请刷新后重试。"));
        // Nothing this user tried is written: the rows match the snapshot taken after the other
        // user's change.
        QCOMPARE(f.stored(), before);
        // The grid shows what is stored now.
        QStringList grid;
        // The rows are ordered by 环节序号, then ID, which is the order the reloaded grid is expected
        // to show.
        for (const QSqlRecord& r : db::rows("SELECT 岗位编号 FROM 合同类型流转路径设置 ORDER BY 环节序号, ID"))
            grid << r.value(0).toString();
        QStringList shown;
        // codeOf takes the post code from shown text such as 'P2 出纳 [无]', so it can be compared
        // with 岗位编号.
        for (int r = 1; r < f.w->MSFlexGrid2->rows(); ++r)
            shown << platform::KeyedTree::codeOf(f.w->MSFlexGrid2->textMatrix(r, W::ColPost));
        QCOMPARE(shown, grid);
    }

    void anotherUsersAddIsADuplicate_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("grid"); // the steps shown after the refusal
        QTest::addColumn<QString>("nextStep"); // the step box, still adding
        // After the refusal the list holds five steps, the other user's P4 among them, and Text14
        // proposes the next position: 6, or 0 in a single-level path.
        QTest::newRow("step by step")
            << false
            << QStringList{"1|1 总部|P1 会计 [张三]|有|1", "2|1 总部|P2 出纳 [无]|无|2", "3|11 财务部|P3 主管 [无]|无|3",
                           "4|2 管理处|P8 文员 [无]|无|4", "5|11 财务部|P4 专员 [无]|无|5"}
            << "6";
        QTest::newRow("single-level")
            << true
            << QStringList{"1|1 总部|P1 会计 [张三]|有|0", "2|1 总部|P2 出纳 [无]|无|0", "3|11 财务部|P3 主管 [无]|无|0",
                           "4|2 管理处|P8 文员 [无]|无|0", "5|11 财务部|P4 专员 [无]|无|0"}
            << "0";
    }
    // Another user adds the same post while this one saves it: the save is
    // refused, and the list shows the steps as now stored (the other user's
    // included), the step typed kept in the boxes.
    void anotherUsersAddIsADuplicate()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, grid);
        QFETCH(QString, nextStep);
        const QString path = single ? "S1" : "A1";
        Fixture f(single ? QList<int>{0, 0, 0, 0} : QList<int>{1, 2, 3, 4}, single);
        QCOMPARE(f.shown().size(), 4);
        f.w->Command6_Click();
        f.pickDepartment("$11");
        f.pickPost(1);
        QCOMPARE(f.w->Combo5->currentText(), QString("P4 专员 []"));
        OtherUser other(f.env.databaseFile());
        // The other user's insert of the same P4 is set to run inside this user's save, and
        // interposed confirms that it ran there.
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) "
                                    "VALUES (?, '11', 'P4', 0, ?)",
                                    {path, single ? 0 : 5});
        f.w->Command9_Click();
        QVERIFY(other.interposed());
        QCOMPARE(f.ui.texts(), QStringList{"此岗位信息已存在！"});
        QCOMPARE(f.stored().size(), 5);
        QCOMPARE(f.shown(), grid);
        // The window stays in add mode, with the typed department and post kept.
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        QCOMPARE(f.w->Text13->text(), QString("11 财务部"));
        QCOMPARE(f.w->Combo5->currentText(), QString("P4 专员 []"));
        QCOMPARE(f.w->Text14->text(), nextStep);
        // Saved again, the post is refused by the list itself.
        f.ui.clear();
        // The second save is refused by the list, which now shows P4, with the same message and no
        // write.
        f.w->Command9_Click();
        QCOMPARE(f.ui.texts(), QStringList{"此岗位信息已存在！"});
        QCOMPARE(f.stored().size(), 5);
    }

    void anotherUsersStepAtTheNumber_data()
    {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("stored");
        // In a step-by-step path P8 takes position 3 first, so this user's P3 at 3 is refused and
        // only the other user's row goes in.
        QTest::newRow("step by step: a position is taken once")
            << false << QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"}
            << QStringList{"A1|1|P1|1|1", "A1|1|P2|0|2", "A1|2|P8|0|3"};
        // In a single-level path both rows go in at 0, the other user's first in ID order.
        QTest::newRow("single-level: every step at 0")
            << true << QStringList{} << QStringList{"S1|1|P1|1|0", "S1|1|P2|0|0", "S1|2|P8|0|0", "S1|11|P3|0|0"};
    }
    // Another user adds another post as this one saves a step: in a step-by-step
    // path the position the step box showed is gone, and nothing is written;
    // a single-level path's steps all stand at 0, side by side.
    void anotherUsersStepAtTheNumber()
    {
        QFETCH(bool, single);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, stored);
        Fixture f(single ? QList<int>{0, 0} : QList<int>{1, 2}, single);
        f.w->Command6_Click();
        f.pickDepartment("$11");
        f.pickPost(0);
        OtherUser other(f.env.databaseFile());
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) "
                                    "VALUES (?, '2', 'P8', 0, ?)",
                                    {single ? "S1" : "A1", single ? 0 : 3});
        f.w->Command9_Click();
        QVERIFY(other.interposed());
        QCOMPARE(f.ui.texts(), texts);
        QCOMPARE(f.stored(), stored);
    }

    // Steps 1 to 4; another user adds a step at 5 while this user deletes
    // step 2: the list reads 1, 2, 3, 5 and 新增 proposes 5, held by a step
    // the list read. 保存 stores the new step there, both at 5, no box.
    void anAddAtANumberReadIsStored()
    {
        Fixture f({1, 2, 3, 4});
        f.click(2);
        OtherUser other(f.env.databaseFile());
        // The insert lands before the delete, so the delete renumbers the steps this user saw (P3
        // to 2, P8 to 3) and leaves the unseen P4 at 5.
        other.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) "
                   "VALUES ('A1', '11', 'P4', 0, 5)");
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command8->click();
        QCOMPARE(f.stepsById(), QStringList({"1", "2", "3", "5"}));
        f.ui.clear();
        f.w->Command6->click();
        QCOMPARE(f.w->Text14->text(), QString("5"));
        f.pickDepartment("$1");
        // findData looks P2 up by its code in the items' data; P2's step was deleted, so the post
        // can be added again.
        f.pickPost(f.w->Combo5->findData("P2"));
        f.w->Command9->click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
        // Both P4 and the new P2 now stand at 5.
        QCOMPARE(f.stepsById(), QStringList({"1", "2", "3", "5", "5"}));
        QCOMPARE(f.shown().size(), 5);
    }

    void failuresShowTheirDescription()
    {
        Fixture f({1});
        // The trigger aborts every insert into the step table with the text 拒绝, which the window
        // shows unchanged.
        f.exec("CREATE TRIGGER no_steps BEFORE INSERT ON 合同类型流转路径设置 BEGIN SELECT RAISE(ABORT, '拒绝'); END");
        f.w->Command6_Click();
        f.pickDepartment("$2");
        f.pickPost(0);
        f.w->Command9_Click();
        QCOMPARE(f.ui.texts(), QStringList{"拒绝"});
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
        // A failed add stays in add mode.
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        // 新增/取消 reports its failures the same way: the post list cannot be read.
        f.ui.clear();
        // Renaming the post table makes the post list unreadable for 新增/取消.
        f.exec("ALTER TABLE 岗位信息new RENAME TO 岗位信息old");
        f.w->Command6_Click();
        // This failure shows one message with the program title, and the button stays at 新增.
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        QCOMPARE(f.w->Command6->text(), QString("新增"));
    }

    void thePathListOpensIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("seen");
        // Each case is read as objectName|key|Label1|Label2|the first row's step. The path list's
        // caption carries the path name as well as its code.
        QTest::newRow("step by step") << 1 << "frm合同会签路径详细设置|A1|编辑“A1 逐级路径”的详细路径|【注】本路径为逐级会签路径|1";
        QTest::newRow("single-level") << 3 << "frm合同会签路径详细设置|S1|编辑“S1 单级路径”的详细路径|【注】本路径为单级会签路径|0";
    }
    void thePathListOpensIt()
    {
        QFETCH(int, row);
        QFETCH(QString, seen);
        WindowFixture<contracts::frm合同审批会签路径> f(paths);
        // The dialogs as the program registers them at start-up.
        const shell::DialogOverride scope;
        contracts::registerDialogs();
        f.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES ('A1', '1', 'P1', 0, 1)");
        f.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES ('S1', '1', 'P1', 0, 1)");
        f.w->openFor("HT", "合同类型“销售合同”的审批（会签）路径");
        QString shown;
        // Queued before the click, this runs once the modal dialog's event loop turns. It records
        // what the dialog shows and then closes the dialog, so the click returns.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // If the dialog is not a W, shown keeps only the object name.
                auto* steps = dynamic_cast<W*>(d);
                shown = d->objectName();
                // S1's first row is stored at 1 but shows 0.
                if (steps)
                    shown += "|" + steps->key() + "|" + steps->Label1->text() + "|" + steps->Label2->text() + "|"
                             + steps->MSFlexGrid2->textMatrix(1, W::ColStep);
                d->close();
            }
        });
        // Rows by code: A1, E1, S1.
        f.w->MSFlexGrid1->setCurrent(row, contracts::frm合同审批会签路径::ColSteps);
        f.w->MSFlexGrid1_Click();
        QCOMPARE(shown, seen);
    }

    void looksRight()
    {
        // Saved for a look: the steps, then the tree dropped down over them.
        Fixture f({1, 2, 3});
        f.w->show();
        // The first shot is taken with the tree hidden; Command10 then drops the tree down for the
        // second. Both files go to the temp directory.
        for (const char* name : {"countersign_steps.png", "countersign_steps_tree.png"}) {
            const QImage shot = f.w->grab().toImage();
            QVERIFY(!shot.isNull());
            // The image's pixel size is the widget size multiplied by the device pixel ratio.
            QCOMPARE(shot.size(), f.w->size() * shot.devicePixelRatio());
            shot.save(QDir::temp().filePath(name));
            f.w->Command10_Click();
        }
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets and the active-modal-widget
// lookup need.
QTEST_MAIN(TestCountersignSteps)
#include "tst_countersign_steps.moc"
