#pragma once
// The budget plan window's fifth tab, 预算调整审批路径设置: the adjustment
// approval paths of the system shown, their steps and the department tree
// their posts are picked from. Its header repeats the system shown.

#include "budget/budget_system_records.h"
#include "shell/panel.h"
#include "ui_adjustment_paths_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class AdjustmentPathsPanel : public shell::Panel, public Ui::AdjustmentPathsPanelForm {
public:
    explicit AdjustmentPathsPanel(QWidget* parent = nullptr);

    // The host and the system the window shows.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system);

    // Text2(14..17) by their design index (0..13 null).
    std::array<QLineEdit*, 18> Text2{};
    std::array<QLineEdit*, 5> Text7{};
    std::array<QLineEdit*, 2> Text8{};
    std::array<QPushButton*, 4> Command20{};
    std::array<QPushButton*, 2> Command21{};
    std::array<QPushButton*, 3> Command25{};

    // The system shown, in the header: code, name, category, type.
    void showSystem(const QString& code, const QString& name, const QString& category, const QString& type);

    enum { PathNo, PathCode, PathName, PathUpper, PathLower, PathCategory, PathSetOn, PathEnd, PathRemark, PathId };
    enum { StepNo, StepDepartment, StepPost, StepDepartmentCode, StepPostCode, StepId };

protected:
    // A system chosen shows in the tab; with none (a new one being entered,
    // one deleted) the tab keeps what it shows and acts on nothing.
    void shownChanged() override;

private:
    shell::PanelContext<BudgetSystem>* m_system = nullptr;
};

} // namespace budget
