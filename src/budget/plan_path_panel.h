#pragma once
// The budget plan window's fourth tab, 计划审批路径设置: the approval steps of
// the plans of the system shown and whether they approve in parallel. Its
// header repeats the system shown.

#include "budget/budget_plan_kit.h"
#include "ui_plan_path_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class PlanPathPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::PlanPathPanelForm {
public:
    explicit PlanPathPanel(QWidget* parent = nullptr);

    // Text2(10..13) by their design index (0..9 null).
    std::array<QLineEdit*, 14> Text2{};
    std::array<QPushButton*, 2> Command32{};

    // The step number is given, never typed.
    void load() override;

    // 审批时采用平行审批方式, ticked or unticked by the user: stored at once
    // for the system shown, guarded by it as read; nothing with none shown.
    void Check2_Click();

    enum { StepNo, StepNumber, StepDepartment, StepPost, StepRemark, StepDepartmentCode, StepPostCode, StepUnused,
           StepId };

protected:
    // The header shows the system and whether it approves in parallel; the
    // step fields are emptied. With none shown all is empty, the steps too.
    void recordShown(const BudgetSystem& s) override;
    void noneShown() override;
    void recordAmended(const BudgetSystem& s) override;

private:
    void clearInputs();
};

} // namespace budget
