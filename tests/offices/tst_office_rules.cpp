// The office register's text rules: the number a settlement base stores and
// shows again (the kit's number rule over its column), the bank kept together, the dates its rows keep.
#include "offices/office_rules.h"
#include "shell/input_rules.h"

#include <QTest>

using namespace offices;

class TestOfficeRules : public QObject {
    Q_OBJECT
private slots:
    // The settlement base is a number box over a FLOAT: shown plain, never
    // with an exponent, and read back as the same number by the one number
    // rule.
    void settlementBaseReadsBackTheSameNumber_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << QVariant(1500.0) << "1500";
        QTest::newRow("decimals") << QVariant(12.25) << "12.25";
        QTest::newRow("large, no exponent") << QVariant(1e15) << "1000000000000000";
        QTest::newRow("small, no exponent") << QVariant(0.000001) << "0.000001";
        QTest::newRow("Null: empty") << QVariant() << "";
    }
    void settlementBaseReadsBackTheSameNumber()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, shown);
        const QString table = QStringLiteral("设置管理处");
        const QString column = QStringLiteral("结帐差额基数");
        QCOMPARE(shell::numberText(stored, table, column), shown);
        if (!stored.isNull())
            QCOMPARE(shell::numberForColumn(shown, table, column, shell::kNotNegative), stored.toDouble());
    }

    void theBankKeptTogether()
    {
        QCOMPARE(bankAccountText(QStringLiteral(" 中国 银行\r\n"), QStringLiteral("62 22\r\n01")),
                 QStringLiteral("中国银行 622201"));
        QCOMPARE(bankAccountText(QString(), QString()), QStringLiteral(" "));
        // A lone line feed or tab is no blank: it stays.
        QCOMPARE(withoutBlanksAndLineBreaks(QStringLiteral("a\tb\nc d\r\n")), QStringLiteral("a\tb\ncd"));
    }

    void datesAsTheRowsKeepThem()
    {
        QCOMPARE(plainDateText(QDate(2024, 3, 5)), QStringLiteral("2024-3-5"));
        QCOMPARE(plainDateText(QDate(2024, 12, 25)), QStringLiteral("2024-12-25"));
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(regionalDateTimeText(when, us), us.toString(when.date(), QLocale::ShortFormat) + " 2:07:09 PM");
        QVERIFY(!regionalDateTimeText(when, QLocale(QLocale::Chinese, QLocale::China)).contains(QStringLiteral("+")));
    }

    void theProjectTypesInTheirStoredOrder()
    {
        QCOMPARE(projectTypes(), QStringList({"居住物业", "商用物业", "公租物业"}));
    }
};

QTEST_GUILESS_MAIN(TestOfficeRules)
#include "tst_office_rules.moc"
