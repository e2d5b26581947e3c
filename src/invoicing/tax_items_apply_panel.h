#pragma once
// The apply panel of the tax-control items window: the other offices, each
// with a check box, and 应用, which gives every office ticked the items the
// office chosen has stored, as its rows were read; while a row holds a
// change not saved it copies nothing and names that row, and when another
// user changed the office's rows since they were read it copies nothing and
// has them read again.

#include "invoicing/tax_item_rules.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/edited_rows.h"
#include "shell/panel.h"
#include "ui_tax_items_apply_panel.h"

#include <functional>

namespace invoicing {

class TaxItemsApplyPanel : public shell::FollowingPanel<OfficeEntry>, public Ui::TaxItemsApplyPanelForm {
public:
    using ItemRow = shell::EditedRow<TaxItemLine>;

    explicit TaxItemsApplyPanel(QWidget* parent = nullptr);

    // The host, the office chosen, every office of the office box, the
    // rows of the item grid and the office's stored rows as read (those of
    // ended items and older twins too, which the grid does not show).
    void join(QWidget* host, shell::PanelContext<OfficeEntry>& office, const platform::RecordList<OfficeEntry>& offices,
              const platform::RecordList<ItemRow>& items, const QList<TaxItemSetting>& officeRows);
    // The host hides the panel's frame and lets the grid take clicks again.
    std::function<void()> closed;
    // The host reads the office's rows again (another user changed them).
    std::function<void()> readAgain;

    void Command4_Click();  // 应用
    void Command13_Click(); // 关闭
    void Image1_Click();

    // The offices offered: every office but the one chosen.
    platform::RecordListBox<OfficeEntry>& targets() { return m_targetBox; }

protected:
    void recordShown(const OfficeEntry& office) override;
    void noneShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::RecordList<OfficeEntry> m_targets;
    platform::RecordListBox<OfficeEntry> m_targetBox;
    const platform::RecordList<OfficeEntry>* m_offices = nullptr;
    const platform::RecordList<ItemRow>* m_items = nullptr;
    const QList<TaxItemSetting>* m_officeRows = nullptr;
};

} // namespace invoicing
