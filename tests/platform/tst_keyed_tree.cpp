/*
 * Exercises platform::KeyedTree, a tree widget whose nodes are found by a string key. Keys must be
 * unique and must name an existing parent, and removing a node frees the keys of its whole
 * subtree. nodeChecked fires only when a check state changes outside setChecked, the current item
 * does not count as selected, and arrow keys emit nodeClicked as a click would. A data-driven pair
 * checks that codeOf and nameOf split an item's text at its first blank.
 */
#include "platform/keyed_tree.h"

#include <QSignalSpy>
#include <QTest>

class TestKeyedTree : public QObject {
    Q_OBJECT
private slots:
    void keysAreUnique();
    void removeForgetsSubtree();
    void onlyTicksReportAsTicks();
    void currentIsNoSelection();
    void keyboardChoosesLikeAClick();
    void codeAndName_data();
    void codeAndName();
};

void TestKeyedTree::keysAreUnique()
{
    platform::KeyedTree tree;
    // An empty parent key adds a top-level node; addNode's result is read as a truth value here,
    // and as the new item in onlyTicksReportAsTicks.
    QVERIFY(tree.addNode(QString(), "$1", "1 总部"));
    QVERIFY(!tree.addNode(QString(), "$1", "1 again"));
    // A parent key that is not in the tree is refused instead of being made top-level, which the
    // count of 2 below confirms.
    QVERIFY(!tree.addNode("$9", "$2", "parent unknown"));
    // The optional fourth argument is what image() later reads back, here 2.
    QVERIFY(tree.addNode("$1", "$11", "11 财务部", 2));
    QCOMPARE(tree.nodeCount(), 2);
    QCOMPARE(platform::KeyedTree::image(tree.node("$11")), 2);
    QCOMPARE(tree.node("$11")->parent(), tree.node("$1"));
}

void TestKeyedTree::removeForgetsSubtree()
{
    platform::KeyedTree tree;
    tree.addNode(QString(), "$1", "1");
    tree.addNode("$1", "$11", "11");
    tree.addNode("$11", "G1", "post");
    // Removing $11 takes its child G1 out of the key lookup too, so both keys can be used again.
    QVERIFY(tree.removeNode("$11"));
    QVERIFY(!tree.contains("G1"));
    QVERIFY(tree.addNode("$1", "$11", "11")); // the key is free again
}

void TestKeyedTree::onlyTicksReportAsTicks()
{
    platform::KeyedTree tree;
    tree.setCheckBoxes(true);
    QTreeWidgetItem* item = tree.addNode(QString(), "1 K", "票据类型设置");
    QSignalSpy spy(&tree, &platform::KeyedTree::nodeChecked);
    // Text, tag and background edits all change the item's data, yet none of them may be reported
    // as a tick.
    item->setText(0, "renamed");
    platform::KeyedTree::setTag(item, "OK");
    item->setBackground(0, Qt::yellow);
    QCOMPARE(spy.count(), 0);
    // setChecked changes the state without emitting, so the program's own ticks never look like a
    // user's.
    platform::KeyedTree::setChecked(item, true); // the program's own tick
    QCOMPARE(spy.count(), 0);
    // A direct setCheckState is reported once, with the new state as the signal's second argument.
    item->setCheckState(0, Qt::Unchecked);        // as a user's click does
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(1).toBool(), false);
    item->setText(0, "again");
    QCOMPARE(spy.count(), 1);
}

void TestKeyedTree::currentIsNoSelection()
{
    platform::KeyedTree tree;
    tree.addNode(QString(), "$1", "1");
    // NoUpdate moves the current item without selecting it, so selectedNode stays null until
    // selectNode is called.
    tree.setCurrentItem(tree.node("$1"), 0, QItemSelectionModel::NoUpdate);
    QCOMPARE(tree.currentItem(), tree.node("$1"));
    QVERIFY(!tree.selectedNode());
    tree.selectNode(tree.node("$1"));
    QCOMPARE(tree.selectedNode(), tree.node("$1"));
}

void TestKeyedTree::keyboardChoosesLikeAClick()
{
    platform::KeyedTree tree;
    tree.addNode(QString(), "$1", "1");
    tree.addNode(QString(), "$2", "2");
    tree.selectNode(tree.node("$1"));
    QSignalSpy spy(&tree, &platform::KeyedTree::nodeClicked);
    // Down moves from $1 to $2 and emits nodeClicked with the new item as its first argument.
    QTest::keyClick(&tree, Qt::Key_Down);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QTreeWidgetItem*>(), tree.node("$2"));
    // At the last node the current item does not change, so nothing is emitted.
    QTest::keyClick(&tree, Qt::Key_Down); // nowhere to go
    QCOMPARE(spy.count(), 1);
}

void TestKeyedTree::codeAndName_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "1001 库存现金" << "1001" << "库存现金";
    QTest::newRow("name with blanks") << "6602 管理 费用" << "6602" << "管理 费用";
    // Without a blank the whole text is the code and the name is empty.
    QTest::newRow("no blank") << "1001" << "1001" << "";
}

void TestKeyedTree::codeAndName()
{
    QFETCH(QString, text);
    QFETCH(QString, code);
    QFETCH(QString, name);
    // The code is the text before the first blank; the name keeps any later blanks, as in "管理 费用".
    QCOMPARE(platform::KeyedTree::codeOf(text), code);
    QCOMPARE(platform::KeyedTree::nameOf(text), name);
}

QTEST_MAIN(TestKeyedTree)
#include "tst_keyed_tree.moc"
