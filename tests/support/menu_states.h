#pragma once
// The menu entries of the main window that the permission pass left enabled.

#include "app/main_window.h"

#include <QAction>
#include <QSet>
#include <QString>

namespace testing {

inline QSet<QString> enabledMenuEntries(const app::MDIForm1& w)
{
    QSet<QString> out;
    for (QAction* a : w.menuControls())
        if (app::MDIForm1::isEntryEnabled(a))
            out << a->objectName();
    return out;
}

} // namespace testing
