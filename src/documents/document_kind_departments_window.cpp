/*
 * Configures the department list for document kinds. Rows in 文件使用部门设置 are keyed by 文件编号, and new
 * rows are added only while XZ文件名称 still holds that 文件编号.
 */
#include "documents/document_kind_departments_window.h"

namespace documents {

frm文件类型的使用部门::frm文件类型的使用部门(QWidget* parent) : DepartmentListWindow(documentKindConfig(), parent) {}

organisation::DepartmentListWindow::Config frm文件类型的使用部门::documentKindConfig()
{
    Config c;
    c.windowName = windowName();
    c.title = QStringLiteral("文件类型的使用部门");
    c.table = {.table = QStringLiteral("文件使用部门设置"),
               .keyColumn = QStringLiteral("文件编号"),
               .departmentColumn = QStringLiteral("部门"),
               .ownerTable = QStringLiteral("XZ文件名称"),
               .ownerKeyColumn = QStringLiteral("文件编号")};
    c.treeImage = 2;
    return c;
}

} // namespace documents
