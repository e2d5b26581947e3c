#pragma once
// Data access for the employee archive: an employee's work history, education
// history and social relations, the archive's pick-list entries, and the
// employee photos. Hosts name the employee whose history rows change through
// ArchiveEmployeeCode() before they call the history operations.

#include "db/whole_row.h"

#include <QList>
#include <QString>

#include <optional>

class QIODevice;

namespace organisation {

// 工号 of the employee whose history rows the archive operations change.
QString& ArchiveEmployeeCode();

class cmdlYGDA {
public:
    // The history tables hold the employee's data in the rows that carry the
    // employee's 工号: "insert" rewrites those rows and "delete" blanks them;
    // neither adds nor removes a row. They, the pick-list update and the photo
    // operations throw on failure (DbError, or std::runtime_error for a photo
    // that cannot be read); the host shows the failure's description alone
    // in an information box (shell::guarded with ErrorStyle::DescriptionOnly).
    void InsertGZJL(const QString& workPeriod, const QString& companyName,
                    const QString& positionDescription, const QString& leavingReason,
                    const QString& referencePerson);
    void DeleteGZJL();
    void InsertJYJL(const QString& studyPeriod, const QString& school, const QString& subject,
                    const QString& degree);
    void DeleteJYJL();
    void InsertSHGX(const QString& name, const QString& relation, const QString& occupation,
                    const QString& telephone, const QString& employer, const QString& homeAddress);
    void DeleteSHGX();

    // Pick-list entries. Insert and delete fail silently: false, nothing thrown.
    bool InsertBJLBXX(const QString& entryText, const QString& indexText);
    void UpdateBJLBXX(qint64 entryId, const QString& entryText, const QString& indexText);
    bool DeleteBJLBXX(qint64 entryId);

    // Every employee (len(工号), 工号) for an id of 0 or less, else the one
    // employee with that ID; nullopt when the read fails.
    std::optional<QList<db::WholeRow>> GetGYDAInfo(qint64 employeeId);

    // Replaces the employee's photo rows by one row holding the whole stream.
    void InsertYGZP(const QString& employeeCode, QIODevice& photo);
    void DeleteYGZP(const QString& employeeCode);
    // The employee's photo rows, every photo row for an empty code; nullopt
    // when the read fails.
    std::optional<QList<db::WholeRow>> GetGYZPInfo(const QString& employeeCode);
};

} // namespace organisation
