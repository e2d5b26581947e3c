/*
 * Builds the department tree settings the step editors share (display order, picture 1, tree
 * cleared first) and runs their handlers under shell::guarded, passing on the stale-record and
 * duplicate-key callbacks given.
 */
#include "documents/step_path_kit.h"

#include "shell/window_kit.h"

namespace documents::step_path {

organisation::DepartmentTreeSettings treeSettings()
{
    organisation::DepartmentTreeSettings settings;
    settings.order = organisation::DepartmentOrder::DisplayPosition;
    settings.topImage = 1;
    settings.childImage = 1;
    settings.clearsTree = true;
    return settings;
}

bool guarded(const std::function<void()>& fn, const std::function<void()>& readAgain,
             const std::function<void(const QString& column)>& duplicate)
{
    shell::Conflicts conflicts;
    conflicts.readAgain = readAgain;
    conflicts.duplicate = duplicate;
    return shell::guarded(fn, shell::ErrorBox::descriptionOnly(), conflicts);
}

} // namespace documents::step_path
