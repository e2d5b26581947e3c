#include "db/connection.h"
#include "db/sql.h"
#include "platform/settings_store.h"
#include "shell/current_user.h"
#include "app/database_login.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void editionDefaultsTo2000();
    void settingsReachConnection();
    void odbcValuesStayInsideTheirAttribute_data();
    void odbcValuesStayInsideTheirAttribute();
    void noSettingsShowsTwoMessages();
    void sqliteFileOpensWithSchema();
    void bridge_data();
    void bridge();
    void insertReturnsIdentityNeverReused();
    void sqlServerInsertReadsScopeIdentity();
    void transactionRollsBack();
    void boundValuesCannotChangeStatement();
};

void TestConnection::editionDefaultsTo2000()
{
    TestEnv env;
    FakeUi ui;
    QVERIFY(app::ConnectDatabase());
    QCOMPARE(shell::dbEdition(), QStringLiteral("2000"));
    platform::SettingsStore::setUserValue("DBConfig", "Edition", "2008");
    QVERIFY(app::ConnectDatabase());
    QCOMPARE(shell::dbEdition(), QStringLiteral("2008"));
    QVERIFY(ui.messages.isEmpty());
}

void TestConnection::settingsReachConnection()
{
    TestEnv env(false);
    using platform::SettingsStore;
    SettingsStore::setUserValue("DBConfig", "Svr", "db1,1433");
    SettingsStore::setUserValue("DBConfig", "UID", "sa");
    SettingsStore::setUserValue("DBConfig", "PWD", "pw");
    SettingsStore::setUserValue("DBConfig", "DBname", "wy");
    const app::DbConfig c = app::readDbConfig();
    const db::ConnectionSettings s = app::toConnectionSettings(c, c.user, c.password, c.database, c.server);
    QCOMPARE(s.engine, db::Engine::SqlServer);
    const QString cs = db::Connection::odbcConnectionString(s);
    QVERIFY(cs.contains(QStringLiteral("SERVER={db1};PORT={1433}")));
    QVERIFY(cs.contains(QStringLiteral("DATABASE={wy};UID={sa};PWD={pw}")));
}

void TestConnection::odbcValuesStayInsideTheirAttribute_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "abc" << "{abc}";
    QTest::newRow("semicolon") << "x;UID=sa" << "{x;UID=sa}";
    QTest::newRow("single quote") << "o'neil" << "{o'neil}";
    QTest::newRow("closing brace") << "a}b" << "{a}}b}";
    QTest::newRow("empty") << "" << "{}";
}

void TestConnection::odbcValuesStayInsideTheirAttribute()
{
    QFETCH(QString, value);
    QFETCH(QString, quoted);
    QCOMPARE(db::Connection::odbcQuote(value), quoted);
    db::ConnectionSettings s;
    s.password = value;
    s.database = QStringLiteral("wy");
    const QString cs = db::Connection::odbcConnectionString(s);
    QVERIFY(cs.contains(QStringLiteral("PWD=") + quoted + QStringLiteral(";")));
    // The attribute after the password is still the one the program wrote.
    QVERIFY(cs.contains(QStringLiteral("DATABASE={wy};")));
}

void TestConnection::noSettingsShowsTwoMessages()
{
    TestEnv env(false);
    TestEnv::clearUserSettings();
    FakeUi ui;
    QVERIFY(!app::ConnectDatabase());
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("错误信息：")));
    QCOMPARE(ui.messages[0].title, QStringLiteral("信息文本"));
    QCOMPARE(ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QCOMPARE(ui.messages[1].title, QStringLiteral("连接提示"));
    QCOMPARE(shell::dbEdition(), QStringLiteral("2000"));
}

void TestConnection::sqliteFileOpensWithSchema()
{
    TestEnv env;
    FakeUi ui;
    QVERIFY(app::ConnectDatabase());
    QCOMPARE(env.count("SELECT * FROM [Group]"), 0);
    QCOMPARE(env.count("SELECT * FROM 职能部门new"), 0);
    // A second open of the same file keeps its rows.
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"G1", "一组"});
    QVERIFY(app::ConnectDatabase());
    QCOMPARE(env.count("SELECT * FROM [Group]"), 1);
}

void TestConnection::bridge_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("len ignores trailing blanks") << "SELECT len(?)" << QVariantList{"ab  "} << QVariant(2);
    QTest::newRow("len counts characters") << "SELECT len(?)" << QVariantList{"会计科目"} << QVariant(4);
    QTest::newRow("getdate is today") << "SELECT substr(getdate(), 1, 10)" << QVariantList{}
                                      << QVariant(QDate::currentDate().toString(Qt::ISODate));
    QTest::newRow("code equal ignoring case") << "SELECT COUNT(*) FROM [Group] WHERE GroupID = ?"
                                              << QVariantList{"abc"} << QVariant(1);
    QTest::newRow("code equal ignoring trailing blanks")
        << "SELECT COUNT(*) FROM [Group] WHERE GroupID = ?" << QVariantList{"ABC  "} << QVariant(1);
    QTest::newRow("other code differs") << "SELECT COUNT(*) FROM [Group] WHERE GroupID = ?"
                                        << QVariantList{"AB"} << QVariant(0);
}

void TestConnection::bridge()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    QFETCH(QVariant, expected);
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('ABC', 'x')");
    QCOMPARE(db::scalar(sql, params).toString(), expected.toString());
}

void TestConnection::insertReturnsIdentityNeverReused()
{
    TestEnv env;
    const qint64 a = db::insert("Group", {"GroupID", "GroupName"}, {"A", "甲"}, "UniqueID");
    const qint64 b = db::insert("Group", {"GroupID", "GroupName"}, {"B", "乙"}, "UniqueID");
    QCOMPARE(b, a + 1);
    db::execute("DELETE FROM [Group] WHERE UniqueID = ?", {b});
    const qint64 c = db::insert("Group", {"GroupID", "GroupName"}, {"C", "丙"}, "UniqueID");
    QVERIFY(c > b);
}

void TestConnection::sqlServerInsertReadsScopeIdentity()
{
    QCOMPARE(db::identityInsertBatch("INSERT INTO [T] ([A]) VALUES (?)"),
             QStringLiteral("SET NOCOUNT ON; INSERT INTO [T] ([A]) VALUES (?); "
                            "SELECT CAST(SCOPE_IDENTITY() AS BIGINT)"));
}

void TestConnection::transactionRollsBack()
{
    TestEnv env;
    bool thrown = false;
    try {
        db::inTransaction([] {
            db::execute("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"T", "t"});
            db::execute("INSERT INTO no_such_table VALUES (1)");
        });
    } catch (const db::DbError&) {
        thrown = true;
    }
    QVERIFY(thrown);
    QCOMPARE(env.count("SELECT * FROM [Group]"), 0);
}

void TestConnection::boundValuesCannotChangeStatement()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES ('A', 'x')");
    QVERIFY(!db::exists("SELECT * FROM [Group] WHERE GroupID = ?", {"' or '1'='1"}));
    db::execute("DELETE FROM [Group] WHERE GroupID = ?", {"A'; DELETE FROM [Group]; --"});
    QCOMPARE(env.count("SELECT * FROM [Group]"), 1);
}

QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
