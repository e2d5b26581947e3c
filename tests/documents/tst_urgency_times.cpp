#include "documents/urgency_times_window.h"
#include "support/organisation_data.h"
#include "platform/keyed_tree.h"
#include "support/window_fixture.h"
#include "db/guarded_write.h"
#include "db/sql.h"

#include <QSqlRecord>

#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using documents::frm紧急程度时间段设置;

namespace {

using W = frm紧急程度时间段设置;

const QString kHoursWanted = QStringLiteral("时间长度不能为空，请输入整数！");

void organisationOnly(TestEnv& env)
{
    loadSmallOrganisation(env);
}

// 紧急 exempts 会计; 一般 names a post that no longer exists.
void bothRows(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('紧急', 8, 'P1')");
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('一般', 48, 'PX')");
}

void urgentOnly(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 紧急程度时间段设置 (名称, 时间长度, 岗位) VALUES ('紧急', 8, NULL)");
}

struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = bothRows) : WindowFixture(seed) {}

    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT 名称, 时间长度, 岗位 FROM 紧急程度时间段设置 ORDER BY 名称 DESC"))
            out << QStringList({r.value(0).toString(), r.value(1).toString(),
                                r.isNull(2) ? QStringLiteral("NULL") : r.value(2).toString()})
                       .join('|');
        return out;
    }
    void clickNode(const QString& key)
    {
        QTreeWidgetItem* node = w->TreeView2->node(key);
        QVERIFY2(node, qPrintable(key));
        w->TreeView2->selectNode(node);
        w->TreeView2_NodeClick(node);
    }
    void doubleClickNode(const QString& key)
    {
        clickNode(key);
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

void TestUrgencyTimes::hours_data()
{
    QTest::addColumn<QString>("urgent");
    QTest::addColumn<QString>("ordinary");
    QTest::addColumn<bool>("refused");
    QTest::newRow("empty") << "" << "4" << true;
    QTest::newRow("blanks only") << "   " << "4" << true;
    QTest::newRow("ordinary empty") << "4" << "" << true;
    QTest::newRow("negative") << "-1" << "4" << true;
    QTest::newRow("minus alone") << "-" << "4" << true;
    QTest::newRow("decimal") << "1.5" << "4" << true;
    QTest::newRow("whole") << "2" << " 4 " << false;
}

void TestUrgencyTimes::hours()
{
    QFETCH(QString, urgent);
    QFETCH(QString, ordinary);
    QFETCH(bool, refused);
    Fixture f;
    f.w->Text1->setText(urgent);
    f.w->Text2->setText(ordinary);
    f.w->Command1_Click();
    if (refused) {
        QCOMPARE(f.ui.texts(), QStringList({kHoursWanted}));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Information);
        QCOMPARE(f.stored(), QStringList({"紧急|8|P1", "一般|48|PX"}));
    } else {
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.stored(), QStringList({"紧急|2|P1", "一般|4|PX"}));
    }
}

void TestUrgencyTimes::hoursBoxTakesDigitsOnly()
{
    Fixture f;
    f.w->Text1->clear();
    QTest::keyClicks(f.w->Text1, "1a2");
    QCOMPARE(f.w->Text1->text(), QStringLiteral("12"));
    QCOMPARE(f.ui.texts(), QStringList({"只能输入数字"}));
}

void TestUrgencyTimes::postsLoadOnFirstClick()
{
    Fixture f;
    f.clickNode("$1");
    QCOMPARE(treeOutline(f.w->TreeView2, NodeLabel::Key),
             QStringList({"$2", "$1", "-$11", "--$1101", "-GP1", "-GP2"}));
    QCOMPARE(f.w->TreeView2->node("GP1")->text(0), QStringLiteral("P1 会计"));
    addPost(f.env, {"P0", "新岗", "1"});
    f.clickNode("$1");
    QCOMPARE(f.w->TreeView2->node("$1")->childCount(), 3);
}

void TestUrgencyTimes::doubleClickPicksPostIntoItsLine()
{
    Fixture f;
    f.w->Command4_Click();
    QVERIFY(!f.w->TreeView2->isHidden());
    // A department's double-click picks nothing; the tree stays.
    f.doubleClickNode("$2");
    QVERIFY(!f.w->TreeView2->isHidden());
    f.doubleClickNode("GP8");
    QVERIFY(f.w->TreeView2->isHidden());
    QCOMPARE(f.w->Text4->text(), QStringLiteral("P8 文员"));
    QCOMPARE(f.w->Text3->text(), QStringLiteral("P1 会计"));
    f.w->Command1_Click();
    QCOMPARE(f.stored(), QStringList({"紧急|8|P1", "一般|48|P8"}));
}

void TestUrgencyTimes::clearedPostIsStoredNull()
{
    Fixture f;
    f.w->Command5_Click();
    QVERIFY(f.w->Text3->text().isEmpty());
    f.w->Command1_Click();
    QCOMPARE(f.stored(), QStringList({"紧急|8|NULL", "一般|48|PX"}));
}

void TestUrgencyTimes::failureOnSecondRowLeavesFirstUnchanged()
{
    Fixture f;
    f.exec("CREATE TRIGGER refuse_ordinary BEFORE UPDATE ON 紧急程度时间段设置 WHEN NEW.名称 = '一般' "
           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    f.w->Text1->setText("1");
    f.w->Text2->setText("2");
    f.w->Command1_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("refused"));
    QCOMPARE(f.stored(), QStringList({"紧急|8|P1", "一般|48|PX"}));
}

QTEST_MAIN(TestUrgencyTimes)
#include "tst_urgency_times.moc"
