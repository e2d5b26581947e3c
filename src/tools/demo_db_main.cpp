// Creates the embedded demo database: the schema and the demo organisation,
// permission groups and grants. With --if-stale an existing file built from
// the same schema and demo data is kept. See --help. The file's
// application_id holds the scripts' fingerprint (its user_version is the
// schema step's own mark).

#include "db/connection.h"
#include "db/schema.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>

namespace {

// Hashes every *.sql file in :/db/schema, then in :/db/demo, each folder listed by name, so the
// same scripts always give the same number.
int schemaFingerprint()
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& folder : {QStringLiteral(":/db/schema"), QStringLiteral(":/db/demo")}) {
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            // A file that cannot be opened adds nothing to the hash.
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
    QCoreApplication::setApplicationName(QStringLiteral("tessaly-demo-db"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1.%2.%3")
                                                .arg(TESSALY_VERSION_MAJOR)
                                                .arg(TESSALY_VERSION_MINOR)
                                                .arg(TESSALY_VERSION_PATCH));
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates the embedded demo database: schema, demo organisation, permission groups and grants.\n"
        "An existing file of that name is replaced."));
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    const QCommandLineOption ifStale(QStringLiteral("if-stale"),
                                     QStringLiteral("Keep an existing file built from the same schema and demo data."));
    parser.addOption(ifStale);
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to create."),
                                 QStringLiteral("<file>"));

    // Refused arguments create nothing.
    const auto refuse = [&](const QString& why) {
        err << "tessaly-demo-db: " << why << "\n" << "Try 'tessaly-demo-db --help'.\n";
        // Exit status 2 marks a refused command line; failures while building the file return 1.
        return 2;
    };
    if (!parser.parse(app.arguments()))
        return refuse(parser.errorText());
    // showHelp and showVersion print their text and end the process, so neither returns here.
    if (parser.isSet(helpOption))
        parser.showHelp(0);
    if (parser.isSet(versionOption))
        parser.showVersion();
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return refuse(QStringLiteral("no database file given."));
    if (files.size() > 1)
        return refuse(QStringLiteral("one database file only, not %1.").arg(files.size()));
    // An absolute path, so the connection and the messages name the same file whatever the working
    // directory.
    const QString path = QFileInfo(files.first()).absoluteFilePath();
    const int fingerprint = schemaFingerprint();

    db::ConnectionSettings settings;
    settings.engine = db::Engine::Sqlite;
    settings.database = path;

    // The file is kept only when --if-stale is given, the file exists and opens, and its
    // application_id equals the fingerprint; in every other case it is rebuilt.
    if (parser.isSet(ifStale) && QFile::exists(path)) {
        QString error;
        if (db::Connection::open(settings, &error)) {
            bool current = false;
            {
                QSqlQuery q(db::Connection::database());
                current = q.exec(QStringLiteral("PRAGMA application_id")) && q.next()
                    && q.value(0).toInt() == fingerprint;
            }
            if (current) {
                db::Connection::close();
                return 0;
            }
        }
        // Reached when the file failed to open or is stale; the connection is closed before the
        // file is removed.
        db::Connection::close();
    }
    // The new database starts from an empty file; if no file exists, the failed remove is ignored.
    QFile::remove(path);
    QString error;
    // MissingFile::Create lets the open create the file that was just removed.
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
        // A pragma takes no bound value; the fingerprint is a number of our own.
        q.exec(QStringLiteral("PRAGMA application_id = %1").arg(fingerprint));
    }
    // Closed only after the application_id is written, so a later --if-stale run can read it.
    db::Connection::close();
    QTextStream(stdout) << "demo database ready: " << path << "\n";
    return 0;
}
