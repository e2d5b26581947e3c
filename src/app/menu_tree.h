#pragma once
// The main window's menu, as designed: control names, captions, order.

#include <QList>
#include <QString>

namespace app {

struct MenuEntry {
    QString name;     // control name (the action's objectName)
    QString caption;  // "-" for separators
    QString parent;   // empty for top-level entries
    bool hidden = false;
    bool isSeparator() const { return caption == QLatin1String("-"); }
};

// Every entry in control order: each top-level entry followed by its entries.
const QList<MenuEntry>& menuEntries();
// The names that the permission pass never disables.
bool isAlwaysAvailable(const QString& name);

} // namespace app
