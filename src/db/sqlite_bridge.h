#pragma once
// Functions and collation that let the embedded SQLite engine run the SQL
// text the program writes for SQL Server: LEN (trailing blanks not counted),
// GETDATE, and the collation TCODE (codes compared without regard to
// letter case or trailing blanks) that the embedded schema puts on code and
// name columns. ISNULL is a keyword in SQLite; write COALESCE.

#include <QSqlDatabase>
#include <QString>

namespace db {

bool installSqliteBridge(QSqlDatabase& db, QString* error);

} // namespace db
