#pragma once
// The budget plan window's fourth tab, 计划审批路径设置: the approval steps of
// the plans of the system shown and whether they approve in parallel. Its
// header repeats the system shown.

#include "budget/budget_plan_kit.h"
#include "budget/budget_step_records.h"
#include "platform/record_grid.h"
#include "shell/step_list_panel.h"
#include "ui_plan_path_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

// What 确定 writes: the department and post chosen (their names come with
// the choice, for the boxes), the remark; the number of a new step.
struct PlanStepDraft : organisation::ApproverPost {
    int number = 0;
    QString remark;
};

class PlanPathPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::PlanPathPanelForm {
public:
    explicit PlanPathPanel(QWidget* parent = nullptr);

    // Text2(10..13) by their design index (0..9 null).
    std::array<QLineEdit*, 14> Text2{};
    std::array<QPushButton*, 2> Command32{};

    // The step number is given, never typed. The departments are read once.
    void load() override;

    // The design's handlers.
    void FillCombo10();
    void Combo10_Click();
    void MSFlexGrid4_Click();
    void Command33_Click();
    void Command35_Click();
    void Command34_Click();
    void Command32_Click(int index);
    void Command36_Click();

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
    // The department list's entry a step's department is, and the post list's
    // entry its post is, chosen (the department's posts listed by the choice).
    void chooseDepartment(const PlanStepDraft& d);
    // A new step goes at the end of the steps listed.
    void numberNewStep();
    void LoadPlanStepList();
    void bindBoxes();
    qint64 systemId() const;
    // The entry of Combo10 or Combo11 whose text the box holds (chosen, or typed
    // whole), else -1; the entry's code and name are its data.
    static int entryOf(const QComboBox* combo);

    platform::RecordGrid<BudgetPlanRouteStep> m_grid;
    shell::BoxBindings<PlanStepDraft> m_boxes;
    shell::StepListPanel<BudgetPlanRouteStep, PlanStepDraft> m_steps;
    QString m_postsOf; // the department whose posts Combo11 lists
    int m_addNumber = 0; // the number 新增 showed
};

} // namespace budget
