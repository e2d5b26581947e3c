/*
 * Implements the window kit's out-of-line helpers: deferred centring, list-grid set-up from a
 * format string and a layout, twips placement, and coded line edits. Each grid set-up runs inside
 * a FlexGrid::Batch so the view sees one change. showCoded and codeInBox share two dynamic
 * properties on the line edit: the stored code is returned only while the box still shows the
 * exact text stored with it.
 */
#include "shell/window_kit.h"

#include "shell/input_boxes.h"

#include <QAbstractItemView>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace shell {

void centreInMainWindowSoon(QWidget* window)
{
    QPointer<QWidget> guard(window);
    // A zero-delay timer runs after the pending events; the QPointer skips centring if the window
    // was destroyed meanwhile.
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            CenterInMainWindow(guard);
    });
}

void centreOnScreenSoon(QWidget* window)
{
    // Centred once now so the first show is already near the centre, then again once the frame
    // exists.
    CenterOnScreen(window);
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            CenterOnScreen(guard);
    });
}

void setUpGrid(platform::FlexGrid* grid, const QString& format, const GridLayout& layout)
{
    // Headings, alignments and widths told to the view as one change.
    const platform::FlexGrid::Batch batch(grid);
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    // Only the heading row is left: no data row.
    grid->setRows(1);
    if (layout.wholeRows)
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Example: a heading measuring 600 twips, with margin 120 and cell padding 60, gets a column
    // of 780 twips.
    if (layout.headingMarginTwips) {
        for (int c = 0; c < grid->cols(); ++c)
            grid->setColWidthTwips(c, grid->textWidthTwips(grid->textMatrix(0, c)) + *layout.headingMarginTwips
                                          + grid->cellPaddingTwips());
    }
    // Set after the heading fit, so explicit pixel widths override it for the first columns.
    for (int c = 0; c < layout.widths.size(); ++c)
        grid->setColumnWidth(c, layout.widths.at(c));
    if (layout.trimHeadings) {
        for (int c = 0; c < grid->cols(); ++c)
            grid->setTextMatrix(0, c, grid->textMatrix(0, c).trimmed());
    }
    if (layout.centredCells) {
        for (int c = 0; c < grid->cols(); ++c)
            grid->setColAlignment(c, platform::AlignCenterCenter);
    }
    // Example: 8 columns with hiddenColumns 2 give columns 6 and 7 no width; std::max keeps the
    // start at 0 when hiddenColumns exceeds the count.
    for (int c = std::max(grid->cols() - layout.hiddenColumns, 0); c < grid->cols(); ++c)
        grid->setColWidthTwips(c, 0);
}

void setUpGridOver(platform::FlexGrid* grid, const platform::FlexGrid& source, const QString& cell, QWidget* window)
{
    const platform::FlexGrid::Batch batch(grid);
    grid->setFixedCols(0);
    grid->setFixedRows(1);
    grid->setRows(2);
    grid->setCols(source.cols());
    for (int c = 0; c < source.cols(); ++c) {
        QString heading = source.textMatrix(0, c);
        // A second heading row is joined in as "group(part)" only where it differs from the first
        // once both are trimmed.
        if (source.fixedRows() == 2) {
            const QString part = source.textMatrix(1, c);
            if (part.trimmed() != heading.trimmed())
                heading += QLatin1Char('(') + part + QLatin1Char(')');
        }
        grid->setTextMatrix(0, c, heading);
        grid->setFixedAlignment(c, source.fixedAlignment(c));
        grid->setTextMatrix(1, c, cell);
        grid->setColAlignment(c, platform::AlignCenterCenter);
    }
    // Fitted before the headingless columns are zeroed, so the fit cannot widen them again.
    AutoFitGridColumns(grid, window);
    for (int c = 0; c < grid->cols(); ++c) {
        if (grid->textMatrix(0, c).isEmpty()) {
            grid->setColWidthTwips(c, 0);
            grid->setTextMatrix(1, c, QString());
        }
    }
}

void place(QWidget* control, int left, int top, int width, int height)
{
    // twipsRect truncates each value: 1000 twips give 66 pixels, where twipsToPixels would round
    // to 67.
    control->setGeometry(twipsRect(left, top, width, height));
}

namespace {
const char* const kShownCode = "shownCode";
const char* const kShownText = "shownText";
} // namespace

void showCoded(QLineEdit* box, const QString& text, const QString& code)
{
    box->setProperty(kShownCode, code);
    box->setProperty(kShownText, text);
    showText(box, text);
}

QString codeInBox(const QLineEdit* box)
{
    const QString text = box->text();
    // An empty box has no code, whatever code was stored with it.
    if (text.isEmpty())
        return {};
    const QVariant shown = box->property(kShownText);
    // Any edit to the shown text makes this fail, and the code is then parsed from the typed text.
    if (shown.isValid() && shown.toString() == text)
        return box->property(kShownCode).toString();
    // White space around the typed text is passed over, as holdCodeToColumn
    // counts the code.
    return platform::KeyedTree::codeOf(text.trimmed());
}

} // namespace shell
