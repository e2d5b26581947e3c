#pragma once
// Parking-lot identifiers (接口标识): per invoicing department one
// identifier, unique over all departments, with what it invoices and its
// authorisation histories; and what the identifier window reads beside it:
// the department's management office and the names of stored codes.

#include "invoicing/parking_identifier_rules.h"
#include "shell/stamp_rules.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace invoicing {

struct ParkingIdentifier {
    qint64 id = 0;         // ID
    QString department;    // 开票部门, written by the insert only
    QString code;          // 标识, as typed; written by the insert only
    QString description;   // 标识说明
    QString goodsName;     // 商品名称
    QString goodsCode;     // 商品编号
    QString rate;          // 税率, the rate box's text
    QString chargeItem;    // 收费项目: SetupSFXM.DH
    QString subject;       // 科目编号
    QString taxSubject;    // 对应税收科目
    QString payee;         // 收款方信息
    QString remark;        // 备注; empty is Null
    QDateTime setAt;       // 设置日期: the moment of the last save
    QVariant authorised;   // 授权: 1, 0, or Null (not authorised)
    QString granted;       // 授权信息; a null text is Null
    QString revoked;       // 取消授权信息; a null text is Null

    bool isAuthorised() const { return authorised.toInt() == 1; }
    AuthorisationHistories histories() const { return {granted, revoked}; }
    bool operator==(const ParkingIdentifier&) const = default;
};

// The management office that stands for a department.
struct ParkingOffice {
    QString code;  // GYD_DH
    QString name;  // Gyd_name
    QString payee; // payeeDefault of its bank, account and address
};

class ParkingIdentifierRecords {
public:
    static QString table(); // 接口标识

    // The office whose 对应部门代号 is the department; of several, the last
    // read (by ID).
    static std::optional<ParkingOffice> officeOf(const QString& departmentCode);
    // The department's identifier; of several, the first added.
    static std::optional<ParkingIdentifier> ofDepartment(const QString& departmentCode);
    // XM of a charge item, 科目名称 of a subject; nullopt when no row has the code.
    static std::optional<QString> chargeItemName(const QString& code);
    static std::optional<QString> subjectName(const QString& code);

    // Adds the identifier, stamped: 设置日期, 授权 and the history of the
    // choice. Checked in the insert's transaction: db::StaleRecord when the
    // department already has an identifier, db::DuplicateKey("标识") when any
    // department holds this one (compared without trailing blanks).
    // Empty texts are written as '', 备注 and an untouched history as Null.
    static ParkingIdentifier insert(const ParkingIdentifier& edit, bool authorise, const shell::Stamp& stamp);
    // Rewrites the identifier read as asRead (by its ID; department and
    // identifier kept), stamped the same way, while the row still holds what
    // was read; db::StaleRecord otherwise.
    static ParkingIdentifier update(const ParkingIdentifier& edit, const ParkingIdentifier& asRead, bool authorise,
                                    const shell::Stamp& stamp);
    // Deletes the row read as asRead; db::StaleRecord when it changed or is gone.
    static void remove(const ParkingIdentifier& asRead);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::ParkingIdentifier, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::ParkingOffice, Q_RELOCATABLE_TYPE);
