#pragma once
// The status bar of a window that names who works in it: 操作员, 部门 and
// 岗位 of the user logged in, then the date and the time.

namespace shell {

class StatusPanels;

void showOperatorPanels(StatusPanels* bar);

} // namespace shell
