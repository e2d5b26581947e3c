#pragma once
// What every settings window is built with, beside its Designer form: the
// base class, the error guard, status panels, key filters, centring, window
// hosting, the list grids' set-up, and the twips conversion for geometry
// computed at run time.

#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/clicks.h"
#include "shell/error_guard.h"
#include "shell/settings_form.h"
#include "shell/shared_procedures.h"
#include "shell/status_panels.h"
#include "shell/window_host.h"

#include <QIcon>
#include <QLineEdit>
#include <QList>
#include <QString>

#include <QRect>
#include <QWidget>

#include <optional>
#include <utility>


namespace shell {

constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// A design rectangle in twips, in pixels (truncated, as the layouts were drawn).
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

// What a list grid takes beyond its format string (see setUpGrid).
struct GridLayout {
    // Pixel widths of the first columns, in order, in place of those the
    // format string's blanks give.
    QList<int> widths{};
    // The last columns (keys and flags the user does not read) given no width.
    int hiddenColumns = 0;
    // A click selects the whole row.
    bool wholeRows = false;
    // The headings shown without the blanks that widen them.
    bool trimHeadings = false;
    // Every data cell centred, whatever the format string aligns.
    bool centredCells = false;
    // Each column as wide as its heading, the blanks that widen it included,
    // with this margin (twips) and the cell's padding, in place of the format
    // string's widths (the sign-report flows: the headings' blanks are the
    // design's widths).
    std::optional<int> headingMarginTwips{};
};

// A list grid: one fixed row and column, the format string's headings
// (centred) and data alignments, no data row, then the layout.
void setUpGrid(platform::FlexGrid* grid, const QString& format, const GridLayout& layout = {});

// A grid over another grid's columns (the export window's column chooser):
// one fixed row, no fixed column; each heading the source's, aligned as
// there (a second heading row joined in as "group(part)"); one data row, each
// cell holding `cell`, centred; the columns fitted to their text in
// `window`'s font (AutoFitGridColumns), then a column without a heading
// given no width and an empty cell.
void setUpGridOver(platform::FlexGrid* grid, const platform::FlexGrid& source, const QString& cell, QWidget* window);

// A control created with its design name as objectName.
template <class W, class... Args>
W* named(const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// Centres a window in the main window once the event loop has given its
// child frame its final size (a child window loads before it is framed).
void centreInMainWindowSoon(QWidget* window);

// Centres a top-level window on its screen now and again once the event
// loop has given it its frame (the modal invoicing dialogs).
void centreOnScreenSoon(QWidget* window);

// Twips rectangles placed on a window (geometry computed at run time only;
// fixed geometry lives in the window's form).
void place(QWidget* control, int left, int top, int width, int height);

// The node the user has selected, or nullptr. A tree that takes the focus
// gets a current node without selecting it; that one is no choice.
inline QTreeWidgetItem* chosenNode(const platform::KeyedTree* tree)
{
    return tree->selectedNode();
}

// A box that shows a record as "code name" and may also be typed into. What
// the window shows there (a stored row, a picked node or item) carries its
// code beside the text; once the user has changed the text, the code is the
// typed text's first word (the whole text without a blank), white space
// around the text passed over.
void showCoded(QLineEdit* box, const QString& text, const QString& code);
QString codeInBox(const QLineEdit* box);

// An OK box with the information icon.
inline void infoBox(const QString& text, const QString& title = QString())
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, title);
}

} // namespace shell
