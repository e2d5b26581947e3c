#pragma once
// Rows read whole (SELECT *), every column the server has, for a caller
// handed a table's rows as they stand: the values by column name as plain
// data, which records return where the driver's own row would tie their
// callers to it.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace db {

struct WholeRow {
    QStringList columns;
    QVariantList values;

    // The column's value, its name compared as SQL compares names (case
    // aside); an invalid QVariant when the row has no such column.
    QVariant value(const QString& column) const;
    bool contains(const QString& column) const;
};

// Every row of the statement, whole, in the order read.
QList<WholeRow> wholeRows(const QString& sql, const QVariantList& params = {});
// Its first row alone; none when it has none.
std::optional<WholeRow> firstWholeRow(const QString& sql, const QVariantList& params = {});

} // namespace db

Q_DECLARE_TYPEINFO(db::WholeRow, Q_RELOCATABLE_TYPE);
