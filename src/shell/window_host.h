#pragma once
// Hosting of the settings windows. Every window class has one default
// instance, found by its objectName (the window's class name): showing it
// again brings the open window to the front instead of opening a second one.

#include <QPointer>
#include <QString>
#include <QWidget>

class QScreen;

#include <functional>

namespace shell {

// The live default instance named `name`, or nullptr.
QWidget* existingWindow(const QString& name);

// The default instance of W, created (not shown) when there is none. The
// window's constructor sets its objectName to its class name.
template <class W>
W* defaultInstance(const QString& name)
{
    if (QWidget* w = existingWindow(name))
        if (auto* typed = dynamic_cast<W*>(w))
            return typed;
    W* created = new W();
    created->setProperty("tessalyForm", true);
    return created;
}

// Shows a window as a child of the main window and brings it to the front.
void showAsChild(QWidget* form);
// Shows a separate top-level window, modeless.
void showTopLevel(QWidget* form);
// Shows a window modally and returns when it has closed.
void showModal(QWidget* form);
// Closes a window, and the child frame around it.
void closeForm(QWidget* form);
// The frame a child window lives in (itself for top-level windows).
QWidget* frameOf(QWidget* form);
// Moves a top-level frame's top-left corner to topLeft, kept within the
// screen's free area (the title bar stays reachable).
void moveFrameOnScreen(QWidget* frame, QPoint topLeft, const QScreen* screen);

} // namespace shell
