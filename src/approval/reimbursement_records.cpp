#include "approval/reimbursement_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

#include <QDate>

namespace approval {

namespace {

const QString kRoutes = QStringLiteral("报销审批路径设置");
const QString kSteps = QStringLiteral("报销审批路径");

// The route columns the list and the editor read, with the category's name.
const QString kRouteSelect = QStringLiteral(
    "SELECT 报销审批路径设置.ID, 报销审批路径设置.审批路径代号, 报销审批路径设置.审批路径名称, "
    "报销审批路径设置.报销部门类别代号, 职能部门类别.部门类别名称, 报销审批路径设置.报销类别, "
    "报销审批路径设置.金额下限, 报销审批路径设置.金额上限, 报销审批路径设置.本部门主管审批, "
    "报销审批路径设置.层次, 报销审批路径设置.备注 "
    "FROM 报销审批路径设置 INNER JOIN 职能部门类别 "
    "ON 报销审批路径设置.报销部门类别代号 = 职能部门类别.部门类别代号 ");

ReimbursementRoute routeFrom(const db::Row& r)
{
    ReimbursementRoute route;
    route.id = r.integer(QStringLiteral("ID"));
    route.code = r.text(QStringLiteral("审批路径代号"));
    route.name = r.text(QStringLiteral("审批路径名称"));
    route.categoryCode = r.text(QStringLiteral("报销部门类别代号"));
    route.categoryName = r.text(QStringLiteral("部门类别名称"));
    route.reimbursementCategory = r.text(QStringLiteral("报销类别"));
    route.lower = r.number(QStringLiteral("金额下限"));
    route.upper = r.number(QStringLiteral("金额上限"));
    route.headApproves = r.boolean(QStringLiteral("本部门主管审批"));
    route.level = r.text(QStringLiteral("层次"));
    route.remark = r.text(QStringLiteral("备注"));
    return route;
}

// The columns every route save writes, in this order.
const QStringList kRouteColumns = {
    QStringLiteral("审批路径代号"), QStringLiteral("审批路径名称"), QStringLiteral("报销部门类别代号"),
    QStringLiteral("报销类别"),     QStringLiteral("金额下限"),     QStringLiteral("金额上限"),
    QStringLiteral("起始日期"),     QStringLiteral("备注"),         QStringLiteral("本部门主管审批"),
    QStringLiteral("层次"),         QStringLiteral("CzyDH"),        QStringLiteral("updatedate")};

QVariantList routeValues(const ReimbursementRoute& r, const QString& operatorCode)
{
    return {r.code,
            r.name,
            r.categoryCode,
            r.reimbursementCategory,
            r.lower,
            r.upper,
            db::dateValue(QDate::currentDate()),
            r.remark,
            r.headApproves ? 1 : 0,
            db::nullIfEmpty(r.level),
            operatorCode,
            db::stampTimeText()};
}

db::AsRead routeAsRead(const ReimbursementRoute& r)
{
    db::AsRead a;
    a.text(QStringLiteral("审批路径代号"), r.code)
        .text(QStringLiteral("审批路径名称"), r.name)
        .text(QStringLiteral("报销部门类别代号"), r.categoryCode)
        .text(QStringLiteral("报销类别"), r.reimbursementCategory)
        .number(QStringLiteral("金额下限"), r.lower)
        .number(QStringLiteral("金额上限"), r.upper)
        .flag(QStringLiteral("本部门主管审批"), r.headApproves)
        .text(QStringLiteral("层次"), r.level)
        .text(QStringLiteral("备注"), r.remark);
    return a;
}

const QStringList kStepColumns = {
    QStringLiteral("报销审批ID"), QStringLiteral("审批环节序号"), QStringLiteral("层次"),
    QStringLiteral("部门代号"),   QStringLiteral("岗位代号"),     QStringLiteral("起始日期"),
    QStringLiteral("备注"),       QStringLiteral("CzyDH"),        QStringLiteral("updatedate")};

QVariantList stepValues(qint64 routeId, const ReimbursementRecords::StepInput& s,
                        const QString& operatorCode)
{
    return {routeId,
            s.number,
            db::nullIfEmpty(s.level),
            s.departmentCode,
            s.postCode,
            db::dateValue(QDate::currentDate()),
            QStringLiteral(""), // the window has no remark box: an empty text, never Null
            operatorCode,
            db::stampTimeText()};
}

db::AsRead stepAsRead(const ReimbursementRecords::StepInput& s)
{
    db::AsRead a;
    a.value(QStringLiteral("审批环节序号"), s.number)
        .text(QStringLiteral("层次"), s.level)
        .text(QStringLiteral("部门代号"), s.departmentCode)
        .text(QStringLiteral("岗位代号"), s.postCode);
    return a;
}

} // namespace

QList<DepartmentCategory> ReimbursementRecords::departmentCategories()
{
    return organisation::DepartmentRecords::categories(false);
}

QStringList ReimbursementRecords::expenseCategories()
{
    return db::readAll(QStringLiteral("SELECT 类别 FROM 科目类别 ORDER BY ID"), {},
                       [](const db::Row& r) { return r.text(QStringLiteral("类别")); });
}

QList<ReimbursementRoute> ReimbursementRecords::liveRoutes()
{
    return db::readAll(kRouteSelect
                           + QStringLiteral("WHERE 报销审批路径设置.终止日期 IS NULL "
                                            "ORDER BY 报销审批路径设置.报销部门类别代号, 报销审批路径设置.ID"),
                       {}, routeFrom);
}

std::optional<ReimbursementRoute> ReimbursementRecords::route(qint64 id)
{
    db::Rows rows = db::select(kRouteSelect + QStringLiteral("WHERE 报销审批路径设置.ID = ?"), {id});
    if (!rows.next())
        return std::nullopt;
    return routeFrom(rows.row());
}

qint64 ReimbursementRecords::addRoute(const ReimbursementRoute& r, const QString& operatorCode)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT ID FROM 报销审批路径设置 "
                                      "WHERE 审批路径代号 = ? AND 终止日期 IS NULL"),
                       {r.code}))
            throw db::DuplicateKey(QStringLiteral("审批路径代号"));
        id = db::insert(kRoutes, kRouteColumns, routeValues(r, operatorCode));
    });
    return id;
}

void ReimbursementRecords::updateRoute(qint64 id, const ReimbursementRoute& r,
                                       const ReimbursementRoute& asRead, const QString& operatorCode)
{
    db::updateAsRead(kRoutes, kRouteColumns, routeValues(r, operatorCode), QStringLiteral("ID = ?"),
                     {id}, routeAsRead(asRead));
}

bool ReimbursementRecords::hasLiveSteps(qint64 routeId)
{
    return db::exists(QStringLiteral("SELECT ID FROM 报销审批路径 WHERE 报销审批ID = ? AND 终止日期 IS NULL"),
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
        db::deleteAsRead(kRoutes, QStringLiteral("ID = ?"), {id}, routeAsRead(asRead));
    });
    return result;
}

QList<RouteStep> ReimbursementRecords::liveSteps(qint64 routeId)
{
    return db::readAll(
        QStringLiteral(
            "SELECT 报销审批路径.ID, 报销审批路径.审批环节序号, 报销审批路径.层次, 报销审批路径.部门代号, "
            "职能部门new.职能部门名称, 报销审批路径.岗位代号, 岗位信息new.岗位名称, 员工档案.姓名 "
            "FROM 报销审批路径 "
            "INNER JOIN 职能部门new ON 报销审批路径.部门代号 = 职能部门new.职能部门编号 "
            "INNER JOIN 岗位信息new ON 报销审批路径.岗位代号 = 岗位信息new.岗位代号 "
            "INNER JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
            "WHERE 报销审批路径.报销审批ID = ? AND 报销审批路径.终止日期 IS NULL "
            "ORDER BY 报销审批路径.审批环节序号, 报销审批路径.ID"),
        {routeId}, [](const db::Row& r) {
            RouteStep s;
            s.id = r.integer(QStringLiteral("ID"));
            s.number = r.integer(QStringLiteral("审批环节序号"));
            s.level = r.text(QStringLiteral("层次"));
            s.departmentCode = r.text(QStringLiteral("部门代号"));
            s.departmentName = r.text(QStringLiteral("职能部门名称"));
            s.postCode = r.text(QStringLiteral("岗位代号"));
            s.postName = r.text(QStringLiteral("岗位名称"));
            s.holderName = r.text(QStringLiteral("姓名"));
            return s;
        });
}

qint64 ReimbursementRecords::proposedStepNumber(qint64 routeId)
{
    const QVariant highest = db::scalar(
        QStringLiteral("SELECT MAX(审批环节序号) FROM 报销审批路径 WHERE 报销审批ID = ? AND 终止日期 IS NULL"),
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
    return db::readAll(
        QStringLiteral("SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 员工档案.姓名 "
                       "FROM 岗位信息new INNER JOIN 员工档案 ON 岗位信息new.工号 = 员工档案.工号 "
                       "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL "
                       "ORDER BY 岗位信息new.岗位代号"),
        {departmentCode}, [](const db::Row& r) {
            return ApproverPost{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                                r.text(QStringLiteral("姓名"))};
        });
}

qint64 ReimbursementRecords::addStep(qint64 routeId, const StepInput& s, const QString& operatorCode)
{
    return db::insert(kSteps, kStepColumns, stepValues(routeId, s, operatorCode));
}

void ReimbursementRecords::updateStep(qint64 stepId, qint64 routeId, const StepInput& s,
                                      const StepInput& asRead, const QString& operatorCode)
{
    db::updateAsRead(kSteps, kStepColumns, stepValues(routeId, s, operatorCode),
                     QStringLiteral("ID = ? AND 终止日期 IS NULL"), {stepId}, stepAsRead(asRead));
}

void ReimbursementRecords::deleteStep(qint64 stepId, qint64 routeId, const StepInput& asRead)
{
    db::guardedTransaction([&] {
        db::execute(QStringLiteral("UPDATE 报销审批路径 SET 审批环节序号 = 审批环节序号 - 1 "
                                   "WHERE 审批环节序号 > ? AND 报销审批ID = ?"),
                    {asRead.number, routeId});
        db::deleteAsRead(kSteps, QStringLiteral("ID = ?"), {stepId}, stepAsRead(asRead));
    });
}

void ReimbursementRecords::UpdateHJXH(qint64 n, qint64 movedId, qint64 neighbourId, bool upward)
{
    const qint64 other = upward ? n - 1 : n + 1;
    const QString sql = QStringLiteral(
        "UPDATE 报销审批路径 SET 审批环节序号 = ? WHERE ID = ? AND 审批环节序号 = ?");
    db::inTransaction([&] {
        db::execute(sql, {other, movedId, n});
        db::execute(sql, {n, neighbourId, other});
    });
}

} // namespace approval
