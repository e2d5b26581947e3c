#pragma once
// The budget plan window's third tab, 编辑公式: the formula of the item
// chosen on the items tab, built with the keypad and the item list, and the
// profit formula of the system shown. Its header repeats the system shown.

#include "budget/budget_plan_kit.h"
#include "ui_formula_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class FormulaPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::FormulaPanelForm {
public:
    explicit FormulaPanel(QWidget* parent = nullptr);

    // Text2(4..9) by their design index (0..3 null).
    std::array<QLineEdit*, 10> Text2{};
    std::array<QPushButton*, 17> Command13{};
    std::array<QPushButton*, 2> Command29{};
    std::array<QPushButton*, 2> Command42{};
    std::array<QPushButton*, 2> Command43{};

    // The formula box locked, the keypad following the item chosen.
    void load() override;

    // The keypad and its companions are enabled while an item is chosen
    // (its code in Text2(8)).
    void RefreshFormulaKeypad();

    // The profit formula that goes with Text10's subject (the box's tag).
    const QString& profitFormula() const { return m_profitFormula; }
    void setProfitFormula(const QString& formula) { m_profitFormula = formula; }

protected:
    // The header shows the system, with its profit subject and formula; no
    // item is chosen and the formula box is empty. With none shown all is
    // empty, the item list too.
    void recordShown(const BudgetSystem& s) override;
    void noneShown() override;
    // A write changed the system: the header shows it as it now stands (an
    // expansion not yet stored stays).
    void recordAmended(const BudgetSystem& s) override;

private:
    void clearInputs();

    // Text10's tag: the expansion that goes with its subject.
    QString m_profitFormula;
};

} // namespace budget
