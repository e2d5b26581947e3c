/*
 * Reads the department-to-terminal table through a column map marked unguarded, and never writes
 * to it. listInto appends every row ordered by department name, then ID. It strips CR LF pairs
 * from the bank and address texts of the appended rows only.
 */
#include "invoicing/invoice_terminal_records.h"

#include "db/table.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("开票部门对应开票终端设置");
}

using T = InvoiceTerminal;
const db::Table<T> kTerminals{tableName(),
                              {
                                  db::identity(QStringLiteral("ID"), &T::id),
                                  db::column(QStringLiteral("部门代号"), &T::departmentCode),
                                  db::column(QStringLiteral("部门名称"), &T::departmentName),
                                  db::column(QStringLiteral("开票终端代码"), &T::paperTerminal),
                                  db::column(QStringLiteral("电票终端代码"), &T::eTerminal),
                                  db::column(QStringLiteral("百望云机构代码"), &T::orgCode),
                                  db::column(QStringLiteral("百望云机构名称"), &T::orgName),
                                  db::column(QStringLiteral("开户银行及账号"), &T::bankAccount),
                                  db::column(QStringLiteral("营业地址及电话"), &T::addressPhone),
                              },
                              db::Unguarded{QStringLiteral("written by the suite's invoicing programs only")}};

// Only CR LF pairs are removed: "Bank\r\nNo. 1" becomes "BankNo. 1", while a lone CR or LF stays.
void withoutLineBreaks(QList<T>& rows, qsizetype from)
{
    for (qsizetype i = from; i < rows.size(); ++i) {
        rows[i].bankAccount.remove(QStringLiteral("\r\n"));
        rows[i].addressPhone.remove(QStringLiteral("\r\n"));
    }
}

} // namespace

QString InvoiceTerminalRecords::table()
{
    return tableName();
}

void InvoiceTerminalRecords::listInto(QList<InvoiceTerminal>& into)
{
    // Rows already in `into` before the call are left untouched; only those from this index on are
    // cleaned.
    const qsizetype from = into.size();
    try {
        kTerminals.readInto(into, kTerminals.select() + QStringLiteral(" ORDER BY [部门名称], [ID]"));
    } catch (...) {
        withoutLineBreaks(into, from);
        throw;
    }
    withoutLineBreaks(into, from);
}

} // namespace invoicing
