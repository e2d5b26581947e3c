#include "db/table.h"

#include "db/column_sizes.h"
#include "db/sqlite_bridge.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace db {

namespace {

QList<const TableShape*>& registry()
{
    static QList<const TableShape*> tables;
    return tables;
}

} // namespace

TableShape::TableShape(QString name, QList<ColumnShape> shape, QString unguarded)
    : m_name(std::move(name)), m_shape(std::move(shape)), m_unguarded(std::move(unguarded))
{
    registry().append(this);
}

TableShape::~TableShape()
{
    registry().removeOne(this);
}

QList<const TableShape*> TableShape::declared()
{
    return registry();
}

QStringList declarationProblems(const QList<const TableShape*>& tables)
{
    QStringList problems;
    QHash<QString, int> declared;
    for (const TableShape* t : tables)
        ++declared[t->name().toLower()];
    QSet<QString> reported;
    for (const TableShape* t : tables) {
        const QString key = t->name().toLower();
        if (declared.value(key) > 1 && !reported.contains(key)) {
            reported.insert(key);
            problems << QStringLiteral("%1: declared %2 times").arg(t->name()).arg(declared.value(key));
        }
    }
    static const QRegularExpression window(QStringLiteral("\\b(window|tab|panel|dialog|form|box)(es|s)?\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const TableShape* t : tables)
        if (window.match(t->unguardedBecause()).hasMatch())
            problems << QStringLiteral("%1: unguarded for a window's sake (%2)").arg(t->name(), t->unguardedBecause());
    return problems;
}

QStringList schemaMismatches(const TableShape& table)
{
    auto typeName = [](const QString& type) { return type.section(QLatin1Char('('), 0, 0); };
    static const QStringList texts{"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"};
    static const QStringList integers{"INTEGER", "INT", "SMALLINT", "TINYINT", "BIGINT", "BIT"};
    static const QStringList numbers = integers + QStringList{"REAL", "FLOAT", "DOUBLE", "DECIMAL", "NUMERIC", "MONEY"};
    static const QStringList dates{"DATETIME", "DATE", "SMALLDATETIME"};
    static const QStringList binaries{"BLOB", "IMAGE", "VARBINARY", "BINARY"};
    QStringList out;
    for (const TableShape::ColumnShape& c : table.shape()) {
        if (!c.expression.isEmpty())
            continue; // another table's column or an expression
        const QString type = columnType(table.name(), c.name);
        if (type.isEmpty()) {
            out << QStringLiteral("%1.%2: 表中没有此列").arg(table.name(), c.name);
            continue;
        }
        const QString base = typeName(type);
        bool fits = true;
        switch (c.kind) {
        case ColumnKind::Text:
            fits = texts.contains(base) || ((c.roles & DateText) && dates.contains(base));
            break;
        case ColumnKind::Integer:
        case ColumnKind::Flag:
            fits = integers.contains(base);
            break;
        case ColumnKind::Number:
            fits = numbers.contains(base);
            break;
        case ColumnKind::Date:
        case ColumnKind::DateTime:
            fits = dates.contains(base);
            break;
        case ColumnKind::Value:
            break;
        case ColumnKind::Binary:
            fits = binaries.contains(base);
            if (!(c.roles & (KeyColumn | ReadOnly | Unchecked)))
                out << QStringLiteral("%1.%2: 二进制列不能核对").arg(table.name(), c.name);
            break;
        }
        if (!fits)
            out << QStringLiteral("%1.%2: 列类型 %3 与声明不符").arg(table.name(), c.name, type);
    }
    return out;
}

namespace detail {

QString selectList(const QList<TableShape::ColumnShape>& shape, const QString& qualifier)
{
    const QString prefix = qualifier.isEmpty() ? QString() : qualifier + QLatin1Char('.');
    QStringList out;
    out.reserve(shape.size());
    for (const TableShape::ColumnShape& c : shape) {
        if (!c.expression.isEmpty())
            out << QStringLiteral("%1 AS %2").arg(c.expression, ident(c.name));
        else
            out << prefix + ident(c.name);
    }
    return out.join(QStringLiteral(", "));
}

QString keyCondition(const QList<TableShape::ColumnShape>& shape)
{
    QStringList terms;
    for (const TableShape::ColumnShape& c : shape)
        if (c.roles & KeyColumn)
            terms << ident(c.name) + QStringLiteral(" = ?");
    if (terms.isEmpty())
        throw DbError(-1, QStringLiteral("表没有声明键列"));
    return terms.join(QStringLiteral(" AND "));
}

// The embedded engine keeps a date as the text it was given, in whatever
// form the writer chose ("2020/01/01 00:00:00", "2020-01-01T00:00:00"...):
// the guard reads the stored text as the reader did (TDATE, TDATETIME of the
// bridge) and compares that. The server compares its typed value.
void checkDate(AsRead& a, const QString& column, const QDate& d)
{
    if (Connection::engine() == Engine::Sqlite) {
        if (d.isValid())
            a.raw(QStringLiteral("TDATE(%1) = ?").arg(ident(column)), {d.toString(Qt::ISODate)});
        else
            a.raw(QStringLiteral("TDATE(%1) IS NULL").arg(ident(column)));
        return;
    }
    // A date may be stored with a time of day: the day as a range matches it.
    if (!d.isValid())
        a.value(column, QVariant());
    else
        a.raw(QStringLiteral("%1 >= ? AND %1 < ?").arg(ident(column)), {dateValue(d), dateValue(d.addDays(1))});
}

void checkDateTime(AsRead& a, const QString& column, const QDateTime& dt)
{
    if (Connection::engine() == Engine::Sqlite) {
        if (dt.isValid())
            a.raw(QStringLiteral("TDATETIME(%1) = ?").arg(ident(column)), {sqliteDateTimeText(dt)});
        else
            a.raw(QStringLiteral("TDATETIME(%1) IS NULL").arg(ident(column)));
        return;
    }
    // To the second, as both engines store a time.
    if (!dt.isValid()) {
        a.value(column, QVariant());
        return;
    }
    const QDateTime second = dt.addMSecs(-dt.time().msec());
    a.raw(QStringLiteral("%1 >= ? AND %1 < ?").arg(ident(column)),
          {dateTimeValue(second), dateTimeValue(second.addSecs(1))});
}

void checkWithin(AsRead& a, const QString& column, const QVariant& value, double tolerance, bool nullAsZero)
{
    if (value.isNull()) {
        a.value(column, QVariant());
        return;
    }
    const double v = value.toDouble();
    const QString near = QStringLiteral("ABS(%1 - ?) < ?").arg(ident(column));
    if (nullAsZero && v == 0.0)
        a.raw(QStringLiteral("(%1 IS NULL OR %2)").arg(ident(column), near), {v, tolerance});
    else
        a.raw(near, {v, tolerance});
}

QDateTime Member<QDateTime>::read(const QVariant& v, const QString&)
{
    return toDateTime(v);
}

} // namespace detail

} // namespace db
