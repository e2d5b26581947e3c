/*
 * Reads and writes the countersign paths of the 合同会签路径设置 table through one column map, kPaths,
 * which the reads and most writes share. An insert runs in a guarded transaction that picks or
 * checks the path code and writes the start and modification stamps. Updates, the document link,
 * the end or restore and the seal each write only their own columns, guarded by what the caller
 * read. Paths are never deleted: ending sets 终止日期, restoring clears it, and listings leave ended
 * paths out unless asked.
 */
#include "contracts/countersign_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "documents/document_type_records.h"

namespace contracts {

namespace {

// What a save of the list writes.
const QString kName = QStringLiteral("路径名称");
const QString kNote = QStringLiteral("路径说明");
const QString kSingle = QStringLiteral("单级流转");
const QString kHead = QStringLiteral("主管");
// Written with an end or a restore; the dates and the operator are never
// read here.
const QString kEnded = QStringLiteral("终止日期");
const QString kModified = QStringLiteral("修改日期");
const QString kModifiedBy = QStringLiteral("修改人");
// The seal is set in the seal window, the document kind by its panel.
const QString kSeal = QStringLiteral("印章名称");
const QString kDocumentCode = QStringLiteral("对应行政文件编号");
const QString kDocumentName = QStringLiteral("对应行政文件名称");

// Code, type code and LSH are insert-only, so an update leaves them as stored; terminated, hasSeal
// and hasDocument are read as whether 终止日期, 印章名称 and 对应行政文件编号 are non-Null.
const db::Table<CountersignPath> kPaths{QStringLiteral("合同会签路径设置"),
                                        {
                                            db::identity(QStringLiteral("ID"), &CountersignPath::id),
                                            db::column(QStringLiteral("路径编号"), &CountersignPath::code).insertOnly(),
                                            db::column(kName, &CountersignPath::name),
                                            db::column(QStringLiteral("合同类型编号"), &CountersignPath::typeCode)
                                                .insertOnly(),
                                            db::column(kNote, &CountersignPath::note),
                                            db::column(kSingle, &CountersignPath::singleLevel),
                                            db::column(kHead, &CountersignPath::headApproval),
                                            db::hasValue(kEnded, &CountersignPath::terminated),
                                            db::column(kSeal, &CountersignPath::seal).emptyAsNull(),
                                            db::hasValue(kSeal, &CountersignPath::hasSeal),
                                            db::column(kDocumentCode, &CountersignPath::documentCode).emptyAsNull(),
                                            db::hasValue(kDocumentCode, &CountersignPath::hasDocument),
                                            db::column(kDocumentName, &CountersignPath::documentName).emptyAsNull(),
                                            db::column(QStringLiteral("LSH"), &CountersignPath::serial).insertOnly(),
                                        }};

// Ends or restores the path while it is still as read.
CountersignPath setEnded(const CountersignPath& asRead, bool ended, const shell::Stamp& stamp)
{
    // One day serves as modification date and, when ending, as end date; a restore writes Null to
    // 终止日期, which terminated reads back as false.
    const QVariant day = db::dateValue(stamp.at.date());
    db::updateAsRead(kPaths.name(), {kEnded, kModified, kModifiedBy},
                     {ended ? day : QVariant(), day, stamp.operatorCode}, kPaths.keyCondition(),
                     kPaths.keyValues(asRead), kPaths.asRead(asRead));
    // The returned record differs from asRead only in terminated, as no field holds the dates or
    // operator.
    CountersignPath now = asRead;
    now.terminated = ended;
    return now;
}

} // namespace

QList<CountersignPath> CountersignRecords::paths(const QString& typeCode, bool withTerminated)
{
    QString sql = kPaths.select() + QStringLiteral(" WHERE [合同类型编号] = ?");
    // Ended paths are those with a 终止日期; either way the order is by path code.
    if (!withTerminated)
        sql += QStringLiteral(" AND [终止日期] IS NULL");
    sql += QStringLiteral(" ORDER BY [路径编号]");
    return kPaths.read(sql, {typeCode});
}

bool CountersignRecords::codeExists(const QString& code)
{
    return db::exists(QStringLiteral("SELECT 1 FROM [合同会签路径设置] WHERE [路径编号] = ?"), {code});
}

QPair<QString, int> CountersignRecords::nextCode(const QString& typeCode)
{
    // COALESCE starts a type with no paths at serial 1; a type "HT" whose highest LSH is 7 gets
    // serial 8 and code "HT-0008".
    int serial = db::scalar(QStringLiteral("SELECT COALESCE(MAX([LSH]), 0) FROM [合同会签路径设置] "
                                           "WHERE [合同类型编号] = ?"),
                            {typeCode})
                     .toInt() + 1;
    // Padded to four digits but never cut: serial 12345 gives "HT-12345".
    auto codeFor = [&](int n) { return typeCode + QLatin1Char('-') + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); };
    // codeExists looks across every type, so a taken code such as a typed "HT-0008" is skipped and
    // serial 9 tried; the serial returned matches the code.
    while (codeExists(codeFor(serial)))
        ++serial;
    return {codeFor(serial), serial};
}

CountersignPath CountersignRecords::insert(const NewPath& p, const shell::Stamp& stamp)
{
    CountersignPath stored;
    stored.name = p.name;
    stored.typeCode = p.typeCode;
    // The note goes in as typed: empty text, not Null.
    stored.note = p.note.isNull() ? QStringLiteral("") : p.note;
    stored.singleLevel = p.singleLevel;
    stored.headApproval = p.headApproval;
    db::guardedTransaction([&] {
        // Chosen and checked inside the transaction that inserts; a typed code keeps serial 0, so
        // it never raises the MAX(LSH) that generated codes count from.
        stored.code = p.typedCode;
        stored.serial = 0;
        if (stored.code.isEmpty()) {
            std::tie(stored.code, stored.serial) = nextCode(p.typeCode);
        } else if (codeExists(stored.code)) {
            throw db::DuplicateKey(QStringLiteral("路径编号"));
        }
        const QVariant day = db::dateValue(stamp.at.date());
        // 开始日期 is written only here; stored becomes what kPaths.insert returns.
        stored = kPaths.insert(stored, {{QStringLiteral("开始日期"), day}, {kModified, day}, {kModifiedBy, stamp.operatorCode}});
    });
    return stored;
}

CountersignPath CountersignRecords::update(const CountersignPath& changed, const CountersignPath& asRead)
{
    // Starting from asRead keeps code, type, seal, document and end flag as read.
    CountersignPath edited = asRead;
    edited.name = changed.name.trimmed();
    edited.singleLevel = changed.singleLevel;
    edited.headApproval = changed.headApproval;
    // A note of blanks is stored as Null (read as ""), any other as typed.
    edited.note = changed.note.trimmed().isEmpty() ? QString() : changed.note;
    kPaths.update(edited, asRead, {{kNote, db::nullIfEmpty(edited.note)}}, {kName, kSingle, kHead});
    return edited;
}

CountersignPath CountersignRecords::path(const QString& code)
{
    // An unknown code gives a default record, whose id is 0.
    return kPaths.readOne(kPaths.select() + QStringLiteral(" WHERE [路径编号] = ?"), {code})
        .value_or(CountersignPath());
}

QList<DocumentKindLink> CountersignRecords::documentKinds()
{
    QList<DocumentKindLink> out;
    for (const documents::KindName& k : documents::DocumentTypeRecords::liveKindNames())
        out.append({k.code, k.name});
    return out;
}

void CountersignRecords::setDocument(const CountersignPath& asRead, const DocumentKindLink& kind)
{
    CountersignPath edited = asRead;
    edited.documentCode = kind.code;
    // An empty code clears the name too, so unlinking leaves no old kind's name behind.
    edited.documentName = kind.code.isEmpty() ? QString() : kind.name;
    kPaths.update(edited, asRead, {}, {kDocumentCode, kDocumentName});
}

CountersignPath CountersignRecords::terminate(const CountersignPath& asRead, const shell::Stamp& stamp)
{
    return setEnded(asRead, true, stamp);
}

CountersignPath CountersignRecords::restore(const CountersignPath& asRead, const shell::Stamp& stamp)
{
    return setEnded(asRead, false, stamp);
}

std::optional<QString> CountersignRecords::sealOf(const QString& pathCode)
{
    db::Rows rows = db::select(QStringLiteral("SELECT %1 FROM %2 WHERE [路径编号] = ?")
                                   .arg(db::ident(kSeal), db::ident(kPaths.name())),
                               {pathCode});
    // No row gives nullopt, telling an unknown code apart from a path whose seal is Null.
    if (!rows.next())
        return std::nullopt;
    return rows.row().text(kSeal);
}

void CountersignRecords::setSeal(const QString& pathCode, const QString& name, const QString& asRead)
{
    // The guard is only the path code and the seal as read; other columns may have changed
    // meanwhile.
    db::updateAsRead(kPaths.name(), {kSeal}, {db::nullIfEmpty(name)}, QStringLiteral("[路径编号] = ?"), {pathCode},
                     db::AsRead().text(kSeal, asRead));
}

} // namespace contracts
