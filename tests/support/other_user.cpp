#include "support/other_user.h"

#include "db/sqlite_bridge.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace testing {

namespace {
int g_count = 0;
}

OtherUser::OtherUser(const QString& databaseFile)
    : m_name(QStringLiteral("other-user-%1").arg(++g_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(databaseFile);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    QString error;
    if (!db.open() || !db::installSqliteBridge(db, &error))
        qFatal("other user cannot open the database: %s %s", qPrintable(db.lastError().text()),
               qPrintable(error));
}

OtherUser::~OtherUser()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool OtherUser::tryExec(const QString& sql, const QVariantList& params)
{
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
