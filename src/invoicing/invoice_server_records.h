#pragma once
// The invoicing server and taxpayer (开票服务器及纳税人设置): one row of six
// texts, without a key. The row shown is the last one read; a save changes
// that row while it still holds what was read, or adds the row while the
// table is still empty.

#include <QString>

#include <optional>

namespace invoicing {

struct InvoiceServerSettings {
    QString host;         // 开票服务器域名
    QString port;         // 服务器端口号, text
    QString taxpayerId;   // 纳税人识别号
    QString taxpayerName; // 纳税人名称
    QString addressPhone; // 纳税人地址电话
    QString bankAccount;  // 纳税人银行账号
};

class InvoiceServerRecords {
public:
    static QString table(); // 开票服务器及纳税人设置

    // The row as stored (the last one read when there are several; Null
    // columns read as empty texts); none while the table is empty.
    static std::optional<InvoiceServerSettings> current();
    // Writes `edited` over the row read as asRead, or adds it when none was
    // read, in one transaction: a row changed or gone since it was read, or
    // a row added by another user while none was read, is db::StaleRecord.
    // Returns the row as now stored.
    static InvoiceServerSettings save(const InvoiceServerSettings& edited,
                                      const std::optional<InvoiceServerSettings>& asRead);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::InvoiceServerSettings, Q_RELOCATABLE_TYPE);
