/*
 * Drives the voucher-format window frm自定义凭证格式 against a seeded database: each Fixture runs its
 * seed, which inserts format, line, text and field rows, before opening the window. Tests read the
 * window's grids, page view and boxes, and edit elements through PageElements as a user would.
 * They then press save (Command13), the page-size button (Command10) or close (Command14), and
 * compare the boxes recorded in f.ui with the rows left in the tables. The window must check every
 * number before writing and write a save in one transaction. When another user has changed a row
 * it read, it must refuse with a stale-record box, read the row again and keep the user's other
 * edits.
 */
#include "db/guarded_write.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "shell/window_host.h"
#include "shell/workspace.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"
#include "vouchers/voucher_format_window.h"
#include "vouchers/voucher_format_rules.h"
#include "vouchers/voucher_page.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace testing;
using vouchers::frm自定义凭证格式;

namespace {

// Bound-parameter inserts; the database assigns IDs, so a first format row gets ID 1, as the
// expected rows show.
const QString kInsertFormat = QStringLiteral("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES (?, ?, ?, ?)");
const QString kInsertLine = QStringLiteral("INSERT INTO 凭证自定义格式线 (格式ID, X1, Y1, X2, Y2, W) VALUES (?, ?, ?, ?, ?, ?)");
const QString kInsertText =
    QStringLiteral("INSERT INTO 凭证自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString kInsertField = QStringLiteral(
    "INSERT INTO 凭证自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");

// Seed that leaves every table empty, so the window opens with no stored format.
void noFormat(TestEnv&) {}

// The format 297.5 × 210 with a line, a text and a field.
void storedFormat(TestEnv& env)
{
    // One format row, so FormatId becomes 1; the elements carry 格式ID 1.
    env.exec(kInsertFormat, {"CWPZ", "财务凭证", 297.5, 210});
    env.exec(kInsertLine, {1, 10.5, 20, 100, 20, 1});
    env.exec(kInsertText, {1, "记账凭证", 80, 8, "宋体", 16, 1});
    env.exec(kInsertField, {1, "凭证日期", 20, 30, 40, 1, "宋体", 9, 0});
}

struct Fixture : WindowFixture<frm自定义凭证格式> {
    // The window is fixed at 1366 × 768 so that layout checks hold, such as the viewport being
    // shorter than a 290 mm page.
    explicit Fixture(const Seed& seed = storedFormat) : WindowFixture(seed) { w->resize(1366, 768); }
    vouchers::PageElements& page() { return w->elements(); }
    // Appends a line as if drawn: a fresh serial, the cells as typed, then applyCells. It has no
    // ID, so the next save inserts it.
    void addLine(const QString& x1, const QString& y1, const QString& x2, const QString& y2, const QString& width)
    {
        vouchers::LineElement e;
        e.serial = page().nextSerial();
        e.x1 = x1;
        e.y1 = y1;
        e.x2 = x2;
        e.y2 = y2;
        e.w = width;
        vouchers::applyCells(e);
        page().lines.append(e);
    }
    // Adds a non-bold 宋体 9 text at 6.09, 4.23. Every call lands at the same place, which
    // laterElementsLieOnTop relies on.
    void addText(const QString& content)
    {
        vouchers::TextElement e;
        e.serial = page().nextSerial();
        e.content = content;
        e.left = QStringLiteral("6.09");
        e.top = QStringLiteral("4.23");
        e.font = QStringLiteral("宋体");
        e.size = QStringLiteral("9");
        e.bold = QStringLiteral("否");
        vouchers::applyCells(e);
        page().texts.append(e);
    }
    // Returns each row of the query as its values joined by '|', so whole rows compare as strings.
    QStringList stored(const QString& sql) const
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows(sql)) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << r.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    // Ordered by ID so two format rows compare in a fixed order.
    QStringList formatRows() const { return stored(QStringLiteral("SELECT ID, 格式代号, 格式名称, 高, 宽 FROM 凭证自定义格式 ORDER BY ID")); }
};

} // namespace

class TestVoucherFormatWindow : public QObject {
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<QList<QVariantList>>("formats");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("pageSizeEnabled");
        QTest::addColumn<qint64>("formatId");
        // A default QVariant is null and binds as SQL NULL.
        const QVariant null;
        // With nothing stored, tab 4 opens, the page falls back to 290 × 210 and Command10 stays
        // disabled.
        QTest::newRow("empty table") << QList<QVariantList>{} << 4 << "290" << "210" << false << qint64(0);
        // A row with a null or empty code counts as no format and shows the defaults, yet FormatId
        // still takes its ID 1.
        QTest::newRow("Null code") << QList<QVariantList>{{null, "财务凭证", 300, 200}} << 4 << "290" << "210" << false
                                   << qint64(1);
        QTest::newRow("empty code") << QList<QVariantList>{{"", "财务凭证", 300, 200}} << 4 << "290" << "210" << false
                                    << qint64(1);
        QTest::newRow("stored") << QList<QVariantList>{{"CWPZ", "财务凭证", 297.5, 210}} << 0 << "297.5" << "210" << true
                                << qint64(1);
        // With two rows of the same code, the later one, ID 2, sets the size.
        QTest::newRow("the last of two wins")
            << QList<QVariantList>{{"CWPZ", "财务凭证", 100, 100}, {"CWPZ", "财务凭证", 280, 190}} << 0 << "280" << "190"
            << true << qint64(2);
        // A null height shows as 0.
        QTest::newRow("Null height") << QList<QVariantList>{{"CWPZ", "财务凭证", null, 210}} << 0 << "0" << "210" << true
                                     << qint64(1);
    }
    void opening()
    {
        QFETCH(QList<QVariantList>, formats);
        QFETCH(int, tab);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(bool, pageSizeEnabled);
        QFETCH(qint64, formatId);
        Fixture f([&](TestEnv& env) {
            for (const QVariantList& row : formats)
                env.exec(kInsertFormat, row);
            // The line's 格式ID 99 matches no format, yet the count check below loads it whenever a
            // usable format is stored. With none stored, no elements load.
            env.exec(kInsertLine, {99, 1, 2, 3, 4, 1}); // loaded only with a stored format
        });
        QCOMPARE(f.w->windowTitle(), QStringLiteral("自定义凭证格式设置"));
        QCOMPARE(f.w->TabStrip1->currentIndex(), tab);
        QCOMPARE(f.w->Text3->text(), height);
        QCOMPARE(f.w->Text4->text(), width);
        QCOMPARE(f.w->Command10->isEnabled(), pageSizeEnabled);
        QCOMPARE(f.w->FormatId, formatId);
        // pageSize is width × height, so the height text goes second.
        QCOMPARE(f.w->page()->pageSize(), QSizeF(width.toDouble(), height.toDouble()));
        QCOMPARE(f.page().lines.count(), pageSizeEnabled ? 1 : 0);
        // Row 0 of a flex grid is the heading, so one loaded line makes 2 rows.
        QCOMPARE(f.w->MSFlexGrid1->rows(), pageSizeEnabled ? 2 : 1);
        QVERIFY(f.w->Command11->isHidden());
        QCOMPARE(f.w->TabStrip1->tabText(3), QStringLiteral("插入图片"));
        QCOMPARE(f.w->Label15->text(), QStringLiteral("所有尺寸单位：mm"));
    }

    void loadedElements()
    {
        Fixture f([](TestEnv& env) {
            storedFormat(env);
            // Elements of format 7 load beside those of format 1: loading does not filter by 格式ID.
            env.exec(kInsertLine, {7, 0, 0, 50, 50, 2.5});
            env.exec(kInsertText, {7, "其他格式", 1, 2, "宋体", 9, 5});
        });
        // Line rows read serial|X1|Y1|X2|Y2|W|ID, with W 2.5 kept as typed. A text's bold 5 shows
        // 是, as 1 does.
        QCOMPARE(gridRows(f.w->MSFlexGrid1), (QStringList{"1|10.5|20|100|20|1|1", "2|0|0|50|50|2.5|2"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid2), (QStringList{"1|记账凭证|80|8|宋体|16|是|1", "2|其他格式|1|2|宋体|9|是|2"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid3), (QStringList{"1|凭证日期|20|30|40|1|宋体|9|否|1"}));
        // Column 6, the stored ID, is kept at zero width.
        QCOMPARE(f.w->MSFlexGrid1->colWidthTwips(6), 0);
        // Every cell centred, the headings too, whatever the format string aligns.
        for (platform::FlexGrid* grid : {f.w->MSFlexGrid1, f.w->MSFlexGrid2, f.w->MSFlexGrid3, f.w->MSFlexGrid4})
            for (int row = 0; row < grid->rows(); ++row)
                for (int c = 0; c < grid->cols(); ++c)
                    QCOMPARE(grid->model()->index(row, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
                             Qt::AlignCenter);

        vouchers::PageView* view = f.w->page();
        // The pen rounds W while the grid cell still reads 2.5.
        QCOMPARE(view->lineItem(1)->pen().width(), 2); // 2.5 half to even
        QCOMPARE(view->lineItem(0)->line(), QLineF(10.5, 20, 100, 20));
        const vouchers::PageLabelItem* text = view->textItem(0);
        QVERIFY(text->font().bold());
        QVERIFY(!text->isMarked());
        const QFontMetricsF fm(text->font());
        // A text's size follows its caption: font-metric pixels divided by pixels per mm give
        // millimetres.
        QCOMPARE(text->sizeMm().width(), fm.horizontalAdvance(QStringLiteral("记账凭证")) / view->pixelsPerMm());
        QCOMPARE(text->pos(), QPointF(80, 8));
        const vouchers::PageLabelItem* field = view->fieldItem(0);
        // A field's width is its W column, 40; its height is the font's line height in mm.
        QCOMPARE(field->sizeMm().width(), 40.0);
        QCOMPARE(field->sizeMm().height(), QFontMetricsF(field->font()).height() / view->pixelsPerMm());
        QVERIFY(!field->font().bold());
        QVERIFY(!f.w->Command2->isEnabled());
    }

    void drawing_data()
    {
        QTest::addColumn<QString>("horizontal");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("horizontalLines");
        QTest::addColumn<int>("verticalLines");
        // Text6 holds the horizontal spacing, whose lines stack down the 290 mm height. Text5
        // holds the vertical spacing across the 210 mm width.
        QTest::newRow("default") << "5" << "10" << true << 58 << 21; // 290 / 5, 210 / 10: a line on each edge
        QTest::newRow("larger than the page") << "300" << "300" << true << 0 << 0;
        QTest::newRow("zero") << "0" << "0" << true << 0 << 0;
        // Empty, non-numeric, zero, negative and oversized spacings draw no lines, but the origin
        // mark still shows.
        QTest::newRow("empty") << "" << "" << true << 0 << 0;
        QTest::newRow("not a number") << "abc" << "abc" << true << 0 << 0;
        QTest::newRow("negative") << "-5" << "-5" << true << 0 << 0;
        QTest::newRow("grid off") << "5" << "10" << false << 0 << 0;
    }
    void drawing()
    {
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        QFETCH(bool, shown);
        QFETCH(int, horizontalLines);
        QFETCH(int, verticalLines);
        Fixture f(noFormat);
        // The grid checkbox starts checked.
        QVERIFY(f.w->Check1->isChecked());
        f.w->Text6->setText(horizontal);
        f.w->Text5->setText(vertical);
        f.w->Check1->setChecked(shown); // runs the layout when it changes
        // The layout is also run directly, since rows where shown stays true do not change the
        // checkbox.
        f.w->纸张尺寸调整();
        const vouchers::PageDrawing d = f.w->page()->drawing();
        QCOMPARE(d.originMark, QStringLiteral(" 0,0"));
        QCOMPARE(d.horizontalLines.size(), horizontalLines);
        QCOMPARE(d.verticalLines.size(), verticalLines);
        if (horizontalLines) {
            QCOMPARE(d.horizontalLines.first(), 5.0);
            QCOMPARE(d.horizontalLines.last(), 290.0);
            QCOMPARE(d.verticalLines.first(), 10.0);
            QCOMPARE(d.verticalLines.last(), 210.0);
        }
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.w->grab(); // paints without stalling
    }

    // A spacing finer than the screen: no line closer than one device pixel
    // to the last, so a repaint draws no more lines than the page has pixels.
    void tinySpacing_data()
    {
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<double>("zoom");
        QTest::newRow("0.01") << "0.01" << 1.0;
        QTest::newRow("0.001") << "0.001" << 1.0;
        QTest::newRow("0.001 at zoom 4") << "0.001" << 4.0;
        QTest::newRow("1e-7") << "0.0000001" << 1.0;
    }
    void tinySpacing()
    {
        QFETCH(QString, spacing);
        QFETCH(double, zoom);
        Fixture f(noFormat);
        vouchers::PageView* view = f.w->page();
        view->setZoom(zoom);
        f.w->Text6->setText(spacing);
        f.w->Text5->setText(spacing);
        f.w->纸张尺寸调整();
        // One device pixel in mm, from pixels per mm, zoom and device pixel ratio, with a ratio
        // below 1 counted as 1. For example, 4 px/mm at zoom 4 and ratio 1 gives 1/16 mm.
        const double pixel = 1 / (view->pixelsPerMm() * zoom * std::max(1.0, view->devicePixelRatioF()));
        const vouchers::PageDrawing d = view->drawing();
        QVERIFY(!d.horizontalLines.isEmpty());
        // Along each extent there is at most one line per pixel, plus one for the end.
        QVERIFY2(d.horizontalLines.size() <= 290 / pixel + 1, qPrintable(QString::number(d.horizontalLines.size())));
        QVERIFY2(d.verticalLines.size() <= 210 / pixel + 1, qPrintable(QString::number(d.verticalLines.size())));
        for (qsizetype i = 1; i < d.horizontalLines.size(); ++i)
            QVERIFY(d.horizontalLines.at(i) - d.horizontalLines.at(i - 1) >= pixel - 1e-9);
        // Thinned lines must still reach within two pixels of the page's end.
        QVERIFY(d.horizontalLines.last() > 290 - 2 * pixel); // to the page's end
    }

    // A field is its width: a caption wider than the field is cut at its edge.
    void fieldCaptionClipsAtItsWidth()
    {
        Fixture f([](TestEnv& env) {
            storedFormat(env);
            // A field 3 mm wide whose 12-point caption is far wider.
            env.exec(kInsertField, {1, "合计(大写)", 0, 0, 3, 1, "宋体", 12, 0});
        });
        vouchers::PageView* view = f.w->page();
        vouchers::PageLabelItem* label = view->fieldItem(1);
        QCOMPARE(label->sizeMm().width(), 3.0);
        const double px = view->pixelsPerMm();
        // The item is painted into a white 40 × 10 mm image, with the painter scaled to mm, the
        // item's own units.
        QImage image(int(40 * px), int(10 * px), QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(px, px);
            label->paint(&painter, nullptr, nullptr);
        }
        // Every column from ceil(3 × px) + 1 on must stay white; the +1 leaves the edge pixel to
        // antialiasing.
        const int edge = int(std::ceil(3 * px)) + 1;
        int painted = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = edge; x < image.width(); ++x)
                painted += image.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        QCOMPARE(painted, 0);
    }

    // The property grids' columns show their texts whole: a cell's text,
    // beside the "…" button where the column has one, and the headings.
    void columnsFitTheirTexts()
    {
        Fixture f([](TestEnv& env) {
            storedFormat(env);
            // A long caption and font names wider than the defaults force the columns to grow.
            env.exec(kInsertText, {1, "一段相当长的凭证标题文字", 107.125, 12.5, "Sans Serif", 10.5, 0});
            env.exec(kInsertField, {1, "合计(大写)", 107.125, 30, 40, 1, "DejaVu Sans Mono", 10.5, 1});
        });
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        // 540 twips are reserved. Text centred in the cell clears a button on its right only with
        // as much room on its left, hence the 2.
        const int button = 2 * 18 * 15; // centred text clear of the button at the cell's right end
        for (platform::FlexGrid* grid : {f.w->MSFlexGrid1, f.w->MSFlexGrid2, f.w->MSFlexGrid3}) {
            const bool texts = grid == f.w->MSFlexGrid2;
            // Column 0 (the serial) and the last column (the hidden ID) are skipped.
            for (int c = 1; c < grid->cols() - 1; ++c) {
                // Text-grid columns from 4 (字体, 字号, 粗体) and field-grid columns 1 and from 6 carry
                // the button.
                const bool buttoned = texts ? c >= 4 : grid == f.w->MSFlexGrid3 && (c == 1 || c >= 6);
                for (int row = 1; row < grid->rows(); ++row) {
                    const int need = grid->textWidthTwips(grid->textMatrix(row, c), grid->cellBold(row, c))
                        + grid->cellPaddingTwips() + (buttoned ? button : 0);
                    QVERIFY2(grid->colWidthTwips(c) >= need,
                             qPrintable(QStringLiteral("%1 col %2 row %3: %4 < %5")
                                            .arg(grid->objectName())
                                            .arg(c)
                                            .arg(row)
                                            .arg(grid->colWidthTwips(c))
                                            .arg(need)));
                }
            }
        }
        // Headings must not be padded with trailing blanks to widen their column.
        for (platform::FlexGrid* grid : {f.w->MSFlexGrid1, f.w->MSFlexGrid2, f.w->MSFlexGrid3})
            for (int c = 1; c < grid->cols() - 1; ++c)
                QVERIFY2(!grid->textMatrix(0, c).endsWith(' '), qPrintable(grid->textMatrix(0, c)));
        testing::screenshot(f.w.get(), QStringLiteral("voucher-format-columns"));
        f.w->TabStrip1->setCurrentIndex(1);
        // Row 2, column 5 is the second text's 字号 cell.
        f.w->MSFlexGrid2->setCurrent(2, 5);
        f.w->MSFlexGrid2_Click(); // 字号 with its "…" button
        testing::screenshot(f.w.get(), QStringLiteral("voucher-format-columns-texts"));
        f.w->TabStrip1->setCurrentIndex(2);
        testing::screenshot(f.w.get(), QStringLiteral("voucher-format-columns-fields"));
    }

    // The page centred where it fits, at 0 with its bar where it does not,
    // back at 0 after every relayout.
    void placement()
    {
        Fixture f(noFormat);
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        vouchers::PageView* view = f.w->page();
        // The viewport in mm is measured only after the window is exposed.
        const QSizeF v = view->viewportMm();
        QVERIFY(v.height() < 290); // 768 pixels show less than the default page
        QCOMPARE(view->pagePosition().y(), 0.0);
        QVERIFY(view->VScroll1->isEnabled());
        // The same sum placeAxis is checked against: 290 − viewport height + bar thickness + 45,
        // rounded half to even.
        QCOMPARE(qint64(view->VScroll1->maximum()),
                 vouchers::roundHalfEven(290 - v.height() + view->barThicknessMm() + 45));
        // The page moves up by the bar's value in mm.
        view->VScroll1->setValue(30);
        QCOMPARE(view->pagePosition().y(), -30.0);
        // Toggling the grid runs the layout again, which resets the bar to 0.
        f.w->Check1->setChecked(false);
        QCOMPARE(view->VScroll1->value(), 0);
        QCOMPARE(view->pagePosition().y(), 0.0);

        f.w->Text3->setText(QStringLiteral("100"));
        f.w->Text4->setText(QStringLiteral("100"));
        f.w->纸张尺寸调整();
        QVERIFY(!view->VScroll1->isEnabled());
        QVERIFY(!view->HScroll1->isEnabled());
        // A 100 × 100 page fits both ways, so neither bar is enabled and the page is centred.
        QCOMPARE(view->pagePosition(), QPointF((v.width() - 100) / 2, (v.height() - 100) / 2));

        f.w->Text4->setText(QStringLiteral("5000")); // wider only
        f.w->纸张尺寸调整();
        QVERIFY(view->HScroll1->isEnabled());
        QVERIFY(!view->VScroll1->isEnabled());
        // With only the width too large, x goes to 0 beside an enabled bar while y stays centred.
        QCOMPARE(view->pagePosition(), QPointF(0, (v.height() - 100) / 2));

        view->setZoom(2); // one transform: the page keeps its size in mm
        f.w->纸张尺寸调整();
        // At zoom 2 the viewport shows half as many mm.
        QCOMPARE(view->viewportMm().width(), v.width() / 2);
    }

    void laterElementsLieOnTop()
    {
        // However many labels lie at one place, the one made last is on top
        // and takes the press there; the one below shows when it goes.
        Fixture f(noFormat);
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        vouchers::PageView* view = f.w->page();
        // Each addText places at 6.09, 4.23, so all twenty overlap.
        for (int i = 1; i <= 20; ++i)
            f.addText(QStringLiteral("文字%1").arg(i));
        // Within the smallest caption too.
        const QPoint at = view->mapFromScene(view->textItem(0)->mapToScene(QPointF(1, 1)));
        // Returns the hit's index for a text, else 0. The index counts from 1, 20 for the
        // twentieth, while textItem counts from 0.
        const auto topText = [&] {
            const vouchers::PageView::Hit hit = view->hitAt(at);
            return hit.target == vouchers::PageView::Target::Text ? hit.index : 0;
        };
        QCOMPARE(topText(), 20);
        // Removing the top label uncovers the 19th.
        f.page().texts.removeAt(19);
        QCOMPARE(topText(), 19);
        for (int i = 0; i < 12; ++i)
            f.page().texts.removeAt(0);
        // Twelve removed from the front leave seven, the seventh on top.
        QCOMPARE(topText(), 7);
        f.addText(QStringLiteral("新"));
        QCOMPARE(topText(), 8);
        // The new label is the eighth and lies on top as textItem(7).
        QCOMPARE(view->textItem(7)->caption(), QStringLiteral("新"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shownHeight");
        // Blanks around a size are trimmed before it is stored and shown.
        QTest::newRow("plain") << "297" << "210" << "1|CWPZ|财务凭证|297|210" << "297";
        QTest::newRow("blanks around") << " 290 " << "210.5" << "1|CWPZ|财务凭证|290|210.5" << "290";
    }
    // The first save creates the format row and gives the new elements its ID.
    void save()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, stored);
        QFETCH(QString, shownHeight);
        Fixture f(noFormat);
        f.w->Text3->setText(height);
        f.w->Text4->setText(width);
        f.addLine("10.58", "5.82", "65.09", "5.82", "1");
        f.addText("请输入文本");
        // Before the save, the ID column is empty.
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList{"1|10.58|5.82|65.09|5.82|1|"});
        // No box after Command13 means the save went through.
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), 0);
        QCOMPARE(f.formatRows(), QStringList{stored});
        QCOMPARE(f.stored("SELECT ID, 格式ID, X1, Y1, X2, Y2, W FROM 凭证自定义格式线"),
                 QStringList{"1|1|10.58|5.82|65.09|5.82|1"});
        QCOMPARE(f.stored("SELECT 格式ID, 内容 FROM 凭证自定义格式文字"), QStringList{"1|请输入文本"});
        // The first save creates the format row, giving FormatId 1 and code CWPZ, enabling
        // Command10 and switching to tab 0.
        QCOMPARE(f.w->FormatId, qint64(1));
        QCOMPARE(f.w->FormatCode, QStringLiteral("CWPZ"));
        QVERIFY(f.w->Command10->isEnabled());
        QCOMPARE(f.w->TabStrip1->currentIndex(), 0);
        QCOMPARE(f.w->Text3->text(), shownHeight);
        // The line now shows its stored ID, 1.
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList{"1|10.58|5.82|65.09|5.82|1|1"});

        f.w->Command13_Click(); // a second save adds nothing
        QCOMPARE(f.formatRows(), QStringList{stored});
        // Elements that have IDs are updated, not inserted again.
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 1);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式文字").toInt(), 1);
    }

    void saveUpdatesEveryRowAndKeepsQuotes()
    {
        Fixture f;
        // Quotes travel as bound values and come back unchanged.
        f.page().texts.change(0, [](vouchers::TextElement& e) { e.content = QStringLiteral("O'Brien \"x\""); });
        f.page().lines.change(0, [](vouchers::LineElement& e) { e.x1 = QStringLiteral("12.25"); });
        f.addText(QStringLiteral("新"));
        f.w->Text3->setText(QStringLiteral("300"));
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), 0);
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|300|210"});
        QCOMPARE(f.stored("SELECT ID, 格式ID, 内容 FROM 凭证自定义格式文字 ORDER BY ID"),
                 (QStringList{"1|1|O'Brien \"x\"", "2|1|新"}));
        QCOMPARE(f.stored("SELECT X1 FROM 凭证自定义格式线"), QStringList{"12.25"});
        // Passing 1 to gridRows starts at column 1, leaving the serial out.
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1), (QStringList{"O'Brien \"x\"|80|8|宋体|16|是|1", "新|6.09|4.23|宋体|9|否|2"}));
    }

    // The page's 高 and 宽 go through the one number rule: what it does not
    // take is refused by name, the focus in the box, and nothing is stored.
    void pageSizeRefusedByTheNumberRule_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("an exponent") << "1e5" << "210" << "纸张高必须是数字！" << "Text3";
        QTest::newRow("letters behind") << "290abc" << "210" << "纸张高必须是数字！" << "Text3";
        QTest::newRow("NaN") << "297" << "NaN" << "纸张宽必须是数字！" << "Text4";
        QTest::newRow("negative") << "297" << "-5" << "纸张宽不能为负数！" << "Text4";
        // Twenty nines pass the text rule but not DECIMAL(10,2).
        QTest::newRow("twenty nines, past DECIMAL(10,2)") << QString(20, QLatin1Char('9')) << "210"
                                                          << "纸张高超出允许的范围！" << "Text3";
    }
    void pageSizeRefusedByTheNumberRule()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f(noFormat);
        f.w->Text3->setText(height);
        f.w->Text4->setText(width);
        f.addLine("10.58", "5.82", "65.09", "5.82", "1");
        f.w->Command13_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // The refusal moves focus to the offending box.
        QCOMPARE(f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString(), focus);
        // Nothing is written, neither the format row nor the line.
        QCOMPARE(f.formatRows(), QStringList{});
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 0);
    }

    // A page without height or width holds no voucher: refused by name on
    // both routes that write the size, the focus in the box, nothing stored.
    void pageWithoutRoomRefused_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // With a format stored the size goes through 确定 (Command10); without one, through 保存格式
        // (Command13). Height is checked before width, so 0 × 0 names 高.
        QTest::newRow("0 × 0 by 确定") << true << "0" << "0" << "纸张高必须大于零！" << "Text3";
        QTest::newRow("width 0 by 确定") << true << "297" << "0" << "纸张宽必须大于零！" << "Text4";
        QTest::newRow("0 × 0 by 保存格式") << false << "0" << "0" << "纸张高必须大于零！" << "Text3";
        // 0.004 rounds to 0.00 at two decimals, so it counts as zero.
        QTest::newRow("a height that rounds to 0.00 by 保存格式") << false << "0.004" << "210" << "纸张高必须大于零！"
                                                            << "Text3";
    }
    void pageWithoutRoomRefused()
    {
        QFETCH(bool, stored);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f(stored ? Seed(storedFormat) : Seed(noFormat));
        const QStringList before = f.formatRows();
        f.w->Text3->setText(height);
        f.w->Text4->setText(width);
        (stored ? f.w->Command10 : f.w->Command13)->click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        QCOMPARE(f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(f.formatRows(), before);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), stored ? 1 : 0);
    }

    // Every element cell goes through the same rule at the save: not a
    // number, a size or width below zero, or past its column.
    void badNumberRefused_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // A lone sign is not a number, and 1e20 is refused as an exponent, not as out of range.
        QTest::newRow("X1 no number") << "line" << "x1" << "-" << "【画线】第2行【X1】不是有效的数字，请修改后再保存！";
        QTest::newRow("X1 an exponent") << "line" << "x1" << "1e20" << "【画线】第2行【X1】不是有效的数字，请修改后再保存！";
        QTest::newRow("X1 twenty nines") << "line" << "x1" << QString(20, QLatin1Char('9'))
                                         << "【画线】第2行【X1】超出允许的范围！";
        // 3000000000 exceeds the INT maximum 2147483647.
        QTest::newRow("line width past an INT") << "line" << "w" << "3000000000" << "【画线】第2行【线宽】超出允许的范围！";
        QTest::newRow("text L twenty nines") << "text" << "left" << QString(20, QLatin1Char('9'))
                                             << "【文字】第1行【L】超出允许的范围！";
        QTest::newRow("field W negative") << "field" << "width" << "-10" << "【凭证内容】第1行【W】不能为负数！";
        QTest::newRow("field W NaN") << "field" << "width" << "NaN" << "【凭证内容】第1行【W】不是有效的数字，请修改后再保存！";
    }
    void badNumberRefused()
    {
        QFETCH(QString, panel);
        QFETCH(QString, cell);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture f;
        f.addLine("1", "2", "3", "4", "1");
        if (panel == "line") {
            // Spoils the added line, grid row 2.
            f.page().lines.change(1, [&](vouchers::LineElement& e) { (cell == "w" ? e.w : e.x1) = text; });
        } else if (panel == "text") {
            // The stored text is replaced by one added text, so the bad cell is in row 1.
            f.page().texts.clear();
            f.addText(QStringLiteral("甲"));
            f.page().texts.change(0, [&](vouchers::TextElement& e) { e.left = text; });
        } else {
            vouchers::FieldElement e;
            e.serial = f.page().nextSerial();
            e.content = QStringLiteral("摘要");
            e.left = e.top = e.rows = QStringLiteral("1");
            e.width = text;
            e.size = QStringLiteral("9");
            f.page().fields.clear();
            f.page().fields.append(e);
        }
        // A write would show up as height 300.
        f.w->Text3->setText(QStringLiteral("300"));
        f.w->Command13_Click();
        QCOMPARE(f.ui.lastText(), message);
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        // The format row still reads 297.5, not 300.
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|297.5|210"});
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 1);
    }

    // One transaction for the whole save: a row that fails leaves the format
    // row, every element and the grids as they were, the edits on screen.
    void failingRowWritesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        // Each trigger aborts one kind of write: a text update, a field update or a text insert.
        QTest::newRow("a text's update") << "CREATE TRIGGER refuse BEFORE UPDATE ON 凭证自定义格式文字 "
                                            "BEGIN SELECT RAISE(ABORT, '行被锁定'); END";
        QTest::newRow("a field's update") << "CREATE TRIGGER refuse BEFORE UPDATE ON 凭证自定义格式内容 "
                                             "BEGIN SELECT RAISE(ABORT, '行被锁定'); END";
        QTest::newRow("a new text") << "CREATE TRIGGER refuse BEFORE INSERT ON 凭证自定义格式文字 "
                                       "BEGIN SELECT RAISE(ABORT, '行被锁定'); END";
    }
    void failingRowWritesNothing()
    {
        QFETCH(QString, trigger);
        Fixture f;
        // The trigger is created after the window has read its rows.
        f.exec(trigger);
        const QStringList texts = f.stored("SELECT * FROM 凭证自定义格式文字");
        const QStringList fields = f.stored("SELECT * FROM 凭证自定义格式内容");
        f.w->Text3->setText(QStringLiteral("250"));
        f.addLine("1", "2", "3", "4", "1");
        f.addText(QStringLiteral("新"));
        f.page().texts.change(0, [](vouchers::TextElement& e) { e.content = QStringLiteral("改"); });
        f.page().fields.change(0, [](vouchers::FieldElement& e) { e.left = QStringLiteral("21"); });
        // This save touches the format row, a new line, a new text and an updated text and field.
        // Whichever statement the trigger aborts, every write rolls back.
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.lastText().contains(QStringLiteral("行被锁定")));
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|297.5|210"});
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 1);
        QCOMPARE(f.stored("SELECT * FROM 凭证自定义格式文字"), texts);
        QCOMPARE(f.stored("SELECT * FROM 凭证自定义格式内容"), fields);
        QCOMPARE(gridRows(f.w->MSFlexGrid1).value(1), QStringLiteral("2|1|2|3|4|1|")); // no ID: not stored
        // The edits stay on screen, and the new text still has no ID.
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1), (QStringList{"改|80|8|宋体|16|是|1", "新|6.09|4.23|宋体|9|否|"}));
        QCOMPARE(f.w->Text3->text(), QStringLiteral("250"));

        f.exec("DROP TRIGGER refuse"); // the edits kept go through
        f.w->Command13_Click();
        // Still one box: the second save raised none.
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|250|210"});
        QCOMPARE(f.stored("SELECT 内容 FROM 凭证自定义格式文字 ORDER BY ID"), (QStringList{"改", "新"}));
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 2);
    }

    // The hourglass is up while the save writes and reads the format again.
    void busyWhileSaving()
    {
        Fixture f;
        f.addLine("1", "2", "3", "4", "1");
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), 0);
        // Each busy-on is matched by a busy-off.
        QVERIFY(f.ui.busyOn >= 1);
        QCOMPARE(f.ui.busyOff, f.ui.busyOn);
    }

    void failedFormatInsertChangesNothing()
    {
        Fixture f(noFormat);
        // The format insert of a first save is refused.
        f.exec("CREATE TRIGGER refuse BEFORE INSERT ON 凭证自定义格式 BEGIN SELECT RAISE(ABORT, '不能添加'); END");
        f.addLine("1", "2", "3", "4", "1");
        f.w->Command13_Click();
        QVERIFY(f.ui.lastText().contains(QStringLiteral("不能添加")));
        // The window state stays as before: no ID, no code, PageHeight 0 and Command10 disabled;
        // the line stays on the page unstored.
        QCOMPARE(f.w->FormatId, qint64(0));
        QCOMPARE(f.w->FormatCode, QString());
        QCOMPARE(f.w->PageHeight, 0.0);
        QVERIFY(!f.w->Command10->isEnabled());
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 0);
        QCOMPARE(f.page().lines.count(), 1);
    }

    // Another user's write to the format row stops the save and 确定 with the
    // stale box; the row is read again (the page size, the ID), the
    // elements' edits kept, and the next save goes through.
    void anotherUsersChange_data()
    {
        QTest::addColumn<bool>("storedAtOpening");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<bool>("pageSizeButton");
        QTest::addColumn<QString>("heightReadAgain");
        QTest::addColumn<QStringList>("afterNextSave");
        // Height changed: 250 is read again, then the next save overwrites it with 333.
        QTest::newRow("size changed") << true << "UPDATE 凭证自定义格式 SET 高 = ?" << QVariantList{250} << false << "250"
                                      << QStringList{"1|CWPZ|财务凭证|333|210"};
        // Code changed to X: the next save writes CWPZ back.
        QTest::newRow("code changed") << true << "UPDATE 凭证自定义格式 SET 格式代号 = ?" << QVariantList{"X"} << false
                                      << "297.5" << QStringList{"1|CWPZ|财务凭证|333|210"};
        // Row deleted: with no stored size, Text3 keeps the typed 333, and the next save creates a
        // row with ID 2.
        QTest::newRow("row deleted") << true << "DELETE FROM 凭证自定义格式 WHERE ID > ?" << QVariantList{0} << false
                                     << "333" << QStringList{"2|CWPZ|财务凭证|333|210"};
        // A row created after the window opened with none: the stale box reads 100 × 100, then the
        // next save updates row 1.
        QTest::newRow("row created") << false << kInsertFormat << QVariantList{"CWPZ", "财务凭证", 100, 100} << false
                                     << "100" << QStringList{"1|CWPZ|财务凭证|333|100"};
        // Command10 keeps the same check; after reading width 99 again, it writes 333 × 99.
        QTest::newRow("确定 after a change") << true << "UPDATE 凭证自定义格式 SET 宽 = ?" << QVariantList{99} << true
                                           << "297.5" << QStringList{"1|CWPZ|财务凭证|333|99"};
    }
    void anotherUsersChange()
    {
        QFETCH(bool, storedAtOpening);
        QFETCH(QString, change);
        QFETCH(QVariantList, params);
        QFETCH(bool, pageSizeButton);
        QFETCH(QString, heightReadAgain);
        QFETCH(QStringList, afterNextSave);
        Fixture f(storedAtOpening ? Seed(storedFormat) : Seed(noFormat));
        // The change comes after the fixture has read the table, as another user's would.
        f.exec(change, params);
        const QStringList before = f.formatRows();
        f.addLine("1", "2", "3", "4", "1");
        f.w->Text3->setText(QStringLiteral("333"));
        const auto save = [&] {
            if (pageSizeButton)
                f.w->Command10_Click();
            else
                f.w->Command13_Click();
        };
        save();
        // The box holds the stale-record message alone.
        QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
        QCOMPARE(f.formatRows(), before);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), storedAtOpening ? 1 : 0);
        QCOMPARE(f.w->Text3->text(), heightReadAgain); // the stored size, where a format is stored
        // The added line stays on the page beside any loaded one.
        QCOMPARE(f.page().lines.count(), storedAtOpening ? 2 : 1); // the edits kept

        f.w->Text3->setText(QStringLiteral("333"));
        const int boxes = f.ui.messages.size();
        save();
        // The second save raises no new box.
        QCOMPARE(f.ui.messages.size(), boxes);
        QCOMPARE(f.formatRows(), afterNextSave);
        // Command10 writes only the size, so lines are counted only after a Command13 save.
        if (!pageSizeButton)
            QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), storedAtOpening ? 2 : 1);
    }

    // Another user changed or deleted an element after the window read it:
    // the save writes nothing, names the element, reads it again and keeps
    // the user's edits of the others, so the next save goes through.
    void elementChangedByAnotherUser_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("textsShown");
        QTest::addColumn<QStringList>("linesShown");
        QTest::addColumn<QStringList>("textsStored");
        // The second stored line, with this user's X1 99; its last column, 2, is its ID.
        const QString lineRow = "2|99|50|50|50|1|2"; // this user's edit
        // A changed text shows the other user's 他人 after the reread, while the new text and the
        // line edit stay.
        QTest::newRow("a text changed")
            << "UPDATE 凭证自定义格式文字 SET 内容 = '他人' WHERE ID = 1" << "【文字】第1行："
            << QStringList{"他人|80|8|宋体|16|是|1", "新|6.09|4.23|宋体|9|否|"}
            << QStringList{"1|10.5|20|100|20|1|1", lineRow} << QStringList{"他人", "新"};
        // A deleted text loses its row; only the new text remains.
        QTest::newRow("a text deleted") << "DELETE FROM 凭证自定义格式文字 WHERE ID = 1" << "【文字】第1行："
                                        << QStringList{"新|6.09|4.23|宋体|9|否|"}
                                        << QStringList{"1|10.5|20|100|20|1|1", lineRow} << QStringList{"新"};
        // The line the other user changed is read again, so 0 and 60 replace this user's 99, while
        // the text edit 甲 stays.
        QTest::newRow("a line changed")
            << "UPDATE 凭证自定义格式线 SET Y1 = 60 WHERE ID = 2" << "【画线】第2行："
            << QStringList{"甲|80|8|宋体|16|是|1", "新|6.09|4.23|宋体|9|否|"}
            << QStringList{"1|10.5|20|100|20|1|1", "2|0|60|50|50|1|2"} << QStringList{"甲", "新"};
    }
    void elementChangedByAnotherUser()
    {
        QFETCH(QString, change);
        QFETCH(QString, box);
        QFETCH(QStringList, textsShown);
        QFETCH(QStringList, linesShown);
        QFETCH(QStringList, textsStored);
        Fixture f([](TestEnv& env) {
            storedFormat(env);
            // A second line, ID 2, from 0,50 to 50,50.
            env.exec(kInsertLine, {1, 0, 50, 50, 50, 1});
        });
        f.exec(change);
        const QStringList texts = f.stored("SELECT * FROM 凭证自定义格式文字");
        const QStringList lines = f.stored("SELECT * FROM 凭证自定义格式线");
        f.page().texts.change(0, [](vouchers::TextElement& e) { e.content = QStringLiteral("甲"); });
        f.page().lines.change(1, [](vouchers::LineElement& e) { e.x1 = QStringLiteral("99"); });
        f.addText(QStringLiteral("新"));
        f.w->Text3->setText(QStringLiteral("300"));
        f.w->Command13_Click();
        // The box starts with the panel and row of the stale element.
        QCOMPARE(f.ui.lastText(), box + db::StaleRecord::message());
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|297.5|210"});
        QCOMPARE(f.stored("SELECT * FROM 凭证自定义格式文字"), texts);
        QCOMPARE(f.stored("SELECT * FROM 凭证自定义格式线"), lines);
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1), textsShown);
        QCOMPARE(gridRows(f.w->MSFlexGrid1), linesShown);

        const int boxes = f.ui.messages.size();
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), boxes);
        // The second save goes through with the user's height and the texts as shown.
        QCOMPARE(f.formatRows(), QStringList{"1|CWPZ|财务凭证|300|210"});
        QCOMPARE(f.stored("SELECT 内容 FROM 凭证自定义格式文字 ORDER BY ID"), textsStored);
    }

    // An element the window did not change is not written: another user's
    // later change to it stands.
    void unchangedElementsAreNotWritten()
    {
        Fixture f;
        // The other user's change comes after the window read the field.
        f.exec("UPDATE 凭证自定义格式内容 SET 内容 = '摘要'");
        f.w->Text3->setText(QStringLiteral("300"));
        f.w->Command13_Click();
        QCOMPARE(f.ui.messages.size(), 0);
        // The field was not edited, so the save left 摘要 in place, and the grid shows it after the
        // save.
        QCOMPARE(f.stored("SELECT 内容 FROM 凭证自定义格式内容"), QStringList{"摘要"});
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 1).value(0).section('|', 0, 0), QStringLiteral("摘要"));
    }

    void pageSizeOnEveryRow()
    {
        Fixture f([](TestEnv& env) {
            env.exec(kInsertFormat, {"CWPZ", "财务凭证", 100, 100});
            // The second row has an empty code.
            env.exec(kInsertFormat, {"", "旧格式", 280, 190});
        });
        f.w->Text3->setText(QStringLiteral("300"));
        f.w->Text4->setText(QStringLiteral("200"));
        f.w->Command10_Click();
        QCOMPARE(f.ui.messages.size(), 0);
        // Command10 writes the size to every format row and fills the empty code with CWPZ.
        QCOMPARE(f.formatRows(), (QStringList{"1|CWPZ|财务凭证|300|200", "2|CWPZ|旧格式|300|200"}));
        QCOMPARE(f.w->PageHeight, 300.0);
        QCOMPARE(f.w->FormatCode, QStringLiteral("CWPZ"));
        // The page view takes width 200 and height 300.
        QCOMPARE(f.w->page()->pageSize(), QSizeF(200, 300));
        f.w->Command10_Click(); // the row as written is what it expects next
        QCOMPARE(f.ui.messages.size(), 0);
    }

    void billLines()
    {
        Fixture f([](TestEnv& env) {
            storedFormat(env);
            // X2 comes before Y1 in this column list, so X1 = 1, X2 = 2, Y1 = 3, Y2 = 4.
            env.exec("INSERT INTO 票据自定义格式线 (格式ID, X1, X2, Y1, Y2, W) VALUES (5, 1, 2, 3, 4, 1)");
        });
        f.w->图片列表();
        // In grid order X1|Y1|X2|Y2 this reads 1|3|2|4, with no ID, and the stored voucher line no
        // longer shows.
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList{"1|1|3|2|4|1|"});
        // The bill line is listed but not drawn.
        QVERIFY(!f.w->page()->lineItem(0)->isVisible());
    }

    void tabsRaiseTheirPanel()
    {
        Fixture f;
        // Switching away and back again.
        f.w->TabStrip1->setCurrentIndex(1);
        f.w->TabStrip1->setCurrentIndex(0);
        QVERIFY(f.w->Frame2->isVisibleTo(f.w.get())); // left beneath
        QVERIFY(f.w->Frame1->isVisibleTo(f.w.get()));
    }

    void closesWithoutAsking()
    {
        Fixture f;
        f.addLine("1", "2", "3", "4", "1");
        f.w->show();
        // Command14 closes at once though a line is unsaved; nothing is written and no box asks.
        f.w->Command14_Click();
        QVERIFY(!f.w->isVisible());
        QCOMPARE(f.ui.messages.size(), 0);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式线").toInt(), 1);
    }

    // Each time the window becomes the active child again it is maximised.
    void maximisedOnActivation()
    {
        QMainWindow main; // outlives the fixture, which deletes the window
        auto* area = new QMdiArea(&main);
        main.setCentralWidget(area);
        // Registers the area as the workspace that showAsChild uses.
        shell::setWorkspace(&main, area);
        main.resize(1200, 800);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        Fixture f;
        shell::showAsChild(f.w.get());
        auto* frame = qobject_cast<QMdiSubWindow*>(shell::frameOf(f.w.get()));
        QVERIFY(frame);
        // The first showing maximises the subwindow.
        QVERIFY(frame->isMaximized());

        frame->showNormal();
        auto* other = new QWidget;
        other->resize(300, 200);
        // Showing another child makes it the active one.
        shell::showAsChild(other);
        QCOMPARE(area->activeSubWindow(), shell::frameOf(other));
        QVERIFY(!frame->isMaximized());
        // Activating the first again maximises it to fill the area's viewport.
        area->setActiveSubWindow(frame);
        QVERIFY(frame->isMaximized());
        QCOMPARE(frame->size(), area->viewport()->size());
    }

    void screenshot()
    {
        Fixture f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        // Row 1, column 2 is the first line's Y1 cell.
        f.w->MSFlexGrid1->setCurrent(1, 2);
        f.w->MSFlexGrid1_Click(); // the line's handles and the cell's editor shown
        QVERIFY(f.w->page()->handle(0)->isVisible());
        // Saves an image under a fixed name for visual inspection.
        testing::screenshot(f.w.get(), QStringLiteral("voucher_format_window"));
    }
};

// Runs every private slot in the class, as in the rules file.
QTEST_MAIN(TestVoucherFormatWindow)
#include "tst_voucher_format_window.moc"
