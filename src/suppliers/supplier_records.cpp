/*
 * Maps Supplier to the 供方信息 table and runs its queries: kSuppliers ties each member to a column,
 * with the category name joined in from 供方类别. list filters on the end date against today, and
 * insert, update and terminate pass the table to supplier_writes with the checks and rereads each
 * needs. storedNow reads one supplier back by ID through the same join, so a write returns the row
 * with its category name.
 */
#include "suppliers/supplier_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "platform/date_text.h"
#include "suppliers/supplier_write_records.h"

namespace suppliers {

QString SupplierRecords::table()
{
    return QStringLiteral("供方信息");
}

QString SupplierRecords::codeColumn()
{
    return QStringLiteral("供应商编号");
}


namespace {

const QString kEnd = QStringLiteral("结束日期");

// The code is insert-only, so an update never writes it; Null category, end and remark read as ""
// and "" writes Null; the category name is read only, through alias c.
const db::Table<Supplier> kSuppliers{SupplierRecords::table(),
                                     {
                                         db::identity(QStringLiteral("ID"), &Supplier::id),
                                         db::column(SupplierRecords::codeColumn(), &Supplier::code).insertOnly(),
                                         db::column(QStringLiteral("供应商名称"), &Supplier::name),
                                         db::column(QStringLiteral("类别"), &Supplier::category).emptyAsNull(),
                                         db::column(QStringLiteral("开始日期"), &Supplier::start),
                                         db::column(kEnd, &Supplier::end).emptyAsNull(),
                                         db::column(QStringLiteral("备注"), &Supplier::remark).emptyAsNull(),
                                         db::joined(QStringLiteral("类别名称"), &Supplier::categoryName,
                                                    QStringLiteral("c.[类别名称]")),
                                     }};

// The suppliers with their category's name; a code no category has leaves
// the name empty.
QString listed()
{
    // Columns are prefixed with alias s; the LEFT JOIN keeps suppliers whose category matches no
    // row.
    return QStringLiteral("SELECT ") + kSuppliers.columns(QStringLiteral("s"))
         + QStringLiteral(" FROM [供方信息] s LEFT JOIN [供方类别] c ON s.[类别] = c.[供方类别编号]");
}

// The supplier as now stored, read in the write's own transaction.
Supplier storedNow(qint64 id)
{
    const std::optional<Supplier> now = kSuppliers.readOne(listed() + QStringLiteral(" WHERE s.[ID] = ?"), {id});
    // A row gone since it was read counts as a stale record.
    if (!now)
        throw db::StaleRecord();
    return *now;
}

} // namespace

bool endDateReached(const QString& end, const QString& today)
{
    // An empty end date means the supplier never ends.
    if (end.isEmpty())
        return false;
    // A date another program wrote in another form still compares as a date.
    return platform::normalDateText(end).value_or(end) <= today;
}

bool Supplier::endedBy(const QString& today) const
{
    return endDateReached(end, today);
}

QList<Supplier> SupplierRecords::list(Listed which, const QString& today)
{
    // Here the SQL compares the stored text directly, without the normalizing that endDateReached
    // applies.
    if (which == Listed::Live)
        return kSuppliers.read(listed() + QStringLiteral(" WHERE s.[结束日期] IS NULL OR s.[结束日期] > ?"), {today});
    return kSuppliers.read(listed() + QStringLiteral(" WHERE s.[结束日期] <= ?"), {today});
}

bool SupplierRecords::codeTaken(const QString& code)
{
    return db::exists(QStringLiteral("SELECT [ID] FROM [供方信息] WHERE [供应商编号] = ?"), {code});
}

Supplier SupplierRecords::insert(const Supplier& supplier)
{
    // The code check runs inside the insert's transaction and counts ended suppliers too.
    return supplier_writes::insert(kSuppliers, supplier, [&] {
        if (codeTaken(supplier.code))
            throw db::DuplicateKey(codeColumn());
    }, storedNow);
}

Supplier SupplierRecords::update(const Supplier& edited, const Supplier& asRead)
{
    return supplier_writes::update(kSuppliers, edited, asRead, storedNow);
}

Supplier SupplierRecords::terminate(const Supplier& asRead, const QString& today)
{
    // Only the end column is written, with today's text.
    return supplier_writes::endOn(kSuppliers, kEnd, asRead, today);
}

} // namespace suppliers
