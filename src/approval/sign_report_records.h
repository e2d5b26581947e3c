#pragma once
// Sign-report approval flows (签报流程) and their ordered approver steps
// (签报流程设置), with the organisation readings their window offers.

#include "organisation/department_records.h"
#include "routes/route_step_records.h"

#include <QDate>

#include <QList>
#include <QString>
#include <QVariant>

namespace approval {

struct SignReportFlow {
    qint64 id = 0;
    QString code;
    QString name;
    QString type;         // 签报类别
    QString categoryCode; // 部门类别: a department category code
    QDate setDate;
    QDate endDate;        // null while the flow is live
    bool headApproval = false;
};

using organisation::DepartmentCategory;

// A post the user may pick as a step, or the post a step names.
using StepPost = organisation::ApproverPost;

struct FlowStep {
    qint64 id = 0;
    int order = 0; // 顺序 as stored
    StepPost post;
};

class SignReportRecords {
public:
    // Live department categories in code order.
    static QList<DepartmentCategory> liveCategories();
    // The live flows of a type in code order.
    static QList<SignReportFlow> liveFlows(const QString& type);

    // Inserts a new flow; its code used by any flow, live or retired, is
    // db::DuplicateKey ("流程代号") and nothing is written. Returns the flow
    // as stored, with its new ID.
    static SignReportFlow insertFlow(const SignReportFlow& flow);
    // Changes the name, setting date and head-approval flag of the flow read
    // as asRead; db::StaleRecord when it no longer holds what was read.
    // Returns the flow as stored now.
    static SignReportFlow updateFlow(const SignReportFlow& asRead, const QString& name,
                                     const QDate& setDate, bool headApproval);
    // Retires the flow as of endDate; its steps stay. Returns the flow as
    // stored now.
    static SignReportFlow terminateFlow(const SignReportFlow& asRead, const QDate& endDate);
    // Deletes the flow and all its steps, together.
    static void deleteFlow(const SignReportFlow& asRead);

    // Live posts of a live department, holder-less posts included, in order
    // of post code length and code.
    static QList<StepPost> livePostsOf(const QString& departmentCode);
    // The steps of a flow in step order; a step whose department or post row
    // is gone is not listed.
    static QList<FlowStep> stepsOf(const QString& flowCode);
    // Appends a step at `order` to a flow that still exists, while no listed
    // step holds that number but those in `listed` (the flow's steps as
    // read): db::StaleRecord otherwise, nothing written.
    // Returns the step as stored, with its new ID.
    static FlowStep addStep(const QString& flowCode, const QString& type, const StepPost& post, int order,
                            const QList<FlowStep>& listed);
    // Deletes a step that still holds what was read (its number and post)
    // and lowers every later step of the flow by one, together.
    static void removeStep(const QString& flowCode, const FlowStep& asRead);
    // Numbers the steps, as read, 1..n in the order given, together; the
    // flow's listed steps must still be these, each still holding its number
    // and post as read (db::StaleRecord otherwise, nothing written). Returns
    // the steps as now stored.
    static QList<FlowStep> writeOrder(const QString& flowCode, const QList<FlowStep>& steps);
};

} // namespace approval

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(approval::SignReportFlow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::FlowStep, Q_RELOCATABLE_TYPE);
