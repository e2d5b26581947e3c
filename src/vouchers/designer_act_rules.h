#pragma once
// The designer's acts, one rule each: what the user does to an element
// changes its cells (the property grid's texts, in the units stored) and its
// drawing (mm on the page) in one step, so the grid and the page cannot
// disagree. The window reads the mouse and the keys, calls these on the
// element in its list and shows what changed. Which element of each kind is
// chosen is held once, by ChosenElements.

#include "vouchers/page_element_rules.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

namespace vouchers {

// The cells of each kind, as the columns of its grid: the row's number
// first, the element's ID last.
enum LineCol { LineNo, LineX1, LineY1, LineX2, LineY2, LineW, LineId };
enum TextCol { TextNo, TextContent, TextL, TextT, TextFont, TextSize, TextBold, TextId };
enum FieldCol { FieldNo, FieldContent, FieldL, FieldT, FieldW, FieldRows, FieldFont, FieldSize, FieldBold, FieldId };

// The text a cell of the element's grid shows, by its column (the number
// and ID columns: none); the one map of cells to an element's members.
QString cellText(const LineElement& e, int col);
QString cellText(const TextElement& e, int col);
QString cellText(const FieldElement& e, int col);

// A typed cell entered: the message the user is shown when the cell does not
// take the text (the element left as it was), else none: the cell holds the
// text as typed and the element is drawn as its cells say. Typed are a
// line's X1 to 线宽, a text's 内容, L and T, a field's L, T, W and 行.
std::optional<QString> enterCell(LineElement& e, LineCol col, const QString& text);
std::optional<QString> enterCell(TextElement& e, TextCol col, const QString& text);
std::optional<QString> enterCell(FieldElement& e, FieldCol col, const QString& text);

// A label dragged: the pointer's offset from the label's corner (twips, as
// the label reports it) against the grab offset of the press (the press's
// offset divided by kDragDivisor). The label is drawn where it lands,
// unrounded; L and T take it in two decimals.
QPointF labelGrab(QPointF pressTwips);
void moveLabel(TextElement& e, QPointF grab, QPointF pointerTwips);
void moveLabel(FieldElement& e, QPointF grab, QPointF pointerTwips);

// A line end dragged by its handle: the start (0) or the end (1) moved by
// the pointer's offset from where the handle was grabbed (mm); the other end
// stays. Drawn unrounded; X1, Y1, X2 and Y2 take the ends in two decimals.
void moveLineEnd(LineElement& e, int end, QPointF by);

// A font chosen in the dialog: 字体, 字号 (as a single keeps it) and 粗体,
// and the label drawn in it. A field is fitted once to its caption in the new
// font, measured as the page draws it, and fixed at that width again (W in
// two decimals).
using CaptionWidth = std::function<double(const QString& caption, const LabelFont& font)>;
void setLabelFont(TextElement& e, const LabelFont& font);
void setLabelFont(FieldElement& e, const LabelFont& font, const CaptionWidth& fittedWidthMm);

// A field name picked from the list: 内容 and the caption. A field that
// still sizes itself to its caption takes the name's width; W stays.
void pickFieldName(FieldElement& e, const QString& name);

// A text typed in place on the page: 内容 and the caption, at each key.
void typeInPlace(TextElement& e, const QString& text);

// The element chosen of each kind, by its key: made so by a click on its
// grid row (which marks a text or a field), a press on it on the page (which
// marks nothing), adding it or double-clicking it. A delete, the font and
// name buttons and the line handles act on it, whatever the keys moved in the
// grid since. An editor opened on the chosen element (a text's in-place
// editor, the field-name list) writes into that element until it closes.
class ChosenElements {
public:
    explicit ChosenElements(PageElements& page) : m_page(page) {}

    // A grid row clicked: element index (from 0) of the kind chosen and, a
    // text or a field, marked; earlier marks stay.
    void click(ElementKind kind, int index);
    // A press on the page: chosen, not marked.
    void press(ElementKind kind, int index);
    // The empty page clicked: no label marked. The choice stays.
    void clearMarks();

    // The chosen element's index, or -1 when none is chosen or it is gone.
    int index(ElementKind kind) const;
    // The chosen line, or null.
    const LineElement* line() const;

    // An editor opened on the chosen element of the kind; the index of the
    // element it writes into (-1 when that is gone).
    void openEditor(ElementKind kind);
    int editorIndex(ElementKind kind) const;

private:
    int indexOf(ElementKind kind, int serial) const;
    void hold(int (&held)[3], ElementKind kind, int index);

    PageElements& m_page;
    int m_chosen[3] = {0, 0, 0}; // serials; 0 for none
    int m_edited[3] = {0, 0, 0};
};

} // namespace vouchers
