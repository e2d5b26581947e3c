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
};

// Everything the tabs after the first show of one supplier, read together.
struct SupplierTabs {
    std::optional<SupplierProfile> profile;
    QList<SupplierService> services;
    QStringList departments; // 职能部门编号 of each link, as stored
};

class SupplierTabRecords {
public:
    // The supplier's profile (its first row, if any), its services with
    // ended ones, in the order the database gives them, and the codes of
    // the departments it serves.
    static SupplierTabs of(const QString& code);
    static std::optional<SupplierProfile> profile(const QString& code);
    static QList<SupplierService> services(const QString& code);
    static QStringList departments(const QString& code);
};

} // namespace suppliers
