/*
 * Adds to the kind register's sub-window opener: the routing path editor and the using-departments
 * window are each shown for a matching window name, and any other name goes to the opener
 * installed before.
 */
#include "documents/routing_hand_over.h"

#include "documents/department_list_window.h"
#include "documents/document_type_window.h"
#include "documents/routing_editor.h"

namespace documents {

void installRoutingDialogs()
{
    auto& opener = FrmXZ文件类型及名称设置::subWindowOpener();
    // The earlier opener is copied into the lambda before the assignment replaces it, so the chain
    // keeps it.
    opener = [previous = opener](const KindHandOver& h) {
        if (h.window == frmXZ文件默认流转路径设置::windowName()) {
            frmXZ文件默认流转路径设置 dialog;
            dialog.showFor(h);
        } else if (h.window == frm文件类型的使用部门::windowName()) {
            frm文件类型的使用部门 dialog;
            dialog.showFor(h);
        } else if (previous) {
            previous(h);
        }
    };
}

} // namespace documents
