/*
 * Adapts the shared error guard for step editors: the given reread and duplicate handlers become
 * its conflict handling, shown with the description-only error box.
 */
#include "shell/step_path_kit.h"

#include "shell/error_guard.h"

namespace shell::step_path {

bool guarded(const std::function<void()>& fn, const std::function<void()>& readAgain,
             const std::function<void(const QString& column)>& duplicate)
{
    Conflicts conflicts;
    conflicts.readAgain = readAgain;
    conflicts.duplicate = duplicate;
    return shell::guarded(fn, ErrorBox::descriptionOnly(), conflicts);
}

} // namespace shell::step_path
