/*
 * Applies designer edits to a voucher page's lines, texts and fields: typed grid cells, label
 * drags, line-end moves, fonts and captions. Each edit keeps an element's text cells and geometry
 * in step: a cell edit is stored and then applyCells runs, and a drag rewrites the position cells
 * to two decimals. ChosenElements records the chosen and the edited element of each kind by
 * serial, not index, and looks each one up again when it is asked for. Serial 0 means no element.
 */
#include "vouchers/designer_act_rules.h"

#include "vouchers/voucher_format_rules.h"

namespace vouchers {

namespace {

// The number rule of a typed cell: none when the cell takes the text.
std::optional<QString> numberRefusal(ElementPanel panel, const QString& heading, const QString& text)
{
    const shell::ColumnNumber n = readCell(panel, heading, text);
    // A text that is not a number gets one fixed message; other faults get numberFaultMessage
    // worded with the column heading.
    if (n.fault == shell::NumberFault::NotANumber)
        return QStringLiteral("请输入有效的数字！");
    if (!n.ok())
        return shell::numberFaultMessage(n.fault, heading);
    return std::nullopt;
}

template <class Element>
void moveLabelTo(Element& e, QPointF grab, QPointF pointerTwips)
{
    // Both coordinates move, and then the L and T cells are rewritten to two decimals from the new
    // position.
    e.at = QPointF(draggedEdge(e.at.x(), pointerTwips.x(), grab.x()), draggedEdge(e.at.y(), pointerTwips.y(), grab.y()));
    e.left = twoDecimals(e.at.x());
    e.top = twoDecimals(e.at.y());
}

template <class Element>
void fontCells(Element& e, const LabelFont& font)
{
    e.font = font.family;
    e.size = plainNumberText(float(font.pointSize));
    e.bold = yesNo(font.bold);
    // look keeps the whole font, while the font, size and bold cells hold its texts.
    e.look = font;
}

} // namespace

QString cellText(const LineElement& e, int col)
{
    // The table is indexed by column, so the enum must run LineNo, X1, Y1, X2, Y2, W in that
    // order; slot 0 (the number column) and columns out of range give "".
    const QString* cells[] = {nullptr, &e.x1, &e.y1, &e.x2, &e.y2, &e.w};
    return col > LineNo && col <= LineW ? *cells[col] : QString();
}

QString cellText(const TextElement& e, int col)
{
    // As for lines: the slots follow TextNo through TextBold.
    const QString* cells[] = {nullptr, &e.content, &e.left, &e.top, &e.font, &e.size, &e.bold};
    return col > TextNo && col <= TextBold ? *cells[col] : QString();
}

QString cellText(const FieldElement& e, int col)
{
    // As for lines: the slots follow FieldNo through FieldBold.
    const QString* cells[] = {nullptr, &e.content, &e.left, &e.top, &e.width, &e.rows, &e.font, &e.size, &e.bold};
    return col > FieldNo && col <= FieldBold ? *cells[col] : QString();
}

std::optional<QString> enterCell(LineElement& e, LineCol col, const QString& text)
{
    QString* cells[] = {nullptr, &e.x1, &e.y1, &e.x2, &e.y2, &e.w};
    // The headings name the column in the refusal message and line up with cells.
    static const char* const headings[] = {"", "X1", "Y1", "X2", "Y2", "线宽"};
    if (col < LineX1 || col > LineW)
        return std::nullopt;
    if (auto refused = numberRefusal(ElementPanel::Lines, QString::fromUtf8(headings[col]), text))
        return refused;
    // The width is rounded half to even before the check: "0.5" rounds to 0 and is refused, while
    // "1.5" rounds to 2 and is taken.
    if (col == LineW && roundHalfEven(cellNumber(text)) < 1)
        return QStringLiteral("线宽不能小于1！");
    *cells[col] = text;
    // applyCells runs only after the text is stored, so it sees the accepted value.
    applyCells(e);
    return std::nullopt;
}

std::optional<QString> enterCell(TextElement& e, TextCol col, const QString& text)
{
    QString* cells[] = {nullptr, &e.content, &e.left, &e.top};
    // Only content, L and T are taken here; other columns return no refusal and change nothing.
    if (col < TextContent || col > TextT)
        return std::nullopt;
    // Content is free text, so only L and T are checked as numbers.
    if (col != TextContent)
        if (auto refused = numberRefusal(ElementPanel::Texts, col == TextL ? QStringLiteral("L") : QStringLiteral("T"), text))
            return refused;
    *cells[col] = text;
    applyCells(e);
    return std::nullopt;
}

std::optional<QString> enterCell(FieldElement& e, FieldCol col, const QString& text)
{
    // A field's content column is not typed through here; the lowest accepted column is FieldL.
    QString* cells[] = {nullptr, nullptr, &e.left, &e.top, &e.width, &e.rows};
    static const char* const headings[] = {"", "", "L", "T", "W", "行"};
    if (col < FieldL || col > FieldRows)
        return std::nullopt;
    if (auto refused = numberRefusal(ElementPanel::Fields, QString::fromUtf8(headings[col]), text))
        return refused;
    *cells[col] = text;
    applyCells(e);
    return std::nullopt;
}

QPointF labelGrab(QPointF pressTwips)
{
    return QPointF(pressTwips.x() / kDragDivisor, pressTwips.y() / kDragDivisor);
}

void moveLabel(TextElement& e, QPointF grab, QPointF pointerTwips)
{
    moveLabelTo(e, grab, pointerTwips);
}

void moveLabel(FieldElement& e, QPointF grab, QPointF pointerTwips)
{
    moveLabelTo(e, grab, pointerTwips);
}

void moveLineEnd(LineElement& e, int end, QPointF by)
{
    // End 0 is the line's start; any other value moves its end.
    QPointF& moved = end == 0 ? e.from : e.to;
    moved += by;
    e.x1 = twoDecimals(e.from.x());
    e.y1 = twoDecimals(e.from.y());
    e.x2 = twoDecimals(e.to.x());
    e.y2 = twoDecimals(e.to.y());
}

void setLabelFont(TextElement& e, const LabelFont& font)
{
    fontCells(e, font);
}

void setLabelFont(FieldElement& e, const LabelFont& font, const CaptionWidth& fittedWidthMm)
{
    fontCells(e, font);
    // The width is refitted to the caption in the new font, and sizesToCaption is then cleared.
    const double fitted = fittedWidthMm(e.caption, font);
    e.width = twoDecimals(fitted);
    e.widthMm = fitted;
    e.sizesToCaption = false;
}

void pickFieldName(FieldElement& e, const QString& name)
{
    // The content cell and the drawn caption are set together, so they match.
    e.content = name;
    e.caption = name;
}

void typeInPlace(TextElement& e, const QString& text)
{
    e.content = text;
    e.caption = text;
}

// ---------------------------------------------------------------------------

void ChosenElements::hold(int (&held)[3], ElementKind kind, int index)
{
    // held is indexed by kind; when the index has no element, the slot keeps its previous serial.
    const int k = int(kind);
    if (kind == ElementKind::Line) {
        if (const LineElement* e = m_page.lines.at(index))
            held[k] = e->serial;
    } else if (kind == ElementKind::Text) {
        if (const TextElement* e = m_page.texts.at(index))
            held[k] = e->serial;
    } else if (const FieldElement* e = m_page.fields.at(index)) {
        held[k] = e->serial;
    }
}

void ChosenElements::click(ElementKind kind, int index)
{
    press(kind, index);
    // Only texts and fields are marked; a clicked line is chosen but never marked.
    if (kind == ElementKind::Text && m_page.texts.at(index))
        m_page.texts.change(index, [](TextElement& e) { e.marked = true; });
    else if (kind == ElementKind::Field && m_page.fields.at(index))
        m_page.fields.change(index, [](FieldElement& e) { e.marked = true; });
}

void ChosenElements::press(ElementKind kind, int index)
{
    // Records the choice without marking anything.
    hold(m_chosen, kind, index);
}

void ChosenElements::clearMarks()
{
    // Only the marked ones change: the page repaints no other label.
    for (int i = 0; i < m_page.texts.count(); ++i)
        if (m_page.texts.at(i)->marked)
            m_page.texts.change(i, [](TextElement& e) { e.marked = false; });
    for (int i = 0; i < m_page.fields.count(); ++i)
        if (m_page.fields.at(i)->marked)
            m_page.fields.change(i, [](FieldElement& e) { e.marked = false; });
}

int ChosenElements::indexOf(ElementKind kind, int serial) const
{
    // Serial 0 means nothing is held, so the page is not searched.
    if (serial == 0)
        return -1;
    switch (kind) {
    case ElementKind::Line: return m_page.lines.indexOf(serial);
    case ElementKind::Text: return m_page.texts.indexOf(serial);
    case ElementKind::Field: return m_page.fields.indexOf(serial);
    }
    // Reached only for a kind value outside the enum.
    return -1;
}

int ChosenElements::index(ElementKind kind) const
{
    return indexOf(kind, m_chosen[int(kind)]);
}

const LineElement* ChosenElements::line() const
{
    return m_page.lines.at(index(ElementKind::Line));
}

void ChosenElements::openEditor(ElementKind kind)
{
    // Copies the chosen serial, so choosing another element later does not change what the editor
    // works on.
    m_edited[int(kind)] = m_chosen[int(kind)];
}

int ChosenElements::editorIndex(ElementKind kind) const
{
    return indexOf(kind, m_edited[int(kind)]);
}

} // namespace vouchers
