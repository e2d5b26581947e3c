#pragma once
// A budget system copied into a new one: the system row, the items given
// (the source's live items as stored), the formula of each item marked as having
// one and every plan step of the source, in one transaction: all or none.

#include "budget/budget_item_records.h"
#include "budget/budget_system_records.h"

#include <QList>
#include <QString>

namespace budget {

// The new system's own values, as entered (trimmed by the caller); a start
// date that reads as a date is stored as "YYYY-MM-DD".
struct SystemCopy {
    QString code;
    QString name;
    QString planWord;
    QString categoryCode;
    QString budgetType;
    QString control;
    QString remark;
    QString startDate;
};

class SystemCopyRecords {
public:
    // Copies the source into a new system, stamped on every row; the
    // source's row (its 平行审批) and plan steps are read inside the
    // transaction. Each item's source formula is its first formula row; all
    // are read in one query. The new system as written.
    static BudgetSystem copy(qint64 source, const SystemCopy& copy, const QList<BudgetItem>& items,
                             const Stamp& stamp);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::SystemCopy, Q_RELOCATABLE_TYPE);
