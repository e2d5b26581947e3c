/*
 * Maps bill types to the 票据类型 table through one column list, kBillTypes, which reads the list and
 * does the insert, guarded update and delete by ID. Each save first turns a BillTypeEdit into a
 * row with stored(). Update then takes the ID and code from the row as read, so the insert-only
 * code column is never rewritten.
 */
#include "charges/bill_type_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace charges {

QString BillTypeRecords::table()
{
    return QStringLiteral("票据类型");
}


namespace {

// The code column's name is shared by its column entry and by the DuplicateKey thrown for a code
// already taken.
const QString kCode = QStringLiteral("票据类型代号");

const db::Table<BillType> kBillTypes{BillTypeRecords::table(),
                                     {
                                         db::identity(QStringLiteral("ID"), &BillType::id),
                                         db::column(kCode, &BillType::code).insertOnly(),
                                         db::column(QStringLiteral("票据类型"), &BillType::name),
                                         db::column(QStringLiteral("定额"), &BillType::fixed),
                                         db::column(QStringLiteral("面值"), &BillType::faceValue),
                                         db::column(QStringLiteral("份数"), &BillType::copies),
                                         db::column(QStringLiteral("最大额"), &BillType::maxAmount),
                                         db::column(QStringLiteral("说明"), &BillType::purpose),
                                         db::column(QStringLiteral("类别"), &BillType::kind),
                                         db::column(QStringLiteral("行数"), &BillType::lines),
                                         db::column(QStringLiteral("无票据编号"), &BillType::noNumbers),
                                     }};

// Numbers left empty are written as 0, not Null. The code copied here is kept only by insert.
BillType stored(const BillTypeEdit& t)
{
    BillType b;
    b.code = t.code;
    b.name = t.name;
    b.fixed = t.fixed;
    b.faceValue = t.faceValue.value_or(0);
    b.copies = t.copies.value_or(0);
    b.maxAmount = t.maxAmount.value_or(0);
    b.purpose = db::nullIfEmpty(t.purpose);
    b.kind = t.kind;
    b.lines = t.lines.value_or(0);
    b.noNumbers = t.noNumbers;
    return b;
}

} // namespace

QList<BillType> BillTypeRecords::list()
{
    // Ties between equal codes are ordered by ID, so the order is the same on every read.
    return kBillTypes.read(kBillTypes.select() + QStringLiteral(" ORDER BY [票据类型代号], [ID]"));
}

BillType BillTypeRecords::insert(const BillTypeEdit& t)
{
    BillType b;
    // The code is looked up inside the insert's own transaction, and a code already stored throws
    // before any row is written.
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [票据类型] WHERE [票据类型代号] = ?"), {t.code}))
            throw db::DuplicateKey(kCode);
        b = kBillTypes.insert(stored(t));
    });
    return b;
}

BillType BillTypeRecords::update(const BillTypeEdit& t, const BillType& asRead)
{
    BillType b = stored(t);
    // The row is addressed by the ID it was read with, and its code stays as read whatever the
    // edit holds.
    b.id = asRead.id;
    b.code = asRead.code;
    kBillTypes.update(b, asRead);
    return b;
}

void BillTypeRecords::remove(const BillType& asRead)
{
    kBillTypes.remove(asRead);
}

} // namespace charges
