/*
 * Reads lookup lists, single values and neighbouring rows for the budget windows from tables and
 * columns the caller names. Each name is checked against a fixed list and quoted with db::ident
 * before it enters a statement, while values are bound as parameters. An unknown name throws a
 * DbError before any statement runs.
 */
#include "budget/budget_lookup_records.h"

#include "db/row.h"
#include "db/sql.h"

#include <QHash>

namespace budget {

namespace {

// The tables and columns the budget windows name to these reads; a name
// reaches a statement only when it is listed here. A table's key comes first.
const QHash<QString, QStringList>& known()
{
    // Built once on first use. The first column of each list is the key entries() returns beside
    // the text: for 财务科目 that is 科目代号.
    static const QHash<QString, QStringList> names{
        {QStringLiteral("职能部门类别"), {QStringLiteral("部门类别代号"), QStringLiteral("ID"), QStringLiteral("部门类别名称")}},
        {QStringLiteral("财务科目"), {QStringLiteral("科目代号"), QStringLiteral("ID"), QStringLiteral("科目名称")}},
        {QStringLiteral("数据提供"), {QStringLiteral("提供数据编号"), QStringLiteral("ID"), QStringLiteral("提供数据名称")}},
        {QStringLiteral("预算体系索引"),
         {QStringLiteral("ID"), QStringLiteral("体系编号"), QStringLiteral("体系名称"), QStringLiteral("部门类别代号")}},
        {QStringLiteral("预算体系明细表"), {QStringLiteral("ID"), QStringLiteral("明细科目代号"), QStringLiteral("科目名称")}},
        {QStringLiteral("公式表"), {QStringLiteral("ID"), QStringLiteral("体系明细ID")}},
        {QStringLiteral("预算审核路径设置"), {QStringLiteral("ID"), QStringLiteral("环节序号")}},
    };
    return names;
}

// An unknown table or column throws DbError -1; an empty column name passes, since knows then
// checks the table alone.
void require(const QString& table, const QStringList& columns = {})
{
    if (!LookupRecords::knows(table))
        throw db::DbError(-1, QStringLiteral("未知的表：%1").arg(table));
    for (const QString& c : columns)
        if (!LookupRecords::knows(table, c))
            throw db::DbError(-1, QStringLiteral("未知的列：%1.%2").arg(table, c));
}

} // namespace

bool LookupRecords::knows(const QString& table, const QString& column)
{
    const auto it = known().constFind(table);
    return it != known().cend() && (column.isEmpty() || it->contains(column));
}

QList<LookupEntry> LookupRecords::entries(const QString& table, const QString& column, const QString& orderColumn,
                                          const QString& filter)
{
    require(table, {column, orderColumn});
    const QString key = known().value(table).constFirst();
    // A column that is the key is selected once; otherwise the key comes with it, so 科目名称 from
    // 财务科目 selects 科目名称 and 科目代号.
    QString sql = column == key ? QStringLiteral("SELECT %1 FROM %2").arg(db::ident(column), db::ident(table))
                                : QStringLiteral("SELECT %1, %2 FROM %3").arg(db::ident(column), db::ident(key), db::ident(table));
    QVariantList params;
    if (!filter.isEmpty()) {
        // The filter column is fixed; a table without it fails as the statement does.
        sql += QStringLiteral(" WHERE [index_text] = ?");
        params << filter;
    }
    sql += QStringLiteral(" ORDER BY %1").arg(db::ident(orderColumn));
    QList<LookupEntry> out;
    db::Rows rows = db::select(sql, params);
    int textAt = -1;
    int keyAt = -1;
    while (rows.next()) {
        const db::Row& r = rows.row();
        // Column positions are found on the first row and reused for the rest; when the column is
        // the key both positions are the same.
        if (textAt < 0) {
            textAt = r.position(column);
            keyAt = r.position(key);
        }
        out.append({r.textAt(textAt), r.at(keyAt)});
    }
    return out;
}

QString LookupRecords::valueOf(const QString& table, const QString& matchColumn, const QString& value,
                               const QString& resultColumn)
{
    require(table, {matchColumn, resultColumn});
    db::Rows rows = db::select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                   .arg(db::ident(resultColumn), db::ident(table), db::ident(matchColumn)),
                               {value});
    // No matching row gives an empty string; only the first match counts.
    if (!rows.next())
        return {};
    const QVariant v = rows.row().value(resultColumn);
    // A null value throws rather than becoming empty text.
    if (v.isNull())
        throw db::DbError(94, QStringLiteral("无效使用 Null"));
    return db::textValue(v, resultColumn);
}

QList<db::WholeRow> LookupRecords::previousOrNext(const QString& table, qint64 id, bool next)
{
    require(table);
    // The neighbour is the row with the nearest ID above or below: for id 10, next gives the
    // smallest ID over 10. The list holds that one row or is empty.
    const QString sql = next ? QStringLiteral("SELECT * FROM %1 WHERE [ID] > ? ORDER BY [ID]")
                             : QStringLiteral("SELECT * FROM %1 WHERE [ID] < ? ORDER BY [ID] DESC");
    if (std::optional<db::WholeRow> row = db::firstWholeRow(sql.arg(db::ident(table)), {id}))
        return {*row};
    return {};
}

} // namespace budget
