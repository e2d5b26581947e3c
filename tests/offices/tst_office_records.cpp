// The register's rules without a window: the boxes an office fills and the
// office its boxes store (the text rules: tst_office_rules).
#include "offices/office_records.h"

#include <QTest>

using namespace offices;

class TestOfficeRecords : public QObject {
    Q_OBJECT
private slots:
    void theBankSplitIntoItsBoxes()
    {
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
        OfficeBoxes b;
        b.text[15] = QStringLiteral("中 行");
        b.text[16] = QStringLiteral(" 62 ");
        const Office change = officeFromBoxes(b, false);
        QCOMPARE(change.bank, QVariant(QStringLiteral("中行 62")));
        QCOMPARE(change.account, QVariant(QStringLiteral("62")));
        const Office added = officeFromBoxes(b, true);
        // A blank would read back as the bank and the account together.
        QCOMPARE(added.bank, QVariant(QStringLiteral("中行")));
        QCOMPARE(added.account, QVariant(QStringLiteral(" 62 ")));
        b.text[15].clear();
        b.text[16].clear();
        QVERIFY(officeFromBoxes(b, false).bank.isNull() && officeFromBoxes(b, false).account.isNull());
    }
};

QTEST_MAIN(TestOfficeRecords)
#include "tst_office_records.moc"
