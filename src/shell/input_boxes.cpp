#include "shell/input_boxes.h"

#include "shell/editor_controller.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextDocument>
#include <QTextEdit>

namespace shell {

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
    allowOnly(box, kDigits.toString() + QLatin1Char('-'));
}

void allowDecimal(QLineEdit* box)
{
    allowOnly(box, kDigits.toString() + QStringLiteral("-."), true);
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

QList<EditCheck> numberChecks(std::function<ColumnNumber()> read, const QString& notANumber,
                              const QString& field, QWidget* box)
{
    QList<EditCheck> checks{{[read] { return read().fault != NumberFault::NotANumber; }, notANumber, box}};
    for (const NumberFault fault : {NumberFault::Negative, NumberFault::BeyondColumn})
        checks.append({[read, fault] { return read().fault != fault; }, numberFaultMessage(fault, field), box});
    return checks;
}

} // namespace shell
