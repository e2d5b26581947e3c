#include "organisation/preparer_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace organisation {

QList<PreparerPost> PreparerRecords::preparerPosts()
{
    return db::readAll(
        QStringLiteral(
            "SELECT 岗位信息new.岗位代号, 岗位信息new.岗位名称, 岗位信息new.职能部门代号, 职能部门new.职能部门名称 "
            "FROM 岗位信息new INNER JOIN 职能部门new ON 岗位信息new.职能部门代号 = 职能部门new.职能部门编号 "
            "WHERE 岗位信息new.非本部门制单 = 1 ORDER BY 岗位信息new.岗位代号"),
        {}, [](const db::Row& r) {
            return PreparerPost{r.text(QStringLiteral("岗位代号")), r.text(QStringLiteral("岗位名称")),
                                r.text(QStringLiteral("职能部门代号")),
                                r.text(QStringLiteral("职能部门名称"))};
        });
}

QList<PreparerDepartment> PreparerRecords::departmentsOf(const QString& postCode)
{
    // A department that no longer exists drops out. In the order they were
    // added (the unique index on the pair would otherwise order them by code).
    return db::readAll(QStringLiteral(
                           "SELECT 报销部门设置.部门编号, 职能部门new.职能部门名称 FROM 报销部门设置 "
                           "INNER JOIN 职能部门new ON 报销部门设置.部门编号 = 职能部门new.职能部门编号 "
                           "WHERE 报销部门设置.岗位编号 = ? ORDER BY 报销部门设置.ID"),
                       {postCode}, [](const db::Row& r) {
                           return PreparerDepartment{r.text(QStringLiteral("部门编号")),
                                                     r.text(QStringLiteral("职能部门名称"))};
                       });
}

void PreparerRecords::addDepartment(const QString& postCode, const QString& departmentCode)
{
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM 报销部门设置 WHERE 岗位编号 = ? AND 部门编号 = ?"),
                       {postCode, departmentCode}))
            throw db::DuplicateKey(QStringLiteral("部门编号"));
        db::execute(QStringLiteral("INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES (?, ?)"),
                    {postCode, departmentCode});
    });
}

void PreparerRecords::removeDepartment(const QString& postCode, const QString& departmentCode)
{
    db::execute(QStringLiteral("DELETE FROM 报销部门设置 WHERE 岗位编号 = ? AND 部门编号 = ?"),
                {postCode, departmentCode});
}

void PreparerRecords::flagPreparer(const QString& postCode)
{
    db::execute(QStringLiteral("UPDATE 岗位信息new SET 非本部门制单 = 1 WHERE 岗位代号 = ?"),
                {postCode});
}

void PreparerRecords::removePreparer(const QString& postCode)
{
    // A post is never left flagged without departments, nor with departments
    // but unflagged.
    db::inTransaction([&] {
        db::execute(QStringLiteral("DELETE FROM 报销部门设置 WHERE 岗位编号 = ?"), {postCode});
        db::execute(QStringLiteral("UPDATE 岗位信息new SET 非本部门制单 = 0 WHERE 岗位代号 = ?"),
                    {postCode});
    });
}

} // namespace organisation
