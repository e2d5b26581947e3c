/*
 * Reads the organisation's department categories, departments and posts with parameterised SQL,
 * and writes back only the preparer flag of a post. Table descriptors (db::Table) map columns to
 * struct fields and supply column lists and row readers, while the joins and filters are written
 * out as raw statements. A reading that wants each post's holder adds postHolderJoin() and
 * postHolderColumn() to its statement and reads through readPosts with withHolder set. Readings
 * repeated for each department shown use kept statements (selectKept); one-off reads use select,
 * readAll, scalar or exists.
 */
#include "organisation/department_records.h"

#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"

namespace organisation {

namespace {

// The suite's organisation programs keep these tables; this program reads them.
const db::Unguarded kReadOnly{QStringLiteral("kept by the suite's organisation programs; read here only")};

// Read-only through kReadOnly; code is the key, so rows are told apart by their category code.
const db::Table<DepartmentCategory> kCategories{QStringLiteral("职能部门类别"),
                                                {
                                                    db::key(QStringLiteral("部门类别代号"), &DepartmentCategory::code),
                                                    db::column(QStringLiteral("部门类别名称"), &DepartmentCategory::name),
                                                },
                                                kReadOnly};

// A department with its current superior, the link joined in as s.
const db::Table<DepartmentEntry> kDepartments{
    QStringLiteral("职能部门new"),
    {
        db::key(QStringLiteral("职能部门编号"), &DepartmentEntry::code),
        db::column(QStringLiteral("职能部门名称"), &DepartmentEntry::name),
        db::joined(QStringLiteral("上级部门编号"), &DepartmentEntry::superiorCode, QStringLiteral("s.[上级部门编号]")),
    },
    kReadOnly};

// A post; its holder, where a reading wants it, comes through postHolderJoin().
// The suite's organisation programs keep the posts; the one column written
// here is the preparer flag, guarded by the post as read.
const QString kPreparerFlag = QStringLiteral("非本部门制单");
// Unlike the other two descriptors it is built without kReadOnly, and setPreparer updates through
// it.
const db::Table<PostEntry> kPosts{QStringLiteral("岗位信息new"),
                                  {
                                      db::key(QStringLiteral("岗位代号"), &PostEntry::code),
                                      db::column(QStringLiteral("岗位名称"), &PostEntry::name),
                                      db::column(QStringLiteral("职能部门代号"), &PostEntry::departmentCode),
                                      db::column(kPreparerFlag, &PostEntry::preparer),
                                  }};

// Columns are qualified with the department table so the clause stays unambiguous after
// treeStatement joins s, which has its own department code column. Example: CodeLengthAndCode puts
// "12" (length 2) before "101" (length 3), while Code sorts as text and puts "101" first.
QString orderClause(DepartmentOrder order)
{
    switch (order) {
    case DepartmentOrder::CodeLengthAndCode:
        return QStringLiteral(" ORDER BY LEN([职能部门new].[职能部门编号]), [职能部门new].[职能部门编号]");
    case DepartmentOrder::Code:
        return QStringLiteral(" ORDER BY [职能部门new].[职能部门编号]");
    case DepartmentOrder::SerialNumber:
        return QStringLiteral(" ORDER BY [职能部门new].[序号]");
    case DepartmentOrder::DisplayPosition:
        return QStringLiteral(" ORDER BY [职能部门new].[显示协调位置]");
    }
    // Reached only for a value outside the four enumerators; the statement then carries no ORDER
    // BY.
    return {};
}

// A department's posts, read at each department shown: the statement is kept.
QList<PostEntry> readPosts(const QString& sql, const QVariantList& params, bool withHolder)
{
    // Without a holder the descriptor reads the rows directly; with one, each row is read and then
    // given the holder text stored under postHolderName(), the alias postHolderColumn() sets.
    if (!withHolder)
        return kPosts.read(db::selectKept(sql, params));
    QList<PostEntry> out;
    for (const db::Row& r : db::selectKept(sql, params)) {
        PostEntry p = kPosts.read(r);
        p.holderName = r.text(postHolderName());
        out.append(p);
    }
    return out;
}

} // namespace

QString postHolderJoin()
{
    // A LEFT JOIN, so a post with no matching staff row is still listed. The spaces on both sides
    // let callers paste it straight between a table name and WHERE, as postsCurrentOn and
    // everyPostOf do.
    return QStringLiteral(" LEFT JOIN [员工档案] ON [岗位信息new].[工号] = [员工档案].[工号] ");
}

QString postHolderExpression()
{
    return QStringLiteral("[员工档案].[姓名]");
}

QString postHolderColumn()
{
    // Aliased so a row reader can fetch the holder by postHolderName() whatever the expression is.
    return postHolderExpression() + QStringLiteral(" AS ") + postHolderName();
}

QString DepartmentRecords::treeStatement(DepartmentOrder order, SuperiorRule rule)
{
    const QString select = QStringLiteral("SELECT %1 FROM [职能部门new] ").arg(kDepartments.columns(QStringLiteral("[职能部门new]")));
    // OpenLinks joins every link row of the department; a department with no link row still passes
    // the filter on s, since its joined columns are NULL, and one with several matching links
    // yields one row per link.
    if (rule == SuperiorRule::OpenLinks)
        return select
            + QStringLiteral("LEFT JOIN [上级部门new] s ON [职能部门new].[职能部门编号] = s.[职能部门编号] "
                             "WHERE [职能部门new].[终止日期] IS NULL AND s.[终止日期] IS NULL")
            + orderClause(order);
    // The current superior is the link with the latest start date; whether
    // that link has ended is not looked at.
    return select
        + QStringLiteral(
              "LEFT JOIN "
              "(SELECT [上级部门new].[职能部门编号], [上级部门new].[上级部门编号] FROM [上级部门new], "
              "(SELECT [职能部门编号], MAX([起始日期]) AS [设置日期] FROM [上级部门new] GROUP BY [职能部门编号]) AS table1 "
              "WHERE [上级部门new].[职能部门编号] = table1.[职能部门编号] AND [上级部门new].[起始日期] = table1.[设置日期]) AS s "
              "ON [职能部门new].[职能部门编号] = s.[职能部门编号] "
              "WHERE [职能部门new].[终止日期] IS NULL")
        + orderClause(order);
}

QList<DepartmentCategory> DepartmentRecords::categories(bool liveOnly, CategoryOrder order)
{
    // liveOnly adds the live filter; any order other than Code sorts by the table's ID.
    return kCategories.read(kCategories.select()
                            + (liveOnly ? QStringLiteral(" WHERE [终止日期] IS NULL") : QString())
                            + (order == CategoryOrder::Code ? QStringLiteral(" ORDER BY [部门类别代号]")
                                                            : QStringLiteral(" ORDER BY [ID]")));
}

QList<DepartmentEntry> DepartmentRecords::liveDepartments(DepartmentOrder order, SuperiorRule rule,
                                                         RowFailure onRowFailure)
{
    QList<DepartmentEntry> out;
    // A row that fails to read either ends the whole reading (Stops), losing the rows already
    // read, or is skipped, leaving that department out of the list.
    for (const db::Row& r : db::select(treeStatement(order, rule))) {
        try {
            out.append(kDepartments.read(r));
        } catch (const db::DbError&) {
            if (onRowFailure == RowFailure::Stops)
                throw;
        }
    }
    return out;
}

QList<PostEntry> DepartmentRecords::livePostsOf(const QString& departmentCode, PostSource source)
{
    // Only the two WithHolder sources join the holder.
    const bool holder = source == PostSource::PlainWithHolder || source == PostSource::JoinedWithHolder;
    QString sql = QStringLiteral("SELECT ") + kPosts.columns(QStringLiteral("[岗位信息new]"));
    if (holder)
        sql += QStringLiteral(", ") + postHolderColumn();
    // A single space when there is no join, so the table name and the WHERE that follows stay
    // apart.
    const QString holderJoin = holder ? postHolderJoin() : QStringLiteral(" ");
    if (source == PostSource::Plain || source == PostSource::PlainWithHolder) {
        sql += QStringLiteral(" FROM [岗位信息new]") + holderJoin
            + QStringLiteral("WHERE [岗位信息new].[职能部门代号] = ? AND [岗位信息new].[终止日期] IS NULL ");
    } else {
        // The inner joins hide a post whose department or post category does
        // not resolve, and the department must itself be live.
        sql += QStringLiteral(
                   " FROM [职能部门new] INNER JOIN [岗位信息new] ON [职能部门new].[职能部门编号] = [岗位信息new].[职能部门代号] "
                   "INNER JOIN [职能部门类别] ON [职能部门new].[职能部门类别代号] = [职能部门类别].[部门类别代号] "
                   "INNER JOIN [岗位类别] ON [岗位信息new].[岗位类别代号] = [岗位类别].[岗位类别编号]")
            + holderJoin
            + QStringLiteral("WHERE [职能部门new].[职能部门编号] = ? AND [职能部门new].[终止日期] IS NULL "
                             "AND [岗位信息new].[终止日期] IS NULL ");
    }
    // Every source sorts by post code; the statement is kept because it runs for each department
    // shown.
    return readPosts(sql + QStringLiteral("ORDER BY [岗位信息new].[岗位代号]"), {departmentCode}, holder);
}

QList<PostName> DepartmentRecords::postNamesOf(const QString& departmentCode, PostsListed listed)
{
    QList<PostName> out;
    // Live adds the live filter; any other listing names every post of the department.
    for (const db::Row& r : db::selectKept(QStringLiteral("SELECT [岗位代号], [岗位名称] FROM [岗位信息new] "
                                                          "WHERE [职能部门代号] = ?%1 ORDER BY [岗位代号]")
                                               .arg(listed == PostsListed::Live ? QStringLiteral(" AND [终止日期] IS NULL")
                                                                                : QString()),
                                           {departmentCode}))
        out.append({r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称"))});
    return out;
}

// Codes are sorted as text (Code) or by length first, so "9" comes before "10" in the default
// order.
QList<ApproverPost> DepartmentRecords::approverPosts(const QString& departmentCode, Offered offered, PostOrder order)
{
    QString from;
    QString where = QStringLiteral("[岗位信息new].[职能部门代号] = ? AND [岗位信息new].[终止日期] IS NULL");
    QString orderBy = order == PostOrder::Code ? QStringLiteral("[岗位信息new].[岗位代号]")
                                               : QStringLiteral("LEN([岗位信息new].[岗位代号]), [岗位信息new].[岗位代号]");
    // WithHolder keeps only posts whose staff row joined; All adds the department's code and name
    // and requires a live department; PerCurrentHolder gives one row per current assignment, so a
    // post with two holders appears twice, ordered by assignment ID.
    switch (offered) {
    case Offered::WithHolder:
        from = QStringLiteral("[岗位信息new]") + postHolderJoin();
        where += QStringLiteral(" AND [员工档案].[工号] IS NOT NULL");
        break;
    case Offered::All:
        from = QStringLiteral("[岗位信息new] INNER JOIN [职能部门new] ON [岗位信息new].[职能部门代号] = [职能部门new].[职能部门编号]")
            + postHolderJoin();
        where += QStringLiteral(" AND [职能部门new].[终止日期] IS NULL");
        break;
    case Offered::PerCurrentHolder:
        from = QStringLiteral("[岗位信息new] INNER JOIN [岗位员工new] ON [岗位员工new].[岗位代号] = [岗位信息new].[岗位代号] "
                              "INNER JOIN [员工档案] ON [岗位员工new].[员工代号] = [员工档案].[工号]");
        where += QStringLiteral(" AND [岗位员工new].[离岗日期] IS NULL");
        orderBy += QStringLiteral(", [岗位员工new].[ID]");
        break;
    }
    // Only All reads the department from the row; the other cases take the code passed in and
    // leave the department name empty.
    const bool named = offered == Offered::All;
    QList<ApproverPost> out;
    for (const db::Row& r :
         db::selectKept(QStringLiteral("SELECT [岗位信息new].[岗位代号], [岗位信息new].[岗位名称], %1 AS [姓名]%2 FROM %3 "
                                       "WHERE %4 ORDER BY %5")
                            .arg(postHolderExpression(),
                                 named ? QStringLiteral(", [职能部门new].[职能部门编号], [职能部门new].[职能部门名称]")
                                       : QString(),
                                 from, where, orderBy),
                        {departmentCode}))
        out.append({named ? r.text(QStringLiteral("职能部门编号")) : departmentCode,
                    named ? r.text(QStringLiteral("职能部门名称")) : QString(), r.text(QStringLiteral("岗位代号")),
                    r.text(QStringLiteral("岗位名称")), r.text(QStringLiteral("姓名"))});
    return out;
}

QList<DepartmentName> DepartmentRecords::everyDepartment()
{
    // No live filter: ended departments are listed too, by code.
    return db::readAll(QStringLiteral("SELECT [职能部门编号], [职能部门名称] FROM [职能部门new] ORDER BY [职能部门编号]"), {},
                       [](const db::Row& r) {
                           return DepartmentName{r.text(QStringLiteral("职能部门编号")),
                                                 r.text(QStringLiteral("职能部门名称"))};
                       });
}

QString DepartmentRecords::departmentName(const QString& departmentCode)
{
    return db::text(
        db::scalar(QStringLiteral("SELECT [职能部门名称] FROM [职能部门new] WHERE [职能部门编号] = ?"), {departmentCode}));
}

bool DepartmentRecords::isPreparer(const QString& postCode)
{
    // True only when the post exists and its flag column equals 1.
    return db::exists(QStringLiteral("SELECT [岗位代号] FROM [岗位信息new] WHERE [岗位代号] = ? AND [非本部门制单] = 1"),
                      {postCode});
}

QList<PostEntry> DepartmentRecords::postsCurrentOn(const QString& departmentCode, const QVariant& start)
{
    // start is bound twice because the parameters follow the order of the placeholders:
    // department, start, start. A post counts when it began on or before start and has no end
    // value or one later than start.
    return readPosts(QStringLiteral("SELECT %1, %2 FROM [岗位信息new]%3"
                                    "WHERE [岗位信息new].[职能部门代号] = ? AND [岗位信息new].[起始日期] <= ? "
                                    "AND ([岗位信息new].[终止日期] IS NULL OR [岗位信息new].[终止日期] > ?) "
                                    "ORDER BY [岗位信息new].[岗位代号]")
                         .arg(kPosts.columns(QStringLiteral("[岗位信息new]")), postHolderColumn(), postHolderJoin()),
                     {departmentCode, start, start}, true);
}

QList<PostEntry> DepartmentRecords::everyPostOf(const QString& departmentCode)
{
    // No live filter here: every post of the department, ended or not, with its holder.
    return readPosts(QStringLiteral("SELECT %1, %2 FROM [岗位信息new]%3"
                                    "WHERE [岗位信息new].[职能部门代号] = ? ORDER BY [岗位信息new].[岗位代号]")
                         .arg(kPosts.columns(QStringLiteral("[岗位信息new]")), postHolderColumn(), postHolderJoin()),
                     {departmentCode}, true);
}

QList<PostEntry> DepartmentRecords::preparerPosts()
{
    // The inner join leaves out a post whose department code matches no department; the department
    // name is read beside the descriptor's columns.
    return db::readAll(QStringLiteral("SELECT %1, [职能部门new].[职能部门名称] FROM [岗位信息new] "
                                      "INNER JOIN [职能部门new] ON [岗位信息new].[职能部门代号] = [职能部门new].[职能部门编号] "
                                      "WHERE [岗位信息new].%2 = 1 ORDER BY [岗位信息new].[岗位代号]")
                           .arg(kPosts.columns(QStringLiteral("[岗位信息new]")), db::ident(kPreparerFlag)),
                       {}, [](const db::Row& r) {
                           PostEntry p = kPosts.read(r);
                           p.departmentName = r.text(QStringLiteral("职能部门名称"));
                           return p;
                       });
}

PostEntry DepartmentRecords::setPreparer(const PostEntry& asRead, bool preparer)
{
    // The update sends the new values with the post as read and writes only the flag column; the
    // copy returned is what a later update must pass as read.
    PostEntry now = asRead;
    now.preparer = preparer;
    kPosts.update(now, asRead, {}, {kPreparerFlag});
    return now;
}

QList<PostEntry> DepartmentRecords::allLivePosts()
{
    // Across every department, without holders.
    return kPosts.read(kPosts.select()
                       + QStringLiteral(" WHERE [终止日期] IS NULL ORDER BY [岗位代号]"));
}

} // namespace organisation
