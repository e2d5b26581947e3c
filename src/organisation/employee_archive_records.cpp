/*
 * Implements the archive operations over declared tables for three history tables, the pick list
 * and the photos. The history tables share history(), which puts the 工号 key first and the
 * Updatedate stamp last, and rewriteHistory(), which updates the rows of the employee in
 * ArchiveEmployeeCode() at the moment of the call. The host must therefore set that code before
 * any insert or delete of history. Photos are replaced inside one transaction. silent() turns a
 * std::exception into false: the pick-list insert and delete report through it, and the two
 * whole-row reads return nullopt through it.
 */
#include "organisation/employee_archive_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "shell/stamp_rules.h"

#include <QIODevice>

#include <functional>
#include <stdexcept>

namespace organisation {

namespace {

// The statements store text, never Null: an empty argument is an empty text.
QString text(const QString& s)
{
    // Only a null string changes: "" comes back as an empty text. A non-null empty string passes
    // unchanged.
    return s.isNull() ? QStringLiteral("") : s;
}

// Only exceptions derived from std::exception are caught; anything else still propagates. True
// means fn returned normally.
bool silent(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The history tables, the pick list and the photos take what the host
// passes; the archive reads none of it back before a write.
const db::Unguarded kHostWrites{QStringLiteral("the host names the rows and passes the values; nothing is read back")};

// An employee's rows of a history table: named by 工号, stamped with the
// time of the change.
template <typename Row>
QList<db::Column<Row>> history(QList<db::Column<Row>> columns)
{
    // Every history table gets the same key and stamp columns, so rewriteHistory can set both
    // fields for any of them.
    columns.prepend(db::key(QStringLiteral("工号"), &Row::employee));
    columns.append(db::column(QStringLiteral("Updatedate"), &Row::stamp));
    return columns;
}

struct WorkHistory {
    QString employee, period, position, company, leavingReason, referee, stamp;
};
const db::Table<WorkHistory> kWork{QStringLiteral("工作经历new"),
                                   history<WorkHistory>({
                                       db::column(QStringLiteral("工作时间"), &WorkHistory::period),
                                       db::column(QStringLiteral("职位描述"), &WorkHistory::position),
                                       db::column(QStringLiteral("公司名称"), &WorkHistory::company),
                                       db::column(QStringLiteral("离职原因"), &WorkHistory::leavingReason),
                                       db::column(QStringLiteral("证明人"), &WorkHistory::referee),
                                   }),
                                   kHostWrites};

struct EducationHistory {
    QString employee, period, school, subject, degree, stamp;
};
const db::Table<EducationHistory> kEducation{QStringLiteral("教育经历new"),
                                             history<EducationHistory>({
                                                 db::column(QStringLiteral("学习时间"), &EducationHistory::period),
                                                 db::column(QStringLiteral("毕业学校"), &EducationHistory::school),
                                                 db::column(QStringLiteral("专业"), &EducationHistory::subject),
                                                 db::column(QStringLiteral("学历"), &EducationHistory::degree),
                                             }),
                                             kHostWrites};

struct SocialRelation {
    QString employee, name, relation, occupation, employer, homeAddress, telephone, stamp;
};
const db::Table<SocialRelation> kRelations{QStringLiteral("社会关系new"),
                                           history<SocialRelation>({
                                               db::column(QStringLiteral("姓名"), &SocialRelation::name),
                                               db::column(QStringLiteral("关系"), &SocialRelation::relation),
                                               db::column(QStringLiteral("职业"), &SocialRelation::occupation),
                                               db::column(QStringLiteral("工作单位"), &SocialRelation::employer),
                                               db::column(QStringLiteral("家庭地址"), &SocialRelation::homeAddress),
                                               db::column(QStringLiteral("联系电话"), &SocialRelation::telephone),
                                           }),
                                           kHostWrites};

struct PickListEntry {
    // InsertBJLBXX passes 0 here for a new entry; update and delete name the entry by this field.
    qint64 id = 0;
    QString entryText;
    QString indexText;
};
const db::Table<PickListEntry> kPickList{QStringLiteral("编辑列表信息"),
                                         {
                                             db::identity(QStringLiteral("ID"), &PickListEntry::id),
                                             db::column(QStringLiteral("NewAdd_Text"), &PickListEntry::entryText),
                                             db::column(QStringLiteral("Index_Text"), &PickListEntry::indexText),
                                         },
                                         kHostWrites};

struct Photo {
    QString employee;
    QVariant picture;
};
const db::Table<Photo> kPhotos{QStringLiteral("员工照片"),
                               {
                                   db::key(QStringLiteral("工号"), &Photo::employee),
                                   db::column(QStringLiteral("照片"), &Photo::picture),
                               },
                               kHostWrites};

// Rewrites every row of the archive employee with the values, and the time
// of the change; an employee without rows has none to rewrite.
template <typename Row>
void rewriteHistory(const db::Table<Row>& table, Row row)
{
    // The employee is read from ArchiveEmployeeCode() on each call. A null code becomes an empty
    // text and so names rows with an empty 工号.
    row.employee = text(ArchiveEmployeeCode());
    row.stamp = db::stampTimeText(shell::stampClock());
    try {
        // The same row is passed as both the read and the new values, keyed on 工号.
        // db::StaleRecord, raised when no row is matched, is swallowed; any other database error
        // reaches the host.
        table.update(row, row);
    } catch (const db::StaleRecord&) {
    }
}

// Every photo row of the employee.
void deletePhotos(const QString& employeeCode)
{
    // The condition and its value both come from kPhotos' key, so the code goes in as a parameter,
    // not into the statement text.
    db::execute(QStringLiteral("DELETE FROM [员工照片] WHERE ") + kPhotos.keyCondition(),
                kPhotos.keyValues(Photo{text(employeeCode), {}}));
}

} // namespace

QString& ArchiveEmployeeCode()
{
    static QString code;
    return code;
}

void cmdlYGDA::InsertGZJL(const QString& workPeriod, const QString& companyName,
                          const QString& positionDescription, const QString& leavingReason,
                          const QString& referencePerson)
{
    // The parameters arrive in a different order from the columns (company second) and are placed
    // here in WorkHistory's member order: period, position, company, reason, referee.
    rewriteHistory(kWork, WorkHistory{{}, text(workPeriod), text(positionDescription), text(companyName),
                                      text(leavingReason), text(referencePerson), {}});
}

void cmdlYGDA::DeleteGZJL()
{
    // No row is removed: the employee's rows keep existing with empty texts and a new stamp.
    InsertGZJL({}, {}, {}, {}, {}); // every column blanked
}

void cmdlYGDA::InsertJYJL(const QString& studyPeriod, const QString& school,
                          const QString& subject, const QString& degree)
{
    rewriteHistory(kEducation,
                   EducationHistory{{}, text(studyPeriod), text(school), text(subject), text(degree), {}});
}

void cmdlYGDA::DeleteJYJL()
{
    InsertJYJL({}, {}, {}, {});
}

void cmdlYGDA::InsertSHGX(const QString& name, const QString& relation,
                          const QString& occupation, const QString& telephone,
                          const QString& employer, const QString& homeAddress)
{
    rewriteHistory(kRelations, SocialRelation{{}, text(name), text(relation), text(occupation), text(employer),
                                              text(homeAddress), text(telephone), {}});
}

void cmdlYGDA::DeleteSHGX()
{
    InsertSHGX({}, {}, {}, {}, {}, {});
}

bool cmdlYGDA::InsertBJLBXX(const QString& entryText, const QString& indexText)
{
    // A new entry with id 0. Any database failure yields false instead of an exception.
    return silent([&] { kPickList.insert(PickListEntry{0, text(entryText), text(indexText)}); });
}

void cmdlYGDA::UpdateBJLBXX(qint64 entryId, const QString& entryText, const QString& indexText)
{
    // An entry no longer stored is no success: db::StaleRecord.
    const PickListEntry entry{entryId, text(entryText), text(indexText)};
    // Unlike insert and delete, this call is not wrapped in silent(), so its failures reach the
    // host.
    kPickList.update(entry, entry);
}

bool cmdlYGDA::DeleteBJLBXX(qint64 entryId)
{
    return silent([&] { kPickList.remove(PickListEntry{entryId, {}, {}}); });
}

std::optional<QList<db::WholeRow>> cmdlYGDA::GetGYDAInfo(qint64 employeeId)
{
    // The host is given the archive's whole row, every column the server has.
    std::optional<QList<db::WholeRow>> out;
    // A failed read leaves out as nullopt. A read that succeeds with no rows gives an empty list,
    // which the host can tell apart.
    silent([&] {
        if (employeeId > 0)
            out = db::wholeRows(QStringLiteral("SELECT * FROM [员工档案] WHERE [ID] = ? ORDER BY LEN([工号]), [工号]"),
                           {employeeId});
        else
            out = db::wholeRows(QStringLiteral("SELECT * FROM [员工档案] ORDER BY LEN([工号]), [工号]"));
    });
    return out;
}

void cmdlYGDA::InsertYGZP(const QString& employeeCode, QIODevice& photo)
{
    // A device already open is read as it stands, from its current position. One that cannot be
    // opened throws before any database work.
    if (!photo.isOpen() && !photo.open(QIODevice::ReadOnly))
        throw std::runtime_error(photo.errorString().toStdString());
    const QByteArray bytes = photo.readAll();
    // The old photo goes only together with the new one arriving.
    db::inTransaction([&] {
        deletePhotos(employeeCode);
        kPhotos.insert(Photo{text(employeeCode), bytes});
    });
}

void cmdlYGDA::DeleteYGZP(const QString& employeeCode)
{
    // The delete runs alone, without a transaction, and its failure throws to the host.
    deletePhotos(employeeCode);
}

std::optional<QList<db::WholeRow>> cmdlYGDA::GetGYZPInfo(const QString& employeeCode)
{
    // As the employees: the whole photo rows.
    std::optional<QList<db::WholeRow>> out;
    silent([&] {
        // A null code also counts as empty and reads every photo row.
        if (employeeCode.isEmpty())
            out = db::wholeRows(QStringLiteral("SELECT * FROM [员工照片]"));
        else
            out = db::wholeRows(QStringLiteral("SELECT * FROM [员工照片] WHERE [工号] = ?"), {employeeCode});
    });
    return out;
}

} // namespace organisation
