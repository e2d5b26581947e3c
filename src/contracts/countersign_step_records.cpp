#include "contracts/countersign_step_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

namespace contracts {

namespace {

const QString kTable = QStringLiteral("合同类型流转路径设置");
const QString kById = QStringLiteral("[ID] = ?");
const QString kStep = QStringLiteral("环节序号");

db::AsRead stepAsRead(const CountersignStep& s)
{
    db::AsRead asRead;
    asRead.text(QStringLiteral("部门编号"), s.departmentCode)
        .text(QStringLiteral("岗位编号"), s.postCode)
        .flag(QStringLiteral("决策权"), s.decisionRight)
        .number(kStep, s.step);
    return asRead;
}

void renumber(const CountersignStep& s, int to)
{
    db::updateAsRead(kTable, {kStep}, {to}, kById, {s.id}, stepAsRead(s));
}

} // namespace

QList<CountersignStep> CountersignStepRecords::steps(const QString& path)
{
    return db::readAll(
        QStringLiteral("SELECT 合同类型流转路径设置.ID, 合同类型流转路径设置.部门编号, 合同类型流转路径设置.岗位编号, "
                       "合同类型流转路径设置.决策权, 合同类型流转路径设置.环节序号, 职能部门new.职能部门名称, "
                       "岗位信息new.岗位名称, ") +
            organisation::postHolderColumn() +
            QStringLiteral(" FROM 合同类型流转路径设置 "
                           "INNER JOIN 职能部门new ON 合同类型流转路径设置.部门编号 = 职能部门new.职能部门编号 "
                           "INNER JOIN 岗位信息new ON 合同类型流转路径设置.岗位编号 = 岗位信息new.岗位代号") +
            organisation::postHolderJoin() +
            QStringLiteral("WHERE 合同类型流转路径设置.路径编号 = ? "
                           "ORDER BY 合同类型流转路径设置.环节序号, 合同类型流转路径设置.ID"),
        {path}, [](const db::Row& r) {
            CountersignStep s;
            s.id = r.value(QStringLiteral("ID")).toLongLong();
            s.departmentCode = r.text(QStringLiteral("部门编号"));
            s.departmentName = r.text(QStringLiteral("职能部门名称"));
            s.postCode = r.text(QStringLiteral("岗位编号"));
            s.postName = r.text(QStringLiteral("岗位名称"));
            s.holderName = r.text(organisation::kPostHolderName);
            s.decisionRight = r.boolean(QStringLiteral("决策权"));
            s.step = int(r.integer(kStep));
            return s;
        });
}

qint64 CountersignStepRecords::insert(const QString& path, const CountersignStepDraft& step)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (!db::exists(QStringLiteral("SELECT ID FROM 合同会签路径设置 WHERE 路径编号 = ?"), {path}))
            throw db::StaleRecord();
        if (db::exists(QStringLiteral("SELECT ID FROM 合同类型流转路径设置 WHERE 路径编号 = ? AND 岗位编号 = ?"),
                       {path, step.postCode}))
            throw db::DuplicateKey(QStringLiteral("岗位编号"));
        id = db::insert(kTable,
                        {QStringLiteral("路径编号"), QStringLiteral("部门编号"), QStringLiteral("岗位编号"),
                         QStringLiteral("决策权"), kStep},
                        {path, step.departmentCode, step.postCode, step.decisionRight ? 1 : 0, step.step});
    });
    return id;
}

void CountersignStepRecords::update(const CountersignStep& asRead, const CountersignStepDraft& step)
{
    db::updateAsRead(kTable,
                     {QStringLiteral("部门编号"), QStringLiteral("岗位编号"), QStringLiteral("决策权"), kStep},
                     {step.departmentCode, step.postCode, step.decisionRight ? 1 : 0, step.step}, kById,
                     {asRead.id}, stepAsRead(asRead));
}

void CountersignStepRecords::remove(const CountersignStep& asRead,
                                    const QList<QPair<CountersignStep, int>>& renumbered)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kTable, kById, {asRead.id}, stepAsRead(asRead));
        for (const auto& [step, to] : renumbered)
            renumber(step, to);
    });
}

void CountersignStepRecords::renumberPair(const CountersignStep& moved, int movedTo,
                                          const CountersignStep& neighbour, int neighbourTo)
{
    db::guardedTransaction([&] {
        renumber(moved, movedTo);
        renumber(neighbour, neighbourTo);
    });
}

} // namespace contracts
