#include "platform/date_text.h"

#include "shell/stamp_rules.h"
#include <QRegularExpression>

namespace platform {

namespace {

const QRegularExpression& pattern()
{
    // Blanks around the text are the box's, not the date's.
    static const QRegularExpression re(QStringLiteral(
        "^\\s*(\\d{4})(?:([-/.])(\\d{1,2})\\2(\\d{1,2})|年(\\d{1,2})月(\\d{1,2})日)"
        "(?:\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
    return re;
}

} // namespace

QDateTime dateTimeFromText(const QString& text)
{
    const QRegularExpressionMatch m = pattern().match(text);
    if (!m.hasMatch())
        return {};
    const bool spelled = m.captured(3).isEmpty();
    const QDate day(m.captured(1).toInt(), m.captured(spelled ? 5 : 3).toInt(),
                    m.captured(spelled ? 6 : 4).toInt());
    if (!day.isValid())
        return {};
    QTime time(0, 0);
    if (!m.captured(7).isEmpty()) {
        time = QTime(m.captured(7).toInt(), m.captured(8).toInt(), m.captured(9).toInt());
        if (!time.isValid())
            return {};
    }
    return QDateTime(day, time);
}

QDate dateFromText(const QString& text)
{
    return dateTimeFromText(text).date();
}

std::optional<QString> normalDateText(const QString& text)
{
    const QDate date = dateFromText(text);
    if (!date.isValid())
        return std::nullopt;
    return dateText(date);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString todayText()
{
    return dateText(shell::stampClock().date());
}

} // namespace platform
