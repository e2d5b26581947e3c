// The items tab over a system of 200 and one of 2,000 items: its list
// loaded against the bare query and fetch of the same rows, and their order
// saved against the bare updates of the same rows, in one run. ratio()
// prints each median processor time over the bare one's at each size.

#include "budget/budget_fixture.h"
#include "budget/budget_item_records.h"
#include "support/bench_timing.h"

namespace {

constexpr int kSizes[] = {200, 2000};

// The system of each size: its ID is the item count.
qint64 systemOf(int items)
{
    return items;
}

void fill()
{
    db::inTransaction([] {
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"B1", "测试类别"});
        for (const int size : kSizes) {
            testing::BudgetSystemRow system = testing::testSystem(QStringLiteral("B1"));
            system.id = systemOf(size);
            system.code = QStringLiteral("YS%1").arg(size);
            system.name = QStringLiteral("测试体系%1").arg(size);
            testing::insertBudgetSystem(system);
            QList<testing::BudgetItemRow> items;
            for (int i = 0; i < size; ++i) {
                // One item in ten is of the first level.
                const QString code = i % 10 == 0 ? QString::number(6000 + i / 10) : QString::number(600000 + i);
                items.append({i + 1, code, QStringLiteral("预算科目%1").arg(i), i % 3 == 0, "支出(报销)管理", "ZC01",
                              "报销费用合计", "按月输入", QStringLiteral("说明%1").arg(i)});
            }
            testing::insertBudgetItems(systemOf(size), items);
        }
    });
}

void addSizes()
{
    QTest::addColumn<int>("items");
    for (const int size : kSizes)
        QTest::addRow("%d items", size) << size;
}

void bareQueryAndFetch(int items)
{
    const testing::Fetched fetched = testing::fetchWhole("SELECT 预算体系明细表.* FROM 预算体系明细表 "
                                                         "WHERE 预算体系明细表.体系ID = ? AND 终止日期 IS NULL ORDER BY 序",
                                                         {systemOf(items)});
    const int n = fetched.values;
    if (n < items)
        qFatal("unexpected value count %d", n);
}

void bareUpdates(int items)
{
    db::inTransaction([items] {
        QSqlQuery q = db::query("SELECT ID FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY 序", {systemOf(items)});
        int i = 0;
        while (q.next())
            db::execute("UPDATE 预算体系明细表 SET 序 = ? WHERE ID = ?", {++i, q.value(0)});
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
    void load_data() { addSizes(); }
    void load()
    {
        QFETCH(int, items);
        QBENCHMARK {
            m_window->items->LoadItemList(systemOf(items));
        }
    }
    void saveOrder_data() { addSizes(); }
    void saveOrder()
    {
        QFETCH(int, items);
        m_window->items->LoadItemList(systemOf(items));
        QBENCHMARK {
            m_window->items->Command28_Click();
        }
    }
    void ratio_data() { addSizes(); }
    void ratio()
    {
        QFETCH(int, items);
        const qint64 system = systemOf(items);
        const int runs = 11;
        bareQueryAndFetch(items); // warm the page cache alike for both
        const QList<double> load = testing::medianMsInTurns(
            {[items] { bareQueryAndFetch(items); }, [system] { budget::BudgetItemRecords::liveOfSystem(system); },
             [this, system] { m_window->items->LoadItemList(system); }},
            runs);
        const double bare = load.at(0);
        const double records = load.at(1);
        const double loaded = load.at(2);
        if (m_window->items->MSFlexGrid2->rows() != items + 1 || m_window->formulas->MSFlexGrid3->rows() != items + 1)
            qFatal("unexpected lists");
        const QList<double> save = testing::medianMsInTurns(
            {[items] { bareUpdates(items); }, [this] { m_window->items->Command28_Click(); }}, 5);
        const double updates = save.at(0);
        const double saved = save.at(1);
        qInfo("%d items, median processor time of %d runs in turns: bare query and fetch %.2f ms, items read as records "
              "%.2f ms, list loaded %.2f ms, ratio %.2f; bare updates %.2f ms, order saved %.2f ms, ratio %.2f",
              items, runs, bare, records, loaded, loaded / bare, updates, saved, saved / updates);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_session.end();
    }

private:
    testing::BenchSession m_session;
    std::unique_ptr<budget::Frm预算计划体系设置> m_window;
};

QTEST_MAIN(BenchBudgetItems)
#include "tst_bench_budget_items.moc"
