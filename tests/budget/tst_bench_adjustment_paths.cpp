// The adjustment path list of a system with 500 paths, filled as a system is
// chosen, and the step list of a path with 200 steps, filled as the path is
// shown, each against the bare query and fetch of the same rows, in one run.
// ratio() and stepRatio() print the list's median time over the bare one's.

#include "budget/adjustment_paths_panel.h"
#include "budget/adjustment_records.h"
#include "budget/budget_fixture.h"
#include "support/bench_timing.h"

namespace {

constexpr int kPaths = 500;
constexpr int kSteps = 200;
// The steps belong to the second path: the list shows the first path as it
// fills, and the path list is measured without the step list's own cost.
constexpr const char* kStepPath = "TZ0001";

void fill()
{
    db::inTransaction([] {
        db::execute("DELETE FROM 职能部门类别");
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"01", "职能部门"});
        testing::BudgetSystemRow system{{}, "YS01", "总部费用预算", "总预"};
        system.type = system.control = QVariant();
        testing::insertBudgetSystem(system);
        db::execute("INSERT INTO 预算调整科目类别 (科目类别) VALUES (?)", {"费用类"});
        for (int i = 0; i < kPaths; ++i)
            db::execute("INSERT INTO 预算调整审批路径设置 (审批路径编号, 审批路径名称, 上限, 下限, 说明, 设置日期, 体系编号, "
                        "科目类别, 终止日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {QStringLiteral("TZ%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("调整路径%1").arg(i),
                         10000.0 * (i + 1), 100.0 * i, QStringLiteral("说明%1").arg(i), "2025-01-05", "YS01",
                         "费用类", i % 5 ? QVariant() : QVariant("2025-06-30")});
        db::execute("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES (?, ?, ?)",
                    {"1", "公司总部", "01"});
        for (int i = 0; i < kSteps; ++i) {
            const QString post = QStringLiteral("G%1").arg(i, 4, 10, QLatin1Char('0'));
            db::execute("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 起始日期) VALUES (?, ?, ?, ?)",
                        {post, QStringLiteral("岗位%1").arg(i), "1", "2015-01-01"});
            db::execute("INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES (?, ?, ?, ?)",
                        {kStepPath, i + 1, "1", post});
        }
    });
}

// The design's statement, every row fetched whole.
void bareQueryAndFetch()
{
    const auto [cols, n] = testing::fetchWhole("SELECT * FROM 预算调整审批路径设置 WHERE 体系编号 = ?", {"YS01"});
    if (n < kPaths * cols)
        qFatal("unexpected value count %d", n);
}

// The steps' statement joined to their department and post, every row fetched whole.
void bareStepQueryAndFetch()
{
    const auto [cols, n] = testing::fetchWhole(
        "SELECT s.部门编号, s.岗位编号, s.审批序号, p.岗位名称, d.职能部门名称, s.审批路径编号, s.ID "
        "FROM 预算调整审批路径 s INNER JOIN 职能部门new d ON s.部门编号 = d.职能部门编号 "
        "INNER JOIN 岗位信息new p ON s.岗位编号 = p.岗位代号 WHERE s.审批路径编号 = ? ORDER BY s.审批序号",
        {kStepPath});
    if (n < kSteps * cols)
        qFatal("unexpected value count %d", n);
}

} // namespace

class BenchAdjustmentPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_session.start(fill);
        m_window = std::make_unique<budget::Frm预算计划体系设置>();
        m_window->load();
        // The system chosen once: its paths are listed.
        m_window->systems->MSFlexGrid1->setCurrent(1, 2);
        m_window->systems->MSFlexGrid1_Click();
        QCOMPARE(m_window->adjustments->MSFlexGrid6->rows(), kPaths + 1);
    }
    void bareQuery()
    {
        QBENCHMARK {
            bareQueryAndFetch();
        }
    }
    void pathList()
    {
        QBENCHMARK {
            listPaths();
        }
    }
    void ratio()
    {
        const int runs = 31;
        bareQueryAndFetch();
        const QList<double> times = testing::medianMsInTurns(
            {bareQueryAndFetch, [] { budget::AdjustmentPathRecords::list(QStringLiteral("YS01")); },
             [this] { listPaths(); }},
            runs);
        const double bare = times.at(0);
        const double records = times.at(1);
        const double list = times.at(2);
        qInfo("%d paths, median processor time of %d runs in turns: bare query and fetch %.2f ms, paths read as records "
              "%.2f ms, path list filled %.2f ms, ratio %.2f",
              kPaths, runs, bare, records, list, list / bare);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void stepList()
    {
        QBENCHMARK {
            listSteps();
        }
    }
    void stepRatio()
    {
        const int runs = 31;
        bareStepQueryAndFetch();
        const QList<double> times = testing::medianMsInTurns({bareStepQueryAndFetch, [this] { listSteps(); }}, runs);
        const double bare = times.at(0);
        const double list = times.at(1);
        qInfo("%d steps, median processor time of %d runs in turns: bare query and fetch %.2f ms, path shown with its "
              "step list %.2f ms, ratio %.2f",
              kSteps, runs, bare, list, list / bare);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_session.end();
    }

private:
    void listPaths()
    {
        m_window->adjustments->FillGrid6();
        if (m_window->adjustments->MSFlexGrid6->rows() != kPaths + 1)
            qFatal("unexpected list");
    }

    // The second path (TZ0001) shown, as a click on it does: its steps listed.
    void listSteps()
    {
        m_window->adjustments->MSFlexGrid6->setCurrent(2, budget::AdjustmentPathsPanel::PathName);
        m_window->adjustments->MSFlexGrid6_Click();
        if (m_window->adjustments->MSFlexGrid5->rows() != kSteps + 1)
            qFatal("unexpected step list");
    }

    testing::BenchSession m_session;
    std::unique_ptr<budget::Frm预算计划体系设置> m_window;
};

QTEST_MAIN(BenchAdjustmentPaths)
#include "tst_bench_adjustment_paths.moc"
