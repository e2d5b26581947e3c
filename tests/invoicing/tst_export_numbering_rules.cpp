#include "invoicing/export_numbering_rules.h"

#include <QTest>

using namespace invoicing;

class TestExportNumberingRules : public QObject {
    Q_OBJECT
private slots:
    void shownAndExplained()
    {
        QCOMPARE(prefixShown(QVariant()), QStringLiteral("888"));
        QCOMPARE(startShown(QVariant()), QStringLiteral("1"));
        QCOMPARE(prefixShown(12), QStringLiteral("12"));
        QCOMPARE(numberingExplanation("888", "1"), QStringLiteral("【说明】导出文件的编号将从88800000001开始"));
        QCOMPARE(numberingExplanation("888", ""), QStringLiteral("【说明】导出文件的编号将从888开始"));
        QCOMPARE(numberingExplanation("7", "123456789"), QStringLiteral("【说明】导出文件的编号将从7123456789开始"));
    }

    void refusal_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("message");
        QTest::newRow("accepted") << "888" << "1" << "";
        QTest::newRow("zero after the first digit") << "101" << "10" << "";
        QTest::newRow("empty prefix") << "" << "1" << "编号字和起始编号不能为空";
        QTest::newRow("empty start") << "888" << "" << "编号字和起始编号不能为空";
        QTest::newRow("pasted leading 0") << "01" << "1" << "编号字必须是1到3位数字，且第一位不能为0";
        QTest::newRow("four digits") << "1234" << "1" << "编号字必须是1到3位数字，且第一位不能为0";
        QTest::newRow("pasted letters") << "888" << "1a" << "起始编号只能是数字";
        QTest::newRow("largest") << "888" << "2147483647" << "";
        QTest::newRow("beyond the column") << "888" << "2147483648" << "起始编号不能大于2147483647";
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
        QTest::newRow("Null prefix") << QVariant() << QVariant(50) << 888 << 1 << true;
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
        QCOMPARE(startTooLowMessage(lowestStart(QVariant())), QStringLiteral("起始编号必须大于等于1"));
    }
};

QTEST_MAIN(TestExportNumberingRules)
#include "tst_export_numbering_rules.moc"
