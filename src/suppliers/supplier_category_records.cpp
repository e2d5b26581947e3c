/*
 * Reads and writes the 供方类别 table through one db::Table mapping of its five columns. list and
 * choices only read. insert and update first turn null text into empty text with asStored. Each
 * then checks, inside a guarded transaction, that no other row holds the code before writing, so
 * the check and the write happen in the same transaction.
 */
#include "suppliers/supplier_category_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"

namespace suppliers {

QString SupplierCategoryRecords::table()
{
    return QStringLiteral("供方类别");
}

QString SupplierCategoryRecords::codeColumn()
{
    return QStringLiteral("供方类别编号");
}

QString SupplierCategoryRecords::nameColumn()
{
    return QStringLiteral("类别名称");
}


namespace {

// ID is mapped as the identity column. The code, name and both flags are plain columns.
const db::Table<SupplierCategory> kCategories{SupplierCategoryRecords::table(),
                                              {
                                                  db::identity(QStringLiteral("ID"), &SupplierCategory::id),
                                                  db::column(SupplierCategoryRecords::codeColumn(), &SupplierCategory::code),
                                                  db::column(SupplierCategoryRecords::nameColumn(), &SupplierCategory::name),
                                                  db::column(QStringLiteral("物资"), &SupplierCategory::goods),
                                                  db::column(QStringLiteral("服务"), &SupplierCategory::services),
                                              }};

// An empty code or name is stored as empty text, never as Null.
SupplierCategory asStored(SupplierCategory c)
{
    if (c.code.isNull())
        c.code = QStringLiteral("");
    if (c.name.isNull())
        c.name = QStringLiteral("");
    return c;
}

// Whether a category other than `except` (0: any) holds the code.
bool codeTaken(const QString& code, qint64 except)
{
    // Passing 0 as except matches every stored row, since a stored category's ID is never 0.
    // update passes its own ID, so keeping its own code is not a clash.
    return db::exists(QStringLiteral("SELECT [ID] FROM [供方类别] WHERE [供方类别编号] = ? AND [ID] <> ?"),
                      {code, except});
}

} // namespace

QList<SupplierCategory> SupplierCategoryRecords::list()
{
    // ID breaks ties, so rows that share a code keep a fixed order.
    return kCategories.read(kCategories.select() + QStringLiteral(" ORDER BY [供方类别编号], [ID]"));
}

QList<CategoryChoice> SupplierCategoryRecords::choices()
{
    // Ordered by ID, not by code as list is.
    return db::readAll(QStringLiteral("SELECT [供方类别编号], [类别名称] FROM [供方类别] ORDER BY [ID]"), {},
                       [](const db::Row& r) {
                           return CategoryChoice{r.text(QStringLiteral("供方类别编号")), r.text(QStringLiteral("类别名称"))};
                       });
}

SupplierCategory SupplierCategoryRecords::insert(const SupplierCategory& category)
{
    SupplierCategory stored = asStored(category);
    db::guardedTransaction([&] {
        // A taken code ends the transaction with DuplicateKey, naming the code column, and nothing
        // is inserted.
        if (codeTaken(stored.code, 0))
            throw db::DuplicateKey(codeColumn());
        // The insert's result replaces stored, so the category returned carries its new ID.
        stored = kCategories.insert(stored);
    });
    return stored;
}

SupplierCategory SupplierCategoryRecords::update(const SupplierCategory& edited, const SupplierCategory& asRead)
{
    SupplierCategory stored = asStored(edited);
    // The ID comes from asRead, so the row written is the one that was read, whatever edited's id
    // holds.
    stored.id = asRead.id;
    db::guardedTransaction([&] {
        if (codeTaken(stored.code, stored.id))
            throw db::DuplicateKey(codeColumn());
        // asRead goes with the write as the values the row must still hold.
        kCategories.update(stored, asRead);
    });
    return stored;
}

} // namespace suppliers
