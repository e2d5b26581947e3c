#include "contracts/countersign_coverage_window.h"

namespace contracts {

frm合同会签路径覆盖范围设置::frm合同会签路径覆盖范围设置(QWidget* parent) : DepartmentListWindow(coverageConfig(), parent) {}

documents::DepartmentListWindow::Config frm合同会签路径覆盖范围设置::coverageConfig()
{
    Config c;
    c.windowName = windowName();
    c.title = QStringLiteral("合同会签路径覆盖范围设置");
    // Rows ended elsewhere are neither listed nor touched; the dates are
    // never written here.
    c.table = {QStringLiteral("合同会签路径覆盖范围"), QStringLiteral("合同会签路径编号"), QStringLiteral("部门编号"), false,
               true};
    c.formatString = QStringLiteral("序  |<合同所属部门") + QString(73, QLatin1Char(' '));
    return c;
}

} // namespace contracts
