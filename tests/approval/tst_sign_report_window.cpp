/*
 * Qt Test suite that drives the sign-report flow settings window against a seeded database. It
 * calls the window's click handlers or real clicks, then checks widget state, the boxes recorded
 * in f.ui and the rows left in the tables. signReports seeds the departments, categories, flows
 * and steps, and Fixture wraps the window with helpers that choose a type, click flows,
 * departments and posts, and read back the grid and the stored steps. Confirm boxes take their
 * replies in order from f.ui.answers. Some tests abort writes with SQL triggers; others change
 * rows through OtherUser between the window's read and its write.
 */
#include "approval/sign_report_window.h"
#include "support/organisation_data.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using approval::frm签报流程设置;
using platform::Answer;
using Mode = frm签报流程设置::Mode;

namespace {

// The small organisation shown in 显示协调位置 order (2, 1, 11, 1101), a
// second live category and an ended one, and flows:
//   减免签报: A1 (steps P1, P3, P8), A2 (no steps), A0 (retired, one step);
//   收费标准调整签报: B1, whose category has ended;
//   更名签报: none.
void signReports(TestEnv& env)
{
    // The display positions put department 2 before 1, so the tree order (2, 1, 11, 1101) differs
    // from code order; opening() checks that order.
    loadSmallOrganisation(env);
    env.exec("UPDATE 职能部门new SET 显示协调位置 = 1 WHERE 职能部门编号 = '2'");
    env.exec("UPDATE 职能部门new SET 显示协调位置 = 2 WHERE 职能部门编号 = '1'");
    env.exec("UPDATE 职能部门new SET 显示协调位置 = 3 WHERE 职能部门编号 = '11'");
    env.exec("UPDATE 职能部门new SET 显示协调位置 = 4 WHERE 职能部门编号 = '1101'");
    env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES ('02', '管理处')");
    // Category 03 has an end date, so it is left out of Combo2, and B1, which uses it, shows an
    // empty category cell.
    env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称, 终止日期) VALUES ('03', '旧类别', '2020-01-01')");
    // Columns in order: code, name, type, category, set date, end date, and the supervisor flag
    // that the grid shows as 是 for 1 and 否 for 0. A0's end date marks it retired.
    const QList<QVariantList> flows = {
        {"A1", "总部减免", "减免签报", "01", "2023-01-01", QVariant(), 1},
        {"A2", "管理处减免", "减免签报", "02", "2023-02-01", QVariant(), 0},
        {"A0", "旧减免", "减免签报", "01", "2020-01-01", "2022-12-31", 0},
        {"B1", "调整", "收费标准调整签报", "03", "2023-03-01", QVariant(), 0}};
    for (const QVariantList& f : flows)
        env.exec("INSERT INTO 签报流程 (流程代号, 流程名称, 签报类别, 部门类别, 设置日期, 终止日期, 部门主管审批) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?)",
                 f);
    // Columns: flow, department, post, number. A0's step stays in place so deleteFlow can show
    // that only the deleted flow's steps go.
    const QList<QVariantList> steps = {
        {"A1", "1", "P1", 1}, {"A1", "11", "P3", 2}, {"A1", "2", "P8", 3}, {"A0", "1", "P2", 1}};
    for (const QVariantList& s : steps)
        env.exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) "
                 "VALUES (?, '减免签报', ?, ?, ?)",
                 s);
}

// The seed defaults to signReports; tests that need other data pass demoData or a lambda that
// builds on signReports.
struct Fixture : WindowFixture<frm签报流程设置> {
    explicit Fixture(const Seed& seed = signReports) : WindowFixture(seed) {}

    void chooseType(const QString& type)
    {
        // The handler is called directly after the index is set instead of relying on a signal. An
        // unknown type makes findText return -1, which clears the choice.
        w->Combo1->setCurrentIndex(w->Combo1->findText(type));
        w->Combo1_Click();
    }
    int rowOf(const QString& code) const
    {
        // Row 0 is the header, so the search starts at 1. It returns -1 when no row holds the
        // code.
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            if (w->flowOfRow(r).code == code)
                return r;
        return -1;
    }
    void clickFlow(const QString& code)
    {
        const int row = rowOf(code);
        // On failure only this helper returns; the calling test goes on but is already marked
        // failed.
        QVERIFY2(row > 0, qPrintable(code));
        // Column 1 is the flow column, the one a user clicks.
        w->MSFlexGrid1->setCurrent(row, 1);
        w->MSFlexGrid1_Click();
    }
    // The shown cells of the flow rows, without the serial and the hidden ID.
    QStringList flowRows() const
    {
        QStringList out;
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) {
            QStringList cells;
            // Columns 1 to 5 joined with '|'. For example, A1 gives "A1 总部减免|01
            // 职能部门|2023-01-01||是", where the empty fourth cell is the missing end date.
            for (int c = 1; c <= 5; ++c)
                cells << w->MSFlexGrid1->textMatrix(r, c);
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
    void clickDepartment(const QString& code)
    {
        // Tree nodes are keyed by "$" followed by the department code.
        w->TreeView1_NodeClick(w->TreeView1->node("$" + code));
    }
    void pickPost(const QString& postCode)
    {
        // Posts are matched by the post code from postOf rather than by item text, because texts
        // such as "总部 会计 [张三]" can repeat across steps and posts.
        for (int i = 0; i < w->List1->count(); ++i)
            if (frm签报流程设置::postOf(w->List1->item(i)).postCode == postCode) {
                w->List1->setCurrentRow(i);
                return;
            }
        QFAIL(qPrintable("no post " + postCode));
    }
    // Each step of a flow as post:number, in order of ID.
    QStringList storedSteps(const QString& flow)
    {
        QStringList out;
        // Rows are read one at a time with OFFSET, ordered by ID, so the result follows insertion
        // order and not 顺序. After steps are reordered, A1 can read "P1:2", "P3:3", "P8:1".
        const int n = count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = ?", {flow});
        for (int i = 0; i < n; ++i)
            out << value("SELECT 岗位编号 || ':' || 顺序 FROM 签报流程设置 WHERE 流程代号 = ? "
                         "ORDER BY ID LIMIT 1 OFFSET ?",
                         {flow, i})
                       .toString();
        return out;
    }
    QString lastBox() const { return ui.lastText(); }
};

} // namespace

// Each *_data slot feeds rows to the slot of the same name. Every slot builds its own Fixture, so
// no test sees another test's writes.
class TestSignReportWindow : public QObject {
    Q_OBJECT
private slots:
    void opening();
    void typeChoice_data();
    void typeChoice();
    void flowClickShowsFlowAndSteps();
    void saveNew_data();
    void saveNew();
    void secondSaveUpdatesSameFlow();
    void newModeAfterASavedFlowOffersTheCategory_data();
    void newModeAfterASavedFlowOffersTheCategory();
    void failedInsertLeavesNothing();
    void updateOfChangedFlowIsRefused();
    void terminate_data();
    void terminate();
    void deleteFlow_data();
    void deleteFlow();
    void deleteIsAllOrNothing();
    void setDateWithTimeOfDay_data();
    void setDateWithTimeOfDay();
    void steps_data();
    void steps();
    void failedAddLeavesNoEntry();
    void addToFlowDeletedMeanwhileWritesNothing();
    void refusedAddKeepsThePostPicked();
    void removalOfAStepAnotherUserChangedIsRefused_data();
    void removalOfAStepAnotherUserChangedIsRefused();
    void codeWithBlankIsKeptWhole();
    void look();
};

void TestSignReportWindow::opening()
{
    Fixture f;
    // All three types are offered even though 更名签报 has no flow.
    QCOMPARE(itemTexts(f.w->Combo1), QStringList({"减免签报", "收费标准调整签报", "更名签报"}));
    QCOMPARE(f.w->Combo1->currentIndex(), -1);
    // Live categories only, as code and name, nothing chosen.
    QCOMPARE(itemTexts(f.w->Combo2), QStringList({"01 职能部门", "02 管理处"}));
    QCOMPARE(f.w->Combo2->currentIndex(), -1);
    // Departments in display order, children with the second picture.
    QCOMPARE(treeOutline(f.w->TreeView1), QStringList({"2 管理处", "1 总部", "-11 财务部", "--1101 核算组"}));
    // Top-level departments use picture 1 and children use picture 2.
    QCOMPARE(platform::KeyedTree::image(f.w->TreeView1->node("$1")), 1);
    QCOMPARE(platform::KeyedTree::image(f.w->TreeView1->node("$11")), 2);
    // Only the header row exists until a type is chosen.
    QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(0, 1), QStringLiteral("流程代号及名称"));
    QCOMPARE(f.w->mode(), Mode::NoType);
    // No step can be added before a saved flow is selected.
    QVERIFY(!f.w->Frame2->isEnabled());
    QVERIFY(!f.w->Command7->isEnabled());
    QVERIFY(!f.w->Command6->isEnabled());
    QVERIFY(f.ui.messages.isEmpty());
}

void TestSignReportWindow::typeChoice_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<QString>("command7");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<bool>("editorEnabled");

    // The retired A0 is not listed.
    QTest::newRow("live flows") << "减免签报"
                                << QStringList({"A1 总部减免|01 职能部门|2023-01-01||是",
                                                "A2 管理处减免|02 管理处|2023-02-01||否"})
                                << Mode::Browsing << "新增" << false << false;
    // A flow whose category has ended shows no category.
    QTest::newRow("ended category") << "收费标准调整签报" << QStringList({"B1 调整||2023-03-01||否"})
                                    << Mode::Browsing << "新增" << false << false;
    // A type with no live flow goes straight to New mode: Command7 reads 取消, and save and the
    // editor are enabled.
    QTest::newRow("no live flow") << "更名签报" << QStringList() << Mode::New << "取消" << true << true;
}

void TestSignReportWindow::typeChoice()
{
    QFETCH(QString, type);
    QFETCH(QStringList, rows);
    QFETCH(Mode, mode);
    QFETCH(QString, command7);
    QFETCH(bool, saveEnabled);
    QFETCH(bool, editorEnabled);

    Fixture f;
    // The window is shown so that focusWidget can be checked in New mode.
    f.w->show();
    // Check1 and DTPicker2 are set beforehand to show that choosing a type resets DTPicker2 to
    // today but leaves Check1 as it was.
    f.w->Check1->setChecked(true);
    f.w->DTPicker2->setDate(QDate(2001, 1, 1));
    f.chooseType(type);
    QCOMPARE(f.flowRows(), rows);
    QCOMPARE(f.w->mode(), mode);
    QCOMPARE(f.w->Command7->text(), command7);
    QVERIFY(f.w->Command7->isEnabled());
    QCOMPARE(f.w->Command6->isEnabled(), saveEnabled);
    QVERIFY(!f.w->Command8->isEnabled());
    QVERIFY(!f.w->Command9->isEnabled());
    QCOMPARE(f.w->Frame3->isEnabled(), editorEnabled);
    QVERIFY(!f.w->Frame2->isEnabled());
    QVERIFY(f.w->Text1->text().isEmpty());
    QCOMPARE(f.w->DTPicker2->date(), QDate::currentDate());
    // New mode keeps the check box as it was.
    QVERIFY(f.w->Check1->isChecked());
    // Only New mode makes the code field editable and gives it focus.
    if (mode == Mode::New) {
        QVERIFY(!f.w->Text1->isReadOnly());
        QCOMPARE(f.w->focusWidget(), f.w->Text1);
    }
}

void TestSignReportWindow::flowClickShowsFlowAndSteps()
{
    Fixture f;
    // Combo2 starts on 02 so the A1 click can be seen to switch it to 01.
    f.w->Combo2->setCurrentIndex(1);
    f.chooseType("减免签报");
    f.clickFlow("A1");
    QCOMPARE(f.w->mode(), Mode::Editing);
    QCOMPARE(f.w->Text1->text(), QStringLiteral("A1"));
    QVERIFY(f.w->Text1->isReadOnly());
    QCOMPARE(f.w->Text2->text(), QStringLiteral("总部减免"));
    QCOMPARE(f.w->Combo2->currentText(), QStringLiteral("01 职能部门"));
    QCOMPARE(f.w->DTPicker1->date(), QDate(2023, 1, 1));
    QVERIFY(f.w->Check1->isChecked());
    QVERIFY(f.w->Frame2->isEnabled());
    QVERIFY(f.w->Command8->isEnabled() && f.w->Command9->isEnabled() && f.w->Command6->isEnabled());
    // Steps in order; a post without holder shows without brackets.
    QCOMPARE(itemTexts(f.w->List2), QStringList({"总部 会计 [张三]", "财务部 主管", "管理处 文员"}));

    // A department click lists its live posts; a post without holder ends in the blank.
    f.clickDepartment("1");
    // 出纳 has no holder, so its text ends in a blank.
    QCOMPARE(itemTexts(f.w->List1), QStringList({"总部 会计 [张三]", "总部 出纳 "}));
    f.clickDepartment("1101");
    // Department 1101 has no live posts, so the list is emptied rather than keeping department 1's
    // posts.
    QCOMPARE(f.w->List1->count(), 0);

    // A flow whose category has ended leaves the category box as it was.
    f.chooseType("收费标准调整签报");
    // B1's category 03 is not in Combo2, so the box keeps the 01 that A1 set.
    f.clickFlow("B1");
    QCOMPARE(f.w->Combo2->currentText(), QStringLiteral("01 职能部门"));
}

void TestSignReportWindow::saveNew_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("message");

    QTest::newRow("no code") << "" << "名称" << 0 << "请输入流程代号";
    // A code of only blanks counts as no code.
    QTest::newRow("blank code") << "  " << "名称" << 0 << "请输入流程代号";
    QTest::newRow("no name") << "C1" << "" << 0 << "请输入流程名称";
    // Index -1 leaves Combo2 with no choice.
    QTest::newRow("no category") << "C1" << "名称" << -1 << "请选择部门类别";
    QTest::newRow("live code") << "A2" << "名称" << 0 << "流程代号已经被使用，请输入其他的代号！";
    // Retired codes are refused too, so codes stay unique across all flows.
    QTest::newRow("retired code") << "A0" << "名称" << 0 << "流程代号已经被使用，请输入其他的代号！";
    // Index 1 is category 02, which the stored row below must carry.
    QTest::newRow("new code") << "C1" << "名称" << 1 << "";
}

void TestSignReportWindow::saveNew()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(int, category);
    QFETCH(QString, message);

    Fixture f;
    f.chooseType("减免签报");
    // 减免签报 has flows and opens in Browsing mode, so Command7 is needed to reach New mode.
    f.w->Command7_Click();
    QCOMPARE(f.w->Command7->text(), QStringLiteral("取消"));
    f.w->Text1->setText(code);
    f.w->Text2->setText(name);
    f.w->Combo2->setCurrentIndex(category);
    f.w->DTPicker1->setDate(QDate(2024, 5, 6));
    f.w->Check1->setChecked(true);
    f.w->Command6_Click();

    // Four rows were seeded, so four means nothing was written and five means one insert.
    const int flows = f.count("SELECT ID FROM 签报流程");
    if (!message.isEmpty()) {
        QCOMPARE(f.ui.texts(), QStringList({message}));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(flows, 4);
        QCOMPARE(f.w->mode(), Mode::New);
        QCOMPARE(f.flowRows().size(), 2);
        return;
    }
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(flows, 5);
    // The stored 1 comes from Check1, and COALESCE turns the missing end date into '-'.
    QCOMPARE(f.value("SELECT 流程名称 || '|' || 签报类别 || '|' || 部门类别 || '|' || 设置日期 || '|' || "
                     "部门主管审批 || '|' || COALESCE(终止日期, '-') FROM 签报流程 WHERE 流程代号 = 'C1'")
                 .toString(),
             QStringLiteral("名称|减免签报|02|2024-05-06|1|-"));
    QCOMPARE(f.flowRows().last(), QStringLiteral("C1 名称|02 管理处|2024-05-06||是"));
    // After the first save steps still cannot be added (Frame2 stays disabled), but the flow can
    // already be ended or deleted.
    QCOMPARE(f.w->mode(), Mode::SavedNew);
    QCOMPARE(f.w->Command7->text(), QStringLiteral("新增"));
    QVERIFY(!f.w->Frame2->isEnabled());
    QVERIFY(!f.w->Combo2->isEnabled());
    QVERIFY(f.w->Text1->isReadOnly());
    QVERIFY(f.w->Command8->isEnabled() && f.w->Command9->isEnabled());
}

void TestSignReportWindow::secondSaveUpdatesSameFlow()
{
    Fixture f;
    // 更名签报 has no flows, so choosing it enters New mode without Command7.
    f.chooseType("更名签报");
    f.w->Text1->setText("C1");
    f.w->Text2->setText("第一");
    f.w->Combo2->setCurrentIndex(0);
    // The first save inserts C1; the second save must update that same row rather than insert
    // again.
    f.w->Command6_Click();
    f.w->Text2->setText("第二");
    f.w->Check1->setChecked(true);
    f.w->Command6_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 签报类别 = '更名签报'"), 1);
    // Name and flag concatenated: "第二" plus 1 from the checked Check1.
    QCOMPARE(f.value("SELECT 流程名称 || 部门主管审批 FROM 签报流程 WHERE 流程代号 = 'C1'").toString(),
             QStringLiteral("第二1"));
    // DTPicker1 was never set, so the stored set date is today's.
    QCOMPARE(f.flowRows(), QStringList({"C1 第二|01 职能部门|" + QDate::currentDate().toString("yyyy-MM-dd") + "||是"}));

    // Choosing the type again lists the saved flow, whose steps can now be set.
    f.chooseType("更名签报");
    QCOMPARE(f.w->mode(), Mode::Browsing);
    f.clickFlow("C1");
    QVERIFY(f.w->Frame2->isEnabled());
}

// However new mode is entered after a new flow was saved (which disables the
// category box), the box can be changed, and the next new flow stores the
// category the user chose there.
void TestSignReportWindow::newModeAfterASavedFlowOffersTheCategory_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("a type without flows") << "type";
    QTest::newRow("the last flow deleted") << "delete";
    QTest::newRow("新增") << "command";
}

void TestSignReportWindow::newModeAfterASavedFlowOffersTheCategory()
{
    QFETCH(QString, way);
    Fixture f;
    f.w->show();
    // For the delete way, 更名签报 is chosen so that C1 is the type's only flow, and deleting it
    // leaves an empty list, which means New mode.
    f.chooseType(way == "delete" ? "更名签报" : "减免签报");
    // A type that has flows needs Command7 to enter New mode.
    if (way != "delete")
        f.w->Command7->click();
    f.w->Text1->setText("C1");
    f.w->Text2->setText("第一");
    chooseEntry(f.w->Combo2, 1);
    f.w->Command6->click();
    QCOMPARE(f.w->mode(), Mode::SavedNew);
    // After the first save Combo2 is disabled; each way of re-entering New mode must enable it
    // again.
    QVERIFY(!f.w->Combo2->isEnabled());

    if (way == "type") {
        f.chooseType("更名签报");
    } else if (way == "delete") {
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command9->click();
    } else {
        f.w->Command7->click();
    }
    QCOMPARE(f.w->mode(), Mode::New);
    QVERIFY(f.w->Combo2->isEnabled());
    // Earlier boxes are cleared so that the check after the second save sees only that save's
    // boxes.
    f.ui.clear();
    // Typed keys go through the widgets' own input handling, unlike setText.
    QTest::keyClicks(f.w->Text1, "C2");
    QTest::keyClicks(f.w->Text2, "N");
    chooseEntry(f.w->Combo2, 0);
    f.w->Command6->click();
    QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join('|')));
    // Index 0 is category 01, so the stored code shows that the new choice reached the row.
    QCOMPARE(f.value("SELECT 部门类别 FROM 签报流程 WHERE 流程代号 = 'C2'").toString(), QStringLiteral("01"));
}

void TestSignReportWindow::failedInsertLeavesNothing()
{
    Fixture f;
    // The write fails after the code was found free.
    f.exec("CREATE TRIGGER no_flows AFTER INSERT ON 签报流程 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.chooseType("更名签报");
    f.w->Text1->setText("C1");
    f.w->Text2->setText("名称");
    f.w->Combo2->setCurrentIndex(0);
    f.w->Command6_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    // The failure is reported as an error number and an error description in one box, with no
    // icon.
    QVERIFY(f.lastBox().startsWith("错误号："));
    QVERIFY(f.lastBox().contains("错误描述："));
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::None);
    QCOMPARE(f.count("SELECT ID FROM 签报流程"), 4);
    // The grid stays at the header because 更名签报 still has no flow.
    QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
    QCOMPARE(f.w->mode(), Mode::New);
    // The user may save again once the cause is gone.
    f.exec("DROP TRIGGER no_flows");
    // Once the trigger is dropped, the same filled form saves on a second press.
    f.w->Command6_Click();
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 流程代号 = 'C1'"), 1);
}

void TestSignReportWindow::updateOfChangedFlowIsRefused()
{
    Fixture f;
    f.chooseType("减免签报");
    f.clickFlow("A1");
    // OtherUser opens its own connection to the same file and changes A1 after the window has read
    // it.
    OtherUser other(f.env.databaseFile());
    other.exec("UPDATE 签报流程 SET 流程名称 = '别人改的' WHERE 流程代号 = 'A1'");
    f.w->Text2->setText("我改的");
    f.w->Command6_Click();
    // The window refuses the save and keeps the other user's name.
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    QCOMPARE(f.value("SELECT 流程名称 FROM 签报流程 WHERE 流程代号 = 'A1'").toString(), QStringLiteral("别人改的"));
    // The list is read again.
    QVERIFY(f.flowRows().contains("A1 别人改的|01 职能部门|2023-01-01||是"));
}

void TestSignReportWindow::terminate_data()
{
    QTest::addColumn<QString>("locale");
    // Each locale must give the same yyyy-MM-dd date in both the message and the stored value.
    QTest::newRow("German") << "de_DE";
    QTest::newRow("US") << "en_US";
    QTest::newRow("Chinese") << "zh_CN";
}

void TestSignReportWindow::terminate()
{
    QFETCH(QString, locale);
    // The default locale is restored before the comparisons, so a failing compare cannot leave
    // another locale set for later tests.
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    Fixture f;
    f.chooseType("减免签报");
    f.clickFlow("A2");
    f.w->DTPicker2->setDate(QDate(2024, 3, 5));

    // No keeps the end date null.
    f.ui.answers.enqueue(Answer::No);
    f.w->Command8_Click();
    QVERIFY(f.value("SELECT 终止日期 FROM 签报流程 WHERE 流程代号 = 'A2'").isNull());

    // No answer is queued here; the stored date shows that the test relies on an empty queue
    // confirming.
    f.w->Command8_Click();
    QLocale::setDefault(before);
    QCOMPARE(f.lastBox(), QStringLiteral("确认要终止 “A2 管理处减免” 的审批路径，终止日期为2024-03-05？"));
    QCOMPARE(f.ui.messages.last().buttons, platform::Buttons::YesNo);
    QCOMPARE(f.value("SELECT 终止日期 FROM 签报流程 WHERE 流程代号 = 'A2'").toString(), QStringLiteral("2024-03-05"));
    // Row index 1 is A2; the end date now fills the fourth cell.
    QCOMPARE(f.flowRows().at(1), QStringLiteral("A2 管理处减免|02 管理处|2023-02-01|2024-03-05|否"));
    QCOMPARE(f.w->mode(), Mode::Browsing);
    QVERIFY(!f.w->Frame2->isEnabled() && !f.w->Frame3->isEnabled());
    QVERIFY(f.w->Text1->text().isEmpty());
    // Retired flows keep their steps and leave the list at the next choice.
    f.chooseType("减免签报");
    // Choosing the type again drops A2 from the list, leaving only A1.
    QCOMPARE(f.flowRows().size(), 1);
}

void TestSignReportWindow::deleteFlow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("rowsAfter");
    QTest::addColumn<Mode>("mode");

    QTest::newRow("one of several") << "减免签报" << "A1"
                                    << QStringList({"A2 管理处减免|02 管理处|2023-02-01||否"}) << Mode::Browsing;
    // Deleting a type's only flow leaves no rows, which puts the window in New mode.
    QTest::newRow("the only flow") << "收费标准调整签报" << "B1" << QStringList() << Mode::New;
}

void TestSignReportWindow::deleteFlow()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    QFETCH(QStringList, rowsAfter);
    QFETCH(Mode, mode);

    Fixture f;
    f.chooseType(type);
    f.clickFlow(code);
    // The first answer is No, so the flow stays and the text of the confirm can be checked.
    f.ui.answers.enqueue(Answer::No);
    f.w->Command9_Click();
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 流程代号 = ?", {code}), 1);
    QCOMPARE(f.ui.texts().first(), "确认要删除 “" + code + " " + f.value("SELECT 流程名称 FROM 签报流程 WHERE 流程代号 = ?", {code}).toString() + "” 的审批路径？");
    f.ui.clear();
    f.ui.answers.enqueue(Answer::Yes);
    f.w->Command9_Click();
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 流程代号 = ?", {code}), 0);
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = ?", {code}), 0);
    // A0's single step must survive any deletion.
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = 'A0'"), 1);
    QCOMPARE(f.flowRows(), rowsAfter);
    QCOMPARE(f.w->mode(), mode);
    QVERIFY(!f.w->Frame2->isEnabled());
    QCOMPARE(f.w->List2->model()->rowCount(), 0);
    // Column 0 holds serials, which must run 1..n again after a row goes.
    for (int r = 1; r < f.w->MSFlexGrid1->rows(); ++r)
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(r, 0), QString::number(r));
}

void TestSignReportWindow::deleteIsAllOrNothing()
{
    Fixture f;
    // The trigger aborts any step delete, so deleting A1 fails partway.
    f.exec("CREATE TRIGGER keep_steps BEFORE DELETE ON 签报流程设置 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.chooseType("减免签报");
    f.clickFlow("A1");
    f.w->Command9_Click();
    QVERIFY(f.lastBox().startsWith("错误号："));
    // The flow row survives together with its three steps, so a flow and its steps are removed
    // together or not at all.
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 流程代号 = 'A1'"), 1);
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = 'A1'"), 3);
    QCOMPARE(f.flowRows().size(), 2);
}

// Another program stores 设置日期 with a time of day; the grid shows the
// date, and the flow is still the one read when it is saved, ended or deleted.
void TestSignReportWindow::setDateWithTimeOfDay_data()
{
    QTest::addColumn<QString>("command");
    // A missing row reads as empty, which is what the delete row expects.
    QTest::addColumn<QString>("stored"); // 流程名称|设置日期|终止日期 afterwards; empty: deleted
    QTest::newRow("save") << "存盘" << "改名|2023-02-01|";
    QTest::newRow("terminate") << "终止" << "管理处减免|2023-02-01 08:30:00|2024-03-05";
    QTest::newRow("delete") << "删除" << "";
}

void TestSignReportWindow::setDateWithTimeOfDay()
{
    QFETCH(QString, command);
    QFETCH(QString, stored);
    Fixture f([](TestEnv& env) {
        signReports(env);
        // A2's set date carries a time of day that the grid must hide.
        env.exec("UPDATE 签报流程 SET 设置日期 = '2023-02-01 08:30:00' WHERE 流程代号 = 'A2'");
    });
    f.chooseType("减免签报");
    QVERIFY(f.flowRows().contains("A2 管理处减免|02 管理处|2023-02-01||否"));
    f.clickFlow("A2");
    f.w->Text2->setText("改名");
    f.w->DTPicker2->setDate(QDate(2024, 3, 5));
    // One Yes answers the confirm raised by terminate or delete.
    f.ui.answers.enqueue(Answer::Yes);
    if (command == "存盘")
        f.w->Command6->click();
    else if (command == "终止")
        f.w->Command8->click();
    else
        f.w->Command9->click();
    // Every box must be a confirm; a refusal because the row looked changed would fail here.
    for (const QString& text : f.ui.texts())
        QVERIFY2(text.startsWith("确认要"), qPrintable(text));
    // A save writes the date without its time; terminate leaves the set date untouched.
    QCOMPARE(f.value("SELECT 流程名称 || '|' || 设置日期 || '|' || COALESCE(终止日期, '') FROM 签报流程 "
                     "WHERE 流程代号 = 'A2'")
                 .toString(),
             stored);
    // A1's three steps show that no command touched another flow.
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = 'A1'"), 3);
}

void TestSignReportWindow::steps_data()
{
    // A script of the user's steps: "flow:X" clicks a flow row, "dept:X" a
    // department, "add:P" picks a post and presses →, "remove:i", "up:i",
    // "down:i" select the step at list index i and press ←, ↑, ↓, "ok" OK.
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("stored"); // the flow's steps by ID, post:number
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<bool>("okEnabled");

    // Added steps get numbers 1, 2 and 3 in the order they are pressed.
    QTest::newRow("three added") << "A2" << QStringList({"flow:A2", "dept:1", "add:P1", "add:P2", "dept:11", "add:P3"})
                                 << QStringList({"P1:1", "P2:2", "P3:3"})
                                 << QStringList({"总部 会计 [张三]", "总部 出纳 ", "财务部 主管 "}) << false;
    // The same post may be added twice, and each copy gets its own number.
    QTest::newRow("same post twice") << "A2" << QStringList({"flow:A2", "dept:1", "add:P1", "add:P1"})
                                     << QStringList({"P1:1", "P1:2"})
                                     << QStringList({"总部 会计 [张三]", "总部 会计 [张三]"}) << false;
    // OK stays enabled after a click on a flow, unless a flow without steps emptied the list.
    QTest::newRow("moves then flow click") << "A1" << QStringList({"flow:A1", "up:2", "up:1", "down:0", "flow:A1"})
                                           << QStringList({"P1:1", "P3:2", "P8:3"})
                                           << QStringList({"总部 会计 [张三]", "财务部 主管", "管理处 文员"}) << true;
    // A2's empty step list disables OK, and clicking A1 again does not re-enable it.
    QTest::newRow("moves then other flow") << "A1" << QStringList({"flow:A1", "up:2", "flow:A2", "flow:A1"})
                                           << QStringList({"P1:1", "P3:2", "P8:3"})
                                           << QStringList({"总部 会计 [张三]", "财务部 主管", "管理处 文员"}) << false;
    // up:2 and up:1 list P8, P1, P3, and OK stores numbers by list position: P8:1, P1:2, P3:3,
    // read back by ID as P1:2, P3:3, P8:1.
    QTest::newRow("moves then OK") << "A1" << QStringList({"flow:A1", "up:2", "up:1", "ok"})
                                   << QStringList({"P1:2", "P3:3", "P8:1"})
                                   << QStringList({"管理处 文员", "总部 会计 [张三]", "财务部 主管"}) << false;
    // Moving the first step up or the last step down changes nothing, and OK stays enabled.
    QTest::newRow("first up, last down") << "A1" << QStringList({"flow:A1", "up:0", "down:2"})
                                         << QStringList({"P1:1", "P3:2", "P8:3"})
                                         << QStringList({"总部 会计 [张三]", "财务部 主管", "管理处 文员"}) << true;
    // down:0 and OK store P3:1, P1:2, P8:3. Removing P3 renumbers the later steps to P1:1 and
    // P8:2.
    QTest::newRow("removal after OK") << "A1" << QStringList({"flow:A1", "down:0", "ok", "remove:0"})
                                      << QStringList({"P1:1", "P8:2"})
                                      << QStringList({"总部 会计 [张三]", "管理处 文员"}) << false;
    // up:0 on an empty list selects nothing before ↑ is pressed; OK then stores nothing.
    QTest::newRow("OK on empty list") << "A2" << QStringList({"flow:A2", "up:0", "ok"}) << QStringList()
                                      << QStringList() << false;
}

void TestSignReportWindow::steps()
{
    QFETCH(QString, flow);
    QFETCH(QStringList, script);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    QFETCH(bool, okEnabled);

    Fixture f;
    f.chooseType("减免签报");
    for (const QString& stepText : script) {
        // "add:P1" splits into verb "add" and argument "P1"; section(':', 1) keeps everything
        // after the first colon.
        const QString verb = stepText.section(':', 0, 0);
        const QString arg = stepText.section(':', 1);
        if (verb == "flow") {
            f.clickFlow(arg);
        } else if (verb == "dept") {
            f.clickDepartment(arg);
        } else if (verb == "add") {
            f.pickPost(arg);
            f.w->Command1_Click();
        } else if (verb == "ok") {
            f.w->Command10_Click();
        } else {
            // The index is set only when it is in range, so up:0 on an empty list presses ↑ with
            // nothing selected.
            if (arg.toInt() < f.w->List2->model()->rowCount())
                f.w->List2->setCurrentIndex(f.w->List2->model()->index(arg.toInt(), 0));
            if (verb == "remove")
                f.w->Command2_Click();
            else if (verb == "up")
                f.w->Command3_Click();
            else
                f.w->Command4_Click();
        }
    }
    // Any box fails the row and prints its texts.
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
    QCOMPARE(f.storedSteps(flow), stored);
    QCOMPARE(itemTexts(f.w->List2), listed);
    QCOMPARE(f.w->Command10->isEnabled(), okEnabled);
    // Every step carries the type chosen.
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 签报类型名称 <> '减免签报'"), 0);
    // Each listed step holds the ID of its stored row, so added steps must take the ID of their
    // insert.
    for (int i = 0; i < f.w->List2->model()->rowCount(); ++i)
        QVERIFY(f.w->steps().at(i)->step.id > 0);
}

void TestSignReportWindow::failedAddLeavesNoEntry()
{
    Fixture f;
    // Every step insert is aborted, so → fails at its write.
    f.exec("CREATE TRIGGER no_steps BEFORE INSERT ON 签报流程设置 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.chooseType("减免签报");
    f.clickFlow("A1");
    f.clickDepartment("1");
    f.pickPost("P2");
    f.w->Command1_Click();
    QVERIFY(f.lastBox().startsWith("错误号："));
    // The list keeps A1's three steps and gains no entry for the failed add.
    QCOMPARE(f.w->List2->model()->rowCount(), 3);
}

void TestSignReportWindow::addToFlowDeletedMeanwhileWritesNothing()
{
    Fixture f;
    f.chooseType("减免签报");
    f.clickFlow("A2");
    OtherUser other(f.env.databaseFile());
    // A2 is deleted after the window has listed it.
    other.exec("DELETE FROM 签报流程 WHERE 流程代号 = 'A2'");
    f.clickDepartment("1");
    f.pickPost("P1");
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    // No step is written for the missing flow.
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置 WHERE 流程代号 = 'A2'"), 0);
    // The grid is reloaded and now shows only A1.
    QCOMPARE(f.flowRows().size(), 1);
}

// Another user added a step at the number → gives the new one: the stale
// box, the flow's steps listed again, and the department's posts still
// offered with the one picked chosen, so a second → adds it after them.
void TestSignReportWindow::refusedAddKeepsThePostPicked()
{
    Fixture f;
    // These helpers drive the widgets instead of calling the handlers directly.
    chooseEntry(f.w->Combo1, f.w->Combo1->findText("减免签报"));
    clickCell(f.w->MSFlexGrid1, f.rowOf("A1"), frm签报流程设置::ColFlow);
    clickNode(f.w->TreeView1, f.w->TreeView1->node("$1"));
    // The list is searched again on each call because the refusal rebuilds it.
    const auto postRow = [&](const QString& code) {
        for (int i = 0; i < f.w->List1->count(); ++i)
            if (frm签报流程设置::postOf(f.w->List1->item(i)).postCode == code)
                return i;
        return -1;
    };
    QVERIFY(postRow("P2") >= 0);
    clickEntry(f.w->List1, postRow("P2"));
    OtherUser other(f.env.databaseFile());
    // The other user takes number 4, the number the window derives from its three listed steps for
    // the next add.
    other.exec("INSERT INTO 签报流程设置 (流程代号, 签报类型名称, 部门编号, 岗位编号, 顺序) "
               "VALUES ('A1', '减免签报', '1', 'P1', 4)");
    f.w->Command1->click();
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    // Only the other user's step was added; the refused add wrote nothing.
    QCOMPARE(f.storedSteps("A1"), QStringList({"P1:1", "P3:2", "P8:3", "P1:4"}));
    QCOMPARE(f.w->List2->model()->rowCount(), 4);
    // The department's posts still offered, the one picked chosen.
    QVERIFY(postRow("P2") >= 0);
    QCOMPARE(f.w->List1->currentRow(), postRow("P2"));
    QVERIFY(f.w->List1->currentItem()->isSelected());
    f.ui.clear();
    // A second → uses the reloaded four steps, so P2 gets number 5.
    f.w->Command1->click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('\n')));
    QCOMPARE(f.storedSteps("A1"), QStringList({"P1:1", "P3:2", "P8:3", "P1:4", "P2:5"}));
    QCOMPARE(f.w->List2->model()->rowCount(), 5);
}

// ← removes the step as the list shows it: one whose post, department or
// number another user changed, or deleted, stays as that user left it, and
// the later steps keep their numbers.
void TestSignReportWindow::removalOfAStepAnotherUserChangedIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("post") << "UPDATE 签报流程设置 SET 岗位编号 = 'P4' WHERE 岗位编号 = 'P3'"
                          << QStringList({"P1:1", "P4:2", "P8:3"});
    // Only the department changes here, so the post:number pairs match the seed, yet the removal
    // is still refused.
    QTest::newRow("department") << "UPDATE 签报流程设置 SET 部门编号 = '1' WHERE 岗位编号 = 'P3'"
                                << QStringList({"P1:1", "P3:2", "P8:3"});
    QTest::newRow("number") << "UPDATE 签报流程设置 SET 顺序 = 5 WHERE 岗位编号 = 'P3'"
                            << QStringList({"P1:1", "P3:5", "P8:3"});
    QTest::newRow("deleted") << "DELETE FROM 签报流程设置 WHERE 岗位编号 = 'P3'" << QStringList({"P1:1", "P8:3"});
}

void TestSignReportWindow::removalOfAStepAnotherUserChangedIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QStringList, stored);
    Fixture f;
    f.chooseType("减免签报");
    f.clickFlow("A1");
    OtherUser other(f.env.databaseFile());
    other.exec(change);
    // List index 1 is P3, the step the other user changed or deleted.
    f.w->List2->setCurrentIndex(f.w->List2->model()->index(1, 0));
    f.w->Command2_Click();
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    // The stored steps are exactly as the other user left them, with no renumbering.
    QCOMPARE(f.storedSteps("A1"), stored);
}

void TestSignReportWindow::codeWithBlankIsKeptWhole()
{
    Fixture f;
    f.exec("INSERT INTO 签报流程 (流程代号, 流程名称, 签报类别, 部门类别, 设置日期, 部门主管审批) "
           "VALUES ('X 1', '带 空格', '更名签报', '01', '2023-01-01', 0)");
    f.chooseType("更名签报");
    // The cell shows the code and the name joined by one blank, and the click must still recover
    // "X 1" and not just "X".
    QCOMPARE(f.flowRows(), QStringList({"X 1 带 空格|01 职能部门|2023-01-01||否"}));
    f.clickFlow("X 1");
    QCOMPARE(f.w->Text1->text(), QStringLiteral("X 1"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("带 空格"));
    f.clickDepartment("2");
    f.pickPost("P8");
    f.w->Command1_Click();
    // The step is stored under the whole code "X 1".
    QCOMPARE(f.storedSteps("X 1"), QStringList({"P8:1"}));
    f.clickFlow("X 1");
    QCOMPARE(itemTexts(f.w->List2), QStringList({"管理处 文员"}));
    // No answer is queued; the delete still goes ahead, as the counts below show.
    f.w->Command9_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("确认要删除 “X 1 带 空格” 的审批路径？"));
    // The four seeded steps remain, so only X 1's step was removed.
    QCOMPARE(f.count("SELECT ID FROM 签报流程设置"), 4);
    QCOMPARE(f.count("SELECT ID FROM 签报流程 WHERE 流程代号 = 'X 1'"), 0);
}

void TestSignReportWindow::look()
{
    // demoData supplies the JM01 flow; the window is shown before the screenshot so its layout is
    // complete.
    Fixture f(demoData);
    f.chooseType("减免签报");
    f.clickFlow("JM01");
    f.w->show();
    screenshot(f.w.get(), QStringLiteral("sign_report_window"));
}

// QTEST_MAIN supplies main() and the application object the window needs.
QTEST_MAIN(TestSignReportWindow)
#include "tst_sign_report_window.moc"
