#include "shell/input_rules.h"

#include "db/column_sizes.h"

#include <QRegularExpression>

#include <cmath>

namespace shell {

QString applyTrim(const QString& text, Trim trim)
{
    switch (trim) {
    case Trim::None:
        return text;
    case Trim::Whitespace:
        return text.trimmed();
    case Trim::Blanks:
        return trimBlanks(text);
    }
    return text;
}

QString trimBlanks(const QString& text)
{
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

int characterCount(const QString& text)
{
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The second half of a pair belongs to the character already counted.
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            continue;
        ++n;
    }
    return n;
}

int columnLimit(const QString& table, const QString& column)
{
    return db::columnSize(table, column);
}

bool fitsColumn(const QString& text, const QString& table, const QString& column, Trim trim)
{
    const int limit = columnLimit(table, column);
    return limit <= 0 || characterCount(applyTrim(text, trim)) <= limit;
}

QValidator::State InputRule::validate(QString& input, int&) const
{
    if (!m_allowed.isEmpty()) {
        bool point = false;
        for (const QChar c : input) {
            if (!m_allowed.contains(c))
                return Invalid;
            if (m_onePoint && c == QLatin1Char('.')) {
                if (point)
                    return Invalid;
                point = true;
            }
        }
    }
    if (m_limit > 0) {
        QString counted = applyTrim(input, m_trim);
        if (m_codePart) {
            counted = counted.trimmed();
            const qsizetype blank = counted.indexOf(QLatin1Char(' '));
            if (blank >= 0)
                counted.truncate(blank);
        }
        if (characterCount(counted) > m_limit)
            return Invalid;
    }
    return Acceptable;
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool numberFitsColumn(double value, const QString& table, const QString& column)
{
    if (!std::isfinite(value))
        return false;
    const std::optional<db::NumberRange> range = db::columnNumberRange(table, column);
    if (!range)
        return true; // not a number column the schema knows: only finiteness holds
    if (value < range->lowest || value > range->highest)
        return false;
    return !range->integral || std::trunc(value) == value;
}

std::optional<double> numberForColumn(const QString& text, const QString& table, const QString& column)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !numberFitsColumn(value, table, column))
        return std::nullopt;
    return value;
}

} // namespace shell
