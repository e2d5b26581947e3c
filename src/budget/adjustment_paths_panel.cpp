#include "budget/adjustment_paths_panel.h"

#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"

namespace budget {

AdjustmentPathsPanel::AdjustmentPathsPanel(QWidget* parent) : shell::FollowingPanel<BudgetSystem>(parent)
{
    setupUi(this);
    Text2[14] = Text2_14_;
    Text2[15] = Text2_15_;
    Text2[16] = Text2_16_;
    Text2[17] = Text2_17_;
    Text7 = {Text7_0_, Text7_1_, Text7_2_, Text7_3_, Text7_4_};
    Text8 = {Text8_0_, Text8_1_};
    Command20 = {Command20_0_, Command20_1_, Command20_2_, Command20_3_};
    Command21 = {Command21_0_, Command21_1_};
    Command25 = {Command25_0_, Command25_1_, Command25_2_};
    shell::setUpGrid(MSFlexGrid6,
                     QStringLiteral("序|路径编号|路径名称|利润调整额上限|利润调整额下限|调整科目类别|设置日期|终止日期|说明|"),
                     {.wholeRows = true});
    shell::setUpGrid(MSFlexGrid5, QStringLiteral("序|部门           |岗位         |||"),
                     {.hiddenColumns = 3, .wholeRows = true});
}

void AdjustmentPathsPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[14], Text2[15], Text2[16], Text2[17], s);
}

void AdjustmentPathsPanel::noneShown()
{
    plan::showHeader(Text2[14], Text2[15], Text2[16], Text2[17], std::nullopt);
    plan::emptyGrid(MSFlexGrid6);
    plan::emptyGrid(MSFlexGrid5);
}

} // namespace budget
