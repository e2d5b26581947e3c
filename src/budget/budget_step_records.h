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

struct BudgetPlanRouteStep : routes::ApproverPost {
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
    // The steps of a system whose department and post exist, with their
    // names, by number; only the one with that ID when step > 0.
    static QList<BudgetPlanRouteStep> ofSystem(qint64 system, qint64 step = 0);
    // One step by ID as stored now, whatever became of its post; none when
    // it is gone.
    static std::optional<BudgetPlanRouteStep> find(qint64 id);
    // Whether another step, of any system, has that number (not the one
    // with ID except, when except is not 0).
    static bool numberTaken(const QString& number, qint64 except = 0);
    // Adds a step dated today, stamped; its new ID.
    static qint64 insert(qint64 system, const BudgetPlanStepEdit& step, const Stamp& stamp);
    // Writes the values, the stamp's day and the stamp over the step read
    // as asRead while it still holds what was read (db::StaleRecord).
    static void update(const BudgetPlanStepEdit& step, const BudgetPlanRouteStep& asRead, const Stamp& stamp);
    // The two steps, as read, take each other's numbers; in one
    // transaction, both or neither (db::StaleRecord when either changed).
    static void swap(const BudgetPlanRouteStep& a, const BudgetPlanRouteStep& b);
    // Deletes the step while it still holds what was read; the others keep
    // their numbers.
    static void remove(const BudgetPlanRouteStep& asRead);
};

} // namespace budget
