#pragma once
// The menu entries of the main window a user can choose: shown and enabled.

#include "app/main_window.h"

#include <QAction>
#include <QSet>
#include <QString>

namespace testing {

inline QSet<QString> enabledMenuEntries(const app::MDIForm1& w)
{
    QSet<QString> out;
    for (QAction* a : w.menuControls())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator()
            && a->property("caption") != QLatin1String("-"))
            out << a->objectName();
    return out;
}

} // namespace testing
