#pragma once
// The step path editor: an ordered route of department-and-post steps of one
// key, with a department tree (posts loaded on a department's first click),
// the step grid, edit boxes and add, save, delete, move and display-order
// commands. One class serves every route; what is stored where comes from the
// StepStore its member is built with. frmXZ文件默认流转路径设置 is the default
// routing path of a document kind.

#include "documents/routing_records.h"
#include "organisation/department_post_picker.h"
#include "platform/record_grid.h"
#include "shell/hand_over.h"
#include "shell/step_list_panel.h"
#include "ui_routing_editor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

namespace documents {

// Where a step path editor reads and writes its steps and its two flags.
struct StepStore {
    QString table; // the steps' table, whose 显示序号 holds a typed display order
    std::function<QList<RoutingStep>(const QString& key)> steps;
    std::function<RouteFlags(const QString& key)> flags;
    std::function<void(const QString& key, bool)> setMayEditRoute;
    std::function<void(const QString& key, bool)> setHeadApproval;
    // A write returns the step stored.
    // A numbered insert is checked against the steps as listed.
    std::function<RoutingStep(const QString& key, const RoutingStepDraft&, const QList<RoutingStep>& listed)> insert;
    std::function<QList<qint64>(const QString& key, const QList<RoutingStepDraft>&)> insertMany;
    std::function<RoutingStep(const QString& key, const RoutingStep& asRead, const RoutingStepDraft&)> update;
    std::function<void(const QString& key, const RoutingStep& asRead)> remove;
    std::function<void(const RoutingStep&, int, const RoutingStep&, int)> renumberPair;
    // The steps as read, each with its new display order.
    std::function<void(const QList<QPair<RoutingStep, double>>&)> saveDisplayOrders;
};

class StepPathEditor : public QDialog, public Ui::RoutingForm, public shell::HandOverDialog {
public:
    // Edit: 保存 updates the step shown ("新增"); Add: 保存 inserts a step
    // ("取消"); Selection: a single-level path's posts are ticked in the tree
    // for a multi-add ("选择"). Read from the editor, never stored apart.
    enum class State { Edit, Add, Selection };
    enum { ColNo = 0, ColDepartment = 1, ColPost = 2, ColStep = 3, ColReply = 4, ColOrder = 5, ColId = 6 };

    StepPathEditor(const QString& windowName, StepStore store, QWidget* parent = nullptr);
    ~StepPathEditor() override;

    // The opener's hand-over: key, mode ("0" multi-level, "1" single-level)
    // and heading; then the activation, once for this opening.
    void handOver(const shell::HandOver& handOver) override;
    // Reloads the tree, the grid and the flags.
    void activate();

    int 允许修改();

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView1_DblClick();
    void TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked);
    void Command10_Click();
    void MSFlexGrid2_Click();
    void Command6_Click(); // 新增 / 取消 / 选择
    void Command9_Click(); // 保存 / 取消
    void Command8_Click(); // 删除
    void Command32_Click(int index); // ↑ ↓
    void Command2_Click(); // 保存显示序号
    void Command1_Click(); // 关闭
    void Check1_Click();
    void Check3_Click();
    // Enter in the display-order cell editor; false (editor kept open) when
    // refused. Leaving the cell rounds it as an accepted Enter does.
    bool Text2_Validate();

    QString key() const { return m_key; }
    bool singleLevel() const { return m_steps.singleLevel(); }
    State state() const;
    // The step the boxes show as read; none in 新增 and selection.
    const std::optional<RoutingStep>& shown() const { return m_steps.shown(); }
    std::array<QLabel*, 5> Label1;
    std::array<QPushButton*, 2> Command32;

private:
    // The step list and its editor: Browse (Edit) and Add, and a
    // single-level path's selection of posts to add.
    class Editor : public shell::StepListPanel<RoutingStep, RoutingStepDraft> {
    public:
        using StepListPanel::StepListPanel;
        bool selecting() const { return m_selecting; }
        void startSelection()
        {
            m_selecting = true;
            forget();
        }
        void endSelection()
        {
            m_selecting = false;
            showMode();
        }

    private:
        bool m_selecting = false;
    };

    void showState();
    void fillGrid();
    void clearPost();
    // The display order of a step as its cell holds it: what its draft cannot show.
    void showInBoxes(const RoutingStep& step);
    // Shows the listed step with this ID as a click on its row does.
    void showStep(qint64 id);
    // The display-order cell of a row was left: a number above zero is
    // rounded to a whole number.
    void orderCellLeft(int row);
    // The display order a text stands for: a plain decimal number the column
    // holds (no exponent, "inf" or "nan"); none otherwise.
    std::optional<double> orderNumber(const QString& text) const;
    // "显示序号超出允许的范围！" for a number past what the column keeps; else empty.
    QString beyondOrderColumn(const QString& text) const;
    // What the user left in the display-order cell: a number, none, or the
    // text itself, which 保存显示序号 refuses at its row.
    QVariant orderValue(const QString& text) const;
    bool guardedHere(const std::function<void()>& fn);
    // A write: another user's change refills and shows the step again.
    bool guardedWrite(const std::function<void()>& fn);

    StepStore m_store;
    QString m_key;
    platform::RecordGrid<RoutingStep> m_grid;
    // The department tree with each department's posts and holders; the
    // read-only boxes Text13 and Text1 show the pick, its codes kept as data.
    organisation::DepartmentPostPicker m_picker;
    shell::BoxBindings<RoutingStepDraft> m_boxes;
    Editor m_steps;
};

// The StepStore of a document kind's default routing path.
StepStore documentRoutingStore();

class frmXZ文件默认流转路径设置 : public StepPathEditor {
public:
    explicit frmXZ文件默认流转路径设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frmXZ文件默认流转路径设置"); }
};

} // namespace documents
