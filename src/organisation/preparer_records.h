#pragma once
// Posts that may prepare reimbursement claims for departments other than
// their own (岗位信息new.非本部门制单 = 1), and the departments each of them
// may prepare claims for (报销部门设置).

#include <QList>
#include <QString>

namespace organisation {

struct PreparerPost {
    QString postCode;
    QString postName;
    QString departmentCode;
    QString departmentName;
};

struct PreparerDepartment {
    QString departmentCode;
    QString departmentName;
};

class PreparerRecords {
public:
    // Every flagged post, ended posts included, in order of post code.
    static QList<PreparerPost> preparerPosts();
    // The post's departments that still exist.
    static QList<PreparerDepartment> departmentsOf(const QString& postCode);

    // A pair already stored (also one another user added meanwhile) is
    // db::DuplicateKey ("部门编号"); nothing is added.
    static void addDepartment(const QString& postCode, const QString& departmentCode);
    static void removeDepartment(const QString& postCode, const QString& departmentCode);

    // Flags the post as a preparer.
    static void flagPreparer(const QString& postCode);
    // Removes every department of the post and clears its flag, together.
    static void removePreparer(const QString& postCode);
};

} // namespace organisation
