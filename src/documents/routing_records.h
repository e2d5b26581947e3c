#pragma once
// The default routing path of a document kind: its department-and-post steps
// (XZ文件默认流转路径设置), the two route flags of the kind, and the switch of
// a kind between multi-level and single-level routing.

#include "routes/route_step_records.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace documents {

// A step as listed: the row with its department's and post's names.
struct RoutingStep : organisation::ApproverPost {
    qint64 id = 0;
    int step = 0;
    bool singleLevel = false;
    bool reply = false;
    QVariant displayOrder; // as the grid's cell holds it; Null when none
    QVariant storedOrder;  // 显示序号 as read, whatever the cell holds since
};

// What a save writes into a step: its post's two codes (the names come
// with the pick, for the editor's boxes), its number and flags.
struct RoutingStepDraft : organisation::ApproverPost {
    int step = 0;
    bool singleLevel = false;
    bool reply = false;
    double displayOrder = 0;

    // The step this draft stores under id, as far as the draft knows it (the
    // names come with the next read).
    RoutingStep stored(qint64 id) const
    {
        return RoutingStep{{departmentCode, {}, postCode, {}, {}}, id, step, singleLevel, reply, displayOrder,
                           displayOrder};
    }
};

struct RouteFlags {
    bool mayEditRoute = false; // 修改路径
    bool headApproval = false; // 部门主管审批
};

class RoutingRecords {
public:
    // The kind's steps whose department and post rows exist (ended ones
    // included), by step number, then as stored.
    static QList<RoutingStep> steps(const QString& kind);
    // The kind's two flags; a missing kind throws.
    static RouteFlags flags(const QString& kind);
    // Writes one flag of the kind at once; a missing kind is StaleRecord.
    static void setMayEditRoute(const QString& kind, bool on);
    static void setHeadApproval(const QString& kind, bool on);

    // The step stored (its names come with the next read). A post a listed
    // step of the kind names is DuplicateKey("岗位编号") (a step not listed
    // never blocks its post); a multi-level step's number held by a listed
    // step the window did not read there (`listed`, the kind's steps as
    // read), or a kind that is gone, is StaleRecord; nothing is written.
    static RoutingStep insertStep(const QString& kind, const RoutingStepDraft& step, const QList<RoutingStep>& listed);
    // Several single-level steps in one transaction (a post may stand
    // twice); their new IDs in order. A kind that is gone is StaleRecord.
    static QList<qint64> insertSteps(const QString& kind, const QList<RoutingStepDraft>& steps);
    // Rewrites a step of the kind that must still hold what was read, the
    // kind still there; the step as it now stands (its names come with the
    // next read).
    static RoutingStep updateStep(const QString& kind, const RoutingStep& asRead, const RoutingStepDraft& step);
    // Removes a step and, when no other row stands at its number, lowers the
    // later numbers of the kind by one; one transaction.
    static void deleteStep(const QString& kind, const RoutingStep& asRead);
    // Gives two steps new numbers in one transaction; each must still hold
    // what was read.
    static void renumberPair(const RoutingStep& moved, int movedTo, const RoutingStep& neighbour, int neighbourTo);
    // The display orders of steps as read, in one transaction; a step
    // another user changed or deleted meanwhile is StaleRecord, and nothing
    // is written.
    static void saveDisplayOrders(const QList<QPair<RoutingStep, double>>& orders);

    // Steps of the kind at 0 / above 0.
    static int stepsAtZero(const QString& kind);
    static int stepsAboveZero(const QString& kind);
    // Stores the kind's mode and renumbers its steps (all 0; or 1..n by ID),
    // in one transaction.
    static void makeSingleLevel(const QString& kind);
    static void makeMultiLevel(const QString& kind);
};

} // namespace documents

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(documents::RoutingStep, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::RoutingStepDraft, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(documents::RouteFlags, Q_RELOCATABLE_TYPE);
