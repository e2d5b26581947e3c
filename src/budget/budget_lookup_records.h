#pragma once
// The reads the budget data class takes a table and column names for: the
// entries of a drop-down list (one column's texts with their rows' keys), one
// value looked up by another, and the row before or after an ID. The names come from a fixed
// list of the tables and columns the budget windows use; any other name is
// refused (db::DbError) and never reaches a statement.

#include "db/whole_row.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace budget {

// A row as a drop-down list offers it: the text shown and the row's key,
// the column other rows name it by (a category's or subject's code, a
// provided datum's number; else its ID).
struct LookupEntry {
    QString text;
    QVariant key;
};

class LookupRecords {
public:
    // The named column of every row with the row's key, ordered by
    // orderColumn; with a filter, only the rows whose index_text equals it.
    // A Null is an empty text, so two lists of one table stay aligned row
    // for row.
    static QList<LookupEntry> entries(const QString& table, const QString& column, const QString& orderColumn,
                                      const QString& filter = {});
    // The result column of the first row whose match column equals value;
    // empty when none. A Null there is db::DbError 94.
    static QString valueOf(const QString& table, const QString& matchColumn, const QString& value,
                           const QString& resultColumn);
    // The row with the next higher (next) or lower ID than id, whole; none
    // at either end.
    static QList<db::WholeRow> previousOrNext(const QString& table, qint64 id, bool next);

    // Whether the fixed list has the table, or that column of it.
    static bool knows(const QString& table, const QString& column = {});
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::LookupEntry, Q_RELOCATABLE_TYPE);
