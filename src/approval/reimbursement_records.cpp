#include "approval/reimbursement_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "shell/stamp_rules.h"
#include "subjects/subject_records.h"

#include <QDate>

namespace approval {

namespace {

const QString kStart = QStringLiteral("起始日期");
const QString kNumber = QStringLiteral("审批环节序号");

// The live routes carry their department category's name (职能部门类别 a).
const db::Table<ReimbursementRoute> kRoutes{
    QStringLiteral("报销审批路径设置"),
    {
        db::identity(QStringLiteral("ID"), &ReimbursementRoute::id),
        db::column(QStringLiteral("审批路径代号"), &ReimbursementRoute::code),
        db::column(QStringLiteral("审批路径名称"), &ReimbursementRoute::name),
        db::column(QStringLiteral("报销部门类别代号"), &ReimbursementRoute::categoryCode),
        db::joined(QStringLiteral("部门类别名称"), &ReimbursementRoute::categoryName, QStringLiteral("a.[部门类别名称]")),
        db::column(QStringLiteral("报销类别"), &ReimbursementRoute::reimbursementCategory),
        db::column(QStringLiteral("金额下限"), &ReimbursementRoute::lower),
        db::column(QStringLiteral("金额上限"), &ReimbursementRoute::upper),
        db::column(QStringLiteral("本部门主管审批"), &ReimbursementRoute::headApproves),
        db::column(QStringLiteral("层次"), &ReimbursementRoute::level).emptyAsNull(),
        db::column(QStringLiteral("备注"), &ReimbursementRoute::remark),
    }};

// A move exchanges the numbers of a step and its neighbour (UpdateHJXH); a
// delete lowers every later number, ended steps' too. Only live steps whose
// post has a known holder are listed.
const routes::StepPath<RouteStep> kSteps{
    {.table = QStringLiteral("报销审批路径"),
     .route = QStringLiteral("报销审批ID"),
     .number = kNumber,
     .department = QStringLiteral("部门代号"),
     .post = QStringLiteral("岗位代号"),
     .endDate = QStringLiteral("终止日期"),
     .holder = routes::Holder::Required},
    {
        db::identity(QStringLiteral("ID"), &RouteStep::id),
        db::column(kNumber, &RouteStep::number),
        db::column(QStringLiteral("层次"), &RouteStep::level).emptyAsNull(),
        db::column(QStringLiteral("备注"), &RouteStep::remark),
    }};

QString routeSelect()
{
    return QStringLiteral("SELECT %1 FROM [报销审批路径设置] r INNER JOIN [职能部门类别] a "
                          "ON r.[报销部门类别代号] = a.[部门类别代号] ")
        .arg(kRoutes.columns(QStringLiteral("r")));
}

// The stamps every save writes beside the record.
db::Assignments stamps(const shell::Stamp& stamp)
{
    return {{kStart, db::dateValue(stamp.at.date())},
            {QStringLiteral("CzyDH"), stamp.operatorCode},
            {QStringLiteral("updatedate"), db::stampTimeText(stamp.at)}};
}

RouteStep stepOf(qint64 id, const ReimbursementRecords::StepInput& s)
{
    // The post's codes (its names come with a read), then the step's own.
    return RouteStep{{s.departmentCode, {}, s.postCode, {}, {}}, id, s.number, s.level, s.remark};
}

// What a save writes: the window has no remark box, so 备注 is an empty
// text, never Null.
RouteStep written(qint64 id, const ReimbursementRecords::StepInput& s)
{
    RouteStep step = stepOf(id, s);
    step.remark = QStringLiteral("");
    return step;
}

} // namespace

QList<DepartmentCategory> ReimbursementRecords::departmentCategories()
{
    return organisation::DepartmentRecords::categories(false);
}

QStringList ReimbursementRecords::expenseCategories()
{
    return subjects::CategoryRecords::everyName();
}

QList<ReimbursementRoute> ReimbursementRecords::liveRoutes()
{
    return kRoutes.read(routeSelect() + QStringLiteral("WHERE r.[终止日期] IS NULL "
                                                       "ORDER BY r.[报销部门类别代号], r.[ID]"));
}

std::optional<ReimbursementRoute> ReimbursementRecords::route(qint64 id)
{
    return kRoutes.readOne(routeSelect() + QStringLiteral("WHERE r.[ID] = ?"), {id});
}

ReimbursementRoute ReimbursementRecords::addRoute(const ReimbursementRoute& r, const shell::Stamp& stamp)
{
    ReimbursementRoute stored = r;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT [ID] FROM [报销审批路径设置] "
                                      "WHERE [审批路径代号] = ? AND [终止日期] IS NULL"),
                       {r.code}))
            throw db::DuplicateKey(QStringLiteral("审批路径代号"));
        stored = kRoutes.insert(r, stamps(stamp));
    });
    return stored;
}

ReimbursementRoute ReimbursementRecords::updateRoute(qint64 id, const ReimbursementRoute& r,
                                                     const ReimbursementRoute& asRead, const shell::Stamp& stamp)
{
    ReimbursementRoute edited = r;
    edited.id = id;
    ReimbursementRoute read = asRead;
    read.id = id;
    kRoutes.update(edited, read, stamps(stamp));
    return edited;
}

bool ReimbursementRecords::hasLiveSteps(qint64 routeId)
{
    return db::exists(QStringLiteral("SELECT [ID] FROM [报销审批路径] WHERE [报销审批ID] = ? AND [终止日期] IS NULL"),
                      {routeId});
}

RouteDeletion ReimbursementRecords::deleteRoute(qint64 id, const ReimbursementRoute& asRead)
{
    RouteDeletion result = RouteDeletion::Deleted;
    // A step added by someone else since the question keeps the route.
    db::guardedTransaction([&] {
        if (hasLiveSteps(id)) {
            result = RouteDeletion::HasLiveSteps;
            return;
        }
        ReimbursementRoute read = asRead;
        read.id = id;
        kRoutes.remove(read);
    });
    return result;
}

QList<RouteStep> ReimbursementRecords::liveSteps(qint64 routeId)
{
    return kSteps.list(routeId);
}

qint64 ReimbursementRecords::proposedStepNumber(qint64 routeId)
{
    const QVariant highest = db::scalar(
        QStringLiteral("SELECT MAX([审批环节序号]) FROM [报销审批路径] WHERE [报销审批ID] = ? AND [终止日期] IS NULL"),
        {routeId});
    if (!highest.isValid() || highest.isNull())
        return 1;
    bool ok = false;
    const qint64 n = highest.toLongLong(&ok);
    if (!ok)
        throw db::DbError(13, QStringLiteral("类型不匹配"));
    return n + 1;
}

QList<ApproverPost> ReimbursementRecords::approverPosts(const QString& departmentCode)
{
    return organisation::DepartmentRecords::approverPosts(departmentCode, organisation::Offered::WithHolder,
                                                         organisation::PostOrder::Code);
}

namespace {

// A step is never written for a route another user deleted (a route with
// only ended steps may be): it would stand live under no route.
void requireRoute(qint64 routeId)
{
    if (!db::exists(QStringLiteral("SELECT [ID] FROM [报销审批路径设置] WHERE [ID] = ?"), {routeId}))
        throw db::StaleRecord();
}

} // namespace

RouteStep ReimbursementRecords::addStep(qint64 routeId, const StepInput& s, const shell::Stamp& stamp)
{
    RouteStep stored;
    db::guardedTransaction([&] {
        requireRoute(routeId);
        stored = kSteps.insert(routeId, written(0, s), stamps(stamp));
    });
    return stored;
}

RouteStep ReimbursementRecords::updateStep(qint64 stepId, qint64 routeId, const StepInput& s,
                                           const StepInput& asRead, const shell::Stamp& stamp)
{
    const RouteStep now = written(stepId, s);
    db::guardedTransaction([&] {
        requireRoute(routeId);
        kSteps.update(routeId, now, stepOf(stepId, asRead), stamps(stamp));
    });
    return now;
}

void ReimbursementRecords::deleteStep(qint64 stepId, qint64 routeId, const StepInput& asRead)
{
    kSteps.removeAndLower(routeId, stepOf(stepId, asRead));
}

void ReimbursementRecords::UpdateHJXH(qint64 n, const RouteStep& moved, const RouteStep& neighbour, bool upward)
{
    // Each step moves only from the number its move starts from, as the
    // design's two conditional statements did: the moved step from n, the
    // neighbour from the number next to it.
    const qint64 other = upward ? n - 1 : n + 1;
    kSteps.renumber({{moved, moved.number == n ? other : moved.number},
                     {neighbour, neighbour.number == other ? n : neighbour.number}});
}

} // namespace approval
