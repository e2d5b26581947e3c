#pragma once
// Functions and collation that let the embedded SQLite engine run the SQL
// text the program writes for SQL Server: LEN (trailing blanks not counted),
// GETDATE, and the collation TCODE (codes compared without regard to
// letter case or trailing blanks) that the embedded schema puts on code and
// name columns. ISNULL is a keyword in SQLite; write COALESCE. TDATE and
// TDATETIME read a stored date text as the program reads it (db::toDate,
// db::toDateTime) and give it in one form, for the guard of a date column.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace db {

bool installSqliteBridge(QSqlDatabase& db, QString* error);

// How TCODE orders two codes: letter case and trailing blanks aside, as the
// server's collation of code and name columns compares them. ASCII text is
// compared in its UTF-8 bytes and only other text the QString way: the same
// order either way, without a conversion per comparison.
int compareCodes(const QString& a, const QString& b);
// Whether two codes or names stored as typed read as one to the user: as
// TCODE compares them, leading blanks passed over too (" Q9" is Q9's twin).
// A duplicate check that must refuse such twins compares in code with it.
bool twinCodes(const QString& a, const QString& b);
// A time as TDATETIME gives it: "yyyy-MM-dd HH:mm:ss", to the second.
QString sqliteDateTimeText(const QDateTime& dt);
// Whether the engine opened the file for reading only.
bool isReadOnly(QSqlDatabase& db);

} // namespace db
