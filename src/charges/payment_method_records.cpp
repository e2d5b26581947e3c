#include "charges/payment_method_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace charges {

const QString PaymentMethodRecords::kTable = QStringLiteral("收款方式列表");

namespace {

const QString kName = QStringLiteral("收款方式");

db::AsRead asReadOf(const PaymentMethod& m)
{
    db::AsRead a;
    a.value(kName, m.name)
        .flag(QStringLiteral("手续费"), m.fee)
        .value(QStringLiteral("费率"), m.rate)
        .value(QStringLiteral("对应科目"), m.subject)
        .value(QStringLiteral("备注"), m.remark);
    return a;
}

QVariant feeValue(const PaymentMethodEdit& m, const QVariant& value)
{
    return m.fee ? value : QVariant();
}

} // namespace

QList<PaymentMethod> PaymentMethodRecords::list()
{
    return db::readAll(
        QStringLiteral("SELECT [ID], [收款方式], [手续费], [费率], [对应科目], [备注] FROM [收款方式列表] "
                       "ORDER BY [ID]"),
        {}, [](const db::Row& r) {
            PaymentMethod m;
            m.id = r.integer(QStringLiteral("ID"));
            m.name = r.text(kName);
            m.fee = r.boolean(QStringLiteral("手续费"));
            m.rate = r.value(QStringLiteral("费率"));
            m.subject = r.value(QStringLiteral("对应科目"));
            m.remark = r.value(QStringLiteral("备注"));
            return m;
        });
}

qint64 PaymentMethodRecords::insert(const PaymentMethodEdit& m)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [收款方式列表] WHERE [收款方式] = ?"), {m.name}))
            throw db::DuplicateKey(kName);
        id = db::insert(kTable,
                        {kName, QStringLiteral("手续费"), QStringLiteral("费率"), QStringLiteral("对应科目"),
                         QStringLiteral("备注")},
                        {m.name, m.fee ? 1 : 0, feeValue(m, m.rate), feeValue(m, m.subject),
                         db::nullIfEmpty(m.remark)});
    });
    return id;
}

void PaymentMethodRecords::update(const PaymentMethodEdit& m, const PaymentMethod& asRead)
{
    db::updateAsRead(kTable,
                     {QStringLiteral("手续费"), QStringLiteral("费率"), QStringLiteral("对应科目"),
                      QStringLiteral("备注")},
                     {m.fee ? 1 : 0, feeValue(m, m.rate), feeValue(m, m.subject), m.remark},
                     QStringLiteral("[ID] = ?"), {asRead.id}, asReadOf(asRead));
}

void PaymentMethodRecords::remove(const PaymentMethod& asRead)
{
    db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id}, asReadOf(asRead));
}

} // namespace charges
