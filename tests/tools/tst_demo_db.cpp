// Runs the built demo-database tool as run.sh and a user at the prompt do.

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode stays -1 and both texts stay empty when the tool does not finish normally.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The working folder is set so that relative file arguments land in the test's own temporary
// folder.
ToolRun runTool(const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(TESSALY_DEMO_DB_TOOL), args);
    ToolRun run;
    // After two minutes, or on a crash, the run is returned as -1. That fails both the zero check
    // and the positive check.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = p.exitCode();
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

QStringList folderEntries(const QString& folder)
{
    // Hidden entries are included so that stray side files would also show up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Names of the tables in the file.
QStringList tablesIn(const QString& file)
{
    QStringList names;
    {
        // The connection is named so it can be removed afterwards. db lives in an inner block
        // because removeDatabase must not run while a handle to the connection still exists. If
        // the open fails, the list stays empty.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
            while (q.next())
                names << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return names;
}

// Adds a table the tool does not make. A later run shows the file was kept when the table
// survives, and rebuilt when it is gone.
bool addMarkerTable(const QString& file)
{
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        ok = db.open() && QSqlQuery(db).exec(QStringLiteral("CREATE TABLE [marker] ([x] INTEGER)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return ok;
}

} // namespace

class TestDemoDb : public QObject {
    Q_OBJECT
private slots:
    void answersOrRefusesWithoutCreating_data();
    void answersOrRefusesWithoutCreating();
    void createsAndKeepsWhenCurrent();
};

// Each row gives the arguments, whether the run should succeed, and a text that stdout and stderr
// must each contain. An empty text always matches.
void TestDemoDb::answersOrRefusesWithoutCreating_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("out"); // a text on standard output
    QTest::addColumn<QString>("err"); // a text on standard error

    QTest::newRow("help") << QStringList{"--help"} << true << "--if-stale" << "";
    QTest::newRow("short help") << QStringList{"-h"} << true << "<file>" << "";
    // Help still wins when a file name follows it.
    QTest::newRow("help before a file") << QStringList{"--help", "x.db"} << true << "--version" << "";
    QTest::newRow("version") << QStringList{"--version"} << true << "tessaly-demo-db 1.0.0" << "";
    QTest::newRow("unknown option") << QStringList{"--bogus", "x.db"} << false << "" << "bogus";
    QTest::newRow("unknown short option") << QStringList{"-x", "x.db"} << false << "" << "'x'";
    // The switch takes no value, so the joined form is refused.
    QTest::newRow("value on a switch") << QStringList{"--if-stale=x.db"} << false << "" << "if-stale";
    QTest::newRow("no file") << QStringList{} << false << "" << "no database file";
    QTest::newRow("if-stale without file") << QStringList{"--if-stale"} << false << "" << "no database file";
    QTest::newRow("two files") << QStringList{"a.db", "b.db"} << false << "" << "one database file";
}

void TestDemoDb::answersOrRefusesWithoutCreating()
{
    QFETCH(QStringList, args);
    QFETCH(bool, succeeds);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Each row runs in a fresh, empty folder.
    QTemporaryDir folder;
    const ToolRun run = runTool(args, folder.path());
    if (succeeds)
        QCOMPARE(run.exitCode, 0);
    else
        QVERIFY2(run.exitCode > 0, qPrintable(QString::number(run.exitCode)));
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    if (!succeeds)
        QVERIFY2(run.err.contains("--help"), qPrintable(run.err)); // says where to look
    // Neither help nor a refusal may create the database file or anything else.
    QCOMPARE(folderEntries(folder.path()), QStringList());
}

// The two forms run.sh and a fresh start use: --if-stale keeps a file built
// from the same schema; the plain form always builds anew.
void TestDemoDb::createsAndKeepsWhenCurrent()
{
    // Runs in order: a plain build, a marker table, an --if-stale run that must keep the file,
    // then a plain run that must rebuild it.
    QTemporaryDir folder;
    const QString file = folder.filePath("demo.db");

    ToolRun run = runTool({"demo.db"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.contains("demo database ready"));
    // The build leaves only the database, with no journal or other side files.
    QCOMPARE(folderEntries(folder.path()), QStringList{"demo.db"});
    QVERIFY(tablesIn(file).contains("员工档案"));
    QVERIFY(addMarkerTable(file));

    run = runTool({"--if-stale", "demo.db"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    // The marker survives, so --if-stale kept the existing file.
    QVERIFY(tablesIn(file).contains("marker"));

    run = runTool({"demo.db"}, folder.path());
    QCOMPARE(run.exitCode, 0);
    const QStringList rebuilt = tablesIn(file);
    // A plain run replaces the file: the marker is gone and the schema's table is back.
    QVERIFY(!rebuilt.contains("marker"));
    QVERIFY(rebuilt.contains("员工档案"));
}

// The tests need no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestDemoDb)
#include "tst_demo_db.moc"
