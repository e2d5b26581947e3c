/*
 * Stores the approval route steps of budget plans in 预算审核路径设置 through one routes::StepPath,
 * kSteps. kSteps maps BudgetPlanRouteStep to the table's columns and names its route, number,
 * department and post columns. The plan path tab's add and change write no stamp. The data class's
 * insert and update stamp the step and pass the number and codes as given. add, change, insert and
 * update first check, in the same transaction as their write, that the system is still stored.
 */
#include "budget/budget_step_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "shell/stamp_rules.h"

#include <QSet>

namespace budget {

namespace {

// 体系ID is written only on insert, so an update never moves a step to another system. 终止日期 is read
// but never written. An empty 备注 goes in as Null.
const routes::StepPath<BudgetPlanRouteStep> kSteps{
    {.table = QStringLiteral("预算审核路径设置"),
     .route = QStringLiteral("体系ID"),
     .number = QStringLiteral("环节序号"),
     .department = QStringLiteral("部门编号"),
     .post = QStringLiteral("岗位编号")},
    {
        db::identity(QStringLiteral("ID"), &BudgetPlanRouteStep::id),
        db::column(QStringLiteral("体系ID"), &BudgetPlanRouteStep::systemId).insertOnly(),
        db::column(QStringLiteral("环节序号"), &BudgetPlanRouteStep::number),
        db::column(QStringLiteral("起始日期"), &BudgetPlanRouteStep::startDate).dateText(),
        db::column(QStringLiteral("终止日期"), &BudgetPlanRouteStep::endDate).dateText().neverWritten(),
        db::column(QStringLiteral("备注"), &BudgetPlanRouteStep::remark).emptyAsNull(),
        db::column(QStringLiteral("czydh"), &BudgetPlanRouteStep::operatorCode),
        db::column(QStringLiteral("updatedate"), &BudgetPlanRouteStep::updatedate),
    }};

// The step number as the engine stores it: Null for an empty text; a text
// that is no whole number is refused as the server refuses it.
QVariant numberValue(const QString& text)
{
    // Only a text that is empty as given is Null. A text of spaces alone trims to nothing and is
    // refused. Example: "" gives a Null int, " 3 " gives 3, "3a" throws 13.
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<int>());
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw db::DbError(13, QStringLiteral("类型不匹配"));
    return n;
}

// Copies the edit's codes, remark and the stamp onto a copy of r, dated the stamp's day. The
// number stays as r had it, since asGiven writes it in an assignment of its own.
BudgetPlanRouteStep written(BudgetPlanRouteStep r, const BudgetPlanStepEdit& e, const Stamp& stamp)
{
    r.departmentCode = e.departmentCode;
    r.postCode = e.postCode;
    r.remark = e.remark;
    r.startDate = stamp.day();
    r.operatorCode = stamp.operatorCode;
    r.updatedate = stamp.time();
    return r;
}

// The number goes in as given, Null included, which the record cannot
// hold; so do empty codes, as Null.
db::Assignments asGiven(const BudgetPlanStepEdit& e)
{
    return {{kSteps.shape().number, numberValue(e.number)},
            {kSteps.shape().department, db::nullIfEmpty(e.departmentCode)},
            {kSteps.shape().post, db::nullIfEmpty(e.postCode)}};
}

} // namespace

BudgetPlanRouteStep PlanStepRecords::add(qint64 system, int number, const QString& departmentCode,
                                         const QString& postCode, const QString& remark,
                                         const QList<BudgetPlanRouteStep>& listed, const Stamp& stamp)
{
    BudgetPlanRouteStep s;
    s.systemId = system;
    s.number = number;
    s.departmentCode = departmentCode;
    s.postCode = postCode;
    s.remark = remark;
    s.startDate = stamp.day();
    BudgetPlanRouteStep stored;
    // The system check and the numbered insert run in one transaction. czydh and updatedate are
    // written as explicit Nulls.
    db::guardedTransaction([&] {
        BudgetSystemRecords::requireStored(system);
        // The tab stamps nothing.
        stored = kSteps.insertNumbered(s, listed, system,
                                       {{QStringLiteral("czydh"), QVariant()}, {QStringLiteral("updatedate"), QVariant()}});
    });
    return stored;
}

BudgetPlanRouteStep PlanStepRecords::change(const BudgetPlanRouteStep& asRead, const QString& departmentCode,
                                            const QString& postCode, const QString& remark)
{
    BudgetPlanRouteStep edited = asRead;
    edited.departmentCode = departmentCode;
    edited.postCode = postCode;
    edited.remark = remark;
    db::guardedTransaction([&] {
        BudgetSystemRecords::requireStored(asRead.systemId);
        // No value overrides are given, and the column list limits the write to department, post
        // and remark. The number and start date therefore stay as stored.
        kSteps.update(asRead.systemId, edited, asRead, {},
                      {kSteps.shape().department, kSteps.shape().post, QStringLiteral("备注")});
    });
    return edited;
}

void PlanStepRecords::removeLowering(const BudgetPlanRouteStep& asRead)
{
    kSteps.removeAndLower(asRead.systemId, asRead);
}

void PlanStepRecords::numberByPosition(const BudgetPlanRouteStep& a, int aNumber, const BudgetPlanRouteStep& b,
                                       int bNumber)
{
    kSteps.renumber({{a, aNumber}, {b, bNumber}});
}

QList<BudgetPlanRouteStep> PlanStepRecords::ofSystem(qint64 system, qint64 step)
{
    QList<BudgetPlanRouteStep> steps = kSteps.list(system);
    // A step of 0 or less keeps the whole list. Otherwise the list is filtered after the read, so
    // an ID belonging to another system gives an empty list.
    if (step > 0)
        steps.removeIf([step](const BudgetPlanRouteStep& s) { return s.id != step; });
    return steps;
}

std::optional<BudgetPlanRouteStep> PlanStepRecords::find(qint64 id)
{
    return kSteps.find(id);
}

bool PlanStepRecords::numberTaken(const QString& number, qint64 except)
{
    // The number is converted before any query, so a text that is no whole number throws 13 first,
    // and an empty one becomes a Null parameter.
    const QVariant n = numberValue(number);
    if (except != 0)
        return db::exists(QStringLiteral("SELECT [ID] FROM [预算审核路径设置] WHERE [环节序号] = ? AND [ID] <> ?"),
                          {n, except});
    return db::exists(QStringLiteral("SELECT [ID] FROM [预算审核路径设置] WHERE [环节序号] = ?"), {n});
}

qint64 PlanStepRecords::insert(qint64 system, const BudgetPlanStepEdit& e, const Stamp& stamp)
{
    // Starts from an empty record, so the ID is 0 until the insert returns the stored step.
    BudgetPlanRouteStep r = written({}, e, stamp);
    r.systemId = system;
    db::guardedTransaction([&] {
        BudgetSystemRecords::requireStored(system);
        // asGiven puts the number and the Null-for-empty codes into the insert in place of the
        // record's own values.
        r = kSteps.insert(system, r, asGiven(e));
    });
    return r.id;
}

void PlanStepRecords::update(const BudgetPlanStepEdit& e, const BudgetPlanRouteStep& asRead, const Stamp& stamp)
{
    db::guardedTransaction([&] {
        BudgetSystemRecords::requireStored(asRead.systemId);
        kSteps.update(QVariant(), written(asRead, e, stamp), asRead, asGiven(e));
    });
}

void PlanStepRecords::swap(const BudgetPlanRouteStep& a, const BudgetPlanRouteStep& b)
{
    kSteps.swap(a, b);
}

void PlanStepRecords::remove(const BudgetPlanRouteStep& asRead)
{
    kSteps.removeKeepingNumbers(asRead);
}

void PlanStepRecords::addCopies(qint64 source, qint64 system, const Stamp& stamp)
{
    // Each copy goes in with ID 0 and the target system, stamped with the caller's operator and
    // time. It keeps the source's number, department, post, remark and start date.
    db::BatchInsert<BudgetPlanRouteStep> insert(kSteps.table());
    // Each step once, though the names joined to it came twice.
    QSet<qint64> seen;
    for (BudgetPlanRouteStep s : kSteps.all(source)) {
        if (seen.contains(s.id))
            continue;
        seen.insert(s.id);
        s.id = 0;
        s.systemId = system;
        s.operatorCode = stamp.operatorCode;
        s.updatedate = stamp.time();
        insert.add(s);
    }
}

} // namespace budget
