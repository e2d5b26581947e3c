/*
 * Registers the supplier category window so a hand-over can open it by name.
 */
#include "suppliers/supplier_dialogs.h"

#include "shell/hand_over.h"
#include "suppliers/supplier_category_window.h"

namespace suppliers {

void registerDialogs()
{
    shell::registerDialog<frmKC供应商类别设置>();
}

} // namespace suppliers
