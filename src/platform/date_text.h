#pragma once
// Dates kept as text. A typed date is year, month and day joined by "-" or
// "/" (one or two digits for month and day, four for the year); it is stored
// as "YYYY-MM-DD", a text that orders as the dates do.

#include <QDate>
#include <QString>

#include <optional>

namespace platform {

// The date a typed text names, blanks around it passed over; none for a
// text in another form or a day the calendar lacks (2009-13-01, 2009-02-30).
std::optional<QDate> parseDateText(const QString& text);
// The stored form of a typed date: "2009/1/1" gives "2009-01-01"; none when
// the text is no date.
std::optional<QString> normalDateText(const QString& text);
// "YYYY-MM-DD".
QString dateText(const QDate& date);
// Today as "YYYY-MM-DD".
QString todayText();

} // namespace platform
