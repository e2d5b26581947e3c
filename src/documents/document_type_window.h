#pragma once
// 文件类型及名称设置: a host of three panels: the document types, the kinds
// under the type shown with their flags and number rule, and the attachment
// templates of the kind shown; beside them the switch "允许有自定义文件". The
// kinds panel opens a kind's routing, using-department, body-template and
// seal dialogs.

#include "documents/attachment_templates_panel.h"
#include "documents/document_kinds_panel.h"
#include "documents/document_type_records.h"
#include "documents/document_types_panel.h"
#include "shell/panel.h"
#include "shell/settings_form.h"
#include "ui_document_type_window.h"

#include <QWidget>

namespace documents {

class FrmXZ文件类型及名称设置 : public shell::SettingsForm, public Ui::DocumentTypeForm {
public:
    explicit FrmXZ文件类型及名称设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("FrmXZ文件类型及名称设置"); }

    void onLoad() override;

    void Check5_Click();

    // The type shown, whose kinds are listed, and the stored kind shown,
    // whose templates are listed.
    const shell::PanelContext<DocumentType>& typeShown() const { return m_typeShown; }
    const shell::PanelContext<DocumentKind>& kindShown() const { return m_kindShown; }

private:
    shell::PanelContext<DocumentType> m_typeShown;
    shell::PanelContext<DocumentKind> m_kindShown;
};

} // namespace documents
