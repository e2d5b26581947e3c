#pragma once
#include <QApplication>

class QTranslator;

namespace app {

// The program's application object: no exception escapes an event handler.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs Qt's own Chinese texts (standard buttons, file and input dialogs)
// from the folder, by default Qt's translations folder. Returns the installed
// translator, owned by the application, or nullptr when the file is missing:
// the program then runs with Qt's English texts.
QTranslator* installQtTranslations(const QString& folder = QString());

// The command line as the suite hands it over: the arguments after the
// program name, joined by blanks.
QString commandLineOf(const QStringList& arguments);

// Starts the program: login window or suite hand-over, then the event loop.
int runProgram(int argc, char** argv);

} // namespace app
