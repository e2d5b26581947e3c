/*
 * Runs the login dialog. load tries the suite's comma-separated hand-over first: it parses a
 * LoginPost, connects, checks that the post is still held, and opens the main window without ever
 * showing the dialog. Otherwise the user types an employee number and password. cmdOK_Click
 * connects and calls interactiveAttempt, which checks the super user, then the password, then
 * lists the posts held. A single post logs in at once; several are shown in a list and chosen by
 * double-click. After prepareSwitch the dialog runs modally for a user change, and finishLogin
 * accepts instead of opening the main window. Cancel, Escape and the close box end the program.
 */
#include "app/login_window.h"

#include "db/db_error.h"
#include "platform/ui.h"
#include "app/database_login.h"
#include "shell/clicks.h"
#include "shell/drop_down_list.h"
#include "shell/error_guard.h"
#include "app/login_records.h"
#include "app/main_window.h"

#include <QKeyEvent>
#include <QStyle>

namespace app {

using namespace shell;

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    // The designed size is kept so that the dialog can shrink back after the post list has
    // enlarged it.
    m_designedSize = size();
    // The pictures come from the running style.
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    // The filter sees all four widgets, so that eventFilter can handle Enter and focus for them.
    TxtUser->installEventFilter(this);
    txtPassword->installEventFilter(this);
    cmdOK->installEventFilter(this);
    cmdCancel->installEventFilter(this);

    shell::onClick(cmdOK, this, [this] { cmdOK_Click(); });
    shell::onClick(cmdCancel, this, [this] { cmdCancel_Click(); });
    shell::connectItemDoubleClick(List1, [this] { List1_DblClick(); });

    Label1->setText(versionText());
}

QString frmLogin::versionText()
{
    // Version 3.1 gives "V3.1版".
    return QStringLiteral("V%1.%2版").arg(TESSALY_VERSION_MAJOR).arg(TESSALY_VERSION_MINOR);
}

std::optional<LoginPost> frmLogin::parseHandOver(const QString& commandLine)
{
    const QStringList fields = commandLine.split(QLatin1Char(','));
    // A line with fewer than kFieldCount comma-separated fields is no hand-over; extra fields are
    // passed to fromFields as well.
    if (fields.size() < LoginPost::kFieldCount)
        return std::nullopt;
    return LoginPost::fromFields(fields);
}

bool frmLogin::load(const QString& commandLine)
{
    // Kept even when empty; the log-off and 其它模块 commands decide by whether it is empty.
    commandLineText() = commandLine;
    if (!commandLine.isEmpty()) {
        const auto refuse = [] {
            platform::ui().message(QStringLiteral("传入的登录信息无效，请重新登录。"),
                                   platform::Buttons::Ok, platform::Icon::Information);
        };
        if (const auto handed = parseHandOver(commandLine)) {
            // Set before connecting, so the handed-over user is current while the connection is
            // opened and the post is checked.
            currentUser() = *handed;
            if (ConnectDatabase()) {
                bool holds = false;
                // A database error is shown in the given style and leaves holds false, which leads
                // to the refusal.
                guarded([&] { holds = LoginRecords::handOverHolds(*handed); },
                        ErrorBox{ErrorStyle::NumberBlankText, {}, platform::Icon::Information, {}});
                if (holds) {
                    showMainWindow();
                    hide();
                    return true;
                }
                refuse();
            }
            // Not taken: nobody is logged in until the interactive login.
            currentUser() = LoginPost();
        } else {
            refuse();
        }
    }
    Label1->setText(versionText());
    return false;
}

void frmLogin::prepareSwitch()
{
    Label2->hide();
    List1->hide();
    // With the list hidden, the dialog returns to its designed size.
    resize(m_designedSize);
    m_mode = Mode::Switch;
    txtPassword->clear();
}

QString frmLogin::tag() const
{
    // logOff treats an empty tag as a cancelled switch.
    return m_mode == Mode::Switch ? QStringLiteral("切换") : QString();
}

void frmLogin::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // After a keyboard login the focus was left on the login button; the
    // next employee number must go into the name box.
    if (m_mode == Mode::Switch) {
        TxtUser->setFocus(Qt::OtherFocusReason);
        TxtUser->selectAll();
    }
}

void frmLogin::cmdOK_Click()
{
    using platform::Buttons;
    using platform::Icon;
    if (TxtUser->text().isEmpty()) {
        platform::ui().message(QStringLiteral("用户名不能为空!"), Buttons::Ok, Icon::Information);
        TxtUser->setFocus();
        return;
    }
    if (txtPassword->text().isEmpty()) {
        platform::ui().message(QStringLiteral("密码不能为空!"), Buttons::Ok, Icon::Information);
        txtPassword->setFocus();
        return;
    }
    // Only the previous user's name survives the reset; every other field is cleared before the
    // attempt.
    const QString keepName = currentUser().UserName;
    currentUser() = LoginPost();
    currentUser().UserName = keepName;
    if (!ConnectDatabase()) {
        // A failed connection ends the program; there is no retry from the dialog.
        platform::ui().endProgram(0);
        return;
    }
    guarded([this] { interactiveAttempt(); },
            ErrorBox{ErrorStyle::NumberBlankText, {}, platform::Icon::Information, {}});
}

void frmLogin::interactiveAttempt()
{
    using platform::Buttons;
    using platform::Icon;
    // The super user is checked before the password table, so it can log in without a row in the
    // employee table.
    if (isSuperUserLogin(TxtUser->text(), txtPassword->text())) {
        // The super user has no name or post: nothing of the user before it stays.
        currentUser() = LoginPost();
        currentUser().UserCode = superUserCode();
        finishLogin();
        return;
    }
    if (!LoginRecords::passwordMatches(TxtUser->text(), txtPassword->text())) {
        platform::ui().message(QStringLiteral("用户名或密码不正确,请重新输入!"), Buttons::Ok,
                               Icon::Information);
        return;
    }
    const QList<PostChoice> posts = LoginRecords::currentPosts(TxtUser->text());
    if (posts.isEmpty()) {
        platform::ui().message(QStringLiteral("对不起，您没有岗位，请选择系统管理员"));
        return;
    }
    List1->clear();
    // Each entry carries the post it logs in with.
    for (const PostChoice& c : posts) {
        auto* entry = new QListWidgetItem(c.listText(), List1);
        entry->setData(Qt::UserRole, QVariant::fromValue(c.post));
    }
    // setCurrentRow also selects the row, which the double-click path requires.
    if (posts.size() == 1) {
        List1->setCurrentRow(0);
        List1_DblClick();
        return;
    }
    Label2->show();
    List1->show();
    List1->setFocus();
}

void frmLogin::List1_DblClick()
{
    const QListWidgetItem* entry = List1->currentItem();
    // With no current entry, or one that is not selected, a double-click does nothing.
    if (!entry || !entry->isSelected())
        return;
    // The post stored in the entry is taken trimmed.
    currentUser() = entry->data(Qt::UserRole).value<LoginPost>().trimmed();
    finishLogin();
}

void frmLogin::finishLogin()
{
    if (m_mode == Mode::Switch) {
        // In switch mode the main window already exists; accept ends the modal run that logOff
        // started.
        accept();
        return;
    }
    showMainWindow();
    hide();
}

void frmLogin::cmdCancel_Click()
{
    platform::ui().endProgram(0);
}

// Escape and the close box both arrive here.
void frmLogin::reject()
{
    // Escape or the close box leave the program, as the cancel button does.
    cmdCancel_Click();
}

bool frmLogin::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a focused button presses it, so that Enter, Enter, Enter logs in.
    if ((watched == cmdOK || watched == cmdCancel) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key is consumed after the click, so the dialog's default-button handling does
            // not act on it a second time.
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    if (watched == TxtUser || watched == txtPassword) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter in either text box moves on in the tab order: name, then password, then
                // the login button.
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            auto* edit = static_cast<QLineEdit*>(watched);
            // Queued so that it runs after the edit has handled the event itself; a click's own
            // cursor placement then does not undo the selection.
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
            if (watched == TxtUser) {
                Label2->hide();
                List1->hide();
                // Give back the room the post list took.
                QMetaObject::invokeMethod(this, [this] { resize(m_designedSize); }, Qt::QueuedConnection);
            }
        }
    }
    // Every other event is passed on unchanged.
    return QDialog::eventFilter(watched, event);
}

} // namespace app
