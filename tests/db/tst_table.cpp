// A table declared once: the select and reader it gives, the guard that
// covers every column read, the writes, and the check against the schema.

#include "db/guarded_write.h"
#include "db/sql.h"
#include "db/table.h"
#include "support/test_env.h"

#include <QTest>

using testing::TestEnv;

namespace {

// The record every table below maps onto. The defaults are the values a Null is expected to read
// as for each member type.
struct Item {
    qint64 id = 0;
    QString code;
    QString name;
    double amount = 0;
    bool stopped = false;
    QString note;
    // Kept as a QVariant so that a Null read stays distinguishable from an empty text (see
    // b.kind.isNull()).
    QVariant kind;
    QDate since;
    QString groupName; // through the join
    bool noted = false; // 说明 not Null
};

// A small table of the test's own; the schema's tables are checked by
// tst_table_declarations.
const char* const kCreate =
    "CREATE TABLE 样例 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 代号 VARCHAR(10), 名称 VARCHAR(20), "
    "数量 REAL, 停用 INTEGER, 说明 VARCHAR(40), 类别 VARCHAR(10), 起始日期 DATETIME, 组 VARCHAR(10), "
    "CzyDH VARCHAR(10))";

// Builds the environment, the declared table and two rows: A, with every column and group G1, and
// B, with only 代号. Each test builds its own Fixture, so no changes carry over.
struct Fixture {
    TestEnv env;
    // The declaration order is the select order shown by select(). ID is the key; 代号 is written by
    // inserts only; an empty 说明 is written as Null; 组名 comes from the joined g.[GroupName] and is
    // never written.
    db::Table<Item> table{QStringLiteral("样例"),
                          {
                              db::identity(QStringLiteral("ID"), &Item::id),
                              db::column(QStringLiteral("代号"), &Item::code).insertOnly(),
                              db::column(QStringLiteral("名称"), &Item::name),
                              db::column(QStringLiteral("数量"), &Item::amount),
                              db::column(QStringLiteral("停用"), &Item::stopped),
                              db::column(QStringLiteral("说明"), &Item::note).emptyAsNull(),
                              db::column(QStringLiteral("类别"), &Item::kind),
                              db::column(QStringLiteral("起始日期"), &Item::since),
                              db::joined(QStringLiteral("组名"), &Item::groupName, QStringLiteral("g.[GroupName]")),
                          }};

    Fixture()
    {
        env.exec(kCreate);
        // kCreate does not create [Group]; this row only supplies the name that row A's 组 joins
        // to.
        env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G1', '财务组')");
        env.exec("INSERT INTO 样例 (代号, 名称, 数量, 停用, 说明, 类别, 起始日期, 组) "
                 "VALUES ('A', '甲', 2.5, 1, '备注', 'K', '2024-03-01 00:00:00', 'G1')");
        env.exec("INSERT INTO 样例 (代号) VALUES ('B')"); // every other column Null
    }
    // The LEFT JOIN keeps row B, which has no group. columns("s") qualifies the table's own
    // columns with the alias, and ORDER BY 代号 puts A before B.
    QList<Item> all() const
    {
        return table.read(QStringLiteral("SELECT %1 FROM [样例] s LEFT JOIN [Group] g ON g.GroupID = s.[组] "
                                         "ORDER BY s.[代号]")
                              .arg(table.columns(QStringLiteral("s"))));
    }
    // code|name|amount|stopped|note(null?)|kind|since|CzyDH
    QString stored(const QString& code) const
    {
        // Reads through a plain query instead of the Table, so checks see what is actually stored.
        // A missing row gives "gone" and Null gives "NULL"; row B, for example, gives
        // "B|NULL|NULL|NULL|NULL|NULL|NULL|NULL".
        QSqlQuery r = db::query("SELECT 名称, 数量, 停用, 说明, 类别, 起始日期, CzyDH FROM 样例 WHERE 代号 = ?", {code});
        if (!r.next())
            return QStringLiteral("gone");
        QStringList out{code};
        // 7 is the number of columns in the select list above.
        for (int i = 0; i < 7; ++i)
            out << (r.isNull(i) ? QStringLiteral("NULL") : r.value(i).toString());
        return out.join(QLatin1Char('|'));
    }
};

// The sample table's ID and 名称 and the columns a case is about, over the
// rows given (代号, 名称, 停用, 说明).
struct Sample {
    TestEnv env;
    db::Table<Item> table;
    // ID and 名称 always come first and the case's columns are appended after them. Each row is
    // inserted as (代号, 名称, 停用, 说明) in that order.
    Sample(QList<db::Column<Item>> columns, const QList<QVariantList>& rows)
        : table(QStringLiteral("样例"), QList<db::Column<Item>>{db::identity(QStringLiteral("ID"), &Item::id),
                                                               db::column(QStringLiteral("名称"), &Item::name)}
                                           + columns)
    {
        env.exec(kCreate);
        for (const QVariantList& values : rows)
            env.exec("INSERT INTO 样例 (代号, 名称, 停用, 说明) VALUES (?, ?, ?, ?)", values);
    }
};

} // namespace

// There is no init or cleanup here: each test builds its own Fixture, Sample or TestEnv, so every
// case starts from its own database.
class TestTable : public QObject {
    Q_OBJECT
private slots:
    void readsEveryColumnByNameAndNullAsItsTypeSays()
    {
        Fixture f;
        const QList<Item> items = f.all();
        QCOMPARE(items.size(), 2);
        const Item& a = items.at(0);
        QCOMPARE(a.code, "A");
        QCOMPARE(a.name, "甲");
        QCOMPARE(a.amount, 2.5);
        QVERIFY(a.stopped);
        QCOMPARE(a.note, "备注");
        QCOMPARE(a.kind, QVariant("K"));
        QCOMPARE(a.since, QDate(2024, 3, 1));
        QCOMPARE(a.groupName, "财务组");
        // Row B is all Null apart from 代号, and each member must read as its own empty value: a
        // null QString, 0.0, false, a null QVariant and an invalid date.
        const Item& b = items.at(1);
        QCOMPARE(b.name, QString());
        QCOMPARE(b.amount, 0.0);
        QVERIFY(!b.stopped);
        QVERIFY(b.kind.isNull());
        QVERIFY(!b.since.isValid());
        QCOMPARE(b.groupName, QString());
        // The unqualified select of the table alone reads its own columns.
        QCOMPARE(f.table.select(), QStringLiteral("SELECT [ID], [代号], [名称], [数量], [停用], [说明], [类别], "
                                                  "[起始日期], g.[GroupName] AS [组名] FROM [样例]"));
    }

    // Each value as stored, whatever form the driver hands it over in: a
    // Null text apart from an empty one, a flag stored as a number or as
    // text, a value member as given; and a row read into a record still
    // gives its values to a reader after it.
    void readsEachValueAsStored_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("stopped");
        QTest::addColumn<bool>("flag");
        QTest::newRow("Null") << QVariant() << QVariant() << false;
        QTest::newRow("empty") << QVariant("") << QVariant(0) << false;
        QTest::newRow("a text, a flag as a number") << QVariant("甲乙") << QVariant(1) << true;
        QTest::newRow("a flag as text") << QVariant("丙") << QVariant("True") << true;
    }
    void readsEachValueAsStored()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, stopped);
        QFETCH(bool, flag);
        // Declares 停用 as a flag and 类别 as a QVariant member. The UPDATE then copies 名称 into 类别, so
        // the QVariant must show the same value or Null as the text.
        Sample s({db::column(QStringLiteral("停用"), &Item::stopped), db::column(QStringLiteral("类别"), &Item::kind)},
                 {{"A", name, stopped, QVariant()}});
        s.env.exec("UPDATE 样例 SET 类别 = 名称");
        const QList<Item> read = s.table.read(s.table.select());
        QCOMPARE(read.size(), 1);
        const Item& item = read.at(0);
        // QString() and "" compare equal in QCOMPARE, so Null against empty is checked separately
        // through isNull.
        QCOMPARE(item.name.isNull(), name.isNull());
        QCOMPARE(item.name, name.toString());
        QCOMPARE(item.stopped, flag);
        QCOMPARE(item.kind.isNull(), name.isNull());
        QCOMPARE(item.kind.toString(), name.toString());

        // Reading one Row into a record with read(row) must not use up its values: the row's own
        // readers still give them afterwards.
        db::Rows rows = db::select(s.table.select());
        QVERIFY(rows.next());
        QCOMPARE(s.table.read(rows.row()).name, name.toString());
        QCOMPARE(rows.row().isNull(QStringLiteral("名称")), name.isNull());
        QCOMPARE(rows.row().text(QStringLiteral("名称")), name.toString());
        QCOMPARE(rows.row().value(QStringLiteral("类别")).toString(), name.toString());
    }

    void aColumnTheResultLacksIsAnError()
    {
        Fixture f;
        // The select lacks most of the declared columns, so read throws instead of leaving those
        // members at their defaults.
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.table.read("SELECT ID, 代号 FROM 样例"));
    }

    void aReadIntoKeepsTheRowsBeforeAFailure()
    {
        Fixture f;
        // 'abc' is kept as text in the REAL column. Ordered by 代号 the rows are A, B, C, so the
        // failing row comes last.
        f.env.exec("INSERT INTO 样例 (代号, 数量) VALUES ('C', 'abc')"); // no number: its read throws
        QList<Item> into;
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.table.readInto(into, QStringLiteral("SELECT %1 FROM [样例] s LEFT JOIN "
                                                                                    "[Group] g ON g.GroupID = s.[组] "
                                                                                    "ORDER BY s.[代号]")
                                                                     .arg(f.table.columns(QStringLiteral("s")))));
        // The two records read before C's failure stay in the list.
        QCOMPARE(into.size(), 2);
        QCOMPARE(into.at(1).code, "B");
    }

    // Rows enough for the reader's blocks to fill many times over: every
    // row comes once, in order, behind what the list held, also when the
    // last one fails.
    void aLargeReadKeepsEveryRowInOrder_data()
    {
        QTest::addColumn<bool>("lastFails");
        QTest::newRow("read to the end") << false;
        QTest::newRow("the last row fails") << true;
    }
    void aLargeReadKeepsEveryRowInOrder()
    {
        QFETCH(bool, lastFails);
        const int rows = 30000;
        Fixture f;
        f.env.exec("DELETE FROM 样例");
        // Generates i = 1..30000. printf('%05d') pads the code (42 becomes '00042'), so text order
        // matches numeric order and the 'Z' row of the failing case sorts after all of them.
        f.env.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO 样例 (代号, 名称, 数量) SELECT printf('%05d', i), '名' || i, i FROM n",
                   {rows});
        if (lastFails)
            f.env.exec("INSERT INTO 样例 (代号, 数量) VALUES ('Z', 'abc')");
        // The list already holds one item; readInto must append after it, so index i holds
        // generated row i.
        QList<Item> into(1);
        into[0].code = QStringLiteral("held");
        const QString sql = QStringLiteral("SELECT %1 FROM [样例] s LEFT JOIN [Group] g ON g.GroupID = s.[组] "
                                           "ORDER BY s.[代号]")
                                .arg(f.table.columns(QStringLiteral("s")));
        if (lastFails)
            QVERIFY_THROWS_EXCEPTION(db::DbError, f.table.readInto(into, sql));
        else
            f.table.readInto(into, sql);
        QCOMPARE(into.size(), rows + 1);
        QCOMPARE(into.at(0).code, "held");
        for (int i = 1; i <= rows; ++i) {
            const Item& item = into.at(i);
            // arg(i, 5, 10, '0') reproduces the SQL printf padding, so the expected code matches
            // the stored one.
            if (item.code != QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')) || item.name != "名" + QString::number(i)
                || item.amount != i)
                QFAIL(qPrintable(QStringLiteral("row %1 reads %2 %3 %4").arg(i).arg(item.code, item.name).arg(item.amount)));
        }
    }

    void insertWritesTheRecordAndGivesItsIdentity()
    {
        Fixture f;
        Item c;
        c.code = "C";
        c.name = "丙";
        c.amount = 3;
        c.note = ""; // writes Null
        c.since = QDate(2025, 1, 2);
        // The pair given beside the record writes CzyDH, which is not a declared column. The
        // returned record carries the new identity, and the next line checks it against the stored
        // ID.
        const Item stored = f.table.insert(c, {{QStringLiteral("CzyDH"), QStringLiteral("op")}});
        QVERIFY(stored.id > 0);
        QCOMPARE(f.env.value("SELECT ID FROM 样例 WHERE 代号 = 'C'").toLongLong(), stored.id);
        // Each value traced: amount 3 as 3, stopped false as 0, the empty note Null through
        // emptyAsNull, the null kind as NULL, and the date as 2025-01-02.
        QCOMPARE(f.stored("C"), "C|丙|3|0|NULL|NULL|2025-01-02|op");
    }

    // Many rows through one statement prepared once: each row as an insert
    // writes it; a refused row throws and leaves the rows before it (the
    // caller's transaction decides about them); the statement serves on.
    void aBatchInsertWritesEachRowAsAnInsertWould()
    {
        Fixture f;
        // The trigger aborts any insert with 代号 'X', so the second add must throw with the
        // trigger's message.
        f.env.exec("CREATE TRIGGER refuse BEFORE INSERT ON 样例 WHEN NEW.代号 = 'X' "
                   "BEGIN SELECT RAISE(ABORT, '不收X'); END");
        db::BatchInsert<Item> batch(f.table);
        Item c;
        c.code = "C";
        c.name = "丙";
        c.note = "";
        // One Item is reused for every add. After the refused 'X', adding 'D' must still write, so
        // the prepared statement stays usable after a failure.
        batch.add(c);
        c.code = "X";
        try {
            batch.add(c);
            QFAIL("the refused row was written");
        } catch (const db::DbError& e) {
            QVERIFY(e.description().contains(QStringLiteral("不收X")));
        }
        c.code = "D";
        c.amount = 4;
        c.since = QDate(2025, 1, 2);
        batch.add(c);
        // C was added while amount was still 0 and since was invalid, so it stores 0 and NULL. D
        // later stores 4 and the date.
        QCOMPARE(f.stored("C"), "C|丙|0|0|NULL|NULL|NULL|NULL");
        QCOMPARE(f.stored("X"), "gone");
        QCOMPARE(f.stored("D"), "D|丙|4|0|NULL|NULL|2025-01-02|NULL");
        // inserted() names the columns an insert writes: no ID, no joined 组名, and not CzyDH, which
        // is only given beside the record.
        QCOMPARE(f.table.inserted(),
                 (QStringList{"代号", "名称", "数量", "停用", "说明", "类别", "起始日期"}));
    }

    void updateWritesAllButTheKeyAndInsertOnlyColumns()
    {
        Fixture f;
        // all() orders by 代号, so index 0 is row A.
        const Item asRead = f.all().at(0);
        Item edited = asRead;
        edited.code = "Z"; // kept: written by an insert only
        edited.name = "甲二";
        edited.note = "";
        edited.stopped = false;
        // The row is found and guarded by asRead. The changed code Z is not written (insert-only),
        // so the row still has code A. The empty note becomes NULL, stopped becomes 0 and CzyDH is
        // set.
        f.table.update(edited, asRead, {{QStringLiteral("CzyDH"), QStringLiteral("op")}});
        // The date now reads 2024-03-01: the update wrote 起始日期 from the QDate member, replacing
        // the time part the insert stored.
        QCOMPARE(f.stored("A"), "A|甲二|2.5|0|NULL|K|2024-03-01|op");
        // only: the named columns and nothing else of the record
        const Item now = f.all().at(0);
        edited = now;
        edited.name = "甲三";
        edited.amount = 9;
        // The fourth argument limits the write to 名称, so amount 9 is not written and 2.5 stays.
        f.table.update(edited, now, {}, {QStringLiteral("名称")});
        QCOMPARE(f.stored("A"), "A|甲三|2.5|0|NULL|K|2024-03-01|op");
    }

    // A row written over by its key whatever it holds now: the columns
    // named and no other, the other rows untouched; no row with the key is
    // no row written.
    void anOverwriteWritesWhateverTheRowHolds()
    {
        Fixture f;
        Item r = f.all().at(0);
        // Another user changes 名称 and 数量 after the read. overwrite has no guard on those values
        // and writes only 名称 and the given CzyDH, so 数量 stays 7, not r's 3.
        f.env.exec("UPDATE 样例 SET 名称 = '别人的', 数量 = 7 WHERE 代号 = 'A'");
        r.name = "甲二";
        r.amount = 3;
        f.table.overwrite(r, {{QStringLiteral("CzyDH"), QStringLiteral("op")}}, {QStringLiteral("名称")});
        // Fields 0 to 5 run from code to kind. Field 6 (the date) is skipped and field 7 is CzyDH.
        QCOMPARE(f.stored("A").section('|', 0, 5), "A|甲二|7|1|备注|K");
        QCOMPARE(f.stored("A").section('|', 7), "op");
        QCOMPARE(f.stored("B"), "B|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
        f.env.exec("DELETE FROM 样例 WHERE 代号 = 'A'");
        // overwrite on a key that no longer exists throws StaleRecord, and the tally must not
        // move.
        const quint64 writes = db::writeTally();
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, f.table.overwrite(r));
        QCOMPARE(db::writeTally(), writes);
    }

    // Another user changes one column between the read and the write: the
    // update and the delete both find the row changed and write nothing.
    void everyColumnReadIsInTheGuard_data()
    {
        QTest::addColumn<QString>("change");      // of the row A
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("code");        // the row's code after it
        // Even the insert-only code is in the guard. The third value gives the code the row has
        // after the change, so stored() finds it again.
        QTest::newRow("insert-only code") << "UPDATE 样例 SET 代号 = ? WHERE 代号 = ?" << QVariantList{"A2", "A"} << "A2";
        QTest::newRow("text") << "UPDATE 样例 SET 名称 = ? WHERE 代号 = ?" << QVariantList{"乙", "A"} << "A";
        QTest::newRow("text to Null") << "UPDATE 样例 SET 说明 = ? WHERE 代号 = ?" << QVariantList{QVariant(), "A"}
                                      << "A";
        QTest::newRow("number") << "UPDATE 样例 SET 数量 = ? WHERE 代号 = ?" << QVariantList{2.75, "A"} << "A";
        QTest::newRow("flag") << "UPDATE 样例 SET 停用 = ? WHERE 代号 = ?" << QVariantList{0, "A"} << "A";
        QTest::newRow("value") << "UPDATE 样例 SET 类别 = ? WHERE 代号 = ?" << QVariantList{"L", "A"} << "A";
        QTest::newRow("date") << "UPDATE 样例 SET 起始日期 = ? WHERE 代号 = ?"
                              << QVariantList{"2024-03-02 00:00:00", "A"} << "A";
        QTest::newRow("deleted") << "DELETE FROM 样例 WHERE 代号 = ?" << QVariantList{"A"} << "A";
    }
    void everyColumnReadIsInTheGuard()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        QFETCH(QString, code);
        // For each outside change, both the update and the delete are tried, each on a fresh
        // Fixture.
        for (bool remove : {false, true}) {
            Fixture f;
            const Item asRead = f.all().at(0);
            f.env.exec(change, values);
            // The snapshot is taken after the outside change, so any write made by the rejected
            // call would show as a difference.
            const int before = f.env.count("SELECT * FROM 样例");
            const QString rowBefore = f.stored(code);
            Item edited = asRead;
            edited.name = "新";
            if (remove)
                QVERIFY_THROWS_EXCEPTION(db::StaleRecord, f.table.remove(asRead));
            else
                QVERIFY_THROWS_EXCEPTION(db::StaleRecord, f.table.update(edited, asRead));
            QCOMPARE(f.env.count("SELECT * FROM 样例"), before);
            QCOMPARE(f.stored(code), rowBefore);
        }
    }

    // A further condition of the caller's (a live row) joins the guard; the
    // value a write stores for one column is there for a write of its own.
    void aFurtherConditionJoinsTheGuard()
    {
        Fixture f;
        const Item asRead = f.all().at(0);
        // value gives what a write stores for a column: the flag true as 1. An undeclared name
        // gives an invalid QVariant.
        QCOMPARE(f.table.value(asRead, QStringLiteral("ID")).toLongLong(), asRead.id);
        QCOMPARE(f.table.value(asRead, QStringLiteral("停用")), QVariant(1));
        QVERIFY(!f.table.value(asRead, QStringLiteral("不存在")).isValid());
        const QString before = f.stored("A");
        Item edited = asRead;
        edited.name = "新";
        db::AsRead where;
        where.raw(QStringLiteral("[起始日期] IS NULL"));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, f.table.update(edited, asRead, {}, {}, where));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, f.table.remove(asRead, where));
        QCOMPARE(f.stored("A"), before);
        f.table.update(edited, asRead, {}, {}, db::AsRead().raw(QStringLiteral("[起始日期] IS NOT NULL")));
        QCOMPARE(f.stored("A").section('|', 1, 1), "新");
    }

    void aJoinedOrUncheckedColumnIsNotInTheGuard()
    {
        TestEnv env;
        env.exec(kCreate);
        env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G1', '财务组')");
        env.exec("INSERT INTO 样例 (代号, 名称, 说明, 组) VALUES ('A', '甲', 'x', 'G1')");
        // unchecked takes a reason text. 说明 is still read and written but is left out of the
        // guard, and the joined 组名 is never in the guard.
        const db::Table<Item> t{QStringLiteral("样例"),
                                {db::identity(QStringLiteral("ID"), &Item::id),
                                 db::column(QStringLiteral("名称"), &Item::name),
                                 db::column(QStringLiteral("说明"), &Item::note).unchecked("a free remark"),
                                 db::joined(QStringLiteral("组名"), &Item::groupName, QStringLiteral("g.[GroupName]"))}};
        const Item asRead = t.read(QStringLiteral("SELECT %1 FROM 样例 s JOIN [Group] g ON g.GroupID = s.组")
                                       .arg(t.columns(QStringLiteral("s"))))
                                .at(0);
        env.exec("UPDATE 样例 SET 说明 = 'y'");
        env.exec("UPDATE [Group] SET GroupName = '财务二组'");
        Item edited = asRead;
        edited.name = "乙";
        t.update(edited, asRead);
        // Both outside changes touch columns outside the guard, so the update goes through and
        // writes the record's own 说明 'x' back over 'y'.
        QCOMPARE(env.value("SELECT 名称 || '|' || 说明 FROM 样例").toString(), "乙|x");
        QVERIFY(!t.asRead(asRead).condition().contains("说明"));
        QVERIFY(!t.asRead(asRead).condition().contains("组名"));
    }

    // A record that holds a struct whole: its members read, write and guard
    // as the record's own, and a joined one is read only.
    void aMemberOfAMemberIsAColumn()
    {
        TestEnv env;
        env.exec(kCreate);
        env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G1', '财务组')");
        env.exec("INSERT INTO 样例 (代号, 名称, 数量, 组) VALUES ('A', '甲', 2, 'G1')");
        struct Held {
            Item item;
            qint64 id = 0;
        };
        // column(name, &Held::item, &Item::name) maps a member of a member, so the columns live
        // inside Held::item.
        const db::Table<Held> t{QStringLiteral("样例"),
                                {db::identity(QStringLiteral("ID"), &Held::id),
                                 db::column(QStringLiteral("名称"), &Held::item, &Item::name),
                                 db::column(QStringLiteral("数量"), &Held::item, &Item::amount),
                                 db::joined(QStringLiteral("组名"), &Held::item, &Item::groupName,
                                            QStringLiteral("g.[GroupName]"))}};
        const QList<Held> read = t.read(QStringLiteral("SELECT %1 FROM 样例 s JOIN [Group] g ON g.GroupID = s.组")
                                            .arg(t.columns(QStringLiteral("s"))));
        QCOMPARE(read.size(), 1);
        const Held asRead = read.at(0);
        QCOMPARE(asRead.item.name, "甲");
        QCOMPARE(asRead.item.amount, 2.0);
        QCOMPARE(asRead.item.groupName, "财务组");
        Held edited = asRead;
        edited.item.name = "乙";
        t.update(edited, asRead);
        QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), "乙");
        // Guarded by what was read: the name is no longer 甲.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.remove(asRead));
        QVERIFY(!t.asRead(asRead).condition().contains("组名"));
    }

    // A column other programs set is read and in the guard, but neither an
    // insert nor an update writes it.
    void aColumnNeverWrittenIsStillInTheGuard()
    {
        Fixture f;
        f.env.exec("UPDATE 样例 SET 说明 = 'set elsewhere' WHERE 代号 = 'A'");
        // 说明 is declared neverWritten. The insert leaves it NULL even though the record holds
        // "mine", and the update keeps 'set elsewhere'.
        const db::Table<Item> t{QStringLiteral("样例"),
                                {db::identity(QStringLiteral("ID"), &Item::id),
                                 db::column(QStringLiteral("代号"), &Item::code),
                                 db::column(QStringLiteral("名称"), &Item::name),
                                 db::column(QStringLiteral("说明"), &Item::note).neverWritten()}};
        Item c;
        c.code = "C";
        c.note = "mine";
        t.insert(c);
        QCOMPARE(f.stored("C"), "C|NULL|NULL|NULL|NULL|NULL|NULL|NULL");
        const Item asRead = t.read(t.select() + QStringLiteral(" WHERE 代号 = ?"), {"A"}).at(0);
        Item edited = asRead;
        edited.name = "甲二";
        edited.note = "mine";
        t.update(edited, asRead);
        // This table does not declare 起始日期, so the date keeps the text the fixture inserted, time
        // part included.
        QCOMPARE(f.stored("A"), "A|甲二|2.5|1|set elsewhere|K|2024-03-01 00:00:00|NULL");
        const Item now = t.read(t.select() + QStringLiteral(" WHERE 代号 = ?"), {"A"}).at(0);
        f.env.exec("UPDATE 样例 SET 说明 = 'changed elsewhere' WHERE 代号 = 'A'");
        // 说明 is still part of the guard, so its outside change makes the remove stale.
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.remove(now));
        QCOMPARE(f.stored("A"), "A|甲二|2.5|1|changed elsewhere|K|2024-03-01 00:00:00|NULL");
    }

    // Bytes go in and come back as they are, an empty value as Null where
    // declared so; a binary column in the guard is a declaration fault.
    void bytesAreReadAndWrittenButNeverChecked()
    {
        TestEnv env;
        env.exec("CREATE TABLE 附件样例 (ID INTEGER PRIMARY KEY AUTOINCREMENT, 内容 BLOB)");
        struct Attachment {
            qint64 id = 0;
            QByteArray content;
        };
        // The length is passed explicitly because the bytes contain a zero; the 0x00 and 0xff must
        // come back unchanged.
        const QByteArray bytes("\x00\x01\xff", 3);
        const db::Table<Attachment> t{QStringLiteral("附件样例"),
                                      {db::identity(QStringLiteral("ID"), &Attachment::id),
                                       db::column(QStringLiteral("内容"), &Attachment::content).emptyAsNull().unchecked("bytes")}};
        t.insert({0, bytes});
        // An empty QByteArray is written as Null through emptyAsNull and reads back as a null
        // QByteArray.
        t.insert({0, {}});
        QCOMPARE(env.count("SELECT * FROM 附件样例 WHERE 内容 IS NULL"), 1);
        const QList<Attachment> rows = t.read(t.select() + QStringLiteral(" ORDER BY ID"));
        QCOMPARE(rows.at(0).content, bytes);
        QVERIFY(rows.at(1).content.isNull());

        // The schema check: a binary column of the embedded schema, left out
        // of the guard, and the same column in it.
        const db::Table<Attachment> unchecked{
            QStringLiteral("XZ印章设置"),
            {db::identity(QStringLiteral("ID"), &Attachment::id),
             db::column(QStringLiteral("文件"), &Attachment::content).unchecked("bytes")}};
        // schemaMismatches checks the declaration against the embedded schema for this table. The
        // binary 文件 column passes only while it is unchecked.
        QCOMPARE(db::schemaMismatches(unchecked), QStringList());
        const db::Table<Attachment> checked{QStringLiteral("XZ印章设置"),
                                            {db::identity(QStringLiteral("ID"), &Attachment::id),
                                             db::column(QStringLiteral("文件"), &Attachment::content)}};
        QCOMPARE(db::schemaMismatches(checked), QStringList{"XZ印章设置.文件: 二进制列不能核对"});
    }

    // A number kept in single precision by the server is as read within the
    // tolerance and changed beyond it; Null is as read while Null (or 0, for
    // a member that reads Null as 0).
    void aNumberWithinItsToleranceIsAsRead_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("asRead");
        // The tolerance is 0.0001: 2.49999 differs from 2.5 by 0.00001 and still counts as read,
        // while 2.51 differs by 0.01 and is a change.
        QTest::newRow("as written") << "A" << QVariant(2.5) << true;
        QTest::newRow("a little less") << "A" << QVariant(2.49999) << true;
        QTest::newRow("changed") << "A" << QVariant(2.51) << false;
        QTest::newRow("now Null") << "A" << QVariant() << false;
        // Row B's Null was read into a double member as 0.0, so the guard accepts Null or 0 but
        // not 1.
        QTest::newRow("Null read as 0, still Null") << "B" << QVariant() << true;
        QTest::newRow("Null read as 0, now 0") << "B" << QVariant(0) << true;
        QTest::newRow("Null read as 0, now 1") << "B" << QVariant(1) << false;
    }
    void aNumberWithinItsToleranceIsAsRead()
    {
        QFETCH(QString, code);
        QFETCH(QVariant, stored);
        QFETCH(bool, asRead);
        Fixture f;
        const db::Table<Item> t{QStringLiteral("样例"),
                                {db::identity(QStringLiteral("ID"), &Item::id),
                                 db::column(QStringLiteral("名称"), &Item::name),
                                 db::column(QStringLiteral("数量"), &Item::amount).within(0.0001)}};
        const Item read = t.read(t.select() + QStringLiteral(" WHERE 代号 = ?"), {code}).at(0);
        f.env.exec("UPDATE 样例 SET 数量 = ? WHERE 代号 = ?", {stored, code});
        Item edited = read;
        edited.name = "新";
        if (asRead) {
            t.update(edited, read);
            QCOMPARE(f.env.value("SELECT 名称 FROM 样例 WHERE 代号 = ?", {code}).toString(), "新");
        } else {
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.update(edited, read));
            // COALESCE is used because B's 名称 is Null. The name must be unchanged: 甲 for A, empty
            // for B.
            QCOMPARE(f.env.value("SELECT COALESCE(名称, '') FROM 样例 WHERE 代号 = ?", {code}).toString(),
                     code == "A" ? "甲" : "");
        }
    }

    // A value kept in a QVariant is Null only when Null was read.
    void aNullKeptIsAsReadOnlyWhileNull()
    {
        Fixture f;
        struct Kept {
            qint64 id = 0;
            QVariant amount;
        };
        const db::Table<Kept> t{QStringLiteral("样例"),
                                {db::identity(QStringLiteral("ID"), &Kept::id),
                                 db::column(QStringLiteral("数量"), &Kept::amount).within(0.0001)}};
        // Row B's Null read into a QVariant stays Null. The guard then takes only Null, so the
        // later 0 is stale and the Null set again is not.
        const Kept read = t.read(t.select() + QStringLiteral(" WHERE 代号 = ?"), {"B"}).at(0);
        QVERIFY(read.amount.isNull());
        f.env.exec("UPDATE 样例 SET 数量 = 0 WHERE 代号 = 'B'");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.remove(read));
        f.env.exec("UPDATE 样例 SET 数量 = NULL WHERE 代号 = 'B'");
        t.remove(read);
        QCOMPARE(f.env.count("SELECT * FROM 样例 WHERE 代号 = 'B'"), 0);
    }

    // A date column holds the text its writer chose (the server's form, other
    // programs' forms): the row is read, written and deleted through a date
    // member and a time member as the user sees it, and another user's change
    // of the date is still caught.
    void aDateIsComparedAsStored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("read");
        const QDateTime newYear(QDate(2020, 1, 1), QTime(0, 0));
        QTest::newRow("slashes") << "2020/01/01 00:00:00" << newYear;
        QTest::newRow("milliseconds") << "2020-01-01 00:00:00.000" << newYear;
        QTest::newRow("T between") << "2020-01-01T00:00:00" << newYear;
        QTest::newRow("day only") << "2020-01-01" << newYear;
        // The fields need not be zero-padded: 1/1 8:05:09 must read as 08:05:09 on 2020-01-01.
        QTest::newRow("short fields") << "2020/1/1 8:05:09" << QDateTime(QDate(2020, 1, 1), QTime(8, 5, 9));
        QTest::newRow("milliseconds of a time")
            << "2020-01-01 08:05:09.870" << QDateTime(QDate(2020, 1, 1), QTime(8, 5, 9, 870));
        // An empty string stands for no date: storeRow binds a Null of string type, and the time
        // member reads as an invalid QDateTime.
        QTest::newRow("no date") << "" << QDateTime();
    }
    void aDateIsComparedAsStored()
    {
        QFETCH(QString, stored);
        QFETCH(QDateTime, read);
        struct Stamped {
            qint64 id = 0;
            QString name;
            QDateTime at;
        };
        TestEnv env;
        env.exec(kCreate);
        // days and times map the same column into a QDate member and a QDateTime member.
        const db::Table<Item> days{QStringLiteral("样例"),
                                   {db::identity(QStringLiteral("ID"), &Item::id),
                                    db::column(QStringLiteral("名称"), &Item::name),
                                    db::column(QStringLiteral("起始日期"), &Item::since)}};
        const db::Table<Stamped> times{QStringLiteral("样例"),
                                       {db::identity(QStringLiteral("ID"), &Stamped::id),
                                        db::column(QStringLiteral("名称"), &Stamped::name),
                                        db::column(QStringLiteral("起始日期"), &Stamped::at)}};
        // Each step stores the row again, so it starts from the case's own text rather than from
        // what a previous update wrote.
        const auto storeRow = [&] {
            env.exec("DELETE FROM 样例");
            env.exec("INSERT INTO 样例 (ID, 代号, 名称, 起始日期) VALUES (1, 'A', '甲', ?)",
                     {stored.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(stored)});
        };

        storeRow();
        Item day = days.read(days.select()).at(0);
        QCOMPARE(day.since, read.date());
        Item renamed = day;
        renamed.name = QStringLiteral("乙");
        days.update(renamed, day);
        QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), QStringLiteral("乙"));

        storeRow();
        const Stamped time = times.read(times.select()).at(0);
        QCOMPARE(time.at, read);
        Stamped retitled = time;
        retitled.name = QStringLiteral("丙");
        times.update(retitled, time);
        QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), QStringLiteral("丙"));

        storeRow();
        times.remove(time);
        QCOMPARE(env.count("SELECT * FROM 样例"), 0);

        // Another user's date is another date.
        storeRow();
        // The date is moved one day in another stored form; both the date guard and the time guard
        // must catch it.
        env.exec("UPDATE 样例 SET 起始日期 = '2020/01/02 00:00:00'");
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, days.remove(day));
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, times.remove(time));
        QCOMPARE(env.count("SELECT * FROM 样例"), 1);
    }

    // A flag whose Null means yes: read so, and the guard takes Null for yes.
    void aFlagWhoseNullIsYes_data()
    {
        QTest::addColumn<QVariant>("stored"); // 停用 when read
        QTest::addColumn<bool>("read");
        QTest::addColumn<QVariantList>("meanwhile"); // 停用 set by another user, or none
        QTest::addColumn<bool>("written");
        const QVariant null;
        // With nullAsYes, Null reads as true and the guard must accept Null or 1 for yes. A 0 or a
        // later Null against a read no are changes.
        QTest::newRow("Null read as yes") << null << true << QVariantList{} << true;
        QTest::newRow("0 read as no") << QVariant(0) << false << QVariantList{} << true;
        QTest::newRow("Null set to 1 meanwhile: still yes") << null << true << QVariantList{1} << true;
        QTest::newRow("Null set to 0 meanwhile") << null << true << QVariantList{0} << false;
        QTest::newRow("0 set to Null meanwhile") << QVariant(0) << false << QVariantList{null} << false;
    }
    void aFlagWhoseNullIsYes()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, read);
        QFETCH(QVariantList, meanwhile);
        QFETCH(bool, written);
        Sample sample({db::column(QStringLiteral("停用"), &Item::stopped).nullAsYes()}, {{"A", "甲", stored, QVariant()}});
        TestEnv& env = sample.env;
        const db::Table<Item>& t = sample.table;
        const Item asRead = t.read(t.select()).at(0);
        QCOMPARE(asRead.stopped, read);
        if (!meanwhile.isEmpty())
            env.exec("UPDATE 样例 SET 停用 = ?", meanwhile);
        Item edited = asRead;
        edited.name = "乙";
        if (written) {
            // The write is limited to 名称 so that the flag column itself is not rewritten.
            t.update(edited, asRead, {}, {QStringLiteral("名称")});
            QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), "乙");
        } else {
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.update(edited, asRead));
            QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.remove(asRead));
            QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), "甲");
        }
    }

    // Whether a column holds a value, beside the value itself: a Null that
    // became an empty text meanwhile is a change; the flag is never written.
    void aFlagThatSaysAColumnHoldsAValue()
    {
        // hasValue records whether 说明 is non-Null. A's 说明 is Null and B's is empty text, so noted
        // is false for A and true for B.
        Sample sample({db::column(QStringLiteral("说明"), &Item::note), db::hasValue(QStringLiteral("说明"), &Item::noted)},
                      {{"A", "甲", QVariant(), QVariant()}, {"B", "乙", QVariant(), QStringLiteral("")}});
        TestEnv& env = sample.env;
        const db::Table<Item>& t = sample.table;
        QList<Item> rows = t.read(t.select() + " ORDER BY 代号");
        QVERIFY(!rows.at(0).noted);
        QVERIFY(rows.at(1).noted);
        // updated() lists 名称 and 说明 but not the hasValue flag, so the flag is never written.
        QCOMPARE(t.updated(), QStringList({"名称", "说明"}));
        // A's note reads as empty either way, but Null becoming '' flips the hasValue flag, so the
        // guard makes the update stale.
        env.exec("UPDATE 样例 SET 说明 = '' WHERE 代号 = 'A'");
        Item edited = rows.at(0);
        edited.name = "丙";
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.update(edited, rows.at(0), {}, {QStringLiteral("名称")}));
        QCOMPARE(env.value("SELECT 名称 FROM 样例 WHERE 代号 = 'A'").toString(), "甲");
        // Inserted, the flag writes nothing: the text column alone goes in.
        Item c;
        c.name = "丁";
        c.noted = true;
        // Sample does not declare 代号, so it is given beside the record. noted being true does not
        // make the insert store a 说明.
        c = t.insert(c, {{QStringLiteral("代号"), QStringLiteral("C")}});
        QVERIFY(env.value("SELECT 说明 FROM 样例 WHERE 代号 = 'C'").isNull());
    }

    // A value given beside the record takes the place of the record's own.
    void aValueGivenBesideTheRecordReplacesItsOwn()
    {
        Fixture f;
        Item c;
        c.code = "C";
        c.name = "丙";
        c.stopped = true;
        // The Null given for 停用 takes the place of stopped = true, so the stored flag is NULL.
        f.table.insert(c, {{QStringLiteral("停用"), QVariant()}, {QStringLiteral("CzyDH"), QStringLiteral("op")}});
        QCOMPARE(f.stored("C"), "C|丙|0|NULL|NULL|NULL|NULL|op");
        const Item asRead = f.all().at(0);
        Item edited = asRead;
        edited.name = "甲二";
        // The 名称 given beside the record, 甲三, wins over the edited 甲二.
        f.table.update(edited, asRead, {{QStringLiteral("名称"), QStringLiteral("甲三")}});
        QCOMPARE(f.stored("A"), "A|甲三|2.5|1|备注|K|2024-03-01|NULL");
    }

    // A column checked by a condition of the records' own, in place of its
    // value as read.
    void aColumnCheckedByAConditionOfItsOwn()
    {
        TestEnv env;
        env.exec(kCreate);
        env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('G1', '财务组')");
        env.exec("INSERT INTO 样例 (代号, 名称, 组) VALUES ('A', '甲', 'G9')");
        // The group as read through the join: none, whatever the row names.
        struct Row {
            qint64 id = 0;
            QString name;
            QString group;
        };
        // checkedAs replaces the value guard for 组. An empty group adds NOT EXISTS against
        // [Group]; otherwise the guard compares the text. 'G9' has no group, so the row matches as
        // read.
        const db::Table<Row> t{QStringLiteral("样例"),
                               {db::identity(QStringLiteral("ID"), &Row::id),
                                db::column(QStringLiteral("名称"), &Row::name),
                                db::column(QStringLiteral("组"), &Row::group)
                                    .checkedAs("read through the join", [](db::AsRead& a, const Row& r) {
                                        if (r.group.isEmpty())
                                            a.raw("NOT EXISTS (SELECT 1 FROM [Group] g WHERE g.GroupID = [组])");
                                        else
                                            a.text(QStringLiteral("组"), r.group);
                                    })}};
        // Built by hand as if read through the join: row A's 'G9' joins to no group, so the group
        // reads empty.
        Row asRead{1, "甲", ""};
        Row edited = asRead;
        edited.name = "乙";
        t.update(edited, asRead, {}, {QStringLiteral("名称")});
        QCOMPARE(env.value("SELECT 名称 FROM 样例").toString(), "乙");
        env.exec("UPDATE 样例 SET 组 = 'G1'");
        // The name is brought up to date so that only the group condition can make the remove fail
        // once 'G1' exists.
        asRead.name = "乙";
        QVERIFY_THROWS_EXCEPTION(db::StaleRecord, t.remove(asRead));
        QCOMPARE(env.count("SELECT * FROM 样例"), 1);
    }

    void theSchemaCheckFindsAMissingOrMistypedColumn_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("problem");
        QTest::newRow("agrees") << 0 << "";
        QTest::newRow("missing column") << 1 << "票据类型.不存在: 表中没有此列";
        QTest::newRow("text member over a number") << 2 << "票据类型.面值: 列类型";
        QTest::newRow("number member over a text") << 3 << "票据类型.票据类型: 列类型";
    }
    void theSchemaCheckFindsAMissingOrMistypedColumn()
    {
        QFETCH(int, which);
        QFETCH(QString, problem);
        const QString t = QStringLiteral("票据类型");
        // The base declaration agrees with the embedded 票据类型 table; the joined 别处 is not matched
        // against the schema. which 1 appends a missing column, 2 puts a text member over 面值, and
        // 3 adds a number member over a text column.
        QList<db::Column<Item>> columns{db::identity(QStringLiteral("ID"), &Item::id),
                                        db::column(QStringLiteral("票据类型代号"), &Item::code),
                                        db::column(QStringLiteral("定额"), &Item::stopped),
                                        db::column(QStringLiteral("面值"), &Item::amount),
                                        db::joined(QStringLiteral("别处"), &Item::groupName, QStringLiteral("x.[y]"))};
        if (which == 1)
            columns << db::column(QStringLiteral("不存在"), &Item::name);
        if (which == 2)
            columns[3] = db::column(QStringLiteral("面值"), &Item::name);
        if (which == 3)
            columns << db::column(QStringLiteral("票据类型"), &Item::amount);
        const db::Table<Item> table(t, columns);
        const QStringList found = db::schemaMismatches(table);
        if (problem.isEmpty()) {
            QCOMPARE(found, QStringList());
        } else {
            QCOMPARE(found.size(), 1);
            // Only the start of the message is compared, since the problem text may go on past the
            // given prefix.
            QVERIFY2(found.at(0).startsWith(problem), qPrintable(found.at(0)));
        }
    }
};

QTEST_MAIN(TestTable)
#include "tst_table.moc"
