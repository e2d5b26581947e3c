/*
 * Turns a database failure into a sentence for the user, with the driver's text kept as the
 * detail. said() is the common path. It reads the current connection settings and lets a message
 * raised by the database through with its source tags stripped. Otherwise it picks a Kind from the
 * SQLite or server number and text, then applies overrides in order: login time-out, unique
 * violation, then a missing SQLite file, which wins over the others. describe() words the chosen
 * Kind using the file, server, time-outs and settings file. The public overloads differ only in
 * whether the failure counts as a login's.
 */
#include "db/error_text.h"

#include "db/connection.h"
#include "db/guarded_write.h"
#include "platform/settings_store.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <initializer_list>

namespace db {

namespace {

// LoginTimedOut and Duplicate come only from said()'s overrides; neither classifier returns them.
enum class Kind {
    Locked,
    TimedOut,
    LoginTimedOut,
    ReadOnly,
    FileGone,
    CannotOpen,
    DiskFull,
    DiskError,
    NotADatabase,
    Duplicate,
    Constraint,
    MissingTable,
    NoServer,
    LoginRefused,
    NoCatalog,
    NoDriver,
    ConnectionLost,
    Other,
};

// A case-insensitive substring test against each phrase, true at the first hit; an empty list
// gives false.
bool mentions(const QString& text, std::initializer_list<const char*> phrases)
{
    for (const char* p : phrases)
        if (text.contains(QLatin1String(p), Qt::CaseInsensitive))
            return true;
    return false;
}

// SQLite's result code (its primary part) says what failed; a text the
// number does not settle is read for the driver's words.
Kind sqliteKind(int number, const QString& text)
{
    // The file was deleted or moved away while open: SQLite then refuses
    // writes as if it were read-only (SQLITE_READONLY_DBMOVED).
    if (number == 1032)
        return Kind::FileGone;
    // Only the low byte is compared, so an extended code falls to its primary one. For example,
    // 2067 & 0xff is 19, which no case takes, so the text decides. The move check above must come
    // first because 1032 & 0xff is 8, which would read as ReadOnly. Zero and -1 skip the switch.
    switch (number > 0 ? number & 0xff : -1) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
        return Kind::Locked;
    case 8:  // SQLITE_READONLY
        return Kind::ReadOnly;
    case 10: // SQLITE_IOERR
        return Kind::DiskError;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Kind::NotADatabase;
    case 13: // SQLITE_FULL
        return Kind::DiskFull;
    case 14: // SQLITE_CANTOPEN
        return Kind::CannotOpen;
    default:
        break;
    }
    // The phrases are read only when the number settled nothing. "UNIQUE constraint failed" lands
    // on Constraint here, and said() then turns it into Duplicate.
    if (mentions(text, {"database is locked", "database table is locked"}))
        return Kind::Locked;
    if (mentions(text, {"readonly database", "read-only"}))
        return Kind::ReadOnly;
    if (mentions(text, {"unable to open database file"}))
        return Kind::CannotOpen;
    if (mentions(text, {"database or disk is full"}))
        return Kind::DiskFull;
    if (mentions(text, {"disk i/o error"}))
        return Kind::DiskError;
    if (mentions(text, {"file is not a database", "malformed"}))
        return Kind::NotADatabase;
    if (mentions(text, {"no such table", "no such column", "has no column"}))
        return Kind::MissingTable;
    if (mentions(text, {"constraint failed"}))
        return Kind::Constraint;
    return Kind::Other;
}

// SQL Server through FreeTDS: the server's message numbers, then the
// client library's and ODBC's words.
Kind serverKind(int number, const QString& text)
{
    // The server's message number wins over any text; -1 or an unlisted number falls through to
    // the phrases below.
    switch (number) {
    case 1222: // lock request time-out
        return Kind::Locked;
    case 18456:
        return Kind::LoginRefused;
    case 4060:
        return Kind::NoCatalog;
    case 208:  // invalid object name
    case 207:  // invalid column name
        return Kind::MissingTable;
    case 515:  // Null into a NOT NULL column
    case 547:  // check or foreign key constraint
        return Kind::Constraint;
    case 3906: // read-only database
        return Kind::ReadOnly;
    default:
        break;
    }
    if (mentions(text, {"lock request time out", "database is locked"}))
        return Kind::Locked;
    // Only this server path yields TimedOut; a busy SQLite wait is reported as Locked instead.
    if (mentions(text, {"timeout expired", "query timeout", "timed out"}))
        return Kind::TimedOut;
    if (mentions(text, {"login failed"}))
        return Kind::LoginRefused;
    if (mentions(text, {"cannot open database"}))
        return Kind::NoCatalog;
    // A driver that cannot be loaded is kept apart from an unreachable server, so the text points
    // at the ODBC install rather than at Svr.
    if (mentions(text, {"data source name not found", "can't open lib", "driver not found",
                        "specified driver could not be loaded"}))
        return Kind::NoDriver;
    if (mentions(text, {"could not find servername", "server parameter", "unable to connect",
                        "server is unavailable", "adaptive server is unavailable", "connection refused",
                        "unknown host", "name or service not known"}))
        return Kind::NoServer;
    if (mentions(text, {"communication link failure", "write to the server failed",
                        "read from the server failed", "connection is dead", "connection reset"}))
        return Kind::ConnectionLost;
    if (mentions(text, {"invalid object name", "invalid column name"}))
        return Kind::MissingTable;
    if (mentions(text, {"cannot insert the value null", "conflicted with the"}))
        return Kind::Constraint;
    return Kind::Other;
}

QString quoted(const QString& s)
{
    // Wraps a name in typographic double quotes for embedding in the messages.
    return QStringLiteral("“%1”").arg(s);
}

// The table or column a "no such table: X" or "Invalid object name 'X'" names.
QString missingNameIn(const QString& text)
{
    // The pattern is compiled once. Its optional quotes and the [^'\s]+ capture take "orders" from
    // "no such table: orders" and "dbo.Orders" from "Invalid object name 'dbo.Orders'." A text
    // that does not match gives an empty name.
    static const QRegularExpression named(
        QStringLiteral("(?:no such (?:table|column)|has no column named|Invalid (?:object|column) name)[:\\s]*'?([^'\\s]+)'?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString describe(Kind kind, const ConnectionSettings& s, const QString& missingName)
{
    const bool embedded = s.engine == Engine::Sqlite;
    // A relative DBname is shown resolved against the current directory. Both file texts are built
    // for every Kind, whether or not it uses them.
    const QString file = quoted(QFileInfo(s.database).absoluteFilePath());
    const QString settingsFile = quoted(platform::SettingsStore::userFile());
    switch (kind) {
    case Kind::Locked:
        // The wait shown is the query time-out, in seconds.
        return QStringLiteral("数据库正被其他用户或程序占用，等了 %1 秒仍未让出，这次操作没有完成。"
                              "请稍后再试一次；如果一直如此，请查明是谁在长时间占用数据库。")
            .arg(s.queryTimeout);
    case Kind::TimedOut:
        return QStringLiteral("数据库在 %1 秒内没有完成这次操作（可能正被其他用户占用，或服务器太忙），"
                              "操作没有完成。请稍后再试一次；如果一直如此，请与数据库管理员联系。")
            .arg(s.queryTimeout);
    case Kind::LoginTimedOut:
        // With no server set there was nothing to answer the login, so the missing-name text is
        // given instead.
        if (s.server.trimmed().isEmpty())
            return describe(Kind::NoServer, s, missingName);
        return QStringLiteral("数据库服务器%1在 %2 秒内没有回应登录，没有连上。请检查设置文件%3中的服务器名和端口（Svr）"
                              "及版本（Edition）是否正确、数据库服务器是否已启动；服务器太忙时请稍后再试，"
                              "或在本机设置的 Database/LoginTimeout 中加长等待的秒数。")
            .arg(quoted(s.server))
            .arg(s.loginTimeout)
            .arg(settingsFile);
    case Kind::ReadOnly:
        if (embedded)
            return QStringLiteral("数据库文件%1是只读的，不能写入，修改没有保存。"
                                  "请让系统管理员给这个文件及其所在的文件夹写权限。")
                .arg(file);
        return QStringLiteral("数据库是只读的，不能写入，修改没有保存。请与数据库管理员联系。");
    case Kind::FileGone:
        // Worded exactly like missingFileText, so this and any other caller of it say it alike.
        return missingFileText(QFileInfo(s.database).absoluteFilePath());
    case Kind::CannotOpen:
        // A directory in DBname gets its own text, naming the settings entry to change.
        if (QFileInfo(s.database).isDir())
            return QStringLiteral("设置中的数据库文件%1是一个文件夹，不是数据库文件。"
                                  "请在设置文件%2的 [DBConfig] 中把 DBname 改为数据库文件的路径。")
                .arg(file, settingsFile);
        return QStringLiteral("无法打开数据库文件%1。请检查这个文件及其所在的文件夹是否存在、能否读写。").arg(file);
    case Kind::DiskFull:
        return QStringLiteral("磁盘已满，数据库写不下了，修改没有保存。请腾出磁盘空间后再试。");
    case Kind::DiskError:
        return QStringLiteral("读写数据库文件%1时出错，这次操作没有完成。请检查磁盘（或网络盘）后再试。").arg(file);
    case Kind::NotADatabase:
        return QStringLiteral("%1不是可用的数据库文件（或已损坏）。"
                              "请在设置文件%2中指定正确的数据库文件，或从备份恢复。")
            .arg(file, settingsFile);
    case Kind::Duplicate:
        return QStringLiteral("已有相同的编号或名称，这条记录没有保存。请换一个编号或名称再保存。");
    case Kind::Constraint:
        return QStringLiteral("填写的内容不符合数据库的要求（例如必填的项目为空），没有保存。请检查后再保存。");
    case Kind::MissingTable:
        return QStringLiteral("数据库中缺少程序需要的表或列%1（数据库与程序的版本不符），这次操作没有完成。"
                              "请与系统管理员联系。")
            .arg(missingName.isEmpty() ? QString() : quoted(missingName));
    case Kind::NoServer:
        if (s.server.trimmed().isEmpty())
            return QStringLiteral("设置文件%1中没有数据库服务器的名称。请在其中的 [DBConfig] 填写 Svr。")
                .arg(settingsFile);
        return QStringLiteral("无法连接数据库服务器%1。请检查设置文件%2中的服务器名（Svr）是否正确、"
                              "网络是否通畅、数据库服务器是否已启动。")
            .arg(quoted(s.server), settingsFile);
    case Kind::LoginRefused:
        return QStringLiteral("数据库服务器拒绝了登录：用户名或密码不对。请检查设置文件%1中的 UID 和 PWD。")
            .arg(settingsFile);
    case Kind::NoCatalog:
        return QStringLiteral("数据库服务器上打不开数据库%1（没有这个数据库，或无权使用）。"
                              "请检查设置文件%2中的 DBname。")
            .arg(quoted(s.database), settingsFile);
    case Kind::NoDriver:
        return QStringLiteral("找不到连接数据库服务器所需的 ODBC 驱动程序（FreeTDS）。"
                              "请安装 tdsodbc，或在本机设置的 ODBC/Driver 中指定驱动程序。");
    case Kind::ConnectionLost:
        return QStringLiteral("与数据库服务器的连接中断了，这次操作没有完成。请检查网络后再试，或重新登录。");
    case Kind::Other:
        break;
    }
    // Other, and any value the switch does not return for, ends here with the generic text.
    return QStringLiteral("数据库操作没有完成。请稍后再试；如果一直如此，请把详细信息告诉系统管理员。");
}

// A message the database's own code raised for the user (a trigger's
// RAISE, the server's RAISERROR): the suite's words, shown as they are.
bool raisedByTheDatabase(Engine engine, int number)
{
    // On the server, user messages are numbered from 50000 up, so 50001 passes through as is and
    // 4060 does not.
    return engine == Engine::Sqlite ? number == 1811 // SQLITE_CONSTRAINT_TRIGGER
                                    : number >= 50000;
}

// The server's words without the client library's "[FreeTDS][SQL Server]".
QString withoutSourceTags(QString text)
{
    // Anchored at the start and repeated, so every leading bracket group goes: "[FreeTDS][SQL
    // Server]Login failed" becomes "Login failed". Brackets later in the text stay.
    static const QRegularExpression tags(QStringLiteral("^(\\[[^\\]]*\\])+\\s*"));
    return text.remove(tags);
}

UserError said(int number, const QString& driverText, bool atLogin)
{
    // Read on each call, so the wording follows the settings configured now.
    const ConnectionSettings s = Connection::settings();
    // A raised message keeps no detail, since its text is already the database's own sentence for
    // the user.
    if (raisedByTheDatabase(s.engine, number))
        return {withoutSourceTags(driverText), QString()};
    Kind kind = s.engine == Engine::Sqlite ? sqliteKind(number, driverText) : serverKind(number, driverText);
    // A login that ran out of time waited on the login time-out for a
    // server that did not answer; no statement was running.
    if (atLogin && kind == Kind::TimedOut)
        kind = Kind::LoginTimedOut;
    // The temporary DbError only carries the number and text for the shared test. A unique
    // violation replaces whatever Kind the classifier chose, so 2067 with "UNIQUE constraint
    // failed" ends as Duplicate, not Constraint.
    if (isUniqueViolation(DbError(number, driverText)))
        kind = Kind::Duplicate;
    // Whatever the engine makes of a file gone (read-only, an I/O error, a
    // file it cannot open), the user is told that it is gone.
    if (s.engine == Engine::Sqlite && !s.database.isEmpty() && !QFileInfo::exists(s.database))
        kind = Kind::FileGone;
    // Only the MissingTable wording uses the name sought here; the driver's text is always kept as
    // the detail.
    return {describe(kind, s, missingNameIn(driverText)), driverText};
}

} // namespace

QString missingFileText(const QString& path)
{
    return QStringLiteral("数据库文件不存在：%1").arg(path);
}

UserError userError(int number, const QString& driverText)
{
    // Not a login: a time-out stays the statement's.
    return said(number, driverText, false);
}

UserError loginError(int number, const QString& driverText)
{
    // At login, TimedOut becomes LoginTimedOut, which describe() words with the login time-out.
    return said(number, driverText, true);
}

UserError userError(const DbError& e)
{
    // A program-sourced error, such as StaleRecord or a DuplicateKey found by a check, already
    // holds the user's text, so it passes unchanged with no detail.
    if (!e.fromDriver())
        return {e.description(), QString()};
    // Driver and login errors take the same path as a bare number and text, counted as a login's
    // when the source says so.
    return said(e.number(), e.description(), e.atLogin());
}

} // namespace db
