/*
 * Converts between stored format rows and the page elements the designer edits, and keeps each
 * element's drawing in step with its cells. Loading turns each row's numbers into plain cell texts
 * plus a drawn position, and gives each element a serial from PageElements. applyCells redraws an
 * element from its cells after an edit, and the *Write functions read the cells back into rows,
 * each paired with the row as read. readCell and firstBadNumber check every numeric cell by its
 * column before a save, and the templates and drag helpers supply new elements and label moves.
 */
#include "vouchers/page_element_rules.h"

#include "vouchers/voucher_format_rules.h"

#include <algorithm>

namespace vouchers {

QString yesNo(bool flag)
{
    return flag ? QStringLiteral("是") : QStringLiteral("否");
}

// Only the exact text 是 counts as yes; 否, an empty cell or one with spaces around it reads as not
// bold.
bool isYes(const QString& cell)
{
    return cell == QStringLiteral("是");
}

LineElement lineElement(const FormatLine& row)
{
    LineElement e;
    e.id = row.id;
    e.x1 = plainNumberText(row.x1);
    e.y1 = plainNumberText(row.y1);
    e.x2 = plainNumberText(row.x2);
    e.y2 = plainNumberText(row.y2);
    e.w = plainNumberText(row.w);
    e.from = QPointF(float(row.x1), float(row.y1));
    e.to = QPointF(float(row.x2), float(row.y2));
    // Unlike applyCells, this takes no floor of one pixel, so a stored width below one keeps its
    // rounded value.
    e.width = int(roundHalfEven(row.w));
    // The row as read, kept for the save: writeKind skips an element whose cells still equal it
    // and otherwise updates against it.
    e.stored = row;
    return e;
}

namespace {

// A text and a field are both labels: 内容, L, T and the font, loaded,
// written and drawn alike.
template <class Element, class Row>
Element labelElement(const Row& row)
{
    Element e;
    e.id = row.id;
    e.content = row.content;
    e.left = plainNumberText(row.left);
    e.top = plainNumberText(row.top);
    e.font = row.font;
    e.size = plainNumberText(row.size);
    e.bold = yesNo(row.bold);
    e.caption = row.content;
    e.at = QPointF(float(row.left), float(row.top));
    e.look = {row.font, float(row.size), row.bold};
    return e;
}

template <class Row, class Element>
Row labelRow(const Element& e)
{
    // Only the cells are copied; the ID and 格式ID stay default, and writeKind fills them from the
    // row as read or from the format being saved.
    Row r;
    r.content = e.content;
    r.left = cellNumber(e.left);
    r.top = cellNumber(e.top);
    r.font = e.font;
    r.size = cellNumber(e.size);
    r.bold = isYes(e.bold);
    return r;
}

template <class Element>
void applyLabelCells(Element& e)
{
    e.at = QPointF(cellNumber(e.left), cellNumber(e.top));
    e.caption = e.content;
    e.look = {e.font, cellNumber(e.size), isYes(e.bold)};
}

} // namespace

TextElement textElement(const FormatText& row)
{
    TextElement e = labelElement<TextElement>(row);
    e.stored = row;
    return e;
}

FieldElement fieldElement(const FormatField& row)
{
    FieldElement e = labelElement<FieldElement>(row);
    e.width = plainNumberText(row.width);
    e.rows = plainNumberText(row.rows);
    e.widthMm = float(row.width);
    e.stored = row;
    return e;
}

ElementWrite<FormatLine> lineWrite(const LineElement& e)
{
    FormatLine r;
    r.x1 = cellNumber(e.x1);
    r.y1 = cellNumber(e.y1);
    r.x2 = cellNumber(e.x2);
    r.y2 = cellNumber(e.y2);
    r.w = cellNumber(e.w);
    return {r, e.stored};
}

ElementWrite<FormatText> textWrite(const TextElement& e)
{
    return {labelRow<FormatText>(e), e.stored};
}

ElementWrite<FormatField> fieldWrite(const FieldElement& e)
{
    FormatField r = labelRow<FormatField>(e);
    r.width = cellNumber(e.width);
    r.rows = cellNumber(e.rows);
    return {r, e.stored};
}

void applyCells(LineElement& e)
{
    e.from = QPointF(cellNumber(e.x1), cellNumber(e.y1));
    e.to = QPointF(cellNumber(e.x2), cellNumber(e.y2));
    // The width cell is rounded to whole pixels and held to at least 1, so a cell of 0 or -3 still
    // draws one pixel wide.
    e.width = int(std::max<qint64>(1, roundHalfEven(cellNumber(e.w))));
    e.drawn = true;
}

void applyCells(TextElement& e)
{
    applyLabelCells(e);
}

void applyCells(FieldElement& e)
{
    applyLabelCells(e);
    e.widthMm = cellNumber(e.width);
    // Once its cells are applied, a field keeps the W width rather than fitting its caption.
    e.sizesToCaption = false;
}

namespace {

template <class T>
QVariant serialOf(const T& e)
{
    // The key function each RecordList is built with (see the constructor): the serial, not the
    // ID, which is 0 for every element not yet saved.
    return e.serial;
}

// The rows as elements, each with a new key.
template <class Element, class Row>
QList<Element> elementsOf(const QList<Row>& rows, Element (*element)(const Row&), PageElements& page)
{
    QList<Element> out;
    out.reserve(rows.size());
    for (const Row& r : rows) {
        out << element(r);
        out.back().serial = page.nextSerial();
    }
    return out;
}

} // namespace

PageElements::PageElements()
    : lines(&serialOf<LineElement>), texts(&serialOf<TextElement>), fields(&serialOf<FieldElement>)
{
}

void PageElements::load(const QList<FormatLine>& l, const QList<FormatText>& t, const QList<FormatField>& f)
{
    // Keys in load order: the lines first, then the texts, then the fields.
    QList<LineElement> ls = elementsOf(l, &lineElement, *this);
    QList<TextElement> ts = elementsOf(t, &textElement, *this);
    QList<FieldElement> fs = elementsOf(f, &fieldElement, *this);
    // All three lists are built before any is replaced. m_serial is only ever counted up, by
    // nextSerial, and neither load nor clear resets it, so keys from an earlier load are not
    // reused.
    lines.setRecords(std::move(ls));
    texts.setRecords(std::move(ts));
    fields.setRecords(std::move(fs));
}

void PageElements::clear()
{
    lines.clear();
    texts.clear();
    fields.clear();
}

shell::ColumnNumber readCell(ElementPanel panel, const QString& heading, const QString& text)
{
    const QString t = text.trimmed();
    if (panel == ElementPanel::Lines && heading == QStringLiteral("线宽")) {
        // Rounded to whole points where it is drawn and stored: held to an INT.
        return shell::readNumber(t, {}, {}, shell::NumberMeaning{false, 2147483647.0});
    }
    // Other columns are read by the rule of the table and column they are saved into, chosen by
    // the panel; any panel that is neither lines nor texts reads as fields.
    const QString table = panel == ElementPanel::Lines   ? VoucherFormatRecords::lineTable()
                          : panel == ElementPanel::Texts ? VoucherFormatRecords::textTable()
                                                         : VoucherFormatRecords::fieldTable();
    const bool position = heading == QLatin1String("X1") || heading == QLatin1String("Y1")
                          || heading == QLatin1String("X2") || heading == QLatin1String("Y2")
                          || heading == QLatin1String("L") || heading == QLatin1String("T");
    // A drag may place an element beyond the page's top or left edge.
    return shell::readNumber(t, table, heading, position ? shell::kAnyNumber : shell::kNotNegative);
}

QString badCellMessage(const BadCell& bad)
{
    const QString where = QStringLiteral("【%1】第%2行【%3】").arg(bad.panel).arg(bad.row).arg(bad.column);
    // A text that is not a number gets this save message; every other fault takes the shared
    // wording after the same 【panel】第n行【column】 prefix.
    if (bad.fault == shell::NumberFault::NotANumber)
        return where + QStringLiteral("不是有效的数字，请修改后再保存！");
    return shell::numberFaultMessage(bad.fault, where);
}

std::optional<BadCell> PageElements::firstBadNumber() const
{
    auto check = [](ElementPanel kind, const QString& panel, int row,
                    const QList<std::pair<QString, QString>>& cells) -> std::optional<BadCell> {
        // Cells are checked in the order given, so only the first failing column of a row is
        // reported.
        for (const auto& [heading, text] : cells)
            if (const shell::ColumnNumber n = readCell(kind, heading, text); !n.ok())
                return BadCell{panel, row, heading, n.fault};
        return std::nullopt;
    };
    // Rows count from 1 and restart for each kind, so the third text is row 3 of 文字 however many
    // lines come before it. Example: a second line whose 线宽 reads abc gives
    // 【画线】第2行【线宽】不是有效的数字，请修改后再保存！.
    int row = 0;
    for (const LineElement& e : lines.records()) {
        if (auto bad = check(ElementPanel::Lines, QStringLiteral("画线"), ++row,
                             {{QStringLiteral("X1"), e.x1}, {QStringLiteral("Y1"), e.y1}, {QStringLiteral("X2"), e.x2},
                              {QStringLiteral("Y2"), e.y2}, {QStringLiteral("线宽"), e.w}}))
            return bad;
    }
    row = 0;
    for (const TextElement& e : texts.records()) {
        if (auto bad = check(ElementPanel::Texts, QStringLiteral("文字"), ++row,
                             {{QStringLiteral("L"), e.left}, {QStringLiteral("T"), e.top}, {QStringLiteral("字号"), e.size}}))
            return bad;
    }
    row = 0;
    for (const FieldElement& e : fields.records()) {
        if (auto bad = check(ElementPanel::Fields, QStringLiteral("凭证内容"), ++row,
                             {{QStringLiteral("L"), e.left}, {QStringLiteral("T"), e.top}, {QStringLiteral("W"), e.width},
                              {QStringLiteral("行"), e.rows}, {QStringLiteral("字号"), e.size}}))
            return bad;
    }
    return std::nullopt;
}

} // namespace vouchers

namespace vouchers {

LineElement lineTemplate()
{
    LineElement e;
    e.x1 = QStringLiteral("10.58");
    e.y1 = QStringLiteral("5.82");
    e.x2 = QStringLiteral("65.09");
    e.y2 = QStringLiteral("5.82");
    e.w = QStringLiteral("1");
    applyCells(e);
    return e;
}

namespace {

// A new label: its caption and left edge, 4.23 mm down, 宋体 9 pt, not bold.
template <class Element>
Element labelTemplate(const QString& content, const QString& left)
{
    Element e;
    e.content = content;
    e.left = left;
    e.top = QStringLiteral("4.23");
    e.font = QStringLiteral("宋体");
    e.size = QStringLiteral("9");
    e.bold = QStringLiteral("否");
    e.marked = true;
    return e;
}

} // namespace

TextElement textTemplate()
{
    TextElement e = labelTemplate<TextElement>(QStringLiteral("请输入文本"), QStringLiteral("6.09"));
    applyCells(e);
    return e;
}

FieldElement fieldTemplate()
{
    FieldElement e = labelTemplate<FieldElement>(QStringLiteral("请选择凭证内容"), QStringLiteral("5.82"));
    e.width = QStringLiteral("10.05");
    e.rows = QStringLiteral("1");
    applyCells(e);
    // Set after applyCells, which clears it: the new field fits its caption until its cells are
    // next applied.
    e.sizesToCaption = true;
    return e;
}

QStringList fieldNames()
{
    return {QStringLiteral("凭证类型"), QStringLiteral("凭证日期"), QStringLiteral("凭证编号"), QStringLiteral("附件张数"),
            QStringLiteral("核算单位"), QStringLiteral("收/付款方式"), QStringLiteral("单位(个人)"), QStringLiteral("摘要"),
            QStringLiteral("科目代码"), QStringLiteral("科目名称"), QStringLiteral("借方金额"), QStringLiteral("贷方金额"),
            QStringLiteral("税额"), QStringLiteral("合计"), QStringLiteral("合计(大写)"), QStringLiteral("审批"),
            QStringLiteral("制单人"), QStringLiteral("报销人")};
}

double twipsOfMm(double mm)
{
    // 1440 twips to the inch over 25.4 mm to the inch: 10 mm is 10 * 1440 / 25.4, about 566.9
    // twips.
    return mm * 1440 / 25.4;
}

double draggedEdge(double edge, double pointerTwips, double grabOffset)
{
    // When grabOffset is the same point's twips divided by kDragDivisor, the result is the edge
    // itself. Example: edge 5 and grab 10 (a press at 486 twips); the pointer at 972 twips gives
    // 972 / 48.6 + 5 - 10 = 15, so the label moves 10 mm while the pointer moved about 8.6 mm.
    return pointerTwips / kDragDivisor + edge - grabOffset;
}

} // namespace vouchers
