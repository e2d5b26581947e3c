#include "shell/step_path_kit.h"

namespace shell::step_path {

WindowBoxes boxes()
{
    WindowBoxes b;
    b.title = QStringLiteral("系统提示");
    b.icon = platform::Icon::Information;
    b.questionIcon = platform::Icon::Question;
    b.error = ErrorBox::descriptionOnly();
    return b;
}

bool guarded(const std::function<void()>& fn, const std::function<void()>& readAgain,
             const std::function<void(const QString& column)>& duplicate)
{
    Conflicts conflicts;
    conflicts.readAgain = readAgain;
    conflicts.duplicate = duplicate;
    return shell::guarded(fn, ErrorBox::descriptionOnly(), conflicts);
}

} // namespace shell::step_path
