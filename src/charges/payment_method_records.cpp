/*
 * Reads and writes the payment-method table through one column map, kMethods, which binds each
 * column to a PaymentMethod member and marks the name insert-only. Insert and update both build
 * the record with stored, so a method without a fee carries Null rate and subject. Insert checks
 * for a same-named method inside its own transaction. Update and remove hand the record as read to
 * the table, which compares it with what is stored.
 */
#include "charges/payment_method_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace charges {

QString PaymentMethodRecords::table()
{
    return QStringLiteral("收款方式列表");
}


namespace {

const QString kName = QStringLiteral("收款方式");

const db::Table<PaymentMethod> kMethods{PaymentMethodRecords::table(),
                                        {
                                            db::identity(QStringLiteral("ID"), &PaymentMethod::id),
                                            db::column(kName, &PaymentMethod::name).insertOnly(),
                                            db::column(QStringLiteral("手续费"), &PaymentMethod::fee),
                                            db::column(QStringLiteral("费率"), &PaymentMethod::rate),
                                            db::column(QStringLiteral("对应科目"), &PaymentMethod::subject),
                                            db::column(QStringLiteral("备注"), &PaymentMethod::remark),
                                        }};

// Without a fee the rate and subject are stored as Null.
PaymentMethod stored(const PaymentMethodEdit& m, const QVariant& remark)
{
    PaymentMethod p;
    p.name = m.name;
    p.fee = m.fee;
    // Example: an edit with fee false and rate 0.5 stores rate Null; with fee true it stores 0.5.
    p.rate = m.fee ? m.rate : QVariant();
    p.subject = m.fee ? QVariant(m.subject) : QVariant();
    p.remark = remark;
    return p;
}

} // namespace

QList<PaymentMethod> PaymentMethodRecords::list()
{
    return kMethods.read(kMethods.select() + QStringLiteral(" ORDER BY [ID]"));
}

PaymentMethod PaymentMethodRecords::insert(const PaymentMethodEdit& m)
{
    // Only an add turns an empty remark into Null; update passes the remark as it is, so an empty
    // one is stored as ''.
    PaymentMethod p = stored(m, db::nullIfEmpty(m.remark));
    db::guardedTransaction([&] {
        // The check and the insert run in one transaction, and the name must match exactly to
        // count as a duplicate.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [收款方式列表] WHERE [收款方式] = ?"), {m.name}))
            throw db::DuplicateKey(kName);
        p = kMethods.insert(p);
    });
    return p;
}

PaymentMethod PaymentMethodRecords::update(const PaymentMethodEdit& m, const PaymentMethod& asRead)
{
    // The edit's name is dropped below: the row keeps the name it was read with and is found by
    // the id read.
    PaymentMethod p = stored(m, m.remark);
    p.id = asRead.id;
    // The name is never rewritten.
    p.name = asRead.name;
    kMethods.update(p, asRead);
    return p;
}

void PaymentMethodRecords::remove(const PaymentMethod& asRead)
{
    kMethods.remove(asRead);
}

} // namespace charges
