#pragma once
// The supplier register's fourth tab: the department tree with a tick box
// at every node, loaded once with the window; the departments the supplier
// shown serves are ticked.

#include "organisation/department_tree_loader.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_departments_panel.h"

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

protected:
    void showSupplier(const QString& code, const QString& name) override;
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;

private:
    organisation::DepartmentTreeLoader m_loader;
};

} // namespace suppliers
