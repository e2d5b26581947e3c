#include "invoicing/url_setting_dialog.h"

#include "shell/window_kit.h"

#include <QPushButton>

namespace invoicing {

using platform::Icon;

namespace {

// Questions and notices carry no icon and the program title; a failure
// shows its description (information icon, 系统设置).
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(Icon::None, Icon::None,
                                    shell::ErrorBox::descriptionOnly(QStringLiteral("系统设置")));
}

} // namespace

UrlSettingDialog::UrlSettingDialog(Config config, QWidget* parent)
    : shell::SettingsForm(parent), m_config(std::move(config)), m_boxes(boxes()),
      m_bindings(SystemSettingRecords::table()),
      m_editor(m_boxes, m_bindings)
{
    setupUi(this);
    setObjectName(m_config.windowName);
    setWindowTitle(m_config.caption);
    if (!m_config.fontFamily.isEmpty()) {
        QFont f = font();
        f.setFamily(m_config.fontFamily);
        setFont(f);
    }
    // Stored as typed: blanks and line breaks are part of the address. The
    // row's value is shown by the window: a Null value leaves the box as it is.
    m_bindings.bind(Text1, {}, [](QString& typed, const QVariant& v) { typed = v.toString(); })
        .column(SystemSettingRecords::valueColumn())
        .named(QStringLiteral("接口URL"));
    m_editor.show = [this](const NamedSetting& row) {
        if (!row.value.isNull())
            Text1->setPlainText(row.value.toString());
    };
    m_editor.setWrites([this](const QString& typed) { return SystemSettingRecords::insert(m_config.rowName, typed); },
                       &SystemSettingRecords::update, &SystemSettingRecords::remove);
    m_editor.readAgainOnConflict = [this] { readRow(); };
    // Nothing left to change or delete: the next 设置 adds the row.
    m_editor.removed = [this](const NamedSetting&) { m_editor.startAdd(false); };

    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
}

void UrlSettingDialog::onLoad()
{
    readRow();
}

void UrlSettingDialog::readRow()
{
    shell::guarded([this] {
        if (const std::optional<NamedSetting> row = SystemSettingRecords::find(m_config.rowName)) {
            m_editor.showRecord(*row);
            return;
        }
        // Nothing left to change or delete: the next 设置 adds the row, from an empty box.
        m_editor.forget();
        m_editor.startAdd();
    }, m_boxes.error);
}

void UrlSettingDialog::Command1_Click()
{
    const bool empty = shell::isBlank(Text1->toPlainText());
    if (m_editor.shown() && empty) {
        if (m_boxes.ask(m_config.deleteQuestion))
            m_editor.removeShown();
        else
            readRow();
        return;
    }
    if (!m_editor.shown() && empty) {
        m_boxes.say(QStringLiteral("请输入URL"));
        return;
    }
    m_editor.save();
}

void UrlSettingDialog::Command2_Click()
{
    shell::closeForm(this);
}

frm扫码支付接口设置::frm扫码支付接口设置(QWidget* parent)
    : UrlSettingDialog({windowName(), QStringLiteral("扫码支付接口设置"), QStringLiteral("扫码支付接口URL"),
                        QStringLiteral("确认要删除扫码支付接口URL设置？"), QString()},
                       parent)
{
}

frm电子发票接口设置::frm电子发票接口设置(QWidget* parent)
    : UrlSettingDialog({windowName(), QStringLiteral("电子发票接口设置"), QStringLiteral("电子发票接口URL"),
                        QStringLiteral("确认要删除电子发票接口URL设置？"), QStringLiteral("微软雅黑")},
                       parent)
{
}

} // namespace invoicing
