// The register of management offices as the user meets it: the list and
// the office loaded, the save's checks and what it stores, the delete and
// the row it leaves, the lock and interface boxes, the department picker and
// the export of the list.
#include "db/guarded_write.h"
#include "db/sql.h"
#include "offices/office_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "shell/grid_export_window.h"
#include "shell/window_host.h"
#include "support/office_data.h"
#include "support/organisation_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"
#include "support/xlsx_probe.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using offices::frm管理处设置;
using W = frm管理处设置;
using Mode = W::Mode;

// Registers OfficeRow with Qt's meta-type system. This lets loadingShowsTheOffice_data use it as a
// QTest data column and lets QFETCH read it back.
Q_DECLARE_METATYPE(testing::OfficeRow)

namespace {

// "10" and "9" live ("10" lists first), "20" ended; the department 9 is ended.
void offices(TestEnv& env)
{
    // The small organisation goes in first. Its departments give the names the list shows, such as
    // 财务部 for office 9's department "11".
    loadSmallOrganisation(env);
    // Office 9 keeps a bank with a blank inside ("中行 123") beside its own 银行账号, so loading it
    // exercises the split. It also has the interface flag set, which later tests expect to see
    // unchanged.
    addOffice(env, {.code = "9", .name = "九号", .department = "11", .bank = "中行 123", .account = "999",
                    .type = 1, .interface = 1, .address = "九号路", .head = "甲"});
    // Office 10 has a Null bank and no department, and the seed gives it no lock row. Its list row
    // therefore has an empty department cell, and its lock box loads partially checked.
    addOffice(env, {.code = "10", .name = "十号", .bank = QVariant(), .account = "555", .type = 0,
                    .address = "十号路", .head = "乙"});
    // Office 20 has an end date, so the list leaves it out. The register still holds its code, so
    // a new office typed as "20" is refused as a duplicate.
    addOffice(env, {.code = "20", .name = "旧号", .type = 2, .ended = "2020-01-01"});
    // This is the one lock row, for office 9, ticked by operator E9. A lock row the window makes
    // later gets a higher ID and so comes last in lockRows.
    env.exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定, 日期, 设置人, CzyDH, UpdateDate) "
             "VALUES ('9', 1, '2024/1/1 8:00:00', '王五', 'E9', '2024/1/1 8:00:00')");
}

// Opens the window over a database seeded by the given function, which defaults to offices. The
// operator E1 of 财务部, whose post is 会计, fills the status bar panels. E1 is also what a new office
// stores in czydh.
struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = offices)
        : WindowFixture(
              [seed](TestEnv& env) {
                  // The seed runs first; the user name is set after it.
                  seed(env);
                  // 张三 is what the status bar shows in panel 2 and what a lock row made by the
                  // window stores as 设置人. Lock tests change currentUser afterwards to act as
                  // someone else.
                  shell::currentUser().UserName = QStringLiteral("张三");
              },
              Operator{QStringLiteral("E1"), QStringLiteral("财务部"), QStringLiteral("P1"),
                                       QStringLiteral("会计")})
    {
    }
    // Clicks the list row, as the user does.
    void click(int row)
    {
        // Makes the code cell of the row current before calling the click handler, so the handler
        // works on that row just as after a real click.
        w->Grid6->setCurrent(row, W::ColCode);
        w->Grid6_Click();
    }
    // A new office with every box the checks ask for.
    void typeNew(const QString& code)
    {
        // 新增 clears the boxes, opens the code box and turns the button into 取消. The boxes below
        // are filled only after that, so the clearing cannot wipe them.
        w->Command1_Click();
        w->Text9[0]->setText(code);
        w->Text9[1]->setText(QStringLiteral("新项目"));
        w->Text9[2]->setText(QStringLiteral("新路1号"));
        w->Text9[3]->setText(QStringLiteral("丙"));
        // The department is typed as code then name. The save stores only the leading code, "2".
        w->Text9[6]->setText(QStringLiteral("2 管理处"));
        // Index 2 is the third project type, 公租物业. A new office saved this way stores 商用物业 = 2.
        w->Combo1->setCurrentIndex(2);
    }
    // The office's columns named, each as text, Null as "~".
    QString stored(const QString& code, const QString& columns)
    {
        // Runs one query per named column, so the columns may be listed in any order and with
        // blanks after the commas.
        QStringList cells;
        for (const QString& c : columns.split(QLatin1Char(',')))
            cells << column(code, c.trimmed());
        // For example, stored("9", "GYD_Name, GYD_wxtel") gives "九号|110" once another user has set
        // the second phone.
        return cells.join(QLatin1Char('|'));
    }
    // Reads one column of the office with the given code. The loop returns from the first row
    // found.
    QString column(const QString& code, const QString& name)
    {
        for (const QSqlRecord& r : db::rows(QStringLiteral("SELECT * FROM 设置管理处 WHERE GYD_DH = ?"), {code}))
            return r.isNull(name) ? QStringLiteral("~") : r.value(name).toString();
        // Reached only when no row has that code. Tests use it to show an office deleted or never
        // inserted.
        return QStringLiteral("gone");
    }
    // Every lock row in ID order, each as its seven columns joined by '|'. The order is ID, 管理处,
    // 锁定, 日期, 设置人, CzyDH, UpdateDate, and tests slice the split cells with mid().
    QStringList lockRows()
    {
        QStringList out;
        for (const QSqlRecord& r :
             db::rows(QStringLiteral("SELECT ID, 管理处, 锁定, 日期, 设置人, CzyDH, UpdateDate FROM 房产信息编辑设定 "
                                     "ORDER BY ID"))) {
            QStringList cells;
            // Takes every column of the record, so the column order is fixed by the SELECT above.
            for (int c = 0; c < r.count(); ++c)
                cells << r.value(c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

// Drives the office window through its public boxes and handlers against a real database. The
// ui.messages recorder catches every message box.
class TestOfficeWindow : public QObject {
    Q_OBJECT
private slots:
    // The list orders codes as text, so "10" sorts before "9". The first row is loaded on opening.
    void opensOnTheFirstLiveOfficeByCodeAsText()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("管理项目设置"));
        // Each row is its cells from column 0 joined by '|', with the row number first. Office 20
        // is absent because it has ended, and office 10's department cell is empty.
        QCOMPARE(gridRows(f.w->Grid6, 0), (QStringList{"1|10|十号|十号路||乙||||||2", "2|9|九号|九号路|财务部|甲||||||1"}));
        // The ID column is there but zero wide, so the user never sees it.
        QCOMPARE(f.w->Grid6->colWidthTwips(W::ColId), 0);
        QCOMPARE(f.w->Text9[0]->text(), QStringLiteral("10"));
        // The loaded office's code box is read-only, because a change never writes the code.
        QVERIFY(f.w->Text9[0]->isReadOnly());
        QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("居住物业"));
        // Partially checked marks an office that has no lock row at all, as opposed to a row whose
        // 锁定 is 0.
        QCOMPARE(f.w->Check1->checkState(), Qt::PartiallyChecked); // no lock row
        QVERIFY(f.w->Check1->isEnabled());
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->StatusBar1->panelText(2), QStringLiteral("张三"));
        QCOMPARE(f.w->StatusBar1->panelText(4), QStringLiteral("财务部"));
        QCOMPARE(f.w->StatusBar1->panelText(6), QStringLiteral("会计"));
        QVERIFY(f.ui.messages.isEmpty());
        f.w->show();
        screenshot(f.w.get(), QStringLiteral("office_window"));
    }

    // The demo offices' names, addresses, departments and telephone numbers
    // show whole in the list.
    void theListShowsEveryTextWhole()
    {
        // With demoData, no list cell is cut short. A long name and a long phone number saved
        // afterwards still fit, so the column widths follow the data.
        Fixture f(demoData);
        f.w->show();
        QCOMPARE(cutCells(f.w->Grid6), QStringList());
        f.typeNew(QStringLiteral("05"));
        f.w->Text9[1]->setText(QStringLiteral("翠湖花园二期北区商业街"));
        f.w->Text9[4]->setText(QStringLiteral("0755-83000001-8001"));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        QCOMPARE(cutCells(f.w->Grid6), QStringList());
        screenshot(f.w.get(), QStringLiteral("office_window_list"));
    }

    void anEmptyRegisterShowsTheHeaderAlone()
    {
        // With no offices the grid holds only its header row, so nothing is loaded.
        Fixture f(loadSmallOrganisation);
        QCOMPARE(f.w->Grid6->rows(), 1);
        QCOMPARE(f.w->Text9[0]->text(), QString());
        QCOMPARE(f.w->Check1->checkState(), Qt::PartiallyChecked);
        // Neither the lock box nor the interface box can be used until an office is loaded.
        QVERIFY(!f.w->Check1->isEnabled() && !f.w->Check2->isEnabled());
        // In change mode with no office loaded, save does nothing and raises no message.
        f.w->Command3D20_Click(); // change mode with nothing listed: nothing
        QVERIFY(f.ui.messages.isEmpty());
    }

    // Each row adds one office coded "01". The expected columns are the department box, the
    // department list cell, the two bank boxes, the combo index and the interface box.
    void loadingShowsTheOffice_data()
    {
        QTest::addColumn<OfficeRow>("office");
        QTest::addColumn<QString>("departmentBox");
        QTest::addColumn<QString>("departmentCell");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("interface");
        // A 开户银行 with a blank splits into bank "工行" and account "6222". The stored 银行账号 "999" is
        // not shown.
        QTest::newRow("bank and account together, whatever 银行账号 holds")
            << OfficeRow{.bank = "工行 6222", .account = "999", .type = 2, .interface = 1} << "" << "" << "工行"
            << "6222" << 2 << true;
        // A 开户银行 without a blank fills the bank box, and 银行账号 fills the account box beside it.
        QTest::newRow("bank alone: 银行账号 beside it")
            << OfficeRow{.bank = "工行", .account = "999", .type = 0} << "" << "" << "工行" << "999" << 0 << false;
        // Without a bank both boxes stay empty, even though 银行账号 holds "999". A type that was
        // never set leaves the combo at -1.
        QTest::newRow("no bank: both empty") << OfficeRow{.account = "999"} << "" << "" << "" << "" << -1 << false;
        // A department code that names no department shows in the box as the code and a blank ("77
        // "), and its list cell stays empty.
        QTest::newRow("unknown department: its code and a blank")
            << OfficeRow{.department = "77", .type = 1} << "77 " << "" << "" << "" << 1 << false;
        // The code is shown as stored, blanks included, then a blank, then the name. The ended
        // department 9 is still named in both places.
        QTest::newRow("code with blanks around, ended department named")
            << OfficeRow{.department = " 9 "} << " 9  旧部门" << "旧部门" << "" << "" << -1 << false;
        // A type past the end of the combo's list selects nothing (-1).
        QTest::newRow("type outside the list") << OfficeRow{.type = 7, .interface = 0} << "" << "" << "" << ""
                                               << -1 << false;
    }
    void loadingShowsTheOffice()
    {
        QFETCH(OfficeRow, office);
        QFETCH(QString, departmentBox);
        QFETCH(QString, departmentCell);
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QFETCH(int, type);
        QFETCH(bool, interface);
        // The code is fixed so that the list holds this one office at row 1.
        office.code = QStringLiteral("01");
        Fixture f([&](TestEnv& env) {
            loadSmallOrganisation(env);
            addOffice(env, office);
        });
        // Snapshots the lock rows and the office's dates before the click, so the test can show
        // that loading writes neither.
        const QStringList locksBefore = f.lockRows();
        const QString stampBefore = f.stored("01", "Updatedate, 开始日期");
        f.click(1);
        QCOMPARE(f.w->Text9[6]->text(), departmentBox);
        QCOMPARE(f.w->Grid6->textMatrix(1, W::ColDepartment), departmentCell);
        QCOMPARE(f.w->Text9[15]->text(), bank);
        QCOMPARE(f.w->Text9[16]->text(), account);
        QCOMPARE(f.w->Combo1->currentIndex(), type);
        QCOMPARE(f.w->Check2->isChecked(), interface);
        // Loading writes nothing.
        QCOMPARE(f.lockRows(), locksBefore);
        QCOMPARE(f.stored("01", "Updatedate, 开始日期"), stampBefore);
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The settlement base shows as the number it is, and a change stores it
    // back unchanged.
    void theSettlementBaseLoadsAndSavesAsItIs_data()
    {
        QTest::addColumn<double>("base");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1500.0 << "1500";
        QTest::newRow("a hundred thousand") << 100000.0 << "100000";
        QTest::newRow("millions with a fraction") << 2500000.5 << "2500000.5";
        QTest::newRow("a small fraction") << 0.00001 << "0.00001";
    }
    void theSettlementBaseLoadsAndSavesAsItIs()
    {
        QFETCH(double, base);
        QFETCH(QString, shown);
        Fixture f;
        // Writes the base on office 9, which the list shows at row 2, before that row is loaded.
        f.exec("UPDATE 设置管理处 SET 结帐差额基数 = ? WHERE GYD_DH = ?", {base, QStringLiteral("9")});
        f.click(2);
        QCOMPARE(f.w->Text9[13]->text(), shown);
        // A save in change mode with the box untouched must store the same double. For example,
        // 2500000.5 is shown as "2500000.5" and read back as 2500000.5.
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        QCOMPARE(f.value("SELECT 结帐差额基数 FROM 设置管理处 WHERE GYD_DH = ?", {QStringLiteral("9")}).toDouble(), base);
    }

    // The settlement base goes through the one number rule: what is not a
    // number, a negative amount or one past the column is refused by name,
    // the focus in the box, and nothing is stored.
    void theSettlementBaseIsRefusedByTheNumberRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Thirty nines is a number, but it is larger than the column takes, so it gets the range
        // message rather than the not-a-number one.
        QTest::newRow("thirty nines") << QString(30, QLatin1Char('9')) << "结帐差额基数超出允许的范围！";
        // Exponent notation is refused as not a number, even though it names a valid value.
        QTest::newRow("an exponent") << "1e5" << "结帐差额基数必须是数字！";
        QTest::newRow("a thousands comma") << "1,500" << "结帐差额基数必须是数字！";
        QTest::newRow("the unit beside it") << "1500元" << "结帐差额基数必须是数字！";
        QTest::newRow("NaN") << "NaN" << "结帐差额基数必须是数字！";
        QTest::newRow("negative") << "-5" << "结帐差额基数不能为负数！";
    }
    void theSettlementBaseIsRefusedByTheNumberRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture f;
        f.click(2);
        // Read as text before the try, so the comparison after it also covers a Null base.
        const QString before = f.column("9", "结帐差额基数");
        f.w->Text9[13]->setText(typed);
        f.w->Command3D20_Click();
        // Only one message appears: the field checks run before the save's confirmation question
        // is asked.
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.w->focusWidget(), f.w->Text9[13]);
        QCOMPARE(f.column("9", "结帐差额基数"), before);
    }

    // A value another program stored past what a box takes (1e30) shows
    // without an exponent, and a save that leaves it alone writes it back
    // as it was.
    void aLargeStoredBaseSurvivesAnotherChange()
    {
        Fixture f;
        // 1e30 is past what the box accepts, so it can only come from outside the window.
        f.exec("UPDATE 设置管理处 SET 结帐差额基数 = ? WHERE GYD_DH = ?", {1e30, QStringLiteral("9")});
        f.click(2);
        // Shown in plain digits, a 1 followed by thirty zeros, with no exponent.
        QCOMPARE(f.w->Text9[13]->text(), "1" + QString(30, QLatin1Char('0')));
        f.w->Text9[7]->setText(QStringLiteral("0755-1"));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        // Only the fax was changed. The base is stored back as 1e30, not refused by the range
        // rule.
        QCOMPARE(f.value("SELECT 结帐差额基数 FROM 设置管理处 WHERE GYD_DH = ?", {QStringLiteral("9")}).toDouble(), 1e30);
        QCOMPARE(f.column("9", "传真"), QStringLiteral("0755-1"));
    }

    void aNullLockShowsCleared()
    {
        Fixture f;
        // A lock row whose 锁定 is Null loads as cleared, not as the partial state that marks a
        // missing row.
        f.exec("UPDATE 房产信息编辑设定 SET 锁定 = NULL WHERE 管理处 = ?", {QStringLiteral("9")});
        f.click(2);
        QCOMPARE(f.w->Check1->checkState(), Qt::Unchecked);
        // Going back to office 10, which has no lock row, shows the partial state again. The box
        // is set afresh on every load.
        f.click(1);
        QCOMPARE(f.w->Check1->checkState(), Qt::PartiallyChecked);
    }

    void saveChecksInOrder_data()
    {
        QTest::addColumn<int>("box"); // emptied; -1: no type chosen; 15/16 with the other filled
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("code") << 0 << "项目代号不能为空！" << "Text9(0)";
        QTest::newRow("name") << 1 << "项目名称不能为空！" << "Text9(1)";
        QTest::newRow("address") << 2 << "项目地址不能为空！" << "Text9(2)";
        QTest::newRow("head") << 3 << "项目负责人不能为空！" << "Text9(3)";
        QTest::newRow("department") << 6 << "对应部门不能为空！" << "Text9(6)";
        QTest::newRow("type") << -1 << "请选择项目类别！" << "Combo1";
        QTest::newRow("bank without account") << 16 << "请输入银行账号！" << "Text9(16)";
        QTest::newRow("account without bank") << 15 << "请输入开户银行名称！" << "Text9(15)";
    }
    void saveChecksInOrder()
    {
        QFETCH(int, box);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        f.w->show();
        // Filling both bank boxes lets the bank pair check pass unless the row under test empties
        // one of them.
        f.typeNew(QStringLiteral("30"));
        f.w->Text9[15]->setText(QStringLiteral("工行"));
        f.w->Text9[16]->setText(QStringLiteral("6222"));
        // This check's box and those of every later check fail: the first speaks.
        const QList<int> order{0, 1, 2, 3, 6, -1, 16, 15};
        // Starting at the tested check, each later check's box is also made to fail. Only the
        // first message can then appear, which shows that the checks run in this order.
        const qsizetype at = order.indexOf(box);
        for (qsizetype k = at; k < order.size(); ++k) {
            const int b = order.at(k);
            // -1 stands for the type check, failed by selecting no combo item.
            if (b == -1)
                f.w->Combo1->setCurrentIndex(-1);
            else if (b == 16)
                f.w->Text9[16]->clear();
            else if (b == 15 && k == at)
                f.w->Text9[15]->clear();
            else if (b != 15)
                f.w->Text9[b]->setText(QStringLiteral("  "));
        }
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        // The focus names the widget to correct, such as "Text9(6)" for the department box.
        QCOMPARE(f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString(), focus);
        // Still three offices: nothing was inserted.
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 3);
    }

    // Pasted text longer than the column the box saves into is cut to what
    // the column holds; text that fits is taken.
    void overLongPastesAreCut_data()
    {
        QTest::addColumn<int>("box");
        // For example, the department box takes 20 characters and the bank box 59.
        QTest::addColumn<int>("fits"); // characters the box takes
        QTest::newRow("name") << 1 << 100;
        QTest::newRow("department code") << 6 << 20;
        QTest::newRow("holder") << 14 << 100;
        QTest::newRow("bank, kept with the account") << 15 << 59;
        QTest::newRow("account") << 16 << 40;
        QTest::newRow("description") << 10 << 2000;
    }
    void overLongPastesAreCut()
    {
        QFETCH(int, box);
        QFETCH(int, fits);
        Fixture f;
        f.click(2);
        // boxText reads box 10 from the plain text edit and every other box from its line edit.
        const QString before = f.w->boxText(box);
        // Box 10, 基本情况, is a multi-line editor. The other boxes are line edits.
        QWidget* target = box == 10 ? static_cast<QWidget*>(f.w->Text9_10_) : f.w->Text9[box];
        // Selects all before pasting, so each paste replaces the box's text instead of adding to
        // it.
        const auto paste = [&](const QString& text) {
            QApplication::clipboard()->setText(text);
            if (box == 10) {
                f.w->Text9_10_->selectAll();
                f.w->Text9_10_->paste();
            } else {
                f.w->Text9[box]->selectAll();
                f.w->Text9[box]->paste();
            }
            return f.w->boxText(box);
        };
        target->setFocus();
        // One character too many: for example, 101 characters pasted into the name box leave the
        // first 100.
        QVERIFY(paste(QString(fits + 1, QChar(u'长'))) != before);
        QCOMPARE(f.w->boxText(box), QString(fits, QChar(u'长')));
        // A paste of exactly the limit is taken whole.
        QCOMPARE(paste(QString(fits, QChar(u'短'))), QString(fits, QChar(u'短')));
    }

    // A stored text wider than its box shows from its first character.
    void wideTextsShowTheirStart()
    {
        Fixture f;
        // 开户银行 holds 50 characters, a blank and 30 digits, so it loads split into boxes 15 and 16.
        // Boxes 5 and 14 get 30 and 60 characters.
        db::execute(QStringLiteral("UPDATE 设置管理处 SET 单位名称 = ?, 开户银行 = ?, GYD_wxtel = ? WHERE GYD_DH = '9'"),
                    {QString(60, QChar(u'户')), QString(50, QChar(u'行')) + " " + QString(30, '6'), QString(30, '8')});
        f.click(2);
        for (const int box : {5, 14, 15, 16}) {
            QVERIFY(f.w->Text9[box]->text().size() >= 30);
            // Cursor position 0 means each box scrolls to show its first characters.
            QCOMPARE(f.w->Text9[box]->cursorPosition(), 0);
        }
    }

    // Tab in 基本情况 moves on to the next control; it types no tab.
    void tabLeavesTheDescription()
    {
        Fixture f;
        f.w->Text9_10_->clear();
        // Tab in the description box moves the focus on and adds no character.
        QTest::keyClick(f.w->Text9_10_, Qt::Key_Tab);
        QCOMPARE(f.w->Text9_10_->toPlainText(), QString());
        QVERIFY(f.w->Text9_10_->tabChangesFocus());
    }

    // A code pasted with a tab is that code, taken already: no second office.
    void aPastedTabMakesNoNewCode_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("tab after") << "9\t";
        QTest::newRow("tab before") << "\t9";
        // A pasted line break is dropped just as a tab is. The code read is "9", which is taken.
        QTest::newRow("line break after") << "9\r\n";
    }
    void aPastedTabMakesNoNewCode()
    {
        QFETCH(QString, pasted);
        Fixture f;
        // An empty code goes in first; the paste supplies it.
        f.typeNew(QString());
        f.w->Text9[0]->setFocus();
        QApplication::clipboard()->setText(pasted);
        f.w->Text9[0]->paste();
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("项目代号重复，请重新填写！"));
        // The count stays three, so the duplicate was not inserted.
        QCOMPARE(db::scalar(QStringLiteral("SELECT COUNT(*) FROM 设置管理处")).toInt(), 3);
    }

    // Control characters pasted into a one-line box are not stored.
    void pastedControlCharacters_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        // NUL is removed outright, so "12", NUL, "34" is stored as "1234".
        QTest::newRow("NUL in the phone") << 4 << QString("12") + QChar(0) + "34" << "GYD_tel" << "1234";
        // A tab becomes a single blank.
        QTest::newRow("tab in the phone") << 4 << "12\t34" << "GYD_tel" << "12 34";
        // "\r\n" becomes one blank, not two.
        QTest::newRow("line break in the name") << 1 << "翠\r\n湖" << "GYD_Name" << "翠 湖";
    }
    void pastedControlCharacters()
    {
        QFETCH(int, box);
        QFETCH(QString, pasted);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        Fixture f;
        f.typeNew(QStringLiteral("31"));
        f.w->Text9[box]->setFocus();
        f.w->Text9[box]->clear();
        QApplication::clipboard()->setText(pasted);
        f.w->Text9[box]->paste();
        f.w->Command3D20_Click();
        QCOMPARE(f.column("31", column), stored);
    }

    // Another program stored a name longer than the column: the box takes
    // no paste, and the save refuses it by name, the focus in the box,
    // rather than cut it.
    void aNameOverItsColumnTakesNoPaste()
    {
        Fixture f;
        // A 120-character name is written to the database directly, past the box's 100-character
        // limit.
        db::execute(QStringLiteral("UPDATE 设置管理处 SET GYD_Name = ? WHERE GYD_DH = '9'"), {QString(120, QChar(u'名'))});
        f.click(2);
        QCOMPARE(f.w->Text9[1]->text().size(), 120);
        f.w->Text9[1]->setFocus();
        QApplication::clipboard()->setText(QString(8750, QChar(u'长')));
        f.w->Text9[1]->paste();
        // A box already over its limit takes no paste at all, not even a cut one.
        QCOMPARE(f.w->Text9[1]->text(), QString(120, QChar(u'名')));
        f.w->Command3D20_Click();
        // The save names the limit and keeps the stored 120 characters rather than cutting them.
        QCOMPARE(f.ui.texts(), QStringList{"项目名称不能超过100个字符！"});
        QCOMPARE(f.w->focusWidget(), f.w->Text9[1]);
        QCOMPARE(f.column("9", "GYD_Name"), QString(120, QChar(u'名')));
        // Cut back to 100 by hand, the name saves.
        f.w->Text9[1]->setText(QString(100, QChar(u'名')));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        QCOMPARE(f.column("9", "GYD_Name"), QString(100, QChar(u'名')));
    }

    // Another program stored a code past its column. The code box is locked
    // and a change never writes the code: a change of another field saves,
    // the code as stored; a new office's code is still held to the column.
    void aCodeStoredPastItsColumnKeepsTheOfficeSavable()
    {
        Fixture f;
        // The code is 27 characters long: "9" and 26 "X". The new code typed later adds one more,
        // making 28.
        const QString longCode = QStringLiteral("9") + QString(26, QLatin1Char('X'));
        db::execute(QStringLiteral("UPDATE 设置管理处 SET GYD_DH = ? WHERE GYD_DH = '9'"), {longCode});
        // The list is read again so that row 2 shows the renamed code.
        f.w->FillOfficeList();
        f.w->show();
        f.click(2);
        QCOMPARE(f.w->Text9[0]->text(), longCode);
        QVERIFY(f.w->Text9[0]->isReadOnly());
        f.w->Text9[7]->setText(QStringLiteral("010-1234"));
        // A real mouse click on the save button: a confirmation first, then success.
        QTest::mouseClick(f.w->Command3D20, Qt::LeftButton);
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要保存修改的管理项目吗？", "管理项目保存成功！"}));
        // The change stores the fax. The code, still 27 characters long, is left as it was.
        QCOMPARE(f.stored(longCode, "GYD_DH, 传真"), longCode + QStringLiteral("|010-1234"));

        f.ui.clear();
        // A new office's code is held to 20 characters even while a longer one exists in the
        // register.
        f.typeNew(longCode + QStringLiteral("Y"));
        QTest::mouseClick(f.w->Command3D20, Qt::LeftButton);
        QCOMPARE(f.ui.texts(), QStringList{"项目代号不能超过20个字符！"});
        QCOMPARE(f.w->focusWidget(), f.w->Text9[0]);
        // Three offices: the long-coded one, "10" and "20".
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 3);
    }

    void aNewOfficeIsStored_data()
    {
        // A box and its text; the column and what it stores.
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        // Blanks around the code are trimmed.
        QTest::newRow("code trimmed") << 0 << "  31 " << "GYD_DH" << "31";
        QTest::newRow("name trimmed, a quote kept") << 1 << " 翠'湖 " << "GYD_Name" << "翠'湖";
        // A box of blanks only is trimmed to empty text, not Null. An untouched empty box (next
        // row) stores Null.
        QTest::newRow("blanks only, trimmed: empty, not Null") << 4 << "   " << "GYD_tel" << "";
        QTest::newRow("empty box: Null") << 5 << "" << "GYD_wxtel" << "~";
        // The holder is stored with its blanks.
        QTest::newRow("holder as typed") << 14 << " 户名 " << "单位名称" << " 户名 ";
        // Only the leading code of the department text is stored, whether picked or typed.
        QTest::newRow("department picked or typed: its code") << 6 << "11 财务部" << "对应部门代号" << "11";
        QTest::newRow("a bare department code, whole") << 6 << " 1101 " << "对应部门代号" << "1101";
        QTest::newRow("base") << 13 << " 1500.5 " << "结帐差额基数" << "1500.5";
        // Unlike a text box, a base of blanks stores Null.
        QTest::newRow("base blanks: empty") << 13 << "   " << "结帐差额基数" << "~";
        QTest::newRow("base empty") << 13 << "" << "结帐差额基数" << "~";
        QTest::newRow("new bank as typed") << 15 << "中行" << "开户银行" << "中行";
        // The description loses its outer blanks but keeps its inner line feed.
        QTest::newRow("several lines") << 10 << " 第一行\n第二行 " << "管理处基本情况" << "第一行\n第二行";
    }
    void aNewOfficeIsStored()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        Fixture f;
        f.typeNew(QStringLiteral("31"));
        // A bank needs an account beside it, or the pair check refuses the save. This account
        // keeps its blanks in 银行账号.
        if (box == 15)
            f.w->Text9[16]->setText(QStringLiteral(" 62 22 "));
        // setBoxText writes either kind of box, the line edits and the description editor.
        f.w->setBoxText(box, typed);
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要保存新增的管理项目吗？", "管理项目保存成功！"}));
        QCOMPARE(f.column("31", column), stored);
        // A new office starts today, in plainDateText form, and has no end date. czydh is the
        // operator E1. The interface flag, 编号字 and 起始编号 are Null, and 商用物业 is 2 from combo index
        // 2.
        QCOMPARE(f.stored("31", "开始日期, 终止日期, czydh, 接口调用, 编号字, 起始编号, 商用物业"),
                 offices::plainDateText(QDate::currentDate()) + "|~|E1|~|~|~|2");
        if (box == 15)
            QCOMPARE(f.column("31", "银行账号"), QStringLiteral(" 62 22 "));
        // The new office's row ends the list; the boxes are empty, the code box open.
        QCOMPARE(f.w->Grid6->textMatrix(3, W::ColCode), QStringLiteral("31"));
        QCOMPARE(f.w->Grid6->row(), 3);
        QCOMPARE(f.w->Text9[1]->text(), QString());
        QVERIFY(!f.w->Text9[0]->isReadOnly());
        QCOMPARE(f.w->mode(), Mode::Browse);
        // No office is loaded after the save, so the lock and interface boxes are disabled.
        QVERIFY(!f.w->Check1->isEnabled() && !f.w->Check2->isEnabled());
    }

    // After a new office is saved the boxes are empty for the next one: what
    // is typed there is a new office, never a change of the one just added.
    void theOfficeTypedAfterANewOneIsNewToo_data()
    {
        QTest::addColumn<bool>("whole"); // every box the checks ask for, or the code alone
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("a whole office") << true
                                        << QStringList{"您确定要保存新增的管理项目吗？", "管理项目保存成功！"};
        QTest::newRow("a code alone") << false << QStringList{"项目名称不能为空！"};
    }
    void theOfficeTypedAfterANewOneIsNewToo()
    {
        QFETCH(bool, whole);
        QFETCH(QStringList, texts);
        Fixture f;
        // Saves QN3, then snapshots its columns so the test can show that the next save leaves
        // them unchanged.
        f.typeNew(QStringLiteral("QN3"));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        const QString added = f.stored("QN3", "GYD_ID, GYD_Name, 办公地址, GYD_fzrName, 对应部门代号, 商用物业");
        f.ui.clear();
        // The boxes are empty after the save, so this code starts a second new office.
        f.w->Text9[0]->setText(QStringLiteral("QZZ"));
        if (whole) {
            f.w->Text9[1]->setText(QStringLiteral("另一项目"));
            f.w->Text9[2]->setText(QStringLiteral("另路2号"));
            f.w->Text9[3]->setText(QStringLiteral("丁"));
            f.w->Text9[6]->setText(QStringLiteral("11 财务部"));
            f.w->Combo1->setCurrentIndex(0);
        }
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.texts(), texts);
        // QN3 is unchanged whether the second save succeeds or is refused.
        QCOMPARE(f.stored("QN3", "GYD_ID, GYD_Name, 办公地址, GYD_fzrName, 对应部门代号, 商用物业"), added);
        // Four rows when QZZ is saved (10, 9, QN3, QZZ), three otherwise.
        QCOMPARE(gridRows(f.w->Grid6, 1).size(), whole ? 4 : 3);
        if (!whole) {
            QCOMPARE(f.column("QZZ", "GYD_ID"), QStringLiteral("gone"));
        } else {
            QCOMPARE(f.stored("QZZ", "GYD_Name, 办公地址, GYD_fzrName, 对应部门代号, 商用物业"),
                     QStringLiteral("另一项目|另路2号|丁|11|0"));
            QCOMPARE(f.w->Grid6->textMatrix(4, W::ColCode), QStringLiteral("QZZ"));
            QCOMPARE(f.w->Grid6->row(), 4);
            QCOMPARE(f.w->Text9[0]->text(), QString());
            QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        }
    }

    // Loading reads a 开户银行 with a blank as the bank and the account
    // together: a new office's bank name typed with blanks must not come
    // back split, its second word in the account box.
    void aNewBankNameWithBlanksLoadsBackWhole()
    {
        Fixture f;
        // This new office's bank and account are stored separately. A change stores the two
        // together instead.
        f.typeNew(QStringLiteral("32"));
        f.w->Text9[15]->setText(QStringLiteral("中国银行 深圳分行"));
        f.w->Text9[16]->setText(QStringLiteral("6222"));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        f.click(3);
        // The bank was stored without its blank, "中国银行深圳分行", so loading cannot split it into two
        // boxes.
        QCOMPARE(f.w->Text9[15]->text(), QStringLiteral("中国银行深圳分行"));
        QCOMPARE(f.w->Text9[16]->text(), QStringLiteral("6222"));
        f.w->Command3D20_Click();
        // The change stores the bank and the account together, split by a blank, and the account
        // alone in 银行账号.
        QCOMPARE(f.stored("32", "开户银行, 银行账号"), QStringLiteral("中国银行深圳分行 6222|6222"));
    }

    void aChangeStoresTheBankTogether_data()
    {
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("storedBank");
        QTest::addColumn<QString>("storedAccount");
        QTest::newRow("both") << "中 国 银行" << "62 22 01" << "中国银行 622201" << "622201";
        // An empty bank pair stores Null in both columns.
        QTest::newRow("both empty") << "" << "" << "~" << "~";
    }
    void aChangeStoresTheBankTogether()
    {
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QFETCH(QString, storedBank);
        QFETCH(QString, storedAccount);
        Fixture f;
        f.click(2);
        f.w->Text9[15]->setText(bank);
        f.w->Text9[16]->setText(account);
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要保存修改的管理项目吗？", "管理项目保存成功！"}));
        // 接口调用 stays 1 and 终止日期 stays Null: a change leaves them as they were.
        QCOMPARE(f.stored("9", "开户银行, 银行账号, 接口调用, 终止日期"), storedBank + "|" + storedAccount + "|1|~");
        f.click(1);
        f.click(2);
        // Reloading shows the bank's first word. For example, "中国银行 622201" gives "中国银行", and the
        // account box gets "622201".
        QCOMPARE(f.w->Text9[15]->text(), storedBank == "~" ? QString() : storedBank.section(' ', 0, 0));
        QCOMPARE(f.w->Text9[16]->text(), storedAccount == "~" ? QString() : storedAccount);
    }

    void aChangeKeepsTheBoxesAndTheListFollows()
    {
        Fixture f;
        f.click(2);
        f.w->Text9[1]->setText(QStringLiteral("九号新"));
        // The department is stored as code "1", and its list cell shows the name 总部.
        f.w->Text9[6]->setText(QStringLiteral("1 总部"));
        f.w->Command3D20_Click();
        QCOMPARE(f.w->Grid6->textMatrix(2, W::ColName), QStringLiteral("九号新"));
        QCOMPARE(f.w->Grid6->textMatrix(2, W::ColDepartment), QStringLiteral("总部"));
        QCOMPARE(f.w->Text9[1]->text(), QStringLiteral("九号新"));
        // A change also rewrites 开始日期 with today's date.
        QCOMPARE(f.stored("9", "GYD_Name, 对应部门代号, 开始日期"),
                 "九号新|1|" + offices::plainDateText(QDate::currentDate()));
    }

    void aNewCodeTakenByAnEndedOfficeIsRefused()
    {
        Fixture f;
        f.w->show();
        // " 20" is trimmed to "20", the ended office's code.
        f.typeNew(QStringLiteral(" 20"));
        f.w->Command3D20_Click();
        // The duplicate is found only after the user confirms, so two messages appear.
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要保存新增的管理项目吗？", "项目代号重复，请重新填写！"}));
        QCOMPARE(f.w->focusWidget(), f.w->Text9[0]);
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 3);
        // The window stays in 新增 with the focus in the code box, ready for another code.
        QCOMPARE(f.w->mode(), Mode::Add);
    }

    void anOfficeChangedByAnotherUserIsNotOverwritten()
    {
        Fixture f;
        f.click(2);
        // A second connection on the same database file changes office 9 after the window has
        // loaded it.
        OtherUser other(f.env.databaseFile());
        other.exec("UPDATE 设置管理处 SET GYD_wxtel = ? WHERE GYD_DH = ?", {QStringLiteral("110"), QStringLiteral("9")});
        f.w->Text9[1]->setText(QStringLiteral("改名"));
        f.w->Command3D20_Click();
        // The save is refused as stale. Neither the name nor the other user's phone is
        // overwritten.
        QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
        QCOMPARE(f.stored("9", "GYD_Name, GYD_wxtel"), QStringLiteral("九号|110"));
        QCOMPARE(f.w->Text9[5]->text(), QStringLiteral("110")); // shown again as it now stands
    }

    void newThenCancelKeepsTheBoxesAndLocksTheCode()
    {
        Fixture f;
        // This box is filled before 新增 so the test can show that 新增 clears it.
        f.w->Text9[17]->setText(QStringLiteral("开发商甲"));
        f.w->Command1_Click();
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        QCOMPARE(f.w->Text9[17]->text(), QString());
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        QVERIFY(!f.w->Text9[0]->isReadOnly());
        f.w->Text9[1]->setText(QStringLiteral("半途"));
        // Cancel leaves the boxes as typed but locks the code box again.
        f.w->Command1_Click();
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->Text9[1]->text(), QStringLiteral("半途"));
        QVERIFY(f.w->Text9[0]->isReadOnly());
        // The half-typed office is not loaded, so the lock box stays disabled.
        QVERIFY(!f.w->Check1->isEnabled()); // until an office is loaded again
        f.click(1);
        QVERIFY(f.w->Check1->isEnabled());
    }

    // A click on an office another user deleted loads nothing; as any click
    // it ends 新增, and the list is read again without it.
    void aClickOnAnOfficeDeletedMeanwhile_data()
    {
        // The test runs with the office deleted both during a change and during 新增.
        QTest::addColumn<bool>("adding");
        QTest::newRow("in change mode") << false;
        QTest::newRow("in new mode") << true;
    }
    void aClickOnAnOfficeDeletedMeanwhile()
    {
        QFETCH(bool, adding);
        Fixture f;
        if (adding)
            f.w->Command1_Click();
        OtherUser other(f.env.databaseFile());
        other.exec("DELETE FROM 设置管理处 WHERE GYD_DH = ?", {QStringLiteral("9")});
        // Row 2 still lists the deleted office until the click finds it gone.
        f.click(2);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->mode(), Mode::Browse);
        QVERIFY(f.w->Text9[0]->isReadOnly());
        // shown() false: no office is loaded after the failed click.
        QVERIFY(!f.w->shown());
        // The list is read again and holds only office 10. No message is shown.
        QCOMPARE(gridRows(f.w->Grid6, 0), QStringList{"1|10|十号|十号路||乙||||||2"});
        QVERIFY(f.ui.messages.isEmpty());
        // Nothing is loaded: a save writes nothing.
        f.w->Command3D20_Click();
        // Two offices remain, 10 and 20, so the save wrote nothing.
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 2);
    }

    void deleteInNewModeIsRefused()
    {
        Fixture f;
        f.w->Command1_Click();
        // A delete during 新增 is refused outright, with no confirmation question.
        f.w->Command3D22_Click();
        QCOMPARE(f.ui.texts(), QStringList{"新增状态时不能删除！"});
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 3);
    }

    void deletingTheOnlyOfficeLeavesABlankRowANewOfficeFills()
    {
        Fixture f([](TestEnv& env) {
            loadSmallOrganisation(env);
            addOffice(env, {.code = "9", .name = "九号"});
            // The only office, with a lock row of 锁定 0.
            env.exec("INSERT INTO 房产信息编辑设定 (管理处, 锁定) VALUES ('9', 0)");
        });
        // The office loaded on opening is deleted.
        f.w->Command3D22_Click();
        // The confirmation names the office by code and name.
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要删除【9 九号】管理项目吗？", "管理项目删除成功！"}));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Question);
        QCOMPARE(f.count("SELECT * FROM 设置管理处"), 0);
        // Deleting an office leaves its lock row in place.
        QCOMPARE(f.count("SELECT * FROM 房产信息编辑设定"), 1); // the lock row stays
        // The grid keeps one row of twelve empty cells, which is why the text has eleven
        // separators.
        QCOMPARE(gridRows(f.w->Grid6, 0), QStringList{"|||||||||||"});
        QCOMPARE(f.w->Grid6->row(), 1);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->Text9[0]->text(), QString());
        QVERIFY(!f.w->Check1->isEnabled() && !f.w->Check2->isEnabled());
        // Clicking the blank row loads nothing.
        f.click(1); // the blank row loads nothing
        QCOMPARE(f.w->Text9[0]->text(), QString());
        f.ui.clear();
        f.typeNew(QStringLiteral("12"));
        f.w->Command3D20_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        // The new office replaces the blank row instead of adding a row after it, and it is
        // numbered 1.
        QCOMPARE(gridRows(f.w->Grid6, 0).size(), 1);
        QCOMPARE(f.w->Grid6->textMatrix(1, W::ColNo), QStringLiteral("1"));
        QCOMPARE(f.w->Grid6->textMatrix(1, W::ColCode), QStringLiteral("12"));
    }

    void deleteRenumbersTheList()
    {
        Fixture f;
        // Row 1 is office 10.
        f.click(1);
        f.w->Command3D22_Click();
        QCOMPARE(f.ui.texts(), (QStringList{"您确定要删除【10 十号】管理项目吗？", "管理项目删除成功！"}));
        // Office 9 moves up and is renumbered 1.
        QCOMPARE(gridRows(f.w->Grid6, 0), QStringList{"1|9|九号|九号路|财务部|甲||||||1"});
        QCOMPARE(f.column("10", "GYD_ID"), QStringLiteral("gone"));
    }

    void theLockBoxWritesItsRow()
    {
        Fixture f;
        f.click(1); // "10": no lock row
        QCOMPARE(f.w->Check1->checkState(), Qt::PartiallyChecked);
        // A click on the partial state goes to ticked and writes a new lock row at once.
        f.w->Check1->click(); // the third state goes to ticked
        QCOMPARE(f.w->Check1->checkState(), Qt::Checked);
        // Only the date part is compared, taken before the first blank, so the row's time cannot
        // upset the test.
        const QString now = offices::regionalDateTimeText(QDateTime::currentDateTime()).section(' ', 0, 0);
        QStringList rows = f.lockRows();
        // Two rows: E9's for office 9 and the new one for office 10.
        QCOMPARE(rows.size(), 2);
        QStringList made = rows.last().split('|');
        const QString id = made.at(0);
        // mid(1, 2) gives 管理处 and 锁定: "10" and "1".
        QCOMPARE(made.mid(1, 2), (QStringList{"10", "1"}));
        QVERIFY2(made.at(3).startsWith(now), qPrintable(made.at(3)));
        QCOMPARE(made.mid(4, 2), (QStringList{"张三", "E1"}));
        // The second click, by another user, rewrites that row: 锁定, CzyDH, UpdateDate only.
        shell::currentUser().UserName = QStringLiteral("李四");
        shell::currentUser().UserCode = QStringLiteral("E2");
        f.w->Check1->click();
        QCOMPARE(f.w->Check1->checkState(), Qt::Unchecked);
        rows = f.lockRows();
        QCOMPARE(rows.size(), 2);
        const QStringList again = rows.last().split('|');
        // The same row ID is rewritten: 锁定 becomes 0 and CzyDH becomes E2, while 日期 and 设置人 keep
        // the first click's values.
        QCOMPARE(again.mid(0, 6), (QStringList{id, "10", "0", made.at(3), "张三", "E2"}));
        QVERIFY(f.ui.messages.isEmpty());
        // A row another user wrote meanwhile is not overwritten; the box shows it as stored.
        f.exec("UPDATE 房产信息编辑设定 SET 锁定 = 1, CzyDH = 'E9' WHERE ID = ?", {id});
        f.w->Check1->click();
        QCOMPARE(f.ui.texts(), QStringList{db::StaleRecord::message()});
        // 锁定 stays 1, as the other writer left it.
        QCOMPARE(f.lockRows().last().split('|').mid(2, 1), QStringList{"1"});
        // The box shows the stored state, ticked, not the state the click asked for.
        QCOMPARE(f.w->Check1->checkState(), Qt::Checked);
    }

    // The row the box made is the row it goes on with, as stored: untick it
    // at once, also for a user without a name (the row keeps Null there).
    void theLockBoxUndoesItsOwnFirstClick_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::newRow("named") << QStringLiteral("张三");
        QTest::newRow("no name") << QString();
    }
    void theLockBoxUndoesItsOwnFirstClick()
    {
        QFETCH(QString, userName);
        Fixture f(demoData);
        // An empty name must not stop the new row from being used straight away.
        shell::currentUser().UserName = userName;
        // Office "02" has no lock row in the demo data.
        f.click(2); // "02": no lock row
        // The first click ticks and inserts; the second unticks that same row with no stale
        // message.
        f.w->Check1->click();
        f.w->Check1->click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
        QCOMPARE(f.w->Check1->checkState(), Qt::Unchecked);
        // The row for "02" has 锁定 0.
        QCOMPARE(f.lockRows().last().split('|').mid(1, 2), (QStringList{"02", "0"}));
        f.w->Check1->click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
        // A third click ticks the same row again.
        QCOMPARE(f.lockRows().last().split('|').mid(1, 2), (QStringList{"02", "1"}));
    }

    void theLockAndInterfaceBoxesWaitForAnOfficeLoaded_data()
    {
        QTest::addColumn<QString>("after");
        QTest::newRow("新增") << "new";
        QTest::newRow("a new office saved") << "saved";
        QTest::newRow("a delete") << "deleted";
    }
    void theLockAndInterfaceBoxesWaitForAnOfficeLoaded()
    {
        QFETCH(QString, after);
        Fixture f;
        f.click(2);
        // Both boxes are usable while an office is loaded.
        QVERIFY(f.w->Check1->isEnabled() && f.w->Check2->isEnabled());
        if (after == "new") {
            f.w->Command1_Click();
        } else if (after == "saved") {
            f.typeNew(QStringLiteral("40"));
            f.w->Command3D20_Click();
        } else {
            f.w->Command3D22_Click();
        }
        // After 新增, a new office saved or a delete, no office is loaded, so both boxes are
        // disabled.
        QVERIFY(!f.w->Check1->isEnabled());
        QVERIFY(!f.w->Check2->isEnabled());
    }

    void theInterfaceBoxWritesTheFlag()
    {
        Fixture f;
        f.click(1);
        QVERIFY(!f.w->Check2->isChecked());
        // The interface box writes 接口调用 at once, without a save.
        f.w->Check2->click();
        QCOMPARE(f.stored("10", "接口调用"), QStringLiteral("1"));
        // Only the loaded office is written: office 9 keeps its 1.
        QCOMPARE(f.stored("9", "接口调用"), QStringLiteral("1"));
        f.w->Check2->click();
        QCOMPARE(f.stored("10", "接口调用"), QStringLiteral("0"));
        // A save afterwards is guarded by the flag as written, and keeps it.
        f.w->Text9[6]->setText(QStringLiteral("2 管理处"));
        f.w->Command3D20_Click();
        // The save succeeds rather than reporting a stale record, so it compared against the flag
        // as just written.
        QCOMPARE(f.ui.lastText(), QStringLiteral("管理项目保存成功！"));
        QCOMPARE(f.stored("10", "接口调用"), QStringLiteral("0"));
    }

    void theDepartmentPicker()
    {
        Fixture f;
        f.w->show();
        f.click(2); // "11 财务部"
        // Command5 opens the department tree, with the box's department selected. Node keys are
        // "$" followed by the code.
        f.w->Command5_Click();
        QVERIFY(f.w->TreeView1->isVisible());
        QCOMPARE(f.w->TreeView1->selectedKey(), QStringLiteral("$11"));
        screenshot(f.w.get(), QStringLiteral("office_window_picker"));
        // While the tree is open, new, save, delete and export are disabled and only Command2
        // stays usable.
        for (QWidget* b : QList<QWidget*>{f.w->Command1, f.w->Command3D20, f.w->Command3D22, f.w->Command3D8})
            QVERIFY(!b->isEnabled());
        QVERIFY(f.w->Command2->isEnabled());
        f.w->TreeView1->selectNode(f.w->TreeView1->node(QStringLiteral("$1101")));
        // A double-click on a node writes "code name" into the box, hides the tree and enables the
        // buttons again.
        f.w->TreeView1_DblClick();
        QVERIFY(!f.w->TreeView1->isVisible());
        QCOMPARE(f.w->Text9[6]->text(), QStringLiteral("1101 核算组"));
        for (QWidget* b : QList<QWidget*>{f.w->Command1, f.w->Command3D20, f.w->Command3D22, f.w->Command3D8})
            QVERIFY(b->isEnabled());
        // A text no node has selects nothing; the button hides the tree again.
        f.w->Text9[6]->setText(QStringLiteral("99 无"));
        f.w->Command5_Click();
        // A code that no node has selects nothing, and save stays disabled while the tree is open.
        QVERIFY(!f.w->TreeView1->selectedNode());
        QVERIFY(!f.w->Command3D20->isEnabled());
        // A second Command5 closes the tree and enables save again.
        f.w->Command5_Click();
        QVERIFY(!f.w->TreeView1->isVisible());
        QVERIFY(f.w->Command3D20->isEnabled());
    }

    // A double-click beside the nodes picks no department but the one a
    // double-click on the node selected would; the tree stays at the user's
    // disposal either way.
    void aDoubleClickBesideTheTreeNodes_data()
    {
        QTest::addColumn<bool>("nodeSelected");
        QTest::newRow("the box's node selected") << true;
        QTest::newRow("no node selected") << false;
    }
    void aDoubleClickBesideTheTreeNodes()
    {
        QFETCH(bool, nodeSelected);
        Fixture f;
        f.w->show();
        f.click(2); // "11 财务部"
        // With this code no node is selected.
        if (!nodeSelected)
            f.w->Text9[6]->setText(QStringLiteral("99 无"));
        const QString box = f.w->Text9[6]->text();
        f.w->Command5_Click();
        QWidget* viewport = f.w->TreeView1->viewport();
        // A double-click 5 pixels above the bottom of the viewport, where no node may be.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, viewport->height() - 5));
        // If the tree stayed open, the box is unchanged and save stays disabled.
        if (f.w->TreeView1->isVisible()) {
            QCOMPARE(f.w->Text9[6]->text(), box);
            QVERIFY(!f.w->Command3D20->isEnabled());
        } else {
            QVERIFY(nodeSelected);
            QCOMPARE(f.w->Text9[6]->text(), QStringLiteral("11 财务部"));
            QVERIFY(f.w->Command3D20->isEnabled());
            // The tree is reopened for the double-click on a node that follows.
            f.w->Command5_Click();
        }
        QTreeWidgetItem* node = f.w->TreeView1->node(QStringLiteral("$1101"));
        // Selects the node first, as a user's first click would, then double-clicks its centre.
        clickNode(f.w->TreeView1, node);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, f.w->TreeView1->visualItemRect(node).center());
        QVERIFY(!f.w->TreeView1->isVisible());
        QCOMPARE(f.w->Text9[6]->text(), QStringLiteral("1101 核算组"));
        QVERIFY(f.w->Command3D20->isEnabled());
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The row clicked stays highlighted while the keys move the cell cursor.
    void theRowClickedStaysHighlighted()
    {
        Fixture f(demoData);
        clickCell(f.w->Grid6, 1, W::ColCode);
        QCOMPARE(highlightedRows(f.w->Grid6), QList<int>{1});
        // Down, right, up, down moves the cell cursor and ends on row 2. The highlight stays on
        // the clicked row 1 throughout.
        for (const int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            pressKey(f.w->Grid6, key);
            QCOMPARE(highlightedRows(f.w->Grid6), QList<int>{1});
        }
        QCOMPARE(f.w->Grid6->row(), 2);
        // Only a click moves the highlight.
        clickCell(f.w->Grid6, 2, W::ColAddress);
        QCOMPARE(highlightedRows(f.w->Grid6), QList<int>{2});
    }

    void theExportedListHasNoIdColumn()
    {
        Fixture f;
        f.w->Command3D8_Click();
        // The export window is the shared default instance. Its two title boxes come filled with
        // the list's title.
        auto* x = shell::defaultInstance<shell::frmToExcel>(QStringLiteral("frmToExcel"));
        QCOMPARE(x->Text1[1]->text(), QStringLiteral("管理处信息列表"));
        QCOMPARE(x->Text1[2]->text(), QStringLiteral("管理处信息列表"));
        const QString path = f.env.path("offices.xlsx");
        x->Text1[0]->setText(path);
        x->Check1->setChecked(false);
        // Writes the workbook to the chosen path. No message means the export went through.
        x->Command2_Click();
        QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
        XlsxProbe probe(path);
        QVERIFY2(probe.ok(), qPrintable(probe.error()));
        const ProbeSheet& s = probe.sheet(QStringLiteral("管理处信息列表"));
        // Headers are in row 4, and K is the last column.
        QCOMPARE(s.cells.value("K4").text, QStringLiteral("联系电话二"));
        // Nothing in column L, neither header nor data, so the hidden ID column is not exported.
        QVERIFY(!s.cells.contains("L4") && !s.cells.contains("L5"));
        // Row 6 is the second data row. Its code in column B is "9", after "10" in row 5.
        QCOMPARE(s.cells.value("B6").text, QStringLiteral("9"));
    }
};

// QTEST_MAIN builds a full QApplication, which the window, the clipboard pastes and the mouse
// clicks need.
QTEST_MAIN(TestOfficeWindow)
#include "tst_office_window.moc"
