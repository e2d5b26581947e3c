// A system of 2,000 items, 1,000 of them with a formula, and 20 plan steps
// copied, against the bare inserts of the same rows, in one run. ratio()
// prints the copy's median time over the bare inserts'.

#include "budget/budget_fixture.h"
#include "budget/system_copy_records.h"
#include "support/bench_timing.h"

namespace {

constexpr int kItems = 2000;
constexpr int kSteps = 20;
qint64 g_source = 0;
int g_run = 0;

void fill()
{
    db::inTransaction([] {
        testing::BudgetSystemRow source{{}, "SRC", "源体系", "源"};
        source.type = source.control = QVariant();
        source.parallel = 1;
        g_source = testing::insertBudgetSystem(source);
        for (int i = 0; i < kItems; ++i) {
            const qint64 item = db::insert("预算体系明细表",
                                           {"体系ID", "序", "明细科目代号", "科目名称", "是否有公式", "数据来源",
                                            "月度预算输入方式", "起始日期"},
                                           {g_source, i + 1, QString::number(100000 + i), QStringLiteral("科目%1").arg(i),
                                            i % 2, "支出(报销)管理", "按月输入", "2025-01-01"});
            if (i % 2)
                db::insert("公式表", {"体系明细ID", "公式", "起始日期"}, {item, QStringLiteral("R%1E+R1E").arg(i), "2025-01-01"});
        }
        for (int i = 0; i < kSteps; ++i)
            db::insert("预算审核路径设置", {"体系ID", "环节序号", "部门编号", "岗位编号", "起始日期"},
                       {g_source, i + 1, "11", "G002", "2025-01-02"});
    });
}

const shell::Stamp& stamp()
{
    static const shell::Stamp s(QStringLiteral("E01"), QDateTime(QDate(2026, 1, 1), QTime(9, 0)));
    return s;
}

void copy()
{
    ++g_run;
    budget::SystemCopy c;
    c.code = QStringLiteral("C%1").arg(g_run);
    c.name = QStringLiteral("复制%1").arg(g_run);
    c.planWord = "复";
    c.categoryCode = "01";
    c.startDate = "2025-01-01";
    budget::SystemCopyRecords::copy(g_source, c, budget::BudgetItemRecords::liveOfSystem(g_source), stamp());
}

// The same rows inserted with the values at hand: no reads.
void bareInserts()
{
    ++g_run;
    const QString time = stamp().time();
    db::inTransaction([&] {
        const qint64 s = db::insert("预算体系索引",
                                    {"体系编号", "体系名称", "预算计划字", "部门类别代号", "起始日期", "平行审批", "updatedate", "CzyDH"},
                                    {QStringLiteral("B%1").arg(g_run), QStringLiteral("裸%1").arg(g_run), "复", "01",
                                     "2025-01-01", 1, time, "E01"});
        for (int i = 0; i < kItems; ++i) {
            const qint64 item = db::insert("预算体系明细表",
                                           {"体系ID", "明细科目代号", "科目名称", "是否有公式", "数据来源", "对应数据名称",
                                            "对应数据代号", "月度预算输入方式", "备注", "起始日期", "终止日期",
                                            "updatedate", "CzyDH"},
                                           {s, QString::number(100000 + i), QStringLiteral("科目%1").arg(i), i % 2,
                                            "支出(报销)管理", QVariant(), QVariant(), "按月输入", QVariant(), "2025-01-01",
                                            QVariant(), time, "E01"});
            if (i % 2)
                db::insert("公式表", {"体系明细ID", "公式", "起始日期", "updatedate", "CzyDH"},
                           {item, QStringLiteral("R%1E+R1E").arg(i), "2025-01-01", time, "E01"});
        }
        for (int i = 0; i < kSteps; ++i)
            db::insert("预算审核路径设置", {"体系ID", "环节序号", "部门编号", "岗位编号", "起始日期", "备注", "updatedate", "czydh"},
                       {s, i + 1, "11", "G002", "2025-01-02", QVariant(), time, "E01"});
    });
}

} // namespace

using testing::medianMs;

class BenchSystemCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_session.start(fill);
    }
    void bare()
    {
        QBENCHMARK {
            bareInserts();
        }
    }
    void copied()
    {
        QBENCHMARK {
            copy();
        }
    }
    void ratio()
    {
        const int runs = 5;
        bareInserts();
        const double bare = medianMs(bareInserts, runs);
        const double copied = medianMs(copy, runs);
        qInfo("%d items, %d formulas, %d steps, median processor time of %d runs: bare inserts %.2f ms, copy %.2f ms, "
              "ratio %.2f",
              kItems, kItems / 2, kSteps, runs, bare, copied, copied / bare);
        QCOMPARE(db::scalar("SELECT COUNT(*) FROM 预算体系明细表 WHERE 体系ID = (SELECT MAX(ID) FROM 预算体系索引)").toInt(),
                 kItems);
        QVERIFY(m_session.ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_session.end();
    }

private:
    testing::BenchSession m_session;
};

QTEST_MAIN(BenchSystemCopy)
#include "tst_bench_system_copy.moc"
