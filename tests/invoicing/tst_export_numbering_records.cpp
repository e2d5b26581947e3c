/*
 * Checks ExportNumberingRecords against three seeded offices. save() refuses a prefix that another
 * office holds, even an ended one, and a start below the one stored for the same prefix, in which
 * case it reports the lowest allowed start; otherwise it stores the new pair. of() yields nothing
 * for an unknown office, and save() on such an office throws db::StaleRecord.
 */
#include "db/guarded_write.h"
#include "invoicing/export_numbering_records.h"
#include "support/office_data.h"
#include "support/test_env.h"

#include <QTest>

using namespace invoicing;
using Saved = ExportNumberingRecords::Saved;

namespace {

void offices(testing::TestEnv& env)
{
    testing::addOffice(env, {.code = "01", .name = "甲"});
    // Office 02 holds prefix 888 from 50, and ended office 03 holds 777; the save rows collide
    // with these values.
    testing::addOffice(env, {.code = "02", .name = "乙", .prefix = 888, .start = 50});
    testing::addOffice(env, {.code = "03", .name = "丙", .ended = "2020-01-01", .prefix = 777, .start = 1});
}

QString numbering(testing::TestEnv& env, const QString& office)
{
    // The office's two columns come back as one "|"-joined text; in the refused rows the expected
    // pair is the unchanged one.
    return testing::storedRows("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = ?", {office}).value(0);
}

} // namespace

class TestExportNumberingRecords : public QObject {
    Q_OBJECT
private slots:
    void save_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("stored");
        QTest::newRow("held by another office") << "01" << 888 << 1 << int(Saved::PrefixTaken) << "~|~";
        QTest::newRow("held by an ended office") << "01" << 777 << 1 << int(Saved::PrefixTaken) << "~|~";
        QTest::newRow("Null prefix takes any start") << "01" << 555 << 1 << int(Saved::Yes) << "555|1";
        QTest::newRow("equal start") << "02" << 888 << 50 << int(Saved::Yes) << "888|50";
        QTest::newRow("lower start") << "02" << 888 << 49 << int(Saved::StartTooLow) << "888|50";
        QTest::newRow("new prefix, lower start") << "02" << 666 << 1 << int(Saved::Yes) << "666|1";
    }
    void save()
    {
        QFETCH(QString, office);
        QFETCH(int, prefix);
        QFETCH(int, start);
        QFETCH(int, saved);
        QFETCH(QString, stored);
        testing::TestEnv env;
        offices(env);
        const ExportNumberingRecords::Outcome out =
            ExportNumberingRecords::save(office, *ExportNumberingRecords::of(office), {prefix, start});
        QCOMPARE(int(out.saved), saved);
        if (out.saved == Saved::StartTooLow)
            QCOMPARE(out.lowest, 50);
        QCOMPARE(numbering(env, office), stored);
    }

    void officeGone()
    {
        testing::TestEnv env;
        offices(env);
        QVERIFY(!ExportNumberingRecords::of("09"));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, ExportNumberingRecords::save("09", {}, {1, 1}));
        const std::optional<ExportNumbering> n = ExportNumberingRecords::of("01");
        // An office with no numbering loads with both fields Null, not with the defaults.
        QVERIFY(n && n->prefix.isNull() && n->start.isNull());
    }
};

QTEST_MAIN(TestExportNumberingRecords)
#include "tst_export_numbering_records.moc"
