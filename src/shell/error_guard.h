#pragma once
// Every event handler that can fail runs inside guarded(): a database error
// or any other exception shows the window's error box and the program goes on.

#include "platform/ui.h"

#include <QString>
#include <functional>

namespace shell {

enum class ErrorStyle {
    Standard,        // "错误号：" n, line break, "错误描述：" text
    CodeColon,       // "错误码: " n " 错误描述: " text
    CodeFullWidth,   // "错误代码：" n, line break, "错误描述：" text
    DescriptionOnly, // the text alone
    NumberBlankText, // n, a blank, text
    NumberBlankProc, // n, a blank, the procedure name
};

struct ErrorBox {
    ErrorStyle style = ErrorStyle::Standard;
    QString title;                                  // empty: program title
    platform::Icon icon = platform::Icon::Information;
    QString procedure;                              // for NumberBlankProc
};

QString formatError(const ErrorBox& box, int number, const QString& description);
void showError(const ErrorBox& box, int number, const QString& description);

// Runs fn; returns false after showing the error box when it throws.
bool guarded(const std::function<void()>& fn, const ErrorBox& box = {});

} // namespace shell
