#pragma once
// Leaving the program and changing the logged-in user from the main window:
// closing it, 退出, 注销 (hand-back to the suite or user switch), 其它模块,
// and 联系我们.

#include <QString>

namespace app {

class MDIForm1;

// The suite's main window, found by its title.
inline QString suiteWindowTitle()
{
    return QStringLiteral("Tessaly系统2011版");
}
// The word the suite reads from the hand-back file when the user logs off.
inline QString handBackFile()
{
    return QStringLiteral("Command.Dll");
}

// Installs the close confirmation and the command handlers on the main window.
void installExitCommands(MDIForm1& main);

// Closing the main window: true when it may close (the program then ends).
bool confirmExit();
// 退出: ends the program without asking.
void exitNow();
// 注销: closes the settings windows, then hands back to the suite or
// switches the user through the login window.
void logOff(MDIForm1& main);
// 其它模块
void otherModules();
// 联系我们: the maker's page in the desktop's web browser.
void contactUs();

// The address 联系我们 opens: machine setting Maker/WebPage, or the default.
QString makerWebPage();
// Writes "注销" and a line break into the hand-back file in the program
// folder (legacy code page), replacing the file; false and an error text
// when it fails.
bool writeHandBackFile(QString* error = nullptr);
// Closes every settings window of the current user: the child windows of the
// main window and the separate top-level ones. False when one stays open.
bool closeSettingsWindows(MDIForm1& main);

} // namespace app
