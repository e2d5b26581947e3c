#pragma once
// A list dropped down over the window to pick from, as a combo box's popup
// (beside shell/clicks.h, whose connectItemClick serves lists whose selection
// shows a record and so picks on the arrow keys).

#include "shell/clicks.h"

namespace shell {

// Shown, the list takes the keyboard; the arrow keys move the highlight and
// pick nothing; Enter or a click on an entry runs onPick (which hides the
// list); Escape hides it, picking nothing. Hidden, it gives the focus back.
void connectDropDownPick(QAbstractItemView* list, Handler onPick);

// A list the design picks from by a double-click (a drop-down that stays
// open while browsed, the login's posts): a double-click on an entry runs
// onDoubleClick; one on the list's blank area runs nothing.
void connectItemDoubleClick(QAbstractItemView* list, Handler onDoubleClick);

} // namespace shell
