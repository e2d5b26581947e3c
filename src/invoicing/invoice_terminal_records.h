#pragma once
// The invoicing terminals of the departments (开票部门对应开票终端设置),
// which other programs write: read here, never written.

#include <QList>
#include <QString>

namespace invoicing {

// One row, each Null as empty text.
struct InvoiceTerminal {
    qint64 id = 0;
    QString departmentCode;  // 部门代号
    QString departmentName;  // 部门名称
    QString paperTerminal;   // 开票终端代码
    QString eTerminal;       // 电票终端代码
    QString orgCode;         // 百望云机构代码
    QString orgName;         // 百望云机构名称
    QString bankAccount;     // 开户银行及账号
    QString addressPhone;    // 营业地址及电话
};

class InvoiceTerminalRecords {
public:
    static QString table(); // 开票部门对应开票终端设置
    // Every row by 部门名称, the bank and address texts without their CR LF
    // pairs. A failure throws with the rows read before it in `into`.
    static void listInto(QList<InvoiceTerminal>& into);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::InvoiceTerminal, Q_RELOCATABLE_TYPE);
