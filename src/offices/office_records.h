#pragma once
// Management offices (设置管理处) and the property-information lock of an
// office (房产信息编辑设定): the live offices by code, one office by ID or
// code, the guarded insert, change and delete of an office, its interface
// flag, its export numbering and its lock row; and the rules of the
// register's bank, number and date texts.

#include "offices/office_rules.h"
#include "shell/stamp_rules.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>

namespace offices {

// One office as read. Text columns keep Null apart from an empty text: the
// save stores either.
struct Office {
    qint64 id = 0;                 // GYD_ID
    QString code;                  // GYD_DH
    QVariant name;                 // GYD_Name
    QVariant nameEnglish;          // GYD_Name_eng
    QVariant head;                 // GYD_fzrName
    QVariant phone;                // GYD_tel
    QVariant repairPhone;          // GYD_wxtel
    QVariant departmentCode;       // 对应部门代号, as stored
    QVariant fax;                  // 传真
    QVariant contact1;             // 联系电话1
    QVariant contact2;             // 联系电话2
    QVariant description;          // 管理处基本情况
    QVariant address;              // 办公地址
    QVariant addressEnglish;       // 办公地址_eng
    QVariant settlementBase;       // 结帐差额基数
    QVariant accountHolder;        // 单位名称
    QVariant bank;                 // 开户银行
    QVariant account;              // 银行账号
    QVariant estateAddress;        // 不动产地址
    QVariant estateDetail;         // 不动产详细地址
    QVariant projectType;          // 商用物业: 0, 1 or 2
    bool interfaceCalls = false;   // 接口调用, Null as no; written by its box only
    QVariant startDate;            // 开始日期, the date of the last save
    QDate endDate;                 // 终止日期; invalid while live
    QVariant operatorCode;         // czydh
    QString updated;               // Updatedate, as the engine gives it back
    QString departmentName;        // of the trimmed 对应部门代号, any department row
    QVariant exportPrefix;         // 编号字, Null when unset; written by setExportNumbering only
    QVariant exportStart;          // 起始编号, the same
};

// An office as a list of every office offers it.
struct OfficeName {
    QString code; // GYD_DH
    QString name; // GYD_Name
};

// The lock row of an office.
struct PropertyLock {
    qint64 id = 0;        // ID
    QString office;       // 管理处: the office's code
    QVariant locked;      // 锁定; Null shows cleared
    QVariant date;        // 日期: when the row was made
    QVariant setter;      // 设置人: who made it
    QVariant operatorCode; // CzyDH: who wrote it last
    QVariant updated;     // UpdateDate
};

// ---- The rules of the register, kept apart from the window.

// The 开户银行 and 银行账号 boxes of an office: a 开户银行 with a blank
// holds both (its first and second blank-separated parts), one without
// holds the bank alone beside 银行账号, a Null one neither.
std::pair<QString, QString> bankBoxes(const Office& office);
// The 对应部门 box of an office: the code as stored, a blank, the name.
QString departmentBoxText(const Office& office);
// 开户银行 and 银行账号 as a save stores them from their boxes. A change keeps
// the bank and the account together in 开户银行 (Null when both boxes are
// empty) and the account without blanks; a new office stores each as typed,
// a bank name with blanks without them (it would read back split), an empty
// box as Null.
std::pair<QVariant, QVariant> bankColumns(const QString& bankBox, const QString& accountBox, bool adding);

class OfficeRecords {
public:
    static QString table();     // 设置管理处
    static QString lockTable(); // 房产信息编辑设定

    // The live offices by code as text, each with its department's name,
    // appended to `into` as they are read: a read that fails midway throws
    // with the offices before it kept.
    static void listInto(QList<Office>& into);
    // The office of this ID, ended or not; none when it is gone.
    static std::optional<Office> find(qint64 id);
    // Every office, ended ones too, code and name, codes as numbers first
    // (by length, then text).
    static QList<OfficeName> everyOffice();
    // The office whose 对应部门代号 is the department; of several, the last
    // added (by ID).
    static std::optional<Office> ofDepartment(const QString& departmentCode);

    // Adds the office when its code is free among all offices, ended ones
    // included, checked in the insert's transaction: db::DuplicateKey("GYD_DH").
    // Returns the office as stored.
    static Office insert(const Office& office, const shell::Stamp& stamp);
    // Rewrites the office read as asRead (by its ID, its code kept) while it
    // still holds what was read; db::StaleRecord otherwise.
    static Office update(const Office& edited, const Office& asRead, const shell::Stamp& stamp);
    // Deletes the office for good while it still holds what was read; its
    // lock row stays.
    static void remove(const Office& asRead);
    // Writes the interface flag of the office read as asRead, guarded by it;
    // returns the office as now stored.
    static Office setInterfaceCalls(const Office& asRead, bool on);
    // The office of this code, ended or not; none when it is gone.
    static std::optional<Office> findByCode(const QString& code);
    // StaleRecord unless the office's 编号字 and 起始编号 are still prefix and
    // start (Null as Null), as the numbering of its export files read them.
    static void requireExportNumbering(const QString& code, const QVariant& prefix, const QVariant& start);
    // Whether an office other than this code numbers its export files with
    // this 编号字.
    static bool exportPrefixTaken(const QString& code, qint64 prefix);
    // Stores the office's 编号字 and 起始编号 while they are still as read,
    // checked in the write's transaction; db::StaleRecord otherwise (the
    // office gone too). The office's other columns are not written.
    static void setExportNumbering(const QString& code, const QVariant& prefixAsRead, const QVariant& startAsRead,
                                   qint64 prefix, qint64 start);
    // Closes and reopens the shared connection (the interface flag's write
    // starts so); a failure throws.
    static void reconnect();

    // The office's lock row (the first, by ID), or none.
    static std::optional<PropertyLock> lockOf(const QString& officeCode);
    // The lock as the box shows it: 2 no row, 1 locked, 0 not locked.
    static int lockState(const std::optional<PropertyLock>& lock);
    // Writes the lock: the row read (asRead) gets 锁定, CzyDH and UpdateDate,
    // guarded by what was read; without one a row is made for the office,
    // while it still has none (db::StaleRecord otherwise), 设置人 the
    // operator's name. Times are the stamp's as regionalDateTimeText gives
    // it. Returns the row as now stored.
    static PropertyLock setLock(const std::optional<PropertyLock>& asRead, const QString& officeCode, bool locked,
                                const shell::Stamp& stamp);
};

} // namespace offices

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(offices::Office, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(offices::PropertyLock, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(offices::OfficeName, Q_RELOCATABLE_TYPE);
