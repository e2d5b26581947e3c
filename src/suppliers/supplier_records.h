#pragma once
// The supplier register (供方信息): the live or the ended suppliers with
// their category's name, and the insert, guarded update and termination of
// one supplier, addressed by its ID. Dates are "YYYY-MM-DD" texts; a
// supplier is live while its end date is empty or later than today.

#include <QList>
#include <QString>

namespace suppliers {

// Whether an end date ("" for none) has come by `today` ("YYYY-MM-DD"):
// suppliers and their services are ended from that day on.
bool endDateReached(const QString& end, const QString& today);

struct Supplier {
    qint64 id = 0;
    QString code;         // 供应商编号, never changed once stored
    QString name;         // 供应商名称
    QString category;     // 类别: a category's code; "" for Null
    QString categoryName; // 类别名称 of that category, read through the join; "" when none
    QString start;        // 开始日期
    QString end;          // 结束日期; "" for Null
    QString remark;       // 备注; "" for Null

    // Ended by `today` ("YYYY-MM-DD"): an end date that is not later.
    bool endedBy(const QString& today) const;
    // The category as the list shows it: code, a blank, name.
    QString categoryText() const { return category + QLatin1Char(' ') + categoryName; }
};

class SupplierRecords {
public:
    static QString table(); // 供方信息
    static QString codeColumn();  // 供应商编号

    enum class Listed { Live, Ended };
    // The live suppliers (no end date, or one later than today) or the
    // ended ones, in the order the database gives them.
    static QList<Supplier> list(Listed which, const QString& today);
    // Whether any supplier, live or ended, has this code.
    static bool codeTaken(const QString& code);
    // Adds the supplier (its category name aside) when no supplier has its
    // code, checked in the insert's transaction: db::DuplicateKey(kCode).
    // Returns it as stored, with its ID and its category's name.
    static Supplier insert(const Supplier& supplier);
    // Writes name, category, dates and remark over the supplier read as
    // asRead while it still holds what was read (db::StaleRecord); the code
    // stays. Returns it as stored.
    static Supplier update(const Supplier& edited, const Supplier& asRead);
    // Gives the supplier read as asRead `today` as its end date, while it
    // still holds what was read. Returns it as stored.
    static Supplier terminate(const Supplier& asRead, const QString& today);
};

} // namespace suppliers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(suppliers::Supplier, Q_RELOCATABLE_TYPE);
