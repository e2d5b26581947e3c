#pragma once
// Invoice-subject conversion: maps the code and name of an invoice subject
// to an accounting subject chosen in the subject picker, one row at a time.

#include "shell/settings_form.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace shell {
class StatusPanels;
}

namespace subjects {

class frm会计科目转换 : public shell::SettingsForm {
public:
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

    QLabel* Label3 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;     // invoice subject code
    QLineEdit* Text2 = nullptr;     // invoice subject name
    QLineEdit* Text3 = nullptr;     // accounting subject, "code name"
    QToolButton* Command5 = nullptr;
    QPlainTextEdit* Text4 = nullptr; // remark
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    shell::StatusPanels* StatusBar1 = nullptr;

protected:
    // The first showing loads the window, unless load() ran already.

private:
    QListWidgetItem* selectedItem() const;
    void clearBoxes();
};

} // namespace subjects
