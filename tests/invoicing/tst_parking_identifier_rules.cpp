/*
 * Checks the pure rules behind the parking identifier window. payeeDefault joins bank, account and
 * address into the payee text. authorisationStamp and afterSave build an operator-and-time stamp
 * and append it to one of two histories. codePart, codeNameText, goodsEntryText and
 * firstContaining shape and search the code-name entries the window lists.
 */
#include "invoicing/parking_identifier_rules.h"

#include <QTest>

using namespace invoicing;

class TestParkingIdentifierRules : public QObject {
    Q_OBJECT
private slots:
    void payee_data();
    void payee();
    void stampsAndHistories();
    void codesAndEntries();
};

void TestParkingIdentifierRules::payee_data()
{
    QTest::addColumn<QVariant>("bank");
    QTest::addColumn<QVariant>("account");
    QTest::addColumn<QVariant>("address");
    QTest::addColumn<QString>("expected");
    const QVariant null;
    // One blank separates bank and account, and the address follows with no separator.
    QTest::newRow("all three parts") << QVariant("工商银行") << QVariant("4000") << QVariant("翠湖路1号")
                                     << "工商银行 4000翠湖路1号";
    QTest::newRow("none") << null << null << null << "";
    QTest::newRow("bank and account, no address") << QVariant("工商银行") << QVariant("4000") << null
                                                  << "工商银行 4000";
    QTest::newRow("address only") << null << null << QVariant("滨江大道88号") << "滨江大道88号";
    // A missing bank still leaves the blank before the account.
    QTest::newRow("account without bank") << null << QVariant("4000") << null << " 4000";
    // The bank text is used as given even when it already holds an account.
    QTest::newRow("bank holding its account, taken unchanged")
        << QVariant("工商银行 4000") << null << QVariant("翠湖路1号") << "工商银行 4000翠湖路1号";
}

void TestParkingIdentifierRules::payee()
{
    QFETCH(QVariant, bank);
    QFETCH(QVariant, account);
    QFETCH(QVariant, address);
    QFETCH(QString, expected);
    QCOMPARE(payeeDefault(bank, account, address), expected);
}

void TestParkingIdentifierRules::stampsAndHistories()
{
    // The stamp is the operator code and the time to the minute, between "|" and "&" and closed by
    // "| ". The seconds are dropped.
    const QString stamp = authorisationStamp("0012", QDateTime(QDate(2024, 3, 5), QTime(14, 5, 59)));
    QCOMPARE(stamp, QStringLiteral("|0012&2024-03-05 14:05| "));
    const AuthorisationHistories read{"|a| ", "|b| "};
    // true appends the stamp to the first history and false to the second. The other history comes
    // back unchanged.
    QCOMPARE(afterSave(read, true, stamp), (AuthorisationHistories{"|a| " + stamp, "|b| "}));
    QCOMPARE(afterSave(read, false, stamp), (AuthorisationHistories{"|a| ", "|b| " + stamp}));
    // Default histories start from empty text.
    QCOMPARE(afterSave({}, false, stamp), (AuthorisationHistories{"", stamp}));
}

void TestParkingIdentifierRules::codesAndEntries()
{
    // The code is the text before the first blank, or the whole text when it has none.
    QCOMPARE(codePart("11 停车费"), QStringLiteral("11"));
    QCOMPARE(codePart("11"), QStringLiteral("11"));
    QCOMPARE(codePart(""), QString());
    QCOMPARE(codeNameText("600102", QString("停车费收入")), QStringLiteral("600102 停车费收入"));
    QCOMPARE(codeNameText("77", std::nullopt), QStringLiteral("77"));
    // An empty goods code still shows the brackets, with nothing between them.
    QCOMPARE(goodsEntryText("12", "月卡", ""), QStringLiteral("12 月卡【】"));
    const QStringList entries{"11 停车服务【102】", "12 停车服务【1021】", "13 月卡【】"};
    // This is a substring search that returns the first hit. "…【102" also fits the second entry,
    // but index 0 wins.
    QCOMPARE(firstContaining(entries, "停车服务【102"), 0);
    QCOMPARE(firstContaining(entries, "12 停车服务【1021】"), 1);
    QCOMPARE(firstContaining(entries, "14"), -1);
    // An empty search text matches nothing rather than every entry.
    QCOMPARE(firstContaining(entries, ""), -1);
}

QTEST_MAIN(TestParkingIdentifierRules)
#include "tst_parking_identifier_rules.moc"
