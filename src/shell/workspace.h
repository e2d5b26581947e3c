#pragma once
// The workspace that hosts the settings windows as child windows. The
// program's main window registers itself here; the shell's services and the
// windows reach it only through this, never through the main window's class.

#include <QSize>

class QMainWindow;
class QMdiArea;

namespace shell {

void setWorkspace(QMainWindow* window, QMdiArea* area);
void clearWorkspace(QMainWindow* window);

// The main window, or nullptr before the login opened it.
QMainWindow* workspaceWindow();
QMdiArea* workspaceArea();
// The size of the area child windows are placed in.
QSize workspaceClientSize();

} // namespace shell
