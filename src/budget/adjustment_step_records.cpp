/*
 * Describes the adjustment steps' table for the routes::StepPath kit, naming its path-code,
 * number, department and post columns and mapping the ID, the path code (written only on insert)
 * and the number. Each method hands the path code to the kit. Insert and update first check, in
 * their own transaction, that the path is still stored.
 */
#include "budget/adjustment_step_records.h"

#include "budget/adjustment_records.h"
#include "db/guarded_write.h"
#include "db/table.h"

namespace budget {

namespace {

const routes::StepPath<AdjustmentRouteStep> kSteps{
    {.table = QStringLiteral("预算调整审批路径"),
     .route = QStringLiteral("审批路径编号"),
     .number = QStringLiteral("审批序号"),
     .department = QStringLiteral("部门编号"),
     .post = QStringLiteral("岗位编号")},
    {
        db::identity(QStringLiteral("ID"), &AdjustmentRouteStep::id),
        db::column(QStringLiteral("审批路径编号"), &AdjustmentRouteStep::pathCode).insertOnly(),
        db::column(QStringLiteral("审批序号"), &AdjustmentRouteStep::number),
    }};

} // namespace

QList<AdjustmentRouteStep> AdjustmentStepRecords::list(const QString& pathCode)
{
    return kSteps.list(pathCode);
}

AdjustmentRouteStep AdjustmentStepRecords::insert(const QString& pathCode, const organisation::ApproverPost& post,
                                                  int number, const QList<AdjustmentRouteStep>& listed)
{
    AdjustmentRouteStep step;
    // Copies the post's fields into the step's ApproverPost base; the step's id, path code and
    // number stay as set here.
    static_cast<organisation::ApproverPost&>(step) = post;
    step.pathCode = pathCode;
    step.number = number;
    AdjustmentRouteStep stored;
    db::guardedTransaction([&] {
        // A step filed under a deleted path's code would be taken over by the
        // next path of that code.
        if (!AdjustmentPathRecords::stored(pathCode))
            throw db::StaleRecord();
        // Gets the listed steps as read, so the kit can refuse a number another user has taken
        // since the list was read.
        stored = kSteps.insertNumbered(step, listed, pathCode);
    });
    return stored;
}

AdjustmentRouteStep AdjustmentStepRecords::update(const organisation::ApproverPost& post,
                                                  const AdjustmentRouteStep& asRead)
{
    AdjustmentRouteStep now = asRead;
    static_cast<organisation::ApproverPost&>(now) = post;
    db::guardedTransaction([&] {
        // A step left under a deleted path's code, as an insert is refused.
        if (!AdjustmentPathRecords::stored(asRead.pathCode))
            throw db::StaleRecord();
        // Only the shape's department and post columns are named, so the step's number and path
        // code are never rewritten.
        kSteps.update(asRead.pathCode, now, asRead, {}, {kSteps.shape().department, kSteps.shape().post});
    });
    return now;
}

void AdjustmentStepRecords::remove(const AdjustmentRouteStep& asRead)
{
    // The kit deletes the step and lowers the later numbers of its path: removing step 2 of 4
    // leaves 1, 2, 3.
    kSteps.removeAndLower(asRead.pathCode, asRead);
}

void AdjustmentStepRecords::removeOfPath(const QString& pathCode)
{
    // Leaves no step under the code at all.
    kSteps.removeAll(pathCode);
}

} // namespace budget
