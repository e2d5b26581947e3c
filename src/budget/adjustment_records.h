#pragma once
// Budget adjustments: the subject categories (预算调整科目类别) a path names
// as its scope, and the approval paths (预算调整审批路径设置) of a system's
// adjustments, tied to the system by its code and to their steps by the
// path's own code. The reads and the writes, each guarded by the row as read.
// A path's steps live and go with it: a delete of the path, or of its
// system, deletes them in its transaction, so a later path of that code
// starts with none.

#include "budget/budget_system_records.h"

#include <QDate>
#include <QList>
#include <QString>

namespace budget {

struct AdjustmentCategory {
    qint64 id = 0;
    QString name;   // 科目类别, as typed
    QString remark; // 说明; empty for Null
};

class AdjustmentCategoryRecords {
public:
    static QString table();      // 预算调整科目类别
    static QString nameColumn(); // 科目类别

    // Every category, in the order they were added.
    static QList<AdjustmentCategory> list();
    // Adds the category when no other bears its name, compared as codes are
    // (letter case and trailing blanks aside; checked in the insert's
    // transaction: db::DuplicateKey(nameColumn())); it with its ID.
    static AdjustmentCategory insert(const AdjustmentCategory& category);
    // Writes name and remark over the category as read (any name, also one
    // another category bears); the category as now stored.
    static AdjustmentCategory update(const AdjustmentCategory& edited, const AdjustmentCategory& asRead);
    static void remove(const AdjustmentCategory& asRead);
};

// The category that means every subject: a value of its own, no row.
QString allSubjects(); // 全部科目

struct AdjustmentPath {
    qint64 id = 0;
    QString code;       // 审批路径编号, as typed; never changed
    QString name;       // 审批路径名称
    double upper = 0;   // 上限
    double lower = 0;   // 下限
    QString remark;     // 说明; empty for Null
    QString setOn;      // 设置日期 as stored; empty for Null
    QString systemCode; // 体系编号 of the system the path belongs to
    QString category;   // 科目类别: a category's name or 全部科目
    QString endDate;    // 终止日期 as stored; empty while the path is live
};

// What a save writes of the editor.
struct AdjustmentPathEdit {
    QString code; // an insert's only
    QString name;
    double upper = 0;
    double lower = 0;
    QString remark;
    QString category;
};

class AdjustmentPathRecords {
public:
    static QString table();      // 预算调整审批路径设置
    static QString codeColumn(); // 审批路径编号

    // The paths of a system, ended ones too, in the order they were added.
    static QList<AdjustmentPath> list(const QString& systemCode);
    // Adds a path of the system as read, set on the stamp's day, when no path of any
    // system bears its code (db::DuplicateKey(codeColumn())) and the system
    // still bears the code it was read with (db::StaleRecord: another user
    // renamed or deleted it), both checked in the insert's transaction; it
    // as stored. Steps an older program left under the code go, so the new
    // path starts with none.
    static AdjustmentPath insert(const AdjustmentPathEdit& path, const BudgetSystem& system, const Stamp& stamp);
    // Writes name, amounts, remark and category over the path as read; the
    // code, date, system and end date stay. The path as now stored.
    static AdjustmentPath update(const AdjustmentPathEdit& edited, const AdjustmentPath& asRead);
    // Ends the path as read on the stamp's day ("YYYY-MM-DD"), also one
    // already ended.
    static AdjustmentPath terminate(const AdjustmentPath& asRead, const Stamp& stamp);
    // Deletes the path and its steps, in one transaction.
    static void remove(const AdjustmentPath& asRead);
    // Whether a path bears the code.
    static bool stored(const QString& code);

    // Inside a system's own write: its paths follow a change of its code,
    // and go with it, their steps too, when it is deleted.
    static void moveToSystem(const QString& fromCode, const QString& toCode);
    static void removeOfSystem(const QString& systemCode);
};

} // namespace budget

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(budget::AdjustmentCategory, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::AdjustmentPathEdit, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(budget::AdjustmentPath, Q_RELOCATABLE_TYPE);
