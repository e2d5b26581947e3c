/*
 * Reads and writes charge items in SetupSFXM through the column list kItems. Items can be listed
 * by class, listed by deposit flag in a chosen order, or listed live with the names of their
 * subjects joined in, and one item's name can be looked up by code. It also proposes the next free
 * numeric deposit code. Every save first turns the edit into a ChargeItem with stored(). Update
 * then drops from the write each column the edit leaves unset, and keeps the stored value for it.
 */
#include "charges/charge_item_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"

#include <QSet>
#include <QStringList>

namespace charges {

namespace {

const QString kTable = QStringLiteral("SetupSFXM");
const QString kCode = QStringLiteral("DH");
const QString kKind = QStringLiteral("收费类别");
const QString kBillKind = QStringLiteral("票据类型");
const QString kDeposit = QStringLiteral("押金");

// The columns a save writes, in the order the design assigns them. Every
// one is in the guard, the deposit flag in the charge window too: an item
// another user made a deposit item is no longer the item the window showed.
const db::Table<ChargeItem> kItems{kTable,
                                   {
                                       db::key(kCode, &ChargeItem::code),
                                       db::column(QStringLiteral("XM"), &ChargeItem::name).emptyAsNull(),
                                       db::column(QStringLiteral("bz"), &ChargeItem::remark).emptyAsNull(),
                                       db::column(QStringLiteral("对应科目"), &ChargeItem::subject).emptyAsNull(),
                                       db::column(QStringLiteral("显示名称"), &ChargeItem::displayName).emptyAsNull(),
                                       db::column(kKind, &ChargeItem::kind).emptyAsNull(),
                                       db::column(kBillKind, &ChargeItem::billKind).emptyAsNull(),
                                       db::column(QStringLiteral("税率"), &ChargeItem::rate),
                                       db::column(QStringLiteral("应税科目"), &ChargeItem::taxSubject).emptyAsNull(),
                                       db::column(kDeposit, &ChargeItem::deposit),
                                   }};

// Code, and any value not listed, falls through to [DH].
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

// True only for a non-empty run of ASCII digits; an empty code is not a number.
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
    // Only trailing spaces are dropped, so a leading space stays part of the key: " 01" and "01"
    // are different codes here.
    while (k.endsWith(QLatin1Char(' ')))
        k.chop(1);
    return k.toCaseFolded();
}

} // namespace

QList<ChargeItem> ChargeItemRecords::ofClass(const QString& chargeClass)
{
    // Ordering by length first makes numeric codes sort as numbers: "9" comes before "10", where
    // plain text order would put "10" first.
    return kItems.read(kItems.select() + QStringLiteral(" WHERE [收费类别] = ? ORDER BY LEN([DH]), [DH]"),
                       {chargeClass});
}

QList<LiveChargeItem> ChargeItemRecords::liveWithSubjects()
{
    // The left joins keep an item whose subject or tax subject has no 财务科目 row. An item with any
    // 终止日期 set is left out.
    return db::readAll(
        QStringLiteral("SELECT i.[DH] AS [DH], i.[XM] AS [XM], i.[显示名称] AS [显示名称], i.[对应科目] AS [对应科目], "
                       "s.[科目名称] AS [对应科目名称], i.[应税科目] AS [应税科目], x.[科目名称] AS [应税科目名称] "
                       "FROM [SetupSFXM] i "
                       "LEFT JOIN [财务科目] s ON i.[对应科目] = s.[科目代号] "
                       "LEFT JOIN [财务科目] x ON i.[应税科目] = x.[科目代号] "
                       "WHERE i.[终止日期] IS NULL ORDER BY LEN(i.[DH]), i.[DH]"),
        {}, [](const db::Row& r) {
            return LiveChargeItem{r.text(QStringLiteral("DH")),          r.text(QStringLiteral("XM")),
                                  r.text(QStringLiteral("显示名称")),    r.text(QStringLiteral("对应科目")),
                                  r.text(QStringLiteral("对应科目名称")), r.text(QStringLiteral("应税科目")),
                                  r.text(QStringLiteral("应税科目名称"))};
        });
}

std::optional<QString> ChargeItemRecords::nameOf(const QString& code)
{
    db::Rows rows = db::select(QStringLiteral("SELECT [XM] FROM [SetupSFXM] WHERE [DH] = ?"), {code});
    // No row gives nullopt, which tells an unknown code apart from an item that is found.
    if (!rows.next())
        return std::nullopt;
    return rows.row().text(QStringLiteral("XM"));
}

QList<ChargeItem> ChargeItemRecords::list(bool depositsOnly, ItemOrder order)
{
    const QString column = orderColumn(order);
    QString sql = kItems.select();
    if (depositsOnly)
        sql += QStringLiteral(" WHERE [押金] = 1");
    // Items of one class (or name...) keep the order of their codes.
    sql += QStringLiteral(" ORDER BY LEN(") + column + QStringLiteral("), ") + column;
    // The length-first order applies to the chosen column as well: with Name order, "B" comes
    // before "AA". The code tie-break is added only when the order column is not already [DH].
    if (order != ItemOrder::Code)
        sql += QStringLiteral(", LEN([DH]), [DH]");
    return kItems.read(sql);
}

QString ChargeItemRecords::nextDepositCode(const QStringList& codes)
{
    QSet<QString> taken;
    // The proposal is one above the largest all-digit code, padded to two digits. Codes "01", "03"
    // and "A1" give a max of 3 and so "04"; codes "9" and "010" give 10 and so "11".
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
    // With no all-digit codes, max stays 0 and the first proposal is "01".
    qulonglong next = max + 1;
    // A field width of 2 pads only numbers below 10, so 100 stays "100".
    QString code = QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
    // A proposal equal to a taken code under codeKey's comparison moves on to the next number.
    while (taken.contains(codeKey(code)))
        code = QStringLiteral("%1").arg(++next, 2, 10, QLatin1Char('0'));
    return code;
}

QString ChargeItemRecords::nextDepositCode()
{
    // Every code in the table counts as taken, including items with an end date.
    return nextDepositCode(db::readAll(QStringLiteral("SELECT [DH] FROM [SetupSFXM]"), {},
                                       [](const db::Row& r) { return r.text(QStringLiteral("DH")); }));
}

ChargeItem ChargeItemRecords::insert(const ChargeItemEdit& item)
{
    ChargeItem now = stored(item);
    db::guardedTransaction([&] {
        // The lookup runs inside the same transaction as the insert, and a stored code throws
        // DuplicateKey(DH) before anything is written.
        if (db::exists(QStringLiteral("SELECT [DH] FROM [SetupSFXM] WHERE [DH] = ?"), {item.code}))
            throw db::DuplicateKey(kCode);
        // A class or bill kind left unset writes Null, the column's default.
        now = kItems.insert(now);
    });
    return now;
}

ChargeItem ChargeItemRecords::update(const ChargeItemEdit& item, const ChargeItem& asRead)
{
    ChargeItem now = stored(item);
    // The row is addressed by the code as read, so an update never changes the code.
    now.code = asRead.code;
    // A class or bill kind left unset, and the deposit flag outside the
    // deposit window, keep what is stored.
    QStringList columns = kItems.updated();
    if (!item.kind) {
        columns.removeOne(kKind);
        now.kind = asRead.kind;
    }
    if (!item.billKind) {
        columns.removeOne(kBillKind);
        now.billKind = asRead.billKind;
    }
    // With markDeposit false the stored flag is kept; with it true, stored() sets the flag. So an
    // update can set the deposit flag but never clears it.
    if (!item.markDeposit) {
        columns.removeOne(kDeposit);
        now.deposit = asRead.deposit;
    }
    kItems.update(now, asRead, {}, columns);
    return now;
}

void ChargeItemRecords::remove(const ChargeItem& asRead)
{
    kItems.remove(asRead);
}

ChargeItem ChargeItemRecords::stored(const ChargeItemEdit& item)
{
    ChargeItem i;
    i.code = item.code;
    i.name = item.name;
    i.displayName = item.displayName;
    // An unset class or bill kind becomes an empty string, which its emptyAsNull column writes as
    // Null on insert.
    i.kind = item.kind.value_or(QString());
    i.subject = item.subject;
    i.billKind = item.billKind.value_or(QString());
    i.rate = item.rate;
    i.taxSubject = item.taxSubject;
    i.remark = item.remark;
    // The deposit flag follows markDeposit; on insert it is written as it stands.
    i.deposit = item.markDeposit;
    return i;
}

} // namespace charges
