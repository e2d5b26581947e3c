#pragma once
// Records as read, each found by its key, that tell whoever shows them when
// one changes. A window holds one list per set of records; every grid and
// model over it shows the same records, so none keeps a copy to hold in step.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

// The notices of a list, whatever its record type. Each change comes as an
// "about to" notice while the list still holds the records as they were,
// then the change itself.
class RecordListBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecordListBase() override;

    virtual int count() const = 0;
    bool isEmpty() const { return count() == 0; }

    // The position of the record with this key, or -1 (a null key names none).
    int indexOf(const QVariant& key) const;
    // The position of the record with this ID, or -1: as indexOf(QVariant(key))
    // without a QVariant made and read per search.
    int indexOfId(qint64 key) const;
    // The key of the record at index (a valid position).
    virtual QVariant keyAt(int index) const = 0;

signals:
    void aboutToReset();
    // The whole list read again (or emptied).
    void reset();
    void aboutToInsert(int index);
    void inserted(int index);
    void aboutToRemove(int index);
    void removed(int index);
    // The record at index changed in place (same position, maybe a new key).
    void changed(int index);

protected:
    // How a record's key is taken, called from here for every record type:
    // `call` applies a plain function (`plain`, its type put aside) or a
    // callable the list holds (`held`) to a record.
    using AnyFunction = void (*)();
    using KeyCall = QVariant (*)(AnyFunction plain, const void* held, const void* record);
    void setKey(KeyCall call, AnyFunction plain, const void* held)
    {
        m_keyCall = call;
        m_keyPlain = plain;
        m_keyHeld = held;
    }
    QVariant keyOfRecord(const void* record) const;

    // The index of keys to positions, compiled once for every record type:
    // built at the first search after a change of positions.
    bool indexBuilt() const { return m_indexed; }
    void addToIndex(const QVariant& key, int index) const;
    void clearIndex();

private:
    int indexed(const QVariant& key) const;
    void buildIndex() const;

    KeyCall m_keyCall = nullptr;
    AnyFunction m_keyPlain = nullptr;
    const void* m_keyHeld = nullptr;
    mutable QHash<qint64, int> m_byNumber;
    mutable QHash<QString, int> m_byText;
    mutable bool m_indexed = false;
};

template <class T>
class RecordList : public RecordListBase {
public:
    // Out of line: a window's destructor calls it instead of taking in the records' clean-up.
    [[gnu::noinline]] ~RecordList() override {}
    // keyOf names a record (its ID); a record not yet stored may have a null key.
    using KeyOf = std::function<QVariant(const T&)>;
    using KeyFunction = QVariant (*)(const T&);

    // A function or a lambda that captures nothing is kept as its plain
    // pointer, anything else as a KeyOf: no std::function is made per
    // lambda, and every key is taken through the base.
    template <class F, class = std::enable_if_t<std::is_invocable_r_v<QVariant, F&, const T&>>>
    explicit RecordList(F&& keyOf, QObject* parent = nullptr) : RecordListBase(parent)
    {
        if constexpr (std::is_convertible_v<F&&, KeyFunction>) {
            setKey(&callPlain, reinterpret_cast<AnyFunction>(static_cast<KeyFunction>(keyOf)), nullptr);
        } else {
            m_keyOf = KeyOf(std::forward<F>(keyOf));
            setKey(&callHeld, nullptr, &m_keyOf);
        }
    }

    // Replaces every record, in one notice. The records replaced are
    // handed back in `records` and freed with it: a caller's read list is
    // dropped once, not once more as an argument.
    void setRecords(QList<T>&& records)
    {
        emit aboutToReset();
        m_records.swap(records);
        clearIndex();
        emit reset();
    }
    void setRecords(const QList<T>& records) { setRecords(QList<T>(records)); }
    void clear() { setRecords({}); }

    const QList<T>& records() const { return m_records; }
    int count() const override { return int(m_records.size()); }
    const T* at(int index) const { return index >= 0 && index < m_records.size() ? &m_records.at(index) : nullptr; }
    QVariant keyOf(const T& record) const { return keyOfRecord(&record); }

    const T* find(const QVariant& key) const { return at(indexOf(key)); }
    // As find(QVariant(key)) for an ID, without a QVariant made and read
    // per search: a grid that looks a record up per cell stays cheap.
    const T* findId(qint64 key) const { return at(indexOfId(key)); }
    int indexWhere(const std::function<bool(const T&)>& test) const
    {
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (test(m_records.at(i)))
                return int(i);
        }
        return -1;
    }

    // The record with the same key, as it now stands; its position or -1.
    int replace(const T& record)
    {
        const int i = indexOf(keyOf(record));
        replaceAt(i, record);
        return i;
    }
    void replaceAt(int index, const T& record)
    {
        if (index < 0 || index >= m_records.size())
            return;
        const bool keyChanged = indexBuilt() && keyOf(m_records.at(index)) != keyOf(record);
        m_records[index] = record;
        if (keyChanged)
            clearIndex();
        emit changed(index);
    }
    // The record at index shown again, unchanged, as a change notice: a view
    // drops a text left over its cells and asks again what it shows of it
    // from elsewhere (a record of another list).
    void refresh(int index)
    {
        if (index >= 0 && index < m_records.size())
            emit changed(index);
    }
    // Changes a record in place (an edit in a cell, a toggle).
    void change(int index, const std::function<void(T&)>& fn)
    {
        if (index < 0 || index >= m_records.size())
            return;
        const QVariant before = keyOf(m_records.at(index));
        fn(m_records[index]);
        if (indexBuilt() && keyOf(m_records.at(index)) != before)
            clearIndex();
        emit changed(index);
    }
    // Adds a record at the end; returns its position.
    int append(const T& record)
    {
        const int i = count();
        emit aboutToInsert(i);
        // Through resize, which grows as append does but takes in less code
        // per record type than append's insert; a copy first, as the record
        // may be one of the list's own.
        const T copy = record;
        m_records.resize(i + 1, copy);
        if (indexBuilt())
            addToIndex(keyOf(record), i);
        emit inserted(i);
        return i;
    }
    // Puts a record at a position (the end for a position past it); the
    // later ones move down. Returns its position.
    int insertAt(int index, const T& record)
    {
        if (index < 0 || index >= count())
            return append(record);
        emit aboutToInsert(index);
        m_records.insert(index, record);
        clearIndex();
        emit inserted(index);
        return index;
    }
    // Two records change places (each a change in place).
    void swap(int a, int b)
    {
        if (a == b || a < 0 || b < 0 || a >= count() || b >= count())
            return;
        const T first = m_records.at(a);
        replaceAt(a, m_records.at(b));
        replaceAt(b, first);
    }
    void removeAt(int index)
    {
        if (index < 0 || index >= m_records.size())
            return;
        emit aboutToRemove(index);
        m_records.removeAt(index);
        clearIndex();
        emit removed(index);
    }
    // Takes the record with this key out; false when none has it.
    bool remove(const QVariant& key)
    {
        const int i = indexOf(key);
        removeAt(i);
        return i >= 0;
    }

    QVariant keyAt(int index) const override { return keyOf(m_records.at(index)); }

private:
    static QVariant callPlain(AnyFunction plain, const void*, const void* record)
    {
        return reinterpret_cast<KeyFunction>(plain)(*static_cast<const T*>(record));
    }
    static QVariant callHeld(AnyFunction, const void* held, const void* record)
    {
        return (*static_cast<const KeyOf*>(held))(*static_cast<const T*>(record));
    }

    KeyOf m_keyOf; // a key function that is no plain function
    QList<T> m_records;
};

// A list as a Qt table model: a column per value taken of a record, each with
// its header; rows follow the list's notices. All but the values is compiled
// once (RecordListModelBase).
class RecordListModelBase : public QAbstractTableModel {
public:
    RecordListModelBase(RecordListBase* list, QStringList headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

protected:
    // The value of a cell shown (a valid row of the list and column).
    virtual QVariant value(int row, int column) const = 0;
    // The list shown; none once it is gone.
    RecordListBase* listShown() const { return m_list; }

private:
    RecordListBase* m_list;
    QStringList m_headers;
};

template <class T>
class RecordListModel : public RecordListModelBase {
public:
    struct Column {
        QString header;
        std::function<QVariant(const T&)> value;
    };

    RecordListModel(RecordList<T>* list, std::vector<Column> columns, QObject* parent = nullptr)
        : RecordListModelBase(list, headers(columns), parent), m_columns(std::move(columns))
    {
    }

protected:
    QVariant value(int row, int column) const override
    {
        const T* r = static_cast<const RecordList<T>*>(listShown())->at(row);
        const Column& c = m_columns[column];
        return r && c.value ? c.value(*r) : QVariant();
    }

private:
    static QStringList headers(const std::vector<Column>& columns)
    {
        QStringList out;
        for (const Column& c : columns)
            out << c.header;
        return out;
    }

    std::vector<Column> m_columns;
};

} // namespace platform
