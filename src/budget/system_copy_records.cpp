#include "budget/system_copy_records.h"

#include "budget/budget_step_records.h"
#include "db/sql.h"

namespace budget {

BudgetSystem SystemCopyRecords::copy(qint64 source, const SystemCopy& c, const QList<BudgetItem>& items,
                                     const Stamp& stamp)
{
    // Each table through the records that declare it, so every column
    // they declare is copied.
    const BudgetSystemEdit edit{c.code, c.name, c.categoryCode, c.budgetType, c.control, c.startDate, c.remark,
                                c.planWord};
    BudgetSystem s;
    db::inTransaction([&] {
        s = BudgetSystemRecords::addCopy(source, edit, stamp);
        BudgetItemRecords::addCopies(source, s.id, items, stamp);
        PlanStepRecords::addCopies(source, s.id, stamp);
    });
    return s;
}

} // namespace budget
