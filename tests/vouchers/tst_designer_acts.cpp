// The designer's acts without a window: each act on a page of one line, one
// text and one field, in millimetres; after it the grid's cells and the
// drawing say the same (within the two decimals a dragged cell keeps), and
// the element chosen follows its key.

#include "vouchers/designer_act_rules.h"
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_rules.h"

#include <QTest>

#include <functional>

using namespace vouchers;

namespace {

using Act = std::function<std::optional<QString>(PageElements&)>;

// The page every act starts from: a line from 10,10 to 50,10 mm of width 1, a bold 16-point text
// at 80,8, and a 9-point field at 20,30 that is 40 mm wide and one row high. kLine, kText and
// kField are these same values as the grids show them.
void load(PageElements& page)
{
    FormatLine l;
    l.id = 1;
    l.x1 = 10;
    l.y1 = 10;
    l.x2 = 50;
    l.y2 = 10;
    l.w = 1;
    FormatText t;
    t.id = 1;
    t.content = QStringLiteral("记账凭证");
    t.left = 80;
    t.top = 8;
    t.font = QStringLiteral("宋体");
    t.size = 16;
    t.bold = true;
    FormatField f;
    f.id = 1;
    f.content = QStringLiteral("凭证日期");
    f.left = 20;
    f.top = 30;
    f.width = 40;
    f.rows = 1;
    f.font = QStringLiteral("宋体");
    f.size = 9;
    page.load({l}, {t}, {f});
}

// A screen of 4 pixels a millimetre: what the page reports of a pointer moved
// by so many pixels from where it grabbed a label, at a zoom (twips from the
// label's corner, the label not yet moved).
QPointF pointerOnLabel(QPointF grabMm, QPointF pixels, double zoom)
{
    // The grab point plus the pixels turned into millimetres at 4 pixels a millimetre, scaled down
    // by the zoom. For example, 40,8 pixels from 2,1 mm give 12,3 mm at zoom 1 and 7,2 mm at zoom
    // 2.
    const QPointF mm = grabMm + pixels / (4 * zoom);
    return QPointF(twipsOfMm(mm.x()), twipsOfMm(mm.y()));
}

Act drag(ElementKind kind, QPointF pixels, double zoom)
{
    // Every drag grabs its label 2 mm in and 1 mm down and moves element 0 of the chosen kind.
    // Only a Text moves the text; any other kind moves the field.
    return [=](PageElements& page) {
        const QPointF grabMm(2, 1);
        const QPointF grab = labelGrab(QPointF(twipsOfMm(grabMm.x()), twipsOfMm(grabMm.y())));
        const QPointF pointer = pointerOnLabel(grabMm, pixels, zoom);
        if (kind == ElementKind::Text)
            page.texts.change(0, [&](TextElement& e) { moveLabel(e, grab, pointer); });
        else
            page.fields.change(0, [&](FieldElement& e) { moveLabel(e, grab, pointer); });
        // A drag has no refusal: it always reports an empty optional.
        return std::optional<QString>();
    };
}

// The act works on a copy of element 0 and writes it back only when enterCell refuses nothing. A
// refused entry therefore leaves the page exactly as loaded, which is why those rows expect
// asLoaded and drawnAsLoaded.
template <class E, class Col>
Act enter(platform::RecordList<E> PageElements::*list, Col col, const QString& text)
{
    return [=](PageElements& page) {
        E e = *(page.*list).at(0);
        const std::optional<QString> refused = enterCell(e, col, text);
        if (!refused)
            (page.*list).replaceAt(0, e);
        return refused;
    };
}

// The act is applied to element 0 in place through change(), and it never reports a refusal.
template <class E>
Act on(platform::RecordList<E> PageElements::*list, std::function<void(E&)> act)
{
    return [=](PageElements& page) {
        (page.*list).change(0, act);
        return std::optional<QString>();
    };
}

// Three decimals are used here against the cells' two, so the drawing can show a value finer than
// its cell. For example, a start at 10.123 draws as "10.123" while its cell holds "10.12".
QString mm(double v)
{
    return QString::number(v, 'f', 3);
}

QString drawn(const LabelFont& f)
{
    return QStringLiteral("%1 %2%3").arg(f.family, mm(f.pointSize), f.bold ? QStringLiteral(" bold") : QString());
}

// The three elements as the grids show them and as the page draws them.
QStringList cells(const PageElements& page)
{
    const LineElement& l = *page.lines.at(0);
    const TextElement& t = *page.texts.at(0);
    const FieldElement& f = *page.fields.at(0);
    return {QStringList{l.x1, l.y1, l.x2, l.y2, l.w}.join('|'),
            QStringList{t.content, t.left, t.top, t.font, t.size, t.bold}.join('|'),
            QStringList{f.content, f.left, f.top, f.width, f.rows, f.font, f.size, f.bold}.join('|')};
}

QStringList drawing(const PageElements& page)
{
    const LineElement& l = *page.lines.at(0);
    const TextElement& t = *page.texts.at(0);
    const FieldElement& f = *page.fields.at(0);
    // The field's last part is either its width in millimetres or, while it sizes itself to its
    // caption, the words "sized to its caption".
    return {QStringLiteral("%1,%2 to %3,%4, %5 px").arg(mm(l.from.x()), mm(l.from.y()), mm(l.to.x()), mm(l.to.y())).arg(l.width),
            QStringLiteral("%1 at %2,%3 in %4").arg(t.caption, mm(t.at.x()), mm(t.at.y()), drawn(t.look)),
            QStringLiteral("%1 at %2,%3 in %4, %5").arg(f.caption, mm(f.at.x()), mm(f.at.y()), drawn(f.look),
                                                       f.sizesToCaption ? QStringLiteral("sized to its caption")
                                                                        : mm(f.widthMm) + QStringLiteral(" wide"))};
}

// Where the drawing and what its cells say part by more than a cell's two
// decimals keep.
QStringList disagreements(const PageElements& page)
{
    QStringList out;
    // Two values agree when they are within half a hundredth of a millimetre, the most a
    // two-decimal cell can round away. The 1e-9 allows for floating-point error. For example, a
    // drawn -10.004 against a cell of -10.00 differs by 0.004 and passes.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 0.005 + 1e-9; };
    const auto nearPoint = [&](QPointF a, QPointF b) { return near(a.x(), b.x()) && near(a.y(), b.y()); };
    LineElement l = *page.lines.at(0);
    // A copy with applyCells run on it is what the cells alone would draw. Comparing it with the
    // element finds a drawing that has moved away from its cells.
    const LineElement asCells = [&] { LineElement c = l; applyCells(c); return c; }();
    if (!nearPoint(l.from, asCells.from) || !nearPoint(l.to, asCells.to) || l.width != asCells.width)
        out << QStringLiteral("line");
    // This generic lambda serves both the text and the field. It returns the copy rebuilt from the
    // cells so the field's width can be checked against it afterwards.
    const auto label = [&](const auto& e, const QString& name) {
        auto c = e;
        applyCells(c);
        if (!nearPoint(e.at, c.at) || e.caption != c.caption || e.look.family != c.look.family
            || !near(e.look.pointSize, c.look.pointSize) || e.look.bold != c.look.bold)
            out << name;
        return c;
    };
    label(*page.texts.at(0), QStringLiteral("text"));
    const FieldElement& f = *page.fields.at(0);
    const FieldElement c = label(f, QStringLiteral("field"));
    // While the field sizes itself to its caption, its width does not come from its W cell, so the
    // width is compared only once it stops doing so.
    if (!f.sizesToCaption && !near(f.widthMm, c.widthMm))
        out << QStringLiteral("field's width");
    return out;
}

const QString kLine = QStringLiteral("10|10|50|10|1");
const QString kText = QStringLiteral("记账凭证|80|8|宋体|16|是");
const QString kField = QStringLiteral("凭证日期|20|30|40|1|宋体|9|否");
const QString kLineDrawn = QStringLiteral("10.000,10.000 to 50.000,10.000, 1 px");
const QString kTextDrawn = QStringLiteral("记账凭证 at 80.000,8.000 in 宋体 16.000 bold");
const QString kFieldDrawn = QStringLiteral("凭证日期 at 20.000,30.000 in 宋体 9.000, 40.000 wide");

} // namespace

// QTest data columns need a registered metatype, and Act is a std::function type.
Q_DECLARE_METATYPE(Act)

class TestDesignerActs : public QObject {
    Q_OBJECT
private slots:
    void acts_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("cells");   // line, text, field
        QTest::addColumn<QStringList>("drawing"); // line, text, field
        const QStringList asLoaded{kLine, kText, kField};
        const QStringList drawnAsLoaded{kLineDrawn, kTextDrawn, kFieldDrawn};

        // A cell typed and entered.
        QTest::newRow("a line's X1") << enter(&PageElements::lines, LineX1, "20") << ""
                                     << QStringList{"20|10|50|10|1", kText, kField}
                                     << QStringList{"20.000,10.000 to 50.000,10.000, 1 px", kTextDrawn, kFieldDrawn};
        // The cell keeps "2.5" as entered, but the pen width is rounded half to even, so 2.5 draws
        // as 2 pixels.
        QTest::newRow("线宽 rounded half to even") << enter(&PageElements::lines, LineW, "2.5") << ""
                                                  << QStringList{"10|10|50|10|2.5", kText, kField}
                                                  << QStringList{"10.000,10.000 to 50.000,10.000, 2 px", kTextDrawn, kFieldDrawn};
        // A width below 1 is refused with this message, and the page stays as loaded.
        QTest::newRow("线宽 below one") << enter(&PageElements::lines, LineW, "0.4") << "线宽不能小于1！" << asLoaded
                                      << drawnAsLoaded;
        QTest::newRow("a sign alone") << enter(&PageElements::lines, LineY2, "-") << "请输入有效的数字！" << asLoaded
                                      << drawnAsLoaded;
        QTest::newRow("a text's 内容") << enter(&PageElements::texts, TextContent, "No.") << ""
                                      << QStringList{kLine, "No.|80|8|宋体|16|是", kField}
                                      << QStringList{kLineDrawn, "No. at 80.000,8.000 in 宋体 16.000 bold", kFieldDrawn};
        // A negative top is accepted, so a text may stand above the page.
        QTest::newRow("a text's T above the page") << enter(&PageElements::texts, TextT, "-3.5") << ""
                                                   << QStringList{kLine, "记账凭证|80|-3.5|宋体|16|是", kField}
                                                   << QStringList{kLineDrawn, "记账凭证 at 80.000,-3.500 in 宋体 16.000 bold",
                                                                  kFieldDrawn};
        QTest::newRow("a field's W") << enter(&PageElements::fields, FieldW, "12.25") << ""
                                     << QStringList{kLine, kText, "凭证日期|20|30|12.25|1|宋体|9|否"}
                                     << QStringList{kLineDrawn, kTextDrawn,
                                                    "凭证日期 at 20.000,30.000 in 宋体 9.000, 12.250 wide"};
        // A negative width's refusal is the shared number-fault message for the column W.
        QTest::newRow("a field's W below zero") << enter(&PageElements::fields, FieldW, "-1")
                                                << shell::numberFaultMessage(shell::NumberFault::Negative, QStringLiteral("W"))
                                                << asLoaded << drawnAsLoaded;

        // A label dragged 40 pixels right and 8 down: 10 and 2 mm at zoom 1,
        // half that at zoom 2; the label moves by 1440 / 25.4 / 48.6 of it.
        QTest::newRow("a text dragged at zoom 1") << drag(ElementKind::Text, {40, 8}, 1) << ""
                                                  << QStringList{kLine, "记账凭证|91.67|10.33|宋体|16|是", kField}
                                                  << QStringList{kLineDrawn, "记账凭证 at 91.665,10.333 in 宋体 16.000 bold",
                                                                 kFieldDrawn};
        QTest::newRow("a text dragged at zoom 2") << drag(ElementKind::Text, {40, 8}, 2) << ""
                                                  << QStringList{kLine, "记账凭证|85.83|9.17|宋体|16|是", kField}
                                                  << QStringList{kLineDrawn, "记账凭证 at 85.833,9.167 in 宋体 16.000 bold",
                                                                 kFieldDrawn};
        // Pixels -40,0 at zoom 2 are -5 mm, scaled to -5.833 mm, so L goes from 20 to 14.167. The
        // untouched T is also rewritten, now with two decimals, as "30.00".
        QTest::newRow("a field dragged at zoom 2") << drag(ElementKind::Field, {-40, 0}, 2) << ""
                                                   << QStringList{kLine, kText, "凭证日期|14.17|30.00|40|1|宋体|9|否"}
                                                   << QStringList{kLineDrawn, kTextDrawn,
                                                                  "凭证日期 at 14.167,30.000 in 宋体 9.000, 40.000 wide"};

        // A line end dragged by its handle.
        QTest::newRow("the end moved") << on<LineElement>(&PageElements::lines, [](LineElement& e) { moveLineEnd(e, 1, {15, 2.5}); })
                                       << "" << QStringList{"10.00|10.00|65.00|12.50|1", kText, kField}
                                       << QStringList{"10.000,10.000 to 65.000,12.500, 1 px", kTextDrawn, kFieldDrawn};
        // End 1 is the line's end: the row above adds 15,2.5 to 50,10, giving 65,12.5, and all
        // four point cells are rewritten with two decimals. Here end 0, the start, moves by
        // 0.123,-20.004 to 10.123,-10.004. The drawing keeps those values while the cells hold
        // 10.12 and -10.00, within the tolerance that disagreements allows.
        QTest::newRow("the start moved a fraction")
            << on<LineElement>(&PageElements::lines, [](LineElement& e) { moveLineEnd(e, 0, {0.123, -20.004}); }) << ""
            << QStringList{"10.12|-10.00|50.00|10.00|1", kText, kField}
            << QStringList{"10.123,-10.004 to 50.000,10.000, 1 px", kTextDrawn, kFieldDrawn};

        // A font chosen; a field fitted to its caption, here 0.35 mm a
        // character per point.
        const CaptionWidth fitted = [](const QString& caption, const LabelFont& f) {
            return caption.size() * f.pointSize * 0.35;
        };
        // The size 12.5 is kept as entered, and with bold off the cell reads 否 and the drawing
        // loses " bold".
        QTest::newRow("a text's font")
            << on<TextElement>(&PageElements::texts, [](TextElement& e) { setLabelFont(e, {"黑体", 12.5, false}); }) << ""
            << QStringList{kLine, "记账凭证|80|8|黑体|12.5|否", kField}
            << QStringList{kLineDrawn, "记账凭证 at 80.000,8.000 in 黑体 12.500", kFieldDrawn};
        // With a fitting measure passed in, the field is refitted to its caption in the new font:
        // 4 characters × 12 points × 0.35 = 16.8 mm, shown as "16.80".
        QTest::newRow("a field's font")
            << on<FieldElement>(&PageElements::fields, [fitted](FieldElement& e) { setLabelFont(e, {"黑体", 12, true}, fitted); })
            << "" << QStringList{kLine, kText, "凭证日期|20|30|16.80|1|黑体|12|是"}
            << QStringList{kLineDrawn, kTextDrawn, "凭证日期 at 20.000,30.000 in 黑体 12.000 bold, 16.800 wide"};

        // A field name picked; a text typed in place.
        QTest::newRow("a field name")
            << on<FieldElement>(&PageElements::fields, [](FieldElement& e) { pickFieldName(e, "合计(大写)"); }) << ""
            << QStringList{kLine, kText, "合计(大写)|20|30|40|1|宋体|9|否"}
            << QStringList{kLineDrawn, kTextDrawn, "合计(大写) at 20.000,30.000 in 宋体 9.000, 40.000 wide"};
        // Typing in place replaces the text's content, and its position and font stay as loaded.
        QTest::newRow("typed in place") << on<TextElement>(&PageElements::texts, [](TextElement& e) { typeInPlace(e, "No"); })
                                        << "" << QStringList{kLine, "No|80|8|宋体|16|是", kField}
                                        << QStringList{kLineDrawn, "No at 80.000,8.000 in 宋体 16.000 bold", kFieldDrawn};
    }
    void acts()
    {
        QFETCH(Act, act);
        QFETCH(QString, refusal);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, drawing);
        // Each row starts from a freshly loaded page, so no act sees another row's changes.
        PageElements page;
        load(page);
        // An accepted act returns an empty optional, which value_or turns into "" to match the
        // rows that expect no refusal.
        QCOMPARE(act(page).value_or(QString()), refusal);
        QCOMPARE(::cells(page), cells);
        QCOMPARE(::drawing(page), drawing);
        // Whatever the act did, refused or not, the drawing must still agree with its cells.
        QCOMPARE(disagreements(page), QStringList());
    }

    // A new field sizes itself to its caption, a picked name's too, until a
    // width is entered or a font fits it.
    void aNewFieldSizesToItsCaptionUntilAWidthIsSet()
    {
        FieldElement e = fieldTemplate();
        pickFieldName(e, QStringLiteral("摘要"));
        QVERIFY(e.sizesToCaption);
        QCOMPARE(e.width, QStringLiteral("10.05"));
        // enterCell returns no refusal for an accepted value. Entering any cell, here 行, ends the
        // sizing to the caption, and the width the field had (10.05) stays as its width.
        QVERIFY(!enterCell(e, FieldRows, QStringLiteral("2")));
        QVERIFY(!e.sizesToCaption);
        QCOMPARE(e.widthMm, 10.05);
    }

    // The element chosen is held by its key: a click marks a label, a press
    // does not, the page click takes every mark off and keeps the choice; an
    // editor writes into the element it was opened on.
    void theChosenElementFollowsItsKey()
    {
        PageElements page;
        load(page);
        // A second, unmarked text with a fresh serial is added, so the page has texts at rows 0
        // and 1.
        TextElement second = textTemplate();
        second.marked = false;
        second.serial = page.nextSerial();
        page.texts.append(second);
        ChosenElements chosen(page);
        // At first nothing is chosen: the index is -1 and there is no chosen line.
        QCOMPARE(chosen.index(ElementKind::Text), -1);
        QVERIFY(!chosen.line());

        // The click chooses and marks text 1. The press then chooses text 0 without marking it, so
        // text 0 ends up chosen while the mark stays on text 1.
        chosen.click(ElementKind::Text, 1);
        chosen.press(ElementKind::Text, 0);
        QCOMPARE(chosen.index(ElementKind::Text), 0);
        QVERIFY(!page.texts.at(0)->marked);
        QVERIFY(page.texts.at(1)->marked);
        // Choosing a line does not touch the text choice, because each kind keeps its own.
        chosen.click(ElementKind::Line, 0);
        QCOMPARE(chosen.line(), page.lines.at(0));
        QCOMPARE(chosen.index(ElementKind::Text), 0); // one choice per kind

        // The editor stays bound to text 0, where it was opened, even after a click chooses text
        // 1.
        chosen.openEditor(ElementKind::Text);
        chosen.click(ElementKind::Text, 1);
        QCOMPARE(chosen.editorIndex(ElementKind::Text), 0);
        // After row 0 is removed, the chosen text, which was at row 1, is now found at row 0. The
        // editor's element is gone, so its index is -1.
        page.texts.removeAt(0); // keys, not rows: both move up with their elements
        QCOMPARE(chosen.index(ElementKind::Text), 0);
        QCOMPARE(chosen.editorIndex(ElementKind::Text), -1);

        // clearMarks takes the mark off every element but keeps the field chosen. A reload issues
        // new keys, after which nothing is chosen.
        chosen.click(ElementKind::Field, 0);
        chosen.clearMarks();
        QVERIFY(!page.texts.at(0)->marked && !page.fields.at(0)->marked);
        QCOMPARE(chosen.index(ElementKind::Field), 0);
        page.load({}, {}, {}); // a reload: new keys, nothing chosen
        QCOMPARE(chosen.index(ElementKind::Field), -1);
    }
};

QTEST_MAIN(TestDesignerActs)
#include "tst_designer_acts.moc"
