#pragma once
// The numbering panel of the tax-control items window: the export file
// numbering of the office chosen (编号字 and 起始编号), explained as the
// first file number, checked and stored by 确定.

#include "invoicing/export_numbering_records.h"
#include "invoicing/tax_item_records.h"
#include "shell/box_bindings.h"
#include "shell/panel.h"
#include "shell/window_boxes.h"
#include "ui_tax_items_numbering_panel.h"

#include <functional>

class QLineEdit;

namespace invoicing {

class TaxItemsNumberingPanel : public shell::FollowingPanel<OfficeEntry>, public Ui::TaxItemsNumberingPanelForm {
public:
    explicit TaxItemsNumberingPanel(QWidget* parent = nullptr);

    // The host and the office chosen.
    void join(QWidget* host, shell::PanelContext<OfficeEntry>& office);
    // The host hides the panel's frame and lets the grid take clicks again.
    std::function<void()> closed;

    // The office's numbering as stored into the boxes; false, its box shown,
    // when the office or its numbering cannot be read (the panel stays shut).
    bool 获取编号();
    void Command10_Click(); // 确定
    void Command14_Click(); // 关闭
    void Image4_Click();

    // Text5(0) 编号字, Text5(1) 起始编号.
    QLineEdit* Text5[2] = {};

protected:
    void recordShown(const OfficeEntry&) override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void explain();
    // The office's numbering as stored into the boxes; false when the office
    // is gone. A failure throws.
    bool readNumbering(const QString& officeCode);

    // The two boxes over the office's row, shown from and read into its numbering.
    shell::BoxBindings<ExportNumbering> m_numbers{QStringLiteral("设置管理处")};
    // The numbering as read, which 确定 stores over only while it is still so.
    ExportNumbering m_asRead;

    // Refusals: OK, no icon, the program title; a failure shows its
    // description titled "系统设置".
    shell::WindowBoxes m_boxes = shell::WindowBoxes::plain(shell::ErrorBox::descriptionOnly(QStringLiteral("系统设置")));
};

} // namespace invoicing
