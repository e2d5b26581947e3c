#pragma once
// Contract types (合同类型): code, name, category, accounting subject, the
// word of their contract numbers and the common flag.

#include <QList>
#include <QString>
#include <QVariant>

namespace contracts {

struct ContractType {
    qint64 id = 0;
    QString code;
    QString name;
    QString category;
    QVariant subject;     // 对应科目: Null, '' or a code
    QString subjectName;  // the subject's 科目名称, "" when it has none
    QString word;         // 字, Null read as ""
    bool common = true;   // 公用: Null or not 0
};

// What the editor writes; a subject left unset is not written.
struct ContractTypeEdit {
    QString code;
    QString name;
    QString category;
    bool setsSubject = false;
    QString subject;
    QString word;
};

class ContractTypeRecords {
public:
    static QList<ContractType> types();
    // Refuses a code already stored (DuplicateKey naming 合同类型编号); the
    // new type's flag stays Null (common). Returns the type stored, its
    // subject's name left empty (not read back).
    static ContractType insert(const ContractTypeEdit& e);
    // Name, category, word and (when set) subject, by ID. This, the flag and
    // the delete write only while the row still holds every column as read
    // (db::StaleRecord otherwise). Returns the type as it now stands, its
    // subject's name as read (a new subject's left empty).
    static ContractType update(const ContractTypeEdit& e, const ContractType& asRead);
    // 公用 = 1 or 0; returns the type as now stored.
    static ContractType setCommon(const ContractType& asRead, bool common);
    enum class Removal { Removed, InUse };
    // Refused while a contract of the type exists; the rows that refer to
    // the type's code stay.
    static Removal remove(const ContractType& asRead);
};

} // namespace contracts

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(contracts::ContractType, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(contracts::ContractTypeEdit, Q_RELOCATABLE_TYPE);
