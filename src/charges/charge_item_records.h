#pragma once
// Charge and deposit items (SetupSFXM): the list in one of five orders, the
// live items with their subjects' names, an item's name, the next deposit
// code, and the guarded insert, update and delete of one item.

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace charges {

// One item as read or written. Texts read Null as "".
struct ChargeItem {
    QString code;        // DH
    QString name;        // XM
    QString displayName; // 显示名称
    QString kind;        // 收费类别
    QString subject;     // 对应科目
    QString billKind;    // 票据类型
    QVariant rate;       // 税率 as stored (Null stays Null)
    QString taxSubject;  // 应税科目
    QString remark;      // bz
    bool deposit = false; // 押金
};

// What a save writes. A class or bill kind left unset is not assigned: an
// insert keeps the column's default, an update the stored value.
struct ChargeItemEdit {
    QString code;
    QString name;
    QString displayName;
    std::optional<QString> kind;
    QString subject;
    std::optional<QString> billKind;
    QVariant rate; // as read (Null stays Null), or the number a save read
    QString taxSubject;
    QString remark;
    bool markDeposit = false; // writes 押金 = 1 (the deposit window)
};

// A live charge item with its own subjects and their names (empty for a
// code that names no subject).
struct LiveChargeItem {
    QString code;        // DH
    QString name;        // XM
    QString displayName; // 显示名称
    QString subject;     // 对应科目
    QString subjectName;
    QString taxSubject;  // 应税科目
    QString taxSubjectName;

    bool operator==(const LiveChargeItem&) const = default;
};

enum class ItemOrder { Code = 0, Name = 1, Subject = 2, Kind = 3, BillKind = 4 };

class ChargeItemRecords {
public:
    // Every item, or the deposit items only, by code length and code (or
    // the other orders of the sort options).
    static QList<ChargeItem> list(bool depositsOnly, ItemOrder order = ItemOrder::Code);
    // The items of a charge class (收费类别), by code length and code.
    static QList<ChargeItem> ofClass(const QString& chargeClass);
    // The items without an end date with the names of their subjects, read
    // in one statement, by code length and code.
    static QList<LiveChargeItem> liveWithSubjects();
    // XM of the item of that code; none when no item has the code.
    static std::optional<QString> nameOf(const QString& code);

    // The numeric maximum over the all-digit codes of the whole table plus
    // one, written with at least two digits, moved on while that code is
    // taken: "01" for an empty table.
    static QString nextDepositCode();
    // The same from a list of codes.
    static QString nextDepositCode(const QStringList& codes);

    // Inserts the item when its code is free (checked in one transaction);
    // db::DuplicateKey("DH") when it is taken. Returns the item stored.
    static ChargeItem insert(const ChargeItemEdit& item);
    // Updates the item stored under asRead.code, if it still holds what
    // was read (every column listed, the deposit flag too); db::StaleRecord
    // otherwise. DH is never changed. Returns the item as it is stored now.
    static ChargeItem update(const ChargeItemEdit& item, const ChargeItem& asRead);
    // Deletes the item stored under asRead.code if it still holds what was
    // read; db::StaleRecord otherwise.
    static void remove(const ChargeItem& asRead);

private:
    // The item as an insert of `item` stores it.
    static ChargeItem stored(const ChargeItemEdit& item);
};

} // namespace charges

Q_DECLARE_METATYPE(charges::ChargeItem)

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(charges::ChargeItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::ChargeItemEdit, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::LiveChargeItem, Q_RELOCATABLE_TYPE);
