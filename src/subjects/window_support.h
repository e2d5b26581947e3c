#pragma once
// Small helpers the subject windows share.

#include "platform/ui.h"
#include "shell/shared_procedures.h"

#include <QRect>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace subjects {

// A control created with its design name as objectName.
template <class W, class... Args>
W* named(const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

// Centres the window once the event loop has placed its frame: a child
// window is loaded while its frame is still being sized.
inline void centreSoon(QWidget* window)
{
    QTimer::singleShot(0, window, [window] { shell::CenterInMainWindow(window); });
}

// An OK box with the information icon.
inline void infoBox(const QString& text, const QString& title = QString())
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, title);
}

// A design rectangle in twips, in pixels.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace subjects
