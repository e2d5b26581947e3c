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

QString firstCharacters(const QString& text, int characters)
{
    if (characters <= 0)
        return text;
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
            continue;
        if (n == characters)
            return text.left(i);
        ++n;
    }
    return text;
}

QString oneLineText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).category() != QChar::Other_Control)
        ++i;
    if (i == text.size())
        return text;
    QString out = text.left(i);
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() != QChar::Other_Control)
            out += c;
        else if (c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            out += QLatin1Char(' ');
        else if (c == QLatin1Char('\r')) {
            out += QLatin1Char(' ');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
    }
    return out;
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

int InputRule::counted(const QString& text) const
{
    QString counted = applyTrim(text, m_trim);
    if (m_codePart) {
        counted = counted.trimmed();
        const qsizetype blank = counted.indexOf(QLatin1Char(' '));
        if (blank >= 0)
            counted.truncate(blank);
    }
    return characterCount(counted);
}

QValidator::State InputRule::validate(QString& input, int& pos) const
{
    // A pasted tab or line break would otherwise be kept in a code or name.
    const QString oneLine = oneLineText(input);
    if (oneLine != input) {
        pos = int(oneLineText(input.left(pos)).size());
        input = oneLine;
    }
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
        const int now = counted(input);
        if (now <= m_limit)
            return Acceptable;
        const int before = counted(m_before);
        if (before <= m_limit)
            return Invalid; // the box undoes the edit
        // The box held more than the limit already (a record shown as
        // stored): it undoes no edit then, so an edit that lengthens the text
        // is taken back here.
        if (now > before) {
            pos = qMin(pos, int(m_before.size()));
            input = m_before;
        }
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
