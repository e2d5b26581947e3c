/*
 * Tests SupplierCategoryRecords on the 供方类别 table. seed() writes three categories, byCode() finds
 * one through list(), and each slot starts its own TestEnv. update takes the edited record and the
 * record as first read; the read record guards the write. A code held by another row raises
 * db::DuplicateKey naming the code column, and a row changed or deleted since the read raises
 * db::StaleRecord. OtherUser opens the same database file as a second connection to make such
 * changes.
 */
#include "suppliers/supplier_category_records.h"

#include "db/guarded_write.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;
using suppliers::SupplierCategory;
using suppliers::SupplierCategoryRecords;

namespace {

// Shared by seed and by the second connection's inserts.
const QString kInsert =
    QStringLiteral("INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?)");

// Z9 (goods), A1 (services), M5 with Null flags and a Null name.
void seed(TestEnv& env)
{
    env.exec(kInsert, {"Z9", "建材", 1, 0});
    env.exec(kInsert, {"A1", "保洁", 0, 1});
    env.exec(kInsert, {"M5", QVariant(), QVariant(), QVariant()});
}

// An absent code gives a default-constructed category.
SupplierCategory byCode(const QString& code)
{
    for (const SupplierCategory& c : SupplierCategoryRecords::list())
        if (c.code == code)
            return c;
    return {};
}

} // namespace

class TestSupplierCategoryRecords : public QObject {
    Q_OBJECT
private slots:
    void listsEveryCategoryByCode()
    {
        TestEnv env;
        seed(env);
        QStringList listed;
        for (const SupplierCategory& c : SupplierCategoryRecords::list())
            listed << QStringLiteral("%1|%2|%3|%4").arg(c.code, c.name).arg(c.goods).arg(c.services);
        // The list comes back in code order (A1, M5, Z9) although seeded as Z9, A1, M5. M5's Null
        // name reads as empty text and its Null flags as 0.
        QCOMPARE(listed, QStringList({"A1|保洁|0|1", "M5||0|0", "Z9|建材|1|0"}));
    }

    void aWrittenCategoryIsReadBackAsWritten()
    {
        TestEnv env;
        seed(env);
        SupplierCategory c;
        c.code = QStringLiteral("B2");
        c.name = QStringLiteral("绿化");
        c.services = true;
        const SupplierCategory stored = SupplierCategoryRecords::insert(c);
        // insert returns the record as stored, with its new id.
        QVERIFY(stored.id != 0);
        QCOMPARE(byCode("B2").id, stored.id);
        SupplierCategory edited = stored;
        edited.code = QStringLiteral("B3");
        edited.goods = true;
        // Changing the code keeps the id, and B2 no longer exists afterwards.
        const SupplierCategory updated = SupplierCategoryRecords::update(edited, stored);
        QCOMPARE(updated.id, stored.id);
        const SupplierCategory read = byCode("B3");
        QCOMPARE(read.id, stored.id);
        QVERIFY(read.goods && read.services);
        QCOMPARE(env.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {"B2"}), 0);
    }

    void aCodeAnotherCategoryHoldsIsADuplicate_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::newRow("insert") << true;
        QTest::newRow("update") << false;
    }
    void aCodeAnotherCategoryHoldsIsADuplicate()
    {
        QFETCH(bool, insert);
        TestEnv env;
        seed(env);
        // Insert starts from an empty record and update from Z9; both then take A1, which another
        // row holds.
        SupplierCategory c = insert ? SupplierCategory{} : byCode("Z9");
        const SupplierCategory asRead = c;
        c.code = QStringLiteral("A1");
        try {
            if (insert)
                SupplierCategoryRecords::insert(c);
            else
                SupplierCategoryRecords::update(c, asRead);
            // Reached only if no exception was thrown.
            QFAIL("no duplicate");
        } catch (const db::DuplicateKey& e) {
            QCOMPARE(e.column(), SupplierCategoryRecords::codeColumn());
        }
        // Nothing was written: A1 is held once and there are still three rows.
        QCOMPARE(env.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {"A1"}), 1);
        QCOMPARE(env.count("SELECT ID FROM 供方类别"), 3);
    }

    void anUpdateKeepingItsOwnCodeIsNoDuplicate()
    {
        TestEnv env;
        seed(env);
        const SupplierCategory asRead = byCode("A1");
        SupplierCategory c = asRead;
        c.name = QStringLiteral("保洁绿化");
        // A category keeping its own code is not counted against itself.
        SupplierCategoryRecords::update(c, asRead);
        QCOMPARE(byCode("A1").name, QStringLiteral("保洁绿化"));
    }

    void theUniqueIndexRefusesASecondConnectionsCode()
    {
        TestEnv env;
        seed(env);
        OtherUser other(env.databaseFile());
        QVERIFY(!other.tryExec(kInsert, {"A1", "别人的", 0, 0}));
        // Compared as the server compares codes: case and trailing blanks aside.
        QVERIFY(!other.tryExec(kInsert, {"a1", "别人的", 0, 0}));
        QVERIFY(!other.tryExec(kInsert, {"A1 ", "别人的", 0, 0}));
        // A leading blank makes a different code, so this insert is accepted.
        QVERIFY(other.tryExec(kInsert, {" A1", "别人的", 0, 0}));
    }

    void anUpdateOfACategoryChangedMeanwhileIsStale_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("code") << "UPDATE 供方类别 SET 供方类别编号 = ? WHERE 供方类别编号 = ?" << QVariantList{"M6", "M5"};
        QTest::newRow("name from Null") << "UPDATE 供方类别 SET 类别名称 = ? WHERE 供方类别编号 = ?"
                                        << QVariantList{"其他", "M5"};
        QTest::newRow("goods") << "UPDATE 供方类别 SET 物资 = ? WHERE 供方类别编号 = ?" << QVariantList{1, "M5"};
        // 2 differs from the 0 that the Null was read as.
        QTest::newRow("services") << "UPDATE 供方类别 SET 服务 = ? WHERE 供方类别编号 = ?" << QVariantList{2, "M5"};
        QTest::newRow("deleted") << "DELETE FROM 供方类别 WHERE 供方类别编号 = ?" << QVariantList{"M5"};
    }
    void anUpdateOfACategoryChangedMeanwhileIsStale()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, params);
        TestEnv env;
        seed(env);
        const SupplierCategory asRead = byCode("M5");
        OtherUser other(env.databaseFile());
        // The change lands after the read, so the guard no longer matches.
        other.exec(change, params);
        SupplierCategory c = asRead;
        c.name = QStringLiteral("我的");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, SupplierCategoryRecords::update(c, asRead));
        // The refused update left no row with the new name.
        QCOMPARE(env.count("SELECT ID FROM 供方类别 WHERE 类别名称 = ?", {"我的"}), 0);
    }

    void nullFlagsAndNameRewrittenAsReadAreNoChange()
    {
        TestEnv env;
        seed(env);
        const SupplierCategory asRead = byCode("M5");
        OtherUser other(env.databaseFile());
        // Null and 0 read alike: the guard takes 0 where Null was read.
        other.exec("UPDATE 供方类别 SET 物资 = ? WHERE 供方类别编号 = ?", {0, "M5"});
        // Writing the read record back passes the guard with 物资 now 0. The query then finds the
        // name stored as empty text and both flags as 0.
        SupplierCategoryRecords::update(asRead, asRead);
        QCOMPARE(env.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ? AND 类别名称 = ? AND 物资 = ? AND 服务 = ?",
                           {"M5", "", 0, 0}),
                 1);
    }
};

QTEST_MAIN(TestSupplierCategoryRecords)
#include "tst_supplier_category_records.moc"
