// Applying an office's 2,000 tax-control rows to 50 offices (per office one
// transaction: its delete and its inserts through one prepared insert)
// against the bare inserts of the same rows through one prepared
// QSqlQuery, in one run (ratio() prints the medians side by side).

#include "db/connection.h"
#include "db/sql.h"
#include "invoicing/tax_item_records.h"
#include "support/bench_timing.h"
#include "support/test_env.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using invoicing::TaxItemRecords;
using invoicing::TaxItemSetting;

namespace {

constexpr int kRows = 2000;
constexpr int kOffices = 50;

QStringList targets()
{
    QStringList out;
    for (int o = 2; o <= kOffices + 1; ++o)
        out << QStringLiteral("%1").arg(o, 2, 10, QLatin1Char('0'));
    return out;
}

QList<TaxItemSetting> rows()
{
    QList<TaxItemSetting> out;
    for (int i = 1; i <= kRows; ++i)
        out.append(TaxItemSetting{0, QStringLiteral("01"), QString::number(i), QString::number(100000 + i % 200),
                                  i % 5 ? QString::number(200000 + i % 70) : QString(), QString::number(1000 + i),
                                  QStringLiteral("税控项目%1").arg(i), QVariant(i % 13)});
    return out;
}

void applied()
{
    if (!TaxItemRecords::applyTo(targets(), rows()).isEmpty())
        qFatal("an office was not applied");
}

// What the apply writes, as bare statements: per office a transaction, its
// delete, then each row through one prepared insert.
void bare()
{
    const QList<TaxItemSetting> all = rows();
    QSqlDatabase db = db::Connection::database();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const QString& office : targets()) {
        db.transaction();
        remove.bindValue(0, office);
        remove.exec();
        for (const TaxItemSetting& r : all) {
            insert.bindValue(0, office);
            insert.bindValue(1, r.chargeCode);
            insert.bindValue(2, r.subject);
            insert.bindValue(3, r.taxSubject.isEmpty() ? QVariant() : QVariant(r.taxSubject));
            insert.bindValue(4, r.skdh);
            insert.bindValue(5, r.skxm);
            insert.bindValue(6, r.rate);
            if (!insert.exec())
                qFatal("%s", qPrintable(insert.lastError().text()));
        }
        db.commit();
    }
}

} // namespace

class BenchTaxApply : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { m_env = std::make_unique<testing::TestEnv>(); }
    void bareInserts()
    {
        QBENCHMARK {
            bare();
        }
    }
    void applyToOffices()
    {
        QBENCHMARK {
            applied();
        }
        QCOMPARE(m_env->count("SELECT * FROM 税控盘收费项目设置"), kRows * kOffices);
    }
    void ratio()
    {
        const int runs = 3;
        const double plain = testing::medianMs(bare, runs);
        const double apply = testing::medianMs(applied, runs);
        qInfo("%d rows applied to %d offices, median processor time of %d runs: bare inserts %.1f ms, "
              "apply %.1f ms, ratio %.2f",
              kRows, kOffices, runs, plain, apply, apply / plain);
    }
    void cleanupTestCase() { m_env.reset(); }

private:
    std::unique_ptr<testing::TestEnv> m_env;
};

QTEST_MAIN(BenchTaxApply)
#include "tst_bench_tax_apply.moc"
