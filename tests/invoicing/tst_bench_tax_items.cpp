// The tax-control items window with 500 and with 5,000 live charge items
// and an office holding a stored row for each: its load and its office
// choice against the bare query and fetch of the same rows, in one run
// (ratio() prints the medians, timed in turns, side by side at each size).
// Then the subject panel over a tree of 10,000 subjects.

#include "db/sql.h"
#include "invoicing/tax_items_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/grid_editors.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTest>

#include <memory>

using invoicing::frm开票项目设置;

namespace {

// Number of charge items fill() writes; it is also the larger of the two sizes and the value
// g_items is set back to at the end of ratio().
constexpr int kItems = 5000;
// The two sizes ratio() runs at; the first also caps how many items office 02 holds a stored row
// for.
constexpr int kSizes[] = {500, 5000};
// Read by officeOfSize() and by the count checks in openWindow(), chooseOffice() and the bare
// fetches; only listItems() changes it.
int g_items = kItems; // listed: the others ended
constexpr int kSubjects = 200;
constexpr int kManySubjects = 10000;

// Subject s gets code 100000+s; subjects 1 to 10 have no parent and each later one hangs under
// 100000 + s%10 + 1, so subject 25 goes under 100006 and the tree is ten roots with children below
// them.
void addSubjects(int from, int to)
{
    db::inTransaction([&] {
        for (int s = from; s <= to; ++s)
            db::execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES (?, ?, ?)"),
                        {QStringLiteral("%1").arg(100000 + s), QStringLiteral("科目%1").arg(s),
                         s > 10 ? QVariant(QStringLiteral("%1").arg(100000 + s % 10 + 1)) : QVariant()});
    });
}

void fill()
{
    addSubjects(1, kSubjects);
    db::inTransaction([] {
        // Offices get two-digit codes 01 to 20, so the 01 and 02 that officeOfSize() returns exist
        // for Combo1 to find.
        for (int o = 1; o <= 20; ++o)
            db::execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES (?, ?)"),
                        {QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0')), QStringLiteral("管理处%1").arg(o)});
        for (int i = 1; i <= kItems; ++i) {
            const QString code = QString::number(i);
            // Both subject codes stay within 100001..100200 because i % kSubjects + 1 runs from 1
            // to 200: item 199 points to 100200 and item 200 wraps to 100001, so every item joins
            // to a subject.
            db::execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目, 应税科目) VALUES (?, ?, ?, ?, ?)"),
                        {code, QStringLiteral("收费项目%1").arg(i), QStringLiteral("显示%1").arg(i),
                         QString::number(100000 + i % kSubjects + 1), QString::number(100000 + (i + 7) % kSubjects + 1)});
            // Office 01 holds a row for every item, office 02 for the first 500.
            for (const char* office : {"01", "02"}) {
                // office[1] == '2' picks out "02"; past item 500 the inner loop stops, so office
                // 02 ends with exactly 500 stored rows and office 01 with 5000.
                if (office[1] == '2' && i > kSizes[0])
                    break;
                // The stored taxable subject is Null for every fifth item (i % 5 == 0), and the
                // rate cycles through 0 to 12.
                db::execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {office, code, QString::number(100000 + (i + 3) % kSubjects + 1),
                             i % 5 ? QVariant(QString::number(100000 + (i + 9) % kSubjects + 1)) : QVariant(),
                             QString::number(1000 + i), QStringLiteral("税控项目%1").arg(i), i % 13});
            }
        }
    });
}

// The first items listed, the others ended.
void listItems(int items)
{
    // Ends items by their numeric code rather than text order, so listing 500 keeps items 1 to 500
    // open and gives 501 to 5000 a past end date.
    db::execute("UPDATE SetupSFXM SET 终止日期 = CASE WHEN CAST(DH AS INTEGER) <= ? THEN NULL ELSE '2020-01-01' END",
                {items});
    g_items = items;
}

// The office holding a row for each item listed.
QString officeOfSize()
{
    // Holds only for the sizes in kSizes: 5000 needs office 01, the only one with 5000 rows, and
    // 500 gets office 02.
    return g_items == kItems ? QStringLiteral("01") : QStringLiteral("02");
}

void addSizes()
{
    QTest::addColumn<int>("items");
    for (const int size : kSizes)
        QTest::addRow("%d items", size) << size;
}

// Every value of a result fetched, as the window's reads fetch them.
int fetch(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db::query(sql, params);
    // The column count is read once, since every row of the result shares it.
    const int columns = q.record().count();
    int n = 0;
    // Adds one for each valid value of each column of each row, so every value is read from the
    // result and not just the row count.
    while (q.next())
        for (int c = 0; c < columns; ++c)
            n += q.value(c).isValid();
    return n;
}

void bareLoad()
{
    int n = fetch(QStringLiteral("SELECT * FROM 财务科目 ORDER BY LEN(科目代号), 科目代号"));
    n += fetch(QStringLiteral("SELECT GYD_DH, GYD_Name FROM 设置管理处 ORDER BY LEN(GYD_DH), GYD_DH"));
    n += fetch(QStringLiteral("SELECT i.DH, i.XM, i.显示名称, i.对应科目, s.科目名称, i.应税科目, x.科目名称 "
                              "FROM SetupSFXM i LEFT JOIN 财务科目 s ON i.对应科目 = s.科目代号 "
                              "LEFT JOIN 财务科目 x ON i.应税科目 = x.科目代号 "
                              "WHERE i.终止日期 IS NULL ORDER BY LEN(i.DH), i.DH"));
    // At least five values per listed item must come back, a quick check that the item query saw
    // the listed items.
    if (n < g_items * 5)
        qFatal("unexpected value count %d", n);
}

void bareOffice()
{
    const int n = fetch(QStringLiteral("SELECT t.ID, t.管理处, t.DH, t.对应科目, t.应税科目, t.SKDH, t.SKXM, t.税率, "
                                       "s.科目名称, x.科目名称 FROM 税控盘收费项目设置 t "
                                       "INNER JOIN SetupSFXM i ON t.DH = i.DH "
                                       "LEFT JOIN 财务科目 s ON t.对应科目 = s.科目代号 "
                                       "LEFT JOIN 财务科目 x ON t.应税科目 = x.科目代号 "
                                       "WHERE t.管理处 = ? ORDER BY LEN(i.DH), i.DH, t.ID"),
                        {officeOfSize()});
    // Here the floor is eight values per listed item, out of the office query's ten columns.
    if (n < g_items * 8)
        qFatal("unexpected value count %d", n);
}

std::unique_ptr<frm开票项目设置> openWindow()
{
    auto w = std::make_unique<frm开票项目设置>();
    w->resize(1366, 700);
    // After load() the grid must hold one row per listed item plus one more; any other count stops
    // the run.
    w->load();
    if (w->MSFlexGrid1->rows() != g_items + 1)
        qFatal("unexpected row count %d", w->MSFlexGrid1->rows());
    return w;
}

void chooseOffice(frm开票项目设置& w)
{
    w.Combo1->setCurrentIndex(w.Combo1->findData(officeOfSize()));
    w.Combo1_Click();
    // Row g_items is the last item row, so an empty tax-control code there means the office's rows
    // did not reach the end of the grid.
    if (w.MSFlexGrid1->textMatrix(g_items, frm开票项目设置::ColSkdh).isEmpty())
        qFatal("office not loaded");
}

} // namespace

class BenchTaxItems : public QObject {
    Q_OBJECT
private slots:
    // The environment and fake UI exist before fill() writes rows and before the window opens; the
    // shown window is the one officeChosen() reuses.
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        m_ui = std::make_unique<testing::FakeUi>();
        fill();
        m_window = openWindow();
        m_window->show();
    }
    void bareQueries()
    {
        QBENCHMARK {
            bareLoad();
        }
    }
    void windowLoads()
    {
        // The window is created and dropped in each iteration, so construction, load and
        // destruction are all timed together.
        QBENCHMARK {
            openWindow();
        }
    }
    void bareOfficeQuery()
    {
        QBENCHMARK {
            bareOffice();
        }
    }
    void officeChosen()
    {
        // The office is chosen again in the window opened in initTestCase on each iteration.
        QBENCHMARK {
            chooseOffice(*m_window);
        }
    }
    void ratio_data() { addSizes(); }
    void ratio()
    {
        QFETCH(int, items);
        // Set before the window opens, so the new window lists only the first `items` items.
        listItems(items);
        m_window = openWindow();
        m_window->show();
        const int runs = 5;
        bareLoad();
        // Each list holds medians in the order the functions were passed, so at(0) is the bare
        // query and at(1) the window; the ratio is window over bare, e.g. 12 ms against 4 ms
        // prints 3.00.
        const QList<double> loads = testing::medianMsInTurns({bareLoad, [] { openWindow(); }}, runs);
        const QList<double> choices =
            testing::medianMsInTurns({bareOffice, [&] { chooseOffice(*m_window); }}, runs);
        qInfo("%d items, %d stored rows, median processor time of %d runs in turns: bare load queries %.2f ms, "
              "window load %.2f ms, ratio %.2f; bare office query %.2f ms, office choice %.2f ms, ratio %.2f",
              items, items, runs, loads.at(0), loads.at(1), loads.at(1) / loads.at(0), choices.at(0), choices.at(1),
              choices.at(1) / choices.at(0));
        // Any message raised through the fake UI during the loads or choices fails this row.
        QVERIFY(m_ui->messages.isEmpty());
        // Lists all 5000 items again, which subjectPanelOverManySubjects() depends on because it
        // clicks row kItems.
        listItems(kItems);
    }
    // The subject panel opened from a cell over 10,000 subjects.
    void subjectPanelOverManySubjects()
    {
        // QBENCHMARK runs the function again until it has its figure.
        if (m_env->count("SELECT * FROM 财务科目") < kManySubjects)
            addSubjects(kSubjects + 1, kManySubjects);
        auto w = openWindow();
        w->show();
        QCOMPARE(w->TreeView1->nodeCount(), kManySubjects);
        chooseOffice(*w);
        // With every item listed, row kItems is the last item row.
        const int row = kItems;
        double ms = 0;
        // Only the button press and the events it posts are measured, as thread processor time; ms
        // keeps the last iteration's figure, which is the one printed.
        QBENCHMARK {
            w->MSFlexGrid1->setCurrent(row, frm开票项目设置::ColTaxSubject);
            w->MSFlexGrid1_Click();
            const double start = testing::threadCpuMs();
            testing::pressEditorButton(w->MSFlexGrid1, QStringLiteral("Command3"));
            QCoreApplication::processEvents();
            ms = testing::threadCpuMs() - start;
        }
        QVERIFY(w->Picture5->isVisible());
        qInfo("subject panel over %d subjects opened in %.2f ms of processor time", kManySubjects, ms);
    }
    // Releases in the reverse order of creation: the window first, then the fake UI, then the
    // environment.
    void cleanupTestCase()
    {
        m_window.reset();
        m_ui.reset();
        m_env.reset();
    }

private:
    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    std::unique_ptr<frm开票项目设置> m_window;
};

// QTEST_MAIN runs the private slots in declaration order, and both the restore at the end of
// ratio() and the subject panel's row rely on that order.
QTEST_MAIN(BenchTaxItems)
#include "tst_bench_tax_items.moc"
