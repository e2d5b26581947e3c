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
#include "db/sql.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <functional>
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
};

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
    TableShape(QString name, QList<ColumnShape> shape, QString unguarded);
    ~TableShape();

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
void checkDate(AsRead& a, const QString& column, const QDate& d);
void checkDateTime(AsRead& a, const QString& column, const QDateTime& dt);
// nullAsZero: the member read Null as 0, so 0 matches Null too.
void checkWithin(AsRead& a, const QString& column, const QVariant& value, double tolerance, bool nullAsZero);

template <typename M>
struct Member;

template <>
struct Member<QString> {
    static constexpr ColumnKind kind = ColumnKind::Text;
    static QString read(const QVariant& v, const QString& c) { return textValue(v, c); }
    static QVariant write(const QString& m, unsigned roles)
    {
        return (roles & EmptyAsNull) ? nullIfEmpty(m) : QVariant(m);
    }
    static void check(AsRead& a, const QString& c, const QString& m) { a.text(c, m); }
};
template <>
struct Member<qint64> {
    static constexpr ColumnKind kind = ColumnKind::Integer;
    static qint64 read(const QVariant& v, const QString& c) { return integerValue(v, c); }
    static QVariant write(qint64 m, unsigned) { return m; }
    static void check(AsRead& a, const QString& c, qint64 m) { a.number(c, double(m)); }
};
template <>
struct Member<int> {
    static constexpr ColumnKind kind = ColumnKind::Integer;
    static int read(const QVariant& v, const QString& c) { return int(integerValue(v, c)); }
    static QVariant write(int m, unsigned) { return m; }
    static void check(AsRead& a, const QString& c, int m) { a.number(c, double(m)); }
};
template <>
struct Member<double> {
    static constexpr ColumnKind kind = ColumnKind::Number;
    static double read(const QVariant& v, const QString& c) { return numberValue(v, c); }
    static QVariant write(double m, unsigned) { return m; }
    static void check(AsRead& a, const QString& c, double m) { a.number(c, m); }
};
template <>
struct Member<bool> {
    static constexpr ColumnKind kind = ColumnKind::Flag;
    static bool read(const QVariant& v, const QString&) { return toBool(v); }
    static QVariant write(bool m, unsigned) { return m ? 1 : 0; }
    static void check(AsRead& a, const QString& c, bool m) { a.flag(c, m); }
};
template <>
struct Member<QDate> {
    static constexpr ColumnKind kind = ColumnKind::Date;
    static QDate read(const QVariant& v, const QString&) { return toDate(v); }
    static QVariant write(const QDate& m, unsigned) { return dateValue(m); }
    static void check(AsRead& a, const QString& c, const QDate& m) { checkDate(a, c, m); }
};
template <>
struct Member<QDateTime> {
    static constexpr ColumnKind kind = ColumnKind::DateTime;
    static QDateTime read(const QVariant& v, const QString&);
    static QVariant write(const QDateTime& m, unsigned) { return dateTimeValue(m); }
    static void check(AsRead& a, const QString& c, const QDateTime& m) { checkDateTime(a, c, m); }
};
// Bytes, Null read as none. A binary column cannot be compared on every
// engine, so it is never in the guard (schemaMismatches reports one that is).
template <>
struct Member<QByteArray> {
    static constexpr ColumnKind kind = ColumnKind::Binary;
    static QByteArray read(const QVariant& v, const QString&) { return v.isNull() ? QByteArray() : v.toByteArray(); }
    static QVariant write(const QByteArray& m, unsigned roles)
    {
        // A Null typed as binary: the server refuses an untyped Null there.
        return ((roles & EmptyAsNull) && m.isEmpty()) ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(m);
    }
    static void check(AsRead& a, const QString& c, const QByteArray& m) { a.value(c, m); }
};
template <>
struct Member<QVariant> {
    static constexpr ColumnKind kind = ColumnKind::Value;
    static QVariant read(const QVariant& v, const QString&) { return v; }
    static QVariant write(const QVariant& m, unsigned) { return m; }
    static void check(AsRead& a, const QString& c, const QVariant& m) { a.value(c, m); }
};
} // namespace detail

// One declared column of a T. Made by db::column, db::key, db::identity or
// db::joined; the modifiers return the column for chaining.
template <typename T>
class Column {
public:
    TableShape::ColumnShape shape;
    std::function<void(T&, const QVariant&)> read;
    std::function<QVariant(const T&, unsigned roles)> write;
    std::function<void(AsRead&, const T&)> check;

    Column&& insertOnly() && { shape.roles |= InsertOnly; return std::move(*this); }
    Column&& neverWritten() && { shape.roles |= NeverWritten; return std::move(*this); }
    Column&& emptyAsNull() && { shape.roles |= EmptyAsNull; return std::move(*this); }
    Column&& dateText() && { shape.roles |= DateText; return std::move(*this); }
    // A number the guard compares within tolerance: a server column of
    // single precision gives back a little less or more than was written.
    Column&& within(double tolerance) &&
    {
        check = [write = write, name = shape.name, tolerance, nullAsZero = shape.kind != ColumnKind::Value](
                    AsRead& a, const T& t) { detail::checkWithin(a, name, write(t, 0), tolerance, nullAsZero); };
        return std::move(*this);
    }
    Column&& unchecked(const QString& why) &&
    {
        shape.roles |= Unchecked;
        shape.note = why;
        return std::move(*this);
    }
    // A yes/no column whose Null reads as yes (a flag that defaults to yes);
    // the guard takes Null for yes as well.
    Column&& nullAsYes() &&
    {
        Q_ASSERT(shape.kind == ColumnKind::Flag);
        read = [inner = std::move(read)](T& t, const QVariant& v) { inner(t, v.isNull() ? QVariant(1) : v); };
        check = [value = write, c = ident(shape.name)](AsRead& a, const T& t) {
            a.raw(value(t, 0).toInt() != 0 ? QStringLiteral("COALESCE(%1, 1) <> 0").arg(c)
                                           : QStringLiteral("%1 = 0").arg(c));
        };
        return std::move(*this);
    }
    // The column as read is checked by a condition of the records' own (a
    // value the window read through a join); the reason says why.
    Column&& checkedAs(const QString& why, std::function<void(AsRead&, const T&)> condition) &&
    {
        shape.note = why;
        check = std::move(condition);
        return std::move(*this);
    }
};

namespace detail {
// A column over the member that get reaches in a T (get(t) is an lvalue for
// a T and a const T alike).
template <typename T, typename M, typename Get>
Column<T> makeColumn(const QString& name, Get get)
{
    using D = Member<M>;
    Column<T> c;
    c.shape = TableShape::ColumnShape{name, {}, D::kind, 0u, {}};
    c.read = [get, name](T& t, const QVariant& v) { get(t) = D::read(v, name); };
    c.write = [get](const T& t, unsigned roles) { return D::write(get(t), roles); };
    c.check = [get, name](AsRead& a, const T& t) { D::check(a, name, get(t)); };
    return c;
}
template <typename T>
Column<T> markJoined(Column<T> c, const QString& expression)
{
    c.shape.expression = expression;
    c.shape.roles |= ReadOnly;
    return c;
}
} // namespace detail

template <typename T, typename M>
Column<T> column(const QString& name, M T::*member)
{
    return detail::makeColumn<T, M>(name, [member](auto& t) -> auto& { return t.*member; });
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
    return detail::markJoined(column(name, member), expression);
}

// The same two a level down: a member of a struct the record holds whole
// (db::column(name, &Choice::post, &Post::name)).
template <typename T, typename S, typename M>
Column<T> column(const QString& name, S T::*outer, M S::*member)
{
    return detail::makeColumn<T, M>(name, [outer, member](auto& t) -> auto& { return (t.*outer).*member; });
}
template <typename T, typename S, typename M>
Column<T> joined(const QString& name, S T::*outer, M S::*member, const QString& expression = {})
{
    return detail::markJoined(column(name, outer, member), expression);
}

// Whether the column holds a value (is not Null), as a flag: read and
// checked, never written. Beside a member that reads the value itself, the
// guard then tells a Null from an empty text.
template <typename T>
Column<T> hasValue(const QString& name, bool T::*member)
{
    Column<T> c;
    c.shape = TableShape::ColumnShape{name, {}, ColumnKind::Value, NeverWritten, {}};
    c.read = [member](T& t, const QVariant& v) { t.*member = !v.isNull(); };
    c.write = [member](const T& t, unsigned) { return QVariant(t.*member); };
    c.check = [member, column = ident(name)](AsRead& a, const T& t) {
        a.raw(t.*member ? QStringLiteral("%1 IS NOT NULL").arg(column) : QStringLiteral("%1 IS NULL").arg(column));
    };
    return c;
}

template <typename T>
class Table : public TableShape {
public:
    Table(const QString& name, const QList<Column<T>>& columns, const Unguarded& unguarded = {})
        : TableShape(name, shapesOf(columns), unguarded.why), m_columns(columns)
    {
    }

    // "[a], [b], x.[c] AS [c]": every declared column, optionally qualified
    // with the table's alias in a join.
    QString columns(const QString& qualifier = {}) const { return detail::selectList(shape(), qualifier); }
    // "SELECT <columns> FROM [table]"; the caller adds WHERE and ORDER BY.
    QString select() const
    {
        return QStringLiteral("SELECT %1 FROM %2").arg(columns(), ident(name()));
    }

    // The rows of sql, whose result has every declared column by name.
    QList<T> read(const QString& sql, const QVariantList& params = {}) const
    {
        QList<T> out;
        readInto(out, sql, params);
        return out;
    }
    // The same, each row appended to `into` as it is fetched: when a fetch
    // fails midway the rows before it stay there (and the failure throws).
    void readInto(QList<T>& into, const QString& sql, const QVariantList& params = {}) const
    {
        Rows rows = db::select(sql, params);
        std::vector<int> at;
        while (rows.next()) {
            if (at.empty())
                at = positions(rows.row());
            into.append(readRow(rows.row(), at));
        }
    }
    std::optional<T> readOne(const QString& sql, const QVariantList& params = {}) const
    {
        Rows rows = db::select(sql, params);
        if (!rows.next())
            return std::nullopt;
        return readRow(rows.row(), positions(rows.row()));
    }
    // One row of a result the caller runs.
    T read(const Row& row) const { return readRow(row, positions(row)); }

    // Every checked column as r holds it, and where (a further condition):
    // the guard of an update or delete.
    AsRead asRead(const T& r, const AsRead& where) const
    {
        AsRead a = asRead(r);
        if (!where.isEmpty())
            a.raw(where.condition(), where.params());
        return a;
    }
    AsRead asRead(const T& r) const
    {
        AsRead a;
        if (unguardedBecause().isEmpty())
            for (const Column<T>& c : m_columns)
                if (!(c.shape.roles & (KeyColumn | ReadOnly | Unchecked)))
                    c.check(a, r);
        return a;
    }
    QString keyCondition() const { return detail::keyCondition(shape()); }
    QVariantList keyValues(const T& r) const
    {
        QVariantList out;
        for (const Column<T>& c : m_columns)
            if (c.shape.roles & KeyColumn)
                out << c.write(r, c.shape.roles);
        return out;
    }
    // The value a write stores in the named column for r (a key's included);
    // invalid for a column not declared.
    QVariant value(const T& r, const QString& column) const
    {
        for (const Column<T>& c : m_columns)
            if (c.shape.name.compare(column, Qt::CaseInsensitive) == 0)
                return c.write(r, c.shape.roles);
        return {};
    }
    // The columns an update writes.
    QStringList updated() const
    {
        QStringList out;
        for (const Column<T>& c : m_columns)
            if (!(c.shape.roles & kNotUpdated))
                out << c.shape.name;
        return out;
    }

    // Inserts r and every other value given (a column named in also takes
    // that value instead of r's); returns r with its identity.
    T insert(T r, const Assignments& also = {}) const
    {
        const auto [names, values] = written(r, kNotInserted, also);
        const Column<T>* generated = nullptr;
        for (const Column<T>& c : m_columns)
            if (c.shape.roles & Generated)
                generated = &c;
        if (generated)
            generated->read(r, db::insert(this->name(), names, values, generated->shape.name));
        else
            insertPlain(this->name(), names, values);
        return r;
    }
    // Writes edited over the row asRead names, when it still holds what was
    // read (and meets `where`, a further condition: a live row, the route it
    // belongs to); StaleRecord otherwise. only limits the record's columns
    // written; a column named in also takes that value instead of edited's.
    void update(const T& edited, const T& asRead, const Assignments& also = {},
                const QStringList& only = {}, const AsRead& where = {}) const
    {
        const auto [names, values] = written(edited, kNotUpdated, also, only);
        updateAsRead(name(), names, values, keyCondition(), keyValues(asRead), this->asRead(asRead, where));
    }
    // Deletes the row asRead names when it still holds what was read (and
    // meets `where`).
    void remove(const T& asRead, const AsRead& where = {}) const
    {
        deleteAsRead(name(), keyCondition(), keyValues(asRead), this->asRead(asRead, where));
    }

private:
    static constexpr unsigned kNotInserted = Generated | ReadOnly | NeverWritten;
    static constexpr unsigned kNotUpdated = KeyColumn | ReadOnly | InsertOnly | NeverWritten;

    // The columns a write sets and their values: r's columns but those with
    // a role in skip (and, given only, those it does not name), then also's,
    // which stand over r's value of a column they name.
    std::pair<QStringList, QVariantList> written(const T& r, unsigned skip, const Assignments& also,
                                                 const QStringList& only = {}) const
    {
        QStringList names;
        QVariantList values;
        for (const Column<T>& c : m_columns) {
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
    static QList<TableShape::ColumnShape> shapesOf(const QList<Column<T>>& columns)
    {
        QList<TableShape::ColumnShape> out;
        for (const Column<T>& c : columns)
            out << c.shape;
        return out;
    }
    std::vector<int> positions(const Row& row) const
    {
        std::vector<int> at;
        at.reserve(size_t(m_columns.size()));
        for (const Column<T>& c : m_columns)
            at.push_back(row.position(c.shape.name));
        return at;
    }
    T readRow(const Row& row, const std::vector<int>& at) const
    {
        T t{};
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            m_columns[i].read(t, row.at(at[size_t(i)]));
        return t;
    }

    QList<Column<T>> m_columns;
};

} // namespace db
