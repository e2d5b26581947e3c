/*
 * Registers the budget subsystem's one hand-over dialog, the adjustment subject categories window.
 */
#include "budget/budget_dialogs.h"

#include "budget/adjustment_category_window.h"
#include "shell/hand_over.h"

namespace budget {

void registerDialogs()
{
    shell::registerDialog<frm预算调整科目类别设置>();
}

} // namespace budget
