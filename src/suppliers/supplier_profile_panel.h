#pragma once
// The supplier register's second tab: the company profile of the supplier
// shown. Its mode says whether the supplier had a profile when it was
// loaded ("修改") or not ("新增").

#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_profile_panel.h"

namespace suppliers {

class SupplierProfilePanel : public SupplierTab, public Ui::SupplierProfilePanelForm {
public:
    // None before any supplier was loaded; then Change (a profile was
    // read) or Add (none). Emptying the tabs keeps it.
    enum class ProfileMode { None, Add, Change };

    explicit SupplierProfilePanel(QWidget* parent = nullptr);

    ProfileMode profileMode() const { return m_mode; }

    // 注册资金 as the profile shows it: two decimals, no digit before the
    // point below one (".50").
    static QString capitalText(const QVariant& capital);

protected:
    void showSupplier(const QString& code, const QString& name) override;
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;

private:
    ProfileMode m_mode = ProfileMode::None;
};

} // namespace suppliers
