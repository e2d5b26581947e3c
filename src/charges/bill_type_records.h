#pragma once
// Bill types (票据类型): the list by code, and the insert, guarded update and
// guarded delete of one type, each addressed by its ID.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace charges {

struct BillType {
    qint64 id = 0;
    QString code;       // 票据类型代号, untrimmed
    QString name;       // 票据类型
    bool fixed = false; // 定额
    QVariant faceValue; // 面值 (Null stays Null)
    QVariant copies;    // 份数
    QVariant maxAmount; // 最大额
    QVariant purpose;   // 说明 (Null stays Null)
    QVariant kind;      // 类别
    QVariant lines;     // 行数
    bool noNumbers = false; // 无票据编号
};

// What a save writes: numbers parsed by the window (none, as an empty box
// shows a Null, is written 0), an empty purpose as Null.
struct BillTypeEdit {
    QString code;
    QString name;
    bool fixed = false;
    std::optional<double> faceValue;
    std::optional<double> copies;
    std::optional<double> maxAmount;
    QString purpose;
    QString kind;
    std::optional<double> lines;
    bool noNumbers = false;
};

class BillTypeRecords {
public:
    static QString table(); // 票据类型

    static QList<BillType> list();
    // Adds the type when its code (as typed) is free, checked in the insert's
    // transaction: db::DuplicateKey("票据类型代号"). Returns the type stored.
    static BillType insert(const BillTypeEdit& type);
    // Rewrites every column but the code of the type read as asRead (by its
    // ID) if it still holds what was read; db::StaleRecord otherwise.
    static BillType update(const BillTypeEdit& type, const BillType& asRead);
    static void remove(const BillType& asRead);
};

} // namespace charges

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(charges::BillType, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(charges::BillTypeEdit, Q_RELOCATABLE_TYPE);
