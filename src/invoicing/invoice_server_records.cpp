/*
 * Reads and writes the single keyless row of the invoicing server and taxpayer table through one
 * column map. current returns the last row read. save inserts when nothing was read, or otherwise
 * updates the row that still matches the values read. Both happen inside a guarded transaction
 * that reports a concurrent change as db::StaleRecord.
 */
#include "invoicing/invoice_server_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("开票服务器及纳税人设置");
}

// No key column: the one row is named by the values read (the guard).
const db::Table<InvoiceServerSettings> kServer{
    tableName(),
    {
        db::column(QStringLiteral("开票服务器域名"), &InvoiceServerSettings::host),
        db::column(QStringLiteral("服务器端口号"), &InvoiceServerSettings::port),
        db::column(QStringLiteral("纳税人识别号"), &InvoiceServerSettings::taxpayerId),
        db::column(QStringLiteral("纳税人名称"), &InvoiceServerSettings::taxpayerName),
        db::column(QStringLiteral("纳税人地址电话"), &InvoiceServerSettings::addressPhone),
        db::column(QStringLiteral("纳税人银行账号"), &InvoiceServerSettings::bankAccount),
    }};

} // namespace

QString InvoiceServerRecords::table()
{
    return tableName();
}

std::optional<InvoiceServerSettings> InvoiceServerRecords::current()
{
    const QList<InvoiceServerSettings> rows = kServer.read(kServer.select());
    if (rows.isEmpty())
        return std::nullopt;
    // With several rows, the last one read is the one shown, so it is the one the form edits.
    return rows.last();
}

InvoiceServerSettings InvoiceServerRecords::save(const InvoiceServerSettings& edited,
                                                 const std::optional<InvoiceServerSettings>& asRead)
{
    db::guardedTransaction([&] {
        if (!asRead) {
            // A row that appeared after the empty read was added by another user; inserting now
            // would leave two rows.
            if (db::exists(kServer.select()))
                throw db::StaleRecord();
            kServer.insert(edited);
            return;
        }
        const QStringList columns = kServer.updated();
        QVariantList values;
        for (const QString& c : columns)
            values << kServer.value(edited, c);
        // The filter 1 = 1 names no row by key, so the as-read values alone pick the row to
        // change.
        db::updateAsRead(tableName(), columns, values, QStringLiteral("1 = 1"), {}, kServer.asRead(*asRead));
    });
    return edited;
}

} // namespace invoicing
