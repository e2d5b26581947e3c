#pragma once
// What the budget plan window's host and its five tab panels share: the
// header of the system shown and the look of first-level items.
// The four tabs after the first are shell::FollowingPanel<BudgetSystem>s: each
// shows and writes only the system the host's context holds; with none it
// shows none and writes nothing.

#include "budget/budget_system_records.h"
#include "platform/flex_grid.h"
#include "shell/panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QString>

#include <optional>

namespace budget::plan {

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
// An editable list box shows a stored value: the entry equal to it, else the
// value as typed text (stored by hand, by another program, or before an
// entry went), so a save writes back what was stored. From its start.
inline void showStored(QComboBox* box, const QString& value)
{
    const int index = value.isEmpty() ? -1 : box->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Through none first: an entry already chosen shows its text again.
    box->setCurrentIndex(-1);
    if (index >= 0)
        box->setCurrentIndex(index);
    else
        box->setEditText(value);
    if (box->lineEdit())
        box->lineEdit()->setCursorPosition(0);
}
// How an item of the first level (a code of at most four characters) stands
// out in the item lists.
inline platform::FlexGrid::CellLook firstLevelLook()
{
    return {QColor(0, 0, 255), QColor(100, 255, 255), true};
}

} // namespace budget::plan
