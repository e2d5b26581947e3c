#pragma once
// The budget plan window's first tab, 预算体系设置: the budget systems, the
// fields of the system shown and the commands that add, change, end and
// delete a system; the copy panel lies over the list.

#include "shell/panel.h"
#include "ui_budget_systems_panel.h"

#include <QLineEdit>

#include <array>

namespace budget {

class BudgetSystemsPanel : public shell::Panel, public Ui::BudgetSystemsPanelForm {
public:
    explicit BudgetSystemsPanel(QWidget* parent = nullptr);

    // Text1(0..10) by their design index (5 null).
    std::array<QLineEdit*, 11> Text1{};

    enum { SysNo, SysCode, SysName, SysPlanWord, SysCategory, SysType, SysControl, SysStart, SysEnd, SysRemark,
           SysProfitFormula, SysProfitSubject, SysParallel, SysId };
};

} // namespace budget
