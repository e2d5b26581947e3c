#include "budget/budget_step_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace budget {

const QString PlanStepRecords::kTable = QStringLiteral("预算审核路径设置");

namespace {

const db::Table<BudgetPlanRouteStep> kSteps{
    QStringLiteral("预算审核路径设置"),
    {
        db::identity(QStringLiteral("ID"), &BudgetPlanRouteStep::id),
        db::column(QStringLiteral("体系ID"), &BudgetPlanRouteStep::systemId).insertOnly(),
        db::column(QStringLiteral("环节序号"), &BudgetPlanRouteStep::number),
        db::column(QStringLiteral("部门编号"), &BudgetPlanRouteStep::departmentCode).emptyAsNull(),
        db::column(QStringLiteral("岗位编号"), &BudgetPlanRouteStep::postCode).emptyAsNull(),
        db::column(QStringLiteral("起始日期"), &BudgetPlanRouteStep::startDate).dateText(),
        db::column(QStringLiteral("终止日期"), &BudgetPlanRouteStep::endDate).dateText().neverWritten(),
        db::column(QStringLiteral("备注"), &BudgetPlanRouteStep::remark).emptyAsNull(),
        db::column(QStringLiteral("czydh"), &BudgetPlanRouteStep::operatorCode),
        db::column(QStringLiteral("updatedate"), &BudgetPlanRouteStep::updatedate),
        db::joined(QStringLiteral("职能部门名称"), &BudgetPlanRouteStep::departmentName, QStringLiteral("B.[职能部门名称]")),
        db::joined(QStringLiteral("岗位名称"), &BudgetPlanRouteStep::postName, QStringLiteral("C.[岗位名称]")),
    },
    db::Unguarded{QStringLiteral("the data class writes a step by its ID alone; the plan path tab has its own")}};

// The step number as the engine stores it: Null for an empty text; a text
// that is no whole number is refused as the server refuses it.
QVariant numberValue(const QString& text)
{
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<int>());
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(13, QStringLiteral("类型不匹配"));
    return n;
}

BudgetPlanRouteStep written(qint64 id, qint64 system, const BudgetPlanStepEdit& e, const Stamp& stamp)
{
    BudgetPlanRouteStep r;
    r.id = id;
    r.systemId = system;
    r.departmentCode = e.departmentCode;
    r.postCode = e.postCode;
    r.remark = e.remark;
    r.startDate = stamp.day();
    r.operatorCode = stamp.operatorCode;
    r.updatedate = stamp.time();
    return r;
}

// The number goes in as given, Null included, which the record cannot hold.
db::Assignments numbered(const BudgetPlanStepEdit& e)
{
    return {{QStringLiteral("环节序号"), numberValue(e.number)}};
}

} // namespace

QList<BudgetPlanRouteStep> PlanStepRecords::ofSystem(qint64 system, qint64 step)
{
    const QString select =
        QStringLiteral("SELECT %1 FROM [预算审核路径设置] A INNER JOIN [职能部门new] B ON A.[部门编号] = B.[职能部门编号] "
                       "INNER JOIN [岗位信息new] C ON A.[岗位编号] = C.[岗位代号] WHERE A.[体系ID] = ?")
            .arg(kSteps.columns(QStringLiteral("A")));
    if (step > 0)
        return kSteps.read(select + QStringLiteral(" AND A.[ID] = ? ORDER BY A.[环节序号]"), {system, step});
    return kSteps.read(select + QStringLiteral(" ORDER BY A.[环节序号]"), {system});
}

bool PlanStepRecords::numberTaken(const QString& number, qint64 except)
{
    const QVariant n = numberValue(number);
    if (except != 0)
        return db::exists(QStringLiteral("SELECT [ID] FROM [预算审核路径设置] WHERE [环节序号] = ? AND [ID] <> ?"),
                          {n, except});
    return db::exists(QStringLiteral("SELECT [ID] FROM [预算审核路径设置] WHERE [环节序号] = ?"), {n});
}

qint64 PlanStepRecords::insert(qint64 system, const BudgetPlanStepEdit& e, const Stamp& stamp)
{
    return kSteps.insert(written(0, system, e, stamp), numbered(e)).id;
}

bool PlanStepRecords::updateById(qint64 id, const BudgetPlanStepEdit& e, const Stamp& stamp)
{
    const BudgetPlanRouteStep r = written(id, 0, e, stamp);
    try {
        kSteps.update(r, r, numbered(e));
    } catch (const db::StaleRecord&) {
        return false; // no step has that ID
    }
    return true;
}

void PlanStepRecords::removeById(qint64 id)
{
    if (id <= 0)
        return;
    db::execute(QStringLiteral("DELETE FROM [预算审核路径设置] WHERE [ID] = ?"), {id});
}

void PlanStepRecords::swapNumbers(int n, qint64 step, qint64 neighbour, bool up)
{
    const int other = up ? n - 1 : n + 1;
    const QString move = QStringLiteral("UPDATE [预算审核路径设置] SET [环节序号] = ? WHERE [ID] = ? AND [环节序号] = ?");
    db::inTransaction([&] {
        // Each step only from the number it is expected at; a step moved
        // meanwhile leaves both where they are.
        if (db::execute(move, {other, step, n}) == 0 || db::execute(move, {n, neighbour, other}) == 0)
            throw db::StaleRecord();
    });
}

} // namespace budget
