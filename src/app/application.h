#pragma once
#include <QApplication>

namespace app {

// The program's application object: no exception escapes an event handler.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The command line as the suite hands it over: the arguments after the
// program name, joined by blanks.
QString commandLineOf(const QStringList& arguments);

// Starts the program: login window or suite hand-over, then the event loop.
int runProgram(int argc, char** argv);

} // namespace app
