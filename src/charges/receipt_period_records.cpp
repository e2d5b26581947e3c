/*
 * Stores which subject each charge item and nature maps to, through one column map, kAssignments,
 * which also carries the item's XM and the subject's 科目名称 from joined tables. list reads these
 * through inner joins filtered by charge class. Insert and update build the row with stored, which
 * keeps the nature non-null, and insert checks the (item code, nature) pair inside its
 * transaction. Update and remove pass the record as read to the table, which compares it with what
 * is stored.
 */
#include "charges/receipt_period_records.h"

#include "charges/charge_item_records.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace charges {

QString ReceiptPeriodRecords::table()
{
    return QStringLiteral("收款年月性质对应科目设置");
}


namespace {

// The two joined fields are read only through the aliases i and k that list's query defines.
const db::Table<ReceiptNatureSubject> kAssignments{
    ReceiptPeriodRecords::table(),
    {
        db::identity(QStringLiteral("ID"), &ReceiptNatureSubject::id),
        db::column(QStringLiteral("收费项目代号"), &ReceiptNatureSubject::itemCode),
        db::column(QStringLiteral("收费项目名称"), &ReceiptNatureSubject::storedName),
        db::column(QStringLiteral("性质"), &ReceiptNatureSubject::nature),
        db::column(QStringLiteral("对应科目代号"), &ReceiptNatureSubject::subject),
        db::joined(QStringLiteral("XM"), &ReceiptNatureSubject::itemName, QStringLiteral("i.[XM]")),
        db::joined(QStringLiteral("科目名称"), &ReceiptNatureSubject::subjectName, QStringLiteral("k.[科目名称]")),
    }};

// An empty nature is stored as the empty text, not as Null.
QString notNull(const QString& text)
{
    // A null QString would be bound as Null; the empty Latin-1 literal gives a non-null empty
    // text, which is stored as ''.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// The item's name is the one the edit stores (its XM as listed).
ReceiptNatureSubject stored(const ReceiptNatureEdit& e)
{
    ReceiptNatureSubject s;
    s.itemCode = e.itemCode;
    // Both name fields come from the edit, and subjectName stays empty.
    s.storedName = e.itemName;
    s.itemName = e.itemName;
    s.nature = notNull(e.nature);
    s.subject = e.subject;
    return s;
}

} // namespace

QList<ClassItem> ReceiptPeriodRecords::items(const QString& chargeClass)
{
    QList<ClassItem> out;
    // The items keep the order that ChargeItemRecords::ofClass returns.
    for (const ChargeItem& item : ChargeItemRecords::ofClass(chargeClass))
        out.append({item.code, item.name});
    return out;
}

QList<ReceiptNatureSubject> ReceiptPeriodRecords::list(const QString& chargeClass)
{
    // Within one item code, the rows come in ID order.
    return kAssignments.read(QStringLiteral("SELECT %1 FROM [收款年月性质对应科目设置] s "
                                            "INNER JOIN [SetupSFXM] i ON s.[收费项目代号] = i.[DH] "
                                            "INNER JOIN [财务科目] k ON s.[对应科目代号] = k.[科目代号] "
                                            "WHERE i.[收费类别] = ? ORDER BY s.[收费项目代号], s.[ID]")
                                 .arg(kAssignments.columns(QStringLiteral("s"))),
                             {chargeClass});
}

ReceiptNatureSubject ReceiptPeriodRecords::insert(const ReceiptNatureEdit& e)
{
    ReceiptNatureSubject s = stored(e);
    db::guardedTransaction([&] {
        // COALESCE makes a Null nature equal to '', so an edit with an empty nature matches a
        // stored row whose nature is either Null or ''.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [收款年月性质对应科目设置] "
                                      "WHERE [收费项目代号] = ? AND COALESCE([性质], '') = ?"),
                       {e.itemCode, notNull(e.nature)}))
            throw db::DuplicateKey(QStringLiteral("性质"));
        s = kAssignments.insert(s);
    });
    return s;
}

ReceiptNatureSubject ReceiptPeriodRecords::update(const ReceiptNatureEdit& e, const ReceiptNatureSubject& asRead)
{
    ReceiptNatureSubject s = stored(e);
    s.id = asRead.id;
    // The four period columns the window does not show start again from 0.
    kAssignments.update(s, asRead,
                        {{QStringLiteral("收历年"), 0},
                         {QStringLiteral("收当年"), 0},
                         {QStringLiteral("预收当年"), 0},
                         {QStringLiteral("预收明年"), 0}});
    return s;
}

void ReceiptPeriodRecords::remove(const ReceiptNatureSubject& asRead)
{
    kAssignments.remove(asRead);
}

} // namespace charges
