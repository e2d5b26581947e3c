#pragma once
// 合同会签路径详细设置: the steps of one countersign path, the step path
// family's contract member. Departments come from a tree without posts, the
// post from the department's live posts (Combo5); a step carries a decision
// right; in a step-by-step path the numbers follow the grid positions, a
// single-level path shows and adds 0.

#include "contracts/countersign_step_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/hand_over.h"
#include "shell/step_list_panel.h"
#include "ui_countersign_steps_window.h"

#include <QDialog>

#include <array>

namespace contracts {

class frm合同会签路径详细设置 : public QDialog, public Ui::CountersignStepsForm, public shell::HandOverDialog {
public:
    // Browse: the step shown is edited, 保存 updates it ("新增"); Add: 保存
    // adds a step ("取消").
    using Mode = shell::EditMode;
    enum { ColNo = 0, ColDepartment = 1, ColPost = 2, ColDecision = 3, ColStep = 4, ColId = 5 };

    explicit frm合同会签路径详细设置(QWidget* parent = nullptr);
    ~frm合同会签路径详细设置() override;
    static QString windowName() { return QStringLiteral("frm合同会签路径详细设置"); }

    // The opener's hand-over: the path's code as key, mode "单级" or "逐级",
    // the heading; then the activation, once for this opening.
    void handOver(const shell::HandOver& handOver) override;
    // Fills the grid and shows its last step, or enters add mode.
    void activate();

    void Command10_Click();
    void TreeView1_DblClick();
    void Text13_Change();
    void MSFlexGrid2_Click();
    void Command6_Click(); // 新增 / 取消
    void Command9_Click(); // 保存
    void Command8_Click(); // 删除
    void Command32_Click(int index); // ↑ ↓

    QString key() const { return m_key; }
    bool singleLevel() const { return m_steps.singleLevel(); }
    Mode mode() const { return m_steps.mode(); }
    const std::optional<CountersignStep>& shown() const { return m_steps.shown(); }
    // The codes a save writes: kept as data where the window put the text
    // in, else the first word of what the user typed.
    QString departmentCode() const { return m_picker.departmentCode(); }
    QString postCode() const { return m_picker.postCode(); }

    std::array<QPushButton*, 2> Command32;

private:
    void load();
    void fillGrid();
    void showFilled();
    void startAdding();
    int addStepNumber() const;
    int shownStepNumber() const;

    bool m_loaded = false;
    QString m_key;
    platform::RecordGrid<CountersignStep> m_grid;
    // The department tree without posts (Text13 may be typed into) and the
    // department's live posts in Combo5, whose text may be typed too.
    organisation::DepartmentPostPicker m_picker;
    shell::BoxBindings<CountersignStepDraft> m_boxes;
    shell::StepListPanel<CountersignStep, CountersignStepDraft> m_steps;
};

} // namespace contracts
