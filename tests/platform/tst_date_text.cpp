// The one reading of a typed or stored date.

#include "platform/date_text.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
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
        QTest::newRow("no such day") << "2025-02-29" << QDateTime();
        QTest::newRow("month 13") << "2025-13-01" << QDateTime();
        QTest::newRow("no such hour") << "2025-01-05 25:00" << QDateTime();
        QTest::newRow("mixed separators") << "2025-01/05" << QDateTime();
        QTest::newRow("two-digit year") << "25-01-05" << QDateTime();
        QTest::newRow("digits only") << "20250105" << QDateTime();
        QTest::newRow("words") << "abc" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("trailing text") << "2025-01-05x" << QDateTime();
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, read);
        QCOMPARE(platform::dateTimeFromText(text), read);
        QCOMPARE(platform::dateFromText(text), read.date());
        QCOMPARE(platform::isDateText(text), read.isValid());
    }
    // What a date box stores.
    void storedForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: no date
        QTest::newRow("stored form") << QStringLiteral("2009-01-01") << QStringLiteral("2009-01-01");
        QTest::newRow("slashes, one digit") << QStringLiteral("2009/1/1") << QStringLiteral("2009-01-01");
        QTest::newRow("dashes, one digit") << QStringLiteral("2009-1-5") << QStringLiteral("2009-01-05");
        QTest::newRow("blanks around") << QStringLiteral("  2009-12-31 ") << QStringLiteral("2009-12-31");
        QTest::newRow("leap day") << QStringLiteral("2008-2-29") << QStringLiteral("2008-02-29");
        QTest::newRow("month 13") << QStringLiteral("2009-13-01") << QString();
        QTest::newRow("30 February") << QStringLiteral("2009-02-30") << QString();
        QTest::newRow("29 February, no leap year") << QStringLiteral("2009-02-29") << QString();
        QTest::newRow("day 0") << QStringLiteral("2009-01-00") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("two separators") << QStringLiteral("2009-1/5") << QString();
        QTest::newRow("day first") << QStringLiteral("01-01-2009") << QString();
        QTest::newRow("three-digit month") << QStringLiteral("2009-001-01") << QString();
        QTest::newRow("words") << QStringLiteral("明天") << QString();
        QTest::newRow("time after") << QStringLiteral("2009-01-01 10:00") << QStringLiteral("2009-01-01");
    }
    void storedForm()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(platform::normalDateText(typed).value_or(QString()), stored);
    }
};

QTEST_MAIN(TestDateText)
#include "tst_date_text.moc"
