#include "contracts/countersign_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace contracts {

namespace {

const QString kTable = QStringLiteral("合同会签路径设置");

CountersignPath pathOf(const db::Row& r)
{
    CountersignPath p;
    p.id = r.integer(QStringLiteral("ID"));
    p.code = r.text(QStringLiteral("路径编号"));
    p.name = r.text(QStringLiteral("路径名称"));
    p.typeCode = r.text(QStringLiteral("合同类型编号"));
    p.note = r.text(QStringLiteral("路径说明"));
    p.singleLevel = r.integer(QStringLiteral("单级流转")) != 0;
    p.headApproval = r.integer(QStringLiteral("主管")) != 0;
    p.terminated = !r.isNull(QStringLiteral("终止日期"));
    p.seal = r.text(QStringLiteral("印章名称"));
    p.documentCode = r.text(QStringLiteral("对应行政文件编号"));
    p.documentName = r.text(QStringLiteral("对应行政文件名称"));
    p.hasSeal = !r.isNull(QStringLiteral("印章名称"));
    p.hasDocument = !r.isNull(QStringLiteral("对应行政文件编号"));
    p.serial = int(r.integer(QStringLiteral("LSH")));
    return p;
}

const QString kSelect = QStringLiteral(
    "SELECT [ID], [路径编号], [路径名称], [合同类型编号], [路径说明], [单级流转], [终止日期], [主管], "
    "[印章名称], [对应行政文件编号], [对应行政文件名称], [LSH] FROM [合同会签路径设置]");

} // namespace

QList<CountersignPath> CountersignRecords::paths(const QString& typeCode, bool withTerminated)
{
    QString sql = kSelect + QStringLiteral(" WHERE [合同类型编号] = ?");
    if (!withTerminated)
        sql += QStringLiteral(" AND [终止日期] IS NULL");
    sql += QStringLiteral(" ORDER BY [路径编号]");
    return db::readAll(sql, {typeCode}, pathOf);
}

bool CountersignRecords::codeExists(const QString& code)
{
    return db::exists(QStringLiteral("SELECT 1 FROM [合同会签路径设置] WHERE [路径编号] = ?"), {code});
}

QPair<QString, int> CountersignRecords::nextCode(const QString& typeCode)
{
    int serial = db::scalar(QStringLiteral("SELECT COALESCE(MAX([LSH]), 0) FROM [合同会签路径设置] "
                                           "WHERE [合同类型编号] = ?"),
                            {typeCode})
                     .toInt() + 1;
    auto codeFor = [&](int n) { return typeCode + QLatin1Char('-') + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); };
    while (codeExists(codeFor(serial)))
        ++serial;
    return {codeFor(serial), serial};
}

CountersignPath CountersignRecords::insert(const NewPath& p, const QString& op, const QDate& today)
{
    CountersignPath stored;
    db::guardedTransaction([&] {
        QString code = p.typedCode;
        int serial = 0;
        if (code.isEmpty()) {
            std::tie(code, serial) = nextCode(p.typeCode);
        } else if (codeExists(code)) {
            throw db::DuplicateKey(QStringLiteral("路径编号"));
        }
        const QVariant day = db::dateValue(today);
        stored.id = db::insert(kTable,
                               {QStringLiteral("路径编号"), QStringLiteral("路径名称"), QStringLiteral("合同类型编号"),
                                QStringLiteral("路径说明"), QStringLiteral("单级流转"), QStringLiteral("开始日期"),
                                QStringLiteral("修改日期"), QStringLiteral("修改人"), QStringLiteral("主管"),
                                QStringLiteral("LSH")},
                               // The note goes in as typed: empty text, not Null.
                               {code, p.name, p.typeCode, p.note.isNull() ? QStringLiteral("") : p.note, p.singleLevel ? 1 : 0, day, day, op,
                                p.headApproval ? 1 : 0, serial});
        stored.code = code;
        stored.name = p.name;
        stored.typeCode = p.typeCode;
        stored.note = p.note;
        stored.singleLevel = p.singleLevel;
        stored.headApproval = p.headApproval;
        stored.serial = serial;
    });
    return stored;
}

void CountersignRecords::update(const CountersignPath& changed, const CountersignPath& asRead)
{
    const QString note = changed.note.trimmed();
    db::updateAsRead(kTable,
                     {QStringLiteral("路径名称"), QStringLiteral("路径说明"), QStringLiteral("单级流转"),
                      QStringLiteral("主管")},
                     {changed.name.trimmed(), db::nullIfEmpty(note.isEmpty() ? QString() : changed.note),
                      changed.singleLevel ? 1 : 0, changed.headApproval ? 1 : 0},
                     QStringLiteral("[ID] = ?"), {asRead.id},
                     db::AsRead()
                         .text(QStringLiteral("路径名称"), asRead.name)
                         .text(QStringLiteral("路径说明"), asRead.note)
                         .flag(QStringLiteral("单级流转"), asRead.singleLevel)
                         .flag(QStringLiteral("主管"), asRead.headApproval)
                         .raw(QStringLiteral("[终止日期] IS NULL")));
}

CountersignPath CountersignRecords::path(const QString& code)
{
    const QList<CountersignPath> found =
        db::readAll(kSelect + QStringLiteral(" WHERE [路径编号] = ?"), {code}, pathOf);
    return found.isEmpty() ? CountersignPath() : found.first();
}

QList<DocumentKindLink> CountersignRecords::documentKinds()
{
    // 撤消日期 stays unqualified: of the two tables, the one that carries it
    // answers.
    return db::readAll(QStringLiteral("SELECT n.[文件编号], n.[文件名称] FROM [XZ文件名称] n "
                                      "INNER JOIN [XZ文件类型] t ON t.[类型编号] = n.[文件类型] "
                                      "WHERE [撤消日期] IS NULL ORDER BY n.[文件编号]"),
                       {}, [](const db::Row& r) {
                           return DocumentKindLink{r.text(QStringLiteral("文件编号")), r.text(QStringLiteral("文件名称"))};
                       });
}

void CountersignRecords::setDocument(const CountersignPath& asRead, const DocumentKindLink& kind)
{
    const bool none = kind.code.isEmpty();
    db::updateAsRead(kTable, {QStringLiteral("对应行政文件编号"), QStringLiteral("对应行政文件名称")},
                     {none ? QVariant() : QVariant(kind.code), none ? QVariant() : QVariant(kind.name)},
                     QStringLiteral("[ID] = ?"), {asRead.id},
                     db::AsRead()
                         .value(QStringLiteral("对应行政文件编号"),
                                asRead.hasDocument ? QVariant(asRead.documentCode) : QVariant())
                         .text(QStringLiteral("对应行政文件名称"), asRead.documentName)
                         .raw(QStringLiteral("[终止日期] IS NULL")));
}

void CountersignRecords::terminate(qint64 id, const QString& op, const QDate& today)
{
    const QVariant day = db::dateValue(today);
    db::updateAsRead(kTable, {QStringLiteral("终止日期"), QStringLiteral("修改日期"), QStringLiteral("修改人")},
                     {day, day, op}, QStringLiteral("[ID] = ?"), {id},
                     db::AsRead().raw(QStringLiteral("[终止日期] IS NULL")));
}

void CountersignRecords::restore(qint64 id, const QString& op, const QDate& today)
{
    db::updateAsRead(kTable, {QStringLiteral("终止日期"), QStringLiteral("修改日期"), QStringLiteral("修改人")},
                     {QVariant(), db::dateValue(today), op}, QStringLiteral("[ID] = ?"), {id},
                     db::AsRead().raw(QStringLiteral("[终止日期] IS NOT NULL")));
}

} // namespace contracts
