// The office register's list for 200 and for 2,000 offices against the bare
// query and fetch of the same rows, in one run. The QBENCHMARK figures go
// side by side; ratio() prints the window's median time over the bare one's,
// timed in turns in the same run, at each size.

#include "db/sql.h"
#include "offices/office_window.h"
#include "platform/flex_grid.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QSqlRecord>
#include <QTest>

#include <memory>

using offices::frm管理处设置;

namespace {

// Each size is a data row of every data-driven slot; the table always holds kOffices offices, and
// listOffices ends all but the first size of them.
constexpr int kSizes[] = {200, 2000};
constexpr int kOffices = 2000;
// The row count both timed functions check against, so fillOffices or listOffices has to set it
// before either runs.
int g_offices = 0; // listed: the others ended
constexpr int kDepartments = 200;

void fillDepartments()
{
    db::inTransaction([] {
        for (int d = 1; d <= kDepartments; ++d)
            db::execute(QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)"),
                        {QStringLiteral("D%1").arg(d), QStringLiteral("第%1管理部").arg(d)});
    });
}

// All offices go in one transaction. Each department code is padded with blanks, e.g. office 7
// gets " D8 " (7 % 200 + 1 = 8), so only a trimmed comparison finds its department.
void fillOffices()
{
    db::inTransaction([&] {
        for (int o = 1; o <= kOffices; ++o)
            db::execute(QStringLiteral(
                            "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, GYD_Name_eng, GYD_fzrName, GYD_tel, GYD_wxtel, "
                            "对应部门代号, 传真, 联系电话1, 联系电话2, 管理处基本情况, 办公地址, 办公地址_eng, 结帐差额基数, "
                            "单位名称, 开户银行, 银行账号, 不动产地址, 不动产详细地址, 商用物业, 接口调用, 开始日期, czydh, "
                            "Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {QString::number(o), QStringLiteral("管理项目%1").arg(o), QStringLiteral("Project %1").arg(o),
                         QStringLiteral("负责人%1").arg(o % 50), QStringLiteral("0755-8300%1").arg(o, 4, 10, QLatin1Char('0')),
                         QStringLiteral("0755-8400%1").arg(o), QStringLiteral(" D%1 ").arg(o % kDepartments + 1),
                         QStringLiteral("0755-8500%1").arg(o), QStringLiteral("138%1").arg(o, 8, 10, QLatin1Char('0')),
                         QStringLiteral("139%1").arg(o, 8, 10, QLatin1Char('0')), QStringLiteral("项目简介%1").arg(o),
                         QStringLiteral("深圳市某区某路%1号").arg(o), QStringLiteral("%1 Some Road").arg(o), o * 10,
                         QStringLiteral("户名%1").arg(o), QStringLiteral("工商银行 62220000%1").arg(o),
                         QStringLiteral("62220000%1").arg(o), QStringLiteral("不动产%1").arg(o),
                         QStringLiteral("不动产详细%1").arg(o), o % 3, o % 2, QStringLiteral("2024-1-1"),
                         QStringLiteral("E1"), QStringLiteral("2024-01-01 08:00:00")});
    });
    g_offices = kOffices;
}

// The first offices listed, the others ended.
void listOffices(int offices)
{
    // Compares the code as a number rather than as text, clears 终止日期 for offices up to the size
    // and sets a past date on the rest; e.g. 200 leaves offices 1 to 200 listed.
    db::execute("UPDATE 设置管理处 SET 终止日期 = CASE WHEN CAST(GYD_DH AS INTEGER) <= ? THEN NULL ELSE '2020-01-01' END",
                {offices});
    g_offices = offices;
}

void addSizes()
{
    QTest::addColumn<int>("offices");
    for (const int size : kSizes)
        QTest::addRow("%d offices", size) << size;
}

void bareQueryAndFetch()
{
    // The rows the list shows: each office with its department's name.
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT o.*, (SELECT MIN(d.[职能部门名称]) FROM [职能部门new] d"
        " WHERE d.[职能部门编号] = LTRIM(RTRIM(o.[对应部门代号]))) FROM [设置管理处] o"
        " WHERE o.[终止日期] IS NULL ORDER BY o.[GYD_DH]"));
    const int columns = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            n += q.value(c).isValid();
    }
    // A lower bound, not equality: one value per row may be missing, e.g. with 200 offices and c
    // columns at least (c - 1) * 200 valid values are required.
    if (n < (columns - 1) * g_offices)
        qFatal("unexpected value count %d", n);
}

void fillWindow(frm管理处设置& w)
{
    w.FillOfficeList();
    // One grid row per listed office plus one more, e.g. 201 at size 200; any other count aborts
    // the run so that a broken fill is never timed.
    if (w.Grid6->rows() != g_offices + 1)
        qFatal("unexpected row count %d", w.Grid6->rows());
}

} // namespace

class BenchOfficeList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareQuery_data() { addSizes(); }
    void bareQuery();
    void windowFillsTheList_data() { addSizes(); }
    void windowFillsTheList();
    void ratio_data() { addSizes(); }
    void ratio();
    void cleanupTestCase();

private:
    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    std::unique_ptr<frm管理处设置> m_window;
};

void BenchOfficeList::initTestCase()
{
    m_env = std::make_unique<testing::TestEnv>();
    m_ui = std::make_unique<testing::FakeUi>();
    // Departments go in first so that the department-name lookup has rows to find.
    fillDepartments();
    fillOffices();
    QCOMPARE(m_env->count("SELECT * FROM 设置管理处"), kOffices);
    m_window = std::make_unique<frm管理处设置>();
    m_window->show();
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchOfficeList::bareQuery()
{
    QFETCH(int, offices);
    // Outside QBENCHMARK, so only the query and fetch are timed, at this data row's size.
    listOffices(offices);
    QBENCHMARK {
        bareQueryAndFetch();
    }
}

void BenchOfficeList::windowFillsTheList()
{
    QFETCH(int, offices);
    listOffices(offices);
    QBENCHMARK {
        fillWindow(*m_window);
    }
}

void BenchOfficeList::ratio()
{
    QFETCH(int, offices);
    listOffices(offices);
    // Confirms that exactly the size's offices are open before anything is timed.
    QCOMPARE(m_env->count("SELECT * FROM 设置管理处 WHERE 终止日期 IS NULL"), offices);
    const int runs = 7;
    bareQueryAndFetch(); // warm the page cache alike for both
    const QList<double> times =
        testing::medianMsInTurns({bareQueryAndFetch, [&] { fillWindow(*m_window); }}, runs);
    const double bare = times.at(0);
    const double window = times.at(1);
    qInfo("%d offices, median processor time of %d runs in turns: bare query and fetch %.2f ms, "
          "the window's list filled and its first office loaded %.2f ms, ratio %.2f",
          offices, runs, bare, window, window / bare);
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchOfficeList::cleanupTestCase()
{
    // Released in the reverse order of creation, the window before the fake UI and the environment
    // it runs in.
    m_window.reset();
    m_ui.reset();
    m_env.reset();
}

QTEST_MAIN(BenchOfficeList)
#include "tst_bench_office_list.moc"
