#pragma once
// Small helpers the subject windows share.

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

// An OK box with the information icon.
inline void infoBox(const QString& text, const QString& title = QString())
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, title);
}

} // namespace subjects
