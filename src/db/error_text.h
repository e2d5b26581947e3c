#pragma once
// A database failure in the user's words. The driver speaks English
// ("database is locked", "[FreeTDS][SQL Server]Login failed..."): the user
// reads what happened and what to do, and the driver's text stays beside it
// as the detail for whoever looks into it. Done once, where a failure
// becomes a message (the error guard, the login), never per window.

#include "db/db_error.h"

#include <QString>

namespace db {

struct UserError {
    QString text;   // what happened and what to do
    QString detail; // the driver's own words; empty for the program's own text
};

// The program's own description stays as it is; a driver's text becomes a
// sentence about the database the settings name (file, server, time-out).
UserError userError(const DbError& e);
// The same for a driver's number and text (-1 when it gave none).
UserError userError(int number, const QString& driverText);
// The same for a connection that failed to open: a time-out there is the
// login's, not a statement's.
UserError loginError(int number, const QString& driverText);
// An embedded database file that is not there (at the login, or deleted or
// moved away while the program runs).
QString missingFileText(const QString& path);

} // namespace db
