#include "approval/sign_report_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

namespace approval {

namespace {

const QString kFlows = QStringLiteral("签报流程");
const QString kSteps = QStringLiteral("签报流程设置");

// The columns a header save writes, as the window read them.
db::AsRead flowAsRead(const SignReportFlow& f)
{
    db::AsRead r;
    r.text(QStringLiteral("流程代号"), f.code)
        .text(QStringLiteral("流程名称"), f.name)
        .value(QStringLiteral("设置日期"), f.setDateAsRead)
        .value(QStringLiteral("终止日期"), f.endDateAsRead)
        .flag(QStringLiteral("部门主管审批"), f.headApproval);
    return r;
}

// The steps of a flow as the window lists them: only while their department
// and post rows exist.
QString listedStepsFrom()
{
    return QStringLiteral(
        " FROM 签报流程设置 INNER JOIN 职能部门new ON 签报流程设置.部门编号 = 职能部门new.职能部门编号 "
        "INNER JOIN 岗位信息new ON 签报流程设置.岗位编号 = 岗位信息new.岗位代号 ")
        + organisation::postHolderJoin() + QStringLiteral(" WHERE 签报流程设置.流程代号 = ? ");
}

const QString kFlowColumns = QStringLiteral(
    "SELECT ID, 流程代号, 流程名称, 签报类别, 部门类别, 设置日期, 终止日期, 部门主管审批 FROM 签报流程 ");

SignReportFlow flowOf(const db::Row& r)
{
    SignReportFlow f;
    f.id = r.integer(QStringLiteral("ID"));
    f.code = r.text(QStringLiteral("流程代号"));
    f.name = r.text(QStringLiteral("流程名称"));
    f.type = r.text(QStringLiteral("签报类别"));
    f.categoryCode = r.text(QStringLiteral("部门类别"));
    f.setDateAsRead = r.value(QStringLiteral("设置日期"));
    f.endDateAsRead = r.value(QStringLiteral("终止日期"));
    f.setDate = db::toDate(f.setDateAsRead);
    f.endDate = db::toDate(f.endDateAsRead);
    f.headApproval = r.boolean(QStringLiteral("部门主管审批"));
    return f;
}

// The flow as stored now, read inside the write's transaction.
SignReportFlow storedFlow(qint64 id)
{
    const QList<SignReportFlow> flows =
        db::readAll(kFlowColumns + QStringLiteral("WHERE ID = ?"), {id}, flowOf);
    if (flows.isEmpty())
        throw db::StaleRecord();
    return flows.first();
}

} // namespace

QList<DepartmentCategory> SignReportRecords::liveCategories()
{
    return organisation::DepartmentRecords::categories(true);
}

QList<SignReportFlow> SignReportRecords::liveFlows(const QString& type)
{
    return db::readAll(kFlowColumns + QStringLiteral("WHERE 签报类别 = ? AND 终止日期 IS NULL ORDER BY 流程代号"),
                       {type}, flowOf);
}

SignReportFlow SignReportRecords::insertFlow(const SignReportFlow& flow)
{
    SignReportFlow stored;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM 签报流程 WHERE 流程代号 = ?"), {flow.code}))
            throw db::DuplicateKey(QStringLiteral("流程代号"));
        const qint64 id = db::insert(
            kFlows,
            {QStringLiteral("流程代号"), QStringLiteral("流程名称"), QStringLiteral("签报类别"),
             QStringLiteral("部门类别"), QStringLiteral("设置日期"), QStringLiteral("部门主管审批")},
            {flow.code, flow.name, flow.type, flow.categoryCode, db::dateValue(flow.setDate),
             flow.headApproval ? 1 : 0});
        stored = storedFlow(id);
    });
    return stored;
}

SignReportFlow SignReportRecords::updateFlow(const SignReportFlow& asRead, const QString& name,
                                             const QDate& setDate, bool headApproval)
{
    SignReportFlow stored;
    db::guardedTransaction([&] {
        db::updateAsRead(kFlows,
                         {QStringLiteral("流程名称"), QStringLiteral("设置日期"), QStringLiteral("部门主管审批")},
                         {name, db::dateValue(setDate), headApproval ? 1 : 0}, QStringLiteral("ID = ?"),
                         {asRead.id}, flowAsRead(asRead));
        stored = storedFlow(asRead.id);
    });
    return stored;
}

SignReportFlow SignReportRecords::terminateFlow(const SignReportFlow& asRead, const QDate& endDate)
{
    SignReportFlow stored;
    db::guardedTransaction([&] {
        db::updateAsRead(kFlows, {QStringLiteral("终止日期")}, {db::dateValue(endDate)},
                         QStringLiteral("ID = ?"), {asRead.id}, flowAsRead(asRead));
        stored = storedFlow(asRead.id);
    });
    return stored;
}

void SignReportRecords::deleteFlow(const SignReportFlow& asRead)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kFlows, QStringLiteral("ID = ?"), {asRead.id}, flowAsRead(asRead));
        db::execute(QStringLiteral("DELETE FROM 签报流程设置 WHERE 流程代号 = ?"), {asRead.code});
    });
}

QList<StepPost> SignReportRecords::livePostsOf(const QString& departmentCode)
{
    return db::readAll(
        QStringLiteral("SELECT 职能部门new.职能部门编号, 职能部门new.职能部门名称, 岗位信息new.岗位代号, "
                       "岗位信息new.岗位名称, ")
            + organisation::postHolderColumn()
            + QStringLiteral(" FROM 职能部门new INNER JOIN 岗位信息new "
                             "ON 职能部门new.职能部门编号 = 岗位信息new.职能部门代号 ")
            + organisation::postHolderJoin()
            + QStringLiteral(" WHERE 职能部门new.职能部门编号 = ? AND 职能部门new.终止日期 IS NULL "
                             "AND 岗位信息new.终止日期 IS NULL "
                             "ORDER BY LEN(岗位信息new.岗位代号), 岗位信息new.岗位代号"),
        {departmentCode}, [](const db::Row& r) {
            return StepPost{r.text(QStringLiteral("职能部门编号")), r.text(QStringLiteral("职能部门名称")),
                            r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                            r.text(organisation::kPostHolderName)};
        });
}

QList<FlowStep> SignReportRecords::stepsOf(const QString& flowCode)
{
    return db::readAll(
        QStringLiteral("SELECT 签报流程设置.ID, 签报流程设置.顺序, 签报流程设置.部门编号, 签报流程设置.岗位编号, "
                       "职能部门new.职能部门名称, 岗位信息new.岗位名称, ")
            + organisation::postHolderColumn() + listedStepsFrom()
            + QStringLiteral("ORDER BY 签报流程设置.顺序, 签报流程设置.ID"),
        {flowCode}, [](const db::Row& r) {
            FlowStep s;
            s.id = r.integer(QStringLiteral("ID"));
            s.order = int(r.integer(QStringLiteral("顺序")));
            s.post = StepPost{r.text(QStringLiteral("部门编号")), r.text(QStringLiteral("职能部门名称")),
                              r.text(QStringLiteral("岗位编号")), r.text(QStringLiteral("岗位名称")),
                              r.text(organisation::kPostHolderName)};
            return s;
        });
}

qint64 SignReportRecords::addStep(const QString& flowCode, const QString& type, const StepPost& post,
                                  int order)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        // A step is never written for a flow another user deleted.
        if (!db::exists(QStringLiteral("SELECT 1 FROM 签报流程 WHERE 流程代号 = ?"), {flowCode}))
            throw db::StaleRecord();
        id = db::insert(kSteps,
                        {QStringLiteral("流程代号"), QStringLiteral("签报类型名称"), QStringLiteral("部门编号"),
                         QStringLiteral("岗位编号"), QStringLiteral("顺序")},
                        {flowCode, type, post.departmentCode, post.postCode, order});
    });
    return id;
}

void SignReportRecords::removeStep(const QString& flowCode, const FlowStep& asRead)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kSteps, QStringLiteral("ID = ?"), {asRead.id},
                         db::AsRead()
                             .text(QStringLiteral("流程代号"), flowCode)
                             .number(QStringLiteral("顺序"), asRead.order));
        db::execute(QStringLiteral("UPDATE 签报流程设置 SET 顺序 = 顺序 - 1 WHERE 流程代号 = ? AND 顺序 > ?"),
                    {flowCode, asRead.order});
    });
}

void SignReportRecords::writeOrder(const QString& flowCode, const QList<qint64>& stepIds)
{
    if (stepIds.isEmpty())
        return;
    QStringList shown;
    for (qint64 id : stepIds)
        shown << QString::number(id);
    db::guardedTransaction([&] {
        db::requireSameSet(QStringLiteral("SELECT 签报流程设置.ID") + listedStepsFrom(), {flowCode}, shown);
        for (int i = 0; i < stepIds.size(); ++i)
            db::execute(QStringLiteral("UPDATE 签报流程设置 SET 顺序 = ? WHERE ID = ? AND 流程代号 = ?"),
                        {i + 1, stepIds[i], flowCode});
    });
}

} // namespace approval
