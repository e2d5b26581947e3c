/*
 * These tests drive the voucher-format designer window the way a user does, on a database seeded
 * for each test by one of the seed functions below. Grid clicks go through Fixture::click, which
 * sets the current cell and then calls that grid's click handler, and typed values go through
 * Fixture::enter. Buttons, page mouse events, the field-name list and the in-place editor are
 * reached through the window's own members. Each test then compares the grids' rows, the stored
 * rows and the page's drawn items. Boxes are recorded in f.ui.messages, and the answer to a
 * question must be queued in f.ui.answers before the act that asks it.
 */
#include "app/application.h"
#include "app/main_window.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/grid_editors.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"
#include "vouchers/voucher_format_rules.h"
#include "vouchers/voucher_format_window.h"
#include "vouchers/voucher_page.h"

#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QListView>
#include <QMdiArea>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

using namespace testing;
using vouchers::frm自定义凭证格式;

namespace {

// Every seeded line belongs to format 1 and has width 1, and the four placeholders take X1, Y1, X2
// and Y2.
const QString kInsertLine = QStringLiteral("INSERT INTO 凭证自定义格式线 (格式ID, X1, Y1, X2, Y2, W) VALUES (1, ?, ?, ?, ?, 1)");

// A stored format with three lines, a text and a field.
void threeLines(TestEnv& env)
{
    // The three lines are stored in order, so their IDs are 1, 2 and 3 and they run 40, 50 and 60
    // mm long at heights 10, 20 and 30. This matches the "1|10|10|50|10|1|1" style rows that the
    // deleting tests expect.
    env.exec("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES ('CWPZ', '财务凭证', 297, 210)");
    env.exec(kInsertLine, {10, 10, 50, 10});
    env.exec(kInsertLine, {10, 20, 60, 20});
    env.exec(kInsertLine, {10, 30, 70, 30});
    env.exec("INSERT INTO 凭证自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) VALUES (1, '记账凭证', 80, 8, '宋体', 16, 1)");
    env.exec("INSERT INTO 凭证自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) "
             "VALUES (1, '凭证日期', 20, 30, 40, 1, '宋体', 9, 0)");
}

// The stored format with two more texts: three in all.
void threeTexts(TestEnv& env)
{
    threeLines(env);
    const QString insert =
        QStringLiteral("INSERT INTO 凭证自定义格式文字 (格式ID, 内容, L, T, 字体, 字号, 粗体) VALUES (1, ?, ?, 50, '宋体', 12, 0)");
    // These two texts stand at T 50 with L 20 and 60 and are stored after 记账凭证. The main-window
    // test picks the third, whose L cell reads "60".
    env.exec(insert, {"摘要", 20});
    env.exec(insert, {"合计", 60});
}

// This seed stores nothing at all, not even a format row, so every grid starts empty.
void noFormat(TestEnv&) {}

// A format with twenty fields, the last one's cell near the bottom of its panel.
void twentyFields(TestEnv& env)
{
    env.exec("INSERT INTO 凭证自定义格式 (格式代号, 格式名称, 高, 宽) VALUES ('CWPZ', '财务凭证', 297, 210)");
    // The fields are stored at T 5, 10, … 100 mm, which puts the twentieth in the twentieth grid
    // row.
    for (int i = 1; i <= 20; ++i)
        env.exec("INSERT INTO 凭证自定义格式内容 (格式ID, 内容, L, T, W, 行, 字体, 字号, 粗体) "
                 "VALUES (1, '摘要', 20, ?, 40, 1, '宋体', 9, 0)",
                 {i * 5});
}

// Whether a family's style stands upright (neither italic nor oblique).
bool upright(const QString& family, const QString& style)
{
    // The style counts as upright only when the font the database gives for it at 12 points has
    // the normal style.
    return QFontDatabase::font(family, style, 12).style() == QFont::StyleNormal;
}

// The program's Qt translation, as the program loads it, for one test.
struct QtTranslation {
    // The test checks for a null here, since it fails with a message when the translation files
    // are not installed. The destructor removes and deletes the translator only when one was
    // installed, so the next test runs untranslated.
    QTranslator* translator = app::installQtTranslations();
    ~QtTranslation()
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
};

// Drives the desktop's font dialog once it is up, as the user does: the
// family clicked in its list (when one is named), a plain or a bold style
// clicked in the style list (when one is asked for), the size typed into its
// size box, then OK. Notes the family and the style the dialog opened on.
struct FontDialogDriver {
    QString size;
    QString family;
    std::optional<bool> bold;
    QString openedOn;
    QString openedStyle;
    bool picked = false;
    bool done = false;
    int tries = 0;

    void start()
    {
        // The window's click opens the dialog modally and does not return until it closes, so the
        // driver must run from a timer. start() is called before that click.
        QTimer::singleShot(10, [this] { step(); });
    }
    void step()
    {
        // Until the dialog is the active modal widget, step re-arms the 10 ms timer, for up to 500
        // tries. If the dialog never shows, done stays false and the test reports that.
        auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            if (++tries < 500)
                start();
            return;
        }
        // The family and style are noted before any click changes them, so the test can check what
        // the dialog opened on.
        openedOn = dialog->currentFont().family();
        // The family list, the style list and the size list, in that order.
        const QList<QListView*> lists = dialog->findChildren<QListView*>();
        QListView* families = lists.value(0);
        QListView* styles = lists.value(1);
        openedStyle = styles->currentIndex().data().toString();
        if (!family.isEmpty()) {
            const QModelIndexList found =
                families->model()->match(families->model()->index(0, 0), Qt::DisplayRole, family, 1, Qt::MatchExactly);
            if (!found.isEmpty()) {
                testing::clickEntry(families, found.first().row());
                // picked is set only if clicking the entry really switched the dialog to that
                // family.
                picked = dialog->currentFont().family() == family;
            }
        }
        if (bold) {
            const QString shown = dialog->currentFont().family();
            for (int row = 0; row < styles->model()->rowCount(); ++row) {
                const QModelIndex item = styles->model()->index(row, 0);
                const QString style = item.data().toString();
                // The first style whose boldness matches the request and that stands upright is
                // clicked. If no style qualifies, nothing is clicked and the dialog keeps the
                // style it shows.
                if (QFontDatabase::bold(shown, style) == *bold && upright(shown, style)) {
                    testing::clickEntry(styles, row);
                    break;
                }
            }
        }
        for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
            // Of the line edits, only the size box is editable and has a validator. selectAll
            // means the typed size replaces what it held.
            if (box->isReadOnly() || !box->validator())
                continue; // the family and style boxes, the sample
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, size);
        }
        screenshot(dialog, QStringLiteral("voucher-font-dialog-") + QString::fromUtf8(QTest::currentDataTag()));
        // done is set only after OK has been clicked, so a dialog that never appeared leaves it
        // false.
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        done = true;
    }
};

struct Fixture : WindowFixture<frm自定义凭证格式> {
    // The default seed is threeLines. The fixed 1366 × 768 size keeps layouts the same from test
    // to test, and inPlaceEditorMovesWithThePage relies on it to need a vertical scroll bar.
    explicit Fixture(const Seed& seed = threeLines) : WindowFixture(seed) { w->resize(1366, 768); }
    void click(platform::FlexGrid* grid, int row, int col)
    {
        // The cell is made current first, because the click handlers act on the grid's current row
        // and column. Any grid other than the first two is treated as the fields grid.
        grid->setCurrent(row, col);
        if (grid == w->MSFlexGrid1)
            w->MSFlexGrid1_Click();
        else if (grid == w->MSFlexGrid2)
            w->MSFlexGrid2_Click();
        else
            w->MSFlexGrid3_Click();
    }
    QLineEdit* editor(platform::FlexGrid* grid) { return qobject_cast<QLineEdit*>(grid->activeEditor()); }
    void enter(platform::FlexGrid* grid, const QString& text)
    {
        // A failed QVERIFY here returns only from this helper, and the test is already marked as
        // failed.
        QLineEdit* box = editor(grid);
        QVERIFY(box);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        // The queued work set off by Return is let run before the caller checks anything.
        QCoreApplication::processEvents();
    }
};

} // namespace

class TestVoucherFormatEditing : public QObject {
    Q_OBJECT
private slots:
    void adding_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("column");
        // Each added row is numbered 1 and carries the defaults for its kind. Its last column, the
        // stored ID, is empty because nothing has been stored yet. The cursor is left on column 1.
        QTest::newRow("line") << 0 << "1|10.58|5.82|65.09|5.82|1|" << 1;
        QTest::newRow("text") << 1 << "1|请输入文本|6.09|4.23|宋体|9|否|" << 1;
        QTest::newRow("field") << 2 << "1|请选择凭证内容|5.82|4.23|10.05|1|宋体|9|否|" << 1;
    }
    void adding()
    {
        QFETCH(int, kind);
        QFETCH(QString, row);
        QFETCH(int, column);
        Fixture f(noFormat);
        platform::FlexGrid* grids[] = {f.w->MSFlexGrid1, f.w->MSFlexGrid2, f.w->MSFlexGrid3};
        QPushButton* adds[] = {f.w->Command1, f.w->Command3, f.w->Command5};
        QPushButton* deletes[] = {f.w->Command2, f.w->Command4, f.w->Command6};
        // Index 0 is lines, 1 texts and 2 fields, matching across the three arrays.
        adds[kind]->click();
        QCOMPARE(gridRows(grids[kind]), QStringList{row});
        QCOMPARE(grids[kind]->col(), column);
        QVERIFY(deletes[kind]->isEnabled());
        QCOMPARE(f.ui.messages.size(), 0);
        if (kind == 0) {
            // A new line shows its first handle, which sits 0.75 up and to the left of the line's
            // start.
            QVERIFY(f.w->page()->handle(0)->isVisible());
            QCOMPARE(f.w->page()->handle(0)->pos(), QPointF(10.58 - 0.75, 5.82 - 0.75));
        } else {
            vouchers::PageLabelItem* label = kind == 1 ? f.w->page()->textItem(0) : f.w->page()->fieldItem(0);
            QVERIFY(label->isMarked());
            // A new label is marked and sized to its caption in 宋体 9, not bold.
            QCOMPARE(label->sizeMm().width(), f.w->page()->fittedWidthMm(label->caption(), {"宋体", 9, false}));
        }
    }

    void deleting_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<platform::Answer>("answer");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("stored");
        // The first column is the grid's running number and the last is the stored ID. After the
        // second line is deleted, the former third line is numbered 2 but keeps ID 3.
        const QStringList all{"1|10|10|50|10|1|1", "2|10|20|60|20|1|2", "3|10|30|70|30|1|3"};
        QTest::newRow("No") << 2 << platform::Answer::No << all << QStringList{"1", "2", "3"};
        QTest::newRow("the second of three")
            << 2 << platform::Answer::Yes << QStringList{"1|10|10|50|10|1|1", "2|10|30|70|30|1|3"} << QStringList{"1", "3"};
    }
    void deleting()
    {
        QFETCH(int, row);
        QFETCH(platform::Answer, answer);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, stored);
        Fixture f;
        f.click(f.w->MSFlexGrid1, row, 1);
        // The answer is queued before Command2_Click, since the delete asks its question during
        // that call.
        f.ui.answers << answer;
        f.w->Command2_Click();
        // The question names the grid row, here 2, not the stored ID.
        QCOMPARE(f.ui.lastText(), QStringLiteral("确认要删除第【2】条线段？"));
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
        QCOMPARE(gridRows(f.w->MSFlexGrid1), grid);
        QCOMPARE(storedRows("SELECT ID FROM 凭证自定义格式线 ORDER BY ID"), stored);
        if (answer == platform::Answer::Yes) {
            // After the delete, the page's line items move up: item 1 is the former third line and
            // there is no item 2. The delete button is disabled and the handle hidden until a row
            // is clicked again.
            QCOMPARE(f.w->page()->lineItem(1)->line(), QLineF(10, 30, 70, 30));
            QVERIFY(!f.w->page()->lineItem(2));
            QVERIFY(!f.w->Command2->isEnabled());
            QVERIFY(!f.w->page()->handle(0)->isVisible());
        }
    }

    void deletingWithoutStatement()
    {
        Fixture f(noFormat);
        // Deleting from an empty grid raises no question and does nothing.
        f.w->Command4_Click(); // an empty grid asks nothing
        QCOMPARE(f.ui.messages.size(), 0);
        f.w->Command3->click();
        f.ui.answers << platform::Answer::Yes;
        // The added text was never stored, so deleting it must not write to the database, and the
        // write tally has to stay the same.
        const quint64 writes = db::writeTally();
        f.w->Command4_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("确认要删除【请输入文本】这段文字吗？"));
        QCOMPARE(db::writeTally(), writes);
        // One row means the grid has no data rows left, only the row that sits above the data.
        QCOMPARE(f.w->MSFlexGrid2->rows(), 1);
        QVERIFY(!f.w->Command4->isEnabled());
    }

    void deletedRowStaysDeleted()
    {
        Fixture f;
        // The field is removed from the table behind the window's back, so the window's delete
        // meets a row that no longer exists.
        f.exec("DELETE FROM 凭证自定义格式内容"); // gone elsewhere first
        f.click(f.w->MSFlexGrid3, 1, 2);
        f.ui.answers << platform::Answer::Yes;
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts().value(0), QStringLiteral("确认要删除【凭证日期】这个凭证内容吗？"));
        // The question is asked first, then the stale-record message, prefixed with the grid's
        // name and row. The grid is read again and shows no fields.
        QCOMPARE(f.ui.lastText(), QStringLiteral("【凭证内容】第1行：") + db::StaleRecord::message());
        QCOMPARE(f.w->MSFlexGrid3->rows(), 1); // read again: gone
        f.click(f.w->MSFlexGrid2, 1, 2);
        f.ui.answers << platform::Answer::Yes;
        f.w->Command4_Click();
        // The text deleted after the failed field delete is not stored once Command14_Click has
        // run.
        f.w->Command14_Click();
        QCOMPARE(f.value("SELECT COUNT(*) FROM 凭证自定义格式文字").toInt(), 0);
    }

    // A line another user changed since the window read it is not deleted:
    // the stale box names it and the line is read again.
    void deletingALineAnotherUserChanged()
    {
        Fixture f;
        f.exec("UPDATE 凭证自定义格式线 SET X2 = 99 WHERE ID = 2");
        f.click(f.w->MSFlexGrid1, 2, 1);
        f.ui.answers << platform::Answer::Yes;
        f.w->Command2_Click();
        // The delete is refused because the row differs from what was read. Nothing is deleted,
        // and the grid and page are reloaded with the changed X2 of 99.
        QCOMPARE(f.ui.lastText(), QStringLiteral("【画线】第2行：") + db::StaleRecord::message());
        QCOMPARE(storedRows("SELECT ID FROM 凭证自定义格式线 ORDER BY ID"), (QStringList{"1", "2", "3"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1).value(1), QStringLiteral("2|10|20|99|20|1|2"));
        QCOMPARE(f.w->page()->lineItem(1)->line(), QLineF(10, 20, 99, 20));

        f.click(f.w->MSFlexGrid1, 2, 1); // as read now: the delete goes through
        f.ui.answers << platform::Answer::Yes;
        f.w->Command2_Click();
        QCOMPARE(storedRows("SELECT ID FROM 凭证自定义格式线 ORDER BY ID"), (QStringList{"1", "3"}));
    }

    void deletingTheOnlyElement()
    {
        Fixture f;
        f.click(f.w->MSFlexGrid2, 1, 2);
        f.ui.answers << platform::Answer::Yes;
        f.w->Command4_Click();
        // After the only text is deleted, the grid is back to a single row, no label is drawn, its
        // delete button is disabled and no editor stays open on the gone row.
        QCOMPARE(f.w->MSFlexGrid2->rows(), 1);
        QVERIFY(!f.w->page()->textItem(0));
        QVERIFY(!f.w->Command4->isEnabled());
        QVERIFY(!f.w->MSFlexGrid2->activeEditor());
    }

    // A page emptied of its last element takes new ones as before: a press
    // finds the new label, a line's row puts the handles on its ends.
    void emptiedPageTakesNewElements()
    {
        Fixture f(noFormat);
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.w->Command3->click();
        f.ui.answers << platform::Answer::Yes;
        // Deleting the only text leaves the page without elements. The new text and line added
        // afterwards must still be found by mouse presses and handle hits.
        f.w->Command4_Click();
        QVERIFY(!f.w->page()->textItem(0));
        QCoreApplication::processEvents();
        f.w->Command3->click();
        f.w->Command1->click();
        QCoreApplication::processEvents();
        vouchers::PageView* view = f.w->page();
        // The press and release land on the centre of the new label, mapped from scene millimetres
        // into viewport pixels.
        const QPoint label = view->mapFromScene(view->textItem(0)->sceneBoundingRect().center());
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, label);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, label);
        QVERIFY(view->textItem(0)->isMarked());
        f.click(f.w->MSFlexGrid1, 1, 1);
        QVERIFY(view->handle(0)->isVisible());
        QCOMPARE(view->handle(0)->sceneBoundingRect().center(), view->lineItem(0)->line().p1());
        // The handle sits exactly on the line's start, so a hit at that point finds the handle
        // rather than the line.
        QCOMPARE(view->hitAt(view->mapFromScene(view->lineItem(0)->line().p1())).target, vouchers::PageView::Target::Handle);
    }

    void failingDeleteChangesNothing()
    {
        Fixture f;
        // The trigger aborts every delete on the line table with its own message, so the window's
        // delete fails in the database.
        f.exec("CREATE TRIGGER refuse BEFORE DELETE ON 凭证自定义格式线 BEGIN SELECT RAISE(ABORT, '线段被锁定'); END");
        f.click(f.w->MSFlexGrid1, 2, 1);
        f.ui.answers << platform::Answer::Yes;
        f.w->Command2_Click();
        QVERIFY(f.ui.lastText().contains(QStringLiteral("线段被锁定")));
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
        QCOMPARE(f.w->MSFlexGrid1->rows(), 4);
        QCOMPARE(f.w->page()->lineItem(1)->line(), QLineF(10, 20, 60, 20));
    }

    void clickOnAnEmptyGridDoesNothing()
    {
        Fixture f(noFormat);
        // Clicking an empty grid chooses nothing: no delete button is enabled, no handle is shown
        // and no editor opens.
        f.w->MSFlexGrid1_Click();
        f.w->MSFlexGrid3_Click();
        QVERIFY(!f.w->Command2->isEnabled());
        QVERIFY(!f.w->Command6->isEnabled());
        QVERIFY(!f.w->page()->handle(0)->isVisible());
        QVERIFY(!f.w->MSFlexGrid1->activeEditor());
    }

    // Two fields of one name each keep their own caption: naming one anew
    // leaves the other as it was.
    void fieldsOfOneName()
    {
        Fixture f; // one field, 凭证日期
        f.w->show();
        // Command5 adds a second field, and picking entry 1 of List1 gives it the same name as the
        // first.
        f.w->Command5->click();
        f.w->Command16_Click();
        testing::clickEntry(f.w->List1, 1); // 凭证日期
        vouchers::PageLabelItem* first = f.w->page()->fieldItem(0);
        vouchers::PageLabelItem* added = f.w->page()->fieldItem(1);
        QCOMPARE(added->caption(), first->caption());
        // The first label's drawn rectangle is kept so the test can show that renaming the second
        // field leaves it untouched.
        const QRectF drawn = first->boundingRect();
        // The new field is sized to its caption, while the first keeps its stored width.
        QCOMPARE(added->sizeMm().width(), f.w->page()->fittedWidthMm(first->caption(), {"宋体", 9, false}));
        f.w->Command16_Click();
        testing::clickEntry(f.w->List1, 14); // 合计(大写)
        QCOMPARE(added->caption(), QStringLiteral("合计(大写)"));
        QCOMPARE(added->sizeMm().width(), f.w->page()->fittedWidthMm(QStringLiteral("合计(大写)"), {"宋体", 9, false}));
        QCOMPARE(first->caption(), QStringLiteral("凭证日期"));
        QCOMPARE(first->boundingRect(), drawn);
    }

    // A new field sizes itself to its caption (a picked name too) until its
    // width is applied by Enter.
    void newFieldWidth()
    {
        Fixture f(noFormat);
        f.w->show();
        f.w->Command5->click();
        vouchers::PageLabelItem* label = f.w->page()->fieldItem(0);
        f.w->Command16_Click();
        testing::clickEntry(f.w->List1, 14); // 合计(大写)
        QCOMPARE(label->sizeMm().width(), f.w->page()->fittedWidthMm(QStringLiteral("合计(大写)"), {"宋体", 9, false}));
        // The W cell still reads 10.05, the new field's default, while the label is sized to the
        // caption it picked.
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 4).value(0).section('|', 0, 0), QStringLiteral("10.05"));
        f.click(f.w->MSFlexGrid3, 1, 4);
        // Entering 30 fixes the width at 30 mm and ends the sizing to the caption, and the cursor
        // moves on to column 5.
        f.enter(f.w->MSFlexGrid3, QStringLiteral("30"));
        QCOMPARE(label->sizeMm().width(), 30.0);
        QCOMPARE(f.w->MSFlexGrid3->col(), 5);
    }

    void enter_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("nextCol");
        // The rows are col, typed, refusal, the first grid row afterwards, and the column the
        // cursor ends on. An accepted X1 moves on to column 2, while W, column 5, stays where it
        // is. A refused entry, empty text included, leaves the row as stored and the cursor in
        // place.
        QTest::newRow("line width") << 5 << "2" << "" << "1|10|10|50|10|2|1" << 5;
        QTest::newRow("X1") << 1 << "20" << "" << "1|20|10|50|10|1|1" << 2;
        QTest::newRow("sign alone") << 1 << "-" << "请输入有效的数字！" << "1|10|10|50|10|1|1" << 1;
        QTest::newRow("empty") << 2 << "" << "请输入有效的数字！" << "1|10|10|50|10|1|1" << 2;
        QTest::newRow("thin") << 5 << "0.4" << "线宽不能小于1！" << "1|10|10|50|10|1|1" << 5;
    }
    void enter()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, row);
        QFETCH(int, nextCol);
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid1, 1, col);
        QVERIFY(f.editor(f.w->MSFlexGrid1));
        // The lines grid edits through the shared Text1 box, and the keys test checks Text2 for
        // the texts grid in the same way.
        QCOMPARE(f.editor(f.w->MSFlexGrid1)->objectName(), QStringLiteral("Text1"));
        f.enter(f.w->MSFlexGrid1, typed);
        QCOMPARE(f.ui.lastText(), refusal);
        if (refusal.isEmpty()) {
            QCOMPARE(gridRows(f.w->MSFlexGrid1).value(0), row);
        } else {
            // After a refusal the box keeps what was typed for another try. Picture4_Click, a
            // click on the page, closes it without applying, so the row is as loaded.
            QCOMPARE(f.editor(f.w->MSFlexGrid1)->text(), typed); // the box stays with what was typed
            f.w->Picture4_Click(); // closed without Enter: the cell as it was
            QCOMPARE(gridRows(f.w->MSFlexGrid1).value(0), row);
        }
        QCOMPARE(f.w->MSFlexGrid1->col(), nextCol);
        // The element's X1 cell must hold the same string as the row's X1 column, whether or not
        // the entry was accepted.
        QCOMPARE(f.w->elements().lines.at(0)->x1, row.section('|', 1, 1));
        const QGraphicsLineItem* line = f.w->page()->lineItem(0);
        if (col == 5 && refusal.isEmpty())
            QCOMPARE(line->pen().width(), 2);
        if (col == 1 && refusal.isEmpty()) {
            // An accepted X1 moves the line's start and its first handle (0.75 up and left of it),
            // and an editor stays open on the next column.
            QCOMPARE(line->line().p1(), QPointF(20, 10));
            QCOMPARE(f.w->page()->handle(0)->pos(), QPointF(20 - 0.75, 10 - 0.75));
            QVERIFY(f.editor(f.w->MSFlexGrid1));
        }
    }

    void typedWithoutEnterIsDropped()
    {
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid1, 1, 1);
        // The text is put in the box without Enter, and clicking another row drops it: neither the
        // cell nor the line changes.
        f.editor(f.w->MSFlexGrid1)->setText(QStringLiteral("99"));
        f.click(f.w->MSFlexGrid1, 2, 1);
        QCOMPARE(gridRows(f.w->MSFlexGrid1).value(0), QStringLiteral("1|10|10|50|10|1|1"));
        QCOMPARE(f.w->page()->lineItem(0)->line().p1(), QPointF(10, 10));
    }

    // 567 twips (10 mm) right of the grab point shifts a label by 11.67 mm;
    // further moves at the same point settle it towards 10 mm.
    void draggingALabel()
    {
        Fixture f;
        const double grab = 100;
        // Label2 events take positions in twips from the label's corner. The grab point is
        // 100,100, and a press selects the text's row without marking the label.
        f.w->Label2_MouseDown(1, grab, grab);
        QCOMPARE(f.w->MSFlexGrid2->row(), 1);
        QVERIFY(!f.w->page()->textItem(0)->isMarked()); // a press marks nothing
        double pointer = grab + 567; // twips from the label's corner
        // The pointer is 567 twips right of the grab point, which moves L by 11.67 mm to 91.67,
        // while T stays at 8.00.
        f.w->Label2_MouseMove(1, pointer, grab);
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 2).value(0).section('|', 0, 1), QStringLiteral("91.67|8.00"));
        // screenX is the pointer's fixed place, measured in twips from the page's left edge. Each
        // later move sends its offset from the label's new corner, as a pointer that is not moving
        // would give.
        const double screenX = 80 * 1440 / 25.4 + pointer; // the pointer stays where it is
        // Each move shifts the label by the pointer's offset from the grab point. The label
        // therefore settles where the pointer is back on the grab point: 10 mm past its start,
        // which gives 90.00.
        for (int i = 0; i < 40; ++i) {
            pointer = screenX - vouchers::twipsOfMm(f.w->page()->textItem(0)->pos().x());
            f.w->Label2_MouseMove(1, pointer, grab);
        }
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 2).value(0).section('|', 0, 0), QStringLiteral("90.00"));
        // On the same scale (567 twips for 11.67 mm), 8 × 97.2 = 777.6 twips up moves the label 16
        // mm, so T goes from 8 to -8.00.
        f.w->Label2_MouseMove(1, grab, grab - 8 * 97.2); // above the page
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 3).value(0).section('|', 0, 0), QStringLiteral("-8.00"));
        f.w->Label2_MouseUp(1);
        // After MouseUp no press is held, so a move of 5000 twips changes nothing.
        f.w->Label2_MouseMove(1, grab + 5000, grab); // no press: nothing moves
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 3).value(0).section('|', 0, 0), QStringLiteral("-8.00"));
    }

    void draggingAHandle()
    {
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid1, 2, 3);
        f.w->Picture5_MouseDown(1, 0.75, 0.75);
        // The pointer moves 5 by 2.5 from where it was pressed, so the end goes from 60,20 to
        // 65,22.5. The row shows the end's cells, and the start's too, with two decimals.
        f.w->Picture5_MouseMove(1, 5.75, 3.25);
        QCOMPARE(gridRows(f.w->MSFlexGrid1).value(1), QStringLiteral("2|10.00|20.00|65.00|22.50|1|2"));
        QCOMPARE(f.w->page()->lineItem(1)->line(), QLineF(10, 20, 65, 22.5));
        // The editor that was open on X2 shows the dragged value.
        QCOMPARE(f.editor(f.w->MSFlexGrid1)->text(), QStringLiteral("65.00")); // the open editor shows its cell
        f.w->Picture5_MouseUp(1);
    }

    void emptyPageClick()
    {
        Fixture f;
        f.click(f.w->MSFlexGrid2, 1, 1);
        f.click(f.w->MSFlexGrid3, 1, 2);
        f.click(f.w->MSFlexGrid1, 1, 1);
        // Clicking the lines grid leaves earlier marks on the text and the field in place.
        QVERIFY(f.w->page()->textItem(0)->isMarked()); // a grid click keeps earlier marks
        // A click on the page clears every mark, the handle, the editor and the delete buttons,
        // but the grid keeps its current row.
        f.w->Picture4_Click();
        QVERIFY(!f.w->page()->textItem(0)->isMarked());
        QVERIFY(!f.w->page()->fieldItem(0)->isMarked());
        QVERIFY(!f.w->page()->handle(0)->isVisible());
        QVERIFY(!f.w->MSFlexGrid1->activeEditor());
        QVERIFY(!f.w->Command2->isEnabled() && !f.w->Command4->isEnabled() && !f.w->Command6->isEnabled());
        QCOMPARE(f.w->MSFlexGrid1->row(), 1);
    }

    void fieldNames()
    {
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid3, 1, 1);
        f.w->Command16_Click();
        QVERIFY(f.w->List1->isVisible());
        // The list holds 18 names, and Command16 alternately opens and closes it.
        QCOMPARE(f.w->List1->count(), 18);
        f.w->Command16_Click();
        QVERIFY(!f.w->List1->isVisible());
        f.w->Command16_Click();
        // Picking entry 10 (借方金额) names the field in both its cell and its label, and closes the
        // list.
        testing::clickEntry(f.w->List1, 10);
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 1).value(0).section('|', 0, 0), QStringLiteral("借方金额"));
        QCOMPARE(f.w->page()->fieldItem(0)->caption(), QStringLiteral("借方金额"));
        QVERIFY(!f.w->List1->isVisible());
        // The entry still chosen is picked again by its click: the list closes.
        f.w->Command16_Click();
        QVERIFY(f.w->List1->isVisible());
        testing::clickEntry(f.w->List1, 10);
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 1).value(0).section('|', 0, 0), QStringLiteral("借方金额"));
        QVERIFY(!f.w->List1->isVisible());
        f.w->Command16_Click();
        // While the list is open, a click on any cell of the grid closes it.
        f.click(f.w->MSFlexGrid3, 1, 2); // any grid click closes the list
        QVERIFY(!f.w->List1->isVisible());
    }

    // Dropped down, the field-name list takes the keyboard as a combo box's
    // list does: the arrows move the highlight and pick nothing, Enter picks
    // the entry highlighted, Escape closes the list picking nothing; closed,
    // the keyboard is back where it was.
    void fieldNameListKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("highlighted");
        QTest::addColumn<QString>("name"); // the field's name afterwards
        // The highlight starts on the field's own name, 凭证日期, and two Downs reach 凭证编号 in either
        // direction of travel. After one Down and then Escape, the highlight is back on 凭证日期 and
        // the name is unchanged.
        QTest::newRow("arrows browse") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}
                                       << "凭证编号" << "凭证日期";
        QTest::newRow("Enter picks the highlighted")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "凭证编号" << "凭证编号";
        QTest::newRow("Escape picks nothing") << QList<int>{Qt::Key_Down, Qt::Key_Escape} << "凭证日期"
                                              << "凭证日期";
    }
    void fieldNameListKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, highlighted);
        QFETCH(QString, name);
        Fixture f; // one field, 凭证日期
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.click(f.w->MSFlexGrid3, 1, 1);
        // The focus is taken before the list opens so the test can check that closing the list
        // gives the keyboard back to the same widget.
        QWidget* before = QApplication::focusWidget();
        // The list is opened through the cell editor's button, as a user opens it, so the focus
        // moves as it would on the desktop.
        QVERIFY(pressEditorButton(f.w->MSFlexGrid3, QStringLiteral("Command16")));
        QVERIFY(f.w->List1->isVisible());
        QWidget* focusOnOpening = QApplication::focusWidget();
        for (int key : keys)
            QTest::keyClick(f.w->List1, Qt::Key(key));
        QCOMPARE(f.w->List1->currentItem()->text(), highlighted);
        // Only Return and Escape close the list. After the arrows alone it stays open and the name
        // is unchanged.
        const bool picked = keys.last() == Qt::Key_Return || keys.last() == Qt::Key_Escape;
        QCOMPARE(f.w->List1->isVisible(), !picked);
        if (picked)
            QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 1).value(0).section('|', 0, 0), name);
        QCOMPARE(f.w->page()->fieldItem(0)->caption(), name);
        // The list held the focus while it was open, so every key went to it.
        QCOMPARE(focusOnOpening, f.w->List1); // the keys went where the user types
    }

    // The list opens below its cell, or above it when it would pass the
    // panel's bottom; either way inside the panel, the cell left uncovered.
    void fieldListPlacement_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("above");
        QTest::newRow("first row") << 1 << false;
        // Row 20 is near the bottom of the panel, so its list must open above the cell.
        QTest::newRow("last row, near the bottom") << 20 << true;
    }
    void fieldListPlacement()
    {
        QFETCH(int, row);
        QFETCH(bool, above);
        Fixture f(twentyFields);
        f.w->show();
        f.click(f.w->MSFlexGrid3, row, 1);
        f.w->Command16_Click();
        QVERIFY(f.w->List1->isVisible());
        const QRect cell = f.w->MSFlexGrid3->cellRect(row, 1);
        // The cell must be on screen for its placement to be measured.
        QVERIFY(f.w->MSFlexGrid3->viewport()->rect().contains(cell)); // the cell is on screen
        const QRect list = f.w->List1->geometry();
        // The cell's edges are mapped into Frame3's coordinates, the ones the list's geometry is
        // compared in.
        const int cellTop = f.w->MSFlexGrid3->viewport()->mapTo(f.w->Frame3, cell.topLeft()).y();
        const int cellBottom = cellTop + cell.height();
        if (above)
            QCOMPARE(list.bottom() + 1, cellTop);
        else
            QCOMPARE(list.top(), cellBottom);
        // Whichever side the list opens on, it must stay within Frame3.
        QVERIFY(list.top() >= 0);
        QVERIFY(list.bottom() < f.w->Frame3->height());
    }

    void keys_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        const int none = Qt::NoModifier;
        // Column 2 (L) takes digits, a minus sign and one decimal point. A second point or any
        // other key is dropped with a message, Esc included, while Ctrl+C passes without one.
        // Column 1 (内容) takes any key.
        QTest::newRow("digit") << 2 << "1" << int(Qt::Key_5) << none << "15" << "";
        QTest::newRow("minus") << 2 << "1" << int(Qt::Key_Minus) << none << "1-" << "";
        QTest::newRow("one point") << 2 << "1" << int(Qt::Key_Period) << none << "1." << "";
        QTest::newRow("second point") << 2 << "1.2" << int(Qt::Key_Period) << none << "1.2" << "小数点已经存在";
        QTest::newRow("letter") << 2 << "1" << int(Qt::Key_A) << none << "1" << "只能输入数字和小数点";
        QTest::newRow("Esc") << 2 << "1" << int(Qt::Key_Escape) << none << "1" << "只能输入数字和小数点";
        QTest::newRow("Ctrl+C") << 2 << "1" << int(Qt::Key_C) << int(Qt::ControlModifier) << "1" << "";
        QTest::newRow("any key in 内容") << 1 << "a" << int(Qt::Key_Period) << none << "a." << "";
    }
    void keys()
    {
        QFETCH(int, col);
        QFETCH(QString, before);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        QFETCH(QString, message);
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid2, 1, col);
        QLineEdit* box = f.editor(f.w->MSFlexGrid2);
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("Text2"));
        box->setText(before);
        // The cursor is put at the end so the key is inserted after what the box already holds.
        box->setCursorPosition(before.size());
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(box->text(), after);
        QCOMPARE(f.ui.lastText(), message);
    }

    // Select-all and Esc keep the editor and what it holds: the next keys
    // go on in it.
    void keysKeepTheEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // Ctrl+A selects everything, so the next characters replace it. Esc in 内容 keeps the text
        // and the cursor, so "X" is appended.
        QTest::newRow("Ctrl+A in L") << 2 << int(Qt::Key_A) << int(Qt::ControlModifier) << "7" << "7";
        QTest::newRow("Ctrl+A in 内容") << 1 << int(Qt::Key_A) << int(Qt::ControlModifier) << "X" << "X";
        QTest::newRow("Esc in 内容") << 1 << int(Qt::Key_Escape) << int(Qt::NoModifier) << "X" << "记账凭证X";
    }
    void keysKeepTheEditor()
    {
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        Fixture f;
        f.w->show();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        // With modal boxes on, a stray message would take the focus and could close the editor.
        // The test checks that no box appeared and that the same editor survives.
        f.ui.modalBoxes = true; // a box takes the focus, as on the desktop
        f.click(f.w->MSFlexGrid2, 1, col);
        const QPointer<QLineEdit> box = f.editor(f.w->MSFlexGrid2);
        QVERIFY(box);
        // end(false) moves the cursor to the end without selecting anything.
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::processEvents();
        QCOMPARE(f.ui.messages.size(), 0);
        QVERIFY(box);
        QCOMPARE(f.editor(f.w->MSFlexGrid2), box.data());
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), after);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Return applies what the editor holds to the cell.
        QCOMPARE(gridRows(f.w->MSFlexGrid2, col).value(0).section('|', 0, 0), after);
    }

    void paste_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("message");
        // A paste is checked as a whole. "1e5" and a lone "-" are refused even though the minus
        // key alone is accepted. A point pasted into text that already has one is refused with the
        // point message.
        QTest::newRow("a number") << "" << "12.5" << "12.5" << "";
        QTest::newRow("letters") << "" << "abc" << "" << "只能输入数字和小数点";
        QTest::newRow("exponent") << "" << "1e5" << "" << "只能输入数字和小数点";
        QTest::newRow("sign alone") << "" << "-" << "" << "只能输入数字和小数点";
        QTest::newRow("a second point") << "1.2" << ".5" << "1.2" << "小数点已经存在";
    }
    void paste()
    {
        QFETCH(QString, before);
        QFETCH(QString, pasted);
        QFETCH(QString, after);
        QFETCH(QString, message);
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid1, 1, 1);
        QLineEdit* box = f.editor(f.w->MSFlexGrid1);
        box->setText(before);
        box->setCursorPosition(before.size());
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), after);
        QCOMPARE(f.ui.lastText(), message);
    }

    void enterOnTheTopOfATextLeadsToItsFont()
    {
        Fixture f;
        f.w->show();
        f.click(f.w->MSFlexGrid2, 1, 3);
        f.enter(f.w->MSFlexGrid2, QStringLiteral("12"));
        // An accepted T moves on to the font column, whose editor is the Command15 button, and the
        // text is moved to T 12.
        QCOMPARE(f.w->MSFlexGrid2->col(), 4);
        QVERIFY(editorShown(f.w->MSFlexGrid2, QStringLiteral("Command15")));
        QCOMPARE(f.w->page()->textItem(0)->pos(), QPointF(80, 12));
    }

    // The in-place editor is held to 内容 (200 characters), as Text2 is.
    void inPlaceTextHeldToItsColumn()
    {
        Fixture f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.w->Label2_DblClick(1);
        // 250 characters are typed, but the in-place box keeps 200, the same 200 reach the grid
        // cell, and the save (Command13_Click) stores all 200.
        QTest::keyClicks(f.w->Text7, QString(250, QLatin1Char('x')));
        QCOMPARE(f.w->Text7->text().size(), 200);
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1).value(0).section('|', 0, 0).size(), 200);
        f.w->Command13_Click();
        QCOMPARE(f.value("SELECT LENGTH(内容) FROM 凭证自定义格式文字").toInt(), 200);
    }

    // The in-place editor lies over its text wherever the page is scrolled.
    void inPlaceEditorMovesWithThePage()
    {
        Fixture f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        vouchers::PageView* view = f.w->page();
        // The page is 297 mm high, so at this window size it needs the vertical scroll bar.
        QVERIFY(view->VScroll1->isEnabled()); // 297 mm do not fit at 1366 × 768
        f.w->Label2_DblClick(1);
        // The label's top-left corner, mapped from the scene to view coordinates. The in-place box
        // must stay at that point while the view scrolls.
        const auto labelCorner = [&] { return view->mapFromScene(view->textItem(0)->mapToScene(QPointF(0, 0))); };
        QCOMPARE(f.w->Text7->pos(), labelCorner());
        view->VScroll1->setValue(5);
        QVERIFY(f.w->Text7->isVisible());
        QCOMPARE(f.w->Text7->pos(), labelCorner());
        view->VScroll1->setValue(0);
        QCOMPARE(f.w->Text7->pos(), labelCorner());
    }

    // A press and a drag on the page leave the grid's editor open; it shows
    // the dragged value, until the next page click.
    void editorStaysOpenOverADrag()
    {
        Fixture f;
        f.w->show();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.click(f.w->MSFlexGrid2, 1, 2);
        const QPointer<QLineEdit> box = f.editor(f.w->MSFlexGrid2);
        QVERIFY(box);
        box->setFocus();
        vouchers::PageView* view = f.w->page();
        const QPoint from = view->mapFromScene(view->textItem(0)->sceneBoundingRect().center());
        // The drag target is 10 mm to the right of the label's centre.
        const QPoint to = view->mapFromScene(view->textItem(0)->sceneBoundingRect().center() + QPointF(10, 0));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QVERIFY(box);
        QCOMPARE(f.editor(f.w->MSFlexGrid2), box.data());
        // The move is sent directly with the left button in its held buttons, so the view sees a
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        QVERIFY(box);
        QCOMPARE(f.editor(f.w->MSFlexGrid2), box.data());
        const QString left = gridRows(f.w->MSFlexGrid2, 2).value(0).section('|', 0, 0);
        // The drag changed L from its stored 80, and the still-open editor shows the new value
        // rather than the one it was opened with.
        QVERIFY(left != QStringLiteral("80"));
        QCOMPARE(box->text(), left);
        // The page click is what finally closes the editor.
        f.w->Picture4_Click();
        QVERIFY(!f.editor(f.w->MSFlexGrid2));
    }

    // The same in the designer as the user opens it, a child window of the
    // main window: a press on a text of the page gives the focus to no frame
    // around it, so the texts grid's editor stays open over the drag.
    void editorStaysOpenOverADragInTheMainWindow()
    {
        // The seed is applied without a window, and the designer is opened from the main window's
        // catalog so it becomes a child of the MDI area.
        DataFixture data(threeTexts);
        app::MDIForm1 main;
        main.resize(1366, 768);
        main.show();
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        auto* w = dynamic_cast<frm自定义凭证格式*>(main.openCatalogWindow(QStringLiteral("报销凭证格式设置")));
        QVERIFY(w);
        QVERIFY(main.mdiArea()->isAncestorOf(w));
        // Tab 1 shows Frame2, the texts panel. Row 3, column 2 is the third text's L, which is 60.
        QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(1).center());
        QVERIFY(w->Frame2->isVisible());
        clickCell(w->MSFlexGrid2, 3, 2);
        const QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(w->MSFlexGrid2->activeEditor());
        QVERIFY(box);
        // The focus reaches the editor asynchronously, so the test waits for it.
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->text(), QStringLiteral("60"));

        vouchers::PageView* view = w->page();
        // The third text, the one whose row is open, is dragged while the grid's editor holds the
        // focus.
        const QPointF centre = view->textItem(2)->sceneBoundingRect().center();
        const QPoint from = view->mapFromScene(centre);
        const QPoint to = view->mapFromScene(centre + QPointF(10, 0));
        QVERIFY(view->viewport()->rect().contains(from));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QVERIFY2(box, "the editor was destroyed by the press");
        QCOMPARE(w->MSFlexGrid2->activeEditor(), box.data());
        QVERIFY(box->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        screenshot(&main, QStringLiteral("voucher-editor-over-drag"));
        QVERIFY2(box, "the editor was destroyed by the drag");
        QCOMPARE(w->MSFlexGrid2->activeEditor(), box.data());
        // The dragged text's row keeps the cursor, and its editor shows the new L.
        const QString left = gridRows(w->MSFlexGrid2, 2).value(2).section('|', 0, 0);
        QVERIFY(left != QStringLiteral("60"));
        QCOMPARE(box->text(), left);
        QCOMPARE(w->MSFlexGrid2->row(), 3);
    }

    // Each act repaints only what it changed: what the screen shows after it
    // is the page drawn afresh (nothing left where a label or a handle was,
    // the marks and handles drawn where they are now), at two zooms.
    void actsLeaveNoTrail_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("caption");
        for (const double zoom : {1.0, 1.5}) {
            const QByteArray at = QByteArray::number(zoom);
            // Each zoom is run with the stored caption and with two captions holding a line break
            // and a tab, which are drawn differently.
            QTest::newRow(at) << zoom << QString();
            // A line break drawn as a space; a tab at its tab stop.
            QTest::newRow(at + ", line break") << zoom << QStringLiteral("x\nyW记账");
            QTest::newRow(at + ", tab") << zoom << QStringLiteral("x\tyW记账");
        }
    }
    void actsLeaveNoTrail()
    {
        QFETCH(double, zoom);
        QFETCH(QString, caption);
        Fixture f;
        // A caption whose glyphs stand out of its label (a Latin font's
        // height, Chinese glyphs of a taller fallback font), crossing a line.
        f.exec("UPDATE 凭证自定义格式文字 SET 字体 = 'DejaVu Sans', 字号 = 20, L = 15, T = 25");
        if (!caption.isEmpty())
            f.exec("UPDATE 凭证自定义格式文字 SET 内容 = ?", {caption});
        // onLoad rereads the format so the updated text is drawn.
        f.w->onLoad();
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        vouchers::PageView* view = f.w->page();
        view->setZoom(zoom);
        // This is called after each zoom change, here and in dragAtTwoZooms, before anything on
        // the page is measured.
        f.w->纸张尺寸调整();
        const auto compare = [&](const char* act) {
            // Three rounds of events let queued repaints land before the screen is grabbed.
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            const QPoint at = view->mapTo(f.w.get(), QPoint(0, 0));
            // The screen's pixels under the view are compared with the view drawn afresh, in the
            // same image format, so any left-over paint makes them differ.
            const QImage shown =
                f.w->screen()->grabWindow(f.w->winId(), at.x(), at.y(), view->width(), view->height()).toImage();
            const QImage afresh = view->grab().toImage().convertToFormat(shown.format());
            QVERIFY2(!shown.isNull(), act);
            QVERIFY2(shown == afresh, act);
        };
        QVERIFY(f.w->Check1->isChecked()); // the grid drawn beneath
        compare("shown");
        f.click(f.w->MSFlexGrid2, 1, 2);
        compare("a text's row clicked");
        QWidget* viewport = view->viewport();
        const vouchers::PageLabelItem* label = view->textItem(0);
        // The press lands on the centre of the label's rectangle, from its size in millimetres
        // mapped to the scene and then to the view.
        QPoint pointer = view->mapFromScene(label->mapToScene(QRectF(QPointF(0, 0), label->sizeMm()).center()));
        QTest::mousePress(viewport, Qt::LeftButton, {}, pointer);
        for (const QPoint step : {QPoint(25, 9), QPoint(-7, 30), QPoint(40, -3)}) {
            pointer += step;
            QMouseEvent move(QEvent::MouseMove, QPointF(pointer), viewport->mapToGlobal(QPointF(pointer)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
            compare("a drag step");
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, pointer);
        compare("the drag let go");
        f.click(f.w->MSFlexGrid1, 1, 1);
        compare("a line's row clicked");
        f.click(f.w->MSFlexGrid1, 3, 1);
        compare("another line's row clicked");
        f.enter(f.w->MSFlexGrid1, QStringLiteral("30"));
        compare("a line's X1 entered");
        f.click(f.w->MSFlexGrid3, 1, 2);
        f.enter(f.w->MSFlexGrid3, QStringLiteral("60"));
        compare("a field's L entered");
        f.w->Picture4_Click();
        compare("the page clicked");
    }

    void inPlaceText()
    {
        Fixture f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.click(f.w->MSFlexGrid2, 1, 1);
        f.w->Label2_DblClick(1);
        QVERIFY(f.w->Text7->isVisible());
        // A double click opens Text7 over the label with the whole caption selected, so typing
        // "No" replaces it. The label and the grid follow each key.
        QCOMPARE(f.w->Text7->selectedText(), QStringLiteral("记账凭证"));
        QTest::keyClicks(f.w->Text7, QStringLiteral("No"));
        QCOMPARE(f.w->page()->textItem(0)->caption(), QStringLiteral("No"));
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1).value(0).section('|', 0, 0), QStringLiteral("No"));
        QCOMPARE(f.w->Text7->width(),
                 int((f.w->page()->textItem(0)->sizeMm().width() + 3) * f.w->page()->pixelsPerMm()));
        QTest::keyClick(f.w->Text7, Qt::Key_Return);
        QVERIFY(!f.w->Text7->isVisible());
    }

    // One transform: a handle dragged by the mouse moves the line end by
    // the same millimetres at any zoom.
    void dragAtTwoZooms_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }
    void dragAtTwoZooms()
    {
        QFETCH(double, zoom);
        Fixture f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        vouchers::PageView* view = f.w->page();
        view->setZoom(zoom);
        f.w->纸张尺寸调整();
        f.click(f.w->MSFlexGrid1, 1, 1);
        const QPointF start = view->handle(0)->sceneBoundingRect().center();
        const QPoint from = view->mapFromScene(start);
        const QPoint to = view->mapFromScene(start + QPointF(10, 5));
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
        const QLineF line = view->lineItem(0)->line();
        // mapFromScene rounds to whole pixels, so the start lands within a fraction of a
        // millimetre of 20,15, a fraction that shrinks as the zoom grows. The allowance here is
        // 0.6 / zoom. The line's end must not move.
        QVERIFY2(qAbs(line.p1().x() - 20) < 0.6 / zoom && qAbs(line.p1().y() - 15) < 0.6 / zoom,
                 qPrintable(QStringLiteral("%1,%2").arg(line.p1().x()).arg(line.p1().y())));
        QCOMPARE(line.p2(), QPointF(50, 10));
    }

    // The desktop's own font dialog, with and without the program's Qt
    // translation. On a machine without 宋体 it opens on the family shown in
    // its place; a family installed here opens as itself. Either way it opens
    // in the stored style, upright, or in the plain style of a family that
    // has no bold face. Only the size changed, the family and the style stay
    // as stored; a family the user picks in the dialog is taken with the
    // style it shows, and so is a style clicked, even the one shown.
    void realFontDialog_data()
    {
        QTest::addColumn<bool>("translated"); // the program's Qt translation loaded
        QTest::addColumn<QString>("storedIn"); // the family stored before, 宋体 when empty
        QTest::addColumn<bool>("field"); // the text is stored bold, the field not
        QTest::addColumn<QString>("pick"); // the family clicked in the dialog, none when empty
        QTest::addColumn<std::optional<bool>>("bold"); // a plain or bold style clicked, none when empty
        QTest::addColumn<QString>("family"); // as stored after OK
        QTest::addColumn<QString>("stored"); // 粗体 after OK
        const QString simSun = QStringLiteral("宋体");
        const QString yes = QStringLiteral("是"), no = QStringLiteral("否");
        // What the screen shows for 宋体 is a family the user may pick too.
        const QString shownInstead = QFontInfo(QFont(simSun)).family();
        const QString serif = QStringLiteral("DejaVu Serif");
        const QString sans = QStringLiteral("DejaVu Sans");
        const QString noBold = QStringLiteral("DejaVu Math TeX Gyre"); // a Regular face only
        for (const bool translated : {false, true}) {
            const QString in = translated ? QStringLiteral("translated, ") : QString();
            const auto row = [&](const QString& name) -> QTestData& { return QTest::newRow(qPrintable(in + name)) << translated; };
            // The columns are: translated, stored family, whether the field is used, the family
            // clicked, the style clicked, the family expected and the expected 粗体. With the size
            // alone the family and boldness stay as stored, so the text stays bold and the field
            // plain.
            row("text, size alone") << QString() << false << QString() << std::optional<bool>() << simSun << yes;
            row("field, size alone") << QString() << true << QString() << std::optional<bool>() << simSun << no;
            row("text, bold switched off") << QString() << false << QString() << std::optional<bool>(false) << simSun
                                           << no;
            row("field, bold switched on") << QString() << true << QString() << std::optional<bool>(true) << simSun
                                           << yes;
            row("text, a family picked") << QString() << false << serif << std::optional<bool>() << serif << yes;
            row("text, the family shown in its place picked")
                << QString() << false << shownInstead << std::optional<bool>() << shownInstead << yes;
            row("text, the family shown in its place picked, bold off")
                << QString() << false << shownInstead << std::optional<bool>(false) << shownInstead << no;
            row("text in an installed family, size alone")
                << serif << false << QString() << std::optional<bool>() << serif << yes;
            row("field in an installed family, size alone")
                << serif << true << QString() << std::optional<bool>() << serif << no;
            row("text in an installed family, bold switched off")
                << serif << false << QString() << std::optional<bool>(false) << serif << no;
            row("field in an installed family, bold switched on")
                << serif << true << QString() << std::optional<bool>(true) << serif << yes;
            // The text is stored bold, but this family has no bold face. With the size alone it
            // stays 是, yet clicking its family or its plain style stores 否, the style that was
            // shown.
            row("text in a family without bold, size alone")
                << noBold << false << QString() << std::optional<bool>() << noBold << yes;
            row("field in a family without bold, size alone")
                << noBold << true << QString() << std::optional<bool>() << noBold << no;
            row("text in a family without bold, its plain style clicked")
                << noBold << false << QString() << std::optional<bool>(false) << noBold << no;
            row("text in a family without bold, the family clicked")
                << noBold << false << noBold << std::optional<bool>() << noBold << no;
            // Another family picked is taken with the style the dialog then shows, which is plain
            // unless its bold style is clicked.
            row("text in a family without bold, another family's plain style picked")
                << noBold << false << sans << std::optional<bool>(false) << sans << no;
            row("text in a family without bold, another family picked")
                << noBold << false << sans << std::optional<bool>() << sans << no;
            row("text in a family without bold, another family's bold style picked")
                << noBold << false << sans << std::optional<bool>(true) << sans << yes;
        }
    }
    void realFontDialog()
    {
        QFETCH(bool, translated);
        QFETCH(QString, storedIn);
        QFETCH(bool, field);
        QFETCH(QString, pick);
        QFETCH(std::optional<bool>, bold);
        QFETCH(QString, family);
        QFETCH(QString, stored);
        // The rows that store no family expect the dialog to open on what stands in for 宋体, so
        // they are skipped where 宋体 is installed. The rows that store a family are skipped where
        // it is missing.
        if (storedIn.isEmpty() && QFontDatabase::hasFamily(QStringLiteral("宋体")))
            QSKIP("宋体 is installed here: the dialog opens on it");
        if (!storedIn.isEmpty() && !QFontDatabase::hasFamily(storedIn))
            QSKIP(qPrintable(storedIn + " is not installed here"));
        std::optional<QtTranslation> language;
        if (translated) {
            language.emplace();
            QVERIFY2(language->translator, "qtbase_zh_CN is not installed (see scripts/setup.sh)");
        }
        Fixture f([&](TestEnv& env) {
            threeLines(env);
            if (!storedIn.isEmpty()) {
                env.exec("UPDATE 凭证自定义格式文字 SET 字体 = ?", {storedIn});
                env.exec("UPDATE 凭证自定义格式内容 SET 字体 = ?", {storedIn});
            }
        });
        f.ui.realFontDialog = true;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        // Column 5 of the texts grid and column 7 of the fields grid are the font cells, where
        // Command15 and Command16 open the dialog.
        f.click(field ? f.w->MSFlexGrid3 : f.w->MSFlexGrid2, 1, field ? 7 : 5);
        FontDialogDriver dialog;
        dialog.size = QStringLiteral("14");
        dialog.family = pick;
        dialog.bold = bold;
        // The driver's timer is started before the click that blocks in the modal dialog.
        dialog.start();
        field ? f.w->Command16_Click() : f.w->Command15_Click();
        QVERIFY2(dialog.done, "the font dialog did not open");
        QCOMPARE(dialog.openedOn, storedIn.isEmpty() ? QFontInfo(QFont(QStringLiteral("宋体"))).family() : storedIn);
        // The stored style is the one shown, upright; a family without a
        // bold face shows its plain style.
        const QStringList faces = QFontDatabase::styles(dialog.openedOn);
        const bool boldFace = std::any_of(faces.begin(), faces.end(), [&](const QString& face) {
            return QFontDatabase::bold(dialog.openedOn, face);
        });
        // The dialog must open upright, in a bold face only for the bold-stored text and only when
        // the family has one.
        QVERIFY2(QFontDatabase::bold(dialog.openedOn, dialog.openedStyle) == (!field && boldFace)
                     && upright(dialog.openedOn, dialog.openedStyle),
                 qPrintable(dialog.openedStyle));
        QVERIFY2(pick.isEmpty() || dialog.picked, qPrintable(pick));
        platform::FlexGrid* grid = field ? f.w->MSFlexGrid3 : f.w->MSFlexGrid2;
        // From the font column on, the row reads family|size|bold|ID. The size typed into the
        // dialog, 14, is taken and the ID stays 1.
        QCOMPARE(gridRows(grid, field ? 6 : 4).value(0), family + "|14|" + stored + "|1");
        // The format is saved, and the stored 字体, 字号 and 粗体 are read back, with 粗体 stored as 1 or
        // 0.
        f.w->Command13_Click();
        const QString row = field ? f.value("SELECT 字体 || '|' || 字号 || '|' || 粗体 FROM 凭证自定义格式内容").toString()
                                  : f.value("SELECT 字体 || '|' || 字号 || '|' || 粗体 FROM 凭证自定义格式文字").toString();
        QCOMPARE(row.section('|', 0, 0), family);
        QCOMPARE(row.section('|', 1, 1).toDouble(), 14.0);
        QCOMPARE(row.section('|', 2, 2), stored == QStringLiteral("是") ? QStringLiteral("1") : QStringLiteral("0"));
    }

    void fontDialog()
    {
        Fixture f;
        f.click(f.w->MSFlexGrid3, 1, 6);
        // The dialog is not really shown here: f.ui.fonts queues the choice it returns, and
        // f.ui.fontPresets records the font it was opened with.
        f.ui.fonts << platform::FontChoice{"黑体", 12, true, true, false};
        f.w->Command16_Click();
        QCOMPARE(f.ui.fontPresets.last().family, QStringLiteral("宋体"));
        QCOMPARE(f.ui.fontPresets.last().pointSize, 9.0);
        // The field is refitted to its caption in 黑体 12 bold and the width shown with two
        // decimals, and the trailing 1 is the stored ID.
        const QString fitted = vouchers::twoDecimals(f.w->page()->fittedWidthMm("凭证日期", {"黑体", 12, true}));
        QCOMPARE(gridRows(f.w->MSFlexGrid3, 1).value(0), "凭证日期|20|30|" + fitted + "|1|黑体|12|是|1");
        f.click(f.w->MSFlexGrid2, 1, 4);
        // A cancelled dialog returns no font, and the text's row stays exactly as stored.
        f.ui.fonts << std::nullopt; // cancelled: nothing changes
        f.w->Command15_Click();
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1).value(0), QStringLiteral("记账凭证|80|8|宋体|16|是|1"));
    }
};

QTEST_MAIN(TestVoucherFormatEditing)
#include "tst_voucher_format_editing.moc"
