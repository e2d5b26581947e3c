#pragma once
// Placing controls of the organisation windows at their designed positions,
// which are given in twips (15 to a pixel).

#include "shell/twips_layout.h"

#include <QIcon>
#include <QRect>
#include <QString>

class QWidget;

namespace organisation {

using shell::centreInMainWindowSoon;
using shell::twipsRect;

void place(QWidget* control, int left, int top, int width, int height);
// A 16 x 16 picture at (left, top) with its caption beside it.
void placeLegend(QWidget* window, const QIcon& icon, const QString& caption, int left, int top);

} // namespace organisation
