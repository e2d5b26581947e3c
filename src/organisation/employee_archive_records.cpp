#include "organisation/employee_archive_records.h"

#include "db/sql.h"

#include <QIODevice>

#include <functional>
#include <stdexcept>

namespace organisation {

namespace {

// The statements store text, never Null: an empty argument is an empty text.
QVariant textValue(const QString& s)
{
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

bool silent(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct HistoryTable {
    QString name;
    QStringList columns;
};

const HistoryTable kWork{QStringLiteral("工作经历new"),
                         {QStringLiteral("工作时间"), QStringLiteral("职位描述"), QStringLiteral("公司名称"),
                          QStringLiteral("离职原因"), QStringLiteral("证明人")}};
const HistoryTable kEducation{QStringLiteral("教育经历new"),
                              {QStringLiteral("学习时间"), QStringLiteral("毕业学校"),
                               QStringLiteral("专业"), QStringLiteral("学历")}};
const HistoryTable kRelations{QStringLiteral("社会关系new"),
                              {QStringLiteral("姓名"), QStringLiteral("关系"), QStringLiteral("职业"),
                               QStringLiteral("工作单位"), QStringLiteral("家庭地址"),
                               QStringLiteral("联系电话")}};

// Rewrites the table's columns, in the order of its column list, in every row
// of the archive employee, with the time of the change.
void rewriteHistory(const HistoryTable& table, const QStringList& values)
{
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < table.columns.size(); ++i) {
        sets << db::ident(table.columns.at(i)) + QStringLiteral(" = ?");
        params << textValue(values.value(i));
    }
    sets << QStringLiteral("Updatedate = ?");
    params << db::stampTimeText() << textValue(ArchiveEmployeeCode());
    db::execute(QStringLiteral("UPDATE %1 SET %2 WHERE 工号 = ?")
                    .arg(db::ident(table.name), sets.join(QStringLiteral(", "))),
                params);
}

// The history "delete": every column blanked.
void blankHistory(const HistoryTable& table)
{
    rewriteHistory(table, QStringList(table.columns.size(), QStringLiteral("")));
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
    rewriteHistory(kWork, {workPeriod, positionDescription, companyName, leavingReason,
                                  referencePerson});
}

void cmdlYGDA::DeleteGZJL()
{
    blankHistory(kWork);
}

void cmdlYGDA::InsertJYJL(const QString& studyPeriod, const QString& school,
                          const QString& subject, const QString& degree)
{
    rewriteHistory(kEducation, {studyPeriod, school, subject, degree});
}

void cmdlYGDA::DeleteJYJL()
{
    blankHistory(kEducation);
}

void cmdlYGDA::InsertSHGX(const QString& name, const QString& relation,
                          const QString& occupation, const QString& telephone,
                          const QString& employer, const QString& homeAddress)
{
    rewriteHistory(kRelations, {name, relation, occupation, employer, homeAddress, telephone});
}

void cmdlYGDA::DeleteSHGX()
{
    blankHistory(kRelations);
}

bool cmdlYGDA::InsertBJLBXX(const QString& entryText, const QString& indexText)
{
    return silent([&] {
        db::execute(QStringLiteral("INSERT INTO 编辑列表信息 (NewAdd_Text, Index_Text) VALUES (?, ?)"),
                    {textValue(entryText), textValue(indexText)});
    });
}

void cmdlYGDA::UpdateBJLBXX(qint64 entryId, const QString& entryText, const QString& indexText)
{
    db::execute(QStringLiteral("UPDATE 编辑列表信息 SET NewAdd_Text = ?, Index_Text = ? WHERE ID = ?"),
                {textValue(entryText), textValue(indexText), entryId});
}

bool cmdlYGDA::DeleteBJLBXX(qint64 entryId)
{
    return silent(
        [&] { db::execute(QStringLiteral("DELETE FROM 编辑列表信息 WHERE ID = ?"), {entryId}); });
}

std::optional<QList<QSqlRecord>> cmdlYGDA::GetGYDAInfo(qint64 employeeId)
{
    std::optional<QList<QSqlRecord>> out;
    silent([&] {
        if (employeeId > 0)
            out = db::rows(QStringLiteral("SELECT * FROM 员工档案 WHERE ID = ? ORDER BY LEN(工号), 工号"),
                           {employeeId});
        else
            out = db::rows(QStringLiteral("SELECT * FROM 员工档案 ORDER BY LEN(工号), 工号"));
    });
    return out;
}

void cmdlYGDA::InsertYGZP(const QString& employeeCode, QIODevice& photo)
{
    if (!photo.isOpen() && !photo.open(QIODevice::ReadOnly))
        throw std::runtime_error(photo.errorString().toStdString());
    const QByteArray bytes = photo.readAll();
    // The old photo goes only together with the new one arriving.
    db::inTransaction([&] {
        db::execute(QStringLiteral("DELETE FROM 员工照片 WHERE 工号 = ?"), {textValue(employeeCode)});
        db::execute(QStringLiteral("INSERT INTO 员工照片 (工号, 照片) VALUES (?, ?)"),
                    {textValue(employeeCode), bytes});
    });
}

void cmdlYGDA::DeleteYGZP(const QString& employeeCode)
{
    db::execute(QStringLiteral("DELETE FROM 员工照片 WHERE 工号 = ?"), {textValue(employeeCode)});
}

std::optional<QList<QSqlRecord>> cmdlYGDA::GetGYZPInfo(const QString& employeeCode)
{
    std::optional<QList<QSqlRecord>> out;
    silent([&] {
        if (employeeCode.isEmpty())
            out = db::rows(QStringLiteral("SELECT * FROM 员工照片"));
        else
            out = db::rows(QStringLiteral("SELECT * FROM 员工照片 WHERE 工号 = ?"), {employeeCode});
    });
    return out;
}

} // namespace organisation
