#include "budget/budget_fixture.h"
#include "platform/flex_grid.h"
#include "support/other_user.h"
#include "shell/stamp_rules.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using namespace testing;
using Window = budget::Frm预算计划体系设置;
using Systems = budget::BudgetSystemsPanel;

namespace {

// The demo systems (YS01 and YS02 live, YS00 ended) without the systems of
// other tests.
void noSystems(TestEnv& env)
{
    demoData(env);
    env.exec("DELETE FROM 预算体系索引");
}

void oneSystem(TestEnv& env)
{
    noSystems(env);
    insertBudgetSystem({{}, "YS09", "唯一体系", "唯"});
}

struct Fixture : BudgetPlanFixture {
    explicit Fixture(const Seed& seed = demoData) : BudgetPlanFixture(seed) {}

    Systems* s() const { return w->systems; }
    platform::FlexGrid* grid() const { return w->systems->MSFlexGrid1; }

    int rowOf(const QString& code) const
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (grid()->textMatrix(r, Systems::SysCode) == code)
                return r;
        return -1;
    }
    void click(const QString& code)
    {
        const int r = rowOf(code);
        QVERIFY2(r > 0, qPrintable(code));
        clickCell(grid(), r, Systems::SysName);
    }
    // The systems list as the user reads it (序 to 备注), and the hidden flag and ID.
    QStringList listed(bool hidden = false) const
    {
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c <= (hidden ? Systems::SysId : Systems::SysRemark); ++c)
                cells << grid()->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // A stored system: name to operator, a Null as "~".
    QString stored(const QString& code) const
    {
        QSqlQuery q = db::query("SELECT 体系名称, 预算计划字, 部门类别代号, 预算类型, 预算控制, 备注, 起始日期, 终止日期, "
                                "平行审批, CzyDH FROM 预算体系索引 WHERE 体系编号 = ?",
                                {code});
        if (!q.next())
            return QStringLiteral("(none)");
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("~") : q.value(c).toString());
        return cells.join('|');
    }
    QStringList allStored() const
    {
        QStringList out;
        QSqlQuery q = db::query("SELECT 体系编号 FROM 预算体系索引 ORDER BY ID");
        while (q.next())
            out << q.value(0).toString() + ":" + stored(q.value(0).toString());
        return out;
    }
    void fill(const QString& code, const QString& name, const QString& start = {},
              const QString& category = QStringLiteral("管理处"))
    {
        s()->Text1[0]->setText(code);
        s()->Text1[1]->setText(name);
        s()->Text1[2]->setText(start);
        s()->Text1[3]->setText(QStringLiteral(" 说明 "));
        s()->Text1[4]->setText(QStringLiteral("新预"));
        s()->Combo1->setEditText(category);
        s()->Combo2->setCurrentIndex(1);
        s()->Combo12->setCurrentIndex(0);
    }
};

// A day the real clock is not at: a new system without a start takes the stamp clock's.
const QDate kStampDay(2031, 5, 6);

const QString kYS01 = QStringLiteral("1|YS01|总部费用预算|总预|职能部门|预算主表|月度控制|2025-01-01||职能部门的日常费用");
const QString kYS02 = QStringLiteral("2|YS02|管理处经营预算|经预|管理处|预算主表|年度控制|2025-01-01||");

// The texts of the boxes in the order given.
template <class Boxes>
QStringList boxTexts(const Boxes& boxes, std::initializer_list<int> order)
{
    QStringList out;
    for (int i : order)
        out << boxes[i]->text();
    return out;
}

// A tab button by its design name.
QPushButton* tabButton(Window* w, const QString& name)
{
    for (QWidget* tab : {static_cast<QWidget*>(w->systems), static_cast<QWidget*>(w->items),
                         static_cast<QWidget*>(w->formulas), static_cast<QWidget*>(w->planPath),
                         static_cast<QWidget*>(w->adjustments)}) {
        if (auto* b = tab->findChild<QPushButton*>(name))
            return b;
    }
    return nullptr;
}

} // namespace

class TestBudgetPlanWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheSystemsTab()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("预算计划体系设置"));
        QCOMPARE(f.w->size(), QSize(652, 572));
        QStringList captions;
        for (int i = 0; i < f.w->SSTab1->count(); ++i)
            captions << f.w->SSTab1->tabText(i);
        QCOMPARE(captions, QStringList({"预算体系设置", "预算体系明细科目设置", "编辑公式", "计划审批路径设置",
                                        "预算调整审批路径设置"}));
        QCOMPARE(f.w->SSTab1->currentIndex(), 0);
        QCOMPARE(f.w->StatusBar2->panelCount(), 7);
        QCOMPARE(f.w->StatusBar2->panelText(1), QStringLiteral("部门"));
        QCOMPARE(f.w->StatusBar2->panelText(2), QStringLiteral(" 财务部"));
        QCOMPARE(f.w->StatusBar2->panelText(3), QStringLiteral("岗位"));
        QCOMPARE(f.w->StatusBar2->panelText(4), QStringLiteral(" 会计"));
        QVERIFY(!f.w->StatusBar2->panelText(6).isEmpty());
        QVERIFY(!f.w->StatusBar2->panelText(7).isEmpty());
        // The trailing key and flag columns are hidden, the formula and step-number boxes locked.
        const auto hidden = [](const platform::FlexGrid* g) {
            int n = 0;
            for (int c = g->cols() - 1; c >= 0 && g->colWidthTwips(c) == 0; --c)
                ++n;
            return QString::number(g->cols()) + "/" + QString::number(n);
        };
        QCOMPARE(hidden(f.grid()), QStringLiteral("14/2"));
        QCOMPARE(hidden(f.w->items->MSFlexGrid2), QStringLiteral("13/2"));
        QCOMPARE(hidden(f.w->formulas->MSFlexGrid3), QStringLiteral("4/1"));
        QCOMPARE(hidden(f.w->planPath->MSFlexGrid4), QStringLiteral("9/4"));
        QCOMPARE(hidden(f.w->adjustments->MSFlexGrid5), QStringLiteral("6/3"));
        QCOMPARE(hidden(f.w->adjustments->MSFlexGrid6), QStringLiteral("10/0"));
        QVERIFY(f.w->formulas->Text4->isReadOnly());
        QVERIFY(f.w->planPath->Text5->isReadOnly());
        QVERIFY(!f.w->formulas->Command13[0]->isEnabled());
        QVERIFY(!f.w->formulas->Command31->isEnabled());

        // The live systems whose category exists, by ID; the lists in ID order.
        QCOMPARE(f.listed(true), QStringList({kYS01 + "|||0|1", kYS02 + "|||1|2"}));
        QCOMPARE(f.w->CurrentSystemId(), 0);
        QCOMPARE(f.s()->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(itemTexts(f.s()->Combo1), QStringList({"职能部门", "管理处"}));
        QCOMPARE(itemTexts(f.s()->Combo13), QStringList({"职能部门", "管理处"}));
        QCOMPARE(f.s()->Combo1->currentIndex(), -1);
        QCOMPARE(itemTexts(f.w->items->Combo7), QStringList({"ZC01", "ZC02", "ZC03", "SR01", "SR02"}));
        QCOMPARE(itemTexts(f.w->items->Combo8).first(), QStringLiteral("报销费用合计"));
        QStringList codes, names;
        QSqlQuery q = db::query("SELECT 科目代号, 科目名称 FROM 财务科目 ORDER BY ID");
        while (q.next()) {
            codes << q.value(0).toString();
            names << q.value(1).toString();
        }
        QCOMPARE(itemTexts(f.w->items->Combo3), codes);
        QCOMPARE(itemTexts(f.w->items->Combo4), names);
        QCOMPARE(itemTexts(f.s()->Combo2), QStringList({"预算主表", "预算附表"}));
        QCOMPARE(itemTexts(f.s()->Combo12), QStringList({"月度控制", "年度控制"}));
        screenshot(f.w.get(), QStringLiteral("budget_plan_window"));
    }

    void tabButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("Command6 下一步") << "Command6" << 0 << 1;
        QTest::newRow("Command39 上一步") << "Command39" << 1 << 0;
        QTest::newRow("Command7 下一步") << "Command7" << 1 << 2;
        QTest::newRow("Command38 上一步") << "Command38" << 2 << 1;
        QTest::newRow("Command37 下一步") << "Command37" << 2 << 3;
        QTest::newRow("Command40 上一步") << "Command40" << 3 << 2;
        QTest::newRow("Command23 下一步 leads nowhere") << "Command23" << 3 << 3;
        QTest::newRow("Command24 上一步 leads nowhere") << "Command24" << 4 << 4;
    }
    void tabButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, from);
        QFETCH(int, to);
        Fixture f;
        f.w->SSTab1->setCurrentIndex(from);
        QPushButton* b = tabButton(f.w.get(), button);
        QVERIFY2(b, qPrintable(button));
        QVERIFY(b->isVisibleTo(f.w->SSTab1->widget(from)));
        b->click();
        QCOMPARE(f.w->SSTab1->currentIndex(), to);
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A click shows the system on tab 0 and in every tab's header, sets what
    // the other tabs take from its row and empties their inputs.
    void selectionShowsTheSystemOnEveryTab()
    {
        Fixture f([](TestEnv& env) {
            demoData(env);
            env.exec("UPDATE 预算体系索引 SET 预算控制 = ?, 利润计算公式 = ?, 利润计算对应科目 = ? WHERE 体系编号 = ?",
                     {"季度控制", "(R1E+R2E)-R3E", "6001", "YS02"});
        });
        // Inputs of the other tabs that a selection empties.
        f.w->formulas->Text2[8]->setText("660201");
        f.w->formulas->Text2[9]->setText("办公费");
        f.w->formulas->Text4->setPlainText("R1E");
        f.w->formulas->RefreshFormulaKeypad();
        f.w->items->Text3[0]->setText("2025-01-01");
        f.w->items->Text3[1]->setText("备注");
        f.w->items->Combo3->setCurrentIndex(0);
        f.w->items->Combo5->setCurrentIndex(1);
        f.w->planPath->Text5->setText("3");
        f.w->planPath->Text6->setPlainText("备注");
        f.w->planPath->Combo10->setEditText("1 公司总部");
        f.s()->Command1->click(); // adding: a click ends it

        f.click("YS02");
        QCOMPARE(f.w->CurrentSystemId(), 2);
        QVERIFY(!f.s()->adding());
        QCOMPARE(f.s()->Command1->text(), QStringLiteral("新增"));
        const auto& t1 = f.s()->Text1;
        QCOMPARE(QStringList({t1[0]->text(), t1[1]->text(), t1[2]->text(), t1[3]->text(), t1[4]->text(), t1[10]->text()}),
                 QStringList({"YS02", "管理处经营预算", "2025-01-01", "", "经预", ""}));
        QCOMPARE(f.s()->Combo1->currentText(), QStringLiteral("管理处"));
        QCOMPARE(f.s()->Combo2->currentIndex(), 0);
        // A stored control that is none of the list's shows all the same.
        QCOMPARE(f.s()->Combo12->currentIndex(), -1);
        QCOMPARE(f.s()->Combo12->currentText(), QStringLiteral("季度控制"));
        // Every tab's header: see everyTabHeaderShowsTheSystem.
        QCOMPARE(f.w->formulas->Text10->text(), QStringLiteral("6001"));
        QCOMPARE(f.w->formulas->profitFormula(), QStringLiteral("(R1E+R2E)-R3E"));
        QVERIFY(f.w->planPath->Check2->isChecked());

        QCOMPARE(boxTexts(f.w->formulas->Text2, {8, 9}), QStringList({"", ""}));
        QCOMPARE(f.w->formulas->Text4->toPlainText(), QString());
        QVERIFY(!f.w->formulas->Command13[0]->isEnabled());
        QCOMPARE(boxTexts(f.w->items->Text3, {0, 1}), QStringList({"", ""}));
        for (QComboBox* c : {f.w->items->Combo3, f.w->items->Combo4, f.w->items->Combo5, f.w->items->Combo6,
                             f.w->items->Combo7, f.w->items->Combo8, f.w->items->Combo9, f.w->planPath->Combo10,
                             f.w->planPath->Combo11}) {
            QCOMPARE(c->currentIndex(), -1);
            QCOMPARE(c->currentText(), QString());
        }
        QCOMPARE(f.w->planPath->Text5->text(), QString());
        QCOMPARE(f.w->planPath->Text6->toPlainText(), QString());
        QCOMPARE(f.w->systemShown().shown()->id, 2);

        f.click("YS01");
        QVERIFY(!f.w->planPath->Check2->isChecked());
        QCOMPARE(f.s()->Combo12->currentIndex(), 0);
        QCOMPARE(f.w->formulas->Text10->text(), QString());
        QVERIFY(f.ui.texts().isEmpty());
    }

    // Only a listed system with a code is chosen.
    void clickWithoutASystemDoesNothing_data()
    {
        QTest::addColumn<bool>("emptyCode");
        QTest::newRow("only the header row") << false;
        QTest::newRow("a row without 体系编号") << true;
    }
    void clickWithoutASystemDoesNothing()
    {
        QFETCH(bool, emptyCode);
        Fixture f(emptyCode ? Seed([](TestEnv& env) {
            noSystems(env);
            env.exec("INSERT INTO 预算体系索引 (体系编号, 体系名称, 部门类别代号) VALUES (?, ?, ?)", {"", "无编号", "01"});
        })
                            : Seed(noSystems));
        f.s()->Text1[1]->setText("typed");
        if (emptyCode)
            f.click("");
        else
            f.s()->MSFlexGrid1_Click();
        QCOMPARE(f.w->CurrentSystemId(), 0);
        QVERIFY(!f.w->systemShown().shown());
        QCOMPARE(f.s()->Text1[1]->text(), QStringLiteral("typed"));
        QCOMPARE(f.w->items->Text2[0]->text(), QString());
    }

    // 确定 and 修改 check the fields in order; the first that fails says so,
    // takes the focus and nothing is written.
    void saveChecks_data()
    {
        QTest::addColumn<bool>("change"); // 修改 of YS01, else 确定 of a new system
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        QTest::newRow("no code") << false << "  " << "新体系" << "" << "请输入体系编号！" << 0;
        QTest::newRow("a live system's code") << false << "YS02" << "新体系" << "" << "体系编号已存在，请重新输入！" << 0;
        QTest::newRow("an ended system's code") << false << "YS00" << "新体系" << "" << "体系编号已存在，请重新输入！" << 0;
        QTest::newRow("a code with blanks around") << false << " YS01 " << "新体系" << "" << "体系编号已存在，请重新输入！" << 0;
        QTest::newRow("no name") << false << "YS05" << "" << "" << "请输入体系名称！" << 1;
        QTest::newRow("an ended system's name") << false << "YS05" << "2024年费用附表" << "" << "体系名称已存在，请重新输入！" << 1;
        QTest::newRow("no date") << false << "YS05" << "新体系" << "abc" << "请输入日期格式！" << 2;
        QTest::newRow("a day the calendar lacks") << false << "YS05" << "新体系" << "2025-02-30" << "请输入日期格式！" << 2;
        QTest::newRow("修改 to another's code") << true << "YS02" << "总部费用预算" << "" << "体系编号已存在，请重新输入！" << 0;
        QTest::newRow("修改 to another's name") << true << "YS01" << "管理处经营预算" << "" << "体系名称已存在，请重新输入！" << 1;
        QTest::newRow("修改 to no code") << true << "" << "总部费用预算" << "" << "请输入体系编号！" << 0;
    }
    void saveChecks()
    {
        QFETCH(bool, change);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Fixture f;
        f.activate();
        const QStringList before = f.allStored();
        const QStringList shown = f.listed(true);
        if (change)
            f.click("YS01");
        else
            f.s()->Command1->click();
        f.fill(code, name, start);
        (change ? f.s()->Command2 : f.s()->Command3)->click();
        f.expectBox(message);
        QCOMPARE(QApplication::focusWidget(), f.s()->Text1[focus]);
        QCOMPARE(f.allStored(), before);
        QCOMPARE(f.listed(true), shown);
        QCOMPARE(f.s()->adding(), !change);
    }

    // 确定 stores a new system and lists it last, as current, but chooses
    // nothing: the fields empty and the tab browsing again.
    void addStoresTheSystem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("listed");
        const QString t = kStampDay.toString(Qt::ISODate);
        QTest::newRow("the stamp clock's day when no day is given")
            << "新体系" << "" << "管理处" << "新体系|新预|02|预算附表|月度控制|说明|" + t + "|~|0|E01"
            << "3|YS05|新体系|新预|管理处|预算附表|月度控制|" + t + "||说明";
        // Other programs read the column as YYYY-MM-DD, whatever form was typed.
        QTest::newRow("a day typed with slashes")
            << "新体系" << " 2025/3/1 " << "职能部门" << "新体系|新预|01|预算附表|月度控制|说明|2025-03-01|~|0|E01"
            << "3|YS05|新体系|新预|职能部门|预算附表|月度控制|2025-03-01||说明";
        QTest::newRow("a day typed with dots")
            << "新体系" << "2009.1.1" << "职能部门" << "新体系|新预|01|预算附表|月度控制|说明|2009-01-01|~|0|E01"
            << "3|YS05|新体系|新预|职能部门|预算附表|月度控制|2009-01-01||说明";
        QTest::newRow("a day typed in Chinese")
            << "新体系" << "2009年2月3日" << "职能部门" << "新体系|新预|01|预算附表|月度控制|说明|2009-02-03|~|0|E01"
            << "3|YS05|新体系|新预|职能部门|预算附表|月度控制|2009-02-03||说明";
        QTest::newRow("a quote kept")
            << "O'Brien's 预算" << "2025-03-01" << "管理处"
            << "O'Brien's 预算|新预|02|预算附表|月度控制|说明|2025-03-01|~|0|E01"
            << "3|YS05|O'Brien's 预算|新预|管理处|预算附表|月度控制|2025-03-01||说明";
        QTest::newRow("a category none has")
            << "新体系" << "2025-03-01" << "不存在的类别" << "新体系|新预|~|预算附表|月度控制|说明|2025-03-01|~|0|E01"
            << "3|YS05|新体系|新预|不存在的类别|预算附表|月度控制|2025-03-01||说明";
    }
    void addStoresTheSystem()
    {
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, category);
        QFETCH(QString, stored);
        QFETCH(QString, listed);
        shell::setStampClock([] { return QDateTime(kStampDay, QTime(9, 30)); });
        const auto realClock = qScopeGuard([] { shell::setStampClock({}); });
        Fixture f;
        f.click("YS01");
        f.s()->Command1->click();
        QCOMPARE(f.w->CurrentSystemId(), 0);
        f.fill(" YS05 ", name, start, category);
        f.s()->Command3->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS05"), stored);
        const qint64 id = f.value("SELECT ID FROM 预算体系索引 WHERE 体系编号 = ?", {"YS05"}).toLongLong();
        QCOMPARE(f.listed(true), QStringList({kYS01 + "|||0|1", kYS02 + "|||1|2", listed + "|||0|" + QString::number(id)}));
        QCOMPARE(f.grid()->row(), 3);
        QCOMPARE(f.w->CurrentSystemId(), 0);
        QVERIFY(!f.s()->adding());
        QCOMPARE(f.s()->Command1->text(), QStringLiteral("新增"));
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(f.s()->Text1[i]->text(), QString());
        QCOMPARE(f.s()->Combo1->currentText(), QString());
        // 确定 again adds nothing: the tab is browsing.
        f.s()->Command3->click();
        QCOMPARE(f.count("SELECT * FROM 预算体系索引"), 4);
        // The system is listed while its category exists.
        f.s()->Check1->click();
        f.s()->Check1->click();
        QCOMPARE(f.rowOf("YS05") > 0, category != QStringLiteral("不存在的类别"));
    }

    // 修改 writes the system chosen, whichever row is current; an empty
    // start date goes in as an empty text; its own code and name pass.
    void changeWritesTheSystemChosen()
    {
        Fixture f;
        f.click("YS01");
        pressKey(f.grid(), Qt::Key_Down);
        QCOMPARE(f.grid()->row(), 2);
        f.s()->Text1[2]->clear();
        f.s()->Text1[3]->setText(" 新说明 ");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01"), QStringLiteral("总部费用预算|总预|01|预算主表|月度控制|新说明||~|0|E01"));
        QCOMPARE(f.stored("YS02"), QStringLiteral("管理处经营预算|经预|02|预算主表|年度控制|~|2025-01-01|~|1|超级用户"));
        QCOMPARE(f.listed(), QStringList({"1|YS01|总部费用预算|总预|职能部门|预算主表|月度控制|||新说明", kYS02}));
        QCOMPARE(f.w->CurrentSystemId(), 1);
        // The system shown is the one stored now: a second change is no conflict.
        f.s()->Text1[4]->setText("总");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01"), QStringLiteral("总部费用预算|总|01|预算主表|月度控制|新说明||~|0|E01"));
    }

    // A stored type or control that is none of the list's (typed on 新增)
    // shows as text, and 修改 of another field keeps it.
    void changeKeepsAStoredChoiceNoneOfTheList_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("seed");
        QTest::addColumn<int>("field"); // 3 预算类型, 4 预算控制 of stored()
        QTest::newRow("预算类型") << "预算类型" << "UPDATE 预算体系索引 SET 预算类型 = ? WHERE 体系编号 = ?" << 3;
        QTest::newRow("预算控制") << "预算控制" << "UPDATE 预算体系索引 SET 预算控制 = ? WHERE 体系编号 = ?" << 4;
    }
    void changeKeepsAStoredChoiceNoneOfTheList()
    {
        QFETCH(QString, column);
        QFETCH(QString, seed);
        QFETCH(int, field);
        Fixture f([&](TestEnv& env) {
            demoData(env);
            env.exec(seed, {"专项预算", "YS01"});
        });
        f.click("YS01");
        QComboBox* box = column == QStringLiteral("预算类型") ? f.s()->Combo2 : f.s()->Combo12;
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QStringLiteral("专项预算"));
        f.s()->Text1[3]->setText("新说明");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01").section('|', field, field), QStringLiteral("专项预算"));
        QCOMPARE(f.stored("YS01").section('|', 5, 5), QStringLiteral("新说明"));
        QCOMPARE(f.grid()->textMatrix(f.rowOf("YS01"), field == 3 ? Systems::SysType : Systems::SysControl),
                 QStringLiteral("专项预算"));
    }

    // Two categories may bear one name: the one shown or chosen is stored by
    // its code.
    void categoryIsTakenByItsCode()
    {
        Fixture f([](TestEnv& env) {
            demoData(env);
            env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"03", "管理处"});
            env.exec("UPDATE 预算体系索引 SET 部门类别代号 = ? WHERE 体系编号 = ?", {"03", "YS02"});
        });
        f.click("YS02");
        QCOMPARE(f.s()->Combo1->currentIndex(), 2);
        QCOMPARE(f.s()->Combo1->currentText(), QStringLiteral("管理处"));
        f.s()->Text1[3]->setText("新说明");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS02").section('|', 2, 2), QStringLiteral("03"));
        // Chosen on 新增: the second of the two.
        f.s()->Command1->click();
        f.fill("YS05", "新体系", "2025-03-01");
        f.s()->Combo1->setCurrentIndex(2);
        f.s()->Command3->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS05").section('|', 2, 2), QStringLiteral("03"));
        // Typed, a name takes the first category of that name.
        f.click("YS05");
        f.s()->Combo1->setCurrentIndex(-1);
        f.s()->Combo1->setEditText("管理处");
        f.s()->Command2->click();
        QCOMPARE(f.stored("YS05").section('|', 2, 2), QStringLiteral("02"));
    }

    // 修改 stores a typed start date as YYYY-MM-DD, as other programs read
    // the column; an empty box as an empty text.
    void changeStoresTheStartDateInItsStoredForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("dots") << "2009.1.1" << "2009-01-01";
        QTest::newRow("Chinese") << "2009年2月3日" << "2009-02-03";
        QTest::newRow("slashes") << " 2009/2/3 " << "2009-02-03";
        QTest::newRow("stored form") << "2009-12-31" << "2009-12-31";
        QTest::newRow("empty") << "" << "";
    }
    void changeStoresTheStartDateInItsStoredForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        f.click("YS01");
        f.s()->Text1[2]->setText(typed);
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01").section('|', 6, 6), stored);
        QCOMPARE(f.grid()->textMatrix(f.rowOf("YS01"), Systems::SysStart), stored);
    }

    // 终止体系 stores the day typed, or none, for the system chosen; the row
    // shows the text as typed and stays listed.
    void endSystem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // 终止日期, "~" for Null; empty: refused
        QTest::newRow("a day") << "YS01" << "2025/12/31" << "2025-12-31";
        QTest::newRow("no day: live again") << "YS00" << "" << "~";
        QTest::newRow("no date") << "YS01" << "abc" << "";
        QTest::newRow("blanks") << "YS01" << "   " << "";
    }
    void endSystem()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        f.activate();
        f.s()->Check1->click();
        f.click(code);
        pressKey(f.grid(), Qt::Key_Down);
        const QString before = f.stored(code);
        const QStringList shown = f.listed();
        f.s()->Text1[10]->setText(typed);
        f.s()->Command4->click();
        if (stored.isEmpty()) {
            f.expectBox(QStringLiteral("请输入合法终止日期"));
            QCOMPARE(QApplication::focusWidget(), f.s()->Text1[10]);
            QCOMPARE(f.s()->Text1[10]->selectedText(), typed);
            QCOMPARE(f.stored(code), before);
            QCOMPARE(f.listed(), shown);
            return;
        }
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored(code).section('|', 7, 7), stored);
        QCOMPARE(f.stored(code).section('|', 9, 9), QStringLiteral("E01"));
        QCOMPARE(f.grid()->textMatrix(f.rowOf(code), Systems::SysEnd), typed);
        QCOMPARE(f.listed().size(), shown.size());
        // Only live systems listed: the row stays until the list is read again.
        f.s()->Check1->click();
        QCOMPARE(f.rowOf("YS01") > 0, stored == QStringLiteral("~"));
        QCOMPARE(f.rowOf("YS00") > 0, code == QStringLiteral("YS00"));
    }

    // 删除体系 deletes the system chosen and nothing else, with no question;
    // none is chosen afterwards, so a second press deletes nothing.
    void deleteSystem()
    {
        Fixture f;
        const int items = f.count("SELECT * FROM 预算体系明细表 WHERE 体系ID = ?", {1});
        f.click("YS01");
        pressKey(f.grid(), Qt::Key_Down);
        f.s()->Command5->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01"), QStringLiteral("(none)"));
        QCOMPARE(f.count("SELECT * FROM 预算体系索引"), 2);
        QCOMPARE(f.count("SELECT * FROM 预算体系明细表 WHERE 体系ID = ?", {1}), items);
        QCOMPARE(f.listed(), QStringList({"1" + kYS02.mid(1)}));
        QCOMPARE(f.w->CurrentSystemId(), 0);
        QVERIFY(!f.w->systemShown().shown());
        QCOMPARE(f.s()->Text1[0]->text(), QString());
        f.s()->Command5->click();
        QCOMPARE(f.count("SELECT * FROM 预算体系索引"), 2);
        QCOMPARE(f.listed().size(), 1);
    }

    void deleteTheOnlySystem()
    {
        Fixture f(oneSystem);
        f.click("YS09");
        f.s()->Command5->click();
        QCOMPARE(f.count("SELECT * FROM 预算体系索引"), 0);
        QCOMPARE(f.grid()->rows(), 1);
        f.s()->Command5->click();
        QVERIFY(f.ui.texts().isEmpty());
    }

    // With no system chosen, or while a new one is entered, the commands on
    // the system chosen do nothing; 确定 does nothing while browsing.
    void commandsWithoutASystemDoNothing_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("button");
        QTest::newRow("browsing: 确定") << false << "Command3";
        QTest::newRow("browsing: 修改") << false << "Command2";
        QTest::newRow("browsing: 终止体系") << false << "Command4";
        QTest::newRow("browsing: 删除体系") << false << "Command5";
        QTest::newRow("adding: 修改") << true << "Command2";
        QTest::newRow("adding: 终止体系") << true << "Command4";
        QTest::newRow("adding: 删除体系") << true << "Command5";
    }
    void commandsWithoutASystemDoNothing()
    {
        QFETCH(bool, adding);
        QFETCH(QString, button);
        Fixture f;
        f.click("YS01");
        if (adding)
            f.s()->Command1->click();
        else
            f.s()->Command1->click(), f.s()->Command1->click();
        QCOMPARE(f.s()->adding(), adding);
        f.fill("YS01", "总部费用预算", "2025-01-01");
        f.s()->Text1[10]->setText("2025-06-30");
        const QStringList before = f.allStored();
        f.s()->findChild<QPushButton*>(button)->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.allStored(), before);
        QCOMPARE(f.listed().size(), 2);
    }

    // 新增 checks nothing; it empties the fields but the end date, and
    // pressed again returns to browsing with nothing chosen; no tab shows a
    // system meanwhile.
    void newStartsAndEndsAdding()
    {
        Fixture f;
        f.activate();
        f.click("YS01");
        f.s()->Text1[10]->setText("2025-06-30");
        f.s()->Text1[0]->setText("YS02");
        f.s()->Command1->click();
        QVERIFY(f.ui.texts().isEmpty());
        QVERIFY(f.s()->adding());
        QCOMPARE(f.s()->Command1->text(), QStringLiteral("取消新增"));
        QCOMPARE(f.w->CurrentSystemId(), 0);
        QVERIFY(!f.w->systemShown().shown());
        QCOMPARE(QApplication::focusWidget(), f.s()->Text1[0]);
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(f.s()->Text1[i]->text(), QString());
        QCOMPARE(f.s()->Combo1->currentIndex(), -1);
        QCOMPARE(f.s()->Combo2->currentIndex(), -1);
        QCOMPARE(f.s()->Combo12->currentIndex(), -1);
        QCOMPARE(f.s()->Text1[10]->text(), QStringLiteral("2025-06-30"));
        // The other tabs show no system either.
        QCOMPARE(f.w->items->Text2[0]->text(), QString());
        f.fill("YS05", "新体系");
        f.s()->Command1->click();
        QVERIFY(!f.s()->adding());
        QCOMPARE(f.s()->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.s()->Text1[0]->text(), QString());
        QCOMPARE(f.w->CurrentSystemId(), 0);
    }

    // Every tab's header shows the system as the systems tab leaves it: the
    // one a click chose (which ends an add), or the one a 修改 gave a new code
    // and name, while what the user typed on a tab stays.
    void everyTabHeaderShowsTheSystem_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QStringList>("header");
        QTest::newRow("a click ending an add") << false << QStringList{"YS02", "管理处经营预算", "管理处", "预算主表"};
        QTest::newRow("修改 of its code and name")
            << true << QStringList{"YS11", "总部费用预算二", "职能部门", "预算主表"};
    }
    void everyTabHeaderShowsTheSystem()
    {
        QFETCH(bool, change);
        QFETCH(QStringList, header);
        Fixture f;
        if (change) {
            f.click("YS01");
            f.w->items->Text3[1]->setText("备注");
            f.w->planPath->Text6->setPlainText("环节备注");
            f.s()->Text1[0]->setText("YS11");
            f.s()->Text1[1]->setText("总部费用预算二");
            f.s()->Command2->click();
            QCOMPARE(f.stored("YS11").section('|', 0, 0), QStringLiteral("总部费用预算二"));
        } else {
            f.s()->Command1->click();
            f.click("YS02");
        }
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(boxTexts(f.w->items->Text2, {0, 1, 2, 3}), header);
        QCOMPARE(boxTexts(f.w->formulas->Text2, {7, 6, 5, 4}), header);
        QCOMPARE(boxTexts(f.w->planPath->Text2, {13, 12, 11, 10}), header);
        QCOMPARE(boxTexts(f.w->adjustments->Text2, {14, 15, 16, 17}), header);
        if (change) {
            QCOMPARE(f.w->items->Text3[1]->text(), QStringLiteral("备注"));
            QCOMPARE(f.w->planPath->Text6->toPlainText(), QStringLiteral("环节备注"));
        }
    }

    // 平行审批 is stored at once for the system every tab shows, and the
    // system as it now stands is what the systems tab's next write is
    // guarded by: 修改, 终止体系 and 删除体系 go through with no stale box.
    void anotherTabsWriteIsTheSystemAsRead_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("修改") << "Command2";
        QTest::newRow("终止体系") << "Command4";
        QTest::newRow("删除体系") << "Command5";
    }
    void anotherTabsWriteIsTheSystemAsRead()
    {
        QFETCH(QString, button);
        Fixture f;
        f.click("YS01");
        QVERIFY(!f.w->planPath->Check2->isChecked());
        f.w->planPath->Check2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01").section('|', 8, 9), QStringLiteral("1|超级用户"));
        QVERIFY(f.w->systemShown().shown()->parallelApproval);
        QCOMPARE(f.grid()->textMatrix(f.rowOf("YS01"), Systems::SysParallel), QStringLiteral("1"));

        f.s()->Text1[3]->setText("改");
        f.s()->Text1[10]->setText("2030-12-31");
        f.s()->findChild<QPushButton*>(button)->click();
        QVERIFY(f.ui.texts().isEmpty());
        if (button == "Command5") {
            QCOMPARE(f.stored("YS01"), QStringLiteral("(none)"));
            return;
        }
        QCOMPARE(f.stored("YS01").section('|', 8, 8), QStringLiteral("1"));
        QCOMPARE(f.stored("YS01").section('|', button == "Command2" ? 5 : 7, button == "Command2" ? 5 : 7),
                 button == "Command2" ? QStringLiteral("改") : QStringLiteral("2030-12-31"));
        QVERIFY(f.w->planPath->Check2->isChecked());
    }

    // 平行审批 with no system shown writes nothing; one another user changed
    // meanwhile says so, writes nothing and every tab shows the system as it
    // now stands.
    void parallelApprovalOnlyForTheSystemAsRead()
    {
        Fixture f;
        const QStringList before = f.allStored();
        f.w->planPath->Check2->click();
        QVERIFY(!f.w->planPath->Check2->isChecked());
        QCOMPARE(f.allStored(), before);

        f.click("YS01");
        OtherUser other(f.env.databaseFile());
        other.exec("UPDATE 预算体系索引 SET 体系名称 = ? WHERE 体系编号 = ?", {"别人改的", "YS01"});
        f.w->planPath->Check2->click();
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(f.stored("YS01").section('|', 8, 8), QStringLiteral("0"));
        QVERIFY(!f.w->planPath->Check2->isChecked());
        QCOMPARE(f.w->planPath->Text2[12]->text(), QStringLiteral("别人改的"));
        QCOMPARE(f.s()->Text1[1]->text(), QStringLiteral("别人改的"));
        f.ui.clear();
        f.w->planPath->Check2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS01").section('|', 8, 8), QStringLiteral("1"));
    }

    // With no system shown (新增, 删除体系) no tab shows one: headers,
    // the profit subject, 平行审批 and the lists are empty.
    void noSystemShownOnAnyTab_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("新增") << "Command1";
        QTest::newRow("删除体系") << "Command5";
    }
    void noSystemShownOnAnyTab()
    {
        QFETCH(QString, button);
        Fixture f([](TestEnv& env) {
            demoData(env);
            env.exec("UPDATE 预算体系索引 SET 利润计算对应科目 = ? WHERE 体系编号 = ?", {"6001", "YS02"});
        });
        f.click("YS02");
        // What the tabs list of the system shown.
        const QList<platform::FlexGrid*> lists{f.w->items->MSFlexGrid2, f.w->formulas->MSFlexGrid3,
                                               f.w->planPath->MSFlexGrid4, f.w->adjustments->MSFlexGrid5,
                                               f.w->adjustments->MSFlexGrid6};
        for (platform::FlexGrid* g : lists)
            g->setRows(3);
        QVERIFY(f.w->planPath->Check2->isChecked());
        f.s()->findChild<QPushButton*>(button)->click();
        QVERIFY(!f.w->systemShown().shown());
        for (QLineEdit* box : {f.w->items->Text2[0], f.w->items->Text2[1], f.w->formulas->Text2[7],
                               f.w->planPath->Text2[13], f.w->adjustments->Text2[14], f.w->formulas->Text10})
            QCOMPARE(box->text(), QString());
        QCOMPARE(f.w->formulas->profitFormula(), QString());
        QVERIFY(!f.w->planPath->Check2->isChecked());
        for (platform::FlexGrid* g : lists)
            QCOMPARE(g->rows(), 1);
    }

    // A failed insert lists nothing and leaves the fields and add mode; a
    // failed update leaves the row as it was.
    void failedWritesChangeNothingShown_data()
    {
        QTest::addColumn<bool>("change");
        QTest::newRow("insert") << false;
        QTest::newRow("update") << true;
    }
    void failedWritesChangeNothingShown()
    {
        QFETCH(bool, change);
        Fixture f;
        f.exec(change ? "CREATE TRIGGER refuse BEFORE UPDATE ON 预算体系索引 BEGIN SELECT RAISE(ABORT, 'disk full'); END"
                      : "CREATE TRIGGER refuse BEFORE INSERT ON 预算体系索引 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const QStringList shown = f.listed(true);
        const QStringList before = f.allStored();
        if (change)
            f.click("YS01");
        else
            f.s()->Command1->click();
        f.fill(change ? "YS01" : "YS05", "新名称", "2025-03-01");
        (change ? f.s()->Command2 : f.s()->Command3)->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(f.ui.lastText().contains("disk full"), qPrintable(f.ui.lastText()));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.listed(true), shown);
        QCOMPARE(f.allStored(), before);
        QCOMPARE(f.s()->adding(), !change);
        QCOMPARE(f.s()->Text1[1]->text(), QStringLiteral("新名称"));
        QCOMPARE(f.w->CurrentSystemId(), change ? 1 : 0);
    }

    // Another user changed the system chosen: 修改, 终止体系 and 删除体系 write
    // nothing, say so and show the system as it now stands; one the other
    // user deleted is chosen on no tab any more.
    void anotherUsersChangeIsNotOverwritten_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("修改") << "Command2" << false;
        QTest::newRow("终止体系") << "Command4" << false;
        QTest::newRow("删除体系") << "Command5" << false;
        QTest::newRow("修改 of a deleted system") << "Command2" << true;
        QTest::newRow("终止体系 of a deleted system") << "Command4" << true;
        QTest::newRow("删除体系 of a deleted system") << "Command5" << true;
    }
    void anotherUsersChangeIsNotOverwritten()
    {
        QFETCH(QString, button);
        QFETCH(bool, deleted);
        Fixture f;
        f.click("YS01");
        OtherUser other(f.env.databaseFile());
        if (deleted)
            other.exec("DELETE FROM 预算体系索引 WHERE 体系编号 = ?", {"YS01"});
        else
            other.exec("UPDATE 预算体系索引 SET 备注 = ? WHERE 体系编号 = ?", {"别人改的", "YS01"});
        f.s()->Text1[10]->setText("2025-06-30");
        f.s()->findChild<QPushButton*>(button)->click();
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        if (deleted) {
            QCOMPARE(f.listed(), QStringList({"1" + kYS02.mid(1)}));
            QCOMPARE(f.allStored().size(), 2);
            QCOMPARE(f.w->CurrentSystemId(), 0);
            QVERIFY(!f.w->systemShown().shown());
            return;
        }
        QCOMPARE(f.stored("YS01"), QStringLiteral("总部费用预算|总预|01|预算主表|月度控制|别人改的|2025-01-01|~|0|超级用户"));
        QCOMPARE(f.grid()->textMatrix(f.rowOf("YS01"), Systems::SysRemark), QStringLiteral("别人改的"));
        QCOMPARE(f.s()->Text1[3]->text(), QStringLiteral("别人改的"));
        QCOMPARE(f.w->systemShown().shown()->remark, QStringLiteral("别人改的"));
    }

    // A system chosen and then left out of the list (显示所有体系 unticked)
    // is written by 修改 but not listed again.
    void changeOfAnUnlistedSystemListsNoRow()
    {
        Fixture f;
        f.s()->Check1->click();
        f.click("YS00");
        f.s()->Check1->click();
        QCOMPARE(f.listed(), QStringList({kYS01, kYS02}));
        f.s()->Text1[3]->setText("改");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS00").section('|', 5, 5), QStringLiteral("改"));
        QCOMPARE(f.listed(), QStringList({kYS01, kYS02}));
        QCOMPARE(f.w->CurrentSystemId(), 3);
        QCOMPARE(f.w->systemShown().shown()->remark, QStringLiteral("改"));
    }

    // 显示所有体系 lists the ended systems too, and unticked the live ones
    // again; the system chosen and the fields stay.
    void showAllSystems()
    {
        Fixture f;
        f.click("YS02");
        f.s()->Text1[3]->setText("正在改");
        f.s()->Check1->click();
        QCOMPARE(f.listed(), QStringList({kYS01, kYS02, "3|YS00|2024年费用附表|附预|职能部门|预算附表|年度控制|2024-01-01|"
                                                        "2024-12-31|已由总部费用预算取代"}));
        QCOMPARE(f.grid()->row(), 2);
        QCOMPARE(f.w->CurrentSystemId(), 2);
        QCOMPARE(f.s()->Text1[3]->text(), QStringLiteral("正在改"));
        f.s()->Check1->click();
        QCOMPARE(f.listed(), QStringList({kYS01, kYS02}));
        QCOMPARE(f.w->CurrentSystemId(), 2);
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A list that cannot be read says why and lists nothing; the window goes on.
    void listFailureIsReported()
    {
        Fixture f;
        f.click("YS01");
        f.exec("ALTER TABLE 职能部门类别 RENAME TO 职能部门类别_old");
        f.s()->Check1->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QVERIFY2(f.ui.lastText().contains(QStringLiteral("职能部门类别")), qPrintable(f.ui.lastText()));
        QCOMPARE(f.grid()->rows(), 1);
        f.exec("ALTER TABLE 职能部门类别_old RENAME TO 职能部门类别");
        f.s()->Check1->click();
        QCOMPARE(f.listed(), QStringList({kYS01, kYS02}));
        QCOMPARE(f.w->CurrentSystemId(), 1);
    }

    // A read that fails midway says why and lists the systems read before it.
    void listFailureKeepsTheRowsRead()
    {
        Fixture f;
        f.click("YS01");
        // Bytes where text belongs: that row cannot be read.
        f.exec("UPDATE 预算体系索引 SET 备注 = X'FF00' WHERE 体系编号 = ?", {"YS02"});
        f.s()->Check1->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.listed(), QStringList({kYS01}));
        QCOMPARE(f.w->CurrentSystemId(), 1);
    }

    // Typing stops at what the column holds; blanks around the code do not count.
    void fieldsAreHeldToTheirColumns()
    {
        Fixture f;
        f.s()->Command1->click();
        QTest::keyClicks(f.s()->Text1[0], QString(25, 'A'));
        QCOMPARE(f.s()->Text1[0]->text(), QString(20, 'A'));
        f.s()->Text1[0]->clear();
        QTest::keyClicks(f.s()->Text1[0], " " + QString(20, 'B') + " ");
        QCOMPARE(f.s()->Text1[0]->text(), " " + QString(20, 'B') + " ");
        QTest::keyClicks(f.s()->Text1[1], QString(55, 'N'));
        QCOMPARE(f.s()->Text1[1]->text(), QString(50, 'N'));
        f.s()->Command3->click();
        QCOMPARE(f.stored(QString(20, 'B')).section('|', 0, 0), QString(50, 'N'));
    }

    // At 1366×768: the copy panel lies over the list with its own frame and
    // caption, nothing of the list showing through; the item fields show
    // their longest entries whole, and the status bar the window's title.
    void looksAt1366()
    {
        Fixture f;
        f.activate();
        f.click("YS01");
        f.s()->Command16->click();
        const QRect panel(f.s()->Frame10->mapTo(f.w.get(), QPoint(0, 0)), f.s()->Frame10->size());
        const QImage over = f.w->grab(panel).toImage();
        f.s()->MSFlexGrid1->hide();
        QCOMPARE(f.w->grab(panel).toImage(), over);
        f.s()->MSFlexGrid1->show();
        screenshot(f.w.get(), QStringLiteral("budget_plan_copy_panel"));

        f.w->SSTab1->setCurrentIndex(1);
        const auto whole = [](QComboBox* box, int entry) {
            box->setCurrentIndex(entry);
            const QLineEdit* e = box->lineEdit();
            return e->fontMetrics().horizontalAdvance(e->text()) <= e->contentsRect().width() - 4;
        };
        QVERIFY(whole(f.w->items->Combo6, 0)); // 支出(报销)管理
        QVERIFY(whole(f.w->items->Combo6, 1));
        QVERIFY(whole(f.w->items->Combo9, 0));
        QVERIFY(whole(f.w->items->Combo9, 1)); // 平均分摊
        QVERIFY(whole(f.w->items->Combo5, 1));
        screenshot(f.w.get(), QStringLiteral("budget_plan_item_fields"));

        bool titleShown = false;
        for (const QLabel* l : f.w->StatusBar2->findChildren<QLabel*>()) {
            if (l->text() != f.w->windowTitle())
                continue;
            QVERIFY(l->width() >= l->sizeHint().width());
            titleShown = true;
        }
        QVERIFY(titleShown);
    }

    // The copy panel covers no system: the list gives it the foot of its
    // frame while it is open, the system copied in sight above it wherever
    // it stands in the list (the second row, or one the list scrolls to);
    // 取消 gives the list its room back.
    void theCopyPanelCoversNoSystem_data()
    {
        QTest::addColumn<int>("systems");
        QTest::addColumn<int>("row");
        QTest::newRow("the second of the demo's") << 0 << 2;
        QTest::newRow("far down a long list") << 30 << 25;
    }
    void theCopyPanelCoversNoSystem()
    {
        QFETCH(int, systems);
        QFETCH(int, row);
        Fixture f([systems](TestEnv& env) {
            demoData(env);
            for (int i = 0; i < systems; ++i)
                insertBudgetSystem({{}, QStringLiteral("YT%1").arg(i, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("体系%1").arg(i), QStringLiteral("字")});
        });
        f.activate();
        platform::FlexGrid* g = f.grid();
        const int listHeight = g->height();
        clickCell(g, row, Systems::SysName);
        f.s()->Command16->click();
        const auto inWindow = [&f](const QWidget* w) { return QRect(w->mapTo(f.w.get(), QPoint(0, 0)), w->size()); };
        const QRect panel = inWindow(f.s()->Frame10);
        QVERIFY(!panel.intersects(inWindow(g)));
        QVERIFY(inWindow(f.s()->Frame1).contains(panel));
        const QRect source = g->visualRect(g->model()->index(g->row(), Systems::SysCode));
        QVERIFY2(source.top() >= 0 && source.bottom() < g->viewport()->height(),
                 qPrintable(QStringLiteral("row %1 at %2..%3 of %4").arg(g->row()).arg(source.top()).arg(source.bottom())
                                .arg(g->viewport()->height())));
        // Nothing of the list shows through.
        const QImage shown = f.w->grab(panel).toImage();
        g->hide();
        QCOMPARE(f.w->grab(panel).toImage(), shown);
        g->show();
        screenshot(f.w.get(), QStringLiteral("budget_plan_copy_panel_row%1").arg(row));
        f.s()->Command18->click();
        QCOMPARE(g->height(), listHeight);
    }

    // An ID beyond 16 bits is a system like any other.
    void wideIdsAreChosen()
    {
        Fixture f([](TestEnv& env) {
            noSystems(env);
            env.exec("INSERT INTO 预算体系索引 (ID, 体系编号, 体系名称, 部门类别代号, 起始日期, 平行审批) "
                     "VALUES (?, ?, ?, ?, ?, ?)",
                     {qint64(5000000000), "YS70", "大编号体系", "01", "2025-01-01", 1});
        });
        f.click("YS70");
        QCOMPARE(f.w->CurrentSystemId(), qint64(5000000000));
        f.s()->Text1[3]->setText("改");
        f.s()->Command2->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.stored("YS70").section('|', 5, 5), QStringLiteral("改"));
    }
};

QTEST_MAIN(TestBudgetPlanWindow)
#include "tst_budget_plan_window.moc"
