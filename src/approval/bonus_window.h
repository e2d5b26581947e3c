#pragma once
// 奖金类审批流程设置: bonus approval flows (left: one grid row per submitting
// department, the departments panel with its check tree and the refusal
// panel) and the ordered approver steps of the selected flow (right: the
// step grid and the step editor with its department tree and post list).

#include "approval/bonus_records.h"
#include "shell/settings_form.h"
#include "ui_bonus_window.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

class QTreeWidgetItem;

namespace organisation {
class DepartmentTreeLoader;
}

namespace approval {

class frm奖金类审批流程设置 : public shell::SettingsForm, public Ui::BonusFlowForm {
public:
    // Flow grid and step grid columns.
    enum FlowColumn { FSerial = 0, FNumber, FDepartment, FId };
    enum StepColumn { SPosition = 0, SDepartment, SPost, SHolder, SId };
    // The step editor: Browse (新增 shown) saves onto the selected step, Add
    // (取消 shown) appends a step.
    enum class StepMode { Browse, Add };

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

    StepMode stepMode() const { return m_stepMode; }
    // The departments panel edits a new flow (true) or the flow editedFlow().
    bool panelForNewFlow() const { return m_panelNew; }
    const QString& editedFlow() const { return m_panelFlow; }
    // The flow a flow-grid row shows, by the ID the row carries.
    BonusFlow flowOfRow(int row) const;
    // The flow of the flow grid's current row (id 0 when none).
    BonusFlow currentFlow() const;
    // The keys of the check-tree nodes whose ticks were refused and wait for 确定.
    const QStringList& refusedNodes() const { return m_refused; }

    std::array<QLineEdit*, 3> Text1{};
    std::array<QToolButton*, 2> Command11{};
    std::array<QToolButton*, 2> Command8{};
    std::array<QLabel*, 9> Label1{};

private:
    void setStepMode(StepMode mode);
    void untickAll();
    void refuse(const QList<DepartmentClash>& clashes);
    QStringList tickedTexts() const;
    QTreeWidgetItem* firstNodeWithText(const QString& text) const;
    void selectFlow(const QString& number);
    void clearStepEditor();

    std::unique_ptr<organisation::DepartmentTreeLoader> m_trees;
    QList<BonusFlow> m_flows; // as last loaded, in grid order
    QHash<qint64, BonusStep> m_steps;
    StepMode m_stepMode = StepMode::Browse;
    bool m_panelNew = true;
    QString m_panelFlow;
    QStringList m_refused;
};

} // namespace approval
