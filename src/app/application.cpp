/*
 * Creates the program's application object: its name and icon, Qt's Chinese texts, and the dialog
 * registrations of the documents, contracts, suppliers and budget subsystems. Every event passes
 * through notify, which turns an exception thrown in a handler into an error box instead of ending
 * the program. runProgram creates the login window and tries the command-line hand-over first. It
 * skips the event loop when an end was requested during that attempt, and shows the login window
 * only when the hand-over did not log anyone in.
 */
#include "app/application.h"

#include "app/login_window.h"
#include "budget/budget_dialogs.h"
#include "contracts/contract_dialogs.h"
#include "db/db_error.h"
#include "documents/document_dialogs.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "suppliers/supplier_dialogs.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTranslator>

namespace app {

using namespace shell;

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Tessaly2011"));
    setApplicationDisplayName(QString());
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    installQtTranslations();
    // The dialogs windows open by hand-over, one registration per subsystem.
    documents::registerDialogs();
    contracts::registerDialogs();
    suppliers::registerDialogs();
    budget::registerDialogs();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const shell::InputRefused& e) {
        e.show(ErrorBox{});
    } catch (const db::DbError& e) {
        showError(ErrorBox{}, e);
    } catch (const std::exception& e) {
        // -1 stands in for an error number, since a standard exception carries none.
        showError(ErrorBox{}, -1, QString::fromLocal8Bit(e.what()));
    }
    // Reached only after an exception was shown; the event counts as not handled.
    return false;
}

QTranslator* installQtTranslations(const QString& folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    // The program speaks Chinese whatever the desktop's language.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // On a failed load or install the translator is deleted at once, so the application never
    // holds an unused one.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), from)
        || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QString commandLineOf(const QStringList& arguments)
{
    // {"prog", "a,b", "c"} gives "a,b c"; with the program name alone the result is empty.
    return arguments.mid(1).join(QLatin1Char(' '));
}

int runProgram(int argc, char** argv)
{
    Application app(argc, argv);
    auto* login = new frmLogin();
    const bool handedOver = login->load(commandLineOf(app.arguments()));
    int code = 0;
    // The hand-over can request the program's end; its exit code is then returned before the event
    // loop runs.
    if (platform::endRequested(&code))
        return code;
    if (!handedOver) {
        login->show();
        login->TxtUser->setFocus();
    }
    return app.exec();
}

} // namespace app
