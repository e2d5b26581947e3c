#pragma once
// The budget plan window's second tab, 预算体系明细科目设置: the items of the
// system shown, their fields and the order commands. Its header repeats the
// system shown. The items are the host's item set: this tab fills it,
// changes it only after a write succeeded, and publishes the item chosen.

#include "budget/budget_item_set.h"
#include "budget/budget_plan_kit.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "ui_budget_items_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <memory>

namespace budget {

class cmdlYSTX;

class BudgetItemsPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::BudgetItemsPanelForm {
public:
    explicit BudgetItemsPanel(QWidget* parent = nullptr);
    ~BudgetItemsPanel() override;

    // The host, the system the window shows, its data object and the item set.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& system, cmdlYSTX& data, ItemSet& items);

    // The subject and provided-data lists filled, by ID.
    void load() override;
    // Another user's change met: the items read again.
    void readAgain() override;

    // The header boxes Text2(0..3) and the item boxes Text3(0..1), by their
    // design index (others null).
    std::array<QLineEdit*, 4> Text2{};
    std::array<QLineEdit*, 2> Text3{};
    std::array<QPushButton*, 2> Command27{};

    enum { ItemNo, ItemCode, ItemName, ItemHasFormula, ItemSource, ItemDataCode, ItemDataName, ItemMonthly,
           ItemStart, ItemEnd, ItemRemark, ItemUnused, ItemId };

    // The live items of the system, by 序 (empty ones first); ends an insertion.
    void LoadItemList(qint64 system);
    void MSFlexGrid2_Click();
    // The item list's row `row` (from 1) becomes current and is chosen.
    void chooseRow(int row);
    // The rows of the item list and the current one (from 1, 0 for none).
    int itemRows() const;
    int currentItemRow() const;
    void Command12_Click(); // 新增 / 取消新增
    void Command10_Click(); // 确定
    void Command11_Click(); // 修改
    void Command8_Click();  // 删除项目
    void Command9_Click();  // 终止项目
    void Command41_Click(); // 会计科目浏览
    void Command26_Click(); // 插入一行 / 取消插入
    void Command27_Click(int index); // ↑, ↓ on screen
    void Command28_Click(); // 保存序号
    // A choice in a box of a pair (code and name) chooses its partner.
    void Combo3_Click();
    void Combo4_Click();
    void Combo7_Click();
    void Combo8_Click();

    // The item chosen, 0 for none.
    qint64 CurrentItemId() const;
    bool adding() const { return m_editor.adding(); }
    bool inserting() const { return m_inserting; }
    // The items on screen, the blank row of an insertion included.
    platform::RecordGrid<ListedItem>& grid() { return *m_grid; }

protected:
    // The header shows the system and its items are listed; the item fields
    // are emptied. With none shown the header and the list are empty too.
    void recordShown(const BudgetSystem& s) override;
    void noneShown() override;
    // A write changed the system: the header shows it as it now stands.
    void recordAmended(const BudgetSystem& s) override;

private:
    enum class Ending { Delete, Stop };

    void bindBoxes();
    void setUpEditor();
    void clearInputs();
    // The row the order commands act on: the item chosen, else the current row.
    int actingRow() const;
    void setInserting(bool on);
    void showButtons();
    void end(Ending how);
    // Every row from `from` on shows its position.
    void renumber(int from = 0);
    // Each row stands out by its own item's level again (after a move).
    void layOutLevels();
    void pair(QComboBox* chosen, QComboBox* partner);
    qint64 systemId() const;

    std::unique_ptr<platform::RecordGrid<ListedItem>> m_grid;
    shell::BoxBindings<BudgetItemEdit> m_boxes;
    using Box = shell::BoxBindings<BudgetItemEdit>::Box;
    shell::EditorController<ListedItem, BudgetItemEdit> m_editor;
    cmdlYSTX* m_data = nullptr;
    ItemSet* m_set = nullptr;
    bool m_inserting = false;
    Ending m_ending = Ending::Delete;
};

} // namespace budget
