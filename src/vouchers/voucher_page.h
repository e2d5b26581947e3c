#pragma once
// The voucher page on screen: a viewport (Picture3) in which the page
// (Picture4) lies at its size in millimetres, centred where it fits and
// scrolled by two bars of the viewport's own where it does not, with the
// origin mark and the millimetre grid drawn beneath the elements. The scene
// is in millimetres from the page's corner; one transform (the screen's
// pixels per mm times the zoom, then the page's place in the viewport) takes
// it to the screen, so a scroll moves no item. The elements are views of the
// page's element lists: an item per element, in list order. A change repaints
// only the rectangles it touches, and the scene's index finds the items
// there (and the one under the mouse), however many the page holds. The
// items hang in small layers in the order they are made, so that the scene's
// pass over changed items after each change looks into the layer that
// changed rather than at every item; they stack as made.

#include "vouchers/page_element_rules.h"

#include <QGraphicsItem>
#include <QGlyphRun>
#include <QGraphicsView>
#include <QHash>
#include <QTextLayout>

#include <functional>
#include <memory>
#include <vector>

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QMouseEvent;
class QGraphicsScene;
class QScrollBar;

namespace vouchers {

class PageLabelItem;
class PageLineItem;

// A caption shaped in a font at the screen's resolution: its size and the
// ink of its glyphs in mm, and the glyphs as placed on its line, which a
// paint draws. Shared by every label that shows that caption in that font.
struct ShapedCaption {
    QSizeF natural;
    QRectF ink; // from the label's corner, a pixel more all round
    QList<QGlyphRun> runs;
    // The resolution the runs were shaped at; 0: no runs (a tab or line
    // break, drawn as drawText draws it).
    int dpi = 0;
};

// The captions a page's labels show, each shaped once for as long as a
// label shows it (field names recur on a page).
class CaptionShapes {
public:
    std::shared_ptr<const ShapedCaption> shape(const QString& caption, const LabelFont& look, const QFont& font,
                                               double pixelsPerMm);
    // The font of a look, made once per look (labels of a page share a few).
    QFont font(const LabelFont& look);

private:
    struct Key {
        QString caption;
        LabelFont look;
        double pixelsPerMm;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.caption, k.look.family, k.look.pointSize, k.look.bold, k.pixelsPerMm);
        }
    };
    QHash<Key, std::weak_ptr<const ShapedCaption>> m_shapes;
    struct Look {
        LabelFont look;
        bool operator==(const Look&) const = default;
        friend size_t qHash(const Look& k, size_t seed = 0)
        {
            return qHashMulti(seed, k.look.family, k.look.pointSize, k.look.bold);
        }
    };
    QHash<Look, QFont> m_fonts;
    qsizetype m_pruneAt = 64;
};

// What the page's drawing layer holds, in mm of the page.
struct PageDrawing {
    QString originMark;            // " 0,0" at the page's top-left corner
    QList<double> horizontalLines; // their y
    QList<double> verticalLines;   // their x
};

class PageView : public QGraphicsView {
public:
    explicit PageView(QWidget* parent = nullptr);
    ~PageView() override;

    // The lists the page shows; every change to them shows on the page.
    void setElements(PageElements* elements);

    // The page's size and the grid, as the page-size frame gives them; a
    // relayout applies them.
    void setPageSize(double height, double width);
    void setGrid(bool shown, double horizontalSpacing, double verticalSpacing);
    // Centres the page or lets the bars scroll it (back to 0), and draws the
    // origin mark and grid again.
    void relayout();
    // Runs on every resize of the viewport (the window relays the page out).
    std::function<void()> resized;
    // Runs whenever the page moves in the viewport (a scroll, a relayout).
    std::function<void()> pageMoved;

    double pixelsPerMm() const;
    // The width a caption takes in a font, mm.
    double fittedWidthMm(const QString& caption, const LabelFont& font) const;
    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    // The viewport's inner size and a bar's thickness, in mm.
    QSizeF viewportMm() const;
    double barThicknessMm() const;

    QScrollBar* HScroll1 = nullptr;
    QScrollBar* VScroll1 = nullptr;

    // The page's top-left corner in the viewport, mm.
    QPointF pagePosition() const;
    QSizeF pageSize() const { return m_pageSize; }
    // As drawn: no grid line closer than one device pixel to the last.
    PageDrawing drawing() const;

    // The items the page shows for element i of each kind.
    QGraphicsLineItem* lineItem(int i) const;
    PageLabelItem* textItem(int i) const;
    PageLabelItem* fieldItem(int i) const;

    // The two handles of the selected line's ends (Picture5(0), (1)): 1.5 mm
    // squares centred on a point.
    QGraphicsRectItem* handle(int i) const { return m_handles[i]; }
    void placeHandle(int i, const QPointF& centre);
    void hideHandles();

    // The mouse on the page, as the window handles it. A press on a label
    // or handle captures the pointer: its moves and release go to it until
    // the release. Positions are mm from the item's own corner.
    enum class Target { None, Text, Field, Handle };
    struct Hit {
        Target target = Target::None;
        int index = 0; // from 1 for elements; 0 or 1 for the handles
    };
    std::function<void(Hit, QPointF, Qt::MouseButton)> pressed;
    std::function<void(Hit, QPointF)> moved;
    std::function<void(Hit)> released;
    std::function<void(Hit)> doubleClicked;
    std::function<void()> pageClicked; // on the page, a line or the drawing
    Hit hitAt(const QPoint& viewportPos) const;
    // The point of an item, in mm from its corner, under a viewport position.
    QPointF pointIn(Hit hit, const QPoint& viewportPos) const;
    QGraphicsItem* itemOf(Hit hit) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    void placeBars();
    void movePage(double x, double y);
    // Grid lines within [from, to] of the page, in mm, one device pixel
    // apart at least.
    QList<double> gridLines(double spacing, double extent, double from, double to) const;
    void applyTransform();
    template <class T, class Item>
    void follow(platform::RecordList<T>& list, std::vector<Item*>& items, Target target,
                Item* (PageView::*make)(const T&), void (PageView::*update)(Item*, const T&));
    // An element's item into the top layer (a new layer when it is full),
    // and out of its layer (the layer goes when it empties).
    void place(QGraphicsItem* item);
    void drop(QGraphicsItem* item);
    void freshIndex();
    void fitIndex();
    PageLineItem* makeLine(const LineElement& e);
    void updateLine(PageLineItem* item, const LineElement& e);
    PageLabelItem* makeText(const TextElement& e);
    void updateText(PageLabelItem* item, const TextElement& e);
    PageLabelItem* makeField(const FieldElement& e);
    void updateField(PageLabelItem* item, const FieldElement& e);

    QGraphicsScene* m_scene = nullptr;
    QPointF m_pagePos; // the page's corner in the viewport, mm
    PageElements* m_elements = nullptr;
    std::vector<QGraphicsItem*> m_layers; // in stacking order
    std::vector<PageLineItem*> m_lines;
    std::vector<PageLabelItem*> m_texts;
    std::vector<PageLabelItem*> m_fields;
    QGraphicsRectItem* m_handles[2] = {nullptr, nullptr};
    CaptionShapes m_shapes;
    // The screen's pixels per mm new labels are shaped at: looked up once
    // per change of a list, not per label (the screen's look-up is dear).
    double m_madePx = 0;
    Hit m_grab;
    QSizeF m_pageSize;
    bool m_gridShown = true;
    double m_hSpacing = 5;
    double m_vSpacing = 10;
    double m_zoom = 1;
};

// A line on the page. Its bounds and shape are kept as set: the stock item
// strokes its path to find them at every look (each paint looks at every
// item near what it repaints), which a dense page pays per line near a
// dragged label.
class PageLineItem : public QGraphicsLineItem {
public:
    using QGraphicsLineItem::QGraphicsLineItem;
    void setLook(const QLineF& line, const QPen& pen);
    QRectF boundingRect() const override { return m_bounds; }
    QPainterPath shape() const override { return m_shape; }

private:
    QRectF m_bounds;
    QPainterPath m_shape;
    bool m_set = false;
};

// A label on the page: its caption in its font, sized to the caption or a
// fixed width and as high as the caption; its caption shaped again only
// when its text or font changes (a ShapedCaption: its width, its ink and
// the glyphs each paint draws).
// It takes the mouse within its own rectangle; its bounds take in the ink of
// glyphs that stand out of it too, so a move leaves nothing behind.
class PageLabelItem : public QGraphicsItem {
public:
    // Shapes its captions through its page's shapes.
    PageLabelItem(double pixelsPerMm, const QColor& text, const QColor& back, CaptionShapes& shapes,
                  QGraphicsItem* parent = nullptr);

    void setLook(const QString& caption, const LabelFont& font, double fixedWidthMm); // < 0: sized to the caption
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }
    QString caption() const { return m_caption; }
    QFont font() const { return m_font; }
    QSizeF sizeMm() const { return m_size; }
    QRectF rect() const { return QRectF(QPointF(0, 0), m_size); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void drawOnDevice(QPainter* painter, const QRectF& px) const;

    double m_pxPerMm;
    QColor m_text;
    QColor m_back;
    CaptionShapes& m_shapes;
    QString m_caption;
    QFont m_font;
    LabelFont m_look;
    double m_fixedWidth = -1;
    QSizeF m_size;
    QRectF m_bounds;
    bool m_marked = false;
    // The caption shaped once per caption or font: none until it has one.
    std::shared_ptr<const ShapedCaption> m_shape;
    // Laid out again only for a device that resolves the font otherwise.
    mutable std::unique_ptr<QTextLayout> m_deviceLayout;
    mutable int m_deviceLayoutDpi = 0;
};

// The font a label is drawn in (a missing family falls back on screen).
QFont labelFont(const LabelFont& look);

} // namespace vouchers
