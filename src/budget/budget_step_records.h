#pragma once
// The approval route of a budget system's plans (预算审核路径设置): steps
// numbered 1..n, each naming a department and a post. What the budget data
// class offers of them: the list with the names, the step number test, the
// insert, update and delete by ID, and the swap of two steps' numbers.

#include "budget/budget_system_records.h"

#include <QList>
#include <QString>

namespace budget {

struct BudgetPlanRouteStep {
    qint64 id = 0;
    qint64 systemId = 0;    // 体系ID
    int number = 0;         // 环节序号
    QString departmentCode; // 部门编号
    QString postCode;       // 岗位编号
    QString startDate;      // 起始日期, the day the step was written
    QString endDate;        // 终止日期 (written by no operation here)
    QString remark;         // 备注
    QString operatorCode;   // czydh
    QString updatedate;
    QString departmentName; // 职能部门名称 (read through the join)
    QString postName;       // 岗位名称 (read through the join)
};

// What an insert or update writes. The number is given as text: empty is
// Null, anything but a whole number is refused (db::DbError 13).
struct BudgetPlanStepEdit {
    QString number;
    QString departmentCode;
    QString postCode;
    QString remark;
};

class PlanStepRecords {
public:
    static const QString kTable; // 预算审核路径设置

    // The steps of a system whose department and post exist, with their
    // names, by number; only the one with that ID when step > 0.
    static QList<BudgetPlanRouteStep> ofSystem(qint64 system, qint64 step = 0);
    // Whether another step, of any system, has that number (not the one
    // with ID except, when except is not 0).
    static bool numberTaken(const QString& number, qint64 except = 0);
    // Adds a step dated today, stamped; its new ID.
    static qint64 insert(qint64 system, const BudgetPlanStepEdit& step, const Stamp& stamp);
    // Writes the values, today's date and the stamp over the step with that
    // ID; false when no row has it.
    static bool updateById(qint64 id, const BudgetPlanStepEdit& step, const Stamp& stamp);
    // An ID of 0 or less deletes nothing.
    static void removeById(qint64 id);
    // Step `step` at number n takes n - 1 (up) or n + 1 (down), and
    // `neighbour`, at that number, takes n; in one transaction, both or
    // neither: a step no longer at the number expected is db::StaleRecord.
    static void swapNumbers(int n, qint64 step, qint64 neighbour, bool up);
};

} // namespace budget
