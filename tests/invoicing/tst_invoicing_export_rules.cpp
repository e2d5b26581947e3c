/*
 * Checks writeInvoicingSheet and workbookFileName. An items grid and a sheet description are
 * written into a Workbook sheet, with a progress callback per body row. The workbook is saved to a
 * temporary .xlsx file and read back through XlsxProbe to check merges, fonts, fills, borders,
 * number handling and column widths. A table of chosen paths checks how the written file name gets
 * its .xlsx extension.
 */
#include "invoicing/invoicing_export_rules.h"
#include "support/xlsx_probe.h"

#include <QTemporaryDir>
#include <QTest>

using namespace invoicing;
using testing::ProbeCell;
using testing::XlsxProbe;

namespace {

// Three body rows of an items grid: code, name, rate, a long item code.
ExportedGrid items()
{
    ExportedGrid g;
    g.headers = {"代号", "名称", "税率（%）", "项目编号"};
    // Widths are in twips: 1100 reads back as width 10 and 3300 as 30.
    g.widthsTwips = {1100, 2200, 1650, 3300};
    // "12.6" in the rate column tests rounding. "0012" and the 20-digit code in the text column
    // test that digits are kept as text.
    g.rows = {{"10", "物业费", "13", "12345678901234567890"},
              {"11", "停车费", "12.6", "0012"},
              {"12", "月卡", "", ""}};
    return g;
}

InvoicingSheet itemsSheet()
{
    InvoicingSheet s;
    s.sheetName = "税控项目设置报表";
    s.title = "税控项目设置表";
    s.line3 = " 管理处：翠湖花园";
    // Indexes start at 0: column 3 (D) stays text, and column 2 (C) is the number column that gets
    // the "#0" format.
    s.textColumns = {3};
    s.numberColumn = 2;
    return s;
}

} // namespace

class TestInvoicingExportRules : public QObject {
    Q_OBJECT
private slots:
    void sheetReadsBack();
    void fileNames_data();
    void fileNames();
};

void TestInvoicingExportRules::sheetReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("items.xlsx");
    platform::Workbook book;
    QList<int> progress;
    writeInvoicingSheet(book.sheetForWriting("税控项目设置报表"), items(), itemsSheet(),
                        [&](int r) { progress << r; });
    book.save(path);
    // The callback runs once per body row, numbered from 1.
    QCOMPARE(progress, (QList<int>{1, 2, 3}));

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), QStringList{"税控项目设置报表"});
    const testing::ProbeSheet& s = probe.sheet("税控项目设置报表");
    // The title spans all four columns of row 1, and line3 spans A3:C3.
    QCOMPARE(s.merges, (QStringList{"A1:D1", "A3:C3"}));
    const ProbeCell a1 = s.cells.value("A1");
    QCOMPARE(a1.text, QStringLiteral("税控项目设置表"));
    QCOMPARE(a1.hAlign, QStringLiteral("center"));
    QCOMPARE(a1.fontName, QStringLiteral("微软雅黑"));
    QVERIFY(a1.bold);
    QCOMPARE(a1.fontSize, 11.0); // the default size
    QCOMPARE(s.cells.value("A3").text, QStringLiteral(" 管理处：翠湖花园"));
    QCOMPARE(s.cells.value("A3").fontSize, 9.0);
    // Row 4 holds the headers; A4 and D4 stand for the whole row.
    for (const char* a : {"A4", "D4"}) {
        QCOMPARE(s.cells.value(a).fill, QStringLiteral("FFC0C0FF"));
        QCOMPARE(s.cells.value(a).hAlign, QStringLiteral("center"));
        QVERIFY(s.cells.value(a).border);
    }
    QCOMPARE(s.cells.value("C4").text, QStringLiteral("税率（%）"));
    // The rate: a whole number with "#0", right-aligned; empty stays empty.
    QCOMPARE(s.cells.value("C5").text, QStringLiteral("13"));
    QVERIFY(s.cells.value("C5").isNumber);
    QCOMPARE(s.cells.value("C5").numberFormat, QStringLiteral("#0"));
    QCOMPARE(s.cells.value("C5").hAlign, QStringLiteral("right"));
    // 12.6 shown with "#0" reads back as 13.
    QCOMPARE(s.cells.value("C6").text, QStringLiteral("13"));
    QCOMPARE(s.cells.value("C7").text, QString());
    // Text columns stay text, however many digits.
    QCOMPARE(s.cells.value("D5").text, QStringLiteral("12345678901234567890"));
    QVERIFY(!s.cells.value("D5").isNumber);
    QCOMPARE(s.cells.value("D6").text, QStringLiteral("0012"));
    QVERIFY(!s.cells.value("D6").isNumber);
    // A digit-only code outside textColumns is written as a number.
    QVERIFY(s.cells.value("A5").isNumber);
    // Borders on rows 4 to 7; 微软雅黑 9 on rows 2 to 8.
    QVERIFY(s.cells.value("D7").border);
    QVERIFY(!s.cells.value("D8").border);
    QCOMPARE(s.cells.value("D8").fontName, QStringLiteral("微软雅黑"));
    QCOMPARE(s.cells.value("D8").fontSize, 9.0);
    QCOMPARE(s.cells.value("A2").fontSize, 9.0);
    // Row 8, one below the body, gets the font but no border, and nothing is written from row 9
    // on.
    QVERIFY(!s.cells.contains("A9"));
    QCOMPARE(s.widths.value(1), 10.0);
    QCOMPARE(s.widths.value(4), 30.0);
    // Only the four grid columns get a width.
    QVERIFY(!s.widths.contains(5));
}

void TestInvoicingExportRules::fileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // The extension, whether .xls, .xlsx or none, always ends as .xlsx.
    QTest::newRow("xls") << "/tmp/out/report.xls" << "/tmp/out/report.xlsx";
    QTest::newRow("xlsx") << "/tmp/out/report.xlsx" << "/tmp/out/report.xlsx";
    QTest::newRow("no extension") << "/tmp/out/report" << "/tmp/out/report.xlsx";
    // A dot in a folder name is not taken as an extension.
    QTest::newRow("a folder holding a dot") << "/tmp/v1.2/report" << "/tmp/v1.2/report.xlsx";
    QTest::newRow("two dots: the last goes") << "/tmp/a.b.xls" << "/tmp/a.b.xlsx";
}

void TestInvoicingExportRules::fileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(workbookFileName(chosen), written);
}

QTEST_MAIN(TestInvoicingExportRules)
#include "tst_invoicing_export_rules.moc"
