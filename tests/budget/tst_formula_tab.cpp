// The formula tab of the budget plan window: the formula of the item
// chosen on the items tab checked and stored.
#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "support/window_fixture.h"

#include <QPushButton>
#include <QTextCursor>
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
    // The profit formula and subject of YS01, Nulls as "~".
    QString profit() const
    {
        QSqlQuery q = db::query("SELECT 利润计算公式, 利润计算对应科目 FROM 预算体系索引 WHERE ID = 1");
        q.next();
        const auto v = [&q](int c) { return q.isNull(c) ? QStringLiteral("~") : q.value(c).toString(); };
        return v(0) + QLatin1Char('|') + v(1);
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
        QTest::newRow("two references with no sign between") << "R1ER2E" << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("empty") << "" << QStringList{"~"} << true;
        QTest::newRow("a number over a reference") << "5/R2E" << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("incomplete") << "1+" << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("a number before a reference") << "2R4E" << QStringList{"R1E+R2E+R3E"} << false;
        // What the expansion could not resolve.
        for (const char* unresolved : {"R2+1", "R99999999999E+1", "R5E", "NaN", "inf"})
            QTest::addRow("%s", unresolved) << unresolved << QStringList{"R1E+R2E+R3E"} << false;
        QTest::newRow("its own row") << "R4E+1" << QStringList{"R1E+R2E+R3E"} << false;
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

    // 保存公式 writes over the formula as read, of an item still there:
    // another user's formula or delete meanwhile shows the stale box, writes
    // nothing and reads the item again; a change of another column of the
    // item is no conflict.
    void saveAfterAnotherUsersChange_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("shownAfter"); // the formula box after the box
        QTest::addColumn<QString>("codeAfter");  // Text2(8)
        QTest::newRow("their formula") << "UPDATE 公式表 SET 公式 = 'R3E*9' WHERE 体系明细ID = 4"
                                       << QStringList{"R3E*9"} << "R3E*9" << "6602";
        QTest::newRow("the item deleted") << "DELETE FROM 预算体系明细表 WHERE ID = 4" << QStringList{"R1E+R2E+R3E"}
                                          << "R3E*2" << "";
        QTest::newRow("the item's remark") << "UPDATE 预算体系明细表 SET 备注 = '别人改的' WHERE ID = 4"
                                           << QStringList{"R3E*2"} << "R3E*2" << "6602";
    }
    void saveAfterAnotherUsersChange()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, stored);
        QFETCH(QString, shownAfter);
        QFETCH(QString, codeAfter);
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName); // 6602, ID 4
        f.exec(meanwhile);
        t->Text4->setPlainText(QStringLiteral("R3E*2"));
        t->Command31->click();
        QCOMPARE(f.formulas(4), stored);
        const bool conflict = stored != QStringList{"R3E*2"};
        QCOMPARE(f.ui.texts(), QStringList{conflict ? QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")
                                                    : QStringLiteral("数据已保存！")});
        QCOMPARE(t->Text4->toPlainText(), shownAfter);
        QCOMPARE(t->Text2[8]->text(), codeAfter);
        QCOMPARE(t->Command31->isEnabled(), !codeAfter.isEmpty());
        if (!conflict || codeAfter.isEmpty())
            return;
        // Read again: the next save goes through.
        f.ui.clear();
        t->Text4->setPlainText(QStringLiteral("R3E*2"));
        t->Command31->click();
        QCOMPARE(f.formulas(4), QStringList{"R3E*2"});
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("数据已保存！")});
    }

    // Each cap is its column's: the item formula is held to 公式's 2,000
    // characters, the expansion to 利润计算公式's 2,000 and the subject box
    // to 利润计算对应科目's 20.
    void lengthCaps_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        QTest::newRow("a formula of 2,000") << "formula" << 2000 << true;
        QTest::newRow("a formula of 2,001") << "formula" << 2001 << false;
        QTest::newRow("an expansion of 2,000") << "expansion" << 2000 << true;
        QTest::newRow("an expansion of 2,001") << "expansion" << 2001 << false;
        QTest::newRow("a subject of 20") << "subject" << 20 << true;
        QTest::newRow("a subject of 21") << "subject" << 21 << false;
    }
    void lengthCaps()
    {
        QFETCH(QString, what);
        QFETCH(int, length);
        QFETCH(bool, fits);
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        // "+1" repeated, led by a "1" for an odd length.
        const auto sum = [](int n) { return (n % 2 ? QStringLiteral("1") : QString()) + QStringLiteral("+1").repeated(n / 2); };
        if (what == "formula") {
            clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName);
            t->Text4->setPlainText(sum(length));
            t->Command31->click();
            QCOMPARE(f.formulas(4), QStringList{fits ? sum(length) : QStringLiteral("R1E+R2E+R3E")});
            QCOMPARE(f.ui.lastText() == QStringLiteral("数据已保存！"), fits);
        } else if (what == "expansion") {
            // Item 1's formula in parentheses.
            f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (1, ?, '2025-01-01')", {sum(length - 2)});
            t->Text10->setText(QStringLiteral("9999"));
            t->Text4->setPlainText(QStringLiteral("R1E"));
            t->Command43[0]->click();
            QCOMPARE(f.profit(), fits ? "(" + sum(length - 2) + ")|9999" : QStringLiteral("~|~"));
            QCOMPARE(f.ui.texts().size(), fits ? 0 : 1);
        } else {
            t->Text10->setFocus();
            QTest::keyClicks(t->Text10, QString(length, QLatin1Char('6')));
            QCOMPARE(t->Text10->text(), QString(std::min(length, 20), QLatin1Char('6')));
        }
    }

    // The expansion stores only what the check of a formula takes: an item
    // formula another program stored that the grammar refuses fails it, and
    // nothing is written.
    void expansionRefusesWhatTheCheckRefuses_data()
    {
        QTest::addColumn<QString>("item1"); // item 1's stored formula
        QTest::newRow("an incomplete formula") << "1+*(";
        QTest::newRow("an empty formula") << "";
        QTest::newRow("a name") << "NaN";
        QTest::newRow("a division by zero") << "1/(2-2)";
    }
    void expansionRefusesWhatTheCheckRefuses()
    {
        QFETCH(QString, item1);
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (1, ?, '2025-01-01')", {item1});
        t->Text10->setText(QStringLiteral("6602")); // R1E+R2E+R3E
        t->Command43[0]->click();
        QCOMPARE(f.profit(), QStringLiteral("~|~"));
        QCOMPARE(f.ui.texts().size(), 1);
        QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("计算公式无法解析：")), qPrintable(f.ui.lastText()));
    }

    // Another user changed the system: the profit formula's write shows the
    // stale box and reads the system again, the subject typed and the
    // formula in the box kept, so the next press writes them: an item's
    // code takes its formula again, a code no item bears the box's.
    void profitAfterAnotherUsersChange_data()
    {
        QTest::addColumn<int>("chosen"); // the item row chosen first (0: none)
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("stored");
        QTest::newRow("an item's code") << 0 << "6602" << "R1E+R2E+R3E|6602";
        QTest::newRow("a code no item bears") << 4 << "9999" << "R1E+R2E+R3E|9999";
    }
    void profitAfterAnotherUsersChange()
    {
        QFETCH(int, chosen);
        QFETCH(QString, subject);
        QFETCH(QString, stored);
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        if (chosen > 0)
            clickCell(f.w->items->MSFlexGrid2, chosen, budget::BudgetItemsPanel::ItemName);
        f.exec("UPDATE 预算体系索引 SET 备注 = '别人改的' WHERE ID = 1");
        t->Text10->setText(subject);
        t->Command43[0]->click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.profit(), QStringLiteral("~|~"));
        QCOMPARE(t->Text10->text(), subject);
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1E+R2E+R3E"));
        QCOMPARE(f.w->systems->Text1[3]->text(), QStringLiteral("别人改的"));
        f.ui.clear();
        t->Command43[0]->click();
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join(';')));
        QCOMPARE(f.profit(), stored);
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

    // The keypad, back, del, the caret buttons and the item list edit the
    // box as the user sees it; an item never refers to its own code.
    void editFormula()
    {
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        QVERIFY(!t->Command13[0]->isEnabled());
        clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName); // 6602, R1E+R2E+R3E
        QVERIFY(t->Command13[0]->isEnabled() && t->Command14->isEnabled() && t->Command29[1]->isEnabled());
        QTextCursor c = t->Text4->textCursor();
        c.setPosition(2);
        QTest::mouseClick(t->Text4->viewport(), Qt::LeftButton, {}, t->Text4->cursorRect(c).center());
        QCoreApplication::processEvents();
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("R1E"));
        c.setPosition(4);
        t->Text4->setTextCursor(c);
        t->Text4_Click();
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("+"));

        clickCell(t->MSFlexGrid3, 2, 1);
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1ER2E+R2E+R3E"));
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("R2E"));
        clickCell(t->MSFlexGrid3, 4, 1); // itself
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1ER2E+R2E+R3E"));

        t->Command15->click(); // del
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1E+R2E+R3E"));
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("R1E"));
        t->Command14->click(); // back at the start
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1E+R2E+R3E"));
        t->Command29[1]->click(); // →
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("+"));
        t->Command13[14]->click(); // "-"
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("R1E-+R2E+R3E"));
        QCOMPARE(t->Text4->textCursor().position(), 4);
        QVERIFY(!t->Text4->textCursor().hasSelection());
        t->Command29[0]->click(); // ←
        QCOMPARE(t->Text4->textCursor().selectedText(), QStringLiteral("R1E"));
        t->Command13[4]->click(); // "5" replaces the unit
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("5-+R2E+R3E"));
        t->Command14->click(); // back
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("-+R2E+R3E"));
        QCOMPARE(f.formulas(4), QStringList{"R1E+R2E+R3E"});
    }

    // After 删除项目 the keypad stays enabled until the next choice, but
    // nothing refers to the item list and nothing is stored.
    void afterDelete()
    {
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        clickCell(f.w->items->MSFlexGrid2, 3, budget::BudgetItemsPanel::ItemName); // 660203, ID 3
        f.w->items->Command8->click();
        f.ui.clear();
        QVERIFY(t->Command13[0]->isEnabled());
        t->Text4->setPlainText(QStringLiteral("1+"));
        t->Text4->moveCursor(QTextCursor::End);
        clickCell(t->MSFlexGrid3, 1, 1);
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("1+"));
        t->Text4->setPlainText(QStringLiteral("R1E"));
        t->Command31->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.formulas(3), QStringList{});
    }

    // Text9's Enter goes to the item of that row, held to the list.
    void goToRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("code");
        QTest::newRow("past the last") << "999" << "4" << "6602";
        QTest::newRow("zero") << "0" << "1" << "660201";
        QTest::newRow("within") << "2" << "2" << "660202";
    }
    void goToRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, code);
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        t->Text9->setText(typed);
        QTest::keyClick(t->Text9, Qt::Key_Return);
        QCOMPARE(t->Text9->text(), shown);
        QCOMPARE(t->Text2[8]->text(), code);
    }

    // "↑" and "↓" step through the items and stop at either end; without
    // items Enter does nothing.
    void stepAndEmptyList()
    {
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        clickCell(f.w->items->MSFlexGrid2, 4, budget::BudgetItemsPanel::ItemName);
        t->Command42[1]->click();
        QCOMPARE(t->Text9->text(), QStringLiteral("4"));
        QCOMPARE(t->Text2[8]->text(), QStringLiteral("6602"));
        t->Command42[0]->click();
        QCOMPARE(t->Text9->text(), QStringLiteral("3"));
        QCOMPARE(t->Text2[8]->text(), QStringLiteral("660203"));

        f.exec("DELETE FROM 公式表");
        f.exec("DELETE FROM 预算体系明细表 WHERE 体系ID = 1");
        clickCell(f.w->systems->MSFlexGrid1, 1, budget::BudgetSystemsPanel::SysName);
        t->Text9->setText(QStringLiteral("2"));
        QTest::keyClick(t->Text9, Qt::Key_Return);
        QCOMPARE(t->Text9->text(), QStringLiteral("2"));
        QVERIFY(t->Text2[8]->text().isEmpty());
        QVERIFY(f.ui.messages.isEmpty());
    }

    // 解析计算公式 chooses the item of Text10's code, expands its formula
    // (or the box's) and writes it with the code; a failed expansion or an
    // empty code writes nothing.
    void expandProfit()
    {
        Fixture f;
        budget::FormulaPanel* t = f.w->formulas;
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (1, 'R2E*0.5', '2025-01-01')");
        t->Command43[0]->click(); // no code
        QCOMPARE(f.profit(), QStringLiteral("~|~"));

        t->Text10->setText(QStringLiteral("6602"));
        t->Command43[0]->click();
        QCOMPARE(t->Text9->text(), QStringLiteral("4"));
        QCOMPARE(t->Text2[8]->text(), QStringLiteral("6602"));
        QCOMPARE(f.profit(), QStringLiteral("(R2E*0.5)+R2E+R3E|6602"));

        t->Text10->setText(QStringLiteral("660202")); // no formula: the earlier expansion again
        t->Command43[0]->click();
        QCOMPARE(t->Text2[8]->text(), QStringLiteral("660202"));
        QCOMPARE(f.profit(), QStringLiteral("(R2E*0.5)+R2E+R3E|660202"));

        t->Text10->setText(QStringLiteral("9999")); // not listed: the box's formula
        t->Text4->setPlainText(QStringLiteral("R4E-1"));
        t->Command43[0]->click();
        QCOMPARE(f.profit(), QStringLiteral("((R2E*0.5)+R2E+R3E)-1|9999"));
        QVERIFY(f.ui.messages.isEmpty());

        t->Text4->setPlainText(QStringLiteral("R9E"));
        t->Command43[0]->click();
        QCOMPARE(f.profit(), QStringLiteral("((R2E*0.5)+R2E+R3E)-1|9999"));
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.lastText().startsWith(QStringLiteral("计算公式无法解析：")));

        t->Command43[1]->click(); // 查看计算公式
        QCOMPARE(t->Text4->toPlainText(), QStringLiteral("((R2E*0.5)+R2E+R3E)-1"));
    }
};

QTEST_MAIN(TestFormulaTab)
#include "tst_formula_tab.moc"
