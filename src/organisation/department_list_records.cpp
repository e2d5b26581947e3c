#include "organisation/department_list_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

#include <algorithm>

namespace organisation {

namespace {

// A row of a list as stored: the owner it is listed under and its
// department, with the department's name.
struct ListRow {
    qint64 id = 0;
    QString owner;
    QString code;
    QString name;
    QVariant ended; // 终止日期 of a dated list: Null while the row is live
};

// The owner is in the guard as well as the department: a row another user
// moved to another owner is no longer in the list the window showed.
QList<db::Column<ListRow>> listColumns(const QString& owner, const QString& department)
{
    return {
        db::identity(QStringLiteral("ID"), &ListRow::id),
        db::column(owner, &ListRow::owner).insertOnly(),
        db::column(department, &ListRow::code),
        db::joined(QStringLiteral("职能部门名称"), &ListRow::name, QStringLiteral("d.[职能部门名称]")),
    };
}

const db::Table<ListRow> kKindDepartments{QStringLiteral("文件使用部门设置"),
                                          listColumns(QStringLiteral("文件编号"), QStringLiteral("部门"))};
const db::Table<ListRow> kContractTypeDepartments{QStringLiteral("合同使用部门设置"),
                                                  listColumns(QStringLiteral("合同类型编号"), QStringLiteral("部门"))};
// A row ended by another program is neither listed nor touched; the dates
// are never written here.
const db::Table<ListRow> kCoverage{
    QStringLiteral("合同会签路径覆盖范围"),
    listColumns(QStringLiteral("合同会签路径编号"), QStringLiteral("部门编号"))
        << db::column(QStringLiteral("终止日期"), &ListRow::ended).neverWritten()};

// The declaration of the list t names.
const db::Table<ListRow>& declared(const DepartmentListTable& t)
{
    for (const db::Table<ListRow>* d : {&kKindDepartments, &kContractTypeDepartments, &kCoverage})
        if (d->name() == t.table && d->shape().at(1).name == t.keyColumn
            && d->shape().at(2).name == t.departmentColumn)
            return *d;
    throw db::DbError(-1, QStringLiteral("%1: 未声明的部门列表").arg(t.table));
}

// A stored row as the window listed it under the key.
ListRow listed(const QString& key, qint64 id, const QString& codeAsRead)
{
    ListRow r;
    r.id = id;
    r.owner = key;
    r.code = codeAsRead;
    return r;
}

} // namespace

QList<ListedDepartment> DepartmentListRecords::list(const DepartmentListTable& t, const QString& key)
{
    const db::Table<ListRow>& table = declared(t);
    QString sql = QStringLiteral("SELECT %1 FROM %2 l INNER JOIN [职能部门new] d ON l.%3 = d.[职能部门编号] "
                                 "WHERE l.%4 = ?")
                      .arg(table.columns(QStringLiteral("l")), db::ident(t.table), db::ident(t.departmentColumn),
                           db::ident(t.keyColumn));
    if (t.liveDepartmentsOnly)
        sql += QStringLiteral(" AND d.[终止日期] IS NULL");
    if (t.liveRowsOnly)
        sql += QStringLiteral(" AND l.[终止日期] IS NULL");
    sql += QStringLiteral(" ORDER BY l.[ID]");
    QList<ListedDepartment> out;
    for (const ListRow& r : table.read(sql, {key}))
        out << ListedDepartment{r.id, r.code, r.name};
    return out;
}

void DepartmentListRecords::save(const DepartmentListTable& t, const QString& key,
                                 const QList<DepartmentListEntry>& entries)
{
    const db::Table<ListRow>& table = declared(t);
    const bool adds = std::any_of(entries.cbegin(), entries.cend(), [](const auto& e) { return e.id == 0; });
    db::guardedTransaction([&] {
        if (adds && !t.ownerTable.isEmpty()
            && !db::exists(QStringLiteral("SELECT %2 FROM %1 WHERE %2 = ?")
                               .arg(db::ident(t.ownerTable), db::ident(t.ownerKeyColumn)),
                           {key}))
            throw db::StaleRecord();
        for (const DepartmentListEntry& e : entries) {
            ListRow row = listed(key, e.id, e.codeAsRead);
            if (e.id != 0) {
                const ListRow asRead = row;
                row.code = e.code;
                table.update(row, asRead);
            } else {
                row.code = e.code;
                table.insert(row);
            }
        }
    });
}

void DepartmentListRecords::remove(const DepartmentListTable& t, const QString& key, qint64 id,
                                   const QString& codeAsRead)
{
    declared(t).remove(listed(key, id, codeAsRead));
}

} // namespace organisation
