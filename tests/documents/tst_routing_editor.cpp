/*
 * Tests the routing editor for document kinds by calling its handlers directly, then checking its
 * widgets and the rows it writes to XZ文件默认流转路径设置 and XZ文件名称. Each test builds a Fixture, which
 * seeds two kinds, inserts the steps it is given and hands the editor one kind. The tests act
 * through click, pick and node, or through real key and mouse events where focus matters. They
 * read results back with stored() and steps(), beside the recorded messages and queued answers.
 * Cases cover opening, add, edit, delete, move, the display-order cell editor, conflicts with
 * another user's change, flags and the single-level multi-add.
 */
#include "documents/routing_editor.h"
#include "db/sql.h"
#include <QSqlRecord>
#include "platform/flex_grid.h"
#include "support/grid_editors.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTreeWidgetItem>

#include <cmath>

using namespace testing;
using documents::frmXZ文件默认流转路径设置;
using shell::HandOver;

namespace {

using W = frmXZ文件默认流转路径设置;

// Seeds the organisation and two kinds with opposite flags, so each mode can be told apart. K1 is
// multi-level with 修改路径 0 and 部门主管审批 1. K2 is single-level with 修改路径 1 and 部门主管审批 0.
// opensInEachMode and flagsWriteAtOnce rely on these values.
void kinds(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 流程类型, 修改路径, 部门主管审批) VALUES ('K1', '请示', '多级', 0, 1)");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 流程类型, 修改路径, 部门主管审批) VALUES ('K2', '公告', '单级', 1, 0)");
}

// Each entry of steps becomes one stored step with that 环节序号, under K1, or under K2 when single is
// set. The fixture then opens that kind.
struct Fixture : WindowFixture<W> {
    explicit Fixture(const QList<int>& steps = {}, bool single = false) : WindowFixture(kinds)
    {
        // posts and depts are read in pairs by index, so P3 sits in department 11 and P8 in
        // department 2. From a fifth step on, the pairs wrap back to P1.
        const QStringList posts = {"P1", "P2", "P3", "P8"};
        const QStringList depts = {"1", "1", "11", "2"};
        // The display order is the position plus one. For {1, 2, 3} this gives P1 order 1, P2
        // order 2 and P3 order 3, and stored() lists them in that order.
        for (int i = 0; i < steps.size(); ++i)
            exec("INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号) "
                 "VALUES (?, ?, ?, ?, 0, 0, ?)",
                 {single ? "K2" : "K1", depts[i % 4], posts[i % 4], steps[i], i + 1});
        open(single);
    }
    // The label text is passed in with the hand-over, and opensInEachMode checks that Label1[0]
    // shows it exactly. The "1"/"0" argument goes with single-level/multi-level.
    void open(bool single)
    {
        w->handOver(HandOver{W::windowName(), single ? "K2" : "K1", single ? "1" : "0",
                                 single ? "K2 公告  单级流转" : "K1 请示  多级流转"});
    }
    // Gives each row as "post|step|single|reply|order" in insertion order, so an update shows up
    // in place and new rows appear at the end.
    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT 岗位编号, 环节序号, 单级流转, 需要回复, 显示序号 FROM "
                                            "XZ文件默认流转路径设置 ORDER BY ID"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                               r.value(3).toString(), r.value(4).toString()}
                       .join('|');
        return out;
    }
    // Sorted by step, then by ID, so parallel steps such as 1,2,2,3 compare as a plain list after
    // deletes.
    QStringList steps()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT 环节序号 FROM XZ文件默认流转路径设置 ORDER BY 环节序号, ID"))
            out << r.value(0).toString();
        return out;
    }
    // Sets the current cell, then calls the click handler directly, with no mouse event. Column
    // defaults to department, so the order cell editor does not open.
    void click(int row, int col = W::ColDepartment)
    {
        w->MSFlexGrid2->setCurrent(row, col);
        w->MSFlexGrid2_Click();
    }
    // The user's pick: the department's node (its posts load), then a
    // double-click on the post.
    void pick(const QString& dept, const QString& post)
    {
        // QVERIFY returns from pick only. A missing department node is recorded as a failure, but
        // the caller keeps running.
        QVERIFY(node("$" + dept));
        // Department nodes are keyed "$" plus the code and post nodes "G" plus the code, as
        // everywhere in these tests.
        w->TreeView1->selectNode(w->TreeView1->node("G" + post));
        w->TreeView1_DblClick();
    }
    // Fires the node-click handler only when the key exists, and returns null otherwise, so
    // callers can QVERIFY the result.
    QTreeWidgetItem* node(const QString& key)
    {
        QTreeWidgetItem* n = w->TreeView1->node(key);
        if (n)
            w->TreeView1_NodeClick(n);
        return n;
    }
};

} // namespace

class TestRoutingEditor : public QObject {
    Q_OBJECT
private slots:
    void opensInEachMode_data()
    {
        QTest::addColumn<bool>("single");
        QTest::newRow("multi-level") << false;
        QTest::newRow("single-level") << true;
    }
    // Runs once per kind. In single-level mode both Command32 buttons are disabled, and
    // Check1/Check3 follow the kind's 修改路径/部门主管审批 seeded by kinds.
    void opensInEachMode()
    {
        QFETCH(bool, single);
        Fixture f({1, 2}, single);
        QCOMPARE(f.w->Label1[0]->text(), single ? QString("K2 公告  单级流转") : QString("K1 请示  多级流转"));
        QCOMPARE(f.w->Command32[0]->isEnabled(), !single);
        QCOMPARE(f.w->Command32[1]->isEnabled(), !single);
        QVERIFY(!f.w->Text14->isEnabled());
        QCOMPARE(f.w->Check1->isChecked(), single);
        QCOMPARE(f.w->Check3->isChecked(), !single);
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1).size(), 2);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The default Fixture stores no steps, so only the tree is under test here.
    void postsLoadOnceWithHolder()
    {
        Fixture f;
        QTreeWidgetItem* head = f.node("$1");
        QVERIFY(head);
        QStringList posts;
        for (int i = 0; i < head->childCount(); ++i)
            posts << head->child(i)->text(0);
        QVERIFY(posts.contains("P1 会计 张三"));
        // P2 has no holder, so its text keeps the separating blank with nothing after it.
        QVERIFY(posts.contains("P2 出纳 "));
        const int count = f.w->TreeView1->nodeCount();
        // A second click on the same department must not load its posts again, so the node count
        // stays the same.
        f.node("$1");
        QCOMPARE(f.w->TreeView1->nodeCount(), count);
        // A double-click on a post fills both boxes.
        f.w->TreeView1->selectNode(f.w->TreeView1->node("GP1"));
        f.w->TreeView1_DblClick();
        QCOMPARE(f.w->Text13->text(), QString("1 总部"));
        QCOMPARE(f.w->Text1->text(), QString("P1 会计 张三"));
    }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("dept");  // picked with the post; " " blanks the box after
        QTest::addColumn<QString>("post");  // "" blanks the post box after the pick
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("message");
        QTest::newRow("no department") << " " << "P8" << "1" << "请选择部门！";
        QTest::newRow("no post") << "2" << "" << "1" << "请选择岗位！";
        QTest::newRow("order 0") << "2" << "P8" << "0" << "显示序号必须是大于零的数字！";
        QTest::newRow("order text") << "2" << "P8" << "abc" << "显示序号必须是大于零的数字！";
        QTest::newRow("post there") << "1" << "P1" << "1" << "此岗位信息已存在！";
    }
    // Each row fills the boxes, tries Command9 and expects exactly one refusal. The step count
    // staying at 3 shows that nothing was written.
    void saveChecks()
    {
        QFETCH(QString, dept);
        QFETCH(QString, post);
        QFETCH(QString, order);
        QFETCH(QString, message);
        Fixture f({1, 2, 3});
        f.w->Command6_Click();
        QCOMPARE(f.w->Text14->text(), QString("4")); // rows plus one
        // A real department and post are always picked first, so that only the blanking below
        // makes the box empty.
        f.pick(dept.trimmed().isEmpty() ? "2" : dept, post.isEmpty() ? "P8" : post);
        // The " " case sets Text13 to a single blank, which the check must treat as no department.
        if (dept.trimmed().isEmpty())
            f.w->Text13->setText(dept);
        if (post.isEmpty())
            f.w->Text1->clear();
        f.w->Text3->setText(order);
        f.w->Command9_Click();
        QCOMPARE(f.ui.lastText(), message);
        QCOMPARE(f.value("SELECT COUNT(*) FROM XZ文件默认流转路径设置").toInt(), 3);
    }

    // A post code with an inner blank must not be split at the blank when the step is saved or
    // when the duplicate check reads it back.
    void codesWithABlankAreStoredWhole()
    {
        Fixture f;
        addPost(f.env, {"P 7", "司机", "2", "01", {}, "2015-01-01"});
        // Opened again after addPost, so the tree loads the new post.
        f.open(false);
        f.w->Command6_Click();
        f.pick("2", "P 7");
        // No holder, so the text ends with a blank, as P2's does.
        QCOMPARE(f.w->Text1->text(), QString("P 7 司机 "));
        f.w->Text3->setText("1");
        f.w->Command9_Click();
        QCOMPARE(f.stored(), QStringList({"P 7|1|0|0|1"}));
        // The same post again is refused, read back from the stored step.
        f.w->Command6_Click();
        f.pick("2", "P 7");
        f.w->Text3->setText("2");
        f.w->Command9_Click();
        QCOMPARE(f.ui.lastText(), QString("此岗位信息已存在！"));
    }

    // The new step gets the next step number, 2, and Check2 sets 需要回复. After the save the editor
    // is in Edit, and a click on row 1 plus 保存 updates P1's order in place.
    void addAndEdit()
    {
        Fixture f({1});
        f.w->Command6_Click();
        f.pick("2", "P8");
        f.w->Text3->setText("5");
        f.w->Check2->setChecked(true);
        f.w->Command9_Click();
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|1", "P8|2|0|1|5"}));
        QCOMPARE(f.w->state(), W::State::Edit);
        f.click(1);
        f.w->Text3->setText("7");
        f.w->Command9_Click();
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|7", "P8|2|0|1|5"}));
    }

    void deletes_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("after");
        // Row 2 is the first of the two parallel step 2s. The other step 2 remains, so step 3 is
        // not renumbered.
        QTest::newRow("one 2 of 1,2,2,3") << QList<int>{1, 2, 2, 3} << 2 << QStringList{"1", "2", "3"};
        QTest::newRow("last") << QList<int>{1, 2} << 2 << QStringList{"1"};
    }
    void deletes()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, row);
        QFETCH(QStringList, after);
        Fixture f(steps);
        f.click(row);
        // The queued Yes answers the delete confirmation, which is the first message recorded.
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command8_Click();
        QCOMPARE(f.ui.messages.first().text.left(11), QString("您确定要删除流转路径【"));
        QCOMPARE(f.ui.lastText(), QString("流转路径删除成功！"));
        QCOMPARE(f.steps(), after);
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1).size(), after.size());
    }

    // The trigger aborts every UPDATE. Deleting step 2 of 1,2,3 has to renumber step 3, so the
    // delete fails as a whole.
    void failedRenumberingKeepsTheStep()
    {
        Fixture f({1, 2, 3});
        f.exec("CREATE TRIGGER no_renumber BEFORE UPDATE ON XZ文件默认流转路径设置 BEGIN SELECT RAISE(ABORT, '拒绝'); END");
        f.click(2);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command8_Click();
        // All three steps are still there, so the removed row came back with the failed
        // renumbering.
        QCOMPARE(f.steps(), QStringList({"1", "2", "3"}));
        QVERIFY(f.ui.lastText().contains("拒绝"));
        // The editor must not stay disabled after the failure.
        QVERIFY(f.w->isEnabled());
    }

    void moves_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("after"); // by ID
        // Row 3 is the second step 2. Moving it up sets only its own step to 1, and the other rows
        // keep theirs. Compare moveEndsAddMode, where a lone step 2 swaps with step 1.
        QTest::newRow("parallel: third up") << QList<int>{1, 2, 2, 3} << 3 << 0 << QStringList{"1", "2", "1", "3"};
    }
    void moves()
    {
        QFETCH(QList<int>, steps);
        QFETCH(int, row);
        QFETCH(int, button);
        QFETCH(QStringList, after);
        Fixture f(steps);
        f.click(row);
        f.w->Command32_Click(button);
        QStringList byId;
        for (const QSqlRecord& r : db::rows("SELECT 环节序号 FROM XZ文件默认流转路径设置 ORDER BY ID"))
            byId << r.value(0).toString();
        QCOMPARE(byId, after);
    }

    void cellEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("onSave"); // what 保存显示序号 says then
        const QString notAboveZero = "显示序号必须是大于零的数字！";
        const QString outOfRange = "显示序号超出允许的范围！";
        const QString past = "1" + QString(40, '0');
        // The cell editor has two refusals. Text that reads as nothing, zero or less gets "must be
        // above zero", and a number followed by text gets "enter a number". 保存显示序号 then refuses
        // all four with one message.
        QTest::newRow("0") << "0" << "显示序号必须大于零！" << "0" << notAboveZero;
        QTest::newRow("-1") << "-1" << "显示序号必须大于零！" << "-1" << notAboveZero;
        QTest::newRow("abc") << "abc" << "显示序号必须大于零！" << "abc" << notAboveZero;
        QTest::newRow("12abc") << "12abc" << "请输入数字！" << "12abc" << notAboveZero;
        // Accepted and rounded in the cell: 2.6 becomes 3, and 3 is what gets stored.
        QTest::newRow("2.6") << "2.6" << "" << "3" << "流转路径显示序号保存完毕！";
        QTest::newRow("2147483647") << "2147483647" << outOfRange << "2147483647" << outOfRange;
        QTest::newRow("past any column") << past << outOfRange << past << outOfRange;
        // This value is still taken, while 2147483647 and the 41-digit value are out of range in
        // both places.
        QTest::newRow("the column's largest whole number")
            << "16777216" << "" << "16777216" << "流转路径显示序号保存完毕！";
    }
    // Text2_Validate is called directly, and its result must match whether a message was expected.
    void cellEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, cell);
        QFETCH(QString, onSave);
        Fixture f({1, 2});
        f.click(1, W::ColOrder);
        QVERIFY(editorShown(f.w->MSFlexGrid2, "Text2"));
        auto* box = qobject_cast<QLineEdit*>(f.w->MSFlexGrid2->activeEditor());
        box->selectAll();
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid2, typed));
        QCOMPARE(f.w->Text2_Validate(), message.isEmpty());
        QCOMPARE(f.ui.lastText(), message);
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(1, W::ColOrder), cell);
        // A refused value keeps the editor open with the typed text in the cell.
        QCOMPARE(editorShown(f.w->MSFlexGrid2, "Text2"), !message.isEmpty());

        // 保存显示序号 writes only when every row is a number above zero the column holds.
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), onSave);
        // Only row 1 was edited, so a refused save leaves its seeded order of 1.
        QCOMPARE(f.value("SELECT 显示序号 FROM XZ文件默认流转路径设置 ORDER BY ID").toDouble(),
                 message.isEmpty() ? cell.toDouble() : 1.0);
    }

    // Enter on a refused display order: the message box takes the focus for
    // a moment; after it the cell editor is still open with the text typed
    // and has the focus, and the next entry is taken.
    void refusedOrderKeepsTheCellEditor_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("abc") << "abc" << "显示序号必须大于零！";
        QTest::newRow("12abc") << "12abc" << "请输入数字！";
        QTest::newRow("nan") << "NaN" << "显示序号必须大于零！";
        QTest::newRow("inf") << "inf" << "显示序号必须大于零！";
        // An exponent gets "enter a number" here, though orderIsAPlainNumber shows 保存 refusing it
        // as not above zero.
        QTest::newRow("exponent") << "1e3" << "请输入数字！";
    }
    void refusedOrderKeepsTheCellEditor()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture f({1, 2});
        // Shown and waited until active, because focus is checked after the modal box closes.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.ui.modalBoxes = true;
        clickCell(f.w->MSFlexGrid2, 1, W::ColOrder);
        // Kept as a QPointer and read again after the box, so a replaced editor is not used
        // through a dangling pointer.
        QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(f.w->MSFlexGrid2->activeEditor());
        QVERIFY(box);
        // QTRY polls because focus comes back only after the message box is gone.
        QTRY_VERIFY(box->hasFocus());
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.ui.texts(), QStringList{message});
        QVERIFY(editorShown(f.w->MSFlexGrid2, "Text2"));
        box = qobject_cast<QLineEdit*>(f.w->MSFlexGrid2->activeEditor());
        QCOMPARE(box->text(), typed);
        QTRY_VERIFY(box->hasFocus());

        box->selectAll();
        QTest::keyClicks(box, "4");
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!editorShown(f.w->MSFlexGrid2, "Text2"));
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(1, W::ColOrder), QString("4"));
        // Modal boxes are turned off again before 保存显示序号, with a Yes queued for its confirmation.
        f.ui.modalBoxes = false;
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), QString("流转路径显示序号保存完毕！"));
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|4", "P2|2|0|0|2"}));
    }

    // Only a plain decimal number is a display order: "NaN", "inf" and
    // exponents are refused by 保存 and by 保存显示序号 alike; one past what
    // the column keeps is out of range, though a number above zero.
    void orderIsAPlainNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused"); // empty: taken
        const QString notAboveZero = "显示序号必须是大于零的数字！";
        const QString outOfRange = "显示序号超出允许的范围！";
        QTest::newRow("0") << "0" << notAboveZero;
        QTest::newRow("-1") << "-1" << notAboveZero;
        QTest::newRow("abc") << "abc" << notAboveZero;
        QTest::newRow("nan") << "nan" << notAboveZero;
        QTest::newRow("NaN") << "NaN" << notAboveZero;
        QTest::newRow("inf") << "inf" << notAboveZero;
        QTest::newRow("-inf") << "-inf" << notAboveZero;
        QTest::newRow("infinity") << "Infinity" << notAboveZero;
        QTest::newRow("exponent") << "2e1" << notAboveZero;
        // Both too large to keep, yet above zero, so they get the range message, not the zero one.
        QTest::newRow("2147483647") << "2147483647" << outOfRange;
        QTest::newRow("beyond the column") << "1" + QString(40, '0') << outOfRange;
        QTest::newRow("blanks around") << " 6 " << "";
        // A decimal is taken by both routes, but they store different values.
        QTest::newRow("decimal") << "2.5" << "";
    }
    void orderIsAPlainNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        const bool taken = refused.isEmpty();
        {
            // 保存 of the step shown.
            Fixture f({1, 2});
            f.click(1);
            f.w->Text3->setText(typed);
            f.w->Command9_Click();
            QCOMPARE(f.ui.lastText(), refused);
            // 保存 stores the trimmed number without rounding: " 6 " stores 6 and "2.5" stores 2.5.
            QCOMPARE(f.stored().first(),
                     taken ? "P1|1|0|0|" + QString::number(typed.trimmed().toDouble()) : QString("P1|1|0|0|1"));
        }
        {
            // The cell left without Enter, then 保存显示序号.
            Fixture f({1, 2});
            // Typed and then left by clicking another row, with no Enter pressed.
            clickCell(f.w->MSFlexGrid2, 1, W::ColOrder);
            QVERIFY(typeIntoEditor(f.w->MSFlexGrid2, typed));
            clickCell(f.w->MSFlexGrid2, 2, W::ColDepartment);
            f.ui.answers.enqueue(platform::Answer::Yes);
            f.w->Command2_Click();
            QCOMPARE(f.ui.lastText(), taken ? QString("流转路径显示序号保存完毕！") : refused);
            // The cell route rounds: "2.5" is stored as 3.
            const double rounded = std::round(typed.trimmed().toDouble());
            QCOMPARE(f.stored().first(), taken ? "P1|1|0|0|" + QString::number(rounded) : QString("P1|1|0|0|1"));
        }
    }

    // 保存 writes the boxes into the step they show, whatever row the grid's
    // current row has become; with no step shown it says so and writes nothing.
    void saveWritesTheStepShown_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("clicked, then an arrow key")
            << true << QStringList{"P1|1|0|0|9", "P2|2|0|0|2", "P3|3|0|0|3"} << QString();
        QTest::newRow("none shown") << false << QStringList{"P1|1|0|0|1", "P2|2|0|0|2", "P3|3|0|0|3"}
                                    << "请选择要修改的流转路径！";
    }
    // In the clicked case the boxes show row 1 while the grid's current row has moved on. In the
    // other case a post is picked but no step was ever clicked.
    void saveWritesTheStepShown()
    {
        QFETCH(bool, clicked);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        Fixture f({1, 2, 3});
        if (clicked) {
            clickCell(f.w->MSFlexGrid2, 1, W::ColDepartment);
            // The Down key moves the current row to 2 without changing which step the boxes show,
            // so the save must still go to P1.
            pressKey(f.w->MSFlexGrid2, Qt::Key_Down);
            QCOMPARE(f.w->MSFlexGrid2->row(), 2);
        } else {
            f.pick("2", "P8");
        }
        f.w->Text3->setText("9");
        f.w->Command9_Click();
        QCOMPARE(f.ui.lastText(), message);
        QCOMPARE(f.stored(), stored);
        if (clicked) {
            // After the save the grid goes back to row 1, the step that was written.
            QCOMPARE(f.w->MSFlexGrid2->row(), 1);
            QCOMPARE(f.w->Text1->text(), QString("P1 会计"));
        }
    }

    // A move is a grid click on the moved step: 新增 mode ends.
    void moveEndsAddMode()
    {
        // Row 2 is clicked, then Command6 enters Add, and the up move leaves Add for Edit on the
        // moved step.
        Fixture f({1, 2, 3});
        clickCell(f.w->MSFlexGrid2, 2, W::ColDepartment);
        f.w->Command6_Click();
        QCOMPARE(f.w->state(), W::State::Add);
        f.w->Command32_Click(0);
        QCOMPARE(f.w->state(), W::State::Edit);
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        QCOMPARE(f.w->Text1->text(), QString("P2 出纳"));
        // Text14 now shows the moved step's new number, 1. P1 and P2 swapped steps because neither
        // step had a parallel.
        QCOMPARE(f.w->Text14->text(), QString("1"));
        QCOMPARE(f.stored(), QStringList({"P1|2|0|0|1", "P2|1|0|0|2", "P3|3|0|0|3"}));
        // 保存 now updates the moved step; it adds nothing.
        f.w->Text3->setText("7");
        f.w->Command9_Click();
        QCOMPARE(f.stored(), QStringList({"P1|2|0|0|1", "P2|1|0|0|7", "P3|3|0|0|3"}));
    }

    // Leaving the display-order cell without Enter rounds it as Enter does.
    void orderCellLeftWithoutEnterIsRounded()
    {
        // Leaving the cell gives the same rounding as Enter: 2.6 shows as 3 and is stored as 3.
        Fixture f({1, 2});
        clickCell(f.w->MSFlexGrid2, 1, W::ColOrder);
        QVERIFY(editorShown(f.w->MSFlexGrid2, "Text2"));
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid2, "2.6"));
        clickCell(f.w->MSFlexGrid2, 2, W::ColDepartment);
        QVERIFY(!editorShown(f.w->MSFlexGrid2, "Text2"));
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(1, W::ColOrder), QString("3"));
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), QString("流转路径显示序号保存完毕！"));
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|3", "P2|2|0|0|2"}));
    }

    // Command6 toggles Add mode, and cancelling it shows the last row, here row 2.
    void leavingAddModeShowsTheLastRow()
    {
        Fixture f({1, 2});
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("取消"));
        // In Add mode the order box starts empty.
        QVERIFY(f.w->Text3->text().isEmpty());
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("新增"));
        QCOMPARE(f.w->Text1->text(), QString("P2 出纳"));
        QCOMPARE(f.w->Text14->text(), QString("2"));
        QCOMPARE(f.w->MSFlexGrid2->row(), 2);
    }

    // Another user changes the shown step's post and department after it was read.
    void changedStepIsNotOverwritten()
    {
        Fixture f({1, 2});
        f.click(2);
        f.exec("UPDATE XZ文件默认流转路径设置 SET 岗位编号 = 'P8', 部门编号 = '2' WHERE 岗位编号 = 'P2'");
        f.w->Text3->setText("9");
        f.w->Command9_Click();
        QCOMPARE(f.ui.lastText(), QString("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|1", "P8|2|0|0|2"}));
        // The grid is read again and shows the other user's row, so the stale values are not kept.
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 2), QStringList({"P1 会计|1|否|1|1", "P8 文员|2|否|2|2"}));
    }

    // Another user changed a column the window read, or deleted the step:
    // 保存 of the step shown and 保存显示序号 write nothing, and the stale box
    // shows instead of the success message.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("orders"); // 保存显示序号; else 保存 of step 1
        QTest::addColumn<QStringList>("stored");
        const QString reply = "UPDATE XZ文件默认流转路径设置 SET 需要回复 = 1 WHERE 岗位编号 = 'P1'";
        QTest::newRow("reply, then 保存") << reply << false << QStringList({"P1|1|0|1|1", "P2|2|0|0|2"});
        QTest::newRow("reply, then 保存显示序号") << reply << true << QStringList({"P1|1|0|1|1", "P2|2|0|0|2"});
        QTest::newRow("display order, then 保存显示序号")
            << "UPDATE XZ文件默认流转路径设置 SET 显示序号 = 7 WHERE 岗位编号 = 'P2'" << true
            << QStringList({"P1|1|0|0|1", "P2|2|0|0|7"});
        QTest::newRow("deleted, then 保存显示序号")
            << "DELETE FROM XZ文件默认流转路径设置 WHERE 岗位编号 = 'P2'" << true << QStringList({"P1|1|0|0|1"});
    }
    // Row 1's order is accepted as 5 in the cell before the change lands, so there is an unsaved
    // edit to lose.
    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, change);
        QFETCH(bool, orders);
        QFETCH(QStringList, stored);
        Fixture f({1, 2});
        clickCell(f.w->MSFlexGrid2, 1, W::ColOrder);
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid2, "5"));
        QVERIFY(f.w->Text2_Validate());
        // The change runs outside the editor, after it read the rows.
        f.exec(change);
        if (orders) {
            f.ui.answers.enqueue(platform::Answer::Yes);
            f.w->Command2_Click();
        } else {
            f.w->Text3->setText("9");
            f.w->Command9_Click();
        }
        QCOMPARE(f.ui.lastText(), QString("该记录已被其他用户修改或删除，请刷新后重试。"));
        // In the deleted case P1 keeps its order of 1, so none of the batch is written, not even
        // for the row nobody else touched.
        QCOMPARE(f.stored(), stored);
    }

    // After 保存显示序号 the steps as stored are what the next write checks:
    // the step shown, whose order was saved, is saved again without a conflict.
    void stepSavedAfterTheDisplayOrders()
    {
        // Checks that a successful 保存显示序号 becomes the new baseline for later conflict checks.
        Fixture f({1, 2});
        clickCell(f.w->MSFlexGrid2, 2, W::ColOrder);
        QVERIFY(typeIntoEditor(f.w->MSFlexGrid2, "5"));
        QVERIFY(f.w->Text2_Validate());
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command2_Click();
        // Exactly two messages: the confirmation and the success message.
        QCOMPARE(f.ui.texts(), QStringList({"您确定要保存修改后的显示序号吗？", "流转路径显示序号保存完毕！"}));
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|1", "P2|2|0|0|5"}));
        QCOMPARE(f.w->Text1->text(), QString("P2 出纳"));
        f.w->Text3->setText("8");
        f.w->Command9_Click();
        // The count stays at 2, so this save raised no conflict or any other message.
        QCOMPARE(f.ui.messages.size(), 2);
        QCOMPARE(f.stored(), QStringList({"P1|1|0|0|1", "P2|2|0|0|8"}));
    }

    // The trigger makes every update of XZ文件名称 fail, so the flag write on ticking Check1 fails at
    // once.
    void failuresShowTheirDescription()
    {
        Fixture f;
        f.exec("CREATE TRIGGER no_flags BEFORE UPDATE ON XZ文件名称 BEGIN SELECT RAISE(ABORT, '不能修改'); END");
        f.w->Check1->setChecked(true);
        // The message is the database's own text, under the 系统设置 title.
        QCOMPARE(f.ui.lastText(), QString("不能修改"));
        QCOMPARE(f.ui.messages.last().title, QString("系统设置"));
        // A kind that is gone: the activation says so and the window stays usable.
        f.ui.clear();
        // A hand-over for a kind code that has no row gives one message naming that code, and the
        // tree stays loaded.
        f.w->handOver(HandOver{W::windowName(), "GONE", "0", "GONE  多级流转"});
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.lastText().contains("GONE"));
        QVERIFY(f.w->TreeView1->nodeCount() > 0);
    }

    // Ticking the boxes writes the kind's flags straight away, with no save click.
    void flagsWriteAtOnce()
    {
        Fixture f;
        f.w->Check1->setChecked(true);
        f.w->Check3->setChecked(false);
        QCOMPARE(f.value("SELECT 修改路径 FROM XZ文件名称 WHERE 文件编号 = 'K1'").toInt(), 1);
        QCOMPARE(f.value("SELECT 部门主管审批 FROM XZ文件名称 WHERE 文件编号 = 'K1'").toInt(), 0);
    }

    // K2 with one step 0. Command6 enters Selection, with captions 选择 and 取消 and Command8
    // disabled.
    void singleLevelMultiAddAndCascade()
    {
        Fixture f({0}, true);
        f.w->Command6_Click();
        QCOMPARE(f.w->Command6->text(), QString("选择"));
        QCOMPARE(f.w->Command9->text(), QString("取消"));
        QVERIFY(!f.w->Command8->isEnabled());
        // Each department is clicked so that its posts are loaded before ticking.
        f.node("$1");
        f.node("$11");
        f.node("$2");
        // Ticking 总部 ticks its posts and 财务部, not 财务部's posts nor 管理处.
        platform::KeyedTree::setChecked(f.w->TreeView1->node("$1"), true);
        // setChecked alone does not run the handler, so NodeCheck is called by hand. The cascade
        // goes one level down: $1's posts and the $11 node, but not $11's posts.
        f.w->TreeView1_NodeCheck(f.w->TreeView1->node("$1"), true);
        QVERIFY(platform::KeyedTree::isChecked(f.w->TreeView1->node("GP2")));
        QVERIFY(platform::KeyedTree::isChecked(f.w->TreeView1->node("$11")));
        QVERIFY(!platform::KeyedTree::isChecked(f.w->TreeView1->node("GP3")));
        QVERIFY(!platform::KeyedTree::isChecked(f.w->TreeView1->node("$2")));
        // A No keeps Selection and adds nothing; the Yes that follows adds the steps.
        f.ui.answers.enqueue(platform::Answer::No);
        f.w->Command6_Click();
        QCOMPARE(f.w->state(), W::State::Selection);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command6_Click();
        QCOMPARE(f.ui.lastText(), QString("您确定要新增所勾选岗位人员的流转路径？"));
        // P1 is in the path already and is added again.
        QCOMPARE(f.stored(), QStringList({"P1|0|0|0|1", "P1|0|1|0|2", "P2|0|1|0|3"}));
        QCOMPARE(f.w->state(), W::State::Edit);
        QVERIFY(f.w->Command8->isEnabled());
    }

    // The multi-add numbers the ticked posts in the order their departments
    // were first clicked (each department's posts by code), not in the
    // order the tree shows them.
    void multiAddNumbersInOrderOfFirstClick()
    {
        // No steps exist yet, so the orders start at 1.
        Fixture f({}, true);
        f.w->Command6_Click();
        f.node("$2");
        f.node("$11");
        f.node("$1");
        // Posts are ticked directly with no NodeCheck, so nothing cascades.
        for (const char* post : {"GP1", "GP2", "GP3", "GP8"})
            platform::KeyedTree::setChecked(f.w->TreeView1->node(post), true);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command6_Click();
        // The clicks were $2, then $11, then $1, so P8 comes first, then P3, then P1 and P2 in
        // code order.
        QCOMPARE(f.stored(), QStringList({"P8|0|1|0|1", "P3|0|1|0|2", "P1|0|1|0|3", "P2|0|1|0|4"}));
    }
};

// QTEST_MAIN provides main() and the application object the widgets need. The .moc include below
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestRoutingEditor)
#include "tst_routing_editor.moc"
