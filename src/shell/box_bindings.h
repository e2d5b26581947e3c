#pragma once
// Boxes bound once. An editor declares each of its boxes in one place: the
// Designer's widget, the record member it shows and reads (a pointer to
// member, or a getter and a setter), and the column it is saved into. From
// that one line come the hold to the column (input_boxes.h), the record
// shown, the boxes cleared, the record read back and whether the user has
// changed anything since.
//
// A box is seen as a value: text (one-line, multi-line, an editable combo),
// the chosen item's data (a combo; the value shown is kept when the items
// are filled again), a check state (a three-state box: Null while partly
// checked) or a date (Null while a box that allows it shows no date). Text is
// read as a save takes it: without control characters, trimmed as declared,
// Null for an empty box where declared. A text longer than its column (a
// preset, a record another program stored) is never cut: the read refuses
// it (InputRefused), naming the box and its limit, the focus in the box.
//
// A box may declare the checks a save runs on it before anything is read
// (BoxBase::required, date, number): they run in the order the boxes were
// bound, each box's in the order declared; the first that fails shows its
// message and puts the focus in the box. The editor controller runs them
// (editor_controller.h), before its EditChecks.
//
// All but the record's type is compiled once (box_bindings.cpp), the
// showing and reading of a member of a usual type too: BoxBindings<T> only
// finds a member in a T, and wraps a window's own getters and setters once.

#include "shell/error_guard.h"
#include "shell/input_boxes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace shell {

// One box of a kind the kit binds, seen as a value (box_bindings.cpp).
class BoxAccess;

namespace detail {

template <class M>
inline constexpr bool isOptional = false;
template <class M>
inline constexpr bool isOptional<std::optional<M>> = true;

// A member a number box shows and reads: a number, or one that may be
// Null (QVariant, std::optional).
template <class M>
inline constexpr bool isNumberMember = std::is_arithmetic_v<M> && !std::is_same_v<M, bool>;
template <class M>
inline constexpr bool isNumberMember<std::optional<M>> = isNumberMember<M>;
template <>
inline constexpr bool isNumberMember<QVariant> = true;

template <class M>
QVariant toBoxValue(const M& m)
{
    if constexpr (std::is_same_v<M, QVariant>)
        return m;
    else if constexpr (isOptional<M>)
        return m ? toBoxValue(*m) : QVariant();
    else if constexpr (std::is_same_v<M, QDate>)
        return m.isValid() ? QVariant(m) : QVariant();
    else
        return QVariant::fromValue(m);
}

template <class M>
M fromBoxValue(const QVariant& v)
{
    if constexpr (std::is_same_v<M, QVariant>)
        return v;
    else if constexpr (isOptional<M>)
        return v.isNull() ? M() : M(fromBoxValue<typename M::value_type>(v));
    else if constexpr (std::is_same_v<M, QDate>)
        return v.isNull() ? QDate() : v.toDate();
    else
        return v.value<M>();
}

// How a member of one type is shown in its box and read back. The kinds
// records hold are compiled once (box_bindings.cpp); another type is
// converted through QVariant here.
struct MemberValue {
    QVariant (*show)(const void* member);
    void (*read)(void* member, const QVariant& value);
};
const MemberValue& memberValue(const QString*);
const MemberValue& memberValue(const QVariant*);
const MemberValue& memberValue(const QDate*);
const MemberValue& memberValue(const int*);
const MemberValue& memberValue(const qint64*);
const MemberValue& memberValue(const double*);
const MemberValue& memberValue(const bool*);
template <class M>
inline constexpr MemberValue memberValueOf{
    [](const void* m) { return toBoxValue(*static_cast<const M*>(m)); },
    [](void* m, const QVariant& v) { *static_cast<M*>(m) = fromBoxValue<M>(v); }};
template <class M>
const MemberValue& memberValue(const M*)
{
    return memberValueOf<M>;
}

// A text value as the save takes it: trimmed, Null for an empty box where
// declared; refused (InputRefused naming `field`, focus in `box`) when it
// holds more than `limit` characters (the code part alone for a code box),
// `advice` (what the user does then) following the refusal.
QVariant textAsRead(const QVariant& boxValue, int limit, Trim trim, bool codePart, bool emptyAsNull,
                    const QString& field, QWidget* box, const QString& advice = {});
// The message of a text refused at its limit: "收款方信息不能超过200个字符！".
QString tooLongMessage(const QString& field, int limit);
// A number box's value shown and read (box_bindings.cpp).
class NumberBinding;

} // namespace detail

// A declared check that failed: its message, the box the focus goes to
// (none: the focus stays) and whether the box's text is selected there.
struct BoxRefusal {
    QString message;
    QWidget* focus = nullptr;
    bool selectText = false;
};

class BoxBindingsBase;

// One box bound, whatever the record type. Declared fluently where it is
// bound (BoxBindings<T>::Box gives back its own type from each call). No
// virtual function: a box is deleted by its bindings through the deleter
// its own type gave, so no record type has a vtable of its own.
class BoxBase {
public:
    BoxBase(const BoxBase&) = delete;
    BoxBase& operator=(const BoxBase&) = delete;

    // Held to this column of the bindings' table (its size).
    BoxBase& column(const QString& name);
    // Held to a limit of its own (a column shared with another box).
    BoxBase& limit(int characters);
    BoxBase& trim(Trim t);
    // Only the code, the text before the first blank, is held.
    BoxBase& codePart();
    // The name a refusal gives the box, as its label shows it to the user
    // (default: its column's, which a user never sees: name every text box
    // held to a column).
    BoxBase& named(const QString& field);
    // What a refusal of a text too long for its column tells the user to do,
    // after "…不能超过n个字符！": for a box the user cannot type into, whose
    // text a picker or another program put there ("请重新选择…").
    BoxBase& whenTooLong(const QString& advice);
    // The box's column is written by an insert only (a code locked once
    // stored): an update neither reads nor checks the box, and the record
    // keeps the value it was read with, so a text another program stored
    // past the column never stops a save of the record's other fields.
    BoxBase& insertOnly();
    // An empty box reads as Null (else as an empty text).
    BoxBase& emptyAsNull();
    // What the box shows when cleared (default Null: nothing).
    BoxBase& clearsTo(std::function<QVariant()> value);
    // Clearing the boxes leaves this one as it is (a switch or a choice that
    // carries over to the next new record).
    BoxBase& keptOnClear();

    // ---- Checks a save runs on the box, before anything is read.
    // Whether blanks alone count as an empty box for `required`.
    enum class Blanks { Empty, Text };
    // The box must hold a value: a text not empty (nor blanks alone, unless
    // Blanks::Text), an item chosen, a date.
    BoxBase& required(const QString& message, Blanks blanks = Blanks::Empty);
    // A text that is no date ("2009-1-1", "2009/01/01" are dates) is
    // refused; an empty box passes (`required` refuses it).
    BoxBase& date(const QString& message);
    // A text that is no number (notANumber), a negative one where the
    // meaning has none, or one past the column (numberFaultMessage naming
    // `field`, default the box's name) is refused, read as readNumber reads
    // it into `column` of the bindings' table (default: the box's column; a
    // number box is not held to a column by characters); an empty box passes.
    BoxBase& number(const NumberMeaning& meaning, const QString& notANumber, const QString& field = {},
                    const QString& column = {});
    // A rule of the box's own (a code not yet taken): refused with `message`
    // unless `passes` holds; runs in its place among the box's checks.
    BoxBase& check(std::function<bool()> passes, const QString& message);
    // The box's checks run only while `when` holds (a box that counts only
    // in one mode, or beside a switch).
    BoxBase& checkedOnlyIf(std::function<bool()> when);
    // A refusal of the box selects its text as it puts the focus there.
    BoxBase& selectOnFocus();
    // A refusal of the box leaves the focus where it is.
    BoxBase& keepsFocusOnRefusal();

    QWidget* widget() const;
    // The value a save takes from the box.
    QVariant value() const;
    // The first of the box's checks that fails; nullopt when all pass.
    std::optional<BoxRefusal> refusal() const;

protected:
    friend class BoxBindingsBase;
    using Destroy = void (*)(BoxBase* box);
    // Over a box of a kind the kit binds: an editable combo by its text,
    // another by its item data.
    BoxBase(QLineEdit* box, const BoxBindingsBase& owner, Destroy destroy);
    BoxBase(QPlainTextEdit* box, const BoxBindingsBase& owner, Destroy destroy);
    BoxBase(QTextEdit* box, const BoxBindingsBase& owner, Destroy destroy);
    BoxBase(QComboBox* box, const BoxBindingsBase& owner, Destroy destroy);
    BoxBase(QCheckBox* box, const BoxBindingsBase& owner, Destroy destroy);
    BoxBase(QDateEdit* box, const BoxBindingsBase& owner, Destroy destroy);
    ~BoxBase();
    // Deletes a box as the type it was made.
    struct Delete {
        void operator()(BoxBase* box) const;
    };

    using Show = std::function<void(const void*)>;
    using Get = std::function<QVariant(const void*)>;
    using Set = std::function<void(void*, const QVariant&)>;
    void setShownBy(Show show, std::function<void()> clear);
    // The member (or what get and set give and take) shown and read as a
    // number of `column` (BoxBindings::bindNumber).
    void setNumber(const QString& column, const NumberMeaning& meaning, const QString& field, int minPlaces);
    void show(const void* record);
    void clear();

    struct Check;
    BoxBase& held();
    QString fieldName() const;

    // Whether a read writes the box's value into the record, and the write.
    bool writes() const { return m_set || m_memberAt; }
    void write(void* record, const QVariant& value) const;

    // Owned (~BoxBase deletes them), plain pointers: a unique_ptr's code
    // would be compiled in every window that binds a box.
    BoxAccess* m_box;
    const BoxBindingsBase& m_owner;
    Destroy m_destroy;
    Get m_get;
    Set m_set;
    // A box bound to a member: the member pointer (its bytes), the one
    // function per record and member type that finds the member in a
    // record, and how a member of its type is shown and read (compiled once
    // per type): no std::function per box.
    const void* (*m_memberAt)(const void* record, const void* member) = nullptr;
    const detail::MemberValue* m_memberValue = nullptr;
    alignas(std::max_align_t) unsigned char m_member[sizeof(std::ptrdiff_t)] = {};
    detail::NumberBinding* m_number = nullptr; // owned, as m_box
    QString m_column;
    QString m_field;
    QString m_tooLongAdvice;
    int m_limit = 0;
    Trim m_trim = Trim::None;
    bool m_codePart = false;
    bool m_emptyAsNull = false;
    bool m_selectOnFocus = false;
    bool m_keepsFocus = false;
    bool m_keptOnClear = false;
    bool m_insertOnly = false;
    std::function<QVariant()> m_cleared;
    Show m_show;
    std::function<void()> m_clear;
    std::function<bool()> m_when;
    std::vector<Check> m_checks;
    QVariant m_shown;

private:
    BoxBase(std::unique_ptr<BoxAccess> box, const BoxBindingsBase& owner, Destroy destroy);
};

// The boxes of one editor, whatever the record type: shown, cleared, read,
// checked and compared in the order they were bound.
class BoxBindingsBase {
public:
    explicit BoxBindingsBase(QString table);
    BoxBindingsBase(const BoxBindingsBase&) = delete;
    BoxBindingsBase& operator=(const BoxBindingsBase&) = delete;

    const QString& table() const { return m_table; }
    void clear();
    // Whether any box holds another value than it was last shown or cleared with.
    bool changed() const;
    // What the boxes hold now counts as shown (after a window showed some
    // of them its own way).
    void markShown();
    // The first declared check that fails, in binding order; for an update
    // (`updating`) an insert-only box, which it does not write, is not checked.
    std::optional<BoxRefusal> refusal(bool updating = false) const;
    // The box bound to widget; nullptr when none is.
    const BoxBase* box(const QWidget* widget) const;

protected:
    friend class EditorBase;
    // Never deleted as the base: no vtable per record type.
    ~BoxBindingsBase();
    // Owns box from here.
    BoxBase& add(BoxBase* box);
    void showRecord(const void* record);
    // Every bound box's value into `record` (a copy the caller keeps only
    // when this returns); nullColumns gets the column of each box read Null.
    // For an update (`updating`) an insert-only box is passed over.
    void readValues(void* record, QStringList* nullColumns, bool updating = false) const;

    QString m_table;
    std::vector<std::unique_ptr<BoxBase, BoxBase::Delete>> m_boxes;
};

template <class T>
class BoxBindings : public BoxBindingsBase {
public:
    // One box, declared fluently where it is bound.
    class Box : public BoxBase {
    public:
        Box& column(const QString& name) { return self(BoxBase::column(name)); }
        Box& limit(int characters) { return self(BoxBase::limit(characters)); }
        Box& trim(Trim t) { return self(BoxBase::trim(t)); }
        Box& codePart() { return self(BoxBase::codePart()); }
        Box& named(const QString& field) { return self(BoxBase::named(field)); }
        Box& whenTooLong(const QString& advice) { return self(BoxBase::whenTooLong(advice)); }
        Box& insertOnly() { return self(BoxBase::insertOnly()); }
        Box& emptyAsNull() { return self(BoxBase::emptyAsNull()); }
        Box& clearsTo(std::function<QVariant()> value) { return self(BoxBase::clearsTo(std::move(value))); }
        Box& keptOnClear() { return self(BoxBase::keptOnClear()); }
        Box& required(const QString& message, Blanks blanks = Blanks::Empty)
        {
            return self(BoxBase::required(message, blanks));
        }
        Box& date(const QString& message) { return self(BoxBase::date(message)); }
        Box& number(const NumberMeaning& meaning, const QString& notANumber, const QString& field = {},
                    const QString& column = {})
        {
            return self(BoxBase::number(meaning, notANumber, field, column));
        }
        Box& check(std::function<bool()> passes, const QString& message)
        {
            return self(BoxBase::check(std::move(passes), message));
        }
        Box& checkedOnlyIf(std::function<bool()> when) { return self(BoxBase::checkedOnlyIf(std::move(when))); }
        Box& selectOnFocus() { return self(BoxBase::selectOnFocus()); }
        Box& keepsFocusOnRefusal() { return self(BoxBase::keepsFocusOnRefusal()); }
        // Shows a record its own way (a picker that keeps a code beside the
        // text), and clears so. show is called with a const T&; it is
        // wrapped once, as it comes.
        template <class Show>
        Box& shownBy(Show show, std::function<void()> clear)
        {
            setShownBy([show = std::move(show)](const void* r) { show(*static_cast<const T*>(r)); },
                       std::move(clear));
            return *this;
        }

    private:
        friend class BoxBindings;
        template <class W>
        Box(W* widget, const BoxBindingsBase& owner) : BoxBase(widget, owner, &destroy)
        {
        }
        static void destroy(BoxBase* b) { delete static_cast<Box*>(b); }
        static Box& self(BoxBase& b) { return static_cast<Box&>(b); }
    };

    // The table whose columns the boxes are held to.
    explicit BoxBindings(QString table = {}) : BoxBindingsBase(std::move(table)) {}

    template <class W, class M>
    Box& bind(W* widget, M T::*member)
    {
        Box& b = addBox(widget);
        static_assert(sizeof(member) <= sizeof(b.m_member));
        std::memcpy(b.m_member, &member, sizeof(member));
        b.m_memberAt = [](const void* r, const void* m) -> const void* {
            M T::*mp;
            std::memcpy(&mp, m, sizeof(mp));
            return &(static_cast<const T*>(r)->*mp);
        };
        b.m_memberValue = &detail::memberValue(static_cast<const M*>(nullptr));
        return b;
    }
    // A number box over a number member (a double, an int; a QVariant or
    // std::optional whose Null is an empty box, which a plain number reads
    // as 0): the stored number shown as the column holds it (numberText:
    // never an exponent, trailing zeros down to minPlaces, so an unchanged
    // save writes the same number), read through the one number rule
    // (readNumber with `meaning`); a text that is no number, a negative one
    // where the meaning has none, or one past the column is refused naming
    // `field`, the focus in the box. Not held by a character count, which
    // would cut what is typed without a word.
    template <class W, class M>
    Box& bindNumber(W* widget, M T::*member, const QString& column, const NumberMeaning& meaning,
                    const QString& field, int minPlaces = 0)
    {
        static_assert(detail::isNumberMember<M>, "a number box binds a number member");
        Box& b = bind(widget, member);
        b.setNumber(column, meaning, field, minPlaces);
        return b;
    }
    // The same over a number the record keeps deeper: get (the number or
    // Null as a QVariant, from const T&) and set (T&, the QVariant read).
    template <class W, class Get, class Set>
    Box& bindNumber(W* widget, Get get, Set set, const QString& column, const NumberMeaning& meaning,
                    const QString& field, int minPlaces = 0)
    {
        Box& b = bind(widget, std::move(get), std::move(set));
        b.setNumber(column, meaning, field, minPlaces);
        return b;
    }
    // get (QVariant from const T&) may be {} for a box shown its own way
    // (shownBy); set (T&, const QVariant&) {} for a box only shown. Each is
    // wrapped once, as it comes: no std::function typed by the record.
    template <class W, class Get = std::nullptr_t, class Set = std::nullptr_t>
    Box& bind(W* widget, Get get, Set set)
    {
        // Made before the box, which then takes them without a throw.
        typename Box::Get g;
        typename Box::Set s;
        if constexpr (!std::is_null_pointer_v<Get>)
            g = [get = std::move(get)](const void* r) -> QVariant { return get(*static_cast<const T*>(r)); };
        if constexpr (!std::is_null_pointer_v<Set>)
            s = [set = std::move(set)](void* r, const QVariant& v) { set(*static_cast<T*>(r), v); };
        Box& b = addBox(widget);
        b.m_get = std::move(g);
        b.m_set = std::move(s);
        return b;
    }

    void show(const T& record) { showRecord(&record); }
    // The boxes into record, in the order they were bound; nullColumns gets
    // the column of each box that read Null; an update (`updating`) leaves
    // the insert-only boxes' members as the record holds them. A box whose
    // text its column cannot hold (or a number box whose text is no number)
    // throws InputRefused, and record is left as it was.
    void readInto(T& record, QStringList* nullColumns = nullptr, bool updating = false) const
    {
        T read = record;
        readValues(&read, nullColumns, updating);
        record = std::move(read);
    }
    T read() const
    {
        T record{};
        readInto(record);
        return record;
    }

private:
    template <class W>
    Box& addBox(W* widget)
    {
        return static_cast<Box&>(BoxBindingsBase::add(new Box(widget, *this)));
    }
};

} // namespace shell
