#pragma once
// Reimbursement approval routes (报销审批路径设置) and their steps
// (报销审批路径): which route a claim follows by department category,
// reimbursement category and amount band, and who approves it in which order.
// Only live rows (终止日期 Null) are listed; this program never retires one.

#include "organisation/department_records.h"
#include "routes/route_step_records.h"
#include "shell/stamp_rules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace approval {

using organisation::DepartmentCategory;

struct ReimbursementRoute {
    qint64 id = 0;
    QString code;
    QString name;
    QString categoryCode;          // 报销部门类别代号
    QString categoryName;          // read through the join; not written
    QString reimbursementCategory; // 报销类别, an expense category's name or "结账退款"
    double lower = 0;              // Null reads as 0
    double upper = 0;
    bool headApproves = false;     // 本部门主管审批; Null reads as no
    QString level;                 // 层次; Null reads as "", "" writes Null
    QString remark;                // 备注; never Null when written here
};

// A post a step may name: the department's live posts with a holder.
using ApproverPost = organisation::ApproverPost;

// A step: its approver post (department and post, their names, the holder).
struct RouteStep : ApproverPost {
    qint64 id = 0;
    qint64 number = 0; // 审批环节序号
    QString level;     // 层次; Null reads as ""
    QString remark;    // 备注 as read; a save writes ""
};

// What a route delete found.
enum class RouteDeletion { Deleted, HasLiveSteps };

class ReimbursementRecords {
public:
    // Every department category, ended ones included, by code.
    static QList<DepartmentCategory> departmentCategories();
    // Every expense category name in the table's order, stopped ones included.
    static QStringList expenseCategories();

    // Live routes whose category exists, by category code (the order of
    // insertion within one category).
    static QList<ReimbursementRoute> liveRoutes();
    // One route by id, live or not; nullopt when it is gone.
    static std::optional<ReimbursementRoute> route(qint64 id);

    // Inserts a route unless a live route has its code (DuplicateKey on
    // 审批路径代号); the check and the insert are one transaction. Stamps
    // 起始日期 today, CzyDH and updatedate. Returns the route stored.
    static ReimbursementRoute addRoute(const ReimbursementRoute& r, const shell::Stamp& stamp);
    // Rewrites the route's columns and stamps; StaleRecord when the row no
    // longer holds what was read. Returns the route as it now stands.
    static ReimbursementRoute updateRoute(qint64 id, const ReimbursementRoute& r, const ReimbursementRoute& asRead,
                                          const shell::Stamp& stamp);
    static bool hasLiveSteps(qint64 routeId);
    // Deletes the route when it has no live step (ended steps stay behind);
    // StaleRecord when the row no longer holds what was read.
    static RouteDeletion deleteRoute(qint64 id, const ReimbursementRoute& asRead);

    // The route's live steps by number whose department, post and post
    // holder resolve.
    static QList<RouteStep> liveSteps(qint64 routeId);
    // The highest live step number plus one (every live step counts, also
    // those the list leaves out); 1 when there is none.
    static qint64 proposedStepNumber(qint64 routeId);
    // Live posts of a department that have a holder, by post code.
    static QList<ApproverPost> approverPosts(const QString& departmentCode);

    struct StepInput {
        qint64 number = 0;
        QString level;
        QString departmentCode;
        QString postCode;
        QString remark; // as read, for the guard; a save writes ""
    };
    // Adds a step; stamps 起始日期 today, 备注 "", CzyDH and updatedate; a
    // route that is gone is StaleRecord, nothing written (route check and
    // insert in one transaction, as for updateStep). Returns the step stored
    // (its department's, post's and holder's names come with the next read).
    static RouteStep addStep(qint64 routeId, const StepInput& s, const shell::Stamp& stamp);
    // Rewrites a live step as an insert writes it; StaleRecord when it is no
    // longer live or no longer holds what was read, or its route is gone. Returns the step as it
    // now stands, its names as for addStep.
    static RouteStep updateStep(qint64 stepId, qint64 routeId, const StepInput& s, const StepInput& asRead,
                                const shell::Stamp& stamp);
    // Removes a step and lowers every later step of the route (ended steps
    // too) by one, all or nothing; StaleRecord when the step no longer holds
    // what was read.
    static void deleteStep(qint64 stepId, qint64 routeId, const StepInput& asRead);
    // Exchanges the numbers of two steps, as read, in one transaction: the
    // moved step goes from n (the number the editor names) to n - 1 (upward)
    // or n + 1, the neighbour from there to n. A step not at the number its
    // move starts from stays where it is (a gap, a shared number). Both
    // steps must still hold what was read: StaleRecord otherwise, and
    // nothing is written.
    static void UpdateHJXH(qint64 n, const RouteStep& moved, const RouteStep& neighbour, bool upward);
};

} // namespace approval

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(approval::ReimbursementRoute, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::RouteStep, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::ReimbursementRecords::StepInput, Q_RELOCATABLE_TYPE);
