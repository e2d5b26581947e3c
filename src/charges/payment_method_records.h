#pragma once
// Payment methods (收款方式列表): the list, and the insert, guarded update and
// guarded delete of one method.

#include <QList>
#include <QString>
#include <QVariant>

namespace charges {

struct PaymentMethod {
    qint64 id = 0;
    QString name;     // 收款方式, exactly as stored
    bool fee = false; // 手续费
    QVariant rate;    // 费率 (Null without fee)
    QVariant subject; // 对应科目 (Null without fee)
    QVariant remark;  // 备注 (Null after an add with an empty remark)
};

// What a save writes. Without a fee the rate and subject are stored as Null.
struct PaymentMethodEdit {
    QString name;
    bool fee = false;
    QVariant rate; // as read, or the number a save read
    QString subject;
    QString remark;
};

class PaymentMethodRecords {
public:
    static QString table(); // 收款方式列表

    // Every method in the order they were added.
    static QList<PaymentMethod> list();
    // Adds the method unless a method of exactly that name exists (checked in
    // the insert's transaction): db::DuplicateKey("收款方式"). An empty remark
    // is stored as Null. Returns the method stored.
    static PaymentMethod insert(const PaymentMethodEdit& method);
    // Changes fee, rate, subject and remark (never the name) of the method
    // read as asRead, if it still holds what was read; db::StaleRecord
    // otherwise. An empty remark is stored as ''. Returns the method as it
    // now stands.
    static PaymentMethod update(const PaymentMethodEdit& method, const PaymentMethod& asRead);
    // Deletes the method read as asRead if it still holds what was read.
    static void remove(const PaymentMethod& asRead);
};

} // namespace charges

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(charges::PaymentMethod, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::PaymentMethodEdit, Q_RELOCATABLE_TYPE);
