/*
 * Presets and shows a window's message boxes. with builds a WindowBoxes from icons, an error box
 * and a title, and informing, prompts and plain are fixed shapes of it. Every box goes through
 * platform::ui().message; questions and delete questions fall back through their optional icon and
 * title to the window's own. The setters return the object, so presets can be chained.
 */
#include "shell/window_boxes.h"

namespace shell {

WindowBoxes::WindowBoxes() = default;
WindowBoxes::WindowBoxes(const WindowBoxes&) = default;
WindowBoxes::WindowBoxes(WindowBoxes&&) noexcept = default;
WindowBoxes& WindowBoxes::operator=(const WindowBoxes&) = default;
WindowBoxes& WindowBoxes::operator=(WindowBoxes&&) noexcept = default;
WindowBoxes::~WindowBoxes() = default;

WindowBoxes WindowBoxes::with(platform::Icon icon, platform::Icon questionIcon, const ErrorBox& error,
                              const QString& title)
{
    WindowBoxes b;
    b.title = title;
    b.icon = icon;
    b.questionIcon = questionIcon;
    b.error = error;
    return b;
}

WindowBoxes WindowBoxes::informing(const ErrorBox& error, const QString& title)
{
    return with(platform::Icon::Information, platform::Icon::Question, error, title);
}

WindowBoxes WindowBoxes::prompts(const ErrorBox& error)
{
    return informing(error, promptTitle());
}

WindowBoxes WindowBoxes::plain(const ErrorBox& error)
{
    return with(platform::Icon::None, platform::Icon::None, error);
}

platform::Answer WindowBoxes::message(const QString& text, platform::Buttons buttons) const
{
    return platform::ui().message(text, buttons, icon, title);
}

void WindowBoxes::say(const QString& text) const
{
    message(text, platform::Buttons::Ok);
}

// A question uses questionIcon rather than icon, and questionTitle when set, else title.
bool WindowBoxes::ask(const QString& text) const
{
    return platform::ui().message(text, platform::Buttons::YesNo, questionIcon, questionTitle.value_or(title))
        == platform::Answer::Yes;
}

bool WindowBoxes::refuse(const QString& text, QWidget* focus) const
{
    // The focus moves only after the OK box has been answered.
    say(text);
    if (focus)
        focus->setFocus();
    return false;
}

bool WindowBoxes::askDelete(const QString& text) const
{
    // Example: with only questionTitle set, a delete question takes questionIcon and
    // questionTitle; once deleteTitle is set, that title wins over both.
    return platform::ui().message(text, platform::Buttons::YesNo, deleteIcon.value_or(questionIcon),
                                  deleteTitle.value_or(questionTitle.value_or(title)))
        == platform::Answer::Yes;
}

// Each setter returns *this, so prompts().setDeleteIcon(...).setDeleteTitle(...) declares a
// window's boxes in one expression.
WindowBoxes& WindowBoxes::setDeleteError(const ErrorBox& box)
{
    deleteError = box;
    return *this;
}

WindowBoxes& WindowBoxes::setQuestionTitle(const QString& text)
{
    questionTitle = text;
    return *this;
}

WindowBoxes& WindowBoxes::setConflictTitle(const QString& text)
{
    conflictTitle = text;
    return *this;
}

WindowBoxes& WindowBoxes::setDeleteIcon(platform::Icon icon)
{
    deleteIcon = icon;
    return *this;
}

WindowBoxes& WindowBoxes::setDeleteTitle(const QString& text)
{
    deleteTitle = text;
    return *this;
}

} // namespace shell
