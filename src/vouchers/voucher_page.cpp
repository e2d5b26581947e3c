#include "vouchers/voucher_page.h"

#include "vouchers/voucher_format_rules.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace vouchers {

namespace {

// The bars keep the thickness they have at design: 315 twips.
constexpr int kBarPixels = 21;
// A handle is 85 twips square.
constexpr double kHandleMm = 1.5;

// What a text or field item is, for the mouse: its kind and its place in
// its list (from 0), kept as the list changes.
constexpr int kTargetKey = 0;
constexpr int kIndexKey = 1;

// Elements per layer: the scene's pass over changed items looks at each
// layer and into the one that changed; a paint culls the items of each layer
// it meets.
constexpr int kLayerItems = 8;

// A layer of element items: no contents of its own.
class ElementLayer : public QGraphicsItem {
public:
    ElementLayer() { setFlag(ItemHasNoContents); }
    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}
};

QFont originFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(9);
    return f;
}

} // namespace

QFont labelFont(const LabelFont& look)
{
    QFont f(look.family);
    f.setPointSizeF(look.pointSize > 0 ? look.pointSize : 9);
    f.setBold(look.bold);
    return f;
}

// ---------------------------------------------------------------------------

PageLabelItem::PageLabelItem(double pixelsPerMm, const QColor& text, const QColor& back, CaptionShapes& shapes,
                             QGraphicsItem* parent)
    : QGraphicsItem(parent), m_pxPerMm(pixelsPerMm), m_text(text), m_back(back), m_shapes(shapes)
{
}

namespace {

// The resolution a font without a device is measured at: the primary
// screen's, as the font itself resolves it.
int fontDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

// A caption as a single-line drawText reads it: a line break as a space.
QString drawnText(QString caption)
{
    for (QChar& c : caption)
        if (c == u'\r' || c == u'\n')
            c = u' ';
    return caption;
}

// A caption on one line as a single-line drawText in a rect lays it out.
std::unique_ptr<QTextLayout> singleLine(const QString& caption, const QFont& font, Qt::LayoutDirection direction)
{
    auto layout = std::make_unique<QTextLayout>(drawnText(caption), font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

std::shared_ptr<const ShapedCaption> shapeCaption(const QString& caption, const QFont& font, double pixelsPerMm)
{
    // The caption is shaped once: its one line gives its width and the ink
    // of its glyphs (a fallback font's too, on the line's baseline), and its
    // glyphs as placed are what each paint draws.
    auto shaped = std::make_shared<ShapedCaption>();
    const QFontMetricsF fm(font);
    const double px = pixelsPerMm;
    QRectF ink;
    // A tab and a line break lie on the line as drawText lays them out, a
    // line break as a space: measured by the font's metrics, as it is drawn.
    const bool plain = !caption.contains(u'\t') && !caption.contains(u'\r') && !caption.contains(u'\n');
    if (!caption.isEmpty() && plain) {
        const auto layout = singleLine(caption, font, Qt::LeftToRight);
        const QTextLine line = layout->lineAt(0);
        shaped->natural = QSizeF(line.horizontalAdvance() / px, fm.height() / px);
        shaped->runs = line.glyphRuns();
        shaped->dpi = fontDpi();
        for (const QGlyphRun& run : std::as_const(shaped->runs)) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> at = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < at.size(); ++i) {
                const QRectF glyph = raw.boundingRect(glyphs.at(i));
                if (!glyph.isEmpty())
                    ink |= glyph.translated(at.at(i));
            }
        }
    } else {
        shaped->natural = QSizeF(fm.horizontalAdvance(caption) / px, fm.height() / px);
        // Laid out as drawn, which the font's own measure of the raw text is
        // not (a line break as a space, a tab at its stop); a font's height
        // more all round for glyphs standing out of the line.
        const double margin = fm.height();
        ink = fm.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                              drawnText(caption))
                  .adjusted(-margin, -margin, margin, margin);
    }
    // A pixel more all round for rounding.
    shaped->ink = caption.isEmpty() || ink.isEmpty()
                      ? QRectF()
                      : QRectF(ink.topLeft() / px, ink.size() / px).adjusted(-1 / px, -1 / px, 1 / px, 1 / px);
    return shaped;
}

} // namespace

void PageLabelItem::setLook(const QString& caption, const LabelFont& font, double fixedWidthMm)
{
    if (m_shape && caption == m_caption && font == m_look && fixedWidthMm == m_fixedWidth)
        return;
    prepareGeometryChange();
    const bool remeasure = !m_shape || caption != m_caption || !(font == m_look);
    m_caption = caption;
    m_fixedWidth = fixedWidthMm;
    if (!(font == m_look) || !m_shape) {
        m_look = font;
        m_font = m_shapes.font(font);
    }
    if (remeasure) {
        m_shape = m_shapes.shape(m_caption, m_look, m_font, m_pxPerMm);
        m_deviceLayout.reset();
    }
    m_size = m_shape->natural;
    if (m_fixedWidth >= 0)
        m_size.setWidth(m_fixedWidth);
    // The bounds take in the ink that stands out of the label (within the
    // clip a fixed width draws in), so that a move repaints where it was.
    QRectF ink = m_shape->ink;
    if (m_fixedWidth >= 0)
        ink &= QRectF(0, -m_size.height(), m_size.width(), 3 * m_size.height());
    m_bounds = ink.isEmpty() ? rect() : rect().united(ink);
    update();
}

std::shared_ptr<const ShapedCaption> CaptionShapes::shape(const QString& caption, const LabelFont& look, const QFont& font,
                                                          double pixelsPerMm)
{
    std::weak_ptr<const ShapedCaption>& held = m_shapes[Key{caption, look, pixelsPerMm}];
    if (auto shaped = held.lock())
        return shaped;
    auto shaped = shapeCaption(caption, font, pixelsPerMm);
    held = shaped;
    // Captions no label shows any more go from time to time.
    if (m_shapes.size() >= m_pruneAt) {
        m_shapes.removeIf([](const auto& entry) { return entry.value().expired(); });
        m_pruneAt = std::max<qsizetype>(64, 2 * m_shapes.size());
    }
    return shaped;
}

QFont CaptionShapes::font(const LabelFont& look)
{
    auto it = m_fonts.constFind(Look{look});
    if (it == m_fonts.cend())
        it = m_fonts.insert(Look{look}, labelFont(look));
    return *it;
}

void PageLabelItem::setMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

QRectF PageLabelItem::boundingRect() const
{
    return m_bounds;
}

QPainterPath PageLabelItem::shape() const
{
    QPainterPath path;
    path.addRect(rect());
    return path;
}

void PageLabelItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->fillRect(rect(), m_back);
    painter->save();
    painter->scale(1 / m_pxPerMm, 1 / m_pxPerMm);
    painter->setPen(m_text);
    const QRectF px(0, 0, m_size.width() * m_pxPerMm, m_size.height() * m_pxPerMm);
    // A label of a fixed width is that wide: a caption wider than a field is
    // cut at its right edge. Not at its bottom: a fallback font's glyphs
    // (Chinese in a Latin font) may stand taller than the font's own height.
    const bool clipped = m_fixedWidth >= 0;
    if (clipped) {
        painter->save();
        painter->setClipRect(QRectF(px.left(), px.top() - px.height(), px.width(), 3 * px.height()), Qt::IntersectClip);
    }
    if (m_shape->dpi > 0 && m_shape->dpi == painter->device()->logicalDpiY()
        && painter->layoutDirection() == Qt::LeftToRight) {
        for (const QGlyphRun& run : std::as_const(m_shape->runs))
            painter->drawGlyphRun(px.topLeft(), run);
    } else if (!m_caption.isEmpty()) {
        drawOnDevice(painter, px);
    }
    if (clipped)
        painter->restore();
    if (m_marked) {
        QPen pen(m_text, 1);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(px.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

void PageLabelItem::drawOnDevice(QPainter* painter, const QRectF& px) const
{
    painter->setFont(m_font);
    if (m_caption.contains(u'\t')) { // its tab stops as drawText sets them
        painter->drawText(px, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, m_caption);
        return;
    }
    // The font as the device resolves it (another resolution, another
    // direction), laid out once for it.
    const int dpi = painter->device()->logicalDpiY();
    if (!m_deviceLayout || m_deviceLayoutDpi != dpi || m_deviceLayout->textOption().textDirection() != painter->layoutDirection()) {
        m_deviceLayout = singleLine(m_caption, painter->font(), painter->layoutDirection());
        m_deviceLayoutDpi = dpi;
    }
    if (m_deviceLayout->lineCount() > 0)
        m_deviceLayout->lineAt(0).draw(painter, px.topLeft());
}

// ---------------------------------------------------------------------------

void PageLineItem::setLook(const QLineF& line, const QPen& pen)
{
    if (m_set && line == this->line() && pen == this->pen())
        return;
    // Each change looks at the bounds kept, those of what was drawn.
    setPen(pen);
    setLine(line);
    m_shape = QGraphicsLineItem::shape();
    m_bounds = QGraphicsLineItem::boundingRect();
    m_set = true;
}

// ---------------------------------------------------------------------------

PageView::PageView(QWidget* parent) : QGraphicsView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // A change repaints the rectangles it touches, the background beneath
    // them included.
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setBackgroundRole(QPalette::Dark);
    // A press on the page takes no focus: a grid's open cell editor stays
    // open (and follows a drag) until the next grid or page click.
    setFocusPolicy(Qt::NoFocus);

    // The items lie in an index over the page (relayout sets its size), so
    // that a paint and a press look at the items where they are, not at all.
    m_scene = new QGraphicsScene(this);
    m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    setScene(m_scene);

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setEnabled(false);
        bar->setRange(0, 0);
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int v) { movePage(-v, m_pagePos.y()); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int v) { movePage(m_pagePos.x(), -v); });
    for (int i = 0; i < 2; ++i) {
        m_handles[i] = new QGraphicsRectItem(QRectF(0, 0, kHandleMm, kHandleMm));
        m_scene->addItem(m_handles[i]);
        m_handles[i]->setBrush(QColor(0, 0, 128));
        m_handles[i]->setPen(Qt::NoPen);
        m_handles[i]->setZValue(1);
        m_handles[i]->hide();
    }
    applyTransform();
}

PageView::~PageView() = default;

void PageView::placeHandle(int i, const QPointF& centre)
{
    m_handles[i]->setPos(centre - QPointF(kHandleMm / 2, kHandleMm / 2));
    m_handles[i]->show();
}

void PageView::hideHandles()
{
    m_handles[0]->hide();
    m_handles[1]->hide();
}

QGraphicsItem* PageView::itemOf(Hit hit) const
{
    switch (hit.target) {
    case Target::Text: return textItem(hit.index - 1);
    case Target::Field: return fieldItem(hit.index - 1);
    case Target::Handle: return hit.index == 0 || hit.index == 1 ? m_handles[hit.index] : nullptr;
    case Target::None: break;
    }
    return nullptr;
}

PageView::Hit PageView::hitAt(const QPoint& viewportPos) const
{
    for (QGraphicsItem* item : items(viewportPos)) {
        if (!item->isVisible())
            continue;
        for (int i = 0; i < 2; ++i)
            if (item == m_handles[i])
                return {Target::Handle, i};
        const QVariant target = item->data(kTargetKey);
        if (target.isValid())
            return {Target(target.toInt()), item->data(kIndexKey).toInt() + 1};
    }
    return {};
}

QPointF PageView::pointIn(Hit hit, const QPoint& viewportPos) const
{
    QGraphicsItem* item = itemOf(hit);
    return item ? item->mapFromScene(mapToScene(viewportPos)) : QPointF();
}

void PageView::mousePressEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.target == Target::None) {
        m_grab = {};
        if (event->button() == Qt::LeftButton && m_pageSize.isValid()
            && QRectF(QPointF(0, 0), m_pageSize).contains(mapToScene(event->position().toPoint())) && pageClicked)
            pageClicked();
        return;
    }
    m_grab = hit;
    if (pressed)
        pressed(hit, pointIn(hit, event->position().toPoint()), event->button());
}

void PageView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_grab.target != Target::None && moved)
        moved(m_grab, pointIn(m_grab, event->position().toPoint()));
}

void PageView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_grab.target == Target::None)
        return;
    const Hit grab = m_grab;
    m_grab = {};
    if (released)
        released(grab);
}

void PageView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.target == Target::None)
        return;
    m_grab = hit;
    if (doubleClicked)
        doubleClicked(hit);
}

double PageView::pixelsPerMm() const
{
    return logicalDpiX() / 25.4;
}

double PageView::fittedWidthMm(const QString& caption, const LabelFont& font) const
{
    return QFontMetricsF(labelFont(font)).horizontalAdvance(caption) / pixelsPerMm();
}

void PageView::setZoom(double zoom)
{
    m_zoom = zoom > 0 ? zoom : 1;
    applyTransform();
}

void PageView::applyTransform()
{
    // The view shows its scene rect from the viewport's corner: the page's
    // place is in the transform, exactly (not in whole pixels, as a scroll
    // of the view would have it), and the scene rect starts where the
    // viewport does.
    const double s = pixelsPerMm() * m_zoom;
    setSceneRect(QRectF(-m_pagePos, viewportMm()));
    setTransform(QTransform(s, 0, 0, s, m_pagePos.x() * s, m_pagePos.y() * s));
}

QSizeF PageView::viewportMm() const
{
    const double s = pixelsPerMm() * m_zoom;
    return QSizeF(viewport()->width() / s, viewport()->height() / s);
}

double PageView::barThicknessMm() const
{
    return kBarPixels / (pixelsPerMm() * m_zoom);
}

QPointF PageView::pagePosition() const
{
    return m_pagePos;
}

void PageView::setElements(PageElements* elements)
{
    m_elements = elements;
    follow(elements->lines, m_lines, Target::None, &PageView::makeLine, &PageView::updateLine);
    follow(elements->texts, m_texts, Target::Text, &PageView::makeText, &PageView::updateText);
    follow(elements->fields, m_fields, Target::Field, &PageView::makeField, &PageView::updateField);
}

template <class T, class Item>
void PageView::follow(platform::RecordList<T>& list, std::vector<Item*>& items, Target target,
                      Item* (PageView::*make)(const T&), void (PageView::*update)(Item*, const T&))
{
    // Each item a press can take knows its kind and place from `from` on.
    const auto number = [&items, target](size_t from) {
        if (target == Target::None)
            return;
        for (size_t i = from; i < items.size(); ++i) {
            items[i]->setData(kTargetKey, int(target));
            items[i]->setData(kIndexKey, int(i));
        }
    };
    // A reset updates the items there are and adds or drops only the
    // difference, the last first: a reload of the same format makes no item.
    auto rebuild = [this, &list, &items, make, update, number] {
        m_madePx = pixelsPerMm();
        const size_t n = size_t(list.count());
        while (items.size() > n) {
            drop(items.back());
            items.pop_back();
        }
        for (size_t i = 0; i < items.size(); ++i)
            (this->*update)(items[i], *list.at(int(i)));
        const size_t kept = items.size();
        items.reserve(n);
        for (size_t i = items.size(); i < n; ++i)
            items.push_back((this->*make)(*list.at(int(i))));
        number(kept);
        fitIndex();
    };
    rebuild();
    connect(&list, &platform::RecordListBase::reset, this, rebuild);
    connect(&list, &platform::RecordListBase::inserted, this, [this, &list, &items, make, number](int i) {
        m_madePx = pixelsPerMm();
        items.insert(items.begin() + i, (this->*make)(*list.at(i)));
        number(size_t(i));
    });
    connect(&list, &platform::RecordListBase::removed, this, [this, &items, number](int i) {
        drop(items[size_t(i)]);
        items.erase(items.begin() + i);
        number(size_t(i));
    });
    connect(&list, &platform::RecordListBase::changed, this, [this, &list, &items, update](int i) {
        (this->*update)(items[size_t(i)], *list.at(i));
    });
}

void PageView::place(QGraphicsItem* item)
{
    // Made last, stacked on top: into the top layer.
    if (m_layers.empty() || m_layers.back()->childItems().size() >= kLayerItems) {
        m_layers.push_back(new ElementLayer);
        m_scene->addItem(m_layers.back());
    }
    item->setParentItem(m_layers.back());
}

void PageView::drop(QGraphicsItem* item)
{
    QGraphicsItem* layer = item->parentItem();
    delete item;
    if (layer && layer->childItems().isEmpty()) {
        m_layers.erase(std::find(m_layers.begin(), m_layers.end(), layer));
        delete layer;
        if (m_layers.empty())
            freshIndex();
    }
}

void PageView::freshIndex()
{
    // A page left without elements starts a fresh index: the old one would
    // pick each item taken out of it from all it holds when the next item
    // comes, which an emptied page of thousands pays for at its next load.
    // Only the handles are indexed anew.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
}

void PageView::fitIndex()
{
    // The scene fixes its index's depth at the index's first build, by what
    // it holds then: on a page shown or emptied before its load, the handles
    // alone, whose few leaves a load of thousands would crowd. So each load
    // sets it: a leaf per item, as a first build would have it, but no leaf
    // smaller than the items' mean extent (finer leaves find no fewer items
    // about a point and file each item in more of them). A change of depth
    // indexes every item again: an element added or removed keeps it.
    double width = 0;
    double height = 0;
    const auto extent = [&width, &height](const auto& items) {
        for (const QGraphicsItem* item : items) {
            const QRectF r = item->boundingRect();
            width += r.width();
            height += r.height();
        }
    };
    extent(m_lines);
    extent(m_texts);
    extent(m_fields);
    const size_t n = m_lines.size() + m_texts.size() + m_fields.size();
    constexpr int kLeastDepth = 5; // the scene's own least
    int depth = kLeastDepth;
    if (n > 0) {
        const QRectF page = m_scene->sceneRect();
        const double leaf = (width / double(n)) * (height / double(n));
        double leaves = double(n);
        if (leaf > 0)
            leaves = std::min(leaves, page.width() * page.height() / leaf);
        depth = std::clamp(int(std::ceil(std::log2(leaves))), kLeastDepth, 20);
    }
    if (m_scene->bspTreeDepth() != depth)
        m_scene->setBspTreeDepth(depth);
}

PageLineItem* PageView::makeLine(const LineElement& e)
{
    auto* item = new PageLineItem;
    updateLine(item, e);
    place(item);
    return item;
}

void PageView::updateLine(PageLineItem* item, const LineElement& e)
{
    QPen pen(palette().color(QPalette::WindowText), std::max(1, e.width));
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    item->setLook(QLineF(e.from, e.to), pen);
    item->setVisible(e.drawn);
}

PageLabelItem* PageView::makeText(const TextElement& e)
{
    auto* item = new PageLabelItem(m_madePx, palette().color(QPalette::WindowText), palette().color(QPalette::Base),
                                   m_shapes);
    updateText(item, e);
    place(item);
    return item;
}

void PageView::updateText(PageLabelItem* item, const TextElement& e)
{
    item->setLook(e.caption, e.look, -1);
    item->setPos(e.at);
    item->setMarked(e.marked);
}

PageLabelItem* PageView::makeField(const FieldElement& e)
{
    auto* item = new PageLabelItem(m_madePx, QColor(0, 0, 255), QColor(210, 234, 236), m_shapes);
    updateField(item, e);
    place(item);
    return item;
}

void PageView::updateField(PageLabelItem* item, const FieldElement& e)
{
    item->setLook(e.caption, e.look, e.sizesToCaption ? -1 : std::max(0.0, e.widthMm));
    item->setPos(e.at);
    item->setMarked(e.marked);
}

QGraphicsLineItem* PageView::lineItem(int i) const
{
    return i >= 0 && size_t(i) < m_lines.size() ? m_lines[size_t(i)] : nullptr;
}

PageLabelItem* PageView::textItem(int i) const
{
    return i >= 0 && size_t(i) < m_texts.size() ? m_texts[size_t(i)] : nullptr;
}

PageLabelItem* PageView::fieldItem(int i) const
{
    return i >= 0 && size_t(i) < m_fields.size() ? m_fields[size_t(i)] : nullptr;
}

void PageView::setPageSize(double height, double width)
{
    m_pageSize = QSizeF(std::max(0.0, width), std::max(0.0, height));
    // The index spans the page (items off it go to its edge cells); fixed,
    // so that an item dragged beyond the others does not rebuild it.
    const QRectF indexed(0, 0, std::max(1.0, m_pageSize.width()), std::max(1.0, m_pageSize.height()));
    if (m_scene->sceneRect() != indexed)
        m_scene->setSceneRect(indexed);
}

void PageView::setGrid(bool shown, double horizontalSpacing, double verticalSpacing)
{
    m_gridShown = shown;
    m_hSpacing = horizontalSpacing;
    m_vSpacing = verticalSpacing;
}

void PageView::placeBars()
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    VScroll1->setGeometry(w - kBarPixels, 0, kBarPixels, std::max(0, h - kBarPixels));
    HScroll1->setGeometry(0, h - kBarPixels, std::max(0, w - kBarPixels), kBarPixels);
}

void PageView::relayout()
{
    applyTransform();
    HScroll1->setEnabled(false);
    VScroll1->setEnabled(false);
    const QSizeF v = viewportMm();
    const double bar = barThicknessMm();
    const AxisPlacement vertical = placeAxis(m_pageSize.height(), v.height(), bar);
    const AxisPlacement horizontal = placeAxis(m_pageSize.width(), v.width(), bar);
    auto apply = [](QScrollBar* scroll, const AxisPlacement& p, const std::function<void(double)>& place) {
        if (p.scrolls) {
            scroll->setEnabled(true);
            // A bar counts in ints: a larger maximum is held at the largest it takes.
            scroll->setMaximum(int(std::min<qint64>(p.maximum, std::numeric_limits<int>::max())));
            scroll->setValue(0);
        }
        place(p.offset);
    };
    apply(VScroll1, vertical, [this](double y) { m_pagePos.setY(y); });
    apply(HScroll1, horizontal, [this](double x) { m_pagePos.setX(x); });
    applyTransform();
    viewport()->update();
    if (pageMoved)
        pageMoved();
}

void PageView::movePage(double x, double y)
{
    m_pagePos = QPointF(x, y);
    applyTransform();
    viewport()->update();
    if (pageMoved)
        pageMoved();
}

QList<double> PageView::gridLines(double spacing, double extent, double from, double to) const
{
    const double devicePixels = pixelsPerMm() * m_zoom * std::max(1.0, devicePixelRatioF());
    return gridStops(spacing, extent, from, to, 1 / devicePixels);
}

PageDrawing PageView::drawing() const
{
    PageDrawing d;
    d.originMark = QStringLiteral(" 0,0");
    if (m_gridShown) {
        d.horizontalLines = gridLines(m_hSpacing, m_pageSize.height(), 0, m_pageSize.height());
        d.verticalLines = gridLines(m_vSpacing, m_pageSize.width(), 0, m_pageSize.width());
    }
    return d;
}

void PageView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    placeBars();
    applyTransform();
    if (resized)
        resized();
}

void PageView::drawBackground(QPainter* painter, const QRectF& rect)
{
    // Only the exposed rect (in mm of the page) is painted again; a grid
    // line a pixel outside it may still fall on its edge's pixels.
    painter->fillRect(rect, palette().color(QPalette::Dark));
    const QRectF page(QPointF(0, 0), m_pageSize);
    painter->fillRect(page, palette().color(QPalette::Base));

    const double pixel = 1 / (pixelsPerMm() * m_zoom);
    const QRectF seen = rect.adjusted(-2 * pixel, -2 * pixel, 2 * pixel, 2 * pixel).intersected(page);
    if (m_gridShown && !seen.isEmpty()) {
        QPen pen(palette().color(QPalette::Button), 1);
        pen.setCosmetic(true);
        painter->setPen(pen);
        for (double y : gridLines(m_hSpacing, m_pageSize.height(), seen.top(), seen.bottom()))
            painter->drawLine(QLineF(page.left(), y, page.right(), y));
        for (double x : gridLines(m_vSpacing, m_pageSize.width(), seen.left(), seen.right()))
            painter->drawLine(QLineF(x, page.top(), x, page.bottom()));
    }

    painter->save();
    const double px = pixelsPerMm();
    painter->scale(1 / px, 1 / px);
    painter->setFont(originFont());
    painter->setPen(palette().color(QPalette::WindowText));
    painter->drawText(QPointF(0, QFontMetricsF(originFont()).ascent()), QStringLiteral(" 0,0"));
    painter->restore();
}

} // namespace vouchers
