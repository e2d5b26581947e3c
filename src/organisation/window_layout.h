#pragma once
// Placing controls of the organisation windows at their designed positions,
// which are given in twips (15 to a pixel).

#include <QIcon>
#include <QRect>
#include <QString>

class QWidget;

namespace organisation {

QRect twipsRect(int left, int top, int width, int height);
void place(QWidget* control, int left, int top, int width, int height);
// A 16 x 16 picture at (left, top) with its caption beside it.
void placeLegend(QWidget* window, const QIcon& icon, const QString& caption, int left, int top);
// Centres a child window in the main window once its frame has its size.
void centreInMainWindowSoon(QWidget* window);

} // namespace organisation
