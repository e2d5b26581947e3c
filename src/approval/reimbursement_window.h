#pragma once
// 报销审批路径设置: reimbursement approval routes (the route list and the
// route editor above) and the ordered approver steps of the route loaded
// (the step frame below). Routes are chosen by department category,
// reimbursement category and amount band; each step names a department and
// one of its posts with a holder.

#include "approval/reimbursement_records.h"
#include "organisation/department_tree_loader.h"
#include "shell/settings_form.h"
#include "ui_reimbursement_window.h"

#include <QHash>
#include <QWidget>

#include <array>
#include <memory>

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
    void LoadPostCombo(const QString& departmentCode);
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

    enum class Mode { Edit, Add }; // 新增 shown / 取消 shown
    Mode routeMode() const { return m_routeMode; }
    Mode stepMode() const { return m_stepMode; }
    // The route whose steps the frame shows and takes new steps for (0: none).
    qint64 loadedRouteId() const { return m_routeId; }
    // The department the step editor holds (code; empty when none).
    QString stepDepartmentCode() const { return m_departmentCode; }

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
    void setRouteMode(Mode mode);
    void setStepMode(Mode mode);
    qint64 currentRouteId() const;
    bool routeRowCurrent() const;
    void writeRouteRow(int row, const ReimbursementRoute& r);
    void fitRouteColumns(int row);
    void clearStepGrid();
    void resetStepEditor();
    void showRoute(const ReimbursementRoute& r);
    ReimbursementRoute routeFromEditor() const;
    void chooseDepartment(const QString& code, const QString& text);
    void placeTree();
    bool stepRowCurrent() const;
    void writeStepRow(int row, qint64 id, const ReimbursementRecords::StepInput& s);
    void selectStepRow(int row);

    std::unique_ptr<organisation::DepartmentTreeLoader> m_loader;
    Mode m_routeMode = Mode::Edit;
    Mode m_stepMode = Mode::Edit;
    qint64 m_routeId = 0;
    QString m_departmentCode;
    // Rows as this window last read or wrote them, by id: what a save or a
    // delete checks the stored row against.
    QHash<qint64, ReimbursementRoute> m_routesRead;
    QHash<qint64, ReimbursementRecords::StepInput> m_stepsRead;
};

} // namespace approval
