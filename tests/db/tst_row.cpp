// Reading rows by column name.
#include "db/row.h"
#include "db/sql.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

// Each private slot runs as one test; QtTest calls init before and cleanup after every one, so
// each test starts from a fresh TestEnv with the same three rows.
class TestRow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valuesByName_data();
    void valuesByName();
    void namesIgnoreCaseAndTableQualifier();
    void missingColumnNamesIt();
    void mismatchedReads_data();
    void mismatchedReads();
    void rowsInOrderOnce();
    void firstRowOnly();
    void keptStatement();

private:
    // Owned by the fixture: created in init, deleted in cleanup, and nullptr between tests.
    TestEnv* m_env = nullptr;
};

void TestRow::init()
{
    m_env = new TestEnv;
    // Row 1 holds typed values, row 2 is Null in every column but ID and the blob, and row 3
    // stores its number, fraction and flag as text. The data-driven tests pick rows by ID.
    m_env->exec("CREATE TABLE 样本 (ID INTEGER PRIMARY KEY, 代号 TEXT, 数量 INTEGER, 金额 REAL, "
                "标志 INTEGER, 图 BLOB)");
    m_env->exec("INSERT INTO 样本 VALUES (1, 'A 1', 12, 2.5, 1, NULL)");
    m_env->exec("INSERT INTO 样本 VALUES (2, NULL, NULL, NULL, NULL, X'0102')");
    m_env->exec("INSERT INTO 样本 VALUES (3, 'x', '7', '3.25', 'True', NULL)");
}

void TestRow::cleanup()
{
    delete m_env;
    // Reset so that no pointer to a deleted environment survives into the next test.
    m_env = nullptr;
}

void TestRow::valuesByName_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<bool>("textIsNull");

    QTest::newRow("typed values") << 1 << "A 1" << qint64(12) << 2.5 << true << false;
    // Null must read as the type's empty value (empty text, 0, 0.0, false), while isNull and
    // value().isNull still report it as Null.
    QTest::newRow("Null reads as empty, 0, false") << 2 << "" << qint64(0) << 0.0 << false << true;
    // Row 3 stored '7', '3.25' and 'True' as text, and the reader must still give 7, 3.25 and
    // true.
    QTest::newRow("numbers and flags stored as text") << 3 << "x" << qint64(7) << 3.25 << true << false;
}

void TestRow::valuesByName()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(qint64, integer);
    QFETCH(double, number);
    QFETCH(bool, flag);
    QFETCH(bool, textIsNull);
    // The select list's order is not the order the reader asks in.
    db::Rows rows = db::select("SELECT 标志, 金额, 数量, 代号 FROM 样本 WHERE ID = ?", {id});
    // The first next() moves onto the single row; the final next() proves that WHERE ID = ?
    // matched exactly one.
    QVERIFY(rows.next());
    const db::Row& r = rows.row();
    QCOMPARE(r.text("代号"), text);
    QCOMPARE(r.integer("数量"), integer);
    QCOMPARE(r.number("金额"), number);
    QCOMPARE(r.boolean("标志"), flag);
    QCOMPARE(r.isNull("代号"), textIsNull);
    QCOMPARE(r.value("代号").isNull(), textIsNull);
    QVERIFY(!rows.next());
}

void TestRow::namesIgnoreCaseAndTableQualifier()
{
    // The names are asked for in another case ('id', 'CODE') and without the alias prefix s., and
    // they must still find ID and the column renamed by AS Code.
    db::Rows rows = db::select("SELECT s.ID, s.代号 AS Code FROM 样本 s WHERE s.ID = 1");
    QVERIFY(rows.next());
    QCOMPARE(rows.row().integer("id"), qint64(1));
    QCOMPARE(rows.row().text("CODE"), QStringLiteral("A 1"));
}

void TestRow::missingColumnNamesIt()
{
    db::Rows rows = db::select("SELECT ID FROM 样本");
    QVERIFY(rows.next());
    // A try/catch is used here instead of a throw macro so that the error's description can be
    // checked for the column name.
    try {
        rows.row().text("代号");
        QFAIL("no error for a column the result lacks");
    } catch (const db::DbError& e) {
        QVERIFY(e.description().contains("代号"));
    }
}

void TestRow::mismatchedReads_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("read");

    // Each string is "reader:column". For example, "integer:金额" reads 2.5 through integer(), which
    // must throw because 2.5 is not a whole number.
    QTest::newRow("binary as text") << 2 << "text:图";
    QTest::newRow("text as whole number") << 1 << "integer:代号";
    QTest::newRow("fraction as whole number") << 1 << "integer:金额";
    QTest::newRow("text as number") << 1 << "number:代号";
}

void TestRow::mismatchedReads()
{
    QFETCH(int, id);
    QFETCH(QString, read);
    // section splits "integer:代号" into kind "integer" and column "代号". Any kind other than text or
    // integer falls through to number().
    const QString kind = read.section(':', 0, 0), column = read.section(':', 1);
    db::Rows rows = db::select("SELECT * FROM 样本 WHERE ID = ?", {id});
    QVERIFY(rows.next());
    const db::Row& r = rows.row();
    try {
        if (kind == "text")
            r.text(column);
        else if (kind == "integer")
            r.integer(column);
        else
            r.number(column);
        QFAIL("a mismatched read passed");
    } catch (const db::DbError& e) {
        // All four mismatches must report the same error number, and the description must name the
        // column that was read.
        QCOMPARE(e.number(), 13);
        QVERIFY(e.description().contains(column));
    }
}

void TestRow::rowsInOrderOnce()
{
    QStringList seen;
    // Rows can be used in a range-for. With ORDER BY ID DESC the order is 3, 2, 1, and row 2's
    // Null 代号 reads as empty text, giving "2:".
    for (const db::Row& r : db::select("SELECT ID, 代号 FROM 样本 ORDER BY ID DESC"))
        seen << QString::number(r.integer("ID")) + ':' + r.text("代号");
    QCOMPARE(seen, (QStringList{"3:x", "2:", "1:A 1"}));

    // readAll maps each row through the lambda into a list, so ID > 1 yields 2 and 3. A query that
    // matches nothing gives an empty list, not an error.
    const QList<qint64> ids = db::readAll("SELECT ID FROM 样本 WHERE ID > ? ORDER BY ID", {1},
                                          [](const db::Row& r) { return r.integer("ID"); });
    QCOMPARE(ids, (QList<qint64>{2, 3}));
    QVERIFY(db::readAll("SELECT ID FROM 样本 WHERE ID < 0", {},
                        [](const db::Row& r) { return r.integer("ID"); })
                .isEmpty());
}

void TestRow::firstRowOnly()
{
    db::Rows rows = db::select("SELECT 代号 FROM 样本 WHERE ID = 99");
    // No matching row is not an error: next() returns false. A missing table, by contrast, throws
    // from select itself, before any next().
    QVERIFY(!rows.next());
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::select("SELECT 代号 FROM 无此表"));
}

// A kept statement runs anew each time: every row from the first (after a
// run left half read, and beside a run still being read), a write between
// runs seen, a failed run no harm to the next, and the rows of the new
// connection after a reconnect.
void TestRow::keptStatement()
{
    const QString sql = QStringLiteral("SELECT ID FROM 样本 WHERE ID >= ? ORDER BY ID");
    // Takes the Rows by value and reads them to the end, so each call drains its own run of the
    // kept statement.
    const auto ids = [](db::Rows rows) {
        QList<qint64> out;
        while (rows.next())
            out << rows.row().integer("ID");
        return out;
    };
    QCOMPARE(ids(db::selectKept(sql, {1})), (QList<qint64>{1, 2, 3}));
    {
        // half is left open after ID 2 while a second run of the same SQL reads to its end. half
        // must still go on to ID 3, so the two runs must not disturb each other.
        db::Rows half = db::selectKept(sql, {2});
        QVERIFY(half.next());
        QCOMPARE(half.row().integer("ID"), 2);
        QCOMPARE(ids(db::selectKept(sql, {1})), (QList<qint64>{1, 2, 3}));
        QVERIFY(half.next());
        QCOMPARE(half.row().integer("ID"), 3);
    }
    QCOMPARE(ids(db::selectKept(sql, {3})), QList<qint64>{3});
    db::execute("INSERT INTO 样本 (ID, 代号) VALUES (4, 'y')");
    QCOMPARE(ids(db::selectKept(sql, {3})), (QList<qint64>{3, 4}));
    // A statement that fails to prepare throws. The next two runs check that a row failing
    // integer() (ID 1's 'A 1') throws, and that a later run with ID 2 alone still reads its Null
    // as 0.
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::selectKept("SELECT ID FROM 无此表 WHERE ID = ?", {1}));
    const QString codes = QStringLiteral("SELECT 代号 AS ID FROM 样本 WHERE ID IN (?, 2) ORDER BY ID");
    QVERIFY_THROWS_EXCEPTION(db::DbError, ids(db::selectKept(codes, {1})));
    QCOMPARE(ids(db::selectKept(codes, {2})), QList<qint64>{0});

    QString error;
    // reconnect reports its failure text through error. The later DELETE must show up in the kept
    // statement's next run, so that run must use the new connection.
    QVERIFY2(db::Connection::reconnect(&error), qPrintable(error));
    db::execute("DELETE FROM 样本 WHERE ID = 1");
    QCOMPARE(ids(db::selectKept(sql, {1})), (QList<qint64>{2, 3, 4}));
}

QTEST_MAIN(TestRow)
#include "tst_row.moc"
