#pragma once
// Permission groups, their menu grants, their posts and the module catalogue.

#include "shell/stamp_rules.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace organisation {

struct MenuGrantPair {
    QString formName;
    bool granted = false;
};

struct MenuGrant {
    QString formName;
    QString memo;
    bool granted = false;
    QString groupId;
};

class MenuGrantRecords {
public:
    // The grants reaching a post through its groups for one module title, in
    // ascending Popedom order (so that a grant applied last wins over a refusal).
    static QList<MenuGrantPair> grantsForPost(const QString& postCode, const QString& moduleTitle);
    // A group's grants that name a module (Memo not Null).
    static QList<MenuGrant> grantsOfGroup(const QString& groupId);
    // Writes one grant of a group: the row of (group, memo, form name) is
    // added when missing, then takes the mark and the operator stamp. A
    // group no longer stored takes none: db::StaleRecord, nothing written.
    static void save(const QString& groupId, const QString& formName, const QString& memo,
                     bool granted, const shell::Stamp& stamp);
};

struct PermissionGroup {
    qint64 uniqueId = 0;
    QString groupId;
    QString groupName;
    QString memo;
    double fileLevel = 0;
};

class PermissionGroupRecords {
public:
    static QList<PermissionGroup> all();
    static std::optional<PermissionGroup> byUniqueId(qint64 uniqueId);
    static bool GroupIdExists(const QString& groupId);
    // True when a group other than groupId carries the name.
    static bool GroupNameExists(const QString& groupId, const QString& groupName);
    // Adds a group and returns the group stored, with its UniqueID. The code
    // and the name are checked free in the same transaction:
    // db::DuplicateKey with column "GroupID" or "GroupName" when taken.
    static PermissionGroup insert(const PermissionGroup& group, const shell::Stamp& stamp);
    // Rewrites the name, memo and level of the group with group.groupId (with
    // asRead, of the group read): the group as it now stands, its UniqueID
    // and code as stored; none when there is no such row. With asRead (the
    // group as the window read it) the row must still be that group (its
    // UniqueID and code) and hold its name, memo and level, or
    // db::StaleRecord is thrown and nothing is written; a name another group
    // took meanwhile is db::DuplicateKey ("GroupName").
    static std::optional<PermissionGroup> update(const PermissionGroup& group, const shell::Stamp& stamp,
                                                 const std::optional<PermissionGroup>& asRead = std::nullopt);
    // Deletes the group with its menu grants, in one transaction. Its posts
    // stay. With asRead, only while the group is as read (else StaleRecord).
    static void remove(const QString& groupId,
                       const std::optional<PermissionGroup>& asRead = std::nullopt);
    // The document level stored for a typed text: the number the text begins
    // with, or 1 when that is 0 or there is none.
    static double fileLevelOf(const QString& text);
};

struct CatalogueRow {
    qint64 uniqueId = 0;
    QString name;
    QString applicationModuleId; // the text shown
    QString superiorModuleId;    // empty for a module
    QString memo;                // title of the module the row belongs to
};

class ModuleCatalogueRecords {
public:
    // Modules (no superior) in order of their shown text.
    static QList<CatalogueRow> modules();
    // Menu items in order of name.
    static QList<CatalogueRow> items();
    // Adds a module and returns the row stored. A row, module or item, that
    // already shows the name is db::DuplicateKey ("ApplicationModuleID"),
    // checked in the insert's transaction: nothing is written.
    static CatalogueRow addModule(const QString& name);
    // Adds a menu item of the module memo names under superiorName; the same
    // check, among the rows of that module.
    static CatalogueRow addItem(const QString& name, const QString& memo, const QString& superiorName);
    // Renames the row read as asRead (its Name and the text shown) while it
    // still holds what was read; db::StaleRecord otherwise. Returns the row
    // as now stored.
    static CatalogueRow rename(const CatalogueRow& asRead, const QString& newName);
    // Deletes the row read as asRead while it still holds what was read and
    // nothing hangs under it; db::StaleRecord otherwise.
    static void remove(const CatalogueRow& asRead);
    // Where each row hangs in the catalogue tree, the rows given as modules()
    // and then items() list them: the index of the row it hangs under, or -1
    // at the top. An item hangs under the first row that carries its
    // superior's name within its own module (the module the row's topmost
    // row shows, or names as its own superior while not hung yet); the items
    // are hung from the last to the first, never under themselves.
    static QList<qsizetype> parentsOf(const QList<CatalogueRow>& rows);
};

struct GroupPost {
    QString postCode;
    QString postName;
    QString departmentCode;
    QString departmentName;
    std::optional<QString> holderName; // none: the post's holder is not known
};

class GroupPostRecords {
public:
    // The posts granted to a group whose post and department exist.
    static QList<GroupPost> postsOfGroup(const QString& groupId);
    // Replaces the group's posts with these, in this order, in one transaction;
    // the post codes stored, in that order. With asRead (the post codes
    // postsOfGroup gave the window) the group must still exist and its listed
    // posts still be those, or db::StaleRecord.
    static QStringList replacePosts(const QString& groupId, const QStringList& postCodes,
                                    const std::optional<QStringList>& asRead = std::nullopt);
};

} // namespace organisation

Q_DECLARE_METATYPE(organisation::CatalogueRow)

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::PermissionGroup, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::MenuGrantPair, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::MenuGrant, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::CatalogueRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::GroupPost, Q_RELOCATABLE_TYPE);
