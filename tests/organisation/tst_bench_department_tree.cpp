// The department tree for 5,000 departments in five levels, against the bare
// query and fetch of the same rows, in one run. The QBENCHMARK figures go side
// by side; ratio() prints the loader's median time over the bare one's,
// measured alike in the same run, and tabRatio() the same for the tree of the
// budget adjustment paths tab, built as that window loads.

#include "support/bench_organisation.h"
#include "support/bench_timing.h"
#include "db/sql.h"
#include "organisation/department_tree_loader.h"
#include "platform/keyed_tree.h"
#include "support/test_env.h"

#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

using namespace organisation;

namespace {

constexpr int kDepartments = testing::kBenchDepartments;


void bareQueryAndFetch(DepartmentOrder order = DepartmentOrder::CodeLengthAndCode)
{
    QSqlQuery q = db::query(DepartmentRecords::treeStatement(order, SuperiorRule::LatestStart));
    int n = 0;
    while (q.next()) {
        const QVariant a = q.value(0), b = q.value(1), c = q.value(2);
        n += a.isValid() + b.isValid() + c.isValid();
    }
    if (n != 3 * kDepartments)
        qFatal("unexpected row count %d", n / 3);
}

void buildTree(platform::KeyedTree& tree)
{
    DepartmentTreeLoader loader(&tree);
    loader.InitDepartmentTree();
    if (tree.nodeCount() != kDepartments)
        qFatal("unexpected node count %d", tree.nodeCount());
}

// The adjustment paths tab's tree: departments in code order, image 1 on
// every node, built once into the tree (hidden until asked for) as the
// window loads.
DepartmentTreeSettings adjustmentTabSettings()
{
    DepartmentTreeSettings s;
    s.order = DepartmentOrder::Code;
    s.topImage = 1;
    s.childImage = 1;
    return s;
}

void bareTabQueryAndFetch()
{
    bareQueryAndFetch(DepartmentOrder::Code);
}

void loadTabTree(platform::KeyedTree& tree)
{
    DepartmentTreeLoader loader(&tree, adjustmentTabSettings());
    loader.load();
    if (tree.nodeCount() != kDepartments)
        qFatal("unexpected node count %d", tree.nodeCount());
}

} // namespace

using testing::medianMs;

class BenchDepartmentTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareQuery();
    void loaderBuildsTree();
    void ratio();
    void bareTabQuery();
    void tabTreeAtLoad();
    void tabRatio();
    void cleanupTestCase();

private:
    std::unique_ptr<testing::TestEnv> m_env;
};

void BenchDepartmentTree::initTestCase()
{
    m_env = std::make_unique<testing::TestEnv>();
    testing::fillBenchOrganisation(true);
    QCOMPARE(m_env->count("SELECT * FROM 职能部门new"), kDepartments);
}

void BenchDepartmentTree::bareQuery()
{
    QBENCHMARK {
        bareQueryAndFetch();
    }
}

void BenchDepartmentTree::loaderBuildsTree()
{
    platform::KeyedTree tree;
    QBENCHMARK {
        buildTree(tree);
    }
}

void BenchDepartmentTree::ratio()
{
    platform::KeyedTree tree;
    tree.resize(400, 600);
    tree.show();
    const int runs = 7;
    bareQueryAndFetch(); // warm the page cache alike for both
    const double bare = medianMs([] { bareQueryAndFetch(); }, runs);
    const double loader = medianMs([&] { buildTree(tree); }, runs);
    qInfo("5000 departments, median processor time of %d runs: bare query and fetch %.2f ms, "
          "loader into a shown tree %.2f ms, ratio %.2f",
          runs, bare, loader, loader / bare);
}

void BenchDepartmentTree::bareTabQuery()
{
    QBENCHMARK {
        bareTabQueryAndFetch();
    }
}

// Each window builds its tree once: a fresh tree per build (its emptying is
// measured too).
void BenchDepartmentTree::tabTreeAtLoad()
{
    platform::KeyedTree tree;
    QBENCHMARK {
        tree.clearNodes();
        loadTabTree(tree);
    }
}

void BenchDepartmentTree::tabRatio()
{
    platform::KeyedTree tree;
    tree.hide();
    const int runs = 7;
    bareTabQueryAndFetch();
    const double bare = medianMs(bareTabQueryAndFetch, runs);
    const double loader = medianMs([&] { loadTabTree(tree); }, runs, [&] { tree.clearNodes(); });
    qInfo("5000 departments, the adjustment paths tab's tree, median processor time of %d runs: bare query and "
          "fetch %.2f ms, loader into an empty hidden tree %.2f ms, ratio %.2f",
          runs, bare, loader, loader / bare);
}

void BenchDepartmentTree::cleanupTestCase()
{
    m_env.reset();
}

QTEST_MAIN(BenchDepartmentTree)
#include "tst_bench_department_tree.moc"
