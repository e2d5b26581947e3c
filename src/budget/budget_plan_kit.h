#pragma once
// What the budget plan window's host and its five tab panels share: their
// boxes and the set-up of their grids. The four tabs after the first are
// shell::FollowingPanel<BudgetSystem>s: each shows and writes only the
// system the host's context holds; with none it shows none and writes nothing.

#include "budget/budget_system_records.h"
#include "platform/flex_grid.h"
#include "shell/editor_controller.h"
#include "shell/error_guard.h"
#include "shell/panel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QString>

#include <optional>

namespace budget::plan {

inline QString boxTitle()
{
    return QStringLiteral("系统提示");
}

// Every handler shows a failure's description alone, information icon, "系统提示".
inline shell::ErrorBox errorBox()
{
    return {shell::ErrorStyle::DescriptionOnly, boxTitle(), platform::Icon::Information, {}};
}

// The window's own messages: information boxes titled "系统提示".
inline shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(platform::Icon::Information, platform::Icon::Question, errorBox(), boxTitle());
}

// A list of the window: one fixed row and column, the headers and widths of
// its format string, whole rows selected, and its last `hidden` columns
// (keys and flags the user does not read) given no width.
inline void setUpGrid(platform::FlexGrid* grid, const QString& format, int hidden)
{
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setFormatString(format);
    grid->setRows(1);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int c = grid->cols() - 1; c >= grid->cols() - hidden; --c)
        grid->setColWidthTwips(c, 0);
}

// A tab's header repeats the system shown: its code, name, category and
// type; empty with none.
inline void showHeader(QLineEdit* code, QLineEdit* name, QLineEdit* category, QLineEdit* type,
                       const std::optional<BudgetSystem>& s)
{
    code->setText(s ? s->code : QString());
    name->setText(s ? s->name : QString());
    category->setText(s ? s->categoryName : QString());
    type->setText(s ? s->budgetType : QString());
}
// A tab's list with no row below its header.
inline void emptyGrid(platform::FlexGrid* grid)
{
    grid->clearData();
}

} // namespace budget::plan
