// The editor controller alone, over a small table and a record grid: the
// checks in order with their focus, a save of the record shown whatever row
// is current, a stale update and a duplicate insert, the refill after a write.
// Given its boxes bound: each kind of box shown, cleared, read and told
// changed; the checks declared on the boxes in binding order before the
// window's own; the save question; 取消新增 back to the record shown before.
#include "db/guarded_write.h"
#include "db/row.h"
#include "db/sql.h"
#include "platform/record_grid.h"
#include "shell/editor_controller.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace testing;
using shell::EditMode;

namespace {

// The record being edited; id 0 means it is not yet stored.
struct Item {
    qint64 id = 0;
    QString code;
    QString name;
};

// Table name shared by the write hooks and by BoundEditor's bindings.
const QString kTable = QStringLiteral("kit_items");

// Ordered by code, so grid rows follow code order: an inserted 04 lands last, and after 02 is
// deleted 03 moves up to row 2.
QList<Item> items()
{
    return db::readAll(QStringLiteral("SELECT [ID], [code], [name] FROM [kit_items] ORDER BY [code]"), {},
                       [](const db::Row& r) {
                           return Item{r.integer(QStringLiteral("ID")), r.text(QStringLiteral("code")),
                                       r.text(QStringLiteral("name"))};
                       });
}

// Inserts in a guarded transaction and returns the item with its new ID. The table's UNIQUE code
// makes a second 02 fail, and the test expects the window's duplicate hook to show 代号重复 for it.
Item insertItem(const Item& e)
{
    Item out = e;
    db::guardedTransaction([&] {
        out.id = db::insert(kTable, {QStringLiteral("code"), QStringLiteral("name")}, {e.code, e.name});
    });
    return out;
}

// Updates the row by ID, guarded by its code and name as they were read; the test expects a row
// changed behind the editor to bring up the stale-record box. The ID comes from asRead, because
// read() builds items with id 0.
Item updateItem(const Item& e, const Item& asRead)
{
    db::AsRead a;
    a.text(QStringLiteral("code"), asRead.code).text(QStringLiteral("name"), asRead.name);
    db::updateAsRead(kTable, {QStringLiteral("code"), QStringLiteral("name")}, {e.code, e.name},
                     QStringLiteral("[ID] = ?"), {asRead.id}, a);
    Item out = e;
    out.id = asRead.id;
    return out;
}

// Deletes by ID under the same guard; a row that is already gone is expected to bring up the
// stale-record box.
void removeItem(const Item& asRead)
{
    db::AsRead a;
    a.text(QStringLiteral("code"), asRead.code).text(QStringLiteral("name"), asRead.name);
    db::deleteAsRead(kTable, QStringLiteral("[ID] = ?"), {asRead.id}, a);
}

// code is UNIQUE here, unlike in the edited-rows test, so duplicates are refused by the database
// itself.
void seed(TestEnv& env)
{
    env.exec(QStringLiteral("CREATE TABLE [kit_items] ([ID] INTEGER PRIMARY KEY, [code] TEXT NOT NULL UNIQUE, "
                            "[name] TEXT NOT NULL)"));
    for (const char* code : {"01", "02", "03"})
        env.exec(QStringLiteral("INSERT INTO [kit_items] ([code], [name]) VALUES (?, ?)"),
                 {QString::fromLatin1(code), QStringLiteral("名") + QString::fromLatin1(code)});
}

// A window with a grid, two boxes and the mode button.
struct Editor : DataFixture {
    // grid() sets m_grid while records is being constructed; m_grid is declared before records, so
    // its nullptr initializer has already run. The editor gets no box bindings, so showing,
    // clearing, reading and checking all come from the hooks set below.
    Editor() : DataFixture(seed), records(grid(), [](const Item& i) { return QVariant(i.id); }), editor(shell::WindowBoxes{})
    {
        m_grid->setFormatString(QStringLiteral("<序|<代号|<名称"));
        records.numberColumn(0)
            .column(1, [](const Item& i) { return i.code; })
            .column(2, [](const Item& i) { return i.name; });
        // The editor follows the record grid: showRow takes a grid row, and the tests expect the
        // grid to be refilled after a write and the shown record selected again.
        editor.bindGrid(&records);
        editor.setModeButton(&modeButton);
        // Fills the boxes from a record; clear empties them when 新增 begins.
        editor.show = [this](const Item& i) {
            code.setText(i.code);
            name.setText(i.name);
        };
        editor.clear = [this] {
            code.clear();
            name.clear();
        };
        // The checks run in this order; the first that fails shows its message and puts the focus
        // in its box.
        editor.setChecks({{[this] { return !code.text().isEmpty(); }, QStringLiteral("请输入代号"), &code},
                          {[this] { return !name.text().isEmpty(); }, QStringLiteral("请输入名称"), &name}});
        // Builds the record from the boxes with id 0; the update hook takes the ID from the record
        // as read.
        editor.read = [this] { return std::optional<Item>(Item{0, code.text(), name.text()}); };
        editor.insert = insertItem;
        editor.update = updateItem;
        editor.remove = removeItem;
        editor.deleteQuestion = [](const Item& i) { return QStringLiteral("删除") + i.code + QStringLiteral("?"); };
        // On a duplicate key the window shows its own message through the controller's boxes.
        editor.duplicate = [this](const QString&) { editor.boxes().say(QStringLiteral("代号重复")); };
        // After a stale write or delete the grid is read again, so the record shown becomes what
        // the table now holds, or nothing if the row is gone.
        editor.readAgainOnConflict = [this] { records.setRecords(items()); };
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{m_grid, &code, &name, &modeButton})
            layout->addWidget(w);
        window.resize(400, 400);
        // Fills the grid, then shows row 1, the record 01.
        records.setRecords(items());
        editor.showRow(1);
    }
    platform::FlexGrid* grid()
    {
        m_grid = new platform::FlexGrid;
        return m_grid;
    }
    QStringList stored()
    {
        QStringList out;
        for (const Item& i : items())
            out << i.code + QLatin1Char('|') + i.name;
        return out;
    }

    QWidget window;
    platform::FlexGrid* m_grid = nullptr;
    QLineEdit code;
    QLineEdit name;
    QPushButton modeButton;
    platform::RecordGrid<Item> records;
    shell::EditorController<Item> editor;
};

// A record whose every member but `extra` has a box of its own kind.
struct Card {
    qint64 id = 0;
    QString code;   // a one-line box
    QString memo;   // a multi-line box
    QVariant type;  // a combo chosen by its item data
    QString kind;   // an editable combo's text
    QVariant flag;  // a three-state check box
    QDate day;      // a date box
    QString qty;    // a number kept as text
    QString since;  // a date typed as text
    QString extra;  // shown by no box
};

// type 20 is the item data of 乙, and flag true shows as checked. extra has no box, so a save must
// carry it over from the record shown.
const Card kCard{7, QStringLiteral("C1"), QStringLiteral("一行\n二行"), 20, QStringLiteral("国企"), true,
                 QDate(2010, 3, 4), QStringLiteral("5"), QStringLiteral("2011-01-02"), QStringLiteral("留")};

// An editor over a list of cards with its boxes bound and checks declared on
// them; its writes are recorded, not stored.
struct BoundEditor : DataFixture {
    // boxes is declared before editor, so it is already built (with kTable) when the editor is
    // given it.
    BoundEditor() : DataFixture(seed), cards([](const Card& c) { return QVariant(c.id); }), editor(shell::WindowBoxes{}, boxes)
    {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{&code, &memo, &type, &kind, &flag, &day, &qty, &since})
            layout->addWidget(w);
        // Object names let the tests tell which box holds the focus; memo has none, so a focus
        // left on memo reads as an empty name.
        code.setObjectName(QStringLiteral("code"));
        type.setObjectName(QStringLiteral("type"));
        kind.setObjectName(QStringLiteral("kind"));
        qty.setObjectName(QStringLiteral("qty"));
        since.setObjectName(QStringLiteral("since"));
        // The combo is bound by item data: 10 for 甲, 20 for 乙.
        type.addItem(QStringLiteral("甲"), 10);
        type.addItem(QStringLiteral("乙"), 20);
        kind.setEditable(true);
        kind.addItems({QStringLiteral("国企"), QStringLiteral("民营")});
        // A three-state box: PartiallyChecked reads back as a null QVariant, and 新增 clears the box
        // to that state.
        flag.setTristate(true);
        day.setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        // Lets the date box show no date; after 新增 the test expects its text to be empty.
        shell::allowNoDate(&day);
        // A required box runs its emptiness check first, and blanks count as empty; selectOnFocus
        // selects the two spaces when the focus is put there.
        boxes.bind(&code, &Card::code).required(QStringLiteral("请输入代号")).selectOnFocus();
        boxes.bind(&memo, &Card::memo);
        boxes.bind(&type, &Card::type).required(QStringLiteral("请选择类型"));
        boxes.bind(&kind, &Card::kind)
            .required(QStringLiteral("请输入性质"))
            .check([this] { return kind.currentText() != QStringLiteral("停用"); }, QStringLiteral("性质已停用"));
        boxes.bind(&flag, &Card::flag);
        boxes.bind(&day, &Card::day);
        // A number that may not be below zero, with qty as its column: x gives 请输入数字 and -1 gives
        // 数量不能为负数！.
        boxes.bind(&qty, &Card::qty).column(QStringLiteral("qty")).number(shell::kNotNegative,
                                                                          QStringLiteral("请输入数字"),
                                                                          QStringLiteral("数量"));
        // The date check runs only while datesChecked is true; an invalid date such as 2011-13-01
        // gives 请输入日期.
        boxes.bind(&since, &Card::since).date(QStringLiteral("请输入日期")).checkedOnlyIf([this] { return datesChecked; });
        editor.bindList(&cards);
        // The window's own check runs after all the box checks; since it names no box, the focus
        // stays where it was.
        editor.addCheck({[this] { return code.text() != kind.currentText(); }, QStringLiteral("代号与性质相同"), nullptr});
        // Writes are only recorded, not stored. An insert returns the card with ID 100 plus the
        // number of writes so far, so the first insert gets 101.
        editor.insert = [this](const Card& c) {
            writes << c;
            Card stored = c;
            stored.id = 100 + writes.size();
            return stored;
        };
        editor.update = [this](const Card& c, const Card&) {
            writes << c;
            return c;
        };
        cards.setRecords({kCard});
        window.show();
    }
    // The boxes as the user sees them.
    QStringList shown() const
    {
        // The boxes' visible values in binding order, with the check state given as its integer
        // and the date text trimmed.
        return {code.text(), memo.toPlainText(), type.currentText(), kind.currentText(),
                QString::number(int(flag.checkState())), day.text().trimmed(), qty.text(), since.text()};
    }

    QWidget window;
    QLineEdit code;
    QPlainTextEdit memo;
    QComboBox type, kind;
    QCheckBox flag;
    QDateEdit day;
    QLineEdit qty, since;
    // Read by the since box's checkedOnlyIf.
    bool datesChecked = true;
    platform::RecordList<Card> cards;
    shell::BoxBindings<Card> boxes{kTable};
    shell::EditorController<Card> editor;
    QList<Card> writes;
};

} // namespace

class TestEditorController : public QObject {
    Q_OBJECT
private slots:
    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("both empty: the first check") << "" << "" << "请输入代号" << "code";
        QTest::newRow("name empty") << "09" << "" << "请输入名称" << "name";
    }
    void checksRunInOrder()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Editor e;
        // Named so that the focused widget can be identified.
        e.code.setObjectName(QStringLiteral("code"));
        e.name.setObjectName(QStringLiteral("name"));
        e.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&e.window));
        const QStringList before = e.stored();
        // Starts 新增 so both boxes are filled from empty; after the failed save the editor is still
        // adding and nothing has been stored.
        e.editor.startAdd();
        e.code.setText(code);
        e.name.setText(name);
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(e.stored(), before);
        QVERIFY(e.editor.adding());
    }

    void saveWritesTheRecordShownWhateverRowIsCurrent()
    {
        Editor e;
        // The current grid row moves to 03, but the save still writes 01, the record shown.
        e.records.selectRow(3); // the keyboard moved on
        e.name.setText(QStringLiteral("名01改"));
        QVERIFY(e.editor.save());
        QCOMPARE(e.stored(), (QStringList{"01|名01改", "02|名02", "03|名03"}));
        QCOMPARE(e.records.currentRow(), 1); // the record shown is selected again
        QCOMPARE(e.m_grid->textMatrix(1, 2), QStringLiteral("名01改"));
        QCOMPARE(e.editor.shown()->name, QStringLiteral("名01改"));
    }

    void modeFollowsAddAndSave()
    {
        Editor e;
        QCOMPARE(e.modeButton.text(), QStringLiteral("新增"));
        // toggleAdd enters 新增 and the mode button becomes 取消新增; selecting row 2 in the meantime
        // does not change what is saved.
        e.editor.toggleAdd();
        QCOMPARE(e.modeButton.text(), QStringLiteral("取消新增"));
        QVERIFY(e.code.text().isEmpty());
        e.records.selectRow(2);
        e.code.setText(QStringLiteral("04"));
        e.name.setText(QStringLiteral("名04"));
        QVERIFY(e.editor.save());
        QCOMPARE(e.modeButton.text(), QStringLiteral("新增"));
        QCOMPARE(e.stored(), (QStringList{"01|名01", "02|名02", "03|名03", "04|名04"}));
        QCOMPARE(gridRows(e.m_grid).last(), QStringLiteral("4|04|名04"));
        QCOMPARE(gridRows(e.m_grid).value(1), QStringLiteral("2|02|名02"));
        // 04 sorts last, so the new record is row 4 and is selected.
        QCOMPARE(e.records.currentRow(), 4);
    }

    void staleUpdateShowsTheBoxAndTheRecordAsItNowStands()
    {
        Editor e;
        // Changes 01 behind the editor, so the update guarded by the old name matches no row.
        e.exec(QStringLiteral("UPDATE [kit_items] SET [name] = '别人改的' WHERE [code] = '01'"));
        e.name.setText(QStringLiteral("我改的"));
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(e.stored().first(), QStringLiteral("01|别人改的"));
        // After the refusal the grid has been read again, and the boxes show the other user's name
        // rather than the text typed.
        QCOMPARE(e.name.text(), QStringLiteral("别人改的"));
        QCOMPARE(e.editor.shown()->name, QStringLiteral("别人改的"));
    }

    void staleDeleteOfARecordGoneShowsNone()
    {
        Editor e;
        // 01 is deleted first; the Yes answers the delete question, then the guarded delete finds
        // no row.
        e.exec(QStringLiteral("DELETE FROM [kit_items] WHERE [code] = '01'"));
        e.ui.answers << platform::Answer::Yes;
        QVERIFY(!e.editor.removeShown());
        QCOMPARE(e.ui.texts(), (QStringList{"删除01?", "该记录已被其他用户修改或删除，请刷新后重试。"}));
        // With the record gone, nothing is shown and the grid holds the two records left.
        QVERIFY(!e.editor.hasShown());
        QCOMPARE(e.records.count(), 2);
    }

    // A window that leaves a write hook unset, or clears it, gets the error
    // box from the save, as an empty std::function gave it; nothing is written.
    void anUnsetHookShowsTheErrorBox_data()
    {
        QTest::addColumn<bool>("setFirst");
        QTest::newRow("never set") << false;
        QTest::newRow("set, then cleared") << true;
    }
    void anUnsetHookShowsTheErrorBox()
    {
        QFETCH(bool, setFirst);
        Editor e;
        // bare has no hooks at all; editor refers either to bare or to e.editor with its update
        // hook cleared.
        shell::EditorController<Item> bare(shell::WindowBoxes{});
        shell::EditorController<Item>& editor = setFirst ? e.editor : bare;
        if (setFirst) {
            // Assigning nullptr empties the std::function.
            e.editor.update = nullptr;
            QVERIFY(!e.editor.update);
        } else {
            bare.bindGrid(&e.records);
            bare.read = [&e] { return std::optional<Item>(Item{0, e.code.text(), e.name.text()}); };
            bare.showRow(1);
        }
        e.name.setText(QStringLiteral("名01改"));
        QVERIFY(!editor.save());
        // Exactly one box, the error box, and the table is unchanged.
        QCOMPARE(e.ui.messages.size(), 1);
        QCOMPARE(e.stored().first(), QStringLiteral("01|名01"));
    }

    void duplicateInsertShowsTheWindowsMessage()
    {
        Editor e;
        // Adds a record with code 02, a code an existing record already holds.
        e.editor.startAdd();
        e.code.setText(QStringLiteral("02"));
        e.name.setText(QStringLiteral("又一个"));
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{"代号重复"});
        // Still adding, so the user can correct the code.
        QVERIFY(e.editor.adding());
        QCOMPARE(e.stored().size(), 3);
    }

    void deleteTakesTheShownRecordAndShowsTheNext()
    {
        Editor e;
        // Shows 02 while the current grid row is 03; the first delete question is answered No, the
        // second Yes.
        e.editor.showRow(2);
        e.records.selectRow(3);
        e.ui.answers << platform::Answer::No << platform::Answer::Yes;
        QVERIFY(!e.editor.removeShown());
        QCOMPARE(e.stored().size(), 3);
        QVERIFY(e.editor.removeShown());
        // Each attempt asks about 02, the record shown, not about the current row.
        QCOMPARE(e.ui.texts(), (QStringList{"删除02?", "删除02?"}));
        QCOMPARE(e.stored(), (QStringList{"01|名01", "03|名03"}));
        QCOMPARE(gridRows(e.m_grid), (QStringList{"1|01|名01", "2|03|名03"}));
        // After the delete the next record, 03, now in row 2, is shown.
        QCOMPARE(e.editor.shown()->code, QStringLiteral("03"));
        QCOMPARE(e.code.text(), QStringLiteral("03"));
    }

    void deletingTheLastRecordGoesToAdd()
    {
        Editor e;
        // Leaves only 01 and shows it, so the delete empties the table.
        e.exec(QStringLiteral("DELETE FROM [kit_items] WHERE [code] <> '01'"));
        e.records.setRecords(items());
        e.editor.showRow(1);
        QVERIFY(e.editor.removeShown());
        // With no record left the editor goes to 新增, and the button reads 取消新增.
        QVERIFY(e.editor.adding());
        QCOMPARE(e.modeButton.text(), QStringLiteral("取消新增"));
        QCOMPARE(e.records.count(), 0);
    }

    // Each kind of box: the record shown in it, cleared for 新增, a change
    // told and read back into the record shown (its other members kept).
    void boundBoxesShowClearAndRead_data()
    {
        QTest::addColumn<int>("box"); // index into BoundEditor::shown()
        QTest::addColumn<QString>("shownText");
        QTest::addColumn<QString>("clearedText");
        QTest::newRow("line edit") << 0 << "C1" << "";
        QTest::newRow("plain text") << 1 << "一行\n二行" << "";
        QTest::newRow("combo by data") << 2 << "乙" << "";
        QTest::newRow("editable combo") << 3 << "国企" << "";
        QTest::newRow("check box") << 4 << QString::number(int(Qt::Checked)) << QString::number(int(Qt::PartiallyChecked));
        QTest::newRow("date") << 5 << "2010-03-04" << "";
    }
    void boundBoxesShowClearAndRead()
    {
        QFETCH(int, box);
        QFETCH(QString, shownText);
        QFETCH(QString, clearedText);
        BoundEditor e;
        // Shown without any grid; kCard is given directly.
        e.editor.showRecord(kCard);
        QCOMPARE(e.shown().at(box), shownText);
        QVERIFY(!e.editor.changedSinceShown());

        Card expected = kCard;
        // Each case changes one box and the matching member of expected.
        switch (box) {
        case 0:
            e.code.setText(QStringLiteral("C2"));
            expected.code = QStringLiteral("C2");
            break;
        case 1:
            e.memo.setPlainText(QStringLiteral("改"));
            expected.memo = QStringLiteral("改");
            break;
        case 2:
            e.type.setCurrentIndex(0);
            expected.type = 10;
            break;
        case 3:
            e.kind.setEditText(QStringLiteral("民营"));
            expected.kind = QStringLiteral("民营");
            break;
        case 4:
            // A partial check state stands for no value.
            e.flag.setCheckState(Qt::PartiallyChecked);
            expected.flag = QVariant();
            break;
        case 5:
            e.day.setDate(QDate(2012, 5, 6));
            expected.day = QDate(2012, 5, 6);
            break;
        }
        // The change is reported to the controller, and the save reads it back from the box.
        QVERIFY(e.editor.changedSinceShown());
        QVERIFY(e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList());
        QCOMPARE(e.writes.size(), 1);
        const Card& w = e.writes.first();
        QCOMPARE(w.extra, kCard.extra); // no box holds it: kept from the record shown
        // The ID, like extra, comes from the record shown.
        QCOMPARE(w.id, kCard.id);
        // Compared as one list of QVariant, so every member is checked in a single comparison.
        QCOMPARE((QVariantList{w.code, w.memo, w.type, w.kind, w.flag, w.day, w.qty, w.since}),
                 (QVariantList{expected.code, expected.memo, expected.type, expected.kind, expected.flag,
                               expected.day, expected.qty, expected.since}));
        QCOMPARE(e.editor.shown()->code, expected.code);

        // 新增 clears the boxes, and the cleared state counts as no change since shown.
        e.editor.startAdd();
        QCOMPARE(e.shown().at(box), clearedText);
        QVERIFY(!e.editor.changedSinceShown());
    }

    // The checks declared on the boxes run in binding order, each box's in
    // the order declared, before the window's own; the first that fails
    // shows its message, puts the focus in its box and nothing is written.
    void declaredChecksRunInBindingOrder_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("selected");
        // Each row fills the boxes just far enough to pass the checks before the one expected to
        // fail; type -1 selects no item.
        QTest::newRow("all empty: the first box") << "" << -1 << "" << "" << "" << "请输入代号" << "code" << "";
        QTest::newRow("blanks are empty, selected") << "  " << -1 << "" << "" << "" << "请输入代号" << "code" << "  ";
        QTest::newRow("combo with no item") << "A" << -1 << "" << "" << "" << "请选择类型" << "type" << "";
        QTest::newRow("required before the box's own rule") << "A" << 0 << "" << "" << "" << "请输入性质" << "kind" << "";
        QTest::newRow("the box's own rule") << "A" << 0 << "停用" << "" << "" << "性质已停用" << "kind" << "";
        QTest::newRow("not a number") << "A" << 0 << "国企" << "x" << "" << "请输入数字" << "qty" << "";
        QTest::newRow("a count below zero") << "A" << 0 << "国企" << "-1" << "" << "数量不能为负数！" << "qty" << "";
        QTest::newRow("no date") << "A" << 0 << "国企" << "1" << "2011-13-01" << "请输入日期" << "since" << "";
        // The code equals the kind, so every box check passes and the window's own check fails.
        QTest::newRow("then the window's own check") << "国企" << 0 << "国企" << "1" << "2011-01-01"
                                                     << "代号与性质相同" << "" << "";
    }
    void declaredChecksRunInBindingOrder()
    {
        QFETCH(QString, code);
        QFETCH(int, type);
        QFETCH(QString, kind);
        QFETCH(QString, qty);
        QFETCH(QString, since);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, selected);
        BoundEditor e;
        QVERIFY(QTest::qWaitForWindowActive(&e.window));
        // The focus starts in memo, so a check with no box leaves it there.
        e.editor.startAdd();
        e.memo.setFocus();
        e.code.setText(code);
        e.type.setCurrentIndex(type);
        e.kind.setEditText(kind);
        e.qty.setText(qty);
        e.since.setText(since);
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus); // the window's own check leaves it
        // Only the blank code is selected, by selectOnFocus when the focus moved into that box.
        QCOMPARE(e.code.selectedText(), selected);
        QVERIFY(e.writes.isEmpty());
        QVERIFY(e.editor.adding());
    }

    void aCheckOfABoxRunsOnlyWhileItCounts()
    {
        BoundEditor e;
        // With datesChecked off, the since check is skipped and its text is written as typed.
        e.datesChecked = false;
        e.editor.showRecord(kCard);
        e.since.setText(QStringLiteral("不是日期"));
        QVERIFY(e.editor.save());
        QCOMPARE(e.writes.size(), 1);
        QCOMPARE(e.writes.first().since, QStringLiteral("不是日期"));
    }

    // Asked once the checks passed and the boxes were read: No writes
    // nothing and keeps the boxes as typed; Yes writes.
    void saveQuestionComesBeforeTheWrite_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void saveQuestionComesBeforeTheWrite()
    {
        QFETCH(bool, yes);
        BoundEditor e;
        // The question depends on the mode; with a record shown and no 新增 in progress, it asks
        // 保存修改的吗？.
        e.editor.saveQuestion = [&e] {
            return e.editor.adding() ? QStringLiteral("保存新增的吗？") : QStringLiteral("保存修改的吗？");
        };
        e.editor.showRecord(kCard);
        e.code.setText(QStringLiteral("C9"));
        e.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        // No makes the save return false, keeps the record shown as it was, and leaves C9 in the
        // box.
        QCOMPARE(e.editor.save(), yes);
        QCOMPARE(e.ui.texts(), QStringList{QStringLiteral("保存修改的吗？")});
        QCOMPARE(e.writes.size(), yes ? 1 : 0);
        QCOMPARE(e.editor.shown()->code, yes ? QStringLiteral("C9") : kCard.code);
        QCOMPARE(e.code.text(), QStringLiteral("C9"));

        // A refused box asks nothing.
        e.ui.clear();
        // No answer is queued: the empty code fails its check before any question would be asked.
        e.code.clear();
        QVERIFY(!e.editor.save());
        QCOMPARE(e.ui.texts(), QStringList{QStringLiteral("请输入代号")});
    }

    // 取消新增 goes back to the record shown when 新增 began, shown again;
    // with none shown before, to nothing.
    void cancelAddShowsTheRecordShownBefore()
    {
        BoundEditor e;
        e.editor.showRecord(kCard);
        e.editor.startAdd();
        // 新增 remembers the record that was shown when it began.
        QCOMPARE(e.editor.goBack().shownBeforeAdd->code, kCard.code);
        e.code.setText(QStringLiteral("新"));
        // 取消新增 returns true when there is a record to go back to, shows that record again and
        // leaves 新增.
        QVERIFY(e.editor.cancelAddShowingBefore());
        QVERIFY(!e.editor.adding());
        QCOMPARE(e.editor.shown()->id, kCard.id);
        QCOMPARE(e.shown().first(), kCard.code);
        // The key to return to is the ID of that record.
        QCOMPARE(e.editor.goBack().returnKey, QVariant(kCard.id));
        QVERIFY(!e.editor.changedSinceShown());

        // forget leaves nothing shown, so 取消新增 has no record to go back to and returns false,
        // though it still leaves 新增.
        e.editor.forget();
        e.editor.startAdd();
        QVERIFY(!e.editor.cancelAddShowingBefore());
        QVERIFY(!e.editor.adding());
        QVERIFY(!e.editor.hasShown());
    }
};

QTEST_MAIN(TestEditorController)
#include "tst_editor_controller.moc"
