/*
 * Reads and writes the voucher format and its lines, texts and fields, each through a table that
 * maps its columns to row members. A save runs in one guarded transaction. It either adds the
 * format row when the table is empty, or checks the row as read and writes the page size into
 * every row, and then writes the lines, texts and fields, in that order, against that format's ID.
 * An existing element is updated only when its cells differ from its row as read, and a stale one
 * is reported by its kind and position. The bill lines are only read.
 */
#include "vouchers/voucher_format_records.h"

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"

#include <cmath>

namespace vouchers {

QString VoucherFormatRecords::formatTable() { return QStringLiteral("凭证自定义格式"); }
QString VoucherFormatRecords::lineTable() { return QStringLiteral("凭证自定义格式线"); }
QString VoucherFormatRecords::textTable() { return QStringLiteral("凭证自定义格式文字"); }
QString VoucherFormatRecords::fieldTable() { return QStringLiteral("凭证自定义格式内容"); }
QString VoucherFormatRecords::billLineTable() { return QStringLiteral("票据自定义格式线"); }

namespace {

// Written into every format row as 格式代号 on each size write; the name is written only when the row
// is first added.
const QString kCode = QStringLiteral("CWPZ");
const QString kName = QStringLiteral("财务凭证");

// 格式名称 is written only by the insert; setEveryRow writes 高, 宽 and 格式代号.
const db::Table<VoucherFormat> kFormats{VoucherFormatRecords::formatTable(),
                                        {
                                            db::identity(QStringLiteral("ID"), &VoucherFormat::id),
                                            db::column(QStringLiteral("格式代号"), &VoucherFormat::code),
                                            db::column(QStringLiteral("格式名称"), &VoucherFormat::name)
                                                .insertOnly()
                                                .unchecked(QStringLiteral("written once when the row is added")),
                                            db::column(QStringLiteral("高"), &VoucherFormat::high),
                                            db::column(QStringLiteral("宽"), &VoucherFormat::wide),
                                        }};

// 格式ID ties each element row to its format and is written only when the row is added, from the
// format being saved.
const db::Table<FormatLine> kLines{VoucherFormatRecords::lineTable(),
                                   {
                                       db::identity(QStringLiteral("ID"), &FormatLine::id),
                                       db::column(QStringLiteral("格式ID"), &FormatLine::formatId).insertOnly(),
                                       db::column(QStringLiteral("X1"), &FormatLine::x1),
                                       db::column(QStringLiteral("Y1"), &FormatLine::y1),
                                       db::column(QStringLiteral("X2"), &FormatLine::x2),
                                       db::column(QStringLiteral("Y2"), &FormatLine::y2),
                                       db::column(QStringLiteral("W"), &FormatLine::w),
                                   }};

const db::Table<FormatText> kTexts{VoucherFormatRecords::textTable(),
                                   {
                                       db::identity(QStringLiteral("ID"), &FormatText::id),
                                       db::column(QStringLiteral("格式ID"), &FormatText::formatId).insertOnly(),
                                       db::column(QStringLiteral("内容"), &FormatText::content),
                                       db::column(QStringLiteral("L"), &FormatText::left),
                                       db::column(QStringLiteral("T"), &FormatText::top),
                                       db::column(QStringLiteral("字体"), &FormatText::font),
                                       db::column(QStringLiteral("字号"), &FormatText::size),
                                       db::column(QStringLiteral("粗体"), &FormatText::bold),
                                   }};

const db::Table<FormatField> kFields{VoucherFormatRecords::fieldTable(),
                                     {
                                         db::identity(QStringLiteral("ID"), &FormatField::id),
                                         db::column(QStringLiteral("格式ID"), &FormatField::formatId).insertOnly(),
                                         db::column(QStringLiteral("内容"), &FormatField::content),
                                         db::column(QStringLiteral("L"), &FormatField::left),
                                         db::column(QStringLiteral("T"), &FormatField::top),
                                         db::column(QStringLiteral("W"), &FormatField::width),
                                         db::column(QStringLiteral("行"), &FormatField::rows),
                                         db::column(QStringLiteral("字体"), &FormatField::font),
                                         db::column(QStringLiteral("字号"), &FormatField::size),
                                         db::column(QStringLiteral("粗体"), &FormatField::bold),
                                     }};

// The bill lines share FormatLine but are only read here; their 格式ID is an ordinary column, and
// the table is unguarded.
const db::Table<FormatLine> kBillLines{VoucherFormatRecords::billLineTable(),
                                       {
                                           db::identity(QStringLiteral("ID"), &FormatLine::id),
                                           db::column(QStringLiteral("格式ID"), &FormatLine::formatId),
                                           db::column(QStringLiteral("X1"), &FormatLine::x1),
                                           db::column(QStringLiteral("Y1"), &FormatLine::y1),
                                           db::column(QStringLiteral("X2"), &FormatLine::x2),
                                           db::column(QStringLiteral("Y2"), &FormatLine::y2),
                                           db::column(QStringLiteral("W"), &FormatLine::w),
                                       },
                                       db::Unguarded{QStringLiteral("another module keeps it; nothing here writes it")}};

// Returns the row with the given ID as it stands after the writes, or throws StaleRecord out of
// the caller's transaction when that row is gone.
VoucherFormat setEveryRow(qint64 id, double high, double wide)
{
    // One format is kept: every row takes the size, as the suite reads any.
    // The row read is guarded by the caller; the others are written over.
    for (VoucherFormat f : kFormats.read(kFormats.select())) {
        // Every row takes the code as well, so a row whose 格式代号 differs is set to CWPZ.
        f.high = high;
        f.wide = wide;
        f.code = kCode;
        kFormats.overwrite(f, {}, {QStringLiteral("高"), QStringLiteral("宽"), QStringLiteral("格式代号")});
    }
    // Read after the loop, so the returned row holds the values just written.
    const auto now = kFormats.readOne(kFormats.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
    if (!now)
        throw db::StaleRecord();
    return *now;
}

// One kind's elements within the save's transaction: the new ones added
// through one prepared statement (the reload that follows reads their IDs),
// each changed one written over its row as read.
template <class Row>
void writeKind(const db::Table<Row>& table, const QList<ElementWrite<Row>>& elements, qint64 formatId,
               ElementKind kind, Row (*written)(Row))
{
    // Created at the first new element, so a save with no new elements of this kind prepares no
    // insert.
    std::optional<db::BatchInsert<Row>> added;
    for (int i = 0; i < elements.size(); ++i) {
        const ElementWrite<Row>& e = elements.at(i);
        Row now = e.now;
        if (!e.asRead) {
            // A new element has no row as read: it takes the format's ID, and its own ID is left
            // to the identity column.
            now.formatId = formatId;
            if (!added)
                added.emplace(table);
            added->add(written(now));
            continue;
        }
        // ID and 格式ID come from the row as read, so the comparison below sees only the cells.
        now.id = e.asRead->id;
        now.formatId = e.asRead->formatId;
        // The comparison is made before written() is applied: a line whose width is 2.4 against a
        // stored 2 differs here and is written, rounding back to 2.
        if (now == *e.asRead)
            continue; // unchanged: another user's later change stands
        try {
            table.update(written(now), *e.asRead);
        } catch (const db::StaleRecord&) {
            // StaleElement carries the kind and i, the element's index in this kind's list,
            // counted from 0.
            throw StaleElement(kind, i);
        }
    }
}

template <class Row>
Row asItIs(Row r)
{
    return r;
}

FormatLine wholeWidth(FormatLine line)
{
    // Under the default rounding mode, nearbyint rounds halves to even: 2.5 is stored as 2, 3.5 as
    // 4 and 1.4 as 1.
    line.w = double(std::nearbyint(line.w));
    return line;
}

} // namespace

QList<VoucherFormat> VoucherFormatRecords::formats()
{
    return kFormats.read(kFormats.select());
}

PageSizeWritten VoucherFormatRecords::save(const std::optional<VoucherFormat>& asRead, double high, double wide,
                                           const QList<ElementWrite<FormatLine>>& lines,
                                           const QList<ElementWrite<FormatText>>& texts,
                                           const QList<ElementWrite<FormatField>>& fields)
{
    PageSizeWritten out;
    db::guardedTransaction([&] {
        // Whether any format row exists decides between adding a row and changing the one read.
        const bool empty = !db::exists(QStringLiteral("SELECT [ID] FROM [凭证自定义格式]"));
        if (empty) {
            if (asRead)
                throw db::StaleRecord(); // the row read is gone
            VoucherFormat f;
            f.code = kCode;
            f.name = kName;
            f.high = high;
            f.wide = wide;
            // The inserted row is returned, and its ID becomes the 格式ID of the element writes
            // below.
            out.now = kFormats.insert(f);
            out.created = true;
        } else {
            if (!asRead)
                throw db::StaleRecord(); // another user added the row meanwhile
            kFormats.requireAsRead(*asRead); // 高, 宽 and 格式代号 as read
            out.now = setEveryRow(asRead->id, high, wide);
        }
        // The lines, texts and fields are written after the format row inside the same
        // transaction; a line's width is stored whole, and texts and fields are stored as they
        // are.
        writeKind(kLines, lines, out.now.id, ElementKind::Line, &wholeWidth);
        writeKind(kTexts, texts, out.now.id, ElementKind::Text, &asItIs<FormatText>);
        writeKind(kFields, fields, out.now.id, ElementKind::Field, &asItIs<FormatField>);
    });
    return out;
}

PageSizeWritten VoucherFormatRecords::writePageSize(const VoucherFormat& asRead, double high, double wide)
{
    PageSizeWritten out;
    db::guardedTransaction([&] {
        // Writes only the page size; no element is written, and the format row must still match
        // the row as read.
        kFormats.requireAsRead(asRead);
        out.now = setEveryRow(asRead.id, high, wide);
    });
    return out;
}

QList<FormatLine> VoucherFormatRecords::lines() { return kLines.read(kLines.select()); }
QList<FormatText> VoucherFormatRecords::texts() { return kTexts.read(kTexts.select()); }
QList<FormatField> VoucherFormatRecords::fields() { return kFields.read(kFields.select()); }
QList<FormatLine> VoucherFormatRecords::billLines() { return kBillLines.read(kBillLines.select()); }

// None when no row has that ID.
std::optional<FormatLine> VoucherFormatRecords::line(qint64 id)
{
    return kLines.readOne(kLines.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
}

std::optional<FormatText> VoucherFormatRecords::text(qint64 id)
{
    return kTexts.readOne(kTexts.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
}

std::optional<FormatField> VoucherFormatRecords::field(qint64 id)
{
    return kFields.readOne(kFields.select() + QStringLiteral(" WHERE [ID] = ?"), {id});
}

// Each remove takes the whole row as read, not just its ID.
void VoucherFormatRecords::remove(const FormatLine& asRead) { kLines.remove(asRead); }
void VoucherFormatRecords::remove(const FormatText& asRead) { kTexts.remove(asRead); }
void VoucherFormatRecords::remove(const FormatField& asRead) { kFields.remove(asRead); }

} // namespace vouchers
