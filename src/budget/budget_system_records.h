#pragma once
// Budget systems (预算体系索引): a scheme of budget planning for one
// department category. Reads with the category's name, the code and name
// tests, and the writes: those by ID alone that the budget data class
// offers, and those guarded by the system as a window read it.

#include "shell/stamp_rules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace budget {

// Who writes and when: CzyDH and updatedate of a stamped write, and the day
// a write dates ("today").
using Stamp = shell::Stamp;

struct BudgetSystem {
    qint64 id = 0;
    QString code;          // 体系编号
    QString name;          // 体系名称
    QString planWord;      // 预算计划字
    QString categoryCode;  // 部门类别代号
    QString budgetType;    // 预算类型: "预算主表" / "预算附表"
    QString control;       // 预算控制: "月度控制" / "年度控制"
    QString remark;        // 备注
    QString startDate;     // 起始日期 as stored (older rows in any form other programs wrote)
    QString endDate;       // 终止日期 as stored; empty while the system is live
    QString profitFormula; // 利润计算公式
    QString profitSubject; // 利润计算对应科目
    bool parallelApproval = false; // 平行审批
    QString updatedate;
    QString operatorCode;  // CzyDH
    QString categoryName;  // 部门类别名称 of the category (read through the join)
};

// What an insert or update writes, in the order the data class takes them.
// Texts are written as given (callers trim); an empty one as Null, but the
// start date, which is written as given also when empty, and a start date
// that reads as a date, which is written as "YYYY-MM-DD".
struct BudgetSystemEdit {
    QString code;
    QString name;
    QString categoryCode;
    QString budgetType;
    QString control;
    QString startDate;
    QString remark;
    QString planWord;
};

class BudgetSystemRecords {
public:
    static QString table(); // 预算体系索引
    static QString codeColumn();  // 体系编号
    static QString nameColumn();  // 体系名称

    // The systems whose category exists, with its name: the one with that
    // ID, or every one when id is 0 or less; in the engine's order.
    static QList<BudgetSystem> withCategory(qint64 id = 0);
    // The systems list: live ones, or ended ones too, whose category
    // exists, by ID.
    static QList<BudgetSystem> list(bool withEnded);
    // The same into a list that keeps the systems read before a failure.
    static void listInto(QList<BudgetSystem>& into, bool withEnded);

    // Inside the transaction of a write under the system (a plan step, an
    // item): db::StaleRecord unless it is stored (live or ended, whatever
    // became of its category). Another user may have deleted it, and what
    // was written under it would stand under no system.
    static void requireStored(qint64 id);
    // Whether another system (live or ended; not the one with ID except,
    // when except is not 0) has that code, or that name.
    static bool codeTaken(const QString& code, qint64 except = 0);
    static bool nameTaken(const QString& name, qint64 except = 0);
    // Whether the system of that ID is stored and still bears that code.
    static bool bears(qint64 id, const QString& code);

    // Adds a system, stamped; its new ID. A code or name another system has
    // is db::DuplicateKey (kCode or kName), checked in the insert's
    // transaction.
    static qint64 insert(const BudgetSystemEdit& system, const Stamp& stamp);
    // The same; the system as stored.
    static BudgetSystem add(const BudgetSystemEdit& system, const Stamp& stamp);
    // In the caller's transaction: a new system of the values given, stamped,
    // with the rest of the source's row as now stored (its 平行审批 and any
    // other column), but its end date and profit formula and subject; a
    // source gone gives none. The system as stored.
    static BudgetSystem addCopy(qint64 source, const BudgetSystemEdit& system, const Stamp& stamp);
    // Writes the eight values and the stamp over the system with that ID;
    // false when no row has it (nothing written). A code or name another
    // system has is db::DuplicateKey.
    static bool updateById(qint64 id, const BudgetSystemEdit& system, const Stamp& stamp);
    // The same over the system as read, while it still holds what was read
    // (db::StaleRecord otherwise); the system as now stored.
    static BudgetSystem update(const BudgetSystemEdit& system, const BudgetSystem& asRead, const Stamp& stamp);
    // Ends the system with that ID today ("YYYY-MM-DD"), stamped; false when
    // no row has it.
    static bool stopById(qint64 id, const Stamp& stamp);
    // Sets or (with an invalid date) clears the end date of the system as
    // read, stamped; the system as now stored.
    static BudgetSystem setEndDate(const BudgetSystem& asRead, const QDate& end, const Stamp& stamp);
    // Single-column writes that leave the stamp as it is.
    static BudgetSystem setParallelApproval(const BudgetSystem& asRead, bool parallel);
    static BudgetSystem setProfitFormula(const BudgetSystem& asRead, const QString& formula, const QString& subject);
    // Deletes the system row and its adjustment paths with their steps in
    // one transaction (its items, formulas and plan steps stay). An ID of 0 or less deletes
    // nothing. A change of its code carries its adjustment paths along.
    static void removeById(qint64 id);
    static void remove(const BudgetSystem& asRead);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::BudgetSystemEdit, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::BudgetSystem, Q_RELOCATABLE_TYPE);
