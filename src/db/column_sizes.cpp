/*
 * Reads every embedded schema script once, maps each table and column to its declared type text,
 * and derives text lengths and numeric ranges from that text. keyOf normalises names so lookups
 * match however they were written, declaredTypes builds the cached map on first use, and
 * columnSize and columnNumberRange only parse the type text that columnType returns.
 */
#include "db/column_sizes.h"

#include "db/schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <cfloat>
#include <cmath>

namespace db {

namespace {

// For example, "[Orders] " and "ID" both reduce to the key "orders.id".
QString keyOf(const QString& table, const QString& column)
{
    // Identifiers compare as SQL Server compares them: without case.
    auto bare = [](QString s) {
        s = s.trimmed();
        if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
            s = s.mid(1, s.size() - 2);
        return s.toLower();
    };
    return bare(table) + QLatin1Char('.') + bare(column);
}

const QHash<QString, QString>& declaredTypes()
{
    // Built on the first call only; later calls reuse the cached hash.
    static const QHash<QString, QString> types = [] {
        QHash<QString, QString> out;
        static const QRegularExpression head(
            QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?(\\[[^\\]]+\\]|[^\\s(]+)\\s*\\("),
            QRegularExpression::CaseInsensitiveOption);
        // Captures the column name and its type with an optional "(n)" or "(p,s)", so each column
        // must start its own line.
        static const QRegularExpression columnLine(
            QStringLiteral("^\\s*(\\[[^\\]]+\\]|[^\\s,]+)\\s+([A-Za-z]+(?:\\s*\\(\\s*\\d+\\s*(?:,\\s*\\d+\\s*)?\\))?)"));
        const QDir dir(QStringLiteral(":/db/schema"));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(name));
            // A script that cannot be opened is skipped without any error.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const QString& statement : splitScript(QString::fromUtf8(f.readAll()))) {
                const QRegularExpressionMatch m = head.match(statement);
                if (!m.hasMatch())
                    continue;
                const QString table = m.captured(1);
                // Only the text after the table's opening parenthesis is scanned for columns.
                const QStringList lines = statement.mid(m.capturedEnd()).split(QLatin1Char('\n'));
                for (const QString& line : lines) {
                    const QRegularExpressionMatch c = columnLine.match(line);
                    if (!c.hasMatch())
                        continue;
                    // Upper-casing and removing spaces turns "nvarchar ( 20 )" into
                    // "NVARCHAR(20)", the form the patterns below expect.
                    QString type = c.captured(2).toUpper();
                    type.remove(QLatin1Char(' '));
                    // A later declaration of the same table and column replaces an earlier one.
                    out.insert(keyOf(table, c.captured(1)), type);
                }
            }
        }
        return out;
    }();
    return types;
}

} // namespace

QString columnType(const QString& table, const QString& column)
{
    return declaredTypes().value(keyOf(table, column));
}

int columnSize(const QString& table, const QString& column)
{
    // Accepts CHAR, VARCHAR, NCHAR and NVARCHAR with a length; any other type, such as TEXT, gives
    // 0.
    static const QRegularExpression sized(QStringLiteral("^N?(?:VAR)?CHAR\\((\\d+)\\)$"));
    const QRegularExpressionMatch m = sized.match(columnType(table, column));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

std::optional<NumberRange> columnNumberRange(const QString& table, const QString& column)
{
    const QString type = columnType(table, column);
    // As SQL Server gives these types their ranges.
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT"))
        return NumberRange{-2147483648.0, 2147483647.0, true};
    if (type == QLatin1String("SMALLINT"))
        return NumberRange{-32768.0, 32767.0, true};
    if (type == QLatin1String("TINYINT"))
        return NumberRange{0.0, 255.0, true};
    if (type == QLatin1String("BIT"))
        return NumberRange{0.0, 1.0, true};
    if (type == QLatin1String("REAL"))
        return NumberRange{-double(FLT_MAX), double(FLT_MAX), false, -1, -1, FLT_MANT_DIG};
    if (type == QLatin1String("FLOAT") || type == QLatin1String("DOUBLE"))
        return NumberRange{-DBL_MAX, DBL_MAX, false, -1, -1, DBL_MANT_DIG};
    if (type == QLatin1String("MONEY"))
        return NumberRange{-922337203685477.5807, 922337203685477.5807, false, 4, 15};
    static const QRegularExpression fixed(QStringLiteral("^(?:DECIMAL|NUMERIC)\\((\\d+)(?:,(\\d+))?\\)$"));
    const QRegularExpressionMatch m = fixed.match(type);
    if (m.hasMatch()) {
        const int precision = m.captured(1).toInt();
        const int scale = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        // For DECIMAL(5,2) this gives 10^3 - 10^-2 = 999.99 with 3 whole digits; DECIMAL(5) gives
        // 99999 and counts as integral.
        const double top = std::pow(10.0, precision - scale) - std::pow(10.0, -scale);
        return NumberRange{-top, top, scale == 0, scale, precision - scale};
    }
    // Text columns and unknown types have no numeric range.
    return std::nullopt;
}

} // namespace db
