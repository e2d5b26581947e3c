#include "routes/route_step_records.h"

#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

namespace routes {

namespace detail {

QList<db::Column<ApproverPost>> postColumns(const StepShape& shape)
{
    return {
        db::column(shape.department, &ApproverPost::departmentCode),
        db::column(shape.post, &ApproverPost::postCode),
        db::joined(QStringLiteral("职能部门名称"), &ApproverPost::departmentName,
                   QStringLiteral("职能部门new.[职能部门名称]")),
        db::joined(QStringLiteral("岗位名称"), &ApproverPost::postName, QStringLiteral("岗位信息new.[岗位名称]")),
        organisation::postHolder(&ApproverPost::holderName),
    };
}

QString fromSteps(const StepShape& shape, bool leftJoins)
{
    const QString join = leftJoins ? QStringLiteral("LEFT JOIN") : QStringLiteral("INNER JOIN");
    const QString department = shape.departmentName == DepartmentName::OfPost
                                   ? QStringLiteral("岗位信息new.[职能部门代号]")
                                   : QStringLiteral("s.") + db::ident(shape.department);
    return QStringLiteral(" FROM %1 s %2 岗位信息new ON s.%3 = 岗位信息new.[岗位代号] "
                          "%2 职能部门new ON %4 = 职能部门new.[职能部门编号] ")
               .arg(db::ident(shape.table), join, db::ident(shape.post), department)
        + organisation::postHolderJoin();
}

QString listedSteps(const StepShape& shape)
{
    QString where = QStringLiteral("s.%1 = ?").arg(db::ident(shape.route));
    if (!shape.endDate.isEmpty())
        where += QStringLiteral(" AND s.%1 IS NULL").arg(db::ident(shape.endDate));
    // As an inner join on the holder would: the employee row must be there.
    if (shape.holder == Holder::Required)
        where += QStringLiteral(" AND 员工档案.[工号] IS NOT NULL");
    return where;
}

db::AsRead live(const StepShape& shape)
{
    db::AsRead a;
    if (!shape.endDate.isEmpty())
        a.value(shape.endDate, QVariant());
    return a;
}

db::AsRead within(const StepShape& shape, const QVariant& route)
{
    db::AsRead a = live(shape);
    if (route.isValid())
        a.value(shape.route, route);
    return a;
}

void requireListed(const StepShape& shape, const QVariant& route, const QStringList& ids)
{
    db::requireSameSet(QStringLiteral("SELECT s.[ID]") + fromSteps(shape) + QStringLiteral(" WHERE ")
                           + listedSteps(shape),
                       {route}, ids);
}

void lowerAfter(const StepShape& shape, const QVariant& route, qint64 removedNumber, qint64 above,
                Lowering lowering)
{
    const QString table = db::ident(shape.table);
    const QString number = db::ident(shape.number);
    const QString routeColumn = db::ident(shape.route);
    // Another step at the removed number stands for it: nothing moves down.
    if (lowering == Lowering::UnlessShared
        && db::exists(QStringLiteral("SELECT [ID] FROM %1 WHERE %2 = ? AND %3 = ?").arg(table, routeColumn, number),
                      {route, removedNumber}))
        return;
    db::execute(QStringLiteral("UPDATE %1 SET %2 = %2 - 1 WHERE %3 = ? AND %2 > ?").arg(table, number, routeColumn),
                {route, above});
}

void removeAll(const StepShape& shape, const QVariant& route)
{
    db::execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(db::ident(shape.table), db::ident(shape.route)),
                {route});
}

} // namespace detail

QList<ApproverPost> approverPosts(const QString& departmentCode, Offered offered, PostOrder order)
{
    QString from;
    const QString holder = organisation::postHolderExpression();
    QString where = QStringLiteral("岗位信息new.[职能部门代号] = ? AND 岗位信息new.[终止日期] IS NULL");
    QString orderBy = order == PostOrder::Code ? QStringLiteral("岗位信息new.[岗位代号]")
                                               : QStringLiteral("LEN(岗位信息new.[岗位代号]), 岗位信息new.[岗位代号]");
    switch (offered) {
    case Offered::WithHolder:
        from = QStringLiteral("岗位信息new") + organisation::postHolderJoin();
        where += QStringLiteral(" AND 员工档案.[工号] IS NOT NULL");
        break;
    case Offered::All:
        from = QStringLiteral("岗位信息new INNER JOIN 职能部门new ON 岗位信息new.[职能部门代号] = 职能部门new.[职能部门编号]")
            + organisation::postHolderJoin();
        where += QStringLiteral(" AND 职能部门new.[终止日期] IS NULL");
        break;
    case Offered::PerCurrentHolder:
        from = QStringLiteral("岗位员工new INNER JOIN 岗位信息new ON 岗位员工new.[岗位代号] = 岗位信息new.[岗位代号] "
                              "INNER JOIN 员工档案 ON 岗位员工new.[员工代号] = 员工档案.[工号]");
        where += QStringLiteral(" AND 岗位员工new.[离岗日期] IS NULL");
        orderBy += QStringLiteral(", 岗位员工new.[ID]");
        break;
    }
    const bool named = offered == Offered::All;
    return db::readAll(QStringLiteral("SELECT 岗位信息new.[岗位代号], 岗位信息new.[岗位名称], %1 AS [姓名]%2 FROM %3 "
                                      "WHERE %4 ORDER BY %5")
                           .arg(holder,
                                named ? QStringLiteral(", 职能部门new.[职能部门编号], 职能部门new.[职能部门名称]") : QString(),
                                from, where, orderBy),
                       {departmentCode}, [&](const db::Row& r) {
                           return ApproverPost{named ? r.text(QStringLiteral("职能部门编号")) : departmentCode,
                                               named ? r.text(QStringLiteral("职能部门名称")) : QString(),
                                               r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                                               r.text(QStringLiteral("姓名"))};
                       });
}

} // namespace routes
