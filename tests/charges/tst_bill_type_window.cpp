/*
 * Exercises the bill-type settings window against a seeded 票据类型 table through a WindowFixture,
 * which builds the window after a seed function fills the database and records every message box
 * in f.ui. Each slot drives the window by calling its handlers directly (Command1 新增/取消新增,
 * Command2 确定, Command3 删除, MSFlexGrid1_Click), then checks the grid, the edit boxes, the recorded
 * boxes and the stored row. The Fixture helpers work on that shared window: clickRow makes a grid
 * row current and fires its click so the editor loads it, fill sets code, name and copies, and
 * stored packs one row into a '|'-joined string.
 */
#include "charges/bill_type_window.h"
#include "platform/flex_grid.h"
#include "platform/ui.h"
#include "shell/status_panels.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QLabel>
#include <QTest>

using namespace testing;
using charges::frm票据类型设置;
using Mode = frm票据类型设置::Mode;
using platform::Answer;

namespace {

// Three types, codes 01, 03, 05; 03 has a fixed face value.
void billTypes(TestEnv& env)
{
    const QString insert = QStringLiteral(
        "INSERT INTO 票据类型 (票据类型代号, 票据类型, 定额, 面值, 份数, 最大额, 说明, 类别, 行数, 无票据编号) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Seeded out of code order, 05 first; the grid in opensOnTheFirstRowByCode still lists 01, 03,
    // 05, so the window orders rows by code rather than by insertion.
    env.exec(insert, {"05", "收据", 0, QVariant(), 50, 5000, QVariant(), "收据", 5, 1});
    env.exec(insert, {"01", "普通发票", 0, 0, 50, 100000, "物业费", "发票", 8, 0});
    // 03 has 定额 1 with 面值 10 and 最大额 10; fixedCoupling loads it as grid row 2 and relies on these
    // two values being equal.
    env.exec(insert, {"03", "定额发票", 1, 10, 100, 10, QVariant(), "发票", 0, 0});
}

// Leaves the table empty, so the window opens straight into add mode with nothing to cancel back
// to.
void none(TestEnv&) {}

struct Fixture : WindowFixture<frm票据类型设置> {
    // By default the three seeded types and a default-constructed operator; a slot passes none or
    // a named Operator to change either.
    explicit Fixture(const Seed& seed = billTypes, const Operator& user = {}) : WindowFixture(seed, user) {}
    void clickRow(int row)
    {
        // Grid rows count from 1 because row 0 holds the headings, which is why one stored type
        // gives rows() == 2.
        w->MSFlexGrid1->setCurrent(row, 1);
        w->MSFlexGrid1_Click();
    }
    void fill(const QString& code, const QString& name, const QString& copies)
    {
        w->Text1->setText(code);
        w->Text2->setText(name);
        w->Text4->setText(copies);
    }
    QString stored(const QString& code)
    {
        // Joins nine columns with '|' in a fixed order (name, 定额, 面值, copies, 最大额, 说明, 类别, 行数,
        // 无票据编号); a null 面值 or 说明 shows as '~', so NULL and an empty or zero value can be told
        // apart.
        return value("SELECT 票据类型 || '|' || 定额 || '|' || COALESCE(面值, '~') || '|' || 份数 || '|' || 最大额 "
                     "|| '|' || COALESCE(说明, '~') || '|' || 类别 || '|' || 行数 || '|' || 无票据编号 "
                     "FROM 票据类型 WHERE 票据类型代号 = ?",
                     {code})
            .toString();
    }
};

} // namespace

class TestBillTypeWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstRowByCode()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("票据类型设置"));
        // Grid columns after the row number: code, name, 定额 as 否/是, 面值, copies, 最大额, 类别, 说明, 行数,
        // 无票据编号; section(0, 10) keeps these eleven fields.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 0).value(0).section('|', 0, 10),
                 QStringLiteral("1|01|普通发票|否|0|50|100000|发票|物业费|8|"));
        // For 05 the null 面值 and 说明 show as empty cells and 无票据编号 = 1 shows as 是, while 0 shows as
        // an empty cell.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 0).value(2).section('|', 0, 10),
                 QStringLiteral("3|05|收据|否||50|5000|收据||5|是"));
        QCOMPARE(f.w->Text1->text(), QStringLiteral("01"));
        // The editor is in edit mode on the first row, so the stored code cannot be retyped.
        QVERIFY(f.w->Text1->isReadOnly());
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(f.w->Command2->isEnabled() && f.w->Command3->isEnabled());
    }

    void emptyTableOpensInAddMode()
    {
        Fixture f(none);
        // With no row to return to, 取消新增 is shown but disabled while 确定 is already on.
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消新增"));
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(f.w->Command2->isEnabled());
        f.fill("A1", "发票A", "25");
        f.w->Text7->clear();
        f.w->Command2_Click();
        QVERIFY(f.ui.texts().isEmpty());
        // Empty boxes store 0 for 面值, 最大额 and 行数 and NULL for 说明; 类别 comes out as 发票 although no
        // class was chosen.
        QCOMPARE(f.stored("A1"), QStringLiteral("发票A|0|0|25|0|~|发票|0|0"));
        // After the first insert the window leaves add mode, so 新增 is enabled again.
        QCOMPARE(f.w->MSFlexGrid1->rows(), 2);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(f.w->Command1->isEnabled());
    }

    void validation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("max");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row breaks one rule and names the box message and the box that should take focus; a
        // code of a single blank counts as no code.
        QTest::newRow("code") << " " << "n" << false << "" << "1" << "" << "" << "请输入发票类型代号" << "Text1";
        QTest::newRow("name") << "09" << "" << false << "" << "1" << "" << "" << "请输入发票类型" << "Text2";
        QTest::newRow("face") << "09" << "n" << true << "" << "1" << "" << "" << "请输入面值" << "Text3";
        QTest::newRow("copies") << "09" << "n" << false << "" << "" << "" << "" << "请输入每本（箱）票据的份数" << "Text4";
        QTest::newRow("copies text") << "09" << "n" << false << "" << "x" << "" << "" << "请输入数字" << "Text4";
        QTest::newRow("max text") << "09" << "n" << false << "" << "1" << "abc" << "" << "请输入数字" << "Text5";
        QTest::newRow("lines text") << "09" << "n" << false << "" << "1" << "" << "1.5" << "请输入数字" << "Text7";
        QTest::newRow("negative lines") << "09" << "n" << false << "" << "1" << "" << "-5" << "票据行数不能为负数！"
                                        << "Text7";
        // 2147483648 is one more than the largest 32-bit signed int, 2147483647.
        QTest::newRow("lines beyond INT") << "09" << "n" << false << "" << "1" << "" << "2147483648"
                                          << "票据行数超出允许的范围！" << "Text7";
        QTest::newRow("negative copies") << "09" << "n" << false << "" << "-5" << "" << "" << "每本份数不能为负数！"
                                         << "Text4";
        // DECIMAL(12,2) keeps ten digits before the point, so an eleven-digit amount such as
        // 10000000000 is refused.
        QTest::newRow("max beyond DECIMAL(12,2)") << "09" << "n" << false << "" << "1" << "10000000000" << ""
                                                  << "最大金额超出允许的范围！" << "Text5";
        QTest::newRow("face beyond DECIMAL(12,2)") << "09" << "n" << true << "99999999999" << "1" << "" << ""
                                                   << "面值超出允许的范围！" << "Text3";
        QTest::newRow("taken code") << "03" << "n" << false << "" << "1" << "" << "" << "03票据类型编号已经存在，请输入新的编号"
                                    << "Text1";
    }
    void validation()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, fixed);
        QFETCH(QString, face);
        QFETCH(QString, copies);
        QFETCH(QString, max);
        QFETCH(QString, lines);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        // Switches to add mode first so that 确定 tries an insert rather than an update of the
        // loaded row.
        f.w->Command1_Click();
        f.w->Check1->setChecked(fixed);
        f.fill(code, name, copies);
        f.w->Text3->setText(face);
        f.w->Text5->setText(max);
        f.w->Text7->setText(lines);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // The table still holds exactly the three seeded types, so a refused save writes nothing.
        QCOMPARE(f.count("SELECT * FROM 票据类型"), 3);
        QCOMPARE(f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString(), focus);
        // Each box an OK box with the program title; a taken code without
        // the notices' icon, its text selected.
        const bool taken = message.contains(QStringLiteral("已经存在"));
        QCOMPARE(f.ui.messages.last().buttons, platform::Buttons::Ok);
        QCOMPARE(f.ui.messages.last().icon, taken ? platform::Icon::None : platform::Icon::Information);
        QCOMPARE(f.ui.messages.last().title, platform::programTitle());
        // A taken code leaves the whole typed code selected so the user can retype it at once.
        if (taken)
            QCOMPARE(f.w->Text1->selectedText(), code);
    }

    // The user's department and post after a blank, the window's title, the date and the time.
    void statusBarNamesTheUser()
    {
        Fixture f(billTypes, Operator(QStringLiteral("0001"), QStringLiteral("财务部"), QStringLiteral("01"),
                                      QStringLiteral("会计")));
        // Seven panels; the loop reads them by 1-based index, and panels 6 and 7 hold the date and
        // time, which are only checked to be non-empty.
        QCOMPARE(f.w->StatusBar2->panelCount(), 7);
        QStringList texts;
        for (int i = 1; i <= 5; ++i)
            texts << f.w->StatusBar2->panelText(i);
        QCOMPARE(texts, QStringList({"部门", " 财务部", "岗位", " 会计", "票据类型设置"}));
        QVERIFY(!f.w->StatusBar2->panelText(6).isEmpty() && !f.w->StatusBar2->panelText(7).isEmpty());
        testing::screenshot(f.w.get(), QStringLiteral("bill_type_window"));
    }

    // The status bar at the window's design size: the department and post
    // panels an inch (1440 twips) wide, or as wide as a longer name needs;
    // the title panel takes the width the fitted panels leave.
    void statusPanelsSizedAsDesigned_data()
    {
        QTest::addColumn<QString>("department");
        QTest::newRow("a short department") << "财务部";
        QTest::newRow("a long department") << "物业管理中心第一分公司财务结算部";
    }
    void statusPanelsSizedAsDesigned()
    {
        QFETCH(QString, department);
        Fixture f(billTypes, Operator(QStringLiteral("0001"), department, QStringLiteral("01"), QStringLiteral("会计")));
        // Shown and waited for so the status bar is laid out at real widths before any width is
        // read.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        QList<QLabel*> panels;
        for (QLabel* label : f.w->StatusBar2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->frameShape() == QFrame::Panel)
                panels << label;
        QCOMPARE(panels.size(), 7);
        // 1440 twips are one inch, and at 15 twips a pixel that is 96 pixels.
        const int inch = 1440 / 15;
        const auto fitted = [](const QLabel* panel) {
            return std::max(panel->minimumWidth(), panel->sizeHint().width());
        };
        // List indices 1 and 3 are the department and post values, panelText 2 and 4, held to at
        // least an inch; the long department case makes the size hint win.
        for (const int name : {1, 3}) {
            QVERIFY(panels.at(name)->width() >= inch);
            QCOMPARE(panels.at(name)->width(), std::max(inch, panels.at(name)->sizeHint().width()));
        }
        // Index 0 and 2 are the 部门 and 岗位 labels, 5 and 6 the date and time; each is only as wide
        // as its minimum or its size hint.
        for (const int other : {0, 2, 5, 6})
            QCOMPARE(panels.at(other)->width(), fitted(panels.at(other)));
        // Index 4, the window title, absorbs the width left over, so it is wider than it needs.
        QVERIFY(panels.at(4)->width() > fitted(panels.at(4)));
        // The last panel's right edge lies within 10 pixels of the bar's right edge, so the panels
        // fill the bar.
        QVERIFY(f.w->StatusBar2->width() - panels.at(6)->geometry().right() <= 10);
        testing::screenshot(f.w.get(), QStringLiteral("bill_type_status_bar"));
    }

    // An amount is rounded as its column rounds and shown as stored, never
    // as "1e+09": a save of the type shown stores what it had.
    void amountsShownAsStored_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a thousand million") << "1000000000" << 1e9 << "1000000000";
        QTest::newRow("rounded to cents") << "0.125" << 0.13 << "0.13";
        QTest::newRow("widest") << "9999999999.99" << 9999999999.99 << "9999999999.99";
    }
    void amountsShownAsStored()
    {
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, shown);
        Fixture f;
        // Reads 最大额 of type 01, the first grid row.
        const auto maxAmount = [&] { return f.value("SELECT 最大额 FROM 票据类型 WHERE 票据类型代号 = '01'").toDouble(); };
        // Each case edits the first row, type 01, in edit mode, so 确定 updates it rather than
        // inserting.
        f.clickRow(1);
        f.w->Text5->setText(typed);
        f.w->Command2_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        QCOMPARE(maxAmount(), stored);
        // Reloading the row puts the stored value back into Text5 and the grid cell; e.g. typed
        // 0.125 is stored as 0.13 and shown as 0.13.
        f.clickRow(1);
        QCOMPARE(f.w->Text5->text(), shown);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, 6), shown);
        // A second save with the reloaded text unchanged must store the same value, which holds
        // only if the shown text reads back as what was stored.
        f.w->Command2_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        QCOMPARE(maxAmount(), stored);
    }

    void fixedCoupling()
    {
        Fixture f;
        f.w->Command1_Click();
        // Tick, then type: 最大金额 follows.
        f.w->Check1->setChecked(true);
        // Ticking 定额 enables 面值 and disables 最大金额.
        QVERIFY(f.w->Text3->isEnabled() && !f.w->Text5->isEnabled());
        QTest::keyClicks(f.w->Text3, "5.-a0");
        // Of the keys typed only the digits are kept, so "5.-a0" becomes 50; each accepted change
        // of 面值 is copied into 最大金额.
        QCOMPARE(f.w->Text3->text(), QStringLiteral("50"));
        QCOMPARE(f.w->Text5->text(), QStringLiteral("50"));
        // Type, then tick: nothing copied until 面值 changes.
        f.w->Check1->setChecked(false);
        f.w->Text5->setText("7");
        f.w->Check1->setChecked(true);
        QCOMPARE(f.w->Text5->text(), QStringLiteral("7"));
        // A row load ends with the row's own 最大金额.
        f.clickRow(2);
        QCOMPARE(f.w->Text3->text(), QStringLiteral("10"));
        // Loading 03 sets 面值 10, which copies into 最大金额; that equals the row's 最大额 here, so the
        // next step changes 最大额 to tell them apart.
        QCOMPARE(f.w->Text5->text(), QStringLiteral("10"));
        f.exec("UPDATE 票据类型 SET 最大额 = 30 WHERE 票据类型代号 = '03'");
        // Reloads the grid from the table so the changed 最大额 of 03 is read.
        f.w->LoadBillTypeGrid();
        f.clickRow(2);
        // The row's own 最大额, 30, wins over the 10 copied from 面值, so the row load sets 最大金额 after
        // 面值.
        QCOMPARE(f.w->Text5->text(), QStringLiteral("30"));
    }

    void faceWithoutFixedIsStoredOrZero()
    {
        Fixture f;
        f.w->Command1_Click();
        f.w->Check1->setChecked(true);
        // With 定额 ticked, typing 20 into 面值 also sets 最大金额 to 20; unticking keeps both boxes.
        f.w->Text3->setText("20");
        f.w->Check1->setChecked(false);
        f.fill("07 ", "n", " 12 ");
        // An empty 说明 box is stored as NULL, shown by stored() as '~'.
        f.w->Text6->clear();
        f.w->Combo1->setEditText("电子票");
        f.w->Command2_Click();
        // Code stored with its blank; copies as the number typed.
        QCOMPARE(f.stored("07 "), QStringLiteral("n|0|20|12|20|~|电子票|0|0"));
        // The stored code keeps its trailing blank, so an exact match on '07' finds nothing.
        QCOMPARE(f.count("SELECT * FROM 票据类型 WHERE 票据类型代号 = '07'"), 0);
    }

    void updateAddressesTheRowById()
    {
        Fixture f;
        f.clickRow(3);
        QVERIFY(f.w->Text1->isReadOnly());
        f.w->Text2->setText("新名称");
        f.w->Text7->clear();
        f.w->Command2_Click();
        // Only the name changed; 行数 was cleared and stored as 0, the other columns keep their
        // seeded values.
        QCOMPARE(f.stored("05"), QStringLiteral("新名称|0|0|50|5000|~|收据|0|1"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(3, 2), QStringLiteral("新名称"));
        // Another user changed it meanwhile: refused, list read again.
        OtherUser(f.env.databaseFile()).exec("UPDATE 票据类型 SET 份数 = 99 WHERE 票据类型代号 = '05'");
        // The second save works from the row as loaded before the other connection set 份数 to 99.
        f.w->Text2->setText("再改");
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
        // The refused save leaves the name stored by the first save.
        QCOMPARE(f.stored("05").section('|', 0, 0), QStringLiteral("新名称"));
    }

    void insertAppendsLastAndDeleteRenumbers()
    {
        Fixture f;
        f.w->Command1_Click();
        // 新增 puts 0 into the 行数 box.
        QCOMPARE(f.w->Text7->text(), QStringLiteral("0"));
        f.fill("00", "最早", "5");
        f.w->Command2_Click();
        // 00 would sort first by code, yet it is appended as the fourth row after the insert.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 0).value(3).section('|', 0, 2), QStringLiteral("4|00|最早"));
        QVERIFY(f.w->Text1->isReadOnly());
        f.clickRow(2);
        f.w->Command3_Click();
        // With no answer queued, the confirmation still lets the delete go ahead.
        QCOMPARE(f.ui.texts(), QStringList{"是否确认要删除03?"});
        QStringList codes;
        for (const QString& r : gridRows(f.w->MSFlexGrid1, 0))
            codes << r.section('|', 0, 1);
        // Row numbers in column 0 are redone after the delete: 05 moves up to 2 and 00 to 3.
        QCOMPARE(codes, (QStringList{"1|01", "2|05", "3|00"}));
        // The editor loads the row that now sits where the deleted one was.
        QCOMPARE(f.w->Text1->text(), QStringLiteral("05"));
        QCOMPARE(f.count("SELECT * FROM 票据类型 WHERE 票据类型代号 = '03'"), 0);
    }

    void deleteOfChangedRowIsRefused()
    {
        Fixture f;
        f.clickRow(2);
        // Changed through the window's own connection after the row was loaded, so the loaded row
        // no longer matches the table.
        f.exec("UPDATE 票据类型 SET 票据类型 = '别人改的' WHERE 票据类型代号 = '03'");
        f.w->Command3_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(f.count("SELECT * FROM 票据类型"), 3);
        // The refused delete reloads the grid, which now shows the other name.
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, 2), QStringLiteral("别人改的"));
    }

    void deletingTheOnlyRowReturnsToAddMode()
    {
        Fixture f;
        f.exec("DELETE FROM 票据类型 WHERE 票据类型代号 <> '01'");
        f.w->LoadBillTypeGrid();
        // The first delete is answered No and must leave the row in place.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command3_Click();
        QCOMPARE(f.count("SELECT * FROM 票据类型"), 1);
        f.w->Command3_Click();
        QCOMPARE(f.count("SELECT * FROM 票据类型"), 0);
        // Only the heading row is left, and the window falls back into add mode with nothing to
        // cancel to.
        QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消新增"));
        QVERIFY(!f.w->Command1->isEnabled());
        // The deleted row's values stay in the boxes, with the code box now editable.
        QCOMPARE(f.w->Text1->text(), QStringLiteral("01"));
        QVERIFY(!f.w->Text1->isReadOnly());
        // 删除 in add mode does nothing; 确定 inserts the values kept.
        f.w->Command3_Click();
        f.w->Command2_Click();
        // Saving in add mode inserts those kept values, giving back the original 01 row.
        QCOMPARE(f.stored("01"), QStringLiteral("普通发票|0|0|50|100000|物业费|发票|8|0"));
    }

    void cancelNewDisablesSaveAndDelete()
    {
        Fixture f;
        // Check4's state must survive switching into add mode.
        f.w->Check4->setChecked(true);
        f.w->Command1_Click();
        QVERIFY(f.w->Check4->isChecked());
        // 删除 is off while adding a new type.
        QVERIFY(!f.w->Command3->isEnabled());
        f.w->Text1->setText("X");
        f.w->Command1_Click();
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(!f.w->Command2->isEnabled() && !f.w->Command3->isEnabled());
        // 取消新增 leaves 确定 and 删除 off and keeps what was typed in the code box.
        QCOMPARE(f.w->Text1->text(), QStringLiteral("X"));
    }
};

QTEST_MAIN(TestBillTypeWindow)
#include "tst_bill_type_window.moc"
