/*
 * Registers the document subsystem's four dialog classes with the shell, one call per class, so
 * that hand-overs naming their windows can open them.
 */
#include "documents/document_dialogs.h"

#include "documents/body_template_window.h"
#include "documents/document_kind_departments_window.h"
#include "documents/routing_editor.h"
#include "documents/seal_use_dialog.h"
#include "shell/hand_over.h"

namespace documents {

void registerDialogs()
{
    shell::registerDialog<frmXZ文件默认流转路径设置>();
    shell::registerDialog<frm文件类型的使用部门>();
    shell::registerDialog<frmXZ文件模板设置>();
    shell::registerDialog<frm用印设置>();
}

} // namespace documents
