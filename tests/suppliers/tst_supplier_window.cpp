/*
 * Tests the supplier register window by driving its widgets and checking what the database and the
 * screen show afterwards. Each slot builds a Fixture, either with the default data or with a setup
 * function that seeds the database. It then fills the list panel's boxes and clicks its buttons:
 * Command1 starts or cancels adding, Command3 is 确定, Command4 is 终止 and Command14 is 设置. Results
 * are checked through stored rows, grid cells, the shown messages and the focused box. Comparing
 * db::writeTally before and after an action proves that the action wrote nothing.
 */
#include "db/sql.h"
#include "platform/date_text.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/hand_over.h"
#include "shell/stamp_rules.h"
#include "suppliers/supplier_dialogs.h"
#include "suppliers/supplier_window.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/supplier_register_data.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QDate>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>

using namespace testing;
using suppliers::Supplier;
using List = suppliers::SupplierListPanel;
using ProfileMode = suppliers::SupplierProfilePanel::ProfileMode;
using Mode = shell::EditMode;

namespace {

// Message texts compared with what the window shows: kEnded for acting on an ended supplier,
// kDuplicate for a code already stored, and kDateForm for a date that cannot be read.
const QString kEnded = QStringLiteral("供应商已终止！");
const QString kDuplicate = QStringLiteral("供应商编号已存在，请重新输入！");
const QString kDateForm = QStringLiteral("请输入正确的日期格式！如：2009-01-01");

// Adds accessors for the list panel and its grid, plus helpers that fill the first tab and read
// rows back for comparison.
struct Fixture : SupplierRegisterFixture {
    using SupplierRegisterFixture::SupplierRegisterFixture;

    List* list() const { return w->list; }
    platform::FlexGrid* grid() const { return w->list->MSFlexGrid1; }

    // Sets each box exactly as given, without trimming, so the blanks in a test's input reach the
    // window's own checks; the end date and remark default to empty.
    void type(const QString& code, const QString& name, const QString& start, const QString& end = {},
              const QString& remark = {})
    {
        list()->Text1->setText(code);
        list()->Text2->setText(name);
        list()->Text3->setText(start);
        list()->Text4->setText(end);
        list()->Text5->setPlainText(remark);
    }
    // The supplier's stored row, Null as "~".
    QStringList stored(const QString& code)
    {
        // Each row comes back as one string with its fields joined by '|', so the first row is
        // split into the six selected columns.
        const QStringList rows = storedRows("SELECT 供应商编号, 供应商名称, 类别, 开始日期, 结束日期, 备注 "
                                            "FROM 供方信息 WHERE 供应商编号 = ?",
                                            {code});
        // Gives an empty list when the code is not stored, so a later value(n) on it yields an
        // empty string rather than failing.
        return rows.isEmpty() ? QStringList() : rows.first().split(QLatin1Char('|'));
    }
    QStringList codesListed() const
    {
        QStringList out;
        // Reads the codes from the panel's in-memory records, so the result follows what the list
        // holds after any reload, not what the grid cells say.
        for (const Supplier& s : list()->list().records())
            out << s.code;
        return out;
    }
    // The code and name boxes of the three tabs after the first.
    QStringList tabHeads() const
    {
        // The order is code then name for the profile, services and departments tabs, matching the
        // six items heads() builds.
        return {w->profile->Text6->text(),  w->profile->Text7->text(),  w->services->Text22->text(),
                w->services->Text23->text(), w->departments->Text28->text(), w->departments->Text29->text()};
    }
};

// Repeats the pair three times so that it can be compared directly with Fixture::tabHeads().
QStringList heads(const QString& code, const QString& name)
{
    return {code, name, code, name, code, name};
}

// Only the supplier A, live, and the categories 01 and 02.
void oneSupplier(TestEnv& env)
{
    // Category 01 has only the 物资 flag set and category 02 only the 服务 flag; supplier A uses 01
    // and has no end date.
    const QString category = QStringLiteral("INSERT INTO 供方类别 (供方类别编号, 类别名称, 物资, 服务) VALUES (?, ?, ?, ?)");
    env.exec(category, {"01", "建材", 1, 0});
    env.exec(category, {"02", "保洁", 0, 1});
    addSupplier(env, {"A", "甲公司", "01", "2020-01-01"});
}

} // namespace

class TestSupplierWindow : public QObject {
    Q_OBJECT
private slots:
    // Live: no end date or one later than today; ended: today or earlier.
    void liveOrEnded_data()
    {
        QTest::addColumn<QVariant>("end");
        QTest::addColumn<bool>("live");
        QTest::newRow("yesterday") << QVariant(dayText(-1)) << false;
        // The boundary case: an end date equal to today already counts as ended.
        QTest::newRow("today") << QVariant(dayText(0)) << false;
        QTest::newRow("tomorrow") << QVariant(dayText(1)) << true;
        QTest::newRow("none") << QVariant() << true;
    }
    void liveOrEnded()
    {
        QFETCH(QVariant, end);
        QFETCH(bool, live);
        // The same supplier is shown under each filter in turn; switching back to the live list
        // must restore the first result.
        Fixture f([&](TestEnv& env) { addSupplier(env, {"A", "甲", {}, "2020-01-01", end}); });
        QCOMPARE(f.codesListed(), live ? QStringList{"A"} : QStringList{});
        f.showEnded(true);
        QCOMPARE(f.codesListed(), live ? QStringList{} : QStringList{"A"});
        f.showEnded(false);
        QCOMPARE(f.codesListed(), live ? QStringList{"A"} : QStringList{});
    }

    void listShowsTheSuppliers()
    {
        Fixture f;
        // GYS003 is absent because it is ended. The trailing field runs 1, 2, 4 and belongs to the
        // hidden ID column checked on the next line. GYS004 has no category, so its category cell
        // holds a single blank.
        QCOMPARE(gridRows(f.grid(), 0).mid(0, 3),
                 (QStringList{"1|GYS001|华东建材有限公司|01 建材供应|2020-01-01||长期合作|1",
                              "2|GYS002|洁净保洁服务公司|02 清洁服务|2021-03-15|||2",
                              "3|GYS004|零星采购点| |2022-01-01|||4"}));
        QCOMPARE(f.grid()->colWidthTwips(List::ColId), 0);
        // The last row is current; nothing is loaded.
        QCOMPARE(f.grid()->row(), 3);
        QVERIFY(!f.list()->kept());
        QVERIFY(f.list()->Text1->isEnabled());
        QCOMPARE(f.list()->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->SSTab1->currentIndex(), 0);
        QCOMPARE(itemTexts(f.list()->Combo1),
                 (QStringList{"01 建材供应", "02 清洁服务", "03 设备维保", "04 其他"}));
        // The box holds all four categories but has no selection until a supplier is loaded.
        QCOMPARE(f.list()->Combo1->currentIndex(), -1);
        f.showEnded(true);
        QCOMPARE(f.codesListed(), QStringList{"GYS003"});
        QVERIFY(f.ui.messages.isEmpty());
    }

    void loadingShowsTheSupplierOnEveryTab()
    {
        Fixture f;
        // One click fills the first tab and also the profile, services and departments tabs.
        f.click("GYS001");
        List* l = f.list();
        QCOMPARE((QStringList{l->Text1->text(), l->Text2->text(), l->Text3->text(), l->Text4->text(),
                              l->Text5->toPlainText(), l->Combo1->currentText()}),
                 (QStringList{"GYS001", "华东建材有限公司", "2020-01-01", "", "长期合作", "01 建材供应"}));
        // The code box is disabled once a supplier is loaded, so an update cannot change the code;
        // focus goes to the name box instead.
        QVERIFY(!l->Text1->isEnabled());
        QCOMPARE(f.focused(), QStringLiteral("Text2"));
        QCOMPARE(f.tabHeads(), heads("GYS001", "华东建材有限公司"));
        const auto* p = f.w->profile;
        QCOMPARE(p->profileMode(), ProfileMode::Change);
        QCOMPARE(p->Text8->text(), QStringLiteral("华东建材有限公司"));
        // The stored number is shown with two decimals, and the combo and date picker are set from
        // the same profile row.
        QCOMPARE(p->Text12->text(), QStringLiteral("5000000.00"));
        QCOMPARE(p->DTPicker1->date(), QDate(2005, 4, 18));
        QCOMPARE(p->Combo2->currentText(), QStringLiteral("民营"));
        QCOMPARE(p->Text20->text(), QStringLiteral("1001234567890"));
        // Ended services are listed too; the second row keeps its end date and remark.
        QCOMPARE(gridRows(f.w->services->MSFlexGrid2, 1),
                 (QStringList{"GYS001|华东建材有限公司|瓷砖供应|2020-01-01|||1",
                              "GYS001|华东建材有限公司|防水材料|2020-01-01|2022-06-30|改由他方供应|2"}));
        const platform::KeyedTree* tree = f.w->departments->TreeView1;
        // The departments linked to the supplier are checked, and the parent node of the checked
        // ones is expanded so that they are visible.
        QCOMPARE(checkedTexts(tree), (QStringList{"21 翠湖花园管理处", "22 滨江大厦管理处"}));
        QVERIFY(tree->node("$2")->isExpanded());

        // Another supplier: its own tabs; no profile leaves empty boxes and today.
        f.click("GYS002");
        // GYS002 has no profile row, so the profile panel switches to Add and clears every box
        // left over from GYS001.
        QCOMPARE(p->profileMode(), ProfileMode::Add);
        QCOMPARE(p->Text8->text(), QString());
        QCOMPARE(p->Text12->text(), QString());
        QCOMPARE(p->Combo2->currentText(), QString());
        QCOMPARE(p->DTPicker1->date(), QDate::currentDate());
        QCOMPARE(f.w->services->list().count(), 1);
        QCOMPARE(checkedTexts(tree), QStringList{"2101 翠湖客服中心"});
        QVERIFY(tree->node("$21")->isExpanded());
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The category's code with no category row, and none at all.
    void categoryWithoutRow_data()
    {
        QTest::addColumn<QVariant>("category");
        QTest::addColumn<QString>("cell");
        // The cell is the code, a space, then the category name; an unknown code therefore gives
        // "99 ", and no code gives just " ".
        QTest::newRow("unknown code") << QVariant("99") << QStringLiteral("99 ");
        QTest::newRow("none") << QVariant() << QStringLiteral(" ");
    }
    void categoryWithoutRow()
    {
        QFETCH(QVariant, category);
        QFETCH(QString, cell);
        Fixture f([&](TestEnv& env) {
            oneSupplier(env);
            addSupplier(env, {"B", "乙", category});
        });
        QCOMPARE(f.grid()->textMatrix(f.rowOf("B"), List::ColCategory), cell);
        f.click("A");
        QCOMPARE(f.list()->Combo1->currentText(), QStringLiteral("01 建材"));
        // A code no category has is shown as it stands, apart from the list.
        f.click("B");
        // With no matching item the box still carries the stored code as its data: "99" in one
        // case, an invalid QVariant when there is none.
        QCOMPARE(f.list()->Combo1->currentData(), category.isNull() ? QVariant() : category);
    }

    // The save's checks in order; each names its box and writes nothing.
    void validation_data()
    {
        QTest::addColumn<QStringList>("boxes"); // code, name, start, end
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Each row fills only what is needed to pass the checks before the one it targets, so
        // exactly one message is expected.
        QTest::newRow("no code") << QStringList{"", "", "", ""} << "请输入供应商编号！" << "Text1";
        // The code is trimmed before the check, so a code of spaces counts as empty.
        QTest::newRow("code of blanks") << QStringList{"  ", "乙", "2009-01-01", ""} << "请输入供应商编号！"
                                        << "Text1";
        QTest::newRow("code of a live supplier") << QStringList{"A", "", "", ""} << kDuplicate << "Text1";
        QTest::newRow("blanks around the code") << QStringList{" A ", "乙", "2009-01-01", ""} << kDuplicate
                                                << "Text1";
        // An ended supplier's code is still taken, although E is not listed.
        QTest::newRow("code of an ended supplier") << QStringList{"E", "乙", "2009-01-01", ""} << kDuplicate
                                                   << "Text1";
        QTest::newRow("no name") << QStringList{"B", " ", "", ""} << "请输入供应商名称！" << "Text2";
        // The end box holds an unreadable "x", but the start date is checked first, so focus goes
        // to Text3.
        QTest::newRow("no start") << QStringList{"B", "乙", "", "x"} << "请输入开始日期！" << "Text3";
        QTest::newRow("month 13") << QStringList{"B", "乙", "2009-13-01", "x"} << kDateForm << "Text3";
        // The start is valid here, so the impossible end date is reported and focus goes to Text4.
        QTest::newRow("30 February") << QStringList{"B", "乙", "2009-01-01", "2009-02-30"} << kDateForm << "Text4";
    }
    void validation()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f([](TestEnv& env) {
            oneSupplier(env);
            addSupplier(env, {"E", "旧", {}, "2010-01-01", "2011-01-01"});
        });
        // 新增 must come first: the duplicate check applies to adding, and mode() is expected to
        // stay Add after each refusal.
        f.list()->Command1_Click();
        f.type(boxes.at(0), boxes.at(1), boxes.at(2), boxes.at(3));
        f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.focused(), focus);
        // Only A and E remain stored, proving that no failed save inserted a row.
        QCOMPARE(f.count("SELECT ID FROM 供方信息"), 2);
        QCOMPARE(f.list()->mode(), Mode::Add);
    }

    void insertThenUpdateTheNewSupplier()
    {
        Fixture f(oneSupplier);
        f.click("A");
        f.list()->Command1_Click();
        QCOMPARE(f.list()->Command1->text(), QStringLiteral("取消新增"));
        QVERIFY(f.list()->Text1->isEnabled());
        f.type(" B ", " 乙公司 ", " 2009/1/1 ");
        // Index 1 is "02 保洁", the second category seeded by oneSupplier.
        f.list()->Combo1->setCurrentIndex(1);
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        // The empty end and remark are stored as Null, which stored() shows as "~".
        QCOMPARE(f.stored("B"), (QStringList{"B", "乙公司", "02", "2009-01-01", "~", "~"}));
        // The new row is appended at the bottom, and its category cell shows code and name
        // together.
        QCOMPARE(gridRows(f.grid(), 1).last().section('|', 0, 5), QStringLiteral("B|乙公司|02 保洁|2009-01-01||"));
        QCOMPARE(f.grid()->row(), f.rowOf("B"));
        QCOMPARE(f.list()->mode(), Mode::Browse);
        QCOMPARE(f.list()->Command1->text(), QStringLiteral("新增"));
        QVERIFY(!f.list()->Text1->isEnabled());
        QCOMPARE(f.tabHeads(), heads("B", "乙公司"));

        // A second 确定 updates the new supplier; a date typed loosely is stored in full.
        f.list()->Text2->setText(QStringLiteral("乙公司二"));
        f.list()->Text4->setText(QStringLiteral("2099-1-5"));
        f.list()->Text5->setPlainText(QStringLiteral(" 备注 "));
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.count("SELECT ID FROM 供方信息"), 2);
        // "2099-1-5" is padded to 2099-01-05 and the remark loses its surrounding blanks.
        QCOMPARE(f.stored("B"), (QStringList{"B", "乙公司二", "02", "2009-01-01", "2099-01-05", "备注"}));
        QCOMPARE(f.codesListed(), (QStringList{"A", "B"}));
        QCOMPARE(f.tabHeads(), heads("B", "乙公司二"));
        QCOMPARE(f.stored("A"), (QStringList{"A", "甲公司", "01", "2020-01-01", "~", "~"}));
    }

    void quoteInACodeIsStoredIntact()
    {
        Fixture f(oneSupplier);
        f.list()->Command1_Click();
        f.type("O'B", "奥", "2009-01-01");
        f.list()->Command3_Click();
        // The apostrophe survives the insert. The second attempt is caught by the duplicate check,
        // so exactly one row holds the code.
        QCOMPARE(f.stored("O'B").value(0), QStringLiteral("O'B"));
        f.list()->Command1_Click();
        f.type("O'B", "奥二", "2009-01-01");
        f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList{kDuplicate});
        QCOMPARE(f.count("SELECT ID FROM 供方信息 WHERE 供应商编号 = ?", {"O'B"}), 1);
    }

    // Another program inserted the code after the window's own check: the
    // insert's transaction finds it, and the same message shows.
    void codeTakenMeanwhile()
    {
        Fixture f(oneSupplier);
        // A second connection to the same database file, standing in for another program.
        OtherUser other(f.env.databaseFile());
        f.list()->Command1_Click();
        f.type("B", "乙", "2009-01-01");
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 供方信息 (供应商编号, 供应商名称, 开始日期) VALUES (?, ?, ?)",
                                    {"B", "他人", "2009-01-01"});
        f.list()->Command3_Click();
        // interposed() confirms that the other insert really ran between the window's check and
        // its own insert. The stored name is the other user's, and the window stays adding.
        QVERIFY(other.interposed());
        QCOMPARE(f.ui.texts(), QStringList{kDuplicate});
        QCOMPARE(f.stored("B").value(1), QStringLiteral("他人"));
        QCOMPARE(f.list()->mode(), Mode::Add);
    }

    // After the load or 显示终止 with nothing clicked, no supplier is kept:
    // 确定 (its checks passed) and 终止 write nothing and say nothing.
    void nothingKeptWritesNothing_data()
    {
        QTest::addColumn<bool>("showEnded");
        QTest::newRow("after the load") << false;
        QTest::newRow("after 显示终止") << true;
    }
    void nothingKeptWritesNothing()
    {
        QFETCH(bool, showEnded);
        Fixture f;
        if (showEnded)
            f.showEnded(true);
        // The write counter is snapshotted so that any write by either button would show as a
        // difference.
        const quint64 before = db::writeTally();
        // GYS003 is an existing ended code, but the panel is not adding, so the typed values pass
        // the checks and only the missing kept supplier stops the write.
        f.type("GYS003", "改名", "2009-01-01");
        f.list()->Command3_Click();
        f.list()->Command4_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(db::writeTally(), before);
    }

    // 显示终止 after loading the live A: the list's last row is an ended
    // supplier, but 确定 and 终止 still act on A, whose row is not listed.
    void keptSupplierAfterShowingEnded()
    {
        Fixture f([](TestEnv& env) {
            oneSupplier(env);
            addSupplier(env, {"E", "旧", {}, "2010-01-01", "2011-01-01"});
        });
        f.click("A");
        f.showEnded(true);
        // The grid is snapshotted so that the lines below can show neither action redraws it.
        const QStringList listed = gridRows(f.grid());
        QCOMPARE(f.list()->Text1->text(), QStringLiteral("A"));
        f.list()->Text2->setText(QStringLiteral("甲公司新"));
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("A").value(1), QStringLiteral("甲公司新"));
        QCOMPARE(f.stored("E").value(1), QStringLiteral("旧"));
        QCOMPARE(gridRows(f.grid()), listed);
        f.list()->Command4_Click();
        QVERIFY(f.ui.messages.isEmpty());
        // 终止 stores today as A's end date, while E's older end date stays as it was.
        QCOMPARE(f.stored("A").value(4), dayText(0));
        QCOMPARE(f.stored("E").value(4), QStringLiteral("2011-01-01"));
        QCOMPARE(gridRows(f.grid()), listed);
    }

    // The register's today is the stamp clock's: a supplier ending after
    // that day is listed as live, and 终止 ends it on that day.
    void todayIsTheClocks()
    {
        shell::setStampClock([] { return QDateTime(QDate(2021, 6, 30), QTime(10, 0)); });
        // The guard resets the clock even when a QCOMPARE below returns early, so later slots see
        // the normal clock.
        const auto restore = qScopeGuard([] { shell::setStampClock({}); });
        // The end date of 2022-01-01 lies after the clock's day, so A counts as live by that
        // clock.
        Fixture f([](TestEnv& env) { addSupplier(env, {"A", "甲", {}, "2020-01-01", "2022-01-01"}); });
        QCOMPARE(f.codesListed(), QStringList{"A"});
        f.click("A");
        f.list()->Command4_Click();
        QVERIFY(f.ui.messages.isEmpty());
        // The end date written is the clock's date, not the real date.
        QCOMPARE(f.stored("A").value(4), QStringLiteral("2021-06-30"));
    }

    void terminate()
    {
        // An end 30 days ahead keeps A live until 终止.
        Fixture f([](TestEnv& env) { addSupplier(env, {"A", "甲", {}, "2020-01-01", dayText(30)}); });
        f.click("A");
        f.list()->Command4_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("A").value(4), dayText(0));
        // The grid cell is updated in place to today's date.
        QCOMPARE(f.grid()->textMatrix(f.rowOf("A"), List::ColEnd), dayText(0));
        // The edit frame keeps what it showed; the row stays listed.
        QCOMPARE(f.list()->Text4->text(), dayText(30));
        QCOMPARE(f.codesListed(), QStringList{"A"});
        // A is now ended, so both a second 终止 and a 确定 are refused, each with kEnded.
        f.list()->Command4_Click();
        f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), (QStringList{kEnded, kEnded}));
    }

    // A save that gives the supplier today's end date ends it.
    void savedEndOfTodayEndsTheSupplier()
    {
        Fixture f(oneSupplier);
        f.click("A");
        // Setting today as the end date is accepted and stored like any other edit.
        f.list()->Text4->setText(dayText(0));
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("A").value(4), dayText(0));
        f.list()->Text2->setText(QStringLiteral("再改"));
        // The supplier is now ended, so the next save is refused and the name stays as it was.
        f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList{kEnded});
        QCOMPARE(f.stored("A").value(1), QStringLiteral("甲公司"));
    }

    // Another user changed the supplier after it was loaded: nothing is
    // written over it, and it is loaded again as it now stands.
    void changedMeanwhile_data()
    {
        QTest::addColumn<bool>("terminating");
        QTest::newRow("确定") << false;
        QTest::newRow("终止") << true;
    }
    void changedMeanwhile()
    {
        QFETCH(bool, terminating);
        Fixture f(oneSupplier);
        f.click("A");
        OtherUser other(f.env.databaseFile());
        // The other connection changes only the remark, after A was loaded and before the window's
        // own save or end.
        other.exec("UPDATE 供方信息 SET 备注 = ? WHERE 供应商编号 = ?", {"他人备注", "A"});
        f.list()->Text2->setText(QStringLiteral("我的名字"));
        terminating ? f.list()->Command4_Click() : f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        // The row keeps the other user's remark and the original name; "我的名字" is not written.
        QCOMPARE(f.stored("A"), (QStringList{"A", "甲公司", "01", "2020-01-01", "~", "他人备注"}));
        // The reload puts the current stored remark into both the box and the kept record.
        QCOMPARE(f.list()->Text5->toPlainText(), QStringLiteral("他人备注"));
        QCOMPARE(f.list()->kept()->remark, QStringLiteral("他人备注"));
    }

    void newEmptiesTheTabsAndCancelLoadsAgain()
    {
        Fixture f;
        f.click("GYS001");
        // An extra node is checked by hand so that the check below proves 新增 clears every check
        // mark, not only the loaded ones.
        f.w->departments->TreeView1->node("$1")->setCheckState(0, Qt::Checked);
        f.list()->Command1_Click();
        // Every line edit named Text* on any tab must be empty; QVERIFY2 names the box that is
        // not.
        for (QLineEdit* box : f.w->findChildren<QLineEdit*>()) {
            if (box->objectName().startsWith("Text"))
                QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(f.list()->Text5->toPlainText().isEmpty());
        QCOMPARE(f.list()->Combo1->currentIndex(), -1);
        QCOMPARE(f.w->profile->Combo2->currentText(), QString());
        // The date picker is reset to today, as it is for a supplier without a profile.
        QCOMPARE(f.w->profile->DTPicker1->date(), QDate::currentDate());
        QVERIFY(checkedTexts(f.w->departments->TreeView1).isEmpty());
        // The profile mode stays; the services listed, another supplier's, go.
        QCOMPARE(f.w->services->list().count(), 0);
        QCOMPARE(f.w->profile->profileMode(), ProfileMode::Change);
        QVERIFY(f.list()->Text1->isEnabled());
        QCOMPARE(f.focused(), QStringLiteral("Text1"));

        // A click while adding loads the supplier and keeps adding: its code
        // is then refused as taken.
        f.click("GYS002");
        QCOMPARE(f.list()->Command1->text(), QStringLiteral("取消新增"));
        QCOMPARE(f.tabHeads(), heads("GYS002", "洁净保洁服务公司"));
        // GYS002 is stored already, so saving while adding is refused as a duplicate.
        f.list()->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList{kDuplicate});

        // 取消新增 loads the list's current supplier again.
        f.list()->Command1_Click();
        QCOMPARE(f.list()->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.list()->Text1->text(), QStringLiteral("GYS002"));
        QVERIFY(!f.list()->Text1->isEnabled());
        // The departments tab is loaded again for GYS002 as well.
        QCOMPARE(checkedTexts(f.w->departments->TreeView1), QStringList{"2101 翠湖客服中心"});
    }

    void cancelWithAnEmptyListOnlyLeavesAdding()
    {
        // With no data there is no current supplier, so cancelling has nothing to load and only
        // leaves Add mode with empty boxes.
        Fixture f(noData);
        f.list()->Command1_Click();
        f.type("X", "x", "");
        f.list()->Command1_Click();
        QCOMPARE(f.list()->mode(), Mode::Browse);
        QCOMPARE(f.list()->Text1->text(), QString());
        QCOMPARE(f.tabHeads(), heads("", ""));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The buttons only change the tab.
    void tabButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("tab");
        // Next and previous buttons in pairs, stepping through the four tabs from 0 to 3 and back.
        QTest::newRow("Command6 下一步") << "Command6" << 1;
        QTest::newRow("Command39 上一步") << "Command39" << 0;
        QTest::newRow("Command2 下一步") << "Command2" << 2;
        QTest::newRow("Command11 上一步") << "Command11" << 1;
        QTest::newRow("Command7 下一步") << "Command7" << 3;
        QTest::newRow("Command13 上一步") << "Command13" << 2;
    }
    void tabButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, tab);
        Fixture f;
        auto* b = f.w->findChild<QPushButton*>(button);
        QVERIFY(b);
        // The button must belong to this window. Nothing may be written, and no supplier gets
        // loaded by a tab change.
        QCOMPARE(b->window(), f.w.get());
        const quint64 before = db::writeTally();
        b->click();
        QCOMPARE(f.w->SSTab1->currentIndex(), tab);
        QCOMPARE(db::writeTally(), before);
        QCOMPARE(f.tabHeads(), heads("", ""));
    }

    // 设置 opens the categories by name, placed under its button; the box
    // is filled again afterwards with nothing chosen.
    void categorySettings()
    {
        Fixture f(oneSupplier);
        f.click("A");
        QList<shell::HandOver> opened;
        // The override replaces the categories window. It records what was handed over and stores
        // a new category 03, as the dialog might.
        const shell::DialogOverride categories(List::categoryWindow(), [&](const shell::HandOver& h) {
            opened << h;
            db::execute("INSERT INTO 供方类别 (供方类别编号, 类别名称) VALUES (?, ?)", {"03", "绿化"});
        });
        f.list()->Command14_Click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().window, QStringLiteral("frmKC供应商类别设置"));
        // The expected corner is the point 447 pixels below the button's top-left corner, mapped
        // to screen coordinates.
        const QPoint corner = f.list()->Command14->mapToGlobal(QPoint(0, 447));
        QCOMPARE(opened.first().bottomRight, std::optional<QPoint>(corner));
        // The box is refilled from the table after the dialog returns, so the new 03 appears.
        QCOMPARE(itemTexts(f.list()->Combo1), (QStringList{"01 建材", "02 保洁", "03 绿化"}));
        // The supplier shown keeps its category: a save stores what the box shows.
        QCOMPARE(f.list()->Combo1->currentText(), QStringLiteral("01 建材"));
        f.list()->Text5->setPlainText(QStringLiteral("改"));
        f.list()->Command3_Click();
        // The category stays 01 because the box still showed A's category after the refill.
        QCOMPARE(f.stored("A"), (QStringList{"A", "甲公司", "01", "2020-01-01", "~", "改"}));
        QCOMPARE(f.grid()->textMatrix(f.rowOf("A"), List::ColCategory), QStringLiteral("01 建材"));
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The categories dialog changed the code of the shown supplier's
    // category: the box shows the stored code apart, and a save keeps it
    // unless another category is picked.
    void categoryCodeGoneIsKept_data()
    {
        QTest::addColumn<int>("pick"); // -1: none
        QTest::addColumn<QString>("stored");
        QTest::newRow("kept") << -1 << QStringLiteral("01");
        QTest::newRow("another picked") << 1 << QStringLiteral("02");
    }
    void categoryCodeGoneIsKept()
    {
        QFETCH(int, pick);
        QFETCH(QString, stored);
        Fixture f(oneSupplier);
        f.click("A");
        const shell::DialogOverride categories(List::categoryWindow(), [](const shell::HandOver&) {
            // Renames category 01 to 09 while A still stores 01.
            db::execute("UPDATE 供方类别 SET 供方类别编号 = ? WHERE 供方类别编号 = ?", {"09", "01"});
        });
        f.list()->Command14_Click();
        QComboBox* box = f.list()->Combo1;
        // The box keeps the stored code as its current data, with a text that begins with the code
        // and has more after it, unlike the plain "01 " cell shown for a code with no row.
        QCOMPARE(box->currentData().toString(), QStringLiteral("01"));
        QVERIFY(box->currentText().startsWith(QStringLiteral("01 ")));
        QVERIFY(box->currentText() != QStringLiteral("01 "));
        QCOMPARE(itemTexts(box).mid(0, 2), (QStringList{"09 建材", "02 保洁"}));
        // -1 keeps the stored entry; 1 picks "02 保洁" from the refilled list.
        if (pick >= 0)
            box->setCurrentIndex(pick);
        f.list()->Text5->setPlainText(QStringLiteral("改"));
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("A").value(2), stored);
        // 新增 empties the box: the stored code's entry goes.
        f.click("A");
        f.list()->Command1_Click();
        QCOMPARE(box->currentIndex(), -1);
        // Only the two real categories remain once the extra entry for the stored code is dropped.
        QCOMPARE(box->count(), 2);
    }

    // A new supplier's pick whose code the dialog changed: nothing chosen,
    // no code no category has is stored.
    void newSupplierPickGoneChoosesNone()
    {
        Fixture f(oneSupplier);
        f.list()->Command1_Click();
        // Picks 01 while adding, before the dialog renames it.
        f.list()->Combo1->setCurrentIndex(0);
        const shell::DialogOverride categories(List::categoryWindow(), [](const shell::HandOver&) {
            db::execute("UPDATE 供方类别 SET 供方类别编号 = ? WHERE 供方类别编号 = ?", {"09", "01"});
        });
        f.list()->Command14_Click();
        // The picked code no longer exists, so nothing is chosen and a save cannot store 01.
        QCOMPARE(f.list()->Combo1->currentIndex(), -1);
        QCOMPARE(itemTexts(f.list()->Combo1), (QStringList{"09 建材", "02 保洁"}));
    }

    // A supplier saved without a category shows an empty category cell.
    void savedWithoutCategoryShowsEmptyCell()
    {
        Fixture f([](TestEnv& env) {
            oneSupplier(env);
            // B has no category and no start date.
            addSupplier(env, {"B", "乙"});
        });
        f.list()->Command1_Click();
        f.type("C", "丙", "2009-01-01");
        f.list()->Command3_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored("C").value(2), QStringLiteral("~"));
        // After a save the cell is empty, unlike the single blank " " that the initial load shows
        // for a supplier without a category.
        QCOMPARE(f.grid()->textMatrix(f.rowOf("C"), List::ColCategory), QString());
        f.click("B");
        f.list()->Text5->setPlainText(QStringLiteral("改"));
        f.list()->Command3_Click();
        QCOMPARE(f.grid()->textMatrix(f.rowOf("B"), List::ColCategory), QString());
    }

    // The registered categories dialog itself: modal, and what it stored is
    // offered once it closed.
    void categoryDialogOpensModally()
    {
        Fixture f(oneSupplier);
        const shell::DialogOverride scope;
        // Registers the real dialogs, so Command14 opens the actual categories window.
        suppliers::registerDialogs();
        QString opened;
        // The timer fires inside the modal loop started by Command14_Click. If no modal widget is
        // active, opened stays empty and the check below fails.
        QTimer::singleShot(100, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            opened = dialog->objectName();
            // The rename is made while the dialog is open, so the refilled box shows the new name.
            db::execute("UPDATE 供方类别 SET 类别名称 = ? WHERE 供方类别编号 = ?", {"建材类", "01"});
            dialog->close();
        });
        f.list()->Command14_Click();
        QCOMPARE(opened, QStringLiteral("frmKC供应商类别设置"));
        QCOMPARE(itemTexts(f.list()->Combo1), (QStringList{"01 建材类", "02 保洁"}));
    }

    // 显示终止 and 设置 show a failure in the window's error box.
    void failuresShowTheirDescription()
    {
        Fixture f(oneSupplier);
        // Dropping the categories table makes both the reload behind 显示终止 and the box refill after
        // 设置 fail, giving two messages.
        f.exec("DROP TABLE 供方类别");
        f.showEnded(true);
        const shell::DialogOverride categories(List::categoryWindow(), [](const shell::HandOver&) {});
        f.list()->Command14_Click();
        QCOMPARE(f.ui.messages.size(), 2);
        for (const ShownMessage& m : f.ui.messages) {
            // Each message must carry text and must not contain "错误号".
            QVERIFY2(!m.text.isEmpty() && !m.text.contains("错误号"), qPrintable(m.text));
            QCOMPARE(m.icon, platform::Icon::Information);
            QCOMPARE(m.title, QStringLiteral("系统设置"));
        }
    }

    // What the other tabs show cannot be read: they are left empty, the
    // first tab shows the supplier clicked.
    void unreadableTabsLeftEmpty()
    {
        Fixture f;
        f.click("GYS001");
        // The table is dropped only after GYS001 loaded, so just the load for GYS002 fails, and it
        // fails once.
        f.exec("DROP TABLE 供方服务内容信息");
        f.click("GYS002");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.list()->Text1->text(), QStringLiteral("GYS002"));
        QCOMPARE(f.tabHeads(), heads("", ""));
        QCOMPARE(f.w->profile->Text8->text(), QString());
        QVERIFY(checkedTexts(f.w->departments->TreeView1).isEmpty());
    }

    // The read of the supplier clicked fails: the services of the supplier
    // shown before are no longer listed, and neither 确定 nor 终止 of the
    // services tab writes anything.
    void failedReadShowsNoServices()
    {
        Fixture f;
        f.click("GYS001");
        suppliers::SupplierServicesPanel* services = f.w->services;
        // Clicking a service row makes the services panel keep it, so the later check proves the
        // failed load clears it.
        clickCell(services->MSFlexGrid2, 1, suppliers::SupplierServicesPanel::ColCode);
        QVERIFY(services->kept());
        // Dropping this table makes the next click's read fail.
        f.exec("DROP TABLE 供方单位基本信息");
        f.click("GYS002");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(services->list().count(), 0);
        QVERIFY(!services->kept());
        const auto before = db::writeTally();
        services->Text24->setText(QStringLiteral("内容"));
        services->Text25->setText(QStringLiteral("2020-01-01"));
        // With nothing kept, both services buttons must write nothing, even with content and a
        // date typed in.
        services->Command9_Click();
        services->Command8_Click();
        QCOMPARE(db::writeTally(), before);
        // GYS001's open service rows are untouched.
        QCOMPARE(f.count("SELECT ID FROM 供方服务内容信息 WHERE 结束日期 IS NULL AND 供应商编号 = ?", {"GYS001"}), 1);
    }

    // A department with two current superior rows is shown once; the rest
    // of the tree and the list load.
    void departmentMetTwiceLoadsOnce()
    {
        Fixture f([](TestEnv& env) {
            demoData(env);
            // Gives department 22 a second current superior row, under 1.
            addSuperior(env, {"22", "1", "2016-03-01"});
        });
        QVERIFY(f.ui.messages.isEmpty());
        // Nine nodes means 22 was added once despite its two superior rows.
        QCOMPARE(f.w->departments->TreeView1->nodeCount(), 9);
        QCOMPARE(f.list()->list().count(), 3);
        // 22 stands under its first superior row's department.
        f.click("GYS001");
        // 22 now sorts before 21 among the checked nodes, following its new place in the tree.
        QCOMPARE(checkedTexts(f.w->departments->TreeView1), (QStringList{"22 滨江大厦管理处", "21 翠湖花园管理处"}));
    }

    // Columns widen to their longest text and never narrow.
    void columnsOnlyWiden()
    {
        Fixture f([](TestEnv& env) {
            addSupplier(env, {"A", QString(40, QChar(u'长'))});
            addSupplier(env, {"E", "短", {}, "2010-01-01", "2011-01-01"});
        });
        const int wide = f.grid()->colWidthTwips(List::ColName);
        // The name column is at least as wide as the 40-character text plus 90 twips.
        QVERIFY(wide >= f.grid()->textWidthTwips(QString(40, QChar(u'长'))) + 90);
        f.showEnded(true);
        // The ended list holds only the short name, yet the column keeps its earlier width.
        QCOMPARE(f.grid()->colWidthTwips(List::ColName), wide);
    }

    void screenshot()
    {
        Fixture f;
        f.click("GYS001");
        // Resized to the size hint so both screenshots have the window's preferred size; the
        // second shows the profile tab.
        f.w->resize(f.w->sizeHint());
        testing::screenshot(f.w.get(), "supplier_register");
        f.w->SSTab1->setCurrentIndex(1);
        testing::screenshot(f.w.get(), "supplier_profile");
    }
};

// Creates the application and runs every private slot; the moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSupplierWindow)
#include "tst_supplier_window.moc"
