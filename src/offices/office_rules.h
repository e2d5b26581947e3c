#pragma once
// The rules that turn the office register's boxes into stored values and
// back: the dates its rows keep, the number a settlement base stores, the
// bank and account kept together. Pure text rules, tested without a window.

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace offices {

// The project types in the order of the list; 商用物业 stores the index.
QStringList projectTypes();

// A date as year, month and day joined by "-" without leading zeros.
QString plainDateText(const QDate& date);
// The date and time as text in the locale's short date and long time form
// (without a time zone), as the lock row keeps them.
QString regionalDateTimeText(const QDateTime& when, const QLocale& locale = QLocale::system());
// The text without its blanks and line breaks (CR LF pairs).
QString withoutBlanksAndLineBreaks(QString text);
// The bank and the account kept together: each without blanks and line
// breaks, joined by one blank.
QString bankAccountText(const QString& bank, const QString& account);

} // namespace offices
