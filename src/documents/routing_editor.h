#pragma once
// The step path editor: an ordered route of department-and-post steps of one
// key, with a department tree (posts loaded on a department's first click),
// the step grid, edit boxes and add, save, delete, move and display-order
// commands. One class serves every route; what is stored where comes from the
// StepStore its member is built with. frmXZ文件默认流转路径设置 is the default
// routing path of a document kind.

#include "documents/document_type_window.h"
#include "documents/routing_records.h"
#include "ui_routing_editor.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

namespace organisation {
class DepartmentTreeLoader;
}

namespace documents {

// Where a step path editor reads and writes its steps and its two flags.
struct StepStore {
    std::function<QList<RoutingStep>(const QString& key)> steps;
    std::function<RouteFlags(const QString& key)> flags;
    std::function<void(const QString& key, bool)> setMayEditRoute;
    std::function<void(const QString& key, bool)> setHeadApproval;
    std::function<qint64(const QString& key, const RoutingStepDraft&)> insert;
    std::function<QList<qint64>(const QString& key, const QList<RoutingStepDraft>&)> insertMany;
    std::function<void(const RoutingStep& asRead, const RoutingStepDraft&)> update;
    std::function<void(const QString& key, const RoutingStep& asRead)> remove;
    std::function<void(const RoutingStep&, int, const RoutingStep&, int)> renumberPair;
    std::function<void(const QList<QPair<qint64, double>>&)> saveDisplayOrders;
};

class StepPathEditor : public QDialog, public Ui::RoutingForm {
public:
    enum class State { Edit, Add, Selection };
    enum { ColNo = 0, ColDepartment = 1, ColPost = 2, ColStep = 3, ColReply = 4, ColOrder = 5, ColId = 6 };

    StepPathEditor(const QString& windowName, StepStore store, QWidget* parent = nullptr);
    ~StepPathEditor() override;

    // The opener's hand-over: key, mode ("0" multi-level, "1" single-level)
    // and heading; then the activation, once for this opening.
    void handOver(const KindHandOver& handOver);
    // handOver, then shown modally; returns when closed.
    void showFor(const KindHandOver& handOver);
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
    // Enter in, or leaving, the display-order cell editor; false (editor kept
    // open) when refused.
    bool Text2_Validate();

    QString key() const { return m_key; }
    bool singleLevel() const { return m_singleLevel; }
    State state() const { return m_state; }
    std::array<QLabel*, 5> Label1;
    std::array<QPushButton*, 2> Command32;

    // The number a text counts as: its leading number, 0 when there is none.
    static double leadingNumber(const QString& text);

private:
    void setState(State state);
    void fillGrid();
    // The department and post boxes are read-only: their codes come with
    // the texts, from a step as read or from the tree's node keys.
    void showPost(const QString& departmentText, const QString& departmentCode, const QString& postText,
                  const QString& postCode);
    void showRow(int row);
    void selectStep(qint64 id);
    void placeTree();
    int dataRows() const;
    const RoutingStep* stepAt(int row) const;
    bool guardedHere(const std::function<void()>& fn);

    StepStore m_store;
    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    QString m_key;
    bool m_singleLevel = false;
    State m_state = State::Edit;
    QList<RoutingStep> m_steps; // the grid's data rows as read
    int m_clickedRow = -1;
    QString m_departmentCode; // behind Text13
    QString m_postCode;       // behind Text1
    bool m_settingFlags = false;
};

// The StepStore of a document kind's default routing path.
StepStore documentRoutingStore();

class frmXZ文件默认流转路径设置 : public StepPathEditor {
public:
    explicit frmXZ文件默认流转路径设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frmXZ文件默认流转路径设置"); }
};

} // namespace documents
