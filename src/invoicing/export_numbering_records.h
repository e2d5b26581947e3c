#pragma once
// The export numbering of a management office: 编号字 and 起始编号 of its
// 设置管理处 row, the two columns the invoicing windows write there.

#include <QString>
#include <QVariant>

#include <optional>

namespace invoicing {

struct ExportNumbering {
    QVariant prefix; // 编号字, Null when none is set
    QVariant start;  // 起始编号, Null when none is set
};

class ExportNumberingRecords {
public:
    // The office's numbering as stored; none when the office is gone.
    static std::optional<ExportNumbering> of(const QString& officeCode);

    enum class Saved { Yes, PrefixTaken, StartTooLow };
    struct Outcome {
        Saved saved = Saved::Yes;
        qint64 lowest = 1; // StartTooLow: the lowest start the office takes
    };
    // Stores both numbers as typed (neither Null), checked in the write's
    // transaction: another office (ended ones too, Null prefixes not) holding
    // the prefix refuses it; the office's row read again, gone
    // (db::StaleRecord) or keeping that prefix with a higher start, refuses
    // the start.
    static Outcome save(const QString& officeCode, const ExportNumbering& typed);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::ExportNumbering, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::ExportNumberingRecords::Outcome, Q_RELOCATABLE_TYPE);
