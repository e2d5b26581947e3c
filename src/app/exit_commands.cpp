#include "app/exit_commands.h"

#include "platform/legacy_text.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "shell/window_host.h"

#include <QApplication>
#include <QMdiArea>
#include <QPointer>

namespace app {

using namespace shell;

namespace {

const QString kDefaultWebPage = QStringLiteral("https://www.tessaly.com/");

} // namespace

void installExitCommands(MDIForm1& main)
{
    main.confirmClose = [] { return confirmExit(); };
    main.commandHandlers.insert(QStringLiteral("退出"), [] { exitNow(); });
    QPointer<MDIForm1> guard(&main);
    main.commandHandlers.insert(QStringLiteral("注销"), [guard] {
        if (guard)
            guarded([&] { logOff(*guard); });
    });
    main.commandHandlers.insert(QStringLiteral("其它模块"), [] { otherModules(); });
    main.commandHandlers.insert(QStringLiteral("联系我们"), [] { contactUs(); });
}

bool confirmExit()
{
    const auto answer = platform::ui().message(QStringLiteral("确认要退出系统吗？"),
                                               platform::Buttons::YesNo, platform::Icon::Information);
    if (answer != platform::Answer::Yes)
        return false;
    platform::ui().endProgram(0);
    return true;
}

void exitNow()
{
    platform::ui().endProgram(0);
}

namespace {

// The separate top-level settings windows that are open (special rights,
// grid export); the main and the login window are not among them.
QList<QWidget*> openTopLevelForms(const MDIForm1& main)
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &main || !w->property("tessalyForm").toBool() || !w->isVisible())
            continue;
        if (!dynamic_cast<frmLogin*>(w))
            out << w;
    }
    return out;
}

} // namespace

bool closeSettingsWindows(MDIForm1& main)
{
    main.closeChildWindows();
    // Top-level settings windows belong to the user who opened them and must
    // not stay open for the next one.
    for (QWidget* w : openTopLevelForms(main))
        closeForm(w);
    return main.mdiArea()->subWindowList().isEmpty() && openTopLevelForms(main).isEmpty();
}

bool writeHandBackFile(QString* error)
{
    // Replaced, never written through: a link planted at that name must not
    // make the program overwrite the file it points at.
    return platform::replaceFile(platform::programFile(handBackFile()),
                                 platform::toLegacyCodePage(QStringLiteral("注销\r\n")), error);
}

void logOff(MDIForm1& main)
{
    // A window that keeps itself open (its user still has work in it) stops the log-off.
    if (!closeSettingsWindows(main))
        return;
    if (!commandLineText().isEmpty()) {
        QString error;
        if (!writeHandBackFile(&error)) {
            platform::ui().message(QStringLiteral("无法写入文件%1：%2")
                                       .arg(platform::programFile(handBackFile()), error),
                                   platform::Buttons::Ok, platform::Icon::Critical);
            return;
        }
        platform::ui().activateWindow(suiteWindowTitle());
        return;
    }

    frmLogin* login = defaultInstance<frmLogin>(QStringLiteral("frmLogin"));
    login->prepareSwitch();
    // The login window is kept for the next switch, so it is not shown
    // through the window host (which deletes modal windows when they close).
    const int result = login->exec();
    if (result != QDialog::Accepted || login->tag().isEmpty())
        return; // cancelled: the login window has asked to end the program
    // The super user runs no pass; the entries the previous user's pass
    // disabled must not stay disabled for it.
    if (isSuperUser())
        main.enableEveryEntry();
    else
        main.权限设置(platform::programTitle());
}

void otherModules()
{
    if (!commandLineText().isEmpty()) {
        platform::ui().activateWindow(suiteWindowTitle());
        return;
    }
    platform::ui().message(QStringLiteral("对不起，您不属于多模块系统。"));
}

QString makerWebPage()
{
    return platform::SettingsStore::machineValue(QStringLiteral("Maker"), QStringLiteral("WebPage"),
                                                 kDefaultWebPage);
}

void contactUs()
{
    const QString page = makerWebPage();
    if (!platform::ui().openWithDesktop(page))
        platform::ui().message(QStringLiteral("无法启动网页浏览器，请访问 %1").arg(page),
                               platform::Buttons::Ok, platform::Icon::Information);
}

} // namespace app
