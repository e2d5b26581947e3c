/*
 * Lets the user choose columns of another window's grid and writes them into a named sheet of a
 * workbook file, under a three-row title block. exportGrid runs Config, which copies the source
 * grid's columns into the chooser Grid1, all marked, and fills the title and sheet name, before
 * the window is shown. Clicks set or clear the mark in row 1 of the chooser. Command2 checks the
 * texts and calls To_Execl, which resolves the file name and calls writeWorkbook. Failures come
 * back through m_lastError and m_lastErrorDetail, which Command2 shows, and the window closes only
 * on success.
 */
#include "shell/grid_export_window.h"

#include "platform/flex_grid.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "platform/workbook_writer.h"
#include "shell/error_guard.h"
#include "shell/shared_procedures.h"
#include "shell/stamp_rules.h"
#include "shell/window_kit.h"
#include "shell/window_host.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace shell {

namespace {

// isMarked tests only for non-empty text in chooser row 1, so this mark is what Grid1_Click writes
// there.
const QString kMark = QStringLiteral("√");
const QColor kBackground(182, 194, 211);
const QColor kLabelText(0, 64, 0);

// With this style the -1 that guarded gives plain exceptions appears as "-1 message".
const ErrorBox kTrapBox{ErrorStyle::NumberBlankText, {}, platform::Icon::Information, {}};

// The two header rows (sheet rows 4 and 5) of a grid with two fixed rows:
// equal neighbouring group texts in row 4 become one merged cell holding the
// text once, and a column whose two rows hold the same text one cell over
// both rows.
void mergeHeaderRows(platform::Worksheet& sheet, int k)
{
    bool runOpen = false;
    platform::CellRange run;
    // Example with row 4 holding A A B: at i=1, column 2 matches, column 3 does not, so column 2
    // is cleared, columns 1 to 2 merge and i jumps to 2, so the scan goes on at column 3.
    for (int i = 1; i <= k; ++i) {
        int j = i + 1;
        bool closeRun = false;
        for (; j <= k; ++j) {
            if (sheet.sameValue(4, j, 4, i)) {
                run = {4, i, 4, j};
                runOpen = true;
                // A run reaching the last column must still be closed: j becomes k+1, so the
                // clearing covers column k and the outer loop ends.
                if (j == k) {
                    j = k + 1;
                    closeRun = true;
                    break;
                }
            } else {
                // A mismatch closes a run only when one is open; a lone cell leaves nothing to
                // merge.
                closeRun = runOpen;
                break;
            }
        }
        if (closeRun) {
            for (int m = j - 1; m >= i + 1; --m)
                sheet.clearValue(4, m);
            sheet.merge(run);
            runOpen = false;
            i = j - 1;
        }
        // A column whose two header rows hold the same text becomes one cell spanning rows 4 and
        // 5.
        if (sheet.sameValue(5, i, 4, i)) {
            sheet.clearValue(5, i);
            sheet.merge({4, i, 5, i});
        }
    }
}

} // namespace

frmToExcel::frmToExcel(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("frmToExcel"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kBackground);
    setPalette(pal);

    // The design names of the control arrays ("Text1(0)"...) are no C++ names.
    QLabel* labels[] = {Label1_0, Label1_1, Label1_2};
    QLineEdit* texts[] = {Text1_0, Text1_1, Text1_2};
    QPalette labelPal = pal;
    labelPal.setColor(QPalette::WindowText, kLabelText);
    for (int i = 0; i < 3; ++i) {
        Label1[i] = labels[i];
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setPalette(labelPal);
        Text1[i] = texts[i];
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
    }
    // The file button sits inside the path box.
    Text1[0]->setTextMargins(0, 0, twipsToPixels(285), 0);
    // Raised above the line edit it overlaps, so the button is drawn on top and takes the clicks.
    Command1->raise();
    Check1->setPalette(labelPal);

    // Only the column matters, because a column's mark lives in row 1 whatever row was clicked.
    connect(Grid1, &platform::FlexGrid::dataCellClicked, this, [this](int, int c) { Grid1_Click(c); });
    connect(Grid1, &platform::FlexGrid::dataCellDoubleClicked, this, [this](int, int c) { Grid1_DblClick(c); });

    Command2->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Command3->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    StatusBar1->setPanels({{StatusPanels::Text, QStringLiteral("提示: 打“√”表示要输出的列，双击可取消选择。"), 1}});

    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });

    // Load.
    CenterInMainWindow(this);
}

frmToExcel* frmToExcel::exportGrid(platform::FlexGrid* grid, const QString& sheetName,
                                   const QString& title)
{
    frmToExcel* w = defaultInstance<frmToExcel>(QStringLiteral("frmToExcel"));
    w->Config(grid, sheetName, title);
    showTopLevel(w);
    return w;
}

bool frmToExcel::isMarked(int col) const
{
    return !Grid1->textMatrix(1, col).isEmpty();
}

void frmToExcel::Config(platform::FlexGrid* grid, const QString& sheetName, const QString& title)
{
    guarded(
        [&] {
            // Assigned before the null check, so a null grid also clears any grid kept from an
            // earlier export. The throw is then shown through kTrapBox.
            SourceGrid = grid;
            if (!grid)
                throw std::runtime_error("没有要输出的表格");
            // Every column marked for export; one without a heading cannot be.
            setUpGridOver(Grid1, *grid, kMark, this);
            Text1[1]->setText(title);
            Text1[2]->setText(sheetName);
        },
        kTrapBox);
}

void frmToExcel::Grid1_Click(int col)
{
    // Indices outside the chooser, such as -1, are ignored.
    if (col < 0 || col >= Grid1->cols())
        return;
    Grid1->setTextMatrix(1, col, kMark);
}

void frmToExcel::Grid1_DblClick(int col)
{
    if (col < 0 || col >= Grid1->cols())
        return;
    Grid1->setTextMatrix(1, col, QString());
}

// Columns 0 to 25 give one letter and 26 to 155 two. For example, 26 gives "AA", 52 gives "BA" and
// 155 gives "EZ", so (155, 4) yields "EZ4".
QString frmToExcel::RangeNom(int col, int row)
{
    QString letters;
    if (col >= 0 && col <= 25) {
        letters = QChar(u'A' + col);
    } else if (col >= 26 && col < kMaxColumns) {
        const int band = (col - 26) / 26;
        letters = QString(QChar(u'A' + band)) + QChar(u'A' + (col - 26 - band * 26));
    } else {
        return {};
    }
    return letters + QString::number(row);
}

bool frmToExcel::To_Execl(platform::FlexGrid* grid)
{
    // Cleared first, so reasons from an earlier attempt never appear with a later failure.
    m_lastError.clear();
    m_lastErrorDetail.clear();
    const QString path = Text1[0]->text();
    if (path.isEmpty()) {
        platform::ui().message(QStringLiteral("请确定输出的文件名"));
        return false;
    }
    // A name without an extension is saved as a workbook, as the spreadsheet
    // program itself would save it; relative names are in the program folder.
    QString file = QDir(platform::programFolder()).absoluteFilePath(path);
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".xlsx");
    // Failures do not escape: the reason is stored for Command2 to show, and false tells it so.
    try {
        writeWorkbook(grid, file);
    } catch (const platform::WorkbookError& e) {
        m_lastError = e.description();
        m_lastErrorDetail = e.detail();
        return false;
    } catch (const std::exception& e) {
        m_lastError = QString::fromUtf8(e.what());
        return false;
    }
    // A file that was written but cannot be opened still counts as exported, so only a note is
    // shown and true is returned.
    if (Check1->isChecked() && !platform::ui().openWithDesktop(file))
        platform::ui().message(QStringLiteral("工作簿已保存，但无法用电子表格程序打开：%1").arg(file),
                               platform::Buttons::Ok, platform::Icon::Information);
    return true;
}

void frmToExcel::writeWorkbook(platform::FlexGrid* grid, const QString& path)
{
    using platform::CellRange;
    using platform::CellStyle;
    if (!grid)
        throw platform::WorkbookError(QStringLiteral("要输出的表格已关闭"));

    QList<int> marked;
    // Only columns present in both grids count; marked holds source column indices in order, and
    // the c-th one goes to sheet column c+1.
    for (int j = 0; j < std::min(grid->cols(), Grid1->cols()); ++j)
        if (isMarked(j))
            marked << j;
    const int k = int(marked.size());
    if (k == 0)
        throw platform::WorkbookError(QStringLiteral("没有选择要输出的列"));
    // An empty address for the last column means k is beyond kMaxColumns.
    if (RangeNom(k - 1, 1).isEmpty())
        throw platform::WorkbookError(QStringLiteral("最多只能输出%1列").arg(kMaxColumns));

    // Everything is prepared before the file is touched: a failure leaves
    // the workbook as it was.
    platform::Workbook book = QFileInfo::exists(path) ? platform::Workbook::open(path) : platform::Workbook();
    platform::Worksheet& sheet = book.sheetForWriting(Text1[2]->text());

    // Sheet rows 1 to 3 are the title block, so grid row i goes to sheet row i+4. With two fixed
    // rows, the headers land in rows 4 and 5, where mergeHeaderRows expects them.
    sheet.enterValue(1, 1, Text1[1]->text());
    sheet.enterValue(2, 1, m_tag);
    sheet.enterValue(3, 1, QStringLiteral("打印日期：") + stampClock().date().toString(QStringLiteral("yyyy年MM月dd日")));

    for (int c = 0; c < k; ++c)
        sheet.setColumnWidth(c + 1, grid->colWidthTwips(marked.at(c)) / 100.0);

    const int n = grid->rows();
    for (int i = 0; i < n; ++i) {
        for (int c = 0; c < k; ++c) {
            const int j = marked.at(c);
            // Left- and centre-aligned columns hold text; right-aligned and
            // general ones numbers with two decimals.
            CellStyle style = sheet.style(i + 4, c + 1);
            // "@" keeps left- and centre-aligned columns as text; others get a two-decimal number
            // format.
            style.numberFormat = grid->colAlignment(j) < platform::AlignRightTop ? QStringLiteral("@")
                                                                                 : QStringLiteral("0.00_ ");
            sheet.setStyle(i + 4, c + 1, style);
            sheet.enterValue(i + 4, c + 1, grid->textMatrix(i, j));
        }
    }

    for (int r = 1; r <= 3; ++r)
        sheet.merge({r, 1, r, k});
    // Four entries, one for each of rows 1 to 4: row 3 (the date) is right-aligned and the first
    // grid row is centred.
    const platform::HAlign rowAlign[] = {platform::HAlign::Center, platform::HAlign::Center,
                                         platform::HAlign::Right, platform::HAlign::Center};
    const double rowFont[] = {18, 12, 10};
    for (int r = 1; r <= 4; ++r) {
        sheet.formatRow(r, [&](CellStyle& s) {
            s.hAlign = rowAlign[r - 1];
            s.vAlign = platform::VAlign::Center;
        });
    }
    // Borders and the body font cover grid rows only, rows 4 to n+3, and are skipped for an empty
    // grid.
    if (n > 0)
        sheet.formatRange(CellRange{4, 1, n + 3, k}, [](CellStyle& s) { s.border = true; });
    for (int r = 1; r <= 3; ++r)
        sheet.formatRow(r, [&](CellStyle& s) { s.fontSize = rowFont[r - 1]; });
    if (n > 0)
        sheet.formatRange(CellRange{4, 1, n + 3, k}, [](CellStyle& s) { s.fontSize = 10.5; });

    if (grid->fixedRows() == 2)
        mergeHeaderRows(sheet, k);

    // Saved last, so any failure above leaves the file untouched.
    book.save(path);
}

void frmToExcel::Command1_Click()
{
    guarded(
        [&] {
            const QString file = platform::ui().chooseFileName(
                QString(), platform::programFolder(),
                QStringLiteral("Excel Flie *.xlsx (*.xlsx);;All flie *.* (*)"));
            // An empty name means the chooser was cancelled, and the path typed so far stays.
            if (!file.isEmpty())
                Text1[0]->setText(file);
        },
        kTrapBox);
}

void frmToExcel::Command2_Click()
{
    // Both the title and the sheet name are required before anything is written.
    if (Text1[1]->text().isEmpty() || Text1[2]->text().isEmpty()) {
        platform::ui().message(QStringLiteral("请输入标题内容"));
        return;
    }
    // SourceGrid is a QPointer, so a grid whose window has closed arrives as null and
    // writeWorkbook refuses it with its own message.
    if (To_Execl(SourceGrid)) {
        closeForm(this);
        return;
    }
    // The library's detail, when there is one, goes behind the box's text.
    platform::ui().detailedMessage(QStringLiteral("输出到Execl失败: ") + m_lastError, m_lastErrorDetail,
                                   platform::Buttons::Ok, platform::Icon::Information);
    // The window stays open for another path: the keyboard goes back there.
    Text1[0]->setFocus();
}

void frmToExcel::Command3_Click()
{
    closeForm(this);
}

} // namespace shell
