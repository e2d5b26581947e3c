#include "db/schema.h"

#include "db/sqlite_bridge.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

// The driver's own words: the statement that failed is the program's, and
// means nothing to the user who reads the box.
QString describe(const QSqlError& e)
{
    const QString text = e.databaseText();
    return text.isEmpty() ? e.text() : text;
}

// A plain BEGIN would read first and ask for the write lock at the first
// write; another copy starting at the same moment then fails at once instead
// of waiting. The write lock is taken first, waiting within the busy time-out.
// A file open to be read only cannot take it: there the step only reads,
// and fails at the first statement that would add something.
bool begin(QSqlDatabase& db, QString* error)
{
    if (db.driverName() != QLatin1String("QSQLITE")) {
        if (db.transaction())
            return true;
        if (error)
            *error = describe(db.lastError());
        return false;
    }
    QSqlQuery q(db);
    if (q.exec(isReadOnly(db) ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE")))
        return true;
    if (error)
        *error = describe(q.lastError());
    return false;
}

bool runFolder(QSqlDatabase& db, const QString& folder, QString* error)
{
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const bool readOnly = isReadOnly(db);
    if (!begin(db, error))
        return false;
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            db.rollback();
            if (error)
                *error = QStringLiteral("无法读取 %1").arg(name);
            return false;
        }
        const QString script = QString::fromUtf8(f.readAll());
        for (const QString& statement : splitScript(script)) {
            // A repair of rows (before an index is made) changes nothing in a
            // current file, and cannot run in one opened to be read.
            if (readOnly && !statement.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive))
                continue;
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                if (error)
                    *error = describe(q.lastError());
                db.rollback();
                return false;
            }
        }
    }
    if (!db.commit()) {
        if (error)
            *error = describe(db.lastError());
        db.rollback();
        return false;
    }
    return true;
}

} // namespace

QStringList splitScript(const QString& script)
{
    QStringList out;
    QString current;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QStringLiteral("--")))
            continue;
        current += raw + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool ensureSchema(QSqlDatabase& db, QString* error)
{
    return runFolder(db, QStringLiteral(":/db/schema"), error);
}

bool loadDemoData(QSqlDatabase& db, QString* error)
{
    return runFolder(db, QStringLiteral(":/db/demo"), error);
}

} // namespace db
