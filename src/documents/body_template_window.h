#pragma once
// 文件模板设置: the body template of one document kind, either HTML (shown
// from its local copy in the template folder, edited as source, pictures
// stored beside it) or rich text. Opened modally by the register's 文档模板
// button with the kind's ID and name; the template is read once per opening.

#include "documents/body_template_records.h"
#include "shell/hand_over.h"
#include "shell/settings_form.h"
#include "ui_body_template_window.h"

#include <QString>

#include <optional>

namespace documents {

class frmXZ文件模板设置 : public shell::SettingsForm, public Ui::BodyTemplateForm, public shell::HandOverDialog {
public:
    explicit frmXZ文件模板设置(QWidget* parent = nullptr);

    static QString windowName() { return QStringLiteral("frmXZ文件模板设置"); }

    // Takes the kind (its ID as text, its name) and shows its stored template.
    void openFor(const QString& key, const QString& kindName);
    // The opener's hand-over: the kind's ID as key, its name as caption.
    void handOver(const shell::HandOver& handOver) override { openFor(handOver.key, handOver.caption); }

    void onLoad() override;

    // Handlers, named after the design.
    void Check1_Click();
    void Command1_Click(); // 保存模板
    void Command2_Click(); // 导入模板
    void Command3_Click(); // 退出
    void Command4_Click(); // 清空模板
    void Command5_Click(); // 编辑模板文件
    void Command6_Click(); // 保存 (source)
    void Command7_Click(); // 关闭 (source)
    void Command8_Click(); // 提取图片

    // The body of the editor the mode works on; "" for an empty one.
    QString 获取网页内容() const;
    bool htmlMode() const { return Check1->isChecked(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTemplate();
    void showStored(bool setPath);
    // False, after a message, when the file is too large to show; the view
    // and its path then stay as they were.
    bool sendViewTo(const QString& path);
    void writeLocalCopy(const QString& path, const QString& text);
    QString currentBody() const;

    qint64 m_kindId = 0;
    std::optional<BodyTemplate> m_template;
    // The template's pictures as read with it (the copies in the template
    // folder): a save that replaces them checks they are still so.
    QList<TemplatePicture> m_pictures;
    QString m_pictureExtension;
    bool m_placed = false;
};

} // namespace documents
