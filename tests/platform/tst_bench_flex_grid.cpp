// Filling the grid with a whole result against the bare query and fetch of
// the same rows: 10,000 rows of 10 columns, as cells and as records read by
// column name into a record grid; and one list of those records read into
// one grid against the same list shown in two grids.
#include "db/row.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/record_grid.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

namespace {

// Benchmarks reading one 10,000-row, ten-column table by several paths: bare query and fetch, raw
// cells copied into a FlexGrid, records read by column name into a RecordGrid, and one RecordList
// shown in one or two grids. initTestCase creates and fills the table once before any benchmark
// runs, and cleanupTestCase deletes that environment. After timing, each grid benchmark checks
// that the grid has kRows data rows below its single fixed row. The query's ORDER BY [ID] puts ID
// r on grid row r, and the row and text checks rely on that.
const QString kQuery = QStringLiteral(
    "SELECT [ID], [a], [b], [c], [d], [e], [f], [g], [h], [i] FROM [bench_rows] ORDER BY [ID]");
constexpr int kRows = 10000;
constexpr int kCols = 10;

// One record per table row; its fields follow the query's columns, with ID and d as integers and f
// as a real.
struct BenchRecord {
    qint64 id = 0;
    QString a, b, c;
    qint64 d = 0;
    QString e;
    double f = 0;
    QString g, h, i;
};

// Values are read by column name, so each name here must appear in kQuery's select list, but its
// position there does not matter.
QList<BenchRecord> readRecords()
{
    return db::readAll(kQuery, {}, [](const db::Row& r) {
        BenchRecord x;
        x.id = r.integer(QStringLiteral("ID"));
        x.a = r.text(QStringLiteral("a"));
        x.b = r.text(QStringLiteral("b"));
        x.c = r.text(QStringLiteral("c"));
        x.d = r.integer(QStringLiteral("d"));
        x.e = r.text(QStringLiteral("e"));
        x.f = r.number(QStringLiteral("f"));
        x.g = r.text(QStringLiteral("g"));
        x.h = r.text(QStringLiteral("h"));
        x.i = r.text(QStringLiteral("i"));
        return x;
    });
}

} // namespace

class BenchFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void bareQueryAndFetch();
    void queryFetchAndFillGrid();
    void readRecordsAndFillRecordGrid();
    void readListIntoOneGrid();
    void readListIntoTwoGrids();

private:
    TestEnv* m_env = nullptr;
};

void BenchFlexGrid::initTestCase()
{
    m_env = new TestEnv;
    m_env->exec(QStringLiteral("CREATE TABLE [bench_rows] ([ID] INTEGER PRIMARY KEY, [a] TEXT, [b] TEXT, "
                               "[c] TEXT, [d] INTEGER, [e] TEXT, [f] REAL, [g] TEXT, [h] TEXT, [i] TEXT)"));
    // All kRows inserts run in one transaction. Row r gets ID r, a "代号r", d = r % 97 and f = r *
    // 1.5. For r = 10000, a is "代号10000", which the tests later expect at grid row kRows, column
    // 1.
    db::inTransaction([] {
        for (int r = 1; r <= kRows; ++r)
            db::execute(QStringLiteral("INSERT INTO [bench_rows] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {r, QStringLiteral("代号%1").arg(r), QStringLiteral("名称%1").arg(r),
                         QStringLiteral("部门"), r % 97, QStringLiteral("岗位%1").arg(r % 13), r * 1.5,
                         QStringLiteral("2024/01/%1").arg(r % 28 + 1), QStringLiteral("备注"),
                         QStringLiteral("x")});
    });
    // Every benchmark below assumes exactly kRows rows, so the setup stops here if the fill came
    // up short.
    QCOMPARE(m_env->count(QStringLiteral("SELECT 1 FROM [bench_rows]")), kRows);
}

void BenchFlexGrid::cleanupTestCase()
{
    delete m_env;
}

void BenchFlexGrid::bareQueryAndFetch()
{
    int n = 0;
    // QBENCHMARK may run its body many times, so n is reset on each pass. Each value is read and
    // dropped, so this pass times only the fetch.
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
    // Each pass builds the rows as cell lists and gathers column 0 a second time as the per-row
    // IDs. It then hands both lists to the grid in one call.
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
    // One more than kRows because of the fixed first row, which leaves row kRows as the last data
    // row. rowData(1) returns the ID from the ids list given for the first data row.
    QCOMPARE(grid.rows(), kRows + 1);
    QCOMPARE(grid.textMatrix(kRows, 1), QStringLiteral("代号%1").arg(kRows));
    QCOMPARE(grid.rowData(1).toInt(), 1);
}

namespace {

void showBenchGrid(platform::FlexGrid& grid)
{
    grid.setCols(kCols);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.resize(800, 600);
    grid.show();
}

// The benchmark's column map: the key, then the nine texts.
void mapBenchColumns(platform::RecordGrid<BenchRecord>& records)
{
    // Maps each grid column to a getter, in the same order as the query's columns, with the ID in
    // column 0.
    records.column(0, [](const BenchRecord& r) { return r.id; })
        .column(1, [](const BenchRecord& r) { return r.a; })
        .column(2, [](const BenchRecord& r) { return r.b; })
        .column(3, [](const BenchRecord& r) { return r.c; })
        .column(4, [](const BenchRecord& r) { return r.d; })
        .column(5, [](const BenchRecord& r) { return r.e; })
        .column(6, [](const BenchRecord& r) { return r.f; })
        .column(7, [](const BenchRecord& r) { return r.g; })
        .column(8, [](const BenchRecord& r) { return r.h; })
        .column(9, [](const BenchRecord& r) { return r.i; });
}

} // namespace

void BenchFlexGrid::readRecordsAndFillRecordGrid()
{
    platform::FlexGrid grid;
    showBenchGrid(grid);
    // The key function returns the record's ID. rowOf(kRows) finds ID 10000 on grid row 10000, one
    // row below the row count minus the header.
    platform::RecordGrid<BenchRecord> records(&grid, [](const BenchRecord& r) { return QVariant(r.id); });
    mapBenchColumns(records);
    QBENCHMARK {
        records.setRecords(readRecords());
    }
    QCOMPARE(grid.rows(), kRows + 1);
    QCOMPARE(grid.textMatrix(kRows, 1), QStringLiteral("代号%1").arg(kRows));
    QCOMPARE(records.record(kRows)->id, kRows);
    QCOMPARE(records.rowOf(kRows), kRows);
}

namespace {

// A shown grid over the list with the benchmark's column map.
struct ListGrid {
    // records is initialised with &grid. grid is declared before records, so it is built first.
    explicit ListGrid(platform::RecordList<BenchRecord>& list) : records(&grid, list)
    {
        showBenchGrid(grid);
        mapBenchColumns(records);
    }
    platform::FlexGrid grid;
    platform::RecordGrid<BenchRecord> records;
};

QVariant benchKey(const BenchRecord& r)
{
    return r.id;
}

} // namespace

void BenchFlexGrid::readListIntoOneGrid()
{
    // Only the list is filled inside the benchmark. The checks show that its records reach the
    // grid without any call on the grid itself.
    platform::RecordList<BenchRecord> list(benchKey);
    ListGrid one(list);
    QBENCHMARK {
        list.setRecords(readRecords());
    }
    QCOMPARE(one.grid.rows(), kRows + 1);
    QCOMPARE(one.records.rowOf(kRows), kRows);
}

// Same fill as readListIntoOneGrid, but with two grids over one list, so the difference in timing
// is the cost of the second view.
void BenchFlexGrid::readListIntoTwoGrids()
{
    platform::RecordList<BenchRecord> list(benchKey);
    ListGrid one(list);
    ListGrid two(list);
    QBENCHMARK {
        list.setRecords(readRecords());
    }
    QCOMPARE(one.grid.rows(), kRows + 1);
    QCOMPARE(two.grid.rows(), kRows + 1);
    QCOMPARE(two.grid.textMatrix(kRows, 1), QStringLiteral("代号%1").arg(kRows));
}

QTEST_MAIN(BenchFlexGrid)
#include "tst_bench_flex_grid.moc"
