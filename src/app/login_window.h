#pragma once
// The first window: takes the user the suite hands over on the command line,
// or logs a user in by employee number, password and post.

#include "shell/current_user.h"
#include "ui_login_window.h"

#include <QDialog>

namespace app {

class frmLogin : public QDialog, public Ui::LoginForm {
    Q_OBJECT
public:
    // A start-up login opens the main window; a user switch only closes.
    enum class Mode { Login, Switch };

    explicit frmLogin(QWidget* parent = nullptr);

    // The window's load: hand-over or preparation of the interactive login.
    // Returns true when the hand-over was taken (the window is not shown).
    bool load(const QString& commandLine);

    // Prepares the window for a user switch: the next showing waits for a
    // new employee number, whatever the previous login left focused.
    void prepareSwitch();
    Mode mode() const { return m_mode; }
    // The window's tag as the menu entry 注销 writes it: "切换" in a user
    // switch, empty at start-up.
    QString tag() const;

    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    static QString versionText();
    // The hand-over's fields when the command line carries at least ten.
    static std::optional<shell::LoginPost> parseHandOver(const QString& commandLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void finishLogin();
    void interactiveAttempt();

    Mode m_mode = Mode::Login;
    QSize m_designedSize;
};

} // namespace app
