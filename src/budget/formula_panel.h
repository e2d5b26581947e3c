#pragma once
// The budget plan window's third tab, 编辑公式: the formula of the item
// chosen on the items tab, built with the keypad and the item list, and the
// profit formula of the system shown. Its header repeats the system shown.

#include "budget/budget_item_set.h"
#include "budget/budget_plan_kit.h"
#include "budget/formula_rules.h"
#include "platform/record_grid.h"
#include "shell/window_boxes.h"
#include "ui_formula_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace budget {

class FormulaPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::FormulaPanelForm {
public:
    explicit FormulaPanel(QWidget* parent = nullptr);

    // The host, the system the window shows and the items of the items tab:
    // its list in the order last loaded or added to, and the item chosen.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system, ItemSet& items);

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

    void Command13_Click(int index); // keypad
    void Command14_Click();          // back
    void Command15_Click();          // del
    void Command29_Click(int index); // "←", "→"
    // A click in the box: the unit around the caret is selected.
    void Text4_Click();
    // A click on an item of the list puts a reference to its row in.
    void MSFlexGrid3_Click(int row);
    // Text9's Enter and "↑"/"↓" go to an item of the items tab by its row.
    struct ItemRows {
        std::function<int()> count;
        std::function<int()> current; // 0 for none
        std::function<void(int)> choose;
    };
    void navigateWith(ItemRows rows) { m_rows = std::move(rows); }
    void Text9_Enter();
    void Command42_Click(int index);
    // 解析计算公式: the formula of Text10's item (or the box's) expanded and
    // written with the code as the system's profit formula; 查看计算公式:
    // the expansion into the box.
    void Command43_Click(int index);
    void Command30_Click(); // 清除公式: the box only, nothing stored
    // 保存公式: the formula checked, then stored trimmed as the chosen
    // item's one formula (none chosen: checked only).
    void Command31_Click();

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
    bool eventFilter(QObject* watched, QEvent* event) override;
    void clearInputs();
    FormulaEdit boxState() const;
    void showState(const FormulaEdit& e);
    // The item chosen: its code, its name as listed and its formula.
    void showChosen();
    // An item's row in the list references are taken from (0: not listed).
    int formulaRow(qint64 item) const;

    // Notices and a failure's description alone, titled "系统提示".
    shell::WindowBoxes m_boxes = shell::WindowBoxes::prompts(shell::ErrorBox::descriptionOnly(shell::promptTitle()));
    std::unique_ptr<platform::RecordGrid<FormulaListRow>> m_grid;
    ItemSet* m_items = nullptr;
    ItemRows m_rows;
    // The item whose code and name Text2(8) and Text2(9) show.
    qint64 m_itemShown = 0;
    // Its formula as read (none: no row, or a Null one), which 保存公式
    // finds still stored or writes nothing.
    std::optional<QString> m_formulaAsRead;

    // Text10's tag: the expansion that goes with its subject.
    QString m_profitFormula;
};

} // namespace budget
