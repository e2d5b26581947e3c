#pragma once
// What the routing path and countersign step editors share beside the step
// list panel and the department-and-post picker: the error report of their
// handlers (their boxes are shell::WindowBoxes::prompts(); their department
// tree is organisation::stepPathTreeSettings()).

#include "shell/window_boxes.h"

#include <functional>

namespace shell::step_path {

// Runs a handler: an error shows its description alone in an information box
// with the program title; a step another user changed shows the stale-record
// box, then `readAgain` runs under the same report; a duplicate key runs
// `duplicate` (the error box without it). False when fn failed.
bool guarded(const std::function<void()>& fn, const std::function<void()>& readAgain = {},
             const std::function<void(const QString& column)>& duplicate = {});

} // namespace shell::step_path
