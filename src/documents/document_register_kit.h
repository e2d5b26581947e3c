#pragma once
// What the document register's host and panels share: their boxes.

#include "shell/editor_controller.h"
#include "shell/error_guard.h"

namespace documents::document_register {

// The types' and kinds' messages: no icon, the program title; a failure's
// description alone.
inline shell::WindowBoxes plainBoxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::None, shell::ErrorBox::descriptionOnly());
}

// The templates' messages: information boxes with the program title.
inline shell::WindowBoxes templateBoxes()
{
    shell::WindowBoxes b;
    b.icon = platform::Icon::Information;
    b.error = shell::ErrorBox::descriptionOnly();
    return b;
}

} // namespace documents::document_register
