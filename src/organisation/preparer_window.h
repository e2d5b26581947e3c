#pragma once
// 非本部门报销单制单人设置: which posts may prepare reimbursement claims for
// other departments, and for which departments. Every change is confirmed and
// written at once.

#include "organisation/department_tree_loader.h"
#include "shell/settings_form.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidgetItem;

namespace platform {
class KeyedTree;
}

namespace organisation {

class Frm非本部门制单人设置 : public shell::SettingsForm {
public:
    explicit Frm非本部门制单人设置(QWidget* parent = nullptr);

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

    platform::KeyedTree* TreeView1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command6 = nullptr;

protected:

private:
    void selectComboEntry(int index);

    DepartmentTreeLoader m_loader;
};

} // namespace organisation
