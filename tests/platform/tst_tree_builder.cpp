// The one tree builder: order, orphans, loops and refused nodes.
#include "platform/keyed_tree.h"
#include "platform/tree_builder.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

#include <memory>

using platform::KeyedTree;
using platform::TreeRow;
using platform::TreeRules;

// Registering both enums lets QTest data columns and QFETCH carry them in a QVariant.
Q_DECLARE_METATYPE(TreeRules::Orphans)
Q_DECLARE_METATYPE(TreeRules::Refusal)

namespace {

// "key<parent" rows; no "<" for a top-level row.
QList<TreeRow> rowsOf(const QStringList& specs)
{
    QList<TreeRow> out;
    for (const QString& s : specs)
        out.append({s.section('<', 0, 0), s.section('<', 1), QStringLiteral("text ") + s, 1, {}});
    return out;
}

// The tree depth first, one "-" per level before each node's key.
QStringList outline(const KeyedTree& tree)
{
    QStringList out;
    for (QTreeWidgetItem* it : tree.nodesInOrder()) {
        // Depth is the number of ancestors reached by walking parent() up to the root. For
        // example, a21 under a2 under a has depth 2 and prints as "--a21".
        int depth = 0;
        for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
            ++depth;
        out << QString(depth, '-') + KeyedTree::key(it);
    }
    return out;
}

} // namespace

class TestTreeBuilder : public QObject {
    Q_OBJECT
private slots:
    void shape_data();
    void shape();
    void nodeContents();
    void nodeValues();
    void nodesFromBeforeAreRefused();
    void fillLeavesTheTreePainting();
    void fillWhileAChildWindowIsMaximised();
};

void TestTreeBuilder::shape_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<TreeRules::Orphans>("orphans");
    QTest::addColumn<TreeRules::Refusal>("refusal");
    QTest::addColumn<QStringList>("expected");

    // Short names keep each data row on one line: out and top say what happens to orphans, node
    // and rest say what a refused node skips.
    const auto out = TreeRules::Orphans::LeftOut;
    const auto top = TreeRules::Orphans::AtTopLevel;
    const auto node = TreeRules::Refusal::SkipsNode;
    const auto rest = TreeRules::Refusal::SkipsRestOfTopLevel;

    QTest::newRow("no rows") << QStringList{} << out << node << QStringList{};
    // Children go depth first under their parent in the order of their rows, so a2 and its child
    // a21 come before a1.
    QTest::newRow("depth first, siblings in row order")
        << QStringList{"a", "b", "a2<a", "a1<a", "b1<b", "a21<a2"} << out << node
        << QStringList{"a", "-a2", "--a21", "-a1", "b", "-b1"};
    QTest::newRow("a child before its parent's row")
        << QStringList{"c<p", "p"} << out << node << QStringList{"p", "-c"};
    // x is never a row, so o has no parent, and o1, which hangs from o, is left out with it.
    QTest::newRow("orphan left out with its subtree")
        << QStringList{"a", "o<x", "o1<o"} << out << node << QStringList{"a"};
    QTest::newRow("orphan at the top level, in its row's place")
        << QStringList{"a", "o<x", "o1<o", "b"} << top << node << QStringList{"a", "o", "-o1", "b"};
    QTest::newRow("own parent left out") << QStringList{"a", "s<s"} << out << node << QStringList{"a"};
    QTest::newRow("own parent at the top level")
        << QStringList{"s<s"} << top << node << QStringList{"s"};
    QTest::newRow("loop left out") << QStringList{"a", "x<y", "y<x"} << out << node << QStringList{"a"};
    // With AtTopLevel the loop's first row, x, is lifted to the top level, y then hangs under x,
    // and y1 hangs under y.
    QTest::newRow("loop broken at its first row")
        << QStringList{"a", "x<y", "y<x", "y1<y"} << top << node << QStringList{"a", "x", "-y", "--y1"};
    // a comes before b, so d is first reached under a, and its second row under b is not shown.
    QTest::newRow("a row that comes twice is shown once, under the first reached")
        << QStringList{"a", "b", "d<b", "d<a", "d1<d"} << out << node
        << QStringList{"a", "-d", "--d1", "b"};
    QTest::newRow("a refused node skips only itself")
        << QStringList{"a", "b", "d<a", "d<b", "e<b", "b2<b"} << out << node
        << QStringList{"a", "-d", "b", "-e", "-b2"};
    // With SkipsRestOfTopLevel the refused d under b also drops e, which comes after it in b's
    // subtree, but c and c1 are still built.
    QTest::newRow("a refused node skips the rest of its top-level subtree")
        << QStringList{"a", "b", "c", "d<a", "d<b", "e<b", "c1<c"} << out << rest
        << QStringList{"a", "-d", "b", "c", "-c1"};
    // b1 stays because it came before the refused d, while b2, which follows, is dropped.
    QTest::newRow("a refusal deep down keeps what came before it")
        << QStringList{"a", "b", "d<a", "b1<b", "d<b1", "b2<b"} << out << rest
        << QStringList{"a", "-d", "b", "-b1"};
    // The second "a" row is refused at the top level; a1 and b are still placed.
    QTest::newRow("a refused top-level row")
        << QStringList{"a", "a", "a1<a", "b"} << out << rest << QStringList{"a", "-a1", "b"};
}

void TestTreeBuilder::shape()
{
    QFETCH(QStringList, rows);
    QFETCH(TreeRules::Orphans, orphans);
    QFETCH(TreeRules::Refusal, refusal);
    QFETCH(QStringList, expected);
    KeyedTree tree;
    TreeRules rules;
    rules.orphans = orphans;
    rules.refusal = refusal;
    // buildTree returns the number of nodes it added, which here equals the length of the expected
    // outline.
    QCOMPARE(platform::buildTree(&tree, rowsOf(rows), rules), int(expected.size()));
    QCOMPARE(outline(tree), expected);
    QCOMPARE(tree.nodeCount(), int(expected.size()));
    // Building leaves every node collapsed.
    for (QTreeWidgetItem* it : tree.nodesInOrder())
        QVERIFY(!it->isExpanded());
}

void TestTreeBuilder::nodeContents()
{
    KeyedTree tree;
    platform::buildTree(&tree, {{"$1", {}, "1 总部", 1, {}}, {"$11", "$1", "11 财务 部", 2, "1"}});
    // node() finds a node by its key. The TreeRow fields used here are key, parent key, text,
    // image and tag, as the checks below show.
    QTreeWidgetItem* child = tree.node("$11");
    QVERIFY(child);
    QCOMPARE(child->parent(), tree.node("$1"));
    QCOMPARE(child->text(0), QStringLiteral("11 财务 部"));
    QCOMPARE(KeyedTree::image(child), 2);
    QCOMPARE(KeyedTree::tag(child), QStringLiteral("1"));
    QCOMPARE(KeyedTree::image(tree.node("$1")), 1);
    QCOMPARE(KeyedTree::tag(tree.node("$1")), QString());
    // The key is the node's data, whatever its text says.
    tree.node("$11")->setText(0, "x y");
    QCOMPARE(KeyedTree::key(child), QStringLiteral("$11"));
}

// A row's data goes with its node under the role the rules name, on every
// level, and stays the node's as the tree hands it out later.
void TestTreeBuilder::nodeValues()
{
    KeyedTree tree;
    TreeRules rules;
    // The rules name ValueRole, so each row's sixth field is stored under that role on its node,
    // at every depth.
    rules.dataRole = KeyedTree::ValueRole;
    platform::buildTree(&tree,
                        {{"$1", {}, "1 总部", 1, {}, QStringLiteral("总部")},
                         {"$11", "$1", "11 财务 部", 1, "1", QStringLiteral("财务 部")},
                         {"$111", "$11", "111 出纳", 1, "11", QStringLiteral("出纳")}},
                        rules);
    QCOMPARE(tree.node("$1")->data(0, KeyedTree::ValueRole).toString(), QStringLiteral("总部"));
    QCOMPARE(tree.node("$11")->data(0, KeyedTree::ValueRole).toString(), QStringLiteral("财务 部"));
    QCOMPARE(tree.node("$111")->data(0, KeyedTree::ValueRole).toString(), QStringLiteral("出纳"));
    tree.node("$11")->setData(0, KeyedTree::ValueRole, QStringLiteral("会计部"));
    QCOMPARE(tree.node("$11")->data(0, KeyedTree::ValueRole).toString(), QStringLiteral("会计部"));
    QCOMPARE(tree.node("$11")->text(0), QStringLiteral("11 财务 部"));
    // The value goes with the item itself: a clone made after the change still holds the changed
    // value.
    std::unique_ptr<QTreeWidgetItem> copy(tree.node("$11")->clone());
    QCOMPARE(copy->data(0, KeyedTree::ValueRole).toString(), QStringLiteral("会计部"));
}

void TestTreeBuilder::nodesFromBeforeAreRefused()
{
    KeyedTree tree;
    // Keys already in the tree count as taken. The row "b" is refused, so b1 has no node to hang
    // under and, with the default rules, is left out, which makes added 2 (a and c).
    tree.addNode(QString(), "old", "old");
    tree.addNode(QString(), "b", "b from before");
    const int added = platform::buildTree(&tree, rowsOf({"a", "b", "b1<b", "c"}));
    QCOMPARE(added, 2);
    // Built nodes follow the nodes already there, and the old b keeps its own text.
    QCOMPARE(outline(tree), (QStringList{"old", "b", "a", "c"}));
    QCOMPARE(tree.node("b")->text(0), QStringLiteral("b from before"));
}

void TestTreeBuilder::fillLeavesTheTreePainting()
{
    // The window's updates are off while the tree fills (a workspace does
    // that as it frames a window beside a maximised one).
    QWidget window;
    auto* tree = new KeyedTree(&window);
    // A parent's disabled updates also show as disabled on its children unless a child set its
    // own, so after buildTree the tree must follow the window again when the window re-enables
    // updates.
    window.setUpdatesEnabled(false);
    platform::buildTree(tree, rowsOf({"a", "a1<a"}));
    window.setUpdatesEnabled(true);
    QVERIFY(tree->updatesEnabled());

    // Updates the caller turned off on the tree itself stay off.
    tree->setUpdatesEnabled(false);
    platform::buildTree(tree, rowsOf({"b"}));
    QVERIFY(!tree->updatesEnabled());
}

namespace {

// A window that fills its tree as it is first shown, as the settings windows load.
class TreeWindow : public QWidget {
public:
    TreeWindow() : tree(new KeyedTree(this))
    {
        (new QVBoxLayout(this))->addWidget(tree);
    }
    KeyedTree* tree;

protected:
    void showEvent(QShowEvent* e) override
    {
        // The tree is filled only on the first show; later shows keep the nodes it has.
        if (tree->nodeCount() == 0)
            platform::buildTree(tree, rowsOf({"a", "a1<a", "a2<a", "b"}));
        QWidget::showEvent(e);
    }
};

} // namespace

void TestTreeBuilder::fillWhileAChildWindowIsMaximised()
{
    QMdiArea area;
    area.resize(800, 600);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QMdiSubWindow* first = area.addSubWindow(new QWidget);
    // With the first child maximised, adding the second makes the area frame it while updates are
    // off, which is the case the fill must come through.
    first->showMaximized();
    auto* second = new TreeWindow;
    area.addSubWindow(second)->show();
    // Lets the show and layout events run, so showEvent fills the tree before the checks.
    QCoreApplication::processEvents();
    QVERIFY(second->tree->isVisible());
    QVERIFY(second->tree->updatesEnabled());
    // A non-null grab shows that the filled tree can still be painted.
    QVERIFY(!second->tree->grab().isNull());
}

QTEST_MAIN(TestTreeBuilder)
#include "tst_tree_builder.moc"
