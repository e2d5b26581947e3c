#pragma once
// The address of an outside interface, kept in one named row of 系统设置表:
// one class serves 扫码支付接口设置 and 电子发票接口设置, which differ in
// their configuration only. 设置 adds the row, changes it as typed, or, for
// an emptied box, deletes it after asking; the row loaded (its ID kept)
// decides which.

#include "invoicing/system_setting_records.h"
#include "shell/box_bindings.h"
#include "shell/editor_controller.h"
#include "shell/settings_form.h"
#include "ui_url_setting_dialog.h"

#include <QString>

#include <optional>

namespace invoicing {

class UrlSettingDialog : public shell::SettingsForm, public Ui::UrlSettingForm {
public:
    struct Config {
        QString windowName;     // the window's design name
        QString caption;
        QString rowName;        // 名称 of its row
        QString deleteQuestion;
        QString fontFamily;     // of the controls; empty: the window's default
    };

    explicit UrlSettingDialog(Config config, QWidget* parent = nullptr);
    const Config& config() const { return m_config; }

    // Form_Load: the row into the box.
    void onLoad() override;
    void Command1_Click(); // 设置
    void Command2_Click(); // 关闭

    // The row loaded, as read or last written (its ID is the kept id); none
    // while no row is loaded.
    const std::optional<NamedSetting>& kept() const { return m_editor.shown(); }

private:
    // Reads the row again: its value into the box (a Null value leaves the
    // box as it is); no row empties the box and keeps none.
    void readRow();

    Config m_config;
    shell::WindowBoxes m_boxes;
    // The address box: what 设置 writes.
    shell::BoxBindings<QString> m_bindings;
    // Holds the row loaded; with none it is in Add mode, so 设置 inserts.
    shell::EditorController<NamedSetting, QString> m_editor;
};

class frm扫码支付接口设置 : public UrlSettingDialog {
public:
    explicit frm扫码支付接口设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm扫码支付接口设置"); }
};

class frm电子发票接口设置 : public UrlSettingDialog {
public:
    explicit frm电子发票接口设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm电子发票接口设置"); }
};

} // namespace invoicing
