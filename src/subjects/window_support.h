#pragma once
// Small helpers the subject windows share.

#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/shared_procedures.h"
#include "shell/twips_layout.h"

#include <QRect>
#include <QWidget>


namespace subjects {

using shell::named;
using shell::twipsRect;

inline void centreSoon(QWidget* window)
{
    shell::centreInMainWindowSoon(window);
}

// The node the user has selected, or nullptr. A tree that takes the focus
// gets a current node without selecting it; that one is no choice.
inline QTreeWidgetItem* chosenNode(const platform::KeyedTree* tree)
{
    return tree->selectedNode();
}

// An OK box with the information icon.
inline void infoBox(const QString& text, const QString& title = QString())
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, title);
}

} // namespace subjects
