// The subject tree from one query against the bare query and fetch of the
// same rows: 10,000 subjects in five levels.
#include "db/sql.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_tree_loader.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

class BenchSubjectTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bareQueryAndFetch();
    void subjectTreeLoader();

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
            if (count >= 10000)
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
    QCOMPARE(m_env->count(QStringLiteral("SELECT 1 FROM 财务科目")), 10000);
}

void BenchSubjectTree::cleanupTestCase()
{
    delete m_env;
}

void BenchSubjectTree::bareQueryAndFetch()
{
    int n = 0;
    QBENCHMARK {
        QSqlQuery q = db::query(subjects::SubjectRecords::treeQueryText(false));
        n = 0;
        while (q.next()) {
            q.value(0);
            q.value(1);
            q.value(2);
            ++n;
        }
    }
    QCOMPARE(n, 10000);
}

void BenchSubjectTree::subjectTreeLoader()
{
    // Each pass loads into an empty tree, as a window's load does; the trees
    // are destroyed after the measurement.
    QList<platform::KeyedTree*> trees;
    QBENCHMARK {
        trees << new platform::KeyedTree;
        subjects::SubjectTreeLoader::load(trees.last());
    }
    QCOMPARE(trees.last()->nodeCount(), 10000);
    qDeleteAll(trees);
}

QTEST_MAIN(BenchSubjectTree)
#include "tst_bench_subject_tree.moc"
