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
};

class Connection {
public:
    // Replaces the shared connection by a new one opened with these settings.
    // On failure returns false and puts the driver's message into *error.
    static bool open(const ConnectionSettings& settings, QString* error = nullptr);
    // Closes and reopens with the settings of the last open().
    static bool reconnect(QString* error = nullptr);
    static void close();

    static bool isOpen();
    static Engine engine();
    static QSqlDatabase database();
    // The settings of the last open(), for display without the password.
    static ConnectionSettings settings();

    // The ODBC connection string for SQL Server; every value is brace-quoted
    // so that no ';', '=' or quote inside it can add or change an attribute.
    static QString odbcConnectionString(const ConnectionSettings& settings);
    static QString odbcQuote(const QString& value);

    static const QString kName;
};

} // namespace db
