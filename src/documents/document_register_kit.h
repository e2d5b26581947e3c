#pragma once
// What the document register's host and panels share: their boxes and the
// set-up of their three grids.

#include "platform/flex_grid.h"
#include "shell/editor_controller.h"
#include "shell/error_guard.h"

#include <initializer_list>

namespace documents::document_register {

// Every handler shows a failure's description in a box with the program title.
inline shell::ErrorBox errorBox()
{
    return {shell::ErrorStyle::DescriptionOnly, {}, platform::Icon::Information, {}};
}

// The types' and kinds' messages: no icon, the program title.
inline shell::WindowBoxes plainBoxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::None, errorBox());
}

// The templates' messages: information boxes with the program title.
inline shell::WindowBoxes templateBoxes()
{
    shell::WindowBoxes b;
    b.icon = platform::Icon::Information;
    b.error = errorBox();
    return b;
}

// One fixed row, every header centred, the last column (the row's ID) hidden;
// data cells keep the format string's alignment.
inline void setUpGrid(platform::FlexGrid* grid, const QString& format, std::initializer_list<int> widths)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    int c = 0;
    for (int w : widths) {
        grid->setColumnWidth(c, w);
        grid->setTextMatrix(0, c, grid->textMatrix(0, c).trimmed());
        ++c;
    }
    for (c = 0; c < grid->cols(); ++c)
        grid->setFixedAlignment(c, platform::AlignCenterCenter);
    grid->setColWidthTwips(grid->cols() - 1, 0);
}

} // namespace documents::document_register
