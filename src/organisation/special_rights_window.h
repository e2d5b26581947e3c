#pragma once
// 专项权限设置: special review rights, type by type. A right is a department
// and a post picked from drop-downs floated over the grid's cells; the row
// is stored when its post is picked.

#include "organisation/department_tree_loader.h"
#include "shell/settings_form.h"

#include <QPoint>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace platform {
class FlexGrid;
class KeyedTree;
}

namespace organisation {

class frm专项权限设置 : public shell::SettingsForm {
public:
    // Columns of the rights grid.
    enum Column { ColSerial = 0, ColDepartment, ColPost, ColDepartmentCode, ColPostCode, ColId };

    static inline const QString kNormalCaption = QStringLiteral("新增专项");
    static inline const QString kNewTypeCaption = QStringLiteral("取消新增专项");

    explicit frm专项权限设置(QWidget* parent = nullptr);

    // Lists the types and loads the department tree; no type is chosen.
    void onLoad() override;

    void Combo1_Click();        // a type is chosen: its rights fill the grid
    void Command1_Click();      // enter or leave new-type mode
    void Command8_Click();      // 确定: choose the typed type
    void Command2_Click();      // 新增权限
    void MSFlexGrid1_Click();   // places the drop-down button on the current cell
    void MSFlexGrid1_Scroll();
    void Command5_Click();      // department drop-down
    void TreeView1_DblClick();  // picks a department for the current row
    void Command6_Click();      // post drop-down
    void DataTolist1();         // current posts of the selected department
    void List1_DblClick();      // picks a post and stores the row
    void Command7_Click();      // 删除
    void Command4_Click();      // 退出

    // Typing in the type box is taken only in new-type mode.
    bool typingAllowed() const;

    QLabel* Label1_0 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command8 = nullptr;
    QLabel* Label1_1 = nullptr;
    platform::FlexGrid* MSFlexGrid1 = nullptr;
    QToolButton* Command5 = nullptr;
    QToolButton* Command6 = nullptr;
    platform::KeyedTree* TreeView1 = nullptr;
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command4 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void hideDropDowns();
    void fitPostColumn();
    void setNewTypeMode(bool on);
    bool hasDataRows() const;
    bool currentRowIsData() const;
    // The current cell's rectangle in the window's coordinates.
    QRect currentCellInWindow() const;
    void placeDropDown(QToolButton* button, QWidget* popup);
    // Walks the tree in order, collapsing each node, up to the department's node.
    QTreeWidgetItem* findDepartmentCollapsing(const QString& key);

    DepartmentTreeLoader m_loader;
    bool m_centred = false;
    // The cell (row, column) the shown drop-down button sits on.
    QPoint m_dropDownCell{-1, -1};
};

} // namespace organisation
