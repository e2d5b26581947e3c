#include "budget/plan_path_panel.h"

#include "budget/budget_plan_kit.h"

namespace budget {

PlanPathPanel::PlanPathPanel(QWidget* parent) : shell::Panel(parent)
{
    setupUi(this);
    Text2[10] = Text2_10_;
    Text2[11] = Text2_11_;
    Text2[12] = Text2_12_;
    Text2[13] = Text2_13_;
    Command32 = {Command32_0_, Command32_1_};
    plan::setUpGrid(MSFlexGrid4,
                    QStringLiteral("<序|<环节序号|<部门名称         |<岗位名称      |<备注         |部门代号|岗位代号|ID   |"),
                    4);
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
}

void PlanPathPanel::load()
{
    Text5->setReadOnly(true);
}

void PlanPathPanel::showSystem(const QString& code, const QString& name, const QString& category,
                               const QString& type, bool parallel)
{
    Text2[13]->setText(code);
    Text2[12]->setText(name);
    Text2[11]->setText(category);
    Text2[10]->setText(type);
    Check2->setChecked(parallel);
    Text5->clear();
    Text6->clear();
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
}

void PlanPathPanel::join(QWidget* host, shell::PanelContext<BudgetSystem>& system)
{
    m_system = &system;
    shell::Panel::join(host, &system);
}

void PlanPathPanel::shownChanged()
{
    if (const std::optional<BudgetSystem>& s = m_system->shown()) {
        showSystem(s->code, s->name, s->categoryName, s->budgetType, s->parallelApproval);
    }
}

} // namespace budget
