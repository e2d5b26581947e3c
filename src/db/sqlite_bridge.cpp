#include "db/sqlite_bridge.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace db {

namespace {

QString argText(sqlite3_value* v)
{
    const auto* p = reinterpret_cast<const char16_t*>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return p ? QString::fromUtf16(p, bytes / 2) : QString();
}

QString rtrimmed(const QString& s)
{
    int n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, rtrimmed(argText(argv[0])).size());
}

void getdateFunction(sqlite3_context* ctx, int, sqlite3_value**)
{
    const QByteArray now = QDateTime::currentDateTime()
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    sqlite3_result_text(ctx, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

int tcodeCollation(void*, int n1, const void* s1, int n2, const void* s2)
{
    const QString a = rtrimmed(QString::fromUtf8(static_cast<const char*>(s1), n1));
    const QString b = rtrimmed(QString::fromUtf8(static_cast<const char*>(s2), n2));
    return QString::compare(a, b, Qt::CaseInsensitive);
}

} // namespace

bool installSqliteBridge(QSqlDatabase& db, QString* error)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        if (error)
            *error = QStringLiteral("SQLite handle unavailable");
        return false;
    }
    sqlite3* h = *static_cast<sqlite3* const*>(handle.data());
    if (!h) {
        if (error)
            *error = QStringLiteral("SQLite handle unavailable");
        return false;
    }
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function(h, "len", 1, flags, nullptr, lenFunction, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(h, "getdate", 0, SQLITE_UTF8, nullptr, getdateFunction,
                                     nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_collation(h, "TCODE", SQLITE_UTF8, nullptr, tcodeCollation);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(sqlite3_errmsg(h));
        return false;
    }
    return true;
}

} // namespace db
