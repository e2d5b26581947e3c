#pragma once
// Tax-control keys per invoicing department (开票部门对应税控钥匙设置). A key
// is named by its department and identifier, which no other key of the
// department holds (deleted keys included); a key is never removed: 删除
// stamps its deletion time and a save puts it back into use. The password is
// the suite's data, read and written as it is and never put into a message.

#include "shell/stamp_rules.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace invoicing {

struct TaxKey {
    QString departmentCode; // 部门代号
    QString departmentName; // 部门名称, as the key was added
    QString identifier;     // 税控钥匙标识
    QString password;       // 税控钥匙密码
    QString diskId;         // 开票机器硬盘ID; Null reads as empty, empty writes Null
    QString place;          // 开票机器地点; the same
    QDateTime enabledAt;    // 启用日期, the latest save
    QDateTime deletedAt;    // 删除日期; invalid (Null) while the key is live
    QString operatorCode;   // CzyDH
    QDateTime updatedAt;    // updatedate

    bool deleted() const { return deletedAt.isValid(); }
};

// What a save takes from the boxes: the identifier as stored (keyIdentifier),
// the others trimmed of blanks.
struct TaxKeyEdit {
    QString identifier;
    QString password;
    QString diskId;
    QString place;
};

class TaxKeyRecords {
public:
    static QString table();            // 开票部门对应税控钥匙设置
    static QString identifierColumn(); // 税控钥匙标识

    // The department's keys by identifier: the live ones, or all of them.
    static QList<TaxKey> list(const QString& departmentCode, bool withDeleted);
    static std::optional<TaxKey> find(const QString& departmentCode, const QString& identifier);

    // Adds a live key to the department while none of its keys holds the
    // identifier (db::DuplicateKey(identifierColumn()), checked in the
    // insert's transaction); stamped with `stamp`. Returns it as stored.
    static TaxKey insert(const QString& departmentCode, const QString& departmentName, const TaxKeyEdit& edit,
                         const shell::Stamp& stamp);
    // Writes the edit over the key read as asRead while it still holds what
    // was read (db::StaleRecord), live again and enabled at the stamp's time;
    // a new identifier another key of the department holds is
    // db::DuplicateKey. Returns the key as stored.
    static TaxKey update(const TaxKeyEdit& edit, const TaxKey& asRead, const shell::Stamp& stamp);
    // Stamps the key read as asRead deleted at the stamp's time, while it
    // still holds what was read (db::StaleRecord). Returns it as stored.
    static TaxKey markDeleted(const TaxKey& asRead, const shell::Stamp& stamp);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::TaxKey, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::TaxKeyEdit, Q_RELOCATABLE_TYPE);
