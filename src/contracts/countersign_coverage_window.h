#pragma once
// 合同会签路径覆盖范围设置: the departments a countersign path covers, a
// member of the department list family.

#include "organisation/department_list_window.h"

namespace contracts {

class frm合同会签路径覆盖范围设置 : public organisation::DepartmentListWindow {
public:
    explicit frm合同会签路径覆盖范围设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm合同会签路径覆盖范围设置"); }
    static Config coverageConfig();
};

} // namespace contracts
