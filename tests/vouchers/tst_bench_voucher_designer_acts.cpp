// The designer's acts on a page of 100 and on one of 1,000 elements of each
// kind, in one run, each act painted as the user sees it (the posted paint
// events processed): a drag step of a text, a click on a line's row (its end
// handles jump there), a cell edit (a text's L typed and entered) and a text
// marked by its row's click, then the page clicked, each in the active
// window. ratio() prints each act's median processor time at both sizes and
// their ratio, and the pixels each act paints on the page's viewport and on
// the texts' grid. For instructions, count dragStep under callgrind over a
// fixed number of steps (-iterations): the first step after the press, all
// that -callgrind counts, is a case of its own. lookUp counts the index's
// part of a step: the items about the rectangles a step repaints.

#include "platform/flex_grid.h"
#include "support/bench_timing.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_window.h"
#include "vouchers/voucher_page.h"

#include <QGraphicsScene>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

#include <cmath>
#include <memory>

using vouchers::frm自定义凭证格式;

namespace {

constexpr int kSmall = 100;
constexpr int kLarge = 1000;

void formatRow(testing::TestEnv& env)
{
    env.exec("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES ('CWPZ', '财务凭证', 297, 210)");
}

// n elements of each kind spread over the page in a grid of cells: in each a
// text, a field below it and a line below that.
void fill(vouchers::PageElements& page, int n)
{
    QList<vouchers::FormatLine> lines;
    QList<vouchers::FormatText> texts;
    QList<vouchers::FormatField> fields;
    const int cols = int(std::ceil(std::sqrt(n * 210.0 / 297.0)));
    const int rows = (n + cols - 1) / cols;
    const double dx = 200.0 / cols;
    const double dy = 285.0 / rows;
    for (int i = 0; i < n; ++i) {
        const double x = 2 + (i % cols) * dx;
        const double y = 2 + (i / cols) * dy;
        vouchers::FormatText t;
        t.id = i + 1;
        t.formatId = 1;
        t.content = QStringLiteral("文字%1").arg(i);
        t.left = x;
        t.top = y;
        t.font = QStringLiteral("宋体");
        t.size = 9;
        t.bold = i % 2;
        texts << t;
        vouchers::FormatField f;
        f.id = i + 1;
        f.formatId = 1;
        f.content = i % 2 ? QStringLiteral("借方金额") : QStringLiteral("凭证日期");
        f.left = x;
        f.top = y + dy / 3;
        f.width = dx * 0.9;
        f.rows = 1;
        f.font = QStringLiteral("宋体");
        f.size = 9;
        fields << f;
        vouchers::FormatLine l;
        l.id = i + 1;
        l.formatId = 1;
        l.x1 = x;
        l.y1 = y + 2 * dy / 3;
        l.x2 = x + dx * 0.8;
        l.y2 = l.y1;
        l.w = 1;
        lines << l;
    }
    page.load(lines, texts, fields);
}

// The paint events the page's viewport takes and the pixels they cover.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* viewport) : QObject(viewport) { viewport->installEventFilter(this); }
    int events = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++events;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

// The queued work of an act done: the scene's changes, the posted paints.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void move(QWidget* viewport, const QPoint& to)
{
    QMouseEvent event(QEvent::MouseMove, QPointF(to), viewport->mapToGlobal(QPointF(to)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

// One designer window with its page of n elements per kind, shown.
struct Designer {
    Designer(std::unique_ptr<frm自定义凭证格式> window, int n) : w(std::move(window)), n(n)
    {
        w->resize(1366, 768);
        w->show();
        fill(w->elements(), n);
        paints = new PaintCount(w->page()->viewport());
        gridPaints = new PaintCount(w->MSFlexGrid2->viewport());
        settle();
    }
    QWidget* viewport() const { return w->page()->viewport(); }
    // The window the user acts in is the active one, its focus moving as
    // the act moves it.
    void activate()
    {
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w.get()))
            qFatal("the designer does not become active");
        settle();
    }

    // A text of the middle of the page, pressed at its middle.
    void pressText()
    {
        vouchers::PageView* view = w->page();
        dragged = n / 2;
        grabbed = view->mapFromScene(view->textItem(dragged)->sceneBoundingRect().center());
        QTest::mousePress(viewport(), Qt::LeftButton, {}, grabbed);
        settle();
    }
    void dragStep()
    {
        const double mm = w->page()->pixelsPerMm();
        move(viewport(), grabbed + QPoint(int(3 * mm), int((step % 2 ? -2 : 2) * mm)));
        ++step;
        settle();
    }
    void releaseText()
    {
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, grabbed);
        settle();
    }
    void gridClick()
    {
        testing::clickCell(w->MSFlexGrid1, step % 2 ? 1 : n / 2, 1);
        ++step;
        settle();
    }
    void cellEdit()
    {
        testing::clickCell(w->MSFlexGrid2, 2, frm自定义凭证格式::TextL);
        auto* box = qobject_cast<QLineEdit*>(w->MSFlexGrid2->activeEditor());
        box->setText(step % 2 ? QStringLiteral("30") : QStringLiteral("35"));
        QTest::keyClick(box, Qt::Key_Return);
        ++step;
        settle();
    }
    void markAndPageClick()
    {
        testing::clickCell(w->MSFlexGrid2, 2, frm自定义凭证格式::TextContent);
        settle();
        w->Picture4_Click();
        settle();
    }

    std::unique_ptr<frm自定义凭证格式> w;
    int n;
    PaintCount* paints = nullptr;
    PaintCount* gridPaints = nullptr; // the texts' grid
    int dragged = 0;
    QPoint grabbed;
    int step = 0;
};

} // namespace

class BenchVoucherDesignerActs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_f = std::make_unique<testing::WindowFixture<frm自定义凭证格式>>(formatRow);
        auto second = std::make_unique<frm自定义凭证格式>();
        second->load();
        m_small = std::make_unique<Designer>(std::move(m_f->w), kSmall);
        m_large = std::make_unique<Designer>(std::move(second), kLarge);
        QCOMPARE(m_large->w->elements().texts.count(), kLarge);
        QVERIFY(QTest::qWaitForWindowExposed(m_large->w.get()));
    }
    void dragStep_data() { sizes(); }
    void dragStep()
    {
        Designer& d = designer();
        d.activate();
        d.pressText();
        QBENCHMARK {
            d.dragStep();
        }
        d.releaseText();
        // The page as the drag left it, for a person to compare.
        testing::screenshot(d.w->page(), QStringLiteral("voucher-page-dragged-") + QString::fromUtf8(QTest::currentDataTag()));
    }
    // The look-up each repaint of a drag step makes: the items about the
    // rectangles the dragged text leaves and enters.
    void lookUp_data() { sizes(); }
    void lookUp()
    {
        Designer& d = designer();
        vouchers::PageView* view = d.w->page();
        const QRectF at = view->textItem(d.n / 2)->sceneBoundingRect();
        const QRectF swept = at.united(at.translated(3, 2));
        qsizetype found = 0;
        QBENCHMARK {
            found += view->scene()->items(swept, Qt::IntersectsItemBoundingRect).size();
        }
        QVERIFY(found > 0);
    }
    void gridClick_data() { sizes(); }
    void gridClick()
    {
        Designer& d = designer();
        d.activate();
        QBENCHMARK {
            d.gridClick();
        }
    }
    void cellEdit_data() { sizes(); }
    void cellEdit()
    {
        Designer& d = designer();
        d.activate();
        d.w->TabStrip1->setCurrentIndex(1);
        QBENCHMARK {
            d.cellEdit();
        }
    }
    void ratio()
    {
        const int runs = 15;
        Designer* both[] = {m_small.get(), m_large.get()};
        const auto inTurns = [&](const char* act, auto prepare, auto fn, auto finish) {
            for (Designer* d : both)
                prepare(*d);
            // Once untimed: what one act paints.
            qint64 pixels[2];
            int events[2];
            qint64 gridPixels[2];
            int gridEvents[2];
            for (int i = 0; i < 2; ++i) {
                both[i]->activate();
                const int e = both[i]->paints->events;
                const qint64 p = both[i]->paints->pixels;
                const int ge = both[i]->gridPaints->events;
                const qint64 gp = both[i]->gridPaints->pixels;
                fn(*both[i]);
                events[i] = both[i]->paints->events - e;
                pixels[i] = both[i]->paints->pixels - p;
                gridEvents[i] = both[i]->gridPaints->events - ge;
                gridPixels[i] = both[i]->gridPaints->pixels - gp;
                QVERIFY2(events[i] > 0, act); // the act is painted
            }
            const QList<double> t = testing::medianMsInTurns(
                {[&] { fn(*both[0]); }, [&] { fn(*both[1]); }}, runs,
                {[&] { both[0]->activate(); }, [&] { both[1]->activate(); }});
            for (Designer* d : both)
                finish(*d);
            qInfo("%-26s %d per kind %7.3f ms (%lld px painted), %d per kind %7.3f ms (%lld px painted), ratio %.2f",
                  act, kSmall, t.at(0), pixels[0], kLarge, t.at(1), pixels[1], t.at(1) / t.at(0));
            qInfo("%-26s the texts' grid: %d paints of %lld px at %d per kind, %d paints of %lld px at %d per kind", "",
                  gridEvents[0], gridPixels[0], kSmall, gridEvents[1], gridPixels[1], kLarge);
        };
        const auto none = [](Designer&) {};
        qInfo("Median processor time of %d runs in turns:", runs);
        inTurns("drag step", [](Designer& d) { d.pressText(); }, [](Designer& d) { d.dragStep(); },
                [](Designer& d) { d.releaseText(); });
        inTurns("grid click (a line's row)", [](Designer& d) { d.w->TabStrip1->setCurrentIndex(0); },
                [](Designer& d) { d.gridClick(); }, none);
        inTurns("cell edit (a text's L)", [](Designer& d) { d.w->TabStrip1->setCurrentIndex(1); },
                [](Designer& d) { d.cellEdit(); }, none);
        inTurns("mark, then page click", none, [](Designer& d) { d.markAndPageClick(); }, none);
        QVERIFY(m_f->ui.messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_small.reset();
        m_large.reset();
        m_f.reset();
    }

private:
    void sizes()
    {
        QTest::addColumn<int>("perKind");
        QTest::newRow("100") << kSmall;
        QTest::newRow("1000") << kLarge;
    }
    Designer& designer()
    {
        QFETCH(int, perKind);
        return perKind == kSmall ? *m_small : *m_large;
    }

    std::unique_ptr<testing::WindowFixture<frm自定义凭证格式>> m_f;
    std::unique_ptr<Designer> m_small;
    std::unique_ptr<Designer> m_large;
};

QTEST_MAIN(BenchVoucherDesignerActs)
#include "tst_bench_voucher_designer_acts.moc"
