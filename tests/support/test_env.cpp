/*
 * Sets up and tears down a test's world. The constructor points the INI settings and the program
 * folder into the temporary directory and resets the global current user and command line. When
 * asked, it also opens a fresh SQLite file as the shared connection and records it in the user
 * settings. The destructor closes the connection and drops the folder override. exec, count, value
 * and storedRows run SQL on the shared connection through the db helpers.
 */
#include "support/test_env.h"

#include "db/schema.h"
#include "db/sql.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "shell/current_user.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace testing {

TestEnv::TestEnv(bool withDatabase)
{
    // User and machine INI settings land in subfolders of the temporary directory, not in the real
    // settings locations.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("machine")));
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    platform::setProgramFolderOverride(m_dir.filePath(QStringLiteral("program")));
    // The current user and command line are process-wide, so they are reset here to keep one
    // test's state out of the next.
    shell::currentUser() = shell::LoginPost();
    shell::commandLineText().clear();
    if (withDatabase) {
        m_dbFile = m_dir.filePath(QStringLiteral("test.db"));
        db::ConnectionSettings s;
        s.engine = db::Engine::Sqlite;
        s.database = m_dbFile;
        QString error;
        // Failure stops the whole run through qFatal rather than failing just this test.
        if (!db::Connection::open(s, &error, db::MissingFile::Create))
            qFatal("cannot open test database: %s", qPrintable(error));
        writeSqliteSettings();
    }
}

TestEnv::~TestEnv()
{
    db::Connection::close();
    platform::setProgramFolderOverride(QString());
}

void TestEnv::writeSqliteSettings()
{
    using platform::SettingsStore;
    SettingsStore::setUserValue(QStringLiteral("DBConfig"), QStringLiteral("Driver"), QStringLiteral("SQLite"));
    SettingsStore::setUserValue(QStringLiteral("DBConfig"), QStringLiteral("DBname"), m_dbFile);
}

void TestEnv::clearUserSettings()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, platform::SettingsStore::application());
    s.clear();
}

void TestEnv::loadDemoData()
{
    QSqlDatabase database = db::Connection::database();
    QString error;
    if (!db::loadDemoData(database, &error))
        qFatal("cannot load demo data: %s", qPrintable(error));
}

void TestEnv::exec(const QString& sql, const QVariantList& params)
{
    try {
        db::execute(sql, params);
    } catch (const db::DbError& e) {
        // A failing statement aborts the whole run, printing the error and the statement.
        qFatal("SQL failed: %s\n%s", qPrintable(e.description()), qPrintable(sql));
    }
}

int TestEnv::count(const QString& sql, const QVariantList& params)
{
    // Counts by fetching every row the statement returns.
    return int(db::rows(sql, params).size());
}

QVariant TestEnv::value(const QString& sql, const QVariantList& params)
{
    return db::scalar(sql, params);
}

QStringList storedRows(const QString& sql, const QVariantList& params)
{
    QStringList out;
    for (const QSqlRecord& r : db::rows(sql, params)) {
        QStringList cells;
        for (int c = 0; c < r.count(); ++c)
            cells << (r.isNull(c) ? QStringLiteral("~") : r.value(c).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace testing
