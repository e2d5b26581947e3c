#pragma once
// Writes that do not overwrite another user's change. A window reads a row,
// the user edits it, and the save names the row by its key AND by the values
// the window read: when another user changed or deleted the row meanwhile no
// row matches, nothing is written and StaleRecord is thrown. A check and the
// write that depends on it run in one guarded transaction, and a unique key
// violation (the schema's unique indexes catch the race the check cannot)
// comes out as DuplicateKey.

#include "db/db_error.h"
#include "db/function_ref.h"
#include "db/qt_lists.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace db {

// The row is no longer as the window read it (changed or deleted by someone
// else); nothing was written. The window tells the user and reloads.
class StaleRecord : public DbError {
public:
    StaleRecord();
    ~StaleRecord() override;
    static QString message(); // "该记录已被其他用户修改或删除，请刷新后重试。"
};

// A write would give two rows one unique key. column names the key column
// when the write's own check found it; empty when the engine refused it
// (then the description is the engine's, fromDriver).
class DuplicateKey : public DbError {
public:
    explicit DuplicateKey(const QString& column);
    explicit DuplicateKey(const QString& column, int number, const QString& description, bool fromDriver = false);
    ~DuplicateKey() override;
    const QString& column() const { return m_column; }

private:
    QString m_column;
};

// The values of a row as the window read them, for the WHERE clause of a
// guarded update or delete. Comparisons are Null-safe and every value is a
// bound parameter.
class AsRead {
public:
    // A text column that was read with Null as "": an empty value matches
    // Null or an empty text; others match with the column's own collation.
    AsRead& text(const QString& column, const QString& value);
    // Any column, matched exactly; a Null value matches Null only.
    AsRead& value(const QString& column, const QVariant& value);
    // A number column that was read with Null as 0.
    AsRead& number(const QString& column, double value);
    // A yes/no column read as true when not Null and not 0.
    AsRead& flag(const QString& column, bool value);
    // A condition of the caller's own (written for both engines), with its values.
    AsRead& raw(const QString& condition, const QVariantList& params = noValues());

    bool isEmpty() const { return m_terms.isEmpty(); }
    // "[c1] = ? AND ([c2] IS NULL OR [c2] = '')", or "1 = 1" when empty.
    QString condition() const;
    const QVariantList& params() const { return m_params; }
    // No condition, for a default argument.
    static const AsRead& none();

private:
    QStringList m_terms;
    QVariantList m_params;
};

// UPDATE table SET setColumns = setValues WHERE keyCondition AND asRead.
// Throws StaleRecord when no row matched; returns the rows changed.
int updateAsRead(const QString& table, const QStringList& setColumns, const QVariantList& setValues,
                 const QString& keyCondition, const QVariantList& keyParams, const AsRead& asRead);
// DELETE FROM table WHERE keyCondition AND asRead; StaleRecord when no row matched.
int deleteAsRead(const QString& table, const QString& keyCondition, const QVariantList& keyParams,
                 const AsRead& asRead);

// StaleRecord unless the row keyCondition names still holds what was read;
// nothing is written. For a row a write depends on without writing it (the
// rows an apply copies elsewhere): run it inside the write's
// guardedTransaction.
void requireAsRead(const QString& table, const QString& keyCondition, const QVariantList& keyParams,
                   const AsRead& asRead);

// The first column of the rows sql returns, compared as a set with repeats
// (order ignored) with what the window read; StaleRecord when they differ.
// For a replace-all save: run it inside guardedTransaction before the write.
void requireSameSet(const QString& sql, const QVariantList& params, QStringList asRead);

// Runs fn in one transaction in which a check and its write cannot be split
// by another user's write: on SQLite the write lock is taken at the start
// (BEGIN IMMEDIATE); on SQL Server the transaction is serializable, and losing
// a deadlock to the other writer counts as StaleRecord. A unique key
// violation is rethrown as DuplicateKey. Nested calls join the outer one.
void guardedTransaction(FunctionRef<void()> fn);

// Runs fn as one part of the open guardedTransaction that may fail alone
// (one of several offices written together): when fn throws a DbError the
// part's writes are undone, the transaction's others kept, and the error is
// returned for the caller to report. When the engine cannot undo the part
// alone (it ended the whole transaction: a lost deadlock, a full disk), the
// part's error throws and the transaction fails as a whole.
std::optional<DbError> tryPart(FunctionRef<void()> fn);

// A unique index or key refused the write (SQLite or SQL Server).
bool isUniqueViolation(const DbError& e);

} // namespace db
