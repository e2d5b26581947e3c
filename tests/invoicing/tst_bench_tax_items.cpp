// The tax-control items window with 5,000 live charge items and an office
// holding 5,000 stored rows: its load and its office choice against the
// bare query and fetch of the same rows, in one run (ratio() prints the
// medians side by side; officeChoice() the choice and its bare read in
// turns, at 500 and at 5,000 rows). Then the subject panel over a tree of
// 10,000 subjects.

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

constexpr int kItems = 5000;
constexpr int kSubjects = 200;
constexpr int kManySubjects = 10000;

void addSubjects(int from, int to)
{
    db::inTransaction([&] {
        for (int s = from; s <= to; ++s)
            db::execute(QStringLiteral("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES (?, ?, ?)"),
                        {QStringLiteral("%1").arg(100000 + s), QStringLiteral("科目%1").arg(s),
                         s > 10 ? QVariant(QStringLiteral("%1").arg(100000 + s % 10 + 1)) : QVariant()});
    });
}

void fillOffices()
{
    addSubjects(1, kSubjects);
    db::inTransaction([] {
        for (int o = 1; o <= 20; ++o)
            db::execute(QStringLiteral("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES (?, ?)"),
                        {QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0')), QStringLiteral("管理处%1").arg(o)});
    });
}

int itemCount()
{
    return db::scalar(QStringLiteral("SELECT COUNT(*) FROM SetupSFXM")).toInt();
}

// Charge items, each with a row stored for office 01, added up to n.
void growTo(int n)
{
    db::inTransaction([&] {
        for (int i = itemCount() + 1; i <= n; ++i) {
            const QString code = QString::number(i);
            db::execute(QStringLiteral("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目, 应税科目) VALUES (?, ?, ?, ?, ?)"),
                        {code, QStringLiteral("收费项目%1").arg(i), QStringLiteral("显示%1").arg(i),
                         QString::number(100000 + i % kSubjects + 1), QString::number(100000 + (i + 7) % kSubjects + 1)});
            db::execute(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) "
                                       "VALUES ('01', ?, ?, ?, ?, ?, ?)"),
                        {code, QString::number(100000 + (i + 3) % kSubjects + 1),
                         i % 5 ? QVariant(QString::number(100000 + (i + 9) % kSubjects + 1)) : QVariant(),
                         QString::number(1000 + i), QStringLiteral("税控项目%1").arg(i), i % 13});
        }
    });
}

// Every value of a result fetched, as the window's reads fetch them.
int fetch(const QString& sql, const QVariantList& params = {})
{
    QSqlQuery q = db::query(sql, params);
    const int columns = q.record().count();
    int n = 0;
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
    if (n < kItems * 5)
        qFatal("unexpected value count %d", n);
}

void bareOffice(int items = kItems)
{
    const int n = fetch(QStringLiteral("SELECT t.ID, t.管理处, t.DH, t.对应科目, t.应税科目, t.SKDH, t.SKXM, t.税率, "
                                       "s.科目名称, x.科目名称 FROM 税控盘收费项目设置 t "
                                       "INNER JOIN SetupSFXM i ON t.DH = i.DH "
                                       "LEFT JOIN 财务科目 s ON t.对应科目 = s.科目代号 "
                                       "LEFT JOIN 财务科目 x ON t.应税科目 = x.科目代号 "
                                       "WHERE t.管理处 = ? ORDER BY LEN(i.DH), i.DH, t.ID"),
                        {QStringLiteral("01")});
    if (n < items * 8)
        qFatal("unexpected value count %d", n);
}

std::unique_ptr<frm开票项目设置> openWindow(int items = kItems)
{
    auto w = std::make_unique<frm开票项目设置>();
    w->resize(1366, 700);
    w->load();
    if (w->MSFlexGrid1->rows() != items + 1)
        qFatal("unexpected row count %d", w->MSFlexGrid1->rows());
    return w;
}

void chooseOffice(frm开票项目设置& w, int items = kItems)
{
    w.Combo1->setCurrentIndex(0);
    w.Combo1_Click();
    if (w.MSFlexGrid1->textMatrix(items, frm开票项目设置::ColSkdh).isEmpty())
        qFatal("office not loaded");
}

} // namespace

using testing::medianMs;

class BenchTaxItems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        m_ui = std::make_unique<testing::FakeUi>();
        fillOffices();
    }
    // The office choice at 500 and at 5,000 rows, each beside the bare read
    // of the office's rows, in turns: first with the window at rest before
    // each choice (the desktop's event loop runs after it, timed apart: the
    // grid painted), then choices back to back, each finding the grid of the
    // one before still to paint.
    void officeChoice_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("500") << 500;
        QTest::newRow("5000") << kItems;
    }
    void officeChoice()
    {
        QFETCH(int, items);
        growTo(items);
        const auto w = openWindow(items);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        auto bare = [&] { bareOffice(items); };
        auto choice = [&] { chooseOffice(*w, items); };
        // Long enough for the window's paint to come due.
        auto rest = [] { QTest::qWait(10); };
        choice();
        rest();
        const int runs = 15;
        const QList<double> atRest = testing::medianMsInTurns({bare, choice, rest}, runs);
        const QList<double> backToBack = testing::medianMsInTurns({bare, choice}, runs);
        qInfo("%d items, %d stored rows, median processor time of %d runs in turns: the window at rest: bare office "
              "read %.2f ms, office choice %.2f ms, ratio %.2f, the event loop after it %.2f ms; back to back: bare "
              "office read %.2f ms, office choice %.2f ms, ratio %.2f",
              items, items, runs, atRest.at(0), atRest.at(1), atRest.at(1) / atRest.at(0), atRest.at(2),
              backToBack.at(0), backToBack.at(1), backToBack.at(1) / backToBack.at(0));
        QVERIFY(m_ui->messages.isEmpty());
    }
    void bareQueries()
    {
        atFullSize();
        QBENCHMARK {
            bareLoad();
        }
    }
    void windowLoads()
    {
        atFullSize();
        QBENCHMARK {
            openWindow();
        }
    }
    void bareOfficeQuery()
    {
        atFullSize();
        QBENCHMARK {
            bareOffice();
        }
    }
    void officeChosen()
    {
        atFullSize();
        QBENCHMARK {
            chooseOffice(*m_window);
        }
    }
    void ratio()
    {
        atFullSize();
        const int runs = 5;
        bareLoad();
        const double load = medianMs(bareLoad, runs);
        const double window = medianMs([] { openWindow(); }, runs);
        const double office = medianMs([] { bareOffice(); }, runs);
        const double choice = medianMs([&] { chooseOffice(*m_window); }, runs);
        qInfo("%d items, %d stored rows, median processor time of %d runs: bare load queries %.2f ms, "
              "window load %.2f ms, ratio %.2f; bare office query %.2f ms, office choice %.2f ms, ratio %.2f",
              kItems, kItems, runs, load, window, window / load, office, choice, choice / office);
        QVERIFY(m_ui->messages.isEmpty());
    }
    // The subject panel opened from a cell over 10,000 subjects.
    void subjectPanelOverManySubjects()
    {
        atFullSize();
        // QBENCHMARK runs the function again until it has its figure.
        if (m_env->count("SELECT * FROM 财务科目") < kManySubjects)
            addSubjects(kSubjects + 1, kManySubjects);
        auto w = openWindow();
        w->show();
        QCOMPARE(w->TreeView1->nodeCount(), kManySubjects);
        chooseOffice(*w);
        const int row = kItems;
        double ms = 0;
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
    void cleanupTestCase()
    {
        m_window.reset();
        m_ui.reset();
        m_env.reset();
    }

private:
    // Every item in, and the window open and shown.
    void atFullSize()
    {
        growTo(kItems);
        if (!m_window) {
            m_window = openWindow();
            m_window->show();
        }
    }

    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
    std::unique_ptr<frm开票项目设置> m_window;
};

QTEST_MAIN(BenchTaxItems)
#include "tst_bench_tax_items.moc"
