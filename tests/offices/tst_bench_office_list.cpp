// The office register's list at 20,000 and 200,000 offices against the bare
// query and fetch of the same rows, in one run. The QBENCHMARK figures go side
// by side; ratio() times the window's fill and the bare fetch in turns and
// prints their ratio, growth() how each grows from the small list to the
// large one; memory() prints what the fill needs at its peak beside what the
// filled list keeps, from the process's peak resident size and the heap in use.

#include "db/sql.h"
#include "offices/office_window.h"
#include "platform/flex_grid.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QFile>
#include <QHash>
#include <QSqlRecord>
#include <QTest>

#include <malloc.h>

#include <memory>

using offices::frm管理处设置;

namespace {

constexpr int kSmall = 20000;
constexpr int kLarge = 200000;
constexpr int kDepartments = 200;

void fillOffices(int count)
{
    db::inTransaction([&] {
        db::Statement department(
            QStringLiteral("INSERT INTO 职能部门new (职能部门编号, 职能部门名称) VALUES (?, ?)"));
        for (int d = 1; d <= kDepartments; ++d)
            department.run({QStringLiteral("D%1").arg(d), QStringLiteral("第%1管理部").arg(d)});
        db::Statement office(QStringLiteral(
            "INSERT INTO 设置管理处 (GYD_DH, GYD_Name, GYD_Name_eng, GYD_fzrName, GYD_tel, GYD_wxtel, "
            "对应部门代号, 传真, 联系电话1, 联系电话2, 管理处基本情况, 办公地址, 办公地址_eng, 结帐差额基数, "
            "单位名称, 开户银行, 银行账号, 不动产地址, 不动产详细地址, 商用物业, 接口调用, 开始日期, czydh, "
            "Updatedate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int o = 1; o <= count; ++o)
            office.run({QString::number(o), QStringLiteral("管理项目%1").arg(o), QStringLiteral("Project %1").arg(o),
                        QStringLiteral("负责人%1").arg(o % 50),
                        QStringLiteral("0755-8300%1").arg(o, 4, 10, QLatin1Char('0')),
                        QStringLiteral("0755-8400%1").arg(o), QStringLiteral(" D%1 ").arg(o % kDepartments + 1),
                        QStringLiteral("0755-8500%1").arg(o), QStringLiteral("138%1").arg(o, 8, 10, QLatin1Char('0')),
                        QStringLiteral("139%1").arg(o, 8, 10, QLatin1Char('0')), QStringLiteral("项目简介%1").arg(o),
                        QStringLiteral("深圳市某区某路%1号").arg(o), QStringLiteral("%1 Some Road").arg(o), o * 10,
                        QStringLiteral("户名%1").arg(o), QStringLiteral("工商银行 62220000%1").arg(o),
                        QStringLiteral("62220000%1").arg(o), QStringLiteral("不动产%1").arg(o),
                        QStringLiteral("不动产详细%1").arg(o), o % 3, o % 2, QStringLiteral("2024-1-1"),
                        QStringLiteral("E1"), QStringLiteral("2024-01-01 08:00:00")});
    });
}

void bareQueryAndFetch(int offices)
{
    // The rows the list shows: each office with its department's name.
    QSqlQuery q = db::query(QStringLiteral(
        "SELECT o.*, (SELECT MIN(d.[职能部门名称]) FROM [职能部门new] d"
        " WHERE d.[职能部门编号] = LTRIM(RTRIM(o.[对应部门代号]))) FROM [设置管理处] o"
        " WHERE o.[终止日期] IS NULL ORDER BY o.[GYD_DH]"));
    const int columns = q.record().count();
    qint64 n = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            n += q.value(c).isValid();
    }
    if (n < qint64(columns - 1) * offices)
        qFatal("unexpected value count %lld", n);
}

void fillWindow(frm管理处设置& w, int offices)
{
    w.FillOfficeList();
    if (w.Grid6->rows() != offices + 1)
        qFatal("unexpected row count %d", w.Grid6->rows());
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The peak resident size starts again from the present one.
void restartPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (!refs.open(QIODevice::WriteOnly) || refs.write("5") != 1)
        qWarning("the peak resident size cannot be restarted: the figures include earlier peaks");
}

// Bytes the heap has handed out and not had back.
qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

double mb(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

} // namespace

using testing::medianMsInTurns;

class BenchOfficeList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void memory_data();
    void memory();
    void bareQuery_data();
    void bareQuery();
    void windowFillsTheList_data();
    void windowFillsTheList();
    void ratio_data();
    void ratio();
    void growth();
    void cleanupTestCase();

private:
    void sizes();
    // The database of that many offices as the shared connection (0: none).
    void use(int offices);

    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    std::unique_ptr<frm管理处设置> m_window;
    QHash<int, double> m_bareMs, m_fillMs;
};

void BenchOfficeList::initTestCase()
{
    m_env = std::make_unique<testing::TestEnv>();
    m_ui = std::make_unique<testing::FakeUi>();
    for (const int size : {kSmall, kLarge}) {
        use(size);
        fillOffices(size);
        QCOMPARE(m_env->count("SELECT * FROM 设置管理处"), size);
    }
    use(0);
    m_window = std::make_unique<frm管理处设置>();
    m_window->show();
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchOfficeList::use(int offices)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.database = offices == 0 ? m_env->databaseFile() : m_env->path(QStringLiteral("offices-%1.db").arg(offices));
    QString error;
    if (!db::Connection::open(s, &error, db::MissingFile::Create))
        qFatal("cannot open %s: %s", qPrintable(s.database), qPrintable(error));
}

void BenchOfficeList::sizes()
{
    QTest::addColumn<int>("offices");
    QTest::addRow("%d", kSmall) << kSmall;
    QTest::addRow("%d", kLarge) << kLarge;
}

void BenchOfficeList::memory_data()
{
    sizes();
}

// A window shown on an empty list fills it: the process's peak over what it
// held before, against the heap the filled list keeps. Then the same list
// read again beside the one shown.
void BenchOfficeList::memory()
{
    QFETCH(int, offices);
    use(0);
    frm管理处设置 w;
    w.show();
    QCOMPARE(w.Grid6->rows(), 1);
    use(offices);
    bareQueryAndFetch(offices); // the file in the page cache, as for the other figures
    malloc_trim(0);
    const qint64 heapBefore = heapInUse();
    const qint64 rssBefore = statusKb("VmRSS");
    restartPeak();
    fillWindow(w, offices);
    const qint64 peak = statusKb("VmHWM") - rssBefore;
    const qint64 held = heapInUse() - heapBefore;
    malloc_trim(0);
    const qint64 rssHeld = statusKb("VmRSS") - rssBefore;
    restartPeak();
    const qint64 rssBeforeAgain = statusKb("VmRSS");
    fillWindow(w, offices);
    const qint64 peakAgain = statusKb("VmHWM") - rssBeforeAgain;
    qInfo("%d offices: the fill adds %.1f MB at its peak; the filled list holds %.1f MB of heap (%.1f MB "
          "resident), ratio %.2f; read again beside it, the peak adds %.1f MB",
          offices, peak / 1024.0, mb(held), rssHeld / 1024.0, peak * 1024.0 / double(held), peakAgain / 1024.0);
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchOfficeList::bareQuery_data()
{
    sizes();
}

void BenchOfficeList::bareQuery()
{
    QFETCH(int, offices);
    use(offices);
    QBENCHMARK {
        bareQueryAndFetch(offices);
    }
}

void BenchOfficeList::windowFillsTheList_data()
{
    sizes();
}

void BenchOfficeList::windowFillsTheList()
{
    QFETCH(int, offices);
    use(offices);
    QBENCHMARK {
        fillWindow(*m_window, offices);
    }
}

void BenchOfficeList::ratio_data()
{
    sizes();
}

void BenchOfficeList::ratio()
{
    QFETCH(int, offices);
    use(offices);
    const int runs = offices == kLarge ? 3 : 7;
    bareQueryAndFetch(offices); // warm the page cache alike for both
    fillWindow(*m_window, offices);
    const QList<double> ms = medianMsInTurns(
        {[&] { bareQueryAndFetch(offices); }, [&] { fillWindow(*m_window, offices); }}, runs);
    m_bareMs[offices] = ms[0];
    m_fillMs[offices] = ms[1];
    qInfo("%d offices, median processor time of %d runs in turns: bare query and fetch %.2f ms, "
          "the window's list filled and its first office loaded %.2f ms, ratio %.2f",
          offices, runs, ms[0], ms[1], ms[1] / ms[0]);
    QVERIFY(m_ui->messages.isEmpty());
}

void BenchOfficeList::growth()
{
    if (!m_fillMs.contains(kSmall) || !m_fillMs.contains(kLarge))
        QSKIP("ratio() was not run at both sizes");
    qInfo("from %d to %d offices: the window's fill takes %.1f times as long, the bare fetch %.1f times",
          kSmall, kLarge, m_fillMs[kLarge] / m_fillMs[kSmall], m_bareMs[kLarge] / m_bareMs[kSmall]);
}

void BenchOfficeList::cleanupTestCase()
{
    m_window.reset();
    m_ui.reset();
    m_env.reset();
}

QTEST_MAIN(BenchOfficeList)
#include "tst_bench_office_list.moc"
