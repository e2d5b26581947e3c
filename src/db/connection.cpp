#include "db/connection.h"

#include "db/db_error.h"
#include "db/error_text.h"
#include "db/schema.h"
#include "db/sqlite_bridge.h"
#include "db/sql.h"
#include "platform/settings_store.h"
#include "platform/user_warning.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <optional>

namespace db {

namespace {

ConnectionSettings g_settings;
bool g_hasSettings = false;
// The Qt connection name of the shared connection. A reconnect opens the
// new connection under a fresh name beside the old one before it swaps.
QString g_name;
int g_serial = 0;

// The driver's words of the last failed open, for the box's detail.
QString g_lastDetail;

QString nextName()
{
    return QStringLiteral("tessaly-shared-%1").arg(++g_serial);
}

void drop(const QString& name)
{
    if (name.isEmpty() || !QSqlDatabase::contains(name))
        return;
    // Kept statements belong to the shared connection, which this is.
    forgetKeptStatements();
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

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

int numberOf(const QSqlError& e)
{
    bool ok = false;
    const int n = e.nativeErrorCode().toInt(&ok);
    return ok ? n : -1;
}

// Why an open failed: the user's sentence and the driver's words.
struct Failure {
    QString text;
    QString detail;
};

Failure driverFailure(int number, const QString& driverText)
{
    const UserError u = loginError(number, driverText);
    return {u.text, u.detail};
}

// The file as an SQLite URI: "mode=rw" opens an existing file only, so a
// file deleted after the check below is still not created anew; "mode=ro"
// a file this user cannot write, which then opens only to be read.
QString sqliteUri(const QString& path, MissingFile missing, bool writable)
{
    const QString mode = !writable ? QStringLiteral("?mode=ro")
        : missing == MissingFile::Create ? QStringLiteral("?mode=rwc")
                                         : QStringLiteral("?mode=rw");
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + mode;
}

// Whether this user may write the file and make the journal beside it.
bool writable(const QString& path)
{
    const QFileInfo file(path);
    return (!file.exists() || file.isWritable()) && QFileInfo(file.absolutePath()).isWritable();
}

// Opens a connection under `name`; why it failed, when it did.
std::optional<Failure> tryOpen(const QString& name, const ConnectionSettings& settings, MissingFile missing)
{
    if (settings.engine == Engine::Sqlite) {
        if (settings.database.isEmpty())
            return Failure{QStringLiteral("设置文件“%1”的 [DBConfig] 中没有指定数据库文件（DBname）。")
                               .arg(platform::SettingsStore::userFile()),
                           {}};
        const QString path = QFileInfo(settings.database).absoluteFilePath();
        if (missing == MissingFile::Fail && !QFileInfo::exists(path))
            return Failure{missingFileText(path), {}};
        const bool canWrite = writable(path);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(sqliteUri(path, missing, canWrite));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1")
                                 .arg(qMax(0, settings.queryTimeout) * 1000));
        if (!db.open())
            return driverFailure(numberOf(db.lastError()), describe(db.lastError()));
        QString bridgeError;
        if (!installSqliteBridge(db, &bridgeError))
            return Failure{QStringLiteral("数据库引擎无法使用。请重新安装本程序。"), bridgeError};
        // CREATE ... IF NOT EXISTS: a new (empty) file gets every table, an
        // existing one the tables added since it was made. A file opened to
        // be read only takes the step only when it adds nothing.
        const bool readOnly = !canWrite || isReadOnly(db);
        QString schemaError;
        if (!ensureSchema(db, &schemaError)) {
            if (readOnly && schemaError.contains(QLatin1String("readonly"), Qt::CaseInsensitive))
                return Failure{QStringLiteral("数据库文件“%1”是只读的，不能写入，而它缺少这一版程序需要的表，"
                                              "所以无法打开。请让系统管理员给这个文件及其所在的文件夹写权限后再登录。")
                                   .arg(path),
                               schemaError};
            return driverFailure(-1, schemaError);
        }
        if (readOnly)
            platform::warnUser(QStringLiteral("数据库文件“%1”是只读的，不能写入：可以查看其中的数据，"
                                              "但保存任何修改都会失败。如需修改，请让系统管理员给这个文件"
                                              "及其所在的文件夹写权限。")
                                   .arg(path));
        return std::nullopt;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    // The values travel inside the quoted connection string, never through
    // QSqlDatabase's user/password, which the driver appends unquoted.
    db.setDatabaseName(Connection::odbcConnectionString(settings));
    db.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(1, settings.loginTimeout)));
    if (!db.open())
        return driverFailure(numberOf(db.lastError()), describe(db.lastError()));
    return std::nullopt;
}

// As tryOpen; on failure nothing stays registered under `name`.
bool openAs(const QString& name, const ConnectionSettings& settings, MissingFile missing,
            QString* error)
{
    const std::optional<Failure> failure = tryOpen(name, settings, missing);
    if (!failure) {
        g_lastDetail.clear();
        return true;
    }
    drop(name);
    g_lastDetail = failure->detail;
    if (error)
        *error = failure->text;
    return false;
}

} // namespace

QString Connection::odbcQuote(const QString& value)
{
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString Connection::tdsVersion(const QString& edition)
{
    // "2008R2", "2012 Express": the year decides.
    const int year = edition.trimmed().left(4).toInt();
    if (year >= 2012)
        return QStringLiteral("7.4");
    if (year >= 2008)
        return QStringLiteral("7.3");
    if (year >= 2005)
        return QStringLiteral("7.2");
    // 2000 and anything not recognised: every later server still accepts 7.1.
    return QStringLiteral("7.1");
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
        + QStringLiteral(";ClientCharset=UTF-8;TDS_Version=") + tdsVersion(s.edition)
        // FreeTDS's query time-out, in force for every statement.
        + QStringLiteral(";Timeout=%1").arg(qMax(1, s.queryTimeout));
    return cs;
}

bool Connection::open(const ConnectionSettings& settings, QString* error, MissingFile missing)
{
    close();
    g_settings = settings;
    g_hasSettings = true;
    const QString name = nextName();
    if (!openAs(name, settings, missing, error))
        return false;
    g_name = name;
    return true;
}

bool Connection::reconnect(QString* error)
{
    if (!g_hasSettings) {
        g_lastDetail.clear();
        if (error)
            *error = QStringLiteral("数据库尚未连接");
        return false;
    }
    const QString name = nextName();
    if (!openAs(name, g_settings, MissingFile::Fail, error))
        return false;
    drop(g_name);
    g_name = name;
    return true;
}

void Connection::reopen()
{
    QString error;
    if (reconnect(&error))
        return;
    // The driver's words are said again in the user's where the guard shows them.
    if (g_lastDetail.isEmpty())
        throw DbError(-1, error);
    throw DbError(-1, g_lastDetail, DbError::Source::Login);
}

void Connection::close()
{
    drop(g_name);
    g_name.clear();
}

bool Connection::isOpen()
{
    return !g_name.isEmpty() && QSqlDatabase::contains(g_name)
        && QSqlDatabase::database(g_name, false).isOpen();
}

Engine Connection::engine()
{
    return g_settings.engine;
}

QSqlDatabase Connection::database()
{
    if (g_name.isEmpty())
        return QSqlDatabase();
    return QSqlDatabase::database(g_name, false);
}

QString Connection::lastErrorDetail()
{
    return g_lastDetail;
}

ConnectionSettings Connection::settings()
{
    ConnectionSettings s = g_settings;
    s.password.clear();
    return s;
}

} // namespace db
