#pragma once
// The subject of each charge item and receipt-period nature
// (收款年月性质对应科目设置): the items of a charge class, the assignments of
// a class, and the guarded insert, update and delete of one assignment.

#include <QList>
#include <QString>

namespace charges {

struct ClassItem {
    QString code; // DH
    QString name; // XM
};

// One assignment as listed: the record joined to its item and subject.
struct ReceiptNatureSubject {
    qint64 id = 0;
    QString itemCode;   // 收费项目代号
    QString storedName; // 收费项目名称 as stored
    QString nature;     // 性质 (Null reads as "")
    QString subject;    // 对应科目代号
    QString itemName;   // the item's XM
    QString subjectName; // the subject's 科目名称
};

struct ReceiptNatureEdit {
    QString itemCode;
    QString itemName;
    QString nature;
    QString subject;
};

class ReceiptPeriodRecords {
public:
    static QString table(); // 收款年月性质对应科目设置

    // The items of a class, ended ones included, by code length and code.
    static QList<ClassItem> items(const QString& chargeClass);
    // The class's assignments whose item and subject exist, by item code.
    static QList<ReceiptNatureSubject> list(const QString& chargeClass);
    // Adds the assignment unless its (item, nature) pair exists, checked in
    // the insert's transaction: db::DuplicateKey("性质"). Returns the
    // assignment stored, its subject's name left empty (not read back).
    static ReceiptNatureSubject insert(const ReceiptNatureEdit& edit);
    // Rewrites the record read as asRead (by its ID) if it still holds what
    // was read, the four nature columns set to 0; db::StaleRecord otherwise.
    // Returns it as it now stands, its subject's name left empty.
    static ReceiptNatureSubject update(const ReceiptNatureEdit& edit, const ReceiptNatureSubject& asRead);
    // Deletes the record read as asRead if it still holds what was read.
    static void remove(const ReceiptNatureSubject& asRead);
};

} // namespace charges

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(charges::ReceiptNatureSubject, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::ClassItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::ReceiptNatureEdit, Q_RELOCATABLE_TYPE);
