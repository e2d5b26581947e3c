#pragma once
// A window's message boxes and the checks of a save: what a window or a
// subsystem's kit needs without the editor controller.

#include "platform/ui.h"
#include "shell/error_guard.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace shell {

// A window's message boxes, declared once: the title and icon its own
// messages carry, and the error box of its guard.
struct WindowBoxes {
    // Made and dropped in window_boxes.cpp: every window holds one, and its
    // optional texts would otherwise be copied and destroyed inline in each.
    WindowBoxes();
    WindowBoxes(const WindowBoxes&);
    WindowBoxes(WindowBoxes&&) noexcept;
    WindowBoxes& operator=(const WindowBoxes&);
    WindowBoxes& operator=(WindowBoxes&&) noexcept;
    ~WindowBoxes();

    QString title;                                   // empty: program title
    platform::Icon icon = platform::Icon::Information;
    ErrorBox error;

    // The usual declaration: the icon of the window's messages, of its
    // questions, its error box and title.
    static WindowBoxes with(platform::Icon icon, platform::Icon questionIcon, const ErrorBox& error,
                            const QString& title = {})
    {
        WindowBoxes b;
        b.title = title;
        b.icon = icon;
        b.questionIcon = questionIcon;
        b.error = error;
        return b;
    }
    // The usual shapes: information notices and question-mark questions
    // (informing), the same titled promptTitle() (prompts), notices and
    // questions without an icon (plain); the program title unless given.
    static WindowBoxes informing(const ErrorBox& error = ErrorBox::descriptionOnly(), const QString& title = {})
    {
        return with(platform::Icon::Information, platform::Icon::Question, error, title);
    }
    static WindowBoxes prompts(const ErrorBox& error = ErrorBox::descriptionOnly())
    {
        return informing(error, promptTitle());
    }
    static WindowBoxes plain(const ErrorBox& error = ErrorBox::descriptionOnly())
    {
        return with(platform::Icon::None, platform::Icon::None, error);
    }

    platform::Answer message(const QString& text, platform::Buttons buttons) const
    {
        return platform::ui().message(text, buttons, icon, title);
    }
    // An OK box.
    void say(const QString& text) const { message(text, platform::Buttons::Ok); }
    // A Yes/No question; true on Yes.
    bool ask(const QString& text) const
    {
        return platform::ui().message(text, platform::Buttons::YesNo, questionIcon, questionTitle.value_or(title))
            == platform::Answer::Yes;
    }
    // An OK box, then the focus to the box at fault; false, for `return`.
    bool refuse(const QString& text, QWidget* focus) const
    {
        say(text);
        if (focus)
            focus->setFocus();
        return false;
    }
    platform::Icon questionIcon = platform::Icon::Question;
    // The error box of a delete, where it differs from `error`.
    std::optional<ErrorBox> deleteError;
    // The title of a question, where it differs from `title`.
    std::optional<QString> questionTitle;
    // The title of the box that says another user came first, where it is not
    // `title` (an empty text: the error box's title).
    std::optional<QString> conflictTitle;

    // A delete question whose box differs from the window's other questions
    // (another icon, the program title); unset: as `ask`.
    std::optional<platform::Icon> deleteIcon;
    std::optional<QString> deleteTitle;
    bool askDelete(const QString& text) const
    {
        return platform::ui().message(text, platform::Buttons::YesNo, deleteIcon.value_or(questionIcon),
                                      deleteTitle.value_or(questionTitle.value_or(title)))
            == platform::Answer::Yes;
    }
};

// One step of a save's checks: when `passes` fails, `message` shows and the
// focus goes to `focus`.
struct EditCheck {
    std::function<bool()> passes;
    QString message;
    QWidget* focus = nullptr;
};

} // namespace shell
