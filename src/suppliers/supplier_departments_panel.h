#pragma once
// The supplier register's fourth tab: the department tree with a tick box
// at every node, loaded once with the window; the departments the supplier
// shown serves are ticked. A tick or untick of the user's is carried down
// the node's whole subtree; 确定 stores exactly the departments ticked.

#include "organisation/department_tree_loader.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_departments_panel.h"

#include <QStringList>

namespace suppliers {

class SupplierDepartmentsPanel : public SupplierTab, public Ui::SupplierDepartmentsPanelForm {
public:
    explicit SupplierDepartmentsPanel(QWidget* parent = nullptr);

    // ReloadDepartmentTree: the live departments in code order, the first
    // node selected. A failure throws (the host's load shows it).
    void load() override;

    // Ticks the nodes of these departments and opens their superiors' nodes;
    // a department not in the tree is passed over. Ticks set so are no
    // user's ticks: nothing below them follows.
    void tickDepartments(const QStringList& codes);

    // The user ticked or unticked the node: its whole subtree follows; its
    // superiors keep their ticks.
    void TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked);
    void Command12_Click(); // 确定: the supplier's departments are the ticked ones

    // The departments ticked, in the tree's order.
    QStringList tickedDepartments() const;

protected:
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;
    void newSupplier() override;

private:
    void untickAll();
    // After another user's change: the supplier's links read and ticked again.
    void rereadLinks();

    organisation::DepartmentTreeLoader m_loader;
    // The links of the supplier shown as read (or last stored here), those
    // to departments not in the tree included.
    QStringList m_linksAsRead;
};

} // namespace suppliers
