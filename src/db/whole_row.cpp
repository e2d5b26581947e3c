/*
 * Reads query results into rows that hold their own column names and values, with no tie to the
 * driver's query object. wholeRows and firstWholeRow both go through read, which takes the column
 * names once from the result's record and copies each row's values in that column order. value and
 * contains then look columns up by name, ignoring letter case.
 */
#include "db/whole_row.h"

#include "db/sql.h"

#include <QSqlRecord>

namespace db {

QVariant WholeRow::value(const QString& column) const
{
    // A linear scan, so when two columns differ only in letter case, the first one wins.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
            return values.at(i);
    return {};
}

bool WholeRow::contains(const QString& column) const
{
    return columns.contains(column, Qt::CaseInsensitive);
}

namespace {

// The rows of sql, at most `most` of them (all for -1).
QList<WholeRow> read(const QString& sql, const QVariantList& params, qsizetype most)
{
    QSqlQuery q = query(sql, params);
    const QSqlRecord shape = q.record();
    QStringList columns;
    for (int i = 0; i < shape.count(); ++i)
        columns << shape.fieldName(i);
    QList<WholeRow> out;
    // A limit of -1 never equals a size, so every row is read; a limit of 1 stops after the first
    // row.
    while (out.size() != most && q.next()) {
        // Each row gets its own copy of the column list.
        WholeRow row{columns, {}};
        row.values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row.values << q.value(i);
        out << row;
    }
    return out;
}

} // namespace

QList<WholeRow> wholeRows(const QString& sql, const QVariantList& params)
{
    return read(sql, params, -1);
}

std::optional<WholeRow> firstWholeRow(const QString& sql, const QVariantList& params)
{
    QList<WholeRow> rows = read(sql, params, 1);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

} // namespace db
