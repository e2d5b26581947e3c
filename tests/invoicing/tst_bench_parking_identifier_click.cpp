// A department click in the parking-identifier window, at 500 and at 50,000
// departments, against the click's own two reads (the department's office
// and its identifier) in the same run. Clicks alternate between two top
// departments, so each one moves the mark; what the click left to paint is
// timed apart. ratio() prints the medians of each size side by side, and at
// the larger size the click's time over its time at the smaller one.

#include "db/sql.h"
#include "invoicing/parking_identifier_records.h"
#include "invoicing/parking_identifier_window.h"
#include "platform/keyed_tree.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using W = invoicing::frm开票部门对应停车场标识设置;

namespace {

QString departmentCode(int i)
{
    return QString::number(100000 + i);
}

// Departments 1..9 at the top, each next one under the tenth of its number:
// ten children a node, five levels at 50,000. Adds those up to n.
void growTo(int n)
{
    const int have = db::scalar(QStringLiteral("SELECT COUNT(*) FROM 职能部门new")).toInt();
    db::inTransaction([&] {
        for (int i = have + 1; i <= n; ++i) {
            db::execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)"),
                        {departmentCode(i), QStringLiteral("部门%1").arg(i)});
            if (i >= 10)
                db::execute(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期) "
                                           "VALUES (?, ?, '2016-01-01')"),
                            {departmentCode(i), departmentCode(i / 10)});
        }
    });
}

// The two departments clicked: each with its office, the second with an
// identifier as well.
void fillClicked()
{
    db::execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 对应部门代号, 开户银行, 银行账号, 办公地址) "
                               "VALUES ('01', '翠湖花园', ?, '工商银行', '4000', '翠湖路1号'), "
                               "('02', '滨江大厦', ?, NULL, NULL, '滨江大道88号')"),
                {departmentCode(1), departmentCode(2)});
    db::execute(QStringLiteral("INSERT INTO 接口标识 (开票部门, 标识, 标识说明, 商品名称, 商品编号, 税率, 收费项目, "
                               "科目编号, 对应税收科目, 收款方信息, 设置日期, 授权信息, 取消授权信息) VALUES "
                               "(?, 'BJ-1', '滨江停车场', '停车费', '202', '9', '77', '600102', '', '滨江大道88号', "
                               "'2024/01/01 09:00:00', '|A| ', '|C| ')"),
                {departmentCode(2)});
}

// The reads a click makes, alone.
void bareReads(const QString& code)
{
    const auto office = invoicing::ParkingIdentifierRecords::officeOf(code);
    const auto identifier = invoicing::ParkingIdentifierRecords::ofDepartment(code);
    if (!office || (code == departmentCode(2)) != identifier.has_value())
        qFatal("unexpected reads");
}

} // namespace

class BenchParkingIdentifierClick : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        m_ui = std::make_unique<testing::FakeUi>();
        fillClicked();
    }
    void ratio_data()
    {
        QTest::addColumn<int>("departments");
        QTest::newRow("500") << 500;
        QTest::newRow("50000") << 50000;
    }
    void ratio()
    {
        QFETCH(int, departments);
        growTo(departments);
        W w;
        w.resize(800, 530);
        w.load();
        w.show();
        QCOMPARE(w.TreeView1->nodeCount(), departments);
        QTreeWidgetItem* nodes[2] = {w.TreeView1->node("$" + departmentCode(1)),
                                     w.TreeView1->node("$" + departmentCode(2))};
        QPoint at[2];
        for (int i = 0; i < 2; ++i) {
            QVERIFY(nodes[i]);
            at[i] = w.TreeView1->visualItemRect(nodes[i]).center();
            QVERIFY(w.TreeView1->viewport()->rect().contains(at[i]));
        }
        int turn = 0;
        auto click = [&] {
            const int i = turn++ % 2;
            QTest::mouseClick(w.TreeView1->viewport(), Qt::LeftButton, {}, at[i]);
            if (!w.shownDepartment() || w.shownDepartment()->code != departmentCode(i + 1))
                qFatal("click not taken");
        };
        auto reads = [&] { bareReads(departmentCode(turn % 2 + 1)); };
        auto paint = [] { QCoreApplication::processEvents(); };
        click();
        paint();

        const int runs = 31;
        const QList<double> times = testing::medianMsInTurns({reads, click, paint}, runs);
        qInfo("%d departments, median processor time of %d runs in turns: the click's two reads %.3f ms, "
              "department click %.3f ms (ratio %.2f), painting after it %.3f ms",
              departments, runs, times.at(0), times.at(1), times.at(1) / times.at(0), times.at(2));
        if (m_smallClick > 0)
            qInfo("department click at %d departments over the click at the smaller size: %.2f", departments,
                  times.at(1) / m_smallClick);
        else
            m_smallClick = times.at(1);
        QVERIFY(m_ui->messages.isEmpty());
    }
    void cleanupTestCase()
    {
        m_ui.reset();
        m_env.reset();
    }

private:
    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    double m_smallClick = 0;
};

QTEST_MAIN(BenchParkingIdentifierClick)
#include "tst_bench_parking_identifier_click.moc"
