#pragma once
// The guarded writes a supplier and each of its services share: both are
// addressed by ID, keep the supplier's code once stored and end on a date.
// For the records files of the register only.

#include "db/table.h"

#include <QString>

namespace suppliers::supplier_writes {

// Inserts r after check() passed, in one transaction with the check and the
// read of the row as now stored (nowOf).
template <class T, class Check, class Now>
T insert(const db::Table<T>& table, const T& r, Check check, Now nowOf)
{
    T now;
    db::guardedTransaction([&] {
        check();
        now = nowOf(table.insert(r).id);
    });
    return now;
}

// Writes edited over the row read as asRead while it still holds what was
// read, in one transaction with the read of the row as now stored (nowOf).
template <class T, class Now>
T update(const db::Table<T>& table, const T& edited, const T& asRead, Now nowOf)
{
    T written = edited;
    written.id = asRead.id;
    written.code = asRead.code;
    T now;
    db::guardedTransaction([&] {
        table.update(written, asRead);
        now = nowOf(asRead.id);
    });
    return now;
}

// Gives the row read as asRead `today` as its end date, while it still
// holds what was read.
template <class T>
T endOn(const db::Table<T>& table, const QString& endColumn, const T& asRead, const QString& today)
{
    T ended = asRead;
    ended.end = today;
    table.update(ended, asRead, {}, {endColumn});
    return ended;
}

} // namespace suppliers::supplier_writes
