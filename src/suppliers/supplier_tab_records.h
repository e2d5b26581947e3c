#pragma once
// What a supplier has besides its register row, each tied to it by its code:
// the company profile (供方单位基本信息, at most one), the services
// (供方服务内容信息) and the departments served (供方对应部门).

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace suppliers {

struct SupplierProfile {
    qint64 id = 0;
    QString code;           // 供应商编号
    QString chineseName;    // 中文名称
    QString englishName;    // 英文名称
    QString location;       // 公司所在地
    QString address;        // 详细地址
    QDate registered;       // 注册日期; invalid for Null
    QVariant capital;       // 注册资金; Null stays Null
    QString enterpriseType; // 企业类型
    QString scope;          // 业务范围
    QString manager;        // 总经理
    QString contact;        // 联系人
    QString contactPhone;   // 联系人电话
    QString phone;          // 公司电话
    QString fax;            // 传真
    QString bank;           // 开户行
    QString account;        // 帐号
    QString remark;         // 备注
};

struct SupplierService {
    qint64 id = 0;
    QString code;         // 供应商编号
    QString supplierName; // 供方信息.供应商名称, through the join
    QString content;      // 服务内容
    QString start;        // 开始日期
    QString end;          // 结束日期; "" for Null
    QString remark;       // 备注; "" for Null

    // Ended by `today` ("YYYY-MM-DD"): an end date that is not later.
    bool endedBy(const QString& today) const;
};

// Everything the tabs after the first show of one supplier, read together.
struct SupplierTabs {
    std::optional<SupplierProfile> profile;
    QList<SupplierService> services;
    QStringList departments; // 职能部门编号 of each link, as stored
};

// What a profile save writes: the profile, and the columns whose boxes were
// empty, written Null in place of the profile's empty texts.
struct ProfileEdit {
    SupplierProfile profile;
    QStringList nulls;
};

class SupplierTabRecords {
public:
    static QString profileTable(); // 供方单位基本信息
    static QString serviceTable(); // 供方服务内容信息

    // The supplier's profile (its first row, if any), its services with
    // ended ones, in the order the database gives them, and the codes of
    // the departments it serves.
    static SupplierTabs of(const QString& code);
    static std::optional<SupplierProfile> profile(const QString& code);
    static QList<SupplierService> services(const QString& code);
    static QStringList departments(const QString& code);

    // Each write below belongs to a supplier that is still stored (by the
    // code it names); otherwise db::StaleRecord and nothing is written.

    // Stores the profile of the supplier edit.profile.code, in one
    // transaction: over the profile read as asRead while it still holds what
    // was read, or, none read, as the supplier's first profile while it has
    // none (db::StaleRecord otherwise). Returns the profile as stored.
    static SupplierProfile saveProfile(const ProfileEdit& edit, const std::optional<SupplierProfile>& asRead);

    // Adds a service for its supplier; returns it as stored, with its ID.
    static SupplierService insertService(const SupplierService& service);
    // Writes content, dates and remark over the service read as asRead while
    // it still holds what was read; the supplier stays. Returns it as stored.
    static SupplierService updateService(const SupplierService& edited, const SupplierService& asRead);
    // Gives the service read as asRead `today` as its end date, while it
    // still holds what was read. Returns it as stored.
    static SupplierService endService(const SupplierService& asRead, const QString& today);

    // Makes the supplier's links exactly these departments, inserted in this
    // order, in one transaction, while its stored links are still the ones
    // read (linksAsRead, in any order; db::StaleRecord otherwise).
    static void replaceDepartments(const QString& code, const QStringList& departments,
                                   const QStringList& linksAsRead);
};

} // namespace suppliers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(suppliers::SupplierProfile, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(suppliers::SupplierService, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(suppliers::SupplierTabs, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(suppliers::ProfileEdit, Q_RELOCATABLE_TYPE);
