/*
 * Keeps the main window and its area as guarded pointers, which turn null once their widget is
 * destroyed; clearWorkspace forgets them only for the window that registered them, and each getter
 * answers only while both are alive.
 */
#include "shell/workspace.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

namespace shell {

namespace {
QPointer<QMainWindow> g_window;
QPointer<QMdiArea> g_area;
} // namespace

void setWorkspace(QMainWindow* window, QMdiArea* area)
{
    g_window = window;
    g_area = area;
    // A child window larger than the workspace (a small screen) is reached
    // by scrolling.
    if (area) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void clearWorkspace(QMainWindow* window)
{
    if (g_window == window) {
        g_window = nullptr;
        g_area = nullptr;
    }
}

QMainWindow* workspaceWindow()
{
    // Either pointer gone makes both getters return nullptr.
    return g_area ? g_window.data() : nullptr;
}

QMdiArea* workspaceArea()
{
    return g_window ? g_area.data() : nullptr;
}

QSize workspaceClientSize()
{
    QMdiArea* area = workspaceArea();
    return area ? area->viewport()->size() : QSize();
}

} // namespace shell
