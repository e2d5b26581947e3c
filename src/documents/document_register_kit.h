#pragma once
// What the document register's host and panels share: their boxes.

#include "shell/error_guard.h"
#include "shell/window_boxes.h"

namespace documents::document_register {

// Every handler shows a failure's description in a box with the program title.
inline shell::ErrorBox errorBox()
{
    return shell::ErrorBox::descriptionOnly();
}

// The types' and kinds' messages: no icon, the program title.
inline shell::WindowBoxes plainBoxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::None, errorBox());
}

// The templates' messages: information boxes with the program title.
inline shell::WindowBoxes templateBoxes()
{
    shell::WindowBoxes b;
    b.icon = platform::Icon::Information;
    b.error = errorBox();
    return b;
}

} // namespace documents::document_register
