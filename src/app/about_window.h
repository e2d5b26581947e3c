#pragma once
// The about box: the program's name and version, and the start of the
// desktop's system-information tool.

#include "ui_about_window.h"

#include <QWidget>

namespace app {

class frmAbout : public QWidget, public Ui::AboutForm {
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Where the system-information tool is registered.
    static QString sysInfoKey() { return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"); }
    static QString sysInfoLocationKey() { return QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"); }
    // A value larger than this many bytes is not read.
    static constexpr int kValueBufferSize = 1024;

    // Reads a value of the machine key store. True when it was read; text
    // and 32-bit numbers come back as text, other types leave `value` as it
    // was. On false `value` is emptied.
    static bool GetKeyValue(const QString& root, const QString& keyPath, const QString& valueName,
                            QString& value);
    // Starts the system-information tool, or says that it is unavailable.
    static void StartSysInfo();
    static QString versionLine();

    void cmdOK_Click();
    void cmdSysInfo_Click();

    QFrame* Line1[2] = {nullptr, nullptr}; // white, grey

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_centred = false;
};

} // namespace app
