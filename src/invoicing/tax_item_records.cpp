/*
 * Maps 税控盘收费项目设置 rows through kSettings and builds the joined reads the invoicing windows use.
 * ofOffice and the parking readers join SetupSFXM on DH, so rows of a charge item that no longer
 * exists drop out, and they LEFT JOIN 财务科目 for subject names, which come back empty when a code
 * names no subject. Every write runs in db::guardedTransaction: insert first checks the
 * office-item pair, update keeps a row's key fields as read, and applyTo checks the source
 * office's rows before replacing each target office's rows as a separate part.
 */
#include "invoicing/tax_item_records.h"

#include "db/connection.h"
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("税控盘收费项目设置");
}

// 管理处 and DH are insertOnly: once written they tie a row to its office and charge item. The two
// subject columns go through emptyAsNull.
const db::Table<TaxItemSetting> kSettings{tableName(),
                                          {
                                              db::identity(QStringLiteral("ID"), &TaxItemSetting::id),
                                              db::column(QStringLiteral("管理处"), &TaxItemSetting::office).insertOnly(),
                                              db::column(QStringLiteral("DH"), &TaxItemSetting::chargeCode).insertOnly(),
                                              db::column(QStringLiteral("对应科目"), &TaxItemSetting::subject).emptyAsNull(),
                                              db::column(QStringLiteral("应税科目"), &TaxItemSetting::taxSubject).emptyAsNull(),
                                              db::column(QStringLiteral("SKDH"), &TaxItemSetting::skdh),
                                              db::column(QStringLiteral("SKXM"), &TaxItemSetting::skxm),
                                              db::column(QStringLiteral("税率"), &TaxItemSetting::rate),
                                          }};

} // namespace

QString TaxItemRecords::table()
{
    return tableName();
}

namespace {

// The rows of an office (t) as the window reads them: those whose charge
// item (i) exists. The office's code is its one value.
QString officeRows()
{
    // The clause ends with a blank so callers can put it straight after "FROM ... t" and before
    // ORDER BY. ofOffice and applyTo's check both use it, so the check compares exactly the rows
    // ofOffice reads.
    return QStringLiteral("INNER JOIN [SetupSFXM] i ON t.[DH] = i.[DH] WHERE t.[管理处] = ? ");
}

} // namespace

QList<StoredTaxItem> TaxItemRecords::ofOffice(const QString& officeCode)
{
    // No blank separates %2 from ORDER BY; officeRows supplies it. Sorting by LEN first puts code
    // 9 before 10 (length 1 before 2), then the code, then ID for two rows of one item.
    return db::readAll(
        QStringLiteral("SELECT %1, s.[科目名称] AS [对应科目名称], x.[科目名称] AS [应税科目名称] "
                       "FROM [税控盘收费项目设置] t "
                       "LEFT JOIN [财务科目] s ON t.[对应科目] = s.[科目代号] "
                       "LEFT JOIN [财务科目] x ON t.[应税科目] = x.[科目代号] %2"
                       "ORDER BY LEN(i.[DH]), i.[DH], t.[ID]")
            .arg(kSettings.columns(QStringLiteral("t")), officeRows()),
        {officeCode}, [](const db::Row& r) {
            // The two subject names are read by their aliases, beside the row's own columns that
            // kSettings reads.
            return StoredTaxItem{kSettings.read(r), r.text(QStringLiteral("对应科目名称")),
                                 r.text(QStringLiteral("应税科目名称"))};
        });
}

TaxItemSetting TaxItemRecords::insert(const TaxItemSetting& setting)
{
    TaxItemSetting out;
    db::guardedTransaction([&] {
        // Another user stored the item's row since the office was read.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [税控盘收费项目设置] WHERE [管理处] = ? AND [DH] = ?"),
                       {setting.office, setting.chargeCode}))
            throw db::StaleRecord();
        out = kSettings.insert(setting);
    });
    return out;
}

TaxItemSetting TaxItemRecords::update(const TaxItemSetting& edited, const TaxItemSetting& asRead)
{
    TaxItemSetting now = edited;
    // ID, office and chargeCode come from asRead, so an edit cannot move a row to another office
    // or item; every other field of edited is written.
    now.id = asRead.id;
    now.office = asRead.office;
    now.chargeCode = asRead.chargeCode;
    kSettings.update(now, asRead);
    return now;
}

QList<ApplyFailure> TaxItemRecords::applyTo(const QString& source, const QList<TaxItemSetting>& sourceAsRead,
                                            const QStringList& offices, const QList<TaxItemSetting>& rows)
{
    QList<ApplyFailure> failures;
    QStringList ids;
    for (const TaxItemSetting& r : sourceAsRead)
        ids << QString::number(r.id);
    // Prepared once, outside the transaction, and run again for each office.
    db::Statement removeAll(QStringLiteral("DELETE FROM [税控盘收费项目设置] WHERE [管理处] = ?"));
    db::BatchInsert<TaxItemSetting> insert(kSettings);
    db::guardedTransaction([&] {
        // What is copied is what the source holds: none of its rows changed,
        // taken away or added since they were read.
        db::requireSameSet(QStringLiteral("SELECT t.[ID] FROM [税控盘收费项目设置] t ") + officeRows(), {source}, ids);
        for (const TaxItemSetting& r : sourceAsRead)
            kSettings.requireAsRead(r);
        // An empty rows list returns after the check, so no target office loses its rows to an
        // empty copy.
        if (rows.isEmpty())
            return;
        for (const QString& office : offices) {
            // tryPart runs one office's delete and inserts as a unit; a DbError is recorded
            // against that office and the loop moves on, so failures names each office left
            // unwritten.
            const std::optional<db::DbError> failed = db::tryPart([&] {
                removeAll.run({office});
                // Each row is taken by value, so setting its office never changes rows itself.
                for (TaxItemSetting copy : rows) {
                    copy.office = office;
                    insert.add(copy);
                }
            });
            if (failed)
                failures.append({office, *failed});
        }
    });
    return failures;
}

namespace {

// The parking pickers' reading: the office's rows with their charge items.
QString parkingItemsSelect()
{
    // The name and both subjects come from SetupSFXM (i), the codes and rate from the office's row
    // (t); the statement ends with a blank so a WHERE clause can follow.
    return QStringLiteral(
        "SELECT t.[DH] AS [DH], i.[XM] AS [XM], t.[SKDH] AS [SKDH], t.[SKXM] AS [SKXM], t.[税率] AS [税率], "
        "i.[对应科目] AS [对应科目], i.[应税科目] AS [应税科目], s.[科目名称] AS [科目名称] "
        "FROM [税控盘收费项目设置] t "
        "LEFT JOIN [财务科目] s ON t.[应税科目] = s.[科目代号] "
        "INNER JOIN [SetupSFXM] i ON t.[DH] = i.[DH] ");
}

ParkingTaxItem parkingItemOf(const db::Row& r)
{
    // A Null rate gives empty text; any other rate gives its value's text.
    const QVariant rate = r.value(QStringLiteral("税率"));
    return ParkingTaxItem{r.text(QStringLiteral("DH")),    r.text(QStringLiteral("XM")),
                          r.text(QStringLiteral("SKDH")),  r.text(QStringLiteral("SKXM")),
                          rate.isNull() ? QString() : rate.toString(),
                          r.text(QStringLiteral("对应科目")), r.text(QStringLiteral("应税科目"))};
}

} // namespace

QList<ParkingTaxItem> TaxItemRecords::parkingItemsOf(const QString& officeCode)
{
    // 停车收费 is bound as a value. Rows are ordered as in ofOffice, by code length, then code, then
    // ID.
    return db::readAll(parkingItemsSelect()
                           + QStringLiteral("WHERE t.[管理处] = ? AND i.[收费类别] = ? "
                                            "ORDER BY LEN(t.[DH]), t.[DH], t.[ID]"),
                       {officeCode, QStringLiteral("停车收费")}, parkingItemOf);
}

std::optional<ParkingTaxItem> TaxItemRecords::parkingItem(const QString& officeCode, const QString& chargeCode)
{
    // No class filter here, and only the first row is taken, by ID the earliest added when an
    // office holds two rows for the item.
    db::Rows rows = db::select(parkingItemsSelect() + QStringLiteral("WHERE t.[管理处] = ? AND t.[DH] = ? ORDER BY t.[ID]"),
                               {officeCode, chargeCode});
    if (!rows.next())
        return std::nullopt;
    return parkingItemOf(rows.row());
}

void TaxItemRecords::reconnect()
{
    db::Connection::reopen();
}

} // namespace invoicing
