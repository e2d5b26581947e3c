#pragma once
// The elements of the voucher page, one list per kind: what the property
// grids show (each cell as text, as loaded, typed or dragged) and what the
// page draws (in mm), for each element. The page's items and the grid rows
// are two views of these lists (row i is element i); nothing else holds an
// element.

#include "platform/record_list.h"
#include "shell/input_rules.h"
#include "vouchers/voucher_format_records.h"

#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace vouchers {

// The font of a label on the page.
struct LabelFont {
    QString family;
    double pointSize = 9;
    bool bold = false;
    bool operator==(const LabelFont&) const = default;
};

struct LineElement {
    int serial = 0; // the element's key while the window shows it
    qint64 id = 0;  // its row's ID; 0 until it is saved
    // The cells: X1, Y1, X2, Y2, 线宽.
    QString x1, y1, x2, y2, w;
    // As drawn.
    QPointF from, to;
    int width = 1; // pixels
    bool drawn = true; // a listed bill line has no line on the page
    bool marked = false;
    std::optional<FormatLine> stored; // its row as read; none until it is saved
};

struct TextElement {
    int serial = 0;
    qint64 id = 0;
    // The cells: 内容, L, T, 字体, 字号, 粗体 ("是"/"否").
    QString content, left, top, font, size, bold;
    // As drawn: sized to its caption.
    QString caption;
    QPointF at;
    LabelFont look;
    bool marked = false;
    std::optional<FormatText> stored;
};

struct FieldElement {
    int serial = 0;
    qint64 id = 0;
    // The cells: 内容, L, T, W, 行, 字体, 字号, 粗体.
    QString content, left, top, width, rows, font, size, bold;
    // As drawn: W wide and as high as its caption, or sized to its caption
    // (a new field, until its width is first applied).
    QString caption;
    QPointF at;
    double widthMm = 0;
    bool sizesToCaption = false;
    LabelFont look;
    bool marked = false;
    std::optional<FormatField> stored;
};

QString yesNo(bool flag);     // "是" / "否"
bool isYes(const QString& cell); // only "是" is bold

// An element as loaded: cells the values' plain text, drawn as stored,
// unmarked; a line's width rounded half to even.
LineElement lineElement(const FormatLine& row);
TextElement textElement(const FormatText& row);
FieldElement fieldElement(const FormatField& row);

// What a save writes of an element (its cells, checked to be numbers first),
// with its row as read.
ElementWrite<FormatLine> lineWrite(const LineElement& e);
ElementWrite<FormatText> textWrite(const TextElement& e);
ElementWrite<FormatField> fieldWrite(const FieldElement& e);

// The element drawn as its cells say (a cell that is not a number counts as
// 0; a line never thinner than one pixel).
void applyCells(LineElement& e);
void applyCells(TextElement& e);
void applyCells(FieldElement& e);

// The first numeric cell that does not hold a number, of the three kinds in
// order: the panel's caption, the row (from 1) and the column's heading.
struct BadCell {
    QString panel;
    int row = 0;
    QString column;
    shell::NumberFault fault = shell::NumberFault::NotANumber;
};

// The panels of the element grids, as their cells are read.
enum class ElementPanel { Lines, Texts, Fields };
// A cell's number, read by the one number rule for the column it is saved
// into, by the cell's heading ("X1", "线宽", "L", "W", "行", "字号"):
// positions of either sign, sizes and widths never below zero, each held to
// its column; 线宽 a width in whole points as the page rounds it.
shell::ColumnNumber readCell(ElementPanel panel, const QString& heading, const QString& text);
// The message of a refused cell: "【画线】第2行【线宽】超出允许的范围！".
QString badCellMessage(const BadCell& bad);

// The three element lists of one page.
class PageElements {
public:
    PageElements();

    platform::RecordList<LineElement> lines;
    platform::RecordList<TextElement> texts;
    platform::RecordList<FieldElement> fields;

    // Replaces every element with the rows given, in their order.
    void load(const QList<FormatLine>& l, const QList<FormatText>& t, const QList<FormatField>& f);
    void clear();
    // A new key for an element (loaded or added).
    int nextSerial() { return ++m_serial; }

    std::optional<BadCell> firstBadNumber() const;

private:
    int m_serial = 0;
};

} // namespace vouchers

namespace vouchers {

// New elements, as copies of the design's templates: marked, the cells in
// two decimals ("10.58"), a text and a field sized to their caption.
LineElement lineTemplate();
TextElement textTemplate();
FieldElement fieldTemplate();

// The names a data field can take, in list order.
QStringList fieldNames();

// Mouse offsets on a label come in twips and are divided by 48.6 (not the
// 56.7 twips of a millimetre): a label overshoots the pointer, then settles.
constexpr double kDragDivisor = 48.6;
double twipsOfMm(double mm);
// A label edge moved by the pointer's offset (twips, from the label's
// corner) against the grab offset taken at the press.
double draggedEdge(double edge, double pointerTwips, double grabOffset);

} // namespace vouchers

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(vouchers::LabelFont, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::LineElement, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::TextElement, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(vouchers::FieldElement, Q_RELOCATABLE_TYPE);
