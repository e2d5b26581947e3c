#include "db/schema.h"

#include "db/sqlite_bridge.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <optional>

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

QString schemaFolder()
{
    return QStringLiteral(":/db/schema");
}

// The scripts as built into the program: the same for every database.
const QByteArray& schemaScriptsHash()
{
    static const QByteArray hash = [] {
        QCryptographicHash h(QCryptographicHash::Sha1);
        const QDir dir(schemaFolder());
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                h.addData(name.toUtf8() + '\n' + f.readAll());
        }
        return h.result();
    }();
    return hash;
}

std::optional<int> pragma(QSqlDatabase& db, const QString& name)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + name) || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

// What the file's user_version holds once this program's schema step has
// run on it: these scripts, and the engine's count of schema changes as the
// step left it, so that a table or index dropped or altered since (by
// anyone) has the step run again. Never 0, a new file's value.
std::optional<int> currentMark(QSqlDatabase& db)
{
    const std::optional<int> changes = pragma(db, QStringLiteral("schema_version"));
    if (!changes)
        return std::nullopt;
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(schemaScriptsHash());
    h.addData(QByteArray::number(*changes));
    const QByteArray r = h.result();
    const int mark = int(((uchar(r[0]) << 24) | (uchar(r[1]) << 16) | (uchar(r[2]) << 8) | uchar(r[3])) & 0x7fffffff);
    return mark == 0 ? 1 : mark;
}

bool schemaIsCurrent(QSqlDatabase& db)
{
    const std::optional<int> mark = currentMark(db);
    return mark && pragma(db, QStringLiteral("user_version")) == mark;
}

bool markCurrent(QSqlDatabase& db, QString* error)
{
    const std::optional<int> mark = currentMark(db);
    QSqlQuery q(db);
    // A pragma takes no bound value; the mark is a number of our own.
    if (mark && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(*mark)))
        return true;
    if (error)
        *error = describe(q.lastError());
    return false;
}

enum class Step { Schema, Data };

bool runFolder(QSqlDatabase& db, const QString& folder, Step step, QString* error)
{
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    const bool readOnly = isReadOnly(db);
    const bool marked = step == Step::Schema && db.driverName() == QLatin1String("QSQLITE");
    if (!begin(db, error))
        return false;
    // Another copy of the program may have run the step while this one
    // waited for the write lock.
    if (marked && schemaIsCurrent(db))
        return db.commit();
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
    if (marked && !readOnly && !markCurrent(db, error)) {
        db.rollback();
        return false;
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
    // Each connection of a program that reconnects often would otherwise
    // run every statement of the scripts again, and take the write lock for
    // them, on a file they leave as it was.
    if (db.driverName() == QLatin1String("QSQLITE") && schemaIsCurrent(db))
        return true;
    return runFolder(db, schemaFolder(), Step::Schema, error);
}

bool loadDemoData(QSqlDatabase& db, QString* error)
{
    return runFolder(db, QStringLiteral(":/db/demo"), Step::Data, error);
}

} // namespace db
