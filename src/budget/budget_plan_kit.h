#pragma once
// What the budget plan window's host and its five tab panels share: their
// boxes and the set-up of their grids.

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

// A tab's header repeats the system shown: its code, name, category and type.
inline void showHeader(QLineEdit* code, QLineEdit* name, QLineEdit* category, QLineEdit* type,
                       const BudgetSystem& s)
{
    code->setText(s.code);
    name->setText(s.name);
    category->setText(s.categoryName);
    type->setText(s.budgetType);
}

// A tab that follows the system the window shows: a system chosen shows in
// it; with none (a new one being entered, one deleted) it keeps what it
// shows and acts on nothing.
class SystemTab : public shell::Panel {
public:
    using shell::Panel::Panel;

    // The host and the system the window shows.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system)
    {
        m_system = &system;
        shell::Panel::join(host, &system);
    }

protected:
    // A system was chosen (or chosen again).
    virtual void systemChosen(const BudgetSystem& system) = 0;
    // The system the window shows; the tab's own writes to it amend it.
    shell::PanelContext<BudgetSystem>* systemShown() const { return m_system; }

private:
    void shownChanged() override
    {
        if (m_system && m_system->shown())
            systemChosen(*m_system->shown());
    }

    shell::PanelContext<BudgetSystem>* m_system = nullptr;
};

} // namespace budget::plan
