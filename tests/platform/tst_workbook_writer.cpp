/*
 * Tests the platform workbook writer on xlsx packages. Pure helpers are checked directly: cell
 * addresses, the parsing of typed values, and the wording of system errors. Tests that write save
 * a Workbook into a temporary folder and read it back through XlsxProbe, which gives sheet names,
 * cell text and styles, merges, widths and raw package parts. An existing package is built with
 * libzip from kForeignParts, so the tests can check what Workbook::open and sheetForWriting keep,
 * reuse or drop. Failures are thrown as WorkbookError, and the tests check its description and
 * detail.
 */
#include "platform/workbook_writer.h"
#include "support/xlsx_probe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <zip.h>

#include <cerrno>

using namespace testing;
using platform::CellRange;
using platform::CellStyle;
using platform::Workbook;
using platform::WorkbookError;

namespace {

// A workbook as another program writes it: shared strings, a formula with
// its calculation chain, a hidden sheet, prefixed relationship ids.
const char* kForeignParts[][2] = {
    {"[Content_Types].xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/sheet2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>)"},
    {"_rels/.rels",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)"},
    {"xl/workbook.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" mc:Ignorable="x15" xmlns:x15="http://schemas.microsoft.com/office/spreadsheetml/2010/11/main"><bookViews><workbookView activeTab="0"/></bookViews><sheets><sheet name="收入" sheetId="1" r:id="rId1"/><sheet name="备注" sheetId="4" state="hidden" r:id="rId2"/></sheets><calcPr calcId="191029"/></workbook>)"},
    {"xl/_rels/workbook.xml.rels",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet2.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/><Relationship Id="rId5" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>)"},
    {"xl/worksheets/sheet1.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><cols><col min="2" max="3" width="20.7109375" customWidth="1"/></cols><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" s="1"><v>1234.5</v></c><c r="C1"><f>B1*2</f><v>2469</v></c></row></sheetData></worksheet>)"},
    {"xl/worksheets/sheet2.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="s"><v>1</v></c></row></sheetData></worksheet>)"},
    {"xl/styles.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><numFmts count="1"><numFmt numFmtId="164" formatCode="#,##0.0"/></numFmts><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/><xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs></styleSheet>)"},
    {"xl/sharedStrings.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2" uniqueCount="2"><si><t>租金</t></si><si><t>隐藏的说明</t></si></sst>)"},
    {"xl/calcChain.xml",
     R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="C1" i="1"/></calcChain>)"},
};

// Writes each kForeignParts entry as a zip member under its name. QVERIFY and QCOMPARE inside this
// helper return only from the helper, so a failure marks the test failed but the caller goes on.
void writeForeignWorkbook(const QString& path)
{
    int err = 0;
    // ZIP_TRUNCATE replaces any archive already at the path; on failure err receives libzip's
    // error code.
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    QVERIFY(z);
    for (const auto& part : kForeignParts) {
        // freep 0 tells libzip not to free the buffer. That is needed because the parts are string
        // literals, and libzip reads them only at zip_close.
        zip_source_t* src = zip_source_buffer(z, part[1], strlen(part[1]), 0);
        // ZIP_FL_ENC_UTF_8 marks the member names as UTF-8.
        QVERIFY(zip_file_add(z, part[0], src, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // The archive is written only by zip_close, so a nonzero result means the file is not
    // complete.
    QCOMPARE(zip_close(z), 0);
}

} // namespace

class TestWorkbookWriter : public QObject {
    Q_OBJECT
private slots:
    void cellAddresses_data();
    void cellAddresses();
    void enteredValues_data();
    void enteredValues();
    void newWorkbookReadsBack();
    void fontNamesAndFills();
    void mergesNeverOverlap();
    void existingWorkbookKeepsOtherSheets();
    void rewritingASheetClearsIt();
    void refusedSheetNames_data();
    void refusedSheetNames();
    void unreadableFileIsReported();
    void failedSaveLeavesFileAlone();
    void copyIntoMissingFolderSaysSo();
    void systemErrorsInTheUsersWords_data();
    void systemErrorsInTheUsersWords();
};

void TestWorkbookWriter::cellAddresses_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("address");
    QTest::newRow("A1") << 1 << 1 << "A1";
    // Columns use bijective base 26: 26 is Z and 27 is AA, 156 = 5*26+26 gives EZ, 702 = 26*26+26
    // gives ZZ, and 703 is the first three-letter column, AAA.
    QTest::newRow("Z") << 7 << 26 << "Z7";
    QTest::newRow("AA") << 10 << 27 << "AA10";
    QTest::newRow("EZ") << 2 << 156 << "EZ2";
    QTest::newRow("ZZ") << 1 << 702 << "ZZ1";
    QTest::newRow("AAA") << 1 << 703 << "AAA1";
    // This is the largest xlsx address: 16384 = 24*676+6*26+4 spells XFD, and 1048576 is the last
    // row.
    QTest::newRow("last") << 1048576 << 16384 << "XFD1048576";
}

void TestWorkbookWriter::cellAddresses()
{
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, address);
    QCOMPARE(platform::cellAddress(row, col), address);
}

void TestWorkbookWriter::enteredValues_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("number") << "" << "12.5" << QVariant(12.5);
    // Commas are accepted in groups of three, and "0.00_ " does not change the parse; "1,23" below
    // has a short group and stays text.
    QTest::newRow("grouped number") << "0.00_ " << "1,234.50" << QVariant(1234.5);
    QTest::newRow("negative") << "0.00_ " << "-3" << QVariant(-3.0);
    QTest::newRow("leading zeros") << "" << "0012" << QVariant(12.0);
    // Only the text format "@" keeps digits as typed; without it "0012" is stored as the number
    // 12.
    QTest::newRow("text format keeps text") << "@" << "0012" << QVariant(QStringLiteral("0012"));
    QTest::newRow("words") << "0.00_ " << "合计" << QVariant(QStringLiteral("合计"));
    QTest::newRow("code with letters") << "" << "12A" << QVariant(QStringLiteral("12A"));
    QTest::newRow("bad grouping") << "" << "1,23" << QVariant(QStringLiteral("1,23"));
    QTest::newRow("sign alone") << "" << "-" << QVariant(QStringLiteral("-"));
    // The exponent form is read as a number (1.5e3 is 1500), but "e5" with no digits before it
    // stays text.
    QTest::newRow("exponent") << "" << "1.5e3" << QVariant(1500.0);
    QTest::newRow("exponent alone") << "" << "e5" << QVariant(QStringLiteral("e5"));
    QTest::newRow("point alone") << "" << "." << QVariant(QStringLiteral("."));
    // Surrounding blanks are dropped before parsing, and an empty entry stores an invalid QVariant
    // rather than an empty string.
    QTest::newRow("blanks around") << "" << " 7 " << QVariant(7.0);
    QTest::newRow("empty") << "" << "" << QVariant();
}

void TestWorkbookWriter::enteredValues()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    // A Worksheet works on its own, without a Workbook, which is enough for testing values in
    // memory.
    platform::Worksheet ws("S");
    CellStyle style;
    style.numberFormat = format;
    // The style is set before the value because the cell's number format decides whether the typed
    // text becomes a number, as the "@" row shows.
    ws.setStyle(2, 2, style);
    ws.enterValue(2, 2, typed);
    QCOMPARE(ws.value(2, 2), stored);
}

void TestWorkbookWriter::newWorkbookReadsBack()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.xlsx");
    Workbook book;
    platform::Worksheet& ws = book.addSheet("数据");
    // The text holds characters that XML must escape; it has to read back unchanged.
    ws.enterValue(1, 1, "标题 <&> \"x\"");
    ws.setNumber(2, 2, 3.25);
    CellStyle s;
    s.numberFormat = "0.00_ ";
    s.fontSize = 10.5;
    s.border = true;
    s.hAlign = platform::HAlign::Right;
    s.vAlign = platform::VAlign::Center;
    ws.setStyle(2, 2, s);
    // formatRow sets row 1's format, so both the cell A1 and the row record read back with size
    // 18.
    ws.formatRow(1, [](CellStyle& r) { r.fontSize = 18; r.bold = true; });
    // CellRange is first row, first column, last row, last column, so {1, 1, 1, 3} reads back as
    // A1:C1.
    ws.merge({1, 1, 1, 3});
    ws.setColumnWidth(1, 15);
    ws.setColumnWidth(2, 0);
    // The second sheet keeps its place after the first, so sheetNames reads them back in the order
    // they were added.
    book.addSheet("Second").setText(1, 1, "b");
    book.save(path);

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    // The content-types part must be the package's first entry.
    QCOMPARE(probe.entries().first(), QStringLiteral("[Content_Types].xml"));
    QCOMPARE(probe.sheetNames(), (QStringList{"数据", "Second"}));
    const ProbeSheet& sheet = probe.sheet("数据");
    QCOMPARE(sheet.cells.value("A1").text, QStringLiteral("标题 <&> \"x\""));
    QVERIFY(sheet.cells.value("A1").bold);
    QCOMPARE(sheet.cells.value("A1").fontSize, 18.0);
    QCOMPARE(sheet.rowFormats.value(1).fontSize, 18.0);
    const ProbeCell b2 = sheet.cells.value("B2");
    QVERIFY(b2.isNumber);
    QCOMPARE(b2.text, QStringLiteral("3.25"));
    QCOMPARE(b2.numberFormat, QStringLiteral("0.00_ "));
    QCOMPARE(b2.fontSize, 10.5);
    QVERIFY(b2.border);
    QCOMPARE(b2.hAlign, QStringLiteral("right"));
    QCOMPARE(b2.vAlign, QStringLiteral("center"));
    QCOMPARE(sheet.merges, QStringList{"A1:C1"});
    QCOMPARE(sheet.widths.value(1), 15.0);
    QCOMPARE(sheet.widths.value(2), 0.0);
    QCOMPARE(probe.text("Second", "A1"), QStringLiteral("b"));
}

void TestWorkbookWriter::fontNamesAndFills()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("styled.xlsx");
    Workbook book;
    platform::Worksheet& ws = book.addSheet("表");
    ws.setText(1, 1, "a");
    ws.setText(1, 2, "b");
    ws.setText(2, 1, "c");
    // Both ranges share a font name but differ in fill and size, so each combination has to keep
    // its own style.
    ws.formatRange({1, 1, 1, 2}, [](CellStyle& s) {
        s.fontName = QStringLiteral("微软雅黑");
        s.fill = QColor(192, 192, 255);
    });
    ws.formatRange({2, 1, 2, 1}, [](CellStyle& s) {
        s.fontName = QStringLiteral("微软雅黑");
        s.fontSize = 9;
    });
    book.save(path);

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    const ProbeSheet& sheet = probe.sheet("表");
    for (const char* a : {"A1", "B1"}) {
        QCOMPARE(sheet.cells.value(a).fontName, QStringLiteral("微软雅黑"));
        // Fills read back as ARGB hex: QColor(192, 192, 255) gives alpha FF, then C0, C0 and FF.
        QCOMPARE(sheet.cells.value(a).fill, QStringLiteral("FFC0C0FF"));
        // Setting only the font name leaves the size at the default of 11.
        QCOMPARE(sheet.cells.value(a).fontSize, 11.0); // the default size kept
    }
    QCOMPARE(sheet.cells.value("A2").fontName, QStringLiteral("微软雅黑"));
    QCOMPARE(sheet.cells.value("A2").fontSize, 9.0);
    QCOMPARE(sheet.cells.value("A2").fill, QString());
    // One fill entry for the one colour, behind the two the format requires.
    QCOMPARE(QString::fromUtf8(probe.part("xl/styles.xml")).count("<fill>"), 3);
}

void TestWorkbookWriter::mergesNeverOverlap()
{
    platform::Worksheet ws("S");
    ws.setText(4, 1, "G");
    ws.setText(5, 1, "a");
    ws.setText(4, 2, "x");
    // The merge keeps the top-left value "G" and clears B4's "x".
    ws.merge({4, 1, 4, 2});
    QCOMPARE(ws.value(4, 2), QVariant()); // only the top-left value stays
    // An overlapping merge becomes the union of both ranges: {4,1,4,2} joined with {4,2,5,2} gives
    // {4,1,5,2}, and G stays in its top-left cell.
    ws.merge({4, 2, 5, 2});               // overlaps the first merge: taken in
    QCOMPARE(ws.merges(), (QList<CellRange>{{4, 1, 5, 2}}));
    QCOMPARE(ws.value(4, 1).toString(), QStringLiteral("G"));
}

void TestWorkbookWriter::existingWorkbookKeepsOtherSheets()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    writeForeignWorkbook(path);
    QFile f(path);

    Workbook book = Workbook::open(path);
    QCOMPARE(book.sheetNames(), (QStringList{"收入", "备注"}));
    // A name that is not in the book adds a new sheet; the two sheets read from the file are not
    // written again.
    platform::Worksheet& ws = book.sheetForWriting("导出");
    CellStyle s;
    s.numberFormat = "#,##0.0"; // the workbook's own custom format is reused
    ws.setStyle(1, 1, s);
    ws.setNumber(1, 1, 7);
    book.save(path);

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), (QStringList{"收入", "备注", "导出"}));
    // The other sheets keep their cells, formats and widths byte for byte.
    QCOMPARE(probe.part("xl/worksheets/sheet1.xml"), QByteArray(kForeignParts[4][1]));
    QCOMPARE(probe.text("收入", "A1"), QStringLiteral("租金"));
    QCOMPARE(probe.sheet("收入").cells.value("B1").numberFormat, QStringLiteral("#,##0.0"));
    QCOMPARE(probe.text("备注", "A1"), QStringLiteral("隐藏的说明"));
    QVERIFY(probe.part("xl/workbook.xml").contains("state=\"hidden\""));
    QVERIFY(probe.part("xl/workbook.xml").contains("mc:Ignorable=\"x15\""));
    QVERIFY(probe.entries().contains("xl/calcChain.xml")); // no existing sheet was rewritten
    QCOMPARE(probe.sheet("导出").cells.value("A1").numberFormat, QStringLiteral("#,##0.0"));
    // The custom format appears once in styles.xml, so no duplicate number format was added for
    // the new sheet.
    QCOMPARE(probe.part("xl/styles.xml").count("formatCode=\"#,##0.0\""), 1);
    // The new sheet takes the next free sheet id (4 is taken by the hidden sheet).
    const QRegularExpression added(QStringLiteral("<sheet (?=[^>]*name=\"导出\")(?=[^>]*sheetId=\"5\")"));
    // The lookaheads match name and sheetId in any attribute order within one sheet tag. The ids 1
    // and 4 are taken, and the new sheet gets 5, not the unused 2.
    QVERIFY(QString::fromUtf8(probe.part("xl/workbook.xml")).contains(added));
}

void TestWorkbookWriter::rewritingASheetClearsIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    writeForeignWorkbook(path);

    Workbook book = Workbook::open(path);
    // Writing to an existing sheet starts it empty: the foreign A1, B1 and the formula in C1 are
    // gone, and only the new A2 remains.
    book.sheetForWriting("收入").setText(2, 1, "new");
    // The hidden sheet, once written, is no longer marked hidden, as the workbook.xml check below
    // expects.
    platform::Worksheet& hidden = book.sheetForWriting("备注");
    hidden.setText(1, 2, "shown");
    book.save(path);

    XlsxProbe probe(path);
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    QCOMPARE(probe.sheetNames(), (QStringList{"收入", "备注"}));
    const ProbeSheet& sheet = probe.sheet("收入");
    QCOMPARE(sheet.cells.keys(), QStringList{"A2"});
    QCOMPARE(sheet.widths.value(2), 20.0); // widths stay, as the program clears cells only
    QCOMPARE(sheet.widths.value(3), 20.0);
    QVERIFY(!probe.part("xl/workbook.xml").contains("state=\"hidden\""));
    // The calculation chain named the cleared formula; it is dropped everywhere.
    QVERIFY(!probe.entries().contains("xl/calcChain.xml"));
    // The calculation chain is dropped from the member list, the content types and the workbook
    // relationships alike.
    QVERIFY(!probe.part("[Content_Types].xml").contains("calcChain"));
    QVERIFY(!probe.part("xl/_rels/workbook.xml.rels").contains("calcChain"));
    QCOMPARE(probe.text("备注", "B1"), QStringLiteral("shown"));
}

void TestWorkbookWriter::refusedSheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    // 32 characters, one more than the longest sheet name xlsx allows.
    QTest::newRow("too long") << QString(32, 'x');
    // The slash, the brackets and a leading apostrophe are characters that xlsx does not allow
    // there.
    QTest::newRow("slash") << "a/b";
    QTest::newRow("bracket") << "[a]";
    QTest::newRow("quote at start") << "'a";
    // Names are compared without regard to case, so "Sheet1" clashes with "SHEET1".
    QTest::newRow("other case of an existing sheet") << "Sheet1";
}

void TestWorkbookWriter::refusedSheetNames()
{
    QFETCH(QString, name);
    Workbook book;
    book.addSheet("SHEET1");
    QVERIFY_THROWS_EXCEPTION(WorkbookError, book.sheetForWriting(name));
    // A refused name throws before any sheet is added.
    QCOMPARE(book.sheetNames(), QStringList{"SHEET1"});
}

void TestWorkbookWriter::unreadableFileIsReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.xls");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("\xd0\xcf\x11\xe0 not a package");
    f.close();
    // open must throw rather than return a Workbook; the catch then looks for the expected phrase
    // in the description.
    try {
        Workbook::open(path);
        QFAIL("opened");
    } catch (const WorkbookError& e) {
        QVERIFY(e.description().contains(QStringLiteral("不是Excel工作簿")));
    }
}

void TestWorkbookWriter::failedSaveLeavesFileAlone()
{
    QTemporaryDir dir;
    Workbook empty;
    // A workbook with no sheets is refused on save, and no file is left at the target path.
    QVERIFY_THROWS_EXCEPTION(WorkbookError, empty.save(dir.filePath("none.xlsx")));
    QVERIFY(!QFile::exists(dir.filePath("none.xlsx")));
    Workbook book;
    book.addSheet("S");
    // A target whose parent folders do not exist also throws.
    QVERIFY_THROWS_EXCEPTION(WorkbookError, book.save(dir.filePath("missing/dir/x.xlsx")));
}

// A workbook read from one file and saved into a folder that is not there.
void TestWorkbookWriter::copyIntoMissingFolderSaysSo()
{
    QTemporaryDir dir;
    Workbook first;
    first.addSheet("S");
    // A first workbook is saved so that open reads a real package, which is then saved to another
    // path.
    first.save(dir.filePath("a.xlsx"));
    Workbook book = Workbook::open(dir.filePath("a.xlsx"));
    try {
        book.save(dir.filePath("missing/b.xlsx"));
        QFAIL("saved");
    } catch (const WorkbookError& e) {
        // The description names the full target path and the folder that does not exist, here
        // dir/missing.
        QCOMPARE(e.description(), QStringLiteral("无法保存工作簿 %1：文件夹“%2”不存在")
                                      .arg(dir.filePath("missing/b.xlsx"), dir.filePath("missing")));
        // detail carries more than the description and must not be empty.
        QVERIFY(!e.detail().isEmpty());
    }
}

// What no folder of a test can make happen (a full disk, a read-only one),
// said from the system's error as for a real save; an error the rule does
// not know leaves the library's words to say it.
void TestWorkbookWriter::systemErrorsInTheUsersWords_data()
{
    QTest::addColumn<int>("systemError");
    QTest::addColumn<QString>("reason"); // <dir>: the folder of the file
    // ENOSPC and EDQUOT both read as a full disk, while EROFS and EACCES name the folder that
    // cannot be written.
    QTest::newRow("disk full") << ENOSPC << "磁盘已满";
    QTest::newRow("quota used up") << EDQUOT << "磁盘已满";
    QTest::newRow("read-only disk") << EROFS << "文件夹“<dir>”不能写入";
    QTest::newRow("no right to write") << EACCES << "文件夹“<dir>”不能写入";
    // An empty expected reason means the rule has no words of its own for that error.
    QTest::newRow("input/output error") << EIO << "";
    QTest::newRow("none known") << 0 << "";
}

void TestWorkbookWriter::systemErrorsInTheUsersWords()
{
    QFETCH(int, systemError);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // "<dir>" in the expected reason is replaced with the temporary folder, the parent of the file
    // passed in.
    QCOMPARE(platform::fileNotWrittenReason(dir.filePath("a.xlsx"), systemError),
             reason.replace("<dir>", dir.path()));
}

// QTEST_GUILESS_MAIN runs these tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestWorkbookWriter)
#include "tst_workbook_writer.moc"
