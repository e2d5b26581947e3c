/*
 * Runs statements on the shared connection and turns driver failures into DbError. Each call goes
 * through prepared, which checks the connection, prepares forward-only, binds values by position
 * and executes under the wait cursor; the caller then reads a count, a value, a yes/no or a list
 * of records. A tally grows with each statement that changed rows, and inTransaction or
 * rollBackWriteTally sets it back when writes are undone. For the embedded engine, kept statements
 * are cached by their text and reused while no rows still read from them. The helpers at the end
 * convert dates, decimals and flags between program values and what each engine stores.
 */
#include "db/sql.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QThread>
#include <QSqlError>

namespace db {

namespace {

// Raised once per writing statement that changed rows or whose count the driver withholds; callers
// read it through writeTally and compare values taken before and after.
quint64 g_writeTally = 0;

// Statements that write rows; transaction control (BEGIN, COMMIT) goes
// through execute as well and writes none of its own.
bool writesRows(const QString& sql)
{
    // Only the first six characters after trimming are compared, so a statement that opens with a
    // comment or WITH is not counted as a write.
    const QString head = sql.trimmed().left(6);
    return head.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0
        || head.compare(QLatin1String("UPDATE"), Qt::CaseInsensitive) == 0
        || head.compare(QLatin1String("DELETE"), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void fail(const QSqlError& e)
{
    throw driverError(e);
}

// The hourglass while a statement runs: one waiting on another user's lock
// holds the window up to the query time-out, and the user sees why. Nested
// and back-to-back statements of one handler set it once each.
class Waiting {
public:
    Waiting()
    {
        // The cursor is set only in a GUI application and on its main thread; elsewhere both
        // constructor and destructor do nothing, keyed on the same flag.
        m_shown = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
            && QThread::currentThread() == QCoreApplication::instance()->thread();
        if (m_shown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    // Each set is paired with exactly one restore, so nested waits stack and unwind in order.
    ~Waiting()
    {
        if (m_shown)
            QGuiApplication::restoreOverrideCursor();
    }
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;

private:
    bool m_shown = false;
};

// A rollback waits on the engine as a commit does, under the hourglass.
void rollBack(QSqlDatabase& db)
{
    const Waiting waiting;
    db.rollback();
}

QSqlDatabase requireOpen()
{
    // A closed or invalid connection throws here, before any statement is prepared.
    QSqlDatabase db = Connection::database();
    if (!db.isValid() || !db.isOpen())
        throw DbError(-1, QStringLiteral("数据库未连接"));
    return db;
}

QSqlQuery prepared(const QString& sql, const QVariantList& params)
{
    QSqlQuery q(requireOpen());
    // Results are read once forward, so the driver need not keep fetched rows.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError());
    // Binding is by position: params.at(0) goes to the first marker.
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    // Only the execution runs under the hourglass; it is restored when prepared returns or throws,
    // before the caller fetches any rows.
    const Waiting waiting;
    if (!q.exec())
        fail(q.lastError());
    return q;
}

// The kept statements of the shared connection, by their text.
QHash<QString, std::shared_ptr<QSqlQuery>>& keptStatements()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> kept;
    return kept;
}

} // namespace

QSqlQuery query(const QString& sql, const QVariantList& params)
{
    return prepared(sql, params);
}

std::shared_ptr<QSqlQuery> keptQuery(const QString& sql, const QVariantList& params)
{
    // On the server a kept statement would hold a prepared handle across
    // transactions; the embedded engine's parse is what a repeated read costs.
    if (Connection::engine() != Engine::Sqlite || !QCoreApplication::instance())
        return std::make_shared<QSqlQuery>(prepared(sql, params));
    QHash<QString, std::shared_ptr<QSqlQuery>>& kept = keptStatements();
    // operator[] adds an empty entry for a new text; the failure paths below remove it again.
    std::shared_ptr<QSqlQuery>& q = kept[sql];
    // Rows still read from it: this run gets a statement of its own.
    if (q && q.use_count() > 1)
        return std::make_shared<QSqlQuery>(prepared(sql, params));
    if (!q) {
        // Let go before the application and its drivers are.
        static const bool forgottenAtExit = (qAddPostRoutine(forgetKeptStatements), true);
        Q_UNUSED(forgottenAtExit);
        auto fresh = std::make_shared<QSqlQuery>(requireOpen());
        fresh->setForwardOnly(true);
        if (!fresh->prepare(sql)) {
            kept.remove(sql);
            fail(fresh->lastError());
        }
        q = std::move(fresh);
    }
    for (int i = 0; i < params.size(); ++i)
        q->bindValue(i, params.at(i));
    const Waiting waiting;
    if (!q->exec()) {
        // The error is copied first: q refers into the hash, and removing the entry may destroy
        // the query. The next call prepares afresh.
        const QSqlError e = q->lastError();
        kept.remove(sql);
        fail(e);
    }
    // The caller's copy lifts the count to two until its Rows let go, which keeps later runs off
    // this statement meanwhile.
    return q;
}

void forgetKeptStatements()
{
    keptStatements().clear();
}

int execute(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepared(sql, params);
    const int changed = q.numRowsAffected();
    // -1: the driver does not say; count it as a write.
    if (changed != 0 && writesRows(sql))
        ++g_writeTally;
    return changed;
}

quint64 writeTally()
{
    return g_writeTally;
}

void rollBackWriteTally(quint64 atBegin)
{
    // Writes counted since atBegin are forgotten.
    g_writeTally = atBegin;
}

QVariant scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepared(sql, params);
    // The first column of the first row; no row at all gives an invalid QVariant.
    if (q.next())
        return q.value(0);
    return QVariant();
}

bool exists(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepared(sql, params);
    return q.next();
}

QList<QSqlRecord> rows(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = prepared(sql, params);
    QList<QSqlRecord> out;
    while (q.next())
        out << q.record();
    return out;
}

QString ident(const QString& name)
{
    // Square brackets are a quoting both engines read.
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString identityInsertBatch(const QString& insertStatement)
{
    // SET NOCOUNT ON keeps the insert from reporting a count of its own, so the SELECT's row is
    // what insert looks for.
    return QStringLiteral("SET NOCOUNT ON; ") + insertStatement
        + QStringLiteral("; SELECT CAST(SCOPE_IDENTITY() AS BIGINT)");
}

qint64 insert(const QString& table, const QStringList& columns, const QVariantList& values,
              const QString& identityColumn)
{
    QStringList cols, marks;
    for (const QString& c : columns) {
        cols << ident(c);
        marks << QStringLiteral("?");
    }
    const QString head = QStringLiteral("INSERT INTO %1 (%2)").arg(ident(table), cols.join(QLatin1Char(',')));
    const QString tail = QStringLiteral(" VALUES (%1)").arg(marks.join(QLatin1Char(',')));
    if (Connection::engine() == Engine::SqlServer) {
        // SCOPE_IDENTITY in the same batch: every edition has it, and unlike
        // OUTPUT it works on tables with triggers.
        QSqlQuery q = prepared(identityInsertBatch(head + tail), values);
        // Each result of the batch is visited in turn; the first that is a select with a row holds
        // the new identity, and only then is the write counted.
        do {
            if (q.isSelect() && q.next()) {
                ++g_writeTally;
                return q.value(0).toLongLong();
            }
        } while (q.nextResult());
        throw DbError(-1, QStringLiteral("新记录的编号未返回"));
    }
    QSqlQuery q = prepared(head + tail, values);
    ++g_writeTally;
    // On the embedded engine the new key comes from the driver's last insert id.
    const QVariant id = q.lastInsertId();
    if (!id.isValid())
        throw DbError(-1, QStringLiteral("新记录的编号未返回"));
    return id.toLongLong();
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    QStringList cols, marks;
    for (const QString& c : columns) {
        cols << ident(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(ident(table), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

void insertPlain(const QString& table, const QStringList& columns, const QVariantList& values)
{
    prepared(insertStatement(table, columns), values);
    // Counted without checking how many rows changed.
    ++g_writeTally;
}

Statement::Statement(QString sql) : m_sql(std::move(sql)) {}

Statement::~Statement() = default;

int Statement::run(const QVariantList& params)
{
    // The statement is prepared on its first run only; later runs just rebind and execute.
    if (!m_prepared) {
        m_query = QSqlQuery(requireOpen());
        m_query.setForwardOnly(true);
        if (!m_query.prepare(m_sql))
            fail(m_query.lastError());
        m_prepared = true;
        // The Waiting is held by the Statement from its first run until it is destroyed, so a loop
        // of runs shows the hourglass once.
        m_waiting = std::make_shared<Waiting>();
    }
    for (int i = 0; i < params.size(); ++i)
        m_query.bindValue(i, params.at(i));
    if (!m_query.exec())
        fail(m_query.lastError());
    const int changed = m_query.numRowsAffected();
    // Done with this run, still prepared: no statement left open in the
    // way of the transaction's commit.
    m_query.finish();
    if (changed != 0 && writesRows(m_sql))
        ++g_writeTally;
    return changed;
}

DbError driverError(const QSqlError& e)
{
    bool ok = false;
    // A native code that is not a number becomes -1; the text prefers the database's words over
    // the driver's.
    const int number = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    return DbError(ok ? number : -1, text, DbError::Source::Driver);
}

void inTransaction(FunctionRef<void()> fn)
{
    QSqlDatabase db = requireOpen();
    bool begun = false;
    {
        const Waiting waiting;
        begun = db.transaction();
    }
    if (!begun)
        fail(db.lastError());
    // Taken after begin, so a rollback restores the tally to what it was before the transaction's
    // writes.
    const quint64 tally = g_writeTally;
    try {
        fn();
    } catch (...) {
        rollBack(db);
        g_writeTally = tally;
        throw;
    }
    bool committed = false;
    {
        const Waiting waiting;
        committed = db.commit();
    }
    if (!committed) {
        // Copied before rollBack, which may replace the connection's last error.
        const QSqlError e = db.lastError();
        rollBack(db);
        g_writeTally = tally;
        fail(e);
    }
}

QString text(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

QVariant nullIfEmpty(const QString& s)
{
    // An empty text binds as a Null typed as text.
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

QString stampTimeText(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QVariant dateValue(const QDate& d)
{
    if (!d.isValid())
        return QVariant(QMetaType::fromType<QDate>());
    // The embedded engine stores dates as yyyy-MM-dd text; the server gets the QDate itself.
    if (Connection::engine() == Engine::Sqlite)
        return d.toString(Qt::ISODate);
    return d;
}

QVariant dateTimeValue(const QDateTime& dt)
{
    if (!dt.isValid())
        return QVariant(QMetaType::fromType<QDateTime>());
    if (Connection::engine() == Engine::Sqlite)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return dt;
}

QVariant decimalValue(const QString& digits)
{
    if (Connection::engine() != Engine::Sqlite)
        return digits;
    // Traced: "12.00" has only zeros after the point, so "12" goes as the integer 12; "12.50" goes
    // as the double 12.5; text that is no number goes as it is.
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    bool whole = point < 0;
    if (!whole) {
        whole = true;
        for (qsizetype i = point + 1; i < digits.size(); ++i)
            whole = whole && digits.at(i) == QLatin1Char('0');
    }
    bool ok = false;
    if (whole) {
        const qlonglong n = digits.left(point < 0 ? digits.size() : point).toLongLong(&ok);
        if (ok)
            return n;
    }
    const double d = digits.toDouble(&ok);
    // A zero result is stored as 0.0, so negative zero never reaches the engine.
    return ok ? QVariant(d == 0 ? 0.0 : d) : QVariant(digits);
}

namespace {

// Year, month and day, then optionally the time of day (seconds and their
// fraction optional): the forms date texts are stored in. What follows (a
// zone) is not read.
QDateTime parseDateText(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})"
        "(?:[ T]+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:[.,](\\d+))?)?)?(?!\\d)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate day(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!day.isValid())
        return {};
    if (!m.hasCaptured(4))
        return day.startOfDay();
    // The fraction is padded and cut to three digits: ".5" gives 500 ms, ".123456" gives 123.
    const int ms = m.hasCaptured(7) ? (m.captured(7) + QStringLiteral("00")).left(3).toInt() : 0;
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    return time.isValid() ? QDateTime(day, time) : QDateTime();
}

} // namespace

QDate toDate(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate();
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime().date();
    return parseDateText(v.toString()).date();
}

QDateTime toDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.metaType() == QMetaType::fromType<QDateTime>())
        return v.toDateTime();
    if (v.metaType() == QMetaType::fromType<QDate>())
        return v.toDate().startOfDay();
    return parseDateText(v.toString());
}

bool toBool(const QVariant& v)
{
    if (v.isNull())
        return false;
    // Numbers as they are: their text would read back as the same number.
    switch (v.metaType().id()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt() != 0;
    case QMetaType::UInt: return v.toUInt() != 0;
    case QMetaType::LongLong: return v.toLongLong() != 0;
    case QMetaType::ULongLong: return v.toULongLong() != 0;
    case QMetaType::Double: return v.toDouble() != 0.0;
    default: break;
    }
    // Text is read last: "true" and "false" in any case, empty as false, a number by its value,
    // and any other text as true; "0" gives false and "yes" gives true.
    const QString s = v.toString().trimmed();
    if (s.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0 || s.isEmpty())
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    return ok ? d != 0.0 : true;
}

} // namespace db
