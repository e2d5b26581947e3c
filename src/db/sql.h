#pragma once
// Statement helpers on the shared connection. Record classes use these; every
// value goes in as a bound parameter ('?' placeholders, in order). SQL text is
// kept to what SQL Server and the embedded SQLite engine both accept; the few
// differences are bridged here and in sqlite_bridge.

#include "db/connection.h"
#include "db/db_error.h"
#include "db/function_ref.h"
#include "db/qt_lists.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

class QSqlError;

namespace db {

// Runs a statement; throws DbError on failure. The result is forward-only.
// The busy cursor is shown while it runs (a statement may wait on another
// user's lock up to the query time-out).
QSqlQuery query(const QString& sql, const QVariantList& params = noValues());
// The same for a select run again and again (a list read at each click): on
// the embedded engine it is parsed once per connection and kept between runs
// (not while a run is being read: a nested run gets a statement of its own).
// Read it through Rows (db::selectKept), which lets it go when done.
std::shared_ptr<QSqlQuery> keptQuery(const QString& sql, const QVariantList& params = noValues());
// Lets every kept statement go; the shared connection calls it before it closes.
void forgetKeptStatements();
// Runs a statement that returns no rows; the number of rows it changed.
int execute(const QString& sql, const QVariantList& params = noValues());
// First column of the first row, or an invalid QVariant when there is none.
QVariant scalar(const QString& sql, const QVariantList& params = noValues());
bool exists(const QString& sql, const QVariantList& params = noValues());
// Every row as a record (column name to value).
QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = noValues());

// One statement prepared once and run again with new values (a batch of
// inserts): parsed by the engine once, not once per row. Throws DbError
// like execute. The busy cursor stays up from the first run to its end.
class Statement {
public:
    explicit Statement(QString sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();
    // Runs it with these values; the number of rows it changed.
    int run(const QVariantList& params);

private:
    QString m_sql;
    QSqlQuery m_query;
    bool m_prepared = false;
    std::shared_ptr<void> m_waiting; // the busy cursor, once for all runs
};

// Inserts one row and returns the identity value the database gave it.
qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values,
              const QString& identityColumn = QStringLiteral("ID"));
// The SQL Server batch that inserts and reads the new identity back.
QString identityInsertBatch(const QString& insertStatement);
// Inserts one row into a table without an identity column.
void insertPlain(const QString& table, const QStringList& columns, const QVariantList& values);
// The statement insertPlain runs, with a "?" per column.
QString insertStatement(const QString& table, const QStringList& columns);

// A failure the driver reported, in its words (db/error_text.h says it in
// the user's).
DbError driverError(const QSqlError& e);

// Runs fn inside one transaction on the shared connection; rolls back and
// rethrows when fn throws.
void inTransaction(FunctionRef<void()> fn);

// A tally of this program's writes that are kept: an insert, and an update
// or delete that changed rows, each count once, at once outside a
// transaction; a transaction that rolls back takes back what it counted.
// Two readings tell whether anything was written between them (a dialog's
// caller refills only then).
quint64 writeTally();
// For a transaction that rolls back: the tally as it stood when it began.
void rollBackWriteTally(quint64 atBegin);

// Values as the program stores them.
QString text(const QVariant& v);              // Null reads as ""
QVariant nullIfEmpty(const QString& s);       // "" writes as Null
QString stampTimeText(const QDateTime& when);  // "YYYY/MM/DD HH:mm:SS"
QVariant dateValue(const QDate& d);           // a date as the engine stores it
QVariant dateTimeValue(const QDateTime& dt);
// A DECIMAL column's number given by its digits ("99999999999999.99"), as
// bound, never through a double: the server converts the text exactly; the
// embedded engine, which keeps a whole number as an integer and a fraction
// in a double, gets those.
QVariant decimalValue(const QString& digits);
// A date or time as stored: a typed value, or a text in any of the forms
// the server and other programs write ("2020-01-01", "2020/1/1",
// "2020-01-01 08:30:00.000", "2020-01-01T08:30:00"); invalid for Null and
// for a text of no such form.
QDate toDate(const QVariant& v);
QDateTime toDateTime(const QVariant& v);
bool toBool(const QVariant& v);               // bit, integer, "True"/"False"

// Quotes an identifier (table or column) for either engine.
QString ident(const QString& name);

} // namespace db
