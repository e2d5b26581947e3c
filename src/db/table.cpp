/*
 * Declares tables as lists of column definitions that tie a record's members to a table's columns,
 * and builds from them the SQL that reads, inserts, updates and deletes such records. Each
 * TableShape puts itself in a process-wide list while it lives, so declarationProblems and
 * schemaMismatches can check all declarations against one another and against the column types
 * columnType reports. A ColumnDefinition reads a driver value into its member by its storage,
 * writes the member back as a bound value, and adds a guard term to an AsRead so that an update or
 * delete only matches a row still as it was read. RecordBlocks holds records read in bulk in
 * growing blocks until moveTo moves them into one place.
 */
#include "db/table.h"

#include "db/column_sizes.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/sqlite_bridge.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <new>

#include <sys/mman.h>

namespace db {

namespace {

// A function-local static, built on first use, so a table declared as a static object anywhere can
// register itself whatever the order of static initialization.
QList<const TableShape*>& registry()
{
    static QList<const TableShape*> tables;
    return tables;
}

} // namespace

TableShape::TableShape(QString name, QString unguarded)
    : m_name(std::move(name)), m_unguarded(std::move(unguarded))
{
    // The list keeps the pointer, not a copy: the shape stays listed until its destructor takes it
    // out, and columns appended later through appendShape show in it too.
    registry().append(this);
}

void TableShape::appendShape(const ColumnShape& c)
{
    m_shape.append(c);
}

TableShape::~TableShape()
{
    registry().removeOne(this);
}

// A copy of the list of the shapes alive at the call.
QList<const TableShape*> TableShape::declared()
{
    return registry();
}

// Names are compared in lower case, so "Orders" and "ORDERS" count as one name; each such name is
// reported once, with its count.
QStringList declarationProblems(const QList<const TableShape*>& tables)
{
    QStringList problems;
    QHash<QString, int> declared;
    for (const TableShape* t : tables)
        ++declared[t->name().toLower()];
    QSet<QString> reported;
    for (const TableShape* t : tables) {
        const QString key = t->name().toLower();
        if (declared.value(key) > 1 && !reported.contains(key)) {
            reported.insert(key);
            problems << QStringLiteral("%1: declared %2 times").arg(t->name()).arg(declared.value(key));
        }
    }
    // Whole words only, any case, with an optional plural: "for the Dialog" and "two tabs" match,
    // "formula" does not.
    static const QRegularExpression window(QStringLiteral("\\b(window|tab|panel|dialog|form|box)(es|s)?\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const TableShape* t : tables)
        if (window.match(t->unguardedBecause()).hasMatch())
            problems << QStringLiteral("%1: unguarded for a window's sake (%2)").arg(t->name(), t->unguardedBecause());
    return problems;
}

// Expression columns are skipped, and a Value column fits any type; a Text column marked DateText
// may also sit on a date type.
QStringList schemaMismatches(const TableShape& table)
{
    // The type without its size: "VARCHAR(20)" gives "VARCHAR".
    auto typeName = [](const QString& type) { return type.section(QLatin1Char('('), 0, 0); };
    static const QStringList texts{"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"};
    static const QStringList integers{"INTEGER", "INT", "SMALLINT", "TINYINT", "BIGINT", "BIT"};
    static const QStringList numbers = integers + QStringList{"REAL", "FLOAT", "DOUBLE", "DECIMAL", "NUMERIC", "MONEY"};
    static const QStringList dates{"DATETIME", "DATE", "SMALLDATETIME"};
    static const QStringList binaries{"BLOB", "IMAGE", "VARBINARY", "BINARY"};
    QStringList out;
    for (const TableShape::ColumnShape& c : table.shape()) {
        if (!c.expression.isEmpty())
            continue; // another table's column or an expression
        const QString type = columnType(table.name(), c.name);
        if (type.isEmpty()) {
            out << QStringLiteral("%1.%2: 表中没有此列").arg(table.name(), c.name);
            continue;
        }
        const QString base = typeName(type);
        bool fits = true;
        switch (c.kind) {
        case ColumnKind::Text:
            fits = texts.contains(base) || ((c.roles & DateText) && dates.contains(base));
            break;
        case ColumnKind::Integer:
        case ColumnKind::Flag:
            fits = integers.contains(base);
            break;
        case ColumnKind::Number:
            fits = numbers.contains(base);
            break;
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            fits = dates.contains(base);
            break;
        case ColumnKind::Value:
            break;
        case ColumnKind::Binary:
            fits = binaries.contains(base);
            // A binary column that asReadOf would put in the guard (not a key, not read-only, not
            // unchecked) is reported besides any type mismatch.
            if (!(c.roles & (KeyColumn | ReadOnly | Unchecked)))
                out << QStringLiteral("%1.%2: 二进制列不能核对").arg(table.name(), c.name);
            break;
        }
        if (!fits)
            out << QStringLiteral("%1.%2: 列类型 %3 与声明不符").arg(table.name(), c.name, type);
    }
    return out;
}

namespace detail {

namespace {
// From this size on a block is mapped of its own.
constexpr size_t kMappedBlock = size_t(128) << 10;

// Memory for a block of records: small blocks from the heap, large ones
// mapped of their own, so that a block let go goes back to the system and a
// large read does not leave its blocks behind as free heap.
void* blockMemory(size_t bytes)
{
    // Below 128 KiB the heap; from 128 KiB on an anonymous mapping of its own. A failed mapping
    // throws bad_alloc, as a failed operator new does.
    if (bytes < kMappedBlock)
        return ::operator new(bytes);
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    return block;
}

// The byte count must be the one blockMemory was given, so the same path is taken back; munmap
// needs the length.
void releaseBlockMemory(void* block, size_t bytes)
{
    if (bytes < kMappedBlock)
        ::operator delete(block);
    else
        munmap(block, bytes);
}
} // namespace

RecordBlocks::RecordBlocks(const RecordOps& ops) : m_ops(ops) {}

RecordBlocks::~RecordBlocks() { clear(); }

// Gives the address of the next record without counting it: placed counts it only once it is fully
// built.
void* RecordBlocks::place()
{
    if (m_blocks.empty() || m_blocks.back().count == m_blocks.back().capacity)
        grow();
    Block& b = m_blocks.back();
    return b.records + size_t(b.count) * m_ops.size;
}

void RecordBlocks::placed()
{
    ++m_blocks.back().count;
    ++m_count;
}

template <typename Fill>
void RecordBlocks::add(Fill fill)
{
    // If fill throws, the record is destroyed and not counted, so clear and moveTo never touch the
    // half-built slot.
    void* r = place();
    m_ops.make(r);
    try {
        fill(r);
    } catch (...) {
        m_ops.destroy(r);
        throw;
    }
    placed();
}

// The target must have room for m_count records of m_ops.size bytes each; records go there in the
// order they were added, and each block is freed as soon as it is emptied, so the old and new
// copies never both hold the whole list.
void RecordBlocks::moveTo(void* to)
{
    auto* at = static_cast<unsigned char*>(to);
    for (Block& b : m_blocks) {
        for (qsizetype i = 0; i < b.count; ++i, at += m_ops.size)
            m_ops.moveOut(b.records + size_t(i) * m_ops.size, at);
        b.count = 0;
        releaseBlockMemory(b.records, size_t(b.capacity) * m_ops.size);
    }
    m_blocks.clear();
    m_count = 0;
}

// With 64-byte records: most = 1048576 / 64 = 16384, the first block holds max(4, 4096 / 64) = 64,
// the second 64 (the count so far), then 128, 256 and so on up to 16384. A record over a mebibyte
// gets blocks of one.
void RecordBlocks::grow()
{
    // A first block of about a page, then each as large as all before, up
    // to a mebibyte: the list then holds at most that beside itself while
    // the records move.
    const auto size = qsizetype(m_ops.size);
    const qsizetype most = qMax<qsizetype>(1, (qsizetype(1) << 20) / size);
    const qsizetype capacity =
        m_blocks.empty() ? qMin(most, qMax<qsizetype>(4, 4096 / size)) : qMin(most, m_count);
    // Room for the new entry comes before the memory, so push_back cannot throw and leave the
    // block unowned.
    m_blocks.reserve(m_blocks.size() + 1);
    m_blocks.push_back({static_cast<unsigned char*>(blockMemory(size_t(capacity) * m_ops.size)), capacity, 0});
}

// Destroys only the records counted in each block, then frees every block; the destructor relies
// on it.
void RecordBlocks::clear()
{
    for (Block& b : m_blocks) {
        for (qsizetype i = 0; i < b.count; ++i)
            m_ops.destroy(b.records + size_t(i) * m_ops.size);
        releaseBlockMemory(b.records, size_t(b.capacity) * m_ops.size);
    }
    m_blocks.clear();
    m_count = 0;
}

// An expression column gives "expression AS name" and takes no qualifier; a plain one gets it:
// with qualifier "t", the quoted name follows "t.".
QString selectList(const QList<TableShape::ColumnShape>& shape, const QString& qualifier)
{
    const QString prefix = qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.');
    QStringList out;
    out.reserve(shape.size());
    for (const TableShape::ColumnShape& c : shape) {
        if (!c.expression.isEmpty())
            out << QStringLiteral("%1 AS %2").arg(c.expression, ident(c.name));
        else
            out << prefix + ident(c.name);
    }
    return out.join(QStringLiteral(", "));
}

// One "= ?" per key column in declared order, the order keyValuesOf gives the values in. With no
// key column it throws rather than build a statement that would match every row.
QString keyCondition(const QList<TableShape::ColumnShape>& shape)
{
    QStringList terms;
    for (const TableShape::ColumnShape& c : shape)
        if (c.roles & KeyColumn)
            terms << ident(c.name) + QStringLiteral(" = ?");
    if (terms.isEmpty())
        throw DbError(-1, QStringLiteral("表没有声明键列"));
    return terms.join(QStringLiteral(" AND "));
}

// The embedded engine keeps a date as the text it was given, in whatever
// form the writer chose ("2020/01/01 00:00:00", "2020-01-01T00:00:00"...):
// the guard reads the stored text as the reader did (TDATE, TDATETIME of the
// bridge) and compares that. The server compares its typed value.
void checkDate(AsRead& a, const QString& column, const QDate& d)
{
    // On the embedded engine a Null date is matched by TDATE giving Null, which also covers a
    // stored text that reads as no date.
    if (Connection::engine() == Engine::Sqlite) {
        if (d.isValid())
            a.raw(QStringLiteral("TDATE(%1) = ?").arg(ident(column)), {d.toString(Qt::ISODate)});
        else
            a.raw(QStringLiteral("TDATE(%1) IS NULL").arg(ident(column)));
        return;
    }
    // A date may be stored with a time of day: the day as a range matches it.
    if (!d.isValid())
        a.value(column, QVariant());
    else
        a.raw(QStringLiteral("%1 >= ? AND %1 < ?").arg(ident(column)), {dateValue(d), dateValue(d.addDays(1))});
}

void checkDateTime(AsRead& a, const QString& column, const QDateTime& dt)
{
    if (Connection::engine() == Engine::Sqlite) {
        if (dt.isValid())
            a.raw(QStringLiteral("TDATETIME(%1) = ?").arg(ident(column)), {sqliteDateTimeText(dt)});
        else
            a.raw(QStringLiteral("TDATETIME(%1) IS NULL").arg(ident(column)));
        return;
    }
    // To the second, as both engines store a time.
    if (!dt.isValid()) {
        a.value(column, QVariant());
        return;
    }
    // The milliseconds dropped: 08:30:00.750 gives the range from 08:30:00 up to, not including,
    // 08:30:01.
    const QDateTime second = dt.addMSecs(-dt.time().msec());
    a.raw(QStringLiteral("%1 >= ? AND %1 < ?").arg(ident(column)),
          {dateTimeValue(second), dateTimeValue(second.addSecs(1))});
}

void checkWithin(AsRead& a, const QString& column, const QVariant& value, double tolerance, bool nullAsZero)
{
    if (value.isNull()) {
        a.value(column, QVariant());
        return;
    }
    const double v = value.toDouble();
    const QString near = QStringLiteral("ABS(%1 - ?) < ?").arg(ident(column));
    if (nullAsZero && v == 0.0)
        a.raw(QStringLiteral("(%1 IS NULL OR %2)").arg(ident(column), near), {v, tolerance});
    else
        a.raw(near, {v, tolerance});
}

} // namespace detail

// ---- columns

ColumnDefinition::ColumnDefinition() = default;
ColumnDefinition::ColumnDefinition(const ColumnDefinition&) = default;
ColumnDefinition& ColumnDefinition::operator=(const ColumnDefinition&) = default;
ColumnDefinition::~ColumnDefinition() = default;

ColumnDefinition::ColumnDefinition(const QString& name, ColumnKind kind, detail::Storage storage,
                                   detail::Reach reach, const detail::Path& path)
    : shape{name, {}, kind, 0u, {}}, m_storage(storage), m_reach(reach), m_path(path)
{
}

// check uses the tolerance guard for any tolerance of zero or more.
void ColumnDefinition::setWithin(double tolerance)
{
    m_tolerance = tolerance;
}

// A Null is then read as 1, and the guard lets a stored Null match a read yes.
void ColumnDefinition::setNullAsYes()
{
    Q_ASSERT(shape.kind == ColumnKind::Flag);
    m_nullAsYes = true;
}

// The bool member then says whether the column holds a value, read as "not Null", written as a
// bool and guarded with IS NULL or IS NOT NULL.
void ColumnDefinition::setHasValue()
{
    Q_ASSERT(m_storage == detail::Storage::Bool);
    m_hasValue = true;
}

// The condition and the function that calls it stand in place of every other guard check would
// build.
void ColumnDefinition::setCondition(detail::AnyCondition condition, detail::CallCondition call)
{
    m_condition = condition;
    m_callCondition = call;
}

void ColumnDefinition::setPart(detail::PartOf part)
{
    Q_ASSERT(!m_part); // one level of parts is all a record needs
    m_part = part;
}

// A column in a part reaches its member from the part the part function gives, not from the record
// itself.
void* ColumnDefinition::member(const void* record) const
{
    // The record is only read through a const column call; the reach is the
    // same for reading and writing.
    void* r = const_cast<void*>(record);
    return m_reach(m_path, m_part ? m_part(r) : r);
}

// readAll takes this offset from the first record and adds it to each later record's address; a
// part column gives none and is reached through member for each record.
std::optional<ptrdiff_t> ColumnDefinition::offsetIn(const void* record) const
{
    // A member pointer is the same offset in every record; a part is reached
    // by a function of the record's own.
    if (m_part)
        return std::nullopt;
    return static_cast<const unsigned char*>(member(record)) - static_cast<const unsigned char*>(record);
}

void ColumnDefinition::read(void* record, const QVariant& given) const
{
    readMember(member(record), given);
}

// Checked in this order: a has-value column only looks at Null; otherwise Null-as-yes puts 1 in
// place of a Null before the storage conversion.
void ColumnDefinition::readMember(void* m, const QVariant& given) const
{
    using detail::Storage;
    if (m_hasValue) {
        *static_cast<bool*>(m) = !given.isNull();
        return;
    }
    // Null as yes only where declared: the given value is read in place.
    static const QVariant yes(1);
    const QVariant& v = m_nullAsYes && given.isNull() ? yes : given;
    const QString& c = shape.name;
    switch (m_storage) {
    case Storage::Text: *static_cast<QString*>(m) = textValue(v, c); break;
    case Storage::Int64: *static_cast<qint64*>(m) = integerValue(v, c); break;
    case Storage::Int: *static_cast<int*>(m) = int(integerValue(v, c)); break;
    case Storage::Double: *static_cast<double*>(m) = numberValue(v, c); break;
    case Storage::Bool: *static_cast<bool*>(m) = toBool(v); break;
    case Storage::Date: *static_cast<QDate*>(m) = toDate(v); break;
    case Storage::DateTime: *static_cast<QDateTime*>(m) = toDateTime(v); break;
    case Storage::Bytes: *static_cast<QByteArray*>(m) = v.isNull() ? QByteArray() : v.toByteArray(); break;
    case Storage::Value: *static_cast<QVariant*>(m) = v; break;
    }
}

// The caller's value may be moved from (a text or a value member), so it must not be used after.
// Any other type, or a column with has-value or Null-as-yes, goes through readMember.
void ColumnDefinition::takeMember(void* m, QVariant& v) const
{
    // The values as the driver hands them over, read as readMember reads
    // them without its calls: a text moves into the member, and any value
    // into a value member, with no count of the text's owners taken and
    // given back per value of a list.
    using detail::Storage;
    if (!m_hasValue && !m_nullAsYes) {
        const int type = v.typeId();
        switch (m_storage) {
        case Storage::Text:
            if (type == QMetaType::QString) {
                *static_cast<QString*>(m) = std::move(*static_cast<QString*>(v.data()));
                return;
            }
            break;
        case Storage::Int64:
            if (type == QMetaType::LongLong) {
                *static_cast<qint64*>(m) = *static_cast<const qlonglong*>(v.constData());
                return;
            }
            break;
        case Storage::Double:
            if (type == QMetaType::Double) {
                *static_cast<double*>(m) = *static_cast<const double*>(v.constData());
                return;
            }
            break;
        case Storage::Bool:
            // An integer read as a flag: any nonzero value is true.
            if (type == QMetaType::LongLong) {
                *static_cast<bool*>(m) = *static_cast<const qlonglong*>(v.constData()) != 0;
                return;
            }
            break;
        case Storage::Value:
            *static_cast<QVariant*>(m) = std::move(v);
            return;
        default:
            break;
        }
    }
    readMember(m, v);
}

// Roles come from the caller; with EmptyAsNull an empty text is written as Null.
QVariant ColumnDefinition::write(const void* record, unsigned roles) const
{
    using detail::Storage;
    const void* m = member(record);
    switch (m_storage) {
    case Storage::Text: {
        const QString& t = *static_cast<const QString*>(m);
        return (roles & EmptyAsNull) ? nullIfEmpty(t) : QVariant(t);
    }
    case Storage::Int64: return *static_cast<const qint64*>(m);
    case Storage::Int: return *static_cast<const int*>(m);
    case Storage::Double: return *static_cast<const double*>(m);
    case Storage::Bool:
        if (m_hasValue)
            return QVariant(*static_cast<const bool*>(m));
        // A plain flag is written as 1 or 0, not as a bool.
        return *static_cast<const bool*>(m) ? 1 : 0;
    case Storage::Date: return dateValue(*static_cast<const QDate*>(m));
    case Storage::DateTime: return dateTimeValue(*static_cast<const QDateTime*>(m));
    case Storage::Bytes: {
        const QByteArray& b = *static_cast<const QByteArray*>(m);
        // A Null typed as binary: the server refuses an untyped Null there.
        return ((roles & EmptyAsNull) && b.isEmpty()) ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b);
    }
    case Storage::Value: return *static_cast<const QVariant*>(m);
    }
    return {};
}

// A column's own condition comes first, then has-value, Null-as-yes and a tolerance, and only then
// the guard by storage.
void ColumnDefinition::check(AsRead& a, const void* record) const
{
    using detail::Storage;
    if (m_condition) {
        m_callCondition(m_condition, a, record);
        return;
    }
    const QString& c = shape.name;
    if (m_hasValue) {
        a.raw(*static_cast<const bool*>(member(record)) ? QStringLiteral("%1 IS NOT NULL").arg(ident(c))
                                                         : QStringLiteral("%1 IS NULL").arg(ident(c)));
        return;
    }
    if (m_nullAsYes) {
        // A yes matches a stored Null or any nonzero value; a no matches only a stored 0.
        a.raw(write(record, 0).toInt() != 0 ? QStringLiteral("COALESCE(%1, 1) <> 0").arg(ident(c))
                                            : QStringLiteral("%1 = 0").arg(ident(c)));
        return;
    }
    if (m_tolerance >= 0) {
        detail::checkWithin(a, c, write(record, 0), m_tolerance, shape.kind != ColumnKind::Value);
        return;
    }
    const void* m = member(record);
    switch (m_storage) {
    case Storage::Text: a.text(c, *static_cast<const QString*>(m)); break;
    case Storage::Int64: a.number(c, double(*static_cast<const qint64*>(m))); break;
    case Storage::Int: a.number(c, double(*static_cast<const int*>(m))); break;
    case Storage::Double: a.number(c, *static_cast<const double*>(m)); break;
    case Storage::Bool: a.flag(c, *static_cast<const bool*>(m)); break;
    case Storage::Date: detail::checkDate(a, c, *static_cast<const QDate*>(m)); break;
    case Storage::DateTime: detail::checkDateTime(a, c, *static_cast<const QDateTime*>(m)); break;
    case Storage::Bytes: a.value(c, *static_cast<const QByteArray*>(m)); break;
    case Storage::Value: a.value(c, *static_cast<const QVariant*>(m)); break;
    }
}

// ---- tables

const Unguarded& Unguarded::none()
{
    static const Unguarded guarded;
    return guarded;
}

const Assignments& noAssignments()
{
    static const Assignments none;
    return none;
}

TableDefinition::TableDefinition(const QString& name, const QString& unguarded)
    : TableShape(name, unguarded)
{
}

TableDefinition::~TableDefinition() = default;

// Appended to both lists at once, so a column has the same place in shape() and m_columns:
// keyCondition reads one and keyValuesOf the other and must agree.
void TableDefinition::declare(const ColumnDefinition& c)
{
    m_columns.append(c);
    appendShape(c.shape);
}

QString TableDefinition::columns(const QString& qualifier) const
{
    return detail::selectList(shape(), qualifier);
}

QString TableDefinition::select() const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columns(), ident(name()));
}

QString TableDefinition::keyCondition() const
{
    return detail::keyCondition(shape());
}

namespace {
// Columns an insert leaves out; an update also leaves out keys and insert-only columns.
constexpr unsigned kNotInserted = Generated | ReadOnly | NeverWritten;
constexpr unsigned kNotUpdated = KeyColumn | ReadOnly | InsertOnly | NeverWritten;

// The columns a write sets and their values: r's columns but those with a
// role in skip (and, given only, those it does not name), then also's, which
// stand over r's value of a column they name.
std::pair<QStringList, QVariantList> written(const QList<ColumnDefinition>& columns, const void* r, unsigned skip,
                                             const Assignments& also, const QStringList& only = {})
{
    QStringList names;
    QVariantList values;
    for (const ColumnDefinition& c : columns) {
        if ((c.shape.roles & skip) || (!only.isEmpty() && !only.contains(c.shape.name)))
            continue;
        if (std::any_of(also.begin(), also.end(), [&](const auto& a) { return a.first == c.shape.name; }))
            continue;
        names << c.shape.name;
        values << c.write(r, c.shape.roles);
    }
    for (const auto& [name, value] : also) {
        names << name;
        values << value;
    }
    return {names, values};
}
} // namespace

// The columns an update sets when it is not limited to a list of names.
QStringList TableDefinition::updated() const
{
    QStringList out;
    for (const ColumnDefinition& c : m_columns)
        if (!(c.shape.roles & kNotUpdated))
            out << c.shape.name;
    return out;
}

namespace {
// Where each declared column is in a result, found by name once.
std::vector<int> positions(const QList<ColumnDefinition>& columns, const Row& row)
{
    std::vector<int> at;
    at.reserve(size_t(columns.size()));
    for (const ColumnDefinition& c : columns)
        at.push_back(row.position(c.shape.name));
    return at;
}

// A declared column's place in the result and its member's in the record,
// found once per result.
struct ColumnReader {
    const ColumnDefinition* column;
    int at;
    std::optional<ptrdiff_t> offset;
};
} // namespace

// The readers are built inside the first add because an offset needs a record's address; every row
// of the result then uses the same positions and offsets. An empty result builds none.
void TableDefinition::readAll(Rows& rows, detail::RecordBlocks& read) const
{
    std::vector<ColumnReader> readers;
    while (rows.next()) {
        const Row& row = rows.row();
        read.add([&](void* record) {
            if (readers.empty()) {
                const std::vector<int> at = positions(m_columns, row);
                readers.reserve(at.size());
                for (qsizetype i = 0; i < m_columns.size(); ++i)
                    readers.push_back({&m_columns.at(i), at[size_t(i)], m_columns.at(i).offsetIn(record)});
            }
            auto* r = static_cast<unsigned char*>(record);
            for (const ColumnReader& c : readers) {
                // A copy taken from the row, so takeMember may move out of it.
                QVariant v = row.current(c.at);
                c.column->takeMember(c.offset ? r + *c.offset : c.column->member(record), v);
            }
        });
    }
}

// Positions are found again for each call, unlike readAll.
void TableDefinition::readRecord(void* record, const Row& row) const
{
    const std::vector<int> at = positions(m_columns, row);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        QVariant v = row.current(at[size_t(i)]);
        const ColumnDefinition& c = m_columns.at(i);
        c.takeMember(c.member(record), v);
    }
}

// Only the first row is read; with none the record is left as it was.
bool TableDefinition::readFirst(void* record, const QString& sql, const QVariantList& params) const
{
    Rows rows = db::select(sql, params);
    if (!rows.next())
        return false;
    readRecord(record, rows.row());
    return true;
}

// A guard term for each column but keys (already in the key condition), read-only and unchecked
// columns, and none at all for a table with a reason to be unguarded; the caller's extra condition
// is added in either case.
AsRead TableDefinition::asReadOf(const void* r, const AsRead& where) const
{
    AsRead a;
    if (unguardedBecause().isEmpty())
        for (const ColumnDefinition& c : m_columns)
            if (!(c.shape.roles & (KeyColumn | ReadOnly | Unchecked)))
                c.check(a, r);
    if (!where.isEmpty())
        a.raw(where.condition(), where.params());
    return a;
}

QVariantList TableDefinition::keyValuesOf(const void* r) const
{
    QVariantList out;
    for (const ColumnDefinition& c : m_columns)
        if (c.shape.roles & KeyColumn)
            out << c.write(r, c.shape.roles);
    return out;
}

// The first column whose name matches in any case; an invalid QVariant when none does.
QVariant TableDefinition::valueOf(const void* r, const QString& column) const
{
    for (const ColumnDefinition& c : m_columns)
        if (c.shape.name.compare(column, Qt::CaseInsensitive) == 0)
            return c.write(r, c.shape.roles);
    return {};
}

// If more than one column is Generated, the last one declared gets the identity the insert
// returns.
void TableDefinition::insertRecord(void* r, const Assignments& also) const
{
    const auto [names, values] = written(m_columns, r, kNotInserted, also);
    const ColumnDefinition* generated = nullptr;
    for (const ColumnDefinition& c : m_columns)
        if (c.shape.roles & Generated)
            generated = &c;
    if (generated)
        generated->read(r, db::insert(name(), names, values, generated->shape.name));
    else
        insertPlain(name(), names, values);
}

QStringList TableDefinition::inserted() const
{
    QStringList out;
    for (const ColumnDefinition& c : m_columns)
        if (!(c.shape.roles & kNotInserted))
            out << c.shape.name;
    return out;
}

// Values in the order of inserted().
QVariantList TableDefinition::insertedValuesOf(const void* r) const
{
    return written(m_columns, r, kNotInserted, {}).second;
}

// The new values come from edited; the key and the guard come from asRead, the record as it was
// read.
void TableDefinition::updateRecord(const void* edited, const void* asRead, const Assignments& also,
                                   const QStringList& only, const AsRead& where) const
{
    const auto [names, values] = written(m_columns, edited, kNotUpdated, also, only);
    updateAsRead(name(), names, values, keyCondition(), keyValuesOf(asRead), asReadOf(asRead, where));
}

// Matched by key alone, with no guard, so it writes over whatever the row now holds.
void TableDefinition::overwriteRecord(const void* r, const Assignments& also, const QStringList& only) const
{
    const auto [names, values] = written(m_columns, r, kNotUpdated, also, only);
    updateAsRead(name(), names, values, keyCondition(), keyValuesOf(r), AsRead());
}

void TableDefinition::removeRecord(const void* asRead, const AsRead& where) const
{
    deleteAsRead(name(), keyCondition(), keyValuesOf(asRead), asReadOf(asRead, where));
}

void TableDefinition::requireRecord(const void* asRead) const
{
    db::requireAsRead(name(), keyCondition(), keyValuesOf(asRead), asReadOf(asRead, AsRead::none()));
}

namespace {

// A whole number a column holds, for the numbers a list gives out.
std::optional<qint64> wholeNumber(const QVariant& v)
{
    bool ok = false;
    const double d = v.isNull() ? 0 : v.toDouble(&ok);
    if (!ok || d != double(qint64(d)))
        return std::nullopt;
    return qint64(d);
}

// Key texts joined by the unit separator, then the record separator and the number, so keys
// {"1","2"} and {"12"} never give the same text.
QString numberedKey(const QVariantList& key, qint64 number)
{
    QStringList parts;
    for (const QVariant& v : key)
        parts << db::text(v);
    return parts.join(QChar(0x1f)) + QChar(0x1e) + QString::number(number);
}

} // namespace

// Throws StaleRecord when the table holds a row numbered within the range, under the caller's
// condition, whose key and number are not among the listed records; a listed record missing from
// the table is not looked for.
void TableDefinition::requireNumbers(const QString& column, qint64 from, qint64 to, const QList<const void*>& listed,
                                     const AsRead& within) const
{
    QSet<QString> asRead;
    for (const void* r : listed)
        if (const std::optional<qint64> n = wholeNumber(valueOf(r, column)); n && *n >= from && *n <= to)
            asRead.insert(numberedKey(keyValuesOf(r), *n));
    QStringList keys;
    for (const ColumnDefinition& c : m_columns)
        if (c.shape.roles & KeyColumn)
            keys << ident(c.shape.name);
    // From and to first, then within's values, in the order of the placeholders in the statement.
    QVariantList params{from, to};
    params << within.params();
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 BETWEEN ? AND ? AND %4")
                            .arg(keys.join(QStringLiteral(", ")), ident(column), ident(name()), within.condition());
    for (const Row& row : db::select(sql, params)) {
        QVariantList key;
        for (int i = 0; i < keys.size(); ++i)
            key << row.at(i);
        // The number column comes right after the key columns in the select list; a row whose
        // number is not whole is passed over.
        const std::optional<qint64> n = wholeNumber(row.at(int(keys.size())));
        if (n && !asRead.contains(numberedKey(key, *n)))
            throw StaleRecord();
    }
}

} // namespace db
