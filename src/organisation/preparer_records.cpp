#include "organisation/preparer_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "organisation/department_records.h"

namespace organisation {

namespace {

// A department given to a preparer; the pair is the row's key.
const db::Table<PreparerDepartment> kDepartments{
    QStringLiteral("报销部门设置"),
    {
        db::key(QStringLiteral("岗位编号"), &PreparerDepartment::postCode),
        db::key(QStringLiteral("部门编号"), &PreparerDepartment::departmentCode),
        db::joined(QStringLiteral("职能部门名称"), &PreparerDepartment::departmentName,
                   QStringLiteral("[职能部门new].[职能部门名称]")),
    }};

// A preparer's departments that still exist.
const QString kDepartmentsOf = QStringLiteral(
    " FROM [报销部门设置] INNER JOIN [职能部门new] ON [报销部门设置].[部门编号] = [职能部门new].[职能部门编号] "
    "WHERE [报销部门设置].[岗位编号] = ?");

PreparerDepartment pair(const QString& postCode, const QString& departmentCode)
{
    PreparerDepartment d;
    d.postCode = postCode;
    d.departmentCode = departmentCode;
    return d;
}

PreparerPost preparerPost(const PostEntry& p)
{
    return {p.code, p.name, p.departmentCode, p.departmentName, p.preparer};
}

// Writes the post's flag alone, guarded by the post as read.
PreparerPost setFlag(const PreparerPost& asRead, bool preparer)
{
    PostEntry read;
    read.code = asRead.postCode;
    read.name = asRead.postName;
    read.departmentCode = asRead.departmentCode;
    read.preparer = asRead.preparer;
    read.departmentName = asRead.departmentName;
    return preparerPost(DepartmentRecords::setPreparer(read, preparer));
}

} // namespace

QList<PreparerPost> PreparerRecords::preparerPosts()
{
    QList<PreparerPost> out;
    for (const PostEntry& p : DepartmentRecords::preparerPosts())
        out << preparerPost(p);
    return out;
}

QList<PreparerDepartment> PreparerRecords::departmentsOf(const QString& postCode)
{
    // A department that no longer exists drops out. In the order they were
    // added (the unique index on the pair would otherwise order them by code).
    return kDepartments.read(QStringLiteral("SELECT ") + kDepartments.columns(QStringLiteral("[报销部门设置]"))
                                 + kDepartmentsOf + QStringLiteral(" ORDER BY [报销部门设置].[ID]"),
                             {postCode});
}

PreparerDepartment PreparerRecords::addDepartment(const QString& postCode, const QString& departmentCode)
{
    PreparerDepartment stored = pair(postCode, departmentCode);
    db::guardedTransaction([&] {
        // A department is never given to a post that is no longer a preparer.
        if (!DepartmentRecords::isPreparer(postCode))
            throw db::StaleRecord();
        if (db::exists(QStringLiteral("SELECT 1 FROM [报销部门设置] WHERE [岗位编号] = ? AND [部门编号] = ?"),
                       {postCode, departmentCode}))
            throw db::DuplicateKey(QStringLiteral("部门编号"));
        kDepartments.insert(stored);
        stored.departmentName = DepartmentRecords::departmentName(departmentCode);
    });
    return stored;
}

void PreparerRecords::removeDepartment(const QString& postCode, const QString& departmentCode)
{
    kDepartments.remove(pair(postCode, departmentCode));
}

PreparerPost PreparerRecords::flagPreparer(const PreparerPost& asRead)
{
    return setFlag(asRead, true);
}

void PreparerRecords::removePreparer(const PreparerPost& asRead, const QStringList& departmentsAsRead)
{
    // A post is never left flagged without departments, nor with departments
    // but unflagged; a department another user gave it meanwhile stays with it.
    db::guardedTransaction([&] {
        db::requireSameSet(QStringLiteral("SELECT [报销部门设置].[部门编号]") + kDepartmentsOf, {asRead.postCode},
                           departmentsAsRead);
        setFlag(asRead, false);
        db::execute(QStringLiteral("DELETE FROM [报销部门设置] WHERE [岗位编号] = ?"), {asRead.postCode});
    });
}

} // namespace organisation
