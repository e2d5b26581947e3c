#pragma once
// 专项权限设置: special review rights, type by type. A right is a department
// and a post picked from the drop-downs of the grid's cells; the row is
// stored when its post is picked. A stored row's code cells carry, as their
// keys, the codes as stored: a save or delete expects the row still to hold
// them.

#include "organisation/department_tree_loader.h"
#include "organisation/special_right_records.h"
#include "shell/error_guard.h"
#include "shell/settings_form.h"
#include "ui_special_rights_window.h"

#include <QWidget>

#include <optional>

namespace organisation {

class frm专项权限设置 : public shell::SettingsForm, public Ui::SpecialRightsForm {
public:
    // Columns of the rights grid.
    enum Column { ColSerial = 0, ColDepartment, ColPost, ColDepartmentCode, ColPostCode, ColId };

    // Choosing a stored type, or typing a new one.
    enum class Mode { Normal, NewType };

    static inline const QString kNormalCaption = QStringLiteral("新增专项");
    static inline const QString kNewTypeCaption = QStringLiteral("取消新增专项");

    explicit frm专项权限设置(QWidget* parent = nullptr);

    // Lists the types and loads the department tree; no type is chosen.
    void onLoad() override;

    void Combo1_Click();        // a type is chosen: its rights fill the grid
    void Command1_Click();      // enter or leave new-type mode
    void Command8_Click();      // 确定: choose the typed type
    void Command2_Click();      // 新增权限
    void MSFlexGrid1_Click();   // the drop-down of the current cell
    void Command5_Click();      // department drop-down
    void TreeView1_DblClick();  // picks a department for the current row
    void Command6_Click();      // post drop-down
    void DataTolist1();         // current posts of the selected department
    void List1_DblClick();      // picks a post and stores the row
    void Command7_Click();      // 删除
    void Command4_Click();      // 退出

    Mode mode() const { return m_mode; }
    // Typing in the type box is taken only in new-type mode.
    bool typingAllowed() const { return m_mode == Mode::NewType; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the rights of the type loaded into the grid.
    void loadRights();
    void reloadRights();
    std::optional<StoredRight> storedAsRead(int row) const;
    shell::Conflicts reloadOnConflict();
    void fitPostColumn();
    void setMode(Mode mode);
    bool hasDataRows() const;
    bool currentRowIsData() const;
    // Walks the tree in order, collapsing each node, up to the department's node.
    QTreeWidgetItem* findDepartmentCollapsing(const QString& key);

    std::optional<DepartmentTreeLoader> m_loader;
    Mode m_mode = Mode::Normal;
    bool m_centred = false;
    // The type whose rights the grid shows.
    QString m_loadedType;
};

} // namespace organisation
