// Two users on one chart of accounts: a subject saved here never overwrites
// or revives what the other user changed or deleted, a parent is never
// deleted out from under a child added meanwhile, and a child is never added
// under a parent deleted meanwhile.

#include "db/guarded_write.h"
#include "subject_test_data.h"
#include "subjects/subject_records.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using namespace subjects;
using testing::OtherUser;
using testing::TestEnv;

namespace {

// Returns only the subject part of the stored detail. If the code is absent, qFatal ends the whole
// test run, so every test below may assume the seeded chart holds each code it reads.
AccountingSubject read(const QString& code)
{
    const auto d = SubjectRecords::detail(code);
    if (!d)
        qFatal("subject %s missing", qPrintable(code));
    return d->subject;
}

} // namespace

// Each slot builds its own TestEnv and small chart, reads a subject as user A sees it, and lets an
// OtherUser write to the same database file. It then checks that A's update, remove or insert
// throws db::StaleRecord or db::DuplicateKey and leaves the table as B left it.
class TestSubjectConcurrency : public QObject {
    Q_OBJECT

private slots:
    void saveKeepsTheOtherUsersChange_data();
    void saveKeepsTheOtherUsersChange();
    void saveWithoutInterference();
    void saveReadsTheCategoryAsTheWindowDoes();
    void saveToACodeTakenMeanwhile();
    void parentWithAChildAddedMeanwhileStays();
    void deleteOfAChangedSubject();
    void deleteOfALeafAsRead();
    void childUnderAParentDeletedMeanwhile();
    void insertRace();
};

// Each row is one statement that B runs against 1001 after A has read it. The rows cover the name,
// the parent, the 非预算 flag, the remark and deletion, so every column A could have seen stale is
// exercised once.
void TestSubjectConcurrency::saveKeepsTheOtherUsersChange_data()
{
    QTest::addColumn<QString>("otherUsersChange");
    QTest::newRow("renamed") << "UPDATE 财务科目 SET 科目名称 = '现金及等价物' WHERE 科目代号 = '1001'";
    QTest::newRow("moved") << "UPDATE 财务科目 SET 上级科目代号 = '20' WHERE 科目代号 = '1001'";
    QTest::newRow("ticked") << "UPDATE 财务科目 SET 非预算 = 1 WHERE 科目代号 = '1001'";
    QTest::newRow("remark") << "UPDATE 财务科目 SET 备注 = '新' WHERE 科目代号 = '1001'";
    QTest::newRow("deleted") << "DELETE FROM 财务科目 WHERE 科目代号 = '1001'";
}

void TestSubjectConcurrency::saveKeepsTheOtherUsersChange()
{
    QFETCH(QString, otherUsersChange);
    TestEnv env;
    testing::addSmallChart(env);
    const AccountingSubject asRead = read("1001");
    OtherUser b(env.databaseFile());
    b.exec(otherUsersChange);
    // Row count and name are taken after B's write, so the comparisons below prove that A's
    // refused save left B's state as it was. In the deleted case the name query finds no row at
    // all.
    const int rows = env.count("SELECT 科目代号 FROM 财务科目");
    const QVariant name = env.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '1001'");
    AccountingSubject edited = asRead;
    // A's change never overlaps B's, yet the test still requires a refusal: the whole subject as
    // read must match, not only the columns A changed.
    edited.budget = true; // A ticks 预算 only
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             SubjectRecords::update("1001", edited, shell::Stamp("A", shell::stampClock()), asRead));
    QCOMPARE(env.count("SELECT 科目代号 FROM 财务科目"), rows);
    QCOMPARE(env.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '1001'"), name);
    // Zero rows with 预算 = 1 shows that A's tick was written nowhere, not even as a revived 1001
    // after B deleted it.
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 预算 = 1"), 0);
}

void TestSubjectConcurrency::saveWithoutInterference()
{
    TestEnv env;
    testing::addSmallChart(env);
    const AccountingSubject asRead = read("1002");
    AccountingSubject edited = asRead;
    edited.code = "1003";
    edited.name = "银行存款";
    // The key passed is the old code 1002 and asRead is the guard, while edited carries the new
    // code 1003.
    QVERIFY(SubjectRecords::update("1002", edited, shell::Stamp("A", shell::stampClock()), asRead));
    QCOMPARE(env.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '1003'").toString(),
             QStringLiteral("银行存款"));
    // The child follows the new code.
    QCOMPARE(env.value("SELECT 上级科目代号 FROM 财务科目 WHERE 科目代号 = '100201'").toString(),
             QStringLiteral("1003"));
}

void TestSubjectConcurrency::saveReadsTheCategoryAsTheWindowDoes()
{
    TestEnv env;
    testing::addSmallChart(env);
    // A category name no category carries reads as none: still as read.
    env.exec("UPDATE 财务科目 SET 费用类别 = '已删类别' WHERE 科目代号 = '20'");
    // The category is added to 科目类别 first, so subject 9 carries a category that exists, while 20
    // carries one that does not.
    env.exec("INSERT INTO 科目类别 (类别) VALUES ('差旅费')");
    env.exec("UPDATE 财务科目 SET 费用类别 = '差旅费' WHERE 科目代号 = '9'");
    // Each subject is read after its category is set, so asRead matches what was stored. A count
    // of 2 below means neither save was taken for stale.
    for (const QString& code : {QStringLiteral("20"), QStringLiteral("9")}) {
        const AccountingSubject asRead = read(code);
        AccountingSubject edited = asRead;
        edited.remark = "改";
        QVERIFY(SubjectRecords::update(code, edited, shell::Stamp("A", shell::stampClock()), asRead));
    }
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 备注 = '改'"), 2);
}

void TestSubjectConcurrency::saveToACodeTakenMeanwhile()
{
    TestEnv env;
    testing::addSmallChart(env);
    const AccountingSubject asRead = read("20");
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('30', '权益')");
    AccountingSubject edited = asRead;
    edited.code = "30";
    // B took 30 between A's read and A's save. A's rename of 20 must fail as a duplicate, and the
    // count of 2 shows that 20 was not renamed and B's 30 was not overwritten.
    QVERIFY_THROWS_EXCEPTION(db::DuplicateKey, SubjectRecords::update("20", edited, shell::Stamp("A", shell::stampClock()), asRead));
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 IN ('20', '30')"), 2);
}

void TestSubjectConcurrency::parentWithAChildAddedMeanwhileStays()
{
    TestEnv env;
    testing::addSmallChart(env);
    // A's tree shows 20 without children; B adds one before A deletes 20.
    const AccountingSubject asRead = read("20");
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES ('2001', '应付', '20')");
    // The guarded remove and the unguarded one both refuse while 2001 hangs under 20, so the child
    // check holds even when no row as read is given.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::remove("20", asRead));
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::remove("20"));
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 IN ('20', '2001')"), 2);
}

void TestSubjectConcurrency::deleteOfAChangedSubject()
{
    TestEnv env;
    testing::addSmallChart(env);
    const AccountingSubject asRead = read("9");
    OtherUser b(env.databaseFile());
    b.exec("UPDATE 财务科目 SET 科目名称 = '其他科目' WHERE 科目代号 = '9'");
    // B's rename makes asRead stale, so the delete is refused and subject 9 stays.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::remove("9", asRead));
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = '9'"), 1);
    b.exec("DELETE FROM 财务科目 WHERE 科目代号 = '9'");
    // Once B has deleted 9, the guarded remove still throws rather than passing silently. In
    // deleteOfALeafAsRead, the unguarded remove of a gone subject does not throw.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::remove("9", asRead));
}

void TestSubjectConcurrency::deleteOfALeafAsRead()
{
    TestEnv env;
    testing::addSmallChart(env);
    // With no other writer, a leaf read and removed at once is deleted.
    SubjectRecords::remove("100201", read("100201"));
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = '100201'"), 0);
    // Without what was read: a subject already gone is no error, as before.
    SubjectRecords::remove("100201");
}

void TestSubjectConcurrency::childUnderAParentDeletedMeanwhile()
{
    TestEnv env;
    testing::addSmallChart(env);
    OtherUser b(env.databaseFile());
    // B deletes 20 before A saves, while A's window would still offer 20 as a parent.
    b.exec("DELETE FROM 财务科目 WHERE 科目代号 = '20'");
    AccountingSubject child;
    child.code = "2001";
    child.name = "应付";
    child.parent = "20";
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::insert(child, shell::Stamp("A", shell::stampClock())));
    QCOMPARE(env.count("SELECT 1 FROM 财务科目 WHERE 科目代号 = '2001'"), 0);
    // Moving a subject under a parent deleted meanwhile is refused as well.
    const AccountingSubject asRead = read("9");
    AccountingSubject moved = asRead;
    moved.parent = "20";
    // Subject 9 itself is unchanged since A read it, so only the vanished parent can make this
    // update stale.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SubjectRecords::update("9", moved, shell::Stamp("A", shell::stampClock()), asRead));
}

void TestSubjectConcurrency::insertRace()
{
    TestEnv env;
    testing::addSmallChart(env);
    QVERIFY(!SubjectRecords::exists("30")); // A's window checked the code free
    OtherUser b(env.databaseFile());
    b.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('30', '权益')");
    AccountingSubject s;
    s.code = "30";
    s.name = "所有者权益";
    try {
        // The free-code check made before B's insert is out of date here. QFAIL reports the case
        // where insert returns normally, and the catch requires the duplicate to name 科目代号.
        SubjectRecords::insert(s, shell::Stamp("A", shell::stampClock()));
        QFAIL("two subjects carry one code");
    } catch (const db::DuplicateKey& e) {
        QCOMPARE(e.column(), QStringLiteral("科目代号"));
    }
    // B's name stays, so A's insert neither overwrote nor merged into B's row.
    QCOMPARE(env.value("SELECT 科目名称 FROM 财务科目 WHERE 科目代号 = '30'").toString(),
             QStringLiteral("权益"));
}

QTEST_GUILESS_MAIN(TestSubjectConcurrency)
#include "tst_subject_concurrency.moc"
