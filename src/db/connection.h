#pragma once
// The one shared database connection of the program. Every record class
// reads and writes through it (see db/sql.h); windows never touch it.

#include <QSqlDatabase>
#include <QString>

namespace db {

enum class Engine { SqlServer, Sqlite };

struct ConnectionSettings {
    Engine engine = Engine::SqlServer;
    QString server;   // SQL Server: host, host,port or host\instance
    QString user;
    QString password; // never shown or logged
    QString database; // SQL Server: catalog; SQLite: file path
    QString edition;  // SQL Server: "2000", "2005", ...; picks the protocol version
    // Seconds the login may take before the open fails.
    int loginTimeout = 30;
    // Seconds a statement may wait (on another user's lock, on a server that
    // stopped answering) before it fails.
    int queryTimeout = 30;
};

// What an open does when the embedded database file does not exist.
enum class MissingFile {
    Fail,   // an error naming the path; nothing is created
    Create, // a new file with the schema (the demo tool, tests)
};

class Connection {
public:
    // Replaces the shared connection by a new one opened with these settings.
    // On failure returns false, puts what happened and what to do into
    // *error (the driver's words are lastErrorDetail()) and leaves no
    // connection open. An existing empty (0-byte) embedded file gets the
    // schema. An embedded file this user cannot write opens to be read
    // (a warning says so) when its schema is current, else fails naming it.
    static bool open(const ConnectionSettings& settings, QString* error = nullptr,
                     MissingFile missing = MissingFile::Fail);
    // Opens a second connection with the settings of the last open() and
    // swaps it in only when it opened; on failure the current connection
    // stays as it was.
    static bool reconnect(QString* error = nullptr);
    // The same; a failure throws db::DbError with its description.
    static void reopen();
    static void close();
    // The driver's own words of the last failed open or reconnect, for the
    // detail beneath the message; empty when the program found the fault.
    static QString lastErrorDetail();

    static bool isOpen();
    static Engine engine();
    static QSqlDatabase database();
    // The settings of the last open(), for display without the password.
    static ConnectionSettings settings();

    // The ODBC connection string for SQL Server; every value is brace-quoted
    // so that no ';', '=' or quote inside it can add or change an attribute.
    static QString odbcConnectionString(const ConnectionSettings& settings);
    static QString odbcQuote(const QString& value);
    // The TDS protocol version for a SQL Server edition: a fixed one per
    // edition, never automatic (its retries with other versions wait
    // without a time-out on a server that does not answer).
    static QString tdsVersion(const QString& edition);
};

} // namespace db
