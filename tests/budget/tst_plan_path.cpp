/*
 * Exercises the approval-path panel of the budget-plan window against a seeded database. Each test
 * writes the steps of system ID 1 through the fixture, selects YS01 in the systems grid, and
 * drives the panel's buttons and combo boxes. It then checks the table through stored(), which
 * returns rows in number order, and the grid through listed(), which returns its first four
 * columns. Keeping the two apart lets a test see that the database and the display agree, or that
 * a refused action changed neither. One test also captures a screenshot of the panel's tab at a
 * fixed window size.
 */
#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>

using namespace testing;
using Window = budget::Frm预算计划体系设置;
using Path = budget::PlanPathPanel;

namespace {

// System YS01 (ID 1) with the steps given as "department:post", numbered
// 1.. unless a number is given ("3=11:G002").
struct Fixture : WindowFixture<Window> {
    // The table is cleared first, so only the given steps exist. n counts the strings in the list,
    // so an explicit number changes the step number but not the remark: {"1=11:G002", "3=1:G001"}
    // stores steps 1 and 3 with remarks r1 and r2, leaving the gap the "gap" move case relies on.
    explicit Fixture(const QStringList& steps = {})
        : WindowFixture(demoData, Operator("E01", QStringLiteral("财务部"), QStringLiteral("P1"), QStringLiteral("会计")))
    {
        exec("DELETE FROM 预算审核路径设置");
        int n = 0;
        for (const QString& s : steps) {
            ++n;
            QString spec = s;
            int number = n;
            // Only a "number=" prefix overrides the running count: the part before '=' becomes the
            // number and the rest is read as "department:post".
            if (spec.contains('=')) {
                number = spec.section('=', 0, 0).toInt();
                spec = spec.section('=', 1);
            }
            // Every row belongs to 体系ID 1 and starts on 2025-01-02. The remark r<n> follows the
            // position in the list, not the step number, so a test can tell which row a field
            // shows.
            exec("INSERT INTO 预算审核路径设置 (体系ID, 环节序号, 部门编号, 岗位编号, 起始日期, 备注) VALUES (1, ?, ?, ?, "
                 "'2025-01-02', ?)",
                 {number, spec.section(':', 0, 0), spec.section(':', 1, 1), QStringLiteral("r%1").arg(n)});
        }
    }
    Path* p() const { return w->planPath; }
    void chooseSystem(const QString& code = QStringLiteral("YS01"))
    {
        platform::FlexGrid* g = w->systems->MSFlexGrid1;
        // Starts at row 1 and clicks the name column of the first row whose code matches. The
        // return inside the loop means QFAIL is reached only when no row carries the code.
        for (int r = 1; r < g->rows(); ++r)
            if (g->textMatrix(r, budget::BudgetSystemsPanel::SysCode) == code)
                return clickCell(g, r, budget::BudgetSystemsPanel::SysName);
        QFAIL(qPrintable(code));
    }
    // Each stored step of YS01 by number: "number:department:post".
    QStringList stored() const
    {
        QStringList out;
        // Ordered by 环节序号 and then ID, so two rows that share a number keep their insertion order
        // in the comparison.
        QSqlQuery q = db::query("SELECT 环节序号, 部门编号, 岗位编号 FROM 预算审核路径设置 WHERE 体系ID = 1 ORDER BY 环节序号, ID");
        while (q.next())
            out << QStringLiteral("%1:%2:%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }
    // The list as shown: 序, 环节序号, department and post names.
    QStringList listed() const
    {
        QStringList out;
        // Each row comes back as cells joined by '|'; only the first four are kept, so later
        // columns cannot affect the comparisons.
        for (const QString& row : gridRows(p()->MSFlexGrid4))
            out << row.split('|').mid(0, 4).join('|');
        return out;
    }
    // Always clicks the department column, so only the row chosen matters.
    void click(int row) { clickCell(p()->MSFlexGrid4, row, Path::StepDepartment); }
    void pick(const QString& department, const QString& post)
    {
        // The department text is set first. Only a text that matches an entry is then chosen as a
        // user would, which refills the post list. A text with no entry, such as "77 无此部门", stays
        // typed only. The post is never chosen, only typed, so the panel must resolve Combo11's
        // text itself.
        p()->Combo10->setEditText(department);
        const int d = p()->Combo10->findText(department);
        if (d >= 0)
            chooseEntry(p()->Combo10, d);
        p()->Combo11->setEditText(post);
    }
};

} // namespace

class TestPlanPath : public QObject {
    Q_OBJECT
private slots:
    void listsStepsOfExistingPostsOnly()
    {
        // Department 99 and post G999 have no entries, so those two steps must be left out of the
        // list. The two that remain are shown under their stored numbers 1 and 2.
        Fixture f({"11:G002", "1:G001", "99:G002", "11:G999"});
        // The department is ended before the steps' start date, yet the test expects its step to
        // be listed and the department still offered in Combo10.
        f.exec("UPDATE 职能部门new SET 终止日期 = '2024-01-01' WHERE 职能部门编号 = '1'");
        f.chooseSystem();
        QCOMPARE(f.listed(), QStringList({"1|1|财务部|财务经理", "2|2|公司总部|总经理"}));
        QVERIFY(itemTexts(f.p()->Combo10).contains(QStringLiteral("1 公司总部")));
        // Clicking row 2 fills the number, both combos in "code name" form, and the remark r2 of
        // the second fixture entry.
        f.click(2);
        QCOMPARE(f.p()->Text5->text(), QStringLiteral("2"));
        QCOMPARE(f.p()->Combo10->currentText(), QStringLiteral("1 公司总部"));
        QCOMPARE(f.p()->Combo11->currentText(), QStringLiteral("G001 总经理"));
        QCOMPARE(f.p()->Text6->toPlainText(), QStringLiteral("r2"));
        // Tab 3 and a fixed size are set so each screenshot shows the same view.
        f.w->SSTab1->setCurrentWidget(f.w->SSTab1->widget(3));
        f.w->resize(1366, 768);
        screenshot(f.w.get(), QStringLiteral("plan_path"));
    }

    // The department chosen lists its posts by the mouse, by the arrow keys
    // and by its text typed and Enter; a step shown lists its own
    // department's, and 新增 takes them away.
    void departmentChoiceListsItsPosts()
    {
        Fixture f({"11:G002"});
        f.chooseSystem();
        // The first Command33 press enters adding mode; the same button is pressed later to cancel
        // it.
        f.p()->Command33_Click();
        chooseEntry(f.p()->Combo10, f.p()->Combo10->findText(QStringLiteral("11 财务部")));
        QCOMPARE(itemTexts(f.p()->Combo11), QStringList{"G002 财务经理"});
        // The following entry is read before the key press, so the check confirms that Down moved
        // exactly one entry and that the post list was refilled for it.
        const QString next = f.p()->Combo10->itemText(f.p()->Combo10->currentIndex() + 1);
        pressKey(f.p()->Combo10, Qt::Key_Down);
        QCOMPARE(f.p()->Combo10->currentText(), next);
        QVERIFY(!itemTexts(f.p()->Combo11).contains(QStringLiteral("G002 财务经理")));
        // Typing the whole entry text and pressing Return selects the entry again, and with it the
        // posts of 财务部.
        f.p()->Combo10->lineEdit()->setText(QStringLiteral("11 财务部"));
        pressKey(f.p()->Combo10, Qt::Key_Return);
        QCOMPARE(itemTexts(f.p()->Combo11), QStringList{"G002 财务经理"});
        f.p()->Command33_Click(); // 取消新增
        // Clicking a stored step lists its own department's posts and selects its post.
        f.click(1);
        QCOMPARE(itemTexts(f.p()->Combo11), QStringList{"G002 财务经理"});
        QCOMPARE(f.p()->Combo11->currentText(), QStringLiteral("G002 财务经理"));
        f.p()->Command33_Click();
        QCOMPARE(itemTexts(f.p()->Combo11), QStringList());
    }

    void addNumbersAndStores_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("number");
        // The number offered is one more than the steps present: none gives 1, three give 4.
        QTest::newRow("empty") << QStringList() << "1";
        QTest::newRow("three") << QStringList({"11:G002", "1:G001", "12:G004"}) << "4";
    }
    void addNumbersAndStores()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, number);
        Fixture f(steps);
        f.chooseSystem();
        f.p()->Command33_Click();
        QCOMPARE(f.p()->Text5->text(), number);
        // While adding, Command32[0], the move-up button, is disabled.
        QVERIFY(!f.p()->Command32[0]->isEnabled());
        f.pick("11 财务部", "G002 财务经理");
        f.p()->Command35_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.stored().last(), number + ":11:G002");
        // A new step starts today, with Null remark and Null czydh. IFNULL maps each Null to "~"
        // so it can be compared as text.
        QCOMPARE(f.value("SELECT 起始日期 || '|' || IFNULL(备注, '~') || '|' || IFNULL(czydh, '~') FROM 预算审核路径设置 "
                         "WHERE 环节序号 = ?", {number}).toString(),
                 QDate::currentDate().toString("yyyy-MM-dd") + "|~|~");
        QCOMPARE(f.listed().last(), number + "|" + number + "|财务部|财务经理");
        // After storing, the panel leaves adding mode: Text5 empties, the caption returns to 新增,
        // and moving is allowed again.
        QCOMPARE(f.p()->Text5->text(), QString());
        QCOMPARE(f.p()->Command33->text(), QStringLiteral("新增"));
        QVERIFY(f.p()->Command32[0]->isEnabled());
    }

    // 新增 showed 4; another user then added a step: at 4 of this system
    // 确定 is refused with the stale box and the steps are read again, the
    // new step, still typed, numbered after them; elsewhere it is stored.
    void aStepAddedMeanwhile_data()
    {
        QTest::addColumn<QString>("other"); // the other user's step: system, number
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("number"); // Text5 afterwards
        const QStringList three{"1:11:G002", "2:1:G001", "3:12:G004"};
        // "1,4" takes the very number offered, so 确定 is refused, the other step (1101:G003) is
        // listed, and 5 is offered next. "2,4" is in system 2, so our step is stored at 4 and
        // adding ends.
        QTest::newRow("at the number shown")
            << "1,4" << QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"}
            << three + QStringList{"4:1101:G003"} << "5";
        QTest::newRow("at 4 of another system") << "2,4" << QStringList{} << three + QStringList{"4:11:G002"} << "";
    }
    void aStepAddedMeanwhile()
    {
        QFETCH(QString, other);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        QFETCH(QString, number);
        Fixture f({"11:G002", "1:G001", "12:G004"});
        f.chooseSystem();
        f.p()->Command33_Click();
        QCOMPARE(f.p()->Text5->text(), QStringLiteral("4"));
        f.pick("11 财务部", "G002 财务经理");
        // Written straight to the table between 新增 and 确定, as another user's step would be.
        f.exec("INSERT INTO 预算审核路径设置 (体系ID, 环节序号, 部门编号, 岗位编号, 起始日期) VALUES (?, ?, '1101', 'G003', "
               "'2025-01-03')",
               {other.section(',', 0, 0).toInt(), other.section(',', 1).toInt()});
        f.p()->Command35_Click();
        QCOMPARE(f.ui.texts(), messages);
        QCOMPARE(f.stored(), stored);
        // Four rows in both cases: the other user's step after the refusal, our own after the
        // store.
        QCOMPARE(f.listed().size(), 4);
        QCOMPARE(f.p()->Text5->text(), number);
        // Only the refused case is still adding.
        if (messages.isEmpty())
            return;
        // Still adding, the choice kept: the next 确定 stores it at 5.
        f.p()->Command35_Click();
        QCOMPARE(f.stored(), stored + QStringList{"5:11:G002"});
    }

    void refusesWhatIsNoEntry_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("post");
        QTest::addColumn<QString>("message");
        // Each case is refused with its message and leaves the single stored step untouched. "post
        // of another" pairs 财务部 with G001, which the fixture gives to department 1.
        QTest::newRow("no department") << "" << "" << "请选择审批部门";
        QTest::newRow("typed code") << "77 无此部门" << "G002 财务经理" << "请选择审批部门";
        QTest::newRow("no post") << "11 财务部" << "" << "请选择审批岗位";
        QTest::newRow("post of another") << "11 财务部" << "G001 总经理" << "请选择审批岗位";
    }
    void refusesWhatIsNoEntry()
    {
        QFETCH(QString, department);
        QFETCH(QString, post);
        QFETCH(QString, message);
        Fixture f({"11:G002"});
        f.chooseSystem();
        f.p()->Command33_Click();
        f.pick(department, post);
        f.p()->Command35_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.stored(), QStringList({"1:11:G002"}));
        QCOMPARE(f.listed().size(), 1);
    }

    void editKeepsNumber()
    {
        Fixture f({"11:G002", "1:G001"});
        f.chooseSystem();
        f.click(1);
        f.pick("12 行政人事部", "G004 人事专员");
        // Editing a shown step updates it in place: number 1 and its start date 2025-01-02 are
        // kept, and Text5 still shows 1 afterwards.
        f.p()->Command35_Click();
        QCOMPARE(f.stored(), QStringList({"1:12:G004", "2:1:G001"}));
        QCOMPARE(f.value("SELECT 起始日期 FROM 预算审核路径设置 WHERE 环节序号 = 1").toString(), "2025-01-02");
        QCOMPARE(f.p()->Text5->text(), QStringLiteral("1"));
    }

    void deleteLowersLaterSteps()
    {
        Fixture f({"11:G002", "1:G001", "12:G004", "11:G002"});
        f.chooseSystem();
        f.click(2);
        // Yes is queued before Command34 so the confirmation it raises is answered.
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.p()->Command34_Click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("是否要删除 2 公司总部的设置？")});
        // Deleting number 2 shifts the later steps down by one: 3 becomes 2 and 4 becomes 3.
        QCOMPARE(f.stored(), QStringList({"1:11:G002", "2:12:G004", "3:11:G002"}));
        QCOMPARE(f.p()->Text5->text(), QString());
        QCOMPARE(f.p()->Combo11->count(), 0);
        // Nothing is shown now: a second 删除 does nothing until a click.
        f.p()->Command34_Click();
        // Still one text, so the second 删除 raised no confirmation.
        QCOMPARE(f.ui.texts().size(), 1);
        // Row 2 is now 12:G004, so only the two 11:G002 steps remain, at 1 and 2.
        f.click(2);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.p()->Command34_Click();
        QCOMPARE(f.stored(), QStringList({"1:11:G002", "2:11:G002"}));
        QCOMPARE(f.listed(), QStringList({"1|1|财务部|财务经理", "2|2|财务部|财务经理"}));
    }

    void deleteWithoutStepShownDoesNothing()
    {
        Fixture f({"11:G002", "1:G001"});
        f.chooseSystem();
        // Neither before any click nor after 新增 is a step shown, so both presses must stay silent.
        f.p()->Command34_Click();
        f.click(1);
        f.p()->Command33_Click();
        f.p()->Command34_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.stored().size(), 2);
    }

    void moveWritesRowPositions_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("after");
        const QStringList three{"11:G002", "1:G001", "12:G004"};
        // Index 0 moves up and index 1 moves down. Moving the first row up or the last row down
        // leaves the order as it was. In "gap" the numbers are 1, 3 and 4. Moving row 3 up
        // rewrites them from row positions, so 12:G004 becomes 2 and 1:G001 becomes 3, and the gap
        // closes.
        QTest::newRow("up row 3") << three << 3 << 0 << QStringList({"1:11:G002", "2:12:G004", "3:1:G001"});
        QTest::newRow("up row 1") << three << 1 << 0 << QStringList({"1:11:G002", "2:1:G001", "3:12:G004"});
        QTest::newRow("down last") << three << 3 << 1 << QStringList({"1:11:G002", "2:1:G001", "3:12:G004"});
        QTest::newRow("gap") << QStringList({"1=11:G002", "3=1:G001", "4=12:G004"}) << 3 << 0
                             << QStringList({"1:11:G002", "2:12:G004", "3:1:G001"});
    }
    void moveWritesRowPositions()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, row);
        QFETCH(int, index);
        QFETCH(QStringList, after);
        Fixture f(steps);
        f.chooseSystem();
        f.click(row);
        f.p()->Command32_Click(index);
        QCOMPARE(f.stored(), after);
        QCOMPARE(f.ui.texts(), QStringList());
    }

    void failedSwapWritesNeither()
    {
        Fixture f({"11:G002", "1:G001", "12:G004"});
        // Aborts any update that writes number 2, and moving row 3 up must write 2 on one of the
        // two rows. The test expects both rows unchanged and one message, so both writes must
        // succeed or fail together.
        f.exec("CREATE TRIGGER fail_second BEFORE UPDATE ON 预算审核路径设置 WHEN NEW.环节序号 = 2 "
               "BEGIN SELECT RAISE(ABORT, 'forced'); END");
        f.chooseSystem();
        f.click(3);
        f.p()->Command32_Click(0);
        QCOMPARE(f.stored(), QStringList({"1:11:G002", "2:1:G001", "3:12:G004"}));
        QCOMPARE(f.ui.texts().size(), 1);
    }

    void parallelApproval()
    {
        // No steps: only 平行审批 is checked here.
        Fixture f;
        // Clicked before any system is chosen; the test expects exactly one row of the column to
        // be set afterwards.
        f.p()->Check2->click();
        QCOMPARE(f.value("SELECT SUM(平行审批) FROM 预算体系索引").toInt(), 1);
        f.chooseSystem();
        QCOMPARE(f.p()->Check2->isChecked(), false);
        f.p()->Check2->click();
        QCOMPARE(f.value("SELECT 平行审批 FROM 预算体系索引 WHERE ID = 1").toInt(), 1);
        // Confirms that grid row 1 is the system with ID 1, the one just written.
        QCOMPARE(f.w->systems->MSFlexGrid1->textMatrix(1, budget::BudgetSystemsPanel::SysId - 1), QStringLiteral("1"));
        // Choosing another system sets the box and writes nothing.
        f.chooseSystem("YS02");
        QCOMPARE(f.p()->Check2->isChecked(), true);
        QCOMPARE(f.value("SELECT SUM(平行审批) FROM 预算体系索引").toInt(), 2);
    }
};

QTEST_MAIN(TestPlanPath)
#include "tst_plan_path.moc"
