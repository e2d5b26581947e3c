#pragma once
// The budget plan window's fifth tab, 预算调整审批路径设置: the adjustment
// approval paths of the system shown, their steps and the department tree
// their posts are picked from. Its header repeats the system shown; a path
// belongs to the system by the code the window's context holds.

#include "budget/adjustment_records.h"
#include "budget/adjustment_step_records.h"
#include "budget/budget_plan_kit.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "shell/input_rules.h"
#include "shell/step_list_panel.h"
#include "ui_adjustment_paths_panel.h"

#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include <array>
#include <optional>

namespace budget {

// A path as the list holds it: as stored, and what the list shows of a row
// written since it was read (the amounts as typed; no 设置日期 on a new row).
struct ListedPath : AdjustmentPath {
    std::optional<QString> upperTyped;
    std::optional<QString> lowerTyped;
    bool setOnShown = true;
};

// A step as the list holds it: its 部门 cell shows the department box's
// text (code and name) once the step is written here, the name as read.
struct ListedStep : AdjustmentRouteStep {
    std::optional<QString> departmentTyped;
};

class AdjustmentPathsPanel : public shell::FollowingPanel<BudgetSystem>, public Ui::AdjustmentPathsPanelForm {
public:
    using Mode = shell::EditMode;

    explicit AdjustmentPathsPanel(QWidget* parent = nullptr);

    // Text2(14..17) by their design index (0..13 null).
    std::array<QLineEdit*, 18> Text2{};
    std::array<QLineEdit*, 5> Text7{};
    std::array<QLineEdit*, 2> Text8{};
    std::array<QPushButton*, 4> Command20{};
    std::array<QPushButton*, 2> Command21{};
    std::array<QPushButton*, 3> Command25{};

    enum { PathNo, PathCode, PathName, PathUpper, PathLower, PathCategory, PathSetOn, PathEnd, PathRemark, PathId };
    enum { StepNo, StepDepartment, StepPost, StepDepartmentCode, StepPostCode, StepId };

    // The category list filled.
    void load() override;

    void DataToCombo15();
    void FillGrid6();
    void MSFlexGrid6_Click();
    void Command19_Click();            // 调整科目类别设置
    void Command20_Click(int index);   // 新增 / 取消, 保存, 终止, 删除
    void MSFlexGrid5_Click();
    void Command25_Click(int index);   // 新增 / 取消, 保存, 删除 of a step
    void Command22_Click();            // drops the department tree down or up
    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView1_DblClick();

    Mode mode() const { return m_editor.mode(); }

protected:
    // The header shows the system (as it now stands after a write) and the
    // list its paths; with none shown the header and the lists are empty.
    void recordShown(const BudgetSystem& s) override;
    void recordAmended(const BudgetSystem& s) override;
    void noneShown() override;

private:
    void bindBoxes();
    void setUpEditor();
    // A bound's amount as the one number rule reads it for its column.
    static shell::ColumnNumber amountIn(const QString& text, const QString& column);
    // What 终止 and 删除 act on: the path shown, or while a new one is typed
    // the one shown before.
    std::optional<ListedPath> acting() const;
    void terminate();
    void emptySteps();
    // The steps of a stored path, as listed now.
    void loadSteps(const QString& pathCode);
    void setUpStepEditor();
    // The department box's text for a post: its department's node text, or
    // the department's name where the tree does not show it.
    QString departmentShown(const organisation::ApproverPost& post) const;
    // Selects the department's node in the tree, when it shows one.
    void selectInTree(const QString& departmentCode);
    // The step commands act on the steps of a stored path the path list
    // shows, never while a new path is typed.
    bool stepsOpen() const;
    bool canDeleteStep() const;
    void showStepCommands();

    platform::RecordGrid<ListedPath> m_grid;
    platform::RecordGrid<ListedStep> m_steps;
    organisation::DepartmentPostPicker m_picker;
    shell::BoxBindings<AdjustmentPathEdit> m_boxes;
    shell::EditorController<ListedPath, AdjustmentPathEdit> m_editor;
    shell::BoxBindings<organisation::ApproverPost> m_stepBoxes;
    shell::StepListPanel<ListedStep, organisation::ApproverPost> m_stepEditor;
    // The stored path whose steps are listed (empty: none).
    QString m_stepPath;
    // The system code the list was read for.
    QString m_listedCode;
    // Each department's live posts as last read, offered again when a step
    // of it is shown: a path's steps name few departments, shown at every
    // path clicked. A click on the department reads them again, and the
    // paths read again forget them all.
    QHash<QString, QList<organisation::PickedPost>> m_keptPosts;
    QList<organisation::PickedPost> postsOf(const QString& departmentCode);
    QList<organisation::PickedPost> postsOfShown(const QString& departmentCode);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::ListedPath, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::ListedStep, Q_RELOCATABLE_TYPE);
