#include "documents/routing_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "documents/document_type_records.h"

namespace documents {

namespace {

const QString kKind = QStringLiteral("文件编号");
const QString kStep = QStringLiteral("环节序号");
const QString kOrder = QStringLiteral("显示序号");

// A moved step takes the number next to its own and its neighbour takes its
// number; several steps may share a number (one parallel step), so a delete
// lowers the later numbers only when none is left at its number. A
// single-level document keeps 0 on every step.
const routes::StepPath<RoutingStep> kSteps{{.table = QStringLiteral("XZ文件默认流转路径设置"),
                                            .route = kKind,
                                            .number = kStep,
                                            .department = QStringLiteral("部门编号"),
                                            .post = QStringLiteral("岗位编号")},
                                           {
                                               db::identity(QStringLiteral("ID"), &RoutingStep::id),
                                               db::column(kStep, &RoutingStep::step),
                                               db::column(QStringLiteral("单级流转"), &RoutingStep::singleLevel),
                                               db::column(QStringLiteral("需要回复"), &RoutingStep::reply),
                                               db::column(kOrder, &RoutingStep::storedOrder),
                                           }};

// A step as the grid shows it: the display order read is the cell's too.
QList<RoutingStep> shown(QList<RoutingStep> steps)
{
    for (RoutingStep& s : steps)
        s.displayOrder = s.storedOrder;
    return steps;
}

// A step is never written for a kind another user deleted: its steps stay
// behind it, and a kind added later under its number would take them over.
void requireKind(const QString& kind)
{
    if (!DocumentTypeRecords::routeFlags(kind))
        throw db::StaleRecord();
}

} // namespace

QList<RoutingStep> RoutingRecords::steps(const QString& kind)
{
    return shown(kSteps.list(kind));
}

RouteFlags RoutingRecords::flags(const QString& kind)
{
    const std::optional<DocumentTypeRecords::RouteFlagsAsStored> k = DocumentTypeRecords::routeFlags(kind);
    if (!k)
        throw db::DbError(-1, QStringLiteral("文件编号 %1 不存在。").arg(kind));
    return RouteFlags{k->mayEditRoute, k->headApproval};
}

void RoutingRecords::setMayEditRoute(const QString& kind, bool on)
{
    DocumentTypeRecords::setMayEditRoute(kind, on);
}

void RoutingRecords::setHeadApproval(const QString& kind, bool on)
{
    DocumentTypeRecords::setHeadApproval(kind, on);
}

RoutingStep RoutingRecords::insertStep(const QString& kind, const RoutingStepDraft& step,
                                       const QList<RoutingStep>& listed)
{
    RoutingStep stored;
    db::guardedTransaction([&] {
        requireKind(kind);
        kSteps.requirePostUnlisted(kind, step.postCode);
        // A single-level path's steps all share 0. A multi-level add takes
        // the next number: landing on one another user took meanwhile would
        // make a parallel step nobody chose.
        stored = step.singleLevel ? kSteps.insert(kind, step.stored(0))
                                  : kSteps.insertNumbered(step.stored(0), listed, kind);
    });
    return stored;
}

QList<qint64> RoutingRecords::insertSteps(const QString& kind, const QList<RoutingStepDraft>& steps)
{
    QList<qint64> ids;
    db::guardedTransaction([&] {
        ids.clear();
        requireKind(kind);
        for (const RoutingStepDraft& s : steps)
            ids << kSteps.insert(kind, s.stored(0)).id;
    });
    return ids;
}

RoutingStep RoutingRecords::updateStep(const QString& kind, const RoutingStep& asRead, const RoutingStepDraft& step)
{
    const RoutingStep now = step.stored(asRead.id);
    db::guardedTransaction([&] {
        requireKind(kind);
        kSteps.update(kind, now, asRead);
    });
    return now;
}

void RoutingRecords::deleteStep(const QString& kind, const RoutingStep& asRead)
{
    kSteps.removeAndLower(kind, asRead, std::nullopt, routes::Lowering::UnlessShared);
}

void RoutingRecords::renumberPair(const RoutingStep& moved, int movedTo, const RoutingStep& neighbour,
                                  int neighbourTo)
{
    kSteps.renumber({{moved, movedTo}, {neighbour, neighbourTo}});
}

void RoutingRecords::saveDisplayOrders(const QList<QPair<RoutingStep, double>>& orders)
{
    db::guardedTransaction([&] {
        for (const auto& [asRead, order] : orders) {
            RoutingStep edited = asRead;
            edited.storedOrder = order;
            kSteps.update({}, edited, asRead, {}, {kOrder});
        }
    });
}

int RoutingRecords::stepsAtZero(const QString& kind)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) AS [T] FROM [XZ文件默认流转路径设置] WHERE [文件编号] = ? AND [环节序号] = 0"),
                      {kind})
        .toInt();
}

int RoutingRecords::stepsAboveZero(const QString& kind)
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) AS [T] FROM [XZ文件默认流转路径设置] WHERE [文件编号] = ? AND [环节序号] > 0"),
                      {kind})
        .toInt();
}

void RoutingRecords::makeSingleLevel(const QString& kind)
{
    db::guardedTransaction([&] {
        DocumentTypeRecords::setRouteMode(kind, QStringLiteral("单级"));
        db::execute(QStringLiteral("UPDATE [XZ文件默认流转路径设置] SET [环节序号] = 0 WHERE [文件编号] = ?"), {kind});
    });
}

void RoutingRecords::makeMultiLevel(const QString& kind)
{
    db::guardedTransaction([&] {
        DocumentTypeRecords::setRouteMode(kind, QStringLiteral("多级"));
        const QList<qint64> ids =
            db::readAll(QStringLiteral("SELECT [ID] FROM [XZ文件默认流转路径设置] WHERE [文件编号] = ? ORDER BY [ID]"), {kind},
                        [](const db::Row& r) { return r.value(QStringLiteral("ID")).toLongLong(); });
        int n = 0;
        for (qint64 id : ids)
            db::execute(QStringLiteral("UPDATE [XZ文件默认流转路径设置] SET [环节序号] = ? WHERE [ID] = ?"), {++n, id});
    });
}

} // namespace documents
