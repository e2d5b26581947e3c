#pragma once
// 供应商设置: the supplier register, four tabs walked like a wizard (上一步 /
// 下一步) or opened by their headers, each a panel: the supplier list and
// edit frame, the company profile, the services, and the departments
// served. Loading a supplier from the list shows it on every tab.

#include "shell/settings_form.h"
#include "suppliers/supplier_departments_panel.h"
#include "suppliers/supplier_list_panel.h"
#include "suppliers/supplier_profile_panel.h"
#include "suppliers/supplier_register_kit.h"
#include "suppliers/supplier_services_panel.h"
#include "ui_supplier_window.h"

#include <QWidget>

namespace suppliers {

class frm供应商设置 : public shell::SettingsForm, public Ui::SupplierRegisterForm {
public:
    enum Tab { TabSupplier, TabProfile, TabServices, TabDepartments };

    explicit frm供应商设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm供应商设置"); }

    void onLoad() override;

    // The category box filled again (after the category window closed).
    void 获取供方类别();

    // The tab buttons: each shows another tab and does nothing else.
    void Command6_Click();  // 下一步, tab 0
    void Command39_Click(); // 上一步, tab 1
    void Command2_Click();  // 下一步, tab 1
    void Command11_Click(); // 上一步, tab 2
    void Command7_Click();  // 下一步, tab 2
    void Command13_Click(); // 上一步, tab 3

    // The supplier the tabs after the first show.
    const SupplierContext& supplierShown() const { return m_shown; }

private:
    void showTab(Tab tab);

    SupplierContext m_shown;
};

} // namespace suppliers
