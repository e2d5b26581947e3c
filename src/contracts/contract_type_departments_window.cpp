/*
 * Builds the department-list configuration for the contract-type window; the shared
 * DepartmentListWindow does the listing and editing from it.
 */
#include "contracts/contract_type_departments_window.h"

namespace contracts {

frm合同类型使用部门::frm合同类型使用部门(QWidget* parent) : DepartmentListWindow(contractTypeConfig(), parent) {}

organisation::DepartmentListWindow::Config frm合同类型使用部门::contractTypeConfig()
{
    Config c;
    c.windowName = windowName();
    c.title = QStringLiteral("合同类型的使用部门");
    // Rows are keyed by 合同类型编号, matching the column of the same name in 合同类型.
    c.table = {.table = QStringLiteral("合同使用部门设置"),
               .keyColumn = QStringLiteral("合同类型编号"),
               .departmentColumn = QStringLiteral("部门"),
               .ownerTable = QStringLiteral("合同类型"),
               .ownerKeyColumn = QStringLiteral("合同类型编号")};
    c.rootImage = 1;
    c.treeImage = 2;
    c.keyCaption = QStringLiteral("合同类型");
    c.dropDownUnderCaption = true;
    return c;
}

} // namespace contracts
