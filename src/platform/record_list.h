#pragma once
// Records as read, each found by its key, that tell whoever shows them when
// one changes. A window holds one list per set of records; every grid and
// model over it shows the same records, so none keeps a copy to hold in step.

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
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

    virtual int count() const = 0;
    bool isEmpty() const { return count() == 0; }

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
};

template <class T>
class RecordList : public RecordListBase {
public:
    // keyOf names a record (its ID); a record not yet stored may have a null key.
    using KeyOf = std::function<QVariant(const T&)>;

    explicit RecordList(KeyOf keyOf, QObject* parent = nullptr) : RecordListBase(parent), m_keyOf(std::move(keyOf)) {}

    // Replaces every record, in one notice.
    void setRecords(QList<T> records)
    {
        emit aboutToReset();
        m_records = std::move(records);
        m_index.clear();
        emit reset();
    }
    void clear() { setRecords({}); }

    const QList<T>& records() const { return m_records; }
    int count() const override { return int(m_records.size()); }
    const T* at(int index) const { return index >= 0 && index < m_records.size() ? &m_records.at(index) : nullptr; }
    QVariant keyOf(const T& record) const { return m_keyOf(record); }

    // The position of the record with this key, or -1 (a null key names none).
    int indexOf(const QVariant& key) const
    {
        if (key.isNull())
            return -1;
        if (m_index.isEmpty() && !m_records.isEmpty())
            buildIndex();
        const auto it = m_index.constFind(key.toString());
        if (it != m_index.cend() && *it < m_records.size() && m_keyOf(m_records.at(*it)) == key)
            return *it;
        // A key whose text another type shares (7 and "7"): the plain search.
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (m_keyOf(m_records.at(i)) == key)
                return int(i);
        }
        return -1;
    }
    const T* find(const QVariant& key) const { return at(indexOf(key)); }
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
        const int i = indexOf(m_keyOf(record));
        replaceAt(i, record);
        return i;
    }
    void replaceAt(int index, const T& record)
    {
        change(index, [&record](T& r) { r = record; });
    }
    // Changes a record in place (an edit in a cell, a toggle).
    void change(int index, const std::function<void(T&)>& fn)
    {
        if (index < 0 || index >= m_records.size())
            return;
        const QVariant before = m_keyOf(m_records.at(index));
        fn(m_records[index]);
        if (!m_index.isEmpty() && m_keyOf(m_records.at(index)) != before)
            m_index.clear();
        emit changed(index);
    }
    // Adds a record at the end; returns its position.
    int append(const T& record)
    {
        const int i = count();
        emit aboutToInsert(i);
        m_records.append(record);
        if (!m_index.isEmpty()) {
            const QVariant key = m_keyOf(record);
            if (!key.isNull() && !m_index.contains(key.toString()))
                m_index.insert(key.toString(), i);
        }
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
        m_index.clear();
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
        m_index.clear();
        emit removed(index);
    }
    // Takes the record with this key out; false when none has it.
    bool remove(const QVariant& key)
    {
        const int i = indexOf(key);
        removeAt(i);
        return i >= 0;
    }

private:
    void buildIndex() const
    {
        m_index.reserve(m_records.size());
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            const QVariant key = m_keyOf(m_records.at(i));
            if (!key.isNull() && !m_index.contains(key.toString()))
                m_index.insert(key.toString(), int(i)); // the first of a key stays
        }
    }

    KeyOf m_keyOf;
    QList<T> m_records;
    // Key text → position, built at the first search after a change of positions.
    mutable QHash<QString, int> m_index;
};

// A list as a Qt table model: a column per value taken of a record, each with
// its header; rows follow the list's notices.
template <class T>
class RecordListModel : public QAbstractTableModel {
public:
    struct Column {
        QString header;
        std::function<QVariant(const T&)> value;
    };

    RecordListModel(RecordList<T>* list, std::vector<Column> columns, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_list(list), m_columns(std::move(columns))
    {
        connect(list, &RecordListBase::aboutToReset, this, [this] { beginResetModel(); });
        connect(list, &RecordListBase::reset, this, [this] { endResetModel(); });
        connect(list, &RecordListBase::aboutToInsert, this, [this](int i) { beginInsertRows({}, i, i); });
        connect(list, &RecordListBase::inserted, this, [this] { endInsertRows(); });
        connect(list, &RecordListBase::aboutToRemove, this, [this](int i) { beginRemoveRows({}, i, i); });
        connect(list, &RecordListBase::removed, this, [this] { endRemoveRows(); });
        connect(list, &RecordListBase::changed, this, [this](int i) {
            if (!m_columns.empty())
                emit dataChanged(index(i, 0), index(i, int(m_columns.size()) - 1));
        });
        connect(list, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_list = nullptr;
            endResetModel();
        });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_list ? 0 : m_list->count();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_list)
            return {};
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const T* r = m_list->at(index.row());
        const Column& c = m_columns[index.column()];
        return r && c.value ? c.value(*r) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_columns.size()))
            return m_columns[section].header;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    RecordList<T>* m_list;
    std::vector<Column> m_columns;
};

} // namespace platform
