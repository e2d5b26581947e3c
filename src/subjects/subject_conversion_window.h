#pragma once
// Invoice-subject conversion: maps the code and name of an invoice subject
// to an accounting subject chosen in the subject picker, one row at a time.
// The subject box shows "code name"; its code and name are kept beside it
// as the picker hands them over.

#include "platform/record_list.h"
#include "platform/record_list_box.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "subjects/subject_records.h"
#include "ui_subject_conversion_window.h"

#include <QWidget>

#include <optional>

namespace subjects {

class frm会计科目转换 : public shell::SettingsForm, public Ui::SubjectConversionForm {
public:
    // Browsing the stored mappings, or typing a new one (新增 reads 取消 then).
    using Mode = shell::EditMode;

    explicit frm会计科目转换(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frm会计科目转换"); }

    void onLoad() override;
    void refreshList();

    void List1_Click();
    void Command1_Click(); // 新增 / 取消
    void Command2_Click(); // 确定
    void Command3_Click(); // 删除
    void Command4_Click(); // 退出
    void Command5_Click(); // the subject picker

    Mode mode() const { return m_editor.mode(); }

protected:
    bool event(QEvent* event) override;

private:
    // Each box once: its member, its column and its check.
    void bindBoxes();
    // 新增: empty boxes, no entry selected, the code typed.
    void startAdding();

    // The mappings as listed, one "code name" entry each in List1.
    platform::RecordList<InvoiceSubjectMapping> m_mappings;
    platform::RecordListBox<InvoiceSubjectMapping> m_listBox;
    shell::BoxBindings<InvoiceSubjectMapping> m_boxes;
    // The row the boxes show, as read: what a change or delete expects the
    // stored row still to hold.
    shell::EditorController<InvoiceSubjectMapping> m_editor;
};

} // namespace subjects
