#pragma once
// The budget plan window's fourth tab, 计划审批路径设置: the approval steps of
// the plans of the system shown and whether they approve in parallel. Its
// header repeats the system shown.

#include "budget/budget_system_records.h"
#include "shell/panel.h"
#include "ui_plan_path_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class PlanPathPanel : public shell::Panel, public Ui::PlanPathPanelForm {
public:
    explicit PlanPathPanel(QWidget* parent = nullptr);

    // The host and the system the window shows.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system);

    // Text2(10..13) by their design index (0..9 null).
    std::array<QLineEdit*, 14> Text2{};
    std::array<QPushButton*, 2> Command32{};

    // The step number is given, never typed.
    void load() override;

    // The system shown: the header, its parallel approval, the step fields
    // emptied.
    void showSystem(const QString& code, const QString& name, const QString& category, const QString& type,
                    bool parallel);

    enum { StepNo, StepNumber, StepDepartment, StepPost, StepRemark, StepDepartmentCode, StepPostCode, StepUnused,
           StepId };

protected:
    // A system chosen shows in the tab; with none (a new one being entered,
    // one deleted) the tab keeps what it shows and acts on nothing.
    void shownChanged() override;

private:
    shell::PanelContext<BudgetSystem>* m_system = nullptr;
};

} // namespace budget
