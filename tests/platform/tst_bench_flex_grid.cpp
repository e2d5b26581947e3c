// Filling the grid with a whole result against the bare query and fetch of
// the same rows: 10,000 rows of 10 columns.
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

namespace {

const QString kQuery = QStringLiteral(
    "SELECT [ID], [a], [b], [c], [d], [e], [f], [g], [h], [i] FROM [bench_rows] ORDER BY [ID]");
constexpr int kRows = 10000;
constexpr int kCols = 10;

} // namespace

class BenchFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bareQueryAndFetch();
    void queryFetchAndFillGrid();

private:
    TestEnv* m_env = nullptr;
};

void BenchFlexGrid::initTestCase()
{
    m_env = new TestEnv;
    m_env->exec(QStringLiteral("CREATE TABLE [bench_rows] ([ID] INTEGER PRIMARY KEY, [a] TEXT, [b] TEXT, "
                               "[c] TEXT, [d] INTEGER, [e] TEXT, [f] REAL, [g] TEXT, [h] TEXT, [i] TEXT)"));
    db::inTransaction([] {
        for (int r = 1; r <= kRows; ++r)
            db::execute(QStringLiteral("INSERT INTO [bench_rows] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {r, QStringLiteral("代号%1").arg(r), QStringLiteral("名称%1").arg(r),
                         QStringLiteral("部门"), r % 97, QStringLiteral("岗位%1").arg(r % 13), r * 1.5,
                         QStringLiteral("2024/01/%1").arg(r % 28 + 1), QStringLiteral("备注"),
                         QStringLiteral("x")});
    });
    QCOMPARE(m_env->count(QStringLiteral("SELECT 1 FROM [bench_rows]")), kRows);
}

void BenchFlexGrid::cleanupTestCase()
{
    delete m_env;
}

void BenchFlexGrid::bareQueryAndFetch()
{
    int n = 0;
    QBENCHMARK {
        QSqlQuery q = db::query(kQuery);
        n = 0;
        while (q.next()) {
            for (int c = 0; c < kCols; ++c)
                q.value(c);
            ++n;
        }
    }
    QCOMPARE(n, kRows);
}

void BenchFlexGrid::queryFetchAndFillGrid()
{
    platform::FlexGrid grid;
    grid.setCols(kCols);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.resize(800, 600);
    grid.show();
    QBENCHMARK {
        QSqlQuery q = db::query(kQuery);
        QList<QVariantList> rows;
        QVariantList ids;
        rows.reserve(kRows);
        ids.reserve(kRows);
        while (q.next()) {
            QVariantList cells;
            cells.reserve(kCols);
            for (int c = 0; c < kCols; ++c)
                cells.append(q.value(c));
            ids.append(q.value(0));
            rows.append(std::move(cells));
        }
        grid.setDataRows(std::move(rows), ids);
    }
    QCOMPARE(grid.rows(), kRows + 1);
    QCOMPARE(grid.textMatrix(kRows, 1), QStringLiteral("代号%1").arg(kRows));
    QCOMPARE(grid.rowData(1).toInt(), 1);
}

QTEST_MAIN(BenchFlexGrid)
#include "tst_bench_flex_grid.moc"
