/*
 * Checks that InvoicingDepartmentTreeLoader builds a KeyedTree from departments and their superior
 * links. The cases cover hidden ended departments and closed links, skipped self links and cycles,
 * sibling order, expansion of the first top node, names and images, and a tree left empty when a
 * query throws. Each case seeds a fresh TestEnv, through seed or the add helpers, and calls load
 * once. It then reads the result back through treeOutline, node keys and departmentOf.
 */
#include "db/db_error.h"
#include "invoicing/invoicing_department_tree.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"

#include <QTest>
#include <QTreeWidgetItem>

using invoicing::InvoicingDepartmentTreeLoader;
using namespace testing;

namespace {

// "code" (live) or "code!" (ended); links "code>superior" open,
// "code>superior~" ended, "code>" open without a superior.
void seed(TestEnv& env, const QStringList& departments, const QStringList& links)
{
    // An ended department gets a non-null sixth field and a live one a null QVariant. The cases
    // show that only the null one is loaded.
    for (const QString& d : departments) {
        const bool ended = d.endsWith(QLatin1Char('!'));
        // Stripping the marker gives the code, so "1!" becomes "1". The name is a fixed prefix
        // plus the code, so every department gets a distinct name.
        const QString code = ended ? d.chopped(1) : d;
        addDepartment(env, {code, QStringLiteral("部门") + code, {}, {}, {},
                            ended ? QVariant(QStringLiteral("2020-01-01")) : QVariant()});
    }
    // The loop takes a copy because chop changes the string in place.
    for (QString l : links) {
        const bool closed = l.endsWith(QLatin1Char('~'));
        if (closed)
            l.chop(1);
        // section(…, 1) takes all text after the first '>'. So "11>1" gives "1", while "2>" gives
        // empty, which is stored as a null superior.
        const QString superior = l.section(QLatin1Char('>'), 1);
        // Every link gets the same fixed start value. Only the "~" form also gets an end value.
        addSuperior(env, {l.section(QLatin1Char('>'), 0, 0), superior.isEmpty() ? QVariant() : QVariant(superior),
                          QStringLiteral("2015-01-01"), closed ? QVariant(QStringLiteral("2016-01-01")) : QVariant()});
    }
}

} // namespace

class TestInvoicingDepartmentTree : public QObject {
    Q_OBJECT
private slots:
    void tree_data();
    void tree();
    void namesImagesAndExpansion();
    void failingStatementLeavesTreeAsItWas();
};

void TestInvoicingDepartmentTree::tree_data()
{
    QTest::addColumn<QStringList>("departments");
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("firstExpanded"); // whenever the tree holds two nodes or more

    // The only department is ended and has no link, so nothing is shown and tree() skips the
    // expansion check.
    QTest::newRow("no live department") << QStringList{"1!"} << QStringList{} << QStringList{} << false;
    QTest::newRow("single node is not expanded") << QStringList{"1"} << QStringList{} << QStringList{"$1"}
                                                 << false;
    // 12 has a closed link to 1 and an open link to 2, so it appears only under 2. Each '-' in the
    // outline is one level of depth below a top node.
    QTest::newRow("open link hangs below its superior")
        << QStringList{"1", "11", "12", "2"} << QStringList{"11>1", "12>1~", "12>2"}
        << QStringList{"$1", "-$11", "$2", "-$12"} << true;
    QTest::newRow("all links ended: department and subtree hidden")
        << QStringList{"1", "11", "111", "2"} << QStringList{"11>1~", "111>11"}
        << QStringList{"$1", "$2"} << true;
    QTest::newRow("no link row or an open link without superior: top node")
        << QStringList{"1", "2"} << QStringList{"2>"} << QStringList{"$1", "$2"} << true;
    // 1 is ended, so 11 and 111 vanish although their links are open. With a single node left,
    // nothing is expanded.
    QTest::newRow("ended superior hides the subtree")
        << QStringList{"1!", "11", "111", "2"} << QStringList{"11>1", "111>11"} << QStringList{"$2"}
        << false;
    // 5 points at itself, and 6 and 7 point at each other, so none of them hangs below a top node.
    // The load must still end.
    QTest::newRow("self link and cycle not shown, no loop")
        << QStringList{"1", "5", "6", "7"} << QStringList{"5>5", "6>7", "7>6"} << QStringList{"$1"}
        << false;
    // 3 has two open links: shown under 1, where first met; 25 still follows
    // it under 2.
    QTest::newRow("two open links: shown once, rest complete")
        << QStringList{"1", "2", "3", "4", "25", "31"} << QStringList{"3>1", "3>2", "25>2", "31>3"}
        << QStringList{"$1", "-$3", "--$31", "$2", "-$25", "$4"} << true;
    // 9 sorts before 10 and 11 at both levels. A plain text comparison would put "10" and "11"
    // ahead of "9".
    QTest::newRow("9 before 10, then by code")
        << QStringList{"10", "9", "11", "1001", "902"} << QStringList{"1001>10", "902>9"}
        << QStringList{"$9", "-$902", "$10", "-$1001", "$11"} << true;
}

void TestInvoicingDepartmentTree::tree()
{
    QFETCH(QStringList, departments);
    QFETCH(QStringList, links);
    QFETCH(QStringList, expected);
    QFETCH(bool, firstExpanded);
    TestEnv env;
    seed(env, departments, links);
    platform::KeyedTree tree;
    InvoicingDepartmentTreeLoader loader(&tree);
    loader.load();
    QCOMPARE(treeOutline(&tree, NodeLabel::Key), expected);
    // The expansion check runs only when a top node exists, so the empty case never reads
    // firstExpanded.
    if (tree.topLevelItemCount() > 0)
        QCOMPARE(tree.topLevelItem(0)->isExpanded(), firstExpanded);
}

void TestInvoicingDepartmentTree::namesImagesAndExpansion()
{
    TestEnv env;
    // The name holds a CR LF pair and a lone LF. The outline expects the pair removed and the LF
    // kept.
    addDepartment(env, {"1", "总\r\n部\n"});
    addDepartment(env, {"11", "财务"});
    // An empty name still yields a node, labelled by its code and a trailing blank.
    addDepartment(env, {"12", ""});
    addSuperior(env, {"11", "1"});
    addSuperior(env, {"12", "1"});
    platform::KeyedTree tree;
    // This node exists before load runs and must be gone afterwards.
    tree.addNode(QString(), "$old", "old");
    InvoicingDepartmentTreeLoader loader(&tree);
    loader.load();
    // A load starts from an empty tree; a lone line feed stays.
    QCOMPARE(treeOutline(&tree), (QStringList{"1 总部\n", "-11 财务", "-12 "}));
    // The top node carries image 1 and a child carries image 2.
    QCOMPARE(platform::KeyedTree::image(tree.node("$1")), 1);
    QCOMPARE(platform::KeyedTree::image(tree.node("$11")), 2);
    QVERIFY(tree.node("$1")->isExpanded());
    // departmentOf maps a node key back to its department record, whose name has been cleaned the
    // same way as the label.
    QCOMPARE(loader.departmentOf("$11")->name, QStringLiteral("财务"));
    QCOMPARE(loader.departmentOf("$1")->name, QStringLiteral("总部\n"));
}

void TestInvoicingDepartmentTree::failingStatementLeavesTreeAsItWas()
{
    TestEnv env;
    seed(env, {"1"}, {});
    // Dropping the superior table makes the loader's query throw db::DbError.
    env.exec("DROP TABLE 上级部门new");
    platform::KeyedTree tree;
    InvoicingDepartmentTreeLoader loader(&tree);
    QVERIFY_THROWS_EXCEPTION(db::DbError, loader.load());
    // After the throw, no node built before the failure remains.
    QCOMPARE(tree.nodeCount(), 0);
}

QTEST_MAIN(TestInvoicingDepartmentTree)
#include "tst_invoicing_department_tree.moc"
