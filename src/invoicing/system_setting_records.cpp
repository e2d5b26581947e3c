/*
 * Reads and writes rows of 系统设置表 through one column map, kSettings, in which 名称 is written only on
 * insert. find and insert share the byName query, ordered by ID, so a lookup returns the
 * earliest-added row of a name and insert's duplicate check sees the same rows. update and remove
 * act only on a row as it was read, passing that reading on.
 */
#include "invoicing/system_setting_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("系统设置表");
}

// ID is the identity column, filled in the row insert returns; 名称 being insertOnly, an update can
// change the value only.
const db::Table<NamedSetting> kSettings{tableName(),
                                        {
                                            db::identity(QStringLiteral("ID"), &NamedSetting::id),
                                            db::column(QStringLiteral("名称"), &NamedSetting::name).insertOnly(),
                                            db::column(QStringLiteral("值"), &NamedSetting::value),
                                        }};

QString byName()
{
    return kSettings.select() + QStringLiteral(" WHERE [名称] = ? ORDER BY [ID]");
}

} // namespace

QString SystemSettingRecords::table()
{
    return tableName();
}

QString SystemSettingRecords::valueColumn()
{
    return QStringLiteral("值");
}

std::optional<NamedSetting> SystemSettingRecords::find(const QString& name)
{
    return kSettings.readOne(byName(), {name});
}

NamedSetting SystemSettingRecords::insert(const QString& name, const QString& value)
{
    NamedSetting row{0, name, value};
    // The existence check and the insert share one guarded transaction, so a row of that name
    // found there aborts with StaleRecord and nothing is added.
    db::guardedTransaction([&] {
        if (db::exists(byName(), {name}))
            throw db::StaleRecord();
        row = kSettings.insert(row);
    });
    return row;
}

NamedSetting SystemSettingRecords::update(const QString& value, const NamedSetting& asRead)
{
    // Only the value is replaced on a copy of asRead, so ID and name stay as read; asRead itself
    // goes along as the state the row must still hold.
    NamedSetting now = asRead;
    now.value = value;
    kSettings.update(now, asRead);
    return now;
}

void SystemSettingRecords::remove(const NamedSetting& asRead)
{
    kSettings.remove(asRead);
}

} // namespace invoicing
