/*
 * Gives a test a second connection to the program's database file, and can fire one of its
 * statements from inside the program's own connection. execWhenProgramStarts sets a SQLite
 * statement trace on the program's raw handle. The trace callback runs the stored statement
 * through exec the first time a traced statement's text starts with the given prefix.
 * stopInterposing removes that trace, and the destructor calls it before closing this connection.
 */
#include "support/other_user.h"

#include "db/connection.h"
#include "db/sqlite_bridge.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace testing {

namespace {
// Numbers the connection names, so that several OtherUsers alive at once each have their own name
// in Qt's connection registry (other-user-1, other-user-2, …).
int g_count = 0;

// The driver hands back its raw handle in a QVariant typed "sqlite3*". Any other type means
// another driver, and the whole run stops.
sqlite3* programHandle()
{
    const QVariant handle = db::Connection::database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        qFatal("the program's connection is not an embedded database");
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace

// Everything the trace callback needs: whose connection runs the statement, the handle the trace
// sits on (so it can be removed later), the prefix to wait for, the statement with its values, and
// whether it already ran.
struct OtherUser::Interposer {
    OtherUser* user;
    sqlite3* program;
    QByteArray when;
    QString sql;
    QVariantList params;
    bool done = false;
};

namespace {

int onProgramStatement(unsigned type, void* context, void*, void* text)
{
    auto* i = static_cast<OtherUser::Interposer*>(context);
    if (type != SQLITE_TRACE_STMT || i->done)
        return 0;
    // With `when` set to "BEGIN IMMEDIATE", the statement "  BEGIN IMMEDIATE;" matches after
    // trimming, and a "SELECT …" is passed over.
    if (!QByteArray(static_cast<const char*>(text)).trimmed().startsWith(i->when))
        return 0;
    // Marked before running, so the statement runs once however often the program starts matching
    // statements later.
    i->done = true;
    i->user->exec(i->sql, i->params);
    return 0;
}

} // namespace

void OtherUser::execWhenProgramStarts(const QString& when, const QString& sql, const QVariantList& params)
{
    stopInterposing();
    m_interposer.reset(new Interposer{this, programHandle(), when.toUtf8(), sql, params});
    // The Interposer is the callback's context, so the trace has to be gone before m_interposer
    // frees it.
    sqlite3_trace_v2(m_interposer->program, SQLITE_TRACE_STMT, onProgramStatement, m_interposer.get());
}

bool OtherUser::interposed() const
{
    return m_interposer && m_interposer->done;
}

void OtherUser::stopInterposing()
{
    if (!m_interposer)
        return;
    // The program's connection may have been closed (and its handle freed) meanwhile.
    if (db::Connection::isOpen() && programHandle() == m_interposer->program)
        sqlite3_trace_v2(m_interposer->program, 0, nullptr, nullptr);
    m_interposer.reset();
}

OtherUser::OtherUser(const QString& databaseFile)
    : m_name(QStringLiteral("other-user-%1").arg(++g_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(databaseFile);
    // Waits up to 5000 ms on a locked database instead of failing at once, since the program's
    // connection may hold the lock.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString error;
    if (!db.open() || !db::installSqliteBridge(db, &error))
        qFatal("other user cannot open the database: %s %s", qPrintable(db.lastError().text()),
               qPrintable(error));
}

OtherUser::~OtherUser()
{
    stopInterposing();
    {
        // The scope drops this handle before removeDatabase, which warns while a handle to the
        // connection is still alive.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool OtherUser::tryExec(const QString& sql, const QVariantList& params)
{
    // Values bind by position, in the order of params. A failed prepare skips binding and exec,
    // and m_lastError keeps the driver's text or is cleared on success.
    QSqlQuery q(QSqlDatabase::database(m_name, false));
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    ok = ok && q.exec();
    m_lastError = ok ? QString() : q.lastError().text();
    return ok;
}

void OtherUser::exec(const QString& sql, const QVariantList& params)
{
    if (!tryExec(sql, params))
        qFatal("other user's statement failed: %s\n%s", qPrintable(m_lastError), qPrintable(sql));
}

} // namespace testing
