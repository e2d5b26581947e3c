#pragma once
// Named settings of the suite (系统设置表): one row per name, its value as
// typed. A row is written by its ID, and only while it still holds the name
// and value read, so a window never touches another name's row.

#include <QString>
#include <QVariant>

#include <optional>

namespace invoicing {

struct NamedSetting {
    qint64 id = 0;  // ID
    QString name;   // 名称
    QVariant value; // 值, Null kept
};

class SystemSettingRecords {
public:
    static QString table();       // 系统设置表
    static QString valueColumn(); // 值

    // The first row of that name; none when there is none.
    static std::optional<NamedSetting> find(const QString& name);
    // Adds the row while none of its name is stored, checked in the insert's
    // transaction (db::StaleRecord when another user came first); returns it
    // with its ID.
    static NamedSetting insert(const QString& name, const QString& value);
    // Writes the value, as given, into the row read as asRead; returns the
    // row as now stored.
    static NamedSetting update(const QString& value, const NamedSetting& asRead);
    // Deletes the row read as asRead.
    static void remove(const NamedSetting& asRead);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::NamedSetting, Q_RELOCATABLE_TYPE);
