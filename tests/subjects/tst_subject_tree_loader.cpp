/*
 * Checks that SubjectTreeLoader fills a platform::KeyedTree from the 财务科目 rows in a fresh TestEnv.
 * shape() flattens the tree into key<parentKey pairs in display order, dropping the one-character
 * prefix that node keys carry ($ in the lookups). build() seeds rows from its data table through
 * the local addSubject and compares shapes. The other slots cover node text, tags and images from
 * SubjectTreeSettings, liveOnly with clearFirst, and orphansAtRoot turned off.
 */
#include "platform/keyed_tree.h"
#include "subjects/subject_tree_loader.h"
#include "support/subject_data.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;
using subjects::SubjectTreeLoader;
using subjects::SubjectTreeSettings;

namespace {

// The tree as "key<parentKey" lines in display order, "|" separated.
QString shape(const platform::KeyedTree& tree)
{
    QStringList out;
    // A root's pair ends in a bare '<', which the expected strings rely on.
    for (QTreeWidgetItem* it : tree.nodesInOrder())
        out << platform::KeyedTree::key(it).mid(1) + QLatin1Char('<')
                   + platform::KeyedTree::key(it->parent()).mid(1);
    return out.join(QLatin1Char('|'));
}

void addSubject(TestEnv& env, const QString& code, const QVariant& parent,
                const QVariant& ended = QVariant())
{
    // The fifth field is the end date; the category is left empty.
    testing::addSubject(env, {code, QStringLiteral("名") + code, parent, {}, ended});
}

} // namespace

class TestSubjectTreeLoader : public QObject {
    Q_OBJECT
private slots:
    void build_data();
    void build();
    void nodeContents();
    void liveOnlyAndClearing();
    void arrayFormLeavesOrphansOut();
};

void TestSubjectTreeLoader::build_data()
{
    QTest::addColumn<QStringList>("rows"); // "code<parent", parent "~" = Null
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty table") << QStringList{} << "";
    QTest::newRow("9 before 10, then by code")
        << QStringList{"10<~", "9<~", "2<~", "100<~", "11<~"} << "2<|9<|10<|11<|100<";
    QTest::newRow("two children under 10")
        << QStringList{"10<~", "1002<10", "1001<10"} << "10<|1001<10|1002<10";
    QTest::newRow("child code not a prefix of its parent")
        << QStringList{"10<~", "2001<10", "20<~"} << "10<|2001<10|20<";
    // Parent "1<" stores empty text, not Null, and still makes a root.
    QTest::newRow("empty text and Null parents are roots")
        << QStringList{"1<", "2<~"} << "1<|2<";
    QTest::newRow("orphan shown at the root")
        << QStringList{"1<~", "55<99", "56<55"} << "1<|55<|56<55";
    QTest::newRow("loop of parents does not fail")
        << QStringList{"1<~", "7<8", "8<7"} << "1<|7<|8<7";
    QTest::newRow("own parent")
        << QStringList{"5<5"} << "5<";
    QTest::newRow("five levels")
        << QStringList{"1<~", "11<1", "111<11", "1111<111", "11111<1111", "12<1"}
        << "1<|11<1|111<11|1111<111|11111<1111|12<1";
}

void TestSubjectTreeLoader::build()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, expected);
    TestEnv env;
    for (const QString& r : rows) {
        // section splits at the first '<'; "~" in the parent part stands for Null.
        const QString code = r.section(QLatin1Char('<'), 0, 0);
        const QString parent = r.section(QLatin1Char('<'), 1);
        addSubject(env, code, parent == QLatin1String("~") ? QVariant() : QVariant(parent));
    }
    platform::KeyedTree tree;
    SubjectTreeLoader::load(&tree);
    QCOMPARE(shape(tree), expected);
    // Every node is left collapsed after a load.
    for (QTreeWidgetItem* it : tree.nodesInOrder())
        QVERIFY(!it->isExpanded());
}

void TestSubjectTreeLoader::nodeContents()
{
    TestEnv env;
    addSubject(env, QStringLiteral("10"), QVariant());
    addSubject(env, QStringLiteral("1001"), QStringLiteral("10"));
    // A name containing a space shows the node text is the code, one space, then the name as
    // stored.
    env.exec(QStringLiteral("UPDATE 财务科目 SET 科目名称 = '银行 存款' WHERE 科目代号 = '1001'"));
    platform::KeyedTree tree;
    SubjectTreeSettings s;
    s.rootImage = 1;
    s.childImage = 2;
    SubjectTreeLoader::load(&tree, s);
    QTreeWidgetItem* child = tree.node(QStringLiteral("$1001"));
    QVERIFY(child);
    QCOMPARE(child->text(0), QStringLiteral("1001 银行 存款"));
    // The tag holds the parent code without a prefix; a root's tag is empty.
    QCOMPARE(platform::KeyedTree::tag(child), QStringLiteral("10"));
    QCOMPARE(platform::KeyedTree::image(child), 2);
    QCOMPARE(platform::KeyedTree::tag(tree.node(QStringLiteral("$10"))), QString());
    QCOMPARE(platform::KeyedTree::image(tree.node(QStringLiteral("$10"))), 1);
}

void TestSubjectTreeLoader::liveOnlyAndClearing()
{
    TestEnv env;
    addSubject(env, QStringLiteral("1"), QVariant());
    // Subject 2 has an end date, so liveOnly leaves it out.
    addSubject(env, QStringLiteral("2"), QVariant(), QStringLiteral("2025-01-01"));
    addSubject(env, QStringLiteral("21"), QStringLiteral("2"));
    platform::KeyedTree tree;
    // clearFirst must remove this pre-existing $old node.
    tree.addNode(QString(), QStringLiteral("$old"), QStringLiteral("old"));
    SubjectTreeSettings s;
    s.liveOnly = true;
    s.clearFirst = true;
    SubjectTreeLoader::load(&tree, s);
    // The ended subject is missing; its live child stands at the root.
    QCOMPARE(shape(tree), QStringLiteral("1<|21<"));

    // Default settings add 1, 2 and 21. 1 and 21 are already keys and are refused, so only 2 is
    // new: 3 nodes.
    SubjectTreeLoader::load(&tree); // without clearing: the known keys are refused
    QCOMPARE(tree.nodeCount(), 3);
}

void TestSubjectTreeLoader::arrayFormLeavesOrphansOut()
{
    TestEnv env;
    addSubject(env, QStringLiteral("1"), QVariant());
    addSubject(env, QStringLiteral("11"), QStringLiteral("1"));
    addSubject(env, QStringLiteral("55"), QStringLiteral("99"));
    platform::KeyedTree tree;
    SubjectTreeSettings s;
    // With this off, 55, whose parent 99 is missing, is not shown at all.
    s.orphansAtRoot = false;
    SubjectTreeLoader::load(&tree, s);
    QCOMPARE(shape(tree), QStringLiteral("1<|11<1"));
}

QTEST_MAIN(TestSubjectTreeLoader)
#include "tst_subject_tree_loader.moc"
