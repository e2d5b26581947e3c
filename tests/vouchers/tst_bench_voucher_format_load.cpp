// A format of 1,000 and one of 10,000 elements of each kind opened by the
// window against the bare query and fetch of the same rows (the same
// statements, each value read once), in one run. ratio() prints, at each
// size, the window's median time over the bare fetch's, for a load onto an
// emptied page (every item made anew), a load over the same format and a new
// window's first load. Run with -callgrind, the other functions count the
// instructions of one fetch, load, emptying or index build (the one a load's
// items bring at the next turn of the event loop) instead. For all of them
// in one process, in an order that makes each size's format once, run it
// under valgrind --tool=callgrind with -callgrindchild and the functions
// named, e.g. bare:1000 emptiedPage:1000 ... bare:10000 ...

#include "db/sql.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"
#include "vouchers/voucher_format_window.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {

using Fixture = testing::WindowFixture<vouchers::frm自定义凭证格式>;

// The rows made by the database itself: a format of 10,000 elements per
// kind is seeded in a moment, under valgrind too.
testing::Seed bigFormat(int each)
{
    return [each](testing::TestEnv&) {
        db::inTransaction([each] {
            db::execute(QStringLiteral("INSERT INTO [凭证自定义格式] ([格式代号], [格式名称], [高], [宽]) VALUES (?, ?, ?, ?)"),
                        {"CWPZ", "财务凭证", 297, 210});
            const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) ");
            db::execute(numbers + QStringLiteral("INSERT INTO [凭证自定义格式线] ([格式ID], [X1], [Y1], [X2], [Y2], [W]) "
                                                 "SELECT 1, i % 200 + 0.25, i % 200 + 0.25, i % 200 + 20.25, i % 200 + 0.25, 1 FROM n"),
                        {each});
            db::execute(numbers + QStringLiteral("INSERT INTO [凭证自定义格式文字] ([格式ID], [内容], [L], [T], [字体], [字号], [粗体]) "
                                                 "SELECT 1, ? || i, i % 200 + 0.25, i % 200 + 0.25, ?, 9, i % 2 FROM n"),
                        {each, QStringLiteral("文字"), QStringLiteral("宋体")});
            db::execute(numbers + QStringLiteral("INSERT INTO [凭证自定义格式内容] ([格式ID], [内容], [L], [T], [W], [行], [字体], [字号], [粗体]) "
                                                 "SELECT 1, CASE i % 2 WHEN 1 THEN ? ELSE ? END, i % 200 + 0.25, i % 200 + 0.25, 30, 1, ?, 9, 0 FROM n"),
                        {each, QStringLiteral("借方金额"), QStringLiteral("凭证日期"), QStringLiteral("宋体")});
        });
    };
}

int bareFetch()
{
    int values = 0;
    for (const char* sql : {"SELECT ID, 格式ID, X1, X2, Y1, Y2, W FROM 凭证自定义格式线",
                            "SELECT ID, 格式ID, 内容, L, T, 字体, 字号, 粗体 FROM 凭证自定义格式文字",
                            "SELECT ID, 格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体 FROM 凭证自定义格式内容"}) {
        QSqlQuery q = db::query(QString::fromUtf8(sql));
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                values += q.value(c).isValid() ? 1 : 0;
        }
    }
    return values;
}

// The queued work done, as the user's pause between two acts does it (the
// scene's index takes in new items at its timer's second turn).
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The page emptied as a new format empties it, some time after its load.
void emptyPage(Fixture& f)
{
    settle();
    f.w->elements().clear();
    settle();
}

} // namespace

using testing::medianMs;

class BenchVoucherFormatLoad : public QObject {
    Q_OBJECT
private slots:
    void bare_data() { sizes(); }
    void bare()
    {
        format();
        QBENCHMARK {
            bareFetch();
        }
    }
    void emptiedPage_data() { sizes(); }
    void emptiedPage()
    {
        Fixture& f = format();
        emptyPage(f);
        QBENCHMARK_ONCE {
            f.w->onLoad();
        }
        QCOMPARE(f.w->page()->fieldItem(m_each - 1)->caption(), f.w->elements().fields.at(m_each - 1)->caption);
    }
    // The index the load's items go into, built at the next turn of the
    // event loop, before the page is painted or pressed.
    void emptiedPageIndex_data() { sizes(); }
    void emptiedPageIndex()
    {
        Fixture& f = format();
        emptyPage(f);
        f.w->onLoad();
        QBENCHMARK_ONCE {
            settle();
        }
    }
    // A new window's first load of the format, as the menu opens it.
    void firstLoad_data() { sizes(); }
    void firstLoad()
    {
        format();
        settle();
        vouchers::frm自定义凭证格式 w;
        w.resize(1366, 768);
        QBENCHMARK_ONCE {
            w.load();
        }
        QCOMPARE(w.page()->fieldItem(m_each - 1)->caption(), w.elements().fields.at(m_each - 1)->caption);
    }
    void firstLoadIndex_data() { sizes(); }
    void firstLoadIndex()
    {
        format();
        settle();
        vouchers::frm自定义凭证格式 w;
        w.resize(1366, 768);
        w.load();
        QBENCHMARK_ONCE {
            settle();
        }
    }
    // The emptying itself, of a page loaded and settled.
    void emptying_data() { sizes(); }
    void emptying()
    {
        Fixture& f = format();
        if (f.w->elements().fields.count() == 0)
            f.w->onLoad();
        settle();
        QBENCHMARK_ONCE {
            f.w->elements().clear();
            settle();
        }
        QVERIFY(!f.w->page()->fieldItem(0));
    }
    void reload_data() { sizes(); }
    void reload()
    {
        Fixture& f = format();
        QBENCHMARK {
            f.w->onLoad();
        }
    }
    void ratio_data() { sizes(); }
    void ratio()
    {
        Fixture& f = format();
        const int runs = 7;
        bareFetch();
        const double bare = medianMs([] { bareFetch(); }, runs);
        const double reload = medianMs([&f] { f.w->onLoad(); }, runs, [] { settle(); });
        const double window = medianMs([&f] { f.w->onLoad(); }, runs, [&f] { emptyPage(f); });
        std::unique_ptr<vouchers::frm自定义凭证格式> fresh;
        const double first = medianMs([&fresh] { fresh->load(); }, runs, [&fresh] {
            fresh.reset();
            fresh = std::make_unique<vouchers::frm自定义凭证格式>();
            fresh->resize(1366, 768);
        });
        fresh.reset();
        qInfo("%d elements of each kind, median processor time of %d runs: bare query and fetch %.2f ms, "
              "window load onto an emptied page %.2f ms (ratio %.2f), load over the same format %.2f ms (ratio %.2f), "
              "a new window's first load %.2f ms (ratio %.2f)",
              m_each, runs, bare, window, window / bare, reload, reload / bare, first, first / bare);
    }
    void cleanupTestCase() { m_f.reset(); }

private:
    void sizes()
    {
        QTest::addColumn<int>("each");
        QTest::newRow("1000") << 1000;
        QTest::newRow("10000") << 10000;
    }
    // The window over a format of the row's size, opened once per size.
    Fixture& format()
    {
        QFETCH(int, each);
        if (!m_f || m_each != each) {
            m_f.reset();
            m_f = std::make_unique<Fixture>(bigFormat(each));
            m_each = each;
            m_f->w->resize(1366, 768);
            if (m_f->w->elements().fields.count() != each || m_f->w->MSFlexGrid2->rows() != each + 1)
                qFatal("the format is not loaded whole");
        }
        return *m_f;
    }

    std::unique_ptr<Fixture> m_f;
    int m_each = 0;
};

QTEST_MAIN(BenchVoucherFormatLoad)
#include "tst_bench_voucher_format_load.moc"
