// Applying an office's 2,000 tax-control rows to 50 offices (one guarded
// transaction: the check that the office's rows are still those read, then
// per office a savepoint, its delete and its inserts through one prepared
// insert) against the bare deletes and inserts of the same rows through
// prepared QSqlQuery objects in one transaction, in one run (ratio() prints
// the medians side by side).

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

// Office 01's rows as the window read them.
QList<TaxItemSetting> g_asRead;

void applied()
{
    if (!TaxItemRecords::applyTo(QStringLiteral("01"), g_asRead, targets(), rows()).isEmpty())
        qFatal("an office was not applied");
}

// What the apply writes, as bare statements: in one transaction, per office
// its delete, then each row through one prepared insert.
void bare()
{
    const QList<TaxItemSetting> all = rows();
    QSqlDatabase db = db::Connection::database();
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM 税控盘收费项目设置 WHERE 管理处 = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    db.transaction();
    for (const QString& office : targets()) {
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
    }
    db.commit();
}

} // namespace

class BenchTaxApply : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<testing::TestEnv>();
        // Office 01 holds the rows applied, each of a charge item of its own.
        db::inTransaction([this] {
            for (const TaxItemSetting& r : rows()) {
                m_env->exec("INSERT INTO SetupSFXM (DH, XM) VALUES (?, ?)", {r.chargeCode, r.skxm});
                m_env->exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?)",
                            {r.office, r.chargeCode, r.subject,
                             r.taxSubject.isEmpty() ? QVariant() : QVariant(r.taxSubject), r.skdh, r.skxm, r.rate});
            }
        });
        for (const invoicing::StoredTaxItem& s : TaxItemRecords::ofOffice(QStringLiteral("01")))
            g_asRead.append(s.setting);
        QCOMPARE(g_asRead.size(), kRows);
    }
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
        QCOMPARE(m_env->count("SELECT * FROM 税控盘收费项目设置"), kRows * (kOffices + 1));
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
