// The check of an item formula and its expansion, without a window: which
// texts the one grammar takes (references count as 0) and which it refuses.
#include "budget/formula_rules.h"

#include <QTest>

#include <array>

using budget::checkFormula;
using budget::FormulaEdit;

namespace {
// A box state written as the text with the selection in brackets and the
// caret as "|" when nothing is selected: "R1E[+]R2E", "12|+3".
FormulaEdit box(const QString& s)
{
    FormulaEdit e;
    const qsizetype open = s.indexOf(QLatin1Char('['));
    if (open >= 0) {
        const qsizetype close = s.indexOf(QLatin1Char(']'));
        // For "R1E[+]R2E" the bracket is at 3 and the closing one at 5, so the text becomes
        // "R1E+R2E" with caret 3 and one character selected; the caret marks where the selection
        // starts. The caret-only branch never sets selected, so it keeps its default.
        e.text = s.left(open) + s.mid(open + 1, close - open - 1) + s.mid(close + 1);
        e.caret = int(open);
        e.selected = int(close - open - 1);
    } else {
        // "12|+3" gives text "12+3" with caret 2; with no bar at all the caret sits at 0.
        const qsizetype bar = s.indexOf(QLatin1Char('|'));
        e.text = QString(s).remove(QLatin1Char('|'));
        e.caret = bar < 0 ? 0 : int(bar);
    }
    return e;
}
} // namespace

namespace budget {
// Lives in namespace budget so QCOMPARE finds it by argument lookup and can print both sides of a
// failing FormulaEdit comparison; QTest frees the qstrdup copy.
char* toString(const FormulaEdit& e)
{
    return qstrdup(QStringLiteral("%1 caret %2 selected %3").arg(e.text).arg(e.caret).arg(e.selected).toUtf8());
}
} // namespace budget

class TestFormulaRules : public QObject {
    Q_OBJECT
private slots:
    // The check, over a list of 12 items and the 公式 column's 2,000
    // characters unless a row says otherwise.
    void verdicts_data()
    {
        // rows is the number of listed items, and -1 lifts the upper bound on references. ownRow
        // is the item whose formula is checked, with 0 meaning none.
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("ownRow");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        // Each reference counts as 0, so "R2E/5" gives 0 and "100*R3E" gives 0. Signs may repeat:
        // "--1" gives 1 and "R1E-+R2E" is taken.
        const QList<std::pair<const char*, double>> accepted{
            {"", 0},          {"  ", 0},       {"R1E+R2E", 0},  {"R2E/5", 0},   {"100*R3E", 0},
            {"R1E-+R2E", 0},  {"(1+2)*3", 9},  {".5", 0.5},     {"5.", 5},      {"--1", 1},
            {" 1 + 2 ", 3},   {"-2*3", -6},    {"((R1E))", 0},  {"7/2", 3.5},   {"R12E", 0}};
        for (const auto& [text, value] : accepted)
            QTest::addRow("takes %s", text) << QString::fromUtf8(text) << 2000 << 12 << 0 << true << value;
        // Names are no references: what the expansion cannot resolve is refused.
        const QList<const char*> refused{
            "5/R2E", "R1E/R2E", "1/(2-2)", "1+",  "2R4E", "2E3", "a(1)", "1&2",  "1=1", "2^3", "\"x\"", "(1",
            "1)",    ".",       "1..2",    "1.2.3", "R1E\\2", "*1", "1 2", "R2+1", "R99999999999E+1", "NaN",
            "inf",   "R1ER2E",  "R12",     "a_1", "RE", "R0E", "r1e", "R1E2", "R1E.5", "R 1E", "R1E(2)", "R13E"};
        // The value column is 0.0 here but is never read, because the value is compared only on
        // acceptance. "5/R2E" is refused because R2E counts as 0 and so divides by zero. "R13E" is
        // refused as past the 12 rows.
        for (const char* text : refused)
            QTest::addRow("refuses %s", text) << QString::fromUtf8(text) << 2000 << 12 << 0 << false << 0.0;
        // With ownRow 4, the reference R4E is refused, while R3E in the next row passes.
        QTest::newRow("refuses the item's own row") << "R1E+R4E" << 2000 << 12 << 4 << false << 0.0;
        QTest::newRow("takes another item's row") << "R1E+R3E" << 2000 << 12 << 4 << true << 0.0;
        QTest::newRow("any row when the rows are not bounded") << "R999999E" << 2000 << -1 << 0 << true << 0.0;
        // "+1" repeated 1000 times is exactly 2000 characters, and each unary plus adds 1, giving
        // 1000. The next row's leading "1" makes 2001 characters and is refused.
        QTest::newRow("takes the column's length") << QStringLiteral("+1").repeated(1000) << 2000 << 12 << 0 << true
                                                   << 1000.0;
        QTest::newRow("refuses one character more")
            << QStringLiteral("1") + QStringLiteral("+1").repeated(1000) << 2000 << 12 << 0 << false << 0.0;
        // One parenthesis pair past kFormulaMaxDepth is refused, while exactly kFormulaMaxDepth
        // pairs still yield 1.
        QTest::newRow("refuses parentheses nested past the cap")
            << QString(budget::kFormulaMaxDepth + 1, QLatin1Char('(')) + QStringLiteral("1")
                   + QString(budget::kFormulaMaxDepth + 1, QLatin1Char(')'))
            << 2000 << 12 << 0 << false << 0.0;
        QTest::newRow("takes parentheses nested to the cap")
            << QString(budget::kFormulaMaxDepth, QLatin1Char('(')) + QStringLiteral("1")
                   + QString(budget::kFormulaMaxDepth, QLatin1Char(')'))
            << 2000 << 12 << 0 << true << 1.0;
        // Four hundred nines lie beyond the range of a double, so the number overflows and is
        // refused.
        QTest::newRow("refuses an overflow") << QString(400, QLatin1Char('9')) << 2000 << 12 << 0 << false << 0.0;
    }
    void verdicts()
    {
        QFETCH(QString, formula);
        QFETCH(int, maxLength);
        QFETCH(int, rows);
        QFETCH(int, ownRow);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        // The braces fill the options in the order maxLength, rows, ownRow, so swapping columns
        // here would silently change what is tested.
        const budget::FormulaVerdict v = checkFormula(formula, {maxLength, rows, ownRow});
        QCOMPARE(v.accepted, accepted);
        // A refusal must carry a description and an acceptance must carry none.
        QCOMPARE(v.description.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(v.value, value);
    }

    // Each editing step on a small formula, the box written as in box().
    void editing_data()
    {
        // step is "click", "back", "del", "left", "right", "R" followed by a row number, or
        // otherwise the key text to insert.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // The rows show a contrast: "-" on a selected "+" inserts before the selection and leaves
        // a caret, while "5" on a selected "R1E" replaces it. A click at the very end or on an
        // empty box selects nothing.
        const QList<std::array<const char*, 3>> rows{
            // a click selects the unit before the caret
            {"click", "1|2+3", "[12]+3"},
            {"click", "12+3|", "12+3|"},
            {"click", "12|+3", "[12]+3"},
            {"click", "|R1E+R2E", "[R1E]+R2E"},
            {"click", "R1|E+R2E", "[R1E]+R2E"},
            {"click", "R1E|+R2E", "[R1E]+R2E"},
            {"click", "R1E+|R2E", "R1E[+]R2E"},
            {"click", "R1E+R|2E", "R1E+[R2E]"},
            {"click", "R1E+R2|E", "R1E+[R2E]"},
            {"click", "(1+2|)", "(1+[2])"},
            {"click", "(1+2)|", "(1+2)|"},
            {"click", "1|00*R3E", "[100]*R3E"},
            {"click", "10|0*R3E", "[100]*R3E"},
            {"click", "R12|E", "[R12E]"},
            {"click", "1.|5*2", "[1.5]*2"},
            {"click", "7|", "7|"},
            {"click", "|", "|"},
            // keys
            {"-", "R1E[+]R2E", "R1E-|+R2E"},
            {"5", "[R1E]+R2E", "5|+R2E"},
            {"(", "|", "(|"},
            {"3", "12|", "123|"},
            // a reference
            {"R4", "R1E[+]R2E", "R1E[R4E]+R2E"},
            {"R4", "[R1E]+R2E", "[R4E]+R2E"},
            {"R4", "1+|", "1+R4E|"},
            // back
            {"back", "[R1E]+R2E", "[R1E]+R2E"},
            {"back", "R1E[+]R2E", "R1E|R2E"},
            {"back", "R1E+|R2E", "R1E|R2E"},
            {"back", "|", "|"},
            // del
            {"del", "[R1E]+R2E", "[+]R2E"},
            {"del", "R1E|+R2E", "[R1E]R2E"},
            {"del", "R1E+R2E|", "R1E+R2E|"},
            {"del", "1+[2]", "1+|"},
            // caret moves
            {"right", "[R1E]+R2E", "R1E[+]R2E"},
            {"right", "R1E[+]R2E", "R1E+[R2E]"},
            {"right", "R1E+[R2]E", "R1E+R2E|"},
            {"right", "1+[2])", "1+2)|"},
            {"right", "12+3|", "12+3|"},
            {"left", "R1E+[R2E]", "[R1E]+R2E"},
            {"left", "R1E[+]R2E", "[R1E]+R2E"},
            {"left", "1[+]2", "[1]+2"},
            {"left", "[R1E]+R2E", "[R1E]+R2E"},
        };
        // The row name joins step and before, so each pair must be unique within the table.
        for (const auto& [step, before, after] : rows)
            QTest::addRow("%s on %s", step, before) << step << before << after;
    }
    void editing()
    {
        QFETCH(QString, step);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // Before and after both go through box(), so the comparison covers text, caret and
        // selection together.
        const FormulaEdit e = box(before);
        FormulaEdit got;
        if (step == "click")
            got = budget::selectUnit(e);
        else if (step == "back")
            got = budget::deleteBack(e);
        else if (step == "del")
            got = budget::deleteForward(e);
        else if (step == "left")
            got = budget::caretLeft(e);
        else if (step == "right")
            got = budget::caretRight(e);
        else if (step.startsWith('R'))
            got = budget::insertReference(e, step.mid(1).toInt());
        else
            got = budget::insertKey(e, step);
        QCOMPARE(got, box(after));
    }

    // The expansion over a small item list: row n holds the formula given
    // ("~" for none), rows outside the list hold nothing; the result held
    // to the 利润计算公式 column's 2,000 characters unless a row says
    // otherwise.
    void expansion_data()
    {
        // Entry k-1 is row k. "~" marks a listed item without a formula, which differs from "", an
        // empty formula that is refused.
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expanded");
        const QStringList example{"R2E*0.5", "100+R3E", "~"};
        // R1E expands to (R2E*0.5), then R2E to (100+R3E). R3E has no formula and stays as
        // written, giving "((100+R3E)*0.5)-R3E". Every resolved reference is wrapped in
        // parentheses.
        QTest::newRow("the worked example") << example << "R1E-R3E" << 2000 << true << "((100+R3E)*0.5)-R3E";
        QTest::newRow("a repeated reference") << QStringList{"~", "~", "~", "~", "10"} << "R5E+R5E" << 2000 << true
                                              << "(10)+(10)";
        QTest::newRow("no references") << example << "1+2*(3)" << 2000 << true << "1+2*(3)";
        QTest::newRow("a referenced item without formula") << example << "R3E" << 2000 << true << "R3E";
        QTest::newRow("an item's empty formula") << QStringList{""} << "R1E*2" << 2000 << false << "";
        QTest::newRow("an item's formula the grammar refuses") << QStringList{"1+*("} << "R1E+1" << 2000 << false << "";
        // "2-2" is accepted on its own row, but the expanded "1/(2-2)" divides by zero, so the
        // result is checked again after expansion.
        QTest::newRow("a result dividing by zero") << QStringList{"2-2"} << "1/R1E" << 2000 << false << "";
        QTest::newRow("RE") << example << "RE+1" << 2000 << false << "";
        QTest::newRow("a two-item cycle") << QStringList{"R2E", "R1E"} << "R1E" << 2000 << false << "";
        QTest::newRow("a self reference") << QStringList{"R1E+1"} << "R1E" << 2000 << false << "";
        QTest::newRow("row 0") << example << "R0E" << 2000 << false << "";
        QTest::newRow("above the last row") << example << "R4E" << 2000 << false << "";
        QTest::newRow("an R without E") << example << "R12" << 2000 << false << "";
        QTest::newRow("not digits") << example << "R1+2E" << 2000 << false << "";
        // The formula is 20 characters; wrapped in parentheses it becomes 22, which fits a cap of
        // 22 and fails a cap of 21.
        const QStringList twenty{"1+2+3+4+5+6+7+8+9+10"};
        QTest::newRow("a result as long as the column") << twenty << "R1E" << 22 << true << "(1+2+3+4+5+6+7+8+9+10)";
        QTest::newRow("a result one character longer") << twenty << "R1E" << 21 << false << "";
        // Each of 13 rows doubles the next, so the 7-character "1234567" would appear 8192 times,
        // far past 2000.
        QTest::newRow("a doubling over the length cap")
            << QStringList{"R2E+R2E", "R3E+R3E", "R4E+R4E", "R5E+R5E", "R6E+R6E", "R7E+R7E", "R8E+R8E",
                           "R9E+R9E", "R10E+R10E", "R11E+R11E", "R12E+R12E", "R13E+R13E", "R14E+R14E", "1234567"}
            << "R1E" << 2000 << false << "";
        // Row k refers to row k + 1; the last holds 1.
        const auto chain = [](int length) {
            QStringList items;
            // chain(n) has n items: rows 1 to n-1 each refer to the next, and row n holds "1", so
            // R1E nests n parenthesis pairs around 1.
            for (int k = 1; k < length; ++k)
                items << QStringLiteral("R%1E").arg(k + 1);
            return items << QStringLiteral("1");
        };
        QTest::newRow("a chain as deep as the grammar nests")
            << chain(budget::kFormulaMaxDepth) << "R1E" << 2000 << true
            << QString(budget::kFormulaMaxDepth, QLatin1Char('(')) + QStringLiteral("1")
                   + QString(budget::kFormulaMaxDepth, QLatin1Char(')'));
        // Even with a 20000 length cap these are refused, so the refusal comes from depth and not
        // length.
        QTest::newRow("a chain one deeper") << chain(budget::kFormulaMaxDepth + 1) << "R1E" << 20000 << false << "";
        QTest::newRow("a chain of 3,000 items") << chain(3000) << "R1E" << 20000 << false << "";
    }
    void expansion()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, formula);
        QFETCH(int, maxLength);
        QFETCH(bool, ok);
        QFETCH(QString, expanded);
        // Rows 1 to size are listed. The formula is set only when the entry is not "~", otherwise
        // ReferencedItem keeps its default.
        const budget::FormulaExpansion x = budget::expandFormula(formula, maxLength, [&items](int row) {
            budget::ReferencedItem item;
            item.listed = row >= 1 && row <= items.size();
            if (item.listed && items.at(row - 1) != "~")
                item.formula = items.at(row - 1);
            return item;
        });
        QCOMPARE(x.ok, ok);
        // A reason is given exactly when the expansion fails.
        QCOMPARE(x.why.isEmpty(), ok);
        if (ok)
            QCOMPARE(x.text, expanded);
    }

    // An item referenced again gives the text it gave the first time, and
    // is refused where its nesting would go deeper than the grammar takes,
    // as if it were expanded there anew ("" for the result: refused with
    // that reason).
    void itemReferencedAgain_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("expanded");
        QTest::addColumn<QString>("why");
        QTest::newRow("inside another item and beside it")
            << QStringList{"R3E+R3E", "R3E", "5"} << "R1E+R2E+R3E" << "((5)+(5))+((5))+(5)" << "";
        // Row 2 has no formula, so it stays "R2E" both inside row 1's expansion and beside it.
        QTest::newRow("an item without a formula") << QStringList{"R2E+R2E", "~"} << "R1E+R2E" << "(R2E+R2E)+R2E" << "";
        // Rows 1..depth each refer to the next, the last of them to row 100,
        // which nests two levels (row 100, row 101); row 100 first met at
        // the top.
        const auto chainTo100 = [](int depth) {
            // Row depth refers to row 100, rows after it up to 99 are "~", row 100 refers to row
            // 101, and row 101 holds "1". R1E therefore nests depth+2 levels.
            QStringList items;
            for (int k = 1; k <= 99; ++k)
                items << (k < depth ? QStringLiteral("R%1E").arg(k + 1) : k == depth ? QStringLiteral("R100E") : "~");
            return items << QStringLiteral("R101E") << QStringLiteral("1");
        };
        const auto nested = [](int depth, const QString& core) {
            return QString(depth, QLatin1Char('(')) + core + QString(depth, QLatin1Char(')'));
        };
        QTest::newRow("again as deep as the grammar nests")
            << chainTo100(98) << "R100E+R1E" << "((1))+" + nested(98, "((1))") << "";
        // At 99 the reused text would sit one level deeper, and it is refused as a fresh expansion
        // would be, whichever reference comes first.
        QTest::newRow("again one level deeper") << chainTo100(99) << "R100E+R1E" << "" << "引用嵌套过深";
        QTest::newRow("first met one level deeper") << chainTo100(99) << "R1E+R100E" << "" << "引用嵌套过深";
    }
    void itemReferencedAgain()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, formula);
        QFETCH(QString, expanded);
        QFETCH(QString, why);
        const budget::FormulaExpansion x = budget::expandFormula(formula, 2000, [&items](int row) {
            budget::ReferencedItem item;
            item.listed = row >= 1 && row <= items.size();
            if (item.listed && items.at(row - 1) != "~")
                item.formula = items.at(row - 1);
            return item;
        });
        // why is compared as text: empty when accepted, otherwise the exact reason.
        QCOMPARE(x.why, why);
        QCOMPARE(x.text, expanded);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestFormulaRules)
#include "tst_formula_rules.moc"
