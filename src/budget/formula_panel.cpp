#include "budget/formula_panel.h"

#include "budget/budget_plan_kit.h"
#include "shell/window_kit.h"

namespace budget {

FormulaPanel::FormulaPanel(QWidget* parent) : shell::FollowingPanel<BudgetSystem>(parent)
{
    setupUi(this);
    Text2 = {nullptr, nullptr, nullptr, nullptr, Text2_4_, Text2_5_, Text2_6_, Text2_7_, Text2_8_, Text2_9_};
    Command13 = {Command13_0_,  Command13_1_,  Command13_2_,  Command13_3_,  Command13_4_,  Command13_5_,
                 Command13_6_,  Command13_7_,  Command13_8_,  Command13_9_,  Command13_10_, Command13_11_,
                 Command13_12_, Command13_13_, Command13_14_, Command13_15_, Command13_16_};
    Command29 = {Command29_0_, Command29_1_};
    Command42 = {Command42_0_, Command42_1_};
    Command43 = {Command43_0_, Command43_1_};
    shell::setUpGrid(MSFlexGrid3, QStringLiteral("<序|<科目代码       |<科目名称             |    "),
                     {.hiddenColumns = 1, .wholeRows = true});
}

void FormulaPanel::load()
{
    // The formula is built with the keypad and the list only; the box still
    // takes clicks and shows the caret.
    Text4->setReadOnly(true);
    Text4->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    RefreshFormulaKeypad();
}

void FormulaPanel::recordShown(const BudgetSystem& s)
{
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], s);
    Text10->setText(s.profitSubject);
    m_profitFormula = s.profitFormula;
    clearInputs();
}

void FormulaPanel::noneShown()
{
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], std::nullopt);
    Text10->clear();
    m_profitFormula.clear();
    plan::emptyGrid(MSFlexGrid3);
    clearInputs();
}

void FormulaPanel::recordAmended(const BudgetSystem& s)
{
    plan::showHeader(Text2[7], Text2[6], Text2[5], Text2[4], s);
}

void FormulaPanel::clearInputs()
{
    Text2[8]->clear();
    Text2[9]->clear();
    Text4->clear();
    RefreshFormulaKeypad();
}

void FormulaPanel::RefreshFormulaKeypad()
{
    const bool chosen = !Text2[8]->text().isEmpty();
    for (QPushButton* b : Command13)
        b->setEnabled(chosen);
    for (QPushButton* b : {Command14, Command15, Command29[0], Command29[1], Command30, Command31})
        b->setEnabled(chosen);
}

} // namespace budget
