/*
 * Tests the supplier category window, a grid over the 供方类别 table. In the window, Command1 switches
 * between adding (caption 取消) and browsing (caption 新增), Command2 writes the grid's edit row, and
 * Command3 closes the window. Each test builds a Fixture that seeds the database, shows the
 * window, and drives it with cell clicks, key events and button clicks. It then compares the grid
 * rows and the stored rows against '|'-joined strings, and compares the messages captured in
 * f.ui.messages. OtherUser opens a second connection to the same database file, so a test can
 * change rows between the window's read and its write. The last test opens the window through
 * shell::openDialog and checks what that call reports.
 */
#include "suppliers/supplier_category_window.h"

#include "db/sql.h"
#include "platform/flex_grid.h"
#include "shell/hand_over.h"
#include "suppliers/supplier_dialogs.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/supplier_register_data.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace testing;
using suppliers::frmKC供应商类别设置;

namespace {

using W = frmKC供应商类别设置;
using Mode = W::Mode;

// Expected message when the row being written was changed or deleted on another connection after
// the grid read it.
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// Three categories stored out of code order; C3's flags are Null.
void categories(TestEnv& env)
{
    // IDs are fixed so tests can name rows by ID. The codes go in as B2, A1, C3, so ID order
    // differs from the code order the grid and stored() use.
    env.exec("INSERT INTO 供方类别 (ID, 供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?, ?)",
             {1, "B2", "保洁服务", 0, 1});
    env.exec("INSERT INTO 供方类别 (ID, 供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?, ?)",
             {2, "A1", "建材", 1, 0});
    // QVariant() binds SQL NULL to both flags: the grid shows them as ○ and stored() shows them as
    // "~".
    env.exec("INSERT INTO 供方类别 (ID, 供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?, ?)",
             {3, "C3", "其他", QVariant(), QVariant()});
}

// WindowFixture<W> is built from a seed, with categories as the default. The window is shown at
// once because several tests compare the window's focus widget with the open editor.
struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = categories) : WindowFixture(seed) { w->show(); }

    void click(int row, int col) { clickCell(w->MSFlexGrid1, row, col); }
    // Null when no editor is open. A flag column opens none, which is why the data rows below
    // expect an empty editor name there.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(w->MSFlexGrid1->activeEditor()); }
    // An empty string when no editor is open, matching the "" expected by the flag-column data
    // rows.
    QString editorName() const { return editor() ? editor()->objectName() : QString(); }
    // Each grid row, header excluded, joined with '|' from column 0. The first test shows the
    // order: row number, code, name, goods mark, services mark, ID.
    QStringList rows() const { return gridRows(w->MSFlexGrid1, 0); }
    // Row 0 is the header, so data rows start at 1.
    QString cell(int row, int col) const { return w->MSFlexGrid1->textMatrix(row, col); }
    // Typed key by key into the open editor, as the user types.
    void type(const QString& text)
    {
        // Each character goes in as its own key event with Key_unknown and the character as text,
        // so the editor sees input exactly as from a keyboard. editor() is looked up again for
        // every character.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, editor(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // True only when an editor exists and is the window's focus widget.
    bool editorHasFocus() const { return editor() && w->focusWidget() == editor(); }
    // Every stored category by code: code|name|goods|services, Null as "~".
    QStringList stored()
    {
        // Ordered by code rather than ID, so the categories seed reads back as A1, B2, C3.
        return storedRows("SELECT 供方类别编号, 类别名称, 物资, 服务 FROM 供方类别 ORDER BY 供方类别编号");
    }
    qint64 idOf(const QString& code)
    {
        // Used to build the expected ID column of a row that the window inserted, since its ID is
        // assigned on insert.
        return value("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {code}).toLongLong();
    }
};

// stored() for the unchanged categories seed. A test that compares against it shows that nothing
// was written.
const QStringList kStored{"A1|建材|1|0", "B2|保洁服务|0|1", "C3|其他|~|~"};

} // namespace

class TestSupplierCategoryWindow : public QObject {
    Q_OBJECT
private slots:
    // On opening, rows are sorted by code, so A1 (ID 2) comes first. The ID column is kept at zero
    // width. The last row is both the current row and the edit row, the mode is Browse, and no
    // editor is open.
    void opensInCodeOrderWithTheLastRowCurrent()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("供应商类别设置"));
        // A flag of 1 shows ●. Both 0 and Null show ○, as C3's row does.
        QCOMPARE(f.rows(), QStringList({"1|A1|建材|●|○|2", "2|B2|保洁服务|○|●|1", "3|C3|其他|○|○|3"}));
        QCOMPARE(f.cell(0, W::ColCode), QStringLiteral("代号"));
        QCOMPARE(f.cell(0, W::ColServices), QStringLiteral("服务"));
        QCOMPARE(f.w->MSFlexGrid1->colWidthTwips(W::ColId), 0);
        QCOMPARE(f.w->MSFlexGrid1->row(), 3);
        QCOMPARE(f.w->editRow(), 3);
        QCOMPARE(f.w->mode(), Mode::Browse);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(!f.editor());
        QVERIFY(f.ui.messages.isEmpty());
        screenshot(f.w.get(), QStringLiteral("supplier_categories"));
    }

    // With an empty table, the window opens already adding: it has a blank row 1 and the code
    // editor open and focused.
    void emptyTableOpensAddingItsFirstRow()
    {
        Fixture f(noData);
        QCOMPARE(f.rows(), QStringList{"1|||○|○|"});
        QCOMPARE(f.editorName(), QStringLiteral("Text1"));
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColCode));
        QVERIFY(f.editorHasFocus());
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        // 取消 with only the new row: the code editor goes, the row and the mode stay.
        f.w->Command1->click();
        QVERIFY(!f.editor());
        QCOMPARE(f.rows(), QStringList{"1|||○|○|"});
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        // The code cell is clicked again to reopen an editor for typing.
        f.click(1, W::ColCode);
        f.type("01");
        f.w->Command2->click();
        // The name was never typed, so it is stored as empty text, and both ○ flags are stored as
        // 0.
        QCOMPARE(f.stored(), QStringList{"01||0|0"});
        // The expected row carries the ID that the insert assigned.
        QCOMPARE(f.rows(), QStringList{"1|01||○|○|" + QString::number(f.idOf("01"))});
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // Add appends row 4 even though row 1's name cell was current. Cancel removes row 4, and both
    // the current row and the edit row go back to the last row, 3, not to row 1.
    void addThenCancel()
    {
        Fixture f;
        f.click(1, W::ColName);
        f.w->Command1->click();
        QCOMPARE(f.rows().value(3), QStringLiteral("4|||○|○|"));
        QCOMPARE(f.editorName(), QStringLiteral("Text1"));
        QCOMPARE(f.w->MSFlexGrid1->row(), 4);
        QVERIFY(f.editorHasFocus());
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        f.w->Command1->click();
        QVERIFY(!f.editor());
        QCOMPARE(f.rows().size(), 3);
        QCOMPARE(f.w->MSFlexGrid1->row(), 3);
        QCOMPARE(f.w->editRow(), 3);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
    }

    // Columns: the cell clicked while adding, whether adding survives the click, the editor name
    // expected afterwards ("" for none), and the text the clicked cell shows afterwards.
    void aClickWhileAddingDropsTheNewRowUnlessOnIt_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("stillAdding");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("cell");
        QTest::newRow("a stored code") << 2 << int(W::ColCode) << false << "Text1" << "B2";
        QTest::newRow("a stored name") << 1 << int(W::ColName) << false << "Text2" << "建材";
        // A flag click toggles the mark and opens no editor. C3's goods flag was Null (○), so it
        // shows ●.
        QTest::newRow("a stored flag") << 3 << int(W::ColGoods) << false << "" << "●";
        QTest::newRow("the new row's name") << 4 << int(W::ColName) << true << "Text2" << "";
        // The new row's services flag starts ○, so the click turns it ●.
        QTest::newRow("the new row's flag") << 4 << int(W::ColServices) << true << "" << "●";
    }
    // A click outside row 4 drops the new row and returns to browsing. A click inside row 4 keeps
    // adding. Either way the clicked row becomes the edit row, and nothing is stored.
    void aClickWhileAddingDropsTheNewRowUnlessOnIt()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, stillAdding);
        QFETCH(QString, editor);
        QFETCH(QString, cell);
        Fixture f;
        f.w->Command1->click();
        f.click(row, col);
        QCOMPARE(f.rows().size(), stillAdding ? 4 : 3);
        QCOMPARE(f.w->Command1->text(), stillAdding ? QStringLiteral("取消") : QStringLiteral("新增"));
        QCOMPARE(f.editorName(), editor);
        QCOMPARE(f.cell(row, col), cell);
        QCOMPARE(f.w->editRow(), row);
        // One screenshot per data tag.
        screenshot(f.w.get(), QStringLiteral("supplier_categories_") + QTest::currentDataTag());
        QCOMPARE(f.stored(), kStored);
    }

    void aFlagClickedTwiceIsBackAndNothingIsStored_data()
    {
        QTest::addColumn<int>("col");
        QTest::newRow("物资") << int(W::ColGoods);
        QTest::newRow("服务") << int(W::ColServices);
    }
    // A flag clicked twice returns to its first mark, and nothing is stored without Command2. A
    // third click followed by Command2 writes only row 1 (A1).
    void aFlagClickedTwiceIsBackAndNothingIsStored()
    {
        QFETCH(int, col);
        Fixture f;
        // The code editor is opened first, so the flag click below has to close it.
        f.click(1, W::ColCode);
        const QString first = f.cell(1, col);
        f.click(1, col);
        QVERIFY(f.cell(1, col) != first);
        // The editor has gone with the current cell; the row is the one shown.
        QVERIFY(!f.editor());
        f.click(1, col);
        QCOMPARE(f.cell(1, col), first);
        QCOMPARE(f.stored(), kStored);
        f.click(1, col);
        f.w->Command2->click();
        // A1 starts as goods 1, services 0. After three clicks, goods becomes 0 or services
        // becomes 1.
        QCOMPARE(f.stored().value(0), col == W::ColGoods ? QStringLiteral("A1|建材|0|0") : QStringLiteral("A1|建材|1|1"));
    }

    // Saving C3 after ticking services stores its Null goods flag as 0.
    void aNullFlagIsStoredAsZero()
    {
        Fixture f;
        f.click(3, W::ColServices);
        QCOMPARE(f.cell(3, W::ColServices), QStringLiteral("●"));
        f.w->Command2->click();
        QCOMPARE(f.stored().value(2), QStringLiteral("C3|其他|0|1"));
    }

    // Return and Enter both move the edit along the row: code to name editor, then name to the
    // goods column with no editor. The row stays 2, and moving onto goods does not toggle it
    // (still ○).
    void enterWalksFromCodeToNameToGoods()
    {
        Fixture f;
        f.click(2, W::ColCode);
        QCOMPARE(f.editor()->text(), QStringLiteral("B2"));
        QTest::keyClick(f.editor(), Qt::Key_Return);
        QCOMPARE(f.editorName(), QStringLiteral("Text2"));
        QCOMPARE(f.editor()->text(), QStringLiteral("保洁服务"));
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColName));
        QVERIFY(f.editorHasFocus());
        QTest::keyClick(f.editor(), Qt::Key_Enter);
        QVERIFY(!f.editor());
        QCOMPARE(f.w->MSFlexGrid1->row(), 2);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColGoods));
        QCOMPARE(f.cell(2, W::ColGoods), QStringLiteral("○"));
    }

    // Each key event updates the grid cell at once, but nothing reaches the table until Command2.
    // The saved row keeps its place and its ID 2.
    void everyKeystrokeGoesIntoTheCell()
    {
        Fixture f;
        f.click(1, W::ColName);
        QString typed = QStringLiteral("建材");
        for (const QChar c : QStringLiteral("五金")) {
            f.type(c);
            typed += c;
            QCOMPARE(f.cell(1, W::ColName), typed);
        }
        QCOMPARE(f.stored(), kStored);
        f.w->Command2->click();
        QCOMPARE(f.stored().value(0), QStringLiteral("A1|建材五金|1|0"));
        QCOMPARE(f.rows().value(0), QStringLiteral("1|A1|建材五金|●|○|2"));
    }

    // Only the edit row is written. Typing in row 1 and then clicking row 2 makes row 2 the edit
    // row: its goods flag is toggled and "X" is appended to B2.
    void onlyTheRowShownIsWritten()
    {
        Fixture f;
        f.click(1, W::ColName);
        f.type("甲");
        f.click(2, W::ColGoods);
        f.click(2, W::ColCode);
        f.type("X");
        // An arrow key moves the grid's current row, not the row 确定 writes.
        pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(f.w->MSFlexGrid1->row(), 3);
        f.w->Command2->click();
        // B2 is stored as B2X with goods now 1, and its services flag stays 1.
        QCOMPARE(f.stored(), QStringList({"A1|建材|1|0", "B2X|保洁服务|1|1", "C3|其他|~|~"}));
        // The other row's change stays in the grid alone.
        QCOMPARE(f.cell(1, W::ColName), QStringLiteral("建材甲"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The new row is inserted even though Key_Up left the current row on 3. Row 3 is not touched,
    // and the new row shows its assigned ID.
    void aNewCategoryIsInsertedWhereverTheArrowKeysWent()
    {
        Fixture f;
        f.w->Command1->click();
        f.type("D4");
        pressKey(f.w->MSFlexGrid1, Qt::Key_Up);
        QCOMPARE(f.w->MSFlexGrid1->row(), 3);
        f.w->Command2->click();
        // Nothing was typed but the code, so the name is stored empty and both flags as 0.
        QCOMPARE(f.stored(), kStored + QStringList{"D4||0|0"});
        QCOMPARE(f.rows().value(3), "4|D4||○|○|" + QString::number(f.idOf("D4")));
        QCOMPARE(f.rows().value(2), QStringLiteral("3|C3|其他|○|○|3"));
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        // 确定 again updates what was inserted: no row is left without its ID.
        f.w->Command2->click();
        QCOMPARE(f.count("SELECT ID FROM 供方类别"), 4);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // Add followed at once by Command2 stores code and name as empty strings, not Null: the count
    // binds "" to both.
    void emptyCodeAndNameAreStoredAsEmptyText()
    {
        Fixture f;
        f.w->Command1->click();
        f.w->Command2->click();
        QCOMPARE(f.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ? AND 类别名称 = ?", {"", ""}), 1);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // Columns: whether the code is typed into a new row or replaces A1's code in row 1, and the
    // code typed.
    void aCodeAnotherCategoryHoldsIsRefused_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::newRow("insert") << true << "B2";
        QTest::newRow("update") << false << "B2";
        // This code matches C3's character for character, unlike the case and blank variants in
        // the next test.
        QTest::newRow("insert, held exactly") << true << "C3";
    }
    // A taken code is refused. The message quotes the code, uses the Information icon and the
    // program title, and nothing is stored. The code editor reopens on the same row (4 when
    // adding, 1 when updating) and the mode is kept.
    void aCodeAnotherCategoryHoldsIsRefused()
    {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        Fixture f;
        if (adding) {
            f.w->Command1->click();
        } else {
            f.click(1, W::ColCode);
            // The editor is cleared first, so the code becomes exactly the one typed rather than
            // A1 plus it.
            f.editor()->clear();
        }
        f.type(code);
        f.w->Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{"类别代号【" + code + "】已经存在，请重新输入！"});
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.first().title, platform::programTitle());
        QCOMPARE(f.stored(), kStored);
        // The code waits to be typed again, the mode as it was.
        QCOMPARE(f.editorName(), QStringLiteral("Text1"));
        QCOMPARE(f.w->MSFlexGrid1->row(), adding ? 4 : 1);
        QCOMPARE(f.w->mode(), adding ? Mode::Add : Mode::Browse);
    }

    // "QB1 " and "qb1" are "QB1" to the server: one code, refused as taken.
    void codesDifferingInCaseOrTrailingBlanksAreTheSameCode_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        // "a1" against the stored A1.
        QTest::newRow("case") << true << "a1";
        QTest::newRow("trailing blank") << true << "A1 ";
        QTest::newRow("both") << true << "a1  ";
        // B2 in row 2 is renamed to "a1", which collides with A1. The message quotes the code as
        // typed, case and blanks included.
        QTest::newRow("update to another's code in lower case") << false << "a1";
    }
    void codesDifferingInCaseOrTrailingBlanksAreTheSameCode()
    {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        Fixture f;
        if (adding) {
            f.w->Command1->click();
        } else {
            // The editor is cleared so that only the typed code remains.
            f.click(2, W::ColCode);
            f.editor()->clear();
        }
        f.type(code);
        f.w->Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{"类别代号【" + code + "】已经存在，请重新输入！"});
        QCOMPARE(f.stored(), kStored);
    }

    // The other connection's D4 insert lands between the window's duplicate check and its own
    // insert, which interposed() confirms. The window reports the code as taken, and only the
    // other user's D4 exists.
    void anotherUsersInsertOfTheCodeBetweenCheckAndWriteIsRefused()
    {
        Fixture f;
        f.w->Command1->click();
        f.type("D4");
        OtherUser other(f.env.databaseFile());
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?)",
                                    {"D4", "别人的", 0, 0});
        f.w->Command2->click();
        QVERIFY(other.interposed());
        QCOMPARE(f.ui.texts(), QStringList{"类别代号【D4】已经存在，请重新输入！"});
        QCOMPARE(f.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {"D4"}), 1);
        QCOMPARE(f.value("SELECT 类别名称 FROM 供方类别 WHERE 供方类别编号 = ?", {"D4"}).toString(),
                 QStringLiteral("别人的"));
    }

    // Columns: the statement the other user runs on ID 2 (A1, grid row 1), its parameters, and the
    // name row 1 shows after the refresh. "" means the row was deleted.
    void anUpdateOfACategoryChangedMeanwhileWritesNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QString>("name");
        QTest::newRow("name") << "UPDATE 供方类别 SET 类别名称 = ? WHERE ID = ?" << QVariantList{"别人改的", 2}
                              << "别人改的";
        // Only a flag changes, so the stale check must cover the flag columns as well as the name.
        QTest::newRow("flag") << "UPDATE 供方类别 SET 服务 = ? WHERE ID = ?" << QVariantList{1, 2} << "建材";
        QTest::newRow("deleted") << "DELETE FROM 供方类别 WHERE ID = ?" << QVariantList{2} << "";
    }
    // Typing "9" after A1 would store A19. Instead the stale message shows, A19 is never stored,
    // and the grid is read again in Browse mode. After a deletion, B2 moves up to row 1.
    void anUpdateOfACategoryChangedMeanwhileWritesNothing()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, params);
        QFETCH(QString, name);
        Fixture f;
        f.click(1, W::ColCode);
        f.type("9");
        OtherUser other(f.env.databaseFile());
        other.exec(change, params);
        f.w->Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {"A19"}), 0);
        // The grid is read again: the category as the other user left it.
        QCOMPARE(f.cell(1, W::ColCode), name.isEmpty() ? QStringLiteral("B2") : QStringLiteral("A1"));
        if (!name.isEmpty())
            QCOMPARE(f.cell(1, W::ColName), name);
        QCOMPARE(f.w->mode(), Mode::Browse);
    }

    // A trigger aborts every insert with its own text. The window shows a single Information
    // message under the program title that holds that text and not the SQL. It stays in Add mode,
    // so Command2 after DROP TRIGGER inserts D4 once.
    void aFailedStatementShowsItsDescriptionAndTheDialogGoesOn()
    {
        Fixture f;
        f.exec("CREATE TRIGGER 拒绝 BEFORE INSERT ON 供方类别 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END");
        f.w->Command1->click();
        f.type("D4");
        f.w->Command2->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(f.ui.lastText().contains(QStringLiteral("磁盘已满")), qPrintable(f.ui.lastText()));
        QVERIFY(!f.ui.lastText().contains(QStringLiteral("INSERT")));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.first().title, platform::programTitle());
        QCOMPARE(f.w->mode(), Mode::Add);
        f.exec("DROP TRIGGER 拒绝");
        f.w->Command2->click();
        QCOMPARE(f.count("SELECT ID FROM 供方类别 WHERE 供方类别编号 = ?", {"D4"}), 1);
    }

    // Columns: the editor's column and the length it is held to, 20 for the code and 50 for the
    // name.
    void editorsAreHeldToTheirColumns_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("size");
        QTest::newRow("代号") << int(W::ColCode) << 20;
        QTest::newRow("类别") << int(W::ColName) << 50;
    }
    // A paste one character over the length is cut to the length, and a paste of exactly the
    // length is kept whole. The cell text differs from what the row held before.
    void editorsAreHeldToTheirColumns()
    {
        QFETCH(int, col);
        QFETCH(int, size);
        Fixture f;
        f.click(1, col);
        const QString before = f.cell(1, col);
        f.editor()->clear();
        QVERIFY(pasteIntoEditor(f.w->MSFlexGrid1, QString(size + 1, QChar(u'类')))); // cut to the column
        QCOMPARE(f.cell(1, col), QString(size, QChar(u'类')));
        f.editor()->clear();
        QVERIFY(pasteIntoEditor(f.w->MSFlexGrid1, QString(size, QChar(u'类'))));
        QCOMPARE(f.cell(1, col), QString(size, QChar(u'类')));
        QVERIFY(before != f.cell(1, col));
    }

    // Columns: whether the window is closed through close() or through Command3.
    void exitAndTheCloseBoxDropChangesWithoutAQuestion_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("退出") << false;
        QTest::newRow("close box") << true;
    }
    // An unsaved name edit on row 1 and a flag toggle on row 2 are both dropped when the window
    // closes. No question is asked and nothing is stored.
    void exitAndTheCloseBoxDropChangesWithoutAQuestion()
    {
        QFETCH(bool, closeBox);
        Fixture f;
        f.click(1, W::ColName);
        f.type("甲");
        f.click(2, W::ColGoods);
        if (closeBox)
            f.w->close();
        else
            f.w->Command3->click();
        QVERIFY(f.w->isHidden());
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), kStored);
    }

    // Under a DialogOverride scope, registered dialogs are opened by window name through
    // shell::openDialog. The call reports Unchanged after a close with no write, and Written after
    // Command2 inserted D4. The third opening lists 4 rows.
    void theRegisterOpensItByNameAndLearnsOfAWrite()
    {
        DataFixture f(categories);
        const shell::DialogOverride scope;
        suppliers::registerDialogs();
        // Only the window name is handed over; the other three fields are left empty.
        const shell::HandOver byName{W::windowName(), {}, {}, {}};
        const auto inDialog = [](const std::function<void(W*)>& act) {
            // The action is queued with a zero timer, so it runs from the event loop of the modal
            // dialog that openDialog shows, once that dialog is the active modal widget.
            QTimer::singleShot(0, [act] {
                auto* dialog = dynamic_cast<W*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QVERIFY(dialog->isWindow());
                act(dialog);
            });
        };
        inDialog([](W* d) { d->Command3->click(); });
        QCOMPARE(shell::openDialog(byName), shell::Opened::Unchanged);
        inDialog([](W* d) {
            // Each opening reads the categories again.
            QCOMPARE(gridRows(d->MSFlexGrid1, 1).size(), 3);
            d->Command1->click();
            // setText fills the new row's code editor directly, without per-key events.
            qobject_cast<QLineEdit*>(d->MSFlexGrid1->activeEditor())->setText(QStringLiteral("D4"));
            d->Command2->click();
            d->Command3->click();
        });
        QCOMPARE(shell::openDialog(byName), shell::Opened::Written);
        inDialog([](W* d) {
            QCOMPARE(gridRows(d->MSFlexGrid1, 1).size(), 4);
            // The close box, with no write in this opening, makes the third openDialog report
            // Unchanged.
            d->close();
        });
        QCOMPARE(shell::openDialog(byName), shell::Opened::Unchanged);
    }
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT
// test class is declared in this .cpp.
QTEST_MAIN(TestSupplierCategoryWindow)
#include "tst_supplier_category_window.moc"
