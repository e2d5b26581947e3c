#pragma once
// Opening the shared connection from the per-user settings.

#include "db/connection.h"

#include <QString>

namespace app {

struct DbConfig {
    QString edition;  // "Edition", default "2000"
    QString server;   // "Svr"
    QString user;     // "UID"
    QString password; // "PWD"
    QString database; // "DBname"
    QString driver;   // "Driver": "SQLite" or, absent, SQL Server
};

DbConfig readDbConfig();
// The edition picks the protocol version; the time-outs are the machine
// settings Database/LoginTimeout and Database/QueryTimeout (seconds, 30).
db::ConnectionSettings toConnectionSettings(const DbConfig& config, const QString& user,
                                            const QString& password, const QString& database,
                                            const QString& server);

// Opens the shared connection; on failure shows "错误信息：" and what
// happened (the driver's words as the box's detail) and returns false. The
// engine comes from the settings' "Driver".
bool OpenConnection(const QString& uid, const QString& pwd, const QString& dbName,
                    const QString& server);
// Reads the settings and opens the connection; adds "数据库连接失败!" on
// failure. Without a settings file (or without its [DBConfig]) it says so,
// naming the file, and tries nothing.
bool ConnectDatabase();

} // namespace app
