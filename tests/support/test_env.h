#pragma once
// A clean world for one test: settings files and the program folder in a
// temporary directory, and an embedded database with the full schema opened
// as the shared connection.

#include "db/connection.h"

#include <QTemporaryDir>
#include <QString>
#include <QVariantList>

namespace testing {

class TestEnv {
public:
    // With withDatabase, opens a fresh database file as the shared connection
    // and writes the matching per-user settings.
    explicit TestEnv(bool withDatabase = true);
    ~TestEnv();

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString databaseFile() const { return m_dbFile; }

    // Loads the demo organisation, groups and grants.
    void loadDemoData();
    // Runs a statement with bound values; fails the test on error.
    void exec(const QString& sql, const QVariantList& params = {});
    // Count of rows a statement returns.
    int count(const QString& sql, const QVariantList& params = {});
    QVariant value(const QString& sql, const QVariantList& params = {});

    // Writes the per-user database settings for the current database file.
    void writeSqliteSettings();
    static void clearUserSettings();

private:
    QTemporaryDir m_dir;
    QString m_dbFile;
};

// The rows a statement returns, each as its values joined by "|", Null as "~".
QStringList storedRows(const QString& sql, const QVariantList& params = {});

} // namespace testing
