#pragma once
// 奖金类审批流程设置: bonus approval flows (left: one grid row per submitting
// department, the departments panel with its check tree and the refusal
// panel) and the ordered approver steps of the selected flow (right: the
// step grid and the step editor with its department tree and post list).

#include "approval/bonus_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "shell/step_list_panel.h"
#include "ui_bonus_window.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

class QTreeWidgetItem;

namespace approval {

// One row of the flow grid: a flow with one of its submitting departments
// (none on the single row of a flow without departments).
struct BonusFlowRow {
    BonusFlow flow;
    int ordinal = 0; // the flow's place in the list, shown as 序
    QString department;
    bool marked = false; // a row of the flow shown, in the chosen flow's colours
};

class frm奖金类审批流程设置 : public shell::SettingsForm, public Ui::BonusFlowForm {
public:
    // Flow grid and step grid columns.
    enum FlowColumn { FSerial = 0, FNumber, FDepartment, FId };
    enum StepColumn { SPosition = 0, SDepartment, SPost, SHolder, SId };
    // The step editor: Browse (新增 shown) saves onto the step shown, Add
    // (取消 shown) appends a step.
    using StepMode = shell::EditMode;

    explicit frm奖金类审批流程设置(QWidget* parent = nullptr);
    ~frm奖金类审批流程设置() override;

    static QString windowName() { return QStringLiteral("frm奖金类审批流程设置"); }

    void onLoad() override;
    void 刷新审批流程();
    void 刷新审批环节(const QString& flowNumber);
    void 员工列表(const QString& departmentCode);

    // Flows.
    void MSFlexGrid1_Click();
    void Command4_Click();  // 新增流程
    void Command7_Click();  // 编辑提交部门
    void TreeView2_NodeCheck(QTreeWidgetItem* node, bool checked);
    void Command12_Click(); // 确定 of the refusal panel
    void Command9_Click();  // 保存 of the departments panel
    void Command10_Click(); // 关闭 of the departments panel
    void Command5_Click();  // 删除流程
    void Command1_Click();  // 关闭

    // Steps.
    void MSFlexGrid2_Click();
    void Command11_Click(int index); // 0: department tree, 1: post list
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void List1_Click();
    void Command6_Click(); // 新增 / 取消
    void Command2_Click(); // 保存
    void Command3_Click(); // 删除
    void Command8_Click(int index); // 1: up, 0: down

    StepMode stepMode() const { return m_stepEditor.mode(); }
    // The flow shown: the one last clicked, whose rows are highlighted and
    // whose steps the right half shows and edits (id 0 when none).
    BonusFlow currentFlow() const;

    std::array<QLineEdit*, 3> Text1{};
    std::array<QToolButton*, 2> Command11{};
    std::array<QToolButton*, 2> Command8{};
    std::array<QLabel*, 9> Label1{};

private:
    void setUpFlowEditor();
    void bindStepBoxes();
    void setUpStepEditor();
    void showFlow(const BonusFlow& flow);
    // A step shown: its commands open.
    void showStep();
    void untickAll();
    void refuse(const QList<DepartmentClash>& clashes);
    QStringList tickedTexts() const;
    QTreeWidgetItem* firstNodeWithText(const QString& text) const;
    void selectFlow(const QString& number);
    void clearStepEditor();
    void reloadSteps();
    std::optional<int> moveRecords(int row, shell::StepDirection direction);

    platform::RecordGrid<BonusFlowRow> m_flows;
    platform::RecordGrid<BonusStep> m_steps;
    // The department tree (its nodes also in the check tree TreeView2) and
    // the department's posts with their current holders, each dropped down
    // above its box; the boxes may be typed into.
    organisation::DepartmentPostPicker m_picker;
    // The step's department and post (the picker's boxes) and its place.
    shell::BoxBindings<BonusStep> m_stepBoxes;
    shell::EditorController<BonusFlowRow> m_flowEditor;
    shell::StepListPanel<BonusStep> m_stepEditor;
    // The flow the departments panel edits, as read when it opened; none for a new flow.
    std::optional<BonusFlow> m_panelFlow;
    QStringList m_refused;
};

} // namespace approval

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(approval::BonusFlowRow, Q_RELOCATABLE_TYPE);
