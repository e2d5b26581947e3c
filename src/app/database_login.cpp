/*
 * Opens the shared database connection from the per-user [DBConfig] settings, with time-outs taken
 * from the machine-wide settings. ConnectDatabase is the entry point. It records the edition,
 * checks that a settings file with database keys exists, and then calls OpenConnection.
 * OpenConnection reads the settings again, builds the connection settings through
 * toConnectionSettings and opens the connection. A failure is reported twice: first the specific
 * error with its detail, then a general connection-failure box from ConnectDatabase.
 */
#include "app/database_login.h"

#include "platform/settings_store.h"
#include "platform/ui.h"
#include "shell/current_user.h"

#include <QFileInfo>

namespace app {

using namespace shell;

namespace {
// Every per-user key read in this file comes from this section.
const QString kSection = QStringLiteral("DBConfig");

// A machine setting in whole seconds; 30 when absent or not a positive number.
int timeoutSetting(const QString& key)
{
    bool ok = false;
    const int seconds = platform::SettingsStore::machineValue(QStringLiteral("Database"), key)
                            .trimmed().toInt(&ok);
    // " 45 " gives 45; "0", "-5", "abc" or an absent key all give 30.
    return ok && seconds > 0 ? seconds : 30;
}

void showLoginError(const QString& text, const QString& detail)
{
    platform::ui().detailedMessage(QStringLiteral("错误信息：") + text, detail, platform::Buttons::Ok,
                                   platform::Icon::Information, QStringLiteral("信息文本"));
}

// Why there is nothing to connect with: no settings file, or none of its
// database keys; empty when there are settings.
QString missingSettings()
{
    using platform::SettingsStore;
    const QString file = SettingsStore::userFile();
    if (!QFileInfo::exists(file))
        return QStringLiteral("找不到数据库连接的设置文件“%1”。请在这台电脑上以当前用户设置数据库连接"
                              "（该文件的 [DBConfig] 一节：Svr、UID、PWD、DBname），再登录。")
            .arg(file);
    // Any one of these four keys counts as settings. A section holding only PWD or Edition is
    // reported as missing.
    for (const char* key : {"Svr", "DBname", "Driver", "UID"})
        if (SettingsStore::hasUserValue(kSection, QLatin1String(key)))
            return {};
    return QStringLiteral("设置文件“%1”中没有数据库连接的设置（[DBConfig] 一节）。"
                          "请在其中填写 Svr、UID、PWD、DBname，再登录。")
        .arg(file);
}
} // namespace

DbConfig readDbConfig()
{
    using platform::SettingsStore;
    DbConfig c;
    // Edition defaults to "2000"; every other key defaults to empty.
    c.edition = SettingsStore::userValue(kSection, QStringLiteral("Edition"), QStringLiteral("2000"));
    c.server = SettingsStore::userValue(kSection, QStringLiteral("Svr"));
    c.user = SettingsStore::userValue(kSection, QStringLiteral("UID"));
    c.password = SettingsStore::userValue(kSection, QStringLiteral("PWD"));
    c.database = SettingsStore::userValue(kSection, QStringLiteral("DBname"));
    c.driver = SettingsStore::userValue(kSection, QStringLiteral("Driver"));
    return c;
}

db::ConnectionSettings toConnectionSettings(const DbConfig& config, const QString& user,
                                            const QString& password, const QString& database,
                                            const QString& server)
{
    db::ConnectionSettings s;
    // The comparison ignores case, so "sqlite" also selects SQLite. Any other value, including an
    // empty one, selects SQL Server.
    s.engine = config.driver.compare(QStringLiteral("SQLite"), Qt::CaseInsensitive) == 0
        ? db::Engine::Sqlite
        : db::Engine::SqlServer;
    s.user = user;
    s.password = password;
    s.database = database;
    s.server = server;
    s.edition = config.edition;
    s.loginTimeout = timeoutSetting(QStringLiteral("LoginTimeout"));
    s.queryTimeout = timeoutSetting(QStringLiteral("QueryTimeout"));
    return s;
}

bool OpenConnection(const QString& uid, const QString& pwd, const QString& dbName,
                    const QString& server)
{
    // Only the driver and the edition are taken from here; the user, password, database and server
    // come from the arguments.
    const DbConfig config = readDbConfig();
    QString error;
    if (!db::Connection::open(toConnectionSettings(config, uid, pwd, dbName, server), &error)) {
        // The detail is fetched after the failed open, so it belongs to that attempt.
        showLoginError(error, db::Connection::lastErrorDetail());
        return false;
    }
    return true;
}

bool ConnectDatabase()
{
    const DbConfig c = readDbConfig();
    // Recorded before any check, so the edition is set even when the connection fails.
    dbEdition() = c.edition;
    const QString missing = missingSettings();
    if (!missing.isEmpty())
        showLoginError(missing, {});
    // With settings missing, no connection is attempted, yet the general failure box still follows
    // the first one.
    if (!missing.isEmpty() || !OpenConnection(c.user, c.password, c.database, c.server)) {
        platform::ui().message(QStringLiteral("数据库连接失败!"), platform::Buttons::Ok,
                               platform::Icon::Information, QStringLiteral("连接提示"));
        return false;
    }
    return true;
}

} // namespace app
