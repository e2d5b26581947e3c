#include "shell/input_rules.h"

#include "db/column_sizes.h"
#include "db/sql.h"

#include <QLocale>
#include <QRegularExpression>

#include <cfloat>
#include <charconv>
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

QString multiLineText(const QString& text, bool tabs)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.category() != QChar::Other_Control || c == QLatin1Char('\n') || (tabs && c == QLatin1Char('\t')))
            out += c;
        else if (c == QLatin1Char('\t'))
            out += QLatin1Char(' ');
        else if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        }
    }
    return out;
}

EditedPart editedPart(const QString& before, const QString& after)
{
    const qsizetype shorter = qMin(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    // A pair is never split: its high half goes with the edited part.
    if (prefix > 0 && prefix < after.size() && after.at(prefix).isLowSurrogate())
        --prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix
           && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (suffix > 0 && after.at(after.size() - suffix).isLowSurrogate())
        --suffix;
    return {prefix, after.size() - prefix - suffix};
}

qsizetype unitsThatFit(const QString& after, EditedPart part, const std::function<bool(const QString&)>& fits)
{
    const QString edited = after.mid(part.from, part.length);
    const auto unitsOf = [&edited](int characters) { return firstCharacters(edited, characters).size(); };
    const auto textWith = [&](qsizetype units) {
        return after.left(part.from + units) + after.mid(part.from + part.length);
    };
    // The count grows with every character kept: the most that fit is found
    // by halving.
    int low = 0, high = characterCount(edited);
    if (fits(textWith(part.length)))
        return part.length;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fits(textWith(mid == 0 ? 0 : unitsOf(mid))))
            low = mid;
        else
            high = mid - 1;
    }
    return low == 0 ? 0 : unitsOf(low);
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
    if (m_userEdit && !m_userEdit()) {
        // A text the window sets as a whole (a record shown, a preset) is
        // kept as set, however long: a save refuses what the column cannot
        // hold, naming the box. It is what the user's next edit starts from.
        m_before = input;
        return Acceptable;
    }
    if (m_limit > 0) {
        const int now = counted(input);
        if (now <= m_limit)
            return Acceptable;
        const int before = counted(m_before);
        if (before <= m_limit) {
            // The user's edit (a paste, a character typed) keeps what room
            // is left, as a plain maximum length does.
            const EditedPart part = editedPart(m_before, input);
            const qsizetype kept =
                unitsThatFit(input, part, [this](const QString& t) { return counted(t) <= m_limit; });
            input.remove(part.from + kept, part.length - kept);
            pos = int(part.from + kept);
            if (counted(input) > m_limit)
                return Invalid; // nothing of it fits
            return Acceptable;
        }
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

bool isNumberText(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            ++digits;
        else if (t[i] == QLatin1Char('.'))
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

double leadingNumber(const QString& text)
{
    QString digits;
    bool point = false;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (digits.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('+'))) {
            digits += c;
            continue;
        }
        if (c == QLatin1Char('.') && !point) {
            point = true;
            digits += c;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        digits += c;
    }
    bool ok = false;
    const double value = digits.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

namespace {

// A plain decimal number as digits: the whole part without leading zeros.
struct DecimalDigits {
    bool negative = false;
    QString whole;
    QString fraction;
};

std::optional<DecimalDigits> decimalDigits(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = plain.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
        return std::nullopt;
    DecimalDigits d{m.captured(1) == QLatin1String("-"), m.captured(2), m.captured(3)};
    qsizetype zeros = 0;
    while (zeros < d.whole.size() && d.whole.at(zeros) == QLatin1Char('0'))
        ++zeros;
    d.whole.remove(0, zeros);
    return d;
}

// Rounds half away from zero to the places, as the server converts a
// decimal text into a DECIMAL; done on the digits, so 0.145 is 0.15.
void roundTo(DecimalDigits& d, int places)
{
    if (d.fraction.size() <= places)
        return;
    const bool up = d.fraction.at(places) >= QLatin1Char('5');
    d.fraction.truncate(places);
    if (!up)
        return;
    QString digits = d.whole + d.fraction;
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits.at(i) == QLatin1Char('9'))
        digits[i--] = QLatin1Char('0');
    if (i < 0)
        digits.prepend(QLatin1Char('1'));
    else
        digits[i] = QChar(digits.at(i).unicode() + 1);
    d.whole = digits.left(digits.size() - places);
    d.fraction = digits.right(places);
}

bool fractionIsZero(const QString& fraction)
{
    for (const QChar c : fraction)
        if (c != QLatin1Char('0'))
            return false;
    return true;
}

// The digits as plain decimal text to the places (none for 0 places); a
// sign only on a number other than zero.
QString decimalText(const DecimalDigits& d, int places)
{
    QString text = d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (places > 0)
        text += QLatin1Char('.') + d.fraction.leftJustified(places, QLatin1Char('0'));
    if (d.negative && !(d.whole.isEmpty() && fractionIsZero(d.fraction)))
        text.prepend(QLatin1Char('-'));
    return text;
}

double valueOf(const DecimalDigits& d)
{
    const double value = decimalText(d, int(d.fraction.size())).toDouble();
    return value == 0 ? 0.0 : value; // no -0
}

// The value a single float keeps, as the shortest decimal that reads back
// as that float: 0.1 stays 0.1, 123456789 becomes 123456790.
double asSingle(double value)
{
    if (!(std::fabs(value) <= FLT_MAX))
        return value;
    char buffer[64];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    return QString::fromLatin1(buffer, r.ptr - buffer).toDouble();
}

QString plainText(double value)
{
    return QString::number(value == 0 ? 0.0 : value, 'f', QLocale::FloatingPointShortest);
}

} // namespace

ColumnNumber readNumber(const QString& text, const QString& table, const QString& column,
                        const NumberMeaning& meaning)
{
    ColumnNumber out;
    std::optional<DecimalDigits> digits = decimalDigits(text);
    if (!digits)
        return out;
    const std::optional<db::NumberRange> range = db::columnNumberRange(table, column);
    bool beyond = false;
    if (range && range->integral && !fractionIsZero(digits->fraction))
        return out;
    if (range && range->scale >= 0) {
        roundTo(*digits, range->scale);
        beyond = digits->whole.size() > range->wholeDigits;
        out.digits = decimalText(*digits, range->scale);
    }
    out.value = valueOf(*digits);
    if (!out.digits.isEmpty() && !beyond) {
        // An engine that keeps the number in a double would store digits it
        // cannot carry as another number (9999999999999999.99 as 10^16).
        const QVariant kept = db::decimalValue(out.digits);
        if (kept.typeId() == QMetaType::Double)
            beyond = QString::number(kept.toDouble(), 'f', range->scale) != out.digits;
    }
    if (!std::isfinite(out.value))
        beyond = true;
    if (range && (out.value < range->lowest || out.value > range->highest))
        beyond = true;
    if (range && range->significandBits > 0) {
        // Fractions are rounded; whole units past the significand would be lost.
        if (std::fabs(out.value) > std::ldexp(1.0, range->significandBits))
            beyond = true;
        else if (range->significandBits <= FLT_MANT_DIG)
            out.value = asSingle(out.value);
    }
    if (meaning.highest && out.value > *meaning.highest)
        beyond = true;
    if (!meaning.negativeAllowed && out.value < 0)
        out.fault = NumberFault::Negative;
    else
        out.fault = beyond ? NumberFault::BeyondColumn : NumberFault::None;
    return out;
}

QVariant ColumnNumber::stored() const
{
    return digits.isEmpty() ? QVariant(value) : db::decimalValue(digits);
}

std::optional<double> numberForColumn(const QString& text, const QString& table, const QString& column,
                                      const NumberMeaning& meaning)
{
    const ColumnNumber n = readNumber(text, table, column, meaning);
    return n.ok() ? std::optional<double>(n.value) : std::nullopt;
}

bool numberFitsColumn(double value, const QString& table, const QString& column)
{
    if (!std::isfinite(value))
        return false;
    // A value parsed elsewhere (an exponent read) keeps a REAL's whole range.
    const std::optional<db::NumberRange> range = db::columnNumberRange(table, column);
    if (range && range->significandBits > 0)
        return value >= range->lowest && value <= range->highest;
    return readNumber(plainText(value), table, column).ok();
}

QString numberFaultMessage(NumberFault fault, const QString& field)
{
    switch (fault) {
    case NumberFault::None:
        break;
    case NumberFault::NotANumber:
        return field + QStringLiteral("必须是数字！");
    case NumberFault::Negative:
        return field + QStringLiteral("不能为负数！");
    case NumberFault::BeyondColumn:
        return field + QStringLiteral("超出允许的范围！");
    }
    return QString();
}

namespace {

// A number's plain text with trailing zeros dropped down to minPlaces (and
// padded up to them).
QString withPlaces(QString text, int minPlaces)
{
    qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point < 0 && minPlaces > 0) {
        point = text.size();
        text += QLatin1Char('.');
    }
    if (point < 0)
        return text;
    qsizetype places = text.size() - point - 1;
    while (places > minPlaces && text.endsWith(QLatin1Char('0'))) {
        text.chop(1);
        --places;
    }
    if (places == 0 && minPlaces == 0)
        text.chop(1); // the point alone
    return text + QString(qMax<qsizetype>(0, minPlaces - places), QLatin1Char('0'));
}

// A stored number's text as its column holds it (numberText).
QString shownText(double value, const std::optional<db::NumberRange>& range, int minPlaces)
{
    QString text;
    if (range && range->scale >= 0)
        text = QString::number(value == 0 ? 0.0 : value, 'f', range->scale);
    else if (range && range->significandBits > 0 && range->significandBits <= FLT_MANT_DIG)
        text = plainText(asSingle(value));
    else
        text = plainText(value);
    return withPlaces(text, minPlaces);
}

} // namespace

QString numberText(double value, const QString& table, const QString& column, int minPlaces)
{
    return shownText(value, db::columnNumberRange(table, column), minPlaces);
}

QString numberText(const QVariant& value, const QString& table, const QString& column, int minPlaces)
{
    if (value.isNull())
        return QString();
    const std::optional<db::NumberRange> range = db::columnNumberRange(table, column);
    // A DECIMAL's digits as bound or stored, or a whole number past what a
    // double carries, shown by their digits.
    const int type = value.typeId();
    if (range && range->scale >= 0
        && (type == QMetaType::QString || type == QMetaType::LongLong || type == QMetaType::Int)) {
        if (std::optional<DecimalDigits> digits = decimalDigits(value.toString())) {
            roundTo(*digits, range->scale);
            return withPlaces(decimalText(*digits, range->scale), minPlaces);
        }
    }
    return shownText(value.toDouble(), range, minPlaces);
}

} // namespace shell
