#pragma once
// The approval route of a budget system's plans (预算审核路径设置): steps
// numbered 1..n, each naming an approver post (a department and one of its
// posts). The route is a routes::StepPath: its steps are listed, added,
// changed, moved and deleted through the kit, each change guarded by the
// step as read. A move swaps two steps' numbers; a delete leaves the other
// numbers as they are.

#include "budget/budget_system_records.h"
#include "routes/route_step_records.h"

#include <QList>
#include <QString>

#include <optional>

namespace budget {

struct BudgetPlanRouteStep : organisation::ApproverPost {
    qint64 id = 0;
    qint64 systemId = 0;    // 体系ID
    int number = 0;         // 环节序号
    QString startDate;      // 起始日期, the day the step was written
    QString endDate;        // 终止日期 (written by no operation here)
    QString remark;         // 备注
    QString operatorCode;   // czydh
    QString updatedate;
};

// What an insert or update writes. The number is given as text: empty is
// Null, anything but a whole number is refused (db::DbError 13). An empty
// code is stored as Null.
struct BudgetPlanStepEdit {
    QString number;
    QString departmentCode;
    QString postCode;
    QString remark;
};

class PlanStepRecords {
public:
    // ---- The plan path tab: no stamps; an edit keeps the number and the
    // start date.
    // Adds a step at that number dated the stamp's day; the step
    // stored, with its ID. A listed step of the system at that number that
    // `listed` (the system's steps as read) did not hold there (another
    // user's, added since the list was read), or a system that is gone,
    // refuses it: db::StaleRecord, nothing written.
    static BudgetPlanRouteStep add(qint64 system, int number, const QString& departmentCode,
                                   const QString& postCode, const QString& remark,
                                   const QList<BudgetPlanRouteStep>& listed, const Stamp& stamp);
    // Writes department, post and remark over the step as read, its system
    // still there (db::StaleRecord); the step as it now stands (the names
    // as read: they come with the next read).
    static BudgetPlanRouteStep change(const BudgetPlanRouteStep& asRead, const QString& departmentCode,
                                      const QString& postCode, const QString& remark);
    // Deletes the step and lowers every later step of its system by one,
    // in one transaction (db::StaleRecord when the step changed).
    static void removeLowering(const BudgetPlanRouteStep& asRead);
    // Each step, as read, takes its row position; both or neither.
    static void numberByPosition(const BudgetPlanRouteStep& a, int aNumber, const BudgetPlanRouteStep& b,
                                 int bNumber);

    // ---- The data-access class's writes.
    // The steps of a system whose department and post exist, with their
    // names, by number; only the one with that ID when step > 0.
    static QList<BudgetPlanRouteStep> ofSystem(qint64 system, qint64 step = 0);
    // One step by ID as stored now, whatever became of its post; none when
    // it is gone.
    static std::optional<BudgetPlanRouteStep> find(qint64 id);
    // Whether another step, of any system, has that number (not the one
    // with ID except, when except is not 0).
    static bool numberTaken(const QString& number, qint64 except = 0);
    // Adds a step dated today, stamped, while the system is there
    // (db::StaleRecord); its new ID.
    static qint64 insert(qint64 system, const BudgetPlanStepEdit& step, const Stamp& stamp);
    // Writes the values, the stamp's day and the stamp over the step read
    // as asRead while it still holds what was read and its system is there
    // (db::StaleRecord).
    static void update(const BudgetPlanStepEdit& step, const BudgetPlanRouteStep& asRead, const Stamp& stamp);
    // The two steps, as read, take each other's numbers; in one
    // transaction, both or neither (db::StaleRecord when either changed).
    static void swap(const BudgetPlanRouteStep& a, const BudgetPlanRouteStep& b);
    // Deletes the step while it still holds what was read; the others keep
    // their numbers.
    static void remove(const BudgetPlanRouteStep& asRead);

    // In the caller's transaction: every step of the source, as stored (one
    // the plan path list leaves out too), added to the system by ID, stamped,
    // without its end date; one statement, prepared once.
    static void addCopies(qint64 source, qint64 system, const Stamp& stamp);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::BudgetPlanRouteStep, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::BudgetPlanStepEdit, Q_RELOCATABLE_TYPE);
