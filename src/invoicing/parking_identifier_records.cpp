/*
 * Stores the parking interface identifier of each invoicing department in 接口标识 and looks up the
 * names shown beside it. A read takes a department's first row by ID. insert checks, in one
 * transaction, that the department has no identifier yet and that the code is unused; update keeps
 * the ID, department and code from the row as read. Both writes go through stamped, which fills in
 * the set date, the authorised flag, and the grant and revoke histories from the operator's stamp.
 */
#include "invoicing/parking_identifier_records.h"

#include "charges/charge_item_records.h"
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "offices/office_records.h"
#include "subjects/subject_records.h"

namespace invoicing {

namespace {

QString tableName()
{
    return QStringLiteral("接口标识");
}

// This is also the column named by DuplicateKey when an insert repeats a code.
const QString kCode = QStringLiteral("标识");

using P = ParkingIdentifier;
const db::Table<P> kIdentifiers{tableName(),
                                {
                                    db::identity(QStringLiteral("ID"), &P::id),
                                    db::column(QStringLiteral("开票部门"), &P::department).insertOnly(),
                                    db::column(kCode, &P::code).insertOnly(),
                                    db::column(QStringLiteral("标识说明"), &P::description),
                                    db::column(QStringLiteral("商品名称"), &P::goodsName),
                                    db::column(QStringLiteral("商品编号"), &P::goodsCode),
                                    db::column(QStringLiteral("税率"), &P::rate),
                                    db::column(QStringLiteral("收费项目"), &P::chargeItem),
                                    db::column(QStringLiteral("科目编号"), &P::subject),
                                    db::column(QStringLiteral("对应税收科目"), &P::taxSubject),
                                    db::column(QStringLiteral("收款方信息"), &P::payee),
                                    db::column(QStringLiteral("备注"), &P::remark).emptyAsNull(),
                                    db::column(QStringLiteral("设置日期"), &P::setAt),
                                    db::column(QStringLiteral("授权"), &P::authorised),
                                    // A history is kept as read (Null or ''): only a stamp changes it.
                                    db::column(QStringLiteral("授权信息"), &P::granted),
                                    db::column(QStringLiteral("取消授权信息"), &P::revoked),
                                }};

// An empty text stored as '', never Null: the suite's other programs read
// an empty code of this table as ''. Only 备注 is Null when empty.
QString emptyText(const QString& text)
{
    // A null text and an empty one both come out as the same non-null empty text.
    return text.isNull() ? QStringLiteral("") : text;
}

// The edit as a save writes it: stamped, with the history of the choice grown.
P stamped(P now, const AuthorisationHistories& asRead, bool authorise, const shell::Stamp& stamp)
{
    // 备注 is left out here because its column stores an empty text as Null.
    for (QString* text : {&now.description, &now.goodsName, &now.goodsCode, &now.rate, &now.chargeItem, &now.subject,
                          &now.taxSubject, &now.payee})
        *text = emptyText(*text);
    now.setAt = stamp.at;
    now.authorised = authorise ? 1 : 0;
    // afterSave works out the grant and revoke histories after this save, from those read and a
    // stamp of the operator code and save time.
    const AuthorisationHistories h = afterSave(asRead, authorise, authorisationStamp(stamp.operatorCode, stamp.at));
    now.granted = h.granted;
    now.revoked = h.revoked;
    return now;
}

} // namespace

QString ParkingIdentifierRecords::table()
{
    return tableName();
}

std::optional<ParkingOffice> ParkingIdentifierRecords::officeOf(const QString& departmentCode)
{
    const std::optional<offices::Office> office = offices::OfficeRecords::ofDepartment(departmentCode);
    if (!office)
        return std::nullopt;
    // The payee text defaults from the office's bank, account and address.
    return ParkingOffice{office->code, office->name.toString(),
                         payeeDefault(office->bank, office->account, office->address)};
}

std::optional<ParkingIdentifier> ParkingIdentifierRecords::ofDepartment(const QString& departmentCode)
{
    // The department code is bound as a parameter, not spliced into the statement.
    const QList<P> rows = kIdentifiers.read(kIdentifiers.select()
                                                + QStringLiteral(" WHERE [开票部门] = ? ORDER BY [ID]"),
                                            {departmentCode});
    if (rows.isEmpty())
        return std::nullopt;
    // When one department has several rows, the one with the lowest ID is shown and edited.
    return rows.first();
}

std::optional<QString> ParkingIdentifierRecords::chargeItemName(const QString& code)
{
    // An empty code is not looked up and gives no name.
    if (code.isEmpty())
        return std::nullopt;
    return charges::ChargeItemRecords::nameOf(code);
}

std::optional<QString> ParkingIdentifierRecords::subjectName(const QString& code)
{
    if (code.isEmpty())
        return std::nullopt;
    return subjects::SubjectRecords::findName(code);
}

ParkingIdentifier ParkingIdentifierRecords::insert(const ParkingIdentifier& edit, bool authorise,
                                                   const shell::Stamp& stamp)
{
    P stored;
    db::guardedTransaction([&] {
        // The department was shown without one: another user's identifier
        // given to it meanwhile is shown, never joined by a second.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [接口标识] WHERE [开票部门] = ?"), {edit.department}))
            throw db::StaleRecord();
        // Codes are unique across all departments, so a repeated code is refused before the
        // insert.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [接口标识] WHERE [标识] = ?"), {edit.code}))
            throw db::DuplicateKey(kCode);
        // A new row has no history to grow, so the histories passed in are empty.
        stored = kIdentifiers.insert(stamped(edit, {}, authorise, stamp));
    });
    return stored;
}

ParkingIdentifier ParkingIdentifierRecords::update(const ParkingIdentifier& edit, const ParkingIdentifier& asRead,
                                                   bool authorise, const shell::Stamp& stamp)
{
    // The ID, department and code are put back from the row as read, so an edit can neither move
    // the identifier to another department nor change its code.
    P now = stamped(edit, asRead.histories(), authorise, stamp);
    now.id = asRead.id;
    now.department = asRead.department;
    now.code = asRead.code;
    kIdentifiers.update(now, asRead);
    return now;
}

void ParkingIdentifierRecords::remove(const ParkingIdentifier& asRead)
{
    kIdentifiers.remove(asRead);
}

} // namespace invoicing
