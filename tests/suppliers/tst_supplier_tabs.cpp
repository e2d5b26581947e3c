// The supplier register's profile, services and departments tabs: what
// their 确定 and 终止 store for the supplier shown.
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "suppliers/supplier_window.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/supplier_register_data.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace testing;
using List = suppliers::SupplierListPanel;
using Services = suppliers::SupplierServicesPanel;
using ProfileMode = suppliers::SupplierProfilePanel::ProfileMode;
using Mode = shell::EditMode;

namespace {

// Message expected when 确定 or 终止 is used on a service that has already ended.
const QString kServiceEnded = QStringLiteral("供应商服务已终止！");
// Date-format message expected for a month of 13 in either date box.
const QString kDateForm = QStringLiteral("请输入正确的日期格式！如：2009-01-01");
// Expected message when a row was written on another connection after the tab read it.
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");

// Extends SupplierRegisterFixture and inherits its constructors. It adds accessors for the three
// panels and the helpers below. click(code) loads a supplier through the base fixture.
struct Fixture : SupplierRegisterFixture {
    using SupplierRegisterFixture::SupplierRegisterFixture;

    suppliers::SupplierProfilePanel* profile() const { return w->profile; }
    Services* services() const { return w->services; }
    suppliers::SupplierDepartmentsPanel* departments() const { return w->departments; }
    platform::FlexGrid* serviceGrid() const { return w->services->MSFlexGrid2; }
    platform::KeyedTree* tree() const { return w->departments->TreeView1; }

    // A new supplier stored on the first tab.
    void addSupplier(const QString& code, const QString& name)
    {
        // Fills code, name and date on the list tab, then stores with Command3_Click. The new
        // supplier becomes the one the other tabs show, as newSupplierGetsItsOwnProfile checks.
        w->list->Command1_Click();
        w->list->Text1->setText(code);
        w->list->Text2->setText(name);
        w->list->Text3->setText(QStringLiteral("2024-01-01"));
        w->list->Command3_Click();
    }
    // A click on a row's content cell loads that service into Text24 to Text27, as
    // serviceUpdatedAndEnded reads back.
    void clickService(int row) { clickCell(serviceGrid(), row, Services::ColContent); }
    // Sets the four service boxes directly. End and remark default to empty.
    void typeService(const QString& content, const QString& start, const QString& end = {},
                     const QString& remark = {})
    {
        services()->Text24->setText(content);
        services()->Text25->setText(start);
        services()->Text26->setText(end);
        services()->Text27->setPlainText(remark);
    }
    // The user's own tick or untick of a department's box.
    void tick(const QString& department, bool on = true)
    {
        // Tree keys are the department code with a leading "$". The subtree cascade that follows a
        // tick is the panel's own, as tickCascades shows.
        tree()->node("$" + department)->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
    // Collects the codes of checked nodes in tree order with the "$" dropped, so the result
    // compares directly with storedLinks.
    QStringList ticked() const
    {
        QStringList out;
        for (const QTreeWidgetItem* n : tree()->nodesInOrder())
            if (platform::KeyedTree::isChecked(n))
                out << platform::KeyedTree::key(n).mid(1);
        return out;
    }

    QStringList storedProfile(const QString& code)
    {
        // One '|'-joined row per stored profile, with Null shown as "~".
        return storedRows("SELECT 中文名称, 英文名称, 公司所在地, 注册日期, 注册资金, 企业类型, 备注 FROM 供方单位基本信息 "
                    "WHERE 供应商编号 = ?",
                    {code});
    }
    QStringList storedServices(const QString& code)
    {
        // Ordered by ID, so services read back in insertion order.
        return storedRows("SELECT 服务内容, 开始日期, 结束日期, 备注 FROM 供方服务内容信息 WHERE 供应商编号 = ? ORDER BY ID",
                    {code});
    }
    QStringList storedLinks(const QString& code)
    {
        // Ordered by ID, so a link that the other user inserts later reads back last.
        return storedRows("SELECT 职能部门编号 FROM 供方对应部门 WHERE 供应商编号 = ? ORDER BY ID", {code});
    }
};

// GYS002 with a service that ends tomorrow.
void serviceEndingTomorrow(TestEnv& env)
{
    // Adds to the demo data a second GYS002 service whose end date is dayText(1), making it row 2
    // of the service grid.
    demoData(env);
    env.exec("INSERT INTO 供方服务内容信息 (供应商编号, 服务内容, 开始日期, 结束日期) VALUES (?, ?, ?, ?)",
             {"GYS002", "绿化养护", "2021-01-01", dayText(1)});
}

} // namespace

class TestSupplierTabs : public QObject {
    Q_OBJECT
private slots:
    // ---- Profile.

    // What the boxes store: empty → Null, blanks → "", blanks around
    // removed, the date always, a typed enterprise type as typed, the
    // capital a number or Null.
    void profileStoresTheBoxes_data()
    {
        // The order is Text8, Text9, Text10, Text12, Combo2's edit text, then Text21.
        QTest::addColumn<QStringList>("boxes"); // 中文名称, 英文名称, 公司所在地, 注册资金, 企业类型, 备注
        QTest::addColumn<QString>("stored");
        // GYS002 has no profile, so the date picker is never set and today's date is stored.
        const QString today = dayText(0);
        // " 乙公司 " is stored trimmed. A name of blanks is stored as "", and an empty box is stored
        // as Null.
        QTest::newRow("trimmed, blanks, empty")
            << QStringList{" 乙公司 ", "   ", "", "", "", ""} << QStringLiteral("乙公司||~|%1|~|~|~").arg(today);
        QTest::newRow("typed enterprise type, remark")
            << QStringList{"乙", "B", "上海", " 12.5 ", "集体", " 备注 "}
            << QStringLiteral("乙|B|上海|%1|12.5|集体|备注").arg(today);
        // "+300" is accepted, and 300 is stored.
        QTest::newRow("listed type, signed capital")
            << QStringList{"乙", "", "", "+300", "民营", ""} << QStringLiteral("乙|~|~|%1|300|民营|~").arg(today);
        // A capital of blanks is stored as Null, whereas blanks in 英文名称 are stored as "".
        QTest::newRow("capital of blanks") << QStringList{"乙", "", "", "   ", "", ""}
                                           << QStringLiteral("乙|~|~|%1|~|~|~").arg(today);
    }
    // GYS002 starts in Add mode. After 确定 the profile exists and the mode is Change, and the boxes
    // still hold the untrimmed text.
    void profileStoresTheBoxes()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, stored);
        Fixture f;
        f.click("GYS002");
        auto* p = f.profile();
        QCOMPARE(p->profileMode(), ProfileMode::Add);
        p->Text8->setText(boxes.at(0));
        p->Text9->setText(boxes.at(1));
        p->Text10->setText(boxes.at(2));
        p->Text12->setText(boxes.at(3));
        p->Combo2->setEditText(boxes.at(4));
        p->Text21->setPlainText(boxes.at(5));
        p->Command5_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedProfile("GYS002"), QStringList{stored});
        QCOMPARE(p->profileMode(), ProfileMode::Change);
        // The boxes keep what was typed.
        QCOMPARE(p->Text8->text(), boxes.at(0));
    }

    // The second 确定 updates the row that the first one inserted: GYS002 has one profile row, with
    // the picked date, and GYS001's profile is untouched.
    void profileInsertedThenUpdated()
    {
        Fixture f;
        f.click("GYS002");
        auto* p = f.profile();
        p->Text8->setText(QStringLiteral("洁净"));
        p->DTPicker1->setDate(QDate(2010, 3, 4));
        p->Command5_Click();
        p->Text8->setText(QStringLiteral("洁净二"));
        p->Command5_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedProfile("GYS002"), QStringList{"洁净二|~|~|2010-03-04|~|~|~"});
        // The other supplier's profile is as it was.
        QCOMPARE(f.storedProfile("GYS001").value(0).section('|', 0, 0), QStringLiteral("华东建材有限公司"));
    }

    // A profile stored without a registration date shows none and keeps
    // none through a save; a date set is stored.
    void profileWithoutADateKeepsNone()
    {
        // The seed clears GYS001's registration date.
        Fixture f([](TestEnv& env) {
            demoData(env);
            env.exec("UPDATE 供方单位基本信息 SET 注册日期 = NULL WHERE 供应商编号 = 'GYS001'");
        });
        f.click("GYS001");
        auto* p = f.profile();
        // A Null date shows as blank text in the picker.
        QCOMPARE(p->DTPicker1->text().trimmed(), QString());
        p->Text8->setText(QStringLiteral("华东"));
        p->Command5_Click();
        QVERIFY(f.ui.messages.isEmpty());
        // Section 3 is 注册日期, which stays Null when the picker was not touched.
        QCOMPARE(f.storedProfile("GYS001").value(0).section('|', 3, 3), QStringLiteral("~"));
        p->DTPicker1->setDate(QDate(2010, 3, 4));
        p->Command5_Click();
        QCOMPARE(f.storedProfile("GYS001").value(0).section('|', 3, 3), QStringLiteral("2010-03-04"));
    }

    // 注册资金 must be a number the column holds, never negative; nothing is written.
    void capitalRefused_data()
    {
        // Columns: the capital typed and the one message expected.
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("message");
        const QString notANumber = QStringLiteral("请输入正确的注册资金！");
        const QString beyond = QStringLiteral("注册资金超出允许的范围！");
        QTest::newRow("letters") << "12a" << notANumber;
        QTest::newRow("two points") << "1.2.3" << notANumber;
        QTest::newRow("exponent") << "1e5" << notANumber;
        QTest::newRow("too large") << "99999999999999999999" << beyond;
        // Seventeen whole digits, one more than the 16 that DECIMAL(18,2) leaves before its two
        // decimals.
        QTest::newRow("one whole digit beyond DECIMAL(18,2)") << "10000000000000000" << beyond;
        // The embedded engine keeps a fraction in a double: one past its
        // digits would be stored as another number (the widest as 10^16).
        QTest::newRow("DECIMAL(18,2)'s widest, a double's 10^16") << "9999999999999999.99" << beyond;
        QTest::newRow("sixteen digits with a fraction, past a double's") << "99999999999999.99" << beyond;
        QTest::newRow("negative") << "-5" << QStringLiteral("注册资金不能为负数！");
    }
    // A refused capital shows its message with the Information icon and the title 系统设置, and moves
    // focus to Text12. The write tally does not move, so the name change typed alongside is not
    // stored either.
    void capitalRefused()
    {
        QFETCH(QString, capital);
        QFETCH(QString, message);
        Fixture f;
        f.click("GYS001");
        const QStringList before = f.storedProfile("GYS001");
        f.profile()->Text8->setText(QStringLiteral("改名"));
        f.profile()->Text12->setText(capital);
        // Compared after the click: an equal tally shows that the refused 确定 made no write.
        const quint64 writes = db::writeTally();
        f.profile()->Command5_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.focused(), QStringLiteral("Text12"));
        QCOMPARE(db::writeTally(), writes);
        QCOMPARE(f.storedProfile("GYS001"), before);
    }

    // 注册资金 is rounded as its column rounds and shown as stored, so a save
    // of the unchanged profile stores the same number.
    void capitalShownAsStored_data()
    {
        // Columns: the capital typed, the text Text12 shows after 确定, and section 4 of the stored
        // profile.
        QTest::addColumn<QString>("capital");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("half rounds up") << "0.125" << "0.13" << "0.13";
        // Text12 shows two decimals, and the value reads back as 0.5.
        QTest::newRow("below one keeps its zero") << "0.5" << "0.50" << "0.5";
        QTest::newRow("carry") << "9.995" << "10.00" << "10";
        // Accepted and shown as 0.00, unlike "-5" in capitalRefused.
        QTest::newRow("negative rounded to zero") << "-0.001" << "0.00" << "0";
        // Kept as a whole number by its digits, past what a double carries.
        QTest::newRow("sixteen whole digits") << "9999999999999999" << "9999999999999999.00" << "9999999999999999";
        QTest::newRow("fifteen digits with a fraction") << "9999999999999.99" << "9999999999999.99"
                                                        << "9999999999999.99";
    }
    // After 确定, Text12 shows the rounded value. A second 确定 with that text stores the same number,
    // and loading GYS002 and then GYS001 shows the same text again.
    void capitalShownAsStored()
    {
        QFETCH(QString, capital);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        f.click("GYS001");
        auto* p = f.profile();
        p->Text12->setText(capital);
        p->Command5_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        QCOMPARE(p->Text12->text(), shown);
        QCOMPARE(f.storedProfile("GYS001").value(0).section('|', 4, 4), stored);
        p->Command5_Click();
        QCOMPARE(f.storedProfile("GYS001").value(0).section('|', 4, 4), stored);
        // Switching suppliers reads GYS001's profile from the table again.
        f.click("GYS002");
        f.click("GYS001");
        QCOMPARE(p->Text12->text(), shown);
    }

    // A supplier added on the first tab after another was loaded has no
    // profile: its 确定 adds one of its own.
    void newSupplierGetsItsOwnProfile()
    {
        // After GYS001's profile has been loaded in Change mode, adding GYS009 switches the tab to
        // Add for GYS009, and 确定 inserts its own profile. Updating GYS001 on the list tab
        // afterwards leaves its profile loaded, so the next 确定 updates it.
        Fixture f;
        f.click("GYS001");
        QCOMPARE(f.profile()->profileMode(), ProfileMode::Change);
        const QStringList first = f.storedProfile("GYS001");
        f.addSupplier("GYS009", "新供应商");
        QCOMPARE(f.profile()->Text6->text(), QStringLiteral("GYS009"));
        QCOMPARE(f.profile()->profileMode(), ProfileMode::Add);
        f.profile()->Text8->setText(QStringLiteral("新公司"));
        f.profile()->Command5_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedProfile("GYS009").size(), 1);
        QCOMPARE(f.storedProfile("GYS009").first().section('|', 0, 0), QStringLiteral("新公司"));
        QCOMPARE(f.storedProfile("GYS001"), first);
        // An update on the first tab keeps the profile read.
        f.click("GYS001");
        f.w->list->Text2->setText(QStringLiteral("华东建材"));
        f.w->list->Command3_Click();
        f.profile()->Text8->setText(QStringLiteral("华东"));
        f.profile()->Command5_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedProfile("GYS001").first().section('|', 0, 0), QStringLiteral("华东"));
    }

    // Another user wrote the profile since it was read: nothing is written
    // over it and the tab shows it as it now stands.
    void profileChangedMeanwhile_data()
    {
        // Columns: the supplier loaded, the other user's statement, and its parameters.
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("params");
        QTest::newRow("changed") << "GYS001" << "UPDATE 供方单位基本信息 SET 中文名称 = ? WHERE 供应商编号 = ?"
                                 << QVariantList{"他人", "GYS001"};
        // GYS002 had no profile, so the other user inserts one while the tab is in Add mode.
        QTest::newRow("added") << "GYS002"
                               << "INSERT INTO 供方单位基本信息 (供应商编号, 中文名称, 注册日期) VALUES (?, ?, ?)"
                               << QVariantList{"GYS002", "他人", "2001-01-01"};
    }
    // 确定 on a profile changed since it was read shows the stale message and keeps the other user's
    // name. The tab is read again in Change mode, and the next 确定 succeeds with no second message.
    void profileChangedMeanwhile()
    {
        QFETCH(QString, supplier);
        QFETCH(QString, sql);
        QFETCH(QVariantList, params);
        Fixture f;
        f.click(supplier);
        OtherUser(f.env.databaseFile()).exec(sql, params);
        f.profile()->Text8->setText(QStringLiteral("我的"));
        f.profile()->Command5_Click();
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.storedProfile(supplier).first().section('|', 0, 0), QStringLiteral("他人"));
        QCOMPARE(f.profile()->Text8->text(), QStringLiteral("他人"));
        QCOMPARE(f.profile()->profileMode(), ProfileMode::Change);
        // Shown as it now stands, it is saved over.
        f.profile()->Text8->setText(QStringLiteral("我的"));
        f.profile()->Command5_Click();
        QCOMPARE(f.ui.texts().size(), 1);
        QCOMPARE(f.storedProfile(supplier).first().section('|', 0, 0), QStringLiteral("我的"));
    }

    // ---- Services.

    void serviceInsertedThenUpdated()
    {
        // GYS002 has one service. Command10 switches to 取消新增 and focuses Text24. 确定 stores the
        // content trimmed and the start date as 2009-01-05; the new row becomes current, Command10
        // reverts to 新增, and Text24 keeps its blanks.
        Fixture f;
        f.click("GYS002");
        Services* s = f.services();
        s->Command10_Click();
        QCOMPARE(s->Command10->text(), QStringLiteral("取消新增"));
        QCOMPARE(f.focused(), QStringLiteral("Text24"));
        f.typeService(QStringLiteral(" 巡检 "), QStringLiteral("2009-1-5"));
        s->Command9_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedServices("GYS002"), (QStringList{"日常保洁|2021-03-15|~|翠湖花园", "巡检|2009-01-05|~|~"}));
        // The largest ID is the service just inserted.
        const qint64 id = db::scalar("SELECT MAX(ID) FROM 供方服务内容信息").toLongLong();
        // The grid shows the date as typed until the supplier is loaded again.
        QCOMPARE(gridRows(f.serviceGrid(), 0).last(),
                 QStringLiteral("2|GYS002|洁净保洁服务公司|巡检|2009-1-5|||%1").arg(id));
        QCOMPARE(f.serviceGrid()->row(), 2);
        QCOMPARE(s->Command10->text(), QStringLiteral("新增"));
        QCOMPARE(s->Text24->text(), QStringLiteral(" 巡检 "));

        // A second 确定 updates the service just added.
        f.typeService(QStringLiteral("巡检维护"), QStringLiteral("2009-01-05"), QStringLiteral("2099/1/1"),
                      QStringLiteral("年度"));
        s->Command9_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedServices("GYS002"),
                 (QStringList{"日常保洁|2021-03-15|~|翠湖花园", "巡检维护|2009-01-05|2099-01-01|年度"}));
        // These rows are read from column 1, so the row number is left out.
        QCOMPARE(gridRows(f.serviceGrid(), 1).last(),
                 QStringLiteral("GYS002|洁净保洁服务公司|巡检维护|2009-01-05|2099/1/1|年度|%1").arg(id));
        // Loading GYS002 again shows the end date in its stored form.
        f.click("GYS002");
        QCOMPARE(f.serviceGrid()->textMatrix(2, Services::ColEnd), QStringLiteral("2099-01-01"));
    }

    // GYS001's first service is loaded, its remark is saved, and 终止 then stores today's date as
    // the end. The grid shows that date while Text26 stays empty. An end date of today already
    // counts as ended, so both buttons are then refused.
    void serviceUpdatedAndEnded()
    {
        Fixture f;
        f.click("GYS001");
        f.clickService(1);
        Services* s = f.services();
        QCOMPARE((QStringList{s->Text24->text(), s->Text25->text(), s->Text26->text(), s->Text27->toPlainText()}),
                 (QStringList{"瓷砖供应", "2020-01-01", "", ""}));
        s->Text27->setPlainText(QStringLiteral("主供"));
        s->Command9_Click();
        QCOMPARE(f.storedServices("GYS001").first(), QStringLiteral("瓷砖供应|2020-01-01|~|主供"));
        s->Command8_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedServices("GYS001").first(), QStringLiteral("瓷砖供应|2020-01-01|%1|主供").arg(dayText(0)));
        QCOMPARE(f.serviceGrid()->textMatrix(1, Services::ColEnd), dayText(0));
        QCOMPARE(s->Text26->text(), QString());
        // Ended today: neither changed nor ended again.
        s->Command9_Click();
        s->Command8_Click();
        QCOMPARE(f.ui.texts(), (QStringList{kServiceEnded, kServiceEnded}));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.storedServices("GYS001").first(), QStringLiteral("瓷砖供应|2020-01-01|%1|主供").arg(dayText(0)));
    }

    // GYS001's second service has already ended (2022-06-30, see clickOrCancelLeavesAdding). Both
    // 确定 and 终止 are refused, and nothing changes.
    void endedServiceRefused()
    {
        Fixture f;
        f.click("GYS001");
        const QStringList before = f.storedServices("GYS001");
        f.clickService(2);
        f.services()->Text24->setText(QStringLiteral("改"));
        f.services()->Command9_Click();
        f.services()->Command8_Click();
        QCOMPARE(f.ui.texts(), (QStringList{kServiceEnded, kServiceEnded}));
        QCOMPARE(f.storedServices("GYS001"), before);
    }

    // An end date of tomorrow still counts as live: 确定 stores the remark, and 终止 sets the end date
    // to today.
    void serviceEndingTomorrowIsLive()
    {
        Fixture f(serviceEndingTomorrow);
        f.click("GYS002");
        f.clickService(2);
        f.services()->Text27->setPlainText(QStringLiteral("续约"));
        f.services()->Command9_Click();
        f.services()->Command8_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedServices("GYS002").last(), QStringLiteral("绿化养护|2021-01-01|%1|续约").arg(dayText(0)));
    }

    // The checks in order; each names its box, writes nothing, keeps the mode.
    void serviceChecks_data()
    {
        // Columns: the three boxes, the one message, and the name of the box that receives focus.
        QTest::addColumn<QStringList>("boxes"); // content, start, end
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no content") << QStringList{"  ", "2009-01-01", ""} << "请输入服务内容！" << "Text24";
        // The end "x" is never reached, because the start check comes first.
        QTest::newRow("no start") << QStringList{"巡检", " ", "x"} << "请输入开始日期！" << "Text25";
        QTest::newRow("start month 13") << QStringList{"巡检", "2009-13-01", "x"} << kDateForm << "Text25";
        // Month 13 in the end box is refused with focus on Text26.
        QTest::newRow("end month 13") << QStringList{"巡检", "2009-01-01", "2009-13-01"} << kDateForm << "Text26";
    }
    // The checks run in Add mode. Each failure shows one message titled 系统设置, focuses its box,
    // makes no write, and leaves the mode as Add.
    void serviceChecks()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        f.click("GYS002");
        f.services()->Command10_Click();
        f.typeService(boxes.at(0), boxes.at(1), boxes.at(2));
        const quint64 writes = db::writeTally();
        f.services()->Command9_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.focused(), focus);
        QCOMPARE(db::writeTally(), writes);
        QCOMPARE(f.services()->mode(), Mode::Add);
    }

    // 确定 updating with no service listed, and 终止 with none, do nothing.
    void noServiceDoesNothing()
    {
        // GYS004 lists no services, so neither the update nor the end has a row to act on: no
        // message and no write.
        Fixture f;
        f.click("GYS004");
        f.typeService(QStringLiteral("巡检"), QStringLiteral("2009-01-01"));
        const quint64 writes = db::writeTally();
        f.services()->Command9_Click();
        f.services()->Command8_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(db::writeTally(), writes);
    }

    // A click while adding leaves adding and shows the clicked service;
    // 取消新增 shows the current one again.
    void clickOrCancelLeavesAdding()
    {
        // Adding clears the boxes. A click on row 2 then leaves Add for Browse and loads 防水材料.
        // Pressing Command10 twice enters and cancels adding, which reloads that current service
        // and its end date. GYS001 still has two services.
        Fixture f;
        f.click("GYS001");
        Services* s = f.services();
        f.clickService(1);
        s->Command10_Click();
        QCOMPARE(s->Text24->text(), QString());
        f.typeService(QStringLiteral("新服务"), QStringLiteral("2009-01-01"));
        f.clickService(2);
        QCOMPARE(s->mode(), Mode::Browse);
        QCOMPARE(s->Text24->text(), QStringLiteral("防水材料"));
        s->Command10_Click();
        s->Command10_Click();
        QCOMPARE(s->mode(), Mode::Browse);
        QCOMPARE(s->Text24->text(), QStringLiteral("防水材料"));
        QCOMPARE(s->Text26->text(), QStringLiteral("2022-06-30"));
        QCOMPARE(f.storedServices("GYS001").size(), 2);
    }

    // 新增 and an insert on the first tab leave no other supplier's services
    // to change; an update there keeps them.
    void firstTabAndTheServices_data()
    {
        // Columns: what is done on the list tab, and how many services the services panel then
        // lists.
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("listed");
        QTest::newRow("新增") << "add" << 0;
        QTest::newRow("insert") << "insert" << 0;
        QTest::newRow("update") << "update" << 2;
    }
    // After 新增 or an insert on the list tab, the service list is empty, so 终止 leaves GYS001's
    // first service unended. After an update, both services stay listed and 终止 ends the clicked
    // one today.
    void firstTabAndTheServices()
    {
        QFETCH(QString, action);
        QFETCH(int, listed);
        Fixture f;
        f.click("GYS001");
        f.clickService(1);
        if (action == "add") {
            f.w->list->Command1_Click();
        } else if (action == "insert") {
            f.addSupplier("GYS009", "新供应商");
        } else {
            f.w->list->Text2->setText(QStringLiteral("华东"));
            f.w->list->Command3_Click();
        }
        QCOMPARE(f.services()->list().count(), listed);
        f.services()->Command8_Click();
        QCOMPARE(f.storedServices("GYS001").first().section('|', 2, 2), listed ? dayText(0) : QStringLiteral("~"));
        QVERIFY(f.ui.messages.isEmpty());
        if (action != "insert")
            return;
        // The new supplier's first service.
        f.services()->Command10_Click();
        f.typeService(QStringLiteral("巡检"), QStringLiteral("2024-01-01"));
        f.services()->Command9_Click();
        QCOMPARE(f.storedServices("GYS009"), QStringList{"巡检|2024-01-01|~|~"});
        // Read from column 0 and cut to sections 0 to 4: row 1 is GYS009's first service.
        QCOMPARE(gridRows(f.serviceGrid(), 0).first().section('|', 0, 4),
                 QStringLiteral("1|GYS009|新供应商|巡检|2024-01-01"));
    }

    void serviceChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("ending");
        QTest::newRow("确定") << false;
        QTest::newRow("终止") << true;
    }
    // The other user changes the loaded service's remark. 确定 and 终止 are both refused as stale, no
    // end date is set, and the boxes and grid show the other user's remark.
    void serviceChangedMeanwhile()
    {
        QFETCH(bool, ending);
        Fixture f;
        f.click("GYS001");
        f.clickService(1);
        OtherUser(f.env.databaseFile())
            .exec("UPDATE 供方服务内容信息 SET 备注 = ? WHERE 服务内容 = ?", {"他人", "瓷砖供应"});
        f.services()->Text24->setText(QStringLiteral("我的"));
        ending ? f.services()->Command8_Click() : f.services()->Command9_Click();
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.storedServices("GYS001").first(), QStringLiteral("瓷砖供应|2020-01-01|~|他人"));
        QCOMPARE(f.services()->Text27->toPlainText(), QStringLiteral("他人"));
        QCOMPARE(f.serviceGrid()->textMatrix(1, Services::ColRemark), QStringLiteral("他人"));
    }

    // ---- Departments.

    // A tick or untick goes down the whole subtree; superiors keep theirs.
    void tickCascades()
    {
        // Tree used here: 1 has 11 (with 1101 and 1102) and 12, and 2 has 21 (with 2101) and 22.
        // Unticking 11 leaves 1 ticked. Unticking 1 also clears 12 but leaves the 21 subtree.
        Fixture f;
        f.click("GYS004");
        f.tick("1");
        QCOMPARE(f.ticked(), (QStringList{"1", "11", "1101", "1102", "12"}));
        f.tick("11", false);
        QCOMPARE(f.ticked(), (QStringList{"1", "12"}));
        f.tick("21");
        QCOMPARE(f.ticked(), (QStringList{"1", "12", "21", "2101"}));
        f.tick("1", false);
        QCOMPARE(f.ticked(), (QStringList{"21", "2101"}));
    }

    // 确定 stores exactly the ticked departments, once each, in tree order.
    void departmentsStored_data()
    {
        // Columns: the supplier, the ticks applied in order, and the links stored afterwards.
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<QStringList>("ticks"); // "-" before a code: untick
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("a sub-department alone") << "GYS004" << QStringList{"2101"} << QStringList{"2101"};
        // Ticked as 22 and then 1101, but stored in tree order.
        QTest::newRow("tree order") << "GYS004" << QStringList{"22", "1101"} << QStringList{"1101", "22"};
        // GYS001 loads with 21 and 22 ticked.
        QTest::newRow("as loaded") << "GYS001" << QStringList{} << QStringList{"21", "22"};
        // Ticking 2 after unticking 22 ticks 22 again with the rest of the subtree, and 2 itself
        // is stored too.
        QTest::newRow("a subtree and more") << "GYS001" << QStringList{"-22", "2"}
                                            << QStringList{"2", "21", "2101", "22"};
        // Ticking and then unticking 2 clears the loaded 21 and 22 as well, so no links remain.
        QTest::newRow("nothing ticked") << "GYS001" << QStringList{"2", "-2"} << QStringList{};
        // Only 12 is stored for GYS003: nothing it had linked outside the tree is kept.
        QTest::newRow("a department not in the tree goes") << "GYS003" << QStringList{"12"} << QStringList{"12"};
    }
    void departmentsStored()
    {
        QFETCH(QString, supplier);
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, stored);
        Fixture f;
        // GYS003 is reached only after showEnded(true).
        if (supplier == "GYS003")
            f.showEnded(true);
        f.click(supplier);
        for (const QString& t : ticks)
            t.startsWith('-') ? f.tick(t.mid(1), false) : f.tick(t);
        // The tree after the two saves matches what was stored.
        f.departments()->Command12_Click();
        QCOMPARE(f.storedLinks(supplier), stored);
        // A second 确定 stores the same rows once.
        f.departments()->Command12_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.storedLinks(supplier), stored);
        QCOMPARE(f.ticked(), stored);
    }

    // A failure after the delete leaves the links as they were.
    void failedSaveKeepsTheLinks()
    {
        // A trigger aborts inserts into 供方对应部门. The raised text is shown as the message, and
        // GYS001 keeps the 21 and 22 links it had before the attempted rewrite. After DROP
        // TRIGGER, 确定 stores the ticked 1 subtree with 21 and 22 in tree order.
        Fixture f;
        f.click("GYS001");
        f.exec("CREATE TRIGGER refuse BEFORE INSERT ON 供方对应部门 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        f.tick("1");
        f.departments()->Command12_Click();
        QCOMPARE(f.ui.texts(), QStringList{"disk full"});
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.storedLinks("GYS001"), (QStringList{"21", "22"}));
        // The tab stays usable.
        f.exec("DROP TRIGGER refuse");
        f.departments()->Command12_Click();
        QCOMPARE(f.storedLinks("GYS001"), (QStringList{"1", "11", "1101", "1102", "12", "21", "22"}));
    }

    // The other user adds link 12 after the tree was read, so unticking 21 and saving is refused
    // as stale. The stored links keep 12 last by ID. The tree is read again in tree order, with 21
    // ticked once more.
    void linksChangedMeanwhile()
    {
        Fixture f;
        f.click("GYS001");
        OtherUser(f.env.databaseFile())
            .exec("INSERT INTO 供方对应部门 (供应商编号, 职能部门编号) VALUES (?, ?)", {"GYS001", "12"});
        f.tick("21", false);
        f.departments()->Command12_Click();
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(f.storedLinks("GYS001"), (QStringList{"21", "22", "12"}));
        QCOMPARE(f.ticked(), (QStringList{"12", "21", "22"}));
    }

    // ---- All three tabs.

    // With no supplier shown, 确定 does nothing.
    void noSupplierWritesNothing()
    {
        // No supplier is loaded: 确定 on all three tabs, including a service typed after 新增, shows
        // no message and makes no write.
        Fixture f;
        f.profile()->Text8->setText(QStringLiteral("甲"));
        f.typeService(QStringLiteral("巡检"), QStringLiteral("2009-01-01"));
        f.tick("2");
        const quint64 writes = db::writeTally();
        f.profile()->Command5_Click();
        f.services()->Command10_Click();
        f.typeService(QStringLiteral("巡检"), QStringLiteral("2009-01-01"));
        f.services()->Command9_Click();
        f.departments()->Command12_Click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(db::writeTally(), writes);
    }

    // Nothing is written under a supplier another user deleted meanwhile.
    void supplierGoneMeanwhile_data()
    {
        // Column: which tab's save is tried, 1 profile, 2 services, 3 departments.
        QTest::addColumn<int>("tab");
        QTest::newRow("profile") << 1;
        QTest::newRow("service") << 2;
        QTest::newRow("departments") << 3;
    }
    // The other user deletes GYS004 after it was loaded. Each tab's save shows the stale message,
    // makes no write, and leaves no profile, service or link under GYS004.
    void supplierGoneMeanwhile()
    {
        QFETCH(int, tab);
        Fixture f;
        f.click("GYS004");
        OtherUser(f.env.databaseFile()).exec("DELETE FROM 供方信息 WHERE 供应商编号 = ?", {"GYS004"});
        const quint64 writes = db::writeTally();
        if (tab == 1) {
            f.profile()->Command5_Click();
        } else if (tab == 2) {
            f.services()->Command10_Click();
            f.typeService(QStringLiteral("巡检"), QStringLiteral("2009-01-01"));
            f.services()->Command9_Click();
        } else {
            f.tick("2");
            f.departments()->Command12_Click();
        }
        QCOMPARE(f.ui.texts(), QStringList{kStale});
        QCOMPARE(db::writeTally(), writes);
        QCOMPARE(f.count("SELECT ID FROM 供方单位基本信息 WHERE 供应商编号 = ?", {"GYS004"}), 0);
        QCOMPARE(f.storedServices("GYS004"), QStringList{});
        QCOMPARE(f.storedLinks("GYS004"), QStringList{});
    }

    // The window is resized to its size hint, then shots are taken of tab 2 with the first service
    // loaded and of tab 3 with 11 ticked.
    void screenshot()
    {
        Fixture f;
        f.click("GYS001");
        f.clickService(1);
        f.w->resize(f.w->sizeHint());
        f.w->SSTab1->setCurrentIndex(2);
        testing::screenshot(f.w.get(), "supplier_services");
        f.tick("11");
        f.w->SSTab1->setCurrentIndex(3);
        testing::screenshot(f.w.get(), "supplier_departments");
    }
};

QTEST_MAIN(TestSupplierTabs)
#include "tst_supplier_tabs.moc"
