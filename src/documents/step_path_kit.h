#pragma once
// What the members of the step path family share: the department tree they
// show, the tree's place above the department box, step columns widened to
// their text, and the error report of their handlers.

#include "organisation/department_tree_loader.h"
#include "shell/editor_controller.h"

#include <functional>

class QWidget;

namespace platform {
class FlexGrid;
}

namespace documents::step_path {

// Live departments by display position, each under its current superior,
// picture 1, the tree emptied before it is filled. Posts are the member's own.
organisation::DepartmentTreeSettings treeSettings();

// Puts the tree's left edge at the box's and its bottom gapTwips above the
// box's top.
void placeTreeAbove(QWidget* tree, const QWidget* box, int gapTwips);

// Widens each column from firstCol to lastCol to the widest text of its data
// rows plus 90 twips; a column is never narrowed (the record grid's rule, for
// a grid that is not one).
void widenToText(platform::FlexGrid* grid, int firstCol, int lastCol);

// The members' boxes: checks and confirmations titled "系统提示", errors as
// `guarded` shows them.
shell::WindowBoxes boxes();

// Runs a handler: an error shows its description alone in an information box
// with the program title; a step another user changed shows the stale-record
// box, then `reload` runs under the same report; a duplicate key runs
// `duplicate` (the error box without it). False when fn failed.
bool guarded(const std::function<void()>& fn, const std::function<void()>& reload = {},
             const std::function<void(const QString& column)>& duplicate = {});

} // namespace documents::step_path
