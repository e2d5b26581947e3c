#include "platform/date_text.h"

#include <QTest>

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void typedDates_data();
    void typedDates();
};

void TestDateText::typedDates_data()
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
    QTest::newRow("time after") << QStringLiteral("2009-01-01 10:00") << QString();
}

void TestDateText::typedDates()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(platform::normalDateText(typed).value_or(QString()), stored);
    QCOMPARE(platform::parseDateText(typed).has_value(), !stored.isEmpty());
}

QTEST_MAIN(TestDateText)
#include "tst_date_text.moc"
