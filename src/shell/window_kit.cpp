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
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            CenterInMainWindow(guard);
    });
}

void centreOnScreenSoon(QWidget* window)
{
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
    grid->setRows(1);
    if (layout.wholeRows)
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    for (int c = std::max(grid->cols() - layout.hiddenColumns, 0); c < grid->cols(); ++c)
        grid->setColWidthTwips(c, 0);
}

void place(QWidget* control, int left, int top, int width, int height)
{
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
    if (text.isEmpty())
        return {};
    const QVariant shown = box->property(kShownText);
    if (shown.isValid() && shown.toString() == text)
        return box->property(kShownCode).toString();
    // White space around the typed text is passed over, as holdCodeToColumn
    // counts the code.
    return platform::KeyedTree::codeOf(text.trimmed());
}

} // namespace shell
