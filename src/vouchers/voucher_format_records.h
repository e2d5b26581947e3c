#pragma once
// The voucher print format in the database: the one format row with the page
// size, and the lines, free texts and data fields of the page. Element rows
// are read whole (every row belongs to the one format) and written one by
// one, the last save winning; the format row is written only while it still
// holds what was read.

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

    // The save's write of the page size: adds the format row ("CWPZ",
    // "财务凭证") when the table is empty and the window read none, else sets
    // 高, 宽 and 格式代号 on every format row while the row asRead names still
    // holds what was read. The check and the write are one transaction;
    // db::StaleRecord when the table no longer is as read.
    static PageSizeWritten saveFormat(const std::optional<VoucherFormat>& asRead, double high, double wide);
    // 确定: sets 高, 宽 and 格式代号 on every format row, guarded as above;
    // there is nothing to write without a format row read.
    static PageSizeWritten writePageSize(const VoucherFormat& asRead, double high, double wide);

    static QList<FormatLine> lines();
    static QList<FormatText> texts();
    static QList<FormatField> fields();
    static QList<FormatLine> billLines();

    // A new element row (its formatId given) with its new ID, or the row of
    // that ID rewritten; a row gone meanwhile changes nothing.
    static FormatLine insert(const FormatLine& line);
    static FormatText insert(const FormatText& text);
    static FormatField insert(const FormatField& field);
    static void overwrite(const FormatLine& line);
    static void overwrite(const FormatText& text);
    static void overwrite(const FormatField& field);

    // An element's row deleted at once, by its ID; a row gone already
    // deletes nothing.
    static void removeLine(qint64 id);
    static void removeText(qint64 id);
    static void removeField(qint64 id);
};

} // namespace vouchers
