#include "budget/plan_path_panel.h"

namespace budget {

PlanPathPanel::PlanPathPanel(QWidget* parent) : plan::SystemTab(parent)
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

void PlanPathPanel::systemChosen(const BudgetSystem& s)
{
    plan::showHeader(Text2[13], Text2[12], Text2[11], Text2[10], s);
    Check2->setChecked(s.parallelApproval);
    Text5->clear();
    Text6->clear();
    Combo10->setCurrentIndex(-1);
    Combo11->setCurrentIndex(-1);
}

} // namespace budget
