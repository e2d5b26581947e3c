// What the login reads, and how a chosen post is trimmed.
#include "app/login_records.h"
#include "shell/current_user.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

// Declares one data-driven pair of slots per trimming rule, plus a single test for the posts of
// one user; each slot loads its own demo data.
class TestLoginRecords : public QObject {
    Q_OBJECT
private slots:
    void passwordTrimmedOfBlanksOnly_data();
    void passwordTrimmedOfBlanksOnly();
    void currentPostsCarryEveryField();
    void postFieldsTrimmedOfBlanksOnly_data();
    void postFieldsTrimmedOfBlanksOnly();
};

// Each row types a password for user 1001, whose demo password is "123". Only the ordinary space
// is stripped, so "  123 " matches. A tab, a line break and the full-width blank U+3000 count as
// part of the password.
void TestLoginRecords::passwordTrimmedOfBlanksOnly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");

    QTest::newRow("as stored") << "123" << true;
    QTest::newRow("leading and trailing blanks") << "  123 " << true;
    QTest::newRow("a trailing tab is part of the password") << "123\t" << false;
    QTest::newRow("a leading line break is part of the password") << "\n123" << false;
    QTest::newRow("a full-width blank is part of the password") << QStringLiteral("123　") << false;
}

void TestLoginRecords::passwordTrimmedOfBlanksOnly()
{
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    TestEnv env;
    env.loadDemoData();
    // passwordMatches takes the user code and the typed text.
    QCOMPARE(app::LoginRecords::passwordMatches("1001", typed), matches);
}

// In the demo data, user 1002 holds two posts. The list is sorted by post code because the test
// does not depend on the order currentPosts returns.
void TestLoginRecords::currentPostsCarryEveryField()
{
    TestEnv env;
    env.loadDemoData();
    QList<app::PostChoice> posts = app::LoginRecords::currentPosts("1002");
    std::sort(posts.begin(), posts.end(), [](const auto& a, const auto& b) {
        return a.post.UserPostCode < b.post.UserPostCode;
    });
    QCOMPARE(posts.size(), 2);
    // The ten fields of the main post, in stored order.
    QCOMPARE(posts.at(0).post.fields(), (QStringList{"1002", "李娜", "11", "财务部", "G002", "财务经理",
                                                      "01", "职能部门", "01", "管理岗"}));
    QVERIFY(posts.at(0).main);
    QCOMPARE(posts.at(1).post.UserPostCode, QStringLiteral("G004"));
    QVERIFY(!posts.at(1).main);
    // The list text of a post that is not the main one is its department and post name, with
    // "(兼职)" appended.
    QCOMPARE(posts.at(1).listText(), QStringLiteral("行政人事部 人事专员(兼职)"));
}

void TestLoginRecords::postFieldsTrimmedOfBlanksOnly_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("taken");

    QTest::newRow("blanks both sides") << "  财务部 " << "财务部";
    QTest::newRow("blanks inside stay") << " 财务 部 " << "财务 部";
    QTest::newRow("a tab stays") << "\t财务部 " << "\t财务部";
    QTest::newRow("a line break stays") << "财务部\r\n" << "财务部\r\n";
    QTest::newRow("all blanks") << "   " << "";
}

void TestLoginRecords::postFieldsTrimmedOfBlanksOnly()
{
    QFETCH(QString, stored);
    QFETCH(QString, taken);
    // Fills all ten fields with the same stored string, so one row checks that every field is
    // trimmed by the same rule.
    const shell::LoginPost post = shell::LoginPost::fromFields(QStringList(10, stored)).trimmed();
    QCOMPARE(post.fields(), QStringList(10, taken));
}

QTEST_MAIN(TestLoginRecords)
#include "tst_login_records.moc"
