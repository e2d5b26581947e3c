/*
 * Tests the subject picker window, where the tag set on the picker decides which of the caller's
 * named controls get the chosen subject when 选择 (Command1_Click) or 取消 (Command2_Click) is
 * pressed. FakeCaller supplies line edits and grids that start out holding "old", and state()
 * joins all six targets so each case compares one string. Most tests run the same steps in order:
 * take the shared instance, setCaller, setTag, select a node by its "$"-prefixed key, call
 * TreeView1_NodeClick, then press a button. flushDeletes then runs deferred deletions, so a
 * QPointer to a picker that was closed and deleted reads null.
 */
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_picker_window.h"
#include "support/window_fixture.h"
#include "subject_test_data.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace testing;
using subjects::frm会计科目浏览;

namespace {

// A caller window with every control the tags name.
struct FakeCaller : QWidget {
    FakeCaller()
    {
        // The object names carry the "(0)" and "(1)" index suffixes because the picker looks
        // controls up by these exact names.
        for (const QString& n : {QStringLiteral("Text3"), QStringLiteral("Text1(0)"),
                                 QStringLiteral("Text1(1)")}) {
            // Each box starts as "old", so any write or blanking shows up as a change in state().
            auto* box = new QLineEdit(QStringLiteral("old"), this);
            box->setObjectName(n);
        }
        for (const QString& n : {QStringLiteral("MSFlexGrid1"), QStringLiteral("MSFlexGrid2")}) {
            auto* g = new platform::FlexGrid(this);
            g->setObjectName(n);
            // Four columns and three rows give row index 2 and columns 1 to 3, which are exactly
            // the cells that cell() and state() read.
            g->setCols(4);
            g->setRows(3);
            for (int c = 1; c < 4; ++c)
                g->setTextMatrix(2, c, QStringLiteral("old"));
            // The current cell is set to row 2, the same row the checks read, so a write to the
            // current row shows up there.
            g->setCurrent(2, 1);
        }
    }
    // The name must be one created in the constructor, because the result of findChild is used
    // without a null check.
    QString box(const char* name) const { return findChild<QLineEdit*>(QLatin1String(name))->text(); }
    QString cell(const char* grid, int col) const
    {
        return findChild<platform::FlexGrid*>(QLatin1String(grid))->textMatrix(2, col);
    }
    // Every target in one line, for comparison.
    QString state() const
    {
        // The order is Text3|Text1(0)|Text1(1)|MSFlexGrid1 column 2|MSFlexGrid2 column
        // 1|MSFlexGrid2 column 2; for example, the "category subject" row expects the code 1002 in
        // the fifth slot and the name in the sixth.
        return QStringList{box("Text3"), box("Text1(0)"), box("Text1(1)"), cell("MSFlexGrid1", 2),
                           cell("MSFlexGrid2", 1), cell("MSFlexGrid2", 2)}
            .join(QLatin1Char('|'));
    }
};

// The picker shown for the conversion window, with the focus in its tree,
// which makes the first node current without selecting it.
frm会计科目浏览* focusedPicker(QWidget* caller)
{
    // instance() hands back the shared default picker, which nextOpeningStartsFresh shows is the
    // same pointer on two calls in a row.
    frm会计科目浏览* picker = frm会计科目浏览::instance();
    picker->setCaller(caller);
    picker->setTag(QStringLiteral("会计科目转换"));
    picker->show();
    QApplication::setActiveWindow(picker);
    picker->TreeView1->setFocus();
    // A timeout only logs a warning, so each test that relies on the focus checks hasFocus itself.
    if (!QTest::qWaitFor([&] { return picker->TreeView1->hasFocus(); }))
        qWarning("the picker's tree did not take the focus");
    return picker;
}

void flushDeletes()
{
    // Only DeferredDelete events are delivered, which destroys a picker that scheduled its own
    // deletion on closing while leaving other queued events alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestSubjectPicker : public QObject {
    Q_OBJECT
private slots:
    void tagProtocol_data();
    void tagProtocol();
    void chooseWithoutSelectionDoesNothing();
    void nodeClickSplitsAtFirstBlank();
    void codeWithBlankComesFromTheKey();
    void clickOnSelectedNodeShowsItAgain();
    void closedCallerGetsNothing();
    void keyboardChoiceIsWritten();
    void nextOpeningStartsFresh();
    void registeredTagIsAnswered();
    void handsOverCodeAndName_data();
    void handsOverCodeAndName();
};

void TestSubjectPicker::tagProtocol_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<bool>("choose"); // 选择, else 取消
    QTest::addColumn<QString>("state");

    // All six targets are left as "old".
    const QString untouched = "old|old|old|old|old|old";
    // The conversion tag writes the whole "code name" text into Text3, while the receipt-period
    // tag splits it into Text1(0) and Text1(1).
    QTest::newRow("conversion") << "会计科目转换" << true << "1002 银行 存款|old|old|old|old|old";
    QTest::newRow("receipt period") << "年月性质" << true << "old|1002|银行 存款|old|old|old";
    QTest::newRow("contract type") << "合同类型设置" << true << "1002 银行 存款|old|old|old|old|old";
    QTest::newRow("category subject") << "科目类别设置" << true << "old|old|old|old|1002|银行 存款";
    QTest::newRow("category tax") << "科目类别设置(税额)" << true << "old|old|old|1002 银行 存款|old|old";
    QTest::newRow("browse only") << "" << true << untouched;
    QTest::newRow("unknown tag") << "其他" << true << untouched;
    // Cancelling under the tax tag is the only case that changes the caller, since it blanks
    // MSFlexGrid1 column 2.
    QTest::newRow("cancel tax blanks the cell") << "科目类别设置(税额)" << false << "old|old|old||old|old";
    QTest::newRow("cancel subject") << "科目类别设置" << false << untouched;
    QTest::newRow("cancel conversion") << "会计科目转换" << false << untouched;
}

void TestSubjectPicker::tagProtocol()
{
    QFETCH(QString, tag);
    QFETCH(bool, choose);
    QFETCH(QString, state);
    DataFixture f(addSmallChart);
    FakeCaller caller;
    QPointer<frm会计科目浏览> picker = frm会计科目浏览::instance();
    picker->setCaller(&caller);
    picker->setTag(tag);
    // The small chart's nodes are found by key, which is "$" followed by the subject code.
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$1002"));
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    choose ? picker->Command1_Click() : picker->Command2_Click();
    QCOMPARE(caller.state(), state);
    flushDeletes();
    // A null pointer after flushDeletes shows that both buttons closed and deleted the picker.
    QVERIFY(!picker); // closed either way
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSubjectPicker::chooseWithoutSelectionDoesNothing()
{
    DataFixture f(addSmallChart);
    FakeCaller caller;
    QPointer<frm会计科目浏览> picker = focusedPicker(&caller); // a current node is no selection
    QVERIFY(picker->TreeView1->hasFocus());
    picker->Command1_Click();
    flushDeletes();
    // Without a selected node, 选择 neither writes anything nor closes the picker.
    QVERIFY(picker); // stays open
    QCOMPARE(caller.box("Text3"), QStringLiteral("old"));
    delete picker;
}

void TestSubjectPicker::nodeClickSplitsAtFirstBlank()
{
    DataFixture f(addSmallChart);
    frm会计科目浏览 picker;
    picker.load();
    QCOMPARE(picker.TreeView1->nodeCount(), 6);
    QCOMPARE(picker.TreeView1->topLevelItem(0)->text(0), QStringLiteral("9 其他"));
    QTreeWidgetItem* node = picker.TreeView1->node(QStringLiteral("$1002"));
    // The click fills nothing here because no node is selected yet.
    picker.TreeView1_NodeClick(node); // nothing selected yet
    QCOMPARE(picker.Text1[0]->text(), QString());
    picker.TreeView1->selectNode(node);
    picker.TreeView1_NodeClick(node);
    QCOMPARE(picker.Text1[0]->text(), QStringLiteral("1002"));
    // The text "1002 银行 存款" splits at its first blank, giving the code "1002" and the name "银行
    // 存款", which keeps its own blank.
    QCOMPARE(picker.Text1[1]->text(), QStringLiteral("银行 存款"));
    // An expansion shows the expanded node while another stays selected.
    QTreeWidgetItem* parent = picker.TreeView1->node(QStringLiteral("$10"));
    // Collapsing first makes the following setExpanded(true) a real expansion, which shows "$10"
    // even though "$1002" stays selected.
    parent->setExpanded(false);
    parent->setExpanded(true);
    QCOMPARE(picker.Text1[0]->text(), QStringLiteral("10"));
}

void TestSubjectPicker::codeWithBlankComesFromTheKey()
{
    DataFixture f(addSmallChart);
    // Splitting "2 1 应交 税费" at its first blank would give the code "2", so the expected "2 1"
    // shows the code is read from the node key.
    addSubject(f.env, {"2 1", "应交 税费"});
    FakeCaller caller;
    QPointer<frm会计科目浏览> picker = frm会计科目浏览::instance();
    picker->setCaller(&caller);
    picker->setTag(QStringLiteral("年月性质"));
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$2 1"));
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    picker->Command1_Click();
    QCOMPARE(caller.box("Text1(0)"), QStringLiteral("2 1"));
    QCOMPARE(caller.box("Text1(1)"), QStringLiteral("应交 税费"));
    flushDeletes();
}

// An expansion shows another node while the selection stays; a click on the
// selected node shows that one again, so that 选择 writes what the user sees.
void TestSubjectPicker::clickOnSelectedNodeShowsItAgain()
{
    DataFixture f(addSmallChart);
    frm会计科目浏览 picker;
    picker.load();
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QTreeWidgetItem* selected = picker.TreeView1->node(QStringLiteral("$20"));
    const auto clickNode = [&] {
        // A real mouse click in the viewport drives the picker's own click handling, instead of
        // calling TreeView1_NodeClick directly.
        QTest::mouseClick(picker.TreeView1->viewport(), Qt::LeftButton, {},
                          picker.TreeView1->visualItemRect(selected).center());
    };
    clickNode();
    QCOMPARE(picker.Text1[0]->text(), QStringLiteral("20"));
    picker.TreeView1->node(QStringLiteral("$10"))->setExpanded(true);
    QCOMPARE(picker.Text1[0]->text(), QStringLiteral("10"));
    QVERIFY(selected->isSelected());
    // Clicking the node that is already selected has to show it again, replacing the "10" left by
    // the expansion.
    clickNode();
    QCOMPARE(picker.Text1[0]->text(), QStringLiteral("20"));
    QCOMPARE(picker.Text1[1]->text(), QStringLiteral("负债"));
}

void TestSubjectPicker::closedCallerGetsNothing()
{
    DataFixture f(addSmallChart);
    auto* caller = new FakeCaller;
    QPointer<frm会计科目浏览> picker = frm会计科目浏览::instance();
    picker->setCaller(caller);
    picker->setTag(QStringLiteral("科目类别设置(税额)"));
    // Deleting the caller before 选择 checks that the picker writes nothing into it and still closes
    // itself.
    delete caller;
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$20"));
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    picker->Command1_Click();
    flushDeletes();
    QVERIFY(!picker);
}

void TestSubjectPicker::keyboardChoiceIsWritten()
{
    DataFixture f(addSmallChart);
    FakeCaller caller;
    QPointer<frm会计科目浏览> picker = focusedPicker(&caller);
    QVERIFY(picker->TreeView1->hasFocus());
    // Nothing is current on focus: the first arrow reaches 9, the next 10.
    QTest::keyClick(picker->TreeView1, Qt::Key_Down);
    QCOMPARE(picker->Text1[0]->text(), QStringLiteral("9"));
    QTest::keyClick(picker->TreeView1, Qt::Key_Down);
    QCOMPARE(picker->Text1[0]->text(), QStringLiteral("10"));
    picker->Command1_Click();
    // Text3 receives the node's full text "10 现金类", not the two boxes joined.
    QCOMPARE(caller.box("Text3"), QStringLiteral("10 现金类"));
    flushDeletes();
}

void TestSubjectPicker::nextOpeningStartsFresh()
{
    DataFixture f(addSmallChart);
    FakeCaller caller;
    frm会计科目浏览* first = frm会计科目浏览::instance();
    QCOMPARE(frm会计科目浏览::instance(), first); // one default instance
    first->setTag(QStringLiteral("年月性质"));
    first->Text1[0]->setText(QStringLiteral("x"));
    // Cancelling closes the default instance, so the next instance() call builds a new picker.
    first->Command2_Click();
    flushDeletes();
    addSubject(f.env, {"30", "新增"});
    QPointer<frm会计科目浏览> second = frm会计科目浏览::instance();
    // The new picker has no tag and empty boxes, and its tree is reloaded, so it holds subject 30,
    // which was added after the first picker closed.
    QCOMPARE(second->tag(), QString());
    QCOMPARE(second->Text1[0]->text(), QString());
    QVERIFY(second->TreeView1->node(QStringLiteral("$30")));
    delete second;
}

void TestSubjectPicker::registeredTagIsAnswered()
{
    DataFixture f(addSmallChart);
    using W = subjects::PickerWrite;
    // The registered request names tag 收费项目, the caller window frm收费项目设置 and a single write of the
    // Code into text box Text1(1); the answer below shows "9" landing only there.
    frm会计科目浏览::registerRequest({QStringLiteral("收费项目"), QStringLiteral("frm收费项目设置"),
                                     {{W::TextBox, QStringLiteral("Text1(1)"), 0, W::Code}}, true});
    FakeCaller caller;
    QPointer<frm会计科目浏览> picker = frm会计科目浏览::instance();
    picker->setCaller(&caller);
    picker->setTag(QStringLiteral("收费项目"));
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$9"));
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    picker->Command1_Click();
    QCOMPARE(caller.state(), QStringLiteral("old|old|9|old|old|old"));
    flushDeletes();
}

// Besides the text it writes, the picker hands the code and name over as
// data, so that no caller reads them back out of "code name": a name with a
// blank, or a code with one, arrives whole.
void TestSubjectPicker::handsOverCodeAndName_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("choose"); // 选择, else 取消
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("handed"); // what the caller reads: code|name, or the cell's key

    QTest::newRow("box, name with a blank") << "会计科目转换" << "1002" << true << "1002 银行 存款"
                                            << "1002|银行 存款";
    QTest::newRow("box, code with a blank") << "会计科目转换" << "2 1" << true << "2 1 应交 税费"
                                            << "2 1|应交 税费";
    QTest::newRow("tax cell, name with a blank") << "科目类别设置(税额)" << "1002" << true
                                                 << "1002 银行 存款" << "1002";
    QTest::newRow("tax cell, code with a blank") << "科目类别设置(税额)" << "2 1" << true
                                                 << "2 1 应交 税费" << "2 1";
    QTest::newRow("tax cell, 取消") << "科目类别设置(税额)" << "2 1" << false << "" << "";
}

void TestSubjectPicker::handsOverCodeAndName()
{
    QFETCH(QString, tag);
    QFETCH(QString, code);
    QFETCH(bool, choose);
    QFETCH(QString, shown);
    QFETCH(QString, handed);
    DataFixture f([](TestEnv& env) {
        addSmallChart(env);
        addSubject(env, {"2 1", "应交 税费"});
    });
    FakeCaller caller;
    auto* grid = caller.findChild<platform::FlexGrid*>(QStringLiteral("MSFlexGrid1"));
    // Giving the cell a key of "old" lets the cancel row show the key being cleared to "".
    grid->setCellKey(2, 2, QStringLiteral("old"));
    QPointer<frm会计科目浏览> picker = frm会计科目浏览::instance();
    picker->setCaller(&caller);
    picker->setTag(tag);
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$") + code);
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    choose ? picker->Command1_Click() : picker->Command2_Click();
    if (tag == QStringLiteral("会计科目转换")) {
        const auto* box = caller.findChild<QLineEdit*>(QStringLiteral("Text3"));
        QCOMPARE(box->text(), shown);
        // pickedCode and pickedName read the code and name that were handed over with the box, so
        // "2 1|应交 税费" arrives whole instead of being split from the text.
        QCOMPARE(subjects::pickedCode(box) + QLatin1Char('|') + subjects::pickedName(box), handed);
    } else {
        QCOMPARE(caller.cell("MSFlexGrid1", 2), shown);
        // For the tax cell only the code is handed over, as the cell's key.
        QCOMPARE(grid->cellKey(2, 2).toString(), handed);
    }
    flushDeletes();
    QVERIFY(f.ui.messages.isEmpty());
}

QTEST_MAIN(TestSubjectPicker)
#include "tst_subject_picker.moc"
