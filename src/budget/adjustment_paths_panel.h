#pragma once
// The budget plan window's fifth tab, 预算调整审批路径设置: the adjustment
// approval paths of the system shown, their steps and the department tree
// their posts are picked from. Its header repeats the system shown.

#include "budget/budget_plan_kit.h"
#include "ui_adjustment_paths_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class AdjustmentPathsPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::AdjustmentPathsPanelForm {
public:
    explicit AdjustmentPathsPanel(QWidget* parent = nullptr);

    // Text2(14..17) by their design index (0..13 null).
    std::array<QLineEdit*, 18> Text2{};
    std::array<QLineEdit*, 5> Text7{};
    std::array<QLineEdit*, 2> Text8{};
    std::array<QPushButton*, 4> Command20{};
    std::array<QPushButton*, 2> Command21{};
    std::array<QPushButton*, 3> Command25{};

    enum { PathNo, PathCode, PathName, PathUpper, PathLower, PathCategory, PathSetOn, PathEnd, PathRemark, PathId };
    enum { StepNo, StepDepartment, StepPost, StepDepartmentCode, StepPostCode, StepId };

protected:
    // The header shows the system (as it now stands after a write); with
    // none shown the header and the lists are empty.
    void recordShown(const BudgetSystem& s) override;
    void noneShown() override;
};

} // namespace budget
