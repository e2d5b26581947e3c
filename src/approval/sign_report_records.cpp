/*
 * Keeps sign-report flows in 签报流程 and their approver steps in 签报流程设置, described by two table maps:
 * kFlows for flow columns and kSteps for steps keyed by flow code. Each write runs inside
 * db::guardedTransaction, checks what it depends on first, and returns rows read back through
 * storedFlow, so callers hold what is stored rather than what they sent. Code, type and category
 * are insert-only; later updates name just the columns they change and pass the record as read
 * alongside the edit.
 */
#include "approval/sign_report_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "organisation/department_records.h"

namespace approval {

namespace {

// This column is both the flows' code and the route column of kSteps, so steps belong to a flow by
// its code, not its ID.
const QString kCode = QStringLiteral("流程代号");

const db::Table<SignReportFlow> kFlows{
    QStringLiteral("签报流程"),
    {
        db::identity(QStringLiteral("ID"), &SignReportFlow::id),
        db::column(kCode, &SignReportFlow::code).insertOnly(),
        db::column(QStringLiteral("流程名称"), &SignReportFlow::name),
        db::column(QStringLiteral("签报类别"), &SignReportFlow::type).insertOnly(),
        db::column(QStringLiteral("部门类别"), &SignReportFlow::categoryCode).insertOnly(),
        db::column(QStringLiteral("设置日期"), &SignReportFlow::setDate),
        db::column(QStringLiteral("终止日期"), &SignReportFlow::endDate),
        db::column(QStringLiteral("部门主管审批"), &SignReportFlow::headApproval),
    }};

// After a move the OK button writes the numbers 1..n in the order shown; a
// delete lowers the later numbers. Steps whose department or post row is gone
// are not listed.
const routes::StepPath<FlowStep> kSteps{{.table = QStringLiteral("签报流程设置"),
                                         .route = kCode,
                                         .number = QStringLiteral("顺序"),
                                         .department = QStringLiteral("部门编号"),
                                         .post = QStringLiteral("岗位编号")},
                                        {
                                            db::identity(QStringLiteral("ID"), &FlowStep::id),
                                            db::column(QStringLiteral("顺序"), &FlowStep::order),
                                        }};

// The flow as stored now, read inside the write's transaction.
SignReportFlow storedFlow(qint64 id)
{
    // An empty result means the row is gone, for instance deleted by another user; db::StaleRecord
    // is thrown inside the caller's transaction.
    const std::optional<SignReportFlow> f = kFlows.readOne(kFlows.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
    if (!f)
        throw db::StaleRecord();
    return *f;
}

bool flowExists(const QString& code)
{
    // No 终止日期 filter, so terminated flows count too and their codes cannot be reused.
    return db::exists(QStringLiteral("SELECT 1 FROM [签报流程] WHERE [流程代号] = ?"), {code});
}

} // namespace

QList<DepartmentCategory> SignReportRecords::liveCategories()
{
    return organisation::DepartmentRecords::categories(true);
}

QList<SignReportFlow> SignReportRecords::liveFlows(const QString& type)
{
    // Only flows with a null end date are listed; a flow retired by terminateFlow drops out the
    // next time this list is read.
    return kFlows.read(kFlows.select() + QStringLiteral(" WHERE [签报类别] = ? AND [终止日期] IS NULL ORDER BY [流程代号]"),
                       {type});
}

SignReportFlow SignReportRecords::insertFlow(const SignReportFlow& flow)
{
    SignReportFlow stored;
    db::guardedTransaction([&] {
        // The check and the insert share one transaction, and the exception carries the code
        // column so the window can refuse in the code box.
        if (flowExists(flow.code))
            throw db::DuplicateKey(kCode);
        SignReportFlow written = flow;
        // Whatever end date the caller passed, the insert writes null, so the new flow appears in
        // liveFlows.
        written.endDate = QDate(); // a new flow is live
        stored = storedFlow(kFlows.insert(written).id);
    });
    return stored;
}

SignReportFlow SignReportRecords::updateFlow(const SignReportFlow& asRead, const QString& name,
                                             const QDate& setDate, bool headApproval)
{
    SignReportFlow edited = asRead;
    edited.name = name;
    edited.setDate = setDate;
    edited.headApproval = headApproval;
    SignReportFlow stored;
    db::guardedTransaction([&] {
        // Only these three columns are written; the end date is left to terminateFlow and the
        // insert-only columns are never changed here.
        kFlows.update(edited, asRead, {},
                      {QStringLiteral("流程名称"), QStringLiteral("设置日期"), QStringLiteral("部门主管审批")});
        stored = storedFlow(asRead.id);
    });
    return stored;
}

SignReportFlow SignReportRecords::terminateFlow(const SignReportFlow& asRead, const QDate& endDate)
{
    SignReportFlow edited = asRead;
    edited.endDate = endDate;
    SignReportFlow stored;
    db::guardedTransaction([&] {
        kFlows.update(edited, asRead, {}, {QStringLiteral("终止日期")});
        stored = storedFlow(asRead.id);
    });
    return stored;
}

void SignReportRecords::deleteFlow(const SignReportFlow& asRead)
{
    db::guardedTransaction([&] {
        kFlows.remove(asRead);
        // Steps are removed by the flow's code in the same transaction as the flow row, so none
        // are left under a deleted code.
        kSteps.removeAll(asRead.code);
    });
}

QList<StepPost> SignReportRecords::livePostsOf(const QString& departmentCode)
{
    return organisation::DepartmentRecords::approverPosts(departmentCode, organisation::Offered::All,
                                                         organisation::PostOrder::CodeLengthAndCode);
}

QList<FlowStep> SignReportRecords::stepsOf(const QString& flowCode)
{
    return kSteps.list(flowCode);
}

FlowStep SignReportRecords::addStep(const QString& flowCode, const QString& type, const StepPost& post,
                                    int order, const QList<FlowStep>& listed)
{
    FlowStep stored;
    db::guardedTransaction([&] {
        // A step is never written for a flow another user deleted.
        if (!flowExists(flowCode))
            throw db::StaleRecord();
        // The window passes its listed count plus one; with three steps listed the new one is
        // order 4. The type is stored alongside in 签报类型名称.
        stored = kSteps.insertNumbered(FlowStep{0, order, post}, listed, flowCode,
                                       {{QStringLiteral("签报类型名称"), type}});
    });
    return stored;
}

void SignReportRecords::removeStep(const QString& flowCode, const FlowStep& asRead)
{
    kSteps.removeAndLower(flowCode, asRead);
}

QList<FlowStep> SignReportRecords::writeOrder(const QString& flowCode, const QList<FlowStep>& steps)
{
    // An empty list returns at once and writes nothing.
    if (steps.isEmpty())
        return steps;
    kSteps.rewrite(flowCode, steps);
    QList<FlowStep> stored = steps;
    // Renumbers the local copy as rewrite numbered the table, e.g. steps [id 7, id 3] come back
    // with orders 1 and 2, without reading again.
    for (qsizetype i = 0; i < stored.size(); ++i)
        stored[i].order = int(i + 1);
    return stored;
}

} // namespace approval
