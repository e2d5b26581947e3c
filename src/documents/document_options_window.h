#pragma once
// 文件辅助选项设置: the free-text options of one document kind. A modal dialog
// opened from code with the kind's number and name; it lists the kind's
// options once per opening.

#include "documents/urgency_records.h"
#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "ui_document_options_window.h"

#include <QDialog>

#include <array>
#include <optional>

namespace documents {

class frmXZ文件辅助选项设置 : public QDialog, public Ui::DocumentOptionsForm {
public:
    // Edit: 确定 changes the selected option. Add: 确定 adds Text2 as a new one.
    enum class Mode { Edit, Add };

    explicit frmXZ文件辅助选项设置(QWidget* parent = nullptr);

    // Takes the kind and lists its options (the activation).
    void setKind(const QString& kindNumber, const QString& kindName);

    void List1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出

    Mode mode() const { return m_editor.adding() ? Mode::Add : Mode::Edit; }
    QString kind() const { return m_kind; }
    // The ID of the option an entry of List1 shows (0 for none).
    qint64 optionId(int row) const;

    std::array<QLineEdit*, 2> Text1;
    std::array<QLabel*, 2> Label1;

private:
    void listOptions();
    // Selects the entry at index and shows its option.
    void selectEntry(int index);
    // The option into its entry (a new one added at the end), selected.
    void list(const DocumentOption& option);

    QString m_kind;
    // The kind's options as read or last written, one entry each in List1.
    platform::RecordList<DocumentOption> m_options;
    platform::RecordListBox<DocumentOption> m_listBox;
    shell::BoxBindings<DocumentOption> m_boxes;
    // The option selected, as read or last written; Add mode while a new one is typed.
    shell::EditorController<DocumentOption> m_editor;
};

} // namespace documents
