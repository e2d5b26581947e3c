// The adjustment path list of a system with 50 and one with 500 paths,
// filled as a system is chosen, and the step list of a path with 20 and one
// with 200 steps, filled as the path is shown, each against the bare query
// and fetch of the same rows, in one run. ratio() and stepRatio() print the
// list's median time over the bare one's at each size.

#include "budget/adjustment_paths_panel.h"
#include "budget/adjustment_records.h"
#include "budget/budget_fixture.h"
#include "support/bench_timing.h"

namespace {

// Paths per system, steps of its second path (TZ0001): the list shows the
// first path as it fills, so the path list is measured without the step
// list's own cost. The steps of each size's path name posts of their own.
struct Size {
    const char* system;
    int paths;
    int steps;
};
constexpr Size kSizes[] = {{"YS02", 50, 20}, {"YS01", 500, 200}};

QString pathCode(const Size& size, int i)
{
    return QStringLiteral("%1%2").arg(size.paths == 50 ? "TY" : "TZ").arg(i, 4, 10, QLatin1Char('0'));
}

void fill()
{
    db::inTransaction([] {
        db::execute("DELETE FROM 职能部门类别");
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"01", "职能部门"});
        db::execute("INSERT INTO 预算调整科目类别 (科目类别) VALUES (?)", {"费用类"});
        db::execute("INSERT INTO 职能部门new (职能部门编号, 职能部门名称, 职能部门类别代号) VALUES (?, ?, ?)",
                    {"1", "公司总部", "01"});
        for (const Size& size : kSizes) {
            testing::BudgetSystemRow system{{}, size.system, QStringLiteral("总部费用预算%1").arg(size.paths), "总预"};
            system.type = system.control = QVariant();
            testing::insertBudgetSystem(system);
            for (int i = 0; i < size.paths; ++i)
                db::execute("INSERT INTO 预算调整审批路径设置 (审批路径编号, 审批路径名称, 上限, 下限, 说明, 设置日期, "
                            "体系编号, 科目类别, 终止日期) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {pathCode(size, i), QStringLiteral("调整路径%1").arg(i), 10000.0 * (i + 1), 100.0 * i,
                             QStringLiteral("说明%1").arg(i), "2025-01-05", size.system, "费用类",
                             i % 5 ? QVariant() : QVariant("2025-06-30")});
            for (int i = 0; i < size.steps; ++i) {
                const QString post = QStringLiteral("G%1-%2").arg(size.steps).arg(i, 4, 10, QLatin1Char('0'));
                db::execute("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号, 起始日期) VALUES (?, ?, ?, ?)",
                            {post, QStringLiteral("岗位%1").arg(i), "1", "2015-01-01"});
                db::execute("INSERT INTO 预算调整审批路径 (审批路径编号, 审批序号, 部门编号, 岗位编号) VALUES (?, ?, ?, ?)",
                            {pathCode(size, 1), i + 1, "1", post});
            }
        }
    });
}

const Size& sizeOf(int paths)
{
    return paths == kSizes[0].paths ? kSizes[0] : kSizes[1];
}

void addSizes()
{
    QTest::addColumn<int>("paths");
    for (const Size& size : kSizes)
        QTest::addRow("%d paths, %d steps", size.paths, size.steps) << size.paths;
}

// The design's statement, every row fetched whole.
void bareQueryAndFetch(const Size& size)
{
    const auto [cols, n] = testing::fetchWhole("SELECT * FROM 预算调整审批路径设置 WHERE 体系编号 = ?", {size.system});
    if (n < size.paths * cols)
        qFatal("unexpected value count %d", n);
}

// The steps' statement joined to their department and post, every row fetched whole.
void bareStepQueryAndFetch(const Size& size)
{
    const auto [cols, n] = testing::fetchWhole(
        "SELECT s.部门编号, s.岗位编号, s.审批序号, p.岗位名称, d.职能部门名称, s.审批路径编号, s.ID "
        "FROM 预算调整审批路径 s INNER JOIN 职能部门new d ON s.部门编号 = d.职能部门编号 "
        "INNER JOIN 岗位信息new p ON s.岗位编号 = p.岗位代号 WHERE s.审批路径编号 = ? ORDER BY s.审批序号",
        {pathCode(size, 1)});
    if (n < size.steps * cols)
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
    }
    void bareQuery_data() { addSizes(); }
    void bareQuery()
    {
        QFETCH(int, paths);
        const Size& size = sizeOf(paths);
        QBENCHMARK {
            bareQueryAndFetch(size);
        }
    }
    void pathList_data() { addSizes(); }
    void pathList()
    {
        QFETCH(int, paths);
        const Size& size = sizeOf(paths);
        chooseSystem(size);
        QBENCHMARK {
            listPaths(size);
        }
    }
    void ratio_data() { addSizes(); }
    void ratio()
    {
        QFETCH(int, paths);
        const Size& size = sizeOf(paths);
        chooseSystem(size);
        const int runs = 31;
        bareQueryAndFetch(size);
        const QList<double> times = testing::medianMsInTurns(
            {[&] { bareQueryAndFetch(size); },
             [&] { budget::AdjustmentPathRecords::list(QString::fromLatin1(size.system)); },
             [&] { listPaths(size); }},
            runs);
        const double bare = times.at(0);
        const double records = times.at(1);
        const double list = times.at(2);
        qInfo("%d paths, median processor time of %d runs in turns: bare query and fetch %.2f ms, paths read as records "
              "%.2f ms, path list filled %.2f ms, ratio %.2f",
              size.paths, runs, bare, records, list, list / bare);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void stepList_data() { addSizes(); }
    void stepList()
    {
        QFETCH(int, paths);
        const Size& size = sizeOf(paths);
        chooseSystem(size);
        QBENCHMARK {
            listSteps(size);
        }
    }
    void stepRatio_data() { addSizes(); }
    void stepRatio()
    {
        QFETCH(int, paths);
        const Size& size = sizeOf(paths);
        chooseSystem(size);
        const int runs = 31;
        bareStepQueryAndFetch(size);
        const QList<double> times =
            testing::medianMsInTurns({[&] { bareStepQueryAndFetch(size); }, [&] { listSteps(size); }}, runs);
        const double bare = times.at(0);
        const double list = times.at(1);
        qInfo("%d steps, median processor time of %d runs in turns: bare query and fetch %.2f ms, path shown with its "
              "step list %.2f ms, ratio %.2f",
              size.steps, runs, bare, list, list / bare);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_session.end();
    }

private:
    // The system chosen: its paths are listed.
    void chooseSystem(const Size& size)
    {
        platform::FlexGrid* systems = m_window->systems->MSFlexGrid1;
        for (int row = 1; row < systems->rows(); ++row) {
            if (systems->textMatrix(row, 1) == QLatin1String(size.system)) {
                systems->setCurrent(row, 2);
                m_window->systems->MSFlexGrid1_Click();
                break;
            }
        }
        if (m_window->adjustments->MSFlexGrid6->rows() != size.paths + 1)
            qFatal("system %s not listed", size.system);
    }

    void listPaths(const Size& size)
    {
        m_window->adjustments->FillGrid6();
        if (m_window->adjustments->MSFlexGrid6->rows() != size.paths + 1)
            qFatal("unexpected list");
    }

    // The second path shown, as a click on it does: its steps listed.
    void listSteps(const Size& size)
    {
        m_window->adjustments->MSFlexGrid6->setCurrent(2, budget::AdjustmentPathsPanel::PathName);
        m_window->adjustments->MSFlexGrid6_Click();
        if (m_window->adjustments->MSFlexGrid5->rows() != size.steps + 1)
            qFatal("unexpected step list");
    }

    testing::BenchSession m_session;
    std::unique_ptr<budget::Frm预算计划体系设置> m_window;
};

QTEST_MAIN(BenchAdjustmentPaths)
#include "tst_bench_adjustment_paths.moc"
