#pragma once
// 开票服务器及纳税人设置: where the tax-control invoicing server is reached and
// the taxpayer's invoicing data, the one row of its table in six boxes. A
// modal dialog centred on the screen; 保存 adds the row while the table is
// empty and changes the row shown otherwise, the boxes keeping what was typed.

#include "invoicing/invoice_server_records.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_invoice_server_window.h"

#include <QString>

#include <optional>

namespace invoicing {

class frm开票服务器及纳税人设置 : public shell::SettingsForm, public Ui::InvoiceServerForm {
public:
    explicit frm开票服务器及纳税人设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm开票服务器及纳税人设置"); }

    void onLoad() override;
    void Command1_Click(); // 保存
    void Command2_Click(); // 关闭

    // The row as read or last saved; none while the table is empty.
    const std::optional<InvoiceServerSettings>& asRead() const { return m_editor.shown(); }

    // The six boxes, as the design indexes them.
    QLineEdit* Text1[6] = {};

private:
    // The row into the boxes; a failed read leaves them empty.
    void loadRow();

    shell::WindowBoxes m_boxes;
    shell::BoxBindings<InvoiceServerSettings> m_bindings;
    // Holds the row shown; an empty table is Add mode, so 保存 inserts.
    shell::EditorController<InvoiceServerSettings> m_editor;
};

} // namespace invoicing
