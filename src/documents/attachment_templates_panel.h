#pragma once
// The document register's attachment templates panel: the templates of the
// stored kind shown, with 新增, 上传 (a new template, or the one shown
// replaced), 删除 and 查看.

#include "documents/document_type_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/panel.h"
#include "ui_attachment_templates_panel.h"

#include <optional>

namespace documents {

// What an upload writes: title and type as trimmed, the file's bytes (empty
// keeps a replaced template's content), read from the file named.
struct TemplateEdit {
    QString title;
    QString type;
    QString file;
    QByteArray content;
};

class AttachmentTemplatesPanel : public shell::Panel, public Ui::AttachmentTemplatesPanelForm {
public:
    explicit AttachmentTemplatesPanel(QWidget* parent = nullptr);

    // The host, and the kind whose templates are listed.
    void join(QWidget* host, shell::PanelContext<DocumentKind>& kind);

    // Nothing listed until a kind is shown.
    void load() override;
    // The templates of the kind shown, read again.
    void readAgain() override;

    void MSFlexGrid3_Click();
    void cmdBrowser_Click();
    void Command11_Click(); // 新增 / 取消新增
    void Command10_Click(); // 上传
    void Command9_Click();  // 删除
    void Command14_Click(); // 查看

    // The file types 查看 opens with the desktop's program.
    static bool opensWithDesktop(const QString& type);

    // Idle (none shown), Selected (上传 replaces it) or Adding.
    enum class AttachMode { Idle, Selected, Adding };
    AttachMode attachMode() const;

    enum { TplNo = 0, TplKind = 1, TplTitle = 2, TplType = 3, TplId = 4 };

protected:
    void shownChanged() override;

private:
    void setUpEditor();
    // The stored kind shown, or nullopt.
    std::optional<DocumentKind> shownKind() const;
    void LoadAttachmentList();
    void resetAttachments();
    void idleTemplates();
    // The file named into the edit; false when refused (its box shown).
    bool readContent(TemplateEdit& e);

    platform::RecordGrid<AttachmentTemplate> m_grid;
    shell::BoxBindings<TemplateEdit> m_boxes;
    shell::EditorController<AttachmentTemplate, TemplateEdit> m_editor;
    shell::PanelContext<DocumentKind>* m_kind = nullptr;
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::TemplateEdit, Q_RELOCATABLE_TYPE);
