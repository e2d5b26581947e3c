// The invoicing exports and the terminal table, each beside its bare
// counterpart in one run: a 5,000-row item grid exported against the
// workbook writer writing the same cells bare, and the terminal table of
// 2,000 rows filled against its bare query and fetch. ratio() prints the
// medians side by side.

#include "db/sql.h"
#include "invoicing/invoicing_export_rules.h"
#include "invoicing/invoicing_grid_export.h"
#include "invoicing/parking_identifier_window.h"
#include "platform/flex_grid.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace invoicing;
using testing::medianMs;

namespace {

// Sizes of the item grid exported and of the terminal table filled.
constexpr int kItemRows = 5000;
constexpr int kTerminals = 2000;

// An items grid as the items window shows it: eight columns and the hidden ID.
void fillItemGrid(platform::FlexGrid& grid)
{
    // Eight headed columns; the trailing separator leaves a ninth, unheaded column for the hidden
    // ID.
    grid.setFormatString(QStringLiteral("<序|<代号|<名称|<对应科目|<应税科目|<项目编号|<项目名称|>税率（%）|"));
    QList<QVariantList> rows;
    // The rate alternates between 13 and 6.5, so the number column meets both whole and decimal
    // values; the last value, r, is the hidden ID.
    for (int r = 0; r < kItemRows; ++r)
        rows << QVariantList{r + 1, QString::number(100 + r), QStringLiteral("收费项目%1").arg(r), "600101",
                             "22210102", QStringLiteral("1010101%1").arg(r, 6, 10, QLatin1Char('0')),
                             QStringLiteral("服务%1").arg(r), r % 2 ? "13" : "6.5", r};
    grid.setDataRows(rows);
}

InvoicingSheet itemSheet()
{
    InvoicingSheet s;
    s.sheetName = QStringLiteral("税控项目设置报表");
    s.title = QStringLiteral("税控项目设置表");
    s.line3 = QStringLiteral(" 管理处：翠湖花园");
    // These index the grid columns: 3, 4 and 5 are the subject and item-number columns, and 7 is
    // the rate.
    s.textColumns = {3, 4, 5};
    s.numberColumn = 7;
    return s;
}

void exportGrid(platform::FlexGrid& grid, const QString& path)
{
    platform::Workbook book;
    // The timed path: exportedColumns reads the grid, and writeInvoicingSheet lays out the sheet
    // with title and formats.
    writeInvoicingSheet(book.sheetForWriting(QStringLiteral("税控项目设置报表")), exportedColumns(&grid), itemSheet());
    book.save(path);
}

// The same cells written bare: text as it stands, no formats.
void writeBare(const platform::FlexGrid& grid, const QString& path)
{
    platform::Workbook book;
    platform::Worksheet& sheet = book.sheetForWriting(QStringLiteral("税控项目设置报表"));
    // The c + 1 < cols bound skips the last, hidden ID column, and the cells start at sheet row 4.
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c + 1 < grid.cols(); ++c)
            sheet.setText(r + 4, c + 1, grid.textMatrix(r, c));
    book.save(path);
}

void addTerminals()
{
    // One transaction around all 2,000 inserts, so setup does not commit row by row.
    db::inTransaction([] {
        for (int i = 0; i < kTerminals; ++i)
            db::execute(QStringLiteral("INSERT INTO 开票部门对应开票终端设置 (部门代号, 部门名称, 开票终端代码, 电票终端代码, "
                                       "百望云机构代码, 百望云机构名称, 开户银行及账号, 营业地址及电话) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QString::number(i), QStringLiteral("部门%1").arg((i * 7919) % kTerminals),
                         QStringLiteral("ZP%1").arg(i), QStringLiteral("DP%1").arg(i), QStringLiteral("9144%1").arg(i),
                         QStringLiteral("机构%1").arg(i), QStringLiteral("工商银行\r\n%1").arg(i),
                         QStringLiteral("路%1号 0755").arg(i)});
    });
}

void bareTerminals()
{
    QSqlQuery q = db::query(QStringLiteral("SELECT * FROM [开票部门对应开票终端设置] ORDER BY [部门名称]"));
    int n = 0;
    while (q.next())
        for (int c = 0; c < 9; ++c)
            n += q.value(c).isValid();
    // Nine columns a row: the count is 18,000 only if every row came back with all its values.
    if (n != 9 * kTerminals)
        qFatal("unexpected cell count %d", n);
}

} // namespace

class BenchInvoicingExports : public QObject {
    Q_OBJECT
private slots:
    void ratio();
};

void BenchInvoicingExports::ratio()
{
    // No seed data; the terminal rows are added next.
    testing::WindowFixture<frm开票部门对应停车场标识设置> f(testing::noData);
    addTerminals();
    QTemporaryDir dir;
    platform::FlexGrid grid;
    fillItemGrid(grid);
    const int runs = 5;
    const QString path = dir.filePath("items.xlsx");
    // A run before timing, so the file already exists and both writers overwrite it the same way.
    writeBare(grid, path);
    const double bare = medianMs([&] { writeBare(grid, path); }, runs);
    // Each run overwrites the same path as the bare writer did.
    const double exported = medianMs([&] { exportGrid(grid, path); }, runs);
    qInfo("%d item rows, median processor time of %d runs: bare writer %.1f ms, export %.1f ms, ratio %.2f",
          kItemRows, runs, bare, exported, exported / bare);

    // The window is shown, so the timed fill includes updating a visible grid.
    f.w->resize(1000, 700);
    f.w->show();
    // A warm-up run, so the first timed query does not pay for a cold cache.
    bareTerminals();
    const double query = medianMs(bareTerminals, runs);
    const double fill = medianMs([&] { f.w->Command4_Click(); }, runs);
    // One header row above the 2,000 terminal rows.
    if (f.w->MSFlexGrid1->rows() != kTerminals + 1)
        qFatal("unexpected row count %d", f.w->MSFlexGrid1->rows());
    qInfo("%d terminals, median processor time of %d runs: bare query and fetch %.1f ms, panel filled %.1f ms, "
          "ratio %.2f",
          kTerminals, runs, query, fill, fill / query);
}

QTEST_MAIN(BenchInvoicingExports)
#include "tst_bench_invoicing_exports.moc"
