#pragma once
// A table declared once: its columns, the record member each maps to, how
// Null reads (the member's type says it: "" for a text, 0 for a number, no
// for a flag, Null kept in a QVariant, no bytes for a binary), and how each column takes part in
// writes and in the as-read check. The select list, the row reader, the
// written values and the AsRead guard all come from the declaration, so a
// column cannot be read but left out of the guard, or written but never read.
//
// A records file declares its tables as namespace-scope objects, where a
// reader sees which columns a window writes:
//
//     const db::Table<BillType> kBillTypes{QStringLiteral("票据类型"), {
//         db::identity(QStringLiteral("ID"), &BillType::id),
//         db::column(QStringLiteral("票据类型代号"), &BillType::code).insertOnly(),
//         db::column(QStringLiteral("说明"), &BillType::purpose).emptyAsNull(),
//     }};
//
// Every declared table is listed by TableShape::declared(), which a test
// compares with the embedded schema.

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/qt_lists.h"
#include "db/record_blocks.h"
#include "db/sql.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace db {

// What a column holds, as its record member reads it.
enum class ColumnKind { Text, Integer, Number, Flag, Date, DateTime, Value, Binary };

// How a column takes part in writes and in the as-read check.
enum ColumnRole : unsigned {
    KeyColumn = 1u << 0,   // names the row in an update or delete; an insert writes it
    Generated = 1u << 1,   // the engine gives it (an identity): read, never written
    InsertOnly = 1u << 2,  // an insert writes it, an update keeps it
    ReadOnly = 1u << 3,    // read, never written nor checked (another table's, an expression)
    Unchecked = 1u << 4,   // written, but left out of the as-read check; note says why
    EmptyAsNull = 1u << 5, // "" writes as Null (a text)
    DateText = 1u << 6,    // a text member over a date column (a stamp kept as typed)
    NeverWritten = 1u << 7, // read and checked, never written (a value other programs set)
};

// Values a write sets beside the record's own (an operator code, a stamp),
// or instead of the record's value of a column named there.
using Assignments = QList<std::pair<QString, QVariant>>;

// A table declared without an as-read guard, and why (rows only appended, a log).
struct Unguarded {
    QString why;
    // A guarded table's, for a default argument.
    static const Unguarded& none();
};

// No assignments, for a default argument.
const Assignments& noAssignments();

// What the schema check sees of a declaration.
class TableShape {
public:
    struct ColumnShape {
        QString name;
        QString expression; // a read-only column's select expression, else empty
        ColumnKind kind;
        unsigned roles;
        QString note;
    };

    const QString& name() const { return m_name; }
    const QList<ColumnShape>& shape() const { return m_shape; }
    // Empty when updates and deletes are guarded; else why they need not be.
    const QString& unguardedBecause() const { return m_unguarded; }

    // Every table declared in the program (those whose records are linked in).
    static QList<const TableShape*> declared();

    TableShape(const TableShape&) = delete;
    TableShape& operator=(const TableShape&) = delete;

protected:
    TableShape(QString name, QString unguarded);
    ~TableShape();
    void appendShape(const ColumnShape& c);

private:
    QString m_name;
    QList<ColumnShape> m_shape;
    QString m_unguarded;
};

// What keeps the declaration from matching the embedded schema: a column
// the schema lacks, or one whose type the member cannot hold. Empty when
// they agree.
QStringList schemaMismatches(const TableShape& table);

// What keeps the declarations from giving each table one write path: a
// table declared more than once (names compared as the server compares
// them), or one left unguarded for a window's sake (its reason names a
// window, tab, panel, dialog, form or box: what a window does is no reason for
// the records to write unchecked). Empty when there is none.
QStringList declarationProblems(const QList<const TableShape*>& tables);

namespace detail {
QString selectList(const QList<TableShape::ColumnShape>& shape, const QString& qualifier);
// "[k1] = ? AND [k2] = ?"
QString keyCondition(const QList<TableShape::ColumnShape>& shape);

// The C++ type of a record member, as the one non-template reader, writer
// and checker of table.cpp tells them apart.
enum class Storage : unsigned char { Text, Int64, Int, Double, Bool, Date, DateTime, Bytes, Value };

template <typename M>
struct StorageOf;
template <> struct StorageOf<QString> { static constexpr Storage storage = Storage::Text; static constexpr ColumnKind kind = ColumnKind::Text; };
template <> struct StorageOf<qint64> { static constexpr Storage storage = Storage::Int64; static constexpr ColumnKind kind = ColumnKind::Integer; };
template <> struct StorageOf<int> { static constexpr Storage storage = Storage::Int; static constexpr ColumnKind kind = ColumnKind::Integer; };
template <> struct StorageOf<double> { static constexpr Storage storage = Storage::Double; static constexpr ColumnKind kind = ColumnKind::Number; };
template <> struct StorageOf<bool> { static constexpr Storage storage = Storage::Bool; static constexpr ColumnKind kind = ColumnKind::Flag; };
template <> struct StorageOf<QDate> { static constexpr Storage storage = Storage::Date; static constexpr ColumnKind kind = ColumnKind::Date; };
template <> struct StorageOf<QDateTime> { static constexpr Storage storage = Storage::DateTime; static constexpr ColumnKind kind = ColumnKind::DateTime; };
// Bytes, Null read as none. A binary column cannot be compared on every
// engine, so it is never in the guard (schemaMismatches reports one that is).
template <> struct StorageOf<QByteArray> { static constexpr Storage storage = Storage::Bytes; static constexpr ColumnKind kind = ColumnKind::Binary; };
template <> struct StorageOf<QVariant> { static constexpr Storage storage = Storage::Value; static constexpr ColumnKind kind = ColumnKind::Value; };

// Where a column's member lies in a record: the path holds one or two
// member pointers, and the reach of the column's own types turns them into
// the member's address. Every column is then read, written and checked by
// the same compiled code whatever its record, which keeps the cost of a
// declaration to one small function per member type.
struct AnyRecord {};
using Path = std::array<unsigned char, 2 * sizeof(int AnyRecord::*)>;
using Reach = void* (*)(const Path& path, void* record);
// A part of a record reached from the record (a struct held whole).
using PartOf = void* (*)(void* record);
// A records file's own as-read condition of a column, kept as a plain
// function pointer with the one caller that gives it its record's type.
using AnyCondition = void (*)();
using CallCondition = void (*)(AnyCondition condition, AsRead& a, const void* record);

template <typename T, typename M>
void* reachMember(const Path& path, void* record)
{
    M T::*member;
    std::memcpy(&member, path.data(), sizeof member);
    return &(static_cast<T*>(record)->*member);
}
template <typename T, typename S, typename M>
void* reachNested(const Path& path, void* record)
{
    S T::*outer;
    M S::*member;
    std::memcpy(&outer, path.data(), sizeof outer);
    std::memcpy(&member, path.data() + sizeof outer, sizeof member);
    return &((static_cast<T*>(record)->*outer).*member);
}
} // namespace detail

// A declared column of any record: its shape and the reach to its member.
class ColumnDefinition {
public:
    TableShape::ColumnShape shape;

    ColumnDefinition();
    ColumnDefinition(const ColumnDefinition&);
    ColumnDefinition& operator=(const ColumnDefinition&);
    ~ColumnDefinition();

    // The record's member read from v.
    void read(void* record, const QVariant& v) const;
    // The value a write stores for the record's member.
    QVariant write(const void* record, unsigned roles) const;
    // The as-read condition of the record's member.
    void check(AsRead& a, const void* record) const;

protected:
    ColumnDefinition(const QString& name, ColumnKind kind, detail::Storage storage, detail::Reach reach,
                     const detail::Path& path);
    void setWithin(double tolerance);
    void setNullAsYes();
    void setHasValue();
    void setCondition(detail::AnyCondition condition, detail::CallCondition call);
    void setPart(detail::PartOf part);

private:
    friend class TableDefinition; // its reader of a whole result
    void* member(const void* record) const;
    // Where the member lies in every record, when that is the same in each.
    std::optional<ptrdiff_t> offsetIn(const void* record) const;
    void readMember(void* m, const QVariant& v) const;
    // The same from a value of the reader's own, whose text it takes over.
    void takeMember(void* m, QVariant& v) const;

    detail::Storage m_storage = detail::Storage::Value;
    detail::Reach m_reach = nullptr;
    detail::Path m_path{};
    detail::PartOf m_part = nullptr;
    double m_tolerance = -1;
    bool m_nullAsYes = false;
    bool m_hasValue = false;
    detail::AnyCondition m_condition = nullptr;
    detail::CallCondition m_callCondition = nullptr;
};

// One declared column of a T. Made by db::column, db::key, db::identity,
// db::joined or db::hasValue; the modifiers return the column for chaining.
template <typename T>
class Column : public ColumnDefinition {
public:
    Column() = default;

    Column&& insertOnly() && { shape.roles |= InsertOnly; return std::move(*this); }
    Column&& neverWritten() && { shape.roles |= NeverWritten; return std::move(*this); }
    Column&& emptyAsNull() && { shape.roles |= EmptyAsNull; return std::move(*this); }
    Column&& dateText() && { shape.roles |= DateText; return std::move(*this); }
    // A number the guard compares within tolerance: a server column of
    // single precision gives back a little less or more than was written.
    Column&& within(double tolerance) && { setWithin(tolerance); return std::move(*this); }
    Column&& unchecked(const QString& why) &&
    {
        shape.roles |= Unchecked;
        shape.note = why;
        return std::move(*this);
    }
    // A yes/no column whose Null reads as yes (a flag that defaults to yes);
    // the guard takes Null for yes as well.
    Column&& nullAsYes() && { setNullAsYes(); return std::move(*this); }
    // The column as read is checked by a condition of the records' own (a
    // value the window read through a join); the reason says why.
    Column&& checkedAs(const QString& why, void (*condition)(AsRead&, const T&)) &&
    {
        shape.note = why;
        setCondition(reinterpret_cast<detail::AnyCondition>(condition),
                     [](detail::AnyCondition f, AsRead& a, const void* r) {
                         reinterpret_cast<void (*)(AsRead&, const T&)>(f)(a, *static_cast<const T*>(r));
                     });
        return std::move(*this);
    }

    template <typename M>
    static Column over(const QString& name, M T::*member)
    {
        static_assert(sizeof member <= sizeof(detail::Path));
        detail::Path path{};
        std::memcpy(path.data(), &member, sizeof member);
        return Column(name, detail::StorageOf<M>::kind, detail::StorageOf<M>::storage, &detail::reachMember<T, M>, path);
    }
    template <typename S, typename M>
    static Column over(const QString& name, S T::*outer, M S::*member)
    {
        static_assert(sizeof outer + sizeof member <= sizeof(detail::Path));
        detail::Path path{};
        std::memcpy(path.data(), &outer, sizeof outer);
        std::memcpy(path.data() + sizeof outer, &member, sizeof member);
        return Column(name, detail::StorageOf<M>::kind, detail::StorageOf<M>::storage,
                      &detail::reachNested<T, S, M>, path);
    }
    static Column presence(const QString& name, bool T::*member)
    {
        Column c = over(name, member);
        c.shape.kind = ColumnKind::Value;
        c.shape.roles |= NeverWritten;
        c.setHasValue();
        return c;
    }
    // A column of a part P of the record (reached by part), as a column of T.
    template <typename P>
    static Column ofPart(const Column<P>& c, detail::PartOf part)
    {
        Column out;
        static_cast<ColumnDefinition&>(out) = c;
        out.setPart(part);
        return out;
    }

private:
    Column(const QString& name, ColumnKind kind, detail::Storage storage, detail::Reach reach, const detail::Path& path)
        : ColumnDefinition(name, kind, storage, reach, path)
    {
    }
};

template <typename T, typename M>
Column<T> column(const QString& name, M T::*member)
{
    return Column<T>::over(name, member);
}

// A column that names the row; an insert writes it, an update keeps it.
template <typename T, typename M>
Column<T> key(const QString& name, M T::*member)
{
    Column<T> c = column(name, member);
    c.shape.roles |= KeyColumn;
    return c;
}

// The key the engine gives each new row.
template <typename T, typename M>
Column<T> identity(const QString& name, M T::*member)
{
    Column<T> c = key(name, member);
    c.shape.roles |= Generated;
    return c;
}

// A value read with the row but not of it: another table's column through a
// join, or an expression; never written, never checked. An empty
// expression reads the declared table's own column of that name.
template <typename T, typename M>
Column<T> joined(const QString& name, M T::*member, const QString& expression = {})
{
    Column<T> c = column(name, member);
    c.shape.expression = expression;
    c.shape.roles |= ReadOnly;
    return c;
}

// The same two a level down: a member of a struct the record holds whole
// (db::column(name, &Choice::post, &Post::name)).
template <typename T, typename S, typename M>
Column<T> column(const QString& name, S T::*outer, M S::*member)
{
    return Column<T>::over(name, outer, member);
}
template <typename T, typename S, typename M>
Column<T> joined(const QString& name, S T::*outer, M S::*member, const QString& expression = {})
{
    Column<T> c = column(name, outer, member);
    c.shape.expression = expression;
    c.shape.roles |= ReadOnly;
    return c;
}

// Whether the column holds a value (is not Null), as a flag: read and
// checked, never written. Beside a member that reads the value itself, the
// guard then tells a Null from an empty text.
template <typename T>
Column<T> hasValue(const QString& name, bool T::*member)
{
    return Column<T>::presence(name, member);
}

// What every declared table does, on records it reaches only through its
// columns; Table<T> gives it the record's type. A column keeps where its
// member lies (one or two member pointers) and the member's type as data,
// so one compiled reader, writer and checker serve every column and a
// declaration costs a small function per member type. A result's column
// positions and each member's place are resolved once per query; a row is
// then read by position (Row::current), each value in its own type (a bit
// read as a flag never goes through text) and a text moved into its member:
// as fast as a hand-written reader (tst_bench_table_read).
class TableDefinition : public TableShape {
public:
    // "[a], [b], x.[c] AS [c]": every declared column, optionally qualified
    // with the table's alias in a join.
    QString columns(const QString& qualifier = {}) const;
    // "SELECT <columns> FROM [table]"; the caller adds WHERE and ORDER BY.
    QString select() const;
    QString keyCondition() const;
    // The columns an update writes.
    QStringList updated() const;
    // The columns an insert writes (the identity aside).
    QStringList inserted() const;

protected:
    TableDefinition(const QString& name, const QString& unguarded);
    ~TableDefinition();
    void declare(const ColumnDefinition& c);

    // Every row of rows read into records of read's type.
    void readAll(Rows& rows, detail::RecordBlocks& read) const;
    // One row of a result read into the record.
    void readRecord(void* record, const Row& row) const;
    // The first row of sql read into the record; false when there is none.
    bool readFirst(void* record, const QString& sql, const QVariantList& params) const;
    AsRead asReadOf(const void* r, const AsRead& where) const;
    QVariantList keyValuesOf(const void* r) const;
    QVariant valueOf(const void* r, const QString& column) const;
    void insertRecord(void* r, const Assignments& also) const;
    QVariantList insertedValuesOf(const void* r) const;
    void updateRecord(const void* edited, const void* asRead, const Assignments& also, const QStringList& only,
                      const AsRead& where) const;
    void overwriteRecord(const void* r, const Assignments& also, const QStringList& only) const;
    void removeRecord(const void* asRead, const AsRead& where) const;
    void requireRecord(const void* asRead) const;
    void requireNumbers(const QString& column, qint64 from, qint64 to, const QList<const void*>& listed,
                        const AsRead& within) const;

private:
    QList<ColumnDefinition> m_columns;
};

template <typename T>
class Table : public TableDefinition {
public:
    Table(const QString& name, std::initializer_list<Column<T>> columns, const Unguarded& unguarded = Unguarded::none())
        : TableDefinition(name, unguarded.why)
    {
        for (const Column<T>& c : columns)
            declare(c);
    }
    // Columns put together by code (a shape chosen at run time).
    Table(const QString& name, const QList<Column<T>>& columns, const Unguarded& unguarded = Unguarded::none())
        : TableDefinition(name, unguarded.why)
    {
        for (const Column<T>& c : columns)
            declare(c);
    }

    // The rows of sql, whose result has every declared column by name.
    QList<T> read(const QString& sql, const QVariantList& params = {}) const
    {
        return read(db::select(sql, params));
    }
    // The same, the rows appended to `into`: when a fetch fails midway the
    // rows before it are appended still (and the failure throws).
    void readInto(QList<T>& into, const QString& sql, const QVariantList& params = {}) const
    {
        readInto(into, db::select(sql, params));
    }
    // The rows of a statement run already (db::selectKept).
    QList<T> read(Rows rows) const
    {
        detail::RecordBlocks read(detail::recordOps<T>);
        readAll(rows, read);
        return detail::listOf<T>(read);
    }
    void readInto(QList<T>& into, Rows rows) const
    {
        detail::RecordBlocks read(detail::recordOps<T>);
        try {
            readAll(rows, read);
        } catch (...) {
            appendTo(into, read);
            throw;
        }
        appendTo(into, read);
    }
    std::optional<T> readOne(const QString& sql, const QVariantList& params = {}) const
    {
        std::optional<T> out(std::in_place);
        if (!readFirst(&*out, sql, params))
            out.reset();
        return out;
    }
    // One row of a result the caller runs.
    T read(const Row& row) const
    {
        T t{};
        readRecord(&t, row);
        return t;
    }

    // Every checked column as r holds it, and where (a further condition):
    // the guard of an update or delete.
    AsRead asRead(const T& r, const AsRead& where = AsRead::none()) const { return asReadOf(&r, where); }
    QVariantList keyValues(const T& r) const { return keyValuesOf(&r); }
    // The value a write stores in the named column for r (a key's included);
    // invalid for a column not declared.
    QVariant value(const T& r, const QString& column) const { return valueOf(&r, column); }

    // Inserts r and every other value given (a column named in also takes
    // that value instead of r's); returns r with its identity.
    T insert(T r, const Assignments& also = noAssignments()) const
    {
        insertRecord(&r, also);
        return r;
    }
    // Writes edited over the row asRead names, when it still holds what was
    // read (and meets `where`, a further condition: a live row, the route it
    // belongs to); StaleRecord otherwise. only limits the record's columns
    // written; a column named in also takes that value instead of edited's.
    void update(const T& edited, const T& asRead, const Assignments& also = noAssignments(), const QStringList& only = noNames(),
                const AsRead& where = AsRead::none()) const
    {
        updateRecord(&edited, &asRead, also, only, where);
    }
    // Writes r over the row its key names, whatever that row holds now:
    // for a table declared Unguarded, or a row the records guard as part of
    // a whole they check in the same transaction. only and also as for
    // update; StaleRecord when no row has the key.
    void overwrite(const T& r, const Assignments& also = noAssignments(), const QStringList& only = noNames()) const
    {
        overwriteRecord(&r, also, only);
    }
    // Deletes the row asRead names when it still holds what was read (and
    // meets `where`).
    void remove(const T& asRead, const AsRead& where = AsRead::none()) const { removeRecord(&asRead, where); }
    // StaleRecord unless the row asRead names still holds what was read
    // (db::requireAsRead): a row a write depends on without writing it.
    void requireAsRead(const T& asRead) const { requireRecord(&asRead); }
    // A new record numbered from a list the window read: in the write's
    // guarded transaction, StaleRecord (nothing written) when a row of
    // `within` holds a number from..to of `column` that no record of
    // `listed` held there as read: another user added or moved one there
    // since. Records read sharing a number may go on sharing it.
    void requireNumbersAsRead(const QString& column, qint64 from, qint64 to, const QList<T>& listed,
                              const AsRead& within = AsRead::none()) const
    {
        QList<const void*> records;
        records.reserve(listed.size());
        for (const T& r : listed)
            records << &r;
        requireNumbers(column, from, to, records, within);
    }
    // Inserts r at the number it holds in `column` in one guarded
    // transaction, under requireNumbersAsRead of that number: a row read at
    // it, or one outside `within` (what the list does not show), never
    // blocks the insert. routes::StepPath::insertNumbered is this, within
    // a route's listed steps.
    T insertNumbered(const T& r, const QString& column, const QList<T>& listed, const AsRead& within = AsRead::none(),
                     const Assignments& also = noAssignments()) const
    {
        T stored;
        guardedTransaction([&] {
            const qint64 n = value(r, column).toLongLong();
            requireNumbersAsRead(column, n, n, listed, within);
            stored = insert(r, also);
        });
        return stored;
    }
    // The values an insert of r writes, in the order of inserted().
    QVariantList insertedValues(const T& r) const { return insertedValuesOf(&r); }

private:
    static void appendTo(QList<T>& into, detail::RecordBlocks& read)
    {
        QList<T> more = detail::listOf<T>(read);
        if (into.isEmpty())
            into.swap(more);
        else
            into.append(std::move(more));
    }
};

// Rows of one declared table inserted through one statement, prepared at the
// first row and run again for each further one; their identities are not
// read back. For many rows written at once (copies of an office's rows).
template <typename T>
class BatchInsert {
public:
    explicit BatchInsert(const Table<T>& table)
        : m_table(table), m_statement(insertStatement(table.name(), table.inserted()))
    {
    }
    void add(const T& r) { m_statement.run(m_table.insertedValues(r)); }

private:
    const Table<T>& m_table;
    Statement m_statement;
};

} // namespace db
