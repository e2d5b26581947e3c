/*
 * Turns a kind's StepShape into the SQL and guarded writes its step path runs. fromSteps() joins
 * each step to its post, department and holder, listedSteps() narrows that to what the route's
 * window lists, and live() and guardOf() add the end-date condition to each step's as-read guard.
 * The renumbering and removing operations each run inside db::guardedTransaction and check every
 * step against the values the window read. StepsAsRead carries those read values from the StepPath
 * template into this untemplated code.
 */
#include "routes/route_step_records.h"

#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

using organisation::ApproverPost;

namespace routes {

namespace detail {

// The two codes are plain columns of the step table. The two names and the holder only have values
// when fromSteps() has joined their tables into the statement.
QList<db::Column<ApproverPost>> postColumns(const StepShape& shape)
{
    return {
        db::column(shape.department, &ApproverPost::departmentCode),
        db::column(shape.post, &ApproverPost::postCode),
        db::joined(QStringLiteral("职能部门名称"), &ApproverPost::departmentName,
                   QStringLiteral("[职能部门new].[职能部门名称]")),
        db::joined(QStringLiteral("岗位名称"), &ApproverPost::postName, QStringLiteral("[岗位信息new].[岗位名称]")),
        organisation::postHolder(&ApproverPost::holderName),
    };
}

// Holds one step as read: its key, its guard, its number, its ID as text (compared with the listed
// IDs in rewrite()), and `to`, the number it is to take.
struct StepsAsRead::Held {
    QVariantList key;
    db::AsRead asRead;
    qint64 number = 0;
    QString id;
    qint64 to = 0;
};

StepsAsRead::StepsAsRead() : m_steps(std::make_unique<QList<Held>>()) {}
StepsAsRead::~StepsAsRead() = default;
StepsAsRead::StepsAsRead(StepsAsRead&&) noexcept = default;
StepsAsRead& StepsAsRead::operator=(StepsAsRead&&) noexcept = default;

void StepsAsRead::add(const QVariantList& key, const db::AsRead& asRead, qint64 number, const QVariant& id, qint64 to)
{
    m_steps->append({key, asRead, number, id.toString(), to});
}

const QList<StepsAsRead::Held>& StepsAsRead::steps() const
{
    return *m_steps;
}

} // namespace detail

namespace {

using Held = detail::StepsAsRead::Held;

// " FROM [steps] s INNER JOIN ... ": the steps (alias s) with their post,
// department and holder. leftJoins: a step whose post or department is gone
// comes back too.
QString fromSteps(const StepShape& shape, bool leftJoins = false)
{
    // Inner joins leave out a step whose post or department no longer exists. Left joins keep it,
    // with Null names.
    const QString join = leftJoins ? QStringLiteral("LEFT JOIN") : QStringLiteral("INNER JOIN");
    // With OfPost the department name is joined through the post's own department code, not
    // through the code stored on the step.
    const QString department = shape.departmentName == DepartmentName::OfPost
                                   ? QStringLiteral("[岗位信息new].[职能部门代号]")
                                   : QStringLiteral("s.") + db::ident(shape.department);
    return QStringLiteral(" FROM %1 s %2 [岗位信息new] ON s.%3 = [岗位信息new].[岗位代号] "
                          "%2 [职能部门new] ON %4 = [职能部门new].[职能部门编号] ")
               .arg(db::ident(shape.table), join, db::ident(shape.post), department)
        + organisation::postHolderJoin();
}

// "s.[route] = ? AND ...": the route's steps as its window lists them.
QString listedSteps(const StepShape& shape)
{
    // The only parameter is the route, so every caller binds exactly {route}.
    QString where = QStringLiteral("s.%1 = ?").arg(db::ident(shape.route));
    if (!shape.endDate.isEmpty())
        where += QStringLiteral(" AND s.%1 IS NULL").arg(db::ident(shape.endDate));
    // As an inner join on the holder would: the employee row must be there.
    if (shape.holder == Holder::Required)
        where += QStringLiteral(" AND [员工档案].[工号] IS NOT NULL");
    return where;
}

// The live condition of an unqualified write; empty without an end date.
db::AsRead live(const StepShape& shape)
{
    // Without an end-date column this is empty, and a write is limited by its key alone.
    db::AsRead a;
    if (!shape.endDate.isEmpty())
        a.value(shape.endDate, QVariant());
    return a;
}

// The step's guard as read, and where (as db::Table composes them).
db::AsRead guardOf(const Held& step, const db::AsRead& where)
{
    // A copy, so the held guard is not extended for the next call.
    db::AsRead a = step.asRead;
    if (!where.isEmpty())
        a.raw(where.condition(), where.params());
    return a;
}

} // namespace

StepPathDefinition::StepPathDefinition(const StepShape& shape) : m_shape(shape) {}

StepPathDefinition::~StepPathDefinition() = default;

const QString& StepPathDefinition::listed() const
{
    // Built on the first call and cached in the mutable m_listed. setTable() must have run before
    // this, because m_table supplies the columns.
    if (m_listed.isEmpty())
        m_listed = QStringLiteral("SELECT %1%2 WHERE %3 ORDER BY s.%4, s.[ID]")
                       .arg(m_table->columns(QStringLiteral("s")), fromSteps(m_shape), listedSteps(m_shape),
                            db::ident(m_shape.number));
    return m_listed;
}

QString StepPathDefinition::byId() const
{
    // Left joins, so a step whose post is gone is still found by its ID.
    return QStringLiteral("SELECT %1%2 WHERE s.[ID] = ?")
        .arg(m_table->columns(QStringLiteral("s")), fromSteps(m_shape, true));
}

QString StepPathDefinition::ofRoute() const
{
    return QStringLiteral("SELECT %1%2 WHERE s.%3 = ? ORDER BY s.[ID]")
        .arg(m_table->columns(QStringLiteral("s")), fromSteps(m_shape, true), db::ident(m_shape.route));
}

// The live condition, and the step's route when one is given.
db::AsRead StepPathDefinition::within(const QVariant& route) const
{
    // An invalid route leaves the route out of the condition, so only the live condition remains.
    db::AsRead a = live(m_shape);
    if (route.isValid())
        a.value(m_shape.route, route);
    return a;
}

db::Assignments StepPathDefinition::intoRoute(const QVariant& route, const db::Assignments& also) const
{
    // The route assignment comes first, followed by the caller's extra assignments.
    return db::Assignments{{m_shape.route, route}} + also;
}

void StepPathDefinition::renumber(const detail::StepsAsRead& steps) const
{
    const db::AsRead alive = live(m_shape);
    const QString key = m_table->keyCondition();
    db::guardedTransaction([&] {
        for (const Held& step : steps.steps()) {
            const db::AsRead guard = guardOf(step, alive);
            // Only a changed number is written, and it is guarded by the step's read values and
            // the live condition. A step whose number stays the same is still checked below: a
            // stale unmoved step throws StaleRecord and rolls back the whole transaction.
            if (step.to != step.number) {
                db::updateAsRead(m_shape.table, {m_shape.number}, {step.to}, key, step.key, guard);
                continue;
            }
            // The step still holds what was read, though nothing is written to it.
            if (!db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 AND %3")
                                .arg(db::ident(m_shape.table), key, guard.condition()),
                            step.key + guard.params()))
                throw db::StaleRecord();
        }
    });
}

void StepPathDefinition::rewrite(const QVariant& route, const detail::StepsAsRead& shown, int from) const
{
    QStringList ids;
    detail::StepsAsRead numbered;
    // Positions before `from` keep their stored numbers, and the rest are numbered by position.
    // Example: from = 3 with shown numbers 1, 2, 5, 7 gives 1, 2, 3, 4.
    for (qsizetype i = 0; i < shown.steps().size(); ++i) {
        const Held& step = shown.steps().at(i);
        ids << step.id;
        numbered.add(step.key, step.asRead, step.number, step.id, i + 1 < from ? step.number : i + 1);
    }
    // The set check and the renumbering share one transaction, so a step that another user added
    // or removed stops every write.
    db::guardedTransaction([&] {
        // The route's listed steps are still these (by ID), none added or taken out.
        db::requireSameSet(QStringLiteral("SELECT s.[ID]") + fromSteps(m_shape) + QStringLiteral(" WHERE ")
                               + listedSteps(m_shape),
                           {route}, ids);
        renumber(numbered);
    });
}

void StepPathDefinition::remove(const detail::StepsAsRead& removed, const db::AsRead& where) const
{
    for (const Held& step : removed.steps())
        db::deleteAsRead(m_shape.table, m_table->keyCondition(), step.key, guardOf(step, where));
}

void StepPathDefinition::removeAndLower(const QVariant& route, const detail::StepsAsRead& removed,
                                        std::optional<qint64> above, Lowering lowering) const
{
    // The first removed step's number. On an empty list value(0) returns a default Held, whose
    // number is 0.
    const qint64 number = removed.steps().value(0).number;
    // The route condition in within() keeps the delete inside this route, so it cannot touch
    // another route's step with the same key.
    db::guardedTransaction([&] {
        remove(removed, within(route));
        const QString table = db::ident(m_shape.table);
        const QString numberColumn = db::ident(m_shape.number);
        const QString routeColumn = db::ident(m_shape.route);
        // Another step at the removed number stands for it: nothing moves down.
        if (lowering == Lowering::UnlessShared
            && db::exists(QStringLiteral("SELECT [ID] FROM %1 WHERE %2 = ? AND %3 = ?")
                              .arg(table, routeColumn, numberColumn),
                          {route, number}))
            return;
        // This query has no end-date or listing condition, so ended and unlisted steps are lowered
        // as well. Example: removing step 3 with no `above` turns 4 and 5 into 3 and 4.
        db::execute(QStringLiteral("UPDATE %1 SET %2 = %2 - 1 WHERE %3 = ? AND %2 > ?")
                        .arg(table, numberColumn, routeColumn),
                    {route, above.value_or(number)});
    });
}

void StepPathDefinition::removeAndRenumber(const detail::StepsAsRead& removed,
                                           const detail::StepsAsRead& following) const
{
    db::guardedTransaction([&] {
        // The removal runs first, so the following steps move into the freed number inside the
        // same transaction.
        remove(removed, live(m_shape));
        renumber(following);
    });
}

void StepPathDefinition::removeKeepingNumbers(const detail::StepsAsRead& removed) const
{
    db::guardedTransaction([&] { remove(removed, live(m_shape)); });
}

void StepPathDefinition::removeAll(const QVariant& route) const
{
    // No guard and no live condition: every row of the route goes, ended ones included.
    db::execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::ident(m_shape.table), db::ident(m_shape.route)),
                {route});
}

void StepPathDefinition::requirePostUnlisted(const QVariant& route, const QString& postCode) const
{
    // Binds the route for listedSteps() and the post code for the extra condition, in that order.
    if (db::exists(QStringLiteral("SELECT s.[ID]") + fromSteps(m_shape) + QStringLiteral(" WHERE ") + listedSteps(m_shape)
                       + QStringLiteral(" AND s.%1 = ?").arg(db::ident(m_shape.post)),
                   {route, postCode}))
        throw db::DuplicateKey(m_shape.post);
}

db::AsRead StepPathDefinition::listedOf(const QVariant& route) const
{
    db::AsRead a;
    // The [ID] is unqualified because the outer condition applies to the step table itself. The
    // subquery picks those IDs using the list's own joins.
    a.raw(QStringLiteral("[ID] IN (SELECT s.[ID]") + fromSteps(m_shape) + QStringLiteral(" WHERE ")
              + listedSteps(m_shape) + QStringLiteral(")"),
          {route});
    return a;
}

} // namespace routes
