/*
 * Configures the shared department tree loader for the invoicing windows: departments are ordered
 * by code length and then code, placed under their superiors by open links, and given images 1 and
 * 2. The tree is emptied before each load, and the invoicing flag is set.
 */
#include "invoicing/invoicing_department_tree.h"

namespace invoicing {

using organisation::DepartmentTreeSettings;

InvoicingDepartmentTreeLoader::InvoicingDepartmentTreeLoader(platform::KeyedTree* tree)
    : DepartmentTreeLoader(tree, treeSettings())
{
}

DepartmentTreeSettings InvoicingDepartmentTreeLoader::treeSettings()
{
    DepartmentTreeSettings s;
    s.order = organisation::DepartmentOrder::CodeLengthAndCode;
    s.superiorRule = organisation::SuperiorRule::OpenLinks;
    s.topImage = kTopImage;
    s.childImage = kChildImage;
    s.clearsTree = true;
    s.invoicing = true;
    return s;
}

} // namespace invoicing
