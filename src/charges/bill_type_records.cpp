#include "charges/bill_type_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace charges {

const QString BillTypeRecords::kTable = QStringLiteral("票据类型");

namespace {

const QString kCode = QStringLiteral("票据类型代号");

const QStringList kWritten{QStringLiteral("票据类型"), QStringLiteral("定额"), QStringLiteral("面值"),
                           QStringLiteral("份数"), QStringLiteral("最大额"), QStringLiteral("说明"),
                           QStringLiteral("类别"), QStringLiteral("行数"), QStringLiteral("无票据编号")};

QVariantList valuesOf(const BillTypeEdit& t)
{
    return {t.name, t.fixed ? 1 : 0, t.faceValue, t.copies, t.maxAmount, db::nullIfEmpty(t.purpose),
            t.kind, t.lines, t.noNumbers ? 1 : 0};
}

BillType stored(const BillTypeEdit& t, qint64 id)
{
    BillType b;
    b.id = id;
    b.code = t.code;
    b.name = t.name;
    b.fixed = t.fixed;
    b.faceValue = t.faceValue;
    b.copies = t.copies;
    b.maxAmount = t.maxAmount;
    b.purpose = db::nullIfEmpty(t.purpose);
    b.kind = t.kind;
    b.lines = t.lines;
    b.noNumbers = t.noNumbers;
    return b;
}

db::AsRead asReadOf(const BillType& b)
{
    db::AsRead a;
    a.value(kCode, b.code)
        .value(QStringLiteral("票据类型"), b.name)
        .flag(QStringLiteral("定额"), b.fixed)
        .value(QStringLiteral("面值"), b.faceValue)
        .value(QStringLiteral("份数"), b.copies)
        .value(QStringLiteral("最大额"), b.maxAmount)
        .value(QStringLiteral("说明"), b.purpose)
        .value(QStringLiteral("类别"), b.kind)
        .value(QStringLiteral("行数"), b.lines)
        .flag(QStringLiteral("无票据编号"), b.noNumbers);
    return a;
}

} // namespace

QList<BillType> BillTypeRecords::list()
{
    return db::readAll(
        QStringLiteral("SELECT [ID], [票据类型代号], [票据类型], [定额], [面值], [份数], [最大额], [说明], [类别], "
                       "[行数], [无票据编号] FROM [票据类型] ORDER BY [票据类型代号], [ID]"),
        {}, [](const db::Row& r) {
            BillType b;
            b.id = r.integer(QStringLiteral("ID"));
            b.code = r.text(kCode);
            b.name = r.text(QStringLiteral("票据类型"));
            b.fixed = r.boolean(QStringLiteral("定额"));
            b.faceValue = r.value(QStringLiteral("面值"));
            b.copies = r.value(QStringLiteral("份数"));
            b.maxAmount = r.value(QStringLiteral("最大额"));
            b.purpose = r.value(QStringLiteral("说明"));
            b.kind = r.value(QStringLiteral("类别"));
            b.lines = r.value(QStringLiteral("行数"));
            b.noNumbers = r.boolean(QStringLiteral("无票据编号"));
            return b;
        });
}

BillType BillTypeRecords::insert(const BillTypeEdit& t)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [票据类型] WHERE [票据类型代号] = ?"), {t.code}))
            throw db::DuplicateKey(kCode);
        id = db::insert(kTable, QStringList{kCode} + kWritten, QVariantList{t.code} + valuesOf(t));
    });
    return stored(t, id);
}

BillType BillTypeRecords::update(const BillTypeEdit& t, const BillType& asRead)
{
    db::updateAsRead(kTable, kWritten, valuesOf(t), QStringLiteral("[ID] = ?"), {asRead.id}, asReadOf(asRead));
    BillType b = stored(t, asRead.id);
    b.code = asRead.code;
    return b;
}

void BillTypeRecords::remove(const BillType& asRead)
{
    db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id}, asReadOf(asRead));
}

} // namespace charges
