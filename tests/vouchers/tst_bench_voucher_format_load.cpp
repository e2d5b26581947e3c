// A format with 1,000 elements of each kind opened by the window against the
// bare query and fetch of the same rows, in one run. ratio() prints the
// window's median time over the bare fetch's.

#include "db/sql.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"
#include "vouchers/voucher_format_window.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <memory>

namespace {

constexpr int kEach = 1000;

void bigFormat(testing::TestEnv&)
{
    db::inTransaction([] {
        db::execute(QStringLiteral("INSERT INTO [凭证自定义格式] ([格式代号], [格式名称], [高], [宽]) VALUES (?, ?, ?, ?)"),
                    {"CWPZ", "财务凭证", 297, 210});
        for (int i = 0; i < kEach; ++i) {
            const double at = (i % 200) + 0.25;
            db::execute(QStringLiteral("INSERT INTO [凭证自定义格式线] ([格式ID], [X1], [Y1], [X2], [Y2], [W]) VALUES (1, ?, ?, ?, ?, 1)"),
                        {at, at, at + 20, at});
            db::execute(QStringLiteral("INSERT INTO [凭证自定义格式文字] ([格式ID], [内容], [L], [T], [字体], [字号], [粗体]) "
                                       "VALUES (1, ?, ?, ?, '宋体', 9, ?)"),
                        {QStringLiteral("文字%1").arg(i), at, at, i % 2});
            db::execute(QStringLiteral("INSERT INTO [凭证自定义格式内容] ([格式ID], [内容], [L], [T], [W], [行], [字体], [字号], [粗体]) "
                                       "VALUES (1, ?, ?, ?, 30, 1, '宋体', 9, 0)"),
                        {i % 2 ? QStringLiteral("借方金额") : QStringLiteral("凭证日期"), at, at});
        }
    });
}

int bareFetch()
{
    int values = 0;
    for (const char* sql : {"SELECT ID, 格式ID, X1, X2, Y1, Y2, W FROM 凭证自定义格式线",
                            "SELECT ID, 格式ID, 内容, L, T, 字体, 字号, 粗体 FROM 凭证自定义格式文字",
                            "SELECT ID, 格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体 FROM 凭证自定义格式内容"}) {
        QSqlQuery q = db::query(QString::fromUtf8(sql));
        while (q.next()) {
            const QSqlRecord r = q.record();
            for (int c = 0; c < r.count(); ++c)
                values += q.value(c).isValid() ? 1 : 0;
        }
    }
    return values;
}

} // namespace

using testing::medianMs;

class BenchVoucherFormatLoad : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_f = std::make_unique<testing::WindowFixture<vouchers::frm自定义凭证格式>>(bigFormat);
        m_f->w->resize(1366, 768);
        QCOMPARE(m_f->w->elements().fields.count(), kEach);
        QCOMPARE(m_f->w->MSFlexGrid2->rows(), kEach + 1);
    }
    void bare()
    {
        QBENCHMARK {
            bareFetch();
        }
    }
    void window()
    {
        QBENCHMARK {
            m_f->w->onLoad();
        }
    }
    void ratio()
    {
        const int runs = 7;
        bareFetch();
        const double bare = medianMs([] { bareFetch(); }, runs);
        const double reload = medianMs([this] { m_f->w->onLoad(); }, runs, [] { QCoreApplication::processEvents(); });
        // Onto an empty page: every item made anew.
        const double window = medianMs([this] { m_f->w->onLoad(); }, runs, [this] {
            m_f->w->elements().clear();
            QCoreApplication::processEvents();
        });
        qInfo("%d elements of each kind, median processor time of %d runs: bare query and fetch %.2f ms, "
              "window load onto an empty page %.2f ms (ratio %.2f), load over the same format %.2f ms (ratio %.2f)",
              kEach, runs, bare, window, window / bare, reload, reload / bare);
    }
    void cleanupTestCase() { m_f.reset(); }

private:
    std::unique_ptr<testing::WindowFixture<vouchers::frm自定义凭证格式>> m_f;
};

QTEST_MAIN(BenchVoucherFormatLoad)
#include "tst_bench_voucher_format_load.moc"
