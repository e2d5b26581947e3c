// Creates the embedded demo database: the schema and the demo organisation,
// permission groups and grants. With --if-stale an existing file built from
// the same schema is kept.

#include "db/connection.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace {

int schemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& folder : {QStringLiteral(":/db/schema"), QStringLiteral(":/db/demo")}) {
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                hash.addData(f.readAll());
        }
    }
    const QByteArray h = hash.result();
    return int(((uchar(h[0]) << 24) | (uchar(h[1]) << 16) | (uchar(h[2]) << 8) | uchar(h[3])) & 0x7fffffff);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    const bool ifStale = args.removeAll(QStringLiteral("--if-stale")) > 0;
    if (args.size() != 1) {
        err << "usage: tessaly-demo-db [--if-stale] <database file>\n";
        return 2;
    }
    const QString path = QFileInfo(args.first()).absoluteFilePath();
    const int fingerprint = schemaFingerprint();

    db::ConnectionSettings settings;
    settings.engine = db::Engine::Sqlite;
    settings.database = path;

    if (ifStale && QFile::exists(path)) {
        QString error;
        if (db::Connection::open(settings, &error)) {
            bool current = false;
            {
                QSqlQuery q(db::Connection::database());
                current = q.exec(QStringLiteral("PRAGMA user_version")) && q.next()
                    && q.value(0).toInt() == fingerprint;
            }
            if (current) {
                db::Connection::close();
                return 0;
            }
        }
        db::Connection::close();
    }
    QFile::remove(path);
    QString error;
    if (!db::Connection::open(settings, &error, db::MissingFile::Create)) {
        err << "cannot create " << path << ": " << error << "\n";
        return 1;
    }
    {
        QSqlDatabase database = db::Connection::database();
        if (!db::loadDemoData(database, &error)) {
            err << "cannot load demo data: " << error << "\n";
            return 1;
        }
        QSqlQuery q(database);
        q.exec(QStringLiteral("PRAGMA user_version = %1").arg(fingerprint));
    }
    db::Connection::close();
    QTextStream(stdout) << "demo database ready: " << path << "\n";
    return 0;
}
