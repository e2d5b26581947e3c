#pragma once
// Records in a list box: a QListView showing one text per record of a record
// list (platform/record_list.h), in the list's order, following its notices.
// The entry chosen is asked for as a record, never read back from its text.
// An entry taken out of the list while selected leaves no entry selected (the
// view would otherwise select its neighbour, a choice the user never made).
// A box may show a check box in front of each entry (setTickable): a tick
// belongs to its record (by key) and goes when the list is read again.

#include "platform/record_list.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

class QListView;

namespace platform {

// The list box, whatever the record type: compiled once (record_list_box.cpp).
class RecordListBoxBase {
public:
    // text: the entry's text of the record at a position of the list.
    RecordListBoxBase(QListView* view, RecordListBase& list, std::function<QString(int index)> text);
    // The same from a plain function of the record (a captureless lambda):
    // textAt calls `text`, its type put aside, on the record at a position.
    // No std::function is made per record type.
    using AnyFunction = void (*)();
    using TextAt = QString (*)(AnyFunction text, const RecordListBase& list, int index);
    RecordListBoxBase(QListView* view, RecordListBase& list, AnyFunction text, TextAt textAt);
    virtual ~RecordListBoxBase();
    RecordListBoxBase(const RecordListBoxBase&) = delete;
    RecordListBoxBase& operator=(const RecordListBoxBase&) = delete;

    QListView* view() const { return m_view; }

    // The position of the entry selected, or -1.
    int selectedIndex() const;
    // Selects the entry at `index` (made current and scrolled to); any other
    // index leaves none selected.
    void select(int index);
    // Selects the record with this key; false (none selected) when none has it.
    bool selectKey(const QVariant& key);

    // A check box in front of each entry, which the user's click or the space
    // key ticks and clears.
    void setTickable(bool tickable);
    bool isTicked(int index) const;
    void setTicked(int index, bool ticked);

private:
    class Model;
    friend class Model;

    QListView* m_view;
    RecordListBase& m_listBase;
    std::function<QString(int)> m_entryText;
    AnyFunction m_plainText = nullptr;
    TextAt m_plainTextAt = nullptr;
    std::unique_ptr<QObject> m_link; // receives the list's notices
    std::unique_ptr<Model> m_model;
    bool m_tickable = false;
    QSet<QString> m_ticked; // the keys of the records ticked
};

template <class T>
class RecordListBox : public RecordListBoxBase {
public:
    // Out of line: a window's destructor calls it instead of taking it in.
    [[gnu::noinline]] ~RecordListBox() override {}
    using Text = std::function<QString(const T&)>;
    using TextFunction = QString (*)(const T&);

    // text: the entry's text of a record. A function or a lambda that
    // captures nothing is held as its plain pointer; anything else as a Text.

    template <class F, class = std::enable_if_t<std::is_invocable_r_v<QString, F&, const T&>>>
    RecordListBox(QListView* view, RecordList<T>& list, F&& text)
        : RecordListBox(view, list, std::forward<F>(text), std::is_convertible<F&&, TextFunction>())
    {
    }

    RecordList<T>& list() const { return m_list; }
    QString text(const T& record) const { return m_plain ? m_plain(record) : m_text(record); }
    const T* selected() const { return m_list.at(selectedIndex()); }
    // The records ticked, in the list's order.
    QList<T> ticked() const
    {
        QList<T> out;
        for (int i = 0; i < m_list.count(); ++i)
            if (isTicked(i))
                out.append(*m_list.at(i));
        return out;
    }

private:
    RecordListBox(QListView* view, RecordList<T>& list, TextFunction text, std::true_type)
        : RecordListBoxBase(view, list, reinterpret_cast<AnyFunction>(text), &plainTextAt), m_list(list),
          m_plain(text)
    {
    }
    RecordListBox(QListView* view, RecordList<T>& list, Text text, std::false_type)
        : RecordListBoxBase(view, list, [&list, text](int index) { return text(*list.at(index)); }), m_list(list),
          m_text(std::move(text))
    {
    }
    static QString plainTextAt(AnyFunction text, const RecordListBase& list, int index)
    {
        return reinterpret_cast<TextFunction>(text)(*static_cast<const RecordList<T>&>(list).at(index));
    }

    RecordList<T>& m_list;
    TextFunction m_plain = nullptr;
    Text m_text;
};

} // namespace platform
