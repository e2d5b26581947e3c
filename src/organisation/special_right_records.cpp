/*
 * Reads and writes special review rights in 专项审核权限表. kRights maps the table's columns onto
 * StoredRight, and rightsWhere joins each right to its department, post and post holder so that
 * listed rows carry names. The inner joins drop rights whose department or post no longer exists.
 * save and remove either check the stored row against the window's asRead copy, or read the row
 * first inside a guarded transaction. postsCurrentOn passes the day to DepartmentRecords as a
 * start-of-day value.
 */
#include "organisation/special_right_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "organisation/department_records.h"

#include <QTime>

namespace organisation {

namespace {

const QString kRightsTable = QStringLiteral("专项审核权限表");

// ID is the identity column: insert returns the record with the id the database gave it, which
// save then reads back by.
const db::Table<StoredRight> kRights{kRightsTable,
                                     {
                                         db::identity(QStringLiteral("ID"), &StoredRight::id),
                                         db::column(QStringLiteral("类型"), &StoredRight::type),
                                         db::column(QStringLiteral("部门代号"), &StoredRight::departmentCode),
                                         db::column(QStringLiteral("岗位代号"), &StoredRight::postCode),
                                     }};

// Callers build their asRead copy without an id (it stays 0), so the row's id is put on it here
// before it is compared and written against.
StoredRight right(qint64 id, StoredRight r)
{
    r.id = id;
    return r;
}

// The row stored under id now, read inside the write's transaction.
std::optional<StoredRight> storedRight(qint64 id)
{
    return kRights.readOne(kRights.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
}

// The rights the condition names whose department and post still exist, in
// order of post code, with their names.
QList<SpecialRightRow> rightsWhere(const QString& condition, const QVariantList& params)
{
    // %3 adds the holder join before WHERE. A post without a holder still lists, with an empty
    // holder name.
    return db::readAll(
        QStringLiteral("SELECT %1, [职能部门new].[职能部门名称], [岗位信息new].[岗位名称], %2 "
                       "FROM [专项审核权限表] "
                       "INNER JOIN [职能部门new] ON [专项审核权限表].[部门代号] = [职能部门new].[职能部门编号] "
                       "INNER JOIN [岗位信息new] ON [专项审核权限表].[岗位代号] = [岗位信息new].[岗位代号] %3"
                       "WHERE %4 ORDER BY [专项审核权限表].[岗位代号]")
            .arg(kRights.columns(kRightsTable), postHolderColumn(), postHolderJoin(), condition),
        params, [](const db::Row& r) {
            const StoredRight stored = kRights.read(r);
            SpecialRightRow row;
            row.id = stored.id;
            row.departmentCode = stored.departmentCode;
            row.postCode = stored.postCode;
            row.departmentName = r.text(QStringLiteral("职能部门名称"));
            row.postName = r.text(QStringLiteral("岗位名称"));
            row.holderName = r.text(postHolderName());
            return row;
        });
}

} // namespace

QStringList SpecialRightRecords::types()
{
    return db::readAll(
        QStringLiteral("SELECT DISTINCT [类型] FROM [专项审核权限表] WHERE NOT [类型] IS NULL ORDER BY [类型]"),
        {}, [](const db::Row& r) { return r.text(QStringLiteral("类型")); });
}

QList<SpecialRightRow> SpecialRightRecords::rightsOfType(const QString& type)
{
    return rightsWhere(QStringLiteral("[专项审核权限表].[类型] = ?"), {type});
}

SpecialRightRow SpecialRightRecords::save(qint64 id, const QString& type, const QString& departmentCode,
                                          const QString& postCode, const std::optional<StoredRight>& asRead)
{
    // saved starts as edited, so after an update saved.id is still the id given. Only an insert
    // replaces it, for example id 0 becoming the newly assigned id.
    const StoredRight edited{type, departmentCode, postCode, id};
    StoredRight saved = edited;
    SpecialRightRow listed;
    db::guardedTransaction([&] {
        // With asRead, the update compares against the values the window read, so a row changed
        // meanwhile fails rather than being overwritten.
        if (id > 0 && asRead) {
            kRights.update(edited, right(id, *asRead));
        } else {
            // Without what was read: a row another user deleted meanwhile is stored anew.
            const std::optional<StoredRight> stored = id > 0 ? storedRight(id) : std::nullopt;
            // A row that is gone, or id 0, falls through to an insert.
            if (stored)
                kRights.update(edited, *stored);
            else
                saved = kRights.insert(edited);
        }
        // Read back as the list reads it; a department or post gone
        // meanwhile leaves its names empty.
        listed = rightsWhere(QStringLiteral("[专项审核权限表].[ID] = ?"), {saved.id})
                     .value(0, SpecialRightRow{saved.id, saved.departmentCode, saved.postCode, {}, {}, {}});
    });
    return listed;
}

void SpecialRightRecords::remove(qint64 id, const std::optional<StoredRight>& asRead)
{
    // Without a transaction of its own: the remove is checked against the asRead values.
    if (asRead) {
        kRights.remove(right(id, *asRead));
        return;
    }
    db::guardedTransaction([&] {
        // A row already removed by someone else is simply left gone.
        if (const std::optional<StoredRight> stored = storedRight(id))
            kRights.remove(*stored);
    });
}

bool SpecialRightRecords::holds(const QString& type, const QString& departmentCode,
                                const QString& postCode)
{
    return db::exists(QStringLiteral(
                          "SELECT [ID] FROM [专项审核权限表] WHERE [部门代号] = ? AND [岗位代号] = ? AND [类型] = ?"),
                      {departmentCode, postCode, type});
}

QList<CurrentPost> SpecialRightRecords::postsCurrentOn(const QString& departmentCode,
                                                       const QDate& day)
{
    // Start of the day, as the server compares a date without a time.
    const QVariant start = db::dateTimeValue(QDateTime(day, QTime(0, 0)));
    QList<CurrentPost> out;
    // Only code, name and holder name are kept from each post entry.
    for (const PostEntry& p : DepartmentRecords::postsCurrentOn(departmentCode, start))
        out.append({p.code, p.name, p.holderName});
    return out;
}

} // namespace organisation
