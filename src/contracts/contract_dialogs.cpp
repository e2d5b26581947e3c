/*
 * Registers the four contract hand-over windows with the shell so each can later be opened by its
 * window name.
 */
#include "contracts/contract_dialogs.h"

#include "contracts/contract_type_departments_window.h"
#include "contracts/countersign_coverage_window.h"
#include "contracts/countersign_path_window.h"
#include "contracts/countersign_steps_window.h"
#include "shell/hand_over.h"

namespace contracts {

void registerDialogs()
{
    shell::registerDialog<frm合同类型使用部门>();
    shell::registerDialog<frm合同审批会签路径>();
    shell::registerDialog<frm合同会签路径覆盖范围设置>();
    shell::registerDialog<frm合同会签路径详细设置>();
}

} // namespace contracts
