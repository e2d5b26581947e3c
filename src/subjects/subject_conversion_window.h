#pragma once
// Invoice-subject conversion: maps the code and name of an invoice subject
// to an accounting subject chosen in the subject picker, one row at a time.

#include "shell/settings_form.h"
#include "ui_subject_conversion_window.h"

#include <QWidget>

namespace shell {
class StatusPanels;
}

namespace subjects {

class frm会计科目转换 : public shell::SettingsForm, public Ui::SubjectConversionForm {
public:
    // Browsing the stored mappings, or typing a new one (新增 reads 取消 then).
    enum class Mode { Browse, New };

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

    shell::StatusPanels* StatusBar1 = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void setMode(Mode mode);
    QListWidgetItem* selectedItem() const;
    void clearBoxes();

    Mode m_mode = Mode::Browse;
};

} // namespace subjects
