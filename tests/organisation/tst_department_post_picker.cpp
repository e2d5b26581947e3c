#include "organisation/department_post_picker.h"
#include "organisation/department_records.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include <memory>

using namespace testing;
using organisation::ApproverPost;
using organisation::DepartmentPostPicker;
using organisation::DepartmentTreeLoader;

namespace {

// A step record is its post; another record holds it as a member.
struct Step : ApproverPost {
    int number = 0;
};
struct Holder {
    int id = 0;
    ApproverPost post;
};

QString codeName(const QString& code, const QString& name)
{
    return code + QLatin1Char(' ') + name;
}

QStringList entries(const QComboBox* box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

DepartmentPostPicker::PostTexts texts()
{
    return {.department = [](const ApproverPost& p) { return codeName(p.departmentCode, p.departmentName); },
            .post = [](const ApproverPost& p) { return codeName(p.postCode, p.postName); }};
}

// The design of a step editor whose department box may be typed into: the
// tree always shown, a double-click on a department picking it, and the
// department's live posts (with their holders) in an editable list box that
// follows the department box.
struct Editor {
    QWidget window;
    platform::KeyedTree* tree = new platform::KeyedTree(&window);
    QLineEdit* department = new QLineEdit(&window);
    QComboBox* posts = new QComboBox(&window);
    DepartmentPostPicker picker{{.tree = tree, .departmentBox = department, .postComboBox = posts}, rules()};

    Editor()
    {
        posts->setEditable(true);
        tree->setGeometry(0, 0, 300, 200);
        department->setGeometry(0, 210, 200, 22);
        posts->setGeometry(0, 240, 200, 22);
        QObject::connect(department, &QLineEdit::textChanged, &window, [this] { picker.departmentBoxChanged(); });
        QObject::connect(tree, &platform::KeyedTree::nodeDoubleClicked, &window,
                         [this] { picker.nodeDoubleClicked(); });
        picker.load();
        window.resize(320, 280);
        window.show();
    }

    static DepartmentPostPicker::Rules rules()
    {
        DepartmentPostPicker::Rules r;
        r.tree = organisation::stepPathTreeSettings();
        r.posts = DepartmentPostPicker::Posts::InComboBox;
        r.pickOnDoubleClick = true;
        r.typed = true;
        r.postsFollowBox = true;
        r.postsOf = [](const QString& department) {
            QList<ApproverPost> out;
            for (const organisation::PostEntry& p : organisation::DepartmentRecords::livePostsOf(
                     department, organisation::PostSource::PlainWithHolder))
                out << ApproverPost{department, {}, p.code, p.name, p.holderName};
            return out;
        };
        r.postText = [](const ApproverPost& p) { return codeName(p.postCode, p.postName); };
        return r;
    }

    void doubleClickDepartment(const QString& code)
    {
        QTreeWidgetItem* node = tree->node(DepartmentTreeLoader::departmentKey(code));
        QVERIFY(node);
        tree->scrollToItem(node);
        const QPoint at = tree->visualItemRect(node).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
    }
};

// A step editor whose post is an entry of a list box the user cannot type
// into: a click on a department in the tree (always shown) offers its posts.
struct ListBoxEditor {
    QWidget window;
    platform::KeyedTree* tree = new platform::KeyedTree(&window);
    QLineEdit* department = new QLineEdit(&window);
    QComboBox* posts = new QComboBox(&window);
    DepartmentPostPicker picker;

    explicit ListBoxEditor(DepartmentPostPicker::Rules rules)
        : picker({.tree = tree, .departmentBox = department, .postComboBox = posts}, listRules(std::move(rules)))
    {
        picker.load();
    }

    static DepartmentPostPicker::Rules listRules(DepartmentPostPicker::Rules r)
    {
        DepartmentPostPicker::Rules editable = Editor::rules();
        r.tree = editable.tree;
        r.posts = DepartmentPostPicker::Posts::InComboBox;
        r.postsOf = editable.postsOf;
        r.postText = editable.postText;
        return r;
    }
};

} // namespace

class TestDepartmentPostPicker : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        loadSmallOrganisation(*m_env);
    }
    void cleanup() { m_env.reset(); }

    // The boxes bound once show a record's post, read what the user then
    // picks (codes with their names and holder) and empty on a clear.
    void boundBoxesShowReadAndClear()
    {
        Editor e;
        shell::BoxBindings<Step> boxes;
        e.picker.bind(boxes, texts());

        Step shown;
        shown.departmentCode = QStringLiteral("11");
        shown.departmentName = QStringLiteral("财务部");
        shown.postCode = QStringLiteral("P3");
        shown.postName = QStringLiteral("主管");
        boxes.show(shown);
        QCOMPARE(e.department->text(), QStringLiteral("11 财务部"));
        QCOMPARE(e.posts->currentText(), QStringLiteral("P3 主管"));
        QVERIFY(!boxes.changed());
        Step read = boxes.read();
        QCOMPARE(read.departmentCode, QStringLiteral("11"));
        QCOMPARE(read.departmentName, QStringLiteral("财务部"));
        QCOMPARE(read.postCode, QStringLiteral("P3"));
        QCOMPARE(read.postName, QStringLiteral("主管"));

        // Another department and one of its posts, picked.
        e.doubleClickDepartment(QStringLiteral("1"));
        const int p1 = e.posts->findText(QStringLiteral("P1 会计"));
        QVERIFY(p1 >= 0);
        e.posts->setCurrentIndex(p1);
        QVERIFY(boxes.changed());
        read = boxes.read();
        QCOMPARE(read.departmentCode, QStringLiteral("1"));
        QCOMPARE(read.departmentName, QStringLiteral("总部"));
        QCOMPARE(read.postCode, QStringLiteral("P1"));
        QCOMPARE(read.postName, QStringLiteral("会计"));
        QCOMPARE(read.holderName, QStringLiteral("张三"));

        // A typed department stands for the code of its first word, with no name.
        e.department->setText(QStringLiteral(" 2 whatever"));
        read = boxes.read();
        QCOMPARE(read.departmentCode, QStringLiteral("2"));
        QCOMPARE(read.departmentName, QString());

        boxes.clear();
        QCOMPARE(e.department->text(), QString());
        QCOMPARE(e.posts->currentText(), QString());
        read = boxes.read();
        QCOMPARE(read.departmentCode, QString());
        QCOMPARE(read.postCode, QString());
    }

    // A record that holds its post as a member is shown and read the same way.
    void boundToAMember()
    {
        Editor e;
        shell::BoxBindings<Holder> boxes;
        e.picker.bind(boxes, &Holder::post, texts());
        Holder shown;
        shown.id = 7;
        shown.post = ApproverPost{QStringLiteral("2"), QStringLiteral("管理处"), QStringLiteral("P8"),
                                  QStringLiteral("文员"), {}};
        boxes.show(shown);
        QCOMPARE(e.department->text(), QStringLiteral("2 管理处"));
        QCOMPARE(e.posts->currentText(), QStringLiteral("P8 文员"));
        Holder read = shown;
        boxes.readInto(read);
        QCOMPARE(read.id, 7);
        QCOMPARE(read.post.departmentCode, QStringLiteral("2"));
        QCOMPARE(read.post.postCode, QStringLiteral("P8"));
        QCOMPARE(read.post.postName, QStringLiteral("文员"));
    }

    // Where the post is an entry of a list box the user cannot type into, a
    // record shown offers its department's posts (those the member gives for
    // a record shown, where it gives any) and chooses its post among them;
    // the clear leaves them offered, or takes them away with the list box.
    void boundListBoxChoosesThePostShown_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("post");
        QTest::addColumn<bool>("firstChosen");
        QTest::addColumn<bool>("postsKept");       // the member offers the posts it kept for a record shown
        QTest::addColumn<bool>("clearTakesPosts");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("its post offered and chosen")
            << "11" << "P3" << false << false << false << QStringList{"P3 主管", "P4 专员"} << "P3 主管";
        QTest::newRow("its post ended: none chosen")
            << "1" << "P9" << false << false << true << QStringList{"P1 会计", "P2 出纳"} << "";
        QTest::newRow("its post ended: the first chosen")
            << "1" << "P9" << true << false << false << QStringList{"P1 会计", "P2 出纳"} << "P1 会计";
        QTest::newRow("the posts the member kept")
            << "11" << "P3" << false << true << true << QStringList{"P3 旧名"} << "P3 旧名";
    }
    void boundListBoxChoosesThePostShown()
    {
        QFETCH(QString, department);
        QFETCH(QString, post);
        QFETCH(bool, firstChosen);
        QFETCH(bool, postsKept);
        QFETCH(bool, clearTakesPosts);
        QFETCH(QStringList, offered);
        QFETCH(QString, chosen);
        DepartmentPostPicker::Rules rules;
        rules.firstPostChosen = firstChosen;
        rules.clearTakesPosts = clearTakesPosts;
        if (postsKept)
            rules.postsOfShown = [](const QString& code) {
                return QList<ApproverPost>{{code, {}, QStringLiteral("P3"), QStringLiteral("旧名"), {}}};
            };
        ListBoxEditor e(rules);
        shell::BoxBindings<Step> boxes;
        e.picker.bind(boxes, texts());

        Step shown;
        shown.departmentCode = department;
        shown.departmentName = QStringLiteral("某部门");
        shown.postCode = post;
        shown.postName = QStringLiteral("某岗位");
        boxes.show(shown);
        QCOMPARE(e.department->text(), department + QStringLiteral(" 某部门"));
        QCOMPARE(entries(e.posts), offered);
        QCOMPARE(e.posts->currentText(), chosen);
        const Step read = boxes.read();
        QCOMPARE(read.departmentCode, department);
        QCOMPARE(read.postCode, chosen.section(QLatin1Char(' '), 0, 0));
        QCOMPARE(read.postName, chosen.section(QLatin1Char(' '), 1));

        boxes.clear();
        QCOMPARE(e.department->text(), QString());
        QCOMPARE(e.posts->currentText(), QString());
        QCOMPARE(entries(e.posts), clearTakesPosts ? QStringList{} : offered);
        QCOMPARE(e.posts->isEnabled(), !clearTakesPosts);
        QCOMPARE(boxes.read().postCode, QString());

        // A department picked offers its posts again, the list box enabled.
        QTreeWidgetItem* node = e.tree->node(DepartmentTreeLoader::departmentKey(QStringLiteral("2")));
        QVERIFY(node);
        e.picker.nodeClicked(node);
        QCOMPARE(entries(e.posts), QStringList{"P8 文员"});
        QVERIFY(e.posts->isEnabled());
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

QTEST_MAIN(TestDepartmentPostPicker)
#include "tst_department_post_picker.moc"
