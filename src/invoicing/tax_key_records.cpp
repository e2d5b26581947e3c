/*
 * Reads and writes the department tax-key table through the kKeys column map. Insert, update and
 * deletion stamping each run inside db::guardedTransaction and end by reading the row back through
 * stored(), so the caller gets the key as the table now holds it, and a row that cannot be read
 * back raises db::StaleRecord. Within the same transaction, insert and update first query whether
 * another key of the department already holds the identifier.
 */
#include "invoicing/tax_key_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("开票部门对应税控钥匙设置");
}

// The department code and identifier are the two key columns that name a row. The department name
// is insert-only, so updates keep the name the key was added with. An empty disk id or place is
// written as Null.
const db::Table<TaxKey> kKeys{tableName(),
                              {
                                  db::key(QStringLiteral("部门代号"), &TaxKey::departmentCode),
                                  db::column(QStringLiteral("部门名称"), &TaxKey::departmentName).insertOnly(),
                                  db::key(QStringLiteral("税控钥匙标识"), &TaxKey::identifier),
                                  db::column(QStringLiteral("税控钥匙密码"), &TaxKey::password),
                                  db::column(QStringLiteral("开票机器硬盘ID"), &TaxKey::diskId).emptyAsNull(),
                                  db::column(QStringLiteral("开票机器地点"), &TaxKey::place).emptyAsNull(),
                                  db::column(QStringLiteral("启用日期"), &TaxKey::enabledAt),
                                  db::column(QStringLiteral("删除日期"), &TaxKey::deletedAt),
                                  db::column(QStringLiteral("CzyDH"), &TaxKey::operatorCode),
                                  db::column(QStringLiteral("updatedate"), &TaxKey::updatedAt),
                              }};

QString byKey()
{
    return kKeys.select() + QStringLiteral(" WHERE [部门代号] = ? AND [税控钥匙标识] = ?");
}

// The edit as a live key enabled at the stamp's time.
TaxKey enabled(TaxKey key, const TaxKeyEdit& edit, const shell::Stamp& stamp)
{
    key.identifier = edit.identifier;
    key.password = edit.password;
    key.diskId = edit.diskId;
    key.place = edit.place;
    key.enabledAt = stamp.at;
    key.deletedAt = QDateTime();
    key.operatorCode = stamp.operatorCode;
    key.updatedAt = stamp.at;
    return key;
}

// Re-reads the key after a write inside the transaction. A missing row is reported as StaleRecord
// rather than returned empty.
TaxKey stored(const QString& departmentCode, const QString& identifier)
{
    const std::optional<TaxKey> now = TaxKeyRecords::find(departmentCode, identifier);
    if (!now)
        throw db::StaleRecord();
    return *now;
}

} // namespace

QString TaxKeyRecords::table()
{
    return tableName();
}

QString TaxKeyRecords::identifierColumn()
{
    return QStringLiteral("税控钥匙标识");
}

QList<TaxKey> TaxKeyRecords::list(const QString& departmentCode, bool withDeleted)
{
    // Only the live keys unless withDeleted is set. Either way the result is sorted by identifier.
    QString sql = kKeys.select() + QStringLiteral(" WHERE [部门代号] = ?");
    if (!withDeleted)
        sql += QStringLiteral(" AND [删除日期] IS NULL");
    return kKeys.read(sql + QStringLiteral(" ORDER BY [税控钥匙标识]"), {departmentCode});
}

std::optional<TaxKey> TaxKeyRecords::find(const QString& departmentCode, const QString& identifier)
{
    return kKeys.readOne(byKey(), {departmentCode, identifier});
}

TaxKey TaxKeyRecords::insert(const QString& departmentCode, const QString& departmentName, const TaxKeyEdit& edit,
                             const shell::Stamp& stamp)
{
    TaxKey key;
    key.departmentCode = departmentCode;
    key.departmentName = departmentName;
    key = enabled(key, edit, stamp);
    TaxKey now;
    db::guardedTransaction([&] {
        // The check runs inside the transaction that inserts, so no other write can slip in
        // between the check and the insert. Deleted keys count too, since byKey has no 删除日期
        // filter.
        if (db::exists(byKey(), {departmentCode, edit.identifier}))
            throw db::DuplicateKey(identifierColumn());
        kKeys.insert(key);
        now = stored(departmentCode, edit.identifier);
    });
    return now;
}

TaxKey TaxKeyRecords::update(const TaxKeyEdit& edit, const TaxKey& asRead, const shell::Stamp& stamp)
{
    const TaxKey edited = enabled(asRead, edit, stamp);
    TaxKey now;
    db::guardedTransaction([&] {
        // Another key of the department (compared as the column compares).
        if (db::exists(QStringLiteral("SELECT 1 FROM [开票部门对应税控钥匙设置] WHERE [部门代号] = ? "
                                      "AND [税控钥匙标识] = ? AND [税控钥匙标识] <> ?"),
                       {asRead.departmentCode, edit.identifier, asRead.identifier}))
            throw db::DuplicateKey(identifierColumn());
        // asRead identifies the row, and the extra pair writes the new identifier into the key
        // column.
        kKeys.update(edited, asRead, {{identifierColumn(), edit.identifier}});
        // Looked up by the new identifier, since the row may have been renamed.
        now = stored(asRead.departmentCode, edit.identifier);
    });
    return now;
}

TaxKey TaxKeyRecords::markDeleted(const TaxKey& asRead, const shell::Stamp& stamp)
{
    TaxKey edited = asRead;
    edited.deletedAt = stamp.at;
    edited.operatorCode = stamp.operatorCode;
    edited.updatedAt = stamp.at;
    TaxKey now;
    db::guardedTransaction([&] {
        // Only the deletion time, operator and update stamp are written. The other columns stay as
        // they were read.
        kKeys.update(edited, asRead, {}, {QStringLiteral("删除日期"), QStringLiteral("CzyDH"), QStringLiteral("updatedate")});
        now = stored(asRead.departmentCode, asRead.identifier);
    });
    return now;
}

} // namespace invoicing
