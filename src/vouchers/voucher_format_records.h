#pragma once
// The voucher print format in the database: the one format row with the page
// size, and the lines, free texts and data fields of the page. Element rows
// are read whole (every row belongs to the one format). A save writes the
// format row and every element in one transaction, each row that was read
// only while it still holds what was read.

#include "db/guarded_write.h"

#include <QList>
#include <QString>

#include <optional>

namespace vouchers {

struct VoucherFormat {
    qint64 id = 0;   // 0: no format row
    QString code;    // 格式代号; Null reads as ""
    QString name;    // 格式名称
    double high = 0; // 高, mm; Null reads as 0
    double wide = 0; // 宽, mm
};

struct FormatLine {
    qint64 id = 0;
    qint64 formatId = 0;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double w = 0; // pixels; a whole number is written
    bool operator==(const FormatLine&) const = default;
};

struct FormatText {
    qint64 id = 0;
    qint64 formatId = 0;
    QString content;
    double left = 0;
    double top = 0;
    QString font;
    double size = 0;
    bool bold = false;
    bool operator==(const FormatText&) const = default;
};

struct FormatField {
    qint64 id = 0;
    qint64 formatId = 0;
    QString content;
    double left = 0;
    double top = 0;
    double width = 0;
    double rows = 0;
    QString font;
    double size = 0;
    bool bold = false;
    bool operator==(const FormatField&) const = default;
};

// An element as a save writes it: its row now, and the row as the window
// read it (none for an element not stored yet).
template <class Row>
struct ElementWrite {
    Row now;
    std::optional<Row> asRead;
};

enum class ElementKind { Line, Text, Field };

// An element row another user changed or deleted since the window read it:
// the save wrote nothing. index is the element's place in the list given.
class StaleElement : public db::StaleRecord {
public:
    StaleElement(ElementKind kind, int index) : m_kind(kind), m_index(index) {}
    ElementKind kind() const { return m_kind; }
    int index() const { return m_index; }

private:
    ElementKind m_kind;
    int m_index;
};

// The page size as a save or 确定 wrote it.
struct PageSizeWritten {
    VoucherFormat now;    // the format row as stored after the write
    bool created = false; // the row was added by this write
};

class VoucherFormatRecords {
public:
    static QString formatTable(); // 凭证自定义格式
    static QString lineTable();   // 凭证自定义格式线
    static QString textTable();   // 凭证自定义格式文字
    static QString fieldTable();  // 凭证自定义格式内容
    static QString billLineTable(); // 票据自定义格式线

    // Every format row, in the order stored; the window keeps the last.
    static QList<VoucherFormat> formats();

    // 保存格式, one transaction: the page size, then every element. The
    // format row is added ("CWPZ", "财务凭证") when the table is empty and
    // the window read none, else 高, 宽 and 格式代号 are set on every format
    // row while the row asRead names still holds what was read (else
    // db::StaleRecord). A new element is added under the format row's ID; an
    // element read is written only where it changed, and only while its row
    // still holds what was read (else StaleElement). Any failure writes
    // nothing.
    static PageSizeWritten save(const std::optional<VoucherFormat>& asRead, double high, double wide,
                                const QList<ElementWrite<FormatLine>>& lines,
                                const QList<ElementWrite<FormatText>>& texts,
                                const QList<ElementWrite<FormatField>>& fields);
    // 确定: sets 高, 宽 and 格式代号 on every format row, guarded as above;
    // there is nothing to write without a format row read.
    static PageSizeWritten writePageSize(const VoucherFormat& asRead, double high, double wide);

    static QList<FormatLine> lines();
    static QList<FormatText> texts();
    static QList<FormatField> fields();
    static QList<FormatLine> billLines();

    // One element's row as it now stands, by its ID; none when it is gone.
    static std::optional<FormatLine> line(qint64 id);
    static std::optional<FormatText> text(qint64 id);
    static std::optional<FormatField> field(qint64 id);

    // An element's row deleted at once, while it still holds what was read;
    // db::StaleRecord (nothing deleted) when it was changed or deleted.
    static void remove(const FormatLine& asRead);
    static void remove(const FormatText& asRead);
    static void remove(const FormatField& asRead);
};

} // namespace vouchers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(vouchers::VoucherFormat, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::FormatLine, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::FormatText, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::FormatField, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::PageSizeWritten, Q_RELOCATABLE_TYPE);
