// 保存格式 of 1,000 new lines against the bare inserts of the same rows in
// one transaction, in one run. ratio() prints both medians and their ratio,
// and the window's whole save (the write and the reload after it).

#include "db/sql.h"
#include "support/bench_timing.h"
#include "support/window_fixture.h"
#include "vouchers/page_element_rules.h"
#include "vouchers/voucher_format_records.h"
#include "vouchers/voucher_format_window.h"

#include <QTest>

#include <memory>

namespace {

// Both lists hold this many lines, and ratio() checks that the window shows exactly this many
// after its last save.
constexpr int kLines = 1000;

void formatRow(testing::TestEnv& env)
{
    env.exec("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES ('CWPZ', '财务凭证', 297, 210)");
}

QList<vouchers::LineElement> newLines()
{
    QList<vouchers::LineElement> out;
    for (int i = 0; i < kLines; ++i) {
        vouchers::LineElement e;
        const QString at = QString::number((i % 200) + 0.25);
        e.serial = i + 1;
        e.x1 = at;
        e.y1 = at;
        e.x2 = QString::number((i % 200) + 20.25);
        e.y2 = at;
        e.w = QStringLiteral("1");
        // The cells are set as text first. applyCells then brings the element's other values into
        // line with them, as an entered cell would, before lineWrite reads the element.
        vouchers::applyCells(e);
        out << e;
    }
    return out;
}

void bareInserts(const QList<vouchers::LineElement>& lines)
{
    // All the inserts run inside one transaction on one prepared statement, and each row is bound
    // and run in turn. This is the floor that the format save is measured against.
    db::inTransaction([&] {
        db::Statement insert(QStringLiteral(
            "INSERT INTO [凭证自定义格式线] ([格式ID], [X1], [Y1], [X2], [Y2], [W]) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const vouchers::LineElement& e : lines) {
            // Each row is built from the same lineWrite record that saveLines hands to save, so
            // both paths write the same values.
            const vouchers::FormatLine r = vouchers::lineWrite(e).now;
            insert.run({1, r.x1, r.y1, r.x2, r.y2, r.w});
        }
    });
}

} // namespace

class BenchVoucherFormatSave : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_f = std::make_unique<testing::WindowFixture<vouchers::frm自定义凭证格式>>(formatRow);
        m_f->w->resize(1366, 768);
        m_lines = newLines();
        // m_format is carried from one save to the next. Each save() call returns the format as it
        // now stands, and the next save starts from that.
        m_format = vouchers::VoucherFormatRecords::formats().last();
    }
    void bare()
    {
        QBENCHMARK {
            bareInserts(m_lines);
        }
    }
    void save()
    {
        QBENCHMARK {
            saveLines();
        }
    }
    void ratio()
    {
        const int runs = 7;
        // Both jobs run in turns, seven times each. t[0] is the median for the bare inserts and
        // t[1] the median for the format save, so the printed ratio is save time over insert time.
        const QList<double> t = testing::medianMsInTurns({[this] { bareInserts(m_lines); }, [this] { saveLines(); }}, runs);
        // The window: 1,000 lines added on an empty page, 保存格式 (the write
        // and the reload that shows the stored format).
        const double window = testing::medianMs([this] { m_f->w->Command13_Click(); }, 3, [this] {
            m_f->exec("DELETE FROM 凭证自定义格式线");
            m_f->w->onLoad();
            m_f->w->elements().lines.setRecords(m_lines);
            QCoreApplication::processEvents();
        });
        qInfo("%d new lines, median processor time of %d runs in turns: bare inserts in one transaction %.2f ms, "
              "format saved %.2f ms, ratio %.2f; the window's 保存格式 with its reload %.2f ms",
              kLines, runs, t.at(0), t.at(1), t.at(1) / t.at(0), window);
        // After the last timed save and its reload, no box was raised and the window shows all
        // kLines lines.
        QVERIFY(m_f->ui.messages.isEmpty());
        QCOMPARE(m_f->w->elements().lines.count(), kLines);
    }
    void cleanupTestCase() { m_f.reset(); }

private:
    void saveLines()
    {
        QList<vouchers::ElementWrite<vouchers::FormatLine>> writes;
        writes.reserve(m_lines.size());
        for (const vouchers::LineElement& e : m_lines)
            writes << vouchers::lineWrite(e);
        m_format = vouchers::VoucherFormatRecords::save(m_format, 297, 210, writes, {}, {}).now;
    }

    std::unique_ptr<testing::WindowFixture<vouchers::frm自定义凭证格式>> m_f;
    QList<vouchers::LineElement> m_lines;
    vouchers::VoucherFormat m_format;
};

QTEST_MAIN(BenchVoucherFormatSave)
#include "tst_bench_voucher_format_save.moc"
