/*
 * Reads and saves an office's export numbering through OfficeRecords. save runs its checks and its
 * write in one guarded transaction, so each check sees the stored state the write replaces.
 */
#include "invoicing/export_numbering_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "invoicing/export_numbering_rules.h"
#include "offices/office_records.h"

namespace invoicing {

std::optional<ExportNumbering> ExportNumberingRecords::of(const QString& officeCode)
{
    const std::optional<offices::Office> office = offices::OfficeRecords::findByCode(officeCode);
    if (!office)
        return std::nullopt;
    return ExportNumbering{office->exportPrefix, office->exportStart};
}

ExportNumberingRecords::Outcome ExportNumberingRecords::save(const QString& officeCode, const ExportNumbering& asRead,
                                                             const ExportNumbering& typed)
{
    const qint64 prefix = typed.prefix.toLongLong();
    const qint64 start = typed.start.toLongLong();
    Outcome out;
    db::guardedTransaction([&] {
        // The refusals below judge the numbering the user saw.
        offices::OfficeRecords::requireExportNumbering(officeCode, asRead.prefix, asRead.start);
        // A taken prefix returns PrefixTaken before the write, leaving the office unchanged.
        if (offices::OfficeRecords::exportPrefixTaken(officeCode, prefix)) {
            out.saved = Saved::PrefixTaken;
            return;
        }
        if (!startAllowed(asRead.prefix, asRead.start, prefix, start)) {
            out.saved = Saved::StartTooLow;
            // The lowest start is the start read, or 1 when it was Null. For example, read prefix
            // 12 with start 500 and typed 12 with 499 gives StartTooLow with lowest 500.
            out.lowest = lowestStart(asRead.start);
            return;
        }
        offices::OfficeRecords::setExportNumbering(officeCode, asRead.prefix, asRead.start, prefix, start);
    });
    return out;
}

} // namespace invoicing
