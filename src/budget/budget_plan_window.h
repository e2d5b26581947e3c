#pragma once
// 预算计划体系设置: the budget plan system in five tabs, each a panel: the
// systems, the items of the system shown, their formulas, the plan approval
// path and the adjustment approval paths. A system chosen on the first tab
// is the one every tab shows and acts on.

#include "budget/adjustment_paths_panel.h"
#include "budget/budget_data.h"
#include "budget/budget_item_set.h"
#include "budget/budget_items_panel.h"
#include "budget/budget_systems_panel.h"
#include "budget/formula_panel.h"
#include "budget/plan_path_panel.h"
#include "shell/panel.h"
#include "shell/settings_form.h"
#include "ui_budget_plan_window.h"

#include <QString>

namespace budget {

class Frm预算计划体系设置 : public shell::SettingsForm, public Ui::BudgetPlanForm {
public:
    explicit Frm预算计划体系设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("Frm预算计划体系设置"); }

    void onLoad() override;

    // The tab buttons: each shows its neighbouring tab.
    void Command6_Click();  // 预算体系设置 → 明细科目
    void Command39_Click(); // 明细科目 → 预算体系设置
    void Command7_Click();  // 明细科目 → 编辑公式
    void Command38_Click(); // 编辑公式 → 明细科目
    void Command37_Click(); // 编辑公式 → 计划审批路径
    void Command40_Click(); // 计划审批路径 → 编辑公式

    // The system every tab shows and acts on (none: CurrentSystemId 0).
    const shell::PanelContext<BudgetSystem>& systemShown() const { return m_system; }
    qint64 CurrentSystemId() const { return systems->CurrentSystemId(); }
    // The data object the tabs share.
    cmdlYSTX& data() { return m_data; }

private:
    cmdlYSTX m_data;
    shell::PanelContext<BudgetSystem> m_system;
    ItemSet m_items;
};

} // namespace budget
