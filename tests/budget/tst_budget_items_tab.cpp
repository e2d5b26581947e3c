// The items tab of the budget plan window: the list of the system chosen,
// the fields of the item chosen and the commands that add, change, end and
// delete items and keep their order.
#include "budget/budget_fixture.h"
#include "db/guarded_write.h"
#include "shell/stamp_rules.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/subject_data.h"

#include <QApplication>
#include <QDateTime>
#include <QPushButton>
#include <QRegularExpression>

using namespace testing;
using Window = budget::Frm预算计划体系设置;
using Items = budget::BudgetItemsPanel;

namespace {

const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 30));

using Item = BudgetItemRow;

// System 9 (YS09) with the items given, IDs 101 on; the demo systems stay.
Seed withItems(QList<Item> items)
{
    return [items](TestEnv& env) {
        demoData(env);
        insertBudgetSystem(testSystem());
        addSubjects(env, {{"669801", "其他"}, {"669802", "其他"}});
        insertBudgetItems(9, items, 101);
    };
}

QList<Item> five()
{
    return {{1, "6601", "销售费用"}, {2, "660101", "广告费"}, {3, "660102", "展览费"}, {4, "6602", "管理费用"},
            {5, "660201", "办公费"}};
}

struct Fixture : BudgetPlanFixture {
    explicit Fixture(const Seed& seed = withItems(five())) : BudgetPlanFixture(seed)
    {
        shell::setStampClock([] { return kNow; });
        choose("YS09");
    }
    ~Fixture() { shell::setStampClock({}); }

    Items* t() const { return w->items; }
    platform::FlexGrid* grid() const { return w->items->MSFlexGrid2; }
    platform::FlexGrid* formulaGrid() const { return w->formulas->MSFlexGrid3; }

    void choose(const QString& system)
    {
        platform::FlexGrid* systems = w->systems->MSFlexGrid1;
        for (int r = 1; r < systems->rows(); ++r) {
            if (systems->textMatrix(r, budget::BudgetSystemsPanel::SysCode) == system) {
                clickCell(systems, r, budget::BudgetSystemsPanel::SysName);
                return;
            }
        }
        QFAIL(qPrintable(system));
    }
    void click(int row) { clickCell(grid(), row, Items::ItemName); }
    // 序, code, name and 有公式 of each row.
    QStringList listed() const { return rows(grid(), 3); }
    QStringList formulaListed() const { return rows(formulaGrid(), 2); }
    static QStringList rows(const platform::FlexGrid* g, int lastCol)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c <= lastCol; ++c)
                cells << g->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // code:序 of the system's items by ID, ended ones marked.
    QStringList stored(int system = 9) const
    {
        QStringList out;
        QSqlQuery q = db::query("SELECT 明细科目代号, 序, 终止日期 FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY ID", {system});
        while (q.next())
            out << q.value(0).toString() + ":" + (q.isNull(1) ? QStringLiteral("~") : q.value(1).toString())
                       + (q.isNull(2) ? QString() : QStringLiteral(" ended"));
        return out;
    }
    // The stored row of an item by its code: every column the tab writes.
    QString row(const QString& code) const
    {
        QSqlQuery q = db::query("SELECT 体系ID, 是否有公式, 明细科目代号, 科目名称, 数据来源, 对应数据代号, 对应数据名称, "
                                "月度预算输入方式, 起始日期, 备注, updatedate, CzyDH FROM 预算体系明细表 "
                                "WHERE 明细科目代号 = ?",
                                {code});
        if (!q.next())
            return QStringLiteral("(none)");
        QStringList cells;
        for (int c = 0; c < q.record().count(); ++c)
            cells << (q.isNull(c) ? QStringLiteral("~") : q.value(c).toString());
        return cells.join('|');
    }
    void fill(const QString& code, const QString& name, const QString& start = {})
    {
        t()->Combo3->setEditText(code);
        t()->Combo4->setEditText(name);
        t()->Combo5->setCurrentIndex(1);
        t()->Combo6->setCurrentIndex(0);
        t()->Combo7->setCurrentIndex(0);
        t()->Combo8->setCurrentIndex(0);
        t()->Combo9->setCurrentIndex(1);
        t()->Text3[0]->setText(start);
        t()->Text3[1]->setText(QStringLiteral(" 说明 "));
    }
    bool fieldsEmpty() const
    {
        for (QComboBox* c : {t()->Combo3, t()->Combo4, t()->Combo5, t()->Combo6, t()->Combo7, t()->Combo8, t()->Combo9})
            if (c->currentIndex() != -1 || !c->currentText().isEmpty())
                return false;
        return t()->Text3[0]->text().isEmpty() && t()->Text3[1]->text().isEmpty();
    }
    // The order buttons and the item buttons an insertion disables.
    bool buttonsEnabled() const
    {
        for (QPushButton* b : {t()->Command12, t()->Command11, t()->Command9, t()->Command8, t()->Command27[0],
                               t()->Command27[1], t()->Command28})
            if (!b->isEnabled())
                return false;
        return true;
    }
};

} // namespace

class TestBudgetItemsTab : public QObject {
    Q_OBJECT
private slots:
    // The live items by 序, empty ones first; names indented by the code's
    // length beyond four; the first level stands out; 有公式 as 是/否.
    void listOfTheSystemChosen_data()
    {
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<int>>("firstLevel");
        QTest::newRow("empty 序 first")
            << QList<Item>{{2, "6601", "甲"}, {QVariant(), "6602", "乙"}, {1, "6603", "丙"}}
            << QStringList{"1|6602|乙|否", "2|6603|丙|否", "3|6601|甲|否"} << QList<int>{1, 2, 3};
        QTest::newRow("codes of 4, 5, 6 and 7 characters")
            << QList<Item>{{1, "6601", "甲"}, {2, "66011", "乙"}, {3, "660101", "丙"}, {4, "6601.01", "丁"}}
            << QStringList{"1|6601|甲|否", "2|66011| 乙|否", "3|660101|  丙|否", "4|6601.01|   丁|否"} << QList<int>{1};
        QTest::newRow("是否有公式 true, false, Null")
            << QList<Item>{{1, "660101", "甲", 1}, {2, "660102", "乙", 0}, {3, "660103", "丙", QVariant()}}
            << QStringList{"1|660101|  甲|是", "2|660102|  乙|否", "3|660103|  丙|否"} << QList<int>{};
        QTest::newRow("a system without items") << QList<Item>{} << QStringList{} << QList<int>{};
    }
    void listOfTheSystemChosen()
    {
        QFETCH(QList<Item>, items);
        QFETCH(QStringList, rows);
        QFETCH(QList<int>, firstLevel);
        Fixture f(withItems(items));
        QCOMPARE(f.listed(), rows);
        QStringList formulaRows;
        for (const QString& r : rows)
            formulaRows << r.section('|', 0, 2);
        QCOMPARE(f.formulaListed(), formulaRows);
        for (int r = 1; r < f.grid()->rows(); ++r) {
            const bool first = firstLevel.contains(r);
            for (int c = Items::ItemCode; c <= Items::ItemRemark; ++c) {
                QCOMPARE(f.grid()->cellBold(r, c), first);
                QCOMPARE(f.grid()->cellForeground(r, c), first ? QColor(0, 0, 255) : QColor());
                QCOMPARE(f.grid()->cellBackground(r, c), first ? QColor(100, 255, 255) : QColor());
            }
            QVERIFY(!f.grid()->cellBold(r, Items::ItemNo));
            // The formula tab's list: code and name alike.
            for (int c = 1; c <= 2; ++c) {
                QCOMPARE(f.formulaGrid()->cellBold(r, c), first);
                QCOMPARE(f.formulaGrid()->cellBackground(r, c), first ? QColor(100, 255, 255) : QColor());
            }
            QVERIFY(!f.formulaGrid()->cellBold(r, 0));
        }
        QCOMPARE(f.t()->CurrentItemId(), 0);
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A click fills the fields from the item as stored and shows it on the
    // formula tab with its formula.
    void clickShowsTheItem()
    {
        Fixture f;
        f.exec("UPDATE 预算体系明细表 SET 数据来源 = '收入管理系统', 对应数据代号 = 'SR01', 对应数据名称 = '物业管理费实收', "
               "月度预算输入方式 = '平均分摊', 备注 = '说明', 是否有公式 = 1 WHERE ID = 102");
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (102, 'R1E*2', '2025-01-01')");
        f.choose("YS09");
        f.t()->Command12->click(); // adding: a click ends it
        f.click(2);
        QCOMPARE(f.t()->CurrentItemId(), 102);
        QVERIFY(!f.t()->adding());
        QCOMPARE(f.t()->Command12->text(), QStringLiteral("新增"));
        QCOMPARE(QStringList({f.t()->Combo3->currentText(), f.t()->Combo4->currentText(), f.t()->Combo5->currentText(),
                              f.t()->Combo6->currentText(), f.t()->Combo7->currentText(), f.t()->Combo8->currentText(),
                              f.t()->Combo9->currentText(), f.t()->Text3[0]->text(), f.t()->Text3[1]->text()}),
                 QStringList({"660101", "广告费", "有", "收入管理系统", "SR01", "物业管理费实收", "平均分摊", "2025-01-01", "说明"}));
        // The stored name is none of the list's (the subject is named 广告宣传费 now): shown as typed.
        QCOMPARE(f.t()->Combo4->currentIndex(), -1);
        QCOMPARE(f.w->formulas->Text2[8]->text(), QStringLiteral("660101"));
        QCOMPARE(f.w->formulas->Text2[9]->text(), QStringLiteral("  广告费"));
        QCOMPARE(f.w->formulas->Text4->toPlainText(), QStringLiteral("R1E*2"));
        QVERIFY(f.w->formulas->Command13[0]->isEnabled());
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A stored value that is no entry of its list (stored by hand or by
    // another program, or a provided datum deleted since) shows as typed,
    // and 修改 of another field writes it back as it was.
    void changeKeepsValuesNoEntryHolds_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("dataCode");
        QTest::addColumn<QString>("dataName");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<bool>("providedDeleted"); // SR01 gone from 数据提供 before the window opens
        QTest::newRow("entries of their lists") << "收入管理系统" << "SR01" << "物业管理费实收" << "平均分摊" << false;
        QTest::newRow("a source of no entry") << "收费系统" << "" << "" << "" << false;
        QTest::newRow("a monthly input of no entry") << "" << "" << "" << "按季" << false;
        QTest::newRow("a datum not provided") << "" << "ZC09" << "旧数据" << "" << false;
        QTest::newRow("a provided datum deleted") << "收入管理系统" << "SR01" << "物业管理费实收" << "按月输入" << true;
    }
    void changeKeepsValuesNoEntryHolds()
    {
        QFETCH(QString, source);
        QFETCH(QString, dataCode);
        QFETCH(QString, dataName);
        QFETCH(QString, monthly);
        QFETCH(bool, providedDeleted);
        const auto orNull = [](const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); };
        Fixture f([&](TestEnv& env) {
            withItems(five())(env);
            if (providedDeleted)
                env.exec("DELETE FROM 数据提供 WHERE 提供数据编号 = 'SR01'");
            env.exec("UPDATE 预算体系明细表 SET 数据来源 = ?, 对应数据代号 = ?, 对应数据名称 = ?, 月度预算输入方式 = ? "
                     "WHERE ID = 102",
                     {orNull(source), orNull(dataCode), orNull(dataName), orNull(monthly)});
        });
        f.click(2);
        const auto* t = f.t();
        QCOMPARE(QStringList({t->Combo6->currentText(), t->Combo7->currentText(), t->Combo8->currentText(),
                              t->Combo9->currentText()}),
                 QStringList({source, dataCode, dataName, monthly}));
        t->Text3[1]->setText(QStringLiteral("只改备注"));
        t->Command11->click();
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join(';')));
        const auto shown = [](const QString& v) { return v.isEmpty() ? QStringLiteral("~") : v; };
        QCOMPARE(f.row("660101").section('|', 4, 7) + "|" + f.row("660101").section('|', 9, 9),
                 QStringList({shown(source), shown(dataCode), shown(dataName), shown(monthly), "只改备注"}).join('|'));
    }

    // The formula tab's list follows the stored order, so a reference taken
    // from it names the item clicked: the order saved after ↑ renumbers it,
    // an unsaved ↑ leaves it; 解析计算公式 resolves the reference so.
    void referencesFollowTheStoredOrder_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("formulaList");
        QTest::addColumn<QString>("reference"); // to 660201 办公费
        const QStringList first{"1|6601|销售费用", "2|660101|  广告费", "3|660102|  展览费"};
        QTest::newRow("↑ and 保存序号") << true << first + QStringList{"4|660201|  办公费", "5|6602|管理费用"} << "R4E";
        QTest::newRow("↑ not saved") << false << first + QStringList{"4|6602|管理费用", "5|660201|  办公费"} << "R5E";
    }
    void referencesFollowTheStoredOrder()
    {
        QFETCH(bool, saved);
        QFETCH(QStringList, formulaList);
        QFETCH(QString, reference);
        Fixture f;
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (105, '7', '2025-01-01')");
        f.click(5); // 660201
        f.t()->Command27[0]->click();
        if (saved)
            f.t()->Command28->click();
        QCOMPARE(f.formulaListed(), formulaList);
        f.click(5); // 6602, on screen under 660201 now
        budget::FormulaPanel* formulas = f.w->formulas;
        QCOMPARE(formulas->Text2[8]->text(), QStringLiteral("6602"));
        formulas->Text4->clear();
        const int officeRow = formulaList.indexOf(QRegularExpression("^\\d\\|660201\\|.*")) + 1;
        clickCell(f.formulaGrid(), officeRow, 1);
        QCOMPARE(formulas->Text4->toPlainText(), reference);
        clickCell(f.formulaGrid(), 9 - officeRow, 1); // 6602 itself
        QCOMPARE(formulas->Text4->toPlainText(), reference);

        formulas->Text10->setText(QStringLiteral("9999")); // no item's: the box's formula
        formulas->Command43[0]->click();
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join(';')));
        QCOMPARE(f.value("SELECT 利润计算公式 FROM 预算体系索引 WHERE ID = 9").toString(), QStringLiteral("(7)"));
    }

    // A code chosen chooses its name and back; a typed code pairs nothing
    // and is stored as typed; a name that two subjects bear keeps the
    // stored code when the item is shown and changed.
    void pairing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a code chosen") << "code";
        QTest::newRow("a name chosen") << "name";
        QTest::newRow("a data code chosen") << "data code";
        QTest::newRow("a data name chosen") << "data name";
        QTest::newRow("a code typed") << "typed";
        QTest::newRow("a shared name") << "shared";
    }
    void pairing()
    {
        QFETCH(QString, how);
        Fixture f;
        const auto* t = f.t();
        if (how == "code" || how == "name") {
            const int index = t->Combo3->findText("669802");
            chooseEntry(how == "code" ? t->Combo3 : t->Combo4, index);
            QCOMPARE(t->Combo3->currentIndex(), index);
            QCOMPARE(t->Combo4->currentIndex(), index);
        } else if (how == "data code" || how == "data name") {
            chooseEntry(how == "data code" ? t->Combo7 : t->Combo8, 3);
            QCOMPARE(t->Combo7->currentText(), QStringLiteral("SR01"));
            QCOMPARE(t->Combo8->currentText(), QStringLiteral("物业管理费实收"));
        } else if (how == "typed") {
            t->Command12->click();
            chooseEntry(t->Combo4, t->Combo4->findText("其他"));
            t->Combo3->setEditText("9999");
            QCOMPARE(t->Combo4->currentText(), QStringLiteral("其他"));
            t->Command10->click();
            QCOMPARE(f.row("9999").section('|', 2, 3), QStringLiteral("9999|其他"));
        } else {
            f.exec("UPDATE 预算体系明细表 SET 明细科目代号 = '669802', 科目名称 = '其他' WHERE ID = 103");
            f.choose("YS09");
            f.click(3);
            QCOMPARE(t->Combo3->currentText(), QStringLiteral("669802"));
            QCOMPARE(t->Combo4->currentText(), QStringLiteral("其他"));
            t->Text3[1]->setText("改");
            t->Command11->click();
            QCOMPARE(f.row("669802").section('|', 2, 3), QStringLiteral("669802|其他"));
        }
        QVERIFY(f.ui.texts().isEmpty());
    }

    // 确定 and 修改 check the fields in order: the first that fails says
    // so, takes the focus and nothing is written.
    void checks_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        for (bool change : {false, true}) {
            const char* op = change ? "修改" : "确定";
            QTest::addRow("%s: no code", op) << change << "  " << "" << "x" << "请输入科目代码！" << "Combo3";
            QTest::addRow("%s: no name", op) << change << "6699" << " " << "x" << "请输入科目名称！" << "Combo4";
            QTest::addRow("%s: no such day", op) << change << "6699" << "名" << "2024-02-30" << "请输入日期格式！"
                                                 << "Text3(0)";
            QTest::addRow("%s: not a date", op) << change << "6699" << "名" << "明天" << "请输入日期格式！" << "Text3(0)";
        }
    }
    void checks()
    {
        QFETCH(bool, change);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        f.activate();
        const QStringList before = f.stored();
        if (change)
            f.click(2);
        else
            f.t()->Command12->click();
        f.fill(code, name, start);
        (change ? f.t()->Command11 : f.t()->Command10)->click();
        f.expectBox(message);
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.row("6699"), QStringLiteral("(none)"));
    }

    // A start typed in any form the one date reader takes is stored, and
    // listed, as "YYYY-MM-DD" by 确定 and 修改 alike, as a system's is.
    void startStoredAsADate_data()
    {
        QTest::addColumn<bool>("change");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        for (bool change : {false, true}) {
            const char* op = change ? "修改" : "确定";
            QTest::addRow("%s: dots", op) << change << "2009.1.1" << "2009-01-01";
            QTest::addRow("%s: Chinese", op) << change << "2009年2月3日" << "2009-02-03";
            QTest::addRow("%s: slashes, blanks around", op) << change << " 2009/2/3 " << "2009-02-03";
            QTest::addRow("%s: stored form", op) << change << "2009-12-31" << "2009-12-31";
        }
    }
    void startStoredAsADate()
    {
        QFETCH(bool, change);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        if (change)
            f.click(2);
        else
            f.t()->Command12->click();
        f.fill("6699", "名", typed);
        (change ? f.t()->Command11 : f.t()->Command10)->click();
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join(';')));
        QCOMPARE(f.row("6699").section('|', 8, 8), stored);
        int listedAt = -1;
        for (int r = 1; r < f.grid()->rows(); ++r)
            if (f.grid()->textMatrix(r, Items::ItemCode) == "6699")
                listedAt = r;
        QVERIFY(listedAt > 0);
        QCOMPARE(f.grid()->textMatrix(listedAt, Items::ItemStart), stored);
    }

    // 确定 stores the item with the clock's day for an empty start (blanks are empty),
    // lists it last and saves the order; 修改 writes the item chosen, the
    // empty start as it is, and shows it in both lists and on the formula tab.
    void addThenChange()
    {
        Fixture f;
        f.t()->Command12->click();
        QCOMPARE(f.t()->Command12->text(), QStringLiteral("取消新增"));
        f.fill("6699", " 新科目", "   ");
        f.t()->Command10->click();
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join(';')));
        const QString stamp = shell::Stamp::now().time();
        QCOMPARE(f.row("6699"), QStringLiteral("9|1|6699| 新科目|支出(报销)管理|ZC01|报销费用合计|平均分摊|%1|说明|%2|E01")
                                    .arg(kNow.date().toString(Qt::ISODate), stamp));
        QCOMPARE(f.stored().last(), QStringLiteral("6699:6"));
        QCOMPARE(f.listed().last(), QStringLiteral("6|6699| 新科目|是"));
        QCOMPARE(f.formulaListed().last(), QStringLiteral("6|6699| 新科目"));
        QVERIFY(f.fieldsEmpty());
        QCOMPARE(f.t()->Command12->text(), QStringLiteral("新增"));
        QCOMPARE(f.t()->CurrentItemId(), 0);
        QVERIFY(highlightedRows(f.grid()).isEmpty());
        QVERIFY(f.grid()->cellBold(6, Items::ItemCode));

        f.click(6);
        f.t()->Combo3->setEditText("669901");
        f.t()->Combo4->setEditText("改名");
        f.t()->Text3[0]->clear();
        f.t()->Command11->click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.row("669901").section('|', 0, 9), QStringLiteral("9|1|669901|改名|支出(报销)管理|ZC01|报销费用合计|平均分摊||说明"));
        QCOMPARE(f.listed().last(), QStringLiteral("6|669901|  改名|是"));
        QCOMPARE(f.formulaListed().last(), QStringLiteral("6|669901|  改名"));
        QVERIFY(!f.grid()->cellBold(6, Items::ItemCode));
        QCOMPARE(f.w->formulas->Text2[8]->text(), QStringLiteral("669901"));
        QCOMPARE(f.w->formulas->Text2[9]->text(), QStringLiteral("改名"));
        QCOMPARE(f.t()->Combo4->currentText(), QStringLiteral("改名"));
        QCOMPARE(f.t()->CurrentItemId(), f.grid()->textMatrix(6, Items::ItemId).toLongLong());
    }

    // 新增 numbers the new item after the five listed (6), 插入一行 at row 3
    // gives it 3 and the items below 4 to 6. Another user then added an item
    // of their own: at a number the save gives (before 确定, or as its
    // transaction begins) 确定 is refused with the stale box, nothing
    // written, and the items are read again; ended, or in another system,
    // it shares no list and both are stored.
    void anItemAddedMeanwhile_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<QString>("other"); // the other user's item: system, 序, end date
        QTest::addColumn<bool>("asTheSaveBegins");
        QTest::addColumn<QStringList>("stored"); // code:序 of system 9 beyond the five
        QTest::addColumn<int>("listed");
        const QStringList refused{"669802:6"};
        QTest::newRow("at 6, before 确定") << false << "9,6," << false << refused << 6;
        QTest::newRow("at 6, as 确定 begins") << false << "9,6," << true << refused << 6;
        QTest::newRow("inserted at 3, another at 6") << true << "9,6," << false << refused << 6;
        QTest::newRow("inserted at 3, another at 6 as 确定 begins") << true << "9,6," << true << refused << 6;
        QTest::newRow("at 6, ended") << false << "9,6,2026-01-01" << false
                                     << QStringList{"669802:6 ended", "6699:6"} << 6;
        QTest::newRow("at 6 of another system") << false << "1,6," << false << QStringList{"6699:6"} << 6;
    }
    void anItemAddedMeanwhile()
    {
        QFETCH(bool, inserting);
        QFETCH(QString, other);
        QFETCH(bool, asTheSaveBegins);
        QFETCH(QStringList, stored);
        QFETCH(int, listed);
        Fixture f;
        const QStringList five{"6601:1", "660101:2", "660102:3", "6602:4", "660201:5"};
        if (inserting) {
            f.click(3);
            f.t()->Command26->click();
        } else {
            f.t()->Command12->click();
        }
        f.fill("6699", "新科目");
        OtherUser otherUser(f.env.databaseFile());
        const QString add = "INSERT INTO 预算体系明细表 (体系ID, 序, 明细科目代号, 科目名称, 是否有公式, 起始日期, 终止日期) "
                            "VALUES (?, ?, '669802', '其他', 0, '2026-01-01', NULLIF(?, ''))";
        const QVariantList values{other.section(',', 0, 0).toInt(), other.section(',', 1, 1).toInt(),
                                  other.section(',', 2)};
        if (asTheSaveBegins)
            otherUser.execWhenProgramStarts("BEGIN IMMEDIATE", add, values);
        else
            otherUser.exec(add, values);
        f.t()->Command10->click();
        QCOMPARE(otherUser.interposed(), asTheSaveBegins);
        const bool refused = stored == QStringList{"669802:6"};
        QCOMPARE(f.ui.texts(), refused ? QStringList{db::StaleRecord::message()} : QStringList{});
        QCOMPARE(f.stored(), five + stored);
        QCOMPARE(f.listed().size(), listed);
        QCOMPARE(f.listed().last().section('|', 0, 1), refused ? QStringLiteral("6|669802") : QStringLiteral("6|6699"));
    }

    // 新增 and 确定 do nothing without a system, 确定 nothing unless adding;
    // 修改, 删除项目 and 终止项目 nothing without an item chosen.
    void commandsWithoutTheirState()
    {
        Fixture f;
        const QStringList before = f.stored();
        f.fill("6699", "名");
        for (QPushButton* b : {f.t()->Command10, f.t()->Command11, f.t()->Command8, f.t()->Command9})
            b->click();
        f.w->systems->Command1->click(); // no system shown
        f.t()->Command12->click();
        QCOMPARE(f.t()->Command12->text(), QStringLiteral("新增"));
        f.fill("6699", "名");
        f.t()->Command10->click();
        QCOMPARE(f.stored(), before);
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A failed write changes no list: the insert (or the order saved with
    // it) leaves the fields and the add as they were; an update, a delete
    // or an end leaves the row.
    void failedWritesChangeNoList_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("button");
        QTest::newRow("insert") << "BEFORE INSERT ON 预算体系明细表" << "Command10";
        QTest::newRow("order saved with the insert") << "BEFORE UPDATE OF 序 ON 预算体系明细表 WHEN NEW.ID = 103"
                                                     << "Command10";
        QTest::newRow("update") << "BEFORE UPDATE ON 预算体系明细表" << "Command11";
        QTest::newRow("delete") << "BEFORE DELETE ON 预算体系明细表" << "Command8";
        QTest::newRow("end") << "BEFORE UPDATE ON 预算体系明细表" << "Command9";
    }
    void failedWritesChangeNoList()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, button);
        Fixture f;
        f.exec("CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const QStringList shown = f.listed();
        const QStringList formulas = f.formulaListed();
        const QStringList before = f.stored();
        const bool adding = button == "Command10";
        if (adding)
            f.t()->Command12->click();
        else
            f.click(2);
        f.fill("6699", "新名称");
        f.t()->findChild<QPushButton*>(button)->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(f.ui.lastText().contains("disk full"), qPrintable(f.ui.lastText()));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.listed(), shown);
        QCOMPARE(f.formulaListed(), formulas);
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.t()->adding(), adding);
        QCOMPARE(f.t()->Combo4->currentText(), QStringLiteral("新名称"));
        QCOMPARE(f.t()->CurrentItemId(), adding ? 0 : 102);
    }

    // 删除项目 and 终止项目 take the item out of both lists and renumber the
    // screen; its formula row stays and the stored 序 of the others too.
    void deleteAndEnd_data()
    {
        QTest::addColumn<bool>("end");
        QTest::newRow("删除项目") << false;
        QTest::newRow("终止项目") << true;
    }
    void deleteAndEnd()
    {
        QFETCH(bool, end);
        Fixture f;
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (102, 'R1E', '2025-01-01')");
        f.w->formulas->Text4->setPlainText("R5E");
        f.click(2);
        (end ? f.t()->Command9 : f.t()->Command8)->click();
        QVERIFY(f.ui.texts().isEmpty());
        const QStringList after{"1|6601|销售费用|否", "2|660102|  展览费|否", "3|6602|管理费用|否", "4|660201|  办公费|否"};
        QCOMPARE(f.listed(), after);
        QCOMPARE(f.formulaListed(), QStringList({"1|6601|销售费用", "2|660102|  展览费", "3|6602|管理费用",
                                                 "4|660201|  办公费"}));
        QCOMPARE(f.stored(), end ? QStringList({"6601:1", "660101:2 ended", "660102:3", "6602:4", "660201:5"})
                                 : QStringList({"6601:1", "660102:3", "6602:4", "660201:5"}));
        QCOMPARE(f.count("SELECT * FROM 公式表 WHERE 体系明细ID = 102"), 1);
        QVERIFY(f.fieldsEmpty());
        QCOMPARE(f.w->formulas->Text2[8]->text(), QString());
        QCOMPARE(f.w->formulas->Text2[9]->text(), QString());
        QCOMPARE(f.w->formulas->Text4->toPlainText(), QStringLiteral("R1E"));
        QVERIFY(f.w->formulas->Command13[0]->isEnabled());
        QCOMPARE(f.t()->CurrentItemId(), 0);
        f.choose("YS09");
        QCOMPARE(f.listed(), after);
        QCOMPARE(f.stored().first(), QStringLiteral("6601:1"));
    }

    // The order commands, from a click on row `click`, as a list of steps.
    void order_data()
    {
        QTest::addColumn<int>("click");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("codes");   // the list's rows: number:code
        QTest::addColumn<QStringList>("stored");  // code:序 by ID
        QTest::addColumn<int>("chosen");          // CurrentItemId afterwards
        const QStringList asLoaded{"1:6601", "2:660101", "3:660102", "4:6602", "5:660201"};
        const QStringList asStored{"6601:1", "660101:2", "660102:3", "6602:4", "660201:5"};
        QTest::newRow("↑ on row 1") << 1 << QStringList{"up"} << asLoaded << asStored << 101;
        QTest::newRow("↓ on the last row") << 5 << QStringList{"down"} << asLoaded << asStored << 105;
        QTest::newRow("↓ twice") << 1 << QStringList{"down", "down"}
                                 << QStringList{"2:660101", "3:660102", "1:6601", "4:6602", "5:660201"} << asStored << 101;
        QTest::newRow("moves, then a reload") << 1 << QStringList{"down", "down", "reload"} << asLoaded << asStored << 0;
        QTest::newRow("moves, then 保存序号") << 4 << QStringList{"up", "save"}
                                         << QStringList{"1:6601", "2:660101", "3:6602", "4:660102", "5:660201"}
                                         << QStringList{"6601:1", "660101:2", "660102:4", "6602:3", "660201:5"} << 104;
        QTest::newRow("insert at row 1, 确定") << 1 << QStringList{"insert", "add"}
                                           << QStringList{"1:6699", "2:6601", "3:660101", "4:660102", "5:6602", "6:660201"}
                                           << QStringList{"6601:2", "660101:3", "660102:4", "6602:5", "660201:6", "6699:1"}
                                           << 0;
        QTest::newRow("insert at row 3 after a move, 确定")
            << 1 << QStringList{"down", "click 3", "insert", "add"}
            << QStringList{"1:660101", "2:6601", "3:6699", "4:660102", "5:6602", "6:660201"}
            << QStringList{"6601:2", "660101:1", "660102:4", "6602:5", "660201:6", "6699:3"} << 0;
        QTest::newRow("insert, 取消插入") << 2 << QStringList{"insert", "insert"} << asLoaded << asStored << 102;
        QTest::newRow("insert shows a blank row") << 2 << QStringList{"insert"}
                                                  << QStringList{"1:6601", ":", "2:660101", "3:660102", "4:6602", "5:660201"}
                                                  << asStored << 0;
        // The add goes on after the reload, at the end.
        QTest::newRow("a reload ends an insertion") << 2 << QStringList{"insert", "reload", "add"}
                                                    << asLoaded + QStringList{"6:6699"} << asStored + QStringList{"6699:6"}
                                                    << 0;
        QTest::newRow("a click during an insertion, then 确定") << 2 << QStringList{"insert", "click 4", "add"}
                                                              << QStringList{"1:6601", ":", "2:660101", "3:660102", "4:6602", "5:660201"}
                                                              << asStored << 103;
    }
    void order()
    {
        QFETCH(int, click);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, codes);
        QFETCH(QStringList, stored);
        QFETCH(int, chosen);
        Fixture f;
        f.click(click);
        for (const QString& step : steps) {
            if (step == "up" || step == "down")
                f.t()->Command27[step == "up" ? 0 : 1]->click();
            else if (step == "save")
                f.t()->Command28->click();
            else if (step == "reload")
                f.choose("YS09");
            else if (step == "insert")
                f.t()->Command26->click();
            else if (step.startsWith("click "))
                f.click(step.mid(6).toInt());
            else if (step == "add") {
                f.fill("6699", "插入的科目");
                f.t()->Command10->click();
            }
        }
        QStringList shown;
        for (int r = 1; r < f.grid()->rows(); ++r)
            shown << f.grid()->textMatrix(r, Items::ItemNo) + ":" + f.grid()->textMatrix(r, Items::ItemCode);
        QCOMPARE(shown, codes);
        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.t()->CurrentItemId(), qint64(chosen));
        const bool inserting = codes.contains(":");
        QCOMPARE(f.t()->inserting(), inserting);
        QCOMPARE(f.t()->Command26->text(), inserting ? QStringLiteral("取消插入") : QStringLiteral("插入一行"));
        QCOMPARE(f.buttonsEnabled(), !inserting);
        QVERIFY(f.ui.texts().isEmpty());
    }

    // The colours and bold of the first level stay with the row positions
    // when ↑/↓ move the texts.
    void movesLeaveTheColours()
    {
        Fixture f;
        f.click(1);
        f.t()->Command27[1]->click();
        QCOMPARE(f.grid()->textMatrix(2, Items::ItemCode), QStringLiteral("6601"));
        QVERIFY(f.grid()->cellBold(1, Items::ItemCode));
        QVERIFY(!f.grid()->cellBold(2, Items::ItemCode));
        QCOMPARE(f.formulaListed().first(), QStringLiteral("1|6601|销售费用"));
    }

    // 插入一行 needs two items.
    void insertWithOneItemDoesNothing()
    {
        Fixture f(withItems({{1, "6601", "甲"}}));
        f.click(1);
        f.t()->Command26->click();
        QVERIFY(!f.t()->inserting());
        QCOMPARE(f.listed(), QStringList{"1|6601|甲|否"});
        QCOMPARE(f.t()->Command26->text(), QStringLiteral("插入一行"));
    }

    // A failure in the middle of 保存序号 stores no 序 and says so.
    void failedOrderSaveStoresNone()
    {
        Fixture f;
        f.exec("CREATE TRIGGER refuse BEFORE UPDATE OF 序 ON 预算体系明细表 WHEN NEW.ID = 104 "
               "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        f.click(1);
        f.t()->Command27[1]->click();
        f.t()->Command28->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.lastText().contains("disk full"));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.stored(), QStringList({"6601:1", "660101:2", "660102:3", "6602:4", "660201:5"}));
        QCOMPARE(f.grid()->textMatrix(1, Items::ItemNo), QStringLiteral("2"));
    }

    // Another user ended an item: 保存序号 stores no 序, says so and lists
    // the items again.
    void orderSaveAfterAnotherUsersChange()
    {
        Fixture f;
        f.exec("UPDATE 预算体系明细表 SET 终止日期 = '2026-01-01' WHERE ID = 103");
        f.t()->Command28->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.stored(), QStringList({"6601:1", "660101:2", "660102:3 ended", "6602:4", "660201:5"}));
        QCOMPARE(f.listed().size(), 4);
    }

    void screenshot()
    {
        Fixture f;
        // Values no entry holds, shown as stored.
        f.exec("UPDATE 预算体系明细表 SET 数据来源 = '收费系统', 对应数据代号 = 'ZC09', 对应数据名称 = '旧数据', "
               "月度预算输入方式 = '按季' WHERE ID = 102");
        f.choose("YS09");
        f.w->resize(1366, 768);
        f.w->SSTab1->setCurrentIndex(1);
        f.click(2);
        testing::screenshot(f.w.get(), "budget_items_tab");
    }
};

QTEST_MAIN(TestBudgetItemsTab)
#include "tst_budget_items_tab.moc"
