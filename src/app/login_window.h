#pragma once
// The first window: takes the user the suite hands over on the command line,
// or logs a user in by employee number, password and post.

#include "shell/current_user.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace app {

class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);

    // The window's load: hand-over or preparation of the interactive login.
    // Returns true when the hand-over was taken (the window is not shown).
    bool load(const QString& commandLine);

    // Prepares the window for a user switch (tag "切换").
    void prepareSwitch();
    // The window's tag: empty for a start-up login, "切换" in a user switch.
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void List1_DblClick();

    QLineEdit* TxtUser = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List1 = nullptr;

    static QString versionText();
    // The hand-over's fields when the command line carries at least ten.
    static std::optional<shell::LoginPost> parseHandOver(const QString& commandLine);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void finishLogin();
    void interactiveAttempt();

    QString m_tag;
    QList<shell::LoginPost> m_posts;
};

} // namespace app
