#include "charges/charge_item_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

#include <QSet>
#include <QStringList>

namespace charges {

namespace {

const QString kTable = QStringLiteral("SetupSFXM");

QString orderColumn(ItemOrder order)
{
    switch (order) {
    case ItemOrder::Name: return QStringLiteral("[XM]");
    case ItemOrder::Subject: return QStringLiteral("[对应科目]");
    case ItemOrder::Kind: return QStringLiteral("[收费类别]");
    case ItemOrder::BillKind: return QStringLiteral("[票据类型]");
    case ItemOrder::Code: break;
    }
    return QStringLiteral("[DH]");
}

ChargeItem itemOf(const db::Row& r)
{
    ChargeItem i;
    i.code = r.text(QStringLiteral("DH"));
    i.name = r.text(QStringLiteral("XM"));
    i.displayName = r.text(QStringLiteral("显示名称"));
    i.kind = r.text(QStringLiteral("收费类别"));
    i.subject = r.text(QStringLiteral("对应科目"));
    i.billKind = r.text(QStringLiteral("票据类型"));
    i.rate = r.isNull(QStringLiteral("税率")) ? QVariant() : QVariant(r.number(QStringLiteral("税率")));
    i.taxSubject = r.text(QStringLiteral("应税科目"));
    i.remark = r.text(QStringLiteral("bz"));
    i.deposit = r.boolean(QStringLiteral("押金"));
    return i;
}

// The columns a save writes, in the order the design assigns them.
void editColumns(const ChargeItemEdit& e, QStringList& columns, QVariantList& values)
{
    columns << QStringLiteral("XM") << QStringLiteral("bz") << QStringLiteral("对应科目")
            << QStringLiteral("显示名称");
    values << db::nullIfEmpty(e.name) << db::nullIfEmpty(e.remark) << db::nullIfEmpty(e.subject)
           << db::nullIfEmpty(e.displayName);
    if (e.kind) {
        columns << QStringLiteral("收费类别");
        values << *e.kind;
    }
    if (e.billKind) {
        columns << QStringLiteral("票据类型");
        values << *e.billKind;
    }
    columns << QStringLiteral("税率") << QStringLiteral("应税科目");
    values << e.rate << db::nullIfEmpty(e.taxSubject);
    if (e.markDeposit) {
        columns << QStringLiteral("押金");
        values << 1;
    }
}

// What the window read of the columns it writes.
db::AsRead asReadOf(const ChargeItem& r, bool depositWindow)
{
    db::AsRead a;
    a.text(QStringLiteral("XM"), r.name)
        .text(QStringLiteral("bz"), r.remark)
        .text(QStringLiteral("对应科目"), r.subject)
        .text(QStringLiteral("显示名称"), r.displayName)
        .text(QStringLiteral("收费类别"), r.kind)
        .text(QStringLiteral("票据类型"), r.billKind)
        .value(QStringLiteral("税率"), r.rate)
        .text(QStringLiteral("应税科目"), r.taxSubject);
    if (depositWindow)
        a.flag(QStringLiteral("押金"), r.deposit);
    return a;
}

bool allDigits(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Codes compare as the column does: case and trailing blanks ignored.
QString codeKey(const QString& code)
{
    QString k = code;
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k.toCaseFolded();
}

} // namespace

QList<ChargeItem> ChargeItemRecords::list(bool depositsOnly, ItemOrder order)
{
    const QString column = orderColumn(order);
    QString sql = QStringLiteral("SELECT * FROM SetupSFXM");
    if (depositsOnly)
        sql += QStringLiteral(" WHERE [押金] = 1");
    // Items of one class (or name...) keep the order of their codes.
    sql += QStringLiteral(" ORDER BY LEN(") + column + QStringLiteral("), ") + column;
    if (order != ItemOrder::Code)
        sql += QStringLiteral(", LEN([DH]), [DH]");
    return db::readAll(sql, {}, itemOf);
}

QString ChargeItemRecords::nextDepositCode(const QStringList& codes)
{
    QSet<QString> taken;
    qulonglong max = 0;
    for (const QString& c : codes) {
        taken.insert(codeKey(c));
        QString digits = c;
        while (digits.endsWith(QLatin1Char(' ')))
            digits.chop(1);
        // Codes hold at most a few characters; longer digit runs are no
        // proposal anyone could type back.
        if (allDigits(digits) && digits.size() <= 18)
            max = std::max(max, digits.toULongLong());
    }
    qulonglong next = max + 1;
    QString code = QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
    while (taken.contains(codeKey(code)))
        code = QStringLiteral("%1").arg(++next, 2, 10, QLatin1Char('0'));
    return code;
}

QString ChargeItemRecords::nextDepositCode()
{
    return nextDepositCode(db::readAll(QStringLiteral("SELECT DH FROM SetupSFXM"), {},
                                       [](const db::Row& r) { return r.text(QStringLiteral("DH")); }));
}

void ChargeItemRecords::insert(const ChargeItemEdit& item)
{
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT DH FROM SetupSFXM WHERE DH = ?"), {item.code}))
            throw db::DuplicateKey(QStringLiteral("DH"));
        QStringList columns{QStringLiteral("DH")};
        QVariantList values{item.code};
        editColumns(item, columns, values);
        db::insertPlain(kTable, columns, values);
    });
}

ChargeItem ChargeItemRecords::update(const ChargeItemEdit& item, const ChargeItem& asRead)
{
    QStringList columns;
    QVariantList values;
    editColumns(item, columns, values);
    db::updateAsRead(kTable, columns, values, QStringLiteral("[DH] = ?"), {asRead.code},
                     asReadOf(asRead, item.markDeposit));
    ChargeItem now = stored(item);
    now.code = asRead.code;
    if (!item.kind)
        now.kind = asRead.kind;
    if (!item.billKind)
        now.billKind = asRead.billKind;
    now.deposit = item.markDeposit || asRead.deposit;
    return now;
}

void ChargeItemRecords::remove(const ChargeItem& asRead, bool depositWindow)
{
    db::deleteAsRead(kTable, QStringLiteral("[DH] = ?"), {asRead.code}, asReadOf(asRead, depositWindow));
}

ChargeItem ChargeItemRecords::stored(const ChargeItemEdit& item)
{
    ChargeItem i;
    i.code = item.code;
    i.name = item.name;
    i.displayName = item.displayName;
    i.kind = item.kind.value_or(QString());
    i.subject = item.subject;
    i.billKind = item.billKind.value_or(QString());
    i.rate = item.rate;
    i.taxSubject = item.taxSubject;
    i.remark = item.remark;
    i.deposit = item.markDeposit;
    return i;
}

} // namespace charges
