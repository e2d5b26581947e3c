// The one reading of a typed or stored date.

#include "platform/date_text.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a text with the date and time it should be read as. An invalid QDateTime
    // means the text is not a date, and a date given without a time reads as midnight.
    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("read"); // invalid: no date
        const QDateTime jan5(QDate(2025, 1, 5), QTime(0, 0));
        QTest::newRow("ISO") << "2025-01-05" << jan5;
        QTest::newRow("short parts") << "2025-1-5" << jan5;
        QTest::newRow("slashes") << "2025/01/05" << jan5;
        QTest::newRow("dots") << "2025.1.5" << jan5;
        QTest::newRow("spelled") << "2025年1月5日" << jan5;
        QTest::newRow("blanks around") << " 2025-01-05 " << jan5;
        QTest::newRow("with a time") << "2025-01-05 9:05" << QDateTime(QDate(2025, 1, 5), QTime(9, 5));
        QTest::newRow("with seconds") << "2025/01/05 18:00:30" << QDateTime(QDate(2025, 1, 5), QTime(18, 0, 30));
        QTest::newRow("leap day") << "2024-02-29" << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        // 2025 is not a leap year, so 29 February is rejected rather than rolled over into March.
        QTest::newRow("no such day") << "2025-02-29" << QDateTime();
        QTest::newRow("month 13") << "2025-13-01" << QDateTime();
        QTest::newRow("no such hour") << "2025-01-05 25:00" << QDateTime();
        // The separators must be the same all through the date.
        QTest::newRow("mixed separators") << "2025-01/05" << QDateTime();
        QTest::newRow("two-digit year") << "25-01-05" << QDateTime();
        // The parts need separators; eight bare digits are not read as a date.
        QTest::newRow("digits only") << "20250105" << QDateTime();
        QTest::newRow("words") << "abc" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("trailing text") << "2025-01-05x" << QDateTime();
    }
    // One expectation checks all three readers. dateFromText gives the date part, or an invalid
    // date for a non-date, and isDateText agrees with whether a date was read.
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, read);
        QCOMPARE(platform::dateTimeFromText(text), read);
        QCOMPARE(platform::dateFromText(text), read.date());
        QCOMPARE(platform::isDateText(text), read.isValid());
    }
};

QTEST_MAIN(TestDateText)
#include "tst_date_text.moc"
