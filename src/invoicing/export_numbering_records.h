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
    // Stores both numbers as typed (neither Null) over the numbering read
    // (asRead), checked in the write's transaction: the office gone or its
    // numbering no longer as read throws db::StaleRecord; another office
    // (ended ones too, Null prefixes not) holding the prefix refuses it; a
    // start below the one read under the same prefix is refused. Written
    // through OfficeRecords, whose table it is.
    static Outcome save(const QString& officeCode, const ExportNumbering& asRead, const ExportNumbering& typed);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::ExportNumbering, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(invoicing::ExportNumberingRecords::Outcome, Q_RELOCATABLE_TYPE);
