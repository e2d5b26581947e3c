// The items tab over a system of 2,000 items: its list loaded against the
// bare query and fetch of the same rows; and the order of 2,000 and of
// 20,000 items saved against the bare updates of the same rows (one
// statement prepared once, run for each row), in one run. ratio() prints
// each median processor time over the bare one's.

#include "budget/budget_fixture.h"
#include "budget/budget_item_records.h"
#include "support/bench_timing.h"

namespace {

constexpr int kItems = 2000;
constexpr qint64 kSystem = 9;
// The larger system, for the order saved.
constexpr int kManyItems = 20000;
constexpr qint64 kManySystem = 10;

QList<testing::BudgetItemRow> itemRows(int count)
{
    QList<testing::BudgetItemRow> items;
    for (int i = 0; i < count; ++i) {
        // One item in ten is of the first level.
        const QString code = i % 10 == 0 ? QString::number(6000 + i / 10) : QString::number(600000 + i);
        items.append({i + 1, code, QStringLiteral("预算科目%1").arg(i), i % 3 == 0, "支出(报销)管理", "ZC01",
                      "报销费用合计", "按月输入", QStringLiteral("说明%1").arg(i)});
    }
    return items;
}

void fill()
{
    db::inTransaction([] {
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"B1", "测试类别"});
        testing::insertBudgetSystem(testing::testSystem(QStringLiteral("B1")));
        testing::insertBudgetItems(kSystem, itemRows(kItems));
        testing::BudgetSystemRow many{kManySystem, QStringLiteral("YS10"), QStringLiteral("大体系"), QStringLiteral("大")};
        many.category = QStringLiteral("B1");
        testing::insertBudgetSystem(many);
        testing::insertBudgetItems(kManySystem, itemRows(kManyItems));
    });
}

void bareQueryAndFetch()
{
    const testing::Fetched fetched = testing::fetchWhole("SELECT 预算体系明细表.* FROM 预算体系明细表 "
                                                         "WHERE 预算体系明细表.体系ID = ? AND 终止日期 IS NULL ORDER BY 序",
                                                         {kSystem});
    const int n = fetched.values;
    if (n < kItems)
        qFatal("unexpected value count %d", n);
}

// The IDs of the system's items in order, read before the bare updates.
QVariantList itemIds(qint64 system)
{
    QVariantList ids;
    QSqlQuery q = db::query("SELECT ID FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY 序", {system});
    while (q.next())
        ids << q.value(0);
    return ids;
}

// One update prepared once and run for each row, in one transaction.
void updateEachRow(const QVariantList& ids)
{
    db::inTransaction([&] {
        QSqlQuery q(db::Connection::database());
        if (!q.prepare("UPDATE 预算体系明细表 SET 序 = ? WHERE ID = ?"))
            qFatal("prepare failed");
        for (qsizetype i = 0; i < ids.size(); ++i) {
            q.bindValue(0, qint64(i + 1));
            q.bindValue(1, ids.at(i));
            if (!q.exec())
                qFatal("update failed");
        }
    });
}

} // namespace

class BenchBudgetItems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_session.start(fill);
        m_window = std::make_unique<budget::Frm预算计划体系设置>();
        m_window->load();
    }
    void bareLoad()
    {
        QBENCHMARK {
            bareQueryAndFetch();
        }
    }
    void load()
    {
        QBENCHMARK {
            m_window->items->LoadItemList(kSystem);
        }
    }
    void bareUpdates_data() { sizes(); }
    void bareUpdates()
    {
        QFETCH(qint64, system);
        const QVariantList ids = itemIds(system);
        QBENCHMARK {
            updateEachRow(ids);
        }
    }
    void saveOrder_data() { sizes(); }
    void saveOrder()
    {
        QFETCH(qint64, system);
        m_window->items->LoadItemList(system);
        QBENCHMARK {
            m_window->items->Command28_Click();
        }
    }
    void ratio()
    {
        const int runs = 11;
        bareQueryAndFetch(); // warm the page cache alike for both
        const QList<double> load = testing::medianMsInTurns(
            {bareQueryAndFetch, [] { budget::BudgetItemRecords::liveOfSystem(kSystem); },
             [this] { m_window->items->LoadItemList(kSystem); }},
            runs);
        const double bare = load.at(0);
        const double records = load.at(1);
        const double loaded = load.at(2);
        if (m_window->items->MSFlexGrid2->rows() != kItems + 1 || m_window->formulas->MSFlexGrid3->rows() != kItems + 1)
            qFatal("unexpected lists");
        qInfo("%d items, median processor time of %d runs in turns: bare query and fetch %.2f ms, items read as records "
              "%.2f ms, list loaded %.2f ms, ratio %.2f",
              kItems, runs, bare, records, loaded, loaded / bare);
        for (const auto& [system, count] : {std::pair{kSystem, kItems}, std::pair{kManySystem, kManyItems}}) {
            m_window->items->LoadItemList(system);
            const QVariantList ids = itemIds(system);
            if (ids.size() != count)
                qFatal("unexpected items");
            const QList<double> save = testing::medianMsInTurns(
                {[&ids] { updateEachRow(ids); }, [this] { m_window->items->Command28_Click(); }}, 5);
            qInfo("%d items, median processor time of 5 runs in turns: bare updates %.2f ms, order saved %.2f ms, "
                  "ratio %.2f",
                  count, save.at(0), save.at(1), save.at(1) / save.at(0));
        }
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_session.end();
    }

private:
    static void sizes()
    {
        QTest::addColumn<qint64>("system");
        QTest::newRow("2,000 items") << kSystem;
        QTest::newRow("20,000 items") << kManySystem;
    }

    testing::BenchSession m_session;
    std::unique_ptr<budget::Frm预算计划体系设置> m_window;
};

QTEST_MAIN(BenchBudgetItems)
#include "tst_bench_budget_items.moc"
