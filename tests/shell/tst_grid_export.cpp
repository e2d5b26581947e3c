/*
 * Drives frmToExcel, the window that copies a FlexGrid into a sheet of a spreadsheet workbook.
 * Config loads the source grid into the chooser grid Grid1 and fills the title and sheet-name
 * fields. Grid1 clicks mark the columns to export, and Command2_Click checks the fields and writes
 * the workbook named in Text1[0]. Each test reads the saved file back through XlsxProbe and
 * compares cells, merges, formats and widths, while the fixture's ui records the boxes shown and
 * the files opened. Config must come before confirm, and a failed export must leave the window
 * open and the file's bytes unchanged.
 */
#include "platform/flex_grid.h"
#include "platform/program_folder.h"
#include "shell/grid_export_window.h"
#include "shell/window_host.h"
#include "support/window_fixture.h"
#include "support/xlsx_probe.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace testing;
using shell::frmToExcel;

namespace {

// A grid as the settings windows fill it: header rows, then data rows.
std::unique_ptr<platform::FlexGrid> makeGrid(const QList<QStringList>& rows, int fixedRows,
                                             const QList<int>& alignments = {})
{
    // The column count comes from the first row, so rows must not be empty. Later rows that are
    // shorter leave their trailing cells blank.
    auto grid = std::make_unique<platform::FlexGrid>();
    grid->setFixedRows(fixedRows);
    grid->setFixedCols(0);
    grid->setCols(int(rows.first().size()));
    grid->setRows(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid->setTextMatrix(r, c, rows[r][c]);
    // Alignments are set only for the first alignments.size() columns; the other columns keep the
    // grid's default.
    for (int c = 0; c < alignments.size(); ++c)
        grid->setColAlignment(c, alignments[c]);
    return grid;
}

// The expected text of the third sheet row, built from today's date in the yyyy年MM月dd日 form.
QString dateLine()
{
    return QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy年MM月dd日"));
}

// Runs 确定 for a prepared window; the workbook goes to `path`.
void confirm(frmToExcel& w, const QString& path, bool openAfterwards = false)
{
    // Text1[0] is the file-name field and Check1 decides whether the finished workbook is opened.
    // The 确定 handler is called directly rather than through the button.
    w.Text1[0]->setText(path);
    w.Check1->setChecked(openAfterwards);
    w.Command2_Click();
}

// The export window, with no database behind it.
struct Fixture : WindowFixture<frmToExcel> {
    Fixture() : WindowFixture(WithoutDatabase{}) {}
};

} // namespace

class TestGridExport : public QObject {
    Q_OBJECT
private slots:
    void rangeNom_data();
    void rangeNom();
    void chooserFromGrid();
    void chooserMarks();
    void browse();
    void oneHeaderRowSheet();
    void twoHeaderRowsMerge();
    void exportTwiceRewritesTheBlock();
    void secondSheetGoesBehindTheLast();
    void opensInSpreadsheetProgram();
    void fileNames_data();
    void fileNames();
    void widestExport();
    void failures_data();
    void failures();
    void fileNotWritten_data();
    void fileNotWritten();
    void publicOperationShowsWindow();
};

// Columns are 0-based and rows are used as given. 0 gives A, 25 gives Z and 26 gives AA. For 155:
// 155 − 26 = 129, and 129 / 26 = 4 remainder 25, giving E then Z, so EZ. From 156 on the result is
// an empty string.
void TestGridExport::rangeNom_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("address");
    QTest::newRow("first") << 0 << 4 << "A4";
    QTest::newRow("Z") << 25 << 1 << "Z1";
    QTest::newRow("AA") << 26 << 7 << "AA7";
    QTest::newRow("AB") << 27 << 10 << "AB10";
    QTest::newRow("AZ") << 51 << 3 << "AZ3";
    QTest::newRow("BA") << 52 << 3 << "BA3";
    QTest::newRow("DZ") << 129 << 5 << "DZ5";
    QTest::newRow("EA") << 130 << 5 << "EA5";
    QTest::newRow("EZ, the last") << 155 << 100 << "EZ100";
    QTest::newRow("beyond the limit") << 156 << 4 << "";
    QTest::newRow("far beyond") << 1000 << 4 << "";
}

void TestGridExport::rangeNom()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, address);
    QCOMPARE(frmToExcel::RangeNom(col, row), address);
}

// Config copies the header texts and fixed alignments. A column with an empty header starts
// unmarked with width 0. The title goes to Text1[1] and the sheet name to Text1[2], so Config
// takes the sheet name before the title. The window keeps the grid's pointer as SourceGrid, and
// status-bar panels are numbered from 1.
void TestGridExport::chooserFromGrid()
{
    Fixture f;
    frmToExcel& w = *f.w;
    auto one = makeGrid({{"代码", "名称", "", "面积"}, {"1", "翠湖", "x", "12"}}, 1);
    one->setFixedAlignment(3, platform::AlignGeneral);
    w.Config(one.get(), "清单", "管理处信息列表");
    QCOMPARE(w.Grid1->cols(), 4);
    QCOMPARE(w.Grid1->textMatrix(0, 0), QStringLiteral("代码"));
    QCOMPARE(w.Grid1->fixedAlignment(3), int(platform::AlignGeneral));
    QVERIFY(w.isMarked(0) && w.isMarked(1) && w.isMarked(3));
    QVERIFY(!w.isMarked(2)); // no header: hidden and never exported
    QCOMPARE(w.Grid1->colWidthTwips(2), 0);
    QCOMPARE(w.Text1[1]->text(), QStringLiteral("管理处信息列表"));
    QCOMPARE(w.Text1[2]->text(), QStringLiteral("清单"));
    QVERIFY(w.SourceGrid == one.get());
    QCOMPARE(w.StatusBar1->panelCount(), 1);
    QCOMPARE(w.StatusBar1->panelText(1), QStringLiteral("提示: 打“√”表示要输出的列，双击可取消选择。"));

    // Two fixed rows fold into one header "top(bottom)". When the two match once spaces are
    // trimmed, as "X" and " X " do, only the top text is kept.
    auto two = makeGrid({{"G", "G", "H", "H", "X"}, {"a", "b", "c", "d", " X "}}, 2);
    w.Config(two.get(), "S", "T");
    QStringList headers;
    for (int c = 0; c < w.Grid1->cols(); ++c)
        headers << w.Grid1->textMatrix(0, c);
    QCOMPARE(headers, (QStringList{"G(a)", "G(b)", "H(c)", "H(d)", "X"}));
    QVERIFY(f.ui.messages.isEmpty());
}

// Click followed by DblClick on column 1 leaves it unmarked, and a later Click marks it again.
// Column 0 is left untouched. A marked column is centred.
void TestGridExport::chooserMarks()
{
    Fixture f;
    frmToExcel& w = *f.w;
    auto grid = makeGrid({{"A", "B"}, {"1", "2"}}, 1);
    w.Config(grid.get(), "S", "T");
    w.Grid1_Click(1);
    w.Grid1_DblClick(1); // a double click follows its click: the column ends unmarked
    QVERIFY(!w.isMarked(1));
    QVERIFY(w.isMarked(0));
    w.Grid1_Click(1);
    QVERIFY(w.isMarked(1));
    QCOMPARE(w.Grid1->colAlignment(1), int(platform::AlignCenterCenter));
}

// ui.files queues the answers of the file dialog. An empty answer counts as cancelled and leaves
// the field as it was; a path replaces the field's text.
void TestGridExport::browse()
{
    Fixture f;
    frmToExcel& w = *f.w;
    w.Text1[0]->setText("kept.xlsx");
    f.ui.files.enqueue(QString()); // cancelled
    w.Command1_Click();
    QCOMPARE(w.Text1[0]->text(), QStringLiteral("kept.xlsx"));
    f.ui.files.enqueue(f.env.path("chosen.xlsx"));
    w.Command1_Click();
    QCOMPARE(w.Text1[0]->text(), f.env.path("chosen.xlsx"));
    QVERIFY(f.ui.messages.isEmpty());
}

// Sheet layout for one header row: row 1 holds the title, row 2 is blank, row 3 holds the date,
// row 4 the header and row 5 onward the data. Each of the first three rows is merged across all
// columns, A1:C1 to A3:C3 here.
void TestGridExport::oneHeaderRowSheet()
{
    Fixture f;
    frmToExcel& w = *f.w;
    auto grid = makeGrid({{"代码", "名称", "面积"}, {"007", "翠湖", "1,234.5"}, {"008", "", "合计"}}, 1,
                         {platform::AlignLeftCenter, platform::AlignCenterCenter, platform::AlignRightCenter});
    grid->setColWidthTwips(0, 1500);
    grid->setColWidthTwips(1, 2250);
    // The window is shown so that the check after the export can prove the export closed it.
    w.show();
    w.Config(grid.get(), "清单", "管理处信息列表");
    const QString path = f.env.path("out.xlsx");
    confirm(w, path);
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QVERIFY(!w.isVisible()); // closed after the export
    QVERIFY(f.ui.opened.isEmpty());

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), QStringList{"清单"});
    const ProbeSheet& s = probe.sheet("清单");
    QCOMPARE(s.cells.value("A1").text, QStringLiteral("管理处信息列表"));
    QVERIFY(!s.cells.contains("A2") || s.cells.value("A2").text.isEmpty());
    QCOMPARE(s.cells.value("A3").text, dateLine());
    QCOMPARE((QStringList{s.cells.value("A4").text, s.cells.value("B4").text, s.cells.value("C4").text}),
             (QStringList{"代码", "名称", "面积"}));
    QCOMPARE(s.cells.value("A5").text, QStringLiteral("007")); // text format keeps the zeros
    QVERIFY(!s.cells.value("A5").isNumber);
    // In a right-aligned column "1,234.5" becomes the number 1234.5, its thousands separator
    // dropped. In a left-aligned column "007" stays text, so its zeros survive.
    QCOMPARE(s.cells.value("C5").text, QStringLiteral("1234.5"));
    QVERIFY(s.cells.value("C5").isNumber);
    QCOMPARE(s.cells.value("C6").text, QStringLiteral("合计"));
    QCOMPARE(s.merges, (QStringList{"A1:C1", "A2:C2", "A3:C3"}));

    // Formats: text for left and centred columns, two decimals for right-aligned
    // ones, header row included.
    for (const char* a : {"A4", "A5", "B4", "B6"})
        QCOMPARE(s.cells.value(a).numberFormat, QStringLiteral("@"));
    for (const char* a : {"C4", "C5", "C6"})
        QCOMPARE(s.cells.value(a).numberFormat, QStringLiteral("0.00_ "));
    QCOMPARE(s.cells.value("A1").fontSize, 18.0);
    // Row 2 holds no cell, so its font and alignment are read from the row's own format.
    QCOMPARE(s.rowFormats.value(2).fontSize, 12.0);
    QCOMPARE(s.cells.value("A3").fontSize, 10.0);
    QCOMPARE(s.cells.value("A1").hAlign, QStringLiteral("center"));
    QCOMPARE(s.rowFormats.value(2).hAlign, QStringLiteral("center"));
    QCOMPARE(s.cells.value("A3").hAlign, QStringLiteral("right"));
    QCOMPARE(s.cells.value("B4").hAlign, QStringLiteral("center"));
    QCOMPARE(s.cells.value("B5").hAlign, QString()); // only the first grid row is centred
    for (const char* a : {"A4", "C4", "B6", "C6"}) {
        QCOMPARE(s.cells.value(a).fontSize, 10.5);
        QVERIFY2(s.cells.value(a).border, qPrintable(a));
    }
    QVERIFY(!s.cells.value("A3").border);
    // Widths are keyed by 1-based column and come from twips divided by 100: 1500 gives 15.0 and
    // 2250 gives 22.5.
    QCOMPARE(s.widths.value(1), 15.0);
    QCOMPARE(s.widths.value(2), 22.5);
}

// With two header rows the data starts at row 6. Equal neighbouring top texts merge across, as
// A4:B4 and C4:D4, leaving the second cell empty. A column whose two header texts match merges
// down as E4:E5, with the lower cell empty.
void TestGridExport::twoHeaderRowsMerge()
{
    Fixture f;
    frmToExcel& w = *f.w;
    auto grid = makeGrid({{"G", "G", "H", "H", "X"}, {"a", "b", "c", "d", "X"}, {"1", "2", "3", "4", "5"}}, 2);
    w.Config(grid.get(), "S", "T");
    const QString path = f.env.path("two.xlsx");
    confirm(w, path);
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    const ProbeSheet& s = probe.sheet("S");
    // The merges are sorted before comparing, so their order in the file does not matter.
    QStringList merges = s.merges;
    merges.sort();
    QCOMPARE(merges, (QStringList{"A1:E1", "A2:E2", "A3:E3", "A4:B4", "C4:D4", "E4:E5"}));
    QStringList row4, row5;
    for (const QString col : {"A", "B", "C", "D", "E"}) {
        row4 << s.cells.value(col + "4").text;
        row5 << s.cells.value(col + "5").text;
    }
    QCOMPARE(row4, (QStringList{"G", "", "H", "", "X"}));
    QCOMPARE(row5, (QStringList{"a", "b", "c", "d", ""}));
    QCOMPARE(s.cells.value("E6").text, QStringLiteral("5"));
}

// Exporting again under the same sheet name replaces that sheet rather than adding one. The
// smaller second block leaves none of the first block's cells or merges behind.
void TestGridExport::exportTwiceRewritesTheBlock()
{
    Fixture f;
    frmToExcel& w = *f.w;
    const QString path = f.env.path("twice.xlsx");
    auto big = makeGrid({{"A", "B", "C"}, {"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}}, 1);
    w.Config(big.get(), "S", "第一次");
    confirm(w, path);
    auto small = makeGrid({{"A", "B"}, {"x", "y"}}, 1);
    w.Config(small.get(), "S", "第二次");
    confirm(w, path);
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), QStringList{"S"});
    const ProbeSheet& s = probe.sheet("S");
    QCOMPARE(s.cells.value("A1").text, QStringLiteral("第二次"));
    QCOMPARE(s.cells.value("A5").text, QStringLiteral("x"));
    // Nothing of the earlier, larger block is left.
    for (const char* a : {"C4", "C5", "A6", "A7", "C7"})
        QVERIFY2(!s.cells.contains(a), qPrintable(a));
    QCOMPARE(s.merges, (QStringList{"A1:B1", "A2:B2", "A3:B3"}));
}

// A new sheet name adds a sheet after the existing ones and leaves the first sheet's content and
// merges as they were. Config reads the grid again, so the edited cell reaches the second sheet.
void TestGridExport::secondSheetGoesBehindTheLast()
{
    Fixture f;
    frmToExcel& w = *f.w;
    const QString path = f.env.path("sheets.xlsx");
    auto grid = makeGrid({{"代码", "名称"}, {"1", "翠湖"}}, 1);
    w.Config(grid.get(), "第一页", "T1");
    confirm(w, path);
    grid->setTextMatrix(1, 1, "江湾");
    w.Config(grid.get(), "第二页", "T2");
    confirm(w, path);
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), (QStringList{"第一页", "第二页"}));
    QCOMPARE(probe.text("第一页", "A1"), QStringLiteral("T1"));
    QCOMPARE(probe.text("第一页", "B5"), QStringLiteral("翠湖"));
    QCOMPARE(probe.sheet("第一页").merges.size(), 3);
    QCOMPARE(probe.text("第二页", "B5"), QStringLiteral("江湾"));
}

// With Check1 set, the finished workbook's full path is recorded as opened, and no box is shown.
void TestGridExport::opensInSpreadsheetProgram()
{
    Fixture f;
    frmToExcel& w = *f.w;
    auto grid = makeGrid({{"A"}, {"1"}}, 1);
    w.Config(grid.get(), "S", "T");
    confirm(w, f.env.path("open.xlsx"), true);
    QCOMPARE(f.ui.opened, QStringList{f.env.path("open.xlsx")});
    QVERIFY(f.ui.messages.isEmpty());
}

// The test replaces <dir> and <prog> with real folders. A name without an extension gains .xlsx,
// and a relative name is resolved against the program folder.
void TestGridExport::fileNames_data()
{
    QTest::addColumn<QString>("typed");   // <dir>: the test's folder
    QTest::addColumn<QString>("written");
    QTest::newRow("full name") << "<dir>/a.xlsx" << "<dir>/a.xlsx";
    QTest::newRow("no extension") << "<dir>/book" << "<dir>/book.xlsx";
    QTest::newRow("relative name: program folder") << "list.xlsx" << "<prog>/list.xlsx";
}

void TestGridExport::fileNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Fixture f;
    frmToExcel& w = *f.w;
    QDir().mkpath(f.env.path("out"));
    auto place = [&](QString s) {
        return s.replace("<dir>", f.env.path("out")).replace("<prog>", platform::programFolder());
    };
    auto grid = makeGrid({{"A"}, {"1"}}, 1);
    w.Config(grid.get(), "S", "T");
    confirm(w, place(typed), true);
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.ui.opened, QStringList{place(written)});
    QVERIFY(XlsxProbe(place(written)).ok());
}

// kMaxColumns headers are exported with no data rows. Header 列156 lands at EZ4, the last address
// RangeNom gives.
void TestGridExport::widestExport()
{
    Fixture f;
    frmToExcel& w = *f.w;
    QStringList headers;
    for (int c = 0; c < frmToExcel::kMaxColumns; ++c)
        headers << QStringLiteral("列%1").arg(c + 1);
    auto grid = makeGrid({headers}, 1);
    w.Config(grid.get(), "S", "T");
    confirm(w, f.env.path("wide.xlsx"));
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    XlsxProbe probe(f.env.path("wide.xlsx"));
    QCOMPARE(probe.text("S", "EZ4"), QStringLiteral("列156"));
}

// An empty file name shows a prompt and then the failure box. A missing title or sheet name shows
// only the prompt. Every other fault shows only the failure box, followed by its reason.
void TestGridExport::failures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("messages"); // texts shown, the last one by its start
    const QString failed = QStringLiteral("输出到Execl失败: ");
    QTest::newRow("no file name") << "path" << QStringList{"请确定输出的文件名", failed};
    QTest::newRow("no title") << "title" << QStringList{"请输入标题内容"};
    QTest::newRow("no sheet name") << "sheet" << QStringList{"请输入标题内容"};
    QTest::newRow("no column marked") << "unmarked" << QStringList{failed};
    QTest::newRow("157 columns") << "wide" << QStringList{failed};
    QTest::newRow("sheet name refused") << "badname" << QStringList{failed};
    QTest::newRow("sheet name differs only in case") << "case" << QStringList{failed};
    QTest::newRow("file is no workbook") << "notxlsx" << QStringList{failed};
    QTest::newRow("grid's window closed") << "closed" << QStringList{failed};
}

// Each row starts from the same two-column grid with Check1 set, so an empty list of opened files
// proves the failed export opened nothing.
void TestGridExport::failures()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, messages);
    Fixture f;
    frmToExcel& w = *f.w;
    const QString path = f.env.path("book.xlsx");
    auto grid = makeGrid({{"A", "B"}, {"1", "2"}}, 1);
    w.show();
    w.Config(grid.get(), "清单", "T");
    // A sheet named "List" is exported first, and the window, closed by that export, is shown
    // again. Asking for "LIST" then differs from it only in case.
    if (fault == "case") {
        w.Text1[2]->setText("List");
        confirm(w, path);
        w.show();
        w.Text1[2]->setText("LIST"); // another case of an existing sheet's name
    }
    // The file's bytes are taken before the export so the comparison at the end can prove the file
    // is untouched.
    QByteArray before;
    if (fault == "notxlsx") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("plain text, no workbook");
    }
    if (QFile::exists(path)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();
    }
    w.Text1[0]->setText(path);
    w.Check1->setChecked(true);
    // Anything recorded while setting up is dropped, so only the boxes of the failing export are
    // compared.
    f.ui.clear();
    if (fault == "path")
        w.Text1[0]->clear();
    if (fault == "title")
        w.Text1[1]->clear();
    if (fault == "sheet")
        w.Text1[2]->clear();
    if (fault == "unmarked") {
        w.Grid1_DblClick(0);
        w.Grid1_DblClick(1);
    }
    if (fault == "badname")
        w.Text1[2]->setText("a/b");
    // kMaxColumns + 1 columns, one over the limit, loaded through Config again.
    if (fault == "wide") {
        grid->setCols(frmToExcel::kMaxColumns + 1);
        for (int c = 0; c < grid->cols(); ++c)
            grid->setTextMatrix(0, c, QString::number(c));
        w.Config(grid.get(), "清单", "T");
    }
    // The source grid is destroyed after Config, and the export must end in the failure box.
    if (fault == "closed")
        grid.reset();
    w.Command2_Click();

    QStringList shown = f.ui.texts();
    QCOMPARE(shown.size(), messages.size());
    for (int i = 0; i < messages.size(); ++i)
        QVERIFY2(shown[i].startsWith(messages[i]), qPrintable(shown[i]));
    // The failure box uses the Information icon and the title 系统设置. Except for an empty file name,
    // a reason follows the lead text.
    if (messages.last().startsWith("输出到Execl失败")) {
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统设置"));
        if (fault != "path")
            QVERIFY2(shown.last().size() > messages.last().size(), "the reason follows");
    }
    QVERIFY(w.isVisible()); // the window stays open
    QVERIFY(f.ui.opened.isEmpty());
    QByteArray after;
    if (QFile::exists(path)) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        after = file.readAll();
    }
    QCOMPARE(after, before); // a failed export leaves the file as it was
}

// A file that cannot be written is said in the user's words, naming the
// file and what stands in its way; the library's words stay as the detail.
void TestGridExport::fileNotWritten_data()
{
    // Each row names a target that cannot become a workbook. The expected text names the full file
    // and what blocks it, and the library's words are kept as detail.
    QTest::addColumn<QString>("typed");  // <dir>: the test's folder, which holds the file "a file" and the folder "b.xlsx"
    QTest::addColumn<QString>("shown");  // after "输出到Execl失败: "; <file>: the workbook's full name
    QTest::addColumn<QString>("detail");
    QTest::newRow("missing folder") << "<dir>/无此目录/a" << "无法保存工作簿 <file>：文件夹“<dir>/无此目录”不存在"
                                    << "Failure to create temporary file: No such file or directory";
    QTest::newRow("missing folder, relative name")
        << "无此目录/a" << "无法保存工作簿 <file>：文件夹“<prog>/无此目录”不存在"
        << "Failure to create temporary file: No such file or directory";
    QTest::newRow("folder that is a file") << "<dir>/a file/a" << "无法保存工作簿 <file>：“<dir>/a file”是文件，不是文件夹"
                                           << "Read error: Not a directory";
    QTest::newRow("folder under a file") << "<dir>/a file/sub/a"
                                         << "无法保存工作簿 <file>：“<dir>/a file”是文件，不是文件夹"
                                         << "Read error: Not a directory";
    QTest::newRow("a folder by the file's name") << "<dir>/b.xlsx" << "无法打开工作簿 <file>：这是一个文件夹，不是Excel工作簿"
                                                 << "Operation not supported";
    // The system's own folders take no file from anyone, root included.
    QTest::newRow("folder nobody may write") << "/sys/a" << "无法保存工作簿 <file>：文件夹“/sys”不能写入"
                                             << "Failure to create temporary file: Permission denied";
}

// The setup makes a folder named b.xlsx and an empty file named "a file" under out. The real
// Command2 button is clicked here, not the handler.
void TestGridExport::fileNotWritten()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, detail);
    Fixture f;
    frmToExcel& w = *f.w;
    const QString dir = f.env.path("out");
    QVERIFY(QDir().mkpath(dir + "/b.xlsx"));
    QFile file(dir + "/a file");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    auto place = [&](QString s) { return s.replace("<dir>", dir).replace("<prog>", platform::programFolder()); };
    auto grid = makeGrid({{"A"}, {"1"}}, 1);
    w.show();
    w.Config(grid.get(), "S", "T");
    w.Text1[0]->setText(place(typed));
    w.Check1->setChecked(true);
    w.Command2->click();

    // The expected name is resolved as the window resolves it: against the program folder when
    // relative, with .xlsx added when there is no suffix. For example, "<dir>/无此目录/a" becomes
    // ".../无此目录/a.xlsx".
    QString target = QDir(platform::programFolder()).absoluteFilePath(place(typed));
    if (QFileInfo(target).suffix().isEmpty())
        target += ".xlsx";
    QCOMPARE(f.ui.texts(), QStringList{"输出到Execl失败: " + place(shown).replace("<file>", target)});
    QCOMPARE(f.ui.messages.last().detail, detail);
    QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    QVERIFY(w.isVisible());
    QVERIFY(f.ui.opened.isEmpty());
}

// exportGrid shows the window on its own and reuses one instance: a second call returns the same
// pointer with the new sheet name. This path leaves Check1 set.
void TestGridExport::publicOperationShowsWindow()
{
    DataFixture f(WithoutDatabase{});
    auto grid = makeGrid({{"A", "B"}, {"1", "2"}}, 1);
    frmToExcel* w = frmToExcel::exportGrid(grid.get(), "管理处信息列表", "管理处信息列表");
    QVERIFY(w->isVisible());
    QVERIFY(w->isWindow());
    QCOMPARE(frmToExcel::exportGrid(grid.get(), "S", "T"), w); // one default instance
    QCOMPARE(w->Text1[2]->text(), QStringLiteral("S"));
    QVERIFY(w->Check1->isChecked());
    // Command3_Click closes the window and deletes it. QTRY_VERIFY keeps processing events until
    // the QPointer clears, which allows for a deletion that happens after the handler returns.
    QPointer<frmToExcel> guard(w);
    w->Command3_Click();
    QTRY_VERIFY(!guard); // closed and unloaded: the next use starts afresh
}

QTEST_MAIN(TestGridExport)
#include "tst_grid_export.moc"
