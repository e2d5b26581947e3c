/*
 * Tests how DepartmentTreeLoader fills KeyedTree widgets from department, superior-link and post
 * tables built in a fresh TestEnv. loadOrg writes departments and dated links from compact
 * strings, and outline flattens a tree into keys so whole trees compare as string lists. The cases
 * cover sort orders, the choice of current superior, and how ended, missing, cyclic, duplicated
 * and unreadable rows are handled. They also cover node images and texts, clearing, and post nodes
 * added per department, on a first click or all at once.
 */
#include "db/db_error.h"
#include "organisation/department_tree_loader.h"
#include "support/organisation_data.h"
#include "platform/keyed_tree.h"

#include <QTest>
#include <QTreeWidgetItem>

using namespace organisation;
using namespace testing;

namespace {

// Departments as "code:superior@start[~end]" links and "code!" for ended ones.
struct Org {
    QStringList departments; // "code" or "code!" (ended)
    QStringList links;       // "code>superior@YYYY-MM-DD" or with "~YYYY-MM-DD" end
};

// Creates each department with two sort keys running in opposite directions. For {"1", "2", "3"},
// serial-- yields 100, 99 and 98 while 100 - serial yields 1, 2 and 3, because a braced list
// evaluates its items left to right.
void loadOrg(TestEnv& env, const Org& org)
{
    int serial = 100;
    for (const QString& d : org.departments) {
        const bool ended = d.endsWith(QLatin1Char('!'));
        const QString code = ended ? d.chopped(1) : d;
        // 序号 runs backwards, 显示协调位置 forwards, so the two orders differ.
        addDepartment(env, {code, QStringLiteral("部门") + code, "01", serial--, 100 - serial,
                            ended ? QVariant(QStringLiteral("2020-01-01")) : QVariant()});
    }
    // Splits a link such as "3>2@2020-01-01~2021-01-01" into code 3, superior 2, start 2020-01-01
    // and end 2021-01-01. In "3>@2020-01-01" the superior is empty and is stored as NULL, and a
    // link without "~" gets a NULL end.
    for (const QString& l : org.links) {
        const QString code = l.section(QLatin1Char('>'), 0, 0);
        const QString rest = l.section(QLatin1Char('>'), 1);
        const QString superior = rest.section(QLatin1Char('@'), 0, 0);
        const QString dates = rest.section(QLatin1Char('@'), 1);
        const QString start = dates.section(QLatin1Char('~'), 0, 0);
        const QString end = dates.section(QLatin1Char('~'), 1);
        env.exec(QStringLiteral("INSERT INTO 上级部门new (职能部门编号, 上级部门编号, 起始日期, 终止日期) "
                                "VALUES (?, ?, ?, ?)"),
                 {code, superior.isEmpty() ? QVariant() : QVariant(superior), start,
                  end.isEmpty() ? QVariant() : QVariant(end)});
    }
}

// Lists node keys in tree order. In the expected lists each '-' marks one level below the top.
QStringList outline(const platform::KeyedTree& tree)
{
    return treeOutline(&tree, NodeLabel::Key);
}

// A post with an empty holder stores NULL, ended posts get end date 2020-01-01, and the category
// defaults to "01".
void addPost(TestEnv& env, const QString& code, const QString& name, const QString& dept,
             const QString& holder = {}, bool ended = false, const QString& category = "01")
{
    testing::addPost(env, {code, name, dept, category, holder.isEmpty() ? QVariant() : QVariant(holder), {},
                           ended ? QVariant(QStringLiteral("2020-01-01")) : QVariant()});
}

} // namespace

// QTest columns need these enums registered as metatypes.
Q_DECLARE_METATYPE(organisation::DepartmentOrder)
Q_DECLARE_METATYPE(organisation::SuperiorRule)

class TestDepartmentTree : public QObject {
    Q_OBJECT
private slots:
    void tree_data();
    void tree();
    void imagesTextsAndClearing();
    void initSelectsFirstNodeWithoutPosts();
    void invoicingNamesAndExpansion();
    void refusedNode_data();
    void refusedNode();
    void unreadableRow();
    void bothTreesGetTheSameNodes();
    void postNodes_data();
    void postNodes();
    void postsLoadedOncePerDepartment();
    void postsFollowChildDepartments();
    void allPostsAtOnce();
};

// Each row builds an organisation, then checks the full outline for one department order and one
// superior rule.
void TestDepartmentTree::tree_data()
{
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<DepartmentOrder>("order");
    QTest::addColumn<SuperiorRule>("rule");
    QTest::addColumn<QStringList>("expected");

    const auto len = DepartmentOrder::CodeLengthAndCode;
    const auto latest = SuperiorRule::LatestStart;
    const auto open = SuperiorRule::OpenLinks;

    QTest::newRow("no live department") << QStringList{"1!"} << QStringList{} << len << latest
                                         << QStringList{};
    // The shorter code sorts first, so 2 comes before 10. The latest links place 11 and 12 under
    // 1.
    QTest::newRow("code length and code: 2 before 10")
        << QStringList{"10", "2", "1", "12", "11"} << QStringList{"11>1@2015-01-01", "12>1@2015-01-01"}
        << len << latest << QStringList{"$1", "-$11", "-$12", "$2", "$10"};
    // Ordered by code alone, the codes compare as text, so "10" comes before "2".
    QTest::newRow("code alone: 10 before 2")
        << QStringList{"10", "2", "1"} << QStringList{} << DepartmentOrder::Code << latest
        << QStringList{"$1", "$10", "$2"};
    QTest::newRow("serial number order")
        << QStringList{"1", "2", "3"} << QStringList{} << DepartmentOrder::SerialNumber << latest
        << QStringList{"$3", "$2", "$1"};
    QTest::newRow("display position order")
        << QStringList{"3", "1", "2"} << QStringList{} << DepartmentOrder::DisplayPosition << latest
        << QStringList{"$3", "$1", "$2"};
    // Department 3 has two links. The one starting in 2021 wins over the 2015 link even though it
    // was inserted first.
    QTest::newRow("current superior is the latest start")
        << QStringList{"1", "2", "3"} << QStringList{"3>2@2021-06-01", "3>1@2015-01-01"} << len
        << latest << QStringList{"$1", "$2", "-$3"};
    // Under LatestStart the link with the latest start decides even though it has already ended.
    QTest::newRow("latest link counts although ended")
        << QStringList{"1", "2", "3"} << QStringList{"3>1@2015-01-01", "3>2@2020-01-01~2021-01-01"}
        << len << latest << QStringList{"$1", "$2", "-$3"};
    // When the latest link has no superior, 3 moves to the top level despite its older link to 1.
    QTest::newRow("latest link without superior makes a top-level department")
        << QStringList{"1", "3"} << QStringList{"3>1@2015-01-01", "3>@2020-01-01"} << len << latest
        << QStringList{"$1", "$3"};
    // Department 2 has ended, so it is left out, and 21 and 211 below it go with it.
    QTest::newRow("ended department hides its subtree")
        << QStringList{"1", "2!", "21", "211"} << QStringList{"2>1@2015-01-01", "21>2@2015-01-01", "211>21@2015-01-01"}
        << len << latest << QStringList{"$1"};
    QTest::newRow("ended superior hides the department")
        << QStringList{"1!", "11", "2"} << QStringList{"11>1@2015-01-01"} << len << latest
        << QStringList{"$2"};
    // Department 5 names a superior that does not exist, 6 names itself, and 7 and 8 name each
    // other. All four are left out, while 1 has no link and stays at the top.
    QTest::newRow("missing, own and cyclic superiors are left out")
        << QStringList{"1", "5", "6", "7", "8"}
        << QStringList{"5>9@2015-01-01", "6>6@2015-01-01", "7>8@2015-01-01", "8>7@2015-01-01"} << len
        << latest << QStringList{"$1"};
    // Both links to 3 start on the same day. 3 is placed once, under 1, with its child 31, and
    // department 2 is left without it.
    QTest::newRow("two current superiors: shown once, under the first")
        << QStringList{"1", "2", "3", "31"}
        << QStringList{"3>1@2020-01-01", "3>2@2020-01-01", "31>3@2020-01-01"} << len << latest
        << QStringList{"$1", "-$3", "--$31", "$2"};
    // Under 1, the children follow the same length-then-code order as the top level: 12, 19, 110.
    QTest::newRow("children keep the query order")
        << QStringList{"1", "110", "12", "19"}
        << QStringList{"110>1@2015-01-01", "12>1@2015-01-01", "19>1@2015-01-01"} << len << latest
        << QStringList{"$1", "-$12", "-$19", "-$110"};
    // OpenLinks takes the link with no end date, so 3 hangs under 2 even though its link to 1 has
    // the earlier start.
    QTest::newRow("open links: the link without end date")
        << QStringList{"1", "2", "3"} << QStringList{"3>1@2015-01-01~2020-01-01", "3>2@2019-01-01"}
        << len << open << QStringList{"$1", "$2", "-$3"};
    // The only link of 3 has ended, so 3 is left out. 4 has no link at all and shows at the top
    // level.
    QTest::newRow("open links: all links ended leaves the department out")
        << QStringList{"1", "3", "4"} << QStringList{"3>1@2015-01-01~2020-01-01"} << len << open
        << QStringList{"$1", "$4"};
}

void TestDepartmentTree::tree()
{
    QFETCH(QStringList, departments);
    QFETCH(QStringList, links);
    QFETCH(DepartmentOrder, order);
    QFETCH(SuperiorRule, rule);
    QFETCH(QStringList, expected);

    TestEnv env;
    loadOrg(env, {departments, links});
    platform::KeyedTree tree;
    DepartmentTreeSettings s;
    s.order = order;
    s.superiorRule = rule;
    DepartmentTreeLoader loader(&tree, s);
    loader.load();
    QCOMPARE(outline(tree), expected);
}

// Without clearsTree the loader keeps the existing "$old" node and appends after it. The text is
// "code name", top-level nodes get topImage, children get childImage, and nodes start collapsed.
// departments() returns each loaded entry with its superior, and a loader with clearsTree set
// drops "$old".
void TestDepartmentTree::imagesTextsAndClearing()
{
    TestEnv env;
    loadOrg(env, {{"1", "11"}, {"11>1@2015-01-01"}});
    platform::KeyedTree tree;
    tree.addNode(QString(), "$old", "old");

    DepartmentTreeSettings s;
    s.topImage = 1;
    s.childImage = 2;
    DepartmentTreeLoader keeps(&tree, s);
    keeps.load();
    QCOMPARE(outline(tree), (QStringList{"$old", "$1", "-$11"}));
    QCOMPARE(tree.node("$1")->text(0), QStringLiteral("1 部门1"));
    QCOMPARE(platform::KeyedTree::image(tree.node("$1")), 1);
    QCOMPARE(platform::KeyedTree::image(tree.node("$11")), 2);
    QVERIFY(!tree.node("$1")->isExpanded());
    QCOMPARE(keeps.departments().size(), 2);
    QCOMPARE(keeps.departments().at(1), (DepartmentEntry{"11", "部门11", "1"}));

    s.clearsTree = true;
    DepartmentTreeLoader clears(&tree, s);
    clears.load();
    QCOMPARE(outline(tree), (QStringList{"$1", "-$11"}));
}

// InitDepartmentTree replaces the old nodes and selects the first department. It emits no
// nodeClicked and leaves the tag empty, so P1 is not loaded under $1. Once every department has
// ended, it leaves an empty tree with no selection.
void TestDepartmentTree::initSelectsFirstNodeWithoutPosts()
{
    TestEnv env;
    addOrganisationCategories(env);
    loadOrg(env, {{"1", "2"}, {}});
    addPost(env, "P1", "经理", "1");
    platform::KeyedTree tree;
    tree.addNode(QString(), "$old", "old");
    int clicks = 0;
    QObject::connect(&tree, &platform::KeyedTree::nodeClicked, [&] { ++clicks; });
    DepartmentTreeLoader loader(&tree);
    loader.InitDepartmentTree();
    QCOMPARE(outline(tree), (QStringList{"$1", "$2"}));
    QCOMPARE(tree.selectedKey(), QStringLiteral("$1"));
    QCOMPARE(clicks, 0);
    QVERIFY(platform::KeyedTree::tag(tree.node("$1")).isEmpty());

    env.exec("UPDATE 职能部门new SET 终止日期 = '2020-01-01'");
    loader.InitDepartmentTree();
    QCOMPARE(tree.nodeCount(), 0);
    QCOMPARE(tree.selectedNode(), nullptr);
}

// In invoicing mode, CR and LF are removed from department names, and a department with a child is
// shown expanded.
void TestDepartmentTree::invoicingNamesAndExpansion()
{
    TestEnv env;
    addDepartment(env, {"1", "总\r\n部"});
    addDepartment(env, {"11", "财务"});
    addSuperior(env, {"11", "1"});
    platform::KeyedTree tree;
    DepartmentTreeSettings s;
    s.superiorRule = SuperiorRule::OpenLinks;
    s.invoicing = true;
    DepartmentTreeLoader loader(&tree, s);
    loader.load();
    QCOMPARE(tree.node("$1")->text(0), QStringLiteral("1 总部"));
    QVERIFY(tree.node("$1")->isExpanded());
}

void TestDepartmentTree::refusedNode_data()
{
    QTest::addColumn<bool>("invoicing");
    QTest::addColumn<QStringList>("expected");

    // 3 has two open links; its second node is refused under 2, before 25.
    QTest::newRow("reference: only the refused node is left out")
        << false << QStringList{"$1", "-$3", "--$31", "$2", "-$25", "$4"};
    QTest::newRow("invoicing: only the refused node is left out too")
        << true << QStringList{"$1", "-$3", "--$31", "$2", "-$25", "$4"};
}

// Department 3 has open links to both 1 and 2. It appears once, under 1 with its child 31. Its
// second placement under 2 is left out, while 25 under 2 and the rest of the tree still load.
void TestDepartmentTree::refusedNode()
{
    QFETCH(bool, invoicing);
    QFETCH(QStringList, expected);
    TestEnv env;
    loadOrg(env, {{"1", "2", "3", "4", "25", "31"},
                  {"3>1@2015-01-01", "3>2@2016-01-01", "25>2@2015-01-01", "31>3@2015-01-01"}});
    platform::KeyedTree tree;
    DepartmentTreeSettings s;
    s.superiorRule = SuperiorRule::OpenLinks;
    s.invoicing = invoicing;
    DepartmentTreeLoader loader(&tree, s);
    loader.load();
    QCOMPARE(outline(tree), expected);
}

// A name stored as binary makes department 2 unreadable as text. The invoicing loader skips it and
// its child 21, yet departments() still holds four entries. The reference loader throws DbError
// and leaves the tree with only "$old".
void TestDepartmentTree::unreadableRow()
{
    TestEnv env;
    loadOrg(env, {{"1", "11", "2", "21", "3"}, {"11>1@2015-01-01", "21>2@2015-01-01"}});
    // A name stored as binary cannot be read as text.
    env.exec("UPDATE 职能部门new SET 职能部门名称 = X'E983A8' WHERE 职能部门编号 = '2'");

    // The invoicing windows pass the row over (and so what hangs below it).
    platform::KeyedTree invoicingTree;
    DepartmentTreeSettings s;
    s.superiorRule = SuperiorRule::OpenLinks;
    s.invoicing = true;
    DepartmentTreeLoader invoicing(&invoicingTree, s);
    invoicing.load();
    QCOMPARE(outline(invoicingTree), (QStringList{"$1", "-$11", "$3"}));
    QCOMPARE(invoicing.departments().size(), 4);

    // Elsewhere the failure goes to the window, and the tree is left as it was.
    platform::KeyedTree tree;
    tree.addNode(QString(), "$old", "old");
    DepartmentTreeLoader reference(&tree);
    QVERIFY_THROWS_EXCEPTION(db::DbError, reference.load());
    QCOMPARE(outline(tree), QStringList{"$old"});
}

// One loader given two trees fills both with identical outlines.
void TestDepartmentTree::bothTreesGetTheSameNodes()
{
    TestEnv env;
    loadOrg(env, {{"1", "11", "2"}, {"11>1@2015-01-01"}});
    platform::KeyedTree a, b;
    DepartmentTreeLoader loader(QList<platform::KeyedTree*>{&a, &b});
    loader.load();
    QCOMPARE(outline(a), (QStringList{"$1", "-$11", "$2"}));
    QCOMPARE(outline(b), outline(a));
}

// Post node keys are "G" plus the post code, and the nodes follow code order even though P2 was
// added first. Ended P3 never appears. Joined sources drop P4, whose category does not resolve.
// P1's holder E1 shows as 张三, and P2, with no holder, keeps a trailing space.
void TestDepartmentTree::postNodes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("text");
    QTest::addColumn<QStringList>("expected"); // key=text of the posts of department 1

    QTest::newRow("plain, code and name")
        << int(PostSource::Plain) << int(PostText::CodeName)
        << QStringList{"GP1=P1 经理", "GP2=P2 会计", "GP4=P4 出纳"};
    QTest::newRow("joined hides unresolved categories, name alone")
        << int(PostSource::Joined) << int(PostText::Name) << QStringList{"GP1=经理", "GP2=会计"};
    QTest::newRow("joined with holder, name and holder")
        << int(PostSource::JoinedWithHolder) << int(PostText::NameHolder)
        << QStringList{"GP1=经理 张三", "GP2=会计 "};
    QTest::newRow("joined with holder, code, name and holder")
        << int(PostSource::JoinedWithHolder) << int(PostText::CodeNameHolder)
        << QStringList{"GP1=P1 经理 张三", "GP2=P2 会计 "};
}

// 添加岗位信息 adds the posts of $1 as its child nodes, each with kPostImage, and then tags the
// department "OK".
void TestDepartmentTree::postNodes()
{
    QFETCH(int, source);
    QFETCH(int, text);
    QFETCH(QStringList, expected);

    TestEnv env;
    addOrganisationCategories(env);
    loadOrg(env, {{"1"}, {}});
    addPost(env, "P2", "会计", "1");
    addPost(env, "P1", "经理", "1", "E1");
    addPost(env, "P3", "旧岗", "1", {}, true);
    addPost(env, "P4", "出纳", "1", {}, false, "99"); // category that does not resolve
    platform::KeyedTree tree;
    DepartmentTreeSettings s;
    s.postSource = PostSource(source);
    s.postText = PostText(text);
    DepartmentTreeLoader loader(&tree, s);
    loader.load();
    loader.添加岗位信息("$1");
    QStringList got;
    QTreeWidgetItem* dept = tree.node("$1");
    for (int i = 0; i < dept->childCount(); ++i) {
        got << platform::KeyedTree::key(dept->child(i)) + "=" + dept->child(i)->text(0);
        QCOMPARE(platform::KeyedTree::image(dept->child(i)), DepartmentTreeLoader::kPostImage);
    }
    QCOMPARE(got, expected);
    QCOMPARE(platform::KeyedTree::tag(dept), QStringLiteral("OK"));
}

// loadPostsOnFirstClick returns true only the first time for a department, so posts added later
// are not read. For a post node it returns false. A department without posts is still tagged "OK".
// An unknown key adds no node, leaving the three nodes $1, $2 and GP1.
void TestDepartmentTree::postsLoadedOncePerDepartment()
{
    TestEnv env;
    addOrganisationCategories(env);
    loadOrg(env, {{"1", "2"}, {}});
    addPost(env, "P1", "经理", "1");
    platform::KeyedTree tree;
    DepartmentTreeLoader loader(&tree);
    loader.load();

    QVERIFY(loader.loadPostsOnFirstClick(tree.node("$1")));
    QCOMPARE(tree.node("$1")->childCount(), 1);
    // A post added meanwhile does not appear: the department is not read again.
    addPost(env, "P9", "新岗", "1");
    QVERIFY(!loader.loadPostsOnFirstClick(tree.node("$1")));
    QCOMPARE(tree.node("$1")->childCount(), 1);
    // Post nodes load nothing.
    QVERIFY(!loader.loadPostsOnFirstClick(tree.node("GP1")));
    // A department without posts is tagged all the same.
    QVERIFY(loader.loadPostsOnFirstClick(tree.node("$2")));
    QCOMPARE(tree.node("$2")->childCount(), 0);
    QCOMPARE(platform::KeyedTree::tag(tree.node("$2")), QStringLiteral("OK"));
    // An unknown department key changes nothing.
    loader.添加岗位信息("$77");
    QCOMPARE(tree.nodeCount(), 3);
}

// Post nodes are appended after the department's child departments.
void TestDepartmentTree::postsFollowChildDepartments()
{
    TestEnv env;
    addOrganisationCategories(env);
    loadOrg(env, {{"1", "11", "12"}, {"11>1@2015-01-01", "12>1@2015-01-01"}});
    addPost(env, "P1", "经理", "1");
    platform::KeyedTree tree;
    DepartmentTreeLoader loader(&tree);
    loader.load();
    loader.添加岗位信息("$1");
    QCOMPARE(outline(tree), (QStringList{"$1", "-$11", "-$12", "-GP1"}));
}

// loadWithAllPosts places each live post under its department. It drops ended P4 and P3, whose
// department 3 has ended, and leaves the department tags empty.
void TestDepartmentTree::allPostsAtOnce()
{
    TestEnv env;
    addOrganisationCategories(env);
    loadOrg(env, {{"1", "2", "3!"}, {}});
    addPost(env, "P2", "会计", "2");
    addPost(env, "P1", "经理", "1");
    addPost(env, "P3", "旧部门岗", "3"); // department not in the tree
    addPost(env, "P4", "停用", "1", {}, true);
    platform::KeyedTree tree;
    DepartmentTreeLoader loader(&tree);
    loader.loadWithAllPosts();
    QCOMPARE(outline(tree), (QStringList{"$1", "-GP1", "$2", "-GP2"}));
    QVERIFY(platform::KeyedTree::tag(tree.node("$1")).isEmpty());
}

QTEST_MAIN(TestDepartmentTree)
#include "tst_department_tree.moc"
