/*
 * Reads and writes the permission tables through db::Table descriptions: permission groups, each
 * group's menu marks, the posts granted to a group, and the catalogue of modules and menu items
 * that is shown as a tree. Each write that checks stored rows does the check inside
 * db::guardedTransaction, so the check and the write it allows see the same rows. A change against
 * a row read earlier passes that row as asRead and fails with db::StaleRecord or db::DuplicateKey
 * when the stored row has moved on. parentsOf rebuilds the catalogue tree from names, and the
 * catalogue's remove uses it to refuse a row that still has items hanging under it.
 */
#include "organisation/permission_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "organisation/department_records.h"
#include "shell/stamp_rules.h"

#include <QRegularExpression>

#include <algorithm>

namespace organisation {

namespace {

// A group's mark for one menu entry of one module; the three keys name one
// row (the schema's unique index).
const db::Table<MenuGrant> kGrants{QStringLiteral("GroupPrivilege"),
                                   {
                                       db::key(QStringLiteral("GroupID"), &MenuGrant::groupId),
                                       db::key(QStringLiteral("Memo"), &MenuGrant::memo),
                                       db::key(QStringLiteral("FormName"), &MenuGrant::formName),
                                       db::column(QStringLiteral("Popedom"), &MenuGrant::granted),
                                   }};

// GroupID is written only on insert, so an update keeps a group's code; UniqueID is the identity
// column the database assigns.
const db::Table<PermissionGroup> kGroups{QStringLiteral("Group"),
                                         {
                                             db::identity(QStringLiteral("UniqueID"), &PermissionGroup::uniqueId),
                                             db::column(QStringLiteral("GroupID"), &PermissionGroup::groupId).insertOnly(),
                                             db::column(QStringLiteral("GroupName"), &PermissionGroup::groupName),
                                             db::column(QStringLiteral("Memo"), &PermissionGroup::memo),
                                             db::column(QStringLiteral("FileLevel"), &PermissionGroup::fileLevel),
                                         }};

// A module has no superior; an item names the node it hangs under and the
// module it belongs to when it is added, and only a rename changes it after.
const db::Table<CatalogueRow> kCatalogue{
    QStringLiteral("ApplicationModule"),
    {
        db::identity(QStringLiteral("UniqueID"), &CatalogueRow::uniqueId),
        db::column(QStringLiteral("Name"), &CatalogueRow::name),
        db::column(QStringLiteral("ApplicationModuleID"), &CatalogueRow::applicationModuleId),
        db::column(QStringLiteral("SuperiorModuleID"), &CatalogueRow::superiorModuleId).insertOnly().emptyAsNull(),
        db::column(QStringLiteral("Memo"), &CatalogueRow::memo).insertOnly(),
    }};

// A post granted to a group, with its post and department joined in; the
// holder, which may be unknown, comes through postHolderJoin().
const db::Table<GroupPost> kGroupPosts{
    QStringLiteral("岗位权限设置"),
    {
        db::column(QStringLiteral("岗位代号"), &GroupPost::postCode),
        db::joined(QStringLiteral("岗位名称"), &GroupPost::postName, QStringLiteral("[岗位信息new].[岗位名称]")),
        db::joined(QStringLiteral("职能部门编号"), &GroupPost::departmentCode,
                   QStringLiteral("[职能部门new].[职能部门编号]")),
        db::joined(QStringLiteral("职能部门名称"), &GroupPost::departmentName,
                   QStringLiteral("[职能部门new].[职能部门名称]")),
    },
    db::Unguarded{QStringLiteral("a group's posts are replaced whole; the save compares the set as read")}};

// Builds the stamp columns a write adds: the operator code under the table's own operator column,
// passed in because its spelling differs per table (czydh, CzyDH), and updatedate as
// db::stampTimeText renders the time.
db::Assignments stamped(const QString& operatorColumn, const shell::Stamp& stamp)
{
    return {{operatorColumn, stamp.operatorCode}, {QStringLiteral("updatedate"), db::stampTimeText(stamp.at)}};
}

} // namespace

QList<MenuGrantPair> MenuGrantRecords::grantsForPost(const QString& postCode,
                                                     const QString& moduleTitle)
{
    // Only grants with 授权 = 1 count, and only GroupPrivilege rows whose Memo is the module title;
    // DISTINCT over the grant's ID and the privilege columns drops repeated join rows.
    return db::readAll(
        QStringLiteral(
            "SELECT DISTINCT [岗位权限设置].[ID], [岗位权限设置].[组代号], [岗位权限设置].[岗位代号], [岗位权限设置].[授权], "
            "[GroupPrivilege].[FormName], [GroupPrivilege].[Popedom] "
            "FROM [岗位权限设置] INNER JOIN [GroupPrivilege] ON [岗位权限设置].[组代号] = [GroupPrivilege].[GroupID] "
            "WHERE [岗位权限设置].[授权] = 1 AND [岗位权限设置].[岗位代号] = ? AND [GroupPrivilege].[Memo] = ? "
            "ORDER BY [GroupPrivilege].[Popedom]"),
        {postCode, moduleTitle}, [](const db::Row& r) {
            const QString form = QStringLiteral("FormName"), popedom = QStringLiteral("Popedom");
            // A row whose FormName or Popedom is Null fails the whole read with db::DbError 94,
            // instead of yielding an empty name or a false mark.
            if (r.isNull(form) || r.isNull(popedom))
                throw db::DbError(94, QStringLiteral("无效使用 Null"));
            return MenuGrantPair{r.text(form), r.boolean(popedom)};
        });
}

QList<MenuGrant> MenuGrantRecords::grantsOfGroup(const QString& groupId)
{
    // Rows with a Null Memo are left out; the rest come in the order they were stored (ID).
    return kGrants.read(kGrants.select() + QStringLiteral(" WHERE [GroupID] = ? AND NOT [Memo] IS NULL ORDER BY [ID]"),
                        {groupId});
}

void MenuGrantRecords::save(const QString& groupId, const QString& formName, const QString& memo,
                            bool granted, const shell::Stamp& stamp)
{
    // A tick sets the mark to what the node shows, whatever it held before:
    // the row is read in the write's own transaction.
    const MenuGrant grant{formName, memo, granted, groupId};
    db::guardedTransaction([&] {
        // A group another user deleted took its grants with it.
        if (!PermissionGroupRecords::GroupIdExists(groupId))
            throw db::StaleRecord();
        const db::Assignments stamps = stamped(QStringLiteral("czydh"), stamp);
        // The row is looked up by its three keys. When it is found, that stored row is the guard
        // of the update, so the update matches what was just read and not what a window showed
        // earlier.
        const std::optional<MenuGrant> stored =
            kGrants.readOne(kGrants.select() + QStringLiteral(" WHERE ") + kGrants.keyCondition(),
                            kGrants.keyValues(grant));
        if (stored)
            kGrants.update(grant, *stored, stamps);
        else
            kGrants.insert(grant, stamps);
    });
}

QList<PermissionGroup> PermissionGroupRecords::all()
{
    return kGroups.read(kGroups.select() + QStringLiteral(" ORDER BY [UniqueID]"));
}

std::optional<PermissionGroup> PermissionGroupRecords::byUniqueId(qint64 uniqueId)
{
    return kGroups.readOne(kGroups.select() + QStringLiteral(" WHERE [UniqueID] = ?"), {uniqueId});
}

bool PermissionGroupRecords::GroupIdExists(const QString& groupId)
{
    return db::exists(QStringLiteral("SELECT [UniqueID] FROM [Group] WHERE [GroupID] = ?"), {groupId});
}

bool PermissionGroupRecords::GroupNameExists(const QString& groupId, const QString& groupName)
{
    // The <> on GroupID excludes the group itself, so a group that keeps its own name is no clash;
    // on insert the code is not stored yet, so every group counts.
    return db::exists(QStringLiteral("SELECT [UniqueID] FROM [Group] WHERE [GroupName] = ? AND [GroupID] <> ?"),
                      {groupName, groupId});
}

PermissionGroup PermissionGroupRecords::insert(const PermissionGroup& g, const shell::Stamp& stamp)
{
    PermissionGroup stored = g;
    db::guardedTransaction([&] {
        // Both checks run before the insert in the same transaction; the code is checked first, so
        // when both are taken the error names GroupID.
        if (GroupIdExists(g.groupId))
            throw db::DuplicateKey(QStringLiteral("GroupID"));
        if (GroupNameExists(g.groupId, g.groupName))
            throw db::DuplicateKey(QStringLiteral("GroupName"));
        // The group returned is the one kGroups.insert gives back, which carries the assigned
        // UniqueID.
        stored = kGroups.insert(g, stamped(QStringLiteral("CzyDH"), stamp));
    });
    return stored;
}

namespace {

// The group stored under the code now, read inside the write's transaction.
std::optional<PermissionGroup> groupNow(const QString& groupId)
{
    return kGroups.readOne(kGroups.select() + QStringLiteral(" WHERE [GroupID] = ?"), {groupId});
}

} // namespace

std::optional<PermissionGroup> PermissionGroupRecords::update(const PermissionGroup& g, const shell::Stamp& stamp,
                                                              const std::optional<PermissionGroup>& asRead)
{
    std::optional<PermissionGroup> now;
    db::guardedTransaction([&] {
        // Without asRead the group is read now by its code, so the guard is the row as it stands;
        // with asRead the window's copy is the guard.
        const std::optional<PermissionGroup> read = asRead ? asRead : groupNow(g.groupId);
        // No such group: now stays empty and nothing is written.
        if (!read)
            return;
        // The name clash is checked only when asRead is given.
        if (asRead && GroupNameExists(read->groupId, g.groupName))
            throw db::DuplicateKey(QStringLiteral("GroupName"));
        kGroups.update(g, *read, stamped(QStringLiteral("CzyDH"), stamp));
        // The row the guard named keeps its UniqueID and code.
        now = g;
        now->uniqueId = read->uniqueId;
        now->groupId = read->groupId;
    });
    return now;
}

void PermissionGroupRecords::remove(const QString& groupId, const std::optional<PermissionGroup>& asRead)
{
    db::guardedTransaction([&] {
        // The group row is removed only when it is found or given, but its GroupPrivilege rows are
        // deleted by code either way, in the same transaction.
        if (const std::optional<PermissionGroup> read = asRead ? asRead : groupNow(groupId))
            kGroups.remove(*read);
        db::execute(QStringLiteral("DELETE FROM [GroupPrivilege] WHERE [GroupID] = ?"), {groupId});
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
    // Examples: "  3.5x" gives 3.5 and "-2e1" gives -20; "abc" has no match and "0" reads as 0,
    // and both of these return 1.
    return value == 0.0 ? 1.0 : value;
}

QList<CatalogueRow> ModuleCatalogueRecords::modules()
{
    // Modules are the rows with a Null superior; emptyAsNull stores addModule's empty superior as
    // Null, so new modules are listed here.
    return kCatalogue.read(kCatalogue.select()
                           + QStringLiteral(" WHERE [SuperiorModuleID] IS NULL ORDER BY [ApplicationModuleID], [UniqueID]"));
}

QList<CatalogueRow> ModuleCatalogueRecords::items()
{
    // Items are ordered by Name, and by UniqueID among equal names.
    return kCatalogue.read(kCatalogue.select()
                           + QStringLiteral(" WHERE NOT [SuperiorModuleID] IS NULL ORDER BY [Name], [UniqueID]"));
}

namespace {

// Adds the row unless a stored row already shows its text, of the module
// withinModule names when given, compared exactly as the tree compares
// them; read in the insert's transaction, so another user's add counts.
CatalogueRow addUnlessShown(const CatalogueRow& row, const std::optional<QString>& withinModule)
{
    CatalogueRow stored;
    db::guardedTransaction([&] {
        // The column's collation finds every row that might show the text.
        for (const CatalogueRow& r : kCatalogue.read(kCatalogue.select()
                                                     + QStringLiteral(" WHERE [ApplicationModuleID] = ?"),
                                                     {row.applicationModuleId}))
            if (r.applicationModuleId == row.applicationModuleId && (!withinModule || r.memo == *withinModule))
                throw db::DuplicateKey(QStringLiteral("ApplicationModuleID"));
        // Reached only when no row with the same text (and, for an item, the same module title) is
        // stored; the returned row carries its UniqueID from insert.
        stored = kCatalogue.insert(row);
    });
    return stored;
}

} // namespace

CatalogueRow ModuleCatalogueRecords::addModule(const QString& name)
{
    // A module shows its own name as its text and its title, and has no superior; withinModule is
    // none, so a clash with any row, module or item, counts.
    return addUnlessShown(CatalogueRow{0, name, name, QString(), name}, std::nullopt);
}

CatalogueRow ModuleCatalogueRecords::addItem(const QString& name, const QString& memo,
                                             const QString& superiorName)
{
    // An item names its superior by name; the clash check covers only rows whose memo is this
    // module's title.
    return addUnlessShown(CatalogueRow{0, name, name, superiorName, memo}, memo);
}

CatalogueRow ModuleCatalogueRecords::rename(const CatalogueRow& asRead, const QString& newName)
{
    CatalogueRow renamed = asRead;
    renamed.name = newName;
    renamed.applicationModuleId = newName;
    // Name and the shown text change together; the update is guarded by asRead, and
    // SuperiorModuleID and Memo, being insert-only, stay as stored.
    kCatalogue.update(renamed, asRead);
    return renamed;
}

void ModuleCatalogueRecords::remove(const CatalogueRow& asRead)
{
    db::guardedTransaction([&] {
        // Items name their superior by name: an item another user added
        // under the row is found as the tree would hang it.
        const QList<CatalogueRow> rows = modules() + items();
        // parents has one entry per row of rows, so a parent whose UniqueID is the removed row's
        // means that some row hangs under it.
        const QList<qsizetype> parents = parentsOf(rows);
        for (const qsizetype parent : parents)
            if (parent >= 0 && rows.at(parent).uniqueId == asRead.uniqueId)
                throw db::StaleRecord();
        kCatalogue.remove(asRead);
    });
}

QList<qsizetype> ModuleCatalogueRecords::parentsOf(const QList<CatalogueRow>& rows)
{
    // Every row starts at the top (-1); only rows with a superior name, the items, are hung
    // afterwards.
    QList<qsizetype> parents(rows.size(), -1);
    // Follows parents from n to the row at the top of its chain as hung so far.
    const auto topOf = [&](qsizetype n) {
        while (parents.at(n) >= 0)
            n = parents.at(n);
        return n;
    };
    // True when n is the ancestor itself or hangs somewhere under it.
    const auto within = [&](qsizetype n, qsizetype ancestor) {
        for (; n >= 0; n = parents.at(n))
            if (n == ancestor)
                return true;
        return false;
    };
    // Items are hung from the last to the first: when an item is placed, the rows after it already
    // hang and the rows before it are still at the top.
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const CatalogueRow& item = rows.at(i);
        if (item.superiorModuleId.isEmpty())
            continue;
        for (qsizetype candidate = 0; candidate < rows.size(); ++candidate) {
            // A candidate must carry the superior's name and must not be the item itself or hang
            // under it, which keeps the chains free of cycles.
            if (rows.at(candidate).name != item.superiorModuleId || within(candidate, i))
                continue;
            const CatalogueRow& top = rows.at(topOf(candidate));
            // Example: a module A (text A), an item x under A and an item y under x, both with
            // memo A. y is placed first; x is not hung yet, so topOf(x) is x, whose text is x but
            // whose superior A equals y's memo, and y hangs under x. Then x hangs under A, whose
            // text is A.
            if (top.applicationModuleId != item.memo && top.superiorModuleId != item.memo)
                continue;
            parents[i] = candidate;
            break;
        }
    }
    return parents;
}

QList<GroupPost> GroupPostRecords::postsOfGroup(const QString& groupId)
{
    // %1 is the 岗位权限设置 columns of kGroupPosts with its joined columns, and %2 and %3 are the
    // holder column and its join. The inner joins drop a grant whose post or department is
    // missing; only rows with 授权 = 1 come back, in ID order.
    return db::readAll(
        QStringLiteral(
            "SELECT %1, %2 "
            "FROM [岗位权限设置] INNER JOIN [岗位信息new] ON [岗位权限设置].[岗位代号] = [岗位信息new].[岗位代号] "
            "INNER JOIN [职能部门new] ON [岗位信息new].[职能部门代号] = [职能部门new].[职能部门编号]%3"
            "WHERE [岗位权限设置].[组代号] = ? AND [岗位权限设置].[授权] = 1 ORDER BY [岗位权限设置].[ID]")
            .arg(kGroupPosts.columns(QStringLiteral("[岗位权限设置]")), postHolderColumn(), postHolderJoin()),
        {groupId}, [](const db::Row& r) {
            GroupPost p = kGroupPosts.read(r);
            // A Null holder leaves holderName as none, meaning the holder is unknown.
            if (!r.isNull(postHolderName()))
                p.holderName = r.text(postHolderName());
            return p;
        });
}

QStringList GroupPostRecords::replacePosts(const QString& groupId, const QStringList& postCodes,
                                           const std::optional<QStringList>& asRead)
{
    db::guardedTransaction([&] {
        // Without asRead the posts are replaced with no check at all, whether or not the group is
        // stored.
        if (asRead) {
            if (!PermissionGroupRecords::GroupIdExists(groupId))
                throw db::StaleRecord();
            // Compared as the window listed them: the same read, inside the
            // transaction that rewrites them.
            QStringList stored, read = *asRead;
            for (const GroupPost& p : postsOfGroup(groupId))
                stored << p.postCode;
            // Both lists are sorted before the comparison, so the order the window showed does not
            // matter, but the number of times a code appears does.
            std::sort(stored.begin(), stored.end());
            std::sort(read.begin(), read.end());
            if (stored != read)
                throw db::StaleRecord();
        }
        // Deletes every row of the group, also rows without 授权 = 1 or whose post is gone, which
        // postsOfGroup does not list.
        db::execute(QStringLiteral("DELETE FROM [岗位权限设置] WHERE [组代号] = ?"), {groupId});
        for (const QString& code : postCodes) {
            GroupPost post;
            post.postCode = code;
            // Each code is written with the group's code and 授权 = 1, in the order given.
            kGroupPosts.insert(post, {{QStringLiteral("组代号"), groupId}, {QStringLiteral("授权"), 1}});
        }
    });
    return postCodes;
}

} // namespace organisation
