// The check of an item formula, without a window: which texts it takes
// (names count as 0) and which it refuses.
#include "budget/formula_rules.h"

#include <QTest>

using budget::checkFormula;

class TestFormulaRules : public QObject {
    Q_OBJECT
private slots:
    void verdicts_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<double>("value");
        const QList<std::pair<const char*, double>> accepted{
            {"", 0},          {"  ", 0},       {"R1E+R2E", 0},  {"R2E/5", 0},   {"100*R3E", 0},
            {"R1E-+R2E", 0},  {"R1ER2E", 0},   {"R12", 0},      {"(1+2)*3", 9}, {".5", 0.5},
            {"5.", 5},        {"--1", 1},      {" 1 + 2 ", 3},  {"-2*3", -6},   {"a_1", 0},
            {"((R1E))", 0},   {"7/2", 3.5}};
        for (const auto& [text, value] : accepted)
            QTest::addRow("takes %s", text) << QString::fromUtf8(text) << true << value;
        const QList<const char*> refused{"5/R2E", "R1E/R2E", "1/(2-2)", "1+", "2R4E", "2E3", "a(1)", "1&2", "1=1",
                                         "2^3", "\"x\"", "(1", "1)", ".", "1..2", "1.2.3", "R1E\\2", "*1", "1 2"};
        for (const char* text : refused)
            QTest::addRow("refuses %s", text) << QString::fromUtf8(text) << false << 0.0;
        QTest::addRow("refuses a formula over the length cap")
            << QString(budget::kFormulaMaxLength - 1, QLatin1Char('1')) + QStringLiteral("+1") << false << 0.0;
        QTest::addRow("refuses parentheses nested past the cap")
            << QString(budget::kFormulaMaxDepth + 1, QLatin1Char('(')) + QStringLiteral("1")
                   + QString(budget::kFormulaMaxDepth + 1, QLatin1Char(')'))
            << false << 0.0;
        QTest::addRow("takes parentheses nested to the cap")
            << QString(budget::kFormulaMaxDepth, QLatin1Char('(')) + QStringLiteral("1")
                   + QString(budget::kFormulaMaxDepth, QLatin1Char(')'))
            << true << 1.0;
        QTest::addRow("refuses an overflow") << QString(400, QLatin1Char('9')) << false << 0.0;
    }
    void verdicts()
    {
        QFETCH(QString, formula);
        QFETCH(bool, accepted);
        QFETCH(double, value);
        const budget::FormulaVerdict v = checkFormula(formula);
        QCOMPARE(v.accepted, accepted);
        QCOMPARE(v.description.isEmpty(), accepted);
        if (accepted)
            QCOMPARE(v.value, value);
    }
};

QTEST_MAIN(TestFormulaRules)
#include "tst_formula_rules.moc"
