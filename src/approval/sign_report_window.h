#pragma once
// 签报流程设置: the approval flows of each sign-report type (the grid and the
// header editor) and, for the selected flow, its approver posts in order
// (the two-list step picker). Headers are saved by 存盘; steps are added and
// removed at once, and a new order is written by OK.

#include "approval/sign_report_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_sign_report_window.h"

#include <QWidget>

#include <optional>

class QListWidgetItem;
class QTreeWidgetItem;

namespace approval {

// A step as List2 lists it: the step as read or added, and whether its entry
// still shows the post as List1 offered it (a step just added, until it moves).
struct ListedStep {
    FlowStep step;
    bool asOffered = false;
};

class frm签报流程设置 : public shell::SettingsForm, public Ui::SignReportForm {
public:
    // NoType: the window just opened. Browsing: a type's flows listed, none
    // selected. New: a flow being typed; 存盘 inserts it. Editing: a listed
    // flow shown, its steps in the picker. SavedNew: a flow just inserted,
    // 存盘 updates it; its steps wait for a click on its row.
    using Mode = shell::EditorState;

    // Grid columns.
    enum Column { ColSerial = 0, ColFlow, ColCategory, ColSetDate, ColEndDate, ColHeadApproval, ColId };

    explicit frm签报流程设置(QWidget* parent = nullptr);
    ~frm签报流程设置() override;

    void onLoad() override;
    void 部门类别类别();
    void 添加岗位信息(const QString& key);

    void Combo1_Click();
    void MSFlexGrid1_Click();
    void Command7_Click(); // 新增 / 取消
    void Command6_Click(); // 存盘
    void Command8_Click(); // 终止
    void Command9_Click(); // 删除
    void Command5_Click(); // 关闭

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Command1_Click(); // →
    void Command2_Click(); // ←
    void Command3_Click(); // ↑
    void Command4_Click(); // ↓
    void Command10_Click(); // OK
    void LoadChosenSteps();

    Mode mode() const { return m_editor.state(); }
    // The flow a grid row shows; id 0 for no data row.
    SignReportFlow flowOfRow(int row) const;
    // The post an entry of List1 offers.
    static StepPost postOf(const QListWidgetItem* item);
    // The steps of the flow shown, in List2's order; the one selected there.
    const platform::RecordList<ListedStep>& steps() const { return m_steps; }
    const ListedStep* chosenStep() const { return m_stepBox.selected(); }

private:
    void bindBoxes();
    void clearPicker();
    void disableOkWhenNoStep();
    void resetToBrowsing();
    void enterNewMode(bool fromCommand);
    void widen(int row = -1);
    QString categoryText(const QString& code) const;
    QString shownCode() const;
    void moveStep(int from, int to);
    void reloadType();

    // The type whose flows are listed (new flows and steps carry it).
    QString m_type;
    platform::RecordGrid<SignReportFlow> m_grid;
    // The department tree and, for the department clicked, its live posts
    // in List1, where → takes the one selected.
    organisation::DepartmentPostPicker m_picker;
    // The flow's steps, each one entry of List2; a move changes only the
    // list until OK writes the order.
    platform::RecordList<ListedStep> m_steps;
    platform::RecordListBox<ListedStep> m_stepBox;
    shell::BoxBindings<SignReportFlow> m_boxes;
    shell::EditorController<SignReportFlow> m_editor;
};

} // namespace approval
