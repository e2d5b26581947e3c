#pragma once
// 用印设置: chooses the seal a document kind or a countersign path is
// stamped with, or none ("无"), from the live seals at their real size.

#include "documents/seal_records.h"
#include "shell/hand_over.h"
#include "ui_seal_use_dialog.h"

#include <QDialog>
#include <QList>
#include <QPixmap>

#include <optional>

namespace documents {

class frm用印设置 : public QDialog, public Ui::SealUseForm, public shell::HandOverDialog {
public:
    explicit frm用印设置(QWidget* parent = nullptr);
    static QString windowName() { return QStringLiteral("frm用印设置"); }

    // Reads the live seals and the record's stored seal once, before the
    // dialog is shown. mode "合同用印" is a countersign path, any other a kind.
    void openFor(const QString& mode, const QString& key);
    // The opener's hand-over: its mode and key.
    void handOver(const shell::HandOver& handOver) override { openFor(handOver.mode, handOver.key); }

    void List1_Click();
    void Command1_Click(); // 确定
    void Command2_Click(); // 取消

    QString caption() const;
    // The preview's size in millimetres for a seal of the given centimetres.
    static QSizeF previewMillimetres(double widthCm, double heightCm) { return {widthCm * 10, heightCm * 10}; }

private:
    struct Entry {
        QString name;
        QPixmap picture;
        double width = 0;
        double height = 0;
    };

    // The seal of a list entry (none for "无").
    std::optional<Entry> entryAt(int row) const;
    // The seal chosen, by name ("" for none), shown in its box.
    void choose(const QString& name);

    QString m_mode;
    QString m_key;
    std::optional<QString> m_stored; // nullopt: no record has the key
    QString m_chosen;
};

} // namespace documents
