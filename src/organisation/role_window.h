#pragma once
// The permission group window: the groups on the left, the module catalogue
// with the group's menu grants in the middle, and the group's posts with the
// department and post tree on the right.

#include "organisation/department_tree_loader.h"
#include "organisation/permission_records.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_role_window.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace organisation {

// A group's posts as the posts panel read them: the group and the post codes.
struct GroupPosts {
    QString groupId;
    QStringList postCodes;
};

// A post of the group's post list: its code and the three parts its entry
// shows, as read or as taken from the tree.
struct ListedPost {
    QString postCode;
    QString postPart;
    QString departmentPart;
    QString holderPart;
};

class frmRole : public shell::SettingsForm, public Ui::RoleForm {
public:
    // Browse: the fields show the selected group and 确定 saves changes to it.
    // Add: the fields hold a group being typed and 确定 inserts it; a group
    // selected meanwhile is shown and the mode stays.
    using Mode = shell::EditMode;

    explicit frmRole(QWidget* parent = nullptr);
    ~frmRole() override;

    // The window's load (also run when the window is first shown).
    void onLoad() override;

    // Groups.
    void List1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出
    // The group code of the selected group list entry, or empty.
    QString selectedGroupId() const;
    Mode mode() const { return m_editor.mode(); }
    // The codes of the groups listed, in list order.
    QStringList GroupIDs() const;

    // Catalogue and grants.
    void 权限();
    void TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked);
    // The right-click commands on the selected node.
    void TreeView1_RightClick();
    // Asked before an in-place rename starts; false cancels it.
    bool TreeView1_BeforeLabelEdit();
    // After an in-place rename; false leaves the node and the catalogue as they were.
    bool TreeView1_AfterLabelEdit(QTreeWidgetItem* node, const QString& newText);
    // The catalogue row behind a node, as loaded or added (a rename keeps it).
    static CatalogueRow catalogueEntry(const QTreeWidgetItem* node);
    // The first node, in the order the nodes were added, showing the text.
    QTreeWidgetItem* catalogueNode(const QString& text) const;

    // Posts.
    void 对应岗位();
    void 添加岗位信息(const QString& key);
    void TreeView2_NodeClick(QTreeWidgetItem* node);
    void Command5_Click(); // 添加
    void Command6_Click(); // 取消
    void Command7_Click(); // 保存
    void Command8_Click(); // 定位

    // A post list entry: post part padded to 30 and department part to 50
    // display bytes (two per character), then the holder part.
    static QString postEntryText(const QString& postPart, const QString& departmentPart,
                                 const QString& holderPart);
    static QString padToBytes(const QString& text, int bytes);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void leaveNewMode();
    // The window's layout rules: the panels follow the window's size.
    void applyLayoutRules();
    void LoadGroupList();
    void LoadModuleCatalogue();
    // The catalogue's nodes in the order they were added.
    QList<QTreeWidgetItem*> catalogueNodes() const;
    void InitDepartmentTree();
    void bindGroupBoxes();
    void showGroup();
    void untickCatalogue();
    void SaveMenuGrant(const QString& name, const QString& memo, bool granted);
    void addModule();
    void addMenuItem(QTreeWidgetItem* parent);
    void deleteCatalogueNode(QTreeWidgetItem* node);
    // A rename or delete another user came first to: the catalogue read
    // again (after the in-place editor closed, whileEditing). With a name
    // being added, another user's entry of that name says it is taken, then
    // the catalogue is read again.
    shell::Conflicts catalogueConflicts(bool whileEditing, const QString& adding = {});
    QTreeWidgetItem* addCatalogueNode(QTreeWidgetItem* parent, const CatalogueRow& row);
    // Another user changed or deleted the group: the list and the group as stored now.
    void reloadGroups(const QString& groupId);
    // The posts as stored now, or the groups when the group is gone.
    void reloadPosts(const QString& groupId);
    // The duplicate message of the key column, with the focus on its box.
    void duplicateGroup(const QString& column);
    // No group shown: empty fields, no ticks, no posts.
    void showNoGroup();

    // The group's fields.
    shell::BoxBindings<PermissionGroup> m_boxes;
    // The groups List1 shows, as read; a save or delete of the group shown
    // changes its entry through the editor.
    platform::RecordList<PermissionGroup> m_groups;
    platform::RecordListBox<PermissionGroup> m_groupBox;
    // The group shown and its posts, as read: a save or delete of them
    // checks that they are still so.
    shell::EditorController<PermissionGroup> m_editor;
    shell::EditorController<GroupPosts> m_posts;
    // The posts List3 shows, in order: what 保存 writes for the group.
    platform::RecordList<ListedPost> m_postList;
    platform::RecordListBox<ListedPost> m_postBox;
    std::unique_ptr<DepartmentTreeLoader> m_departments;
    friend class CatalogueLabelDelegate;
    // Set while the window itself changes catalogue nodes, whose item
    // changes are no ticks of the user.
    bool m_quiet = false;
    bool m_editAllowed = false;
};

} // namespace organisation

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::GroupPosts, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::ListedPost, Q_RELOCATABLE_TYPE);
