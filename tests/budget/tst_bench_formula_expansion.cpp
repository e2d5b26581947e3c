// 解析计算公式 on the formula tab over systems of 200 and 2,000 items, each
// item with a formula, against the bare query and fetch of the system's
// formulas, in one run. The profit formula names row 1; row k (k < 99)
// refers to row k + 1 and to the last row, so the expansion follows a chain
// of 99 items (about the deepest the grammar nests) and meets the last item
// at every level: 197 references, 98 of them to one item. ratio() prints
// each median processor time over the bare fetch's.

#include "budget/budget_fixture.h"
#include "support/bench_timing.h"

#include <QPlainTextEdit>

namespace {

constexpr int kDeepest = 99; // the row that ends the chain

struct Size {
    qint64 system;
    int items;
    qint64 firstId;
};
const Size kSizes[] = {{9, 200, 1}, {10, 2000, 1001}};

QString formulaOfRow(int row, int items)
{
    if (row < kDeepest)
        return QStringLiteral("R%1E+R%2E").arg(row + 1).arg(items);
    if (row == kDeepest)
        return QStringLiteral("1");
    if (row == items)
        return QStringLiteral("2");
    // Not referenced, but read with the others.
    return QStringLiteral("R%1E*2").arg(row - 1);
}

void fill()
{
    db::inTransaction([] {
        db::execute("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {"B1", "测试类别"});
        for (const Size& s : kSizes) {
            testing::BudgetSystemRow system{s.system, QStringLiteral("YS%1").arg(s.system, 2, 10, QLatin1Char('0')),
                                            QStringLiteral("体系%1").arg(s.items), QStringLiteral("测")};
            system.category = QStringLiteral("B1");
            testing::insertBudgetSystem(system);
            QList<testing::BudgetItemRow> items;
            for (int i = 0; i < s.items; ++i)
                items.append({i + 1, QString::number(600000 + i), QStringLiteral("预算科目%1").arg(i), 1});
            testing::insertBudgetItems(s.system, items, s.firstId);
            for (int row = 1; row <= s.items; ++row)
                db::execute("INSERT INTO 公式表 (体系明细ID, 公式, 起始日期) VALUES (?, ?, '2025-01-01')",
                            {s.firstId + row - 1, formulaOfRow(row, s.items)});
        }
    });
}

void bareQueryAndFetch(qint64 system, int items)
{
    const testing::Fetched fetched = testing::fetchWhole(
        "SELECT 体系明细ID, 公式 FROM 公式表 WHERE 体系明细ID IN (SELECT ID FROM 预算体系明细表 WHERE 体系ID = ?) "
        "ORDER BY ID",
        {system});
    if (fetched.values != 2 * items)
        qFatal("unexpected value count %d", fetched.values);
}

} // namespace

class BenchFormulaExpansion : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_session.start(fill);
        m_window = std::make_unique<budget::Frm预算计划体系设置>();
        m_window->load();
    }
    void bareFetch_data() { sizes(); }
    void bareFetch()
    {
        QFETCH(int, size);
        const Size& s = kSizes[size];
        QBENCHMARK {
            bareQueryAndFetch(s.system, s.items);
        }
    }
    void expand_data() { sizes(); }
    void expand()
    {
        QFETCH(int, size);
        show(kSizes[size]);
        QBENCHMARK {
            m_window->formulas->Command43_Click(0);
        }
        check(kSizes[size]);
    }
    void ratio()
    {
        const int runs = 11;
        for (const Size& s : kSizes) {
            show(s);
            bareQueryAndFetch(s.system, s.items); // warm the page cache alike for both
            const QList<double> times = testing::medianMsInTurns(
                {[&s] { bareQueryAndFetch(s.system, s.items); }, [this] { m_window->formulas->Command43_Click(0); }},
                runs);
            check(s);
            qInfo("%d items, median processor time of %d runs in turns: bare query and fetch of the formulas %.2f ms, "
                  "expansion %.2f ms, ratio %.2f",
                  s.items, runs, times.at(0), times.at(1), times.at(1) / times.at(0));
        }
    }
    void cleanupTestCase()
    {
        m_window.reset();
        m_session.end();
    }

private:
    static void sizes()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("200 items") << 0;
        QTest::newRow("2,000 items") << 1;
    }
    // The system chosen as the user does; its profit formula to be "R1E"
    // under a subject no item has.
    void show(const Size& s)
    {
        testing::clickCell(m_window->systems->MSFlexGrid1, int(&s - kSizes) + 1, budget::BudgetSystemsPanel::SysName);
        if (m_window->formulas->MSFlexGrid3->rows() != s.items + 1)
            qFatal("unexpected formula list");
        m_window->formulas->Text10->setText(QStringLiteral("9999"));
        m_window->formulas->Text4->setPlainText(QStringLiteral("R1E"));
    }
    // The expansion stored, no box shown.
    void check(const Size& s)
    {
        const QString stored =
            db::scalar("SELECT 利润计算公式 FROM 预算体系索引 WHERE ID = ?", {s.system}).toString();
        QString expected = QStringLiteral("1");
        for (int row = kDeepest - 1; row >= 1; --row)
            expected = QStringLiteral("(%1)+(2)").arg(expected);
        expected = QStringLiteral("(%1)").arg(expected);
        if (stored != expected || !m_session.ui->messages.isEmpty())
            qFatal("unexpected expansion: %s", qPrintable(stored.left(80)));
    }

    testing::BenchSession m_session;
    std::unique_ptr<budget::Frm预算计划体系设置> m_window;
};

QTEST_MAIN(BenchFormulaExpansion)
#include "tst_bench_formula_expansion.moc"
