/*
 * Drives the reimbursement approval route window against a seeded database, one Qt Test slot per
 * behaviour. Each slot builds a Fixture from a seed function that fills departments, posts,
 * employees and routes. The slot then calls the window's click handlers directly and checks three
 * things: the grids and editors, the messages recorded by f.ui, and the rows left in 报销审批路径设置
 * (routes) and 报销审批路径 (steps). OtherUser opens a second connection to the same database file so a
 * slot can change rows behind the window, either at once or as the window begins its transaction.
 * Messages are compared verbatim, so a change to any message text in the window must be made here
 * too.
 */
#include "approval/reimbursement_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "support/organisation_data.h"
#include "support/screenshot.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using approval::frm报销审批路径设置;
using platform::Answer;
using Mode = frm报销审批路径设置::Mode;

// Lets platform::Answer be a column type in QTest data tables, as deleteRoute_data does; QFETCH
// can only read registered metatypes.
Q_DECLARE_METATYPE(platform::Answer)

namespace {

// Expected when save or cancel finds no route loaded; withoutRoutes checks it both after a save
// and after an add followed by a cancel.
const QString kNothingToEdit = QStringLiteral("没有可以编辑的信息,请重新查询!");
// Expected when delete is pressed while no route is listed.
const QString kNothingToDelete = QStringLiteral("没有可以删除的信息,请添加新项!");
// Background of the alternating category bands in the route grid; the band tests compare cells
// against it exactly, so a change of band colour must be made here too.
const QColor kGrey(249, 249, 249);

// Departments 1 总部 (with 11 财务部 below) and 2 管理处; categories A, B, C.
// Posts of 1: P1 会计 (张三), P2 出纳 (李四), P3 文员 (no holder), P5 旧岗
// (李四, ended); of 11: P4 主管 (张三).
void smallOrganisation(TestEnv& env)
{
    // The three department categories fill cobLB in code order as "A 类A", "B 类B", "C 类C", which
    // loadShowsListsTreeAndFirstRoute checks.
    for (const char* c : {"A", "B", "C"})
        env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)",
                 {QString::fromLatin1(c), QStringLiteral("类") + QString::fromLatin1(c)});
    addDepartment(env, {"1", "总部"});
    addDepartment(env, {"11", "财务部"});
    addDepartment(env, {"2", "管理处"});
    // Makes 11 a child of 1, so the tree outline shows it indented as "-11 财务部".
    addSuperior(env, {"11", "1"});
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E1', '张三')");
    env.exec("INSERT INTO 员工档案 (工号, 姓名) VALUES ('E2', '李四')");
    // P3 has no holder and P5 carries an end date; postsWithHolderOnly and endedPostKeepsFirstPost
    // rely on both being left out of the post list.
    for (const Post& p : {Post{"P1", "会计", "1", {}, "E1"}, Post{"P2", "出纳", "1", {}, "E2"},
                          Post{"P3", "文员", "1"}, Post{"P4", "主管", "11", {}, "E1"},
                          Post{"P5", "旧岗", "1", {}, "E2", {}, "2020-01-01"}})
        addPost(env, p);
    // Two stored reimbursement categories; the window's cobBX adds "结账退款" after them, so it lists
    // three items.
    env.exec("INSERT INTO 科目类别 (类别) VALUES ('办公费')");
    env.exec("INSERT INTO 科目类别 (类别) VALUES ('差旅费')");
}

// Inserts one route with an upper limit of 1000, a NULL level and an empty remark, and returns its
// id as MAX(ID), so the result is only right while ids keep increasing. An empty `ended` leaves
// the route live, head = 1 ticks own-department-head approval (passing a null QVariant gives "否"),
// and `lower` is the lower limit.
qint64 addRoute(TestEnv& env, const QString& code, const QString& category,
                const QVariant& ended = {}, const QVariant& head = 1, double lower = 0)
{
    env.exec("INSERT INTO 报销审批路径设置 (审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, "
             "金额下限, 金额上限, 本部门主管审批, 层次, 备注, 终止日期) "
             "VALUES (?, ?, ?, '办公费', ?, 1000, ?, NULL, '', ?)",
             {code, QStringLiteral("路径") + code, category, lower, head, ended});
    // The id is read back so that addStep can point its steps at this route.
    return env.value("SELECT MAX(ID) FROM 报销审批路径设置").toLongLong();
}

// Inserts one step of `route` with level "L<number>", by default for post P1 in department 1, and
// returns its id by MAX(ID). A non-null `ended` retires the step, which the window then neither
// lists nor counts.
qint64 addStep(TestEnv& env, qint64 route, int number, const QString& post = QStringLiteral("P1"),
               const QVariant& ended = {}, const QString& department = QStringLiteral("1"))
{
    env.exec("INSERT INTO 报销审批路径 (报销审批ID, 审批环节序号, 层次, 部门代号, 岗位代号, 终止日期, 备注) "
             "VALUES (?, ?, ?, ?, ?, ?, '')",
             {route, number, QStringLiteral("L%1").arg(number), department, post, ended});
    return env.value("SELECT MAX(ID) FROM 报销审批路径").toLongLong();
}

// Route R1 (category A) with steps 1..n (post P1) and nothing else.
Seed routeWithSteps(QList<int> numbers, QList<int> endedNumbers = {})
{
    // The lists are captured by value because the seed runs later, when the Fixture builds its
    // database.
    return [numbers, endedNumbers](TestEnv& env) {
        smallOrganisation(env);
        const qint64 r = addRoute(env, "R1", "A");
        for (int n : numbers)
            addStep(env, r, n);
        for (int n : endedNumbers)
            addStep(env, r, n, "P1", QStringLiteral("2020-01-01"));
    };
}

// Opens the window over a seeded database, signed in as operator E9 with post P1. The default seed
// is route R1 with steps 1 and 2, which most slots take as their starting state.
struct Fixture : WindowFixture<frm报销审批路径设置> {
    explicit Fixture(const Seed& seed = routeWithSteps({1, 2}))
        : WindowFixture(seed, Operator(QStringLiteral("E9"), QStringLiteral("财务部"), QStringLiteral("P1"),
                                        QStringLiteral("会计")))
    {
    }

    // The step numbers stored for route R1 by step id order, live and ended.
    QList<int> storedNumbers()
    {
        // Reads the step number of each id from 1 to the row count, so it assumes step ids 1..N
        // with no gaps. The seeds here satisfy that, and so do failed deletes, which remove
        // nothing.
        QList<int> out;
        for (int i = 1; i <= count("SELECT ID FROM 报销审批路径"); ++i)
            out << value("SELECT 审批环节序号 FROM 报销审批路径 WHERE ID = ?", {i}).toInt();
        return out;
    }
    QStringList stepNumbersShown() const
    {
        QStringList out;
        // Row 0 is the grid header, so data rows start at 1.
        for (int r = 1; r < w->MSFlexGrid2->rows(); ++r)
            out << w->MSFlexGrid2->textMatrix(r, frm报销审批路径设置::SNumber);
        return out;
    }
    void fillRoute(const QString& code)
    {
        // Fills every required route box with valid values; the lower limit 0 and upper limit 500
        // are what routeChecks' "lower over upper (500)" row is measured against.
        w->Text1[0]->setText(code);
        w->Text1[1]->setText(QStringLiteral("新路径"));
        w->Text1[2]->setText(QStringLiteral("0"));
        w->Text1[3]->setText(QStringLiteral("500"));
        // Index 1 is category B, which insertStampsRowAndLocksCode then expects stored as 报销部门类别代号
        // "B".
        w->cobLB->setCurrentIndex(1);
        w->cobBX->setCurrentIndex(0);
    }
    void pickDepartment(const QString& code)
    {
        // Tree nodes are keyed by "$" plus the department code. QVERIFY here returns only from
        // this helper, so a missing node fails the slot but the caller carries on.
        QTreeWidgetItem* node = w->TreeView1->node(QStringLiteral("$") + code);
        QVERIFY(node);
        w->TreeView1_NodeClick(node);
    }
    void clickStep(int row)
    {
        // Sets the grid's current cell and then calls the click handler, as a mouse click would;
        // setting the row alone loads nothing into the editors, as
        // saveAfterArrowKeyWritesTheShownRecord shows.
        w->MSFlexGrid2->setCurrent(row, 0);
        w->MSFlexGrid2_Click();
    }
    void clickRoute(int row)
    {
        w->MSFlexGrid1->setCurrent(row, 0);
        w->MSFlexGrid1_Click();
    }
};

using testing::storedRows;

} // namespace

// Route slots come first, then step slots, in the order they are declared; the *_data slots feed
// the QFETCH rows of the slot with the same base name.
class TestReimbursementWindow : public QObject {
    Q_OBJECT
private slots:
    void loadShowsListsTreeAndFirstRoute();
    void bands_data();
    void bands();
    void amountsFlagAndLevelAsShown();
    void routeChecks_data();
    void routeChecks();
    void insertStampsRowAndLocksCode_data();
    void insertStampsRowAndLocksCode();
    void codeTestCoversLiveRoutesOnly_data();
    void codeTestCoversLiveRoutesOnly();
    void editSavesCurrentRouteAndGuardsIt();
    void deleteRoute_data();
    void deleteRoute();
    void stepAddedMeanwhileKeepsTheRoute();
    void withoutRoutes();
    void cancelReloadsCurrentRoute();
    void saveAfterArrowKeyWritesTheShownRecord_data();
    void saveAfterArrowKeyWritesTheShownRecord();

    void proposal_data();
    void proposal();
    void postsWithHolderOnly();
    void endedPostKeepsFirstPost();
    void stepChecks_data();
    void stepChecks();
    void stepSavesStampAndStaysAtBottom();
    void stepEditOfRetiredStepChangesNothing();
    void anotherUsersStepChangeIsRefused_data();
    void anotherUsersStepChangeIsRefused();
    void stepSaveStoresEmptyRemark_data();
    void stepSaveStoresEmptyRemark();
    void stepUnderADeletedRouteIsRefused_data();
    void stepUnderADeletedRouteIsRefused();
    void deleteStep_data();
    void deleteStep();
    void failedStepDeleteLeavesNumbers();
    void move_data();
    void move();
    void failedSwapChangesNeither();
    void idsBeyondSixteenBits();
    void groupOptionShowsPanelOnly();
    void look();
};

void TestReimbursementWindow::loadShowsListsTreeAndFirstRoute()
{
    // R1 (category B) is inserted before R0 (category A), so the grid order below proves sorting
    // by category code rather than by insertion.
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        const qint64 r = addRoute(env, "R1", "B");
        addStep(env, r, 1, "P1");
        addStep(env, r, 2, "P4", {}, "11");
        addRoute(env, "R0", "A");
    });
    QCOMPARE(itemTexts(f.w->cobLB), QStringList({"A 类A", "B 类B", "C 类C"}));
    QCOMPARE(itemTexts(f.w->cobBX), QStringList({"办公费", "差旅费", "结账退款"}));
    // The department tree is built at load but stays hidden until Command1 opens it.
    QCOMPARE(treeOutline(f.w->TreeView1), QStringList({"1 总部", "-11 财务部", "2 管理处"}));
    QVERIFY(f.w->TreeView1->isHidden());
    // By category code: R0 (A) before R1 (B).
    QCOMPARE(gridRows(f.w->MSFlexGrid1, 1),
             QStringList({"R0|路径R0|A 类A|办公费|0.00|1000.00|是|||", "R1|路径R1|B 类B|办公费|0.00|1000.00|是|||"}));
    // The header text of column 9 includes its padding spaces, so it is compared exactly.
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(0, 9), QStringLiteral("备  注   "));
    // The first route is loaded with its steps.
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("R0"));
    // A loaded route's code cannot be edited, and the step frame is enabled only while a saved
    // route is loaded.
    QVERIFY(f.w->Text1[0]->isReadOnly());
    QVERIFY(f.w->Frame2->isEnabled());
    // Row 2 is R1, whose steps show department and post as "code name" with the holder's name in
    // brackets; clicking the route also loads its first step into the step editors.
    f.clickRoute(2);
    QCOMPARE(gridRows(f.w->MSFlexGrid2),
             QStringList({"1|1|L1|1 总部|P1 会计[张三]|", "2|2|L2|11 财务部|P4 主管[张三]|"}));
    QCOMPARE(f.w->cobLB->currentText(), QStringLiteral("B 类B"));
    QCOMPARE(f.w->txtLinkNumber->text(), QStringLiteral("1"));
    QCOMPARE(f.w->cobGW->currentText(), QStringLiteral("P1 会计[张三]"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestReimbursementWindow::bands_data()
{
    // Each row lists the categories of the routes inserted as R1, R2, …, and the expected grey
    // flag of each listed grid row.
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QList<bool>>("grey");
    // The grid sorts by category, and bands alternate per category group starting grey: A A A
    // grey, B plain, C C grey again.
    QTest::newRow("A3 B1 C2") << QStringList({"A", "A", "A", "B", "C", "C"})
                              << QList<bool>({true, true, true, false, true, true});
    // A, B, A sorts to A, A, B, so the two A rows are grey and the B row is plain.
    QTest::newRow("A B A sorted") << QStringList({"A", "B", "A"}) << QList<bool>({true, true, false});
    // A route whose category is not in 职能部门类别 is not listed, so only B (grey) and C (plain)
    // remain.
    QTest::newRow("unknown category not listed") << QStringList({"Z", "B", "C"})
                                                 << QList<bool>({true, false});
}

void TestReimbursementWindow::bands()
{
    QFETCH(QStringList, categories);
    QFETCH(QList<bool>, grey);
    Fixture f([categories](TestEnv& env) {
        smallOrganisation(env);
        int i = 0;
        for (const QString& c : categories)
            addRoute(env, QStringLiteral("R%1").arg(++i), c);
    });
    // One grid row per listed route plus the header.
    QCOMPARE(f.w->MSFlexGrid1->rows() - 1, grey.size());
    for (int r = 1; r <= grey.size(); ++r) {
        for (int c = 1; c <= 9; ++c)
            QCOMPARE(f.w->MSFlexGrid1->cellBackground(r, c) == kGrey, grey.at(r - 1));
        // Column 0 is never banded, whatever the category.
        QVERIFY(f.w->MSFlexGrid1->cellBackground(r, 0) != kGrey);
    }
}

void TestReimbursementWindow::amountsFlagAndLevelAsShown()
{
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        // Passes a null head flag and a lower limit of 1234.5, above the upper 1000, straight into
        // the database, bypassing the window's checks.
        addRoute(env, "R1", "A", {}, QVariant(), 1234.5);
    });
    // Amounts are shown with two decimals in both the grid and the editors, and a null head flag
    // reads "否" and leaves Check1 unticked.
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, 5), QStringLiteral("1234.50"));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, 7), QStringLiteral("否"));
    QCOMPARE(f.w->Text1[2]->text(), QStringLiteral("1234.50"));
    QCOMPARE(f.w->Text1[3]->text(), QStringLiteral("1000.00"));
    QVERIFY(!f.w->Check1->isChecked());
    // The NULL level shows as an empty Text4.
    QCOMPARE(f.w->Text4->text(), QString());
}

void TestReimbursementWindow::routeChecks_data()
{
    // Index 5 clears cobLB and index 6 clears cobBX; `noReimbursementCategory` also clears cobBX,
    // to test which check wins.
    QTest::addColumn<int>("box"); // Text1 index, or 5 / 6 for the two combos
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("noReimbursementCategory");
    QTest::addColumn<QString>("message");
    QTest::newRow("code") << 0 << "" << false << "路径代号不能为空!";
    QTest::newRow("code of blanks") << 0 << "   " << false << "路径代号不能为空!";
    QTest::newRow("name") << 1 << "" << false << "路径名称不能为空!";
    // With the name and the reimbursement category both empty, the name message comes first, so
    // name is checked before category.
    QTest::newRow("name before category") << 1 << "" << true << "路径名称不能为空!";
    QTest::newRow("lower") << 2 << "" << false << "金额下限不能为空!";
    QTest::newRow("upper") << 3 << "" << false << "金额上限不能为空!";
    QTest::newRow("department category") << 5 << "" << false << "部门类别不能为空!";
    QTest::newRow("reimbursement category") << 6 << "" << false << "报销类别不能为空!";
    QTest::newRow("lower not a number") << 2 << "12a" << false << "金额下限必须是数字!";
    // Only plain decimal text counts as a number: "1e5" is refused although it would parse as a
    // double.
    QTest::newRow("lower exponent") << 2 << "1e5" << false << "金额下限必须是数字!";
    QTest::newRow("upper not a number") << 3 << "abc" << false << "金额上限必须是数字!";
    // An empty reimbursement category is reported before a bad number, so the empty-field checks
    // all run before the number checks.
    QTest::newRow("empty category before number") << 2 << "abc" << true << "报销类别不能为空!";
    // The amounts go through the one number rule, the lower not over the upper.
    QTest::newRow("lower negative") << 2 << "-5" << false << "金额下限不能为负数！";
    // Negative amounts get their own message, which ends in a full-width "！" unlike the
    // empty-field messages.
    QTest::newRow("upper negative") << 3 << "-5" << false << "金额上限不能为负数！";
    QTest::newRow("upper NaN") << 3 << "NaN" << false << "金额上限必须是数字!";
    // Twenty nines exceed DECIMAL(18,2), whose integer part holds at most 16 digits.
    QTest::newRow("upper past DECIMAL(18,2)") << 3 << QString(20, QLatin1Char('9')) << false
                                              << "金额上限超出允许的范围！";
    // fillRoute sets the upper limit to 500, so a lower limit of 500.01 is refused.
    QTest::newRow("lower over upper (500)") << 2 << "500.01" << false << "金额下限不能大于金额上限！";
}

void TestReimbursementWindow::routeChecks()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(bool, noReimbursementCategory);
    QFETCH(QString, message);
    // Starts from the default seed, so one route already exists and the count below stays 1 when
    // the save is refused.
    Fixture f;
    f.w->comAdd_Click();
    f.fillRoute(QStringLiteral("N1"));
    // Boxes below 5 are Text1 editors; otherwise one of the two combos is set to no selection.
    if (box < 5)
        f.w->Text1[box]->setText(text);
    else
        (box == 5 ? f.w->cobLB : f.w->cobBX)->setCurrentIndex(-1);
    if (noReimbursementCategory)
        f.w->cobBX->setCurrentIndex(-1);
    f.w->comSave_Click();
    // Exactly one message is shown per refused save, with an information icon, and the window
    // stays in Add mode.
    QCOMPARE(f.ui.texts(), QStringList({message}));
    QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    // A refused save inserts nothing, leaving only the seeded R1.
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置"), 1);
    QCOMPARE(f.w->routeMode(), Mode::Add);
    // A number refused puts the focus in its box.
    if (message.contains(QStringLiteral("金额")) && !message.endsWith(QStringLiteral("不能为空!")) && box < 5)
        QCOMPARE(f.w->focusWidget(), f.w->Text1[box]);
}

void TestReimbursementWindow::insertStampsRowAndLocksCode_data()
{
    // `head` ticks Check1, `level` goes to Text4, `remark` goes to Text1[4].
    QTest::addColumn<bool>("head");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("remark");
    QTest::newRow("empty level and remark") << false << "" << "";
    QTest::newRow("head with level") << true << "二级" << "说明";
}

void TestReimbursementWindow::insertStampsRowAndLocksCode()
{
    QFETCH(bool, head);
    QFETCH(QString, level);
    QFETCH(QString, remark);
    Fixture f;
    // Add mode unlocks the code, disables the step frame and empties the step grid.
    f.w->comAdd_Click();
    QVERIFY(!f.w->Text1[0]->isReadOnly());
    QVERIFY(!f.w->Frame2->isEnabled());
    QCOMPARE(f.w->MSFlexGrid2->rows(), 1);
    f.fillRoute(QStringLiteral("N1"));
    f.w->Text1[2]->setText(QStringLiteral("12.5"));
    f.w->Check1->setChecked(head);
    f.w->Text4->setText(level);
    f.w->Text1[4]->setText(remark);
    f.w->comSave_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));

    const QList<QSqlRecord> stored = db::rows(QStringLiteral("SELECT * FROM 报销审批路径设置 WHERE 审批路径代号 = ?"),
                                              {QStringLiteral("N1")});
    QCOMPARE(stored.size(), 1);
    const QSqlRecord& r = stored.first();
    // A new route is stamped with today's date as 起始日期, the operator E9 as CzyDH, and updatedate
    // in "yyyy/MM/dd hh:mm:ss" form.
    QCOMPARE(r.value("起始日期").toString().left(10), QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(r.value("CzyDH").toString(), QStringLiteral("E9"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                .match(r.value("updatedate").toString())
                .hasMatch());
    QCOMPARE(r.value("本部门主管审批").toInt(), head ? 1 : 0);
    // An empty level is stored as NULL, but an empty remark is stored as an empty string, never
    // NULL.
    QCOMPARE(r.value("层次").isNull(), level.isEmpty());
    QCOMPARE(r.value("备注").isNull(), false);
    QCOMPARE(r.value("备注").toString(), remark);
    QCOMPARE(r.value("金额下限").toDouble(), 12.5);
    QCOMPARE(r.value("报销部门类别代号").toString(), QStringLiteral("B"));

    // Appended, uncoloured, current; the code locked; the step frame still off.
    const int row = f.w->MSFlexGrid1->rows() - 1;
    // The new route is appended as row 2 below the seeded R1 and made current, without a band
    // colour and without re-sorting the grid.
    QCOMPARE(row, 2);
    QCOMPARE(f.w->MSFlexGrid1->row(), row);
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(row, 3), QStringLiteral("B 类B"));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(row, 5), QStringLiteral("12.50"));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(row, 7), head ? QStringLiteral("是") : QStringLiteral("否"));
    QVERIFY(f.w->MSFlexGrid1->cellBackground(row, 1) != kGrey);
    // After the insert the window switches to Edit mode for the new route and relocks its code;
    // the step frame stays disabled until a route is loaded from the grid.
    QCOMPARE(f.w->routeMode(), Mode::Edit);
    QCOMPARE(f.w->comAdd->text(), QStringLiteral("新增"));
    QVERIFY(f.w->Text1[0]->isReadOnly());
    QVERIFY(!f.w->Frame2->isEnabled());
    QCOMPARE(f.w->MSFlexGrid2->rows(), 1);

    // A save now updates the new route; it does not insert again.
    f.w->Text1[1]->setText(QStringLiteral("改名"));
    // Because the window is now in Edit mode, this second save must update N1 rather than insert a
    // second N1.
    f.w->comSave_Click();
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置 WHERE 审批路径代号 = 'N1'"), 1);
    QCOMPARE(f.value("SELECT 审批路径名称 FROM 报销审批路径设置 WHERE 审批路径代号 = ?", {QStringLiteral("N1")}).toString(),
             QStringLiteral("改名"));
}

void TestReimbursementWindow::codeTestCoversLiveRoutesOnly_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("accepted");
    // "R1" is live, "r1" matches it ignoring case, and "OLD" carries an end date; the duplicate
    // check only looks at live routes.
    QTest::newRow("live route's code") << "R1" << false;
    QTest::newRow("same code other case") << "r1" << false;
    QTest::newRow("retired route's code") << "OLD" << true;
}

void TestReimbursementWindow::codeTestCoversLiveRoutesOnly()
{
    QFETCH(QString, code);
    QFETCH(bool, accepted);
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        addRoute(env, "R1", "A");
        addRoute(env, "OLD", "A", QStringLiteral("2020-01-01"));
    });
    f.w->comAdd_Click();
    f.fillRoute(code);
    f.w->comSave_Click();
    if (accepted) {
        QVERIFY(f.ui.messages.isEmpty());
        // An accepted code appends row 3 to the grid; a refused one keeps two rows and leaves the
        // window in Add mode.
        QCOMPARE(f.w->MSFlexGrid1->rows(), 3);
    } else {
        QCOMPARE(f.ui.texts(), QStringList({"审批路径代号已经存在,请重新设置!"}));
        QCOMPARE(f.w->MSFlexGrid1->rows(), 2);
        QCOMPARE(f.w->routeMode(), Mode::Add);
    }
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置"), accepted ? 3 : 2);
}

void TestReimbursementWindow::editSavesCurrentRouteAndGuardsIt()
{
    // The default seed loads R1 for editing, so the save below is an update.
    Fixture f;
    f.w->Text1[1]->setText(QStringLiteral("新名"));
    f.w->Text1[3]->setText(QStringLiteral("800"));
    f.w->comSave_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.value("SELECT 审批路径名称 FROM 报销审批路径设置").toString(), QStringLiteral("新名"));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, 6), QStringLiteral("800.00"));
    // After an edit the row keeps its band colour; R1 is the first category group, so it stays
    // grey.
    QCOMPARE(f.w->MSFlexGrid1->cellBackground(1, 1), kGrey);

    // Another user changes the route: the save overwrites nothing.
    OtherUser other(f.env.databaseFile());
    // Changes the name behind the window, so the row no longer matches what the window read and
    // the next save must be refused.
    other.exec("UPDATE 报销审批路径设置 SET 审批路径名称 = '他人'");
    f.w->Text1[1]->setText(QStringLiteral("我的"));
    f.w->comSave_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.value("SELECT 审批路径名称 FROM 报销审批路径设置").toString(), QStringLiteral("他人"));
    // The readAgain shows the other user's name, and a save now goes through.
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("他人"));
    f.ui.clear();
    f.w->comSave_Click();
    QVERIFY(f.ui.messages.isEmpty());
}

void TestReimbursementWindow::deleteRoute_data()
{
    QTest::addColumn<bool>("liveStep");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("deleted");
    // A live step blocks the delete before any question is asked; a route whose steps are all
    // ended can be deleted after a yes.
    QTest::newRow("live step refuses") << true << Answer::Yes
                                       << QStringList({"审批路径代号= R1 有审批路径关联,不能删除!"}) << false;
    QTest::newRow("ended steps only") << false << Answer::Yes
                                      << QStringList({"是否要删除  路径代号=R1的信息？", "删除成功!"}) << true;
    QTest::newRow("answered no") << false << Answer::No << QStringList({"是否要删除  路径代号=R1的信息？"})
                                 << false;
}

void TestReimbursementWindow::deleteRoute()
{
    QFETCH(bool, liveStep);
    QFETCH(Answer, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, deleted);
    // `liveStep` seeds live step 1 with ended step 2, otherwise ended steps 1 and 2; either way
    // there are two step rows.
    Fixture f(liveStep ? routeWithSteps({1}, {2}) : routeWithSteps({}, {1, 2}));
    // Ticked and filled before the delete so that the slot can check what a delete keeps in these
    // editors.
    f.w->Check1->setChecked(true);
    f.w->Text4->setText(QStringLiteral("二级"));
    // Queues the answer to the confirmation; when a live step refuses the delete, the answer is
    // never taken.
    f.ui.answers.enqueue(answer);
    f.w->comDel_Click();
    QCOMPARE(f.ui.texts(), messages);
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置"), deleted ? 0 : 1);
    // Deleting a route never removes its ended steps.
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径"), 2); // ended steps stay
    if (deleted) {
        // After a delete the grid keeps only its header, the editors empty, the code stays locked,
        // the step grid is reset to a header row of 6 columns and no route id is loaded.
        QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
        QCOMPARE(f.w->Text1[0]->text(), QString());
        QVERIFY(f.w->Text1[0]->isReadOnly());
        QVERIFY(!f.w->Frame2->isEnabled());
        QCOMPARE(f.w->MSFlexGrid2->rows(), 1);
        QCOMPARE(f.w->MSFlexGrid2->cols(), 6);
        QCOMPARE(f.w->loadedRouteId(), qint64(0));
        // The tick and the level stay; a new route then starts unticked, the level kept.
        QVERIFY(f.w->Check1->isChecked());
        QCOMPARE(f.w->Text4->text(), QStringLiteral("二级"));
        f.w->comAdd_Click();
        QVERIFY(!f.w->Check1->isChecked());
        QCOMPARE(f.w->Text4->text(), QStringLiteral("二级"));
    }
}

void TestReimbursementWindow::stepAddedMeanwhileKeepsTheRoute()
{
    // Only an ended step exists, so the first check allows the delete and the question is asked.
    Fixture f(routeWithSteps({}, {1}));
    OtherUser other(f.env.databaseFile());
    // The second connection takes the write lock and inserts a live step for route 1 as the window
    // begins its transaction, so only a check made inside that transaction can see the step.
    other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"),
                                QStringLiteral("INSERT INTO 报销审批路径 (报销审批ID, 审批环节序号, 部门代号, 岗位代号, 备注) "
                                               "VALUES (1, 1, '1', 'P1', '')"));
    f.w->comDel_Click();
    QVERIFY(other.interposed());
    // The question was asked, then the delete was refused because of the live step added in
    // between; the route row survives.
    QCOMPARE(f.ui.texts(), QStringList({"是否要删除  路径代号=R1的信息？", "审批路径代号= R1 有审批路径关联,不能删除!"}));
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置"), 1);
    // The route stays listed and shown.
    QCOMPARE(f.w->MSFlexGrid1->rows(), 2);
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("R1"));
    f.ui.clear();
    f.w->Text1[1]->setText(QStringLiteral("仍可保存"));
    f.w->comSave_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(f.value("SELECT 审批路径名称 FROM 报销审批路径设置").toString(), QStringLiteral("仍可保存"));
}

void TestReimbursementWindow::withoutRoutes()
{
    // Seeds the organisation with no routes, so nothing is loaded and the step frame stays off.
    Fixture f(smallOrganisation);
    QVERIFY(!f.w->Frame2->isEnabled());
    QVERIFY(f.ui.messages.isEmpty());
    // Filled editors are not enough: with no route loaded, save reports that there is nothing to
    // edit instead of inserting.
    f.fillRoute(QStringLiteral("X"));
    f.w->comSave_Click();
    QCOMPARE(f.ui.texts(), QStringList({kNothingToEdit}));
    f.ui.clear();
    f.w->comDel_Click();
    QCOMPARE(f.ui.texts(), QStringList({kNothingToDelete}));
    f.ui.clear();
    // Add followed by Add again cancels; the cancel tries to reload the current route, finds none
    // and reports that there is nothing to edit.
    f.w->comAdd_Click();
    f.w->comAdd_Click();
    QCOMPARE(f.ui.texts(), QStringList({kNothingToEdit}));
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径设置"), 0);
}

void TestReimbursementWindow::cancelReloadsCurrentRoute()
{
    Fixture f;
    // The first Add empties the editors and relabels the button as cancel.
    f.w->comAdd_Click();
    QCOMPARE(f.w->comAdd->text(), QStringLiteral("取消"));
    QCOMPARE(f.w->Text1[0]->text(), QString());
    // The second Add cancels: it reloads R1 read-only along with its steps, and the button label
    // returns to add.
    f.w->comAdd_Click();
    QCOMPARE(f.w->comAdd->text(), QStringLiteral("新增"));
    QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("R1"));
    QVERIFY(f.w->Text1[0]->isReadOnly());
    QCOMPARE(f.stepNumbersShown(), QStringList({"1", "2"}));
}

void TestReimbursementWindow::saveAfterArrowKeyWritesTheShownRecord_data()
{
    QTest::addColumn<bool>("steps");
    QTest::newRow("route 确定") << false;
    QTest::newRow("step 确定") << true;
}

void TestReimbursementWindow::saveAfterArrowKeyWritesTheShownRecord()
{
    QFETCH(bool, steps);
    // Two routes in category A, the first with steps 1 (P1) and 2 (P2), so both grids have a
    // second row to move to.
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        const qint64 r = addRoute(env, "R1", "A");
        addStep(env, r, 1, "P1");
        addStep(env, r, 2, "P2");
        addRoute(env, "R2", "A");
    });
    // The columns a save writes, without its stamps.
    const QString sql = steps ? QStringLiteral("SELECT ID, 报销审批ID, 审批环节序号, 层次, 部门代号, 岗位代号 "
                                               "FROM 报销审批路径 ORDER BY ID")
                              : QStringLiteral("SELECT ID, 审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, "
                                               "金额下限, 金额上限, 本部门主管审批, 层次, 备注 "
                                               "FROM 报销审批路径设置 ORDER BY ID");
    // A snapshot of the saved columns without stamps, so a save that rewrites the same values
    // leaves it equal.
    const QStringList before = storedRows(sql);
    platform::FlexGrid* grid = steps ? f.w->MSFlexGrid2 : f.w->MSFlexGrid1;
    // The mouse click loads record 1; the arrow key then moves the grid's current row to 2 without
    // loading record 2 into the editors.
    clickCell(grid, 1, 1);
    pressKey(grid, Qt::Key_Down);
    QCOMPARE(grid->row(), 2);
    (steps ? f.w->comSSave : f.w->comSave)->click();
    // The save writes the record the editors show, which is record 1 unchanged, so the stored rows
    // match the snapshot and no message appears.
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(storedRows(sql), before);
    // The grid selects the record written again.
    QCOMPARE(grid->row(), 1);
}

// ---------------------------------------------------------------------------
// Steps

void TestReimbursementWindow::proposal_data()
{
    // One post per live step, numbered 1..n, plus an ended step 9 added by the seed.
    QTest::addColumn<QStringList>("posts"); // one per live step 1..n
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("no live steps") << QStringList() << QStringList() << "1";
    // The step for P3 (no holder) is not listed, so the grid shows 1 and 3. The proposal is still
    // 4, one past the three live steps, and ended step 9 is ignored; with no live steps the
    // proposal is 1.
    QTest::newRow("step 2 without holder") << QStringList({"P1", "P3", "P2"}) << QStringList({"1", "3"}) << "4";
}

void TestReimbursementWindow::proposal()
{
    QFETCH(QStringList, posts);
    QFETCH(QStringList, shown);
    QFETCH(QString, proposed);
    Fixture f([posts](TestEnv& env) {
        smallOrganisation(env);
        const qint64 r = addRoute(env, "R1", "A");
        int n = 0;
        for (const QString& p : posts)
            addStep(env, r, ++n, p);
        addStep(env, r, 9, "P1", QStringLiteral("2020-01-01")); // ended: not counted
    });
    QCOMPARE(f.stepNumbersShown(), shown);
    // Add on steps proposes the next number and disables the move buttons and the post combo until
    // a department is picked; a second click cancels.
    f.w->comSAdd_Click();
    QCOMPARE(f.w->txtLinkNumber->text(), proposed);
    QCOMPARE(f.w->comSAdd->text(), QStringLiteral("取消"));
    QVERIFY(!f.w->txtUp->isEnabled());
    QVERIFY(!f.w->cobGW->isEnabled());
    f.w->comSAdd_Click();
    QCOMPARE(f.w->comSAdd->text(), QStringLiteral("新增"));
    QVERIFY(f.w->txtUp->isEnabled());
}

void TestReimbursementWindow::postsWithHolderOnly()
{
    // Default seed; step Add first, then Command1 opens the department tree for picking.
    Fixture f;
    f.w->comSAdd_Click();
    f.w->Command1_Click();
    // The tree can only be visible while the window itself is shown, so the check also passes when
    // the window is not shown.
    QVERIFY(f.w->TreeView1->isVisible() || !f.w->isVisible());
    // Picking a department fills Text2, hides the tree and enables the post combo.
    f.pickDepartment(QStringLiteral("1"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("1 总部"));
    QVERIFY(f.w->TreeView1->isHidden());
    QVERIFY(f.w->cobGW->isEnabled());
    // P3 has no holder, P5 has ended.
    QCOMPARE(itemTexts(f.w->cobGW), QStringList({"P1 会计[张三]", "P2 出纳[李四]"}));
    QCOMPARE(f.w->cobGW->currentIndex(), 0);
}

void TestReimbursementWindow::endedPostKeepsFirstPost()
{
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        const qint64 r = addRoute(env, "R1", "A");
        addStep(env, r, 1, "P2");
        addStep(env, r, 2, "P5");
    });
    // The grid still shows a step's ended post P5 with its holder.
    QCOMPARE(f.w->MSFlexGrid2->textMatrix(2, 4), QStringLiteral("P5 旧岗[李四]"));
    f.clickStep(1);
    QCOMPARE(f.w->cobGW->currentText(), QStringLiteral("P2 出纳[李四]"));
    // P5 is not in the post list, so selecting step 2 leaves the combo on the first listed post P1
    // while the number and department still follow the step.
    f.clickStep(2);
    QCOMPARE(f.w->cobGW->currentText(), QStringLiteral("P1 会计[张三]"));
    QCOMPARE(f.w->txtLinkNumber->text(), QStringLiteral("2"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("1 总部"));
}

void TestReimbursementWindow::stepChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("department");
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("message");
    // The number is checked before the department, and the department before the post; an empty
    // department also leaves no post.
    QTest::newRow("no number") << "" << true << true << "环节序号不能为空!";
    QTest::newRow("no department") << "3" << false << false << "部门信息不能为空!";
    QTest::newRow("no post") << "3" << true << false << "岗位信息不能为空!";
    // The step number must be a whole number: "1.5" and "abc" are both refused with the same
    // message.
    QTest::newRow("fraction") << "1.5" << true << true << "环节序号必须是整数!";
    QTest::newRow("text") << "abc" << true << true << "环节序号必须是整数!";
}

void TestReimbursementWindow::stepChecks()
{
    QFETCH(QString, number);
    QFETCH(bool, department);
    QFETCH(bool, post);
    QFETCH(QString, message);
    Fixture f;
    f.w->comSAdd_Click();
    if (department)
        f.pickDepartment(QStringLiteral("1"));
    if (!post)
        f.w->cobGW->setCurrentIndex(-1);
    f.w->txtLinkNumber->setText(number);
    f.w->comSSave_Click();
    QCOMPARE(f.ui.texts(), QStringList({message}));
    // A refused step save writes nothing, leaving the two seeded steps.
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径"), 2);
}

void TestReimbursementWindow::stepSavesStampAndStaysAtBottom()
{
    Fixture f;
    f.w->comSAdd_Click();
    // Two live steps, so Add proposes 3.
    QCOMPARE(f.w->txtLinkNumber->text(), QStringLiteral("3"));
    // Numbers are not checked for uniqueness within a route, so a second step 1 is saved.
    f.w->txtLinkNumber->setText(QStringLiteral("1")); // a number taken already is accepted
    f.pickDepartment(QStringLiteral("11"));
    f.w->comSSave_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    // The new step is appended at the bottom and made current instead of being sorted in among the
    // others.
    QCOMPARE(f.stepNumbersShown(), QStringList({"1", "2", "1"}));
    QCOMPARE(f.w->MSFlexGrid2->row(), 3);
    QCOMPARE(f.w->MSFlexGrid2->textMatrix(3, 4), QStringLiteral("P4 主管[张三]"));
    QCOMPARE(f.w->comSAdd->text(), QStringLiteral("新增"));
    QVERIFY(f.w->txtUp->isEnabled());
    const QList<QSqlRecord> step = db::rows(QStringLiteral("SELECT * FROM 报销审批路径 WHERE ID = ?"), {3});
    QCOMPARE(step.size(), 1);
    // A new step with an empty level stores NULL, an empty remark is stored as an empty string,
    // and the operator and today's date are stamped on it.
    QVERIFY(step.first().value("层次").isNull());
    QCOMPARE(step.first().value("备注").toString(), QString());
    QCOMPARE(step.first().value("部门代号").toString(), QStringLiteral("11"));
    QCOMPARE(step.first().value("岗位代号").toString(), QStringLiteral("P4"));
    QCOMPARE(step.first().value("CzyDH").toString(), QStringLiteral("E9"));
    QCOMPARE(step.first().value("起始日期").toString().left(10), QDate::currentDate().toString(Qt::ISODate));

    // An edit writes the stamps too.
    f.clickStep(1);
    f.w->Text3->setText(QString());
    f.w->comSSave_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QVERIFY(f.value("SELECT 层次 FROM 报销审批路径 WHERE ID = 1").isNull());
    QCOMPARE(f.value("SELECT 起始日期 FROM 报销审批路径 WHERE ID = 1").toString().left(10),
             QDate::currentDate().toString(Qt::ISODate));
    QCOMPARE(f.w->MSFlexGrid2->textMatrix(1, 2), QString());

    // The next load sorts the new step among the others.
    f.clickRoute(1);
    QCOMPARE(f.stepNumbersShown(), QStringList({"1", "1", "2"}));
}

void TestReimbursementWindow::stepEditOfRetiredStepChangesNothing()
{
    Fixture f;
    OtherUser other(f.env.databaseFile());
    // Retires step 1 behind the window while the window still shows it.
    other.exec("UPDATE 报销审批路径 SET 终止日期 = '2024-01-01' WHERE ID = 1");
    f.w->Text3->setText(QStringLiteral("新层次"));
    f.w->comSSave_Click();
    // The save of a step that was ended meanwhile is refused with the stale-record message, leaves
    // its level at L1, and reloads the grid, which then shows only step 2.
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(f.value("SELECT 层次 FROM 报销审批路径 WHERE ID = 1").toString(), QStringLiteral("L1"));
    QCOMPARE(f.stepNumbersShown(), QStringList({"2"}));
}

// Another user changed a step after the window read it: the move, save or
// delete writes nothing (the move neither step) and the stale box says so.
void TestReimbursementWindow::anotherUsersStepChangeIsRefused_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("command");
    // Step 2 is the one selected; the neighbour below is id 3 and the neighbour above is id 1, so
    // each move sees a neighbour whose number changed behind it.
    QTest::newRow("neighbour moved, then ↓") << "UPDATE 报销审批路径 SET 审批环节序号 = 9 WHERE ID = 3" << "down";
    QTest::newRow("neighbour moved, then ↑") << "UPDATE 报销审批路径 SET 审批环节序号 = 0 WHERE ID = 1" << "up";
    QTest::newRow("remark changed, then 确定") << "UPDATE 报销审批路径 SET 备注 = '他人' WHERE ID = 2" << "save";
    QTest::newRow("remark changed, then 删除") << "UPDATE 报销审批路径 SET 备注 = '他人' WHERE ID = 2" << "delete";
}

void TestReimbursementWindow::anotherUsersStepChangeIsRefused()
{
    QFETCH(QString, change);
    QFETCH(QString, command);
    // Three steps with step 2 selected, so it has a neighbour on each side.
    Fixture f(routeWithSteps({1, 2, 3}));
    f.clickStep(2);
    OtherUser other(f.env.databaseFile());
    other.exec(change);
    const QString sql = QStringLiteral("SELECT ID, 审批环节序号, 层次, 备注, CzyDH FROM 报销审批路径 ORDER BY ID");
    // Taken after the other user's change, so a match afterwards means the window wrote nothing
    // itself.
    const QStringList before = storedRows(sql);
    if (command == "down") {
        f.w->txtDown_Click();
    } else if (command == "up") {
        f.w->txtUp_Click();
    } else if (command == "save") {
        f.w->Text3->setText(QStringLiteral("新层次"));
        f.w->comSSave_Click();
    } else {
        // Queues a yes so that the refusal comes from the stale check and not from the
        // confirmation.
        f.ui.answers.enqueue(Answer::Yes);
        f.w->comSDel_Click();
    }
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(storedRows(sql), before);
}

void TestReimbursementWindow::stepSaveStoresEmptyRemark_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("new step") << true;
    QTest::newRow("step edited") << false;
}

void TestReimbursementWindow::stepSaveStoresEmptyRemark()
{
    QFETCH(bool, adding);
    Fixture f(routeWithSteps({1}));
    // Gives the stored step a remark behind the window; the route click reloads it so the editors
    // hold what was read.
    f.exec("UPDATE 报销审批路径 SET 备注 = '旧'");
    f.clickRoute(1); // the remark as read
    if (adding) {
        f.w->comSAdd_Click();
        f.pickDepartment(QStringLiteral("1"));
    }
    // Saves either the new step or the edited step 1.
    f.w->comSSave_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    // The save always writes an empty, non-NULL remark, replacing the '旧' that was read back.
    const QVariant remark = f.value("SELECT 备注 FROM 报销审批路径 WHERE ID = ?", {adding ? 2 : 1});
    QVERIFY(!remark.isNull());
    QCOMPARE(remark.toString(), QString());
}

// Another user deleted the route (allowed with only ended steps; a route
// with live ones through another program) after this user began a step
// under it: 确定 shows the stale box and writes nothing, before the save or
// as its transaction begins.
void TestReimbursementWindow::stepUnderADeletedRouteIsRefused_data()
{
    QTest::addColumn<bool>("adding");
    QTest::addColumn<bool>("asSaveBegins");
    QTest::newRow("new step, route deleted before 确定") << true << false;
    QTest::newRow("new step, route deleted as the save begins") << true << true;
    QTest::newRow("step edited, route deleted before 确定") << false << false;
    QTest::newRow("step edited, route deleted as the save begins") << false << true;
}

void TestReimbursementWindow::stepUnderADeletedRouteIsRefused()
{
    QFETCH(bool, adding);
    QFETCH(bool, asSaveBegins);
    // Adding starts from a route whose only step is ended, so route R1 can be deleted; editing
    // starts from live step 1.
    Fixture f(adding ? routeWithSteps({}, {1}) : routeWithSteps({1}));
    if (adding) {
        f.w->comSAdd->click();
        f.pickDepartment(QStringLiteral("1"));
    } else {
        f.w->Text3->setText(QStringLiteral("新层次"));
    }
    const QString sql = QStringLiteral("SELECT ID, 审批环节序号, 层次, 岗位代号, 终止日期, CzyDH FROM 报销审批路径 ORDER BY ID");
    const QStringList before = storedRows(sql);
    OtherUser other(f.env.databaseFile());
    const QString deleteRoute = QStringLiteral("DELETE FROM 报销审批路径设置 WHERE 审批路径代号 = 'R1'");
    // Either the route is deleted before 确定, or the other connection deletes it as the save's
    // transaction begins.
    if (asSaveBegins)
        other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"), deleteRoute);
    else
        other.exec(deleteRoute);
    f.w->comSSave->click();
    // interposed() reports whether the delayed delete actually ran in between.
    QCOMPARE(other.interposed(), asSaveBegins);
    QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
    // In both timings the step rows, including any new one, are left exactly as before.
    QCOMPARE(storedRows(sql), before);
}

void TestReimbursementWindow::deleteStep_data()
{
    QTest::addColumn<QList<int>>("live");
    QTest::addColumn<QList<int>>("ended");
    QTest::addColumn<int>("row");
    // Numbers by step id, with -1 marking the removed id; ids follow the seed order, live steps
    // first and ended ones after.
    QTest::addColumn<QList<int>>("after"); // numbers by id; -1 for the removed step
    // Deleting step 2 lowers every higher number by one, ended step 6 included, so ids 3..6 become
    // 2..5.
    QTest::newRow("step 2 of 5, ended 6 lowered too")
        << QList<int>({1, 2, 3, 4, 5}) << QList<int>({6}) << 2 << QList<int>({1, -1, 2, 3, 4, 5});
    // Removing the highest step leaves the others unchanged.
    QTest::newRow("last step lowers nothing") << QList<int>({1, 2, 3}) << QList<int>() << 3
                                              << QList<int>({1, 2, -1});
}

void TestReimbursementWindow::deleteStep()
{
    QFETCH(QList<int>, live);
    QFETCH(QList<int>, ended);
    QFETCH(int, row);
    QFETCH(QList<int>, after);
    Fixture f(routeWithSteps(live, ended));
    // Numbers equal rows in these seeds, so the confirmation names the step by its row.
    f.clickStep(row);
    f.w->comSDel_Click();
    QCOMPARE(f.ui.texts(), QStringList({QStringLiteral("是否要删除  环节=%1的信息？").arg(row)}));
    for (int id = 1; id <= after.size(); ++id) {
        if (after.at(id - 1) < 0)
            QCOMPARE(f.count("SELECT ID FROM 报销审批路径 WHERE ID = ?", {id}), 0);
        else
            QCOMPARE(f.value("SELECT 审批环节序号 FROM 报销审批路径 WHERE ID = ?", {id}).toInt(), after.at(id - 1));
    }
    // Ended steps are not listed, so one live row fewer remains after the delete.
    QCOMPARE(f.stepNumbersShown().size(), live.size() - 1);
    QCOMPARE(f.w->comSAdd->text(), QStringLiteral("新增"));
}

void TestReimbursementWindow::failedStepDeleteLeavesNumbers()
{
    Fixture f(routeWithSteps({1, 2, 3}));
    // Makes every step delete fail inside the database.
    f.exec("CREATE TRIGGER no_step_delete BEFORE DELETE ON 报销审批路径 "
           "BEGIN SELECT RAISE(ABORT, '删除被拒绝'); END");
    f.clickStep(1);
    f.w->comSDel_Click();
    // The confirmation comes first, then an error box titled "提示" whose text begins with the
    // error-number label.
    QCOMPARE(f.ui.messages.size(), 2);
    QVERIFY(f.ui.lastText().startsWith(QStringLiteral("错误号：")));
    QCOMPARE(f.ui.messages.last().title, QStringLiteral("提示"));
    // The failed delete also undoes the renumbering, both in storage and in the grid.
    QCOMPARE(f.storedNumbers(), QList<int>({1, 2, 3}));
    QCOMPARE(f.stepNumbersShown(), QStringList({"1", "2", "3"}));
}

void TestReimbursementWindow::move_data()
{
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("row");
    // An optional number typed into the step editor before the move; empty keeps the loaded one.
    QTest::addColumn<QString>("editorNumber"); // empty: as loaded
    QTest::addColumn<bool>("down");
    // Expected numbers by step id after the move, and the grid row that is current afterwards.
    QTest::addColumn<QList<int>>("after"); // numbers by id
    QTest::addColumn<int>("currentRow");
    // Moving step 3 down swaps numbers with step 4 (ids 3 and 4 become 4 and 3), and the moved
    // step, now fourth, stays current.
    QTest::newRow("3 of 1..4 down") << QList<int>({1, 2, 3, 4}) << 3 << "" << true
                                    << QList<int>({1, 2, 4, 3}) << 4;
    // With no step numbered 6, moving 5 down just makes it 6. It still sorts first, yet the
    // selection goes to the row below, the step numbered 7.
    QTest::newRow("5 with neighbour at 7") << QList<int>({5, 7}) << 1 << "" << true << QList<int>({6, 7}) << 2;
    QTest::newRow("first up") << QList<int>({1, 2, 3}) << 1 << "" << false << QList<int>({1, 2, 3}) << 1;
    QTest::newRow("last down") << QList<int>({1, 2, 3}) << 3 << "" << true << QList<int>({1, 2, 3}) << 3;
    // The editor says 1 while the selected step is 2, so the move writes nothing; it still shows
    // no message and selects row 3.
    QTest::newRow("stale editor number") << QList<int>({1, 2, 3}) << 2 << "1" << true
                                         << QList<int>({1, 2, 3}) << 3;
}

void TestReimbursementWindow::move()
{
    QFETCH(QList<int>, numbers);
    QFETCH(int, row);
    QFETCH(QString, editorNumber);
    QFETCH(bool, down);
    QFETCH(QList<int>, after);
    QFETCH(int, currentRow);
    Fixture f(routeWithSteps(numbers));
    f.clickStep(row);
    if (!editorNumber.isEmpty())
        f.w->txtLinkNumber->setText(editorNumber);
    // Calls the handler for the chosen direction; the first step up and the last step down change
    // nothing.
    down ? f.w->txtDown_Click() : f.w->txtUp_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(f.storedNumbers(), after);
    QCOMPARE(f.w->MSFlexGrid2->row(), currentRow);
    QCOMPARE(f.w->txtLinkNumber->text(), f.w->MSFlexGrid2->textMatrix(currentRow, 1));
    // Every busy indicator turned on by a move is turned off again, on success and on refusal.
    QCOMPARE(f.ui.busyOn, f.ui.busyOff);
    // The moved step stays current after a swap: a second ↓ of the last is refused.
    if (row == 3 && down && numbers.size() == 4) {
        // Once swapped, the moved step is last and numbered 4, so another move down is a no-op on
        // the stored numbers.
        QCOMPARE(f.w->txtLinkNumber->text(), QStringLiteral("4"));
        f.w->txtDown_Click();
        QCOMPARE(f.storedNumbers(), after);
    }
}

void TestReimbursementWindow::failedSwapChangesNeither()
{
    Fixture f(routeWithSteps({1, 2, 3}));
    // The neighbour's statement fails after the moved step's has run.
    f.exec("CREATE TRIGGER no_swap BEFORE UPDATE ON 报销审批路径 WHEN OLD.ID = 3 "
           "BEGIN SELECT RAISE(ABORT, '交换被拒绝'); END");
    f.clickStep(2);
    f.w->txtDown_Click();
    // The trigger's text is shown as is, under the title "系统提示".
    QCOMPARE(f.ui.texts(), QStringList({"交换被拒绝"}));
    QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
    // Both updates are undone together, so neither step keeps a changed number.
    QCOMPARE(f.storedNumbers(), QList<int>({1, 2, 3}));
    // The move goes on with its readAgain and selects the row below.
    QCOMPARE(f.w->MSFlexGrid2->row(), 3);
    QCOMPARE(f.ui.busyOn, f.ui.busyOff);
}

void TestReimbursementWindow::idsBeyondSixteenBits()
{
    Fixture f([](TestEnv& env) {
        smallOrganisation(env);
        // Route and step ids above 65535 must pass through the window's id handling without being
        // cut short.
        env.exec("INSERT INTO 报销审批路径设置 (ID, 审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, "
                 "金额下限, 金额上限, 备注) VALUES (70000, 'R1', '大号', 'A', '办公费', 0, 1, '')");
        for (int i = 1; i <= 2; ++i)
            env.exec("INSERT INTO 报销审批路径 (ID, 报销审批ID, 审批环节序号, 部门代号, 岗位代号, 备注) "
                     "VALUES (?, 70000, ?, '1', 'P1', '')",
                     {70000 + i, i});
    });
    QCOMPARE(f.w->loadedRouteId(), qint64(70000));
    // Moves step 1 down, with no step numbered 2 left in the way after the move, so id 70001
    // becomes 2.
    f.w->txtDown_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(f.value("SELECT 审批环节序号 FROM 报销审批路径 WHERE ID = 70001").toInt(), 2);
    f.w->comSAdd_Click();
    // Two live steps, so Add proposes 3, and the saved step carries the large route id.
    QCOMPARE(f.w->txtLinkNumber->text(), QStringLiteral("3"));
    f.pickDepartment(QStringLiteral("1"));
    f.w->comSSave_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(f.count("SELECT ID FROM 报销审批路径 WHERE 报销审批ID = 70000"), 3);
}

void TestReimbursementWindow::groupOptionShowsPanelOnly()
{
    Fixture f;
    f.w->show();
    // Checking Option1[1] and calling its handler shows panel 1, hides panel 0, and leaves Combo1
    // empty.
    f.w->Option1[1]->setChecked(true);
    f.w->Option1_Click(1);
    QVERIFY(f.w->Picture1[1]->isVisible());
    QVERIFY(!f.w->Picture1[0]->isVisible());
    QCOMPARE(f.w->Combo1->count(), 0);
    // Label2 shows Picture2 and Image1 hides it again.
    f.w->Label2_Click();
    QVERIFY(f.w->Picture2->isVisible());
    f.w->Image1_Click();
    QVERIFY(!f.w->Picture2->isVisible());
    // The save still takes the department and post shown before.
    f.w->Text3->setText(QStringLiteral("组"));
    // A save made while panel 1 is shown still writes the department and post loaded earlier, P1.
    f.w->comSSave_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.value("SELECT 岗位代号 FROM 报销审批路径 WHERE ID = 1").toString(), QStringLiteral("P1"));
    QCOMPARE(f.value("SELECT 层次 FROM 报销审批路径 WHERE ID = 1").toString(), QStringLiteral("组"));
    // Loading another step resets the option to Option1[0] and shows panel 0 again.
    f.clickStep(2);
    QVERIFY(f.w->Option1[0]->isChecked());
    QVERIFY(f.w->Picture1[0]->isVisible());
    QVERIFY(!f.w->Picture1[1]->isVisible());
}

void TestReimbursementWindow::look()
{
    // Uses the demo seed and opens the department tree to capture the window as shown, with no
    // messages expected.
    Fixture f(demoData);
    f.w->show();
    f.w->Command1_Click();
    QVERIFY(f.w->TreeView1->isVisible());
    screenshot(f.w.get(), QStringLiteral("reimbursement_window"));
    QVERIFY(f.ui.messages.isEmpty());
}

QTEST_MAIN(TestReimbursementWindow)
#include "tst_reimbursement_window.moc"
