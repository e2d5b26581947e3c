#pragma once
// Readings of the suite's organisation tables that the department and post
// trees are built from, and the lists of them the other subsystems offer
// (departments, a department's posts, categories). The tables belong to the
// suite; this program only reads them here, but for a post's preparer flag.

#include "db/table.h"

#include <QList>
#include <QString>

namespace organisation {

// The order a window lists its departments in.
enum class DepartmentOrder {
    CodeLengthAndCode, // numeric text codes sort by value: 2 before 10
    Code,              // plain text order: 10 before 2
    SerialNumber,      // 序号
    DisplayPosition,   // 显示协调位置
};

// Which superior link counts as a department's current one.
enum class SuperiorRule {
    LatestStart, // the link with the latest 起始日期, ended or not
    OpenLinks,   // every link without an end date (the invoicing windows)
};

// Which reading supplies the posts hung under a department.
enum class PostSource {
    Plain,            // the department's live posts
    PlainWithHolder,  // the same, with the holder's name
    Joined,           // live posts of a live department whose categories resolve
    JoinedWithHolder, // the same, with the holder's name
};

struct DepartmentCategory {
    QString code;
    QString name;
};

struct DepartmentEntry {
    QString code;
    QString name;
    QString superiorCode; // empty: no superior
    bool operator==(const DepartmentEntry&) const = default;
};

struct PostEntry {
    QString code;
    QString name;
    QString departmentCode;
    QString holderName; // empty when the post has no (known) holder
    bool preparer = false;  // 非本部门制单: prepares for other departments
    QString departmentName; // read where a reading says so
};

// A department and one of its posts, with their names and the post's
// holder: the post a route step names and a post picker offers.
struct ApproverPost {
    QString departmentCode;
    QString departmentName;
    QString postCode;
    QString postName;
    QString holderName; // empty when the post has no (known) holder
};

// A post as a list of a department's posts offers it.
struct PostName {
    QString code;
    QString name;
};

// A department as a list of every department offers it.
struct DepartmentName {
    QString code;
    QString name;
};

// Which posts of a department a step's post picker offers, and with whose name.
enum class Offered {
    WithHolder,       // live posts whose registered holder is known
    All,              // every live post of a live department, its registered holder where known
    PerCurrentHolder, // one entry per current holder (no leaving date); none for a post without one
};
enum class PostOrder { Code, CodeLengthAndCode };

// The order a list of department categories comes in.
enum class CategoryOrder { Code, Stored };

// Which of a department's posts a list holds.
enum class PostsListed { Live, EndedToo };

// What a row that cannot be read does to a reading.
enum class RowFailure {
    Stops,      // the failure goes to the caller
    PassesOver, // the row is left out and reading goes on
};

// A post's holder, joined one way everywhere: 员工档案 left-joined on the
// post's 工号, so that a post without a (known) holder still comes back, its
// holder Null. postHolderColumn() goes into the select list; the row reads it
// by the name postHolderName(). A declared table read with the join takes the
// holder as a column of its own: postHolder(&Row::holderName).
QString postHolderJoin();
QString postHolderColumn();
QString postHolderExpression(); // the holder's name in the joined 员工档案
inline QString postHolderName()
{
    return QStringLiteral("岗位持有人");
}

template <typename T>
db::Column<T> postHolder(QString T::*member)
{
    return db::joined(postHolderName(), member, postHolderExpression());
}

class DepartmentRecords {
public:
    // The statement behind liveDepartments(): code, name, superior code.
    static QString treeStatement(DepartmentOrder order, SuperiorRule rule);
    // Department categories by code, or as stored (by ID); only those not
    // ended when liveOnly.
    static QList<DepartmentCategory> categories(bool liveOnly, CategoryOrder order = CategoryOrder::Code);
    // Live departments with their current superior, one entry per row. A
    // statement or fetch that fails throws; a row whose values cannot be read
    // throws or is left out, as onRowFailure says.
    static QList<DepartmentEntry> liveDepartments(DepartmentOrder order, SuperiorRule rule,
                                                  RowFailure onRowFailure = RowFailure::Stops);
    // A department's live posts in order of post code.
    static QList<PostEntry> livePostsOf(const QString& departmentCode, PostSource source);
    // A department's posts (live ones: as livePostsOf with PostSource::Plain),
    // code and name alone, by code: for a list read again at each department
    // shown.
    static QList<PostName> postNamesOf(const QString& departmentCode, PostsListed listed);
    // The posts of a department as a step's post picker offers them, read
    // again at each department shown.
    static QList<ApproverPost> approverPosts(const QString& departmentCode, Offered offered, PostOrder order);
    // Every department, ended ones too, by code.
    static QList<DepartmentName> everyDepartment();
    // The name of the department of that code, any row of it; empty when
    // there is none.
    static QString departmentName(const QString& departmentCode);
    // Whether the post of that code is flagged 非本部门制单.
    static bool isPreparer(const QString& postCode);
    // Every live post in order of post code.
    static QList<PostEntry> allLivePosts();
    // A department's posts current on the day that starts at `start` (begun
    // by then, not ended), with their holders, in order of post code.
    static QList<PostEntry> postsCurrentOn(const QString& departmentCode, const QVariant& start);
    // Every post of a department, ended ones included, with its holder, in
    // order of post code.
    static QList<PostEntry> everyPostOf(const QString& departmentCode);
    // Every post flagged 非本部门制单 whose department exists, ended posts
    // included, with the department's name, in order of post code.
    static QList<PostEntry> preparerPosts();
    // Writes the post's 非本部门制单 flag alone, guarded by the post as read;
    // returns the post as now stored.
    static PostEntry setPreparer(const PostEntry& asRead, bool preparer);
};

} // namespace organisation

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::DepartmentCategory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::DepartmentEntry, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::PostEntry, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::ApproverPost, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::PostName, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::DepartmentName, Q_RELOCATABLE_TYPE);
