// The housing natures' load for 2,000 natures against the bare query and
// fetch of the same rows, in one run. The QBENCHMARK figures go side by side;
// ratio() prints the window's median time over the bare one's, measured
// alike in the same run.

#include "db/sql.h"
#include "offices/housing_nature_window.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QListView>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using offices::frm房屋性质设置;

namespace {

constexpr int kNatures = 2000;

void fillNatures()
{
    db::inTransaction([] {
        for (int n = 1; n <= kNatures; ++n)
            db::execute(QStringLiteral("INSERT INTO FWXZK (FWXZ_DH, FWXZ_xz) VALUES (?, ?)"),
                        {QString::number(n), QStringLiteral("房屋性质%1").arg(n % 97)});
    });
}

void bareQueryAndFetch()
{
    QSqlQuery q = db::query(QStringLiteral("SELECT * FROM [FWXZK] ORDER BY [FWXZ_DH]"));
    const int columns = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            n += q.value(c).isValid();
    }
    if (n != columns * kNatures)
        qFatal("unexpected value count %d", n);
}

// The list read and laid out, the first nature chosen and shown.
void loadWindow(frm房屋性质设置& w)
{
    w.FWXZCL();
    w.List9->doItemsLayout();
    if (w.natures().count() != kNatures || w.selectedIndex() != 0)
        qFatal("unexpected list of %d", int(w.natures().count()));
}

} // namespace

using testing::medianMs;

class BenchHousingNatures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareQuery();
    void windowLoadsTheList();
    void ratio();
    void cleanupTestCase();

private:
    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    std::unique_ptr<frm房屋性质设置> m_window;
};

void BenchHousingNatures::initTestCase()
{
    m_env = std::make_unique<testing::TestEnv>();
    m_ui = std::make_unique<testing::FakeUi>();
    fillNatures();
    QCOMPARE(m_env->count("SELECT * FROM FWXZK"), kNatures);
    m_window = std::make_unique<frm房屋性质设置>();
    m_window->show();
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchHousingNatures::bareQuery()
{
    QBENCHMARK {
        bareQueryAndFetch();
    }
}

void BenchHousingNatures::windowLoadsTheList()
{
    QBENCHMARK {
        loadWindow(*m_window);
    }
}

void BenchHousingNatures::ratio()
{
    const int runs = 7;
    bareQueryAndFetch(); // warm the page cache alike for both
    const double bare = medianMs(bareQueryAndFetch, runs);
    const double window = medianMs([&] { loadWindow(*m_window); }, runs);
    qInfo("2000 housing natures, median processor time of %d runs: bare query and fetch %.2f ms, "
          "the window's list loaded and its first nature shown %.2f ms, ratio %.2f",
          runs, bare, window, window / bare);
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchHousingNatures::cleanupTestCase()
{
    m_window.reset();
    m_ui.reset();
    m_env.reset();
}

QTEST_MAIN(BenchHousingNatures)
#include "tst_bench_housing_natures.moc"
