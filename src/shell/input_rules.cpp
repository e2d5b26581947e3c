#include "shell/input_rules.h"

#include "db/column_sizes.h"
#include "shell/editor_controller.h"

#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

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
    case Trim::Blanks: {
        qsizetype from = 0, to = text.size();
        while (from < to && text.at(from) == QLatin1Char(' '))
            ++from;
        while (to > from && text.at(to - 1) == QLatin1Char(' '))
            --to;
        return text.mid(from, to - from);
    }
    }
    return text;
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

InputRule* inputRule(QLineEdit* box)
{
    if (auto* rule = dynamic_cast<InputRule*>(const_cast<QValidator*>(box->validator())))
        return rule;
    auto* rule = new InputRule(box);
    box->setValidator(rule);
    return rule;
}

int holdToLimit(QLineEdit* box, int characters, Trim trim)
{
    inputRule(box)->setLimit(characters, trim);
    return characters;
}

int holdToColumn(QLineEdit* box, const QString& table, const QString& column, Trim trim)
{
    return holdToLimit(box, columnLimit(table, column), trim);
}

int holdCodeToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    inputRule(box)->setCodePartOnly(true);
    return holdToLimit(box, columnLimit(table, column));
}

namespace {

// Undoes an edit of a multi-line box that would take it over its limit.
// Text the window sets as a whole replaces the document including its final
// paragraph mark, which no edit of the user can remove or add: that is kept.
template <class Edit>
class TextLimiter : public QObject {
public:
    TextLimiter(Edit* box, int limit, Trim trim)
        : QObject(box), m_box(box), m_limit(limit), m_trim(trim), m_accepted(box->toPlainText())
    {
        QObject::connect(box->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int removed, int added) {
                             if (m_reverting)
                                 return;
                             m_position = position;
                             // Text the window sets as a whole comes with the undo
                             // history off; an edit of the user's, at whatever
                             // position, goes on the history.
                             m_wholeDocument = !m_box->document()->isUndoRedoEnabled();
                         });
        QObject::connect(box, &Edit::textChanged, this, [this] { check(); });
    }

    void setLimit(int limit, Trim trim)
    {
        m_limit = limit;
        m_trim = trim;
    }

private:
    void check()
    {
        if (m_reverting)
            return;
        const QString now = m_box->toPlainText();
        if (m_wholeDocument || m_limit <= 0
            || characterCount(applyTrim(now, m_trim)) <= m_limit) {
            m_accepted = now;
            return;
        }
        m_reverting = true;
        const int position = qMin(m_position, int(m_accepted.size()));
        {
            const QSignalBlocker block(m_box);
            m_box->setPlainText(m_accepted);
        }
        QTextCursor cursor = m_box->textCursor();
        cursor.setPosition(position);
        m_box->setTextCursor(cursor);
        m_reverting = false;
    }

    Edit* m_box;
    int m_limit;
    Trim m_trim;
    QString m_accepted;
    int m_position = 0;
    bool m_wholeDocument = false;
    bool m_reverting = false;
};

template <class Edit>
int holdMultiLine(Edit* box, int characters, Trim trim)
{
    for (QObject* child : box->children()) {
        if (auto* existing = dynamic_cast<TextLimiter<Edit>*>(child)) {
            existing->setLimit(characters, trim);
            return characters;
        }
    }
    new TextLimiter<Edit>(box, characters, trim);
    return characters;
}

} // namespace

int holdToLimit(QPlainTextEdit* box, int characters, Trim trim)
{
    return holdMultiLine(box, characters, trim);
}

int holdToLimit(QTextEdit* box, int characters, Trim trim)
{
    return holdMultiLine(box, characters, trim);
}

int holdToColumn(QPlainTextEdit* box, const QString& table, const QString& column, Trim trim)
{
    return holdToLimit(box, columnLimit(table, column), trim);
}

int holdToColumn(QTextEdit* box, const QString& table, const QString& column, Trim trim)
{
    return holdToLimit(box, columnLimit(table, column), trim);
}

void allowOnly(QLineEdit* box, const QString& characters, bool onePoint)
{
    inputRule(box)->setAllowed(characters, onePoint);
}

void allowDigits(QLineEdit* box)
{
    allowOnly(box, kDigits + QLatin1Char('-'));
}

void allowDecimal(QLineEdit* box)
{
    allowOnly(box, kDigits + QStringLiteral("-."), true);
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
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

double valueOf(const DecimalDigits& d)
{
    const QString text = (d.negative ? QStringLiteral("-") : QString())
                         + (d.whole.isEmpty() ? QStringLiteral("0") : d.whole) + QLatin1Char('.') + d.fraction
                         + QLatin1Char('0');
    const double value = text.toDouble();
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
    }
    out.value = valueOf(*digits);
    if (range && range->scale >= 0 && !beyond) {
        // The value travels as a double: digits it cannot carry would be
        // stored as another number (9999999999999999.99 as 10^16).
        QString rounded = (digits->whole.isEmpty() ? QStringLiteral("0") : digits->whole);
        if (range->scale > 0)
            rounded += QLatin1Char('.') + digits->fraction.leftJustified(range->scale, QLatin1Char('0'));
        if (digits->negative && out.value != 0)
            rounded.prepend(QLatin1Char('-'));
        beyond = QString::number(out.value, 'f', range->scale) != rounded;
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

QList<EditCheck> numberChecks(std::function<ColumnNumber()> read, const QString& notANumber,
                              const QString& field, QWidget* box)
{
    QList<EditCheck> checks{{[read] { return read().fault != NumberFault::NotANumber; }, notANumber, box}};
    for (const NumberFault fault : {NumberFault::Negative, NumberFault::BeyondColumn})
        checks.append({[read, fault] { return read().fault != fault; }, numberFaultMessage(fault, field), box});
    return checks;
}

QString numberText(double value, const QString& table, const QString& column, int minPlaces)
{
    const std::optional<db::NumberRange> range = db::columnNumberRange(table, column);
    QString text;
    if (range && range->scale >= 0)
        text = QString::number(value == 0 ? 0.0 : value, 'f', range->scale);
    else if (range && range->significandBits > 0 && range->significandBits <= FLT_MANT_DIG)
        text = plainText(asSingle(value));
    else
        text = plainText(value);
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

QString numberText(const QVariant& value, const QString& table, const QString& column, int minPlaces)
{
    return value.isNull() ? QString() : numberText(value.toDouble(), table, column, minPlaces);
}

void setPlainText(QLabel* label, const QString& text)
{
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void showLabelsAsPlainText(QWidget* root)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace shell
