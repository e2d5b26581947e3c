// The grid's own rules: addressing with the fixed rows counted in, a whole
// result put in at once, and the editors the view opens, moves and closes.
#include "platform/flex_grid.h"
#include "support/grid_editors.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QTest>

using namespace testing;
using platform::FlexGrid;

namespace {

// A shown grid of `rows` data rows under one header row, columns a|b|c.
struct Grid {
    QWidget window;
    // The grid is owned by window and deleted with it. Members are built in declaration order, so
    // the window exists before the grid is made.
    FlexGrid* grid = new FlexGrid(&window);
    explicit Grid(int rows = 3)
    {
        window.resize(300, 200);
        grid->setGeometry(0, 0, 300, 160);
        // Three columns headed a, b and c, each heading preceded by an alignment mark.
        grid->setFormatString(QStringLiteral("<a|^b|>c"));
        QList<QVariantList> data;
        QVariantList ids;
        // Data row r holds a<r>, the number r and c<r>, with row data 100 + r; row 3, for example,
        // is a3, 3, c3 with 103.
        for (int r = 1; r <= rows; ++r) {
            data.append({QStringLiteral("a%1").arg(r), r, QStringLiteral("c%1").arg(r)});
            ids.append(100 + r);
        }
        grid->setDataRows(data, ids);
        window.show();
    }
};

// What the screen shows of a widget: its window's painted pixels there.
QImage shown(QWidget* w)
{
    // The widget's offset in its window picks the part of the window grabbed from the screen.
    // Converting both images to RGB32 lets shown and painted be compared pixel for pixel.
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return w->screen()
        ->grabWindow(w->window()->winId(), at.x(), at.y(), w->width(), w->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget painted afresh, whole.
QImage painted(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestFlexGrid : public QObject {
    Q_OBJECT
private slots:
    void widestTextMeasured_data();
    void widestTextMeasured();
    void addressingCountsFixedRows();
    void bulkFillReplacesDataRowsOnly();
    void rowsAddedAndRemoved();
    void modelPassesTheModelTester();
    void equalNeighboursMerge();
    void actionCellsRunAndColour();
    void checkColumn();
    void editorTypesIntoItsCell();
    void editorClosesOnCellMove_data();
    void editorClosesOnCellMove();
    void editorFollowsScrollingAndClosesOnUserScroll();
    void editorGoesWithItsRow();
    void enterOnlyEditorWritesOnEnter_data();
    void enterOnlyEditorWritesOnEnter();
    void lockedBoxWithButton();
    void editorOnlyWhereTheColumnEdits();
    void listEditorWritesTextAndKey();
    void dropDownPlacedAndClosedWithEditor();
    void tabLeavesTheGrid_data();
    void tabLeavesTheGrid();
    void focusChangeRepaintsWhatItChanges_data();
    void focusChangeRepaintsWhatItChanges();
};

void TestFlexGrid::addressingCountsFixedRows()
{
    Grid g;
    FlexGrid* grid = g.grid;
    // Three data rows plus the header make four rows.
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->cols(), 3);
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("b")); // the header row is row 0
    QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("2")); // a value shows as text
    QCOMPARE(grid->rowData(3).toInt(), 103);
    QCOMPARE(grid->colAlignment(2), int(platform::AlignRightCenter));
    QCOMPARE(grid->fixedAlignment(0), int(platform::AlignCenterCenter));
    QVERIFY(grid->cellBackground(0, 1).isValid());    // fixed cells are shaded
    QVERIFY(grid->cellBackground(1, 0).isValid());    // so is the fixed column
    QVERIFY(!grid->cellBackground(1, 1).isValid());
    // Out-of-range reads give an empty text, and out-of-range writes are dropped without growing
    // the grid.
    QCOMPARE(grid->textMatrix(9, 9), QString());      // outside: nothing, no crash
    grid->setTextMatrix(9, 9, QStringLiteral("x"));
    QCOMPARE(grid->rows(), 4);
    grid->setCellForeground(1, 1, Qt::red);
    grid->setCellBold(1, 1, true);
    QCOMPARE(grid->cellForeground(1, 1), QColor(Qt::red));
    QVERIFY(grid->cellBold(1, 1));
    // A width of 0 is kept as 0.
    grid->setColWidthTwips(2, 0);
    QCOMPARE(grid->colWidthTwips(2), 0);
    grid->setColWidthTwips(2, 1500);
    QCOMPARE(grid->colWidthTwips(2), 1500);
    // setCurrent takes row and column with the fixed row counted in.
    grid->setCurrent(2, 1);
    QCOMPARE(grid->row(), 2);
    QCOMPARE(grid->col(), 1);
}

void TestFlexGrid::bulkFillReplacesDataRowsOnly()
{
    Grid g(5);
    FlexGrid* grid = g.grid;
    grid->setCellForeground(2, 1, Qt::red);
    // A one-row fill with two values leaves the header plus one row, with the third cell empty.
    grid->setDataRows({{QStringLiteral("x"), QStringLiteral("y")}}, {7});
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("a"));
    QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("y"));
    QCOMPARE(grid->textMatrix(1, 2), QString()); // a short row leaves the rest empty
    QCOMPARE(grid->rowData(1).toInt(), 7);
    // An empty fill leaves only the header row.
    grid->setDataRows({});
    QCOMPARE(grid->rows(), 1);
    // Two fixed rows stay as they are.
    grid->setFixedRows(2);
    // Both rows are fixed here. Row 1 is a second header row, which the fill below must leave as
    // it is.
    grid->setRows(2);
    grid->setTextMatrix(1, 0, QStringLiteral("sub"));
    grid->setDataRows({{QStringLiteral("d")}});
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 0), QStringLiteral("sub"));
    QCOMPARE(grid->textMatrix(2, 0), QStringLiteral("d"));
}

void TestFlexGrid::rowsAddedAndRemoved()
{
    Grid g(2);
    FlexGrid* grid = g.grid;
    // addRow gives the new row's index: rows go from 3 to 4, and the new row is row 3.
    QCOMPARE(grid->addRow(), 3);
    grid->removeRowAt(1);
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 0), QStringLiteral("a2"));
    grid->removeRowAt(0); // the header row stays
    QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("a"));
    // clearData(2) leaves two empty data rows after the header, with their texts and row data
    // dropped.
    grid->clearData(2);
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(1, 0), QString());
    QCOMPARE(grid->rowData(1), QVariant());
}

// The model behind the grid keeps Qt's model rules through everything a
// window does to the grid: fills, sourced rows, rows and columns added and
// removed, texts, extras, checks and merges.
void TestFlexGrid::modelPassesTheModelTester()
{
    Grid g(2);
    FlexGrid* grid = g.grid;
    // The tester checks the model after every change made below and reports any broken rule as a
    // test failure.
    QAbstractItemModelTester tester(grid->gridModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    grid->setMergeCols({0});
    grid->setCheckColumn(1);
    // Equal x values in column 0 give the tester a merge to check.
    grid->setDataRows({{"x", 1, "c"}, {"x", 2, "c"}, {"y", 3, "c"}}, {1, 2, 3});
    grid->setChecked(1, 1, true);
    grid->setTextMatrix(2, 0, QStringLiteral("y"));
    grid->setCellForeground(1, 2, Qt::red);
    grid->setCellBold(2, 2, true);
    grid->setCellKey(3, 2, 42);
    grid->setCellPicture(3, 0, QIcon());
    // Changing the fixed-row count back and forth is one more change the model must announce
    // properly.
    grid->setFixedRows(2);
    grid->setFixedRows(1);
    QCOMPARE(grid->addRow(), 4);
    grid->removeRowAt(2);
    grid->setCols(5);
    grid->setTextMatrix(1, 4, QStringLiteral("e"));
    grid->setCols(2);
    // Sourced rows take their cells from the callback, so row 2, column 1 shows 2 * 10 + 1, read
    // as 21.
    grid->setSourcedRows(3, {7, 8, 9}, [](int row, int col) { return QVariant(row * 10 + col); });
    QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("21"));
    grid->refreshRow(2);
    grid->refreshRow(3, {0});
    QCOMPARE(grid->addSourcedRow(), 4);
    grid->dropCellSource();
    grid->clearData(2);
    grid->setRows(1);
    grid->setDataRows({});
    // Taking columns and then rows down to zero is the last edge the tester sees.
    grid->setCols(0);
    grid->setRows(0);
    QCOMPARE(grid->gridModel()->rowCount(), 0);
}

void TestFlexGrid::equalNeighboursMerge()
{
    // The grid starts with the header row only.
    Grid g(0);
    FlexGrid* grid = g.grid;
    grid->setSpan(0, 1, 1, 2); // a span of the window's own
    grid->setMergeCols({0});
    // In merged column 0, rows 1 to 3 share x and merge into one cell three rows high. The y at
    // row 4 and the x at row 5 each stand alone, since only adjacent equal texts merge.
    grid->setDataRows({{"x", 1}, {"x", 2}, {"x", 3}, {"y", 4}, {"x", 5}});
    QCOMPARE(grid->mergedRows(1, 0), 3);
    QCOMPARE(grid->mergedRows(4, 0), 1);
    QCOMPARE(grid->mergedRows(5, 0), 1);
    QCOMPARE(grid->mergedRows(1, 1), 1); // not a merged column
    QCOMPARE(grid->columnSpan(0, 1), 2);
    // The merge follows the texts and the rows.
    grid->setTextMatrix(4, 0, QStringLiteral("x"));
    // Changing row 4 to x joins rows 1 to 5 into one run of five.
    QCOMPARE(grid->mergedRows(1, 0), 5);
    grid->setCellBackground(2, 0, Qt::red);
    // A background colour is not text, so the run stays at five.
    QCOMPARE(grid->mergedRows(1, 0), 5);
    grid->removeRowAt(2);
    // Removing a row from inside the run shortens it to four.
    QCOMPARE(grid->mergedRows(1, 0), 4);
    grid->setDataRows({{"p", 1}, {"q", 2}});
    QCOMPARE(grid->mergedRows(1, 0), 1);
    QCOMPARE(grid->mergedRows(2, 0), 1);
    // The window's own span over header cells 1 and 2 survives both fills.
    QCOMPARE(grid->columnSpan(0, 1), 2);
}

void TestFlexGrid::actionCellsRunAndColour()
{
    Grid g;
    FlexGrid* grid = g.grid;
    QStringList ran;
    // Column 2 becomes an action column. The listed word shows in red, and activating a cell with
    // text runs the callback with the cell's row and text.
    grid->setActionColumn(2, {{QStringLiteral("删除"), Qt::red}},
                          [&](int row, const QString& word) { ran << QStringLiteral("%1 %2").arg(row).arg(word); });
    grid->setTextMatrix(1, 2, QStringLiteral("删除"));
    grid->setTextMatrix(2, 2, QString());
    QCOMPARE(grid->cellForeground(1, 2), QColor(Qt::red));
    QVERIFY(!grid->cellForeground(3, 2).isValid()); // a word without colour
    grid->activate(1, 2);
    grid->activate(2, 2); // an empty cell does nothing
    grid->activate(0, 2); // nor does the header
    QCOMPARE(ran, QStringList{"1 删除"});
    // A click of the user reaches the window, which activates the cell.
    connect(grid, &FlexGrid::dataCellClicked, grid, [grid](int r, int c) { grid->activate(r, c); });
    // Row 3 still holds c3, a word with no colour, yet a click on it runs the action with that
    // text.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 2).center());
    QCOMPARE(ran, (QStringList{"1 删除", "3 c3"}));
}

void TestFlexGrid::checkColumn()
{
    Grid g;
    FlexGrid* grid = g.grid;
    QList<QPair<int, bool>> toggled;
    // Column 1 holds check boxes. A check changed through the model runs the toggle callback with
    // the row and its new state.
    grid->setCheckColumn(1, [&](int row, bool on) { toggled.append({row, on}); });
    QVERIFY(!grid->isChecked(2, 1));
    const QModelIndex index = grid->model()->index(2, 1);
    QVERIFY(grid->model()->flags(index) & Qt::ItemIsUserCheckable);
    // The check is set through setData with the check-state role, as a view does on a click.
    grid->model()->setData(index, Qt::Checked, Qt::CheckStateRole);
    QVERIFY(grid->isChecked(2, 1));
    QCOMPARE(toggled, (QList<QPair<int, bool>>{{2, true}}));
    // The header cell of the check column has no check box.
    QVERIFY(!(grid->model()->flags(grid->model()->index(0, 1)) & Qt::ItemIsUserCheckable));
}

void TestFlexGrid::editorTypesIntoItsCell()
{
    Grid g;
    FlexGrid* grid = g.grid;
    QList<int> changed;
    // A line edit named Name edits column 2 and is looked up below by that name.
    grid->setTextEditor(2, QStringLiteral("Name"), [&](int row) { changed << row; });
    QVERIFY(grid->openEditor(2, 2));
    auto* box = qobject_cast<QLineEdit*>(gridEditor(grid, QStringLiteral("Name")));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("c2")); // showing the cell is no change
    QVERIFY(changed.isEmpty());
    QCOMPARE(box->geometry().topLeft(), grid->cellRect(2, 2).topLeft()); // over its cell
    QTest::keyClicks(box, QStringLiteral("z"));
    QCOMPARE(grid->textMatrix(2, 2), QStringLiteral("c2z")); // at once, not on closing
    QCOMPARE(changed, QList<int>{2});
}

void TestFlexGrid::editorClosesOnCellMove_data()
{
    // There are five ways for the open box to end: moving the current cell by a call, by an arrow
    // key or by a click, closing the box directly, or pressing Enter in it.
    QTest::addColumn<int>("how");
    QTest::newRow("setCurrent") << 0;
    QTest::newRow("arrow key") << 1;
    QTest::newRow("mouse click") << 2;
    QTest::newRow("closed") << 3;
    QTest::newRow("Enter") << 4;
}

void TestFlexGrid::editorClosesOnCellMove()
{
    QFETCH(int, how);
    // The closing hook sees the cell as the box left it.
    QStringList closed;
    Grid g;
    FlexGrid* grid = g.grid;
    QApplication::setActiveWindow(&g.window);
    // The empty arguments leave the other hooks unset; only the closing hook, the sixth argument,
    // is given.
    grid->setTextEditor(2, QStringLiteral("Name"), {}, {}, {},
                        [&](int row) { closed << QString::number(row) + grid->textMatrix(row, 2); });
    QVERIFY(grid->openEditor(1, 2));
    // The editor is held in a QPointer so that its deletion can be detected after closing.
    QPointer<QWidget> editor = grid->activeEditor();
    QVERIFY(editorShown(grid, QStringLiteral("Name")));
    typeIntoEditor(grid, QStringLiteral("kept"));
    switch (how) {
    case 0: grid->setCurrent(2, 2); break;
    case 1: QTest::keyClick(grid, Qt::Key_Down); break;
    case 2: QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 1).center()); break;
    case 3: grid->closeActiveEditor(); break;
    default:
        QTest::keyClick(editor, Qt::Key_Return);
        // Pending events run here, so whatever Enter posted is handled before the checks.
        QCoreApplication::processEvents();
        break;
    }
    QVERIFY(!grid->activeEditor());
    // The editor may be deleted or only hidden, and either counts as gone; QPointer turns null if
    // the editor is deleted.
    QVERIFY(QTest::qWaitFor([&] { return editor.isNull() || editor->isHidden(); }));
    QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("kept"));
    QCOMPARE(closed, QStringList{"1kept"});
    // The text goes only to the cell the box was opened on, not to the cell moved to.
    QVERIFY(grid->textMatrix(2, 2) != QStringLiteral("kept"));
    // The next cell opens its own editor.
    QVERIFY(grid->openEditor(3, 2));
    QCOMPARE(qobject_cast<QLineEdit*>(grid->activeEditor())->text(), QStringLiteral("c3"));
}

void TestFlexGrid::editorFollowsScrollingAndClosesOnUserScroll()
{
    Grid g(40);
    FlexGrid* grid = g.grid;
    grid->setTextEditor(2, QStringLiteral("Name"));
    QVERIFY(grid->openEditor(30, 2)); // scrolled into view first
    QWidget* editor = grid->activeEditor();
    QVERIFY(grid->viewport()->rect().contains(grid->cellRect(30, 2)));
    QCOMPARE(editor->geometry().topLeft(), grid->cellRect(30, 2).topLeft());
    // The program scrolling: the editor moves with its cell.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->value() - 1);
    QCoreApplication::processEvents();
    // This is still the same editor, not a new one.
    QCOMPARE(grid->activeEditor(), editor);
    QCOMPARE(editor->geometry().topLeft(), grid->cellRect(30, 2).topLeft());
    // The user scrolling: the editor goes.
    int scrolled = 0;
    connect(grid, &FlexGrid::scrolled, grid, [&] { ++scrolled; });
    // A scroll the user makes closes the editor and raises scrolled exactly once.
    scrollByUser(grid);
    QVERIFY(!grid->activeEditor());
    QCOMPARE(scrolled, 1);
}

void TestFlexGrid::editorGoesWithItsRow()
{
    Grid g;
    FlexGrid* grid = g.grid;
    // A button editor on column 1. Removing its row, clearing the data and refilling each close
    // it.
    grid->setButtonEditor(1, QStringLiteral("Pick"), QString(), [](int) {});
    QVERIFY(grid->openEditor(3, 1));
    QVERIFY(editorShown(grid, QStringLiteral("Pick")));
    grid->removeRowAt(3);
    QVERIFY(!grid->activeEditor());
    QVERIFY(grid->openEditor(1, 1));
    grid->clearData(1);
    QVERIFY(!grid->activeEditor());
    QVERIFY(grid->openEditor(1, 1));
    grid->setDataRows({{1}, {2}});
    QVERIFY(!grid->activeEditor());
}

void TestFlexGrid::enterOnlyEditorWritesOnEnter_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("written");
    // Only Enter writes the typed text. Every other way of leaving the box drops the text, and no
    // callback runs.
    QTest::newRow("Enter") << 0 << true;
    QTest::newRow("another cell") << 1 << false;
    QTest::newRow("mouse click") << 2 << false;
    QTest::newRow("closed") << 3 << false;
    QTest::newRow("scrolled") << 4 << false;
    QTest::newRow("focus left") << 5 << false;
}

void TestFlexGrid::enterOnlyEditorWritesOnEnter()
{
    QFETCH(int, how);
    QFETCH(bool, written);
    Grid g;
    FlexGrid* grid = g.grid;
    auto* other = new QLineEdit(&g.window);
    other->setGeometry(0, 170, 100, 20);
    other->show();
    QApplication::setActiveWindow(&g.window);
    QStringList events;
    grid->setTextEditor(2, QStringLiteral("Name"), [&](int row) { events << "changed" + grid->textMatrix(row, 2); });
    // Once Enter writes the cell, changed runs first and this hook second, as the expected events
    // show.
    grid->setTextEnterOnly(2, [&](int row) {
        events << QStringLiteral("entered%1").arg(row);
        // A window moving on opens the next cell's editor from here.
        grid->openEditor(row + 1, 2);
    });
    QVERIFY(grid->openEditor(1, 2));
    QPointer<QWidget> editor = grid->activeEditor();
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("z"));
    QCOMPARE(grid->textMatrix(1, 2), QStringLiteral("c1")); // typing stays in the box
    switch (how) {
    case 0: QTest::keyClick(editor, Qt::Key_Return); break;
    case 1: grid->setCurrent(2, 2); break;
    case 2: QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(3, 1).center()); break;
    case 3: grid->closeActiveEditor(); break;
    case 4: scrollByUser(grid); break;
    default: other->setFocus(); break;
    }
    // Queued focus and closing work runs before the checks.
    QCoreApplication::processEvents();
    QCOMPARE(grid->textMatrix(1, 2), written ? QStringLiteral("c1z") : QStringLiteral("c1"));
    QCOMPARE(events, written ? (QStringList{"changedc1z", "entered1"}) : QStringList{});
    if (written) {
        // The hook opened row 2's box, which shows its own text c2, and made row 2 current.
        QCOMPARE(qobject_cast<QLineEdit*>(grid->activeEditor())->text(), QStringLiteral("c2"));
        QCOMPARE(grid->row(), 2);
    }
}

void TestFlexGrid::lockedBoxWithButton()
{
    Grid g;
    FlexGrid* grid = g.grid;
    auto* picker = new QLineEdit(&g.window);
    picker->setGeometry(0, 170, 100, 20);
    picker->show();
    QApplication::setActiveWindow(&g.window);
    QList<int> pressed;
    int entered = 0;
    grid->setTextEditor(1, QStringLiteral("Text1"));
    grid->setTextEnterOnly(1, [&](int) { ++entered; });
    // setTextButton adds a button named Command3 to column 1's box. Pressing the button runs the
    // callback with the box's row.
    grid->setTextButton(1, QStringLiteral("Command3"), QStringLiteral("选择"), [&](int row) { pressed << row; });
    QVERIFY(grid->openEditor(2, 1));
    auto* box = qobject_cast<QLineEdit*>(gridEditor(grid, QStringLiteral("Text1")));
    QVERIFY(box);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("9"));
    QCOMPARE(box->text(), QStringLiteral("2")); // locked
    QVERIFY(editorShown(grid, QStringLiteral("Command3")));
    QVERIFY(pressEditorButton(grid, QStringLiteral("Command3")));
    QCOMPARE(pressed, QList<int>{2});
    // The picker taking the focus leaves the box open.
    picker->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(grid->activeEditor(), static_cast<QWidget*>(box));
    QTest::keyClick(box, Qt::Key_Return); // Enter still acts
    QCOMPARE(entered, 1);
    // Enter runs the hook once and closes the box.
    QVERIFY(!grid->activeEditor());
}

void TestFlexGrid::editorOnlyWhereTheColumnEdits()
{
    Grid g;
    FlexGrid* grid = g.grid;
    int pressed = -1;
    // The last argument decides, row by row, whether the editor may open; here only the last data
    // row, row 3, may.
    grid->setButtonEditor(1, QStringLiteral("Pick"), QString(), [&](int row) { pressed = row; },
                          [grid](int row) { return row == grid->rows() - 1; });
    QVERIFY(!grid->openEditor(1, 1)); // not the last row
    QVERIFY(!grid->openEditor(0, 1)); // nor the header
    QVERIFY(!grid->openEditor(3, 2)); // a column without an editor
    QVERIFY(grid->openEditor(3, 1));
    QVERIFY(pressEditorButton(grid, QStringLiteral("Pick")));
    QCOMPARE(pressed, 3);
    QVERIFY(grid->activeEditor()); // a picker button stays while its picker works
    // Removing the column's editor closes the one that is open.
    grid->clearColumnEditor(1);
    QVERIFY(!grid->activeEditor());
}

void TestFlexGrid::listEditorWritesTextAndKey()
{
    Grid g;
    FlexGrid* grid = g.grid;
    QString chosenText;
    // The list callback gives the choices as pairs of text and key. Choosing one writes the text
    // to the cell and the key as the cell's key, then runs the chosen callback with the row, text
    // and key.
    grid->setListEditor(
        2, QStringLiteral("Kind"),
        [](int) { return QList<QPair<QString, QVariant>>{{"甲", 1}, {"乙 丙", 2}}; },
        [&](int row, const QString& text, const QVariant& key) {
            chosenText = QStringLiteral("%1:%2:%3").arg(row).arg(text).arg(key.toInt());
        });
    QVERIFY(grid->openEditor(2, 2));
    auto* combo = qobject_cast<QComboBox*>(gridEditor(grid, QStringLiteral("Kind")));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // Emitting activated(1) is the choice of the second entry, as the combo box itself would send
    // it.
    emit combo->activated(1);
    QCOMPARE(grid->textMatrix(2, 2), QStringLiteral("乙 丙"));
    QCOMPARE(grid->cellKey(2, 2).toInt(), 2); // the key as data, not from the text
    QCOMPARE(chosenText, QStringLiteral("2:乙 丙:2"));
    // Choosing an entry closes the editor.
    QVERIFY(!grid->activeEditor());
}

void TestFlexGrid::dropDownPlacedAndClosedWithEditor()
{
    Grid g;
    FlexGrid* grid = g.grid;
    auto* popup = new QListWidget(&g.window);
    popup->resize(100, 60);
    // The button callback toggles the popup, asking for it shown when it is hidden and hidden when
    // it is shown.
    grid->setDropDownEditor(1, QStringLiteral("Drop"), QString(), popup,
                            [grid, popup](int row) { grid->showDropDown(row, 1, popup->isHidden()); });
    QVERIFY(popup->isHidden());
    QVERIFY(grid->openEditor(1, 1));
    QVERIFY(pressEditorButton(grid, QStringLiteral("Drop")));
    QVERIFY(popup->isVisible());
    // Cell coordinates are in the viewport, so they are mapped to the window, which is the popup's
    // parent.
    const QPoint cellBottom = grid->viewport()->mapTo(&g.window, grid->cellRect(1, 1).bottomLeft());
    QCOMPARE(popup->pos(), cellBottom + QPoint(0, 1)); // just below the cell
    QVERIFY(pressEditorButton(grid, QStringLiteral("Drop"))); // the button toggles it
    QVERIFY(popup->isHidden());
    QVERIFY(pressEditorButton(grid, QStringLiteral("Drop")));
    grid->setCurrent(2, 1); // the editor closes, and its popup with it
    QVERIFY(popup->isHidden());
    QVERIFY(!grid->activeEditor());
    // Near the window's bottom the popup opens above the cell.
    QVERIFY(grid->openEditor(3, 1));
    // A popup 190 pixels high does not fit below row 3 in the 200-pixel-high window, so its bottom
    // edge must meet the cell's top.
    popup->resize(100, 190);
    QVERIFY(pressEditorButton(grid, QStringLiteral("Drop")));
    QCOMPARE(popup->y() + popup->height(), grid->viewport()->mapTo(&g.window, grid->cellRect(3, 1).topLeft()).y());
}

// Tab and Shift+Tab go to the next and previous control, from the grid or
// from a box open in a cell; the arrow keys move between cells. What was
// typed into a box is kept as Enter keeps it (written, its `changed` run, the
// move to the next cell not made); a box whose Enter check refuses stays
// open with its text.
void TestFlexGrid::tabLeavesTheGrid_data()
{
    QTest::addColumn<QString>("editor"); // none, text, enterOnly, checked, refused
    QTest::addColumn<bool>("backward");
    QTest::addColumn<QString>("cell");   // the cell's text afterwards
    QTest::addColumn<QStringList>("events");
    for (const bool backward : {false, true}) {
        const char* key = backward ? "Shift+Tab" : "Tab";
        // Tab from the grid itself writes nothing. With a box open, the z typed after c1 is
        // written and changed runs, and any check hook runs after that.
        QTest::addRow("%s on the grid", key) << "none" << backward << "c1" << QStringList{};
        QTest::addRow("%s in a text box", key) << "text" << backward << "c1z" << QStringList{"changedc1z"};
        QTest::addRow("%s in an Enter-only box", key)
            << "enterOnly" << backward << "c1z" << QStringList{"changedc1z"};
        QTest::addRow("%s in a checked box", key)
            << "checked" << backward << "c1z" << QStringList{"changedc1z", "checked1"};
        // A refusing check still leaves the text written and checked1 recorded, but the box stays
        // open and keeps the focus.
        QTest::addRow("%s in a box whose check refuses", key)
            << "refused" << backward << "c1z" << QStringList{"changedc1z", "checked1"};
    }
}

void TestFlexGrid::tabLeavesTheGrid()
{
    QFETCH(QString, editor);
    QFETCH(bool, backward);
    QFETCH(QString, cell);
    QFETCH(QStringList, events);
    // The grid sits between two line edits, so the focus has a control to go to in each direction.
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* grid = new FlexGrid(&window);
    auto* after = new QLineEdit(&window);
    grid->setFormatString(QStringLiteral("<a|^b|>c"));
    grid->setDataRows({{"a1", 1, "c1"}, {"a2", 2, "c2"}}, {101, 102});
    before->setGeometry(0, 0, 100, 20);
    grid->setGeometry(0, 30, 300, 120);
    after->setGeometry(0, 160, 100, 20);
    window.resize(300, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus checks need the window active, not just shown.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList seen;
    if (editor != QLatin1String("none")) {
        grid->setTextEditor(2, QStringLiteral("Name"),
                            [&](int row) { seen << "changed" + grid->textMatrix(row, 2); });
        if (editor == QLatin1String("enterOnly"))
            grid->setTextEnterOnly(2, [&](int row) {
                seen << QStringLiteral("entered%1").arg(row);
                grid->openEditor(row + 1, 2);
            });
        if (editor == QLatin1String("checked") || editor == QLatin1String("refused"))
            grid->setTextEnterCheck(2, [&, editor](int row) {
                seen << QStringLiteral("checked%1").arg(row);
                // The check accepts only in the checked case; in the refused case it returns
                // false.
                return editor == QLatin1String("checked");
            });
    }
    grid->setCurrent(1, 2);
    grid->setFocus();
    QWidget* typedInto = grid;
    if (editor != QLatin1String("none")) {
        QVERIFY(grid->openEditor(1, 2));
        typedInto = grid->activeEditor();
        typedInto->setFocus();
        QTest::keyClicks(typedInto, QStringLiteral("z"));
    }
    // Qt sends Shift+Tab as Backtab with the Shift modifier.
    QTest::keyClick(typedInto, backward ? Qt::Key_Backtab : Qt::Key_Tab, backward ? Qt::ShiftModifier : Qt::NoModifier);
    QCoreApplication::processEvents();
    QCOMPARE(grid->textMatrix(1, 2), cell);
    QCOMPARE(seen, events);
    // The current cell stays at row 1, column 2, because Tab moves the focus, not the cell.
    QCOMPARE(grid->row(), 1);
    QCOMPARE(grid->col(), 2);
    if (editor == QLatin1String("refused")) {
        QVERIFY(grid->activeEditor());
        QCOMPARE(qobject_cast<QLineEdit*>(grid->activeEditor())->text(), QStringLiteral("c1z"));
        QCOMPARE(QApplication::focusWidget(), grid->activeEditor());
        return;
    }
    QVERIFY(!grid->activeEditor());
    QCOMPARE(QApplication::focusWidget(), backward ? before : after);
    // The arrow keys still move between cells.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->row(), 2);
    QTest::keyClick(grid, Qt::Key_Left);
    QCOMPARE(grid->col(), 1);
}

void TestFlexGrid::widestTextMeasured_data()
{
    QTest::addColumn<QStringList>("texts");
    // The cases are: no texts, a few mixed ones with an empty string, many similar ones,
    // characters outside the basic plane, kerned texts, and texts that grow in width.
    QTest::newRow("none") << QStringList{};
    QTest::newRow("a few") << QStringList{"甲", "AVAVAV To", "一个很长的名称", ""};
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("供应商名称%1").arg(i * 7919 % 3001);
    many << QStringLiteral("WAVE Ty") << QStringLiteral("供应商名称");
    QTest::newRow("many alike") << many;
    QTest::newRow("outside the basic plane") << QStringList{"a", QStringLiteral("😀😀😀😀")};
    // Kerned texts, narrower than their characters' sum, repeated; the widest
    // after them, and a wider bound that shapes narrower first.
    QStringList kerned(500, QStringLiteral("AVAVAVAVAV"));
    kerned << QStringLiteral("WWWWWWWWW") << QStringLiteral("AVAVAVAVAVA") << QStringLiteral("ii");
    QTest::newRow("kerned, repeated") << kerned;
    QStringList rising;
    for (int i = 1; i < 40; ++i)
        rising << QString(i, QLatin1Char(i % 2 ? 'A' : 'V'));
    QTest::newRow("each wider than the last") << rising;
}

void TestFlexGrid::widestTextMeasured()
{
    QFETCH(QStringList, texts);
    FlexGrid grid;
    // The reference is the largest single measurement, so widestTextTwips must match measuring
    // every text one by one.
    int exact = 0;
    for (const QString& t : texts)
        exact = std::max(exact, grid.textWidthTwips(t));
    QCOMPARE(grid.widestTextTwips(texts), exact);
    // A floor below the widest text still finds it; one above it stands.
    QCOMPARE(grid.widestTextTwips(texts, exact / 2), exact);
    QCOMPARE(grid.widestTextTwips(texts, exact + 30), exact + 30);
    // Grids of another font, made after the first measured its texts,
    // measure in their own.
    for (const int points : {grid.font().pointSize() * 2, grid.font().pointSize()}) {
        FlexGrid other;
        QFont font = other.font();
        font.setPointSize(points);
        other.setFont(font);
        int widest = 0;
        for (const QString& t : texts)
            widest = std::max(widest, other.textWidthTwips(t));
        QCOMPARE(other.widestTextTwips(texts), widest);
    }
}

void TestFlexGrid::focusChangeRepaintsWhatItChanges_data()
{
    // In one case the inactive colours match the active ones, and in the other they differ. So a
    // focus change alters either only the focus frame or the colours as well.
    QTest::addColumn<bool>("inactiveColoursDiffer");
    QTest::newRow("the same colours without the focus") << false;
    QTest::newRow("other colours without the focus") << true;
}

void TestFlexGrid::focusChangeRepaintsWhatItChanges()
{
    // As the focus comes and goes, the screen shows the grid as a whole
    // paint shows it: the current cell's focus frame, and every cell where
    // the colours follow the focus.
    QFETCH(bool, inactiveColoursDiffer);
    Grid g(30);
    FlexGrid* grid = g.grid;
    if (inactiveColoursDiffer) {
        QPalette p = grid->palette();
        p.setColor(QPalette::Inactive, QPalette::Text, Qt::darkRed);
        p.setColor(QPalette::Inactive, QPalette::Highlight, Qt::darkGreen);
        grid->setPalette(p);
    }
    auto* other = new QLineEdit(&g.window);
    other->setGeometry(0, 170, 100, 24);
    other->show();
    QApplication::setActiveWindow(&g.window);
    QVERIFY(QTest::qWaitForWindowActive(&g.window));
    g.window.setAttribute(Qt::WA_KeyboardFocusChange); // the focus frame drawn
    grid->setCurrent(2, 1);
    // The focus goes to the grid, then the line edit, then the grid again, so the grid both loses
    // and regains it.
    for (QWidget* focus : {static_cast<QWidget*>(grid), static_cast<QWidget*>(other), static_cast<QWidget*>(grid)}) {
        focus->setFocus(Qt::TabFocusReason);
        QVERIFY(focus->hasFocus());
        // Within a second the screen must match a fresh paint; any region left unrepainted would
        // still show the old frame or colours.
        QVERIFY(QTest::qWaitFor([&] { return shown(grid->viewport()) == painted(grid->viewport()); }, 1000));
    }
}

QTEST_MAIN(TestFlexGrid)
#include "tst_flex_grid.moc"
