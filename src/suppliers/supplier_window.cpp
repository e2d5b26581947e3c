/*
 * Builds the four-tab supplier register window and connects its wizard buttons. Every panel joins
 * the same m_shown context, so a supplier loaded in the list is the one the other tabs show.
 * onLoad fills the category box, the departments and the supplier list, then opens the first tab.
 * Each tab button only switches SSTab1's page through showTab, which runs inside shell::guarded so
 * that a failure appears as an error box.
 */
#include "suppliers/supplier_window.h"

#include "shell/error_guard.h"
#include "shell/window_kit.h"

namespace suppliers {

frm供应商设置::frm供应商设置(QWidget* parent) : shell::SettingsForm(parent)
{
    setupUi(this);
    setObjectName(windowName());

    // All four panels share m_shown, so they read and update one SupplierContext.
    list->join(this, m_shown);
    profile->join(this, m_shown);
    services->join(this, m_shown);
    departments->join(this, m_shown);

    // Connects a button to a member handler called on this; for example, Command6 calls
    // Command6_Click, which calls showTab(TabProfile).
    const auto button = [this](QPushButton* b, void (frm供应商设置::*handler)()) {
        shell::onClick(b, this, [this, handler] { (this->*handler)(); });
    };
    button(list->Command6, &frm供应商设置::Command6_Click);
    button(profile->Command39, &frm供应商设置::Command39_Click);
    button(profile->Command2, &frm供应商设置::Command2_Click);
    button(services->Command11, &frm供应商设置::Command11_Click);
    button(services->Command7, &frm供应商设置::Command7_Click);
    button(departments->Command13, &frm供应商设置::Command13_Click);
}

void frm供应商设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    // A step that fails skips the rest of the load.
    shell::guarded([this] {
        list->获取供方类别();
        departments->load();
        list->load();
    }, shell::ErrorBox::descriptionOnly());
    // This runs outside the guard, so the first tab opens even when a load step failed.
    SSTab1->setCurrentIndex(TabSupplier);
}

void frm供应商设置::获取供方类别()
{
    shell::guarded([this] { list->获取供方类别(); }, shell::ErrorBox::descriptionOnly());
}

void frm供应商设置::showTab(Tab tab)
{
    // The same switch as onLoad's, but its error box carries the prompt title.
    shell::guarded([this, tab] { SSTab1->setCurrentIndex(tab); },
                   shell::ErrorBox::descriptionOnly(shell::promptTitle()));
}

void frm供应商设置::Command6_Click() { showTab(TabProfile); }
void frm供应商设置::Command39_Click() { showTab(TabSupplier); }
void frm供应商设置::Command2_Click() { showTab(TabServices); }
void frm供应商设置::Command11_Click() { showTab(TabProfile); }
void frm供应商设置::Command7_Click() { showTab(TabDepartments); }
void frm供应商设置::Command13_Click() { showTab(TabServices); }

} // namespace suppliers
