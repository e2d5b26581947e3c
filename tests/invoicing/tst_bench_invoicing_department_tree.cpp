// The invoicing department tree for 5,000 departments in five levels, against
// the bare query and fetch of the same rows, in one run. The QBENCHMARK figures go side
// by side; ratio() prints the loader's median time over the bare one's,
// measured alike in the same run.

#include "support/bench_organisation.h"
#include "support/bench_timing.h"
#include "db/sql.h"
#include "invoicing/invoicing_department_tree.h"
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


void bareQueryAndFetch()
{
    QSqlQuery q = db::query(DepartmentRecords::treeStatement(DepartmentOrder::CodeLengthAndCode,
                                                             SuperiorRule::OpenLinks));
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
    invoicing::InvoicingDepartmentTreeLoader loader(&tree);
    loader.load();
    if (tree.nodeCount() != kDepartments)
        qFatal("unexpected node count %d", tree.nodeCount());
}

} // namespace

using testing::medianMs;

class BenchInvoicingDepartmentTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareQuery();
    void loaderBuildsTree();
    void ratio();
    void cleanupTestCase();

private:
    std::unique_ptr<testing::TestEnv> m_env;
};

void BenchInvoicingDepartmentTree::initTestCase()
{
    m_env = std::make_unique<testing::TestEnv>();
    testing::fillBenchOrganisation(true);
    QCOMPARE(m_env->count("SELECT * FROM 职能部门new"), kDepartments);
}

void BenchInvoicingDepartmentTree::bareQuery()
{
    QBENCHMARK {
        bareQueryAndFetch();
    }
}

void BenchInvoicingDepartmentTree::loaderBuildsTree()
{
    platform::KeyedTree tree;
    QBENCHMARK {
        buildTree(tree);
    }
}

void BenchInvoicingDepartmentTree::ratio()
{
    platform::KeyedTree tree;
    tree.resize(400, 600);
    tree.show();
    const int runs = 7;
    bareQueryAndFetch(); // warm the page cache alike for both
    const double bare = medianMs(bareQueryAndFetch, runs);
    const double loader = medianMs([&] { buildTree(tree); }, runs);
    qInfo("5000 departments, median processor time of %d runs: bare query and fetch %.2f ms, "
          "loader into a shown tree %.2f ms, ratio %.2f",
          runs, bare, loader, loader / bare);
}

void BenchInvoicingDepartmentTree::cleanupTestCase()
{
    m_env.reset();
}

QTEST_MAIN(BenchInvoicingDepartmentTree)
#include "tst_bench_invoicing_department_tree.moc"
