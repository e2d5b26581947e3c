#pragma once
// The document register's types panel: the document types and the editor
// below them. The type shown is the record the register's kinds follow.

#include "documents/document_type_records.h"
#include "platform/record_grid.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/panel.h"
#include "ui_document_types_panel.h"

namespace documents {

class DocumentTypesPanel : public shell::Panel, public Ui::DocumentTypesPanelForm {
public:
    explicit DocumentTypesPanel(QWidget* parent = nullptr);

    // The host and the context the type shown goes to: a type shown, none
    // (the type whose kinds are listed is gone: no new kind goes under it),
    // and a readAgain with none when the types were read again.
    void join(QWidget* host, shell::PanelContext<DocumentType>& shown);

    // The list, ready for a new type.
    void load() override;
    // The list read again after a conflict: no type shown, a new one entered.
    void readAgain() override;

    void MSFlexGrid1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除

    // Shown (确定 updates the type shown, 新增) or New (确定 adds, 取消).
    struct TypeMode {
        static constexpr shell::EditMode Shown = shell::EditMode::Browse;
        static constexpr shell::EditMode New = shell::EditMode::Add;
    };
    shell::EditMode typeMode() const { return m_editor.mode(); }

    enum { TypeNo = 0, TypeCode = 1, TypeName = 2, TypeId = 3 };

private:
    void setUpEditor();
    void fillTypes();
    void showNoType();

    platform::RecordGrid<DocumentType> m_grid;
    shell::BoxBindings<DocumentType> m_boxes;
    shell::EditorController<DocumentType> m_editor;
    shell::PanelContext<DocumentType>* m_shown = nullptr;
};

} // namespace documents
