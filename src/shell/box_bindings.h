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

#include "shell/error_guard.h"
#include "shell/input_boxes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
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

template <class M>
QVariant toBoxValue(const M& m)
{
    if constexpr (std::is_same_v<M, QVariant>)
        return m;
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
    else if constexpr (std::is_same_v<M, QDate>)
        return v.isNull() ? QDate() : v.toDate();
    else
        return v.value<M>();
}

// A text value as the save takes it: trimmed, Null for an empty box where
// declared; refused (InputRefused naming `field`, focus in `box`) when it
// holds more than `limit` characters (the code part alone for a code box).
QVariant textAsRead(const QVariant& boxValue, int limit, Trim trim, bool codePart, bool emptyAsNull,
                    const QString& field, QWidget* box);
// The message of a text refused at its limit: "收款方信息不能超过200个字符！".
QString tooLongMessage(const QString& field, int limit);
// A number box's text as the save takes it: Null for an empty box (or one of
// blanks), else the number readNumber takes; a fault refused by name
// (InputRefused, numberFaultMessage, focus in `box`).
QVariant numberAsRead(const QString& text, const QString& table, const QString& column,
                      const NumberMeaning& meaning, const QString& field, QWidget* box);

} // namespace detail

template <class T>
class BoxBindings {
public:
    using Getter = std::function<QVariant(const T&)>;
    using Setter = std::function<void(T&, const QVariant&)>;

    // One box, declared fluently where it is bound.
    class Box {
    public:
        // Held to this column of the bindings' table (its size).
        Box& column(const QString& name)
        {
            m_column = name;
            m_limit = columnLimit(m_table, name);
            return held();
        }
        // Held to a limit of its own (a column shared with another box).
        Box& limit(int characters)
        {
            m_limit = characters;
            return held();
        }
        Box& trim(Trim t)
        {
            m_trim = t;
            return held();
        }
        // Only the code, the text before the first blank, is held.
        Box& codePart()
        {
            m_codePart = true;
            return held();
        }
        // The name a refusal gives the box (default: its column's).
        Box& named(const QString& field)
        {
            m_field = field;
            return *this;
        }
        // An empty box reads as Null (else as an empty text).
        Box& emptyAsNull()
        {
            m_emptyAsNull = true;
            return *this;
        }
        // What the box shows when cleared (default Null: nothing).
        Box& clearsTo(std::function<QVariant()> value)
        {
            m_cleared = std::move(value);
            return *this;
        }
        // Shows a record its own way (a picker that keeps a code beside the
        // text), and clears so.
        Box& shownBy(std::function<void(const T&)> show, std::function<void()> clear)
        {
            m_show = std::move(show);
            m_clear = std::move(clear);
            return *this;
        }

        QWidget* widget() const { return m_box->widget(); }
        // The value a save takes from the box.
        QVariant value() const
        {
            const QVariant v = m_box->value();
            return m_box->isText() ? detail::textAsRead(v, m_limit, m_trim, m_codePart, m_emptyAsNull,
                                                        m_field.isEmpty() ? m_column : m_field, widget())
                                   : v;
        }

    private:
        friend class BoxBindings;
        Box(std::unique_ptr<BoxAccess> box, QString table, Getter get, Setter set)
            : m_box(std::move(box)), m_table(std::move(table)), m_get(std::move(get)), m_set(std::move(set))
        {
            held();
        }
        Box& held()
        {
            m_box->hold(m_limit, m_trim, m_codePart);
            return *this;
        }
        void show(const T& record)
        {
            if (m_show)
                m_show(record);
            else if (m_get)
                m_box->show(m_get(record));
            m_shown = m_box->value();
        }
        void clear()
        {
            if (m_clear)
                m_clear();
            else
                m_box->show(m_cleared ? m_cleared() : QVariant());
            m_shown = m_box->value();
        }

        std::unique_ptr<BoxAccess> m_box;
        QString m_table;
        Getter m_get;
        Setter m_set;
        QString m_column;
        QString m_field;
        int m_limit = 0;
        Trim m_trim = Trim::None;
        bool m_codePart = false;
        bool m_emptyAsNull = false;
        std::function<QVariant()> m_cleared;
        std::function<void(const T&)> m_show;
        std::function<void()> m_clear;
        QVariant m_shown;
    };

    // The table whose columns the boxes are held to.
    explicit BoxBindings(QString table = {}) : m_table(std::move(table)) {}
    BoxBindings(const BoxBindings&) = delete;
    BoxBindings& operator=(const BoxBindings&) = delete;

    template <class W, class M>
    Box& bind(W* widget, M T::*member)
    {
        return add(BoxAccess::of(widget), [member](const T& t) { return detail::toBoxValue(t.*member); },
                   [member](T& t, const QVariant& v) { t.*member = detail::fromBoxValue<M>(v); });
    }
    // A number box over a number member (Null: an empty box): the stored
    // number shown as the column holds it (numberText: never an exponent,
    // so an unchanged save writes the same number), read through the one
    // number rule (readNumber with `meaning`); a text that is no number, a
    // negative one where the meaning has none, or one past the column is
    // refused naming `field`, the focus in the box. Not held by a character
    // count, which would cut what is typed without a word.
    template <class W>
    Box& bindNumber(W* widget, QVariant T::*member, const QString& column, const NumberMeaning& meaning,
                    const QString& field, int minPlaces = 0)
    {
        const QString table = m_table;
        // The number shown and its text: a box left as shown gives the
        // number back as read (a value another program stored past what a
        // box may take is written back unchanged, never refused or rounded).
        auto shown = std::make_shared<std::pair<QString, QVariant>>();
        Box& b = add(BoxAccess::of(widget),
                     [member, table, column, minPlaces, shown](const T& t) {
                         *shown = {numberText(t.*member, table, column, minPlaces), t.*member};
                         return QVariant(shown->first);
                     },
                     [member, table, column, meaning, field, widget, shown](T& t, const QVariant& text) {
                         t.*member = text.toString() == shown->first && !shown->first.isEmpty()
                                         ? shown->second
                                         : detail::numberAsRead(text.toString(), table, column, meaning, field, widget);
                     });
        b.m_column = column;
        return b;
    }
    // get may be empty for a box shown its own way (shownBy); set empty for
    // a box only shown.
    template <class W>
    Box& bind(W* widget, Getter get, Setter set)
    {
        return add(BoxAccess::of(widget), std::move(get), std::move(set));
    }

    void show(const T& record)
    {
        for (const auto& b : m_boxes)
            b->show(record);
    }
    void clear()
    {
        for (const auto& b : m_boxes)
            b->clear();
    }
    // The boxes into record, in the order they were bound; nullColumns gets
    // the column of each box that read Null. A box whose text its column
    // cannot hold throws InputRefused before anything is read.
    void readInto(T& record, QStringList* nullColumns = nullptr) const
    {
        for (const auto& b : m_boxes)
            if (b->m_set)
                b->value();
        // A number box may refuse its text as it is read: nothing is read then.
        T read = record;
        QStringList nulls;
        for (const auto& b : m_boxes) {
            if (!b->m_set)
                continue;
            const QVariant v = b->value();
            b->m_set(read, v);
            if (v.isNull() && !b->m_column.isEmpty())
                nulls << b->m_column;
        }
        record = std::move(read);
        if (nullColumns)
            *nullColumns << nulls;
    }
    T read() const
    {
        T record{};
        readInto(record);
        return record;
    }
    // Whether any box holds another value than it was last shown or cleared with.
    bool changed() const
    {
        for (const auto& b : m_boxes)
            if (b->m_box->value() != b->m_shown)
                return true;
        return false;
    }
    // The box bound to widget; nullptr when none is.
    const Box* box(const QWidget* widget) const
    {
        for (const auto& b : m_boxes)
            if (b->widget() == widget)
                return b.get();
        return nullptr;
    }

private:
    Box& add(std::unique_ptr<BoxAccess> access, Getter get, Setter set)
    {
        m_boxes.push_back(std::unique_ptr<Box>(new Box(std::move(access), m_table, std::move(get), std::move(set))));
        return *m_boxes.back();
    }

    QString m_table;
    std::vector<std::unique_ptr<Box>> m_boxes;
};

} // namespace shell
