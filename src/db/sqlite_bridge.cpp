#include "db/sqlite_bridge.h"

#include "db/sql.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <algorithm>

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

void resultText(sqlite3_context* ctx, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    sqlite3_result_text(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

// A stored date or time as the program reads it, in one form; Null when it
// reads none.
void tdateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDate d = sqlite3_value_type(argv[0]) == SQLITE_NULL ? QDate() : toDate(argText(argv[0]));
    if (d.isValid())
        resultText(ctx, d.toString(Qt::ISODate));
    else
        sqlite3_result_null(ctx);
}

void tdatetimeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime dt =
        sqlite3_value_type(argv[0]) == SQLITE_NULL ? QDateTime() : toDateTime(argText(argv[0]));
    if (dt.isValid())
        resultText(ctx, sqliteDateTimeText(dt));
    else
        sqlite3_result_null(ctx);
}

int asciiFolded(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// Runs for every comparison of an index search, a join or a sort on a code
// column, so the usual code, all ASCII, is compared in its UTF-8 bytes:
// folded to lower case as QString's case folding does, the same sign as
// compareCodes. Up to the first difference both sides are the same
// characters, so a non-ASCII byte before it sends the pair the QString way;
// after an equal ASCII start the longer (trimmed) side is the greater.
int tcodeCollation(void*, int n1, const void* s1, int n2, const void* s2)
{
    const auto* a = static_cast<const unsigned char*>(s1);
    const auto* b = static_cast<const unsigned char*>(s2);
    // 0x20 is never part of a longer UTF-8 sequence.
    while (n1 > 0 && a[n1 - 1] == ' ')
        --n1;
    while (n2 > 0 && b[n2 - 1] == ' ')
        --n2;
    const int n = std::min(n1, n2);
    for (int i = 0; i < n; ++i) {
        if ((a[i] | b[i]) & 0x80)
            return compareCodes(QString::fromUtf8(reinterpret_cast<const char*>(a), n1),
                                QString::fromUtf8(reinterpret_cast<const char*>(b), n2));
        if (a[i] != b[i]) {
            const int d = asciiFolded(a[i]) - asciiFolded(b[i]);
            if (d != 0)
                return d;
        }
    }
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

sqlite3* handleOf(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.data());
}

} // namespace

int compareCodes(const QString& a, const QString& b)
{
    return QString::compare(rtrimmed(a), rtrimmed(b), Qt::CaseInsensitive);
}

bool twinCodes(const QString& a, const QString& b)
{
    const auto bare = [](const QString& s) {
        qsizetype i = 0;
        while (i < s.size() && s.at(i) == QLatin1Char(' '))
            ++i;
        return s.mid(i);
    };
    return compareCodes(bare(a), bare(b)) == 0;
}

QString sqliteDateTimeText(const QDateTime& dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isReadOnly(QSqlDatabase& db)
{
    sqlite3* h = handleOf(db);
    return h && sqlite3_db_readonly(h, "main") == 1;
}

bool installSqliteBridge(QSqlDatabase& db, QString* error)
{
    sqlite3* h = handleOf(db);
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
        rc = sqlite3_create_function(h, "tdate", 1, flags, nullptr, tdateFunction, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(h, "tdatetime", 1, flags, nullptr, tdatetimeFunction, nullptr, nullptr);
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
