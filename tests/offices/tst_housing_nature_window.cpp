/*
 * Drives the housing-nature window through its widgets and checks what it lists, shows in its two
 * boxes, says and stores. The list shows each nature as code, a blank and nature, sorted by code
 * as text; 新增 turns into 取消 while adding; 确定 saves an addition or a change to the chosen nature;
 * 删除 asks first. Each slot builds its own Fixture over a freshly seeded table, so no state passes
 * between slots. The fake UI records every message box and hands out queued answers, and stored()
 * reads the table back in id order for comparison with kStored.
 */
#include "offices/housing_nature_window.h"

#include "app/main_window.h"
#include "shell/current_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace testing;
using offices::frm房屋性质设置;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

namespace {

using W = frm房屋性质设置;
using Mode = W::Mode;

// Refusal texts compared whole with the fake UI's recorded messages; kStale is what the window
// says when the chosen row has been changed or deleted since it was read.
const QString kBoth = QStringLiteral("请输入代号及性质！");
const QString kDuplicate = QStringLiteral("代号重复，请重新输入！");
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// Stored out of code order; "10" sorts before "9" as text, and "1 2" holds a
// blank with the code "1" beside it.
void natures(TestEnv& env)
{
    // Fixed ids 1 to 5 make stored() return the rows in the order of kStored, whatever the order
    // of the codes.
    for (const auto& [id, code, nature] : {std::tuple{1, "9", "车位"}, std::tuple{2, "01", "住宅"},
                                            std::tuple{3, "10", "商铺"}, std::tuple{4, "1", "住宅"},
                                            std::tuple{5, "1 2", "公寓"}})
        env.exec("INSERT INTO FWXZK (FWXZ_ID, FWXZ_DH, FWXZ_xz) VALUES (?, ?, ?)", {id, code, nature});
}

// Text order by code: "1 2" sorts before "10" because their second characters compare a blank
// (0x20) against '0' (0x30), and "01" comes first because '0' sorts before '1'.
const QStringList kListed{"01 住宅", "1 住宅", "1 2 公寓", "10 商铺", "9 车位"};
// Each row reads as id|code|nature, which is how stored() returns them.
const QStringList kStored{"1|9|车位", "2|01|住宅", "3|10|商铺", "4|1|住宅", "5|1 2|公寓"};

struct Fixture : WindowFixture<W> {
    // noData may be passed as the seed instead of natures to get an empty table. The window is
    // shown at once so that focus and key tests have a visible window.
    explicit Fixture(const Seed& seed = natures) : WindowFixture(seed) { w->show(); }

    QStringList listed() const { return itemTexts(w->List9); }
    QStringList boxes() const { return {w->Text7[0]->text(), w->Text7[1]->text()}; }
    QString caption() const { return w->Command3D16->text(); }
    QStringList stored() { return storedRows("SELECT FWXZ_ID, FWXZ_DH, FWXZ_xz FROM FWXZK ORDER BY FWXZ_ID"); }
    void choose(int row) { clickEntry(w->List9, row); }
    void type(const QString& code, const QString& nature)
    {
        w->Text7[0]->setText(code);
        w->Text7[1]->setText(nature);
    }
    void add(const QString& code, const QString& nature)
    {
        // Clicking 新增 while already adding would act as 取消, so it is clicked only outside add
        // mode.
        if (w->mode() != Mode::Add)
            w->Command3D16->click();
        type(code, nature);
        w->SSCommand2->click();
    }
    void expectRefusal(const QString& text)
    {
        // Demands exactly one message, with this text, the 警告 title and an OK button only, then
        // clears the record so the next check starts from nothing.
        QCOMPARE(ui.texts(), QStringList{text});
        QCOMPARE(ui.messages.first().title, QStringLiteral("警告"));
        QCOMPARE(ui.messages.first().buttons, Buttons::Ok);
        ui.clear();
    }
};

} // namespace

class TestHousingNatureWindow : public QObject {
    Q_OBJECT
private slots:
    void opensInCodeOrderWithTheFirstShown()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("房屋性质设置"));
        QCOMPARE(f.w->objectName(), QStringLiteral("frm房屋性质设置"));
        // keyboardWalk compares the focus path by these object names, so the index in brackets has
        // to stay.
        QCOMPARE(f.w->Text7[0]->objectName(), QStringLiteral("Text7(0)"));
        QCOMPARE(f.w->Text7[1]->objectName(), QStringLiteral("Text7(1)"));
        QCOMPARE(f.listed(), kListed);
        QCOMPARE(f.w->selectedIndex(), 0);
        QCOMPARE(f.boxes(), QStringList({"01", "住宅"}));
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        QCOMPARE(f.w->SSCommand2->text(), QStringLiteral("确定"));
        QCOMPARE(f.w->Command3D18->text(), QStringLiteral("删除"));
        QVERIFY(f.ui.messages.isEmpty());
        screenshot(f.w.get(), QStringLiteral("housing_natures"));
    }

    // Tab walks code, nature, the list and the three buttons; in the list the
    // arrow keys choose, and typed text reaches 确定.
    void keyboardWalk()
    {
        Fixture f;
        // Tab only moves focus in a window that is active.
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.w->Text7[0]->setFocus();
        QStringList walk{f.w->focusWidget()->objectName()};
        // Five Tabs from the code box visit all six widgets in order.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(f.w->focusWidget(), Qt::Key_Tab);
            walk << f.w->focusWidget()->objectName();
        }
        QCOMPARE(walk, QStringList({"Text7(0)", "Text7(1)", "List9", "Command3D16", "SSCommand2", "Command3D18"}));
        // Two Downs from the first entry reach the third, "1 2 公寓", and choose it.
        pressKey(f.w->List9, Qt::Key_Down);
        pressKey(f.w->List9, Qt::Key_Down);
        QCOMPARE(f.boxes(), QStringList({"1 2", "公寓"}));
        f.w->Text7[1]->selectAll();
        // One key event per character; the first one replaces the selected nature.
        for (const QChar c : QStringLiteral("公寓楼"))
            QTest::sendKeyEvent(QTest::Click, f.w->Text7[1], Qt::Key_unknown, QString(c), Qt::NoModifier);
        // Not adding, so Space on 确定 saves a change to the chosen nature, id 5.
        QTest::keyClick(f.w->SSCommand2, Qt::Key_Space);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().last(), QStringLiteral("5|1 2|公寓楼"));
        QCOMPARE(f.listed().at(2), QStringLiteral("1 2 公寓楼"));
    }

    // The menu entry opens it centred in the main window's workspace.
    void opensCentredFromTheMenu()
    {
        DataFixture f;
        shell::currentUser().UserCode = shell::superUserCode();
        app::MDIForm1 main;
        main.resize(1366, 738);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Null when the menu entry opens anything other than this window, which fails the QVERIFY.
        auto* w = dynamic_cast<W*>(main.openCatalogWindow(QStringLiteral("房屋性质设置")));
        QVERIFY(w);
        // DataFixture's own seed, not the natures of this file.
        QCOMPARE(itemTexts(w->List9), QStringList({"01 住宅", "02 商铺", "03 写字楼", "04 车位", "05 公寓"}));
        QCOMPARE(w->Text7[1]->text(), QStringLiteral("住宅"));
        QMdiSubWindow* frame = main.mdiArea()->activeSubWindow();
        QVERIFY(frame);
        const QSize client = main.mdiArea()->viewport()->size();
        // Retried, since the frame may be placed only after events are processed; one pixel is
        // allowed for rounding, e.g. a 1361-pixel client and a 400-pixel frame give (1361 - 400) /
        // 2 = 480.
        QTRY_VERIFY(qAbs(frame->x() - (client.width() - frame->width()) / 2) <= 1
                    && qAbs(frame->y() - (client.height() - frame->height()) / 2) <= 1);
        QVERIFY(f.ui.messages.isEmpty());
        screenshot(&main, QStringLiteral("housing_natures_in_main_window"));
    }

    void emptyTable()
    {
        Fixture f(noData);
        QVERIFY(f.listed().isEmpty());
        QCOMPARE(f.boxes(), QStringList({"", ""}));
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        // Both boxes empty: refused even when not adding and nothing is chosen.
        f.w->SSCommand2->click();
        f.expectRefusal(kBoth);
        // Both filled but 新增 not pressed: there is no nature to change.
        f.type("01", "住宅");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        f.w->Command3D18->click();
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(f.stored().isEmpty());
        // 删除 with nothing chosen leaves what was typed.
        QCOMPARE(f.boxes(), QStringList({"01", "住宅"}));
    }

    void emptyBoxesAreRefused_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("nature");
        // Each case runs twice: after 新增, and as a change to the first nature, which is chosen on
        // opening.
        for (const bool adding : {true, false}) {
            const QByteArray mode = adding ? "add: " : "change: ";
            QTest::newRow(mode + "both empty") << adding << "" << "";
            QTest::newRow(mode + "code empty") << adding << "" << "别墅";
            QTest::newRow(mode + "nature empty") << adding << "07" << "";
        }
    }
    void emptyBoxesAreRefused()
    {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        QFETCH(QString, nature);
        Fixture f;
        if (adding)
            f.w->Command3D16->click();
        f.type(code, nature);
        f.w->SSCommand2->click();
        f.expectRefusal(kBoth);
        // The mode and what was typed stay.
        QCOMPARE(f.caption(), adding ? QStringLiteral("取消") : QStringLiteral("新增"));
        QCOMPARE(f.boxes(), QStringList({code, nature}));
        QCOMPARE(f.stored(), kStored);
    }

    void blanksPassAndAreStored()
    {
        Fixture f;
        // Blanks are not empty, so the check lets them through; the new row gets id 6.
        f.add(" ", "  ");
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().last(), QStringLiteral("6| |  "));
        // Code " ", the separating blank and nature "  " give four blanks.
        QCOMPARE(f.listed().last(), QStringLiteral("    "));
        // A change to blanks passes too, and keeps them.
        f.choose(0);
        f.type("01", " ");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        // Entry 0, "01 住宅", is the row with id 2.
        QCOMPARE(f.stored().at(1), QStringLiteral("2|01| "));
    }

    void newNatureIsAppendedAndChosen()
    {
        Fixture f;
        f.w->Command3D16->click();
        QCOMPARE(f.caption(), QStringLiteral("取消"));
        QCOMPARE(f.boxes(), QStringList({"", ""}));
        QCOMPARE(f.w->focusWidget(), f.w->Text7[0]);
        f.type("00", "住宅"); // a nature another row has
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().last(), QStringLiteral("6|00|住宅"));
        // At the end, not sorted in, and chosen.
        QCOMPARE(f.listed(), kListed + QStringList{"00 住宅"});
        // Index 5, one past the five seeded entries, is the appended one.
        QCOMPARE(f.w->selectedIndex(), kListed.size());
        QCOMPARE(f.boxes(), QStringList({"00", "住宅"}));
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        // shown() refers to the new row, id 6.
        QCOMPARE(f.w->shown()->id, 6);
        // Opened again, it stands in code order.
        W again;
        again.load();
        QCOMPARE(itemTexts(again.List9).first(), QStringLiteral("00 住宅"));
    }

    void duplicateCodes_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("code");
        QTest::newRow("add: a stored code") << true << "10";
        // A trailing blank is still refused as a duplicate of the stored "01".
        QTest::newRow("add: the same code another way") << true << "01 ";
        // Changing "01 住宅" to the code of id 1.
        QTest::newRow("change: another row's code") << false << "9";
        // Listed, " Q9 车位" and "Q9 车位" look the same: a leading blank makes no new code.
        QTest::newRow("add: a stored code behind a blank") << true << " 9";
        QTest::newRow("add: a stored code behind blanks, another way") << true << "  01 ";
        QTest::newRow("change: another row's code behind a blank") << false << " 9";
    }
    void duplicateCodes()
    {
        QFETCH(bool, adding);
        QFETCH(QString, code);
        Fixture f;
        if (adding)
            f.w->Command3D16->click();
        f.type(code, "别墅");
        f.w->SSCommand2->click();
        f.expectRefusal(kDuplicate);
        QCOMPARE(f.caption(), adding ? QStringLiteral("取消") : QStringLiteral("新增"));
        QCOMPARE(f.boxes(), QStringList({code, "别墅"}));
        // A refusal writes nothing and leaves the list as it was.
        QCOMPARE(f.stored(), kStored);
        QCOMPARE(f.listed(), kListed);
    }

    // A text another program stored past its column is refused by the
    // name its box has on the window, the focus in the box; nothing is written.
    void anOverLongTextIsRefusedByItsFieldsName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("entry");
        // Stored as the 10, listed fourth; a code of Chinese characters lists last.
        QTest::newRow("nature") << "UPDATE FWXZK SET FWXZ_xz = ? WHERE FWXZ_ID = 3" << 60 << "性质不能超过50个字符！" << 1
                                << 3;
        // Id 3's code made thirty characters long; a code of Chinese characters sorts after every
        // seeded code, so it is entry 4.
        QTest::newRow("code") << "UPDATE FWXZK SET FWXZ_DH = ? WHERE FWXZ_ID = 3" << 30 << "代号不能超过20个字符！" << 0
                              << 4;
    }
    void anOverLongTextIsRefusedByItsFieldsName()
    {
        QFETCH(QString, stored);
        QFETCH(int, length);
        QFETCH(QString, refusal);
        QFETCH(int, box);
        QFETCH(int, entry);
        Fixture f;
        const QString text = QString(length, QChar(u'长'));
        f.exec(stored, {text});
        // Read the list again so that the window sees the over-long value.
        f.w->FWXZCL();
        f.choose(entry);
        QCOMPARE(f.w->Text7[box]->text(), text);
        // The other box changed, as the user does.
        QLineEdit* other = f.w->Text7[1 - box];
        other->selectAll();
        QTest::keyClicks(other, QStringLiteral("X"));
        f.w->SSCommand2->click();
        f.expectRefusal(refusal);
        // Focus goes to the box holding the over-long text.
        QCOMPARE(f.w->focusWidget(), f.w->Text7[box]);
        // Neither the code nor the nature "X" reached the table.
        QCOMPARE(f.count("SELECT * FROM FWXZK WHERE FWXZ_DH = ? OR FWXZ_xz = ?", {"X", "X"}), 0);
    }

    void changeKeepsItsPlace()
    {
        Fixture f;
        // Its own code is no duplicate.
        f.choose(3);
        f.type("10", "商业");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().at(2), QStringLiteral("3|10|商业"));
        // A new code: the entry keeps its place.
        f.type("99", "商业");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().at(2), QStringLiteral("3|99|商业"));
        QCOMPARE(f.listed().at(3), QStringLiteral("99 商业"));
        QCOMPARE(f.w->selectedIndex(), 3);
        QCOMPARE(f.caption(), QStringLiteral("新增"));
    }

    // A code holding a blank addresses its own row only, "1" beside it untouched.
    void codeWithABlankReachesItsOwnRowOnly()
    {
        Fixture f;
        // Entry 2 is "1 2 公寓", id 5.
        f.choose(2);
        QCOMPARE(f.boxes(), QStringList({"1 2", "公寓"}));
        f.type("1 2", "小公寓");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        // The code changes from "1 2" to "1 3"; only id 5 changes, and id 4 with code "1" stays as
        // it was.
        f.type("1 3", "小公寓");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), QStringList({"1|9|车位", "2|01|住宅", "3|10|商铺", "4|1|住宅", "5|1 3|小公寓"}));
        QCOMPARE(f.listed().at(2), QStringLiteral("1 3 小公寓"));
        // The answer the confirmation box will get.
        f.ui.answers << Answer::Yes;
        f.w->Command3D18->click();
        // The question is 确信要删除 followed by the entry as listed.
        QCOMPARE(f.ui.texts(), QStringList{"确信要删除1 3 小公寓"});
        QCOMPARE(f.stored(), QStringList({"1|9|车位", "2|01|住宅", "3|10|商铺", "4|1|住宅"}));
        QCOMPARE(f.listed(), QStringList({"01 住宅", "1 住宅", "10 商铺", "9 车位"}));
    }

    void quoteIsStoredIntact()
    {
        Fixture f;
        f.add("O'1", "it's");
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().last(), QStringLiteral("6|O'1|it's"));
        // After an addition the new nature is chosen, so this is a change to row 6.
        f.type("O'2", "'");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored().last(), QStringLiteral("6|O'2|'"));
        QCOMPARE(f.listed().last(), QStringLiteral("O'2 '"));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("adding");
        QTest::newRow("browsing") << false;
        QTest::newRow("while adding") << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, adding);
        Fixture f;
        f.choose(3);
        // 删除 still aims at the chosen entry while adding.
        if (adding)
            f.w->Command3D16->click();
        const QString caption = f.caption();
        // With No nothing is deleted and the choice stays.
        f.ui.answers << Answer::No;
        f.w->Command3D18->click();
        QCOMPARE(f.ui.texts(), QStringList{"确信要删除10 商铺"});
        QCOMPARE(f.ui.messages.first().buttons, Buttons::YesNo);
        QCOMPARE(f.ui.messages.first().icon, Icon::Warning);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.stored(), kStored);
        QCOMPARE(f.listed(), kListed);
        QCOMPARE(f.w->selectedIndex(), 3);

        f.ui.clear();
        f.ui.answers << Answer::Yes;
        f.w->Command3D18->click();
        QCOMPARE(f.ui.texts(), QStringList{"确信要删除10 商铺"});
        QCOMPARE(f.stored(), QStringList({"1|9|车位", "2|01|住宅", "4|1|住宅", "5|1 2|公寓"}));
        QCOMPARE(f.listed(), QStringList({"01 住宅", "1 住宅", "1 2 公寓", "9 车位"}));
        // After a deletion nothing is chosen, the boxes are empty and the caption is as it was
        // before.
        QCOMPARE(f.w->selectedIndex(), -1);
        QCOMPARE(f.boxes(), QStringList({"", ""}));
        QCOMPARE(f.caption(), caption);
        // Nothing chosen: 删除 does nothing.
        f.ui.clear();
        // Nothing chosen: no question is asked.
        f.w->Command3D18->click();
        QVERIFY(f.ui.messages.isEmpty());
    }

    void nothingChosen()
    {
        Fixture f;
        // Deletes the first nature, id 2, which is chosen on opening, and leaves nothing chosen.
        f.ui.answers << Answer::Yes;
        f.w->Command3D18->click();
        QCOMPARE(f.w->selectedIndex(), -1);
        f.ui.clear();
        // 确定 under 新增: nothing happens and nothing is said.
        f.type("01", "别墅");
        // Neither adding nor a nature chosen: 确定 is silent and writes nothing.
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        // 取消 only changes the caption; the boxes keep what they hold.
        f.w->Command3D16->click();
        f.type("07", "别墅");
        f.w->Command3D16->click();
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        QCOMPARE(f.boxes(), QStringList({"07", "别墅"}));
        QCOMPARE(f.stored(), QStringList({"1|9|车位", "3|10|商铺", "4|1|住宅", "5|1 2|公寓"}));
        QVERIFY(f.ui.messages.isEmpty());
    }

    void cancelShowsTheChosenNatureAgain()
    {
        Fixture f;
        // Entry 4 is "9 车位".
        f.choose(4);
        f.w->Command3D16->click();
        f.type("07", "别墅");
        // 取消 brings back the chosen nature's code and nature in place of what was typed.
        f.w->Command3D16->click();
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        QCOMPARE(f.boxes(), QStringList({"9", "车位"}));
        // A choice while adding shows the nature chosen and ends adding.
        f.w->Command3D16->click();
        f.choose(1);
        QCOMPARE(f.boxes(), QStringList({"1", "住宅"}));
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        QCOMPARE(f.stored(), kStored);
    }

    // Another user changed or deleted the row: nothing is written over it,
    // the box says so and the list is read again.
    void anotherUserCameFirst()
    {
        Fixture f;
        f.choose(3);
        // The nature is changed behind the window, so the value it read no longer matches the
        // stored one.
        f.exec("UPDATE FWXZK SET FWXZ_xz = '商场' WHERE FWXZ_ID = 3");
        f.type("10", "商业");
        f.w->SSCommand2->click();
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.stored().at(2), QStringLiteral("3|10|商场"));
        QCOMPARE(f.listed().at(3), QStringLiteral("10 商场"));
        QCOMPARE(f.boxes(), QStringList({"10", "商场"}));
        QCOMPARE(f.w->selectedIndex(), 3);

        f.ui.clear();
        // The row is deleted behind the window; 删除 asks, then reports the row as stale.
        f.exec("DELETE FROM FWXZK WHERE FWXZ_ID = 3");
        f.ui.answers << Answer::Yes;
        f.w->Command3D18->click();
        QCOMPARE(f.ui.texts(), QStringList({"确信要删除10 商场", kStale}));
        QCOMPARE(f.listed(), QStringList({"01 住宅", "1 住宅", "1 2 公寓", "9 车位"}));
        QCOMPARE(f.w->selectedIndex(), -1);
        QCOMPARE(f.boxes(), QStringList({"", ""}));
    }

    // A choice whose row is gone changes nothing, and 确定 then writes nothing.
    void choosingAGoneRowChangesNothing()
    {
        Fixture f;
        // Id 1 is "9 车位", entry 4; choosing it after its deletion leaves the first nature shown.
        f.exec("DELETE FROM FWXZK WHERE FWXZ_ID = 1");
        f.choose(4);
        QCOMPARE(f.boxes(), QStringList({"01", "住宅"}));
        QCOMPARE(f.caption(), QStringLiteral("新增"));
        f.type("01", "别墅");
        f.w->SSCommand2->click();
        QVERIFY(f.ui.messages.isEmpty());
        // mid(1) drops "1|9|车位": the deletion is the only change.
        QCOMPARE(f.stored(), kStored.mid(1));
    }

    // A failed save says what failed in the user's words, the driver's own
    // kept as the detail; never an error number and a handler's name.
    void failureBoxesSayWhatFailed_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("said");
        QTest::newRow("a read-only database file") << "read-only" << "是只读的，不能写入，修改没有保存";
        QTest::newRow("the database file deleted") << "deleted" << "数据库文件不存在：";
        QTest::newRow("a failing statement") << "statement" << "数据库中缺少程序需要的表或列";
    }
    void failureBoxesSayWhatFailed()
    {
        QFETCH(QString, failure);
        QFETCH(QString, said);
        Fixture f;
        // query_only makes SQLite refuse every write on this connection.
        if (failure == "read-only")
            f.exec("PRAGMA query_only = ON");
        else if (failure == "deleted")
            QVERIFY(QFile::remove(f.env.databaseFile()));
        else
            f.exec("ALTER TABLE FWXZK RENAME TO FWXZK_gone");
        f.add("07", "别墅");
        // One message box only, whichever way the save fails.
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(f.ui.lastText().contains(said), qPrintable(f.ui.lastText()));
        // No event handler's name appears in the text.
        QVERIFY2(!f.ui.lastText().contains("_Click"), qPrintable(f.ui.lastText()));
        QVERIFY(!f.ui.messages.first().detail.isEmpty());
        QCOMPARE(f.boxes(), QStringList({"07", "别墅"}));
        if (failure == "read-only")
            f.exec("PRAGMA query_only = OFF");
    }

    void errorBoxes()
    {
        Fixture f;
        // The database's own refusal (a trigger's RAISE) is shown as it is.
        const QRegularExpression save(QStringLiteral("^refused$"));
        const QRegularExpression remove(QStringLiteral("^refused$"));
        // Aborts every insert into FWXZK.
        f.exec("CREATE TRIGGER refuse_write BEFORE INSERT ON FWXZK BEGIN SELECT RAISE(ABORT, 'refused'); END");
        f.add("07", "别墅");
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(save.match(f.ui.lastText()).hasMatch(), qPrintable(f.ui.lastText()));
        QCOMPARE(f.ui.messages.first().icon, Icon::None);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        // A failed save keeps add mode and what was typed.
        QCOMPARE(f.caption(), QStringLiteral("取消"));
        QCOMPARE(f.boxes(), QStringList({"07", "别墅"}));

        f.ui.clear();
        // Ends adding, so 删除 aims at the first nature, which stays chosen.
        f.w->Command3D16->click();
        f.exec("CREATE TRIGGER refuse_delete BEFORE DELETE ON FWXZK BEGIN SELECT RAISE(ABORT, 'refused'); END");
        f.ui.answers << Answer::Yes;
        f.w->Command3D18->click();
        // The confirmation and the refusal.
        QCOMPARE(f.ui.messages.size(), 2);
        QVERIFY2(remove.match(f.ui.lastText()).hasMatch(), qPrintable(f.ui.lastText()));
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统设置"));
        QCOMPARE(f.listed(), kListed);

        // The list's read and a choice: number and description, information icon.
        f.ui.clear();
        // Renamed, the table can no longer be read.
        f.exec("ALTER TABLE FWXZK RENAME TO FWXZK_gone");
        f.choose(2);
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().icon, Icon::Information);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        // An optional minus sign and digits, a blank, then text: an error number followed by its
        // description.
        QVERIFY2(QRegularExpression(QStringLiteral("^-?\\d+ \\S")).match(f.ui.lastText()).hasMatch(),
                 qPrintable(f.ui.lastText()));
        f.ui.clear();
        // Reading the list with the table gone gives one information box and an empty list.
        f.w->FWXZCL();
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().icon, Icon::Information);
        QVERIFY(f.listed().isEmpty());
        // The window goes on once the table is back.
        f.exec("ALTER TABLE FWXZK_gone RENAME TO FWXZK");
        f.ui.clear();
        f.w->FWXZCL();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.listed(), kListed);
    }
};

QTEST_MAIN(TestHousingNatureWindow)
#include "tst_housing_nature_window.moc"
