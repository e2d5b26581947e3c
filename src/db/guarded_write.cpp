/*
 * Builds and runs writes that refuse to overwrite another user's change. AsRead collects column
 * tests and their bound values in matching order. The *AsRead functions add that condition to the
 * key's and throw StaleRecord when no row matches. guardedTransaction wraps a check and its write
 * in one engine-specific transaction, recasting errors on the way out: unique violations become
 * DuplicateKey and SQL Server deadlock losses become StaleRecord. tryPart nests savepoints inside
 * it, named from g_parts. Wherever work is undone, the write tally is rewound to where that work
 * began.
 */
#include "db/guarded_write.h"

#include "db/row.h"
#include "db/sql.h"

#include <QSqlError>

#include <algorithm>

namespace db {

QString StaleRecord::message()
{
    return QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
}

// Number -1 and the program's own source, so userError shows the message as it stands, with no
// detail.
StaleRecord::StaleRecord() : DbError(-1, message()) {}

StaleRecord::~StaleRecord() = default;

// An empty description gets the default text and then counts as the program's even when fromDriver
// is true, so an empty driver text never becomes the detail.
DuplicateKey::DuplicateKey(const QString& column, int number, const QString& description, bool fromDriver)
    : DbError(number, description.isEmpty() ? QStringLiteral("重复的键值") : description,
              fromDriver && !description.isEmpty() ? Source::Driver : Source::Program),
      m_column(column)
{
}

// A key the write's own check found: no number and the default text.
DuplicateKey::DuplicateKey(const QString& column) : DuplicateKey(column, -1, QString()) {}

DuplicateKey::~DuplicateKey() = default;

const AsRead& AsRead::none()
{
    // One shared empty instance. Its condition() is "1 = 1", so a write guarded by none() matches
    // on the key alone.
    static const AsRead nothing;
    return nothing;
}

AsRead& AsRead::text(const QString& column, const QString& value)
{
    // A Null is read as "", so "" cannot tell the two apart: either matches.
    if (value.isEmpty()) {
        // The column name appears twice through %1 and no value is bound, so terms and params stay
        // aligned: text("c", "") binds nothing, while text("c", "x") binds one value.
        m_terms << QStringLiteral("(%1 IS NULL OR %1 = '')").arg(ident(column));
    } else {
        m_terms << QStringLiteral("%1 = ?").arg(ident(column));
        m_params << value;
    }
    return *this;
}

AsRead& AsRead::value(const QString& column, const QVariant& value)
{
    // A null QVariant binds no value, because "= ?" with Null is never true.
    if (value.isNull()) {
        m_terms << QStringLiteral("%1 IS NULL").arg(ident(column));
    } else {
        m_terms << QStringLiteral("%1 = ?").arg(ident(column));
        m_params << value;
    }
    return *this;
}

AsRead& AsRead::number(const QString& column, double value)
{
    // A read 0 may have been Null or 0, as with text(); only an exact 0.0 takes this branch, and
    // any other value is bound.
    if (value == 0.0) {
        m_terms << QStringLiteral("(%1 IS NULL OR %1 = 0)").arg(ident(column));
    } else {
        m_terms << QStringLiteral("%1 = ?").arg(ident(column));
        m_params << value;
    }
    return *this;
}

AsRead& AsRead::flag(const QString& column, bool value)
{
    // True needs a value that is neither Null nor 0; false accepts either Null or 0, the two ways
    // a false was read.
    m_terms << (value ? QStringLiteral("(NOT %1 IS NULL AND %1 <> 0)")
                      : QStringLiteral("(%1 IS NULL OR %1 = 0)"))
                   .arg(ident(column));
    return *this;
}

AsRead& AsRead::raw(const QString& condition, const QVariantList& params)
{
    // Parenthesised so an OR inside the caller's condition cannot bind across the joining AND. Its
    // params are appended at this point, so the placeholders keep their order.
    m_terms << QStringLiteral("(%1)").arg(condition);
    m_params << params;
    return *this;
}

QString AsRead::condition() const
{
    // An empty AsRead still gives a valid operand for the WHERE clause.
    return m_terms.isEmpty() ? QStringLiteral("1 = 1") : m_terms.join(QStringLiteral(" AND "));
}

int updateAsRead(const QString& table, const QStringList& setColumns, const QVariantList& setValues,
                 const QString& keyCondition, const QVariantList& keyParams, const AsRead& asRead)
{
    // Placeholders run as the SET values, then the key's, then AsRead's, and the values are
    // concatenated in that same order. setValues therefore needs one entry per column in
    // setColumns.
    QStringList sets;
    for (const QString& c : setColumns)
        sets << ident(c) + QStringLiteral(" = ?");
    const int changed = execute(QStringLiteral("UPDATE %1 SET %2 WHERE (%3) AND %4")
                                    .arg(ident(table), sets.join(QStringLiteral(", ")), keyCondition,
                                         asRead.condition()),
                                setValues + keyParams + asRead.params());
    // Zero rows (or a negative count) means the key matched nothing or a read value differs; this
    // statement wrote nothing.
    if (changed <= 0)
        throw StaleRecord();
    return changed;
}

int deleteAsRead(const QString& table, const QString& keyCondition, const QVariantList& keyParams,
                 const AsRead& asRead)
{
    const int removed = execute(QStringLiteral("DELETE FROM %1 WHERE (%2) AND %3")
                                    .arg(ident(table), keyCondition, asRead.condition()),
                                keyParams + asRead.params());
    // Same rule as the update: no matching row means StaleRecord.
    if (removed <= 0)
        throw StaleRecord();
    return removed;
}

void requireAsRead(const QString& table, const QString& keyCondition, const QVariantList& keyParams,
                   const AsRead& asRead)
{
    // Kept: a whole list of rows is checked one by one.
    Rows found = selectKept(QStringLiteral("SELECT 1 FROM %1 WHERE (%2) AND %3")
                                .arg(ident(table), keyCondition, asRead.condition()),
                            keyParams + asRead.params());
    // One matching row is enough; its contents are not read.
    if (!found.next())
        throw StaleRecord();
}

void requireSameSet(const QString& sql, const QVariantList& params, QStringList asRead)
{
    QSqlQuery q = query(sql, params);
    QStringList stored;
    while (q.next())
        stored << text(q.value(0));
    // Both sides are sorted, so order is ignored but repeats count: stored {a, a, b} differs from
    // read {a, b}. asRead is a copy, so the caller's list is not reordered.
    std::sort(stored.begin(), stored.end());
    std::sort(asRead.begin(), asRead.end());
    if (stored != asRead)
        throw StaleRecord();
}

bool isUniqueViolation(const DbError& e)
{
    // SQLite: SQLITE_CONSTRAINT_UNIQUE / _PRIMARYKEY (plain 19 also covers
    // NOT NULL and CHECK, so its text decides); SQL Server: 2601 (unique
    // index), 2627 (unique or primary key constraint).
    switch (e.number()) {
    case 2067:
    case 1555:
    case 2601:
    case 2627:
        return true;
    default:
        break;
    }
    // A number of -1, or one not listed, falls back to either engine's wording of the refusal.
    const QString& d = e.description();
    return d.contains(QStringLiteral("UNIQUE constraint failed"), Qt::CaseInsensitive)
        || d.contains(QStringLiteral("duplicate key"), Qt::CaseInsensitive)
        || d.contains(QStringLiteral("Violation of UNIQUE KEY"), Qt::CaseInsensitive)
        || d.contains(QStringLiteral("Violation of PRIMARY KEY"), Qt::CaseInsensitive);
}

namespace {

// Non-zero while a guarded transaction runs: tryPart asserts it, and a nested guardedTransaction
// joins the outer one instead of opening another.
int g_depth = 0; // one thread: the windows' handlers

bool isWriteConflict(const DbError& e)
{
    // SQL Server chose this transaction as the deadlock victim: the other
    // user's write on the same rows went first.
    return e.number() == 1205
        || e.description().contains(QStringLiteral("deadlock victim"), Qt::CaseInsensitive);
}

void runSqlite(FunctionRef<void()> fn)
{
    execute(QStringLiteral("BEGIN IMMEDIATE"));
    // The tally is read only after BEGIN succeeds, so a failed BEGIN leaves nothing to rewind.
    const quint64 tally = writeTally();
    try {
        fn();
        // COMMIT sits inside the try, so a failed commit also rewinds the tally and attempts
        // ROLLBACK.
        execute(QStringLiteral("COMMIT"));
    } catch (...) {
        rollBackWriteTally(tally);
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
            // Nothing was open (a failed COMMIT may already have ended it).
        }
        // The original error is rethrown; a failure of the ROLLBACK itself is swallowed.
        throw;
    }
}

// A session setting must be sent as a batch of its own: inside a prepared
// statement (sp_prepexec) SQL Server would undo it when the statement ends.
void setIsolation(const QString& level)
{
    QSqlQuery q(Connection::database());
    if (!q.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL ") + level))
        throw driverError(q.lastError());
}

void runSqlServer(FunctionRef<void()> fn)
{
    // Raised before the transaction and reset to READ COMMITTED on both the failing and the
    // succeeding path, so the session is not left serializable for later statements.
    setIsolation(QStringLiteral("SERIALIZABLE"));
    try {
        inTransaction(fn);
    } catch (...) {
        try {
            setIsolation(QStringLiteral("READ COMMITTED"));
        } catch (const DbError&) {
            // The write's own failure is the one to report.
        }
        throw;
    }
    setIsolation(QStringLiteral("READ COMMITTED"));
}

int g_parts = 0; // savepoints open, for their names

// Back to the part's savepoint; false when the engine has none left to go
// back to (it ended the whole transaction).
bool undoPart(const QString& name, quint64 tallyAtBegin)
{
    try {
        if (Connection::engine() == Engine::Sqlite) {
            // ROLLBACK TO leaves a SQLite savepoint open, so RELEASE follows to remove it.
            execute(QStringLiteral("ROLLBACK TO ") + name);
            execute(QStringLiteral("RELEASE ") + name);
        } else {
            execute(QStringLiteral("ROLLBACK TRANSACTION ") + name);
        }
    } catch (const DbError&) {
        // The savepoint is gone, so the tally is left to the outer rollback, which rewinds to its
        // own start.
        return false;
    }
    rollBackWriteTally(tallyAtBegin);
    return true;
}

} // namespace

std::optional<DbError> tryPart(FunctionRef<void()> fn)
{
    Q_ASSERT(g_depth > 0);
    const bool sqlite = Connection::engine() == Engine::Sqlite;
    // Names follow the open count: a part inside a part gets part2, and sibling parts each reuse
    // part1 once the earlier one has closed.
    const QString name = QStringLiteral("part%1").arg(g_parts + 1);
    execute((sqlite ? QStringLiteral("SAVEPOINT ") : QStringLiteral("SAVE TRANSACTION ")) + name);
    // Counted only after the savepoint exists, and uncounted on every exit, including a throw.
    struct Open {
        Open() { ++g_parts; }
        ~Open() { --g_parts; }
    } open;
    const quint64 tally = writeTally();
    try {
        fn();
    } catch (const DbError& e) {
        if (!undoPart(name, tally))
            throw;
        // The part is undone, the transaction's other writes stay, and the caller receives the
        // error as a value.
        return e;
    } catch (...) {
        // Any other exception also undoes the part, but always propagates.
        undoPart(name, tally);
        throw;
    }
    if (sqlite)
        execute(QStringLiteral("RELEASE ") + name);
    return std::nullopt;
}

void guardedTransaction(FunctionRef<void()> fn)
{
    // Already inside a guarded transaction: fn runs in the outer one, and its errors reach the
    // outer handler unconverted.
    if (g_depth > 0) {
        fn();
        return;
    }
    // Raised before the engine starts, so tryPart inside fn sees an open transaction, and lowered
    // on every exit.
    struct Depth {
        Depth() { ++g_depth; }
        ~Depth() { --g_depth; }
    } depth;
    try {
        if (Connection::engine() == Engine::Sqlite)
            runSqlite(fn);
        else
            runSqlServer(fn);
    } catch (const StaleRecord&) {
        // Caught first so they pass unchanged, and a DuplicateKey keeps its column rather than
        // being rebuilt below.
        throw;
    } catch (const DuplicateKey&) {
        throw;
    } catch (const DbError& e) {
        if (isUniqueViolation(e))
            throw DuplicateKey(QString(), e.number(), e.description(), e.fromDriver());
        // Error 1205 or a "deadlock victim" text is told to the user as the row having changed
        // under them.
        if (isWriteConflict(e))
            throw StaleRecord();
        throw;
    }
}

} // namespace db
