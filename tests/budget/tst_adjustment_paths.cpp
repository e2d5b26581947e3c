/*
 * Drives the budget-adjustment category dialog and the approval-paths tab of the budget plan
 * window through scripted user steps, then compares the message texts shown, the rows stored, the
 * grid cells listed and the state of the commands and boxes. Each data-driven test seeds the demo
 * database, optionally with one extra statement, and opens the window in a fixture. It then feeds
 * a ";"-separated script to the fixture's run method, which turns each verb into a button click, a
 * box edit, a queued answer or a raw statement. A queued No answers the next question, so "no"
 * must come before the command that asks. Several cases change the tables from outside between
 * steps, through db::execute, the fixture's exec or an OtherUser connection, to reach the
 * stale-record box.
 */
#include "budget/adjustment_category_window.h"
#include "budget/adjustment_records.h"
#include "budget/budget_plan_window.h"
#include "budget/budget_system_records.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QDate>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using Dialog = budget::frm预算调整科目类别设置;
using Window = budget::Frm预算计划体系设置;
using Paths = budget::AdjustmentPathsPanel;

namespace {

// Gives the date as yyyy-MM-dd, the form in which a 设置日期 or 终止日期 written during the run is
// expected in the stored and listed rows.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}

// Rows of a statement, each row's cells joined by "|", Null as "~".
QStringList stored(const QString& sql)
{
    // Runs the statement without parameters and keeps row order as the SQL gives it, so every
    // caller's statement carries its own ORDER BY.
    QStringList out;
    QSqlQuery q = db::query(sql);
    while (q.next()) {
        QStringList cells;
        // Writing Null as "~" keeps it apart from an empty string, which joins as nothing: ("收入类",
        // Null) gives "收入类|~", while an empty remark would give "收入类|".
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("~") : q.value(c).toString());
        out << cells.join('|');
    }
    return out;
}

// Starts at row 1 because row 0 is the grid's header, and takes columns 0 through lastCol
// inclusive. A grid holding only its header gives an empty list, which is how the tests check that
// a list was emptied.
QStringList cells(const platform::FlexGrid* grid, int lastCol)
{
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList row;
        for (int c = 0; c <= lastCol; ++c)
            row << grid->textMatrix(r, c);
        out << row.join('|');
    }
    return out;
}

// ---- The categories dialog.

// Categories named "name|remark" ("~" for a Null remark), with IDs 1..n.
Seed categories(const QStringList& rows)
{
    // The rows are captured by value, so the seed can run after the caller's list is gone. The
    // demo data is loaded first, then its categories are dropped, so only the given rows remain.
    return [rows](TestEnv& env) {
        demoData(env);
        env.exec("DELETE FROM 预算调整科目类别");
        for (const QString& row : rows) {
            // Each row must contain a "|", because c[1] is read. The inserts give no ID, so the
            // table numbers the rows.
            const QStringList c = row.split('|');
            env.exec("INSERT INTO 预算调整科目类别 (科目类别, 说明) VALUES (?, ?)",
                     {c[0], c[1] == "~" ? QVariant() : QVariant(c[1])});
        }
    };
}

// Built from the seed alone, without the clerk that the plan window's fixture in the header
// passes.
struct DialogFixture : WindowFixture<Dialog> {
    explicit DialogFixture(const Seed& seed) : WindowFixture(seed) {}

    // Runs the user's steps, ";" apart: "click N", "add", "name X",
    // "remark X", "ok", "delete", "no" (the next question answered No).
    void run(const QString& steps)
    {
        // SkipEmptyParts lets "" or a trailing ";" run nothing. verb is the text before the first
        // blank and arg is everything after it, so "name  费用类" gives arg " 费用类" with its leading
        // blank, and "remark " gives an empty arg.
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QString verb = step.section(' ', 0, 0);
            const QString arg = step.section(' ', 1);
            // A click always lands on the name column of the given row, so "click 1" selects the
            // first data row. An unknown verb is recorded as a failure through QFAIL, which
            // returns from run, so the later steps are not run.
            if (verb == "click")
                clickCell(w->MSFlexGrid1, arg.toInt(), Dialog::ColName);
            else if (verb == "add")
                w->Command1->click();
            else if (verb == "name")
                w->Text1[0]->setText(arg);
            else if (verb == "remark")
                w->Text1[1]->setText(arg);
            else if (verb == "ok")
                w->Command2->click();
            else if (verb == "delete")
                w->Command4->click();
            else if (verb == "no")
                ui.answers.enqueue(platform::Answer::No);
            else
                QFAIL(qPrintable(step));
        }
    }
};

// ---- The paths tab.

// The demo data and, where a case gives one, a statement of its own.
Seed demoDataAnd(const QString& sql)
{
    // An empty statement is skipped, so a data row with "" runs on the plain demo data.
    return [sql](TestEnv& env) {
        demoData(env);
        if (!sql.isEmpty())
            env.exec(sql);
    };
}

// Defaults to the demo data and passes no operator, unlike the budget fixture in the header.
struct PathFixture : WindowFixture<Window> {
    explicit PathFixture(const Seed& seed = demoData) : WindowFixture(seed) {}

    // The window's adjustments panel, which every path and step verb acts on.
    Paths* p() const { return w->adjustments; }

    void choose(const QString& system)
    {
        // Scans the systems grid from its first data row for the code in the SysCode column, then
        // clicks that row's SysName cell. A code that is not listed fails the test.
        platform::FlexGrid* g = w->systems->MSFlexGrid1;
        for (int r = 1; r < g->rows(); ++r) {
            if (g->textMatrix(r, budget::BudgetSystemsPanel::SysCode) == system) {
                clickCell(g, r, budget::BudgetSystemsPanel::SysName);
                return;
            }
        }
        QFAIL(qPrintable(system));
    }
    void category(const QString& name)
    {
        // "-" sets index -1, which leaves no category chosen. A name not in the list also gives -1
        // from findText, so it clears the choice as well.
        p()->Combo15->setCurrentIndex(name == "-" ? -1 : p()->Combo15->findText(name));
    }
    // The user's steps, ";" apart: "system CODE", "click N", "add", "code X",
    // "name X", "upper X", "lower X", "remark X", "category X" ("-" none),
    // "save", "end", "delete", "no", "categories" (the category window
    // opened; it adds a category), "sysdelete" (删除体系), "sql X" (another
    // user's statement).
    void run(const QString& steps)
    {
        // Splits the script the same way as the dialog fixture, so blanks after the verb reach the
        // boxes unchanged.
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QString verb = step.section(' ', 0, 0);
            const QString arg = step.section(' ', 1);
            // A verb's position in this list is its index into Text7: "code" writes Text7[0] and
            // "remark" writes Text7[4]. editor() and state() read the boxes in the same order, and
            // state() treats Text7[0] as the code box.
            const QStringList boxes{"code", "name", "upper", "lower", "remark"};
            // The branches are tried in order, so "sql" runs its statement at once on the test's
            // own connection, between the user's steps, as another user's change would.
            if (verb == "system")
                choose(arg);
            else if (verb == "click")
                clickCell(p()->MSFlexGrid6, arg.toInt(), Paths::PathName);
            else if (verb == "add")
                p()->Command20[0]->click();
            else if (boxes.contains(verb))
                p()->Text7[boxes.indexOf(verb)]->setText(arg);
            else if (verb == "category")
                category(arg);
            else if (verb == "save")
                p()->Command20[1]->click();
            else if (verb == "end")
                p()->Command20[2]->click();
            else if (verb == "delete")
                p()->Command20[3]->click();
            else if (verb == "no")
                ui.answers.enqueue(platform::Answer::No);
            else if (verb == "sysdelete")
                w->systems->Command5->click();
            else if (verb == "sql")
                db::execute(arg);
            else if (kStepVerbs.contains(verb)) {
                // stepVerb has already recorded the failure when a node or post is missing, so run
                // stops here instead of driving the editor in a state the script did not expect.
                if (!stepVerb(verb, arg))
                    return;
            } else if (verb == "categories") {
                // The override is a local of this block and holds only while Command19 is clicked.
                // Its handler stores a category named 新类别, as a user would in the category window,
                // so the tab's category list can be checked after an addition.
                const shell::DialogOverride dialog(Dialog::windowName(), [](const shell::HandOver&) {
                    db::execute("INSERT INTO 预算调整科目类别 (科目类别) VALUES (?)", {QStringLiteral("新类别")});
                });
                p()->Command19->click();
            } else
                QFAIL(qPrintable(step));
        }
    }
    // Only verbs listed here reach stepVerb; a verb missing from this list reaches QFAIL instead.
    inline static const QStringList kStepVerbs{"sclick", "sadd", "ssave", "sdelete", "tree", "dbl", "dept", "post"};
    // The step editor's verbs: "sclick N", "sadd", "ssave", "sdelete",
    // "tree" (Command22), "dept CODE" (its node clicked), "post CODE" (the
    // post chosen), "dbl" (a double-click in the tree). False for a verb
    // that is none of them, or a node or post not offered (failed).
    bool stepVerb(const QString& verb, const QString& arg)
    {
        // Step rows are clicked on their StepPost column, so "sclick 2" selects the second step.
        if (verb == "sclick")
            clickCell(p()->MSFlexGrid5, arg.toInt(), Paths::StepPost);
        else if (verb == "sadd")
            p()->Command25[0]->click();
        else if (verb == "ssave")
            p()->Command25[1]->click();
        else if (verb == "sdelete")
            p()->Command25[2]->click();
        else if (verb == "tree")
            p()->Command22->click();
        else if (verb == "dbl")
            p()->TreeView1_DblClick();
        else if (verb == "dept") {
            // The tree's nodes are looked up by "$" followed by the department code, so "dept 12"
            // asks for "$12".
            QTreeWidgetItem* node = p()->TreeView1->node("$" + arg);
            if (!node) {
                // qFail is used instead of QFAIL, because QFAIL returns without a value and this
                // function must return a bool.
                QTest::qFail(qPrintable("no node " + arg), __FILE__, __LINE__);
                return false;
            }
            p()->TreeView1->selectNode(node);
            // The node is selected and its click handler is called directly, doing both things a
            // user's click does.
            p()->TreeView1_NodeClick(node);
        } else if (verb == "post") {
            // Post items read "CODE NAME", for example "G004 人事专员". Matching arg plus a blank at
            // the start keeps "G00" from matching G004 and "G1" from matching "G10".
            const int i = p()->Combo16->findText(arg + " ", Qt::MatchStartsWith);
            if (i < 0) {
                QTest::qFail(qPrintable("no post " + arg), __FILE__, __LINE__);
                return false;
            }
            p()->Combo16->setCurrentIndex(i);
        }
        // The return is true for every verb that does not fail, including one that none of the
        // branches handles.
        return true;
    }
    // The steps of a path stored: "number|department|post".
    QStringList steps(const QString& path = "TZ01") const
    {
        // Steps come ordered by number and then by ID, so two rows with the same number appear in
        // the order they were inserted. Each is written as "number|department|post", for example
        // "1|11|G002".
        QStringList out;
        QSqlQuery q = db::query("SELECT 审批序号, 部门编号, 岗位编号 FROM 预算调整审批路径 WHERE 审批路径编号 = ? "
                                "ORDER BY 审批序号, ID",
                                {path});
        while (q.next())
            out << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        return out;
    }
    // Caption of the step 新增, the step commands enabled, then the step
    // editor: number, department box, post chosen.
    QString stepState() const
    {
        // The 新增 caption reads 取消 while a new step is typed. For example, "新增 add save delete 1|11
        // 财务部|G002 财务经理" means: caption 新增, all three commands enabled, number 1, department box
        // "11 财务部", and post "G002 财务经理" chosen.
        QString t = p()->Command25[0]->text();
        if (p()->Command25[0]->isEnabled())
            t += " add";
        if (p()->Command25[1]->isEnabled())
            t += " save";
        if (p()->Command25[2]->isEnabled())
            t += " delete";
        return t + " " + p()->Text8[0]->text() + "|" + p()->Text8[1]->text() + "|" + p()->Combo16->currentText();
    }
    QStringList paths() const
    {
        // Goes through stored, so a Null remark or 终止日期 shows as "~". The column order is the one
        // kTZ01 follows.
        return stored("SELECT 审批路径编号, 审批路径名称, 上限, 下限, 说明, 设置日期, 体系编号, 科目类别, 终止日期 "
                      "FROM 预算调整审批路径设置 ORDER BY ID");
    }
    QString editor() const
    {
        // Joins the five Text7 boxes (code, name, upper, lower, remark) and then the category, for
        // example "TZ01|费用小额调整|10000.00|0.00|一万元以内|费用类". An empty category ends the text with "|".
        QStringList t;
        for (QLineEdit* b : p()->Text7)
            t << b->text();
        return t.join('|') + "|" + p()->Combo15->currentText();
    }
    // Caption of 新增, code box locked, 终止 and 删除 enabled.
    QString state() const
    {
        // For example, "新增 locked end delete" means a stored path is shown with its code box
        // read-only, and "取消 open" means a new path is being typed with 终止 and 删除 disabled.
        return p()->Command20[0]->text() + (p()->Text7[0]->isReadOnly() ? " locked" : " open")
               + (p()->Command20[2]->isEnabled() ? " end" : "") + (p()->Command20[3]->isEnabled() ? " delete" : "");
    }
};

// The demo data's one path as paths() lists it. The bounds show as stored numbers, and the
// trailing "~" is its Null 终止日期.
const QString kTZ01 = QStringLiteral("TZ01|费用小额调整|10000|0|一万元以内|2025-01-05|YS01|费用类|~");

} // namespace

// Each *_data slot adds rows, and QTest runs the slot of the same name without the suffix once per
// row, fetching the columns in order.
class TestAdjustmentPaths : public QObject {
    Q_OBJECT
private slots:
    void categoriesDialog_data()
    {
        QTest::addColumn<QStringList>("seed");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("state"); // caption, 删除 enabled, boxes

        // The seed rows use "~" for a Null 说明. Stored rows show it as "~" too, while the grid
        // lists it as an empty cell after the ID column.
        const QStringList two{"费用类|调整费用", "收入类|~"};
        const QStringList twoStored{"费用类|调整费用", "收入类|~"};
        const QStringList twoListed{"1|费用类|调整费用", "2|收入类|"};
        // The state "取消 ||" means the caption 取消, 删除 disabled, and both boxes empty: an empty
        // table opens in adding.
        QTest::newRow("empty table: a new one in empty boxes")
            << QStringList{} << "" << QStringList{} << QStringList{} << QStringList{} << "取消 ||";
        QTest::newRow("filled: the last row shown")
            << two << "" << QStringList{} << twoStored << twoListed << "新增 删除 |收入类|";
        QTest::newRow("确定 at once writes the last row unchanged")
            << two << "ok" << QStringList{} << twoStored << twoListed << "新增 删除 |收入类|";
        QTest::newRow("a row click fills the boxes")
            << two << "click 1" << QStringList{} << twoStored << twoListed << "新增 删除 |费用类|调整费用";
        QTest::newRow("新增 keeps the boxes")
            << two << "click 1;add" << QStringList{} << twoStored << twoListed << "取消 |费用类|调整费用";
        QTest::newRow("取消 shows the current row again")
            << two << "click 1;add;name x;add" << QStringList{} << twoStored << twoListed
            << "新增 删除 |费用类|调整费用";
        // A name already held is refused with the name as typed in front of the message, and
        // nothing is stored.
        QTest::newRow("a name held refused")
            << two << "add;name 费用类;ok" << QStringList{"费用类科目类别已经设置"} << twoStored << twoListed
            << "取消 |费用类|";
        QTest::newRow("an empty name refused")
            << two << "add;name ;ok" << QStringList{"请输入科目类别"} << twoStored << twoListed << "取消 ||";
        // The message repeats the typed name with its trailing blank, so the check compares names
        // in a way that ignores the blank while the text keeps it.
        QTest::newRow("a name held but for a trailing blank refused")
            << two << "add;name 费用类 ;ok" << QStringList{"费用类 科目类别已经设置"} << twoStored << twoListed
            << "取消 |费用类 |";
        // Names are stored as typed, but one that lists as a held one's
        // twin is refused.
        QTest::newRow("a name held but for a leading blank refused")
            << two << "add;name  费用类;ok" << QStringList{" 费用类科目类别已经设置"} << twoStored << twoListed
            << "取消 | 费用类|";
        // An empty 说明 is stored as Null ("~") and listed as an empty cell, and the new row is
        // listed as the third.
        QTest::newRow("added, an empty description as Null")
            << two << "add;name 成本类;remark ;ok" << QStringList{} << twoStored + QStringList{"成本类|~"}
            << twoListed + QStringList{"3|成本类|"} << "新增 删除 |成本类|";
        // A single quote in the name and in the 说明 is stored and listed exactly as typed.
        QTest::newRow("a quote in a name")
            << two << "add;name 费用'类;remark 它's;ok" << QStringList{} << twoStored + QStringList{"费用'类|它's"}
            << twoListed + QStringList{"3|费用'类|它's"} << "新增 删除 |费用'类|它's";
        // An edit goes without the empty-name and held-name checks an addition gets: the first row
        // is stored with an empty name, and the next case stores two rows named 收入类.
        QTest::newRow("edited to an empty name")
            << two << "click 1;name ;ok" << QStringList{} << QStringList{"|调整费用", "收入类|~"}
            << QStringList{"1||调整费用", "2|收入类|"} << "新增 删除 ||调整费用";
        QTest::newRow("edited to a name held")
            << two << "click 1;name 收入类;remark ;ok" << QStringList{} << QStringList{"收入类|~", "收入类|~"}
            << QStringList{"1|收入类|", "2|收入类|"} << "新增 删除 |收入类|";
        // Deleting the last row leaves the dialog adding, with the deleted row's text still in the
        // boxes.
        QTest::newRow("deleting the only row: adding, the boxes kept")
            << QStringList{"费用类|调整费用"} << "delete" << QStringList{"确认删除“费用类”科目类别?"} << QStringList{}
            << QStringList{} << "取消 |费用类|调整费用";
        // After B is deleted the list shows A and C numbered 1 and 2, while the boxes still hold
        // B's text.
        QTest::newRow("deleting one of three: renumbered, the boxes kept")
            << QStringList{"A|a", "B|b", "C|c"} << "click 2;delete" << QStringList{"确认删除“B”科目类别?"}
            << QStringList{"A|a", "C|c"} << QStringList{"1|A|a", "2|C|c"} << "新增 删除 |B|b";
        // The No is queued before 删除 asks, so the question is answered No and both rows stay.
        QTest::newRow("a delete declined")
            << two << "click 1;no;delete" << QStringList{"确认删除“费用类”科目类别?"} << twoStored << twoListed
            << "新增 删除 |费用类|调整费用";
    }
    // Every message in the dialog has no icon and a title other than 系统提示, unlike the plan
    // window's information box. The state text is the 新增 caption, " 删除" when Command4 is enabled,
    // then both boxes.
    void categoriesDialog()
    {
        QFETCH(QStringList, seed);
        QFETCH(QString, steps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(QString, state);
        DialogFixture f(categories(seed));
        f.run(steps);
        QCOMPARE(f.ui.texts(), messages);
        for (const ShownMessage& m : f.ui.messages) {
            QCOMPARE(m.icon, platform::Icon::None);
            QVERIFY(m.title != QStringLiteral("系统提示"));
        }
        QCOMPARE(::stored("SELECT 科目类别, 说明 FROM 预算调整科目类别 ORDER BY ID"), stored);
        QCOMPARE(cells(f.w->MSFlexGrid1, Dialog::ColRemark), listed);
        QCOMPARE(f.w->Command1->text() + (f.w->Command4->isEnabled() ? " 删除" : "") + " |" + f.w->Text1[0]->text()
                     + "|" + f.w->Text1[1]->text(),
                 state);
    }

    // The ID column shows each row's ID; the dialog looks right.
    void categoriesDialogLooks()
    {
        // The ID column of grid row 2, which holds 收入类, is compared with the ID the database gave
        // that row. The screenshot is saved under the given name.
        DialogFixture f(categories({"费用类|管理费用与销售费用的调整", "收入类|~"}));
        QCOMPARE(f.w->windowTitle(), QStringLiteral("预算调整科目类别设置"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, Dialog::ColId),
                 f.value("SELECT ID FROM 预算调整科目类别 WHERE 科目类别 = ?", {"收入类"}).toString());
        QVERIFY(cutCells(f.w->MSFlexGrid1).isEmpty());
        screenshot(f.w.get(), QStringLiteral("adjustment_categories"));
    }

    void paths_data()
    {
        // The statement runs after the demo data is loaded; "" leaves the demo data as it is.
        QTest::addColumn<QString>("prepare"); // SQL run on the demo data
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("editor");

        // The listed columns are row number, code, name, upper, lower, category, set date, end
        // date and remark. The demo bounds are listed with two decimals.
        const QString tz01Listed = "1|TZ01|费用小额调整|10000.00|0.00|费用类|2025-01-05||一万元以内";
        const QString tz01Editor = "TZ01|费用小额调整|10000.00|0.00|一万元以内|费用类";
        QTest::newRow("the first path shown")
            << "" << "system YS01" << QStringList{} << QStringList{kTZ01} << QStringList{tz01Listed}
            << "新增 locked end delete" << tz01Editor;
        // Choosing a system that has no paths enters adding with the previous editor text left in
        // the boxes. Its list is empty, and TZ01 stays stored under YS01.
        QTest::newRow("a system without paths: adding, the editor kept")
            << "" << "system YS01;system YS02" << QStringList{} << QStringList{kTZ01} << QStringList{}
            << "取消 open" << tz01Editor;
        // The checks come in the order code, name, category, and then uniqueness. TZ01 is held by
        // YS01 and is still refused in YS02, so the uniqueness check covers every system.
        QTest::newRow("the four checks in order; a code another system holds")
            << "" << "system YS02;save;code TZ01;save;name 新路径;save;category 费用类;save"
            << QStringList{"请输入审批路径编号", "请输入审批路径名称", "请输入调整科目类别",
                           "TZ01 已经存在，请输入新的路径编号"}
            << QStringList{kTZ01} << QStringList{} << "取消 open" << "TZ01|新路径|0|0||费用类";
        // The upper bound typed as "12.50" is stored as the number 12.5 but listed as typed. The
        // new path's list numbering starts at 1 within YS02.
        QTest::newRow("added: amounts stored as numbers, listed as typed")
            << "" << "system YS02;code P9;name 新路径;upper 12.50;lower 0;category 全部科目;save"
            << QStringList{}
            << QStringList{kTZ01, "P9|新路径|12.5|0|~|" + today() + "|YS02|全部科目|~"}
            << QStringList{"1|P9|新路径|12.50|0|全部科目|||"} << "新增 open end delete"
            << "P9|新路径|12.50|0||全部科目";
        // The bounds go through the one number rule: refused by name,
        // nothing stored.
        const auto refused = [](const char* upper, const char* lower, const char* message) {
            // %.20s keeps the row name short when the upper bound is the 400-digit one. Each
            // refused case stores nothing and leaves the typed values in the editor.
            QTest::addRow("refused: 上限 %.20s, 下限 %s", upper, lower)
                << "" << QStringLiteral("system YS02;code P9;name 新路径;upper %1;lower %2;category 费用类;save")
                              .arg(QString::fromUtf8(upper), QString::fromUtf8(lower))
                << QStringList{QString::fromUtf8(message)} << QStringList{kTZ01} << QStringList{} << "取消 open"
                << QStringLiteral("P9|新路径|%1|%2||费用类").arg(QString::fromUtf8(upper), QString::fromUtf8(lower));
        };
        refused("12abc", "0", "上限必须是数字！");
        // An exponent, NaN, a lone minus and trailing letters are all refused as not numbers, so
        // only plain decimal text passes the number rule.
        refused("1e5", "0", "上限必须是数字！");
        refused("NaN", "0", "上限必须是数字！");
        // 400 nines make a number the range check refuses. The array is static so that its data
        // outlives the lambda call that formats the row.
        static const QByteArray manyNines(400, '9');
        refused(manyNines.constData(), "0", "上限超出允许的范围！");
        refused("100", "500", "下限不能大于上限！");
        // -5 is greater than -100, so this lower bound lies above the upper one even though both
        // are negative.
        refused("-100", "-5", "下限不能大于上限！");
        refused("-", "0", "上限必须是数字！");
        // A profit adjustment may be a cut: its band may lie below zero.
        QTest::newRow("a band below zero")
            << "" << "system YS02;code P9;name 削减;upper 0;lower -10000;category 费用类;save" << QStringList{}
            << QStringList{kTZ01, "P9|削减|0|-10000|~|" + today() + "|YS02|费用类|~"}
            << QStringList{"1|P9|削减|0|-10000|费用类|||"} << "新增 open end delete" << "P9|削减|0|-10000||费用类";
        // A negative 下限 stored by another program passes the checks on save and is kept unchanged,
        // while the 说明 is updated.
        QTest::newRow("a 下限 below zero another program stored, saved for its 说明")
            << "UPDATE 预算调整审批路径设置 SET 下限 = -500" << "system YS01;remark 新说明;save" << QStringList{}
            << QStringList{"TZ01|费用小额调整|10000|-500|新说明|2025-01-05|YS01|费用类|~"}
            << QStringList{"1|TZ01|费用小额调整|10000.00|-500.00|费用类|2025-01-05||新说明"} << "新增 locked end delete"
            << "TZ01|费用小额调整|10000.00|-500.00|新说明|费用类";
        // The box shows the bound as its column holds it, so a save for
        // another field writes it back unchanged, not rounded to cents.
        QTest::newRow("a 上限 of more places another program stored, saved for its 说明")
            << "UPDATE 预算调整审批路径设置 SET 上限 = 12.345" << "system YS01;remark 新说明;save" << QStringList{}
            << QStringList{"TZ01|费用小额调整|12.345|0|新说明|2025-01-05|YS01|费用类|~"}
            << QStringList{"1|TZ01|费用小额调整|12.345|0.00|费用类|2025-01-05||新说明"} << "新增 locked end delete"
            << "TZ01|费用小额调整|12.345|0.00|新说明|费用类";
        // A code with a leading blank is stored with the blank, so " TZ01" does not collide with
        // TZ01.
        QTest::newRow("a code held but for a leading blank is another code")
            << "" << "system YS02;code  TZ01;name 新路径;category 费用类;save" << QStringList{}
            << QStringList{kTZ01, " TZ01|新路径|0|0|~|" + today() + "|YS02|费用类|~"}
            << QStringList{"1| TZ01|新路径|0|0|费用类|||"} << "新增 open end delete" << " TZ01|新路径|0|0||费用类";
        // Codes and names made of blanks pass the empty checks and are stored as typed.
        QTest::newRow("a code and name of blanks")
            << "" << "system YS02;code  ;name  ;upper 5;lower 1;remark 说明;category 费用类;save" << QStringList{}
            << QStringList{kTZ01, " | |5|1|说明|" + today() + "|YS02|费用类|~"}
            << QStringList{"1| | |5|1|费用类|||说明"} << "新增 open end delete" << " | |5|1|说明|费用类";
        // After the insert, the shown path counts as stored: the second 保存 updates the name, and
        // the code stays P9 although the box reads QQ.
        QTest::newRow("a second 保存 after an insert updates it, the code unchanged")
            << "" << "system YS02;code P9;name 新路径;category 费用类;save;code QQ;name 改名;save" << QStringList{}
            << QStringList{kTZ01, "P9|改名|0|0|~|" + today() + "|YS02|费用类|~"}
            << QStringList{"1|P9|改名|0|0|费用类|||"} << "新增 open end delete" << "QQ|改名|0|0||费用类";
        // When a stored path is edited, the code box text is ignored on save; the name, bounds,
        // remark and category are written.
        QTest::newRow("edited: no code written")
            << "" << "system YS01;code ZZ;name 改名;upper 2;remark ;category 收入类;save" << QStringList{}
            << QStringList{"TZ01|改名|2|0|~|2025-01-05|YS01|收入类|~"}
            << QStringList{"1|TZ01|改名|2|0.00|收入类|2025-01-05||"} << "新增 locked end delete"
            << "ZZ|改名|2|0.00||收入类";
        QTest::newRow("edited: an empty name refused")
            << "" << "system YS01;name ;save" << QStringList{"请输入审批路径名称"} << QStringList{kTZ01}
            << QStringList{tz01Listed} << "新增 locked end delete" << "TZ01||10000.00|0.00|一万元以内|费用类";
        // The stored category is not in the list, so no category is chosen and the save stops at
        // the category check, leaving the row unchanged.
        QTest::newRow("a category gone: none chosen, the save refused")
            << "UPDATE 预算调整审批路径设置 SET 科目类别 = '旧类别'" << "system YS01;save"
            << QStringList{"请输入调整科目类别"}
            << QStringList{"TZ01|费用小额调整|10000|0|一万元以内|2025-01-05|YS01|旧类别|~"}
            << QStringList{"1|TZ01|费用小额调整|10000.00|0.00|旧类别|2025-01-05||一万元以内"}
            << "新增 locked end delete" << "TZ01|费用小额调整|10000.00|0.00|一万元以内|";
        // Each confirmed 终止 writes today's date, so the second one overwrites the 2020 date that
        // was prepared before.
        QTest::newRow("终止 twice: today's date replaces the first")
            << "UPDATE 预算调整审批路径设置 SET 终止日期 = '2020-01-01'" << "system YS01;end;end"
            << QStringList{"确认要终止TZ01号审批路径设置？", "确认要终止TZ01号审批路径设置？"}
            << QStringList{"TZ01|费用小额调整|10000|0|一万元以内|2025-01-05|YS01|费用类|" + today()}
            << QStringList{"1|TZ01|费用小额调整|10000.00|0.00|费用类|2025-01-05|" + today() + "|一万元以内"}
            << "新增 locked end delete" << tz01Editor;
        QTest::newRow("终止 declined")
            << "" << "system YS01;no;end" << QStringList{"确认要终止TZ01号审批路径设置？"} << QStringList{kTZ01}
            << QStringList{tz01Listed} << "新增 locked end delete" << tz01Editor;
        // With its only path deleted, the tab enters adding with the boxes emptied, bounds at 0,
        // and the category kept.
        QTest::newRow("deleting the only path: adding, 终止 and 删除 disabled")
            << "" << "system YS01;delete" << QStringList{"确认要删除TZ01号审批路径设置？"} << QStringList{}
            << QStringList{} << "取消 open" << "||0|0||费用类";
        QTest::newRow("deleting one of two: renumbered, the next one shown")
            << "INSERT INTO 预算调整审批路径设置 (审批路径编号, 审批路径名称, 上限, 下限, 设置日期, 体系编号, 科目类别) "
               "VALUES ('TZ02', '大额调整', 50000, 10000, '2025-01-06', 'YS01', '全部科目')"
            << "system YS01;delete"
            << QStringList{"确认要删除TZ01号审批路径设置？"}
            << QStringList{"TZ02|大额调整|50000|10000|~|2025-01-06|YS01|全部科目|~"}
            << QStringList{"1|TZ02|大额调整|50000.00|10000.00|全部科目|2025-01-06||"} << "新增 locked end delete"
            << "TZ02|大额调整|50000.00|10000.00||全部科目";
        // 删除 while a new path is typed deletes TZ01, the path that was shown before 新增.
        QTest::newRow("删除 while adding deletes the path shown before")
            << "" << "system YS01;add;delete" << QStringList{"确认要删除TZ01号审批路径设置？"} << QStringList{}
            << QStringList{} << "取消 open" << "||0|0||费用类";
        QTest::newRow("新增 empties the editor, the category kept; 取消 shows the path again")
            << "" << "system YS01;add" << QStringList{} << QStringList{kTZ01} << QStringList{tz01Listed}
            << "取消 open end delete" << "||0|0||费用类";
        QTest::newRow("取消")
            << "" << "system YS01;add;name x;add" << QStringList{} << QStringList{kTZ01} << QStringList{tz01Listed}
            << "新增 locked end delete" << tz01Editor;
        // After the category window the list is read again with none chosen, so the following save
        // is refused at the category check.
        QTest::newRow("after the category window none is chosen")
            << "" << "system YS01;categories;save" << QStringList{"请输入调整科目类别"} << QStringList{kTZ01}
            << QStringList{tz01Listed} << "新增 locked end delete" << "TZ01|费用小额调整|10000.00|0.00|一万元以内|";
    }
    void paths()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, steps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(QString, state);
        QFETCH(QString, editor);
        PathFixture f(demoDataAnd(prepare));
        f.run(steps);
        QCOMPARE(f.ui.texts(), messages);
        // Every message on this tab, question or refusal, carries no icon.
        for (const ShownMessage& m : f.ui.messages)
            QCOMPARE(m.icon, platform::Icon::None);
        QCOMPARE(f.paths(), stored);
        QCOMPARE(cells(f.p()->MSFlexGrid6, Paths::PathRemark), listed);
        QCOMPARE(f.state(), state);
        QCOMPARE(f.editor(), editor);
        // A path's steps stay while the path does, and go with it.
        const bool kept = f.count("SELECT ID FROM 预算调整审批路径设置 WHERE 审批路径编号 = 'TZ01'") == 1;
        // The demo data gives TZ01 two steps. They must still be there while the path exists, and
        // must be gone with it.
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径 WHERE 审批路径编号 = 'TZ01'"), kept ? 2 : 0);
    }

    // Without paths the steps are emptied and their commands disabled.
    void aSystemWithoutPathsHasNoSteps()
    {
        PathFixture f;
        f.run("system YS02");
        // One row means only the header is left in the step grid.
        QCOMPARE(f.p()->MSFlexGrid5->rows(), 1);
        for (QPushButton* b : f.p()->Command25)
            QVERIFY(!b->isEnabled());
        // 保存 after 取消 on an empty list writes nothing.
        f.run("add;code P1;name n;category 费用类;save");
        // The first "add" while already adding acts as 取消. The save that follows therefore writes
        // nothing and shows no message, and the caption goes back to 新增.
        QCOMPARE(f.ui.texts(), QStringList{});
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径设置"), 1);
        QCOMPARE(f.p()->Command20[0]->text(), QStringLiteral("新增"));
    }

    // The steps listed are those of the path shown, by number: none while a
    // system has no path, none of another path once a new one is stored.
    void stepsOfThePathShown()
    {
        PathFixture f;
        f.run("system YS01");
        // Department and post are listed by name here, read from the stored codes.
        QCOMPARE(cells(f.p()->MSFlexGrid5, Paths::StepPost), QStringList({"1|财务部|财务经理", "2|公司总部|总经理"}));
        f.run("add");
        // While a new path is typed, the list still shows TZ01's two steps, so the grid has three
        // rows counting the header.
        QCOMPARE(f.p()->MSFlexGrid5->rows(), 3);
        f.run("code P9;name 新路径;save");
        // Once P9 is saved it is the path shown, and its empty step list replaces TZ01's.
        QCOMPARE(f.p()->MSFlexGrid5->rows(), 1);
        f.run("click 1");
        QCOMPARE(f.p()->MSFlexGrid5->rows(), 3);
        f.run("system YS02");
        QCOMPARE(f.p()->MSFlexGrid5->rows(), 1);
    }

    // The step editor of the path shown: add, change and delete, with the
    // later steps lowered; its refusals; steps whose department or post is
    // gone or ended.
    void steps_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("state");

        // The demo steps of TZ01 as steps() gives them, with department and post codes.
        const QStringList two{"1|11|G002", "2|1|G001"};
        const QStringList twoListed{"1|财务部|财务经理", "2|公司总部|总经理"};
        const QString third = "INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) "
                              "VALUES ('TZ01', 3, '12', 'G004')";
        QTest::newRow("the first step shown")
            << "" << "system YS01" << QStringList{} << two << twoListed << "新增 add save delete 1|11 财务部|G002 财务经理";
        // The new step gets number 3, one more than the steps listed. Its department cell keeps
        // the picked node's text "12 行政人事部", while rows read from the database show the bare name.
        QTest::newRow("a new step: number steps + 1, its department as picked")
            << "" << "system YS01;sadd;tree;dept 12;post G004;ssave" << QStringList{}
            << QStringList{"1|11|G002", "2|1|G001", "3|12|G004"}
            << QStringList{"1|财务部|财务经理", "2|公司总部|总经理", "3|12 行政人事部|人事专员"}
            << "新增 add save 3|12 行政人事部|G004 人事专员";
        QTest::newRow("新增 empties department and post choice")
            << "" << "system YS01;sadd" << QStringList{} << two << twoListed << "取消 add save 3||";
        QTest::newRow("取消 shows the current step again")
            << "" << "system YS01;sclick 2;sadd;sadd" << QStringList{} << two << twoListed
            << "新增 add save delete 2|1 公司总部|G001 总经理";
        // A save with no department gives the department message. After a department is picked,
        // the next save gives the post message, and the editor keeps the department.
        QTest::newRow("the two messages, in order")
            << "" << "system YS01;sadd;ssave;tree;dept 1101;ssave" << QStringList{"请选择审批部门", "请选择审批岗位"}
            << two << twoListed << "取消 add save 3|1101 会计核算组|";
        QTest::newRow("an update writes department and post")
            << "" << "system YS01;sclick 2;tree;dept 12;post G004;ssave" << QStringList{}
            << QStringList{"1|11|G002", "2|12|G004"} << QStringList{"1|财务部|财务经理", "2|12 行政人事部|人事专员"}
            << "新增 add save delete 2|12 行政人事部|G004 人事专员";
        // Step 3 is lowered to 2 after step 2 is deleted, and the editor then shows the step that
        // now holds number 2.
        QTest::newRow("deleting step 2 of three lowers step 3")
            << third << "system YS01;sclick 2;sdelete" << QStringList{"确认要删除第2审批环节?"}
            << QStringList{"1|11|G002", "2|12|G004"} << QStringList{"1|财务部|财务经理", "2|行政人事部|人事专员"}
            << "新增 add save delete 2|12 行政人事部|G004 人事专员";
        QTest::newRow("deleting the last step shows the one before")
            << "" << "system YS01;sclick 2;sdelete" << QStringList{"确认要删除第2审批环节?"}
            << QStringList{"1|11|G002"} << QStringList{"1|财务部|财务经理"}
            << "新增 add save delete 1|11 财务部|G002 财务经理";
        QTest::newRow("deleting the only step: adding, number 1")
            << "DELETE FROM 预算调整审批路径 WHERE 审批序号 = 2" << "system YS01;sdelete"
            << QStringList{"确认要删除第1审批环节?"} << QStringList{} << QStringList{} << "取消 add save 1||";
        QTest::newRow("a delete declined")
            << "" << "system YS01;no;sdelete" << QStringList{"确认要删除第1审批环节?"} << two << twoListed
            << "新增 add save delete 1|11 财务部|G002 财务经理";
        // Department 22 offers no post that has not ended, so nothing can be chosen and the save
        // is refused at the post check.
        QTest::newRow("a department with no live post")
            << "" << "system YS01;sadd;tree;dept 22;ssave" << QStringList{"请选择审批岗位"} << two << twoListed
            << "取消 add save 3|22 滨江大厦管理处|";
        // A stored step whose post has ended shows no post chosen, so saving it unchanged is
        // refused.
        QTest::newRow("a step whose post has ended: refused unchanged")
            << "UPDATE 岗位信息new SET 终止日期 = '2020-01-01' WHERE 岗位代号 = 'G002'" << "system YS01;ssave"
            << QStringList{"请选择审批岗位"} << two << twoListed << "新增 add save delete 1|11 财务部|";
        QTest::newRow("a step whose department has ended: no posts, refused")
            << "UPDATE 职能部门new SET 终止日期 = '2020-01-01' WHERE 职能部门编号 = '11'" << "system YS01;ssave"
            << QStringList{"请选择审批岗位"} << two << twoListed << "新增 add save delete 1|财务部|";
        // With department 11 gone, its step is neither listed nor counted, so a new step is
        // numbered 2 although two steps are stored.
        QTest::newRow("a step whose department row is gone: not listed, not counted")
            << "DELETE FROM 职能部门new WHERE 职能部门编号 = '11'" << "system YS01;sadd" << QStringList{} << two
            << QStringList{"1|公司总部|总经理"} << "取消 add save 2||";
        QTest::newRow("a new path: its empty list, the first step numbered 1")
            << "" << "system YS01;add;code P9;name 新路径;save;tree;dept 12;post G004;ssave" << QStringList{} << two
            << QStringList{"1|12 行政人事部|人事专员"} << "新增 add save 1|12 行政人事部|G004 人事专员";
        // A new path given the deleted TZ01's code starts with an empty list, because the deleted
        // path's steps went with it.
        QTest::newRow("a new path with a deleted path's code starts with no steps")
            << "" << "system YS01;delete;code TZ01;name 又一个;save" << QStringList{"确认要删除TZ01号审批路径设置？"}
            << QStringList{} << QStringList{} << "取消 add save 1||";
    }

    void steps()
    {
        QFETCH(QString, seed);
        QFETCH(QString, steps);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(QString, state);
        PathFixture f(demoDataAnd(seed));
        f.run(steps);
        QCOMPARE(f.ui.texts(), messages);
        QCOMPARE(f.steps(), stored);
        QCOMPARE(cells(f.p()->MSFlexGrid5, Paths::StepPost), listed);
        QCOMPARE(f.stepState(), state);
        // Only this row also checks that the step was filed under P9 and not TZ01.
        if (QString(QTest::currentDataTag()) == "a new path: its empty list, the first step numbered 1")
            QCOMPARE(f.steps("P9"), QStringList{"1|12|G004"});
    }

    // A path never takes over steps: none of a deleted path of its code, of a
    // deleted system's path, or left by an older program; and no step is
    // filed under a path another user deleted, nor at a number another user
    // took since the list was read (the stale box, the paths and steps read
    // again).
    void stepsBelongToTheirPath_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("stored"); // the path's steps
        QTest::addColumn<QStringList>("listed");

        // The stale-record box text; every outside change in these cases is expected to produce
        // exactly this one message.
        const QString stale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
        const QString newTZ01 = "code TZ01;name 又一个;category 费用类;save";
        QTest::newRow("the code of a path deleted on the tab")
            << "" << "system YS01;delete;" + newTZ01 << QStringList{"确认要删除TZ01号审批路径设置？"} << "TZ01"
            << QStringList{} << QStringList{};
        QTest::newRow("the code of a deleted system's path, in another system")
            << "" << "system YS01;sysdelete;system YS02;" + newTZ01 << QStringList{} << "TZ01" << QStringList{}
            << QStringList{};
        QTest::newRow("a code whose steps an older program left")
            << "INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('P9', 1, '11', 'G002')"
            << "system YS02;code P9;name 新路径;category 费用类;save" << QStringList{} << "P9" << QStringList{}
            << QStringList{};
        // Both tables are emptied from outside after the step is picked, so the save finds no path
        // to file the step under.
        QTest::newRow("a step added after another user deleted the path")
            << "" << "system YS01;sadd;tree;dept 12;post G004;"
                     "sql DELETE FROM 预算调整审批路径设置;sql DELETE FROM 预算调整审批路径;ssave"
            << QStringList{stale} << "TZ01" << QStringList{} << QStringList{};
        // Another user's step already holds number 3. The save is refused, and the list is read
        // again to show that step.
        QTest::newRow("a step added at a number another user took")
            << "" << "system YS01;sadd;tree;dept 12;post G004;"
                     "sql INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 3, '1101', 'G003');"
                     "ssave"
            << QStringList{stale} << "TZ01" << QStringList{"1|11|G002", "2|1|G001", "3|1101|G003"}
            << QStringList{"1|财务部|财务经理", "2|公司总部|总经理", "3|会计核算组|会计"};
        // After the stale box, the second save files the new step at number 4, after the other
        // user's step.
        QTest::newRow("then added after it")
            << "" << "system YS01;sadd;tree;dept 12;post G004;"
                     "sql INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 3, '1101', 'G003');"
                     "ssave;ssave"
            << QStringList{stale} << "TZ01" << QStringList{"1|11|G002", "2|1|G001", "3|1101|G003", "4|12|G004"}
            << QStringList{"1|财务部|财务经理", "2|公司总部|总经理", "3|会计核算组|会计", "4|12 行政人事部|人事专员"};
        // The steps stay stored because only the path row was deleted. The list comes back empty,
        // because the paths were read again and TZ01 is no longer among them.
        QTest::newRow("a step edited after another user deleted the path")
            << "" << "system YS01;sclick 2;tree;dept 12;post G004;sql DELETE FROM 预算调整审批路径设置;ssave"
            << QStringList{stale} << "TZ01" << QStringList{"1|11|G002", "2|1|G001"} << QStringList{};
    }
    void stepsBelongToTheirPath()
    {
        QFETCH(QString, seed);
        QFETCH(QString, steps);
        QFETCH(QStringList, messages);
        QFETCH(QString, path);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        PathFixture f(demoDataAnd(seed));
        f.run(steps);
        QCOMPARE(f.ui.texts(), messages);
        QCOMPARE(f.steps(path), stored);
        QCOMPARE(cells(f.p()->MSFlexGrid5, Paths::StepPost), listed);
    }

    // A new step refused because another copy of the program stored a step
    // at its number stays new: the steps read again, the number after them,
    // the department and post as picked (or picked again); 保存 then adds
    // it there and the other user's step is left as it is.
    void aNewStepStaysNewAfterTheStaleBox_data()
    {
        QTest::addColumn<QString>("seed");
        QTest::addColumn<QString>("before"); // up to the refused 保存
        QTest::addColumn<int>("taken");      // the number the other user takes
        QTest::addColumn<QString>("state");  // after the stale box
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");

        // Emptying the steps gives a path with none, so the new step is first offered number 1 and
        // the other user then takes 1.
        const QString none = "DELETE FROM 预算调整审批路径";
        const QString pick = "tree;dept 12;post G004";
        // After the stale box the new step is renumbered to 2 and keeps the picked department and
        // post, so a plain 保存 adds it.
        QTest::newRow("a path without steps, saved again")
            << none << "system YS01;" + pick << 1 << "取消 add save 2|12 行政人事部|G004 人事专员" << "ssave"
            << QStringList{"1|1101|G003", "2|12|G004"} << QStringList{"1|会计核算组|会计", "2|12 行政人事部|人事专员"};
        QTest::newRow("a path without steps, picked again")
            << none << "system YS01;" + pick << 1 << "取消 add save 2|12 行政人事部|G004 人事专员" << pick + ";ssave"
            << QStringList{"1|1101|G003", "2|12|G004"} << QStringList{"1|会计核算组|会计", "2|12 行政人事部|人事专员"};
        QTest::newRow("a path with steps")
            << "" << "system YS01;sadd;" + pick << 3 << "取消 add save 4|12 行政人事部|G004 人事专员" << "ssave"
            << QStringList{"1|11|G002", "2|1|G001", "3|1101|G003", "4|12|G004"}
            << QStringList{"1|财务部|财务经理", "2|公司总部|总经理", "3|会计核算组|会计", "4|12 行政人事部|人事专员"};
    }
    void aNewStepStaysNewAfterTheStaleBox()
    {
        QFETCH(QString, seed);
        QFETCH(QString, before);
        QFETCH(int, taken);
        QFETCH(QString, state);
        QFETCH(QString, after);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        PathFixture f(demoDataAnd(seed));
        f.run(before);
        // The insert comes through a separate OtherUser object opened on the test's own database
        // file, after the step is picked and before 保存.
        OtherUser other(f.env.databaseFile());
        other.exec("INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', ?, '1101', 'G003')",
                   {taken});
        f.run("ssave");
        const QStringList staleBox{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")};
        // The texts are compared as the whole list, and again after the later steps, so the second
        // save must add no further message.
        QCOMPARE(f.ui.texts(), staleBox);
        QCOMPARE(f.stepState(), state);
        f.run(after);
        QCOMPARE(f.ui.texts(), staleBox);
        QCOMPARE(f.steps(), stored);
        QCOMPARE(cells(f.p()->MSFlexGrid5, Paths::StepPost), listed);
    }

    // A path added after another user renamed or deleted the system shown:
    // the stale box, nothing stored, the systems read again and the system
    // shown as it now stands, or none.
    void aPathOfASystemChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("header"); // 体系编号 shown afterwards
        QTest::addColumn<qint64>("shown");   // the system every tab acts on
        // Renaming the code keeps system ID 2, which stays shown with its new code. Deleting it
        // leaves no system, with ID 0 and an empty header.
        QTest::newRow("renamed") << "UPDATE 预算体系索引 SET 体系编号 = 'YS12' WHERE 体系编号 = 'YS02'" << "YS12"
                                 << qint64(2);
        QTest::newRow("deleted") << "DELETE FROM 预算体系索引 WHERE 体系编号 = 'YS02'" << "" << qint64(0);
    }
    void aPathOfASystemChangedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(QString, header);
        QFETCH(qint64, shown);
        PathFixture f;
        // The path is typed up to, but not including, 保存, so that the change lands between typing
        // and saving.
        f.run("system YS02;code P9;name 新路径;category 费用类");
        f.exec(change);
        f.run("save");
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径设置 WHERE 审批路径编号 = 'P9'"), 0);
        // Text2[14] is the header box that shows the 体系编号 of the system the tab works on.
        QCOMPARE(f.p()->Text2[14]->text(), header);
        QCOMPARE(qint64(f.w->CurrentSystemId()), shown);
    }

    // The posts are read again at each department shown: a post renamed or
    // added meanwhile is offered as it now stands; the same posts again are
    // offered with none chosen, and the one then chosen is saved.
    void postsReadAgain()
    {
        PathFixture f;
        f.run("system YS01;sadd;tree;dept 12");
        // Department 12 offers its one post as "code name".
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList{"G004 人事专员"});
        db::execute("UPDATE 岗位信息new SET 岗位名称 = ? WHERE 岗位代号 = ?", {"人事主管", "G004"});
        // Clicking the same department again reads its posts again, so the renamed post shows its
        // new name.
        f.run("dept 12");
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList{"G004 人事主管"});
        addPost(f.env, {.code = "G009", .name = "档案员", .department = "12", .start = "2015-01-01"});
        f.run("dept 12");
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList({"G004 人事主管", "G009 档案员"}));
        // Posts read again are offered with none chosen.
        QCOMPARE(f.p()->Combo16->currentIndex(), -1);
        // A post chosen before the department is clicked again is dropped: the new read leaves the
        // choice at -1.
        f.run("post G009;dept 12");
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList({"G004 人事主管", "G009 档案员"}));
        QCOMPARE(f.p()->Combo16->currentIndex(), -1);
        f.run("post G009;ssave");
        QCOMPARE(f.steps(), QStringList({"1|11|G002", "2|1|G001", "3|12|G009"}));
        // Clicking stored step 1 loads department 11's posts and chooses the step's post G002.
        f.run("sclick 1");
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList{"G002 财务经理"});
        QCOMPARE(f.p()->Combo16->currentText(), QStringLiteral("G002 财务经理"));
    }

    // A step shown offers its department's posts as last read; the paths
    // read again (the system chosen again) or a click on the department
    // read them anew, so a post renamed meanwhile then shows its new name.
    void postsOfAStepShownUntilReadAgain()
    {
        PathFixture f;
        f.run("system YS01;sclick 1");
        QCOMPARE(f.p()->Combo16->currentText(), QStringLiteral("G002 财务经理"));
        db::execute("UPDATE 岗位信息new SET 岗位名称 = ? WHERE 岗位代号 = ?", {"财务总监", "G002"});
        // Moving between steps does not read the posts again, so step 1 still shows the name read
        // before the rename.
        f.run("sclick 2;sclick 1");
        QCOMPARE(f.p()->Combo16->currentText(), QStringLiteral("G002 财务经理"));
        // Choosing the system again reads the paths again, and step 1 now shows the renamed post.
        f.run("system YS01;sclick 1");
        QCOMPARE(f.p()->Combo16->currentText(), QStringLiteral("G002 财务总监"));
        db::execute("UPDATE 岗位信息new SET 岗位名称 = ? WHERE 岗位代号 = ?", {"财务经理", "G002"});
        // After the rename back, a click on node 11 reads its posts anew, and step 1 then shows
        // the restored name.
        f.run("dept 11;sclick 2;sclick 1");
        QCOMPARE(f.p()->Combo16->currentText(), QStringLiteral("G002 财务经理"));
        QCOMPARE(f.ui.texts(), QStringList{});
    }

    // While a new path is typed, or none is listed, the step commands are
    // disabled: a step is filed under a stored path only.
    void stepCommandsFollowThePathEditor()
    {
        PathFixture f;
        f.run("system YS01;add");
        QCOMPARE(f.stepState().section(' ', 0, 0), QStringLiteral("新增"));
        for (QPushButton* b : f.p()->Command25)
            QVERIFY(!b->isEnabled());
        // The handlers are called directly, bypassing the disabled buttons, and must still neither
        // write nor ask.
        f.p()->Command25_Click(1);
        f.p()->Command25_Click(2);
        QCOMPARE(f.steps(), QStringList({"1|11|G002", "2|1|G001"}));
        QCOMPARE(f.ui.texts(), QStringList{});
        // A second "add" cancels the new path, so TZ01 and its first step come back with every
        // step command enabled.
        f.run("add");
        QCOMPARE(f.stepState(), QStringLiteral("新增 add save delete 1|11 财务部|G002 财务经理"));
    }

    // A failure while the later steps are lowered leaves every step, and
    // the list as it was.
    void aFailedDeleteLeavesTheSteps()
    {
        PathFixture f([](TestEnv& env) {
            demoData(env);
            // The trigger aborts any UPDATE on the steps table. Deleting step 1 therefore fails
            // when step 2 would be lowered to 1.
            env.exec("CREATE TRIGGER no_renumbering BEFORE UPDATE ON 预算调整审批路径 BEGIN "
                     "SELECT RAISE(ABORT, 'renumbering refused'); END");
        });
        f.run("system YS01;sdelete");
        // The first message is the delete question and the second is the error box titled 系统提示,
        // which carries the trigger's text.
        QCOMPARE(f.ui.messages.size(), 2);
        QCOMPARE(f.ui.messages[1].title, QStringLiteral("系统提示"));
        QVERIFY(f.ui.messages[1].text.contains("renumbering refused"));
        // Step 1 is still stored, so the delete and the lowering of later steps are undone
        // together.
        QCOMPARE(f.steps(), QStringList({"1|11|G002", "2|1|G001"}));
        QCOMPARE(cells(f.p()->MSFlexGrid5, Paths::StepPost), QStringList({"1|财务部|财务经理", "2|公司总部|总经理"}));
    }

    // The tree: hidden at open, Command22 toggles it and selects the node the
    // department box names; a pick leaves it open, a double-click hides it.
    // A department with two superior rows of the same latest date is shown once.
    void departmentTree()
    {
        PathFixture f([](TestEnv& env) {
            demoData(env);
            // Adds a second superior row for department 12, under 11, as the fixture's comment on
            // this test describes.
            addSuperior(env, {"12", "11"});
        });
        QStringList texts;
        for (QTreeWidgetItem* n : f.p()->TreeView1->nodesInOrder())
            texts << n->text(0);
        // Department 12 appears only once in the tree, despite its two superior rows.
        QCOMPARE(texts.count("12 行政人事部"), 1);
        QCOMPARE(texts.first(), QStringLiteral("1 公司总部"));
        QVERIFY(f.p()->TreeView1->isHidden());
        f.run("system YS01;tree");
        QVERIFY(!f.p()->TreeView1->isHidden());
        // Opening the tree selects the node named in the department box of the step shown.
        QCOMPARE(f.p()->TreeView1->selectedNode()->text(0), QStringLiteral("11 财务部"));
        f.run("dept 12");
        QVERIFY(!f.p()->TreeView1->isHidden());
        QCOMPARE(itemTexts(f.p()->Combo16), QStringList{"G004 人事专员"});
        QCOMPARE(f.p()->Combo16->currentIndex(), -1);
        f.run("dbl");
        QVERIFY(f.p()->TreeView1->isHidden());
        // Two clicks on Command22 open the tree and hide it again.
        f.run("tree;tree");
        QVERIFY(f.p()->TreeView1->isHidden());
    }

    // The category list: 全部科目 first, then the categories as added; none chosen.
    void categoryList()
    {
        PathFixture f;
        // 全部科目 leads the list ahead of the stored categories, and nothing is chosen when the
        // window opens.
        QCOMPARE(itemTexts(f.p()->Combo15), QStringList({"全部科目", "费用类", "收入类", "成本类"}));
        QCOMPARE(f.p()->Combo15->currentIndex(), -1);
        f.run("system YS01;categories");
        // After the category window adds 新类别, the list is read again with it at the end, and still
        // nothing is chosen.
        QCOMPARE(itemTexts(f.p()->Combo15), QStringList({"全部科目", "费用类", "收入类", "成本类", "新类别"}));
        QCOMPARE(f.p()->Combo15->currentIndex(), -1);
    }

    // Another user changed the path: the save is refused and the list read again.
    void anotherUsersChange()
    {
        PathFixture f;
        f.run("system YS01");
        // The name is changed from outside after the path is shown and before the user edits it.
        f.exec("UPDATE 预算调整审批路径设置 SET 审批路径名称 = '他人改过'");
        f.run("name 我的;save");
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        // The other user's name stays stored, and the editor is refilled with it from the list
        // read again.
        QCOMPARE(f.value("SELECT 审批路径名称 FROM 预算调整审批路径设置").toString(), QStringLiteral("他人改过"));
        QCOMPARE(f.p()->Text7[1]->text(), QStringLiteral("他人改过"));
    }

    // Paths follow their system: a new code carries them along, a delete
    // takes them with it (a later system of that code starts with none).
    void pathsFollowTheirSystem()
    {
        PathFixture f;
        f.run("system YS01");
        // Text1[0] is the systems panel's code box, and Command2 saves the system under the new
        // code YS11.
        f.w->systems->Text1[0]->setText("YS11");
        f.w->systems->Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{});
        // The path's 体系编号 is carried over to the new code, and the tab header follows.
        QCOMPARE(f.value("SELECT 体系编号 FROM 预算调整审批路径设置 WHERE 审批路径编号 = 'TZ01'").toString(),
                 QStringLiteral("YS11"));
        QCOMPARE(f.p()->Text2[14]->text(), QStringLiteral("YS11"));
        // The path, now under the new code, is still the one written.
        f.run("name 改名;save");
        QCOMPARE(f.value("SELECT 审批路径名称 FROM 预算调整审批路径设置").toString(), QStringLiteral("改名"));

        // Deleting the system, with no No queued, removes it together with its paths and their
        // steps, and empties the tab.
        f.w->systems->Command5->click();
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引 WHERE 体系编号 = 'YS11'"), 0);
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径设置"), 0);
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径"), 0);
        QCOMPARE(f.p()->MSFlexGrid6->rows(), 1);
        QCOMPARE(f.p()->Text2[14]->text(), QString());
        QVERIFY(!f.p()->Command20[2]->isEnabled());
        QVERIFY(!f.p()->Command20[3]->isEnabled());

        // The data class's delete by ID does the same.
        f.exec("INSERT INTO 预算调整审批路径设置 (审批路径编号, 审批路径名称, 体系编号, 科目类别) "
               "VALUES ('TZ05', 'x', 'YS02', '全部科目')");
        f.exec("INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ05', 1, '11', 'G002')");
        // ID 2 is the demo system YS02, the one TZ05 was filed under. Removing it by ID also
        // clears the path and its step.
        budget::BudgetSystemRecords::removeById(2);
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径设置"), 0);
        QCOMPARE(f.count("SELECT ID FROM 预算调整审批路径"), 0);
    }

    void pathsLook()
    {
        PathFixture f;
        f.run("system YS01");
        // Index 4 is the tab that holds the adjustment paths, which the screenshot and the
        // cut-cell check look at.
        f.w->SSTab1->setCurrentIndex(4);
        f.w->resize(f.w->size());
        QVERIFY(cutCells(f.p()->MSFlexGrid6).isEmpty());
        screenshot(f.w.get(), QStringLiteral("adjustment_paths"));
    }
};

// The .moc include after this line supplies the meta-object code that Q_OBJECT needs for a class
// declared in a .cpp file.
QTEST_MAIN(TestAdjustmentPaths)
#include "tst_adjustment_paths.moc"
