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
        clearIndex();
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
        if (!m_indexed && !m_records.isEmpty())
            buildIndex();
        // The index follows every change of keys and positions: a whole
        // number found there is the record's (a grid asks per cell).
        const int at = indexed(key);
        if (at >= 0 && at < m_records.size() && (isWhole(key) || m_keyOf(m_records.at(at)) == key))
            return at;
        // A key whose text another type shares (7 and "7"): the plain search.
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (m_keyOf(m_records.at(i)) == key)
                return int(i);
        }
        return -1;
    }
    const T* find(const QVariant& key) const { return at(indexOf(key)); }
    // As find(QVariant(key)) for an ID, without a QVariant made and read
    // per search: a grid that looks a record up per cell stays cheap.
    const T* findId(qint64 key) const
    {
        if (!m_indexed && !m_records.isEmpty())
            buildIndex();
        const int at = m_byNumber.value(key, -1);
        return at >= 0 ? this->at(at) : find(QVariant(key));
    }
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
        const QVariant before = m_keyOf(m_records.at(index));
        fn(m_records[index]);
        if (m_indexed && m_keyOf(m_records.at(index)) != before)
            clearIndex();
        emit changed(index);
    }
    // Adds a record at the end; returns its position.
    int append(const T& record)
    {
        const int i = count();
        emit aboutToInsert(i);
        m_records.append(record);
        if (m_indexed)
            addToIndex(m_keyOf(record), i);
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

private:
    // A whole number keys by its value, anything else by its text: an ID
    // is found without making its text.
    static bool isWhole(const QVariant& key)
    {
        switch (key.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return true;
        default:
            return false;
        }
    }
    int indexed(const QVariant& key) const
    {
        if (isWhole(key))
            return m_byNumber.value(key.toLongLong(), -1);
        return m_byText.value(key.toString(), -1);
    }
    void addToIndex(const QVariant& key, int i) const
    {
        if (key.isNull())
            return;
        // The first of a key stays.
        if (isWhole(key)) {
            const qint64 n = key.toLongLong();
            if (!m_byNumber.contains(n))
                m_byNumber.insert(n, i);
        } else {
            const QString t = key.toString();
            if (!m_byText.contains(t))
                m_byText.insert(t, i);
        }
    }
    void buildIndex() const
    {
        m_byNumber.reserve(m_records.size());
        for (qsizetype i = 0; i < m_records.size(); ++i)
            addToIndex(m_keyOf(m_records.at(i)), int(i));
        m_indexed = true;
    }
    void clearIndex()
    {
        m_byNumber.clear();
        m_byText.clear();
        m_indexed = false;
    }

    KeyOf m_keyOf;
    QList<T> m_records;
    // Key → position, built at the first search after a change of positions.
    mutable QHash<qint64, int> m_byNumber;
    mutable QHash<QString, int> m_byText;
    mutable bool m_indexed = false;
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
