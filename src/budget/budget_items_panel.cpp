#include "budget/budget_items_panel.h"

#include "budget/budget_data.h"
#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"

namespace budget {

BudgetItemsPanel::BudgetItemsPanel(QWidget* parent) : shell::FollowingPanel<BudgetSystem>(parent)
{
    setupUi(this);
    Text2 = {Text2_0_, Text2_1_, Text2_2_, Text2_3_};
    Text3 = {Text3_0_, Text3_1_};
    Command27 = {Command27_0_, Command27_1_};
    shell::setUpGrid(MSFlexGrid2,
                     QStringLiteral("<序|<科目代码|<科目名称|<有公式|<数据来源|<数据代号|<数据名称|<月度预算|<起始日期|"
                                    "<终止日期|<备注|<ID|"),
                     {.hiddenColumns = 2, .wholeRows = true});
    for (QComboBox* c : {Combo5, Combo6, Combo9})
        c->setCurrentIndex(-1);
}

void BudgetItemsPanel::load()
{
    // Entry i of a code list and of its name list are one row's.
    const QString subjects = QStringLiteral("财务科目");
    const QString provided = QStringLiteral("数据提供");
    const QString id = QStringLiteral("ID");
    m_data->FillComboBoxFromSQL(Combo3, subjects, QStringLiteral("科目代号"), id);
    m_data->FillComboBoxFromSQL(Combo4, subjects, QStringLiteral("科目名称"), id);
    m_data->FillComboBoxFromSQL(Combo7, provided, QStringLiteral("提供数据编号"), id);
    m_data->FillComboBoxFromSQL(Combo8, provided, QStringLiteral("提供数据名称"), id);
    for (QComboBox* c : {Combo3, Combo4, Combo7, Combo8})
        c->setCurrentIndex(-1);
}

void BudgetItemsPanel::join(QWidget* host, shell::PanelContext<BudgetSystem>& system, cmdlYSTX& data)
{
    m_data = &data;
    shell::FollowingPanel<BudgetSystem>::join(host, system);
}

void BudgetItemsPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], s);
    clearInputs();
}

void BudgetItemsPanel::noneShown()
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], std::nullopt);
    plan::emptyGrid(MSFlexGrid2);
    clearInputs();
}

void BudgetItemsPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[0], Text2[1], Text2[2], Text2[3], s);
}

void BudgetItemsPanel::clearInputs()
{
    Text3[0]->clear();
    Text3[1]->clear();
    for (QComboBox* c : {Combo3, Combo4, Combo5, Combo6, Combo7, Combo8, Combo9})
        c->setCurrentIndex(-1);
}

} // namespace budget
