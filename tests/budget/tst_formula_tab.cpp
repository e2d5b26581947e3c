// The formula tab of the budget plan window: the formula of the item
// chosen on the items tab checked and stored.
#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "support/window_fixture.h"

#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace testing;
using Window = budget::Frm预算计划体系设置;

namespace {

struct Fixture : WindowFixture<Window> {
    Fixture() : WindowFixture(demoData, Operator("E01", QStringLiteral("财务部"), QStringLiteral("P1"), QStringLiteral("会计")))
    {
        clickCell(w->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName); // YS01
    }
    // The formula rows of an item, a Null as "~".
    QStringList formulas(int item) const
    {
        QStringList out;
        QSqlQuery q = db::query("SELECT 公式 FROM 公式表 WHERE 体系明细ID = ? ORDER BY ID", {item});
        while (q.next())
            out << (q.isNull(0) ? QStringLiteral("~") : q.value(0).toString());
        return out;
    }
};

} // namespace

class TestFormulaTab : public QObject {
    Q_OBJECT
private slots:
    // 保存公式 stores an accepted formula trimmed (the empty one as Null) and
    // says so; a refused one is said why and nothing is stored.
    void saveFormula_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("saved");
        QTest::newRow("references") << " R1E+R2E " << QStringList{"R1E+R2E"} << true;
        QTest::newRow("a reference over a number") << "R2E/5" << QStringList{"R2E/5"} << true;
        QTest::newRow("two references as one name") << "R1ER2E" << QStringList{"R1ER2E"} << true;
        QTest::newRow("empty") << "" << QStringList{"~"} << true;
        QTest::newRow("a number over a reference") << "5/R2E" << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("incomplete") << "1+" << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("a number before a reference") << "2R4E" << QStringList{"R1E+R2E+R3E"} << false;
    }
    void saveFormula()
    {
        QFETCH(QString, formula);
        QFETCH(QStringList, stored);
        QFETCH(bool, saved);
        Fixture f;
        clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName); // 6602, ID 4
        QCOMPARE(f.w->formulas->Text4->toPlainText(), QStringLiteral("R1E+R2E+R3E"));
        f.w->formulas->Text4->setPlainText(formula);
        f.w->formulas->Command31->click();
        QCOMPARE(f.formulas(4), stored);
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.ui.lastText() == QStringLiteral("数据已保存！"), saved);
        QCOMPARE(f.w->formulas->Text4->textCursor().position(), int(formula.trimmed().size()));
    }

    // A failing store keeps the old formula and says nothing was saved;
    // with no item chosen the formula is checked and nothing stored.
    void saveFailsOrHasNoItem()
    {
        Fixture f;
        clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName);
        f.exec("CREATE TRIGGER refuse BEFORE INSERT ON 公式表 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        f.w->formulas->Text4->setPlainText("R1E");
        f.w->formulas->Command31->click();
        QCOMPARE(f.formulas(4), QStringList{"R1E+R2E+R3E"});
        QCOMPARE(f.ui.texts().size(), 1);
        QVERIFY(f.ui.lastText().contains("disk full"));

        f.ui.clear();
        f.w->items->Command12->click(); // 新增: no item chosen
        f.w->formulas->Command31->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.formulas(4), QStringList{"R1E+R2E+R3E"});
    }
};

QTEST_MAIN(TestFormulaTab)
#include "tst_formula_tab.moc"
