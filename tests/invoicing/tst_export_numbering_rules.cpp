/*
 * Exercises the pure numbering rules: the defaults shown for Null columns, the explanation line
 * built from a prefix and a start, the refusal text for typed values, whether a start may go below
 * the stored one, and the two conflict messages. Each data-driven pair feeds its rows one at a
 * time into a single free function and compares the result.
 */
#include "invoicing/export_numbering_rules.h"

#include <QTest>

using namespace invoicing;

class TestExportNumberingRules : public QObject {
    Q_OBJECT
private slots:
    void shown()
    {
        QCOMPARE(prefixShown(QVariant()), 888);
        QCOMPARE(startShown(QVariant()), 1);
        QCOMPARE(prefixShown(12), 12);
    }

    // The first number as 确定 would store the start.
    void explained_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("number"); // between 从 and 开始
        // The start is padded to eight digits after the prefix, so 888 and 1 give 888 followed by
        // 00000001.
        QTest::newRow("the defaults") << "888" << "1" << "88800000001";
        QTest::newRow("no start") << "888" << "" << "888";
        // A start longer than eight digits is kept whole and is not cut.
        QTest::newRow("longer than eight") << "7" << "123456789" << "7123456789";
        // Leading zeros are stripped before padding, so 000000001 reads as 1.
        QTest::newRow("pasted leading zeros") << "888" << "000000001" << "88800000001";
        // After stripping, 123456789 has nine digits and so gets no padding.
        QTest::newRow("leading zeros of a long start") << "888" << "00123456789" << "888123456789";
        // All zeros strip to 0, which then pads to eight zeros.
        QTest::newRow("zero") << "888" << "000" << "88800000000";
    }
    void explained()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, start);
        QFETCH(QString, number);
        QCOMPARE(numberingExplanation(prefix, start), QStringLiteral("【说明】导出文件的编号将从") + number + "开始");
    }

    void refusal_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << "888" << "1" << "";
        // A zero is refused only as the first digit of the prefix.
        QTest::newRow("zero after the first digit") << "101" << "10" << "";
        QTest::newRow("empty prefix") << "" << "1" << "编号字和起始编号不能为空";
        QTest::newRow("empty start") << "888" << "" << "编号字和起始编号不能为空";
        QTest::newRow("pasted leading 0") << "01" << "1" << "编号字必须是1到3位数字，且第一位不能为0";
        QTest::newRow("four digits") << "1234" << "1" << "编号字必须是1到3位数字，且第一位不能为0";
        QTest::newRow("pasted letters") << "888" << "1a" << "起始编号只能是数字";
        // 2147483647 is the largest 32-bit signed integer, so 2147483648 is the first start
        // refused.
        QTest::newRow("largest") << "888" << "2147483647" << "";
        QTest::newRow("beyond the column") << "888" << "2147483648" << "起始编号不能大于2147483647";
        // A start far past the limit still gets the range message.
        QTest::newRow("far beyond") << "888" << "99999999999999999999999" << "起始编号不能大于2147483647";
    }
    void refusal()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, start);
        QFETCH(QString, message);
        QCOMPARE(numberingRefusal(prefix, start).value_or(QString()), message);
    }

    void startAgainstTheStoredOne_data()
    {
        QTest::addColumn<QVariant>("storedPrefix");
        QTest::addColumn<QVariant>("storedStart");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("equal start") << QVariant(888) << QVariant(50) << 888 << 50 << true;
        QTest::newRow("lower start") << QVariant(888) << QVariant(50) << 888 << 49 << false;
        QTest::newRow("new prefix, lower start") << QVariant(888) << QVariant(50) << 777 << 1 << true;
        // With no stored prefix, any start passes.
        QTest::newRow("Null prefix") << QVariant() << QVariant(50) << 888 << 1 << true;
        // A start of 1 equals the Null stored start taken as 1, so it passes.
        QTest::newRow("Null start counts as 1") << QVariant(888) << QVariant() << 888 << 1 << true;
    }
    void startAgainstTheStoredOne()
    {
        QFETCH(QVariant, storedPrefix);
        QFETCH(QVariant, storedStart);
        QFETCH(int, prefix);
        QFETCH(int, start);
        QFETCH(bool, allowed);
        QCOMPARE(startAllowed(storedPrefix, storedStart, prefix, start), allowed);
    }

    void messages()
    {
        QCOMPARE(prefixTakenMessage("888"), QStringLiteral("[888]已经被其他项目使用，请设置另外的编号字"));
        // lowestStart() of a Null stored start gives 1, the number the message quotes.
        QCOMPARE(startTooLowMessage(lowestStart(QVariant())), QStringLiteral("起始编号必须大于等于1"));
    }
};

QTEST_MAIN(TestExportNumberingRules)
#include "tst_export_numbering_rules.moc"
