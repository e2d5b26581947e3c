#include "invoicing/export_numbering_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "invoicing/export_numbering_rules.h"

namespace invoicing {

std::optional<ExportNumbering> ExportNumberingRecords::of(const QString& officeCode)
{
    db::Rows rows = db::select(QStringLiteral("SELECT [编号字], [起始编号] FROM [设置管理处] WHERE [GYD_DH] = ?"),
                               {officeCode});
    if (!rows.next())
        return std::nullopt;
    return ExportNumbering{rows.row().value(QStringLiteral("编号字")), rows.row().value(QStringLiteral("起始编号"))};
}

ExportNumberingRecords::Outcome ExportNumberingRecords::save(const QString& officeCode, const ExportNumbering& typed)
{
    const qint64 prefix = typed.prefix.toLongLong();
    const qint64 start = typed.start.toLongLong();
    Outcome out;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [GYD_DH] FROM [设置管理处] WHERE [GYD_DH] <> ? AND [编号字] = ?"),
                       {officeCode, prefix})) {
            out.saved = Saved::PrefixTaken;
            return;
        }
        const std::optional<ExportNumbering> stored = of(officeCode);
        if (!stored)
            throw db::StaleRecord();
        if (!startAllowed(stored->prefix, stored->start, prefix, start)) {
            out.saved = Saved::StartTooLow;
            out.lowest = lowestStart(stored->start);
            return;
        }
        db::execute(QStringLiteral("UPDATE [设置管理处] SET [编号字] = ?, [起始编号] = ? WHERE [GYD_DH] = ?"),
                    {prefix, start, officeCode});
    });
    return out;
}

} // namespace invoicing
