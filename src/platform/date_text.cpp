#include "platform/date_text.h"

#include <QRegularExpression>

namespace platform {

std::optional<QDate> parseDateText(const QString& text)
{
    // One separator throughout: "2009-1/5" is no date.
    static const QRegularExpression form(QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QString> normalDateText(const QString& text)
{
    const std::optional<QDate> date = parseDateText(text);
    if (!date)
        return std::nullopt;
    return dateText(*date);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString todayText()
{
    return dateText(QDate::currentDate());
}

} // namespace platform
