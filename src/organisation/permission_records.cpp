#include "organisation/permission_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "organisation/department_records.h"

#include <QRegularExpression>

#include <algorithm>

namespace organisation {

QList<MenuGrantPair> MenuGrantRecords::grantsForPost(const QString& postCode,
                                                     const QString& moduleTitle)
{
    return db::readAll(
        QStringLiteral(
            "SELECT DISTINCT 岗位权限设置.ID, 岗位权限设置.组代号, 岗位权限设置.岗位代号, 岗位权限设置.授权, "
            "GroupPrivilege.FormName, GroupPrivilege.Popedom "
            "FROM 岗位权限设置 INNER JOIN GroupPrivilege ON 岗位权限设置.组代号 = GroupPrivilege.GroupID "
            "WHERE 岗位权限设置.授权 = 1 AND 岗位权限设置.岗位代号 = ? AND GroupPrivilege.Memo = ? "
            "ORDER BY GroupPrivilege.Popedom"),
        {postCode, moduleTitle}, [](const db::Row& r) {
            const QString form = QStringLiteral("FormName"), popedom = QStringLiteral("Popedom");
            if (r.isNull(form) || r.isNull(popedom))
                throw db::DbError(94, QStringLiteral("无效使用 Null"));
            return MenuGrantPair{r.text(form), r.boolean(popedom)};
        });
}

QList<MenuGrant> MenuGrantRecords::grantsOfGroup(const QString& groupId)
{
    return db::readAll(QStringLiteral("SELECT FormName, Memo, Popedom FROM GroupPrivilege "
                                      "WHERE GroupID = ? AND NOT Memo IS NULL ORDER BY ID"),
                       {groupId}, [](const db::Row& r) {
                           return MenuGrant{r.text(QStringLiteral("FormName")),
                                            r.text(QStringLiteral("Memo")),
                                            r.boolean(QStringLiteral("Popedom"))};
                       });
}

void MenuGrantRecords::save(const QString& groupId, const QString& formName, const QString& memo,
                            bool granted, const QString& operatorCode)
{
    db::guardedTransaction([&] {
        const QVariant id = db::scalar(QStringLiteral(
            "SELECT ID FROM GroupPrivilege WHERE GroupID = ? AND Memo = ? AND FormName = ?"),
            {groupId, memo, formName});
        const QString stamp = db::stampTimeText();
        if (id.isValid()) {
            db::execute(QStringLiteral(
                "UPDATE GroupPrivilege SET Popedom = ?, czydh = ?, updatedate = ? WHERE ID = ?"),
                {granted ? 1 : 0, operatorCode, stamp, id});
        } else {
            db::insert(QStringLiteral("GroupPrivilege"),
                       {"GroupID", "FormName", "Memo", "Popedom", "czydh", "updatedate"},
                       {groupId, formName, memo, granted ? 1 : 0, operatorCode, stamp});
        }
    });
}

namespace {

const QString kGroupColumns = QStringLiteral("UniqueID, GroupID, GroupName, Memo, FileLevel");

PermissionGroup groupFrom(const db::Row& r)
{
    return {r.integer(QStringLiteral("UniqueID")), r.text(QStringLiteral("GroupID")),
            r.text(QStringLiteral("GroupName")), r.text(QStringLiteral("Memo")),
            r.number(QStringLiteral("FileLevel"))};
}

} // namespace

QList<PermissionGroup> PermissionGroupRecords::all()
{
    return db::readAll(QStringLiteral("SELECT %1 FROM [Group] ORDER BY UniqueID").arg(kGroupColumns),
                       {}, groupFrom);
}

std::optional<PermissionGroup> PermissionGroupRecords::byUniqueId(qint64 uniqueId)
{
    db::Rows rows = db::select(
        QStringLiteral("SELECT %1 FROM [Group] WHERE UniqueID = ?").arg(kGroupColumns), {uniqueId});
    if (rows.next())
        return groupFrom(rows.row());
    return std::nullopt;
}

bool PermissionGroupRecords::GroupIdExists(const QString& groupId)
{
    return db::exists(QStringLiteral("SELECT UniqueID FROM [Group] WHERE GroupID = ?"), {groupId});
}

bool PermissionGroupRecords::GroupNameExists(const QString& groupId, const QString& groupName)
{
    return db::exists(QStringLiteral("SELECT UniqueID FROM [Group] WHERE GroupName = ? AND GroupID <> ?"),
                      {groupName, groupId});
}

qint64 PermissionGroupRecords::insert(const PermissionGroup& g, const QString& operatorCode)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (GroupIdExists(g.groupId))
            throw db::DuplicateKey(QStringLiteral("GroupID"));
        if (GroupNameExists(g.groupId, g.groupName))
            throw db::DuplicateKey(QStringLiteral("GroupName"));
        id = db::insert(QStringLiteral("Group"),
                        {"GroupID", "GroupName", "Memo", "CzyDH", "updatedate", "FileLevel"},
                        {g.groupId, g.groupName, g.memo, operatorCode, db::stampTimeText(), g.fileLevel},
                        QStringLiteral("UniqueID"));
    });
    return id;
}

namespace {

db::AsRead groupAsRead(const PermissionGroup& g)
{
    return db::AsRead()
        .text(QStringLiteral("GroupName"), g.groupName)
        .text(QStringLiteral("Memo"), g.memo)
        .number(QStringLiteral("FileLevel"), g.fileLevel);
}

} // namespace

bool PermissionGroupRecords::update(const PermissionGroup& g, const QString& operatorCode,
                                    const std::optional<PermissionGroup>& asRead)
{
    if (!asRead)
        return db::execute(QStringLiteral(
                   "UPDATE [Group] SET GroupName = ?, Memo = ?, CzyDH = ?, updatedate = ?, FileLevel = ? "
                   "WHERE GroupID = ?"),
                   {g.groupName, g.memo, operatorCode, db::stampTimeText(), g.fileLevel, g.groupId})
            > 0;
    db::guardedTransaction([&] {
        if (GroupNameExists(g.groupId, g.groupName))
            throw db::DuplicateKey(QStringLiteral("GroupName"));
        db::updateAsRead(QStringLiteral("Group"),
                         {"GroupName", "Memo", "CzyDH", "updatedate", "FileLevel"},
                         {g.groupName, g.memo, operatorCode, db::stampTimeText(), g.fileLevel},
                         QStringLiteral("GroupID = ?"), {g.groupId}, groupAsRead(*asRead));
    });
    return true;
}

void PermissionGroupRecords::remove(const QString& groupId, const std::optional<PermissionGroup>& asRead)
{
    db::guardedTransaction([&] {
        if (asRead)
            db::deleteAsRead(QStringLiteral("Group"), QStringLiteral("GroupID = ?"), {groupId},
                             groupAsRead(*asRead));
        else
            db::execute(QStringLiteral("DELETE FROM [Group] WHERE GroupID = ?"), {groupId});
        db::execute(QStringLiteral("DELETE FROM GroupPrivilege WHERE GroupID = ?"), {groupId});
    });
}

double PermissionGroupRecords::fileLevelOf(const QString& text)
{
    // The number the text begins with, as a typed value is read: leading
    // blanks skipped, a sign, digits, a fraction and an exponent.
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch m = number.match(text);
    const double value = m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    return value == 0.0 ? 1.0 : value;
}

namespace {

const QString kCatalogueColumns =
    QStringLiteral("UniqueID, Name, ApplicationModuleID, SuperiorModuleID, Memo");

QList<CatalogueRow> catalogueRows(const QString& sql)
{
    return db::readAll(sql, {}, [](const db::Row& r) {
        return CatalogueRow{r.integer(QStringLiteral("UniqueID")), r.text(QStringLiteral("Name")),
                            r.text(QStringLiteral("ApplicationModuleID")),
                            r.text(QStringLiteral("SuperiorModuleID")), r.text(QStringLiteral("Memo"))};
    });
}

} // namespace

QList<CatalogueRow> ModuleCatalogueRecords::modules()
{
    return catalogueRows(QStringLiteral("SELECT %1 FROM ApplicationModule WHERE SuperiorModuleID IS NULL "
                                        "ORDER BY ApplicationModuleID, UniqueID")
                             .arg(kCatalogueColumns));
}

QList<CatalogueRow> ModuleCatalogueRecords::items()
{
    return catalogueRows(QStringLiteral("SELECT %1 FROM ApplicationModule WHERE NOT SuperiorModuleID IS NULL "
                                        "ORDER BY Name, UniqueID")
                             .arg(kCatalogueColumns));
}

CatalogueRow ModuleCatalogueRecords::addModule(const QString& name)
{
    CatalogueRow row{0, name, name, QString(), name};
    row.uniqueId = db::insert(QStringLiteral("ApplicationModule"),
                              {"ApplicationModuleID", "Name", "Memo"}, {name, name, name},
                              QStringLiteral("UniqueID"));
    return row;
}

CatalogueRow ModuleCatalogueRecords::addItem(const QString& name, const QString& memo,
                                             const QString& superiorName)
{
    CatalogueRow row{0, name, name, superiorName, memo};
    row.uniqueId = db::insert(QStringLiteral("ApplicationModule"),
                              {"ApplicationModuleID", "Name", "Memo", "SuperiorModuleID"},
                              {name, name, memo, superiorName}, QStringLiteral("UniqueID"));
    return row;
}

void ModuleCatalogueRecords::rename(qint64 uniqueId, const QString& newName)
{
    db::execute(QStringLiteral("UPDATE ApplicationModule SET Name = ?, ApplicationModuleID = ? WHERE UniqueID = ?"),
                {newName, newName, uniqueId});
}

void ModuleCatalogueRecords::remove(qint64 uniqueId)
{
    db::execute(QStringLiteral("DELETE FROM ApplicationModule WHERE UniqueID = ?"), {uniqueId});
}

QList<GroupPost> GroupPostRecords::postsOfGroup(const QString& groupId)
{
    return db::readAll(
        QStringLiteral(
            "SELECT 岗位权限设置.岗位代号, 岗位信息new.岗位名称, 职能部门new.职能部门编号, "
            "职能部门new.职能部门名称, %1 "
            "FROM 岗位权限设置 INNER JOIN 岗位信息new ON 岗位权限设置.岗位代号 = 岗位信息new.岗位代号 "
            "INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号%2"
            "WHERE 岗位权限设置.组代号 = ? AND 岗位权限设置.授权 = 1 ORDER BY 岗位权限设置.ID")
            .arg(postHolderColumn(), postHolderJoin()),
        {groupId}, [](const db::Row& r) {
            GroupPost p{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                        r.text(QStringLiteral("职能部门编号")), r.text(QStringLiteral("职能部门名称")),
                        std::nullopt};
            if (!r.isNull(kPostHolderName))
                p.holderName = r.text(kPostHolderName);
            return p;
        });
}

void GroupPostRecords::replacePosts(const QString& groupId, const QStringList& postCodes,
                                    const std::optional<QStringList>& asRead)
{
    db::guardedTransaction([&] {
        if (asRead) {
            if (!PermissionGroupRecords::GroupIdExists(groupId))
                throw db::StaleRecord();
            // Compared as the window listed them: the same read, inside the
            // transaction that rewrites them.
            QStringList stored, read = *asRead;
            for (const GroupPost& p : postsOfGroup(groupId))
                stored << p.postCode;
            std::sort(stored.begin(), stored.end());
            std::sort(read.begin(), read.end());
            if (stored != read)
                throw db::StaleRecord();
        }
        db::execute(QStringLiteral("DELETE FROM 岗位权限设置 WHERE 组代号 = ?"), {groupId});
        for (const QString& code : postCodes)
            db::insert(QStringLiteral("岗位权限设置"), {"组代号", "岗位代号", "授权"}, {groupId, code, 1});
    });
}

} // namespace organisation
