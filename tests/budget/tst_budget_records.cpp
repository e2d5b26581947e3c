// What the budget windows save through the records: each write guarded by
// the row as read, the lists as the windows show them, and the writes that
// keep the stamp as it was.

#include "budget/budget_item_records.h"
#include "budget/budget_step_records.h"
#include "budget/budget_system_records.h"
#include "db/guarded_write.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include "db/connection.h"

#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

using namespace budget;
using testing::OtherUser;
using testing::TestEnv;

namespace {

// Tests the budget record layer against demo data that init loads into a fresh TestEnv for each
// test function and data row; cleanup drops it, so no test sees another's writes. Most tests read
// a row, let OtherUser run a change on the database file, then expect db::StaleRecord and
// unchanged tables; the rest check what a write stores and in which form. kStamp is the operator
// code and time handed to stamping writes, the helpers re-read systems, items and plan steps after
// each write, and StatementLog captures the SQL a single call runs.
const Stamp kStamp{QStringLiteral("1005"), QDateTime(QDate(2026, 3, 4), QTime(8, 0, 0))};

// Keeps the list's order, so comparing the result also checks the order the records return.
QList<qint64> idsOf(const QList<BudgetSystem>& systems)
{
    QList<qint64> out;
    for (const BudgetSystem& s : systems)
        out << s.id;
    return out;
}

// Searches list(true), which also holds ended systems such as system 3, so an ended system is
// still found; an absent id gives a default-constructed BudgetSystem.
BudgetSystem system(qint64 id)
{
    for (const BudgetSystem& s : BudgetSystemRecords::list(true))
        if (s.id == id)
            return s;
    return {};
}

BudgetItem item(qint64 system, qint64 id)
{
    // value(0) yields a default-constructed BudgetItem when ofSystem returns no row, for example
    // after the item is removed.
    return BudgetItemRecords::ofSystem(system, id).value(0);
}

// Steps 3, 4 and 5 of system 2 as stored: "ID:number:post:remark" each, "-" for one gone.
QStringList planSteps()
{
    QStringList out;
    for (qint64 id : {3, 4, 5}) {
        const std::optional<BudgetPlanRouteStep> s = PlanStepRecords::find(id);
        // The two-argument arg fills %3 with the post and %4 with the remark, giving for example
        // "4:2:G001:改" or "3:1:G007:" for an empty remark.
        out << (s ? QStringLiteral("%1:%2:%3:%4").arg(id).arg(s->number).arg(s->postCode, s->remark) : QStringLiteral("-"));
    }
    return out;
}

// The statements the program's connection runs while it is alive.
class StatementLog {
public:
    // Takes the raw sqlite3 handle out of the Qt driver's QVariant, which holds a sqlite3* only
    // when the connection uses the SQLite driver, and registers this object as the trace context.
    // The copy operations are deleted because the callback keeps that pointer.
    StatementLog()
    {
        const QVariant handle = db::Connection::database().driver()->handle();
        m_db = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementLog::onStatement, this);
    }
    // A mask of 0 removes the callback, so SQLite never calls it with a pointer to a destroyed
    // log.
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;
    const QStringList& statements() const { return m_statements; }

private:
    // For SQLITE_TRACE_STMT SQLite passes the statement's unexpanded UTF-8 SQL text as the last
    // argument; the return value is ignored.
    static int onStatement(unsigned, void* context, void*, void* text)
    {
        static_cast<StatementLog*>(context)->m_statements << QString::fromUtf8(static_cast<const char*>(text));
        return 0;
    }
    sqlite3* m_db = nullptr;
    QStringList m_statements;
};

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
        // list(false) leaves out system 3, whose end date 2024-12-31 has passed, while list(true)
        // includes it.
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({1, 2}));
        QCOMPARE(idsOf(BudgetSystemRecords::list(true)), QList<qint64>({1, 2, 3}));
        QCOMPARE(system(2).categoryName, QString("管理处"));
        QCOMPARE(system(3).endDate, QString("2024-12-31"));
    }

    // Another user's change between the read and the write, in any column read.
    void aSystemChangedMeanwhileIsNotWritten_data()
    {
        // Each row changes one column of system 1 or deletes it, and the four writes below must
        // each refuse every row.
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
        // Counted after the other user's change and before the writes, so the comparison at the
        // end shows that none of the four refused writes stamped a row with operator 1005.
        const int stamped = m_env->count("SELECT ID FROM 预算体系索引 WHERE CzyDH = ?", {"1005"});
        const BudgetSystemEdit edit{"YS01", "总部费用预算", "01", "预算主表", "月度控制", "2025-01-01", "改", "总预"};
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::update(edit, asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetSystemRecords::setEndDate(asRead, QDate(2026, 1, 31), kStamp));
        // setParallelApproval takes no stamp, yet it is still guarded by the row as read.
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
        // The COALESCE shows that the empty control is stored as Null, while the empty start date
        // is stored as empty text; a Null there would make the whole concatenation Null. The stamp
        // is written with slashes, as "2026/03/04 08:00:00".
        QCOMPARE(m_env->value("SELECT COALESCE(预算控制, 'Null') || '|' || 起始日期 || '|' || updatedate || '|' || CzyDH "
                              "FROM 预算体系索引 WHERE ID = ?",
                              {1}),
                 QVariant("Null||2026/03/04 08:00:00|1005"));
        try {
            // saved is the row as just written, so the guard passes and only the duplicate code
            // YS02 can cause the refusal.
            BudgetSystemRecords::update({"YS02", "总部费用预算", "01", "", "", "", "", ""}, saved, kStamp);
            QFAIL("another system's code was taken");
        } catch (const db::DuplicateKey& e) {
            QCOMPARE(e.column(), BudgetSystemRecords::codeColumn());
        }
        QCOMPARE(system(1).code, QString("YS01"));
    }

    void anEndDateSetAndCleared()
    {
        // Passing the returned row to the next call keeps its guard matching the stored row;
        // system 1 then drops out of list(false) until the date is cleared.
        BudgetSystem s = BudgetSystemRecords::setEndDate(system(1), QDate(2026, 1, 31), kStamp);
        QCOMPARE(system(1).endDate, QString("2026-01-31"));
        QCOMPARE(system(1).updatedate, QString("2026/03/04 08:00:00"));
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({2}));
        // A null QDate clears the column to SQL Null, not to empty text, and brings system 1 back
        // into list(false).
        s = BudgetSystemRecords::setEndDate(s, QDate(), kStamp);
        QVERIFY(m_env->value("SELECT 终止日期 FROM 预算体系索引 WHERE ID = ?", {1}).isNull());
        QCOMPARE(idsOf(BudgetSystemRecords::list(false)), QList<qint64>({1, 2}));
    }

    void singleColumnWritesKeepTheStamp()
    {
        const BudgetSystem asRead = system(2);
        // Chaining the returned row into setProfitFormula keeps the second write's guard current.
        // Neither write changes updatedate or CzyDH, which stay as asRead had them.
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
        // With item 3's position set to Null, liveOfSystem lists it ahead of the numbered items 1,
        // 2 and 4.
        m_env->exec("UPDATE 预算体系明细表 SET 序 = NULL WHERE ID = ?", {3});
        QList<qint64> ids;
        for (const BudgetItem& i : BudgetItemRecords::liveOfSystem(1))
            ids << i.id;
        QCOMPARE(ids, QList<qint64>({3, 1, 2, 4}));
    }

    void anItemSavedStoppedAndDeletedAsRead()
    {
        const BudgetItem asRead = item(1, 2);
        // Changes only the data name of item 2, and that alone makes all three writes below refuse
        // the row read before it.
        OtherUser(m_env->databaseFile()).exec("UPDATE 预算体系明细表 SET 对应数据名称 = ? WHERE ID = ?", {"别人改的", 2});
        const BudgetItemEdit edit{true, "660202", "差旅费", "", "", "", "平均分摊", "2025-01-01", ""};
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::update(edit, asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::stop(asRead, kStamp));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, BudgetItemRecords::remove(asRead));

        // Re-reading item 2 picks up the other user's change, so this save passes and replaces the
        // data name with the edit's empty one.
        const BudgetItem saved = BudgetItemRecords::update(edit, item(1, 2), kStamp);
        QCOMPARE(item(1, 2).hasFormula, true);
        QCOMPARE(item(1, 2).dataName, QString());
        QCOMPARE(item(1, 2).position, QVariant(2)); // the order is not the item's save
        const BudgetItem stopped = BudgetItemRecords::stop(saved, kStamp);
        // stop stamps the end date from kStamp with dashes and a time, a different form from the
        // slashes of a system's updatedate.
        QCOMPARE(item(1, 2).endDate, QString("2026-03-04 08:00:00"));
        BudgetItemRecords::remove(stopped);
        QCOMPARE(BudgetItemRecords::ofSystem(1, 2).size(), 0);
    }

    // An item's formula is the first of its rows by ID, read by a statement
    // both engines take (no row limit of one engine's own); none for no row
    // or a Null one, the empty text for an empty one.
    void theStoredFormula_data()
    {
        QTest::addColumn<QVariantList>("rows"); // item 3's formula rows, in ID order
        QTest::addColumn<QString>("stored");    // "~" for none
        QTest::newRow("none") << QVariantList{} << "~";
        QTest::newRow("the first of two") << QVariantList{"R1E", "R9E"} << "R1E";
        QTest::newRow("Null") << QVariantList{QVariant()} << "~";
        QTest::newRow("empty") << QVariantList{""} << "";
    }
    void theStoredFormula()
    {
        QFETCH(QVariantList, rows);
        QFETCH(QString, stored);
        for (const QVariant& f : rows)
            m_env->exec("INSERT INTO 公式表 (体系明细ID, 公式) VALUES (3, ?)", {f});
        // Created after the inserts, so the log holds only what storedFormula runs; it must be a
        // single statement that uses none of LIMIT, TOP or OFFSET, and QVERIFY2 prints that
        // statement when it fails.
        const StatementLog log;
        const std::optional<QString> read = ItemFormulaRecords::storedFormula(3);
        QCOMPARE(read.value_or(QStringLiteral("~")), stored);
        QCOMPARE(log.statements().size(), 1);
        for (const QString& portable : {QStringLiteral(" LIMIT "), QStringLiteral(" TOP "), QStringLiteral(" OFFSET ")})
            QVERIFY2(!log.statements().first().contains(portable, Qt::CaseInsensitive), qPrintable(log.statements().first()));
    }

    // A formula saved over the one read: another user's formula (a row
    // added where none was, changed, emptied, removed) or the item deleted
    // meanwhile writes nothing; the formula as read is replaced.
    void aFormulaSavedAsRead_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("stale");
        // The item's own row changing meanwhile is not stale for its formula, but the item being
        // deleted is, even when it had no formula to read.
        QTest::newRow("unchanged") << 4 << "" << false;
        QTest::newRow("none, unchanged") << 3 << "" << false;
        QTest::newRow("another formula") << 4 << "UPDATE 公式表 SET 公式 = 'R3E*9' WHERE 体系明细ID = 4" << true;
        QTest::newRow("emptied") << 4 << "UPDATE 公式表 SET 公式 = NULL WHERE 体系明细ID = 4" << true;
        QTest::newRow("removed") << 4 << "DELETE FROM 公式表 WHERE 体系明细ID = 4" << true;
        QTest::newRow("added where none was") << 3 << "INSERT INTO 公式表 (体系明细ID, 公式) VALUES (3, 'R1E')" << true;
        QTest::newRow("the item deleted") << 4 << "DELETE FROM 预算体系明细表 WHERE ID = 4" << true;
        QTest::newRow("the item deleted, none read") << 3 << "DELETE FROM 预算体系明细表 WHERE ID = 3" << true;
        QTest::newRow("the item changed") << 4 << "UPDATE 预算体系明细表 SET 备注 = '别人改的' WHERE ID = 4" << false;
    }
    void aFormulaSavedAsRead()
    {
        QFETCH(int, item);
        QFETCH(QString, meanwhile);
        QFETCH(bool, stale);
        // Read before the other user's change, so the guard compares the formula as the window
        // showed it.
        const std::optional<QString> asRead = ItemFormulaRecords::storedFormula(item);
        if (!meanwhile.isEmpty())
            OtherUser(m_env->databaseFile()).exec(meanwhile);
        // Taken after the other user's change, so a refused replace must leave exactly these rows.
        const QStringList before = testing::storedRows("SELECT 体系明细ID, 公式 FROM 公式表 ORDER BY ID");
        if (stale) {
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, ItemFormulaRecords::replace(item, "R2E*2", kStamp, asRead));
            QCOMPARE(testing::storedRows("SELECT 体系明细ID, 公式 FROM 公式表 ORDER BY ID"), before);
        } else {
            ItemFormulaRecords::replace(item, "R2E*2", kStamp, asRead);
            QCOMPARE(ItemFormulaRecords::storedFormula(item), std::optional<QString>("R2E*2"));
            // Exactly one row remains afterwards, so replace overwrites the formula as read
            // instead of adding a second row beside it.
            QCOMPARE(m_env->count("SELECT * FROM 公式表 WHERE 体系明细ID = ?", {item}), 1);
        }
    }

    void planStepsMovedChangedAndDeletedAsRead_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("meanwhile"); // another user's change of step 4, or none
        QTest::addColumn<QStringList>("after");  // when nothing came between
        const QStringList ops{"swap", "remove", "update"};
        // The rows match ops by index. Swap exchanges the numbers of steps 3 and 4, remove deletes
        // step 4 without renumbering step 5, and update rewrites step 4's post and remark.
        const QList<QStringList> written{{"3:2:G007:", "4:1:G002:", "5:3:G001:"},
                                         {"3:1:G007:", "-", "5:3:G001:"},
                                         {"3:1:G007:", "4:2:G001:改", "5:3:G001:"}};
        // Each op gets one row that writes as read and four rows in which another user renumbers,
        // reposts, remarks or deletes step 4; those four rows expect a refusal and carry an empty
        // after.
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
        // step refers into steps, which stays alive for the lambda. A swap also uses step 3, which
        // no other user changes, so any refusal comes from the guard on step 4.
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
        // Taken after the other user's change, so the check shows the refused write changed none
        // of steps 3, 4 and 5.
        const QStringList before = planSteps();
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, write());
        QCOMPARE(planSteps(), before);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

// QTEST_MAIN supplies main, and the moc include is needed because this Q_OBJECT class is declared
// in a .cpp file.
QTEST_MAIN(TestBudgetRecords)
#include "tst_budget_records.moc"
