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
};

QTEST_MAIN(TestOfficeRecords)
#include "tst_office_records.moc"
