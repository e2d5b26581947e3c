/*
 * Finds records by key and shows a list as a Qt table model. Keys map to positions through two
 * hashes, whole numbers by value and other keys by their text. The hashes are built at the first
 * search and emptied by clearIndex whenever keys or positions move. A search the hashes cannot
 * confirm falls back to comparing every key in order. The model turns each list notice into Qt's
 * begin/end calls and reads cells through the subclass's value().
 */
#include "platform/record_list.h"

namespace platform {

namespace {

// A whole number keys by its value, anything else by its text: an ID is
// found without making its text.
bool isWhole(const QVariant& key)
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

} // namespace

RecordListBase::~RecordListBase() = default;

QVariant RecordListBase::keyOfRecord(const void* record) const
{
    return m_keyCall(m_keyPlain, m_keyHeld, record);
}

int RecordListBase::indexOf(const QVariant& key) const
{
    if (key.isNull())
        return -1;
    const int n = count();
    if (!m_indexed && n > 0)
        buildIndex();
    // The index follows every change of keys and positions: a whole number
    // found there is the record's (a grid asks per cell).
    const int at = indexed(key);
    // A whole-number hit is taken as it is. A text hit is checked against the real key, since
    // different keys can share one text.
    if (at >= 0 && at < n && (isWhole(key) || keyAt(at) == key))
        return at;
    // A key whose text another type shares (7 and "7"): the plain search.
    for (int i = 0; i < n; ++i) {
        if (keyAt(i) == key)
            return i;
    }
    return -1;
}

int RecordListBase::indexOfId(qint64 key) const
{
    if (!m_indexed && count() > 0)
        buildIndex();
    const int at = m_byNumber.value(key, -1);
    // A number not in the hash goes through the general search, which ends in the plain scan.
    return at >= 0 && at < count() ? at : indexOf(QVariant(key));
}

int RecordListBase::indexed(const QVariant& key) const
{
    if (isWhole(key))
        return m_byNumber.value(key.toLongLong(), -1);
    return m_byText.value(key.toString(), -1);
}

void RecordListBase::addToIndex(const QVariant& key, int index) const
{
    if (key.isNull())
        return;
    // The first of a key stays.
    if (isWhole(key)) {
        const qint64 n = key.toLongLong();
        if (!m_byNumber.contains(n))
            m_byNumber.insert(n, index);
    } else {
        const QString t = key.toString();
        if (!m_byText.contains(t))
            m_byText.insert(t, index);
    }
}

void RecordListBase::buildIndex() const
{
    const int n = count();
    m_byNumber.reserve(n);
    for (int i = 0; i < n; ++i)
        addToIndex(keyAt(i), i);
    m_indexed = true;
}

void RecordListBase::clearIndex()
{
    m_byNumber.clear();
    m_byText.clear();
    m_indexed = false;
}

RecordListModelBase::RecordListModelBase(RecordListBase* list, QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), m_list(list), m_headers(std::move(headers))
{
    connect(list, &RecordListBase::aboutToReset, this, [this] { beginResetModel(); });
    connect(list, &RecordListBase::reset, this, [this] { endResetModel(); });
    connect(list, &RecordListBase::aboutToInsert, this, [this](int i) { beginInsertRows({}, i, i); });
    connect(list, &RecordListBase::inserted, this, [this] { endInsertRows(); });
    connect(list, &RecordListBase::aboutToRemove, this, [this](int i) { beginRemoveRows({}, i, i); });
    connect(list, &RecordListBase::removed, this, [this] { endRemoveRows(); });
    connect(list, &RecordListBase::changed, this, [this](int i) {
        // With no headers there are no columns, and index(i, -1) would be invalid, so no change is
        // sent.
        if (!m_headers.isEmpty())
            emit dataChanged(index(i, 0), index(i, int(m_headers.size()) - 1));
    });
    connect(list, &QObject::destroyed, this, [this] {
        // The reset around dropping the pointer makes views see zero rows instead of reading a
        // list that is gone.
        beginResetModel();
        m_list = nullptr;
        endResetModel();
    });
}

int RecordListModelBase::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_list ? 0 : m_list->count();
}

int RecordListModelBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RecordListModelBase::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || !m_list)
        return {};
    // Only the display and edit roles carry values; any other role gets an empty value.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return value(index.row(), index.column());
}

QVariant RecordListModelBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(m_headers.size()))
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace platform
