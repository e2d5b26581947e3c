#pragma once
// 专项权限设置: special review rights, type by type. A right is a department
// and a post picked from the drop-downs of the grid's cells; the row is
// stored when its post is picked. The grid is the editor: a click or a key
// move shows the row it makes current, and the drop-downs, the save and 删除
// act on that row, the one highlighted; a save or delete expects the stored
// row still to hold what was read.

#include "organisation/department_tree_loader.h"
#include "organisation/special_right_records.h"
#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_special_rights_window.h"

#include <QWidget>

#include <optional>

namespace organisation {

// A right as its grid row shows it.
struct SpecialRight {
    qint64 id = 0;  // 0: not stored yet
    QString serial; // 序, given when the type is read; empty for a row added since
    QString departmentCode;
    QString departmentName;
    QString postCode;
    QString postText; // 岗位名称[姓名]
    bool operator==(const SpecialRight&) const = default;
};

// A row of the rights grid: the right as read (none for a row not stored
// yet) and as it shows now, a department picked since included.
using SpecialRightLine = shell::EditedRow<SpecialRight>;

class frm专项权限设置 : public shell::SettingsForm, public Ui::SpecialRightsForm {
public:
    // Columns of the rights grid.
    enum Column { ColSerial = 0, ColDepartment, ColPost, ColDepartmentCode, ColPostCode, ColId };

    // Browse: a stored type is chosen from the list; Add: a new type is typed
    // and chosen with 确定.
    using Mode = shell::EditMode;

    static QString normalCaption() { return QStringLiteral("新增专项"); }
    static QString newTypeCaption() { return QStringLiteral("取消新增专项"); }

    explicit frm专项权限设置(QWidget* parent = nullptr);

    // Lists the types and loads the department tree; no type is chosen.
    void onLoad() override;

    void Combo1_Click();        // a type is chosen: its rights fill the grid
    void Command1_Click();      // enter or leave new-type mode
    void Command8_Click();      // 确定: choose the typed type
    void Command2_Click();      // 新增权限
    void MSFlexGrid1_Click();   // shows the current row (a click, a key); the drop-down of its cell
    void Command5_Click();      // department drop-down of the row shown
    void TreeView1_DblClick();  // picks a department for the row shown
    void Command6_Click();      // post drop-down of the row shown
    void DataTolist1();         // current posts of the selected department
    void List1_DblClick();      // picks a post and stores the row shown
    void Command7_Click();      // 删除 the row highlighted
    void Command4_Click();      // 退出

    Mode mode() const { return m_editor.mode(); }
    // Typing in the type box is taken only in new-type mode.
    bool typingAllowed() const { return m_editor.adding(); }
    // The row the drop-downs, the save and the delete act on.
    const std::optional<SpecialRightLine>& shown() const { return m_editor.shown(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the rights of the type loaded into the grid.
    void loadRights();
    void reloadRights();
    void fitPostColumn();
    // The grid row of the record shown, or -1.
    int shownRow() const;
    // The stored row as the records check it, for a line read or written.
    std::optional<StoredRight> storedRight(const SpecialRightLine& line) const;
    // Walks the tree in order, collapsing each node, up to the department's node.
    QTreeWidgetItem* findDepartmentCollapsing(const QString& key);

    platform::RecordGrid<SpecialRightLine> m_grid;
    shell::EditorController<SpecialRightLine> m_editor;
    std::optional<DepartmentTreeLoader> m_loader;
    bool m_centred = false;
    // The type whose rights the grid shows.
    QString m_loadedType;
};

} // namespace organisation
