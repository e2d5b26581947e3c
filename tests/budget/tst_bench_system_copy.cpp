// A system of 200 and one of 2,000 items, half of them with a formula, and
// 20 plan steps copied, against the bare inserts of the same rows (one
// statement per table prepared once and run per row), in one run. ratio()
// prints the copy's median time over the bare inserts' at each size.

#include "budget/budget_fixture.h"
#include "budget/system_copy_records.h"
#include "support/bench_timing.h"

namespace {

// Each size is one source system, and one data row for every benchmark through addSizes; the
// ratio's formula count, items / 2, is 100 and 1,000.
constexpr int kSizes[] = {200, 2000};
constexpr int kSteps = 20;
// Filled once by fill(); copy() finds a size's source system here, so fill must have run through
// initTestCase first.
QHash<int, qint64> g_sources; // by item count
// Shared by copy() and bareInserts() and raised before each write, so every benchmark iteration
// gets a fresh code and name ("C3", "B4"). A repeated code or name would then come from a
// different prefix, never from a reused count.
int g_run = 0;

void fill()
{
    db::inTransaction([] {
        for (const int items : kSizes) {
            // The ID is left empty and read back from insertBudgetSystem's return, since the
            // copies later take the highest IDs.
            testing::BudgetSystemRow source{{}, QStringLiteral("SRC%1").arg(items), QStringLiteral("源体系%1").arg(items), "源"};
            source.type = source.control = QVariant();
            source.parallel = 1;
            const qint64 system = testing::insertBudgetSystem(source);
            g_sources.insert(items, system);
            // Odd positions get 是否有公式 = 1 and a formula row, so a source of 200 items has 100
            // formulas; the bare inserts repeat the same odd/even pattern.
            for (int i = 0; i < items; ++i) {
                const qint64 item = db::insert("预算体系明细表",
                                               {"体系ID", "序", "明细科目代号", "科目名称", "是否有公式", "数据来源",
                                                "月度预算输入方式", "起始日期"},
                                               {system, i + 1, QString::number(100000 + i), QStringLiteral("科目%1").arg(i),
                                                i % 2, "支出(报销)管理", "按月输入", "2025-01-01"});
                if (i % 2)
                    db::insert("公式表", {"体系明细ID", "公式", "起始日期"},
                               {item, QStringLiteral("R%1E+R1E").arg(i), "2025-01-01"});
            }
            // Every source has kSteps steps with numbers 1 to 20; the copy and the bare inserts
            // both write 20 more per run.
            for (int i = 0; i < kSteps; ++i)
                db::insert("预算审核路径设置", {"体系ID", "环节序号", "部门编号", "岗位编号", "起始日期"},
                           {system, i + 1, "11", "G002", "2025-01-02"});
        }
    });
}

// Built on first use and then kept, so every copy carries the same operator and time, and
// bareInserts reads the same time text.
const shell::Stamp& stamp()
{
    static const shell::Stamp s(QStringLiteral("E01"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    return s;
}

// Each call writes a whole new system from the source's live items, so the database grows with
// every benchmark iteration.
void copy(int items)
{
    ++g_run;
    const qint64 source = g_sources.value(items);
    budget::SystemCopy c;
    c.code = QStringLiteral("C%1").arg(g_run);
    c.name = QStringLiteral("复制%1").arg(g_run);
    c.planWord = "复";
    c.categoryCode = "01";
    c.startDate = "2025-01-01";
    budget::SystemCopyRecords::copy(source, c, budget::BudgetItemRecords::liveOfSystem(source), stamp());
}

// The same rows inserted with the values at hand, one statement per table
// prepared once and run per row; the new items' identities read back for
// their formulas.
void bareInserts(int items)
{
    ++g_run;
    // The same time text the copy stamps, so both paths write values of equal length.
    const QString time = stamp().time();
    // One transaction around all rows; without it SQLite would commit each row on its own and the
    // timing would measure commits.
    db::inTransaction([&] {
        const qint64 s = db::insert("预算体系索引",
                                    {"体系编号", "体系名称", "预算计划字", "部门类别代号", "起始日期", "平行审批", "updatedate", "CzyDH"},
                                    {QStringLiteral("B%1").arg(g_run), QStringLiteral("裸%1").arg(g_run), "复", "01",
                                     "2025-01-01", 1, time, "E01"});
        // Prepared once and run per item; the Null columns stand where the copy has no value to
        // write.
        db::Statement item(db::insertStatement("预算体系明细表", {"体系ID", "明细科目代号", "科目名称", "是否有公式", "数据来源",
                                                                "对应数据名称", "对应数据代号", "月度预算输入方式", "备注",
                                                                "起始日期", "终止日期", "updatedate", "CzyDH"}));
        for (int i = 0; i < items; ++i)
            item.run({s, QString::number(100000 + i), QStringLiteral("科目%1").arg(i), i % 2, "支出(报销)管理", QVariant(),
                      QVariant(), "按月输入", QVariant(), "2025-01-01", QVariant(), time, "E01"});
        // Read back in ID order so position i pairs with the i-th item inserted; the odd positions
        // then get formulas, as in the source.
        QSqlQuery ids = db::query("SELECT ID FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY ID", {s});
        db::Statement formula(db::insertStatement("公式表", {"体系明细ID", "公式", "起始日期", "updatedate", "CzyDH"}));
        for (int i = 0; ids.next(); ++i)
            if (i % 2)
                formula.run({ids.value(0), QStringLiteral("R%1E+R1E").arg(i), "2025-01-01", time, "E01"});
        db::Statement step(
            db::insertStatement("预算审核路径设置", {"体系ID", "环节序号", "部门编号", "岗位编号", "起始日期", "备注", "updatedate", "czydh"}));
        for (int i = 0; i < kSteps; ++i)
            step.run({s, i + 1, "11", "G002", "2025-01-02", QVariant(), time, "E01"});
    });
}

// One row per entry of kSizes, named "200 items" and "2000 items".
void addSizes()
{
    QTest::addColumn<int>("items");
    for (const int items : kSizes)
        QTest::addRow("%d items", items) << items;
}

} // namespace

class BenchSystemCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_session.start(fill);
    }
    void bare_data() { addSizes(); }
    void bare()
    {
        QFETCH(int, items);
        QBENCHMARK {
            bareInserts(items);
        }
    }
    void copied_data() { addSizes(); }
    void copied()
    {
        QFETCH(int, items);
        QBENCHMARK {
            copy(items);
        }
    }
    void ratio_data() { addSizes(); }
    // One bare run before timing warms caches for both paths. Both paths write a system of the
    // same shape, so the checks after the loop hold whichever path ran last.
    void ratio()
    {
        QFETCH(int, items);
        const int runs = 7;
        bareInserts(items);
        const QList<double> times =
            testing::medianMsInTurns({[items] { bareInserts(items); }, [items] { copy(items); }}, runs);
        const double bare = times.at(0);
        const double copied = times.at(1);
        qInfo("%d items, %d formulas, %d steps, median processor time of %d runs in turns: bare inserts %.2f ms, "
              "copy %.2f ms, ratio %.2f",
              items, items / 2, kSteps, runs, bare, copied, copied / bare);
        // The highest system ID is the newest one written by either path; it must have exactly
        // items items and items / 2 formulas.
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM 预算体系明细表 WHERE 体系ID = (SELECT MAX(ID) FROM 预算体系索引)").toInt(),
                 items);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM 公式表 f INNER JOIN 预算体系明细表 i ON i.ID = f.体系明细ID "
                            "WHERE i.体系ID = (SELECT MAX(ID) FROM 预算体系索引)")
                     .toInt(),
                 items / 2);
        // No box may have been shown by any run, or the timings would include a refusal.
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_session.end();
    }

private:
    testing::BenchSession m_session;
};

QTEST_MAIN(BenchSystemCopy)
#include "tst_bench_system_copy.moc"
