// The subject tree from one query against the bare query and fetch of the
// same rows: 10,000 and 100,000 subjects in five levels. The QBENCHMARK
// figures go side by side; ratio() times the loader and the bare fetch in
// turns and prints their medians and ratio, growth() how each grows from the
// small tree to the large one.
#include "support/bench_timing.h"
#include "db/sql.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_tree_loader.h"
#include "support/test_env.h"

#include <QHash>
#include <QTest>

#include <memory>

using namespace testing;

namespace {

constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

// 10 roots, 10 children each, 10 grandchildren each, subjects / 200 at level
// four with one child each at level five, cut off at `subjects` rows.
void addSubjects(int subjects)
{
    int count = 0;
    const int fourth = subjects / 200;
    db::inTransaction([&] {
        db::Statement insert(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES (?, ?, ?)"));
        auto add = [&](const QString& code, const QString& parent) {
            if (count >= subjects)
                return;
            insert.run({code, QStringLiteral("科目") + code, db::nullIfEmpty(parent)});
            ++count;
        };
        const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
        for (int a = 1; a <= 10; ++a) {
            const QString l1 = QString::number(1000 + a);
            add(l1, {});
            for (int b = 1; b <= 10; ++b) {
                const QString l2 = l1 + two(b);
                add(l2, l1);
                for (int c = 1; c <= 10; ++c) {
                    const QString l3 = l2 + two(c);
                    add(l3, l2);
                    for (int d = 1; d <= fourth; ++d) {
                        const QString l4 = l3 + two(d);
                        add(l4, l3);
                        add(l4 + two(1), l4);
                    }
                }
            }
        }
    });
}

void bareQueryAndFetch(int subjects)
{
    QSqlQuery q = db::query(subjects::SubjectRecords::treeQueryText(false));
    int n = 0;
    while (q.next()) {
        const QVariant a = q.value(0), b = q.value(1), c = q.value(2);
        n += a.isValid() + b.isValid() + c.isValid();
    }
    if (n != 3 * subjects)
        qFatal("unexpected row count %d", n / 3);
}

// Into an empty tree, as a window's load does, or emptying the tree first, as
// a readAgain does.
void loadTree(platform::KeyedTree& tree, int subjects, bool clearFirst = false)
{
    subjects::SubjectTreeSettings s;
    s.clearFirst = clearFirst;
    subjects::SubjectTreeLoader::load(&tree, s);
    if (tree.nodeCount() != subjects)
        qFatal("unexpected node count %d", tree.nodeCount());
}

} // namespace

class BenchSubjectTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bareQueryAndFetch_data() { sizes(); }
    void bareQueryAndFetch();
    void subjectTreeLoader_data() { sizes(); }
    void subjectTreeLoader();
    void ratio_data() { sizes(); }
    void ratio();
    void growth();

private:
    void sizes();
    // The database of that many subjects as the shared connection.
    void use(int subjects);

    std::unique_ptr<TestEnv> m_env;
    QHash<int, double> m_bareMs, m_loaderMs;
};

void BenchSubjectTree::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    for (const int size : {kSmall, kLarge}) {
        use(size);
        addSubjects(size);
        QCOMPARE(m_env->count(QStringLiteral("SELECT 1 FROM 财务科目")), size);
    }
}

void BenchSubjectTree::cleanupTestCase()
{
    m_env.reset();
}

void BenchSubjectTree::sizes()
{
    QTest::addColumn<int>("subjects");
    QTest::addRow("%d", kSmall) << kSmall;
    QTest::addRow("%d", kLarge) << kLarge;
}

void BenchSubjectTree::use(int subjects)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.database = m_env->path(QStringLiteral("subjects-%1.db").arg(subjects));
    QString error;
    if (!db::Connection::open(s, &error, db::MissingFile::Create))
        qFatal("cannot open %s: %s", qPrintable(s.database), qPrintable(error));
}

void BenchSubjectTree::bareQueryAndFetch()
{
    QFETCH(int, subjects);
    use(subjects);
    QBENCHMARK {
        ::bareQueryAndFetch(subjects);
    }
}

void BenchSubjectTree::subjectTreeLoader()
{
    QFETCH(int, subjects);
    use(subjects);
    // Each pass reloads the same tree, its old nodes going first, as the
    // editor's tree of live subjects does after a save.
    platform::KeyedTree tree;
    QBENCHMARK {
        loadTree(tree, subjects, true);
    }
}

void BenchSubjectTree::ratio()
{
    QFETCH(int, subjects);
    use(subjects);
    const int runs = subjects == kLarge ? 5 : 9;
    ::bareQueryAndFetch(subjects); // warm the page cache alike for both
    std::unique_ptr<platform::KeyedTree> tree;
    const QList<double> ms = medianMsInTurns({[&] { ::bareQueryAndFetch(subjects); }, [&] { loadTree(*tree, subjects); }},
                                             runs, {{}, [&] {
                                                        tree.reset();
                                                        tree = std::make_unique<platform::KeyedTree>();
                                                    }});
    m_bareMs[subjects] = ms[0];
    m_loaderMs[subjects] = ms[1];
    qInfo("%d subjects, median processor time of %d runs in turns: bare query and fetch %.2f ms, "
          "loader into an empty tree %.2f ms, ratio %.2f",
          subjects, runs, ms[0], ms[1], ms[1] / ms[0]);
}

void BenchSubjectTree::growth()
{
    if (!m_loaderMs.contains(kSmall) || !m_loaderMs.contains(kLarge))
        QSKIP("ratio() was not run at both sizes");
    qInfo("from %d to %d subjects: the loader takes %.1f times as long, the bare fetch %.1f times", kSmall, kLarge,
          m_loaderMs[kLarge] / m_loaderMs[kSmall], m_bareMs[kLarge] / m_bareMs[kSmall]);
}

QTEST_MAIN(BenchSubjectTree)
#include "tst_bench_subject_tree.moc"
