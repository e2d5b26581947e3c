#pragma once
// Tax-control items (税控盘收费项目设置): per management office and charge
// item, the item's code and name on the office's tax-control disk, its rate
// and its two subjects.

#include "charges/charge_item_records.h"
#include "db/db_error.h"
#include "offices/office_records.h"

#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

#include <optional>

namespace invoicing {

// One stored row. A subject column read as "" is Null (an empty code names
// no subject, and a save stores it as Null).
struct TaxItemSetting {
    qint64 id = 0;      // ID
    QString office;     // 管理处: the office's GYD_DH
    QString chargeCode; // DH
    QString subject;    // 对应科目
    QString taxSubject; // 应税科目
    QString skdh;       // SKDH, digits
    QString skxm;       // SKXM
    QVariant rate;      // 税率 in percent, as stored (Null stays Null)

    bool operator==(const TaxItemSetting&) const = default;
};

// A stored row with the names of its subjects (empty for a code that names
// no subject).
struct StoredTaxItem {
    TaxItemSetting setting;
    QString subjectName;
    QString taxSubjectName;
};

using TaxChargeItem = charges::LiveChargeItem;

using OfficeEntry = offices::OfficeName;

// An office whose rows an apply left as they were, and why.
struct ApplyFailure {
    QString office; // GYD_DH
    db::DbError error;
};

// An office's tax-control item of the class 停车收费, as the parking-lot
// pickers list and take it: the goods code, name and rate from the office's
// row, the name and both subjects from the charge item itself.
struct ParkingTaxItem {
    QString chargeCode; // DH
    QString chargeName; // SetupSFXM.XM
    QString skdh;       // SKDH
    QString skxm;       // SKXM
    QString rate;       // 税率 as text
    QString subject;    // SetupSFXM.对应科目
    QString taxSubject; // SetupSFXM.应税科目

    bool operator==(const ParkingTaxItem&) const = default;
};

class TaxItemRecords {
public:
    static QString table(); // 税控盘收费项目设置

    // The office's stored rows whose charge item exists, by the item's code
    // length and code, the rows of one item in the order they were added (a
    // database made before the pair was unique may hold two).
    static QList<StoredTaxItem> ofOffice(const QString& officeCode);

    // Adds the row, in one guarded transaction with the check that the
    // office has no row of the item yet (db::StaleRecord, nothing written,
    // when another user stored one meanwhile); returns it with its ID.
    static TaxItemSetting insert(const TaxItemSetting& setting);
    // Rewrites the subjects, SKDH, SKXM and rate of the row read as asRead
    // (by its ID) while it still holds what was read; db::StaleRecord
    // otherwise. Returns the row as now stored.
    static TaxItemSetting update(const TaxItemSetting& edited, const TaxItemSetting& asRead);

    // Replaces every row of each target office by copies of `rows` (their
    // office set to the target), `rows` being what the source office held
    // when its rows were read as `sourceAsRead` (ofOffice's settings). One
    // guarded transaction: first the check that the source's stored rows are
    // still those (none changed, taken away or added; db::StaleRecord and
    // nothing written otherwise), then per office its delete and its inserts,
    // written together or not at all, one prepared insert serving every row.
    // A failed office is passed over and the others are still written. No
    // rows: nothing is written for any office.
    static QList<ApplyFailure> applyTo(const QString& source, const QList<TaxItemSetting>& sourceAsRead,
                                       const QStringList& offices, const QList<TaxItemSetting>& rows);
    // The office's rows whose charge item is of the class 停车收费, by the
    // item's code length and code.
    static QList<ParkingTaxItem> parkingItemsOf(const QString& officeCode);
    // The office's row of that charge item (whatever its class; the first
    // added); nullopt when there is none.
    static std::optional<ParkingTaxItem> parkingItem(const QString& officeCode, const QString& chargeCode);

    // Closes and reopens the shared connection (the window's load and save
    // start so); a failure throws.
    static void reconnect();
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::ParkingTaxItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::TaxItemSetting, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::StoredTaxItem, Q_RELOCATABLE_TYPE);
