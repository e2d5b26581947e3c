#include "documents/routing_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace documents {

namespace {

const QString kTable = QStringLiteral("XZ文件默认流转路径设置");
const QString kById = QStringLiteral("[ID] = ?");

QVariantList draftValues(const QString& kind, const RoutingStepDraft& s)
{
    return {kind, s.departmentCode, s.postCode, s.step, s.singleLevel ? 1 : 0, s.reply ? 1 : 0, s.displayOrder};
}

const QStringList kColumns = {QStringLiteral("文件编号"), QStringLiteral("部门编号"), QStringLiteral("岗位编号"),
                              QStringLiteral("环节序号"), QStringLiteral("单级流转"), QStringLiteral("需要回复"),
                              QStringLiteral("显示序号")};

db::AsRead stepAsRead(const RoutingStep& s)
{
    db::AsRead asRead;
    asRead.text(QStringLiteral("部门编号"), s.departmentCode)
        .text(QStringLiteral("岗位编号"), s.postCode)
        .value(QStringLiteral("环节序号"), s.step);
    return asRead;
}

void setFlag(const QString& column, const QString& kind, bool on)
{
    const int n = db::execute(QStringLiteral("UPDATE XZ文件名称 SET [%1] = ? WHERE 文件编号 = ?").arg(column),
                              {on ? 1 : 0, kind});
    if (n == 0)
        throw db::StaleRecord();
}

} // namespace

QList<RoutingStep> RoutingRecords::steps(const QString& kind)
{
    return db::readAll(
        QStringLiteral("SELECT s.ID, s.部门编号, s.岗位编号, s.环节序号, s.单级流转, s.需要回复, s.显示序号, "
                       "d.职能部门名称, p.岗位名称 FROM XZ文件默认流转路径设置 s "
                       "INNER JOIN 职能部门new d ON s.部门编号 = d.职能部门编号 "
                       "INNER JOIN 岗位信息new p ON s.岗位编号 = p.岗位代号 "
                       "WHERE s.文件编号 = ? ORDER BY s.环节序号, s.ID"),
        {kind}, [](const db::Row& r) {
            RoutingStep s;
            s.id = r.value(QStringLiteral("ID")).toLongLong();
            s.departmentCode = r.text(QStringLiteral("部门编号"));
            s.departmentName = r.text(QStringLiteral("职能部门名称"));
            s.postCode = r.text(QStringLiteral("岗位编号"));
            s.postName = r.text(QStringLiteral("岗位名称"));
            s.step = int(r.integer(QStringLiteral("环节序号")));
            s.singleLevel = r.boolean(QStringLiteral("单级流转"));
            s.reply = r.boolean(QStringLiteral("需要回复"));
            s.displayOrder = r.value(QStringLiteral("显示序号"));
            return s;
        });
}

RouteFlags RoutingRecords::flags(const QString& kind)
{
    db::Rows rows = db::select(QStringLiteral("SELECT 修改路径, 部门主管审批 FROM XZ文件名称 WHERE 文件编号 = ?"), {kind});
    if (!rows.next())
        throw db::DbError(-1, QStringLiteral("文件编号 %1 不存在。").arg(kind));
    return RouteFlags{rows.row().boolean(QStringLiteral("修改路径")), rows.row().boolean(QStringLiteral("部门主管审批"))};
}

void RoutingRecords::setMayEditRoute(const QString& kind, bool on)
{
    setFlag(QStringLiteral("修改路径"), kind, on);
}

void RoutingRecords::setHeadApproval(const QString& kind, bool on)
{
    setFlag(QStringLiteral("部门主管审批"), kind, on);
}

qint64 RoutingRecords::insertStep(const QString& kind, const RoutingStepDraft& step)
{
    return db::insert(kTable, kColumns, draftValues(kind, step));
}

QList<qint64> RoutingRecords::insertSteps(const QString& kind, const QList<RoutingStepDraft>& steps)
{
    QList<qint64> ids;
    db::inTransaction([&] {
        for (const RoutingStepDraft& s : steps)
            ids << insertStep(kind, s);
    });
    return ids;
}

void RoutingRecords::updateStep(const RoutingStep& asRead, const RoutingStepDraft& step)
{
    db::updateAsRead(kTable, kColumns.mid(1), draftValues({}, step).mid(1), kById, {asRead.id}, stepAsRead(asRead));
}

void RoutingRecords::deleteStep(const QString& kind, const RoutingStep& asRead)
{
    db::guardedTransaction([&] {
        db::deleteAsRead(kTable, kById, {asRead.id}, stepAsRead(asRead));
        // Another row at the same number keeps the step: nothing moves down.
        if (db::exists(QStringLiteral("SELECT ID FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? AND 环节序号 = ?"),
                       {kind, asRead.step}))
            return;
        db::execute(QStringLiteral("UPDATE XZ文件默认流转路径设置 SET 环节序号 = 环节序号 - 1 "
                                   "WHERE 文件编号 = ? AND 环节序号 > ?"),
                    {kind, asRead.step});
    });
}

void RoutingRecords::renumberPair(const RoutingStep& moved, int movedTo, const RoutingStep& neighbour,
                                  int neighbourTo)
{
    db::guardedTransaction([&] {
        db::updateAsRead(kTable, {QStringLiteral("环节序号")}, {movedTo}, kById, {moved.id}, stepAsRead(moved));
        db::updateAsRead(kTable, {QStringLiteral("环节序号")}, {neighbourTo}, kById, {neighbour.id},
                         stepAsRead(neighbour));
    });
}

void RoutingRecords::saveDisplayOrders(const QList<QPair<qint64, double>>& orders)
{
    db::inTransaction([&] {
        for (const auto& [id, order] : orders)
            db::execute(QStringLiteral("UPDATE XZ文件默认流转路径设置 SET 显示序号 = ? WHERE ID = ?"), {order, id});
    });
}

int RoutingRecords::stepsAtZero(const QString& kind)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) AS T FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? AND 环节序号 = 0"),
                      {kind})
        .toInt();
}

int RoutingRecords::stepsAboveZero(const QString& kind)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) AS T FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? AND 环节序号 > 0"),
                      {kind})
        .toInt();
}

void RoutingRecords::makeSingleLevel(const QString& kind)
{
    db::guardedTransaction([&] {
        db::execute(QStringLiteral("UPDATE XZ文件名称 SET 流程类型 = ? WHERE 文件编号 = ?"), {QStringLiteral("单级"), kind});
        db::execute(QStringLiteral("UPDATE XZ文件默认流转路径设置 SET 环节序号 = 0 WHERE 文件编号 = ?"), {kind});
    });
}

void RoutingRecords::makeMultiLevel(const QString& kind)
{
    db::guardedTransaction([&] {
        db::execute(QStringLiteral("UPDATE XZ文件名称 SET 流程类型 = ? WHERE 文件编号 = ?"), {QStringLiteral("多级"), kind});
        const QList<qint64> ids =
            db::readAll(QStringLiteral("SELECT ID FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? ORDER BY ID"), {kind},
                        [](const db::Row& r) { return r.value(QStringLiteral("ID")).toLongLong(); });
        int n = 0;
        for (qint64 id : ids)
            db::execute(QStringLiteral("UPDATE XZ文件默认流转路径设置 SET 环节序号 = ? WHERE ID = ?"), {++n, id});
    });
}

} // namespace documents
