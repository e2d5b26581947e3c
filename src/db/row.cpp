#include "db/row.h"

#include "db/sql.h"

#include <QSqlError>
#include <QSqlResult>

#include <cmath>

namespace db {

namespace {

[[noreturn]] void typeMismatch(const QString& column)
{
    throw DbError(13, QStringLiteral("类型不匹配: %1").arg(column));
}

} // namespace

ColumnIndex::ColumnIndex(const QSqlRecord& record)
{
    const int n = record.count();
    m_exact.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString name = record.fieldName(i);
        m_names << name;
        m_first << !m_exact.contains(name);
        if (m_first.last())
            m_exact.insert(name, i);
    }
}

int ColumnIndex::position(const QString& name) const
{
    // Readers mostly take the columns in select-list order: try the one
    // after the last found before hashing the name.
    if (m_next < m_names.size() && m_first.at(m_next) && m_names.at(m_next) == name)
        return m_next++;
    const auto it = m_exact.constFind(name);
    if (it != m_exact.constEnd()) {
        m_next = it.value() + 1;
        return it.value();
    }
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw DbError(-1, QStringLiteral("查询结果中没有列 %1").arg(name));
}

namespace {

// The driver's read of a value, which QSqlResult keeps to its subclasses.
struct ResultValue : QSqlResult {
    static QVariant of(const QSqlResult* result, int position)
    {
        return (const_cast<QSqlResult*>(result)->*&ResultValue::data)(position);
    }
};

} // namespace

QVariant Row::current(int position) const
{
    return ResultValue::of(m_query->result(), position);
}

QVariant Row::value(const QString& column) const
{
    return m_query->value(m_columns->position(column));
}

bool Row::isNull(const QString& column) const
{
    return m_query->isNull(m_columns->position(column));
}

QString textValue(const QVariant& v, const QString& column)
{
    // What a text column hands over: taken as it is (a Null one is a null
    // text), without the general checks that a list of thousands adds up.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    if (v.isNull())
        return QString();
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        typeMismatch(column);
    return v.toString();
}

qint64 integerValue(const QVariant& v, const QString& column)
{
    // An ID as the engine hands it over (a Null one holds 0 as well).
    if (v.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(v.constData());
    if (v.isNull())
        return 0;
    bool ok = false;
    const int type = v.metaType().id();
    if (type != QMetaType::Double && type != QMetaType::Float) {
        const qint64 n = v.toLongLong(&ok);
        if (ok)
            return n;
    }
    // A whole number the engine hands over as a floating value or text.
    const double d = v.toDouble(&ok);
    if (!ok || d != std::trunc(d))
        typeMismatch(column);
    return qint64(d);
}

double numberValue(const QVariant& v, const QString& column)
{
    // A Null one holds 0 as well.
    if (v.typeId() == QMetaType::Double)
        return *static_cast<const double*>(v.constData());
    if (v.isNull())
        return 0.0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        typeMismatch(column);
    return d;
}

QString Row::text(const QString& column) const
{
    return textValue(value(column), column);
}

qint64 Row::integer(const QString& column) const
{
    return integerValue(value(column), column);
}

double Row::number(const QString& column) const
{
    return numberValue(value(column), column);
}

bool Row::boolean(const QString& column) const
{
    return toBool(value(column));
}

Rows::Rows(QSqlQuery query) : Rows(std::make_shared<QSqlQuery>(std::move(query)))
{
    m_kept = false;
}

Rows::Rows(std::shared_ptr<QSqlQuery> kept)
    : m_query(std::move(kept)),
      m_kept(true),
      m_columns(std::make_unique<ColumnIndex>(m_query->record())),
      m_row(m_query.get(), m_columns.get())
{
}

Rows::Rows(Rows&& other) noexcept
    : m_query(std::move(other.m_query)),
      m_kept(other.m_kept),
      m_columns(std::move(other.m_columns)),
      m_row(m_query.get(), m_columns.get())
{
}

Rows::~Rows()
{
    if (m_kept && m_query)
        m_query->finish();
}

bool Rows::next()
{
    if (m_query->next())
        return true;
    const QSqlError e = m_query->lastError();
    if (e.isValid())
        throw driverError(e);
    return false;
}

Rows select(const QString& sql, const QVariantList& params)
{
    return Rows(query(sql, params));
}

Rows selectKept(const QString& sql, const QVariantList& params)
{
    return Rows(keptQuery(sql, params));
}

} // namespace db
