#include "suppliers/supplier_departments_panel.h"

#include "platform/keyed_tree.h"

namespace suppliers {

namespace {

organisation::DepartmentTreeSettings treeSettings()
{
    organisation::DepartmentTreeSettings s;
    s.order = organisation::DepartmentOrder::Code;
    s.topImage = 1;
    s.childImage = 1;
    s.clearsTree = true;
    return s;
}

} // namespace

SupplierDepartmentsPanel::SupplierDepartmentsPanel(QWidget* parent)
    : SupplierTab(parent), m_loader((setupUi(this), TreeView1), treeSettings())
{
    TreeView1->setCheckBoxes(true);
}

void SupplierDepartmentsPanel::load()
{
    m_loader.InitDepartmentTree();
}

void SupplierDepartmentsPanel::tickDepartments(const QStringList& codes)
{
    for (const QString& code : codes) {
        QTreeWidgetItem* node = TreeView1->node(organisation::DepartmentTreeLoader::departmentKey(code));
        if (!node)
            continue;
        platform::KeyedTree::setChecked(node, true);
        if (QTreeWidgetItem* parent = node->parent())
            parent->setExpanded(true);
    }
}

void SupplierDepartmentsPanel::showSupplier(const QString& code, const QString& name)
{
    Text28->setText(code);
    Text29->setText(name);
}

void SupplierDepartmentsPanel::clearTab()
{
    Text28->clear();
    Text29->clear();
    TreeView1->setUpdatesEnabled(false);
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
        platform::KeyedTree::setChecked(node, false);
    TreeView1->setUpdatesEnabled(true);
}

void SupplierDepartmentsPanel::fillTab(const SupplierTabs& tabs)
{
    TreeView1->setUpdatesEnabled(false);
    tickDepartments(tabs.departments);
    TreeView1->setUpdatesEnabled(true);
}

} // namespace suppliers
