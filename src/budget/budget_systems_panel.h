#pragma once
// The budget plan window's first tab, 预算体系设置: the budget systems, the
// fields of the system shown and the commands that add, change, end and
// delete a system; the copy panel lies over the list. A system clicked in
// the list is the one the whole window shows: the tab's editor holds it and
// publishes it to the host's context, also as a write leaves it; 新增 and
// 删除体系 leave none shown.

#include "budget/budget_system_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/panel.h"
#include "ui_budget_systems_panel.h"

#include <QLineEdit>
#include <QString>

#include <array>
#include <optional>

namespace budget {

class cmdlYSTX;

// A system as the list holds it: the row as stored (what a write checks
// against) and, once 终止体系 wrote it, the end date as the user typed it.
struct ListedSystem : BudgetSystem {
    std::optional<QString> endTyped;
};

class BudgetSystemsPanel : public shell::Panel, public Ui::BudgetSystemsPanelForm {
public:
    explicit BudgetSystemsPanel(QWidget* parent = nullptr);

    // Text1(0..10) by their design index (5 null).
    std::array<QLineEdit*, 11> Text1{};

    // The host, the system it shows and its data object.
    void join(QWidget* host, shell::PanelContext<BudgetSystem>& shown, cmdlYSTX& data);

    // The live systems listed and the category lists filled.
    void load() override;
    // Another tab's write met another user's change: the list read again and
    // the system shown again as it now stands (or none).
    void readAgain() override;

    void LoadSystemList(bool showAll);
    void MSFlexGrid1_Click();
    void Check1_Click();
    void Command1_Click(); // 新增 / 取消新增
    void Command2_Click(); // 修改
    void Command3_Click(); // 确定
    void Command4_Click(); // 终止体系
    void Command5_Click(); // 删除体系
    void Command16_Click(); // 复制体系: the copy panel, with a system shown
    void Command17_Click(); // 确定: the shown system copied into a new one
    void Command18_Click(); // 取消

    // The system the tab shows, whose ID every tab acts on; 0 for none
    // (nothing chosen, or a new one being entered).
    qint64 CurrentSystemId() const;
    bool adding() const { return m_editor.adding(); }

    enum { SysNo, SysCode, SysName, SysPlanWord, SysCategory, SysType, SysControl, SysStart, SysEnd, SysRemark,
           SysProfitFormula, SysProfitSubject, SysParallel, SysId };

private:
    void bindBoxes();
    void setUpEditor();
    void clearFields();
    // The category chosen in Combo1, by its code; a typed name takes the
    // first category of that name, any other text none.
    QString categoryChosen(const QString& text) const;
    ListedSystem listed(const BudgetSystem& stored) const;
    // The copy panel shown or hidden: it takes the foot of the list's frame
    // and the list gives it that room, so no system is covered.
    void showCopyPanel(bool shown);

    platform::RecordGrid<ListedSystem> m_grid;
    shell::BoxBindings<BudgetSystemEdit> m_boxes;
    shell::EditorController<ListedSystem, BudgetSystemEdit> m_editor;
    cmdlYSTX* m_data = nullptr;
    // The list's height while the copy panel is hidden.
    int m_listHeight = 0;
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::ListedSystem, Q_RELOCATABLE_TYPE);
