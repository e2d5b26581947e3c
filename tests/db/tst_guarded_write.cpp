// Guarded writes on the embedded engine: the as-read match (Null-safe), the
// stored-set and still-as-read checks, the guarded transaction with its
// duplicate mapping and its parts that fail alone, the schema's unique keys
// and the column sizes the input boxes are held to.

#include "db/column_sizes.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using testing::OtherUser;
using testing::TestEnv;

// Every slot that touches rows builds its own TestEnv; the counts checked below assume that
// environment starts with no rows in [Group] or GroupPrivilege.
class TestGuardedWrite : public QObject {
    Q_OBJECT

private slots:
    void asReadMatches_data();
    void asReadMatches();
    void deleteAsReadLeavesAChangedRow();
    void storedSetMustBeTheOneRead();
    void duplicateInTransactionRollsBackAndIsDuplicateKey();
    void staleInTransactionRollsBack();
    void nestedGuardedTransactionJoinsTheOuterOne();
    void rowStillAsRead();
    void failedPartIsUndoneAlone();
    void schemaRefusesDuplicates_data();
    void schemaRefusesDuplicates();
    void demoDataStillLoads();
    void columnSizes_data();
    void columnSizes();
    void numberRanges();
};

// The as-read match is Null-safe: a stored Null counts as equal to empty as-read text, while Null
// against "A", or "A" against empty, is a change.
void TestGuardedWrite::asReadMatches_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("asReadText");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same text") << QVariant("财务组") << "财务组" << true;
    QTest::newRow("changed text") << QVariant("财务二组") << "财务组" << false;
    // A QVariant built from the QString meta type alone is a null QString, so the insert binds SQL
    // Null rather than an empty text.
    QTest::newRow("Null read as empty") << QVariant(QMetaType::fromType<QString>()) << "" << true;
    QTest::newRow("empty read as empty") << QVariant("") << "" << true;
    QTest::newRow("Null, window read a text") << QVariant(QMetaType::fromType<QString>()) << "A" << false;
    QTest::newRow("text, window read Null") << QVariant("A") << "" << false;
    // The value carries a quote and a comment marker; it matching itself shows that the stored
    // value and the as-read text both reach the engine unchanged.
    QTest::newRow("quote in the value") << QVariant("O'Neil'; --") << "O'Neil'; --" << true;
}

void TestGuardedWrite::asReadMatches()
{
    QFETCH(QVariant, stored);
    QFETCH(QString, asReadText);
    QFETCH(bool, matches);
    // GroupName and Memo get the same stored value, so both text checks in the as-read set see the
    // same case.
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName, Memo, FileLevel) VALUES ('CW', ?, ?, 2)",
             {stored, stored});
    bool stale = false;
    try {
        // FileLevel becomes 3.5 only if GroupName, Memo and FileLevel still hold what was read;
        // otherwise StaleRecord is thrown and the row is left alone.
        db::updateAsRead("Group", {"FileLevel"}, {3.5}, "GroupID = ?", {"CW"},
                         db::AsRead().text("GroupName", asReadText).text("Memo", asReadText).number("FileLevel", 2));
    } catch (const db::StaleRecord&) {
        stale = true;
    }
    QCOMPARE(!stale, matches);
    // For example, "changed text" throws, so FileLevel stays at the inserted 2, while "same text"
    // leaves 3.5.
    QCOMPARE(env.value("SELECT FileLevel FROM [Group]").toDouble(), matches ? 3.5 : 2.0);
}

void TestGuardedWrite::deleteAsReadLeavesAChangedRow()
{
    TestEnv env;
    env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('项目管理', '1', 'P1')");
    // OtherUser opens the same database file as a second connection, so this change comes from
    // outside the connection db uses.
    OtherUser other(env.databaseFile());
    other.exec("UPDATE 专项审核权限表 SET 岗位代号 = 'P2'");
    // The delete names P1 but the row now holds P2, so it is refused and the row survives; naming
    // P2 afterwards deletes it.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord,
                             db::deleteAsRead("专项审核权限表", "ID = ?", {1},
                                              db::AsRead().text("岗位代号", "P1")));
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 1);
    db::deleteAsRead("专项审核权限表", "ID = ?", {1}, db::AsRead().text("岗位代号", "P2"));
    QCOMPARE(env.count("SELECT ID FROM 专项审核权限表"), 0);
}

void TestGuardedWrite::storedSetMustBeTheOneRead()
{
    TestEnv env;
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号) VALUES ('CW', 'P1')");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号) VALUES ('CW', 'P2')");
    const QString sql = "SELECT 岗位代号 FROM 岗位权限设置 WHERE 组代号 = ?";
    // requireSameSet compares counts as well as values: the subset {P1} fails, and so does {P1,
    // P2, P2}, though every value in it is stored.
    db::requireSameSet(sql, {"CW"}, {"P2", "P1"}); // order does not matter
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::requireSameSet(sql, {"CW"}, {"P1"}));
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::requireSameSet(sql, {"CW"}, {"P1", "P2", "P2"}));
}

void TestGuardedWrite::duplicateInTransactionRollsBackAndIsDuplicateKey()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('CW', '财务组')");
    try {
        // The rename runs before the refused insert; the GroupName check below shows the whole
        // transaction was rolled back, not just the failed statement.
        db::guardedTransaction([] {
            db::execute("UPDATE [Group] SET GroupName = '改名'");
            // Codes compare without case and trailing blanks, as on the server.
            db::insert("Group", {"GroupID", "GroupName"}, {"cw  ", "另一组"}, "UniqueID");
        });
        QFAIL("the second group with one code was stored");
    } catch (const db::DuplicateKey& e) {
        QVERIFY(e.column().isEmpty()); // the engine refused it
    }
    QCOMPARE(env.value("SELECT GroupName FROM [Group]").toString(), QStringLiteral("财务组"));
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 1);
    // The connection is usable again afterwards.
    db::guardedTransaction([] { db::execute("UPDATE [Group] SET Memo = 'x'"); });
    QCOMPARE(env.value("SELECT Memo FROM [Group]").toString(), QStringLiteral("x"));
}

void TestGuardedWrite::staleInTransactionRollsBack()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('CW', '财务组')");
    // The delete and insert on GroupPrivilege come before the stale update, and the count of 0
    // shows they were rolled back with it.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::guardedTransaction([] {
        db::execute("DELETE FROM GroupPrivilege");
        db::execute("INSERT INTO GroupPrivilege (GroupID, FormName, Memo) VALUES ('CW', 'a', 'b')");
        db::updateAsRead("Group", {"GroupName"}, {"新"}, "GroupID = ?", {"CW"},
                         db::AsRead().text("GroupName", "旧"));
    }));
    QCOMPARE(env.count("SELECT ID FROM GroupPrivilege"), 0);
}

void TestGuardedWrite::nestedGuardedTransactionJoinsTheOuterOne()
{
    TestEnv env;
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::guardedTransaction([] {
        // The inner guardedTransaction does not commit on its own: the outer throw also removes
        // the row it inserted.
        db::guardedTransaction([] {
            db::execute("INSERT INTO [Group] (GroupID, GroupName) VALUES ('A', 'a')");
        });
        throw db::StaleRecord();
    }));
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 0);
}

void TestGuardedWrite::rowStillAsRead()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName, Memo) VALUES ('CW', '财务组', NULL)");
    // Memo is stored as Null and read as empty text, which matches under the Null-safe rule.
    const auto asRead = [](const QString& name) { return db::AsRead().text("GroupName", name).text("Memo", ""); };
    db::requireAsRead("Group", "GroupID = ?", {"CW"}, asRead("财务组"));
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::requireAsRead("Group", "GroupID = ?", {"CW"}, asRead("别的")));
    // A key with no row at all also throws StaleRecord, so a deleted row counts as changed.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::requireAsRead("Group", "GroupID = ?", {"XX"}, asRead("财务组")));
    QCOMPARE(env.value("SELECT GroupName FROM [Group]").toString(), QStringLiteral("财务组"));
}

// Parts of one transaction (the offices of one apply): a part the engine
// refuses is undone alone, the transaction's other writes are kept, and the
// write tally counts what was kept.
void TestGuardedWrite::failedPartIsUndoneAlone()
{
    TestEnv env;
    // The trigger aborts any insert of GroupID 'B' with its message, which the refused part's
    // DbError carries in its description.
    env.exec("CREATE TRIGGER refuse_b BEFORE INSERT ON [Group] WHEN NEW.GroupID = 'B' "
             "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
    const auto add = [](const char* id) {
        db::execute("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {id, id});
    };
    // tryPart returns an empty optional when its part succeeds, and the DbError when the engine
    // refuses one of its writes.
    std::optional<db::DbError> a, b, c;
    const quint64 tally = db::writeTally();
    db::guardedTransaction([&] {
        add("X");
        a = db::tryPart([&] { add("A"); });
        // B0 is written before B fails, yet only X, A and C remain, so the whole part is undone,
        // not just its failing statement.
        b = db::tryPart([&] {
            add("B0");
            add("B");
        });
        c = db::tryPart([&] { add("C"); });
    });
    QVERIFY(!a);
    QVERIFY(b);
    QVERIFY2(b->description().contains(QStringLiteral("拒绝写入")), qPrintable(b->description()));
    QVERIFY(!c);
    QCOMPARE(env.count("SELECT UniqueID FROM [Group] WHERE GroupID IN ('X', 'A', 'C')"), 3);
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 3);
    // The tally grows by 3, for X, A and C; B0's write, undone with its part, is not counted.
    QCOMPARE(db::writeTally() - tally, 3u);
    // A failure of the whole still undoes every part.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, db::guardedTransaction([&] {
        db::tryPart([&] { add("D"); });
        throw db::StaleRecord();
    }));
    QCOMPARE(env.count("SELECT UniqueID FROM [Group]"), 3);
}

void TestGuardedWrite::schemaRefusesDuplicates_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QVariantList>("first");
    QTest::addColumn<QVariantList>("second");
    // The second code differs only by a trailing blank here, and by case in the grant row, yet the
    // keys treat them as duplicates.
    QTest::newRow("group code")
        << "INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)"
        << QVariantList{"CW", "财务组"} << QVariantList{"CW ", "别的组"};
    QTest::newRow("grant of a group, module and entry")
        << "INSERT INTO GroupPrivilege (GroupID, Memo, FormName, Popedom) VALUES (?, ?, ?, ?)"
        << QVariantList{"CW", "系统设置", "会计科目设置", 1}
        << QVariantList{"cw", "系统设置", "会计科目设置", 0};
    QTest::newRow("preparer department")
        << "INSERT INTO 报销部门设置 (岗位编号, 部门编号) VALUES (?, ?)"
        << QVariantList{"P3", "1"} << QVariantList{"P3", "1"};
    QTest::newRow("subject code")
        << "INSERT INTO 财务科目 (科目代号, 科目名称) VALUES (?, ?)"
        << QVariantList{"1001", "现金"} << QVariantList{"1001", "银行"};
}

void TestGuardedWrite::schemaRefusesDuplicates()
{
    QFETCH(QString, insert);
    QFETCH(QVariantList, first);
    QFETCH(QVariantList, second);
    TestEnv env;
    env.exec(insert, first);
    OtherUser other(env.databaseFile());
    // The second connection is refused too, so the unique key lives in the schema rather than only
    // in db's own checks.
    QVERIFY(!other.tryExec(insert, second));
    try {
        // Through guardedTransaction the same refusal comes out as DuplicateKey.
        db::guardedTransaction([&] { db::execute(insert, second); });
        QFAIL("the duplicate was stored");
    } catch (const db::DuplicateKey&) {
    }
}

void TestGuardedWrite::demoDataStillLoads()
{
    TestEnv env;
    env.loadDemoData();
    // The demo data still loads with the unique keys in place, so it holds no rows that collide
    // under them.
    QVERIFY(env.count("SELECT UniqueID FROM [Group]") > 0);
    QVERIFY(env.count("SELECT ID FROM GroupPrivilege") > 0);
}

// Table names may be bracketed and differ in case from the schema; a number column, an unknown
// column and an unknown table all give size 0.
void TestGuardedWrite::columnSizes_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("size");
    QTest::newRow("group code") << "Group" << "GroupID" << 10;
    QTest::newRow("bracketed, other case") << "[group]" << "groupname" << 50;
    QTest::newRow("subject code") << "财务科目" << "科目代号" << 20;
    QTest::newRow("special right type") << "专项审核权限表" << "类型" << 50;
    QTest::newRow("number column") << "Group" << "FileLevel" << 0;
    QTest::newRow("unknown column") << "Group" << "Nothing" << 0;
    QTest::newRow("unknown table") << "Nowhere" << "GroupID" << 0;
}

void TestGuardedWrite::columnSizes()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, size);
    QCOMPARE(db::columnSize(table, column), size);
}

void TestGuardedWrite::numberRanges()
{
    // FileLevel is a non-integral column, and its highest value must fall between 1e38 and 1e39.
    const auto level = db::columnNumberRange("Group", "FileLevel");
    QVERIFY(level && !level->integral && level->highest > 1e38 && level->highest < 1e39);
    const auto popedom = db::columnNumberRange("GroupPrivilege", "Popedom");
    // Popedom is integral, and its highest value is the largest 32-bit signed integer; a text
    // column gives no range at all.
    QVERIFY(popedom && popedom->integral && popedom->highest == 2147483647.0);
    QVERIFY(!db::columnNumberRange("Group", "GroupName"));
}

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestGuardedWrite)
#include "tst_guarded_write.moc"
