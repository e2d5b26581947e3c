// The urgency window's post panel tree: 5,000 departments in five levels and
// 20,000 live posts, all loaded at once, against the bare query and fetch of
// the same rows (departments and posts), in one run. ratio() prints the
// window's median time over the bare one's, in processor time of this thread.

#include "support/bench_organisation.h"
#include "support/bench_timing.h"
#include "db/sql.h"
#include "documents/urgency_levels_window.h"
#include "organisation/department_records.h"
#include "support/window_fixture.h"

#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

using namespace organisation;
using documents::frm文件紧急程度及处理时限设置;

namespace {

constexpr int kDepartments = testing::kBenchDepartments;
constexpr int kPosts = 20000;

void fillOrganisation(testing::TestEnv&)
{
    const QStringList all = testing::fillBenchOrganisation(false);
    db::inTransaction([&] {
        // Post codes in no department order, so that every post goes to a
        // department found by its key.
        for (int p = 0; p < kPosts; ++p)
            db::execute(QStringLiteral("INSERT INTO 岗位信息new (岗位代号, 岗位名称, 职能部门代号) VALUES (?, ?, ?)"),
                        {QStringLiteral("G%1").arg(p, 6, 10, QLatin1Char('0')), QStringLiteral("岗位 %1").arg(p),
                         all.at((p * 4099) % all.size())});
    });
}

void bareQueryAndFetch()
{
    int n = 0;
    for (const QString& sql :
         {DepartmentRecords::treeStatement(DepartmentOrder::DisplayPosition, SuperiorRule::LatestStart),
          QStringLiteral("SELECT 岗位信息new.岗位名称, 岗位信息new.岗位代号, 职能部门代号 FROM 岗位信息new "
                         "WHERE 岗位信息new.终止日期 IS NULL ORDER BY 岗位信息new.岗位代号")}) {
        QSqlQuery q = db::query(sql);
        while (q.next()) {
            const QVariant a = q.value(0), b = q.value(1), c = q.value(2);
            n += a.isValid() + b.isValid() + c.isValid();
        }
    }
    if (n != 3 * (kDepartments + kPosts))
        qFatal("unexpected row count %d", n / 3);
}

} // namespace

using testing::medianMs;

class BenchUrgencyTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareQuery();
    void windowBuildsTree();
    void ratio();
    void cleanupTestCase();

private:
    void emptyTree();
    void buildTree();
    std::unique_ptr<testing::WindowFixture<frm文件紧急程度及处理时限设置>> m_f;
};

void BenchUrgencyTree::initTestCase()
{
    m_f = std::make_unique<testing::WindowFixture<frm文件紧急程度及处理时限设置>>(fillOrganisation);
    QCOMPARE(m_f->w->TreeView1->nodeCount(), kDepartments + kPosts);
    m_f->w->show();
}

void BenchUrgencyTree::emptyTree()
{
    // The window loads once, into the empty tree of its form.
    m_f->w->TreeView1->clearNodes();
}

void BenchUrgencyTree::buildTree()
{
    // The window's own load: the grid's read and the whole tree.
    m_f->w->load();
    if (m_f->w->TreeView1->nodeCount() != kDepartments + kPosts)
        qFatal("unexpected node count %d", m_f->w->TreeView1->nodeCount());
}

void BenchUrgencyTree::bareQuery()
{
    QBENCHMARK {
        bareQueryAndFetch();
    }
}

void BenchUrgencyTree::windowBuildsTree()
{
    emptyTree();
    QBENCHMARK {
        buildTree();
    }
}

void BenchUrgencyTree::ratio()
{
    const int runs = 5;
    bareQueryAndFetch();
    const double bare = medianMs(bareQueryAndFetch, runs);
    const double window = medianMs([this] { buildTree(); }, runs, [this] { emptyTree(); });
    qInfo("5000 departments and 20000 posts, median processor time of %d runs: bare query and fetch "
          "%.2f ms, the window's load into its shown tree %.2f ms, ratio %.2f",
          runs, bare, window, window / bare);
}

void BenchUrgencyTree::cleanupTestCase()
{
    m_f.reset();
}

QTEST_MAIN(BenchUrgencyTree)
#include "tst_bench_urgency_tree.moc"
