/*
 * Checks that keyIdentifier turns a typed identifier into its stored form, and that a stored form
 * passes through it unchanged. Also checks how keyEntryText and keyStatus build a list entry and
 * an activation status.
 */
#include "invoicing/tax_key_rules.h"

#include <QTest>

using namespace invoicing;

class TestTaxKeyRules : public QObject {
    Q_OBJECT
private slots:
    // One stored form: full-width letters, digits and signs as ASCII, the
    // ideographic space a blank, then the blanks around it trimmed.
    void identifier_data()
    {
        // Each row pairs the text as typed with the form expected in storage.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("ascii") << "K01" << "K01";
        QTest::newRow("blanks around") << "  K01 " << "K01";
        QTest::newRow("full-width") << "ＡＢ１" << "AB1";
        QTest::newRow("full-width signs") << "Ｋ－０１！～" << "K-01!~";
        QTest::newRow("ideographic spaces") << "\u3000K 01\u3000" << "K 01";
        QTest::newRow("blank inside kept") << "K\u300001" << "K 01";
        QTest::newRow("other characters kept") << "税控Ｋ①" << "税控K①";
        QTest::newRow("blanks only") << "\u3000 " << "";
        // Trimming removes only blanks: a leading tab stays as content.
        QTest::newRow("tab is no blank") << "\tK" << "\tK";
    }
    void identifier()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(keyIdentifier(typed), stored);
        // Feeding the stored form back in must give the same text, so normalising an identifier a
        // second time is harmless.
        QCOMPARE(keyIdentifier(stored), stored);
    }

    void entryAndStatus()
    {
        // A null QDateTime means no deletion date, so the entry is the bare identifier. A valid
        // one adds the bracketed 已删除 suffix, with the date and time written as yyyy/MM/dd
        // hh:mm:ss.
        QCOMPARE(keyEntryText("K01", QDateTime()), QStringLiteral("K01"));
        QCOMPARE(keyEntryText("K01", QDateTime(QDate(2024, 3, 5), QTime(14, 5))),
                 QStringLiteral("K01【已删除2024/03/05 14:05:00】"));
        QCOMPARE(keyStatus("WD-1"), QStringLiteral("已激活"));
        // A single blank disk id still counts as activated. Only the null string gives the
        // inactive text here.
        QCOMPARE(keyStatus(" "), QStringLiteral("已激活"));
        QCOMPARE(keyStatus(QString()), QStringLiteral("未激活，需要输入机器硬盘ID"));
    }
};

QTEST_MAIN(TestTaxKeyRules)
#include "tst_tax_key_rules.moc"
