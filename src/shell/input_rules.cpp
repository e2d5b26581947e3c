#include "shell/input_rules.h"

#include "db/column_sizes.h"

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
