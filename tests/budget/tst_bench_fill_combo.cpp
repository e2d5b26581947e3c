// 10,000 subject codes filled into a drop-down list by the budget data class
// against the bare query and fetch of the same rows, in one run: of the code
// column alone (what the fill reads) and of whole rows (SELECT *). ratio()
// prints the fill's median time over each bare read's.

#include "budget/budget_data.h"
#include "db/sql.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int kRows = 10000;

// The column the list shows, in its order, each value fetched as text.
int bareRead()
{
    QSqlQuery q = db::query(QStringLiteral("SELECT [科目代号] FROM [财务科目] ORDER BY [ID]"));
    int n = 0;
    while (q.next())
        n += q.value(0).toString().isEmpty() ? 0 : 1;
    return n;
}

int bareWholeRows()
{
    QSqlQuery q = db::query(QStringLiteral("SELECT * FROM [财务科目] ORDER BY [ID]"));
    int n = 0;
    while (q.next())
        n += q.value(QStringLiteral("科目代号")).toString().isEmpty() ? 0 : 1;
    return n;
}

void expect(int n)
{
    if (n != kRows)
        qFatal("unexpected row count %d", n);
}

} // namespace

using testing::medianMs;

class BenchFillCombo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        db::inTransaction([] {
            for (int i = 0; i < kRows; ++i)
                db::execute(QStringLiteral("INSERT INTO [财务科目] ([科目代号], [科目名称]) VALUES (?, ?)"),
                            {QStringLiteral("%1").arg(600000 + i), QStringLiteral("科目%1").arg(i)});
        });
        expect(bareRead());
        fill();
        expect(m_box.count());
        QCOMPARE(m_box.itemText(7), QString("600007"));
        QVERIFY(m_ui.messages.isEmpty());
    }
    void bareQueryAndFetch()
    {
        QBENCHMARK {
            expect(bareRead());
        }
    }
    void fillComboBox()
    {
        QBENCHMARK {
            fill();
        }
    }
    void ratio()
    {
        const int runs = 15;
        expect(bareRead()); // warm the page cache alike for both
        // Taken in turns, so that a change of the machine's load or clock
        // falls on both alike.
        QList<double> bareTimes;
        QList<double> wholeTimes;
        QList<double> fillTimes;
        for (int i = 0; i < runs; ++i) {
            bareTimes << medianMs([] { expect(bareRead()); }, 1);
            wholeTimes << medianMs([] { expect(bareWholeRows()); }, 1);
            fillTimes << medianMs([this] { fill(); }, 1);
        }
        auto median = [runs](QList<double>& times) {
            std::sort(times.begin(), times.end());
            return times.at(runs / 2);
        };
        const double bare = median(bareTimes);
        const double whole = median(wholeTimes);
        const double filled = median(fillTimes);
        qInfo("%d subject codes, median processor time of %d runs: bare query and fetch of the codes %.2f ms, "
              "of whole rows %.2f ms, FillComboBoxFromSQL %.2f ms; ratio %.2f to the codes, %.2f to whole rows",
              kRows, runs, bare, whole, filled, filled / bare, filled / whole);
    }
    void cleanupTestCase() { m_env.reset(); }

private:
    void fill()
    {
        m_data.FillComboBoxFromSQL(&m_box, QStringLiteral("财务科目"), QStringLiteral("科目代号"), QStringLiteral("ID"));
    }

    testing::FakeUi m_ui;
    std::unique_ptr<testing::TestEnv> m_env;
    budget::cmdlYSTX m_data;
    QComboBox m_box;
};

QTEST_MAIN(BenchFillCombo)
#include "tst_bench_fill_combo.moc"
