/*
 * Reads and writes the 合同类型 table through one column map, kTypes, with the subject's name joined
 * in from 财务科目. Inserts and removals run their check and their write inside one
 * db::guardedTransaction. Updates and the flag hand kTypes.update the record as read and the
 * columns they change.
 */
#include "contracts/contract_type_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

namespace contracts {

namespace {

// Shared by the column map and the written-column lists, so the names match.
const QString kSubject = QStringLiteral("对应科目");
const QString kCommon = QStringLiteral("公用");

// A Null 公用 reads as true through nullAsYes; the joined name reads s.[科目名称], which types()
// supplies by aliasing 财务科目 as s.
const db::Table<ContractType> kTypes{QStringLiteral("合同类型"),
                                     {
                                         db::identity(QStringLiteral("ID"), &ContractType::id),
                                         db::column(QStringLiteral("合同类型编号"), &ContractType::code).insertOnly(),
                                         db::column(QStringLiteral("合同类型"), &ContractType::name),
                                         db::column(QStringLiteral("合同类别"), &ContractType::category),
                                         db::column(kSubject, &ContractType::subject),
                                         db::column(QStringLiteral("字"), &ContractType::word),
                                         // Written by its box alone (setCommon).
                                         db::column(kCommon, &ContractType::common).nullAsYes(),
                                         db::joined(QStringLiteral("科目名称"), &ContractType::subjectName,
                                                    QStringLiteral("s.[科目名称]")),
                                     }};

} // namespace

QList<ContractType> ContractTypeRecords::types()
{
    // The LEFT JOIN keeps types whose subject has no 财务科目 row; their name reads empty.
    return kTypes.read(QStringLiteral("SELECT %1 FROM [合同类型] t LEFT JOIN [财务科目] s ON t.[对应科目] = s.[科目代号] "
                                      "ORDER BY t.[ID]")
                           .arg(kTypes.columns(QStringLiteral("t"))));
}

ContractType ContractTypeRecords::insert(const ContractTypeEdit& e)
{
    ContractType t;
    t.code = e.code;
    t.name = e.name;
    t.category = e.category;
    // An unset subject is stored as Null, while a set but empty one stores ''.
    t.subject = e.setsSubject ? QVariant(e.subject) : QVariant();
    t.word = e.word;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM [合同类型] WHERE [合同类型编号] = ?"), {e.code}))
            throw db::DuplicateKey(QStringLiteral("合同类型编号"));
        // The flag of a new type stays Null, which reads as common.
        t = kTypes.insert(t, {{kCommon, QVariant()}});
    });
    return t;
}

ContractType ContractTypeRecords::update(const ContractTypeEdit& e, const ContractType& asRead)
{
    ContractType edited = asRead;
    edited.name = e.name;
    edited.category = e.category;
    edited.word = e.word;
    // The code and the flag are never listed here, so an update leaves them as stored.
    QStringList written{QStringLiteral("合同类型"), QStringLiteral("合同类别"), QStringLiteral("字")};
    if (e.setsSubject) {
        edited.subject = e.subject;
        // The name read belonged to the old code, so it is emptied.
        edited.subjectName.clear();
        written << kSubject;
    }
    kTypes.update(edited, asRead, {}, written);
    return edited;
}

ContractType ContractTypeRecords::setCommon(const ContractType& asRead, bool common)
{
    ContractType edited = asRead;
    edited.common = common;
    kTypes.update(edited, asRead, {}, {kCommon});
    return edited;
}

ContractTypeRecords::Removal ContractTypeRecords::remove(const ContractType& asRead)
{
    Removal result = Removal::Removed;
    db::guardedTransaction([&] {
        // Any contract in 合同信息 of this code blocks the delete; the early return writes nothing.
        if (db::exists(QStringLiteral("SELECT 1 FROM [合同信息] WHERE [合同类型] = ?"), {asRead.code})) {
            result = Removal::InUse;
            return;
        }
        kTypes.remove(asRead);
    });
    return result;
}

} // namespace contracts
