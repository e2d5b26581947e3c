// The register's rules without a window: the number a settlement base
// stores, the bank kept together and split again, the dates it writes.
#include "offices/office_records.h"

#include <QTest>

using namespace offices;

class TestOfficeRecords : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("unit beside") << "1500元" << QVariant(1500.0);
        QTest::newRow("blanks passed over") << " 1 2.5 " << QVariant(12.5);
        QTest::newRow("second point ends") << "3.5.1" << QVariant(3.5);
        QTest::newRow("negative") << "-20" << QVariant(-20.0);
        QTest::newRow("no number") << "abc" << QVariant(0.0);
        QTest::newRow("blanks only") << "   " << QVariant(0.0);
        QTest::newRow("empty: Null") << "" << QVariant();
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, value);
        QCOMPARE(offices::leadingNumber(text), value);
    }

    void theBankKeptTogetherAndSplitAgain()
    {
        QCOMPARE(bankAccountText(QStringLiteral(" 中国 银行\r\n"), QStringLiteral("62 22\r\n01")),
                 QStringLiteral("中国银行 622201"));
        Office o;
        o.bank = QStringLiteral("中国银行 622201");
        o.account = QStringLiteral("999");
        QCOMPARE(bankBoxes(o), std::make_pair(QStringLiteral("中国银行"), QStringLiteral("622201")));
        o.bank = QStringLiteral("中国银行");
        QCOMPARE(bankBoxes(o), std::make_pair(QStringLiteral("中国银行"), QStringLiteral("999")));
        o.bank = QVariant();
        QCOMPARE(bankBoxes(o), std::make_pair(QString(), QString()));
    }

    void aChangeAndANewOfficeStoreTheBankTheirWays()
    {
        const QString bank = QStringLiteral("中 行");
        const QString account = QStringLiteral(" 62 ");
        const auto change = bankColumns(bank, account, false);
        QCOMPARE(change.first, QVariant(QStringLiteral("中行 62")));
        QCOMPARE(change.second, QVariant(QStringLiteral("62")));
        const auto added = bankColumns(bank, account, true);
        // A blank would read back as the bank and the account together.
        QCOMPARE(added.first, QVariant(QStringLiteral("中行")));
        QCOMPARE(added.second, QVariant(QStringLiteral(" 62 ")));
        QVERIFY(bankColumns({}, {}, false).first.isNull() && bankColumns({}, {}, false).second.isNull());
    }

    void datesAsTheRowsKeepThem()
    {
        QCOMPARE(plainDateText(QDate(2024, 3, 5)), QStringLiteral("2024-3-5"));
        const QDateTime when(QDate(2024, 3, 5), QTime(14, 7, 9));
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        QCOMPARE(regionalDateTimeText(when, us), us.toString(when.date(), QLocale::ShortFormat) + " 2:07:09 PM");
        QVERIFY(!regionalDateTimeText(when, QLocale(QLocale::Chinese, QLocale::China)).contains(QStringLiteral("+")));
    }
};

QTEST_MAIN(TestOfficeRecords)
#include "tst_office_records.moc"
