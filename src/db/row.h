#pragma once
// Rows of a result read by column name. Records name the column they want
// (row.text("科目代号")) instead of counting positions in the select list;
// the names are resolved once per result, so reading by name costs a hash
// lookup per value. Asking for a column the result does not have throws
// DbError: a select list and its reader cannot drift apart unnoticed.

#include "db/db_error.h"
#include "db/qt_lists.h"
#include "db/record_blocks.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <type_traits>

namespace db {

// A value as a reader takes it; column names the value in an error.
// Null reads as the empty text; a binary value is no text and throws.
QString textValue(const QVariant& v, const QString& column);
// Null reads as 0; a value that is not a whole number throws.
qint64 integerValue(const QVariant& v, const QString& column);
// Null reads as 0; a value that is not a number throws.
double numberValue(const QVariant& v, const QString& column);

// The positions of a result's columns by name.
class ColumnIndex {
public:
    explicit ColumnIndex(const QSqlRecord& record);
    // The position of the first column of that name (case-insensitive, as
    // SQL names are); throws DbError when there is none.
    int position(const QString& name) const;
    const QString& name(int position) const { return m_names.at(position); }

private:
    QHash<QString, int> m_exact;
    QStringList m_names;
    QList<bool> m_first; // the first column of its name
    mutable int m_next = 0;
};

// One row of a running result. Valid until the result moves on.
class Row {
public:
    Row(const QSqlQuery* query, const ColumnIndex* columns) : m_query(query), m_columns(columns) {}

    QVariant value(const QString& column) const;
    bool isNull(const QString& column) const;
    // By position, for readers that resolve their columns once per result.
    int position(const QString& column) const { return m_columns->position(column); }
    QVariant at(int position) const { return m_query->value(position); }
    // The same for a reader that reads only the row next() has just moved
    // to: the driver's value, without QSqlQuery::value's checks of the
    // query's state at every value of a list.
    QVariant current(int position) const;
    // The text at a position, read as text() reads it.
    QString textAt(int position) const { return textValue(at(position), m_columns->name(position)); }
    // Null reads as the empty text. A binary value is no text and throws.
    QString text(const QString& column) const;
    // Null reads as 0; a value that is not a whole number throws.
    qint64 integer(const QString& column) const;
    // Null reads as 0; a value that is not a number throws.
    double number(const QString& column) const;
    // Null reads as false; bit, integer or "True"/"False" (see db::toBool).
    bool boolean(const QString& column) const;

private:
    const QSqlQuery* m_query;
    const ColumnIndex* m_columns;
};

// The rows of one statement, read forward once:
//     for (const db::Row& r : db::select(sql, params)) ...
// A fetch that fails midway throws DbError instead of ending the rows early.
class Rows {
public:
    explicit Rows(QSqlQuery query);
    // A kept statement (db::keptQuery), run already: done with when the rows
    // are, read to the end or not, and free again for the next run.
    explicit Rows(std::shared_ptr<QSqlQuery> kept);
    Rows(Rows&& other) noexcept;
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;
    Rows& operator=(Rows&&) = delete;

    // Moves to the next row; false after the last.
    bool next();
    // How many rows the result has, where the engine says before they are
    // fetched; -1 where it does not (the embedded engine never does).
    int size() const { return m_query->size(); }
    const Row& row() const { return m_row; }

    class iterator {
    public:
        explicit iterator(Rows* rows) : m_rows(rows) {}
        const Row& operator*() const { return m_rows->m_row; }
        iterator& operator++()
        {
            if (!m_rows->next())
                m_rows = nullptr;
            return *this;
        }
        bool operator==(const iterator& o) const { return m_rows == o.m_rows; }

    private:
        Rows* m_rows;
    };
    iterator begin() { return iterator(next() ? this : nullptr); }
    iterator end() { return iterator(nullptr); }

private:
    std::shared_ptr<QSqlQuery> m_query;
    bool m_kept = false;
    std::unique_ptr<ColumnIndex> m_columns;
    Row m_row;
};

// Runs a statement (values bound, as db::query) and gives its rows by name.
Rows select(const QString& sql, const QVariantList& params = {});
// The same through a kept statement (db::keptQuery): a select run at each click.
Rows selectKept(const QString& sql, const QVariantList& params = {});

// Each row made into a T by read, in order.
template <typename Read>
auto readAll(const QString& sql, const QVariantList& params, Read read)
{
    ListBuilder<std::invoke_result_t<Read, const Row&>> out;
    for (const Row& r : select(sql, params))
        out.add(read(r));
    return out.take();
}

} // namespace db
