#pragma once
// Budget items (预算体系明细表), each bound to an accounting subject, and
// their formulas (公式表, at most one row an item). Reads, and the writes:
// those by ID alone that the budget data class offers, and those guarded by
// the item as a window read it.

#include "budget/budget_system_records.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <QVariant>

namespace budget {

struct BudgetItem {
    qint64 id = 0;
    qint64 systemId = 0;     // 体系ID
    QVariant position;       // 序: 1..n, Null until the item order is saved
    QString subjectCode;     // 明细科目代号
    QString subjectName;     // 科目名称, a copy of the subject's name
    bool hasFormula = false; // 是否有公式
    QString dataSource;      // 数据来源
    QString dataCode;        // 对应数据代号
    QString dataName;        // 对应数据名称
    QString monthlyInput;    // 月度预算输入方式
    QString remark;          // 备注
    QString startDate;       // 起始日期, as written
    QString endDate;         // 终止日期 as stored; empty while the item is live
    QString updatedate;
    QString operatorCode;    // CzyDH
};

// What an insert or update writes, in the order the data class takes them.
// Texts as given; an empty one as Null, but the start date, written as given.
struct BudgetItemEdit {
    bool hasFormula = false;
    QString subjectCode;
    QString subjectName;
    QString dataSource;
    QString dataCode;
    QString dataName;
    QString monthlyInput;
    QString startDate;
    QString remark;
};

struct ItemFormula {
    qint64 id = 0;
    qint64 itemId = 0;    // 体系明细ID
    QString formula;      // 公式; Null reads as ""
    QString startDate;    // 起始日期, the day it was saved
    QString updatedate;
    QString operatorCode; // CzyDH
};

class BudgetItemRecords {
public:
    static QString table(); // 预算体系明细表

    // The items of a system, live and ended, in the engine's order; only
    // the one with that ID when item > 0.
    static QList<BudgetItem> ofSystem(qint64 system, qint64 item = 0);
    // The live items of a system as lists show them: by 序, empty ones first.
    static QList<BudgetItem> liveOfSystem(qint64 system);
    // The same into a list of the caller's, which keeps the items read
    // before a failure.
    static void liveOfSystemInto(QList<BudgetItem>& into, qint64 system);

    // Stores each item's position in `ordered` (1..n) as its 序, in one
    // transaction: every item must still be live with the 序 it was read
    // with (db::StaleRecord otherwise); any failure stores no 序. Returns the
    // items as now stored.
    static QList<BudgetItem> saveOrder(const QList<BudgetItem>& ordered);
    // Adds an item and stores the order of `ordered` with the new item
    // standing at `index` (the items from there down one further), in one
    // transaction; the item as stored, with its 序. Refused (db::StaleRecord,
    // nothing written) when a live item of the system holds one of the
    // numbers given that it was not read with (added or moved meanwhile),
    // or the system is gone.
    static BudgetItem insertOrdered(qint64 system, const BudgetItemEdit& item, const Stamp& stamp,
                                    QList<BudgetItem> ordered, int index);

    // Adds an item (序 left empty), stamped, while the system is stored
    // (db::StaleRecord); its new ID.
    static qint64 insert(qint64 system, const BudgetItemEdit& item, const Stamp& stamp);
    // Writes the values and the stamp over the item with that ID (its
    // system unchanged); false when no row has it.
    static bool updateById(qint64 id, const BudgetItemEdit& item, const Stamp& stamp);
    // The same over the item as read, while it still holds what was read
    // (db::StaleRecord otherwise); the item as now stored.
    static BudgetItem update(const BudgetItemEdit& item, const BudgetItem& asRead, const Stamp& stamp);
    // Ends the item with that ID now (a date-time value), stamped; false
    // when no row has it.
    static bool stopById(qint64 id, const Stamp& stamp);
    static BudgetItem stop(const BudgetItem& asRead, const Stamp& stamp);
    // Deletes the item row only (its formula stays). An ID of 0 or less
    // deletes nothing.
    static void removeById(qint64 id);
    static void remove(const BudgetItem& asRead);

    // In the caller's transaction: the items given (the source system's, as
    // read) added to the system in their order, stamped, with no 序 and the
    // name trimmed, every other column as given; each item marked as having
    // a formula takes the first formula row of its source item, stamped.
    // One statement per table, prepared once.
    static void addCopies(qint64 source, qint64 system, const QList<BudgetItem>& items, const Stamp& stamp);
};

class ItemFormulaRecords {
public:
    static QString table(); // 公式表

    // The formula rows of an item, or of every item when item is 0 or less.
    static QList<ItemFormula> ofItem(qint64 item);
    // The item's formula, none when it has no row or a Null one.
    static std::optional<QString> storedFormula(qint64 item);
    // The formula of every item of a system, by item ID, in one read: each
    // as storedFormula reads it, an item with none left out.
    static QHash<qint64, QString> storedFormulasOfSystem(qint64 system);
    // Replaces the item's formula rows with one row (an empty formula as
    // Null) dated today, stamped, in one transaction: a failure keeps the
    // rows there were.
    static void replace(qint64 item, const QString& formula, const Stamp& stamp);
    // The same from a window that read the formula (storedFormula's answer):
    // while the item is still there and its formula still the one read
    // (db::StaleRecord otherwise, nothing written).
    static void replace(qint64 item, const QString& formula, const Stamp& stamp, const std::optional<QString>& asRead);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::BudgetItemEdit, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::BudgetItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::ItemFormula, Q_RELOCATABLE_TYPE);
