#pragma once
// Core code (no widgets) shows no boxes. A warning it has for the user goes
// through warnUser: wherever ui() is part of the program, platform/ui.cpp has
// set the sink that shows it as a warning box through ui(), so a test's
// FakeUi sees it; a program without ui() writes it to the log.

#include <QString>

namespace platform {

void warnUser(const QString& text);

using UserWarningSink = void (*)(const QString& text);
// nullptr: back to the log.
void setUserWarningSink(UserWarningSink sink);

} // namespace platform
