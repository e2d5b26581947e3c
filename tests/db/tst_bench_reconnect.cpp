// A reconnect to an embedded file whose schema is current (as a window that
// reconnects at each load makes it) against the bare open of the same file
// with the engine's bridge, in one run: the QBENCHMARK figures side by side,
// ratio() the medians of both timed in turns.

#include "db/connection.h"
#include "db/sql.h"
#include "db/sqlite_bridge.h"
#include "support/bench_timing.h"
#include "support/test_env.h"

#include <QSqlDatabase>
#include <QTest>

#include <memory>

namespace {

void bareOpen(const QString& file)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(file);
        QString error;
        if (!db.open() || !db::installSqliteBridge(db, &error))
            qFatal("cannot open %s", qPrintable(file));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM [Group]")) || !q.next())
            qFatal("cannot read %s", qPrintable(file));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
}

void reconnect()
{
    db::Connection::reopen();
    if (!db::scalar(QStringLiteral("SELECT COUNT(*) FROM [Group]")).isValid())
        qFatal("cannot read after the reconnect");
}

} // namespace

class BenchReconnect : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env = std::make_unique<testing::TestEnv>(); }
    void bareOpen()
    {
        QBENCHMARK {
            ::bareOpen(m_env->databaseFile());
        }
    }
    void reconnect()
    {
        QBENCHMARK {
            ::reconnect();
        }
    }
    void ratio()
    {
        const int runs = 15;
        const QList<double> ms =
            testing::medianMsInTurns({[&] { ::bareOpen(m_env->databaseFile()); }, [] { ::reconnect(); }}, runs);
        qInfo("median processor time of %d runs in turns: bare open of the file %.3f ms, reconnect %.3f ms, "
              "ratio %.2f",
              runs, ms[0], ms[1], ms[1] / ms[0]);
    }
    void cleanupTestCase() { m_env.reset(); }

private:
    std::unique_ptr<testing::TestEnv> m_env;
};

QTEST_MAIN(BenchReconnect)
#include "tst_bench_reconnect.moc"
