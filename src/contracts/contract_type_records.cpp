#include "contracts/contract_type_records.h"

#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"

namespace contracts {

namespace {

const QString kTable = QStringLiteral("合同类型");

// The flag as read: Null counts as common.
db::AsRead flagAsRead(bool common)
{
    db::AsRead check;
    check.raw(common ? QStringLiteral("COALESCE([公用], 1) <> 0") : QStringLiteral("[公用] = 0"));
    return check;
}

} // namespace

QList<ContractType> ContractTypeRecords::types()
{
    return db::readAll(
        QStringLiteral("SELECT t.ID, t.合同类型编号, t.合同类型, t.合同类别, t.对应科目, t.字, t.公用, s.科目名称 "
                       "FROM 合同类型 t LEFT JOIN 财务科目 s ON t.对应科目 = s.科目代号 ORDER BY t.ID"),
        {}, [](const db::Row& r) {
            ContractType t;
            t.id = r.integer(QStringLiteral("ID"));
            t.code = r.text(QStringLiteral("合同类型编号"));
            t.name = r.text(QStringLiteral("合同类型"));
            t.category = r.text(QStringLiteral("合同类别"));
            t.subject = r.value(QStringLiteral("对应科目"));
            t.subjectName = r.text(QStringLiteral("科目名称"));
            t.word = r.text(QStringLiteral("字"));
            t.common = r.isNull(QStringLiteral("公用")) || r.integer(QStringLiteral("公用")) != 0;
            return t;
        });
}

qint64 ContractTypeRecords::insert(const ContractTypeEdit& e)
{
    qint64 id = 0;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM 合同类型 WHERE 合同类型编号 = ?"), {e.code}))
            throw db::DuplicateKey(QStringLiteral("合同类型编号"));
        QStringList columns{QStringLiteral("合同类型编号"), QStringLiteral("合同类型"), QStringLiteral("合同类别"),
                            QStringLiteral("字")};
        QVariantList values{e.code, e.name, e.category, e.word};
        if (e.setsSubject) {
            columns << QStringLiteral("对应科目");
            values << e.subject;
        }
        id = db::insert(kTable, columns, values);
    });
    return id;
}

void ContractTypeRecords::update(const ContractTypeEdit& e, const ContractType& asRead)
{
    QStringList columns{QStringLiteral("合同类型"), QStringLiteral("合同类别"), QStringLiteral("字")};
    QVariantList values{e.name, e.category, e.word};
    db::AsRead check;
    check.text(QStringLiteral("合同类型"), asRead.name)
        .text(QStringLiteral("合同类别"), asRead.category)
        .text(QStringLiteral("字"), asRead.word)
        .value(QStringLiteral("对应科目"), asRead.subject);
    if (e.setsSubject) {
        columns << QStringLiteral("对应科目");
        values << e.subject;
    }
    db::updateAsRead(kTable, columns, values, QStringLiteral("[ID] = ?"), {asRead.id}, check);
}

void ContractTypeRecords::setCommon(qint64 id, bool common, bool asRead)
{
    db::updateAsRead(kTable, {QStringLiteral("公用")}, {common ? 1 : 0}, QStringLiteral("[ID] = ?"), {id},
                     flagAsRead(asRead));
}

ContractTypeRecords::Removal ContractTypeRecords::remove(const ContractType& asRead)
{
    Removal result = Removal::Removed;
    db::guardedTransaction([&] {
        if (db::exists(QStringLiteral("SELECT 1 FROM 合同信息 WHERE 合同类型 = ?"), {asRead.code})) {
            result = Removal::InUse;
            return;
        }
        db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id},
                         db::AsRead().text(QStringLiteral("合同类型编号"), asRead.code));
    });
    return result;
}

} // namespace contracts
