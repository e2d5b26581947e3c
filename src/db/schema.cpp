#include "db/schema.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

namespace {

bool runFolder(QSqlDatabase& db, const QString& folder, QString* error)
{
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            db.rollback();
            if (error)
                *error = QStringLiteral("cannot read %1").arg(name);
            return false;
        }
        const QString script = QString::fromUtf8(f.readAll());
        for (const QString& statement : splitScript(script)) {
            QSqlQuery q(db);
            if (!q.exec(statement)) {
                if (error)
                    *error = QStringLiteral("%1: %2\n%3").arg(name, q.lastError().text(), statement);
                db.rollback();
                return false;
            }
        }
    }
    return db.commit();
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
