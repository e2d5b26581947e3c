/*
 * Turns a failure into a message box in the style an ErrorBox names, and runs event handlers so
 * that anything they throw ends in such a box instead of leaving the handler. formatError builds
 * the text from a number and a description, and showError and showLed put that text, optionally
 * led by a sentence from the caller, into a box with the ErrorBox's icon and title. guarded calls
 * the handler and returns true when it finishes. Otherwise it sorts the exception (refused input,
 * a stale record, a duplicate key, a database error or any other std::exception), shows each its
 * own way and returns false.
 */
#include "shell/error_guard.h"

#include "db/db_error.h"
#include "db/error_text.h"
#include "db/guarded_write.h"

#include <QWidget>

#include <exception>

namespace shell {

ErrorBox::ErrorBox() = default;

ErrorBox::ErrorBox(ErrorStyle style, const QString& title, platform::Icon icon, const QString& procedure)
    : style(style), title(title), icon(icon), procedure(procedure)
{
}

ErrorBox::ErrorBox(const ErrorBox&) = default;
ErrorBox::ErrorBox(ErrorBox&&) noexcept = default;
ErrorBox& ErrorBox::operator=(const ErrorBox&) = default;
ErrorBox& ErrorBox::operator=(ErrorBox&&) noexcept = default;
ErrorBox::~ErrorBox() = default;

ErrorBox ErrorBox::descriptionOnly(const QString& title, platform::Icon icon)
{
    return ErrorBox(ErrorStyle::DescriptionOnly, title, icon);
}

ErrorBox ErrorBox::codeColon(const QString& title, platform::Icon icon)
{
    return ErrorBox(ErrorStyle::CodeColon, title, icon);
}

// For example, number 7 with description "x" gives "7 x" under NumberBlankText and "x" alone under
// DescriptionOnly, while Standard passes both to platform::errorText.
QString formatError(const ErrorBox& box, int number, const QString& description)
{
    switch (box.style) {
    case ErrorStyle::Standard:
        return platform::errorText(number, description);
    case ErrorStyle::CodeColon:
        return QStringLiteral("错误码: %1 错误描述: %2").arg(number).arg(description);
    case ErrorStyle::CodeFullWidth:
        return QStringLiteral("错误代码：%1\n错误描述：%2").arg(number).arg(description);
    case ErrorStyle::CodeFullWidthRunOn:
        return QStringLiteral("错误代码：%1 错误描述：%2").arg(number).arg(description);
    case ErrorStyle::DescriptionOnly:
        return description;
    case ErrorStyle::NumberBlankText:
        return QStringLiteral("%1 %2").arg(number).arg(description);
    case ErrorStyle::NumberBlankProc:
        // A number and a handler's name tell the user nothing of what
        // failed: the failure is said (ShowProcError keeps the design's box).
        return description.isEmpty() ? QStringLiteral("%1 %2").arg(number).arg(box.procedure) : description;
    case ErrorStyle::NumberRunOn:
        return QStringLiteral("错误号：%1描述：%2").arg(number).arg(description);
    case ErrorStyle::NumberLine:
        return QStringLiteral("错误号%1\n%2").arg(number).arg(description);
    }
    // Reached only for a value outside the listed styles, where the description is shown
    // unchanged.
    return description;
}

namespace {

QString led(const QString& lead, const QString& text)
{
    // An empty lead leaves the text as it is; otherwise the lead takes the first line and the
    // formatted error follows.
    return lead.isEmpty() ? text : lead + QLatin1Char('\n') + text;
}

void showLed(const ErrorBox& box, int number, const QString& description, const QString& lead)
{
    platform::ui().message(led(lead, formatError(box, number, description)), platform::Buttons::Ok, box.icon,
                           box.title);
}

void showLed(const ErrorBox& box, const db::DbError& e, const QString& lead)
{
    // userError supplies both the sentence formatted into the box and the detail shown behind it.
    const db::UserError said = db::userError(e);
    platform::ui().detailedMessage(led(lead, formatError(box, e.number(), said.text)), said.detail,
                                   platform::Buttons::Ok, box.icon, box.title);
}

} // namespace

void showError(const ErrorBox& box, int number, const QString& description)
{
    showLed(box, number, description, {});
}

void showError(const ErrorBox& box, const db::DbError& e)
{
    showLed(box, e, {});
}

bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box)
{
    return guarded(fn, box, Conflicts());
}

bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box, const Conflicts& conflicts)
{
    return guarded(fn, box, conflicts, {});
}

bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box, const Conflicts& conflicts,
             const QString& lead)
{
    // The first matching catch wins, so the narrower handlers stand above db::DbError and
    // std::exception. InputRefused is itself a std::runtime_error, so it must stay before the last
    // handler.
    try {
        fn();
        return true;
    } catch (const InputRefused& e) {
        e.show(box);
    } catch (const db::StaleRecord&) {
        platform::ui().message(db::StaleRecord::message(), platform::Buttons::Ok,
                               platform::Icon::Information,
                               conflicts.title.isEmpty() ? box.title : conflicts.title);
        // The re-read runs under its own guard with no conflict handling, so its failure cannot
        // start another re-read.
        if (conflicts.readAgain)
            guarded(conflicts.readAgain, box); // a failed readAgain shows its own error
    } catch (const db::DuplicateKey& e) {
        // With a duplicate handler, neither the error box nor the lead is shown; the handler alone
        // gets the column name, which may be empty.
        if (conflicts.duplicate)
            conflicts.duplicate(e.column());
        else
            showLed(box, e, lead);
    } catch (const db::DbError& e) {
        showLed(box, e, lead);
    } catch (const std::exception& e) {
        // Other exceptions carry no number, so -1 is formatted, giving "-1 text" under
        // NumberBlankText.
        showLed(box, -1, QString::fromLocal8Bit(e.what()), lead);
    }
    return false;
}

InputRefused::InputRefused(QString message, QWidget* focus)
    : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_focus(focus)
{
}

void InputRefused::show(const ErrorBox& box) const
{
    platform::ui().message(m_message, platform::Buttons::Ok, platform::Icon::Information, box.title);
    // m_focus is a QPointer, so a focus widget deleted since the throw reads as null and nothing
    // is focused.
    if (m_focus)
        m_focus->setFocus();
}

} // namespace shell
