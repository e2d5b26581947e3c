#pragma once
// Posts that may prepare reimbursement claims for departments other than
// their own (岗位信息new.非本部门制单 = 1), and the departments each of them
// may prepare claims for (报销部门设置).

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace organisation {

struct PreparerPost {
    QString postCode;
    QString postName;
    QString departmentCode;
    QString departmentName;
    bool preparer = false; // 非本部门制单
};

struct PreparerDepartment {
    QString departmentCode;
    QString departmentName;
    QString postCode; // the preparer's
};

class PreparerRecords {
public:
    // Every flagged post, ended posts included, in order of post code.
    static QList<PreparerPost> preparerPosts();
    // The post's departments that still exist.
    static QList<PreparerDepartment> departmentsOf(const QString& postCode);

    // A pair already stored (also one another user added meanwhile) is
    // db::DuplicateKey ("部门编号"); a post that is no longer a preparer is
    // db::StaleRecord. Nothing is added then. Returns the pair as stored,
    // with its department's name.
    static PreparerDepartment addDepartment(const QString& postCode, const QString& departmentCode);
    // A pair no longer stored is db::StaleRecord.
    static void removeDepartment(const QString& postCode, const QString& departmentCode);

    // Flags the post read as asRead (unflagged) as a preparer, while it still
    // holds what was read; db::StaleRecord otherwise. Returns the post as now
    // stored.
    static PreparerPost flagPreparer(const PreparerPost& asRead);
    // Removes every department of the preparer and clears its flag, together,
    // while the post holds what was read and its departments are still
    // departmentsAsRead (listed as departmentsOf lists them); db::StaleRecord
    // otherwise, and nothing is written.
    static void removePreparer(const PreparerPost& asRead, const QStringList& departmentsAsRead);
};

} // namespace organisation

Q_DECLARE_METATYPE(organisation::PreparerPost)

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::PreparerPost, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::PreparerDepartment, Q_RELOCATABLE_TYPE);
