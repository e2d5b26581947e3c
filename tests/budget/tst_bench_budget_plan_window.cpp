// The budget plan window opened over 10,000 subjects and 2,000 provided-data
// rows in its lists and 1,000 systems in its list, against the bare query and
// fetch of the same rows, in one run. ratio() prints the window's median time
// over the bare one's, measured alike in the same run.

#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

namespace {

// The counts are checked against what the window lists in openWindow, and they set the value floor
// in bareQueryAndFetch.
constexpr int kSubjects = 10000;
constexpr int kProvided = 2000;
constexpr int kSystems = 1000;

void fill()
{
    db::inTransaction([] {
        // Clears the existing categories so the join in the systems statement finds only 01 and
        // 02.
        db::execute("DELETE FROM 职能部门类别");
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"01", "职能部门"});
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"02", "管理处"});
        for (int i = 0; i < kSubjects; ++i)
            db::execute("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)",
                        {QString::number(100000 + i), QStringLiteral("科目%1").arg(i)});
        for (int i = 0; i < kProvided; ++i)
            db::execute("INSERT INTO 数据提供 (提供数据编号, 提供数据名称) VALUES (?, ?)",
                        {QStringLiteral("D%1").arg(i), QStringLiteral("提供数据%1").arg(i)});
        // Odd i gets category 01 and parallel approval 1, even i gets 02 and 0. No system has an
        // end date, so all 1,000 pass the 终止日期 IS NULL filter.
        for (int i = 0; i < kSystems; ++i)
            db::execute("INSERT INTO 预算体系索引 (体系编号, 体系名称, 预算计划字, 部门类别代号, 预算类型, 预算控制, 备注, "
                        "起始日期, 平行审批) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {QStringLiteral("YS%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("预算体系%1").arg(i),
                         QStringLiteral("预%1").arg(i), i % 2 ? "01" : "02", "预算主表", "月度控制",
                         QStringLiteral("说明%1").arg(i), "2025-01-01", i % 2});
    });
}

// The rows the window lists, read whole as the design's statements read them.
void bareQueryAndFetch()
{
    // Subjects, provided data and categories are each read twice as whole rows in ID order, the
    // same reads the window's lists are timed against.
    const QStringList statements{
        "SELECT A.*, B.部门类别名称 FROM 预算体系索引 A INNER JOIN 职能部门类别 B ON A.部门类别代号 = B.部门类别代号 "
        "WHERE A.终止日期 IS NULL ORDER BY A.ID",
        "SELECT * FROM 职能部门类别 ORDER BY ID", "SELECT * FROM 财务科目 ORDER BY ID",
        "SELECT * FROM 财务科目 ORDER BY ID", "SELECT * FROM 数据提供 ORDER BY ID",
        "SELECT * FROM 数据提供 ORDER BY ID", "SELECT * FROM 职能部门类别 ORDER BY ID"};
    int n = 0;
    for (const QString& sql : statements) {
        QSqlQuery q = db::query(sql);
        // Every column of every row is fetched, so each value is materialised, as the window's
        // fill would do.
        const int cols = q.record().count();
        while (q.next()) {
            for (int c = 0; c < cols; ++c)
                n += q.value(c).isValid();
        }
    }
    // Each fetched row yields at least one valid value, so the floor is 2 × 10,000 + 2 × 2,000 +
    // 1,000 = 25,000; the category rows are not counted.
    if (n < 2 * kSubjects + 2 * kProvided + kSystems)
        qFatal("unexpected value count %d", n);
}

void openWindow()
{
    // A fresh window for each call, so each timed run pays for construction, load and destruction.
    budget::Frm预算计划体系设置 w;
    w.load();
    // The systems grid has one row more than the 1,000 systems, and the drop-down holds one entry
    // per subject, 10,000 in all.
    if (w.systems->MSFlexGrid1->rows() != kSystems + 1 || w.items->Combo4->count() != kSubjects)
        qFatal("unexpected lists");
}

} // namespace

using testing::medianMs;

class BenchBudgetPlanWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The environment exists before fill() writes to it; cleanup releases the two in reverse
        // order.
        m_env = std::make_unique<testing::TestEnv>();
        m_ui = std::make_unique<testing::FakeUi>();
        fill();
    }
    void bareQuery()
    {
        QBENCHMARK {
            bareQueryAndFetch();
        }
    }
    void windowOpens()
    {
        QBENCHMARK {
            openWindow();
        }
    }
    void ratio()
    {
        const int runs = 5;
        bareQueryAndFetch(); // warm the page cache alike for both
        // The two medians are taken one after the other, five runs each, not in alternating turns.
        const double bare = medianMs(bareQueryAndFetch, runs);
        const double window = medianMs(openWindow, runs);
        qInfo("%d subjects, %d provided data, %d systems, median processor time of %d runs: bare query and fetch "
              "%.2f ms, window opened and loaded %.2f ms, ratio %.2f",
              kSubjects, kProvided, kSystems, runs, bare, window, window / bare);
        // Any message the window showed while it loaded is recorded in FakeUi and fails the test.
        QVERIFY(m_ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_ui.reset();
        m_env.reset();
    }

private:
    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
};

QTEST_MAIN(BenchBudgetPlanWindow)
#include "tst_bench_budget_plan_window.moc"
