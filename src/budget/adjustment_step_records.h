#pragma once
// The approval steps of a budget adjustment path (预算调整审批路径): each
// names an approver post (a department and one of its posts) at a number
// 1..n within its path, the path named by its code. The steps are a
// routes::StepPath: listed, added, changed and deleted through the kit, each
// change guarded by the step as read. A step is added at the end of a path
// that is stored, at the number shown; a delete lowers the later numbers by
// one in the delete's own transaction; steps are never moved, and go with
// their path.

#include "routes/route_step_records.h"

#include <QList>
#include <QString>

namespace budget {

struct AdjustmentRouteStep : organisation::ApproverPost {
    qint64 id = 0;
    QString pathCode; // 审批路径编号; never changed
    int number = 0;   // 审批序号
};

class AdjustmentStepRecords {
public:
    // The path's steps whose department and post rows exist, ended ones
    // included, by number.
    static QList<AdjustmentRouteStep> list(const QString& pathCode);
    // Adds a step at `number` to the path; it as stored, with its ID.
    // db::StaleRecord, nothing written, when the path is gone or a listed
    // step holds the number that `listed` (the path's steps as read) did not
    // hold there (another user's, since the list was read).
    static AdjustmentRouteStep insert(const QString& pathCode, const organisation::ApproverPost& post, int number,
                                      const QList<AdjustmentRouteStep>& listed);
    // Writes the department and post over the step as read; its number and
    // path stay. The step as now stored. db::StaleRecord, nothing written,
    // when the path is gone or the step no longer holds what was read.
    static AdjustmentRouteStep update(const organisation::ApproverPost& post, const AdjustmentRouteStep& asRead);
    // Deletes the step and lowers every later step of its path by one, in
    // one transaction: all of it or nothing.
    static void remove(const AdjustmentRouteStep& asRead);
    // Inside the path's delete or insert: every step filed under the code.
    static void removeOfPath(const QString& pathCode);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::AdjustmentRouteStep, Q_RELOCATABLE_TYPE);
