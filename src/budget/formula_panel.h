#pragma once
// The budget plan window's third tab, 编辑公式: the formula of the item
// chosen on the items tab, built with the keypad and the item list, and the
// profit formula of the system shown. Its header repeats the system shown.

#include "budget/budget_system_records.h"
#include "shell/panel.h"
#include "ui_formula_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>

namespace budget {

class FormulaPanel : public shell::Panel, public Ui::FormulaPanelForm {
public:
    explicit FormulaPanel(QWidget* parent = nullptr);

    // The host and the system the window shows.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system);

    // Text2(4..9) by their design index (0..3 null).
    std::array<QLineEdit*, 10> Text2{};
    std::array<QPushButton*, 17> Command13{};
    std::array<QPushButton*, 2> Command29{};
    std::array<QPushButton*, 2> Command42{};
    std::array<QPushButton*, 2> Command43{};

    // The formula box locked, the keypad following the item chosen.
    void load() override;

    // The system shown: the header, no item chosen, an empty formula, and
    // the system's profit subject and formula.
    void showSystem(const QString& code, const QString& name, const QString& category, const QString& type,
                    const QString& profitSubject, const QString& profitFormula);

    // The keypad and its companions are enabled while an item is chosen
    // (its code in Text2(8)).
    void RefreshFormulaKeypad();

    // The profit formula that goes with Text10's subject (the box's tag).
    const QString& profitFormula() const { return m_profitFormula; }
    void setProfitFormula(const QString& formula) { m_profitFormula = formula; }

protected:
    // A system chosen shows in the tab; with none (a new one being entered,
    // one deleted) the tab keeps what it shows and acts on nothing.
    void shownChanged() override;

private:
    shell::PanelContext<BudgetSystem>* m_system = nullptr;
    QString m_profitFormula;
};

} // namespace budget
