// Rows edited in their cells and their one 保存, over a small table: every
// changed row written together or none, a failed check (the window's or the
// write's own) naming its row and cell, another user's change refusing the
// batch while the edits stay on screen.
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "platform/record_grid.h"
#include "shell/edited_rows.h"
#include "shell/input_rules.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

using namespace testing;

namespace {

// Compared member by member through the defaulted operator==.
struct Item {
    qint64 id = 0;
    QString code;
    QString name;
    bool operator==(const Item&) const = default;
};
using Row = shell::EditedRow<Item>;

// Grid column indices: the row number, then the code and name cells, matching the three columns of
// the format string.
enum { ColNo, ColCode, ColName };

// Reads the table in ID order, so stored() lists the seeded rows 01 to 03 first and an inserted 04
// last.
QList<Item> items()
{
    return db::readAll(QStringLiteral("SELECT [ID], [code], [name] FROM [kit_rows] ORDER BY [ID]"), {},
                       [](const db::Row& r) {
                           return Item{r.integer(QStringLiteral("ID")), r.text(QStringLiteral("code")),
                                       r.text(QStringLiteral("name"))};
                       });
}

// An insert, or an update guarded by the row as read; a code another row
// holds is a duplicate, found in the write's transaction.
Item writeItem(const Row& row)
{
    // Starts from the row's current values; the id is filled in from the insert, or taken from the
    // row as read.
    Item out = row.now;
    db::guardedTransaction([&] {
        // Any other row with the same code is a duplicate. The row's own ID is excluded, and an
        // unstored row passes 0, which none of the seeded IDs equals. Editing row 2's code to 03
        // finds row 3 and throws DuplicateKey; the test expects 代号03重复 to be shown, the focus to
        // go to that row's code cell and row 1's write to be rolled back.
        if (db::exists(QStringLiteral("SELECT [ID] FROM [kit_rows] WHERE [code] = ? AND [ID] <> ?"),
                       {out.code, row.stored() ? row.asRead->id : 0}))
            throw db::DuplicateKey(QStringLiteral("code"));
        // A fresh row is inserted and takes the ID the insert returns.
        if (!row.stored()) {
            out.id = db::insert(QStringLiteral("kit_rows"), {QStringLiteral("code"), QStringLiteral("name")},
                                {out.code, out.name});
            return;
        }
        // The update is guarded by the code and name as read; when another user has changed the
        // row, the test expects the whole save to be refused with StaleRecord's message.
        db::AsRead a;
        a.text(QStringLiteral("code"), row.asRead->code).text(QStringLiteral("name"), row.asRead->name);
        db::updateAsRead(QStringLiteral("kit_rows"), {QStringLiteral("code"), QStringLiteral("name")},
                         {out.code, out.name}, QStringLiteral("[ID] = ?"), {row.asRead->id}, a);
        out.id = row.asRead->id;
    });
    return out;
}

// The code column has no UNIQUE constraint, so duplicates are caught only by writeItem's own
// query.
void seed(TestEnv& env)
{
    env.exec(QStringLiteral("CREATE TABLE [kit_rows] ([ID] INTEGER PRIMARY KEY, [code] TEXT NOT NULL, "
                            "[name] TEXT NOT NULL)"));
    for (const QString& code : {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")})
        env.exec(QStringLiteral("INSERT INTO [kit_rows] ([code], [name]) VALUES (?, ?)"),
                 {code, QStringLiteral("名") + code});
}

// A grid of three stored rows, code and name edited in their cells.
struct Fixture : DataFixture {
    // makeGrid stores the grid pointer while records is being built; grid is declared before
    // records, so its nullptr initializer runs first and does not overwrite it. A fresh row's key
    // is a null QVariant and a stored row's key is its ID.
    Fixture() : DataFixture(seed), records(makeGrid(), [](const Row& r) { return r.stored() ? QVariant(r.asRead->id) : QVariant(); }),
                rows(records, shell::WindowBoxes{})
    {
        grid->setFormatString(QStringLiteral("<序|<代号|<名称"));
        records.numberColumn(ColNo)
            .editedColumn(ColCode, [](const Row& r) { return r.now.code; },
                          [](Row& r, const QString& t) { r.now.code = t; })
            .editedColumn(ColName, [](const Row& r) { return r.now.name; },
                          [](Row& r, const QString& t) { r.now.name = t; });
        // Each cell's text editor reports its edit by grid row and column, and cellEdited passes
        // the text to that column's setter.
        for (int col : {int(ColCode), int(ColName)})
            grid->setTextEditor(col, QStringLiteral("Text1"), [this, col](int r) { records.cellEdited(r, col); });
        // A changed row's name must not be blank; a failure names the name column, where the test
        // expects the focus to go.
        rows.checks = {{[](const Row& r, int) { return !shell::isBlank(r.now.name); },
                        [](const Row&) { return QStringLiteral("请输入名称"); }, ColName}};
        rows.write = writeItem;
        // Message and column used when writeItem throws DuplicateKey.
        rows.duplicateMessage = [](const Row& r, const QString&) {
            return QStringLiteral("代号") + r.now.code + QStringLiteral("重复");
        };
        rows.duplicateColumn = [](const QString&) { return int(ColCode); };
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        window.resize(400, 300);
        // Row::read makes each row start unchanged, with now equal to asRead.
        QList<Row> read;
        for (const Item& i : items())
            read << Row::read(i);
        records.setRecords(read);
    }
    platform::FlexGrid* makeGrid()
    {
        grid = new platform::FlexGrid;
        return grid;
    }
    // An edit as the user makes it: the cell's text box opened, the text typed.
    void type(int row, int col, const QString& text)
    {
        // Opens the cell's text box, types into it, then closes it so that the edit reaches the
        // row.
        grid->activate(row, col);
        QVERIFY(typeIntoEditor(grid, text));
        grid->closeActiveEditor();
    }
    QStringList stored() const
    {
        QStringList out;
        for (const Item& i : items())
            out << i.code + QLatin1Char('|') + i.name;
        return out;
    }

    QWidget window;
    platform::FlexGrid* grid = nullptr;
    platform::RecordGrid<Row> records;
    shell::EditedRows<Item> rows;
};

} // namespace

class TestEditedRows : public QObject {
    Q_OBJECT
private slots:
    void aRowKnowsItsChange()
    {
        Row r = Row::read(Item{1, QStringLiteral("01"), QStringLiteral("名01")});
        QVERIFY(r.stored() && !r.changed());
        r.now.name = QStringLiteral("改");
        QVERIFY(r.changed());
        r.revert();
        QVERIFY(!r.changed());
        QCOMPARE(r.now.name, QStringLiteral("名01"));
        const Row fresh = Row::fresh();
        QVERIFY(!fresh.stored() && fresh.changed());
    }

    void saveWritesEveryChangedRowOrNone_data()
    {
        QTest::addColumn<QStringList>("edits");       // row|col|text, as typed in the cells
        QTest::addColumn<bool>("newRow");             // a row added for a new item: 04 新
        QTest::addColumn<QString>("otherUser");       // a statement run as the save starts writing
        QTest::addColumn<QVariantList>("otherParams");
        QTest::addColumn<QStringList>("stored");      // the table afterwards
        QTest::addColumn<QString>("message");         // the box shown, if any
        QTest::addColumn<int>("focusRow");            // the cell with the focus, -1: none
        QTest::addColumn<int>("focusCol");

        const QStringList asSeeded{"01|名01", "02|名02", "03|名03"};
        const QString stale = db::StaleRecord::message();
        QTest::newRow("no change writes nothing")
            << QStringList() << false << QString() << QVariantList() << asSeeded << QString() << -1 << -1;
        // Each edit is row|column|text; grid rows count from 1 for the first record, so 1|2 is row
        // 01's name and 3|1 is row 03's code.
        QTest::newRow("two changed rows written together")
            << QStringList{"1|2|名01改", "3|1|09"} << false << QString() << QVariantList()
            << QStringList{"01|名01改", "02|名02", "09|名03"} << QString() << -1 << -1;
        QTest::newRow("a new row inserted with a changed one")
            << QStringList{"2|2|名02改"} << true << QString() << QVariantList()
            << QStringList{"01|名01", "02|名02改", "03|名03", "04|新"} << QString() << -1 << -1;
        // Two spaces count as blank, so the second row fails its check and row 1's valid edit is
        // not written either.
        QTest::newRow("the second row's check fails: nothing written")
            << QStringList{"1|2|名01改", "2|2|  "} << false << QString() << QVariantList() << asSeeded
            << "请输入名称" << 2 << int(ColName);
        QTest::newRow("the second row's write finds a duplicate: the first rolled back")
            << QStringList{"1|2|名01改", "2|1|03"} << false << QString() << QVariantList() << asSeeded
            << "代号03重复" << 2 << int(ColCode);
        // The other user's change to 02 is committed, both edits are refused, and row 01 keeps its
        // old name.
        QTest::newRow("another user changed one row: the batch refused")
            << QStringList{"1|2|名01改", "2|2|名02改"} << false
            << "UPDATE [kit_rows] SET [name] = ? WHERE [code] = ?" << QVariantList{"别人改的", "02"}
            << QStringList{"01|名01", "02|别人改的", "03|名03"} << stale << -1 << -1;
    }
    void saveWritesEveryChangedRowOrNone()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, newRow);
        QFETCH(QString, otherUser);
        QFETCH(QVariantList, otherParams);
        QFETCH(QStringList, stored);
        QFETCH(QString, message);
        QFETCH(int, focusRow);
        QFETCH(int, focusCol);

        Fixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        if (newRow)
            f.records.append(Row::fresh(Item{0, QStringLiteral("04"), QStringLiteral("新")}));
        for (const QString& e : std::as_const(edits)) {
            const QStringList p = e.split(QLatin1Char('|'));
            f.type(p[0].toInt(), p[1].toInt(), p[2]);
        }
        // Taken before the save, to check that the typed text is still on screen afterwards.
        const QStringList onScreen = gridRows(f.grid);
        // OtherUser works on the same database file, so the save's writes see its statement.
        OtherUser other(f.env.databaseFile());
        if (!otherUser.isEmpty())
            other.execWhenProgramStarts(QStringLiteral("BEGIN IMMEDIATE"), otherUser, otherParams);
        // The write count before the save; a refused save, or one with nothing changed, must leave
        // it as it was.
        const quint64 tally = db::writeTally();

        const bool saved = f.rows.saveChanged();

        QCOMPARE(f.stored(), stored);
        QCOMPARE(f.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(saved, message.isEmpty());
        QCOMPARE(gridRows(f.grid), onScreen); // what was typed still shows, saved or not
        if (!otherUser.isEmpty())
            QVERIFY(other.interposed());
        if (!saved || (edits.isEmpty() && !newRow))
            QCOMPARE(db::writeTally(), tally);
        // Written rows are guarded by what they now hold; refused ones keep their change.
        QCOMPARE(f.rows.changedRows().isEmpty(), saved);
        // A failed check or a duplicate puts the grid on the failing cell with its editor open and
        // holding the keyboard focus.
        if (focusRow >= 0) {
            QCOMPARE(f.grid->row(), focusRow);
            QCOMPARE(f.grid->col(), focusCol);
            QVERIFY(f.grid->activeEditor());
            QCOMPARE(QApplication::focusWidget(), f.grid->activeEditor());
        }
    }

    void aWrittenRowIsGuardedByWhatItNowHolds()
    {
        Fixture f;
        // After the first save the row's asRead holds 名01改, so the second save is guarded by that
        // value and is not refused as stale.
        f.type(1, ColName, QStringLiteral("名01改"));
        QVERIFY(f.rows.saveChanged());
        QCOMPARE(f.records.record(1)->asRead->name, QStringLiteral("名01改"));
        // A second save with another edit of the same row is no stale write.
        f.type(1, ColName, QStringLiteral("名01再改"));
        QVERIFY(f.rows.saveChanged());
        QCOMPARE(f.stored().value(0), QStringLiteral("01|名01再改"));
        QVERIFY(f.ui.texts().isEmpty());
    }
};

QTEST_MAIN(TestEditedRows)
#include "tst_edited_rows.moc"
