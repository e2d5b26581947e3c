// 10,000 bill types read through the table's declaration against the same
// rows read by a hand-written reader, in one run. ratio() prints the
// declaration's median time over the hand-written one's.

#include "db/row.h"
#include "db/sql.h"
#include "db/table.h"
#include "support/bench_timing.h"
#include "support/test_env.h"

#include <QTest>

#include <memory>

namespace {

// The seeding loop and expectAll both use this row count, so a short read stops the benchmark.
constexpr int kRows = 10000;

// Mirrors the eleven selected columns. Nullable or loosely typed columns are kept as QVariant, so
// both readers must give the same variants.
struct Type {
    qint64 id = 0;
    QString code;
    QString name;
    bool fixed = false;
    QVariant faceValue;
    QVariant copies;
    QVariant maxAmount;
    QVariant purpose;
    QVariant kind;
    QVariant lines;
    bool noNumbers = false;
};

// The same column list and ORDER BY as the declaration's read, so both readers return rows in the
// same order.
const QString kSelect = QStringLiteral("SELECT [ID], [票据类型代号], [票据类型], [定额], [面值], [份数], [最大额], [说明], "
                                       "[类别], [行数], [无票据编号] FROM [票据类型] ORDER BY [票据类型代号], [ID]");

QList<Type> handWritten()
{
    // Looks up every column by name for each of the 10,000 rows; this per-field lookup is the
    // baseline the declaration is measured against.
    return db::readAll(kSelect, {}, [](const db::Row& r) {
        Type b;
        b.id = r.integer(QStringLiteral("ID"));
        b.code = r.text(QStringLiteral("票据类型代号"));
        b.name = r.text(QStringLiteral("票据类型"));
        b.fixed = r.boolean(QStringLiteral("定额"));
        b.faceValue = r.value(QStringLiteral("面值"));
        b.copies = r.value(QStringLiteral("份数"));
        b.maxAmount = r.value(QStringLiteral("最大额"));
        b.purpose = r.value(QStringLiteral("说明"));
        b.kind = r.value(QStringLiteral("类别"));
        b.lines = r.value(QStringLiteral("行数"));
        b.noNumbers = r.boolean(QStringLiteral("无票据编号"));
        return b;
    });
}

const db::Table<Type>& declared()
{
    // Static, so the declaration is built once on first use and its setup is not timed in the
    // benchmarks.
    static const db::Table<Type> t{QStringLiteral("票据类型"),
                                   {
                                       db::identity(QStringLiteral("ID"), &Type::id),
                                       db::column(QStringLiteral("票据类型代号"), &Type::code),
                                       db::column(QStringLiteral("票据类型"), &Type::name),
                                       db::column(QStringLiteral("定额"), &Type::fixed),
                                       db::column(QStringLiteral("面值"), &Type::faceValue),
                                       db::column(QStringLiteral("份数"), &Type::copies),
                                       db::column(QStringLiteral("最大额"), &Type::maxAmount),
                                       db::column(QStringLiteral("说明"), &Type::purpose),
                                       db::column(QStringLiteral("类别"), &Type::kind),
                                       db::column(QStringLiteral("行数"), &Type::lines),
                                       db::column(QStringLiteral("无票据编号"), &Type::noNumbers),
                                   }};
    return t;
}

QList<Type> throughDeclaration()
{
    // Appends the same ORDER BY as kSelect, so row i matches in both lists.
    return declared().read(declared().select() + QStringLiteral(" ORDER BY [票据类型代号], [ID]"));
}

void expectAll(const QList<Type>& rows)
{
    // Only the count is checked here, so each timed loop fails rather than measuring a short read.
    if (rows.size() != kRows)
        qFatal("unexpected row count %lld", qlonglong(rows.size()));
}

} // namespace

using testing::medianMs;

class BenchTableRead : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        // All 10,000 inserts go in one transaction. Codes are zero-padded (P00007), so text order
        // equals i up to 99999, and every third row (i % 3 == 0) gets a null purpose.
        db::inTransaction([] {
            for (int i = 0; i < kRows; ++i)
                db::execute(QStringLiteral("INSERT INTO [票据类型] ([票据类型代号], [票据类型], [定额], [面值], [份数], "
                                           "[最大额], [说明], [类别], [行数], [无票据编号]) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            {QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("票据%1").arg(i),
                             i % 2, 10.5, 50, 1000, i % 3 ? QVariant(QStringLiteral("说明")) : QVariant(), "收据",
                             12, 0});
        });
        QCOMPARE(handWritten().size(), kRows);
        const QList<Type> a = handWritten();
        const QList<Type> b = throughDeclaration();
        QCOMPARE(b.size(), a.size());
        // Row 7 has i = 7, so purpose is the text 说明 (7 % 3 = 1) and fixed is 1 (7 % 2). The two
        // readers must agree on both.
        QCOMPARE(b.at(7).purpose, a.at(7).purpose);
        QCOMPARE(b.at(7).fixed, a.at(7).fixed);
    }
    void handWrittenReader()
    {
        QBENCHMARK {
            expectAll(handWritten());
        }
    }
    void declarationReader()
    {
        QBENCHMARK {
            expectAll(throughDeclaration());
        }
    }
    void ratio()
    {
        const int runs = 9;
        // One untimed read first, so neither median includes the cost of first touching the file.
        expectAll(handWritten()); // warm the page cache alike for both
        // The two medians are taken one after the other, 9 runs each, not interleaved.
        const double hand = medianMs([] { expectAll(handWritten()); }, runs);
        const double decl = medianMs([] { expectAll(throughDeclaration()); }, runs);
        qInfo("%d rows, median processor time of %d runs: hand-written reader %.2f ms, "
              "declaration %.2f ms, ratio %.2f",
              kRows, runs, hand, decl, decl / hand);
    }
    void cleanupTestCase() { m_env.reset(); }

private:
    std::unique_ptr<testing::TestEnv> m_env;
};

QTEST_MAIN(BenchTableRead)
#include "tst_bench_table_read.moc"
