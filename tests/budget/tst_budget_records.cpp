// What the budget windows save through the records: each write guarded by
// the row as read, the lists as the windows show them, and the writes that
// keep the stamp as it was.

#include "budget/budget_item_records.h"
#include "budget/budget_step_records.h"
#include "budget/budget_system_records.h"
#include "db/guarded_write.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using namespace budget;
using testing::OtherUser;
using testing::TestEnv;

namespace {

const Stamp kStamp{QStringLiteral("1005"), QDateTime(QDate(2026, 3, 4), QTime(8, 0, 0))};

QList<qint64> idsOf(const QList<BudgetSystem>& systems)
{
    QList<qint64> out;
    for (const BudgetSystem& s : systems)
        out << s.id;
    return out;
}

BudgetSystem system(qint64 id)
{
    for (const BudgetSystem& s : BudgetSystemRecords::list(true))
        if (s.id == id)
            return s;
    return {};
}

BudgetItem item(qint64 system, qint64 id)
{
    return BudgetItemRecords::ofSystem(system, id).value(0);
}

// Steps 3, 4 and 5 of system 2 as stored: "ID:number:post:remark" each, "-" for one gone.
QStringList planSteps()
{
    QStringList out;
    for (qint64 id : {3, 4, 5}) {
        const std::optional<BudgetPlanRouteStep> s = PlanStepRecords::find(id);
        out << (s ? QStringLiteral("%1:%2:%3:%4").arg(id).arg(s->number).arg(s->postCode, s->remark) : QStringLiteral("-"));
    }
    return out;
}

} // namespace

class TestBudgetRecords : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->loadDemoData();
    }
    void cleanup() { m_env.reset(); }

    void theSystemsList()
    {
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({1, 2}));
        QCOMPARE(idsOf(BudgetSystemRecords::list(true)), QList<qint64>({1, 2, 3}));
        QCOMPARE(system(2).categoryName, QString("管理处"));
        QCOMPARE(system(3).endDate, QString("2024-12-31"));
    }

    // Another user's change between the read and the write, in any column read.
    void aSystemChangedMeanwhileIsNotWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("remark") << "UPDATE 预算体系索引 SET 备注 = ? WHERE ID = ?" << QVariantList{"别人改的", 1};
        QTest::newRow("ended") << "UPDATE 预算体系索引 SET 终止日期 = ? WHERE ID = ?" << QVariantList{"2026-01-01", 1};
        QTest::newRow("parallel") << "UPDATE 预算体系索引 SET 平行审批 = ? WHERE ID = ?" << QVariantList{1, 1};
        QTest::newRow("deleted") << "DELETE FROM 预算体系索引 WHERE ID = ?" << QVariantList{1};
    }
    void aSystemChangedMeanwhileIsNotWritten()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        const BudgetSystem asRead = system(1);
        OtherUser(m_env->databaseFile()).exec(change, values);
        const int stamped = m_env->count("SELECT ID FROM 预算体系索引 WHERE CzyDH = ?", {"1005"});
        const BudgetSystemEdit edit{"YS01", "总部费用预算", "01", "预算主表", "月度控制", "2025-01-01", "改", "总预"};
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::update(edit, asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::setEndDate(asRead, QDate(2026, 1, 31), kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::setParallelApproval(asRead, true));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::remove(asRead));
        QCOMPARE(m_env->count("SELECT ID FROM 预算体系索引 WHERE CzyDH = ?", {"1005"}), stamped);
    }

    void aSystemSavedAsRead()
    {
        const BudgetSystem asRead = system(1);
        // Its own code and name pass; another's is refused by name.
        const BudgetSystem saved = BudgetSystemRecords::update(
            {"YS01", "总部费用预算", "01", "预算附表", "", "", "", "总预"}, asRead, kStamp);
        QCOMPARE(system(1).budgetType, QString("预算附表"));
        QCOMPARE(system(1).startDate, QString());
        QCOMPARE(m_env->value("SELECT COALESCE(预算控制, 'Null') || '|' || 起始日期 || '|' || updatedate || '|' || CzyDH "
                              "FROM 预算体系索引 WHERE ID = ?",
                              {1}),
                 QVariant("Null||2026/03/04 08:00:00|1005"));
        try {
            BudgetSystemRecords::update({"YS02", "总部费用预算", "01", "", "", "", "", ""}, saved, kStamp);
            QFAIL("another system's code was taken");
        } catch (const db::DuplicateKey& e) {
            QCOMPARE(e.column(), BudgetSystemRecords::codeColumn());
        }
        QCOMPARE(system(1).code, QString("YS01"));
    }

    void anEndDateSetAndCleared()
    {
        BudgetSystem s = BudgetSystemRecords::setEndDate(system(1), QDate(2026, 1, 31), kStamp);
        QCOMPARE(system(1).endDate, QString("2026-01-31"));
        QCOMPARE(system(1).updatedate, QString("2026/03/04 08:00:00"));
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({2}));
        s = BudgetSystemRecords::setEndDate(s, QDate(), kStamp);
        QVERIFY(m_env->value("SELECT 终止日期 FROM 预算体系索引 WHERE ID = ?", {1}).isNull());
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({1, 2}));
    }

    void singleColumnWritesKeepTheStamp()
    {
        const BudgetSystem asRead = system(2);
        const BudgetSystem s = BudgetSystemRecords::setParallelApproval(asRead, false);
        BudgetSystemRecords::setProfitFormula(s, "(1+2)", "6001");
        const BudgetSystem now = system(2);
        QCOMPARE(now.parallelApproval, false);
        QCOMPARE(now.profitFormula, QString("(1+2)"));
        QCOMPARE(now.profitSubject, QString("6001"));
        QCOMPARE(now.updatedate, asRead.updatedate);
        QCOMPARE(now.operatorCode, asRead.operatorCode);
    }

    void theLiveItemsInTheirOrder()
    {
        m_env->exec("UPDATE 预算体系明细表 SET 序 = NULL WHERE ID = ?", {3});
        QList<qint64> ids;
        for (const BudgetItem& i : BudgetItemRecords::liveOfSystem(1))
            ids << i.id;
        QCOMPARE(ids, QList<qint64>({3, 1, 2, 4}));
    }

    void anItemSavedStoppedAndDeletedAsRead()
    {
        const BudgetItem asRead = item(1, 2);
        OtherUser(m_env->databaseFile()).exec("UPDATE 预算体系明细表 SET 对应数据名称 = ? WHERE ID = ?", {"别人改的", 2});
        const BudgetItemEdit edit{true, "660202", "差旅费", "", "", "", "平均分摊", "2025-01-01", ""};
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::update(edit, asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::stop(asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::remove(asRead));

        const BudgetItem saved = BudgetItemRecords::update(edit, item(1, 2), kStamp);
        QCOMPARE(item(1, 2).hasFormula, true);
        QCOMPARE(item(1, 2).dataName, QString());
        QCOMPARE(item(1, 2).position, QVariant(2)); // the order is not the item's save
        const BudgetItem stopped = BudgetItemRecords::stop(saved, kStamp);
        QCOMPARE(item(1, 2).endDate, QString("2026-03-04 08:00:00"));
        BudgetItemRecords::remove(stopped);
        QCOMPARE(BudgetItemRecords::ofSystem(1, 2).size(), 0);
    }

    void planStepsMovedChangedAndDeletedAsRead_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("meanwhile"); // another user's change of step 4, or none
        QTest::addColumn<QStringList>("after");  // when nothing came between
        const QStringList ops{"swap", "remove", "update"};
        const QList<QStringList> written{{"3:2:G007:", "4:1:G002:", "5:3:G001:"},
                                         {"3:1:G007:", "-", "5:3:G001:"},
                                         {"3:1:G007:", "4:2:G001:改", "5:3:G001:"}};
        for (qsizetype i = 0; i < ops.size(); ++i) {
            const QByteArray op = ops.at(i).toUtf8();
            QTest::newRow(op + ", as read") << ops.at(i) << QString() << written.at(i);
            QTest::newRow(op + ", renumbered meanwhile")
                << ops.at(i) << "UPDATE 预算审核路径设置 SET 环节序号 = 9 WHERE ID = 4" << QStringList();
            QTest::newRow(op + ", another post meanwhile")
                << ops.at(i) << "UPDATE 预算审核路径设置 SET 岗位编号 = 'G001' WHERE ID = 4" << QStringList();
            QTest::newRow(op + ", a remark meanwhile")
                << ops.at(i) << "UPDATE 预算审核路径设置 SET 备注 = '别人的' WHERE ID = 4" << QStringList();
            QTest::newRow(op + ", deleted meanwhile")
                << ops.at(i) << "DELETE FROM 预算审核路径设置 WHERE ID = 4" << QStringList();
        }
    }
    void planStepsMovedChangedAndDeletedAsRead()
    {
        QFETCH(QString, op);
        QFETCH(QString, meanwhile);
        QFETCH(QStringList, after);
        const QList<BudgetPlanRouteStep> steps = PlanStepRecords::ofSystem(2);
        QCOMPARE(steps.size(), 3);
        const BudgetPlanRouteStep& step = steps.at(1); // ID 4, number 2
        auto write = [&] {
            if (op == "swap")
                PlanStepRecords::swap(step, steps.at(0));
            else if (op == "remove")
                PlanStepRecords::remove(step);
            else
                PlanStepRecords::update({"2", "1", "G001", "改"}, step, kStamp);
        };
        if (meanwhile.isEmpty()) {
            write();
            QCOMPARE(planSteps(), after);
            return;
        }
        OtherUser(m_env->databaseFile()).exec(meanwhile);
        const QStringList before = planSteps();
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, write());
        QCOMPARE(planSteps(), before);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestBudgetRecords)
#include "tst_budget_records.moc"
