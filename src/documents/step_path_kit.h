#pragma once
// What the routing path and countersign step editors share beside the step
// list panel and the department-and-post picker: the department tree they
// show and the error report of their handlers (their boxes are
// shell::WindowBoxes::prompts()).

#include "organisation/department_tree_loader.h"

#include <functional>

namespace documents::step_path {

// Live departments by display position, each under its current superior,
// picture 1, the tree emptied before it is filled. Posts are the member's own.
organisation::DepartmentTreeSettings treeSettings();

// Runs a handler: an error shows its description alone in an information box
// with the program title; a step another user changed shows the stale-record
// box, then `readAgain` runs under the same report; a duplicate key runs
// `duplicate` (the error box without it). False when fn failed.
bool guarded(const std::function<void()>& fn, const std::function<void()>& readAgain = {},
             const std::function<void(const QString& column)>& duplicate = {});

} // namespace documents::step_path
