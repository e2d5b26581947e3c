/*
 * Drives the tax-key settings window through its widgets, against a seeded database, a fixed stamp
 * clock and a recorded message sink, and checks both the widgets and the stored rows. Fixture
 * opens the window as operator 1002 with the clock held at kNow. It offers helpers to click a
 * department node, pick a list entry, fill the four key boxes, add a key through 新增 and 保存, and
 * read a department's rows as pipe-joined text. Every key action needs a department clicked first,
 * because the frame stays disabled until then. Answers to confirmation boxes are queued in
 * f.ui.answers before the click that asks.
 */
#include "invoicing/tax_key_window.h"

#include "platform/keyed_tree.h"
#include "shell/stamp_rules.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QTreeWidgetItem>

#include <algorithm>

using namespace testing;
using invoicing::frm开票部门对应税控钥匙设置;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using W = frm开票部门对应税控钥匙设置;
using Mode = W::Mode;

namespace {

// Every stamp the window writes uses this clock value. kNowText is the same moment as the database
// returns it, so rows stamped now can be compared as text.
const QDateTime kNow(QDate(2025, 6, 1), QTime(10, 20, 30));
const QString kNowText = QStringLiteral("2025-06-01 10:20:30");
const QString kDept = QStringLiteral("翠湖花园管理处");
const QString kSaved = QStringLiteral("部门【翠湖花园管理处】的税控钥匙信息已保存！");
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
const QString kInactive = QStringLiteral("未激活，需要输入机器硬盘ID");
// The demo keys of 21 翠湖花园管理处, as stored.
const QString kK00 = QStringLiteral("K00|12345678|ST-Z9A1B2C3|财务室|2023/05/10 14:00:00|2024/03/05 14:05:00|1001");
// Fields follow the column order of stored(). "~" marks a Null, as in K01's empty deletion date.
const QString kK01 = QStringLiteral("K01|88888888|WD-WCC4M1234567|客服中心前台|2024/01/08 09:30:00|~|1001");
// K02 has no disk id, which is why keyboardWalk expects the inactive status for it.
const QString kK02 = QStringLiteral("K02|66666666|~|~|2024/02/01 10:00:00|~|1001");

// Rows in the order the identifier column sorts them (letter case aside).
QStringList inOrder(QStringList rows)
{
    // Sorting without regard to letter case matches the identifier order of stored(). That lets
    // addKey compute where a new row lands instead of hard-coding it, e.g. AB1 before K00.
    std::sort(rows.begin(), rows.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return rows;
}

struct Fixture : WindowFixture<W> {
    // Operator 1002 is the CzyDH that every row written during a test must carry.
    explicit Fixture(const Seed& seed = demoData) : WindowFixture(seed, Operator(QStringLiteral("1002")))
    {
        // The clock is fixed before the window shows, so any stamp is kNow unless a test swaps the
        // clock.
        shell::setStampClock([] { return kNow; });
        w->show();
    }
    // The clock is reset so that a fixed time does not leak into later tests.
    ~Fixture() override { shell::setStampClock({}); }

    void chooseDepartment(const QString& code)
    {
        // Department nodes are keyed by "$" plus the code, e.g. "$21".
        clickNode(w->TreeView1, w->TreeView1->node("$" + code));
    }
    void choose(int entry) { clickEntry(w->List1, entry); }
    QStringList listed() const { return itemTexts(w->List1); }
    // Text1[0] and Text1[1] hold the department code and name; Text1[2] to Text1[5] hold
    // identifier, password, disk id and place.
    QStringList keyBoxes() const
    {
        return {w->Text1[2]->text(), w->Text1[3]->text(), w->Text1[4]->text(), w->Text1[5]->text()};
    }
    void type(const QString& identifier, const QString& password, const QString& disk = {}, const QString& place = {})
    {
        w->Text1[2]->setText(identifier);
        w->Text1[3]->setText(password);
        w->Text1[4]->setText(disk);
        w->Text1[5]->setText(place);
    }
    void add(const QString& identifier, const QString& password, const QString& disk = {}, const QString& place = {})
    {
        // Command4 toggles between 新增 and 取消新增. It is clicked only outside Add mode, so an add
        // already begun is not cancelled. Command1 then saves.
        if (w->mode() != Mode::Add)
            w->Command4->click();
        type(identifier, password, disk, place);
        w->Command1->click();
    }
    // The department's keys as stored: identifier, password, disk id, place,
    // 启用日期, 删除日期, CzyDH.
    QStringList stored(const QString& code = QStringLiteral("21"))
    {
        // The rows come back ordered by identifier, the order inOrder reproduces.
        return storedRows("SELECT 税控钥匙标识, 税控钥匙密码, 开票机器硬盘ID, 开票机器地点, 启用日期, 删除日期, CzyDH "
                          "FROM 开票部门对应税控钥匙设置 WHERE 部门代号 = ? ORDER BY 税控钥匙标识",
                          {code});
    }
    // A key written now by the user 1002.
    static QString now(const QString& identifier, const QString& password, const QString& disk = "~",
                       const QString& place = "~")
    {
        // The defaults give a live key (deletion date "~") with no disk id or place, started at
        // kNowText by 1002.
        return QStringList{identifier, password, disk, place, kNowText, "~", "1002"}.join('|');
    }
    void expectInformation(const QString& text)
    {
        // Exactly one message must have been shown. Clearing the record lets the next expectation
        // see only new messages.
        QCOMPARE(ui.texts(), QStringList{text});
        QCOMPARE(ui.messages.first().icon, Icon::Information);
        QCOMPARE(ui.messages.first().title, QStringLiteral("系统提示"));
        ui.clear();
    }
};

} // namespace

class TestTaxKeyWindow : public QObject {
    Q_OBJECT
private slots:
    // The user's own first save is the row as read by the second, never
    // another user's change.
    void savingTwiceInARow()
    {
        // The second save must not hit the stale-row message, so the window has to treat its own
        // first write as the row it now holds.
        Fixture f;
        f.chooseDepartment("21");
        f.choose(0);
        f.ui.clear();
        f.w->Text1[5]->setText(QStringLiteral("前台"));
        f.w->Command1->click();
        f.expectInformation(kSaved);
        f.w->Text1[5]->setText(QStringLiteral("后台"));
        f.w->Command1->click();
        f.expectInformation(kSaved);
        // The save restamps 启用日期 to kNowText and CzyDH to 1002, so the row equals now(...) with
        // the last place typed.
        QVERIFY(f.stored().contains(f.now("K01", "88888888", "WD-WCC4M1234567", "后台")));
    }

    // Opened: the tree of invoicing departments, the frame disabled until a
    // department is clicked, centred on the screen.
    void opensWithTheFrameDisabled()
    {
        Fixture f;
        QCOMPARE(f.w->objectName(), W::windowName());
        QCOMPARE(f.w->windowTitle(), QStringLiteral("开票部门对应税控钥匙设置"));
        QCOMPARE(f.w->Label1->text(), QStringLiteral("请选择开票部门"));
        QCOMPARE(f.w->Frame1->title(), QStringLiteral("输入部门对应税控钥匙信息"));
        QVERIFY(!f.w->Frame1->isEnabled());
        QVERIFY(f.w->TreeView1->node("$21"));
        QCOMPARE(f.w->TreeView1->node("$21")->text(0), QStringLiteral("21 翠湖花园管理处"));
        // The boxes carry the names Text1(i); keyboardWalk compares these names.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(f.w->Text1[i]->objectName(), QStringLiteral("Text1(%1)").arg(i));
        QCOMPARE(f.keyBoxes(), QStringList(4, QString()));
        QVERIFY(f.listed().isEmpty());
        const QRect screen = f.w->screen()->geometry();
        // QTRY waits because centring may land after show returns. One pixel of slack allows for
        // odd widths.
        QTRY_VERIFY(qAbs(f.w->frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(f.ui.messages.isEmpty());
        f.chooseDepartment("21");
        // The screenshot is taken after a department is chosen, so the frame is enabled and holds
        // a key.
        screenshot(f.w.get(), QStringLiteral("tax_keys"));
    }

    // A department click: its code and name, its keys (live, or all with
    // 已删除), the first one loaded with its status; the identifier box
    // locked; the department marked.
    void departmentClick_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("withDeleted");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("saveCaption");
        // With Check1 off only the live keys are listed. The first, K01, has a disk id, so the
        // status is 已激活 and Command1 reads 保存.
        QTest::newRow("live keys") << "21" << false << QStringList{"K01", "K02"}
                                   << QStringList{"K01", "88888888", "WD-WCC4M1234567", "客服中心前台"} << "已激活"
                                   << "保存";
        // With deleted keys listed, K00 sorts first and is loaded. Because it is deleted, Command1
        // offers 启用.
        QTest::newRow("with the deleted") << "21" << true
                                          << QStringList{"K00【已删除2024/03/05 14:05:00】", "K01", "K02"}
                                          << QStringList{"K00", "12345678", "ST-Z9A1B2C3", "财务室"} << "已激活"
                                          << "启用";
        QTest::newRow("no keys") << "22" << true << QStringList{} << QStringList(4, QString()) << "" << "保存";
    }
    void departmentClick()
    {
        QFETCH(QString, department);
        QFETCH(bool, withDeleted);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, boxes);
        QFETCH(QString, status);
        QFETCH(QString, saveCaption);
        Fixture f;
        // Check1 is set before the click so the department is read with or without deleted keys.
        f.w->Check1->setChecked(withDeleted);
        f.chooseDepartment(department);
        QVERIFY(f.w->Frame1->isEnabled());
        QCOMPARE(f.w->Text1[0]->text(), department);
        // The name is the node text after its first blank: "21 翠湖花园管理处" gives 翠湖花园管理处.
        QCOMPARE(f.w->Text1[1]->text(), f.w->TreeView1->node("$" + department)->text(0).section(' ', 1));
        QCOMPARE(f.listed(), listed);
        QCOMPARE(f.keyBoxes(), boxes);
        QCOMPARE(f.w->Text2->text(), status);
        QCOMPARE(f.w->Command1->text(), saveCaption);
        QCOMPARE(f.w->Command4->text(), QStringLiteral("新增"));
        QCOMPARE(f.w->Command3->isEnabled(), !listed.isEmpty());
        QVERIFY(f.w->Text1[0]->isReadOnly() && f.w->Text1[1]->isReadOnly() && f.w->Text1[2]->isReadOnly());
        QVERIFY(!f.w->Text1[3]->isReadOnly() && !f.w->Text1[4]->isReadOnly() && !f.w->Text1[5]->isReadOnly());
        // The clicked node is marked with this colour.
        QCOMPARE(f.w->TreeView1->node("$" + department)->background(0).color(), QColor(0, 192, 192));
        QVERIFY(f.ui.messages.isEmpty());
        // Another department: the mark moves.
        f.chooseDepartment("2");
        // Clicking department 2 clears the earlier mark, so only one node is marked at a time.
        QCOMPARE(f.w->TreeView1->node("$" + department)->background(0).style(), Qt::NoBrush);
    }

    // A new key: stored trimmed, the identifier half-width, an empty disk id
    // or place as Null, stamped now; the department read again. Its status
    // follows the disk id loaded.
    void addKey_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("status");
        QTest::newRow("all filled") << QStringList{"K09", "pw09", "DISK-9", "前台"}
                                    << Fixture::now("K09", "pw09", "DISK-9", "前台") << "已激活";
        // A blank-only disk id and place become Null. Outer blanks are trimmed, but the inner
        // blank of the password is kept.
        QTest::newRow("trimmed, blanks as Null") << QStringList{" K09 ", " pw 09 ", "   ", "  "}
                                                 << Fixture::now("K09", "pw 09") << kInactive;
        // The full-width identifier is stored half-width, and " D " is trimmed to D.
        QTest::newRow("full-width identifier") << QStringList{"ＡＢ１", "pw", " D ", "P"}
                                               << Fixture::now("AB1", "pw", "D", "P") << "已激活";
    }
    void addKey()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, row);
        QFETCH(QString, status);
        Fixture f;
        f.chooseDepartment("21");
        // 新增 empties the key boxes, unlocks the identifier and disables 删除.
        f.w->Command4->click();
        QCOMPARE(f.w->Command4->text(), QStringLiteral("取消新增"));
        QCOMPARE(f.keyBoxes(), QStringList(4, QString()));
        QVERIFY(!f.w->Text1[2]->isReadOnly());
        QVERIFY(!f.w->Command3->isEnabled());
        f.add(typed[0], typed[1], typed[2], typed[3]);
        f.expectInformation(kSaved);
        const QString identifier = row.section('|', 0, 0);
        // The new row is placed among the demo rows by identifier order, not appended.
        QCOMPARE(f.stored(), inOrder({kK00, kK01, kK02, row}));
        // 部门名称 and updatedate are written as well: the department's name and the stamp time.
        QCOMPARE(f.value("SELECT 部门名称 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = ?", {identifier}).toString(),
                 kDept);
        QCOMPARE(f.value("SELECT updatedate FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = ?", {identifier}).toString(),
                 kNowText);
        // Read again: edit mode, the first key loaded.
        QCOMPARE(f.w->mode(), Mode::Browse);
        QCOMPARE(f.w->Command4->text(), QStringLiteral("新增"));
        QVERIFY(f.listed().contains(identifier));
        // After the re-read the first listed key is loaded, not the new one, so the new key is
        // chosen by its index.
        QCOMPARE(f.keyBoxes().first(), f.listed().first());
        QVERIFY(f.w->Text1[2]->isReadOnly());
        f.choose(f.listed().indexOf(identifier));
        QCOMPARE(f.w->Text2->text(), status);

        // Saved again, also as typed in full-width: the same row, 启用日期 moved.
        shell::setStampClock([] { return kNow.addSecs(60); });
        // With the clock one minute on, re-saving shows 启用日期 rewritten: 10:20:30 plus 60 seconds
        // gives 10:21:30.
        f.w->Text1[3]->setText("new");
        f.w->Command1->click();
        f.expectInformation(kSaved);
        // Four rows means the save updated the key in place rather than inserting a second row.
        QCOMPARE(f.stored().size(), 4);
        QCOMPARE(f.value("SELECT 启用日期 FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = ?", {identifier}).toString(),
                 QStringLiteral("2025-06-01 10:21:30"));
    }

    // An identifier the department already has is refused, deleted keys and
    // another letter case included: nothing is written, the focus is in the
    // identifier box and 新增 goes on.
    void identifierTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        QTest::newRow("live key") << "K01" << "K01";
        QTest::newRow("deleted key") << "K00" << "K00";
        // The message quotes the identifier trimmed and half-width but in the typed case. The
        // duplicate test itself ignores case, so k02 clashes with K02.
        QTest::newRow("other case, blanks") << " k02 " << "k02";
        QTest::newRow("full-width") << "Ｋ０１" << "K01";
    }
    void identifierTaken()
    {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        Fixture f;
        f.chooseDepartment("21");
        // Only identifier and password are typed; disk id and place stay empty.
        f.add(typed, "pw");
        f.expectInformation(QStringLiteral("税控钥匙标识【%1】已经存在，请重新输入！").arg(named));
        QCOMPARE(f.w->focusWidget(), f.w->Text1[2]);
        QCOMPARE(f.w->mode(), Mode::Add);
        // The refused add leaves the three demo rows untouched.
        QCOMPARE(f.stored(), QStringList({kK00, kK01, kK02}));
        // Another department may hold it.
        f.chooseDepartment("22");
        // Uniqueness holds within a department only, so the same identifier saves under 22.
        f.add(typed, "pw");
        f.expectInformation(QStringLiteral("部门【滨江大厦管理处】的税控钥匙信息已保存！"));
        // The row is stored in the normalised form the message quoted.
        QCOMPARE(f.stored("22"), QStringList{Fixture::now(named, "pw")});
    }

    // The checks: identifier, then password, blanks counting as empty.
    void checks_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // The identifier is checked before the password. focus indexes Text1 to give the box
        // expected to hold the focus.
        QTest::newRow("no identifier") << "" << "pw" << "税控钥匙标识(开票终端标识)不能为空！" << 2;
        // An ideographic space plus a blank normalises to nothing, so it counts as an empty
        // identifier even with the password also empty.
        QTest::newRow("full-width blanks") << "\u3000 " << "" << "税控钥匙标识(开票终端标识)不能为空！" << 2;
        QTest::newRow("no password") << "K09" << "  " << "税控钥匙密码不能为空！" << 3;
    }
    void checks()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, password);
        QFETCH(QString, message);
        QFETCH(int, focus);
        Fixture f;
        f.chooseDepartment("21");
        f.add(identifier, password);
        f.expectInformation(message);
        QCOMPARE(f.w->focusWidget(), f.w->Text1[focus]);
        // Three rows means a refused check wrote nothing.
        QCOMPARE(f.stored().size(), 3);
        QCOMPARE(f.w->mode(), Mode::Add);
    }

    // 删除 marks the key loaded; 已删除 lists it, and 启用 puts it back.
    void deleteThenEnable()
    {
        Fixture f;
        f.chooseDepartment("21");
        // The confirmation is asked during the click, so the answer must be queued first. No
        // leaves every row as it was.
        f.ui.answers << Answer::No;
        f.w->Command3->click();
        QCOMPARE(f.ui.texts(), QStringList{"您确定要删除部门【翠湖花园管理处】\n对应的税控钥匙【K01】的信息？"});
        QCOMPARE(f.ui.messages.first().icon, Icon::Question);
        QCOMPARE(f.ui.messages.first().buttons, Buttons::YesNo);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QCOMPARE(f.stored(), QStringList({kK00, kK01, kK02}));
        f.ui.clear();

        f.ui.answers << Answer::Yes;
        f.w->Command3->click();
        // The record keeps both the question and the result, in the order shown.
        QCOMPARE(f.ui.texts(), QStringList({"您确定要删除部门【翠湖花园管理处】\n对应的税控钥匙【K01】的信息？",
                                            "部门【翠湖花园管理处】\n对应的税控钥匙【K01】信息已被删除！"}));
        QCOMPARE(f.ui.messages.last().icon, Icon::None);
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统设置"));
        f.ui.clear();
        // Deletion keeps the row and only sets 删除日期 to now and CzyDH to 1002. Index 1 is K01 in
        // identifier order.
        QCOMPARE(f.stored().at(1),
                 QStringLiteral("K01|88888888|WD-WCC4M1234567|客服中心前台|2024/01/08 09:30:00|%1|1002").arg(kNowText));
        // Without deleted keys the list drops K01 and loads the next key.
        QCOMPARE(f.listed(), QStringList{"K02"});
        QCOMPARE(f.keyBoxes().first(), QStringLiteral("K02"));

        // Clicking Check1 re-reads the department with deleted keys, each carrying its date
        // suffix.
        f.w->Check1->click();
        QCOMPARE(f.listed(), QStringList({"K00【已删除2024/03/05 14:05:00】", "K01【已删除2025/06/01 10:20:30】", "K02"}));
        f.choose(1);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("启用"));
        QCOMPARE(f.w->Command4->text(), QStringLiteral("新增"));
        // 启用 clears 删除日期 and restamps 启用日期 and CzyDH, making the row a live key written now.
        f.w->Command1->click();
        f.expectInformation(kSaved);
        QCOMPARE(f.stored().at(1), Fixture::now("K01", "88888888", "WD-WCC4M1234567", "客服中心前台"));
        QCOMPARE(f.listed(), QStringList({"K00【已删除2024/03/05 14:05:00】", "K01", "K02"}));

        // A deleted key deleted again takes the new date.
        shell::setStampClock([] { return kNow.addDays(1); });
        // K00 is already deleted. Deleting it again, with the clock a day on, overwrites its old
        // date; section 5 to 6 is 删除日期 and CzyDH.
        f.choose(0);
        f.ui.answers << Answer::Yes;
        f.w->Command3->click();
        QCOMPARE(f.stored().first().section('|', 5, 6), QStringLiteral("2025-06-02 10:20:30|1002"));
    }

    // 删除 needs a key loaded: none in a department without keys, none while
    // a new key is typed.
    void deleteWaitsForALoadedKey()
    {
        Fixture f;
        // Before any department is clicked the whole frame, 删除 included, is disabled.
        QVERIFY(!f.w->Frame1->isEnabled());
        f.chooseDepartment("22");
        QVERIFY(!f.w->Command3->isEnabled());
        f.chooseDepartment("21");
        QVERIFY(f.w->Command3->isEnabled());
        f.w->Command4->click();
        QVERIFY(!f.w->Command3->isEnabled());
        // Cancelling the add reloads the first key, so 删除 has a key again.
        f.w->Command4->click(); // 取消新增: the first key again
        QVERIFY(f.w->Command3->isEnabled());
        QCOMPARE(f.keyBoxes().first(), QStringLiteral("K01"));
    }

    // After 新增 a key chosen keeps its identifier box open: 保存 changes
    // that key's row, a new identifier included; 删除 acts on the key loaded,
    // whatever the box says.
    void identifierEditedOnALoadedKey()
    {
        Fixture f;
        f.chooseDepartment("21");
        f.w->Command4->click();
        // Choosing K02 after 新增 returns to Browse mode, yet the identifier box stays editable.
        f.choose(1); // K02
        QCOMPARE(f.w->mode(), Mode::Browse);
        QVERIFY(!f.w->Text1[2]->isReadOnly());
        QCOMPARE(f.keyBoxes().first(), QStringLiteral("K02"));

        // Renaming the loaded key to another key's identifier is refused with the duplicate
        // message.
        f.w->Text1[2]->setText("K01");
        f.w->Command1->click();
        f.expectInformation(QStringLiteral("税控钥匙标识【K01】已经存在，请重新输入！"));
        QCOMPARE(f.stored(), QStringList({kK00, kK01, kK02}));

        f.ui.answers << Answer::No;
        // 删除 names K02, the key loaded, not K01 from the box.
        f.w->Command3->click();
        QCOMPARE(f.ui.texts(), QStringList{"您确定要删除部门【翠湖花园管理处】\n对应的税控钥匙【K02】的信息？"});
        f.ui.clear();

        // Full-width and padded, this normalises to K05. K02's row is renamed in place and keeps
        // its password and its Null disk id and place.
        f.w->Text1[2]->setText("Ｋ０５ ");
        f.w->Command1->click();
        f.expectInformation(kSaved);
        QCOMPARE(f.stored(), QStringList({kK00, kK01, Fixture::now("K05", "66666666")}));
        QCOMPARE(f.listed(), QStringList({"K01", "K05"}));
        // The save re-reads the department and locks the identifier box again.
        QVERIFY(f.w->Text1[2]->isReadOnly());
    }

    // 取消新增 with no key listed loads nothing: 保存 then names the key that
    // does not exist, writes nothing and reads the department again.
    void saveWithoutALoadedKey()
    {
        Fixture f;
        f.chooseDepartment("22");
        // 新增 then 取消新增 in a department with no keys loads nothing but leaves the identifier box
        // open.
        f.w->Command4->click();
        f.w->Command4->click();
        QCOMPARE(f.w->mode(), Mode::Browse);
        QVERIFY(!f.w->Text1[2]->isReadOnly());
        f.type(" K1 ", "pw");
        f.w->Command1->click();
        // The message quotes the trimmed identifier, and the department is read again.
        f.expectInformation(QStringLiteral("税控钥匙【K1】不存在，请重新选择！"));
        QVERIFY(f.stored("22").isEmpty());
        // The re-read of the keyless department empties the boxes and locks the identifier box.
        QCOMPARE(f.keyBoxes(), QStringList(4, QString()));
        QVERIFY(f.w->Text1[2]->isReadOnly());
    }

    // The row loaded was changed or removed by another user: a save or a
    // delete writes nothing, says so and reads the department again.
    void loadedRowChangedMeanwhile_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("listedAfter");
        // Both statements act on K01 through another connection after the window has loaded it.
        const QString gone = QStringLiteral("DELETE FROM 开票部门对应税控钥匙设置 WHERE 税控钥匙标识 = 'K01'");
        const QString changed = QStringLiteral("UPDATE 开票部门对应税控钥匙设置 SET 税控钥匙密码 = 'x' WHERE 税控钥匙标识 = 'K01'");
        // A vanished row leaves only K02 after the re-read.
        QTest::newRow("save, row gone") << false << gone << QStringList{"K02"};
        QTest::newRow("delete, row gone") << true << gone << QStringList{"K02"};
        // A changed row stays listed, but the action is still refused because the row no longer
        // matches what was read.
        QTest::newRow("save, row changed") << false << changed << QStringList{"K01", "K02"};
        QTest::newRow("delete, row changed") << true << changed << QStringList{"K01", "K02"};
    }
    void loadedRowChangedMeanwhile()
    {
        QFETCH(bool, deleting);
        QFETCH(QString, change);
        QFETCH(QStringList, listedAfter);
        Fixture f;
        f.chooseDepartment("21");
        f.w->Text1[3]->setText("mine");
        // OtherUser works on the same database file outside the window's own session.
        OtherUser other(f.env.databaseFile());
        other.exec(change);
        const QStringList before = f.stored();
        // Yes answers the delete confirmation; a save asks nothing.
        f.ui.answers << Answer::Yes;
        (deleting ? f.w->Command3 : f.w->Command1)->click();
        QCOMPARE(f.ui.texts().last(), kStale);
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
        // The rows still equal the other user's state: the window wrote nothing.
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.listed(), listedAfter);
        QCOMPARE(f.keyBoxes().first(), listedAfter.first());
    }

    // The password is masked on every load, shown only on request, and named
    // in no message.
    void passwordMasked()
    {
        Fixture f;
        f.chooseDepartment("21");
        QLineEdit* password = f.w->Text1[3];
        // The password box is masked as soon as a key loads.
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->text(), QStringLiteral("88888888"));
        f.w->cmdRevealPassword->click();
        QCOMPARE(password->echoMode(), QLineEdit::Normal);
        // Loading another key masks the password again and unchecks the reveal button.
        f.choose(1);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(!f.w->cmdRevealPassword->isChecked());
        f.w->cmdRevealPassword->click();
        // Saving masks it again, and so does 新增 below.
        f.w->Command1->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        f.w->cmdRevealPassword->click();
        f.w->Command4->click();
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        // K01 is taken, so this add produces the duplicate message with the new password typed.
        f.add("K01", "secret-pw");
        f.ui.answers << Answer::Yes;
        // 取消新增 reloads K01, then 删除, answered Yes, adds a question and a result message to check.
        f.w->Command4->click();
        f.w->Command3->click();
        QVERIFY(!f.ui.messages.isEmpty());
        // Each message, including its detail text, is searched for every password used.
        for (const ShownMessage& m : f.ui.messages) {
            QVERIFY2(!m.text.contains("88888888") && !m.text.contains("66666666") && !m.text.contains("secret-pw"),
                     qPrintable(m.text));
            QVERIFY(!m.detail.contains("secret-pw"));
        }
    }

    // The keyboard: an arrow key in the tree chooses the department it
    // reaches, in the list the key it reaches; Tab walks the key's boxes and
    // buttons, and a typed disk id reaches 保存.
    void keyboardWalk()
    {
        Fixture f;
        // Key events reach widgets only once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.chooseDepartment("21");
        // An arrow key in the tree moves to the next department and chooses it, as the code box
        // shows.
        pressKey(f.w->TreeView1, Qt::Key_Down);
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("22"));
        pressKey(f.w->TreeView1, Qt::Key_Up);
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("21"));
        // The down arrow in the list loads K02, whose missing disk id gives the inactive status.
        pressKey(f.w->List1, Qt::Key_Down);
        QCOMPARE(f.keyBoxes().first(), QStringLiteral("K02"));
        QCOMPARE(f.w->Text2->text(), kInactive);
        f.w->List1->setFocus();
        QStringList walk;
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(f.w->focusWidget(), Qt::Key_Tab);
            walk << f.w->focusWidget()->objectName();
        }
        // Ten Tabs from the list. The read-only code, name and identifier boxes and Text2 are
        // absent from the expected order.
        QCOMPARE(walk, QStringList({"Check1", "Text1(2)", "Text1(3)", "cmdRevealPassword", "Text1(4)", "Text1(5)",
                                    "Command4", "Command1", "Command3", "Command2"}));
        f.w->Text1[4]->setFocus();
        QTest::keyClicks(f.w->Text1[4], QStringLiteral("WD-2"));
        // Typing a disk id leaves the status unchanged, because the status reflects the loaded
        // row.
        QCOMPARE(f.w->Text2->text(), kInactive); // the status follows the key loaded, not typing
        // Space on the focused 保存 button clicks it.
        QTest::keyClick(f.w->Command1, Qt::Key_Space);
        f.expectInformation(kSaved);
        // K02 is now stored with the typed disk id, stamped now by 1002; index 2 is K02 in
        // identifier order.
        QCOMPARE(f.stored().at(2), Fixture::now("K02", "66666666", "WD-2"));
    }

    // A failed read shows the window's box: the error number and description.
    void failedReadShowsErrorBox()
    {
        Fixture f;
        // Dropping the table makes the department read fail.
        f.exec("DROP TABLE 开票部门对应税控钥匙设置");
        f.chooseDepartment("21");
        // One error box, headed by the error code, is shown. The list stays empty, but the frame
        // is still enabled.
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY(f.ui.messages.first().text.startsWith(QStringLiteral("错误码: ")));
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统提示"));
        QVERIFY(f.listed().isEmpty());
        QVERIFY(f.w->Frame1->isEnabled());
    }
};

QTEST_MAIN(TestTaxKeyWindow)
#include "tst_tax_key_window.moc"
