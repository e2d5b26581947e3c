#pragma once
// The departments listed for one key (a document kind's using departments,
// and the contract tables built the same way): one row per listed department,
// kept by its ID.

#include <QList>
#include <QString>

namespace organisation {

// Which table holds the list, and how its rows are read. The records
// declare each such table; a table they do not declare is refused.
struct DepartmentListTable {
    QString table;            // 文件使用部门设置
    QString keyColumn;        // 文件编号
    QString departmentColumn; // 部门
    // Only rows whose department has not ended are listed (otherwise every
    // row whose department exists).
    bool liveDepartmentsOnly = false;
    // Only rows of the list itself without an end date (终止日期) are listed,
    // and a row ended since it was read is neither updated nor deleted.
    bool liveRowsOnly = false;
    // The record the key names (XZ文件名称.文件编号): no row is added under a
    // key whose record is gone. Empty: not checked.
    QString ownerTable;
    QString ownerKeyColumn;
};

struct ListedDepartment {
    qint64 id = 0;
    QString code;
    QString name;
};

// A grid row as the save writes it: id 0 inserts.
struct DepartmentListEntry {
    qint64 id = 0;
    QString code;
    QString codeAsRead; // for a stored row, its department as listed
};

class DepartmentListRecords {
public:
    static QList<ListedDepartment> list(const DepartmentListTable& t, const QString& key);
    // Every entry, in one transaction: stored rows by ID while each is
    // still as listed (under the key, with its department, not ended), the
    // others inserted under the key while the key's record is there;
    // db::StaleRecord otherwise, and nothing is written.
    static void save(const DepartmentListTable& t, const QString& key, const QList<DepartmentListEntry>& entries);
    // Deletes a stored row while it is still as listed under the key;
    // db::StaleRecord otherwise.
    static void remove(const DepartmentListTable& t, const QString& key, qint64 id, const QString& codeAsRead);
};

} // namespace organisation

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(organisation::ListedDepartment, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::DepartmentListEntry, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(organisation::DepartmentListTable, Q_RELOCATABLE_TYPE);
