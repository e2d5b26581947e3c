// The subject tree from one query against the bare query and fetch of the
// same rows: 10,000 subjects in five levels. The QBENCHMARK figures go side by
// side; ratio() prints the loader's median time over the bare one's, measured
// alike in the same run.
#include "support/bench_timing.h"
#include "db/sql.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_tree_loader.h"
#include "support/test_env.h"

#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>

using namespace testing;

namespace {

constexpr int kSubjects = 10000;

void bareQueryAndFetch()
{
    QSqlQuery q = db::query(subjects::SubjectRecords::treeQueryText(false));
    int n = 0;
    while (q.next()) {
        const QVariant a = q.value(0), b = q.value(1), c = q.value(2);
        n += a.isValid() + b.isValid() + c.isValid();
    }
    if (n != 3 * kSubjects)
        qFatal("unexpected row count %d", n / 3);
}

// Into an empty tree, as a window's load does, or emptying the tree first, as
// a readAgain does.
void loadTree(platform::KeyedTree& tree, bool clearFirst = false)
{
    subjects::SubjectTreeSettings s;
    s.clearFirst = clearFirst;
    subjects::SubjectTreeLoader::load(&tree, s);
    if (tree.nodeCount() != kSubjects)
        qFatal("unexpected node count %d", tree.nodeCount());
}

} // namespace

using testing::medianMs;

class BenchSubjectTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bareQueryAndFetch();
    void subjectTreeLoader();
    void ratio();

private:
    TestEnv* m_env = nullptr;
};

void BenchSubjectTree::initTestCase()
{
    m_env = new TestEnv;
    // 10 roots, 10 children each, 10 grandchildren each, 5 at level four
    // with one child each at level five, cut off at 10,000 rows.
    int count = 0;
    db::inTransaction([&] {
        auto add = [&](const QString& code, const QString& parent) {
            if (count >= kSubjects)
                return false;
            db::execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) "
                                       "VALUES (?, ?, ?)"),
                        {code, QStringLiteral("科目") + code, db::nullIfEmpty(parent)});
            ++count;
            return true;
        };
        for (int a = 1; a <= 10; ++a) {
            const QString l1 = QString::number(1000 + a);
            add(l1, {});
            for (int b = 1; b <= 10; ++b) {
                const QString l2 = l1 + QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
                add(l2, l1);
                for (int c = 1; c <= 10; ++c) {
                    const QString l3 = l2 + QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
                    add(l3, l2);
                    for (int d = 1; d <= 5; ++d) {
                        const QString l4 = l3 + QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
                        add(l4, l3);
                        for (int e = 1; e <= 1; ++e)
                            add(l4 + QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')), l4);
                    }
                }
            }
        }
    });
    QCOMPARE(m_env->count(QStringLiteral("SELECT 1 FROM 财务科目")), kSubjects);
}

void BenchSubjectTree::cleanupTestCase()
{
    delete m_env;
}

void BenchSubjectTree::bareQueryAndFetch()
{
    QBENCHMARK {
        ::bareQueryAndFetch();
    }
}

void BenchSubjectTree::subjectTreeLoader()
{
    // Each pass reloads the same tree, its old nodes going first, as the
    // editor's tree of live subjects does after a save.
    platform::KeyedTree tree;
    QBENCHMARK {
        loadTree(tree, true);
    }
}

void BenchSubjectTree::ratio()
{
    const int runs = 9;
    ::bareQueryAndFetch(); // warm the page cache alike for both
    const double bare = medianMs(::bareQueryAndFetch, runs);
    std::unique_ptr<platform::KeyedTree> tree;
    const double loader = medianMs([&] { loadTree(*tree); }, runs,
                                   [&] { tree = std::make_unique<platform::KeyedTree>(); });
    qInfo("%d subjects, median processor time of %d runs: bare query and fetch %.2f ms, "
          "loader into an empty tree %.2f ms, ratio %.2f",
          kSubjects, runs, bare, loader, loader / bare);
}

QTEST_MAIN(BenchSubjectTree)
#include "tst_bench_subject_tree.moc"
