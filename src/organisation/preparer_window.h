#pragma once
// 非本部门报销单制单人设置: which posts may prepare reimbursement claims for
// other departments, and for which departments. Every change is confirmed and
// written at once. The preparer chosen in Combo1 is the record shown: the
// departments listed are its, and >>, << and 删除非本部门制单人 act on it.

#include "organisation/department_tree_loader.h"
#include "organisation/preparer_records.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_preparer_window.h"

#include <QWidget>

#include <memory>

class QTreeWidgetItem;

namespace organisation {

class Frm非本部门制单人设置 : public shell::SettingsForm, public Ui::PreparerForm {
public:
    explicit Frm非本部门制单人设置(QWidget* parent = nullptr);
    ~Frm非本部门制单人设置() override;

    // Centres the window, builds the department tree and lists the preparers.
    void onLoad() override;
    void InitDepartmentTree();
    // Appends the preparer posts to Combo1, each carrying its post code.
    void DataToCombo();
    void 添加岗位信息(const QString& key);

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void Combo1_Click();
    void Command1_Click(); // >>: give the chosen preparer a department
    void Command2_Click(); // <<: take a department away
    void Command3_Click(); // make the chosen post a preparer
    void Command4_Click(); // end the chosen post's preparer role
    void Command6_Click(); // 退出

    // The code an entry of Combo1 (post) or List1 (department) carries.
    QString comboCode(int index) const;
    QString listCode(int row) const;

private:
    void selectComboEntry(int index);
    void addComboEntry(const QString& text, const PreparerPost& post);
    void alreadyListed(const QString& text) const;
    // The codes of the departments List1 lists: as read, with the window's
    // own writes since.
    QStringList listedDepartments() const;
    // Another user came first: the tree, the preparers and the chosen
    // preparer's departments as stored now.
    void reloadPreparers();

    std::unique_ptr<DepartmentTreeLoader> m_loader;
    // The departments of the preparer shown, as read, with the window's own
    // writes since; List1 shows them.
    platform::RecordList<PreparerDepartment> m_departments;
    std::unique_ptr<platform::RecordListBox<PreparerDepartment>> m_departmentList;
    // The preparer whose departments List1 lists, as read.
    shell::EditorController<PreparerPost> m_preparer;
};

} // namespace organisation
