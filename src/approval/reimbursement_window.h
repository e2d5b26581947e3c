#pragma once
// 报销审批路径设置: reimbursement approval routes (the route list and the
// route editor above) and the ordered approver steps of the route loaded
// (the step frame below). Routes are chosen by department category,
// reimbursement category and amount band; each step names a department and
// one of its posts with a holder.

#include "approval/reimbursement_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "shell/step_list_panel.h"
#include "ui_reimbursement_window.h"

#include <QWidget>

#include <array>

class QTreeWidgetItem;

namespace approval {

class frm报销审批路径设置 : public shell::SettingsForm, public Ui::ReimbursementForm {
public:
    explicit frm报销审批路径设置(QWidget* parent = nullptr);
    ~frm报销审批路径设置() override;

    static QString windowName() { return QStringLiteral("frm报销审批路径设置"); }

    // Route side.
    void onLoad() override;
    void LoadDeptCategoryCombo();
    void LoadReimbCategoryCombo();
    void LoadRouteGrid();
    void MSFlexGrid1_Click();
    void comAdd_Click();
    void comSave_Click();
    void comDel_Click();
    void Command2_Click();

    // Step side.
    void LoadStepGrid();
    void MSFlexGrid2_Click();
    void comSAdd_Click();
    void comSSave_Click();
    void comSDel_Click();
    void Command1_Click();
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Option1_Click(int index);
    void Label2_Click();
    void Image1_Click();
    void txtUp_Click();
    void txtDown_Click();
    void MoveStep(bool down);

    // The modes by the names this window gives them: Edit (新增 shown) is the
    // editor's Browse, Add (取消 shown) its Add.
    struct Mode {
        static constexpr shell::EditMode Edit = shell::EditMode::Browse;
        static constexpr shell::EditMode Add = shell::EditMode::Add;
    };
    shell::EditMode routeMode() const { return m_routeEditor.mode(); }
    shell::EditMode stepMode() const { return m_stepEditor.mode(); }
    // The route whose steps the frame shows and takes new steps for (0: none).
    qint64 loadedRouteId() const { return m_routeId; }

    // Route grid columns; the last holds nothing visible (the id is row data).
    enum { RNo, RCode, RName, RCategory, RReimb, RLower, RUpper, RHead, RLevel, RRemark, RId };
    // Step grid columns.
    enum { SNo, SNumber, SLevel, SDepartment, SPost, SId };

    std::array<QLineEdit*, 5> Text1{};
    std::array<QLabel*, 13> Label1{};
    std::array<QRadioButton*, 2> Option1{};
    std::array<QFrame*, 2> Picture1{};
    QPushButton* txtUp = nullptr;
    QPushButton* txtDown = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const shell::WindowBoxes& boxes() const { return m_routeEditor.boxes(); }
    void bindRouteBoxes();
    void bindStepBoxes();
    void setUpRouteEditor();
    void setUpStepEditor();
    // No route in the editor: the step frame disabled, its grid and boxes empty.
    void clearStepSide();
    void clearStepGrid();
    void resetStepEditor();
    std::optional<int> moveRecords(const RouteStep& moved, int row, shell::StepDirection direction);
    void selectStepRow(int row);

    platform::RecordGrid<ReimbursementRoute> m_routes;
    platform::RecordGrid<RouteStep> m_steps;
    // The department tree dropped down under Text2 and the department's
    // posts with a holder in cobGW; the department chosen, from the step
    // shown or a tree pick, and its post are kept as data.
    organisation::DepartmentPostPicker m_picker;
    shell::BoxBindings<ReimbursementRoute> m_routeBoxes;
    shell::BoxBindings<RouteStep> m_stepBoxes;
    shell::EditorController<ReimbursementRoute> m_routeEditor;
    shell::StepListPanel<RouteStep> m_stepEditor;
    qint64 m_routeId = 0;
};

} // namespace approval
