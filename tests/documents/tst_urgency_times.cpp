/*
 * Tests the urgency time-period window, which shows the 紧急 and 一般 rows of 紧急程度时间段设置 as two hours
 * boxes and two post boxes, saves both rows back, checks the hours and lets a post be picked from
 * a department tree. Each test builds a Fixture from a seed function that fills the database
 * before the window loads, then drives the window's handlers directly or through key events.
 * stored() reads the table back as "name|hours|post" strings for comparison. Tests compare this
 * snapshot before and after a save to prove that a refused or failed save changed nothing.
 */
#include "documents/urgency_times_window.h"
#include "support/organisation_data.h"
#include "platform/keyed_tree.h"
#include "support/window_fixture.h"
#include "db/guarded_write.h"
#include "db/sql.h"

#include <QSqlRecord>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using documents::frm紧急程度时间段设置;

namespace {

using W = frm紧急程度时间段设置;

// Expected both for a cleared box and for a stored value of blanks only, so both cases end in the
// same message.
const QString kHoursWanted = QStringLiteral("时间长度不能为空，请输入整数！");

void organisationOnly(TestEnv& env)
{
    // Leaves the table empty, so the window shows 0 hours and blank posts, and a save must insert
    // both rows.
    loadSmallOrganisation(env);
}

// 紧急 exempts 会计; 一般 names a post that no longer exists.
void bothRows(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('紧急', 8, 'P1')");
    // PX has no post in the small organisation, so the window shows it as "PX " (the code, a space
    // and no name).
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('一般', 48, 'PX')");
}

void urgentOnly(TestEnv& env)
{
    loadSmallOrganisation(env);
    // A NULL post and no 一般 row: a save must update this row and insert the second.
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('紧急', 8, NULL)");
}

struct Fixture : WindowFixture<W> {
    // Defaults to bothRows, so a Fixture built with no argument starts from 8/P1 and 48/PX.
    explicit Fixture(const Seed& seed = bothRows) : WindowFixture(seed) {}

    QStringList stored()
    {
        QStringList out;
        // The descending order puts 紧急 before 一般, as the expected lists give it, so index 0 is the
        // urgent line and index 1 the ordinary one; hours() relies on this in saved[line]. A NULL
        // post becomes the word NULL, so it is not confused with an empty string.
        for (const QSqlRecord& r : db::rows("SELECT 名称, 时间长度, 岗位 FROM 紧急程度时间段设置 ORDER BY 名称 DESC"))
            out << QStringList({r.value(0).toString(), r.value(1).toString(),
                                r.isNull(2) ? QStringLiteral("NULL") : r.value(2).toString()})
                       .join('|');
        return out;
    }
    void clickNode(const QString& key)
    {
        QTreeWidgetItem* node = w->TreeView2->node(key);
        // A failing QVERIFY2 returns from this helper only; the test is already marked failed.
        QVERIFY2(node, qPrintable(key));
        w->TreeView2->selectNode(node);
        w->TreeView2_NodeClick(node);
    }
    void doubleClickNode(const QString& key)
    {
        clickNode(key);
        // The double-click handler takes no node, so it acts on the node that clickNode has just
        // selected.
        w->TreeView2_DblClick();
    }
};

} // namespace

class TestUrgencyTimes : public QObject {
    Q_OBJECT
private slots:
    void loadShowsBothLines_data();
    void loadShowsBothLines();
    void saveWritesBothRows_data();
    void saveWritesBothRows();
    void hours_data();
    void hours();
    void hoursBoxTakesDigitsOnly_data();
    void hoursBoxTakesDigitsOnly();
    void postsLoadOnFirstClick();
    void doubleClickPicksPostIntoItsLine();
    void clearedPostIsStoredNull();
    void failureOnSecondRowLeavesFirstUnchanged();
};

void TestUrgencyTimes::loadShowsBothLines_data()
{
    QTest::addColumn<Seed>("seed");
    QTest::addColumn<QStringList>("shown"); // Text1, Text3, Text2, Text4
    // An empty table still shows 0 in both hours boxes.
    QTest::newRow("empty table") << Seed(organisationOnly) << QStringList({"0", "", "0", ""});
    QTest::newRow("both rows; a post gone shows its code and a blank")
        << Seed(bothRows) << QStringList({"8", "P1 会计", "48", "PX "});
    QTest::newRow("only 紧急") << Seed(urgentOnly) << QStringList({"8", "", "0", ""});
}

void TestUrgencyTimes::loadShowsBothLines()
{
    QFETCH(Seed, seed);
    QFETCH(QStringList, shown);
    Fixture f(seed);
    QCOMPARE(QStringList({f.w->Text1->text(), f.w->Text3->text(), f.w->Text2->text(), f.w->Text4->text()}),
             shown);
    // The tree starts hidden; Command4_Click shows it.
    QVERIFY(f.w->TreeView2->isHidden());
    // Departments by 序号, the first selected; no posts before a click.
    QCOMPARE(treeOutline(f.w->TreeView2, NodeLabel::Key), QStringList({"$2", "$1", "-$11", "--$1101"}));
    QCOMPARE(f.w->TreeView2->selectedKey(), QStringLiteral("$2"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestUrgencyTimes::saveWritesBothRows_data()
{
    QTest::addColumn<Seed>("seed");
    QTest::addColumn<QStringList>("stored");
    QTest::newRow("empty table: both rows with 0 and Null")
        << Seed(organisationOnly) << QStringList({"紧急|0|NULL", "一般|0|NULL"});
    QTest::newRow("only 紧急: updated and 一般 added") << Seed(urgentOnly) << QStringList({"紧急|8|NULL", "一般|0|NULL"});
    QTest::newRow("both rows kept as shown") << Seed(bothRows) << QStringList({"紧急|8|P1", "一般|48|PX"});
}

void TestUrgencyTimes::saveWritesBothRows()
{
    QFETCH(Seed, seed);
    QFETCH(QStringList, stored);
    Fixture f(seed);
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(), stored);
    // A second save checks against what the first wrote.
    f.w->Text2->setText("6");
    f.w->Command1_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored().last().section('|', 1, 1), QStringLiteral("6"));
}

// What reaches an hours box: typed keys, or a value stored by another module
// that the window shows as it is.
void TestUrgencyTimes::hours_data()
{
    QTest::addColumn<QVariant>("stored"); // the row's 时间长度 as another module stored it; none keeps 8 and 48
    QTest::addColumn<int>("line");       // the box typed into and asked about: 0 urgent, 1 ordinary
    QTest::addColumn<QString>("typed");  // "" clears the box; nothing typed when stored is given
    QTest::addColumn<QString>("message"); // "" for a save
    // An invalid QVariant means nothing is written to the table, and typing "" leaves the box
    // empty.
    QTest::newRow("urgent empty") << QVariant() << 0 << "" << kHoursWanted;
    QTest::newRow("ordinary stored blanks only") << QVariant(QStringLiteral("   ")) << 1 << "" << kHoursWanted;
    QTest::newRow("urgent stored negative") << QVariant(-3) << 0 << "" << "紧急文件处理时间不能为负数！";
    QTest::newRow("ordinary stored negative") << QVariant(-3) << 1 << "" << "一般文件处理时间不能为负数！";
    QTest::newRow("urgent stored fraction") << QVariant(1.5) << 0 << "" << "紧急文件处理时间必须是整数！";
    QTest::newRow("ordinary stored fraction") << QVariant(1.5) << 1 << "" << "一般文件处理时间必须是整数！";
    // 9999999999 is above 2147483647, the largest signed 32-bit value, which the last row shows is
    // still accepted.
    QTest::newRow("urgent typed past the column") << QVariant() << 0 << "9999999999" << "紧急文件处理时间超出允许的范围！";
    QTest::newRow("ordinary typed past the column") << QVariant() << 1 << "9999999999" << "一般文件处理时间超出允许的范围！";
    QTest::newRow("ordinary typed whole") << QVariant() << 1 << "2147483647" << "";
}

void TestUrgencyTimes::hours()
{
    QFETCH(QVariant, stored);
    QFETCH(int, line);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Fixture f;
    const QString kind = line == 0 ? QStringLiteral("紧急") : QStringLiteral("一般");
    if (stored.isValid()) {
        // A stored value bypasses the box's digit filter, so the window is rebuilt and reloaded to
        // show it as it is.
        f.exec("UPDATE 紧急程度时间段设置 SET 时间长度 = ? WHERE 名称 = ?", {stored, kind});
        f.w = std::make_unique<W>();
        f.w->load();
    }
    f.w->show();
    // The window must be exposed for the focus check after a refused save to hold.
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    const QStringList before = f.stored();
    QLineEdit* box = line == 0 ? f.w->Text1 : f.w->Text2;
    if (!stored.isValid()) {
        box->selectAll();
        // Clearing through key events lets the box's key handling apply, which setText would skip.
        pressKey(box, Qt::Key_Backspace);
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), typed);
    }
    QVERIFY(f.ui.messages.isEmpty());
    f.w->Command1_Click();
    if (message.isEmpty()) {
        QVERIFY(f.ui.messages.isEmpty());
        QStringList saved = before;
        // Only the hours field of the typed line changes, and its post is kept: "一般|48|PX" becomes
        // "一般|2147483647|PX".
        saved[line] = kind + "|" + typed + "|" + saved[line].section('|', 2);
        QCOMPARE(f.stored(), saved);
        return;
    }
    // A refusal gives exactly one Information message, puts focus back on the offending box and
    // leaves the table as it was.
    QCOMPARE(f.ui.texts(), QStringList({message}));
    QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(f.stored(), before);
}

// "-" and "." would make no whole number of hours: refused as typed or pasted.
void TestUrgencyTimes::hoursBoxTakesDigitsOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("messages");
    // The letter in "1a2" is dropped, "12" stays and a single message is raised.
    QTest::newRow("letter") << "1a2" << "12" << QStringList({"只能输入数字"});
    QTest::newRow("minus") << "-3" << "3" << QStringList({"只能输入数字"});
    QTest::newRow("point") << "1.5" << "15" << QStringList({"只能输入数字"});
}

void TestUrgencyTimes::hoursBoxTakesDigitsOnly()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QStringList, messages);
    Fixture f;
    for (QLineEdit* box : {f.w->Text1, f.w->Text2}) {
        // Cleared for each box, so each box's messages are compared on their own.
        f.ui.messages.clear();
        box->clear();
        pressKey(box, Qt::Key_End); // the box shown, with the focus
        QTest::keyClicks(box, typed);
        QCOMPARE(box->text(), shown);
        QCOMPARE(f.ui.texts(), messages);
        // A paste of the same text is refused as a whole.
        box->setText("7");
        box->end(false);
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("7"));
    }
}

void TestUrgencyTimes::postsLoadOnFirstClick()
{
    Fixture f;
    // The first click on $1 adds its posts GP1 and GP2 under it, after the subdepartment $11.
    f.clickNode("$1");
    QCOMPARE(treeOutline(f.w->TreeView2, NodeLabel::Key),
             QStringList({"$2", "$1", "-$11", "--$1101", "-GP1", "-GP2"}));
    QCOMPARE(f.w->TreeView2->node("GP1")->text(0), QStringLiteral("P1 会计"));
    addPost(f.env, {"P0", "新岗", "1"});
    f.clickNode("$1");
    // Three children ($11, GP1, GP2) means the posts were not read again, so P0, added since the
    // first click, is not shown.
    QCOMPARE(f.w->TreeView2->node("$1")->childCount(), 3);
}

void TestUrgencyTimes::doubleClickPicksPostIntoItsLine()
{
    Fixture f;
    f.w->Command4_Click();
    // After Command4_Click the tree is visible and ready for a pick.
    QVERIFY(!f.w->TreeView2->isHidden());
    // A department's double-click picks nothing; the tree stays.
    f.doubleClickNode("$2");
    QVERIFY(!f.w->TreeView2->isHidden());
    // Picking a post fills Text4 and hides the tree, while Text3 keeps its post.
    f.doubleClickNode("GP8");
    QVERIFY(f.w->TreeView2->isHidden());
    QCOMPARE(f.w->Text4->text(), QStringLiteral("P8 文员"));
    QCOMPARE(f.w->Text3->text(), QStringLiteral("P1 会计"));
    f.w->Command1_Click();
    // Only the post code P8 is stored, not the "P8 文员" label.
    QCOMPARE(f.stored(), QStringList({"紧急|8|P1", "一般|48|P8"}));
}

void TestUrgencyTimes::clearedPostIsStoredNull()
{
    Fixture f;
    // Command5_Click empties the urgent post box; the save stores NULL rather than an empty
    // string.
    f.w->Command5_Click();
    QVERIFY(f.w->Text3->text().isEmpty());
    f.w->Command1_Click();
    QCOMPARE(f.stored(), QStringList({"紧急|8|NULL", "一般|48|PX"}));
}

void TestUrgencyTimes::failureOnSecondRowLeavesFirstUnchanged()
{
    Fixture f;
    // The trigger refuses only the 一般 update, so the 紧急 update that runs before it must be rolled
    // back with it.
    f.exec("CREATE TRIGGER refuse_ordinary BEFORE UPDATE ON 紧急程度时间段设置 WHEN NEW.名称 = '一般' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.w->Text1->setText("1");
    f.w->Text2->setText("2");
    f.w->Command1_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("refused"));
    // Both rows keep their seeded values even though 紧急 was written before the failure.
    QCOMPARE(f.stored(), QStringList({"紧急|8|P1", "一般|48|PX"}));
}

QTEST_MAIN(TestUrgencyTimes)
#include "tst_urgency_times.moc"
