#include "budget/plan_path_panel.h"

#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"
#include "shell/error_guard.h"

#include <QCheckBox>

namespace budget {

PlanPathPanel::PlanPathPanel(QWidget* parent) : shell::FollowingPanel<BudgetSystem>(parent)
{
    setupUi(this);
    Text2[10] = Text2_10_;
    Text2[11] = Text2_11_;
    Text2[12] = Text2_12_;
    Text2[13] = Text2_13_;
    Command32 = {Command32_0_, Command32_1_};
    shell::setUpGrid(MSFlexGrid4,
                     QStringLiteral("<序|<环节序号|<部门名称         |<岗位名称      |<备注         |部门代号|岗位代号|ID   |"),
                     {.hiddenColumns = 4, .wholeRows = true});
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
    connect(Check2, &QCheckBox::clicked, this, [this] { Check2_Click(); });
}

void PlanPathPanel::load()
{
    Text5->setReadOnly(true);
}

void PlanPathPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], s);
    Check2->setChecked(s.parallelApproval);
    clearInputs();
}

void PlanPathPanel::noneShown()
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], std::nullopt);
    Check2->setChecked(false);
    plan::emptyGrid(MSFlexGrid4);
    clearInputs();
}

void PlanPathPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], s);
    Check2->setChecked(s.parallelApproval);
}

void PlanPathPanel::Check2_Click()
{
    const std::optional<BudgetSystem>& shown = followed();
    if (!shown) {
        Check2->setChecked(false);
        return;
    }
    const BudgetSystem asRead = *shown;
    const bool parallel = Check2->isChecked();
    shell::Conflicts conflicts;
    // Another user changed the system: it is read again and shown as it now stands.
    conflicts.readAgain = [this] { context()->requestReadAgain(); };
    if (!shell::guarded([&] { context()->amend(BudgetSystemRecords::setParallelApproval(asRead, parallel)); },
                        plan::errorBox(), conflicts))
        Check2->setChecked(followed() && followed()->parallelApproval);
}

void PlanPathPanel::clearInputs()
{
    Text5->clear();
    Text6->clear();
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
}

} // namespace budget
