#pragma once
// Invoice-subject conversion: maps the code and name of an invoice subject
// to an accounting subject chosen in the subject picker, one row at a time.
// The subject box shows "code name"; its code and name are kept beside it
// as the picker hands them over.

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

    Mode mode() const { return m_mode; }

protected:
    bool event(QEvent* event) override;

private:
    void setMode(Mode mode);
    QListWidgetItem* selectedItem() const;
    void clearBoxes();
    InvoiceSubjectMapping shownAs(const QString& code) const;
    shell::Conflicts reloadOnConflict();

    Mode m_mode = Mode::Browse;
    // The row the boxes show, as read: what a change or delete expects the
    // stored row still to hold.
    std::optional<InvoiceSubjectMapping> m_shown;
};

} // namespace subjects
