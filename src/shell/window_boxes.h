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
                            const QString& title = {});
    // The usual shapes: information notices and question-mark questions
    // (informing), the same titled promptTitle() (prompts), notices and
    // questions without an icon (plain); the program title unless given.
    static WindowBoxes informing(const ErrorBox& error = ErrorBox::descriptionOnly(), const QString& title = {});
    static WindowBoxes prompts(const ErrorBox& error = ErrorBox::descriptionOnly());
    static WindowBoxes plain(const ErrorBox& error = ErrorBox::descriptionOnly());

    // (The boxes are shown out of line: a window calls them, it does not
    // take in their optional texts.)
    platform::Answer message(const QString& text, platform::Buttons buttons) const;
    // An OK box.
    void say(const QString& text) const;
    // A Yes/No question; true on Yes.
    bool ask(const QString& text) const;
    // An OK box, then the focus to the box at fault; false, for `return`.
    bool refuse(const QString& text, QWidget* focus) const;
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
    bool askDelete(const QString& text) const;

    // What a window sets beyond its preset, set out of line: no window
    // takes in the optionals' assignments.
    WindowBoxes& setDeleteError(const ErrorBox& box);
    WindowBoxes& setQuestionTitle(const QString& text);
    WindowBoxes& setConflictTitle(const QString& text);
    WindowBoxes& setDeleteIcon(platform::Icon icon);
    WindowBoxes& setDeleteTitle(const QString& text);
};

// One step of a save's checks: when `passes` fails, `message` shows and the
// focus goes to `focus`.
struct EditCheck {
    std::function<bool()> passes;
    QString message;
    QWidget* focus = nullptr;
};

} // namespace shell
