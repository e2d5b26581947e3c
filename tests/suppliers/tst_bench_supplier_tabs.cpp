// The departments tab of the supplier register over 5,000 departments under
// one top department: a tick of the top node carried down the whole tree,
// and 确定 with 2,000 departments ticked against the bare inserts of the
// same rows in one transaction, in one run. ratio() prints the medians.

#include "db/sql.h"
#include "platform/keyed_tree.h"
#include "suppliers/supplier_window.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"

#include <QTest>

#include <memory>

using namespace testing;
using suppliers::frm供应商设置;

namespace {

constexpr int kDepartments = 5000;
constexpr int kTicked = 2000;
const QString kSupplier = QStringLiteral("S1");

QString departmentCode(int i)
{
    return QString::number(100000 + i);
}

// One top department, 50 under it, the rest under those.
void fill(TestEnv&)
{
    db::inTransaction([] {
        for (int i = 0; i < kDepartments; ++i) {
            db::execute("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)",
                        {departmentCode(i), QStringLiteral("部门%1").arg(i)});
            if (i > 0)
                db::execute("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) VALUES (?, ?, ?)",
                            {departmentCode(i), departmentCode(i <= 50 ? 0 : 1 + i % 50), "2016-01-01"});
        }
        db::execute("INSERT INTO 供方信息 (供应商编号, 供应商名称, 开始日期) VALUES (?, ?, ?)",
                    {kSupplier, "供应商", "2020-01-01"});
    });
}

// The supplier's links written as plainly as they can be.
void bareInserts(const QStringList& departments)
{
    db::inTransaction([&] {
        db::execute("DELETE FROM 供方对应部门 WHERE 供应商编号 = ?", {kSupplier});
        for (const QString& d : departments)
            db::execute("INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES (?, ?)", {kSupplier, d});
    });
}

struct Window {
    Window()
    {
        w.load();
        w.show();
        w.list->MSFlexGrid1->setCurrent(1, 1);
        w.list->MSFlexGrid1_Click();
    }
    QTreeWidgetItem* top() const { return w.departments->TreeView1->node(QStringLiteral("$") + departmentCode(0)); }
    // A tick of the user's on the top node, and its untick.
    void tickAndUntickTop() const
    {
        top()->setCheckState(0, Qt::Checked);
        top()->setCheckState(0, Qt::Unchecked);
    }
    // The first kTicked departments in the tree's order ticked.
    QStringList tickSome() const
    {
        const QList<QTreeWidgetItem*> nodes = w.departments->TreeView1->nodesInOrder();
        for (int i = 0; i < kTicked; ++i)
            platform::KeyedTree::setChecked(nodes.at(i), true);
        return w.departments->tickedDepartments();
    }
    frm供应商设置 w;
};

} // namespace

class BenchSupplierTabs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_data = std::make_unique<DataFixture>(fill); }
    void cascadeFromTheTop()
    {
        Window x;
        QBENCHMARK {
            x.tickAndUntickTop();
        }
        x.top()->setCheckState(0, Qt::Checked);
        QCOMPARE(x.w.departments->tickedDepartments().size(), kDepartments);
    }
    void saveTickedDepartments()
    {
        Window x;
        x.tickSome();
        QBENCHMARK {
            x.w.departments->Command12_Click();
        }
        QCOMPARE(m_data->env.count("SELECT ID FROM 供方对应部门"), kTicked);
    }
    void ratio()
    {
        Window x;
        const int runs = 5;
        const double cascade = medianMs([&] { x.tickAndUntickTop(); }, runs);
        const QStringList ticked = x.tickSome();
        x.w.departments->Command12_Click();
        const double bare = medianMs([&] { bareInserts(ticked); }, runs);
        const double save = medianMs([&] { x.w.departments->Command12_Click(); }, runs);
        qInfo("%d departments, median processor time of %d runs: the top node ticked and unticked %.2f ms; "
              "%d departments stored: bare inserts %.2f ms, 确定 %.2f ms, ratio %.2f",
              kDepartments, runs, cascade, kTicked, bare, save, save / bare);
        QVERIFY(m_data->ui.messages.isEmpty());
        QCOMPARE(m_data->env.count("SELECT ID FROM 供方对应部门"), kTicked);
    }
    void cleanupTestCase() { m_data.reset(); }

private:
    std::unique_ptr<DataFixture> m_data;
};

QTEST_MAIN(BenchSupplierTabs)
#include "tst_bench_supplier_tabs.moc"
