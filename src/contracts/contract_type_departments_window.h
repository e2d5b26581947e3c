#pragma once
// 合同类型的使用部门: the departments that may use one contract type, a
// member of the department list family.

#include "organisation/department_list_window.h"

namespace contracts {

class frm合同类型使用部门 : public organisation::DepartmentListWindow {
public:
    explicit frm合同类型使用部门(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm合同类型使用部门"); }
    static Config contractTypeConfig();
};

} // namespace contracts
