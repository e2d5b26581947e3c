// Amounts as a list shows them: the same text as QString::number(v, 'f', n).

#include "platform/number_text_rules.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <random>

// Compares platform::fixedText with QString::number(v, 'f', n), on fixed rows and on a seeded
// random sweep.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void likeQt_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 10000.0 << 2 << "10000.00";
        QTest::newRow("cents") << 12.34 << 2 << "12.34";
        // With no decimals, 2.5 is an exact half and rounds away from zero to 3.
        QTest::newRow("no decimals") << 2.5 << 0 << "3";
        // Exact halves round away from zero, as Qt does; the standard
        // library would give 0.12 and -0.12.
        QTest::newRow("exact half") << 0.125 << 2 << "0.13";
        QTest::newRow("negative exact half") << -0.125 << 2 << "-0.13";
        QTest::newRow("large exact half") << 123456789.125 << 2 << "123456789.13";
        // Below the half in binary: rounds down.
        QTest::newRow("binary below half") << 2.675 << 2 << "2.67";
        QTest::newRow("binary above half") << 0.005 << 2 << "0.01";
        QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
        // A negative value that rounds to zero keeps its sign, unlike true negative zero in the
        // row above.
        QTest::newRow("negative to nothing") << -0.001 << 2 << "-0.00";
        QTest::newRow("negative") << -1.006 << 2 << "-1.01";
        // 1e20 is written out in full digits, with no exponent form.
        QTest::newRow("huge") << 1e20 << 2 << "100000000000000000000.00";
        QTest::newRow("nine places") << 0.1 << 9 << "0.100000000";
        // The text for NaN is taken from Qt itself rather than written out.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2
                                      << QString::number(std::numeric_limits<double>::quiet_NaN(), 'f', 2);
    }
    void likeQt()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(platform::fixedText(value, decimals), text);
        // The second comparison also holds every row's written text to Qt's output.
        QCOMPARE(platform::fixedText(value, decimals), QString::number(value, 'f', decimals));
    }

    // Amounts of every kind a list holds: cents, thousandths, binary
    // fractions (exact halves among them) and small and large magnitudes.
    void sweep()
    {
        // The fixed seed 7 draws the same values on each run, so a failure repeats.
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> amount(-1e6, 1e6);
        // Five decimal counts of 20000 values each make 100000 comparisons.
        for (int decimals = 0; decimals <= 4; ++decimals) {
            for (int i = 0; i < 20000; ++i) {
                double v = 0;
                switch (i % 4) {
                case 0: v = amount(random); break;
                case 1: v = std::round(amount(random) * 1000) / 1000; break;
                // A whole number of thousandths divided by 2^k, k from 0 to 11, is an exact binary
                // fraction, so exact halves occur, such as 5 / 2 = 2.5 at zero places.
                case 2: v = std::trunc(amount(random) * 1000) / std::ldexp(1.0, int(random() % 12)); break;
                // A value below 1 in size is scaled by 2^-30 up to 2^29 for very small and large
                // magnitudes.
                default: v = std::ldexp(amount(random) / 1e6, int(random() % 60) - 30); break;
                }
                const QString qt = QString::number(v, 'f', decimals);
                // The first mismatch fails with the value in 17 significant digits, enough to
                // rebuild it exactly.
                if (platform::fixedText(v, decimals) != qt)
                    QFAIL(qPrintable(QStringLiteral("%1 with %2 places: %3, not %4")
                                         .arg(v, 0, 'g', 17)
                                         .arg(decimals)
                                         .arg(platform::fixedText(v, decimals), qt)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text_rules.moc"
