#pragma once
// The embedded engine's tables. On SQL Server the suite owns the schema and
// the program never creates or alters a table there.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace db {

// Runs every schema file (CREATE ... IF NOT EXISTS) in file-name order,
// unless the file's schema is current: the step ran on it with these
// scripts, and its tables and indexes are as the step left them. The mark
// is kept in the file's user_version.
bool ensureSchema(QSqlDatabase& db, QString* error);
// Fills an empty embedded database with the demo organisation and grants.
bool loadDemoData(QSqlDatabase& db, QString* error);
// Splits a script at semicolons that end a line; "--" comment lines dropped.
QStringList splitScript(const QString& script);

} // namespace db
