#pragma once
// What the document register's host and panels share: the error box of their
// handlers (their boxes are shell::WindowBoxes presets).

#include "shell/error_guard.h"

namespace documents::document_register {

// Every handler shows a failure's description in a box with the program title.
inline shell::ErrorBox errorBox()
{
    return shell::ErrorBox::descriptionOnly();
}

} // namespace documents::document_register
