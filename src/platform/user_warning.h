#pragma once
// Core code (no widgets) shows no boxes. A warning it has for the user goes
// through warnUser: the desktop layer (platform/ui.cpp) shows it as a warning
// box through ui(), so a test's FakeUi sees it; a program built without that
// layer writes it to the log.

#include <QString>

namespace platform {

void warnUser(const QString& text);

using UserWarningSink = void (*)(const QString& text);
// nullptr: back to the log.
void setUserWarningSink(UserWarningSink sink);

} // namespace platform
