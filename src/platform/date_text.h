#pragma once
// The one reading of a date typed into a box or kept as text in a column:
// year, month and day with "-", "/" or "." between them, or as
// "2025年1月5日", optionally followed by a time of day ("9:05", "09:05:30").
// The year has four digits; month and day one or two. Anything else, and a
// day the calendar lacks (2025-02-30), is no date. A date is stored as
// "YYYY-MM-DD", a text that orders as the dates do.

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {

// Invalid when the text is no date; a time of day is read and dropped.
QDate dateFromText(const QString& text);
// Invalid when the text is no date; midnight when it gives no time.
QDateTime dateTimeFromText(const QString& text);
inline bool isDateText(const QString& text) { return dateFromText(text).isValid(); }

// The stored form of a typed date: "2009/1/1" gives "2009-01-01"; none when
// the text is no date.
std::optional<QString> normalDateText(const QString& text);
// "YYYY-MM-DD".
QString dateText(const QDate& date);
// Today by the stamp clock (shell::stampClock) as "YYYY-MM-DD".
QString todayText();

} // namespace platform
