/*
 * Drives the parking identifier window through its slots and widgets against a seeded database. It
 * covers the department tree and its marked node, office boxes and the default payee, and saving,
 * updating and deleting the 接口标识 row with its two authorisation histories. It also covers the
 * goods and subject picker panels, Enter navigation, and the terminal table panel with its xlsx
 * export. Fixture builds the window on the parking seed as operator 0012, pins the stamp clock and
 * resets it in its destructor. Results are read back from widgets, from the tree's rendered
 * picture, from the messages ui records, and from the table.
 */
#include "db/db_error.h"
#include "db/sql.h"
#include "invoicing/parking_identifier_window.h"
#include "platform/keyed_tree.h"
#include "shell/stamp_rules.h"
#include "support/charge_data.h"
#include "support/office_data.h"
#include "support/organisation_data.h"
#include "support/screenshot.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"
#include "support/xlsx_probe.h"
#include "platform/flex_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using W = invoicing::frm开票部门对应停车场标识设置;

namespace {

// This is the pinned clock value. kStamp is the stamp it yields, with the seconds dropped.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 5, 30));
const QString kStamp = QStringLiteral("|0012&2024-03-05 14:05| ");
// The title that information and question boxes carry, apart from the delete confirmation.
const QString kTitle = QStringLiteral("系统提示");

// Under 1 总部: 21 (office 01 with bank, account and address; no
// identifier), 22 (office 02, address only; identifier BJ-1 with 授权 Null,
// an unknown charge item and an empty tax subject), 23 (no office), 24
// (two offices, the later one wins).
void parking(TestEnv& env)
{
    for (const Department& d : {Department{"1", "总部"}, Department{"21", "翠湖管理处"},
                                Department{"22", "滨江管理处"}, Department{"23", "无管理处"},
                                Department{"24", "两管理处"}})
        addDepartment(env, d);
    for (const char* d : {"21", "22", "23", "24"})
        addSuperior(env, {d, "1"});
    // Office 01 has bank, account and address, so 21's payee default uses all three.
    addOffice(env, {.code = "01", .name = "翠湖花园", .department = "21", .bank = "工商银行", .account = "4000",
                    .address = "翠湖路1号"});
    addOffice(env, {.code = "02", .name = "滨江大厦", .department = "22", .address = "滨江大道88号"});
    // Two offices for 24. The later one, 06, is the one the window keeps.
    addOffice(env, {.code = "05", .name = "前者", .department = "24", .bank = "甲银行"});
    addOffice(env, {.code = "06", .name = "后者", .department = "24", .bank = "乙银行"});
    // 600102 is a child of 6001, and 22210102 is a top subject.
    addSubjects(env, {{"6001", "主营业务收入"}, {"600102", "停车费收入", "6001"}, {"22210102", "销项税额"}});
    addChargeItem(env, {.code = "10", .name = "物业费", .chargeClass = "物业收费", .subject = "600102"});
    addChargeItem(env, {.code = "11", .name = "停车费", .chargeClass = "停车收费", .subject = "600102",
                        .taxSubject = "22210102"});
    // Item 12's subject 999 does not exist, so its subject boxes stay empty. Item 13 has neither a
    // subject nor tax settings.
    addChargeItem(env, {.code = "12", .name = "月卡", .chargeClass = "停车收费", .subject = "999"});
    addChargeItem(env, {.code = "13", .name = "临停", .chargeClass = "停车收费"});
    // Office 01 has settings for items 10, 11 and 12; item 12 has an empty goods code and rate
    // 6.5. Office 02 has item 11 only.
    env.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES "
             "('01', '10', '101', '物业服务', 6), ('01', '12', '', '月卡服务', 6.5), ('01', '11', '102', '停车服务', 9), "
             "('02', '11', '202', '停车费', 9)");
    // This is the one stored identifier, for department 22. Its charge item 77 exists nowhere and
    // its tax subject is empty. 授权 is Null, and the histories are "|A| " and "|C| ".
    env.exec("INSERT INTO 接口标识 (开票部门, 标识, 标识说明, 商品名称, 商品编号, 税率, 收费项目, 科目编号, 对应税收科目, "
             "收款方信息, 备注, 设置日期, 授权, 授权信息, 取消授权信息) VALUES ('22', 'BJ-1', '滨江停车场', '停车费', '202', "
             "'9', '77', '600102', '', '滨江大道88号', NULL, '2024/01/01 09:00:00', NULL, '|A| ', '|C| ')");
}

struct Fixture : WindowFixture<W> {
    // Tests that need other data pass their own seed, which may call parking first.
    explicit Fixture(const Seed& seed = parking) : WindowFixture(seed, Operator("0012"))
    {
        // Pinning the clock makes every saved stamp equal kStamp. The destructor restores the
        // default clock.
        shell::setStampClock([] { return kNow; });
        w->resize(800, 530);
    }
    ~Fixture() override { shell::setStampClock({}); }

    // Tree keys are department codes with a "$" prefix.
    QTreeWidgetItem* node(const QString& code) const { return w->TreeView1->node("$" + code); }
    void click(const QString& code) { clickNode(w->TreeView1, node(code)); }
    // Reads the background role of the items rather than the picture, returning marked keys in
    // tree order.
    QStringList teal() const
    {
        QStringList out;
        for (QTreeWidgetItem* n : w->TreeView1->nodesInOrder())
            if (n->background(0).color() == W::shownNodeColour())
                out << platform::KeyedTree::key(n);
        return out;
    }
    // Each row not showing the tree's background, as "key colour" read from
    // the end of the row in the tree's picture: "teal" (the shown node's
    // mark), "selected" (another colour on the selected row), or the colour.
    QStringList seenRows() const
    {
        // Pending paints run before the grab, so the picture shows the current state.
        QCoreApplication::processEvents();
        const QImage picture = w->TreeView1->viewport()->grab().toImage();
        const QColor base = w->TreeView1->palette().color(QPalette::Base);
        QStringList out;
        for (QTreeWidgetItem* n : w->TreeView1->nodesInOrder()) {
            const QRect row = w->TreeView1->visualItemRect(n);
            // The colour is sampled at the row's vertical centre, two pixels in from its right
            // edge.
            const QColor c = picture.pixelColor(row.right() - 2, row.center().y());
            // Rows in the base colour are left out. The mark colour is named before selection or
            // current state are checked.
            if (c != base)
                out << platform::KeyedTree::key(n) + ' '
                           + (c == W::shownNodeColour() ? QStringLiteral("teal")
                              : n->isSelected()         ? QStringLiteral("selected")
                              : n == w->TreeView1->currentItem() ? QStringLiteral("current")
                                                        : c.name());
        }
        return out;
    }
    QStringList officeBoxes() const
    {
        return {w->Text2_0_->text(), w->Text2_1_->text(), w->Text2_2_->text(), w->Text2_3_->text()};
    }
    QVariant stored(const QString& column, const QString& code = "BJ-1")
    {
        // The whole row, the column taken by name: no SQL is made of text.
        const QList<QSqlRecord> rows = db::rows(QStringLiteral("SELECT * FROM 接口标识 WHERE 标识 = ?"), {code});
        // A missing row reads as a null QVariant.
        return rows.isEmpty() ? QVariant() : rows.first().value(column);
    }
    // The column as SQL writes it ('' and NULL told apart).
    QString quoted(const QString& column, const QString& code = "BJ-1")
    {
        // The column name goes into the statement text, while the identifier is bound.
        return value(QStringLiteral("SELECT quote(%1) FROM 接口标识 WHERE 标识 = ?").arg(column), {code}).toString();
    }
    // A new identifier typed for the department shown, its goods picked.
    void typeNew(const QString& code, const QString& description = "临停", const QString& item = "11")
    {
        // The department must already be shown, since the new row takes its department from the
        // display.
        w->Text1_0_->setText(code);
        w->Text1_1_->setText(description);
        pickGoods(item);
    }
    void pickGoods(const QString& item)
    {
        // Opens the goods panel, types the entry and confirms it. This fills goods, rate and
        // subject boxes as a list pick does.
        w->Command7_Click();
        w->Text3->setText(item);
        w->Command14_Click();
    }
};

// Terminal rows as "name|paper|electronic|org code|bank|address"; "~" is Null.
void addTerminals(DataFixture& f, const QStringList& rows)
{
    for (const QString& row : rows) {
        QVariantList values;
        // Values follow the column order of the insert. "~" becomes a null QVariant, so the column
        // is stored as Null.
        for (const QString& v : row.split('|'))
            values << (v == "~" ? QVariant() : QVariant(v));
        f.exec("INSERT INTO 开票部门对应开票终端设置 (部门名称, 开票终端代码, 电票终端代码, 百望云机构代码, 开户银行及账号, "
               "营业地址及电话) VALUES (?, ?, ?, ?, ?, ?)",
               values);
    }
}

} // namespace

class TestParkingIdentifierWindow : public QObject {
    Q_OBJECT
private slots:
    void opens();
    void failingTreeShowsOneBox();
    void departmentClick_data();
    void departmentClick();
    void markedNodeColours_data();
    void markedNodeColours();
    void storedIdentifierShown();
    void comboSwitchesHistory();
    void saveChecks_data();
    void saveChecks();
    void savesNewIdentifier();
    void emptyCodesStoredEmpty_data();
    void emptyCodesStoredEmpty();
    void duplicateOverAllDepartments();
    void departmentGivenOneMeanwhile();
    void savesTwiceAndSwitches();
    void updateByIdKeepsStoredKey();
    void textStoredPastItsColumn_data();
    void textStoredPastItsColumn();
    void keyboardChoosesAsAClick();
    void deleteAsksAndRemoves();
    void deleteDisabledWithoutIdentifier();
    void deleteOfRowGoneMeanwhile();
    void goodsPanel();
    void departmentClickEndsGoodsWait_data();
    void departmentClickEndsGoodsWait();
    void goodsConfirm_data();
    void goodsConfirm();
    void goodsPickedByCode();
    void subjectPanel();
    void enterMovesOn();
    void terminalTable_data();
    void terminalTable();
    void terminalPanelLayout();
    void terminalExport();
    void terminalExportCancelAndFailure();
};

void TestParkingIdentifierWindow::opens()
{
    Fixture f;
    // Department 1 is the only top node, and its children follow code order.
    QCOMPARE(treeOutline(f.w->TreeView1, NodeLabel::Key), (QStringList{"$1", "-$21", "-$22", "-$23", "-$24"}));
    QVERIFY(f.node("1")->isExpanded());
    // Before any click, the edit frame and the save, delete and terminal buttons are all disabled.
    QVERIFY(!f.w->Frame1->isEnabled());
    QVERIFY(!f.w->Command1->isEnabled());
    QVERIFY(!f.w->Command3->isEnabled());
    QVERIFY(!f.w->Command4->isEnabled());
    QCOMPARE(itemTexts(f.w->Combo1), (QStringList{"授权", "未授权"}));
    // The combo starts on its first entry, the authorised one.
    QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("授权"));
    QVERIFY(f.ui.messages.isEmpty());
    testing::screenshot(f.w.get(), "parking_identifier_window");
}

void TestParkingIdentifierWindow::failingTreeShowsOneBox()
{
    // Dropping the superior table makes the tree load throw. The window shows one information box
    // with code and description and leaves the tree empty.
    Fixture f([](TestEnv& env) { env.exec("DROP TABLE 上级部门new"); });
    QCOMPARE(f.w->TreeView1->nodeCount(), 0);
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.messages.first().text.startsWith(QStringLiteral("错误代码：")));
    QVERIFY(f.ui.messages.first().text.contains(QStringLiteral(" 错误描述：")));
    QCOMPARE(f.ui.messages.first().title, kTitle);
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
}

void TestParkingIdentifierWindow::departmentClick_data()
{
    QTest::addColumn<QString>("before"); // a department clicked first
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("office");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("teal");

    // Office 01 gives the full payee, "bank account" then the address.
    QTest::newRow("office with bank, account and address")
        << "" << "21" << QStringList{"21", "翠湖管理处", "01", "翠湖花园"} << "工商银行 4000翠湖路1号" << ""
        << QStringList{"$21"};
    // 24's office 06 has only a bank, so the payee is the bank alone.
    QTest::newRow("two offices: the last read wins")
        << "" << "24" << QStringList{"24", "两管理处", "06", "后者"} << "乙银行" << "" << QStringList{"$24"};
    // 23 has no office, so a message appears and the mark stays on 21, clicked before.
    QTest::newRow("no office: tree colours unchanged")
        << "21" << "23" << QStringList{"23", "无管理处", "", ""} << ""
        << "开票部门【无管理处】没有设置对应的管理处！" << QStringList{"$21"};
    // Clicking 22 fills the identifier boxes, and clicking 21 afterwards clears all of them except
    // the payee.
    QTest::newRow("after an identifier: boxes empty but the payee")
        << "22" << "21" << QStringList{"21", "翠湖管理处", "01", "翠湖花园"} << "工商银行 4000翠湖路1号" << ""
        << QStringList{"$21"};
}

void TestParkingIdentifierWindow::departmentClick()
{
    QFETCH(QString, before);
    QFETCH(QString, code);
    QFETCH(QStringList, office);
    QFETCH(QString, payee);
    QFETCH(QString, message);
    QFETCH(QStringList, teal);
    Fixture f;
    if (!before.isEmpty())
        f.click(before);
    // Messages from the earlier click are dropped, so lastText reflects only this click.
    f.ui.clear();
    f.click(code);
    QCOMPARE(f.officeBoxes(), office);
    QCOMPARE(f.w->Text1_7_->text(), payee);
    QCOMPARE(f.ui.lastText(), message);
    if (!message.isEmpty()) {
        QCOMPARE(f.ui.messages.last().title, kTitle);
        QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    }
    QCOMPARE(f.teal(), teal);
    // Editing is enabled only when the department has an office, which is exactly when no message
    // is shown.
    const bool hasOffice = message.isEmpty();
    QCOMPARE(f.w->Frame1->isEnabled(), hasOffice);
    QCOMPARE(f.w->Command1->isEnabled(), hasOffice);
    QVERIFY(!f.w->Command3->isEnabled());
    // Once any department has been clicked, the terminal button is enabled, with or without an
    // office.
    QVERIFY(f.w->Command4->isEnabled());
    // Every identifier box except the payee is empty and unlocked, and no identifier is held as
    // shown.
    for (QLineEdit* box : f.w->identifierBoxes())
        if (box != f.w->Text1_7_)
            QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QVERIFY(f.w->Text1_9_->toPlainText().isEmpty());
    QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("授权"));
    QVERIFY(!f.w->Text1_0_->isReadOnly());
    QVERIFY(!f.w->shownIdentifier());
}

// The mark as the user sees it, read from the tree's picture: the clicked
// row shows the selection, a row marked and not selected the mark's colour,
// and every other row, the one marked before and those never clicked alike,
// the tree's own background. With the current row moved to the top and the
// selection cleared, the mark shows on the node shown.
void TestParkingIdentifierWindow::markedNodeColours_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("underneath"); // seen with the selection and current row moved away

    // Nothing chosen yet: no row is drawn as if it were.
    QTest::newRow("none yet") << QStringList{} << QStringList{} << QStringList{"$1 current"};
    // In underneath, "$1 current" is node 1 drawn as current but not selected after
    // setCurrentItem.
    QTest::newRow("first click") << QStringList{"21"} << QStringList{"$21 selected"}
                                 << QStringList{"$1 current", "$21 teal"};
    QTest::newRow("the mark moves") << QStringList{"21", "22"} << QStringList{"$22 selected"}
                                    << QStringList{"$1 current", "$22 teal"};
    QTest::newRow("and back") << QStringList{"21", "22", "21"} << QStringList{"$21 selected"}
                              << QStringList{"$1 current", "$21 teal"};
    QTest::newRow("the same node again") << QStringList{"24", "24"} << QStringList{"$24 selected"}
                                         << QStringList{"$1 current", "$24 teal"};
    // 23 has no office, so the mark stays on 21 while 23 shows as selected.
    QTest::newRow("no office: the mark stays") << QStringList{"22", "21", "23"}
                                               << QStringList{"$21 teal", "$23 selected"}
                                               << QStringList{"$1 current", "$21 teal"};
}

void TestParkingIdentifierWindow::markedNodeColours()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, underneath);
    Fixture f;
    // The window must be shown, or the viewport grab has nothing to read.
    f.w->show();
    for (const QString& code : clicks)
        f.click(code);
    QCOMPARE(f.seenRows(), seen);
    // Clear removes the selection while node 1 becomes current, so the mark underneath can be
    // seen.
    f.w->TreeView1->setCurrentItem(f.node("1"), 0, QItemSelectionModel::Clear);
    QCOMPARE(f.seenRows(), underneath);
}

void TestParkingIdentifierWindow::storedIdentifierShown()
{
    Fixture f;
    f.click("22");
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("BJ-1"));
    // A stored identifier locks its box, so a later save changes the row without changing its key.
    QVERIFY(f.w->Text1_0_->isReadOnly());
    QCOMPARE(f.w->Text1_1_->text(), QStringLiteral("滨江停车场"));
    // Text1_10_ holds the rate.
    QCOMPARE(f.w->Text1_10_->text(), QStringLiteral("9"));
    // An unknown charge item shows its code alone; so the save keeps it.
    QCOMPARE(f.w->Text1_4_->text(), QStringLiteral("77"));
    QCOMPARE(f.w->Text1_5_->text(), QStringLiteral("600102 停车费收入"));
    // The empty tax subject shows as empty text.
    QCOMPARE(f.w->Text1_6_->text(), QString());
    QCOMPARE(f.w->Text1_7_->text(), QStringLiteral("滨江大道88号"));
    // 授权 Null reads as not authorised.
    QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("未授权"));
    QCOMPARE(f.w->Text1_9_->toPlainText(), QStringLiteral("|C| "));
    QVERIFY(f.w->Command3->isEnabled());
    // Showing a stored identifier also marks its node.
    QCOMPARE(f.teal(), QStringList{"$22"});
    testing::screenshot(f.w.get(), "parking_identifier_shown");
}

void TestParkingIdentifierWindow::comboSwitchesHistory()
{
    Fixture f;
    f.click("22");
    // Entry 0 shows the authorised history ("|A| ") and entry 1 the other one ("|C| ").
    chooseEntry(f.w->Combo1, 0);
    QCOMPARE(f.w->Text1_9_->toPlainText(), QStringLiteral("|A| "));
    chooseEntry(f.w->Combo1, 1);
    QCOMPARE(f.w->Text1_9_->toPlainText(), QStringLiteral("|C| "));
    // Nothing happens while the identifier box is empty.
    f.click("21");
    chooseEntry(f.w->Combo1, 1);
    QVERIFY(f.w->Text1_9_->toPlainText().isEmpty());
}

void TestParkingIdentifierWindow::saveChecks_data()
{
    // In saveChecks, the third entry decides whether pickGoods("11") runs.
    QTest::addColumn<QStringList>("boxes"); // Text1(0), Text1(1), goods picked ("1") or not, Text1(7)
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // The checks trim, so blanks count as empty.
    QTest::newRow("identifier of blanks") << QStringList{"  ", "说明", "1", "付款"}
                                          << "停车场标识不能为空，必须输入！" << "Text1(0)";
    QTest::newRow("no description") << QStringList{"P1", " ", "1", "付款"} << "停车场标识说明必须输入！"
                                    << "Text1(1)";
    QTest::newRow("no goods") << QStringList{"P1", "说明", "", "付款"} << "税控商品名称不能为空！" << "Text1(2)";
    QTest::newRow("payee of blanks") << QStringList{"P1", "说明", "1", "   "} << "收款方信息不能为空！"
                                     << "Text1(7)";
    // The duplicate check trims and ignores case, so "bj-1  " hits 22's BJ-1. The message shows
    // the trimmed text.
    QTest::newRow("identifier held by another department")
        << QStringList{"bj-1  ", "说明", "1", "付款"} << "输入的停车场标识代码【bj-1】已经存在，请重新输入！"
        << "Text1(0)";
}

void TestParkingIdentifierWindow::saveChecks()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Fixture f;
    f.w->show();
    // The window must be exposed so the refused box can take focus.
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.click("21");
    f.w->Text1_0_->setText(boxes.at(0));
    f.w->Text1_1_->setText(boxes.at(1));
    if (boxes.at(2) == "1")
        f.pickGoods("11");
    f.w->Text1_7_->setText(boxes.at(3));
    f.ui.clear();
    f.w->Command1_Click();
    QCOMPARE(f.ui.lastText(), message);
    QCOMPARE(f.ui.messages.last().title, kTitle);
    QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    // The focus string is compared with the box's objectName. Each refusal moves focus to the box
    // it names.
    QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
    // A refusal writes nothing, so the seeded row is still the only one.
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 1);
}

void TestParkingIdentifierWindow::savesNewIdentifier()
{
    Fixture f;
    f.click("21");
    // This date is not what gets stored: 设置日期 comes from the pinned clock.
    f.w->DTPicker1->setDate(QDate(2020, 1, 1));
    f.typeNew("CH-9  ");
    f.w->Text1_8_->setText("   ");
    // Entry 1 means not authorised, so 授权 is 0 and the stamp goes to 取消授权信息.
    chooseEntry(f.w->Combo1, 1);
    f.ui.clear();
    f.w->Command1_Click();
    // No answer is queued, and the question still leads to a save.
    QCOMPARE(f.ui.texts(), (QStringList{"您如确定要保存停车场标识信息吗？", "部门【翠湖管理处】的停车场标识信息保存成功！"}));
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::Question);
    QCOMPARE(f.ui.messages.first().title, kTitle);
    // Stored as typed; the rate trimmed; a remark of blanks as Null.
    QCOMPARE(f.stored("标识", "CH-9"), QVariant("CH-9  "));
    QCOMPARE(f.stored("开票部门", "CH-9"), QVariant("21"));
    // The goods name and code come from office 01's tax settings for item 11, not from the charge
    // item's own name.
    QCOMPARE(f.stored("商品名称", "CH-9"), QVariant("停车服务"));
    QCOMPARE(f.stored("商品编号", "CH-9"), QVariant("102"));
    QCOMPARE(f.stored("税率", "CH-9"), QVariant("9"));
    QCOMPARE(f.stored("收费项目", "CH-9"), QVariant("11"));
    QCOMPARE(f.stored("科目编号", "CH-9"), QVariant("600102"));
    QCOMPARE(f.stored("对应税收科目", "CH-9"), QVariant("22210102"));
    QCOMPARE(f.stored("收款方信息", "CH-9"), QVariant("工商银行 4000翠湖路1号"));
    QVERIFY(f.stored("备注", "CH-9").isNull());
    QCOMPARE(f.stored("设置日期", "CH-9").toDateTime(), kNow);
    QCOMPARE(f.stored("授权", "CH-9").toInt(), 0);
    QVERIFY(f.stored("授权信息", "CH-9").isNull());
    QCOMPARE(f.stored("取消授权信息", "CH-9"), QVariant(kStamp));
    // The department shows again with its identifier.
    QVERIFY(f.w->Text1_0_->isReadOnly());
    QCOMPARE(f.w->Text1_9_->toPlainText(), kStamp);
    QVERIFY(f.w->Command3->isEnabled());
}

void TestParkingIdentifierWindow::emptyCodesStoredEmpty_data()
{
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("before"); // run before the department is shown
    QTest::addColumn<QString>("code");   // a new identifier typed; empty: the one shown saved
    QTest::addColumn<QString>("item");   // the goods picked for it
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QStringList>("stored"); // column=quote(column)
    // Whether stored as '' or Null, the three codes come back as '' after a save. The empty remark
    // stays Null.
    QTest::newRow("stored empty codes stay empty")
        << "22" << "UPDATE 接口标识 SET 收费项目 = '', 科目编号 = '', 对应税收科目 = ''" << "" << "" << ""
        << QStringList{"收费项目=''", "科目编号=''", "对应税收科目=''", "备注=NULL"};
    QTest::newRow("Null codes shown empty store empty text")
        << "22" << "UPDATE 接口标识 SET 收费项目 = NULL, 科目编号 = NULL, 对应税收科目 = NULL" << "" << "" << ""
        << QStringList{"收费项目=''", "科目编号=''", "对应税收科目=''", "备注=NULL"};
    // Item 12's subject is unknown and its goods code is empty, so both subject columns and 商品编号
    // store ''. A remark of blanks stores Null.
    QTest::newRow("new identifier: item without subjects nor goods code")
        << "21" << "" << "CH-3" << "12" << "  "
        << QStringList{"收费项目='12'", "科目编号=''", "对应税收科目=''", "商品编号=''", "备注=NULL"};
    // The remark is trimmed before it is stored.
    QTest::newRow("new identifier with a remark")
        << "21" << "" << "CH-4" << "11" << " 夜间 "
        << QStringList{"科目编号='600102'", "对应税收科目='22210102'", "备注='夜间'"};
}

void TestParkingIdentifierWindow::emptyCodesStoredEmpty()
{
    QFETCH(QString, department);
    QFETCH(QString, before);
    QFETCH(QString, code);
    QFETCH(QString, item);
    QFETCH(QString, remark);
    QFETCH(QStringList, stored);
    Fixture f;
    if (!before.isEmpty())
        f.exec(before);
    f.click(department);
    if (!code.isEmpty())
        f.typeNew(code, "说明", item);
    f.w->Text1_8_->setText(remark);
    f.ui.clear();
    f.w->Command1_Click();
    // Two messages are expected: the question and the success notice.
    QCOMPARE(f.ui.messages.size(), 2);
    QStringList now;
    for (const QString& expected : stored) {
        const QString column = expected.section('=', 0, 0);
        // When no new code is typed, the row checked is the seeded BJ-1.
        now << column + "=" + f.quoted(column, code.isEmpty() ? "BJ-1" : code);
    }
    QCOMPARE(now, stored);
}

void TestParkingIdentifierWindow::duplicateOverAllDepartments()
{
    Fixture f;
    f.click("21");
    f.typeNew("BJ-1");
    f.w->Command1_Click();
    // BJ-1 belongs to department 22, yet typing it for 21 is refused.
    QCOMPARE(f.ui.lastText(), QStringLiteral("输入的停车场标识代码【BJ-1】已经存在，请重新输入！"));
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 1);
    // After the refusal, the box stays editable so the user can type another identifier.
    QVERIFY(!f.w->Text1_0_->isReadOnly());
    // No is no write.
    f.w->Text1_0_->setText("CH-2");
    // Answering No to the question leaves the table untouched.
    f.ui.answers.enqueue(platform::Answer::No);
    f.w->Command1_Click();
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 1);
}

void TestParkingIdentifierWindow::departmentGivenOneMeanwhile()
{
    Fixture f;
    f.click("21");
    f.typeNew("CH-1");
    // Another user gives the department its identifier meanwhile.
    f.exec("INSERT INTO 接口标识 (开票部门, 标识, 标识说明, 商品名称, 收款方信息) "
           "VALUES ('21', 'CH-OTHER', '别人的', '停车服务', '付款')");
    f.ui.clear();
    // The save finds 21 already has an identifier, so it inserts nothing and shows the department
    // again.
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), (QStringList{"您如确定要保存停车场标识信息吗？", "该记录已被其他用户修改或删除，请刷新后重试。"}));
    QCOMPARE(f.count("SELECT * FROM 接口标识 WHERE 开票部门 = '21'"), 1);
    QCOMPARE(f.count("SELECT * FROM 接口标识 WHERE 标识 = 'CH-1'"), 0);
    // The department shown again, with the identifier it now has.
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("CH-OTHER"));
    QCOMPARE(f.w->Text1_1_->text(), QStringLiteral("别人的"));
    QVERIFY(f.w->Text1_0_->isReadOnly());
    QVERIFY(f.w->Command3->isEnabled());
}

void TestParkingIdentifierWindow::savesTwiceAndSwitches()
{
    Fixture f;
    f.click("22");
    chooseEntry(f.w->Combo1, 0);
    f.w->Command1_Click();
    // Each save appends one stamp to the history that matches the combo, even when nothing else
    // changed.
    f.w->Command1_Click();
    QCOMPARE(f.stored("授权").toInt(), 1);
    QCOMPARE(f.stored("授权信息"), QVariant("|A| " + kStamp + kStamp));
    QCOMPARE(f.stored("取消授权信息"), QVariant("|C| "));
    // Switching to not authorised sets 授权 to 0 and stamps only 取消授权信息.
    chooseEntry(f.w->Combo1, 1);
    f.w->Command1_Click();
    QCOMPARE(f.stored("授权").toInt(), 0);
    QCOMPARE(f.stored("授权信息"), QVariant("|A| " + kStamp + kStamp));
    QCOMPARE(f.stored("取消授权信息"), QVariant("|C| " + kStamp));
    chooseEntry(f.w->Combo1, 0);
    f.w->Command1_Click();
    QCOMPARE(f.stored("授权").toInt(), 1);
    QCOMPARE(f.stored("授权信息"), QVariant("|A| " + kStamp + kStamp + kStamp));
    // The unknown charge item and the empty tax subject are kept.
    QCOMPARE(f.stored("收费项目"), QVariant("77"));
    QCOMPARE(f.quoted("对应税收科目"), QStringLiteral("''"));
    QCOMPARE(f.stored("开票部门"), QVariant("22"));
}

void TestParkingIdentifierWindow::updateByIdKeepsStoredKey()
{
    Fixture f;
    // The stored key has trailing blanks.
    f.exec("UPDATE 接口标识 SET 标识 = 'BJ-1  '");
    f.click("22");
    f.w->Text1_1_->setText("改过");
    // The update finds the row despite the trailing blanks, changes the description and leaves the
    // stored key as it is.
    f.w->Command1_Click();
    QCOMPARE(f.value("SELECT 标识说明 FROM 接口标识"), QVariant("改过"));
    QCOMPARE(f.value("SELECT 标识 FROM 接口标识"), QVariant("BJ-1  "));
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 1);
}

// Another program stored a text past its column. The identifier is locked
// and a change never writes it: the change saves. The goods name is written
// by every change: the save refuses it, saying how to pick the goods again,
// and saves once they are picked.
void TestParkingIdentifierWindow::textStoredPastItsColumn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("refusal");
    // The identifier is 60 characters long and the goods name 150, past the 100 the refusal names.
    QTest::newRow("identifier") << "UPDATE 接口标识 SET 标识 = ?" << 60 << "";
    QTest::newRow("goods name") << "UPDATE 接口标识 SET 商品名称 = ?" << 150
                                << "税控商品名称不能超过100个字符！请点击税控商品名称旁的“…”，重新选择税控商品！";
}

void TestParkingIdentifierWindow::textStoredPastItsColumn()
{
    QFETCH(QString, stored);
    QFETCH(int, length);
    QFETCH(QString, refusal);
    Fixture f;
    // The text is length copies of one character.
    const QString text = QString(length, QChar(u'长'));
    f.exec(stored, {text});
    f.w->show();
    f.click("22");
    f.w->Text1_1_->setText("改过");
    // The button is clicked with the mouse, so the slot runs through the button's own connection.
    QTest::mouseClick(f.w->Command1, Qt::LeftButton);
    if (refusal.isEmpty()) {
        QCOMPARE(f.ui.lastText(), QStringLiteral("部门【滨江管理处】的停车场标识信息保存成功！"));
        QCOMPARE(f.value("SELECT 标识说明 FROM 接口标识"), QVariant("改过"));
        QCOMPARE(f.value("SELECT 标识 FROM 接口标识"), QVariant(text));
        return;
    }
    QCOMPARE(f.ui.lastText(), refusal);
    // Focus goes to the goods name box Text1_2_.
    QCOMPARE(f.w->focusWidget(), f.w->Text1_2_);
    // The refusal also keeps the changed description from being written.
    QCOMPARE(f.value("SELECT 标识说明 FROM 接口标识"), QVariant("滨江停车场"));
    f.pickGoods("11");
    QTest::mouseClick(f.w->Command1, Qt::LeftButton);
    QCOMPARE(f.ui.lastText(), QStringLiteral("部门【滨江管理处】的停车场标识信息保存成功！"));
    QCOMPARE(f.value("SELECT 商品名称 FROM 接口标识"), QVariant("停车费"));
    QCOMPARE(f.value("SELECT 标识说明 FROM 接口标识"), QVariant("改过"));
}

void TestParkingIdentifierWindow::keyboardChoosesAsAClick()
{
    Fixture f;
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.click("22");
    f.w->Text1_1_->setText("键盘之后");
    // Down moves from 22 to 23 and is handled as a click on 23. The description typed on 22 is
    // dropped unsaved.
    pressKey(f.w->TreeView1, Qt::Key_Down);
    // 23 is shown as a click shows it: no office, nothing to save.
    QCOMPARE(f.w->Text2_0_->text(), QStringLiteral("23"));
    QCOMPARE(f.ui.lastText(), QStringLiteral("开票部门【无管理处】没有设置对应的管理处！"));
    // 23 has no office, so the save writes nothing, and 22's row keeps its description.
    f.w->Command1_Click();
    QCOMPARE(f.stored("标识说明"), QVariant("滨江停车场"));
    // Up returns to 22, which is read from the table again.
    pressKey(f.w->TreeView1, Qt::Key_Up);
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("BJ-1"));
    QCOMPARE(f.teal(), QStringList{"$22"});
}

void TestParkingIdentifierWindow::deleteAsksAndRemoves()
{
    Fixture f;
    f.click("22");
    // Answering No leaves the row in place.
    f.ui.answers.enqueue(platform::Answer::No);
    f.w->Command3_Click();
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 1);
    f.ui.clear();
    f.w->Command3_Click();
    QCOMPARE(f.ui.texts(), (QStringList{"您确定要删除部门【滨江管理处】\n对应的停车场标识【BJ-1】的信息？",
                                       "部门【滨江管理处】\n对应的停车场标识【BJ-1】的信息已被删除！"}));
    QCOMPARE(f.ui.messages.at(0).icon, platform::Icon::Question);
    // The delete question uses its own title rather than kTitle.
    QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统设置"));
    // The notice after the delete has no icon and only an OK button.
    QCOMPARE(f.ui.messages.at(1).icon, platform::Icon::None);
    QCOMPARE(f.ui.messages.at(1).buttons, platform::Buttons::Ok);
    QCOMPARE(f.count("SELECT * FROM 接口标识"), 0);
    // Shown again without identifier.
    QVERIFY(f.w->Text1_0_->text().isEmpty());
    QVERIFY(!f.w->Text1_0_->isReadOnly());
    // After the delete, the payee returns to the default from office 02's address.
    QCOMPARE(f.w->Text1_7_->text(), QStringLiteral("滨江大道88号"));
    QVERIFY(!f.w->Command3->isEnabled());
}

void TestParkingIdentifierWindow::deleteDisabledWithoutIdentifier()
{
    Fixture f;
    f.click("21");
    QVERIFY(!f.w->Command3->isEnabled());
    f.typeNew("X1");
    // A typed but unsaved identifier does not enable delete, though save is enabled.
    QVERIFY(!f.w->Command3->isEnabled());
    QVERIFY(f.w->Command1->isEnabled());
    f.w->Command3_Click();
    // Calling the slot while delete is disabled shows nothing.
    QCOMPARE(f.ui.messages.size(), 0);
}

void TestParkingIdentifierWindow::deleteOfRowGoneMeanwhile()
{
    Fixture f;
    f.click("22");
    // The row is removed behind the window's back.
    f.exec("DELETE FROM 接口标识");
    f.ui.clear();
    f.w->Command3_Click();
    // The question still comes first, then the notice that the row changed.
    QCOMPARE(f.ui.texts().size(), 2);
    QCOMPARE(f.ui.texts().at(1), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    // Read again: the department without identifier.
    QVERIFY(!f.w->shownIdentifier());
    QVERIFY(!f.w->Text1_0_->isReadOnly());
}

void TestParkingIdentifierWindow::goodsPanel()
{
    Fixture f;
    // With no department shown, the panel does not open; a message appears instead.
    f.w->Command7_Click();
    QCOMPARE(f.ui.lastText(), QStringLiteral("所选部门没有设置对应的管理处！"));
    QVERIFY(!f.w->Picture3->isVisible());
    f.click("21");
    f.w->show();
    f.w->Command7_Click();
    QVERIFY(f.w->Picture3->isVisible());
    // Only parking items, shortest code first; an empty goods code shows 【】.
    QCOMPARE(itemTexts(f.w->List1), (QStringList{"11 停车服务【102】", "12 月卡服务【】"}));
    testing::screenshot(f.w.get(), "parking_identifier_goods");
    // While the panel is open, save and delete are disabled.
    QVERIFY(!f.w->Command1->isEnabled());
    QVERIFY(!f.w->Command3->isEnabled());
    // The button again hides the panel; 保存 waits for a close of the panel's own.
    f.w->Command7_Click();
    QVERIFY(!f.w->Picture3->isVisible());
    QVERIFY(!f.w->Command1->isEnabled());
    f.w->Command7_Click();
    // Command13 closes the panel, which re-enables saving.
    f.w->Command13_Click();
    QVERIFY(f.w->Command1->isEnabled());
    // Pre-selection by containment of the current choice.
    f.pickGoods("12");
    f.w->Command7_Click();
    QCOMPARE(f.w->Text3->text(), QStringLiteral("12 月卡服务【】"));
    // The current choice "12 月卡服务【】" selects row 1 of the list.
    QCOMPARE(f.w->List1->currentIndex().row(), 1);
    // The close image ends the wait the same way Command13 does.
    f.w->Image1_Click();
    QVERIFY(!f.w->Picture3->isVisible());
    QVERIFY(f.w->Command1->isEnabled());
}

void TestParkingIdentifierWindow::departmentClickEndsGoodsWait_data()
{
    QTest::addColumn<int>("presses"); // of the goods button before the click
    QTest::addColumn<QString>("department");
    QTest::addColumn<bool>("enabled"); // 保存 and 删除 after it
    QTest::addColumn<bool>("panel");
    // With the panel hidden by its button, a department click restores save and delete, whichever
    // department it is.
    QTest::newRow("panel shown and hidden by its button, another department") << 2 << "22" << true << false;
    QTest::newRow("panel shown and hidden by its button, the same department") << 2 << "21" << true << false;
    // With the panel still open, the click leaves save and delete disabled and the panel shown.
    QTest::newRow("panel still open") << 1 << "22" << false << true;
}

void TestParkingIdentifierWindow::departmentClickEndsGoodsWait()
{
    QFETCH(int, presses);
    QFETCH(QString, department);
    QFETCH(bool, enabled);
    QFETCH(bool, panel);
    Fixture f;
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    // 22 holds an identifier, so 删除 is enabled with 保存; 21 gets one to have it too.
    f.click("21");
    // The save makes 21 hold an identifier, like 22, so delete is enabled after the later click
    // either way.
    f.typeNew("CH-1");
    f.w->Command1_Click();
    for (int i = 0; i < presses; ++i)
        f.w->Command7_Click();
    // After one or two presses of the goods button, save is still disabled.
    QVERIFY(!f.w->Command1->isEnabled());
    f.click(department);
    QCOMPARE(f.w->Command1->isEnabled(), enabled);
    QCOMPARE(f.w->Command3->isEnabled(), enabled);
    QCOMPARE(f.w->Picture3->isVisible(), panel);
    if (panel) {
        f.w->Command13_Click();
        QVERIFY(f.w->Command1->isEnabled());
        QVERIFY(f.w->Command3->isEnabled());
    }
}

void TestParkingIdentifierWindow::goodsConfirm_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("boxes"); // Text1(2), (3), (10), (4), (5), (6); empty: nothing changed
    QTest::addColumn<QString>("message");
    // These values are office 01's. goodsConfirm swaps in office 02's goods name and code when 22
    // is shown.
    QTest::newRow("list entry") << "11 停车服务【102】"
                                << QStringList{"停车服务", "102", "9", "11 停车费", "600102 停车费收入", "22210102 销项税额"}
                                << "";
    // A bare code is found the same way a full list entry is.
    QTest::newRow("typed bare code") << "11"
                                     << QStringList{"停车服务", "102", "9", "11 停车费", "600102 停车费收入", "22210102 销项税额"}
                                     << "";
    // Item 12 under office 01 has an empty goods code and rate 6.5. Subject 999 does not exist, so
    // both subject boxes stay empty.
    QTest::newRow("subjects not found leave the boxes empty")
        << "12 月卡服务【】" << QStringList{"月卡服务", "", "6.5", "12 月卡", "", ""} << "";
    // 13 has no tax settings, so a message appears, the panel stays open and save stays disabled.
    QTest::newRow("item without settings") << "13 临停" << QStringList{} << "所选开票部门的税控收费项目没有设置！";
    QTest::newRow("nothing chosen") << "" << QStringList{} << "所选开票部门的税控收费项目没有设置！";
}

void TestParkingIdentifierWindow::goodsConfirm()
{
    QFETCH(QString, choice);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    Fixture f;
    f.click("22");
    f.w->show();
    f.w->Command7_Click();
    f.w->Text3->setText(choice);
    f.ui.clear();
    f.w->Command14_Click();
    // The office of 22 (02) has item 11 only; 21's office is asked for the rest.
    if (choice.startsWith("12") || choice.startsWith("13") || choice.isEmpty()) {
        f.w->Command13_Click();
        f.click("21");
        f.w->Command7_Click();
        f.w->Text3->setText(choice);
        f.ui.clear();
        f.w->Command14_Click();
    }
    QCOMPARE(f.ui.lastText(), message);
    const QStringList shown{f.w->Text1_2_->text(), f.w->Text1_3_->text(), f.w->Text1_10_->text(),
                            f.w->Text1_4_->text(), f.w->Text1_5_->text(), f.w->Text1_6_->text()};
    if (boxes.isEmpty()) {
        QVERIFY(f.w->Picture3->isVisible());
        QVERIFY(!f.w->Command1->isEnabled());
        return;
    }
    // Item 11 under office 02 takes goods name and code from 02's settings.
    if (choice.startsWith("11") && f.w->Text2_2_->text() == "02")
        boxes[1] = "202", boxes[0] = "停车费";
    QCOMPARE(shown, boxes);
    QVERIFY(!f.w->Picture3->isVisible());
    QVERIFY(f.w->Command1->isEnabled());
}

// The entry clicked is confirmed by its charge item's code, whatever its text
// shows: a code with a blank in it (stored by another program) is found. A
// text typed over it stands for the code of its first word.
void TestParkingIdentifierWindow::goodsPickedByCode()
{
    Fixture f([](TestEnv& env) {
        parking(env);
        // Item 1 is the first word of "1 5" and has no settings for office 02. A pick read by
        // first word would therefore fail.
        addChargeItem(env, {.code = "1 5", .name = "夜间停车", .chargeClass = "停车收费", .subject = "600102"});
        addChargeItem(env, {.code = "1", .name = "白天停车", .chargeClass = "停车收费"});
        env.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('02', '1 5', '205', '夜间服务', 3)");
    });
    f.click("22");
    f.w->show();
    f.w->Command7_Click();
    // Shortest code first, so "11" comes before "1 5".
    QCOMPARE(itemTexts(f.w->List1), (QStringList{"11 停车费【202】", "1 5 夜间服务【205】"}));
    clickEntry(f.w->List1, 1);
    QCOMPARE(f.w->Text3->text(), QStringLiteral("1 5 夜间服务【205】"));
    f.ui.clear();
    f.w->Command14_Click();
    // No message appears, so the code with a blank was found.
    QCOMPARE(f.ui.texts(), QStringList{});
    QCOMPARE(f.w->Text1_4_->text(), QStringLiteral("1 5 夜间停车"));
    // codeOf returns the code held for the box, including its blank.
    QCOMPARE(W::codeOf(f.w->Text1_4_), QStringLiteral("1 5"));
    QCOMPARE(f.w->Text1_2_->text(), QStringLiteral("夜间服务"));
    // Reopened, the panel chooses the entry shown; a text typed over it is
    // read for its first word.
    f.w->Command7_Click();
    // Reopening selects the entry that matches the goods shown.
    QCOMPARE(f.w->List1->currentIndex().row(), 1);
    f.w->Text3->setText(QStringLiteral("11 停车费"));
    f.w->Command14_Click();
    // The typed "11 停车费" is read as code 11.
    QCOMPARE(f.w->Text1_4_->text(), QStringLiteral("11 停车费"));
}

void TestParkingIdentifierWindow::subjectPanel()
{
    Fixture f;
    f.click("22");
    f.w->show();
    QVERIFY(!f.w->Command9->isEnabled());
    QVERIFY(!f.w->Command10->isEnabled());
    // 600102 is nested under 6001, and 22210102 is a top node.
    QCOMPARE(treeOutline(f.w->TreeView2), (QStringList{"6001 主营业务收入", "-600102 停车费收入", "22210102 销项税额"}));
    // The current subject is found by its exact text.
    f.w->Command9_Click();
    QVERIFY(f.w->Picture5->isVisible());
    // Command9 opens the panel for Text1_5_, with the subject shown there already selected.
    QCOMPARE(f.w->TreeView2->selectedNode(), f.w->TreeView2->node("$600102"));
    QVERIFY(!f.w->Command1->isEnabled());
    // Command11 writes the subject clicked into the box the panel was opened for.
    f.w->TreeView2_NodeClick(f.w->TreeView2->node("$22210102"));
    f.w->Command11_Click();
    QCOMPARE(f.w->Text1_5_->text(), QStringLiteral("22210102 销项税额"));
    QVERIFY(f.w->Command1->isEnabled());
    // Command10 opens the same panel for the tax subject box Text1_6_.
    f.w->Command10_Click();
    f.w->TreeView2_NodeClick(f.w->TreeView2->node("$600102"));
    f.w->Command11_Click();
    QCOMPARE(f.w->Text1_6_->text(), QStringLiteral("600102 停车费收入"));
    f.w->Command1_Click();
    // The swapped subjects are saved as picked.
    QCOMPARE(f.stored("科目编号"), QVariant("22210102"));
    QCOMPARE(f.stored("对应税收科目"), QVariant("600102"));
    // Goods 确定 overwrites the subjects picked.
    f.w->Command7_Click();
    f.w->Text3->setText("11");
    f.w->Command14_Click();
    QCOMPARE(f.w->Text1_5_->text(), QStringLiteral("600102 停车费收入"));
    QCOMPARE(f.w->Text1_6_->text(), QStringLiteral("22210102 销项税额"));
    // 取消 and the close image write nothing.
    f.w->Command9_Click();
    f.w->TreeView2_NodeClick(f.w->TreeView2->node("$6001"));
    // The close image leaves Text1_5_ as it was, although 6001 was clicked.
    f.w->Image5_Click();
    QCOMPARE(f.w->Text1_5_->text(), QStringLiteral("600102 停车费收入"));
    QVERIFY(!f.w->Picture5->isVisible());
}

void TestParkingIdentifierWindow::enterMovesOn()
{
    Fixture f;
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    f.click("21");
    f.w->Text1_0_->setFocus();
    // Each Return moves focus one box along this chain.
    const QList<QWidget*> chain{f.w->Text1_1_, f.w->Text1_2_, f.w->Text1_3_, f.w->Text1_4_, f.w->Text1_5_};
    for (QWidget* next : chain) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    QTest::keyClick(f.w->Text1_5_, Qt::Key_Return);
    // On the last box, Return leaves focus where it is.
    QCOMPARE(QApplication::focusWidget(), f.w->Text1_5_);
}

void TestParkingIdentifierWindow::terminalTable_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("shown"); // columns 0 to 7
    // Rows are ordered by name and numbered from 1 in column 0. Column 5, the org name, stays
    // empty.
    QTest::newRow("by name, numbered")
        << QStringList{"乙部|P2|E2|O2|B2|A2", "甲部|P1|E1|O1|B1|A1"}
        << QStringList{"1|乙部|P2|E2|O2||B2|A2", "2|甲部|P1|E1|O1||B1|A1"};
    // Null fields show as empty text.
    QTest::newRow("a Null terminal code shows empty") << QStringList{"甲部|~|E1|~|~|~"}
                                                      << QStringList{"1|甲部||E1||||"};
    // CR LF pairs are removed from bank and address, while a lone LF or CR stays.
    QTest::newRow("CR LF pairs removed, lone breaks stay")
        << QStringList{"甲部|P1|E1|O1|工行\r\n4000|路1号\n电话\r"}
        << QStringList{"1|甲部|P1|E1|O1||工行4000|路1号\n电话\r"};
    QTest::newRow("empty table") << QStringList{} << QStringList{};
}

void TestParkingIdentifierWindow::terminalTable()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shown);
    Fixture f;
    addTerminals(f, rows);
    // The terminal button stays disabled until a department has been clicked.
    QVERIFY(!f.w->Command4->isEnabled());
    f.click("21");
    QVERIFY(f.w->Command4->isEnabled());
    f.w->Command4_Click();
    QVERIFY(f.w->Picture1->isVisibleTo(f.w.get()));
    QStringList data;
    // Row 0 holds the headers.
    for (int r = 1; r < f.w->MSFlexGrid1->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << f.w->MSFlexGrid1->textMatrix(r, c);
        // The org name column is not seeded.
        data << cells.join('|');
    }
    QCOMPARE(data, shown);
    // Shown again: the same rows, not twice.
    f.w->Command6_Click();
    QVERIFY(!f.w->Picture1->isVisibleTo(f.w.get()));
    f.w->Command4_Click();
    // Reopening reloads the rows rather than appending them again.
    QCOMPARE(f.w->MSFlexGrid1->rows(), shown.size() + 1);
    QCOMPARE(f.w->MSFlexGrid1->colAlignment(1), int(platform::AlignCenterCenter));
    // Column 8 is hidden by a zero width.
    QCOMPARE(f.w->MSFlexGrid1->colWidthTwips(8), 0);
}

void TestParkingIdentifierWindow::terminalPanelLayout()
{
    Fixture f;
    addTerminals(f, {"甲部|P1|E1|O1|一段很长很长很长很长很长很长很长很长的开户行及账号文字|A1"});
    f.click("21");
    f.w->Command4_Click();
    // The width of the bank column after loading a long text.
    const int wide = f.w->MSFlexGrid1->colWidthTwips(6);
    testing::screenshot(f.w.get(), "parking_terminal_panel");
    f.exec("UPDATE 开票部门对应开票终端设置 SET 开户银行及账号 = '短'");
    f.w->Command4_Click();
    // Reopening with short text keeps that width, so the column does not shrink to its contents.
    QCOMPARE(f.w->MSFlexGrid1->colWidthTwips(6), wide);
    // The panel keeps its strip at the bottom, the caption centred and 关闭 at the right.
    f.w->Picture1->resize(600, 400);
    // bottom() is height minus one, so the strip ends at the panel's last row of pixels.
    QCOMPARE(f.w->Picture2->geometry().bottom(), 399);
    QCOMPARE(f.w->Picture2->width(), 600);
    // The gap from 关闭 to the right edge equals Command5's left offset.
    QCOMPARE(600 - f.w->Command6->geometry().right() - 1, f.w->Command5->x());
    QCOMPARE(f.w->Label5->x(), (600 - f.w->Label5->width()) / 2);
    // The grid ends where the strip begins.
    QCOMPARE(f.w->MSFlexGrid1->geometry().bottom() + 1, f.w->Picture2->y());
}

void TestParkingIdentifierWindow::terminalExport()
{
    Fixture f;
    addTerminals(f, {"甲部|0012|E1|91440300000000000001|工行|路1号"});
    f.click("21");
    f.w->Command4_Click();
    QTemporaryDir dir;
    // The chosen .xls name is written as .xlsx, replacing the file already there.
    const QString chosen = dir.filePath("report.xls");
    QFile old(dir.filePath("report.xlsx"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    f.ui.files.enqueue(chosen);
    f.ui.clear();
    // Command5 exports the grid to the file name queued on ui.
    f.w->Command5_Click();
    QCOMPARE(f.ui.texts(), QStringList{"开票终端代码表导出成功!"});
    QVERIFY(f.w->Picture2->isEnabled());
    XlsxProbe probe(dir.filePath("report.xlsx"));
    QVERIFY2(probe.ok(), qPrintable(probe.error()));
    const testing::ProbeSheet& s = probe.sheet("开票终端代码表");
    QCOMPARE(s.cells.value("A1").text, QStringLiteral("开票部门对应开票终端代码表"));
    QCOMPARE(s.cells.value("A3").text, QStringLiteral(" 公司：Veldmark"));
    QCOMPARE(s.merges, (QStringList{"A1:H1", "A3:C3"}));
    QCOMPARE(s.cells.value("B5").text, QStringLiteral("甲部"));
    QCOMPARE(s.cells.value("C5").text, QStringLiteral("0012"));
    // Codes are written as text, so leading zeros and long digit runs survive.
    QVERIFY(!s.cells.value("C5").isNumber);
    QCOMPARE(s.cells.value("E5").text, QStringLiteral("91440300000000000001"));
    QVERIFY(!s.cells.value("E5").isNumber);
    QCOMPARE(s.cells.value("A5").text, QStringLiteral("1"));
    // The hidden last column is not exported.
    QVERIFY(!s.cells.contains("I4"));
    // After the export, the grid's cursor is on row 1, column 7.
    QCOMPARE(f.w->MSFlexGrid1->row(), 1);
    QCOMPARE(f.w->MSFlexGrid1->col(), 7);
}

void TestParkingIdentifierWindow::terminalExportCancelAndFailure()
{
    Fixture f;
    f.click("21");
    // Only the header row: nothing, no message.
    f.w->Command4_Click();
    f.ui.clear();
    f.w->Command5_Click();
    QVERIFY(f.ui.messages.isEmpty());
    addTerminals(f, {"甲部|P1|E1|O1|工行|路1号"});
    f.w->Command4_Click();
    // An empty file name stands for a cancelled dialog.
    f.ui.files.enqueue(QString());
    f.w->Command5_Click();
    QCOMPARE(f.ui.texts(), QStringList{"您取消了导出操作！"});
    QCOMPARE(f.ui.messages.last().title, kTitle);
    QVERIFY(f.w->Picture2->isEnabled());
    // A folder that is not there: the writer's failure, the strip back.
    QTemporaryDir dir;
    f.ui.clear();
    // The writer fails on a folder that does not exist. One error box appears, and the strip is
    // enabled again.
    f.ui.files.enqueue(dir.filePath("missing/report.xls"));
    f.w->Command5_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("错误码: ")), qPrintable(f.ui.lastText()));
    QVERIFY(f.ui.lastText().contains(QStringLiteral(" 错误描述: ")));
    QCOMPARE(f.ui.messages.last().title, kTitle);
    QVERIFY(f.w->Picture2->isEnabled());
}

QTEST_MAIN(TestParkingIdentifierWindow)
#include "tst_parking_identifier_window.moc"
