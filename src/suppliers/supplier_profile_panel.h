#pragma once
// The supplier register's second tab: the company profile of the supplier
// shown. Its mode says whether the supplier had a profile when it was
// loaded or saved here ("修改") or not ("新增"); 确定 itself decides by
// whether the supplier has one when it writes, and writes over a profile
// only while it still holds what the tab read.

#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "suppliers/supplier_register_kit.h"
#include "ui_supplier_profile_panel.h"

#include <optional>

namespace suppliers {

class SupplierProfilePanel : public SupplierTab, public Ui::SupplierProfilePanelForm {
public:
    // None before any supplier was loaded; then Change (a profile was
    // read or stored) or Add (none). Emptying the tabs keeps it.
    enum class ProfileMode { None, Add, Change };

    explicit SupplierProfilePanel(QWidget* parent = nullptr);

    ProfileMode profileMode() const;

    // 注册资金 as the profile shows it: as the column holds it, two decimals
    // ("0.50"), so a save of the unchanged profile stores the same number.
    static QString capitalText(const QVariant& capital);

    void Command5_Click(); // 确定: the profile of the supplier shown

protected:
    void clearTab() override;
    void fillTab(const SupplierTabs& tabs) override;
    void newSupplier() override;

private:
    // Each box once: its member and the column it keeps.
    void bindBoxes();

    // The profile read (none: the supplier has none) into the boxes and the mode.
    void showProfile(const std::optional<SupplierProfile>& profile);
    // After another user's change: the profile of the supplier shown read again.
    void rereadProfile();

    shell::BoxBindings<ProfileEdit> m_boxes;
    // The profile of the supplier shown as read (or last stored here), none
    // (Add) while the supplier has none.
    shell::EditorController<SupplierProfile, ProfileEdit> m_editor;
    bool m_followed = false; // a supplier was loaded or stored since the tab was made
};

} // namespace suppliers
