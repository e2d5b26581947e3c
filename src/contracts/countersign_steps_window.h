#pragma once
// 合同会签路径详细设置: the steps of one countersign path, the step path
// family's contract member. Departments come from a tree without posts, the
// post from the department's live posts (Combo5); a step carries a decision
// right; in a step-by-step path the numbers follow the grid positions, a
// single-level path shows and adds 0.

#include "contracts/countersign_step_records.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "shell/hand_over.h"
#include "ui_countersign_steps_window.h"

#include <QDialog>

#include <array>
#include <memory>

namespace organisation {
class DepartmentTreeLoader;
}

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
    bool singleLevel() const { return m_singleLevel; }
    Mode mode() const { return m_editor.mode(); }
    const std::optional<CountersignStep>& shown() const { return m_editor.shown(); }
    // The codes a save writes: kept as data where the window put the text
    // in, else the first word of what the user typed.
    QString departmentCode() const;
    QString postCode() const;

    std::array<QPushButton*, 2> Command32;

private:
    void load();
    void fillGrid();
    void showFilled();
    void startAdding();
    void clearBoxes();
    void showStep(const CountersignStep& s);
    void showDepartment(const QString& text, const QString& code);
    void showPost(const QString& text, const QString& code);
    std::optional<CountersignStepDraft> read() const;
    int addStepNumber() const;
    int shownStepNumber() const;

    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    bool m_loaded = false;
    QString m_key;
    bool m_singleLevel = false;
    platform::RecordGrid<CountersignStep> m_grid;
    shell::EditorController<CountersignStep, CountersignStepDraft> m_editor;
    QString m_departmentText, m_departmentCode; // Text13 as the window filled it
    QString m_postText, m_postCode;             // Combo5's text as the window filled it
};

} // namespace contracts
