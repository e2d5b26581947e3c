/*
 * Binds editor widgets to record values and runs the checks a save needs. Each widget kind sits
 * behind a BoxAccess that shows a QVariant, gives one back and holds typed text. A BoxBase keeps
 * one box's declarations and shows and writes through a custom shower, a getter and setter, or a
 * member pointer, optionally through a NumberBinding that turns numbers into text and back.
 * BoxBindingsBase owns its boxes in binding order and shows, clears, checks, reads and compares
 * them. After every show or clear, a box records what it then holds, which changed() compares
 * against.
 */
#include "shell/box_bindings.h"

#include "platform/date_text.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace shell {

// One box of a kind the kit binds, seen as a value.
class BoxAccess {
public:
    static std::unique_ptr<BoxAccess> of(QLineEdit* box);
    static std::unique_ptr<BoxAccess> of(QPlainTextEdit* box);
    static std::unique_ptr<BoxAccess> of(QTextEdit* box);
    static std::unique_ptr<BoxAccess> of(QComboBox* box); // editable: text; else item data
    static std::unique_ptr<BoxAccess> of(QCheckBox* box);
    static std::unique_ptr<BoxAccess> of(QDateEdit* box);

    virtual ~BoxAccess() = default;
    virtual QWidget* widget() const = 0;
    // Whether the value is text (held, trimmed and cut as declared).
    virtual bool isText() const { return false; }
    virtual void show(const QVariant& value) = 0;
    // The value as the box holds it; Null for nothing chosen.
    virtual QVariant value() const = 0;
    // Holds a text box to `characters` (0: no limit) after the trim;
    // codePart: the text before the first blank only.
    virtual void hold(int characters, Trim trim, bool codePart) {}
};

namespace detail {

// The blank test runs on the raw text, so only a truly empty box reads as Null; a box of blanks
// trims to an empty text instead. For a code box only the code is counted: with limit 3, "A01
// Widget" counts as "A01", 3 characters, and passes, yet the whole trimmed text is returned. A
// limit of 0 is never checked.
QVariant textAsRead(const QVariant& boxValue, int limit, Trim trim, bool codePart, bool emptyAsNull,
                    const QString& field, QWidget* box, const QString& advice)
{
    const QString text = boxValue.toString();
    if (emptyAsNull && text.isEmpty())
        return QVariant();
    const QString trimmed = applyTrim(text, trim);
    // A code box keeps its name beside the code: the save takes the code.
    QString counted = trimmed;
    if (codePart) {
        counted = counted.trimmed();
        if (const qsizetype blank = counted.indexOf(QLatin1Char(' ')); blank >= 0)
            counted.truncate(blank);
    }
    if (limit > 0 && characterCount(counted) > limit)
        throw InputRefused(tooLongMessage(field.isEmpty() ? QStringLiteral("输入的内容") : field, limit) + advice,
                           box);
    return trimmed;
}

// For field "备注" and limit 200 this gives "备注不能超过200个字符！".
QString tooLongMessage(const QString& field, int limit)
{
    return QStringLiteral("%1不能超过%2个字符！").arg(field).arg(limit);
}

// These seven overloads hand out the header's inline instances from this unit. As non-templates
// they win overload resolution over the header's template for these exact types, so their lambdas
// are only instantiated here.
const MemberValue& memberValue(const QString*)
{
    return memberValueOf<QString>;
}

const MemberValue& memberValue(const QVariant*)
{
    return memberValueOf<QVariant>;
}

const MemberValue& memberValue(const QDate*)
{
    return memberValueOf<QDate>;
}

const MemberValue& memberValue(const int*)
{
    return memberValueOf<int>;
}

const MemberValue& memberValue(const qint64*)
{
    return memberValueOf<qint64>;
}

const MemberValue& memberValue(const double*)
{
    return memberValueOf<double>;
}

const MemberValue& memberValue(const bool*)
{
    return memberValueOf<bool>;
}

// A number box's value shown and read (BoxBindings::bindNumber): the stored
// number shown as its column holds it; a text left as shown gives back the
// number as read (a value another program stored past what a box may take
// is written back unchanged, never refused or rounded); any other text
// through readNumber, Null for an empty box (or one of blanks), a fault
// refused by name (InputRefused, numberFaultMessage, focus in the box).
class NumberBinding {
public:
    // The table and column are handed to numberText and readNumber, which give them the column's
    // form; the box is where a refusal puts the focus.
    NumberBinding(QString table, QString column, NumberMeaning meaning, QString field, QWidget* box,
                  int minPlaces)
        : m_table(std::move(table)), m_column(std::move(column)), m_meaning(meaning), m_field(std::move(field)),
          m_box(box), m_minPlaces(minPlaces)
    {
    }

    // Called on every show, so the round trip in read always compares against the latest record.
    QVariant show(const QVariant& stored)
    {
        m_shownText = numberText(stored, m_table, m_column, m_minPlaces);
        m_shownNumber = stored;
        return m_shownText;
    }

    // Returns the QVariant the member's setter or MemberValue::read takes; a refusal throws before
    // anything is written.
    QVariant read(const QVariant& value) const
    {
        const QString text = value.toString();
        // An untouched box returns the stored number itself, not a re-read of its text. Showing
        // 12.5 as "12.50" and saving gives back the original 12.5. An empty shown text is left to
        // the blank test below.
        if (text == m_shownText && !m_shownText.isEmpty())
            return m_shownNumber;
        if (isBlank(text))
            return QVariant();
        // Only text the user changed reaches the column's number rule.
        const ColumnNumber n = readNumber(text, m_table, m_column, m_meaning);
        if (!n.ok())
            throw InputRefused(numberFaultMessage(n.fault, m_field), m_box);
        return n.stored();
    }

private:
    QString m_table;
    QString m_column;
    NumberMeaning m_meaning;
    QString m_field;
    QWidget* m_box = nullptr;
    int m_minPlaces = 0;
    // The text last shown and the number it shows.
    QString m_shownText;
    QVariant m_shownNumber;
};

} // namespace detail

namespace {

class LineAccess : public BoxAccess {
public:
    // The input rule is set up as the box is wrapped, so that hold can later switch its code-part
    // mode.
    explicit LineAccess(QLineEdit* box) : m_box(box) { inputRule(box); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override { showText(m_box, value.toString()); }
    QVariant value() const override { return oneLineText(m_box->text()); }
    void hold(int characters, Trim trim, bool codePart) override
    {
        // The code-part mode is set before holdToLimit, so the limit is applied with the current
        // mode.
        inputRule(m_box)->setCodePartOnly(codePart);
        holdToLimit(m_box, characters, trim);
    }

private:
    QLineEdit* m_box;
};

template <class Edit>
class MultiLineAccess : public BoxAccess {
public:
    explicit MultiLineAccess(Edit* box) : m_box(box) { tabLeavesBox(box); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override
    {
        m_box->setPlainText(value.toString());
        // From the first line, as a one-line box shows its first character.
        m_box->moveCursor(QTextCursor::Start);
    }
    QVariant value() const override
    {
        // Whether the box takes tabs is passed on as the text is read.
        return multiLineText(m_box->toPlainText(), takesTabs(m_box));
    }
    void hold(int characters, Trim trim, bool) override { holdToLimit(m_box, characters, trim); }

private:
    Edit* m_box;
};

// An editable combo: its text, held as a one-line box.
class ComboTextAccess : public BoxAccess {
public:
    // The rules go on the combo's own line edit, where the text is typed.
    explicit ComboTextAccess(QComboBox* box) : m_box(box) { inputRule(box->lineEdit()); }
    QWidget* widget() const override { return m_box; }
    bool isText() const override { return true; }
    void show(const QVariant& value) override
    {
        // Dropping the chosen item first keeps the combo's index from pointing at an item while it
        // shows a different text.
        m_box->setCurrentIndex(-1);
        m_box->setEditText(value.toString());
        m_box->lineEdit()->setCursorPosition(0);
    }
    QVariant value() const override { return oneLineText(m_box->currentText()); }
    void hold(int characters, Trim trim, bool codePart) override
    {
        inputRule(m_box->lineEdit())->setCodePartOnly(codePart);
        holdToLimit(m_box->lineEdit(), characters, trim);
    }

private:
    QComboBox* m_box;
};

// A combo chosen by item data. The value chosen is kept while the items
// are filled again: the combo itself would fall back to no item, or to the
// first, as its model is emptied and filled. Owned by its binding alone (no
// parent): the binding may outlive the combo or go before it.
class ComboDataAccess : public QObject, public BoxAccess {
public:
    // m_value starts as the item chosen when the box is bound, so a refill before the first show
    // keeps that choice.
    explicit ComboDataAccess(QComboBox* box) : m_box(box), m_value(box->currentData())
    {
        QAbstractItemModel* model = box->model();
        // Connected after the combo's own handlers: these run once it has
        // moved its selection.
        const auto before = [this] { ++m_refilling; };
        // A counter rather than a flag: nested about-to/done pairs only reselect once the
        // outermost finishes. With 7 kept, a reset that empties the model finds nothing and leaves
        // no item. A later rowsInserted that brings 7 back at row 3 selects row 3.
        const auto after = [this] {
            if (--m_refilling == 0)
                reselect();
        };
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, before);
        connect(model, &QAbstractItemModel::modelReset, this, after);
        connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, before);
        connect(model, &QAbstractItemModel::rowsInserted, this, after);
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, before);
        connect(model, &QAbstractItemModel::rowsRemoved, this, after);
        // Index changes made by the model during a refill, or by show and reselect, never
        // overwrite the kept value; only the user's choice does.
        connect(box, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (m_refilling == 0 && !m_reselecting)
                m_value = index < 0 ? QVariant() : m_box->itemData(index);
        });
    }
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override
    {
        // Kept even while no item carries it: the items may come later.
        m_value = value;
        // The guard stops the handler above from writing the value back; m_value was set just
        // before.
        m_reselecting = true;
        m_box->setCurrentIndex(indexOf(value));
        m_reselecting = false;
    }
    // This reads the current item, not m_value, so a kept value that no item carries yet reads as
    // Null.
    QVariant value() const override
    {
        const int index = m_box->currentIndex();
        return index < 0 ? QVariant() : m_box->itemData(index);
    }

private:
    // The item carrying value: the same data, or the same text of it (a
    // stored number may come back as text or as another integer type).
    int indexOf(const QVariant& value) const
    {
        // A Null value selects no item even if an item's data is Null.
        if (value.isNull())
            return -1;
        for (int i = 0; i < m_box->count(); ++i) {
            const QVariant data = m_box->itemData(i);
            // The first item that matches wins, so duplicate data always selects the earliest row.
            if (data == value || (!data.isNull() && data.toString() == value.toString()))
                return i;
        }
        return -1;
    }
    void reselect()
    {
        const int index = indexOf(m_value);
        // Skipping an unchanged index avoids emitting currentIndexChanged for nothing.
        if (index == m_box->currentIndex())
            return;
        m_reselecting = true;
        m_box->setCurrentIndex(index);
        m_reselecting = false;
    }

    QComboBox* m_box;
    QVariant m_value;
    // Depth of model changes under way; reselect runs only when it returns to 0.
    int m_refilling = 0;
    bool m_reselecting = false;
};

// Checked: true, unchecked: false; the third state of a three-state box: Null.
class CheckAccess : public BoxAccess {
public:
    explicit CheckAccess(QCheckBox* box) : m_box(box) {}
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override
    {
        // A two-state box cannot show Null: it shows unchecked and then reads back false, not
        // Null.
        if (value.isNull())
            m_box->setCheckState(m_box->isTristate() ? Qt::PartiallyChecked : Qt::Unchecked);
        else
            m_box->setCheckState(value.toBool() ? Qt::Checked : Qt::Unchecked);
    }
    QVariant value() const override
    {
        switch (m_box->checkState()) {
        case Qt::PartiallyChecked:
            return QVariant();
        case Qt::Checked:
            return true;
        case Qt::Unchecked:
            break;
        }
        return false;
    }

private:
    QCheckBox* m_box;
};

class DateAccess : public BoxAccess {
public:
    explicit DateAccess(QDateEdit* box) : m_box(box) {}
    QWidget* widget() const override { return m_box; }
    void show(const QVariant& value) override { showDate(m_box, value); }
    QVariant value() const override { return dateInBox(m_box); }

private:
    QDateEdit* m_box;
};

} // namespace

std::unique_ptr<BoxAccess> BoxAccess::of(QLineEdit* box)
{
    return std::make_unique<LineAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QPlainTextEdit* box)
{
    return std::make_unique<MultiLineAccess<QPlainTextEdit>>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QTextEdit* box)
{
    return std::make_unique<MultiLineAccess<QTextEdit>>(box);
}

// Whether the combo is editable is settled here, when it is bound.
std::unique_ptr<BoxAccess> BoxAccess::of(QComboBox* box)
{
    if (box->isEditable())
        return std::make_unique<ComboTextAccess>(box);
    return std::make_unique<ComboDataAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QCheckBox* box)
{
    return std::make_unique<CheckAccess>(box);
}

std::unique_ptr<BoxAccess> BoxAccess::of(QDateEdit* box)
{
    return std::make_unique<DateAccess>(box);
}

// ---- One box bound.

struct BoxBase::Check {
    // Only the fields its kind uses are set: meaning, field and column for Number, passes for Own,
    // blanks for Required.
    enum Kind { Required, Date, Number, Own } kind;
    QString message;
    Blanks blanks = Blanks::Empty;
    NumberMeaning meaning;
    QString field;
    std::function<bool()> passes;
    QString column;
};

BoxBase::BoxBase(QLineEdit* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

BoxBase::BoxBase(QPlainTextEdit* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

BoxBase::BoxBase(QTextEdit* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

BoxBase::BoxBase(QComboBox* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

BoxBase::BoxBase(QCheckBox* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

BoxBase::BoxBase(QDateEdit* box, const BoxBindingsBase& owner, Destroy destroy)
    : BoxBase(BoxAccess::of(box), owner, destroy)
{
}

// m_box holds the raw pointer while box still owns it. If held() throws, box frees the access;
// after it returns, release() hands ownership to m_box, which ~BoxBase deletes.
BoxBase::BoxBase(std::unique_ptr<BoxAccess> box, const BoxBindingsBase& owner, Destroy destroy)
    : m_box(box.get()), m_owner(owner), m_destroy(destroy)
{
    held();
    box.release();
}

BoxBase::~BoxBase()
{
    delete m_number;
    delete m_box;
}

// ~BoxBase is protected and not virtual, so deleting goes through the function the derived Box
// supplied and destroys the full type.
void BoxBase::Delete::operator()(BoxBase* box) const
{
    box->m_destroy(box);
}

// Every hold setting re-applies all three at once, so the widget always reflects the latest
// combination.
BoxBase& BoxBase::held()
{
    m_box->hold(m_limit, m_trim, m_codePart);
    return *this;
}

BoxBase& BoxBase::column(const QString& name)
{
    m_column = name;
    // This replaces any earlier limit(), and a later limit() replaces it: the last call wins.
    m_limit = columnLimit(m_owner.table(), name);
    return held();
}

BoxBase& BoxBase::limit(int characters)
{
    m_limit = characters;
    return held();
}

BoxBase& BoxBase::trim(Trim t)
{
    m_trim = t;
    return held();
}

BoxBase& BoxBase::codePart()
{
    m_codePart = true;
    return held();
}

BoxBase& BoxBase::named(const QString& field)
{
    m_field = field;
    return *this;
}

BoxBase& BoxBase::whenTooLong(const QString& advice)
{
    m_tooLongAdvice = advice;
    return *this;
}

BoxBase& BoxBase::insertOnly()
{
    m_insertOnly = true;
    return *this;
}

BoxBase& BoxBase::emptyAsNull()
{
    m_emptyAsNull = true;
    return *this;
}

BoxBase& BoxBase::clearsTo(std::function<QVariant()> value)
{
    m_cleared = std::move(value);
    return *this;
}

BoxBase& BoxBase::keptOnClear()
{
    m_keptOnClear = true;
    return *this;
}

BoxBase& BoxBase::required(const QString& message, Blanks blanks)
{
    m_checks.push_back(Check{Check::Required, message, blanks, kAnyNumber, {}, {}, {}});
    return *this;
}

BoxBase& BoxBase::date(const QString& message)
{
    m_checks.push_back(Check{Check::Date, message, Blanks::Empty, kAnyNumber, {}, {}, {}});
    return *this;
}

BoxBase& BoxBase::number(const NumberMeaning& meaning, const QString& notANumber, const QString& field,
                         const QString& column)
{
    m_checks.push_back(Check{Check::Number, notANumber, Blanks::Empty, meaning, field, {}, column});
    return *this;
}

BoxBase& BoxBase::check(std::function<bool()> passes, const QString& message)
{
    m_checks.push_back(Check{Check::Own, message, Blanks::Empty, kAnyNumber, {}, std::move(passes), {}});
    return *this;
}

BoxBase& BoxBase::checkedOnlyIf(std::function<bool()> when)
{
    m_when = std::move(when);
    return *this;
}

BoxBase& BoxBase::selectOnFocus()
{
    m_selectOnFocus = true;
    return *this;
}

BoxBase& BoxBase::keepsFocusOnRefusal()
{
    m_keepsFocus = true;
    return *this;
}

QWidget* BoxBase::widget() const
{
    return m_box->widget();
}

// A name given by named() wins over the column name, which is then used as a fallback.
QString BoxBase::fieldName() const
{
    return m_field.isEmpty() ? m_column : m_field;
}

QVariant BoxBase::value() const
{
    const QVariant v = m_box->value();
    // Only text boxes are trimmed, cut to their code and checked against the limit; other values
    // pass as the box gives them.
    return m_box->isText() ? detail::textAsRead(v, m_limit, m_trim, m_codePart, m_emptyAsNull, fieldName(), widget(),
                                                m_tooLongAdvice)
                           : v;
}

std::optional<BoxRefusal> BoxBase::refusal() const
{
    // With no checks, or while the checkedOnlyIf condition is false, the box always passes.
    if (m_checks.empty() || (m_when && !m_when()))
        return std::nullopt;
    // The raw value: a check sees the box as the user left it, before the trim.
    const QVariant v = m_box->value();
    const QString text = v.toString();
    for (const Check& c : m_checks) {
        QString message;
        switch (c.kind) {
        case Check::Required: {
            // A Null from any box kind counts as empty. For text, Blanks::Text treats only "" as
            // empty, so "   " passes; the default also refuses blanks alone.
            const bool empty = v.isNull()
                               || (m_box->isText() && (c.blanks == Blanks::Text ? text.isEmpty() : isBlank(text)));
            if (empty)
                message = c.message;
            break;
        }
        case Check::Date:
            // Only text boxes are checked, so a QDateEdit always passes; the text is trimmed
            // before the date test.
            if (m_box->isText() && !isBlank(text) && !platform::isDateText(text.trimmed()))
                message = c.message;
            break;
        case Check::Number:
            if (!isBlank(text)) {
                // The check's own column wins over the box's column, so a box can be checked
                // against another column's size.
                const ColumnNumber n = readNumber(text.trimmed(), m_owner.table(),
                                                  c.column.isEmpty() ? m_column : c.column, c.meaning);
                // "abc" gets the check's own message; a number that is negative where not allowed
                // or too large gets numberFaultMessage, naming the check's field, the box's name
                // otherwise.
                if (n.fault == NumberFault::NotANumber)
                    message = c.message;
                else if (!n.ok())
                    message = numberFaultMessage(n.fault, c.field.isEmpty() ? fieldName() : c.field);
            }
            break;
        case Check::Own:
            if (!c.passes())
                message = c.message;
            break;
        }
        // The first failing check ends the loop, so later checks on the box never run.
        if (!message.isEmpty())
            return BoxRefusal{message, m_keepsFocus ? nullptr : widget(), m_selectOnFocus};
    }
    return std::nullopt;
}

void BoxBase::setNumber(const QString& column, const NumberMeaning& meaning, const QString& field, int minPlaces)
{
    // Made before the old binding is deleted, so a throw here leaves the box as it was.
    auto number = std::make_unique<detail::NumberBinding>(m_owner.table(), column, meaning, field, widget(), minPlaces);
    delete m_number;
    m_number = number.release();
    // Sets the column for nullColumns and fieldName, but not m_limit: a number box is not held by
    // a character count.
    m_column = column;
}

void BoxBase::setShownBy(Show show, std::function<void()> clear)
{
    m_show = std::move(show);
    m_clear = std::move(clear);
}

void BoxBase::show(const void* record)
{
    // Precedence: shownBy first, then a getter, then a member. A box with none of them shows
    // nothing but still records m_shown.
    if (m_show)
        m_show(record);
    else if (m_get || m_memberAt) {
        const QVariant value = m_get ? m_get(record) : m_memberValue->show(m_memberAt(record, m_member));
        m_box->show(m_number ? m_number->show(value) : value);
    }
    // Taken from the box after its own conversion, so changed() compares like with like.
    m_shown = m_box->value();
}

void BoxBase::write(void* record, const QVariant& value) const
{
    // Number text is converted back here, so a number refusal is thrown from the write, not from
    // value().
    const QVariant read = m_number ? m_number->read(value) : value;
    if (m_memberAt)
        // The record is the caller's own, writable.
        m_memberValue->read(const_cast<void*>(m_memberAt(record, m_member)), read);
    else
        m_set(record, read);
}

void BoxBase::clear()
{
    // clearsTo only applies when no shownBy clear was given; a kept box is left as it is.
    if (m_clear)
        m_clear();
    else if (!m_keptOnClear)
        m_box->show(m_cleared ? m_cleared() : QVariant());
    // Recorded even for a kept box, so a value carried over is not taken as a user change.
    m_shown = m_box->value();
}

// ---- The boxes of one editor.

BoxBindingsBase::BoxBindingsBase(QString table) : m_table(std::move(table)) {}

BoxBindingsBase::~BoxBindingsBase() = default;

BoxBase& BoxBindingsBase::add(BoxBase* box)
{
    // Owned before push_back, so if the vector cannot grow the box is deleted, not leaked.
    std::unique_ptr<BoxBase, BoxBase::Delete> owned(box);
    m_boxes.push_back(std::move(owned));
    return *m_boxes.back();
}

void BoxBindingsBase::showRecord(const void* record)
{
    for (const auto& b : m_boxes)
        b->show(record);
}

void BoxBindingsBase::clear()
{
    for (const auto& b : m_boxes)
        b->clear();
}

// A box with neither setter nor member is not read. An insert-only box is skipped on update, so
// its member keeps the value the record had.
void BoxBindingsBase::readValues(void* record, QStringList* nullColumns, bool updating) const
{
    // An update writes no insert-only column: its box is not the user's to change.
    const auto read = [updating](const BoxBase& b) { return b.writes() && !(updating && b.m_insertOnly); };
    // A text its column cannot hold is refused before anything is read.
    for (const auto& b : m_boxes)
        if (read(*b))
            b->value();
    // The Null columns are collected apart and only added at the end, so a throw midway leaves
    // nullColumns untouched.
    QStringList nulls;
    for (const auto& b : m_boxes) {
        if (!read(*b))
            continue;
        // value() is called again: the first pass only ensures any refusal happens before the
        // first write.
        const QVariant v = b->value();
        b->write(record, v);
        // A box without a column reads Null without being listed.
        if (v.isNull() && !b->m_column.isEmpty())
            nulls << b->m_column;
    }
    if (nullColumns)
        *nullColumns << nulls;
}

// Compares raw box values, before trim. Adding a trailing blank counts as a change, even though
// the save would take the same text.
bool BoxBindingsBase::changed() const
{
    for (const auto& b : m_boxes)
        if (b->m_box->value() != b->m_shown)
            return true;
    return false;
}

void BoxBindingsBase::markShown()
{
    for (const auto& b : m_boxes)
        b->m_shown = b->m_box->value();
}

std::optional<BoxRefusal> BoxBindingsBase::refusal(bool updating) const
{
    for (const auto& b : m_boxes) {
        // Matches readValues: on update an insert-only box is neither read nor checked.
        if (updating && b->m_insertOnly)
            continue;
        if (std::optional<BoxRefusal> r = b->refusal())
            return r;
    }
    return std::nullopt;
}

// A linear search in binding order; if two boxes share a widget, the first bound is returned.
const BoxBase* BoxBindingsBase::box(const QWidget* widget) const
{
    for (const auto& b : m_boxes)
        if (b->widget() == widget)
            return b.get();
    return nullptr;
}

} // namespace shell
