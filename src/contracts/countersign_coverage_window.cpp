#include "contracts/countersign_coverage_window.h"

namespace contracts {

frm合同会签路径覆盖范围设置::frm合同会签路径覆盖范围设置(QWidget* parent) : DepartmentListWindow(coverageConfig(), parent) {}

organisation::DepartmentListWindow::Config frm合同会签路径覆盖范围设置::coverageConfig()
{
    Config c;
    c.windowName = windowName();
    c.title = QStringLiteral("合同会签路径覆盖范围设置");
    // Rows ended elsewhere are neither listed nor touched; the dates are
    // never written here.
    c.table = {.table = QStringLiteral("合同会签路径覆盖范围"),
               .keyColumn = QStringLiteral("合同会签路径编号"),
               .departmentColumn = QStringLiteral("部门编号"),
               .liveRowsOnly = true,
               .ownerTable = QStringLiteral("合同会签路径设置"),
               .ownerKeyColumn = QStringLiteral("路径编号")};
    c.formatString = QStringLiteral("序  |<合同所属部门") + QString(73, QLatin1Char(' '));
    return c;
}

} // namespace contracts
