#pragma once
// Every event handler that can fail runs inside guarded(): a database error
// or any other exception shows the window's error box and the program goes on.
// A driver's failure is said in the user's words (db/error_text.h), in the
// window's style, with the driver's text as the box's detail.

#include "db/function_ref.h"
#include "platform/ui.h"

namespace db {
class DbError;
}

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace shell {

enum class ErrorStyle {
    Standard,        // "错误号：" n, line break, "错误描述：" text
    CodeColon,       // "错误码: " n " 错误描述: " text
    CodeFullWidth,   // "错误代码：" n, line break, "错误描述：" text
    CodeFullWidthRunOn, // "错误代码：" n " 错误描述：" text, on one line
    DescriptionOnly, // the text alone
    NumberBlankText, // n, a blank, text
    NumberBlankProc, // the failure's description (n, a blank, the procedure name when it has none)
    NumberRunOn,     // "错误号：" n "描述：" text, no line break
    NumberLine,      // "错误号" n, line break, text
};

// The title of the boxes a window titles as its own prompts rather than with
// the program's title.
inline QString promptTitle()
{
    return QStringLiteral("系统提示");
}

struct ErrorBox {
    // Made, copied and dropped in error_guard.cpp: windows build and pass
    // many, and each would otherwise copy and free their texts inline.
    ErrorBox();
    ErrorBox(ErrorStyle style, const QString& title = {}, platform::Icon icon = platform::Icon::Information,
             const QString& procedure = {});
    ErrorBox(const ErrorBox&);
    ErrorBox(ErrorBox&&) noexcept;
    ErrorBox& operator=(const ErrorBox&);
    ErrorBox& operator=(ErrorBox&&) noexcept;
    ~ErrorBox();

    ErrorStyle style = ErrorStyle::Standard;
    QString title;                                  // empty: program title
    platform::Icon icon = platform::Icon::Information;
    QString procedure;                              // for NumberBlankProc

    // The failure's description alone, by default in an information box
    // with the program title: what most windows show.
    static ErrorBox descriptionOnly(const QString& title = {}, platform::Icon icon = platform::Icon::Information);
    // "错误码: " n " 错误描述: " text, by default in an information box.
    static ErrorBox codeColon(const QString& title = {}, platform::Icon icon = platform::Icon::Information);
};

QString formatError(const ErrorBox& box, int number, const QString& description);
void showError(const ErrorBox& box, int number, const QString& description);
// A database failure: the driver's words become the detail.
void showError(const ErrorBox& box, const db::DbError& e);

// A box whose text a save cannot take as it stands (more than its column
// holds): thrown where the save reads it; a guard, or the editor's save,
// shows the message and puts the focus in the box. Nothing is written.
class InputRefused : public std::runtime_error {
public:
    InputRefused(QString message, QWidget* focus);
    const QString& message() const { return m_message; }
    QWidget* focus() const { return m_focus; }
    // The message (OK, information icon, the box's title), then the focus.
    void show(const ErrorBox& box) const;

private:
    QString m_message;
    QPointer<QWidget> m_focus;
};

// What a save does when another user came first.
struct Conflicts {
    // Runs after the stale-record box: re-read the record or list shown.
    std::function<void()> readAgain;
    // Shows the window's own duplicate message for the key column named
    // (empty when the engine refused the row and could not say which), and
    // may move the focus. Without it a duplicate shows the error box.
    std::function<void(const QString& column)> duplicate;
    // Title of the stale-record box; empty: the error box's title.
    QString title;
};

// Runs fn (borrowed for the call: a window's lambda costs no
// std::function of its own); returns false after showing the error box when it throws. A row
// that changed since it was read (db::StaleRecord) shows
// "该记录已被其他用户修改或删除，请刷新后重试。" instead, with the information icon.
bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box = {});
// The same, and after the stale-record box the window reloads; a duplicate
// key shows the window's own message.
bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box, const Conflicts& conflicts);
// The same, the error box's text led by a sentence of the window's own on
// the line before it (what failed, naming the record).
bool guarded(db::FunctionRef<void()> fn, const ErrorBox& box, const Conflicts& conflicts,
             const QString& lead);

} // namespace shell
