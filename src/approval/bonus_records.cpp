#include "approval/bonus_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

namespace approval {

namespace {

const QString kFlows = QStringLiteral("奖金类审批流程设置");
const QString kSteps = QStringLiteral("奖金类审批流程详细");
const QString kNumberPrefix = QStringLiteral("JL-");

// The steps of a flow as the window lists them: only while the post and the
// post's department exist.
QString listedStepsFrom()
{
    return QStringLiteral(
        " FROM 奖金类审批流程详细 INNER JOIN 岗位信息new ON 奖金类审批流程详细.岗位 = 岗位信息new.岗位代号 "
        "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 ")
        + organisation::postHolderJoin() + QStringLiteral(" WHERE 奖金类审批流程详细.编号 = ? ");
}

db::AsRead flowAsRead(const BonusFlow& f)
{
    db::AsRead r;
    r.text(QStringLiteral("编号"), f.number).value(QStringLiteral("提交部门"), f.departments);
    return r;
}

db::AsRead stepAsRead(const QString& flowNumber, const BonusStep& s)
{
    db::AsRead r;
    r.text(QStringLiteral("编号"), flowNumber)
        .text(QStringLiteral("部门"), s.departmentCode)
        .text(QStringLiteral("岗位"), s.postCode);
    return r;
}

} // namespace

QStringList BonusFlow::departmentTexts() const
{
    return BonusRecords::departmentsOf(departments);
}

QString BonusRecords::flowNumber(qint64 serial)
{
    return kNumberPrefix + QStringLiteral("%1").arg(serial, 6, 10, QLatin1Char('0'));
}

QVariant BonusRecords::departmentsValue(const QStringList& texts)
{
    if (texts.isEmpty())
        return QVariant();
    QString value;
    for (const QString& t : texts)
        value += QLatin1Char('|') + t;
    return value;
}

QStringList BonusRecords::departmentsOf(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    const QString text = stored.toString();
    if (text.isEmpty())
        return {};
    QStringList pieces = text.split(QLatin1Char('|'));
    if (pieces.first().isEmpty())
        pieces.removeFirst();
    return pieces;
}

QList<BonusFlow> BonusRecords::flows()
{
    return db::readAll(QStringLiteral("SELECT ID, 编号, 提交部门, 流水号 FROM 奖金类审批流程设置 ORDER BY ID"), {},
                       [](const db::Row& r) {
                           BonusFlow f;
                           f.id = r.integer(QStringLiteral("ID"));
                           f.number = r.text(QStringLiteral("编号"));
                           f.departments = r.isNull(QStringLiteral("提交部门"))
                                               ? QVariant()
                                               : QVariant(r.text(QStringLiteral("提交部门")));
                           f.serial = r.integer(QStringLiteral("流水号"));
                           return f;
                       });
}

QList<DepartmentClash> BonusRecords::clashes(const QStringList& ticked, const QString& ownNumber)
{
    const QList<BonusFlow> all = flows();
    QList<DepartmentClash> out;
    for (const QString& department : ticked) {
        for (const BonusFlow& f : all) {
            if (!ownNumber.isEmpty() && f.number.compare(ownNumber, Qt::CaseInsensitive) == 0)
                continue;
            if (f.departmentTexts().contains(department)) {
                out.append({department, f.number});
                break;
            }
        }
    }
    return out;
}

DepartmentsSave BonusRecords::createFlow(const QStringList& ticked)
{
    DepartmentsSave result;
    db::guardedTransaction([&] {
        result = {};
        result.clashes = clashes(ticked, {});
        if (!result.clashes.isEmpty())
            return;
        const QVariant largest = db::scalar(QStringLiteral("SELECT MAX(流水号) AS LSH FROM 奖金类审批流程设置"));
        qint64 serial = largest.isNull() ? 1 : largest.toLongLong() + 1;
        while (db::exists(QStringLiteral("SELECT 1 FROM 奖金类审批流程设置 WHERE 编号 = ?"), {flowNumber(serial)}))
            ++serial;
        result.number = flowNumber(serial);
        db::insert(kFlows, {QStringLiteral("编号"), QStringLiteral("提交部门"), QStringLiteral("流水号")},
                   {result.number, departmentsValue(ticked), serial});
    });
    return result;
}

DepartmentsSave BonusRecords::updateDepartments(const BonusFlow& asRead, const QStringList& ticked)
{
    DepartmentsSave result;
    db::guardedTransaction([&] {
        result = {};
        result.clashes = clashes(ticked, asRead.number);
        if (!result.clashes.isEmpty())
            return;
        db::updateAsRead(kFlows, {QStringLiteral("提交部门")}, {departmentsValue(ticked)}, QStringLiteral("ID = ?"),
                         {asRead.id}, flowAsRead(asRead));
        result.number = asRead.number;
    });
    return result;
}

void BonusRecords::deleteFlow(const BonusFlow& asRead)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kFlows, QStringLiteral("ID = ?"), {asRead.id}, flowAsRead(asRead));
        db::execute(QStringLiteral("DELETE FROM 奖金类审批流程详细 WHERE 编号 = ?"), {asRead.number});
    });
}

QList<BonusStep> BonusRecords::stepsOf(const QString& flowNumber)
{
    return db::readAll(
        QStringLiteral("SELECT 奖金类审批流程详细.ID, 奖金类审批流程详细.序, 奖金类审批流程详细.部门, "
                       "奖金类审批流程详细.岗位, 岗位信息new.岗位名称, 职能部门new.职能部门名称, ")
            + organisation::postHolderColumn() + listedStepsFrom()
            + QStringLiteral("ORDER BY 奖金类审批流程详细.序, 奖金类审批流程详细.ID"),
        {flowNumber}, [](const db::Row& r) {
            BonusStep s;
            s.id = r.integer(QStringLiteral("ID"));
            s.order = int(r.integer(QStringLiteral("序")));
            s.departmentCode = r.text(QStringLiteral("部门"));
            s.departmentName = r.text(QStringLiteral("职能部门名称"));
            s.postCode = r.text(QStringLiteral("岗位"));
            s.postName = r.text(QStringLiteral("岗位名称"));
            s.holderName = r.text(organisation::kPostHolderName);
            return s;
        });
}

QList<HolderPost> BonusRecords::holderPostsOf(const QString& departmentCode)
{
    return db::readAll(
        QStringLiteral("SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 员工档案.姓名 "
                       "FROM 岗位员工new INNER JOIN 岗位信息new ON 岗位员工new.岗位代号 = 岗位信息new.岗位代号 "
                       "INNER JOIN 员工档案 ON 岗位员工new.员工代号 = 员工档案.工号 "
                       "WHERE 岗位信息new.职能部门代号 = ? AND 岗位信息new.终止日期 IS NULL "
                       "AND 岗位员工new.离岗日期 IS NULL "
                       "ORDER BY LEN(岗位信息new.岗位代号), 岗位信息new.岗位代号, 岗位员工new.ID"),
        {departmentCode}, [](const db::Row& r) {
            return HolderPost{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                              r.text(QStringLiteral("姓名"))};
        });
}

qint64 BonusRecords::addStep(const QString& flowNumber, int order, const QString& departmentCode,
                             const QString& postCode)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        // A step is never written for a flow another user deleted.
        if (!db::exists(QStringLiteral("SELECT 1 FROM 奖金类审批流程设置 WHERE 编号 = ?"), {flowNumber}))
            throw db::StaleRecord();
        id = db::insert(kSteps,
                        {QStringLiteral("编号"), QStringLiteral("序"), QStringLiteral("部门"), QStringLiteral("岗位")},
                        {flowNumber, order, departmentCode, postCode});
    });
    return id;
}

void BonusRecords::updateStep(const QString& flowNumber, const BonusStep& asRead, const QString& departmentCode,
                              const QString& postCode)
{
    db::updateAsRead(kSteps, {QStringLiteral("部门"), QStringLiteral("岗位")}, {departmentCode, postCode},
                     QStringLiteral("ID = ?"), {asRead.id}, stepAsRead(flowNumber, asRead));
}

void BonusRecords::removeStep(const QString& flowNumber, const BonusStep& asRead, int position)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kSteps, QStringLiteral("ID = ?"), {asRead.id}, stepAsRead(flowNumber, asRead));
        db::execute(QStringLiteral("UPDATE 奖金类审批流程详细 SET 序 = 序 - 1 WHERE 编号 = ? AND 序 > ?"),
                    {flowNumber, position});
    });
}

void BonusRecords::rewriteOrder(const QString& flowNumber, const QList<qint64>& listed, int fromPosition)
{
    QStringList shown;
    for (qint64 id : listed)
        shown << QString::number(id);
    db::guardedTransaction([&] {
        db::requireSameSet(QStringLiteral("SELECT 奖金类审批流程详细.ID") + listedStepsFrom(), {flowNumber}, shown);
        for (int i = fromPosition; i <= listed.size(); ++i)
            db::execute(QStringLiteral("UPDATE 奖金类审批流程详细 SET 序 = ? WHERE ID = ? AND 编号 = ?"),
                        {i, listed.at(i - 1), flowNumber});
    });
}

} // namespace approval
