/*
 * Reads, saves and deletes the department rows listed under one key in the table a
 * DepartmentListTable names, with each row's department name joined in. Updates and deletes carry
 * the conditions from asListed, so they are tied to the department code as it was read. A save
 * runs inside one guarded transaction; rows are added in it only while the named owner record
 * still holds the key.
 */
#include "documents/department_list_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

#include <algorithm>

namespace documents {

namespace {

// A stored row is written only while it still holds the department as read
// and, in a list of live rows, while no one has ended it.
db::AsRead asListed(const DepartmentListTable& t, const QString& codeAsRead)
{
    db::AsRead asRead;
    // The row must still hold the department code it was listed with; a row changed since then
    // does not match.
    asRead.text(t.departmentColumn, codeAsRead);
    if (t.liveRowsOnly)
        asRead.raw(QStringLiteral("[终止日期] IS NULL"));
    return asRead;
}

} // namespace

QList<ListedDepartment> DepartmentListRecords::list(const DepartmentListTable& t, const QString& key)
{
    // The list shows only rows whose department code appears in 职能部门new. %1, %2 and %3 are the
    // table and column names given by the config, quoted by db::ident; the key itself is passed as
    // a bound value.
    QString sql = QStringLiteral("SELECT l.ID, l.%2 AS 部门代号, d.职能部门名称 FROM %1 l "
                                 "INNER JOIN 职能部门new d ON l.%2 = d.职能部门编号 WHERE l.%3 = ?")
                      .arg(db::ident(t.table), db::ident(t.departmentColumn), db::ident(t.keyColumn));
    if (t.liveDepartmentsOnly)
        sql += QStringLiteral(" AND d.终止日期 IS NULL");
    if (t.liveRowsOnly)
        sql += QStringLiteral(" AND l.终止日期 IS NULL");
    // Ordering by ID keeps rows in the order they were added, so the window's row numbers stay
    // stable between reads.
    sql += QStringLiteral(" ORDER BY l.ID");
    return db::readAll(sql, {key}, [](const db::Row& r) {
        return ListedDepartment{r.value(QStringLiteral("ID")).toLongLong(), r.text(QStringLiteral("部门代号")),
                                r.text(QStringLiteral("职能部门名称"))};
    });
}

void DepartmentListRecords::save(const DepartmentListTable& t, const QString& key,
                                 const QList<DepartmentListEntry>& entries)
{
    // Only an entry with ID 0 is a new row, so only a save that adds rows checks that the owner
    // still exists.
    const bool adds = std::any_of(entries.cbegin(), entries.cend(), [](const auto& e) { return e.id == 0; });
    db::guardedTransaction([&] {
        // When no owner table is configured, this check is skipped and rows are added without it.
        if (adds && !t.ownerTable.isEmpty()
            && !db::exists(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?")
                               .arg(db::ident(t.ownerTable), db::ident(t.ownerKeyColumn)),
                           {key}))
            throw db::StaleRecord();
        for (const DepartmentListEntry& e : entries) {
            // Stored rows are updated in place, and new rows are inserted under the key. A
            // StaleRecord thrown above ends the transaction before any of them is written.
            if (e.id != 0)
                db::updateAsRead(t.table, {t.departmentColumn}, {e.code}, QStringLiteral("[ID] = ?"), {e.id},
                                 asListed(t, e.codeAsRead));
            else
                db::insert(t.table, {t.keyColumn, t.departmentColumn}, {key, e.code});
        }
    });
}

void DepartmentListRecords::remove(const DepartmentListTable& t, qint64 id, const QString& codeAsRead)
{
    db::deleteAsRead(t.table, QStringLiteral("[ID] = ?"), {id}, asListed(t, codeAsRead));
}

} // namespace documents
