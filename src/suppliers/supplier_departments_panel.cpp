/*
 * The supplier register's department tab. m_loader fills TreeView1 with a department tree that has
 * tick boxes. fillTab and rereadLinks tick the departments linked to the shown supplier, and a
 * user's tick is copied down the whole subtree. Command12 stores the ticked departments against
 * the links last read, which are kept in m_linksAsRead, and reads the links again on a conflict.
 * UpdatesSuspended turns painting off around each bulk change and restores the earlier setting
 * afterwards.
 */
#include "suppliers/supplier_departments_panel.h"

#include "platform/keyed_tree.h"
#include "shell/clicks.h"
#include "shell/error_guard.h"

#include <functional>

namespace suppliers {

namespace {

using namespace supplier_register;
using organisation::DepartmentTreeLoader;
using platform::KeyedTree;

// The tree's painting waits until a change of many ticks is done.
class UpdatesSuspended {
public:
    // The earlier updatesEnabled state is saved, so nested suspensions restore it correctly: an
    // inner one saves false and restores false.
    explicit UpdatesSuspended(QWidget* w) : m_w(w), m_was(w->updatesEnabled()) { m_w->setUpdatesEnabled(false); }
    ~UpdatesSuspended() { m_w->setUpdatesEnabled(m_was); }
    // Copies are barred so the saved state is restored exactly once.
    UpdatesSuspended(const UpdatesSuspended&) = delete;
    UpdatesSuspended& operator=(const UpdatesSuspended&) = delete;

private:
    QWidget* m_w;
    bool m_was;
};

} // namespace

SupplierDepartmentsPanel::SupplierDepartmentsPanel(QWidget* parent)
    : SupplierTab(parent),
      m_loader((setupUi(this), TreeView1), {.order = organisation::DepartmentOrder::Code, .clearsTree = true})
{
    setSupplierBoxes(Text28, Text29);
    TreeView1->setCheckBoxes(true);
    connect(TreeView1, &KeyedTree::nodeChecked, this,
            [this](QTreeWidgetItem* node, bool checked) { TreeView1_NodeCheck(node, checked); });
    shell::onClick(Command12, this, [this] { Command12_Click(); });
}

void SupplierDepartmentsPanel::load()
{
    m_loader.InitDepartmentTree();
}

void SupplierDepartmentsPanel::tickDepartments(const QStringList& codes)
{
    for (const QString& code : codes) {
        QTreeWidgetItem* node = TreeView1->node(DepartmentTreeLoader::departmentKey(code));
        // A code with no node in the tree is skipped.
        if (!node)
            continue;
        KeyedTree::setChecked(node, true);
        // Only the direct parent is expanded; higher ancestors of a deeper node stay as they were.
        if (QTreeWidgetItem* parent = node->parent())
            parent->setExpanded(true);
    }
}

void SupplierDepartmentsPanel::TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked)
{
    const UpdatesSuspended quiet(TreeView1);
    // Ticks set here are no user's: they carry nothing down themselves.
    const std::function<void(QTreeWidgetItem*)> down = [&](QTreeWidgetItem* n) {
        for (int i = 0; i < n->childCount(); ++i) {
            // Every descendant takes the new state; the node's ancestors are left alone.
            KeyedTree::setChecked(n->child(i), checked);
            down(n->child(i));
        }
    };
    down(node);
}

QStringList SupplierDepartmentsPanel::tickedDepartments() const
{
    QStringList out;
    for (const QTreeWidgetItem* node : TreeView1->nodesInOrder())
        if (KeyedTree::isChecked(node))
            out << DepartmentTreeLoader::codeFromKey(KeyedTree::key(node));
    return out;
}

void SupplierDepartmentsPanel::Command12_Click()
{
    const std::optional<SupplierShown>& s = supplierShown();
    if (!s)
        return;
    const QString code = s->supplier.code;
    const QStringList ticked = tickedDepartments();
    shell::Conflicts conflicts;
    conflicts.readAgain = [this] { rereadLinks(); };
    shell::guarded([&] {
        // The links last read are passed as what was read, so a change made by another user since
        // then counts as a conflict, and conflicts.readAgain calls rereadLinks.
        SupplierTabRecords::replaceDepartments(code, ticked, m_linksAsRead);
        // The new links become the ones read only after a successful write; a failure keeps the
        // old ones.
        m_linksAsRead = ticked;
    }, shell::ErrorBox::descriptionOnly(), conflicts);
}

void SupplierDepartmentsPanel::rereadLinks()
{
    const std::optional<SupplierShown>& s = supplierShown();
    if (!s)
        return;
    shell::guarded([&] {
        const QStringList links = SupplierTabRecords::departments(s->supplier.code);
        // Painting is paused only after the read, so a failed read leaves the ticks as they were.
        const UpdatesSuspended quiet(TreeView1);
        // Every tick is cleared first, so departments no longer linked lose theirs.
        untickAll();
        tickDepartments(links);
        m_linksAsRead = links;
    }, shell::ErrorBox::descriptionOnly());
}

void SupplierDepartmentsPanel::clearTab()
{
    const UpdatesSuspended quiet(TreeView1);
    untickAll();
}

void SupplierDepartmentsPanel::untickAll()
{
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
        KeyedTree::setChecked(node, false);
}

void SupplierDepartmentsPanel::fillTab(const SupplierTabs& tabs)
{
    // The links are kept in full, including any to departments missing from the tree, for the next
    // 确定's check.
    m_linksAsRead = tabs.departments;
    const UpdatesSuspended quiet(TreeView1);
    tickDepartments(tabs.departments);
}

void SupplierDepartmentsPanel::newSupplier()
{
    // A supplier stored on the first tab serves no department yet; the
    // ticks stay for its first 确定.
    m_linksAsRead.clear();
}

} // namespace suppliers
