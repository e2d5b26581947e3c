/*
 * Reads and writes offices (设置管理处) and their property-editing lock rows (房产信息编辑设定) through two
 * column maps, kOffices and kLocks. An office's own saves stamp it with the stamp's date, operator
 * and time, and then read the row back so that the joined department name is filled in. An insert
 * checks that the code is unused inside its transaction. Export numbering is written apart from
 * those saves, only once the row is found to hold the prefix and start as read. A lock row is
 * either updated as read or inserted once no row for the office has appeared meanwhile.
 */
#include "offices/office_records.h"

#include "db/connection.h"
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "offices/office_rules.h"

#include <QRegularExpression>

#include <cmath>

namespace offices {

QString OfficeRecords::table()
{
    return QStringLiteral("设置管理处");
}

QString OfficeRecords::lockTable()
{
    return QStringLiteral("房产信息编辑设定");
}


namespace {

const QString kCode = QStringLiteral("GYD_DH");
const QString kInterfaceCalls = QStringLiteral("接口调用");
const QString kExportPrefix = QStringLiteral("编号字");
const QString kExportStart = QStringLiteral("起始编号");

// The department's name as the list and the box show it: any row of the
// trimmed code, ended ones too; of several rows of one code, one chosen the
// same way every time.
const QString kDepartmentName = QStringLiteral(
    "(SELECT MIN(d.[职能部门名称]) FROM [职能部门new] d"
    " WHERE d.[职能部门编号] = LTRIM(RTRIM([设置管理处].[对应部门代号])))");

// The code is written only by an insert, so an update never changes it. 接口调用 is left out of both,
// and only setInterfaceCalls writes it, by naming the column. The joined columns are only read.
const db::Table<Office> kOffices{OfficeRecords::table(),
                                 {
                                     db::identity(QStringLiteral("GYD_ID"), &Office::id),
                                     db::column(kCode, &Office::code).insertOnly(),
                                     db::column(QStringLiteral("GYD_Name"), &Office::name),
                                     db::column(QStringLiteral("GYD_Name_eng"), &Office::nameEnglish),
                                     db::column(QStringLiteral("GYD_fzrName"), &Office::head),
                                     db::column(QStringLiteral("GYD_tel"), &Office::phone),
                                     db::column(QStringLiteral("GYD_wxtel"), &Office::repairPhone),
                                     db::column(QStringLiteral("对应部门代号"), &Office::departmentCode),
                                     db::column(QStringLiteral("传真"), &Office::fax),
                                     db::column(QStringLiteral("联系电话1"), &Office::contact1),
                                     db::column(QStringLiteral("联系电话2"), &Office::contact2),
                                     db::column(QStringLiteral("管理处基本情况"), &Office::description),
                                     db::column(QStringLiteral("办公地址"), &Office::address),
                                     db::column(QStringLiteral("办公地址_eng"), &Office::addressEnglish),
                                     db::column(QStringLiteral("结帐差额基数"), &Office::settlementBase),
                                     db::column(QStringLiteral("单位名称"), &Office::accountHolder),
                                     db::column(QStringLiteral("开户银行"), &Office::bank),
                                     db::column(QStringLiteral("银行账号"), &Office::account),
                                     db::column(QStringLiteral("不动产地址"), &Office::estateAddress),
                                     db::column(QStringLiteral("不动产详细地址"), &Office::estateDetail),
                                     db::column(QStringLiteral("商用物业"), &Office::projectType),
                                     db::column(kInterfaceCalls, &Office::interfaceCalls).neverWritten(),
                                     db::column(QStringLiteral("开始日期"), &Office::startDate),
                                     db::column(QStringLiteral("终止日期"), &Office::endDate),
                                     db::column(QStringLiteral("czydh"), &Office::operatorCode),
                                     db::column(QStringLiteral("Updatedate"), &Office::updated).dateText(),
                                     db::joined(QStringLiteral("对应部门名称"), &Office::departmentName,
                                                kDepartmentName),
                                     // The export numbering: neither written nor checked by the
                                     // office's own saves, which do not show it.
                                     db::joined(kExportPrefix, &Office::exportPrefix),
                                     db::joined(kExportStart, &Office::exportStart),
                                 }};

// Office, date and setter are written only by an insert, so an update changes only the lock flag,
// the operator and the time.
const db::Table<PropertyLock> kLocks{OfficeRecords::lockTable(),
                                     {
                                         db::identity(QStringLiteral("ID"), &PropertyLock::id),
                                         db::column(QStringLiteral("管理处"), &PropertyLock::office).insertOnly(),
                                         db::column(QStringLiteral("锁定"), &PropertyLock::locked),
                                         db::column(QStringLiteral("日期"), &PropertyLock::date).insertOnly(),
                                         db::column(QStringLiteral("设置人"), &PropertyLock::setter).insertOnly(),
                                         db::column(QStringLiteral("CzyDH"), &PropertyLock::operatorCode),
                                         db::column(QStringLiteral("UpdateDate"), &PropertyLock::updated),
                                     }};

// The time to the second, as both engines keep it; kept as text, since the
// list reads the stamp of every office and a parsed time costs more than
// the rest of the row.
QString stampTime(const QDateTime& at)
{
    // The milliseconds are dropped first: 12:00:05.750 becomes 12:00:05 before it turns into text.
    return db::dateTimeValue(at.addMSecs(-at.time().msec())).toString();
}

void stamp(Office& o, const shell::Stamp& stamp)
{
    // Every save restarts the office: its start date becomes the stamp's date and its end date is
    // cleared, which keeps it among the rows listInto reads (终止日期 Null).
    o.startDate = plainDateText(stamp.at.date());
    o.endDate = QDate();
    o.operatorCode = stamp.operatorCode;
    o.updated = stampTime(stamp.at);
}

// The lock row just written, as the engine keeps it: the row the next
// click checks. A value bound is not always the value read back (an empty
// name is stored as Null).
PropertyLock storedLock(const PropertyLock& written)
{
    // When the row can't be read back, the record as written is returned.
    return kLocks.readOne(kLocks.select() + QStringLiteral(" WHERE [ID] = ?"), {written.id}).value_or(written);
}

} // namespace

// With no bank stored, both boxes are empty. A bank without a blank is shown whole, with 银行账号 as
// the account. With blanks, "X 123" gives "X" and "123", and 银行账号 is passed over.
std::pair<QString, QString> bankBoxes(const Office& office)
{
    if (office.bank.isNull())
        return {};
    const QString bank = office.bank.toString();
    if (!bank.contains(QLatin1Char(' ')))
        return {bank, office.account.toString()};
    const QStringList parts = bank.split(QLatin1Char(' '));
    return {parts.value(0), parts.value(1)};
}

// Code 03 with name 财务部 gives "03 财务部". A Null code gives an empty box, whatever the name.
QString departmentBoxText(const Office& office)
{
    if (office.departmentCode.isNull())
        return {};
    return office.departmentCode.toString() + QLatin1Char(' ') + office.departmentName;
}

std::pair<QVariant, QVariant> bankColumns(const QString& bankBox, const QString& accountBox, bool adding)
{
    const auto asTypedOrNull = [](const QString& box) { return box.isEmpty() ? QVariant() : QVariant(box); };
    // An empty box is stored as Null in both cases.
    if (adding) {
        // A blank in 开户银行 marks the bank and account kept together; a
        // bank name typed with blanks loses them, as a change would take
        // them, rather than come back split.
        const QString bank = bankBox.contains(QLatin1Char(' ')) ? withoutBlanksAndLineBreaks(bankBox) : bankBox;
        return {asTypedOrNull(bank), asTypedOrNull(accountBox)};
    }
    // A change puts both boxes into 开户银行 through bankAccountText (Null only when both are empty),
    // and the account, without blanks or line breaks, into 银行账号.
    const QString account = withoutBlanksAndLineBreaks(accountBox);
    return {bankBox.isEmpty() && accountBox.isEmpty() ? QVariant() : QVariant(bankAccountText(bankBox, accountBox)),
            account.isEmpty() ? QVariant() : QVariant(account)};
}

// ---- Offices ----------------------------------------------------------------

void OfficeRecords::listInto(QList<Office>& into)
{
    // Ended offices are left out. Codes are compared as text, so "10" comes before "9".
    kOffices.readInto(into, kOffices.select() + QStringLiteral(" WHERE [终止日期] IS NULL ORDER BY [GYD_DH]"));
}

std::optional<Office> OfficeRecords::find(qint64 id)
{
    return kOffices.readOne(kOffices.select() + QStringLiteral(" WHERE [GYD_ID] = ?"), {id});
}

QList<OfficeName> OfficeRecords::everyOffice()
{
    // Ended offices are included. Shorter codes come first, so "2", "10" and "9" list as "2", "9",
    // "10".
    return db::readAll(QStringLiteral("SELECT [GYD_DH], [GYD_Name] FROM [设置管理处] ORDER BY LEN([GYD_DH]), [GYD_DH]"),
                       {}, [](const db::Row& r) {
                           return OfficeName{r.text(QStringLiteral("GYD_DH")), r.text(QStringLiteral("GYD_Name"))};
                       });
}

std::optional<Office> OfficeRecords::ofDepartment(const QString& departmentCode)
{
    // The code is matched exactly, not trimmed as in kDepartmentName. Of several offices of one
    // department, the one with the highest ID is returned.
    const QList<Office> found = kOffices.read(
        kOffices.select() + QStringLiteral(" WHERE [对应部门代号] = ? ORDER BY [GYD_ID] DESC"), {departmentCode});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

Office OfficeRecords::insert(const Office& office, const shell::Stamp& stamp)
{
    Office o = office;
    offices::stamp(o, stamp);
    // A new office starts with interface calls off, whatever the record passed holds.
    o.interfaceCalls = false;
    db::guardedTransaction([&] {
        // The check and the insert share one transaction, so no other row with the code can appear
        // between them.
        if (db::exists(QStringLiteral("SELECT [GYD_ID] FROM [设置管理处] WHERE [GYD_DH] = ?"), {o.code}))
            throw db::DuplicateKey(kCode);
        o = kOffices.insert(o);
    });
    // The stored row as the list shows it, its department's name included.
    return find(o.id).value_or(o);
}

Office OfficeRecords::update(const Office& edited, const Office& asRead, const shell::Stamp& stamp)
{
    // ID, code and the interface flag come from the row as read, so edits to them in `edited` are
    // ignored.
    Office o = edited;
    o.id = asRead.id;
    o.code = asRead.code;
    o.interfaceCalls = asRead.interfaceCalls;
    offices::stamp(o, stamp);
    kOffices.update(o, asRead);
    return find(o.id).value_or(o);
}

void OfficeRecords::remove(const Office& asRead)
{
    kOffices.remove(asRead);
}

Office OfficeRecords::setInterfaceCalls(const Office& asRead, bool on)
{
    // Only 接口调用 is written, as 1 or 0. The record returned is asRead with the flag set, not read
    // again, so its stamp stays as read.
    kOffices.update(asRead, asRead, {{kInterfaceCalls, on ? 1 : 0}}, {kInterfaceCalls});
    Office o = asRead;
    o.interfaceCalls = on;
    return o;
}

std::optional<Office> OfficeRecords::findByCode(const QString& code)
{
    return kOffices.readOne(kOffices.select() + QStringLiteral(" WHERE [GYD_DH] = ?"), {code});
}

void OfficeRecords::requireExportNumbering(const QString& code, const QVariant& prefix, const QVariant& start)
{
    // Checks that the row with this code still holds the export prefix and start that were read.
    db::requireAsRead(kOffices.name(), QStringLiteral("[GYD_DH] = ?"), {code},
                      db::AsRead().value(kExportPrefix, prefix).value(kExportStart, start));
}

bool OfficeRecords::exportPrefixTaken(const QString& code, qint64 prefix)
{
    // True when an office with a different code already holds this prefix.
    return db::exists(QStringLiteral("SELECT [GYD_DH] FROM [设置管理处] WHERE [GYD_DH] <> ? AND [编号字] = ?"),
                      {code, prefix});
}

void OfficeRecords::setExportNumbering(const QString& code, const QVariant& prefixAsRead, const QVariant& startAsRead,
                                       qint64 prefix, qint64 start)
{
    // Checking, reading and writing happen in one transaction. The prefix's uniqueness is not
    // checked here: exportPrefixTaken answers that.
    db::guardedTransaction([&] {
        requireExportNumbering(code, prefixAsRead, startAsRead);
        const std::optional<Office> now = findByCode(code);
        if (!now)
            throw db::StaleRecord();
        // Checked above, in this transaction: by its key alone.
        kOffices.overwrite(*now, {{kExportPrefix, prefix}, {kExportStart, start}}, {kExportPrefix, kExportStart});
    });
}

void OfficeRecords::reconnect()
{
    // Reopens the shared database connection.
    db::Connection::reopen();
}

// ---- Lock rows --------------------------------------------------------------

std::optional<PropertyLock> OfficeRecords::lockOf(const QString& officeCode)
{
    // With several rows for one office, ORDER BY [ID] puts the lowest ID first.
    return kLocks.readOne(kLocks.select() + QStringLiteral(" WHERE [管理处] = ? ORDER BY [ID]"), {officeCode});
}

int OfficeRecords::lockState(const std::optional<PropertyLock>& lock)
{
    // 2 for no lock row, 1 for locked, 0 for unlocked.
    if (!lock)
        return 2;
    return db::toBool(lock->locked) ? 1 : 0;
}

PropertyLock OfficeRecords::setLock(const std::optional<PropertyLock>& asRead, const QString& officeCode,
                                    bool locked, const shell::Stamp& stamp)
{
    // The same regional time text serves both as the lock's date and as its update time.
    const QString time = regionalDateTimeText(stamp.at);
    // A row as read is updated: only the flag, the operator and the time change, and the row is
    // returned as stored.
    if (asRead) {
        PropertyLock l = *asRead;
        l.locked = locked ? 1 : 0;
        l.operatorCode = stamp.operatorCode;
        l.updated = time;
        kLocks.update(l, *asRead);
        return storedLock(l);
    }
    // With no row read, a new one is made, recording the stamp's operator name as the setter.
    PropertyLock l;
    l.office = officeCode;
    l.locked = locked ? 1 : 0;
    l.date = time;
    l.setter = stamp.operatorName;
    l.operatorCode = stamp.operatorCode;
    l.updated = time;
    db::guardedTransaction([&] {
        // Another user made the office's row since it was read.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [房产信息编辑设定] WHERE [管理处] = ?"), {officeCode}))
            throw db::StaleRecord();
        l = storedLock(kLocks.insert(l));
    });
    return l;
}

} // namespace offices
