#include "db/connection.h"

#include "db/schema.h"
#include "db/sqlite_bridge.h"
#include "platform/settings_store.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

const QString Connection::kName = QStringLiteral("tessaly-shared");

namespace {

ConnectionSettings g_settings;
bool g_hasSettings = false;

QString odbcDriver()
{
    const QString configured = platform::SettingsStore::machineValue(
        QStringLiteral("ODBC"), QStringLiteral("Driver"));
    if (!configured.isEmpty())
        return configured;
    const QString lib = QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so");
    return QFileInfo::exists(lib) ? lib : QStringLiteral("FreeTDS");
}

QString describe(const QSqlError& e)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    if (text.isEmpty())
        text = e.text();
    return text;
}

} // namespace

QString Connection::odbcQuote(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString Connection::odbcConnectionString(const ConnectionSettings& s)
{
    QString server = s.server;
    QString port;
    // SQL Server's "host,port" form.
    const int comma = server.lastIndexOf(QLatin1Char(','));
    if (comma > 0) {
        port = server.mid(comma + 1).trimmed();
        server = server.left(comma);
    }
    QString cs = QStringLiteral("DRIVER=") + odbcQuote(odbcDriver())
        + QStringLiteral(";SERVER=") + odbcQuote(server);
    if (!port.isEmpty())
        cs += QStringLiteral(";PORT=") + odbcQuote(port);
    cs += QStringLiteral(";DATABASE=") + odbcQuote(s.database)
        + QStringLiteral(";UID=") + odbcQuote(s.user)
        + QStringLiteral(";PWD=") + odbcQuote(s.password)
        + QStringLiteral(";ClientCharset=UTF-8;TDS_Version=auto");
    return cs;
}

bool Connection::open(const ConnectionSettings& settings, QString* error)
{
    close();
    g_settings = settings;
    g_hasSettings = true;

    QSqlDatabase db;
    if (settings.engine == Engine::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(settings.database);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), kName);
        // The values travel inside the quoted connection string, never through
        // QSqlDatabase's user/password, which the driver appends unquoted.
        db.setDatabaseName(odbcConnectionString(settings));
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=30"));
    }
    if (settings.engine == Engine::Sqlite && settings.database.isEmpty()) {
        if (error)
            *error = QStringLiteral("未指定数据库文件");
        return false;
    }
    if (!db.open()) {
        if (error)
            *error = describe(db.lastError());
        return false;
    }
    if (settings.engine == Engine::Sqlite) {
        QString bridgeError;
        if (!installSqliteBridge(db, &bridgeError) || !ensureSchema(db, &bridgeError)) {
            if (error)
                *error = bridgeError;
            db.close();
            return false;
        }
    }
    return true;
}

bool Connection::reconnect(QString* error)
{
    if (!g_hasSettings) {
        if (error)
            *error = QStringLiteral("数据库尚未连接");
        return false;
    }
    return open(g_settings, error);
}

void Connection::close()
{
    if (QSqlDatabase::contains(kName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            if (db.isOpen())
                db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }
}

bool Connection::isOpen()
{
    return QSqlDatabase::contains(kName) && QSqlDatabase::database(kName, false).isOpen();
}

Engine Connection::engine()
{
    return g_settings.engine;
}

QSqlDatabase Connection::database()
{
    return QSqlDatabase::database(kName, false);
}

ConnectionSettings Connection::settings()
{
    ConnectionSettings s = g_settings;
    s.password.clear();
    return s;
}

} // namespace db
