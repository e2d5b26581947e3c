#include "app/login_window.h"

#include "db/db_error.h"
#include "platform/ui.h"
#include "app/database_login.h"
#include "shell/error_guard.h"
#include "app/login_records.h"
#include "app/main_window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace app {

using namespace shell;

namespace {
const QSize kDesignedSize(380, 220);
}

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("系统设置"));
    setProperty("tessalyForm", true);
    setStyleSheet(QStringLiteral(
        "QDialog#frmLogin { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #e8f0fb, stop:1 #c9d9ef); }"));

    auto* title = new QLabel(QStringLiteral("物业管理系统 · 系统设置"), this);
    QFont tf = title->font();
    tf.setPointSize(tf.pointSize() + 5);
    tf.setBold(true);
    title->setFont(tf);
    title->setStyleSheet(QStringLiteral("color: #1f4e8c;"));

    TxtUser = new QLineEdit(this);
    TxtUser->setObjectName(QStringLiteral("TxtUser"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdOK = new QPushButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cmdOK->setToolTip(QStringLiteral("登录"));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cmdCancel->setToolTip(QStringLiteral("退出"));
    cmdCancel->setAutoDefault(false);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: blue;"));
    Label2 = new QLabel(QStringLiteral("请您选择要登录的岗位"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: darkred;"));
    Label2->hide();
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("用户名："), this), 0, 0);
    form->addWidget(TxtUser, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("密  码："), this), 1, 0);
    form->addWidget(txtPassword, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(Label2);
    layout->addWidget(List1);
    layout->addWidget(Label1, 0, Qt::AlignRight);

    setTabOrder(TxtUser, txtPassword);
    setTabOrder(txtPassword, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    TxtUser->installEventFilter(this);
    txtPassword->installEventFilter(this);
    cmdOK->installEventFilter(this);
    cmdCancel->installEventFilter(this);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { List1_DblClick(); });

    Label1->setText(versionText());
    resize(kDesignedSize);
}

QString frmLogin::versionText()
{
    return QStringLiteral("V%1.%2版").arg(TESSALY_VERSION_MAJOR).arg(TESSALY_VERSION_MINOR);
}

std::optional<LoginPost> frmLogin::parseHandOver(const QString& commandLine)
{
    const QStringList fields = commandLine.split(QLatin1Char(','));
    if (fields.size() < LoginPost::kFieldCount)
        return std::nullopt;
    return LoginPost::fromFields(fields);
}

bool frmLogin::load(const QString& commandLine)
{
    commandLineText() = commandLine;
    if (!commandLine.isEmpty()) {
        const auto refuse = [] {
            platform::ui().message(QStringLiteral("传入的登录信息无效，请重新登录。"),
                                   platform::Buttons::Ok, platform::Icon::Information);
        };
        if (const auto handed = parseHandOver(commandLine)) {
            currentUser() = *handed;
            if (ConnectDatabase()) {
                bool holds = false;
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
    resize(kDesignedSize);
    m_tag = QStringLiteral("切换");
    txtPassword->clear();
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
    const QString keepName = currentUser().UserName;
    currentUser() = LoginPost();
    currentUser().UserName = keepName;
    if (!ConnectDatabase()) {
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
    if (isSuperUserLogin(TxtUser->text(), txtPassword->text())) {
        // The super user has no name or post: nothing of the user before it stays.
        currentUser() = LoginPost();
        currentUser().UserCode = kSuperUserCode;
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
    m_posts.clear();
    for (const PostChoice& c : posts) {
        List1->addItem(c.listText());
        m_posts << c.post;
    }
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
    const int row = List1->currentRow();
    if (row < 0 || row >= m_posts.size() || !List1->currentItem()
        || !List1->currentItem()->isSelected())
        return;
    currentUser() = m_posts.at(row).trimmed();
    finishLogin();
}

void frmLogin::finishLogin()
{
    if (!m_tag.isEmpty()) {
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
            static_cast<QPushButton*>(watched)->click();
            return true;
        }
    }
    if (watched == TxtUser || watched == txtPassword) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusIn) {
            auto* edit = static_cast<QLineEdit*>(watched);
            QMetaObject::invokeMethod(edit, &QLineEdit::selectAll, Qt::QueuedConnection);
            if (watched == TxtUser) {
                Label2->hide();
                List1->hide();
                // Give back the room the post list took.
                QMetaObject::invokeMethod(this, [this] { resize(kDesignedSize); }, Qt::QueuedConnection);
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app
