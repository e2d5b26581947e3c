/*
 * Tests how AdjustmentStepRecords lists, inserts, updates and removes the numbered steps of
 * adjustment approval path TZ01 in the 预算调整审批路径 table. Each test starts from a DataFixture seeded
 * by threeSteps. Results are checked two ways: steps() goes through list(), which joins
 * departments and posts, and stored() reads the raw table. Another user's change is simulated
 * either by f.exec between a read and a write, or by an OtherUser connection on the same database
 * file. Writes based on a stale read must throw db::StaleRecord and leave stored() unchanged.
 */
#include "budget/adjustment_step_records.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QTest>

using namespace testing;
using budget::AdjustmentRouteStep;
using budget::AdjustmentStepRecords;

namespace {

// The demo path TZ01 with three steps, numbered 1..3.
void threeSteps(TestEnv& env)
{
    demoData(env);
    // Adds step 3 in department 12. Deleting that department's row later hides this step from
    // list() while it stays in the table.
    env.exec("INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 3, '12', 'G004')");
}

// Each step as number:department/post.
QStringList steps(const QString& path = QStringLiteral("TZ01"))
{
    QStringList out;
    for (const AdjustmentRouteStep& s : AdjustmentStepRecords::list(path))
        out << QStringLiteral("%1:%2/%3").arg(s.number).arg(s.departmentCode, s.postCode);
    return out;
}

QStringList stored()
{
    // Reads raw rows in ID order, so steps that list() hides still count. A row appears as
    // "number|department|post", the form compared against in insertAtTheNumberShown.
    return storedRows("SELECT 审批序号, 部门编号, 岗位编号 FROM 预算调整审批路径 ORDER BY ID");
}

} // namespace

class TestAdjustmentStepRecords : public QObject {
    Q_OBJECT
private slots:
    void listedByNumberWithNames()
    {
        DataFixture f(threeSteps);
        // The steps come out in step-number order: department 1 falls between 11 and 12, so they
        // are not sorted by department.
        QCOMPARE(steps(), QStringList({"1:11/G002", "2:1/G001", "3:12/G004"}));
        const QList<AdjustmentRouteStep> s = AdjustmentStepRecords::list("TZ01");
        QCOMPARE(s.first().postName, QStringLiteral("财务经理"));
        QVERIFY(!s.first().departmentName.isEmpty());
        // A step whose department row is gone is not listed.
        f.exec("DELETE FROM 职能部门new WHERE 职能部门编号 = '12'");
        QCOMPARE(steps(), QStringList({"1:11/G002", "2:1/G001"}));
    }

    void insertAndUpdate()
    {
        DataFixture f(threeSteps);
        organisation::ApproverPost post;
        post.departmentCode = "1101";
        post.postCode = "G003";
        // The list passed in is the read that number 4 rests on; a step added at that number after
        // the read makes insert throw.
        const AdjustmentRouteStep added = AdjustmentStepRecords::insert("TZ01", post, 4, AdjustmentStepRecords::list("TZ01"));
        QVERIFY(added.id > 0);
        QCOMPARE(steps().last(), QStringLiteral("4:1101/G003"));
        // An update writes the department and post only.
        const AdjustmentRouteStep first = AdjustmentStepRecords::list("TZ01").first();
        // The step passed is the copy read at 64. The call at 69 reuses that copy after the row
        // has changed underneath it.
        AdjustmentStepRecords::update(post, first);
        QCOMPARE(steps().first(), QStringLiteral("1:1101/G003"));
        // Another user's change refuses the write.
        f.exec("UPDATE 预算调整审批路径 SET 岗位编号 = 'G001' WHERE ID = ?", {first.id});
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, AdjustmentStepRecords::update(post, first));
    }

    // A step added at the list's count + 1 is stored where a step read, or
    // one the list does not show (its department gone), holds the number;
    // another user's listed step there since the read refuses it.
    void insertAtTheNumberShown_data()
    {
        QTest::addColumn<QString>("before");    // before the list is read
        QTest::addColumn<QString>("meanwhile"); // after it
        QTest::addColumn<bool>("accepted");
        // Step 3 moves to number 4, so list() shows 1, 2 and 4, and count + 1 is 4: the number a
        // listed step already holds.
        const QString gap = "UPDATE 预算调整审批路径 SET 审批序号 = 4 WHERE 审批路径编号 = 'TZ01' AND 审批序号 = 3";
        const QString gone = "DELETE FROM 职能部门new WHERE 职能部门编号 = '12'";
        QTest::newRow("a gap") << gap << "" << true;
        // list() shows only 1 and 2, so count + 1 is 3, held by the hidden step in department 12.
        QTest::newRow("department gone") << gone << "" << true;
        QTest::newRow("a gap, another user's step there")
            << gap << "INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 4, '1', 'G001')"
            << false;
        QTest::newRow("department gone, another user's step there")
            << gone << "INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES ('TZ01', 3, '1', 'G001')"
            << false;
    }
    void insertAtTheNumberShown()
    {
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(bool, accepted);
        DataFixture f(threeSteps);
        f.exec(before);
        const QList<AdjustmentRouteStep> listed = AdjustmentStepRecords::list("TZ01");
        // In "a gap" the list holds three steps, so number is 4; in "department gone" it holds
        // two, so number is 3.
        const int number = int(listed.size()) + 1;
        if (!meanwhile.isEmpty())
            OtherUser(f.env.databaseFile()).exec(meanwhile);
        // Taken after the other user's write, so a refused insert must leave exactly these rows.
        const QStringList was = stored();
        organisation::ApproverPost post;
        post.departmentCode = "1101";
        post.postCode = "G003";
        if (accepted) {
            AdjustmentStepRecords::insert("TZ01", post, number, listed);
            // The accepted insert only appends one row with the asked number; the step already
            // holding that number is left as it was.
            QCOMPARE(stored(), was + QStringList{QStringLiteral("%1|1101|G003").arg(number)});
        } else {
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, AdjustmentStepRecords::insert("TZ01", post, number, listed));
            QCOMPARE(stored(), was);
        }
    }

    // A step is never written under a path another program deleted (its
    // steps left behind): the update is refused as the insert is.
    void noStepWrittenUnderAPathGone_data()
    {
        QTest::addColumn<bool>("inserting");
        QTest::newRow("insert") << true;
        QTest::newRow("update") << false;
    }
    void noStepWrittenUnderAPathGone()
    {
        QFETCH(bool, inserting);
        DataFixture f(threeSteps);
        organisation::ApproverPost post;
        post.departmentCode = "1101";
        post.postCode = "G003";
        const AdjustmentRouteStep first = AdjustmentStepRecords::list("TZ01").first();
        const QStringList before = stored();
        OtherUser other(f.env.databaseFile());
        // Only the path's settings row goes; its steps stay, so before still matches the table at
        // 138.
        other.exec("DELETE FROM 预算调整审批路径设置 WHERE 审批路径编号 = 'TZ01'");
        if (inserting)
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, AdjustmentStepRecords::insert("TZ01", post, 4, AdjustmentStepRecords::list("TZ01")));
        else
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, AdjustmentStepRecords::update(post, first));
        QCOMPARE(stored(), before);
    }

    void deleteLowersTheLaterSteps()
    {
        DataFixture f(threeSteps);
        const AdjustmentRouteStep second = AdjustmentStepRecords::list("TZ01").at(1);
        // Removing step 2 lowers step 3 to number 2, as the expected "2:12/G004" shows.
        AdjustmentStepRecords::remove(second);
        QCOMPARE(steps(), QStringList({"1:11/G002", "2:12/G004"}));
    }

    // A failure while the later steps are renumbered leaves every step.
    void aFailedRenumberingWritesNothing()
    {
        DataFixture f(threeSteps);
        const QStringList before = stored();
        // The trigger aborts every UPDATE on the step table, so lowering steps 2 and 3 after
        // removing step 1 fails. The unchanged stored() shows the delete was undone with it.
        f.exec("CREATE TRIGGER no_renumber BEFORE UPDATE ON 预算调整审批路径 BEGIN SELECT RAISE(ABORT, 'refused'); END");
        const AdjustmentRouteStep first = AdjustmentStepRecords::list("TZ01").first();
        QVERIFY_THROWS_EXCEPTION(db::DbError, AdjustmentStepRecords::remove(first));
        QCOMPARE(stored(), before);
    }
};

// Supplies main(), which runs each private slot; each _data slot feeds its rows to the test of the
// same name.
QTEST_MAIN(TestAdjustmentStepRecords)
#include "tst_adjustment_step_records.moc"
