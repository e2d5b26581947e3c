#pragma once
// The budget plan window's second tab, 预算体系明细科目设置: the items of the
// system shown, their fields and the order commands. Its header repeats the
// system shown.

#include "budget/budget_plan_kit.h"
#include "ui_budget_items_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace budget {

class cmdlYSTX;

class BudgetItemsPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::BudgetItemsPanelForm {
public:
    explicit BudgetItemsPanel(QWidget* parent = nullptr);

    // The host, the system the window shows and its data object.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system, cmdlYSTX& data);

    // The subject and provided-data lists filled, by ID.
    void load() override;

    // The header boxes Text2(0..3) and the item boxes Text3(0..1), by their
    // design index (others null).
    std::array<QLineEdit*, 4> Text2{};
    std::array<QLineEdit*, 2> Text3{};
    std::array<QPushButton*, 2> Command27{};

    enum { ItemNo, ItemCode, ItemName, ItemHasFormula, ItemSource, ItemDataCode, ItemDataName, ItemMonthly,
           ItemStart, ItemEnd, ItemRemark, ItemUnused, ItemId };

protected:
    // The header shows the system, the item fields are emptied; with none
    // shown the header and the list are empty too.
    void recordShown(const BudgetSystem& s) override;
    void noneShown() override;
    // A write changed the system: the header shows it as it now stands.
    void recordAmended(const BudgetSystem& s) override;

private:
    void clearInputs();

private:
    cmdlYSTX* m_data = nullptr;
};

} // namespace budget
