// The supplier register's load with 5,000 suppliers and 5,000 departments,
// against the bare query and fetch of both lists, in one run; and loading a
// supplier that serves 500 departments. ratio() prints the medians side by
// side.

#include "db/sql.h"
#include "organisation/department_records.h"
#include "platform/keyed_tree.h"
#include "suppliers/supplier_window.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"

#include <QTest>

#include <memory>

using namespace testing;
using suppliers::frm供应商设置;

namespace {

constexpr int kSuppliers = 5000;
constexpr int kDepartments = 5000;
// Departments 100000, 100010, … 104990: every tenth of the first 5,000.
constexpr int kLinks = 500;

// Departments in three levels; suppliers with categories, live and ended;
// the first supplier serves every tenth department.
void fill(TestEnv&)
{
    // All the seeding runs in one transaction.
    db::inTransaction([] {
        for (int i = 0; i < 20; ++i)
            db::execute("INSERT INTO 供方类别 (供方类别编号, 类别名称) VALUES (?, ?)",
                        {QString::number(10 + i), QStringLiteral("类别%1").arg(i)});
        for (int i = 0; i < kDepartments; ++i) {
            const QString code = QString::number(100000 + i);
            db::execute("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)",
                        {code, QStringLiteral("部门%1").arg(i)});
            // The first 50 departments are top level. 50–499 sit under one of them (i % 50), and
            // from 500 up under one of 50–499; for example, 1234 gives 50 + 334, parent 100384.
            if (i >= 50)
                db::execute("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES (?, ?, ?)",
                            {code, QString::number(100000 + (i < 500 ? i % 50 : 50 + i % 450)), "2016-01-01"});
        }
        // Codes are S plus five zero-padded digits, such as S00001. Every tenth supplier ends
        // before it starts and is not live, and 10 + i % 20 always names one of the 20 categories.
        for (int i = 0; i < kSuppliers; ++i)
            db::execute("INSERT INTO 供方信息 (供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注) "
                        "VALUES (?, ?, ?, ?, ?, ?)",
                        {QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("供应商名称%1").arg(i),
                         QString::number(10 + i % 20), "2020-01-01", i % 10 == 0 ? QVariant("2019-12-31") : QVariant(),
                         QStringLiteral("备注%1").arg(i)});
        for (int i = 0; i < kLinks; ++i)
            db::execute("INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES (?, ?)",
                        {"S00001", QString::number(100000 + i * 10)});
    });
}

void bareQueryAndFetch()
{
    int n = 0;
    // The end date is compared with today's date as yyyy-MM-dd text, so only live suppliers come
    // back.
    QSqlQuery suppliers = db::query("SELECT s.*, c.[类别名称] FROM [供方信息] s LEFT JOIN [供方类别] c "
                                    "ON s.[类别] = c.[供方类别编号] WHERE s.[结束日期] IS NULL OR s.[结束日期] > ?",
                                    {QDate::currentDate().toString("yyyy-MM-dd")});
    while (suppliers.next())
        for (int c = 0; c < 8; ++c)
            n += suppliers.value(c).isValid();
    QSqlQuery departments = db::query(organisation::DepartmentRecords::treeStatement(
        organisation::DepartmentOrder::Code, organisation::SuperiorRule::LatestStart));
    while (departments.next())
        for (int c = 0; c < 3; ++c)
            n += departments.value(c).isValid();
    // Values counted: 8 × 4,500 live suppliers + 3 × 5,000 departments = 51,000. Any other count
    // aborts the run.
    if (n != 8 * (kSuppliers - kSuppliers / 10) + 3 * kDepartments)
        qFatal("unexpected value count %d", n);
}

} // namespace

class BenchSupplierRegister : public QObject {
    Q_OBJECT
private slots:
    // The data is built once before all slots and shared by them.
    void initTestCase() { m_data = std::make_unique<DataFixture>(fill); }
    void bareQuery()
    {
        QBENCHMARK {
            bareQueryAndFetch();
        }
    }
    void windowLoad()
    {
        QBENCHMARK {
            frm供应商设置 w;
            w.load();
        }
    }
    void loadSupplierWithManyDepartments()
    {
        frm供应商设置 w;
        w.load();
        w.show();
        // Finds the grid row of S00001, the supplier with 500 links.
        const int row = w.list->list().rowWhere([](const suppliers::Supplier& s) { return s.code == "S00001"; });
        // Each pass selects the row and runs the click handler, which loads that supplier's
        // departments.
        QBENCHMARK {
            w.list->MSFlexGrid1->setCurrent(row, 1);
            w.list->MSFlexGrid1_Click();
        }
        // Every one of the supplier's 500 departments must end up ticked.
        QCOMPARE(checkedTexts(w.departments->TreeView1).size(), kLinks);
    }
    void ratio()
    {
        frm供应商设置 shown;
        shown.load();
        shown.show();
        const int runs = 5;
        // One untimed call first, so the medians exclude a cold start.
        bareQueryAndFetch();
        const double bare = medianMs(bareQueryAndFetch, runs);
        const double load = medianMs([] {
            frm供应商设置 w;
            w.load();
        }, runs);
        const int row = shown.list->list().rowWhere([](const suppliers::Supplier& s) { return s.code == "S00001"; });
        const double click = medianMs([&] {
            shown.list->MSFlexGrid1->setCurrent(row, 1);
            shown.list->MSFlexGrid1_Click();
        }, runs);
        qInfo("%d suppliers, %d departments, median processor time of %d runs: bare query and fetch %.2f ms, "
              "window load %.2f ms, ratio %.2f; loading a supplier with %d departments %.2f ms",
              kSuppliers, kDepartments, runs, bare, load, load / bare, kLinks, click);
        // No message was shown during any of the runs.
        QVERIFY(m_data->ui.messages.isEmpty());
    }
    void cleanupTestCase() { m_data.reset(); }

private:
    std::unique_ptr<DataFixture> m_data;
};

QTEST_MAIN(BenchSupplierRegister)
#include "tst_bench_supplier_register.moc"
