#include "shell/input_boxes.h"

#include "shell/stamp_rules.h"
#include "shell/window_boxes.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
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
    // setText starts the box's undo history afresh; an edit of the user's is on it.
    rule->setUserEditTest([box] { return box->isUndoAvailable(); });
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

const char* const kTypesTabs = "typesTabs";

// The rules of a multi-line box: no control character but its line breaks
// (and tabs, in a box that types them) comes in by an edit of the user's,
// and an edit that would take it over its limit is cut to the room left, as
// a one-line box's is. Text the window sets as a whole replaces the document
// including its final paragraph mark, which no edit of the user can remove
// or add: that is kept as set, however long (a save refuses what the column
// cannot hold). The edits are made on the document, so a rich text keeps
// its formats.
template <class Edit>
class MultiLineRule : public QObject {
public:
    explicit MultiLineRule(Edit* box) : QObject(box), m_box(box), m_accepted(box->toPlainText())
    {
        QObject::connect(box->document(), &QTextDocument::contentsChange, this,
                         [this](int position, int removed, int added) {
                             if (m_fixing)
                                 return;
                             // Every change since the last check is looked at.
                             const int end = position + added;
                             if (m_pending) {
                                 m_end = qMax(m_end + added - removed, end);
                                 m_position = qMin(m_position, position);
                             } else {
                                 m_position = position;
                                 m_end = end;
                             }
                             m_pending = true;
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
        if (m_fixing)
            return;
        m_pending = false;
        if (m_wholeDocument) {
            m_accepted = m_box->toPlainText();
            return;
        }
        const QScopedValueRollback<bool> fixing(m_fixing, true);
        dropControlCharacters();
        const QString now = m_box->toPlainText();
        const int count = characterCount(applyTrim(now, m_trim));
        // A text shown as stored may be longer than the limit: an edit that
        // does not lengthen it is taken.
        if (m_limit <= 0 || count <= m_limit || count <= characterCount(applyTrim(m_accepted, m_trim))) {
            m_accepted = now;
            return;
        }
        const EditedPart part = editedPart(m_accepted, now);
        const bool wasWithin = characterCount(applyTrim(m_accepted, m_trim)) <= m_limit;
        const qsizetype kept = wasWithin ? unitsThatFit(now, part, [this](const QString& t) {
            return characterCount(applyTrim(t, m_trim)) <= m_limit;
        })
                                         : 0;
        QTextCursor cut(m_box->document());
        cut.setPosition(int(part.from + kept));
        cut.setPosition(int(part.from + part.length), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        QTextCursor cursor = m_box->textCursor();
        cursor.setPosition(int(part.from + kept));
        m_box->setTextCursor(cursor);
        m_accepted = m_box->toPlainText();
    }

    // In the part just edited: a CR becomes a line break, a tab a blank where
    // the box does not type tabs, any other control character goes.
    void dropControlCharacters()
    {
        QTextDocument* doc = m_box->document();
        const int end = qMin(m_end, doc->characterCount());
        for (int at = end - 1; at >= m_position; --at) {
            const QChar c = doc->characterAt(at);
            if (c.category() != QChar::Other_Control || (c == QLatin1Char('\t') && takesTabs(m_box)))
                continue;
            QTextCursor cursor(doc);
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                cursor.insertBlock();
            else if (c == QLatin1Char('\t'))
                cursor.insertText(QStringLiteral(" "));
            else
                cursor.removeSelectedText();
        }
    }

    Edit* m_box;
    int m_limit = 0;
    Trim m_trim = Trim::None;
    QString m_accepted;
    int m_position = 0;
    int m_end = 0;
    bool m_pending = false;
    bool m_wholeDocument = false;
    bool m_fixing = false;
};

template <class Edit>
MultiLineRule<Edit>* multiLineRule(Edit* box)
{
    for (QObject* child : box->children())
        if (auto* existing = dynamic_cast<MultiLineRule<Edit>*>(child))
            return existing;
    return new MultiLineRule<Edit>(box);
}

template <class Edit>
int holdMultiLine(Edit* box, int characters, Trim trim)
{
    tabLeavesBox(box);
    multiLineRule(box)->setLimit(characters, trim);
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
const QDate kNoDate(100, 1, 1);
} // namespace

void tabLeavesBox(QPlainTextEdit* box)
{
    box->setTabChangesFocus(true);
    multiLineRule(box);
}

void tabLeavesBox(QTextEdit* box)
{
    box->setTabChangesFocus(true);
    multiLineRule(box);
}

void tabLeavesMultiLineBoxes(QWidget* root)
{
    // A box that types its tabs keeps them, and takes no other control character.
    for (QPlainTextEdit* box : root->findChildren<QPlainTextEdit*>()) {
        if (!box->property(kTypesTabs).toBool())
            tabLeavesBox(box);
        multiLineRule(box);
    }
    for (QTextEdit* box : root->findChildren<QTextEdit*>()) {
        if (!box->property(kTypesTabs).toBool())
            tabLeavesBox(box);
        multiLineRule(box);
    }
}

void typesTabs(QWidget* documentEditor)
{
    documentEditor->setProperty(kTypesTabs, true);
}

bool takesTabs(const QWidget* box)
{
    return box->property(kTypesTabs).toBool();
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
        box->setDate(allowsNoDate(box) ? kNoDate : stampClock().date());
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

QString boundsOrderMessage(const QString& lowerField, const QString& upperField)
{
    return lowerField + QStringLiteral("不能大于") + upperField + QStringLiteral("！");
}

EditCheck boundsCheck(std::function<ColumnNumber()> lower, std::function<ColumnNumber()> upper,
                      const QString& lowerField, const QString& upperField, QWidget* lowerBox)
{
    return {[lower, upper] {
                const ColumnNumber low = lower();
                const ColumnNumber high = upper();
                return !low.ok() || !high.ok() || low.value <= high.value;
            },
            boundsOrderMessage(lowerField, upperField), lowerBox};
}

} // namespace shell
