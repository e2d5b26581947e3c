#pragma once
// Supplier categories (供方类别): every category in code order, the choices
// a supplier's category box offers, and the
// insert and guarded update of one, addressed by its ID. Categories are
// never deleted: suppliers refer to them by code.

#include <QList>
#include <QString>

namespace suppliers {

struct SupplierCategory {
    qint64 id = 0;         // ID; 0 for a category not stored yet
    QString code;          // 供方类别编号, as typed
    QString name;          // 类别名称
    bool goods = false;    // 物资: any value but 0 (Null reads as no)
    bool services = false; // 服务
};

// A category offered in a supplier's category box: its code (what a
// supplier stores) and name.
struct CategoryChoice {
    QString code;
    QString name;
    QString text() const { return code + QLatin1Char(' ') + name; }
};

class SupplierCategoryRecords {
public:
    static QString table(); // 供方类别
    static QString codeColumn();  // 供方类别编号
    static QString nameColumn();  // 类别名称

    // Every category, by code.
    static QList<SupplierCategory> list();
    // Every category's code and name in the order they were added.
    static QList<CategoryChoice> choices();
    // Adds the category when no other holds its code, checked in the
    // insert's transaction: db::DuplicateKey(kCode). Returns it with its ID.
    static SupplierCategory insert(const SupplierCategory& category);
    // Writes code, name and both flags over the category read as asRead (by
    // its ID) while it still holds what was read (db::StaleRecord) and no
    // other category holds the code (db::DuplicateKey(kCode)). Returns the
    // category as stored.
    static SupplierCategory update(const SupplierCategory& edited, const SupplierCategory& asRead);
};

} // namespace suppliers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(suppliers::SupplierCategory, Q_RELOCATABLE_TYPE);
