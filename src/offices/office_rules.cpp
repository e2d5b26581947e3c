/*
 * Text rules of the office register, free of any window: the project type names listed in the
 * order of the index that is stored, an unpadded year-month-day date, a locale's date and time
 * without a zone field, and a bank joined to its account by one blank.
 */
#include "offices/office_rules.h"

#include "shell/input_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace offices {

QStringList projectTypes()
{
    return {QStringLiteral("居住物业"), QStringLiteral("商用物业"), QStringLiteral("公租物业")};
}

QString plainDateText(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString regionalDateTimeText(const QDateTime& when, const QLocale& locale)
{
    // The regional long time names no time zone.
    static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    // A time format such as "h:mm:ss AP t" becomes "h:mm:ss AP ", and the trim below drops the
    // tail.
    timeFormat.replace(zone, QStringLiteral(" "));
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
         + locale.toString(when.time(), timeFormat.trimmed());
}

QString bankAccountText(const QString& bank, const QString& account)
{
    return withoutBlanksAndLineBreaks(bank) + QLatin1Char(' ') + withoutBlanksAndLineBreaks(account);
}

QString withoutBlanksAndLineBreaks(QString text)
{
    // Only CR LF pairs go; a lone CR or LF stays.
    return text.remove(QStringLiteral("\r\n")).remove(QLatin1Char(' '));
}

} // namespace offices
