#include "budget/budget_systems_panel.h"

#include "budget/budget_plan_kit.h"

namespace budget {

BudgetSystemsPanel::BudgetSystemsPanel(QWidget* parent) : shell::Panel(parent)
{
    setupUi(this);
    Text1 = {Text1_0_, Text1_1_, Text1_2_, Text1_3_, Text1_4_, nullptr, Text1_6_, Text1_7_, Text1_8_, Text1_9_,
             Text1_10_};
    plan::setUpGrid(MSFlexGrid1,
                    QStringLiteral("<序 |<体系编号  |<体系名称         |<预算计划字       |<部门类别    |<预算类别   "
                                   "|预算控制 |<启用日期   |<终止日期  |<备注                   ||||"),
                    2);
    Combo1->setCurrentIndex(-1);
    Combo2->setCurrentIndex(-1);
    Combo12->setCurrentIndex(-1);
}

} // namespace budget
