#pragma once
// Bonus approval flows (奖金类审批流程设置): a generated number "JL-" and six
// digits, the submitting departments, and the ordered approver steps
// (奖金类审批流程详细). A department submits through one flow only.

#include "routes/route_step_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace approval {

struct BonusFlow {
    qint64 id = 0;
    QString number;        // 编号
    QVariant departments;  // 提交部门 as stored (Null, or "|a|b")
    qint64 serial = 0;     // 流水号
    // The department texts of 提交部门, in the stored order.
    QStringList departmentTexts() const;
};

// A step: its department code and post, with the name of the post's
// department and the post's registered holder (empty when none).
struct BonusStep : organisation::ApproverPost {
    qint64 id = 0;
    int order = 0; // 序 as stored
};

// A post of a department with one of its current holders.
using HolderPost = organisation::ApproverPost;

// A ticked department that stands in another flow.
struct DepartmentClash {
    QString department; // the department text
    QString flowNumber; // the flow it stands in
};

// What a departments save did: the flow's number when stored; otherwise
// every ticked department that another flow holds (nothing was written).
struct DepartmentsSave {
    QString number;
    QList<DepartmentClash> clashes;
};

class BonusRecords {
public:
    // "JL-" and the serial with at least six digits.
    static QString flowNumber(qint64 serial);
    // 提交部门 for the ticked departments: "|" before each text; Null for none.
    static QVariant departmentsValue(const QStringList& texts);
    // The department texts a stored 提交部门 holds. The leading bar opens the
    // first text; a value without it is read as starting with a text.
    static QStringList departmentsOf(const QVariant& stored);

    // Every flow, in the order they were created.
    static QList<BonusFlow> flows();
    // The ticked departments that flows other than ownNumber hold (any flow
    // when ownNumber is empty), in the order of `ticked`.
    static QList<DepartmentClash> clashes(const QStringList& ticked, const QString& ownNumber);
    // A new flow for the ticked departments: the largest serial plus one,
    // moved on while its number exists, tested and inserted in one
    // transaction. Nothing is written when a department clashes.
    static DepartmentsSave createFlow(const QStringList& ticked);
    // The departments of the flow read as asRead, tested and written in one
    // transaction; db::StaleRecord when the flow is gone or changed.
    static DepartmentsSave updateDepartments(const BonusFlow& asRead, const QStringList& ticked);
    // Deletes the flow with all its steps, together.
    static void deleteFlow(const BonusFlow& asRead);

    // The steps of a flow by 序 whose post and the post's department exist.
    static QList<BonusStep> stepsOf(const QString& flowNumber);
    // The live posts of a department, once per current holder, by post code.
    static QList<HolderPost> holderPostsOf(const QString& departmentCode);
    // Appends a step at `order` to a flow that still exists, while no listed
    // step holds that number but those in `listed` (the flow's steps as
    // read): db::StaleRecord otherwise, nothing written. The step stored
    // (the names come with the next read).
    static BonusStep addStep(const QString& flowNumber, int order, const QString& departmentCode,
                             const QString& postCode, const QList<BonusStep>& listed);
    // Sets the department and post of the step read as asRead, when it
    // still holds what was read (StaleRecord otherwise); the step as it now
    // stands.
    static BonusStep updateStep(const QString& flowNumber, const BonusStep& asRead, const QString& departmentCode,
                                const QString& postCode);
    // Deletes the step read as asRead, listed at `position`, and lowers every
    // later step of the flow by one, together.
    static void removeStep(const QString& flowNumber, const BonusStep& asRead, int position);
    // The steps as read, listed in this order, get 序 = their position from
    // `fromPosition` on, together; the flow's listed steps must still be
    // these, each as read (StaleRecord otherwise, nothing written).
    static void rewriteOrder(const QString& flowNumber, const QList<BonusStep>& listed, int fromPosition);
};

} // namespace approval

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(approval::BonusStep, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::BonusFlow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::DepartmentClash, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(approval::DepartmentsSave, Q_RELOCATABLE_TYPE);
