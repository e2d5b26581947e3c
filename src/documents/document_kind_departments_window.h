#pragma once
// 文件类型的使用部门: the departments that may use one document kind, a
// member of the department list family.

#include "organisation/department_list_window.h"

namespace documents {

class frm文件类型的使用部门 : public organisation::DepartmentListWindow {
public:
    explicit frm文件类型的使用部门(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm文件类型的使用部门"); }
    static Config documentKindConfig();
};

} // namespace documents
