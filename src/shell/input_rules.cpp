#include "shell/input_rules.h"

#include "db/column_sizes.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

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

InputRule* inputRule(QLineEdit* box)
{
    if (auto* rule = dynamic_cast<InputRule*>(const_cast<QValidator*>(box->validator())))
        return rule;
    auto* rule = new InputRule(box);
    rule->setTextBefore(box->text());
    QObject::connect(box, &QLineEdit::textChanged, rule, [rule](const QString& text) { rule->setTextBefore(text); });
    box->setValidator(rule);
    // Text set before the rule came keeps no control character either.
    if (const QString oneLine = oneLineText(box->text()); oneLine != box->text())
        box->setText(oneLine);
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
        const int count = characterCount(applyTrim(now, m_trim));
        // A text shown as stored may be longer than the limit: an edit that
        // does not lengthen it is taken.
        if (m_wholeDocument || m_limit <= 0 || count <= m_limit
            || count <= characterCount(applyTrim(m_accepted, m_trim))) {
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
    tabLeavesBox(box);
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

namespace {
const char* const kTypesTabs = "typesTabs";
const QDate kNoDate(100, 1, 1);
} // namespace

void tabLeavesBox(QPlainTextEdit* box)
{
    box->setTabChangesFocus(true);
}

void tabLeavesBox(QTextEdit* box)
{
    box->setTabChangesFocus(true);
}

void tabLeavesMultiLineBoxes(QWidget* root)
{
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>())
        if (!box->property(kTypesTabs).toBool())
            tabLeavesBox(box);
    for (QTextEdit* box : root->findChildren<QTextEdit*>())
        if (!box->property(kTypesTabs).toBool())
            tabLeavesBox(box);
}

void typesTabs(QWidget* documentEditor)
{
    documentEditor->setProperty(kTypesTabs, true);
}

void showText(QLineEdit* box, const QString& text)
{
    box->setText(text);
    // setText leaves the cursor at the end, which scrolls a wide text's start
    // out of sight.
    box->setCursorPosition(0);
}

void allowNoDate(QDateEdit* box)
{
    box->setMinimumDate(kNoDate);
    // Shown while the box is at its minimum: no date.
    box->setSpecialValueText(QStringLiteral(" "));
}

bool allowsNoDate(const QDateEdit* box)
{
    return box->minimumDate() == kNoDate && !box->specialValueText().isEmpty();
}

QVariant dateInBox(const QDateEdit* box)
{
    if (allowsNoDate(box) && box->date() == kNoDate)
        return QVariant();
    return box->date();
}

void showDate(QDateEdit* box, const QVariant& date)
{
    const QDate d = date.isNull() ? QDate() : date.toDate();
    if (d.isValid() && d > kNoDate)
        box->setDate(d);
    else
        box->setDate(allowsNoDate(box) ? kNoDate : QDate::currentDate());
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
