/*
 * Tests the two item windows, frm收费项目设置 for charge items and frm押金项目设置 for deposit items, which
 * share ChargeItemEditor and the SetupSFXM table, plus ChargeItemRecords::nextDepositCode. A
 * templated Fixture seeds subjects and items, signs in an operator, and drives the editor through
 * its handlers: Grid1_Click loads a row, Command1 saves (an insert on the blank last row under 新增,
 * an update under 修正), Command2 deletes, and Command4 or Command5 opens the TreeView1 subject
 * picker. onWindow runs one case body against either window so shared behaviour is checked on
 * both. OtherUser writes through a second connection to provoke the conflict messages.
 */
#include "charges/charge_item_records.h"
#include "charges/charge_item_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "shell/status_panels.h"
#include "shell/window_host.h"
#include "shell/workspace.h"
#include "support/charge_data.h"
#include "support/other_user.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using charges::ChargeItemEditor;
using charges::ChargeItemRecords;
using charges::frm押金项目设置;
using charges::frm收费项目设置;
using platform::Answer;
using platform::Icon;

namespace {

// Subjects 1001, 6001 > 600101, 2221 > 222101; charge items 1 and 10,
// deposit items 2 and 3.
void items(TestEnv& env)
{
    // Each subject is code, name and parent code; nullptr marks a root subject.
    const char* subjects[][3] = {{"1001", "库存现金", nullptr},
                                 {"6001", "主营业务收入", nullptr},
                                 {"600101", "物业管理费收入", "6001"},
                                 {"2221", "应交税费", nullptr},
                                 {"222101", "应交增值税", "2221"}};
    // Roots get no parent value, children their parent's code.
    for (const auto& s : subjects)
        addSubject(env, {s[0], s[1], s[2] ? QVariant(s[2]) : QVariant()});
    addChargeItem(env, {"1", "物业费", "物业", "日常收费", "600101", "发票", 6, "222101"});
    addChargeItem(env, {"10", "水费", "水", "代收费", "1001", "收据", {}, {}, "按月"});
    // Items 2 and 3 end with the deposit flag set, so the deposit window lists only them while the
    // charge window lists all four.
    addChargeItem(env, {"2", "装修押金", "装修押金", "押金", "1001", "收据", 0, {}, {}, 1});
    addChargeItem(env, {"3", "门禁卡押金", "门禁卡", "押金", "6001", "发票", 0, {}, {}, 1});
}

template <class W>
struct Fixture : WindowFixture<W> {
    // The operator gives department 财务部 and post 会计 but no user name, so the charge window's user
    // panel stays empty.
    explicit Fixture(const Seed& seed = items)
        : WindowFixture<W>(seed, Operator("E1", "财务部", "P1", "会计"))
    {
    }
    // Both windows are ChargeItemEditors, so every helper works through this base view for either
    // one.
    ChargeItemEditor* e() const { return this->w.get(); }
    // The user's click on a grid row.
    void clickRow(int row)
    {
        // Column 1 of the row is made current, then the click handler loads that row into the
        // editor.
        e()->Grid1->setCurrent(row, 1);
        e()->Grid1_Click();
    }
    // The user's pick of a subject for a read-only subject box: its picker
    // button, the subject's node, a double-click. "" keeps what the box shows.
    void chooseSubject(QLineEdit* box, const QString& text)
    {
        if (text.isEmpty())
            return;
        // Text2 is filled through Command5 and every other box through Command4, matching the
        // picker targets "5" and "4" checked in picker.
        box == e()->Text2 ? e()->Command5_Click() : e()->Command4_Click();
        // The code is the text before the last blank, so a code holding a blank such as "10 02"
        // stays whole while the name has none; tree keys are "$" plus the code.
        const QString code = text.left(text.lastIndexOf(' '));
        e()->TreeView1->selectNode(e()->TreeView1->node(QStringLiteral("$") + code));
        e()->TreeView1_DblClick();
        // The text passed is also the expected display, "code name", so a pick that fills the box
        // differently fails here.
        QCOMPARE(box->text(), text);
    }
    int rowOf(const QString& code) const
    {
        // Row 0 holds headings and column 1 the code; -1 means no row shows the code.
        for (int r = 1; r < e()->Grid1->rows(); ++r)
            if (e()->Grid1->textMatrix(r, 1) == code)
                return r;
        return -1;
    }
    QStringList codes() const
    {
        QStringList c;
        for (int r = 1; r < e()->Grid1->rows(); ++r)
            c << e()->Grid1->textMatrix(r, 1);
        return c;
    }
    QString modePanel() const
    {
        // The mode text sits in panel 2 of the deposit window's five panels and in panel 7 of the
        // charge window's bar.
        return e()->StatusBar1->panelText(dynamic_cast<frm押金项目设置*>(e()) ? 2 : 7);
    }
    QVariantList stored(const QString& code)
    {
        QVariantList v;
        // Column order of the expected lists in writes_data.
        const QStringList cols{"XM", "显示名称", "收费类别", "对应科目", "票据类型", "税率", "应税科目", "bz", "押金"};
        const QList<QSqlRecord> rows = db::rows(QStringLiteral("SELECT * FROM SetupSFXM WHERE DH = ?"), {code});
        // A missing row yields nine invalid values; a typed NULL from the database is turned into
        // an invalid QVariant so it compares equal to a default QVariant in the expected lists.
        for (const QString& c : cols) {
            const QVariant x = rows.isEmpty() ? QVariant() : rows.first().value(c);
            v << (x.isNull() ? QVariant() : x);
        }
        return v;
    }
    void fillNew(const QString& code, const QString& name, const QString& subject, const QString& display)
    {
        // Unlocked first because the deposit window proposes a code and locks its box.
        e()->Text1_0_->setReadOnly(false);
        e()->Text1_0_->setText(code);
        // The pick fills an empty name; the name typed after it stands.
        chooseSubject(e()->Text2, subject);
        e()->Text1_1_->setText(name);
        e()->Text3->setText(display);
    }
};

bool anyChecked(const auto& options)
{
    // True when any radio button of the group is checked.
    for (QRadioButton* o : options)
        if (o->isChecked())
            return true;
    return false;
}

} // namespace

class TestChargeItemWindow : public QObject {
    Q_OBJECT
private slots:
    void loadListsEveryItemWithBlankRowLast();
    void depositWindowListsDepositsAndProposesCode();
    void rowClickShowsItem();
    void tabLeavesTheRemark();
    void validation_data();
    void validation();
    void rateMustBeANumber();
    void rateHeldToItsColumn_data();
    void rateIsAPercentage_data();
    void rateIsAPercentage();
    void rateHeldToItsColumn();
    void rateShownAsStored_data();
    void rateShownAsStored();
    void subjectCodesWithABlankStayWhole();
    void writes_data();
    void writes();
    void aLaterSaveShowsWhatItsBoxesHeld_data();
    void aLaterSaveShowsWhatItsBoxesHeld();
    void insertOfTakenCodeWritesNothing_data();
    void insertOfTakenCodeWritesNothing();
    void depositSaveLeavesNextCodeUnlocked();
    void updateOfChangedRowShowsConflictAndReloads();
    void chargeWindowRefusesAnItemMadeADepositMeanwhile_data();
    void chargeWindowRefusesAnItemMadeADepositMeanwhile();
    void deleteAsksAndRemovesByStoredCode_data();
    void deleteAsksAndRemovesByStoredCode();
    void nextDepositCode_data();
    void nextDepositCode();
    void proposalSeesCodeSavedMeanwhile();
    void sorts_data();
    void sorts();
    void picker_data();
    void picker();
    void pickerPrefillsOnlyEmptyName();
    void pickedNameIsTheSubjects();
    void depositPickerClosingKeepsDeleteOffOnBlankRow();
    void activationReloadsEditorFromCurrentRow();
    void enterMovesOnLikeTab();
    void arrowKeyLeavesTheShownItem_data();
    void arrowKeyLeavesTheShownItem();
    void newItemAfterArrowKeyTakesARowOfItsOwn_data();
    void newItemAfterArrowKeyTakesARowOfItsOwn();
    void failuresSayWhatFailed();
};

// Runs a case on the deposit window or the charge window, each with its fixture.
template <class Run>
void onWindow(bool deposit, const Run& run)
{
    if (deposit) {
        // Each window type needs its own fixture type, so run must be a generic lambda that
        // accepts either.
        Fixture<frm押金项目设置> f;
        run(f);
    } else {
        Fixture<frm收费项目设置> f;
        run(f);
    }
}

void TestChargeItemWindow::loadListsEveryItemWithBlankRowLast()
{
    Fixture<frm收费项目设置> f;
    QCOMPARE(f.w->windowTitle(), QStringLiteral("收费项目设置"));
    // Items are listed 1, 2, 3, 10, so 10 comes after 3 rather than in plain text order; the extra
    // blank row is last and marked with an arrow in column 0.
    QCOMPARE(gridRows(f.w->Grid1), QStringList({"1|1|物业费|物业|日常收费|600101|发票|6.00|222101|",
                                                "2|2|装修押金|装修押金|押金|1001|收据|0.00||",
                                                "3|3|门禁卡押金|门禁卡|押金|6001|发票|0.00||",
                                                "4|10|水费|水|代收费|1001|收据|0||按月",
                                                "→|||||||||"}));
    // The blank row, row 5, is current, so the editor starts in 新增 with 删除 off, the code unlocked
    // and both option groups cleared.
    QCOMPARE(f.w->Grid1->row(), 5);
    QCOMPARE(f.modePanel(), QStringLiteral("新增"));
    QVERIFY(!f.w->Command2->isEnabled());
    QVERIFY(!f.w->Text1_0_->isReadOnly());
    QVERIFY(!anyChecked(f.w->Option1));
    QVERIFY(!anyChecked(f.w->Option2));
    QCOMPARE(f.w->StatusBar1->panelText(2), QStringLiteral("")); // no user name in the operator
    QCOMPARE(f.w->StatusBar1->panelText(4), QStringLiteral("财务部"));
    QCOMPARE(f.w->StatusBar1->panelText(6), QStringLiteral("会计"));
    // Orphans are left out; roots image 1, children image 2.
    QCOMPARE(treeOutline(f.w->TreeView1, NodeLabel::Key),
             QStringList({"$1001", "$2221", "-$222101", "$6001", "-$600101"}));
    // Image 2 marks a child subject; roots take image 1.
    QCOMPARE(platform::KeyedTree::image(f.w->TreeView1->node("$600101")), 2);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestChargeItemWindow::depositWindowListsDepositsAndProposesCode()
{
    Fixture<frm押金项目设置> f;
    QCOMPARE(f.w->windowTitle(), QStringLiteral("押金收费项目设置"));
    // Only the two deposit items plus the blank row.
    QCOMPARE(f.codes(), QStringList({"2", "3", ""}));
    QCOMPARE(f.w->StatusBar1->panelCount(), 5);
    QCOMPARE(f.w->StatusBar1->panelText(1), QStringLiteral("状态"));
    QCOMPARE(f.modePanel(), QStringLiteral("新增"));
    // The proposal is one above the highest numeric code in the whole table, 10, so 11, and the
    // box is locked.
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("11"));
    QVERIFY(f.w->Text1_0_->isReadOnly());
    // A new deposit item defaults to the second bill option and to Option4.
    QVERIFY(f.w->Option2[1]->isChecked());
    QVERIFY(f.w->Option4->isChecked());
    QCOMPARE(f.w->Command3->text(), QStringLiteral("关闭"));
    QVERIFY(!f.w->Picture1);
}

// Tab in 备注 moves on to the next control; it types no tab.
void TestChargeItemWindow::tabLeavesTheRemark()
{
    Fixture<frm收费项目设置> f;
    f.w->Text1_2_->clear();
    QTest::keyClick(f.w->Text1_2_, Qt::Key_Tab);
    // The box stays empty, so the Tab was not typed into it.
    QCOMPARE(f.w->Text1_2_->toPlainText(), QString());
}

void TestChargeItemWindow::rowClickShowsItem()
{
    Fixture<frm收费项目设置> f;
    f.clickRow(1);
    // A loaded item puts the window in 修正 with the code locked and 删除 on.
    QCOMPARE(f.modePanel(), QStringLiteral("修正"));
    QVERIFY(f.w->Text1_0_->isReadOnly());
    QVERIFY(f.w->Command2->isEnabled());
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("1"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("600101 物业管理费收入"));
    QCOMPARE(f.w->Text4->text(), QStringLiteral("222101 应交增值税"));
    // The rate is shown with two decimal places.
    QCOMPARE(f.w->Text1_3_->text(), QStringLiteral("6.00"));
    QVERIFY(f.w->Option1[0]->isChecked());
    QVERIFY(f.w->Option2[0]->isChecked());
    QCOMPARE(f.w->Grid1->textMatrix(1, 0), QStringLiteral("→"));
    // The arrow moves to the loaded row and the old blank row shows its number, 5, in column 0.
    QCOMPARE(f.w->Grid1->textMatrix(5, 0), QStringLiteral("5"));
    // Ctrl on an item row leaves the stored code locked.
    QTest::keyClick(f.w->Text1_0_, Qt::Key_Control);
    QVERIFY(f.w->Text1_0_->isReadOnly());
    // Back on the blank row the editor is empty and the groups cleared.
    f.clickRow(5);
    QCOMPARE(f.modePanel(), QStringLiteral("新增"));
    QCOMPARE(f.w->Text2->text(), QString());
    QVERIFY(!anyChecked(f.w->Option1));
    QTest::keyClick(f.w->Text1_0_, Qt::Key_Control);
    QVERIFY(!f.w->Text1_0_->isReadOnly());
}

void TestChargeItemWindow::validation_data()
{
    QTest::addColumn<bool>("deposit");
    // Boxes are code, name, subject and display name, filled in that order by fillNew.
    QTest::addColumn<QStringList>("boxes"); // code, name, subject, display
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("focus"); // objectName, or "" when it stays

    const QString sub = QStringLiteral("1001 库存现金");
    const int none = int(Icon::None), info = int(Icon::Information);
    // The charge window's boxes carry the title 系统设置 and no icon and leave focus where it was; a
    // code of blanks counts as none.
    QTest::newRow("charge: code") << false << QStringList{"", "n", sub, "d"} << "请输入代号" << "系统设置" << none << "";
    QTest::newRow("charge: blank code") << false << QStringList{"  ", "n", sub, "d"} << "请输入代号" << "系统设置" << none << "";
    QTest::newRow("charge: name") << false << QStringList{"50", "", sub, "d"} << "请输入项目" << "系统设置" << none << "";
    QTest::newRow("charge: subject") << false << QStringList{"50", "n", "", "d"} << "请输入对应科目" << "系统设置" << none << "";
    QTest::newRow("charge: display") << false << QStringList{"50", "n", sub, ""} << "请输入显示名称" << "系统设置" << none << "";
    // The deposit window's boxes use 系统提示 with the information icon and move focus to the missing
    // box, except for the code; Text1(1) is the name box's object name.
    QTest::newRow("deposit: code") << true << QStringList{"", "n", sub, "d"} << "请输入押金项目代号！" << "系统提示" << info << "";
    QTest::newRow("deposit: name") << true << QStringList{"50", "", sub, "d"} << "请输入押金项目名称！" << "系统提示" << info << "Text1(1)";
    QTest::newRow("deposit: subject") << true << QStringList{"50", "n", "", "d"} << "请输入对应科目！" << "系统提示" << info << "Text2";
    QTest::newRow("deposit: display") << true << QStringList{"50", "n", sub, ""} << "请输入显示名称！" << "系统提示" << info << "Text3";
}

void TestChargeItemWindow::validation()
{
    QFETCH(bool, deposit);
    QFETCH(QStringList, boxes);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, focus);

    auto run = [&](auto& f) {
        f.w->show();
        // Focus starts in the rate box, so "stays" has a known answer: Text1(3).
        f.w->Text1_3_->setFocus();
        f.fillNew(boxes[0], boxes[1], boxes[2], boxes[3]);
        const int before = f.count("SELECT DH FROM SetupSFXM");
        // Drops any box raised while filling, so only the save's message is compared.
        f.ui.clear();
        f.w->Command1_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().title, title);
        QCOMPARE(int(f.ui.messages.first().icon), icon);
        QCOMPARE(f.w->focusWidget()->objectName(), focus.isEmpty() ? QStringLiteral("Text1(3)") : focus);
        // A refused save leaves the row count as it was.
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM"), before);
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::rateMustBeANumber()
{
    Fixture<frm收费项目设置> f;
    f.w->show();
    f.fillNew("50", "n", "1001 库存现金", "d");
    // A percent sign makes the rate not a number; focus moves from the name box to the rate box.
    f.w->Text1_3_->setText("6%");
    f.w->Text1_1_->setFocus();
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList{"请输入数字"});
    QCOMPARE(f.w->focusWidget(), f.w->Text1_3_);
    QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = '50'"), 0);
}

// 税率 is DECIMAL(9,4): what it cannot hold is refused by name, never cut to
// the box's length without a word.
void TestChargeItemWindow::rateHeldToItsColumn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("twenty nines") << QString(20, '9');
    QTest::newRow("six whole digits") << "100000";
    QTest::newRow("rounded past five whole digits") << "99999.99995";
}

void TestChargeItemWindow::rateHeldToItsColumn()
{
    QFETCH(QString, typed);
    Fixture<frm收费项目设置> f;
    f.w->show();
    f.fillNew("50", "n", "1001 库存现金", "d");
    f.w->Text1_3_->clear();
    QTest::keyClicks(f.w->Text1_3_, typed);
    // The box takes every character typed, so its length does not cut the value before the check.
    QCOMPARE(f.w->Text1_3_->text(), typed);
    f.w->Text1_1_->setFocus();
    // 100000 is also above 100, yet the range message comes, so the column check runs before the 0
    // to 100 check; 99999.99995 rounds to 100000.0000 at four places, six digits before the point.
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList{"税率超出允许的范围！"});
    QCOMPARE(f.w->focusWidget(), f.w->Text1_3_);
    QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = '50'"), 0);
}

// The rate is rounded as its column rounds; the box shows what is stored, so
// the next save of the item shown keeps it.
// A rate is a percentage: one below 0 or above 100, typed or kept from the
// record shown, is refused in the window's words, the focus in the box.
void TestChargeItemWindow::rateIsAPercentage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");
    QTest::newRow("negative") << "-6" << false;
    QTest::newRow("just below 0") << "-0.01" << false;
    QTest::newRow("just above 100") << "100.01" << false;
    QTest::newRow("far above 100") << "5000" << false;
    QTest::newRow("another program's negative, kept") << "-13" << true;
}

void TestChargeItemWindow::rateIsAPercentage()
{
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    // The stored case writes -13 straight into item 10, bypassing the window's checks.
    Fixture<frm收费项目设置> f([&](TestEnv& env) {
        items(env);
        if (stored)
            env.exec("UPDATE SetupSFXM SET 税率 = ? WHERE DH = '10'", {typed.toDouble()});
    });
    f.w->show();
    if (stored) {
        // Only the name is changed; the kept rate, shown as -13.00, is checked again on save.
        f.clickRow(f.rowOf("10"));
        QCOMPARE(f.w->Text1_3_->text(), typed + ".00");
        f.w->Text1_1_->setText("改名");
    } else {
        f.fillNew("50", "n", "1001 库存现金", "d");
        f.w->Text1_3_->clear();
        QTest::keyClicks(f.w->Text1_3_, typed);
    }
    f.w->Text1_1_->setFocus();
    // A real mouse click on 确定, so focus leaves the name box the way a user's click moves it.
    QTest::mouseClick(f.w->Command1, Qt::LeftButton);
    QCOMPARE(f.ui.texts(), QStringList{"请输入0到100之间的税率"});
    QCOMPARE(f.w->focusWidget(), f.w->Text1_3_);
    // Neither the new code 50 nor the renamed item 10 reached the table.
    QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = '50' OR XM = '改名'"), 0);
}

void TestChargeItemWindow::rateShownAsStored_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    // The box shows at least two decimals and up to four: 6 as 6.00, 6.125 as 6.125, and 6.12345
    // stored as 6.1235.
    QTest::newRow("whole") << "6" << 6.0 << "6.00";
    QTest::newRow("four places") << "6.125" << 6.125 << "6.125";
    QTest::newRow("rounded to four places") << "6.12345" << 6.1235 << "6.1235";
    QTest::newRow("highest") << "100" << 100.0 << "100.00";
    QTest::newRow("four places below the highest") << "99.9999" << 99.9999 << "99.9999";
    QTest::newRow("none") << "0" << 0.0 << "0.00";
}

void TestChargeItemWindow::rateShownAsStored()
{
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    Fixture<frm收费项目设置> f;
    f.fillNew("50", "n", "1001 库存现金", "d");
    f.w->Text1_3_->setText(typed);
    f.w->Command1_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    QCOMPARE(f.value("SELECT 税率 FROM SetupSFXM WHERE DH = '50'").toDouble(), stored);
    f.clickRow(f.rowOf("50"));
    QCOMPARE(f.w->Text1_3_->text(), shown);
    // Saving again with the reloaded text must store the same rate, so the shown text reads back
    // as the stored value.
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.value("SELECT 税率 FROM SetupSFXM WHERE DH = '50'").toDouble(), stored);
}

void TestChargeItemWindow::writes_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("row");      // code of the row clicked; "" the blank row
    QTest::addColumn<QString>("code");     // typed into an unlocked code box ("" leaves it)
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("stored");   // code of the row to check
    QTest::addColumn<QVariantList>("expected"); // XM 显示名称 收费类别 对应科目 票据类型 税率 应税科目 bz 押金

    const QVariant null;
    // An empty rate is stored as 0, an empty tax subject and remark as NULL; 其它 and 发票 come from
    // the options set in writes.
    QTest::newRow("insert: empty rate, tax subject and remark")
        << false << "" << "50" << "" << "" << "" << "50"
        << QVariantList{"新项目", "新显示", "其它", "1001", "发票", 0, null, null, 0};
    QTest::newRow("insert with rate, tax subject, remark")
        << false << "" << "51" << "6.5" << "222101 应交增值税" << "备注" << "51"
        << QVariantList{"新项目", "新显示", "其它", "1001", "发票", 6.5, "222101", "备注", 0};
    // Saving item 2 from the charge window rewrites its class to 其它 yet keeps 押金 = 1.
    QTest::newRow("charge update of a deposit item leaves 押金")
        << false << "2" << "" << "" << "" << "" << "2"
        << QVariantList{"新项目", "新显示", "其它", "1001", "发票", 0, null, null, 1};
    // The deposit insert keeps the proposed code 11, writes class 押金, 收据 from the default bill
    // option, and 押金 = 1.
    QTest::newRow("deposit insert writes 押金 and its class")
        << true << "" << "" << "" << "" << "" << "11"
        << QVariantList{"新项目", "新显示", "押金", "1001", "收据", 0, null, null, 1};
    // A deposit update keeps the item's 发票 because the deposit case sets no bill option.
    QTest::newRow("deposit update")
        << true << "3" << "" << "1" << "" << "x" << "3"
        << QVariantList{"新项目", "新显示", "押金", "1001", "发票", 1, null, "x", 1};
}

void TestChargeItemWindow::writes()
{
    QFETCH(bool, deposit);
    QFETCH(QString, row);
    QFETCH(QString, code);
    QFETCH(QString, rate);
    QFETCH(QString, tax);
    QFETCH(QString, remark);
    QFETCH(QString, stored);
    QFETCH(QVariantList, expected);

    auto run = [&](auto& f) {
        const int before = f.count("SELECT DH FROM SetupSFXM");
        // The blank row for an insert, otherwise the row of the given code.
        f.clickRow(row.isEmpty() ? f.w->blankRow() : f.rowOf(row));
        if (!code.isEmpty()) {
            f.w->Text1_0_->setText(code);
        }
        f.w->Text1_1_->setText("新项目");
        f.w->Text3->setText("新显示");
        f.chooseSubject(f.w->Text2, "1001 库存现金");
        f.chooseSubject(f.w->Text4, tax);
        f.w->Text1_3_->setText(rate);
        f.w->Text1_2_->setPlainText(remark);
        if (!deposit) {
            // Third class option, 其它, and first bill option, 发票, for charge cases only.
            f.w->Option1[2]->setChecked(true);
            f.w->Option2[0]->setChecked(true);
        }
        const int blank = f.w->blankRow();
        f.w->Command1_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        QCOMPARE(f.stored(stored), expected);
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM"), before + (row.isEmpty() ? 1 : 0));
        // The blank row is current in 新增, a new one after an insert.
        QCOMPARE(f.w->blankRow(), row.isEmpty() ? blank + 1 : blank);
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow());
        QCOMPARE(f.modePanel(), QStringLiteral("新增"));
        QVERIFY(!f.w->Command2->isEnabled());
        QVERIFY(!f.w->Text1_0_->isReadOnly());
        const int r = f.rowOf(stored);
        // Column 7 shows the rate with two decimals, or nothing when the box was empty.
        QCOMPARE(f.w->Grid1->textMatrix(r, 7), rate.isEmpty() ? QString() : QString::number(rate.toDouble(), 'f', 2));
        // A deposit save leaves the class cell as it was.
        QCOMPARE(f.w->Grid1->textMatrix(r, 4), deposit ? (row.isEmpty() ? QString() : QStringLiteral("押金"))
                                                       : QStringLiteral("其它"));
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::aLaterSaveShowsWhatItsBoxesHeld_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::newRow("charge") << false;
    QTest::newRow("deposit") << true;
}

// An item saved with the rate box empty shows no rate, and a deposit item
// just added no class; saved again with a rate, the row shows the rate and
// the class as stored.
void TestChargeItemWindow::aLaterSaveShowsWhatItsBoxesHeld()
{
    QFETCH(bool, deposit);
    auto run = [&](auto& f) {
        // The deposit case keeps the proposed code, read from the box before it is unlocked.
        f.fillNew(deposit ? f.w->Text1_0_->text() : QStringLiteral("50"), "新", "1001 库存现金", "新");
        if (!deposit) {
            f.w->Option1[2]->setChecked(true);
            f.w->Option2[0]->setChecked(true);
        }
        const QString code = f.w->Text1_0_->text();
        f.w->Command1_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        const QString kind = deposit ? QStringLiteral("押金") : QStringLiteral("其它");
        // Right after the insert the rate cell is empty although 0 was stored, and a new deposit
        // row shows no class.
        QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(code), 7), QString());
        QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(code), 4), deposit ? QString() : kind);
        f.clickRow(f.rowOf(code));
        f.w->Text1_3_->setText("2");
        f.w->Command1_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        // After an update with rate 2 the row shows 2.00 and the stored class.
        QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(code), 7), QStringLiteral("2.00"));
        QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(code), 4), kind);
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::insertOfTakenCodeWritesNothing_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("charge") << false << "10" << "该代号已存在,不能新增!";
    // The code is trimmed before the taken check, so "1 " clashes with 1.
    QTest::newRow("charge, trailing blank") << false << "1 " << "该代号已存在,不能新增!";
    // The deposit window refuses a charge item's code too, so the check covers the whole table;
    // its message ends in a full-width mark.
    QTest::newRow("deposit, a charge item's code") << true << "1" << "该代号已存在,不能新增！";
}

void TestChargeItemWindow::insertOfTakenCodeWritesNothing()
{
    QFETCH(bool, deposit);
    QFETCH(QString, code);
    QFETCH(QString, message);
    auto run = [&](auto& f) {
        f.fillNew(code, "新", "1001 库存现金", "新");
        f.w->Command1_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // Still the four seeded items, and the existing item keeps its name.
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM"), 4);
        QCOMPARE(f.value("SELECT XM FROM SetupSFXM WHERE DH = ?", {code.trimmed()}).toString(),
                 code.trimmed() == "1" ? QStringLiteral("物业费") : QStringLiteral("水费"));
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::subjectCodesWithABlankStayWhole()
{
    Fixture<frm收费项目设置> f([](TestEnv& env) {
        items(env);
        // A subject whose code holds a blank.
        addSubject(env, {"10 02", "银行存款"});
        env.exec("UPDATE SetupSFXM SET 应税科目 = '10 02' WHERE DH = '1'");
    });
    // Shown from the stored item and saved unchanged...
    f.clickRow(f.rowOf("1"));
    QCOMPARE(f.w->Text4->text(), QStringLiteral("10 02 银行存款"));
    f.w->Command1_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
    // Saved back whole, so the code is not cut at its first blank.
    QCOMPARE(f.value("SELECT 应税科目 FROM SetupSFXM WHERE DH = '1'").toString(), QStringLiteral("10 02"));
    // ...and picked for another item.
    f.clickRow(f.rowOf("10"));
    f.chooseSubject(f.w->Text2, "10 02 银行存款");
    f.w->Command1_Click();
    // Picked through the tree, the same code is stored whole as 对应科目.
    QCOMPARE(f.value("SELECT 对应科目 FROM SetupSFXM WHERE DH = '10'").toString(), QStringLiteral("10 02"));
}

void TestChargeItemWindow::depositSaveLeavesNextCodeUnlocked()
{
    Fixture<frm押金项目设置> f;
    // The proposed code 11 is kept as it stands.
    f.w->Text1_1_->setText("新押金");
    f.chooseSubject(f.w->Text2, "1001 库存现金");
    f.w->Text3->setText("新押金");
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.codes(), QStringList({"2", "3", "11", ""}));
    // After the save the next code, 12, is proposed, and unlike on opening its box is left
    // unlocked.
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("12"));
    QVERIFY(!f.w->Text1_0_->isReadOnly());
}

void TestChargeItemWindow::updateOfChangedRowShowsConflictAndReloads()
{
    Fixture<frm收费项目设置> f;
    f.clickRow(f.rowOf("10"));
    f.w->Text1_1_->setText("我的改动");
    OtherUser other(f.env.databaseFile());
    // Changed after the window loaded item 10, so the loaded copy no longer matches.
    other.exec("UPDATE SetupSFXM SET XM = '别人的改动' WHERE DH = '10'");
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    // The refused save keeps the other user's name, and the grid is reloaded to show it.
    QCOMPARE(f.value("SELECT XM FROM SetupSFXM WHERE DH = '10'").toString(), QStringLiteral("别人的改动"));
    QCOMPARE(f.w->Grid1->textMatrix(f.rowOf("10"), 2), QStringLiteral("别人的改动"));
    QCOMPARE(f.modePanel(), QStringLiteral("新增"));

    // A row deleted meanwhile: the same box, and the list no longer shows it.
    f.ui.clear();
    f.clickRow(f.rowOf("1"));
    other.exec("DELETE FROM SetupSFXM WHERE DH = '1'");
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    // After the refused save the list is read again and no longer has 1.
    QCOMPARE(f.codes(), QStringList({"2", "3", "10", ""}));
}

// The charge window lists deposit items too: one another user turned into a
// deposit item is no longer the item shown, for the save and the delete.
void TestChargeItemWindow::chargeWindowRefusesAnItemMadeADepositMeanwhile_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("save") << false;
    QTest::newRow("delete") << true;
}

void TestChargeItemWindow::chargeWindowRefusesAnItemMadeADepositMeanwhile()
{
    QFETCH(bool, remove);
    Fixture<frm收费项目设置> f;
    f.clickRow(f.rowOf("10"));
    f.w->Text1_1_->setText("我的改动");
    OtherUser other(f.env.databaseFile());
    // Only the deposit flag changes, so the name in the grid stays 水费.
    other.exec("UPDATE SetupSFXM SET 押金 = 1 WHERE DH = '10'");
    const QVariantList before = f.stored("10");
    if (remove) {
        // Yes gets the delete past its question, so the refusal comes from the row check.
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    } else {
        f.w->Command1_Click();
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
    }
    QCOMPARE(f.stored("10"), before);
    QCOMPARE(f.w->Grid1->textMatrix(f.rowOf("10"), 2), QStringLiteral("水费"));
}

void TestChargeItemWindow::deleteAsksAndRemovesByStoredCode_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("left");
    // The charge question names the item by name, the deposit one by code.
    QTest::newRow("charge") << false << "10" << "您确定要删除【水费】收费项目吗？" << QStringList{"1", "2", "3", ""};
    QTest::newRow("deposit") << true << "3" << "您确定要删除【3】押金项目吗？" << QStringList{"2", ""};
}

void TestChargeItemWindow::deleteAsksAndRemovesByStoredCode()
{
    QFETCH(bool, deposit);
    QFETCH(QString, code);
    QFETCH(QString, question);
    QFETCH(QStringList, left);
    auto run = [&](auto& f) {
        f.clickRow(f.rowOf(code));
        // No: nothing happens.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{question});
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.ui.messages.first().icon, Icon::Question);
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = ?", {code}), 1);
        // The code box does not name the row deleted.
        f.w->Text1_0_->setReadOnly(false);
        // Deletes go by the code of the row loaded, not the code box: the box says 2, yet the
        // clicked row is removed and 2 stays.
        f.w->Text1_0_->setText("2");
        f.w->Command2_Click();
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = ?", {code}), 0);
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = '2'"), 1);
        QCOMPARE(f.codes(), left);
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow());
        QCOMPARE(f.modePanel(), QStringLiteral("新增"));
        // 删除 on the blank row asks nothing.
        f.ui.clear();
        // Forced on, since the blank row keeps 删除 disabled.
        f.w->Command2->setEnabled(true);
        f.w->Command2_Click();
        QVERIFY(f.ui.messages.isEmpty());
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::nextDepositCode_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("next");
    // Proposals have at least two digits: an empty table gives 01.
    QTest::newRow("empty table") << QStringList{} << "01";
    QTest::newRow("01..09") << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"} << "10";
    // One above the highest numeric code, whatever its length: 120 gives 121.
    QTest::newRow("120 and deposits to 05") << QStringList{"01", "05", "120"} << "121";
    QTest::newRow("99") << QStringList{"99"} << "100";
    QTest::newRow("9 and 10") << QStringList{"9", "10"} << "11";
    // A code with a letter is skipped: A01 is ignored and 07 gives 08.
    QTest::newRow("A01 and 07") << QStringList{"A01", "07"} << "08";
    // Trailing blanks are dropped before reading a code: "02 " counts as 2, giving 03.
    QTest::newRow("taken: 1 with 02") << QStringList{"1", "02 "} << "03";
    // With no numeric code at all the proposal is 01, as for an empty table.
    QTest::newRow("only letters") << QStringList{"AB"} << "01";
}

void TestChargeItemWindow::nextDepositCode()
{
    QFETCH(QStringList, codes);
    QFETCH(QString, next);
    // The list overload, then the table overload over the same codes.
    QCOMPARE(ChargeItemRecords::nextDepositCode(codes), next);
    // The same over the table.
    DataFixture f(noData);
    for (const QString& c : codes)
        addChargeItem(f.env, {c, "x"});
    QCOMPARE(ChargeItemRecords::nextDepositCode(), next);
}

void TestChargeItemWindow::proposalSeesCodeSavedMeanwhile()
{
    Fixture<frm押金项目设置> f;
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("11"));
    OtherUser other(f.env.databaseFile());
    other.exec("INSERT INTO SetupSFXM (DH, XM, 押金) VALUES ('11', '别人的押金', 1)");
    // Activation recomputes the proposal, now seeing 11 and giving 12.
    f.w->Form_Activate();
    QCOMPARE(f.w->Text1_0_->text(), QStringLiteral("12"));
}

void TestChargeItemWindow::sorts_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("codes");
    // Option3 indices pick the sort: 0 code, 1 name, 2 subject, 3 class, 4 bill kind.
    QTest::newRow("charge by code") << false << 0 << QStringList{"1", "2", "3", "10", ""};
    QTest::newRow("charge by name") << false << 1 << QStringList{"10", "1", "2", "3", ""};
    QTest::newRow("charge by subject") << false << 2 << QStringList{"2", "10", "3", "1", ""};
    QTest::newRow("charge by class") << false << 3 << QStringList{"2", "3", "10", "1", ""};
    QTest::newRow("charge by bill kind") << false << 4 << QStringList{"1", "3", "2", "10", ""};
    QTest::newRow("deposit by code") << true << 0 << QStringList{"2", "3", ""};
    QTest::newRow("deposit by name") << true << 1 << QStringList{"2", "3", ""};
    QTest::newRow("deposit by subject") << true << 2 << QStringList{"2", "3", ""};
    QTest::newRow("deposit by class") << true << 3 << QStringList{"2", "3", ""};
    // By bill kind, 3 (发票) comes before 2 (收据).
    QTest::newRow("deposit by bill kind") << true << 4 << QStringList{"3", "2", ""};
}

void TestChargeItemWindow::sorts()
{
    QFETCH(bool, deposit);
    QFETCH(int, index);
    QFETCH(QStringList, codes);
    auto run = [&](auto& f) {
        f.clickRow(1); // an item under 修正 before the sort
        f.w->Option3[index]->setChecked(true);
        f.w->Option3_Click(index);
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.codes(), codes);
        // Any sort leaves the blank row last and current, in 新增, with 删除 off and the editor
        // emptied.
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow());
        QCOMPARE(f.w->blankRow(), f.w->Grid1->rows() - 1);
        QCOMPARE(f.modePanel(), QStringLiteral("新增"));
        QVERIFY(!f.w->Command2->isEnabled());
        QCOMPARE(f.w->Text1_1_->text(), QString());
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::picker_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<bool>("taxButton");
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("pick");
    QTest::addColumn<QString>("subjectBox");
    QTest::addColumn<QString>("taxBox");
    QTest::newRow("charge, 对应科目") << false << false << "$600101" << "$1001" << "1001 库存现金" << "222101 应交增值税";
    QTest::newRow("charge, 税收科目") << false << true << "$222101" << "$2221" << "600101 物业管理费收入" << "2221 应交税费";
    QTest::newRow("deposit, 对应科目") << true << false << "$600101" << "$1001" << "1001 库存现金" << "222101 应交增值税";
    QTest::newRow("deposit, 税收科目") << true << true << "$222101" << "$2221" << "600101 物业管理费收入" << "2221 应交税费";
}

void TestChargeItemWindow::picker()
{
    QFETCH(bool, deposit);
    QFETCH(bool, taxButton);
    QFETCH(QString, preselected);
    QFETCH(QString, pick);
    QFETCH(QString, subjectBox);
    QFETCH(QString, taxBox);
    auto run = [&](auto& f) {
        f.w->show();
        f.clickRow(f.rowOf("1"));
        // Sets a tax subject so both boxes hold something to preselect.
        f.chooseSubject(f.w->Text4, "222101 应交增值税"); // the deposit item has none
        taxButton ? f.w->Command4_Click() : f.w->Command5_Click();
        QVERIFY(f.w->pickerShown());
        QCOMPARE(f.w->pickerTarget(), taxButton ? QStringLiteral("4") : QStringLiteral("5"));
        // The picker opens on the node of the subject already in its target box.
        QCOMPARE(f.w->TreeView1->selectedKey(), preselected);
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(!f.w->Command2->isEnabled());
        // While the picker is open 确定 and 删除 are off; only the deposit window leaves 关闭 on.
        QCOMPARE(f.w->Command3->isEnabled(), deposit); // 关闭 stays on
        if (deposit)
            QCOMPARE(f.w->TreeView1->geometry().topLeft(), f.w->Grid1->geometry().topLeft());
        f.w->TreeView1->selectNode(f.w->TreeView1->node(pick));
        f.w->TreeView1_DblClick();
        QVERIFY(!f.w->pickerShown());
        QCOMPARE(f.w->Text2->text(), subjectBox);
        QCOMPARE(f.w->Text4->text(), taxBox);
        // The name box is not empty, so the pick leaves it alone.
        QCOMPARE(f.w->Text1_1_->text(), QStringLiteral("物业费")); // a name stays
        QVERIFY(f.w->Command1->isEnabled());
        QVERIFY(f.w->Command2->isEnabled());
        QVERIFY(f.w->Command3->isEnabled());
    };
    if (deposit) {
        Fixture<frm押金项目设置> f;
        // Item 1 keeps its code but becomes a deposit item, and the sort reload brings it into the
        // deposit window's list.
        f.exec("UPDATE SetupSFXM SET DH = '1', 押金 = 1 WHERE DH = '1'");
        f.w->Option3_Click(0);
        run(f);
    } else {
        Fixture<frm收费项目设置> f;
        run(f);
    }
}

void TestChargeItemWindow::pickerPrefillsOnlyEmptyName()
{
    Fixture<frm收费项目设置> f;
    f.w->show();
    f.w->TreeView1->selectNode(f.w->TreeView1->node("$2221"));
    f.w->Command5_Click();
    // An empty box leaves the selection as it was.
    QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$2221"));
    f.w->TreeView1->selectNode(f.w->TreeView1->node("$600101"));
    f.w->TreeView1_DblClick();
    QCOMPARE(f.w->Text1_1_->text(), QStringLiteral("物业管理费收入"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("600101 物业管理费收入"));
    // The tax subject never fills the name.
    f.w->Text1_1_->clear();
    f.w->Command4_Click();
    // 600101 is still selected, so the double-click puts it into the tax box.
    f.w->TreeView1_DblClick();
    QCOMPARE(f.w->Text1_1_->text(), QString());
    QCOMPARE(f.w->Text4->text(), QStringLiteral("600101 物业管理费收入"));
    // Closing the panel gives the buttons back.
    f.w->Command4_Click();
    QVERIFY(f.w->pickerShown());
    // Image5 closes the picker without a pick.
    f.w->Image5_Click(0);
    QVERIFY(!f.w->pickerShown());
    QVERIFY(f.w->Command1->isEnabled());
    QVERIFY(f.w->Command3->isEnabled());
}

// The name a pick fills in is the subject's own, whatever blanks its code
// holds.
void TestChargeItemWindow::pickedNameIsTheSubjects()
{
    Fixture<frm收费项目设置> f([](TestEnv& env) {
        items(env);
        addSubject(env, {"6002 1", "停车 收入"});
    });
    f.w->show();
    f.w->Text1_1_->clear();
    f.w->Command5_Click();
    f.w->TreeView1->selectNode(f.w->TreeView1->node("$6002 1"));
    f.w->TreeView1_DblClick();
    QCOMPARE(f.w->Text1_1_->text(), QStringLiteral("停车 收入"));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("6002 1 停车 收入"));
}

void TestChargeItemWindow::depositPickerClosingKeepsDeleteOffOnBlankRow()
{
    Fixture<frm押金项目设置> f;
    f.w->show();
    f.w->Command5_Click();
    QVERIFY(f.w->pickerShown());
    // A second click on the same button closes the picker.
    f.w->Command5_Click();
    QVERIFY(!f.w->pickerShown());
    QVERIFY(f.w->Command1->isEnabled());
    // Closing on the blank row leaves 删除 off, since no item is loaded.
    QVERIFY(!f.w->Command2->isEnabled());
}

void TestChargeItemWindow::activationReloadsEditorFromCurrentRow()
{
    DataFixture data(items);
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    // Registers the MDI area as the workspace the shell opens windows into.
    shell::setWorkspace(&main, area);
    main.resize(1200, 800);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));

    // Shell-owned instances, closed through shell::closeForm at the end.
    auto* charge = shell::defaultInstance<frm收费项目设置>(frm收费项目设置::windowName());
    shell::showAsChild(charge);
    charge->Grid1->setCurrent(1, 1);
    charge->Grid1_Click();
    charge->Text1_1_->setText("未保存的改动");
    // Focus moving inside the window changes nothing.
    charge->Text3->setFocus();
    QCOMPARE(charge->Text1_1_->text(), QStringLiteral("未保存的改动"));

    auto* deposit = shell::defaultInstance<frm押金项目设置>(frm押金项目设置::windowName());
    shell::showAsChild(deposit);
    QCOMPARE(charge->Text1_1_->text(), QStringLiteral("未保存的改动"));
    // Re-activating the charge window reloads row 1 and drops the unsaved name.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(charge->parentWidget()));
    QCOMPARE(charge->Text1_1_->text(), QStringLiteral("物业费"));

    shell::closeForm(charge);
    shell::closeForm(deposit);
    // Flushes the deferred deletes of the closed windows before the workspace is cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    shell::clearWorkspace(&main);
}

void TestChargeItemWindow::enterMovesOnLikeTab()
{
    Fixture<frm收费项目设置> f;
    f.w->show();
    f.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
    // Tab order: code box, subject box, name box, remark box.
    f.w->Text1_0_->setFocus();
    // Enter in the code box moves to the subject box and from there to the name box.
    QTest::keyClick(f.w->Text1_0_, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->Text2);
    QTest::keyClick(f.w->Text2, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->Text1_1_);
    f.w->Text1_2_->setFocus();
    f.w->Text1_2_->setPlainText("a");
    f.w->Text1_2_->moveCursor(QTextCursor::End);
    QTest::keyClick(f.w->Text1_2_, Qt::Key_Return);
    // In the remark box Enter still types a line break and then moves focus on.
    QCOMPARE(f.w->Text1_2_->toPlainText(), QStringLiteral("a\n"));
    QVERIFY(QApplication::focusWidget() != f.w->Text1_2_);
    // The display-name box keeps Enter as typed.
    f.w->Text3->setFocus();
    QTest::keyClick(f.w->Text3, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), f.w->Text3);
}

void TestChargeItemWindow::arrowKeyLeavesTheShownItem_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<bool>("remove"); // 删除, else 确定 with a new name
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("below"); // the item the Down key makes current
    QTest::addColumn<QString>("question");
    QTest::newRow("charge, 确定") << false << false << "1" << "2" << "";
    QTest::newRow("charge, 删除") << false << true << "1" << "2" << "您确定要删除【物业费】收费项目吗？";
    QTest::newRow("deposit, 确定") << true << false << "2" << "3" << "";
    QTest::newRow("deposit, 删除") << true << true << "2" << "3" << "您确定要删除【2】押金项目吗？";
}

void TestChargeItemWindow::arrowKeyLeavesTheShownItem()
{
    QFETCH(bool, deposit);
    QFETCH(bool, remove);
    QFETCH(QString, clicked);
    QFETCH(QString, below);
    QFETCH(QString, question);
    auto run = [&](auto& f) {
        // The row below must end as it was, both in the table and in the grid.
        const QVariantList belowBefore = f.stored(below);
        clickCell(f.w->Grid1, f.rowOf(clicked), 1);
        f.w->Text1_1_->setText("改过的名称");
        // Down changes the current grid row without loading it, so the editor still holds the
        // clicked item and the window stays in 修正.
        pressKey(f.w->Grid1, Qt::Key_Down);
        QCOMPARE(f.w->Grid1->row(), f.rowOf(below));
        QCOMPARE(f.modePanel(), QStringLiteral("修正"));
        if (remove) {
            // Save and delete both act on the clicked item, not on the row the arrow made current.
            f.w->Command2->click();
            QCOMPARE(f.ui.texts(), QStringList{question});
            QCOMPARE(f.count("SELECT DH FROM SetupSFXM WHERE DH = ?", {clicked}), 0);
            QCOMPARE(f.rowOf(clicked), -1);
        } else {
            f.w->Command1->click();
            QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
            QCOMPARE(f.stored(clicked).value(0).toString(), QStringLiteral("改过的名称"));
            QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(clicked), 2), QStringLiteral("改过的名称"));
        }
        QCOMPARE(f.stored(below), belowBefore);
        QCOMPARE(f.w->Grid1->textMatrix(f.rowOf(below), 2), belowBefore.value(0).toString());
        // Either way the window ends on the blank row in 新增.
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow());
        QCOMPARE(f.modePanel(), QStringLiteral("新增"));
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::newItemAfterArrowKeyTakesARowOfItsOwn_data()
{
    QTest::addColumn<bool>("deposit");
    QTest::addColumn<QString>("code"); // "" keeps the proposed code
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("charge") << false << "50" << QStringList{"1", "2", "3", "10", "50", ""};
    QTest::newRow("deposit") << true << "" << QStringList{"2", "3", "11", ""};
}

void TestChargeItemWindow::newItemAfterArrowKeyTakesARowOfItsOwn()
{
    QFETCH(bool, deposit);
    QFETCH(QString, code);
    QFETCH(QStringList, codes);
    auto run = [&](auto& f) {
        const QStringList before = gridRows(f.w->Grid1, 1);
        clickCell(f.w->Grid1, f.w->blankRow(), 1);
        // The deposit case keeps the proposed code, 11.
        f.fillNew(code.isEmpty() ? f.w->Text1_0_->text() : code, "新项目", "1001 库存现金", "新项目");
        // Up: the last item's row is current, the editor still holds the new item.
        pressKey(f.w->Grid1, Qt::Key_Up);
        // Up makes the last item's row current while the editor still holds the unsaved new item.
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow() - 1);
        f.w->Command1->click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.lastText()));
        // The save inserts a new row instead of overwriting the item moved onto, and every row
        // shown before stays unchanged.
        QCOMPARE(f.codes(), codes);
        const QStringList after = gridRows(f.w->Grid1, 1);
        for (const QString& r : before)
            QVERIFY2(after.contains(r), qPrintable(r));
        QCOMPARE(f.count("SELECT DH FROM SetupSFXM"), 5);
        QCOMPARE(f.w->Grid1->row(), f.w->blankRow());
    };
    onWindow(deposit, run);
}

void TestChargeItemWindow::failuresSayWhatFailed()
{
    Fixture<frm收费项目设置> f;
    f.clickRow(f.rowOf("10"));
    // Dropping the table makes both the save and the delete fail inside the database.
    f.exec("DROP TABLE SetupSFXM");
    f.w->Command1_Click();
    QCOMPARE(f.ui.texts().size(), 1);
    // What failed, in the user's words; no number and handler name.
    QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("数据库中缺少程序需要的表或列“SetupSFXM”")),
             qPrintable(f.ui.lastText()));
    f.w->Command2_Click();
    // The delete still asks its question first; the failure box comes after it.
    QCOMPARE(f.ui.texts().value(1), QStringLiteral("您确定要删除【水费】收费项目吗？"));
    QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("数据库中缺少程序需要的表或列“SetupSFXM”")),
             qPrintable(f.ui.lastText()));
    // The failure box carries the charge window's 系统设置 title.
    QCOMPARE(f.ui.messages.value(2).title, QStringLiteral("系统设置"));
}

QTEST_MAIN(TestChargeItemWindow)
#include "tst_charge_item_window.moc"
