/*
 * Tests the shared database connection: how the saved settings become an ODBC connection string or
 * an SQLite open, what the SQLite bridge adds (len, getdate and the TCODE collation), and which
 * messages a failed connect, reconnect or statement puts in front of the user. Most tests start
 * from a TestEnv and record shown messages through a FakeUi, then check the count, title, text and
 * detail of each. Three helpers set up the hard cases: SilentServer accepts TCP and never answers,
 * FileLock holds the embedded file from a second connection, and ReadOnlyAccess takes write
 * permission away. Reconnect tests check that a failure keeps the old connection working, and the
 * last test runs four copies' schema steps on one file at once.
 */
#include "db/connection.h"
#include "db/schema.h"
#include "db/sql.h"
#include "db/sqlite_bridge.h"
#include "platform/settings_store.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"
#include "app/database_login.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QSqlDriver>

#include <sqlite3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace testing;

namespace {

// A server that takes the TCP connection and then never says a word: the
// kernel completes the handshake for the listening socket, nobody reads.
class SilentServer {
public:
    // Binds the loopback address with a zeroed port, so the kernel picks a free one, and reads it
    // back with getsockname. A listening socket with a backlog lets clients finish the TCP
    // handshake even though accept is never called.
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0
            || ::listen(m_fd, 8) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            qFatal("cannot listen on the loopback address");
        m_port = ntohs(a.sin_port);
    }
    // Closing the descriptor stops the listening, so connects after the test are refused rather
    // than left hanging.
    ~SilentServer() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// A second user of the embedded file who holds it locked until released:
// to everyone (EXCLUSIVE), or to other writers (IMMEDIATE, a user saving).
class FileLock {
public:
    // Opens its own named QSQLITE connection and starts a transaction on it. BEGIN EXCLUSIVE shuts
    // out readers and writers; BEGIN IMMEDIATE takes only the write lock, so others can still
    // read.
    explicit FileLock(const QString& file, const QString& begin = QStringLiteral("BEGIN EXCLUSIVE"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        db.setDatabaseName(file);
        if (!db.open() || !QSqlQuery(db).exec(begin))
            qFatal("cannot lock the test database");
    }
    // ROLLBACK ends the transaction and releases the lock. The inner scope destroys the
    // QSqlDatabase handle before removeDatabase, because Qt warns about a connection name that is
    // still in use.
    ~FileLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(kName, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(kName);
    }

private:
    // One fixed connection name, so only one FileLock can exist at a time.
    static inline const QString kName = QStringLiteral("other-user");
};

// Opens the test file as the shared connection with a short wait for locks.
void openWithShortTimeouts(const TestEnv& env)
{
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.database = env.databaseFile();
    // A one-second wait for locks keeps the locked cases short; the lock messages below check for
    // the text "等了 1 秒".
    s.queryTimeout = 1;
    QString error;
    if (!db::Connection::open(s, &error))
        qFatal("cannot reopen the test database: %s", qPrintable(error));
}

} // namespace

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
    void collation_data();
    void collation();
    void insertReturnsIdentityNeverReused();
    void sqlServerInsertReadsScopeIdentity();
    void transactionRollsBack();
    void boundValuesCannotChangeStatement();
    void protocolVersionIsFixedPerEdition_data();
    void protocolVersionIsFixedPerEdition();
    void silentServerFailsLogin_data();
    void silentServerFailsLogin();
    void lockedStatementFailsWithDriverMessage();
    void lockAtLoginShowsDriverMessage();
    void failedReconnectKeepsSession_data();
    void failedReconnectKeepsSession();
    void reconnectSwapsInNewConnection();
    void aReconnectWhileAnotherUserWritesOpensAtOnce();
    void theSchemaStepRunsWhenTheFileIsNotCurrent_data();
    void theSchemaStepRunsWhenTheFileIsNotCurrent();
    void missingFileIsNotCreated_data();
    void missingFileIsNotCreated();
    void emptyFileGetsSchema();
    void twoCopiesStartTogether();
    void missingSettingsNameTheFile_data();
    void missingSettingsNameTheFile();
    void aFolderNamedAsTheFileIsSaidSo();
    void aReadOnlyFileOpensToBeRead();
    void aReadOnlyFileWithoutTheTablesIsNamed();
    void busyCursorWhileAStatementRuns();
};

void TestConnection::editionDefaultsTo2000()
{
    TestEnv env;
    FakeUi ui;
    // With no Edition saved, the edition reads as 2000. A user value of 2008 is picked up on the
    // next connect, and neither connect shows a message.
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
    // The server value "db1,1433" is split at the comma into the SERVER and PORT attributes, each
    // in braces.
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
    // Inside braces a semicolon cannot start a new attribute, so "x;UID=sa" stays part of the
    // value.
    QTest::newRow("semicolon") << "x;UID=sa" << "{x;UID=sa}";
    QTest::newRow("single quote") << "o'neil" << "{o'neil}";
    // A closing brace is doubled so it cannot end the value early: "a}b" becomes "{a}}b}".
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
    // The trailing ";" checks that the quoted value is followed directly by the next separator.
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
    // A failed connect shows two boxes: first the error, with title 信息文本 and an information icon,
    // then the fixed 数据库连接失败! notice.
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("错误信息：")));
    QCOMPARE(ui.messages[0].title, QStringLiteral("信息文本"));
    QCOMPARE(ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QCOMPARE(ui.messages[1].title, QStringLiteral("连接提示"));
    // Even when the connect fails, the edition still falls back to 2000.
    QCOMPARE(shell::dbEdition(), QStringLiteral("2000"));
}

void TestConnection::sqliteFileOpensWithSchema()
{
    TestEnv env;
    FakeUi ui;
    QVERIFY(app::ConnectDatabase());
    // The first connect creates both tables empty. The insert and second connect below show that
    // reopening keeps the rows.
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
    // len trims trailing blanks before counting and counts characters, not bytes: "ab  " gives 2
    // and the four Chinese characters give 4.
    QTest::newRow("len ignores trailing blanks") << "SELECT len(?)" << QVariantList{"ab  "} << QVariant(2);
    QTest::newRow("len counts characters") << "SELECT len(?)" << QVariantList{"会计科目"} << QVariant(4);
    QTest::newRow("getdate is today") << "SELECT substr(getdate(), 1, 10)" << QVariantList{}
                                      << QVariant(QDate::currentDate().toString(Qt::ISODate));
    // GroupID comparisons ignore case and trailing blanks, so "abc" and "ABC  " both match the
    // stored 'ABC', while "AB" is a different code.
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
    // Both sides are compared as strings, so an integer result compares equal whatever its variant
    // type.
    QCOMPARE(db::scalar(sql, params).toString(), expected.toString());
}

void TestConnection::collation_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("same code") << "QB1" << "QB1" << 0;
    QTest::newRow("mixed case") << "qB1" << "Qb1" << 0;
    QTest::newRow("trailing blanks") << "QB1   " << "qb1" << 0;
    // Without folding, 'A' (0x41) sorts before '_' (0x5F). Folded, 'a' (0x61) comes after '_', so
    // "A_" sorts before "AA".
    QTest::newRow("letters fold to lower case") << "A_" << "AA" << -1;
    QTest::newRow("digit before letter") << "QB1" << "QBA" << -1;
    QTest::newRow("shorter first") << "QB" << "qb1" << -1;
    QTest::newRow("blanks trimmed before comparing") << "AB  " << "AB\t" << -1;
    QTest::newRow("inner blank counts") << "A B" << "AB" << -1;
    QTest::newRow("both empty") << "" << "" << 0;
    QTest::newRow("empty and blanks") << "" << "   " << 0;
    QTest::newRow("empty first") << "" << "a" << -1;
    QTest::newRow("non-ASCII equal but blanks") << "会计 " << "会计" << 0;
    QTest::newRow("non-ASCII order") << "会计" << "科目" << -1;
    QTest::newRow("non-ASCII case") << "Äb" << "äB" << 0;
    // In UTF-16, U+20000 is the surrogate pair D840 DC00, and D840 is below FF61. By code point,
    // 0x20000 would sort after 0xFF61.
    QTest::newRow("UTF-16 order, not code point order") << "\U00020000" << "\uFF61" << -1;
    QTest::newRow("ASCII against non-ASCII") << "Z" << "é" << -1;
    // "Á" folds to "á" (0xE1), which sorts after 'a' (0x61).
    QTest::newRow("ASCII letter against its accented capital") << "a" << "Á" << -1;
    QTest::newRow("differs before the non-ASCII") << "A会" << "b" << -1;
    QTest::newRow("same start, non-ASCII rest") << "AB" << "ab会" << -1;
    QTest::newRow("same start, differs after non-ASCII") << "ab会1" << "AB会2" << -1;
}

// The engine orders codes as compareCodes does, and both as QString compares
// them trimmed and without case.
void TestConnection::collation()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    TestEnv env;
    // Reduces any comparison result to -1, 0 or 1, e.g. 7 gives 1 and -3 gives -1.
    const auto signOf = [](int n) { return (n > 0) - (n < 0); };
    const auto engine = [](const QString& x, const QString& y) {
        // The CASE turns the engine's TCODE comparison into the same -1/0/1 scale. The x and y
        // values are bound twice, once for the equality and once for the less-than.
        return db::scalar("SELECT CASE WHEN ? = ? COLLATE TCODE THEN 0 WHEN ? < ? COLLATE TCODE THEN -1 ELSE 1 END",
                          {x, y, x, y})
            .toInt();
    };
    // Only spaces are chopped, not tabs, which is why "AB  " against "AB\t" compares as "AB"
    // against "AB\t" and gives -1.
    const auto trimmed = [](QString s) {
        while (s.endsWith(QLatin1Char(' ')))
            s.chop(1);
        return s;
    };
    // All three orderings must agree on each row, and swapping the arguments in the engine must
    // flip the sign.
    QCOMPARE(signOf(QString::compare(trimmed(a), trimmed(b), Qt::CaseInsensitive)), sign);
    QCOMPARE(signOf(db::compareCodes(a, b)), sign);
    QCOMPARE(engine(a, b), sign);
    QCOMPARE(engine(b, a), -sign);
}

void TestConnection::insertReturnsIdentityNeverReused()
{
    TestEnv env;
    const qint64 a = db::insert("Group", {"GroupID", "GroupName"}, {"A", "甲"}, "UniqueID");
    const qint64 b = db::insert("Group", {"GroupID", "GroupName"}, {"B", "乙"}, "UniqueID");
    // Identities are handed out in order, and the id of a deleted row (b) is not reused by the
    // next insert.
    QCOMPARE(b, a + 1);
    db::execute("DELETE FROM [Group] WHERE UniqueID = ?", {b});
    const qint64 c = db::insert("Group", {"GroupID", "GroupName"}, {"C", "丙"}, "UniqueID");
    QVERIFY(c > b);
}

void TestConnection::sqlServerInsertReadsScopeIdentity()
{
    // The insert and the SCOPE_IDENTITY read go in one batch, with NOCOUNT on so the row count is
    // not returned as the first result.
    QCOMPARE(db::identityInsertBatch("INSERT INTO [T] ([A]) VALUES (?)"),
             QStringLiteral("SET NOCOUNT ON; INSERT INTO [T] ([A]) VALUES (?); "
                            "SELECT CAST(SCOPE_IDENTITY() AS BIGINT)"));
}

void TestConnection::transactionRollsBack()
{
    TestEnv env;
    bool thrown = false;
    try {
        // The second statement fails. inTransaction must rethrow DbError and undo the first
        // insert, which is why the count below is 0.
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
    // The injected text is bound as data: no GroupID equals it, so nothing matches and the DELETE
    // removes nothing.
    QVERIFY(!db::exists("SELECT * FROM [Group] WHERE GroupID = ?", {"' or '1'='1"}));
    db::execute("DELETE FROM [Group] WHERE GroupID = ?", {"A'; DELETE FROM [Group]; --"});
    QCOMPARE(env.count("SELECT * FROM [Group]"), 1);
}

void TestConnection::protocolVersionIsFixedPerEdition_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<QString>("version");
    // Each edition maps to a fixed TDS version; 2019 shares 7.4 with 2012, and an empty or unknown
    // edition falls back to 7.1.
    QTest::newRow("2000") << "2000" << "7.1";
    QTest::newRow("2005") << "2005" << "7.2";
    QTest::newRow("2008 R2") << "2008R2" << "7.3";
    QTest::newRow("2012") << "2012" << "7.4";
    QTest::newRow("2019") << "2019" << "7.4";
    QTest::newRow("none") << "" << "7.1";
    QTest::newRow("unknown") << "Express" << "7.1";
}

void TestConnection::protocolVersionIsFixedPerEdition()
{
    QFETCH(QString, edition);
    QFETCH(QString, version);
    TestEnv env(false);
    platform::SettingsStore::setUserValue("DBConfig", "Edition", edition);
    platform::SettingsStore::setMachineValue("Database", "QueryTimeout", "45");
    const app::DbConfig c = app::readDbConfig();
    const QString cs = db::Connection::odbcConnectionString(
        app::toConnectionSettings(c, c.user, c.password, c.database, c.server));
    QVERIFY(cs.contains(QStringLiteral(";TDS_Version=") + version + QStringLiteral(";")));
    // No "auto" anywhere, so the protocol version is never left to negotiation.
    QVERIFY(!cs.contains(QStringLiteral("auto"), Qt::CaseInsensitive));
    // The machine QueryTimeout value of 45 reaches the string as Timeout=45.
    QVERIFY(cs.contains(QStringLiteral(";Timeout=45")));
}

void TestConnection::silentServerFailsLogin_data()
{
    QTest::addColumn<QString>("edition");
    QTest::addColumn<bool>("reconnect"); // a window's reconnect, through its error box
    QTest::newRow("2000") << "2000" << false;
    QTest::newRow("2005") << "2005" << false;
    QTest::newRow("2008") << "2008" << false;
    QTest::newRow("2019") << "2019" << false;
    // Fails the same silent login once, then again through a window's reconnect inside
    // shell::guarded.
    QTest::newRow("a reconnect") << "2000" << true;
}

// The login gives up after the login time-out, and says so: the server and
// the settings file named, not taken for a statement's (query) time-out.
void TestConnection::silentServerFailsLogin()
{
    QFETCH(QString, edition);
    QFETCH(bool, reconnect);
    // The test needs an ODBC driver to attempt a real login.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        QSKIP("no ODBC driver");
    TestEnv env(false);
    FakeUi ui;
    SilentServer server;
    const QString svr = QStringLiteral("127.0.0.1,%1").arg(server.port());
    using platform::SettingsStore;
    SettingsStore::setUserValue("DBConfig", "Svr", svr);
    SettingsStore::setUserValue("DBConfig", "UID", "sa");
    SettingsStore::setUserValue("DBConfig", "PWD", "pw");
    SettingsStore::setUserValue("DBConfig", "DBname", "wy");
    SettingsStore::setUserValue("DBConfig", "Edition", edition);
    // The login gives up after 1 second. The 60-second query time-out must not appear in the
    // message (checked below).
    SettingsStore::setMachineValue("Database", "LoginTimeout", "1");
    SettingsStore::setMachineValue("Database", "QueryTimeout", "60");
    // Returning at all is the point: the automatic protocol choice waited for ever.
    QVERIFY(!app::ConnectDatabase());
    QVERIFY(!db::Connection::isOpen());
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    if (reconnect) {
        ui.messages.clear();
        // guarded returns false when the reconnect throws, and shows exactly one box with no
        // second notice.
        QVERIFY(!shell::guarded([] { db::Connection::reopen(); }));
        QCOMPARE(ui.messages.size(), 1);
    }
    const QString box = ui.messages[0].text;
    // A reconnect's box carries the text after "错误描述：", while a first connect's box starts with
    // "错误信息：".
    QVERIFY2(reconnect ? box.contains(QStringLiteral("错误描述：数据库服务器“"))
                       : box.startsWith(QStringLiteral("错误信息：数据库服务器“")),
             qPrintable(box));
    // The box must name the server with the 1-second wait, the settings file path, and the setting
    // that controls the wait.
    for (const QString& named : {QStringLiteral("“%1”在 1 秒内没有回应登录").arg(svr),
                                 QStringLiteral("“%1”").arg(SettingsStore::userFile()),
                                 QStringLiteral("Database/LoginTimeout")})
        QVERIFY2(box.contains(named), qPrintable(box));
    QVERIFY2(!box.contains(QStringLiteral("60 秒")), qPrintable(box));
    QVERIFY(!ui.messages[0].detail.isEmpty());
}

void TestConnection::lockedStatementFailsWithDriverMessage()
{
    TestEnv env;
    openWithShortTimeouts(env);
    FakeUi ui;
    {
        FileLock other(env.databaseFile());
        // Under the exclusive lock the read waits the 1-second limit, throws, and guarded shows
        // one box.
        QVERIFY(!shell::guarded([] { db::scalar("SELECT COUNT(*) FROM [Group] WHERE GroupID = ?", {"A"}); }));
    }
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY2(ui.messages[0].text.contains(QStringLiteral("数据库正被其他用户或程序占用，等了 1 秒")),
             qPrintable(ui.messages[0].text));
    QVERIFY(ui.messages[0].detail.contains(QStringLiteral("locked")));
    // Neither the text nor the detail shows the SQL, only the driver's "locked" words in the
    // detail.
    QVERIFY(!ui.messages[0].text.contains(QStringLiteral("SELECT")));
    QVERIFY(!ui.messages[0].detail.contains(QStringLiteral("SELECT")));
    // The lock gone, the same connection goes on.
    QCOMPARE(db::scalar("SELECT COUNT(*) FROM [Group]").toInt(), 0);
}

void TestConnection::lockAtLoginShowsDriverMessage()
{
    TestEnv env;
    // Closing first makes ConnectDatabase open the file afresh. The machine QueryTimeout of 1
    // bounds its wait on the lock.
    db::Connection::close();
    platform::SettingsStore::setMachineValue("Database", "QueryTimeout", "1");
    FakeUi ui;
    {
        FileLock other(env.databaseFile());
        QVERIFY(!app::ConnectDatabase());
    }
    QCOMPARE(ui.messages.size(), 2);
    const QString& box = ui.messages[0].text;
    QVERIFY2(box.startsWith(QStringLiteral("错误信息：数据库正被其他用户或程序占用")), qPrintable(box));
    QVERIFY(ui.messages[0].detail.contains(QStringLiteral("locked")));
    // The schema step's CREATE statements are not shown to the user.
    QVERIFY2(!box.contains(QStringLiteral("CREATE")), qPrintable(box));
    QVERIFY(!ui.messages[0].detail.contains(QStringLiteral("CREATE")));
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
}

void TestConnection::failedReconnectKeepsSession_data()
{
    QTest::addColumn<bool>("removeFile");
    QTest::newRow("file locked") << false;
    QTest::newRow("file gone") << true;
}

void TestConnection::failedReconnectKeepsSession()
{
    QFETCH(bool, removeFile);
    TestEnv env;
    openWithShortTimeouts(env);
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"G1", "一组"});
    QString error;
    if (removeFile) {
        // With the file removed, the reconnect fails naming the path and must not create an empty
        // file in its place.
        QVERIFY(QFile::remove(env.databaseFile()));
        QVERIFY(!db::Connection::reconnect(&error));
        QVERIFY2(error.contains(env.databaseFile()), qPrintable(error));
        QVERIFY(!QFile::exists(env.databaseFile()));
    } else {
        FileLock other(env.databaseFile());
        QVERIFY(!db::Connection::reconnect(&error));
        // A lock gives the 占用 wording, with the driver's "locked" text kept as the detail.
        QVERIFY2(error.contains(QStringLiteral("占用")), qPrintable(error));
        QVERIFY(db::Connection::lastErrorDetail().contains(QStringLiteral("locked")));
    }
    // Every other window still has its connection.
    QVERIFY(db::Connection::isOpen());
    QCOMPARE(db::scalar("SELECT GroupName FROM [Group] WHERE GroupID = ?", {"G1"}).toString(),
             QStringLiteral("一组"));
}

void TestConnection::reconnectSwapsInNewConnection()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"G1", "一组"});
    const QString before = db::Connection::database().connectionName();
    QString error;
    QVERIFY2(db::Connection::reconnect(&error), qPrintable(error));
    // A successful reconnect opens under a new connection name and removes the old one. The row
    // written before is still there.
    QVERIFY(db::Connection::database().connectionName() != before);
    QVERIFY(!QSqlDatabase::contains(before));
    QCOMPARE(env.count("SELECT * FROM [Group]"), 1);
}

// A window that reconnects at each load (the tax-control items) opens while
// another user's save holds the write lock: a file whose schema is current
// takes no schema step, which would wait for that lock.
void TestConnection::aReconnectWhileAnotherUserWritesOpensAtOnce()
{
    TestEnv env;
    openWithShortTimeouts(env);
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"G1", "一组"});
    // The other user holds the write lock. The reconnect succeeds only if it skips the schema
    // step, which would need that lock and wait for it.
    FileLock saving(env.databaseFile(), QStringLiteral("BEGIN IMMEDIATE"));
    QString error;
    QVERIFY2(db::Connection::reconnect(&error), qPrintable(error + db::Connection::lastErrorDetail()));
    QCOMPARE(db::scalar("SELECT GroupName FROM [Group] WHERE GroupID = ?", {"G1"}).toString(),
             QStringLiteral("一组"));
}

// A file the step has not made current gets the tables it lacks: one made
// before the step marked its files, or one changed since the step ran.
void TestConnection::theSchemaStepRunsWhenTheFileIsNotCurrent_data()
{
    QTest::addColumn<QStringList>("change");
    // The first row also resets user_version to 0, as a file from an older program would have; the
    // second drops a table but keeps the mark.
    QTest::newRow("made by an older program") << QStringList{"DROP TABLE [票据类型]", "PRAGMA user_version = 0"};
    QTest::newRow("a table dropped since") << QStringList{"DROP TABLE [票据类型]"};
}

void TestConnection::theSchemaStepRunsWhenTheFileIsNotCurrent()
{
    QFETCH(QStringList, change);
    TestEnv env;
    // The shared connection is closed so that only the "other" connection touches the file while
    // it is changed.
    db::Connection::close();
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(env.databaseFile());
        QVERIFY(other.open());
        QSqlQuery q(other);
        for (const QString& statement : change)
            QVERIFY2(q.exec(statement), qPrintable(q.lastError().text()));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    openWithShortTimeouts(env);
    // The schema step recreated both the table and its code index.
    QCOMPARE(env.count("SELECT * FROM sqlite_master WHERE name = ?", {"票据类型"}), 1);
    QCOMPARE(env.count("SELECT * FROM sqlite_master WHERE name = ?", {"ux_票据类型_代号"}), 1);
    // Made current again: the next connection finds it so.
    FileLock saving(env.databaseFile(), QStringLiteral("BEGIN IMMEDIATE"));
    QString error;
    QVERIFY2(db::Connection::reconnect(&error), qPrintable(error + db::Connection::lastErrorDetail()));
}

void TestConnection::missingFileIsNotCreated_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("typo") << "tset.db";
    // Space, '?', '#' and '%20' would change the name if the path were read as a URI. The file
    // must still not be created under any name.
    QTest::newRow("characters a URI would read") << "a b?c#d%20e 数据.db";
}

void TestConnection::missingFileIsNotCreated()
{
    QFETCH(QString, name);
    TestEnv env;
    db::Connection::close();
    const QString file = env.path(name);
    platform::SettingsStore::setUserValue("DBConfig", "DBname", file);
    FakeUi ui;
    QVERIFY(!app::ConnectDatabase());
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[0].text, QStringLiteral("错误信息：数据库文件不存在：") + file);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QVERIFY(!QFile::exists(file));
    QVERIFY(!db::Connection::isOpen());
}

void TestConnection::emptyFileGetsSchema()
{
    TestEnv env;
    db::Connection::close();
    // The same awkward characters, but the file exists and is empty: the connect must fill it with
    // the schema, so its size grows above zero.
    const QString file = env.path("a b?c#d%20e 新库.db");
    QFile empty(file);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    platform::SettingsStore::setUserValue("DBConfig", "DBname", file);
    FakeUi ui;
    QVERIFY(app::ConnectDatabase());
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(env.count("SELECT * FROM [Group]"), 0);
    QVERIFY(QFileInfo(file).size() > 0);
}

void TestConnection::missingSettingsNameTheFile_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<QString>("said");
    QTest::newRow("no settings file") << false << "错误信息：找不到数据库连接的设置文件“%1”";
    QTest::newRow("no [DBConfig] in it") << true << "错误信息：设置文件“%1”中没有数据库连接的设置";
}

void TestConnection::missingSettingsNameTheFile()
{
    QFETCH(bool, fileThere);
    QFETCH(QString, said);
    TestEnv env(false);
    const QString file = platform::SettingsStore::userFile();
    // Starting with no settings file; the fileThere row then writes an unrelated section, which
    // creates the file without [DBConfig].
    QFile::remove(file);
    if (fileThere)
        platform::SettingsStore::setUserValue("Other", "Key", "1");
    QCOMPARE(QFile::exists(file), fileThere);
    FakeUi ui;
    QVERIFY(!app::ConnectDatabase());
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY2(ui.messages[0].text.startsWith(said.arg(file)), qPrintable(ui.messages[0].text));
    // Neither missing-settings message mentions the ODBC driver.
    QVERIFY(!ui.messages[0].text.contains(QStringLiteral("FreeTDS")));
    QCOMPARE(ui.messages[0].title, QStringLiteral("信息文本"));
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QVERIFY(!db::Connection::isOpen());
}

void TestConnection::aFolderNamedAsTheFileIsSaidSo()
{
    TestEnv env;
    db::Connection::close();
    const QString folder = env.path("数据");
    QVERIFY(QDir().mkpath(folder));
    platform::SettingsStore::setUserValue("DBConfig", "DBname", folder);
    FakeUi ui;
    QVERIFY(!app::ConnectDatabase());
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY2(ui.messages[0].text.startsWith(QStringLiteral("错误信息：设置中的数据库文件“%1”是一个文件夹").arg(folder)),
             qPrintable(ui.messages[0].text));
    QVERIFY2(ui.messages[0].text.contains(platform::SettingsStore::userFile()), qPrintable(ui.messages[0].text));
    // The detail keeps the driver's own words for a folder given as the database file.
    QCOMPARE(ui.messages[0].detail, QStringLiteral("unable to open database file"));
}

namespace {

// The test's file as a user who may read but not write it: the file and its
// folder (the test's own temporary folder) without write permission, and,
// run as root (who writes anyway), the process as another user until the
// scope ends.
class ReadOnlyAccess {
public:
    // Removes write permission from the file and its folder, so a new journal cannot be created
    // either.
    explicit ReadOnlyAccess(const QString& file) : m_file(file), m_folder(QFileInfo(file).absolutePath())
    {
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                            | QFile::ReadOther | QFile::ExeOther);
        // setresuid changes the real and effective uid but keeps saved uid 0, so the destructor
        // can switch back.
        if (::geteuid() == 0 && ::setresuid(65534, 65534, 0) != 0)
            qFatal("cannot act as another user");
    }
    ~ReadOnlyAccess()
    {
        // Switches back to root through the saved uid and warns if the effective uid stays another
        // user.
        if (::getuid() != 0 && ::setresuid(0, 0, 0) != 0 && ::geteuid() != 0)
            qWarning("still another user");
        // Restores owner write permission on the folder and the file. Without it, the connect
        // after the scope in aReadOnlyFileOpensToBeRead could not write.
        QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    }

private:
    QString m_file;
    QString m_folder;
};

} // namespace

void TestConnection::aReadOnlyFileOpensToBeRead()
{
    TestEnv env;
    env.exec("INSERT INTO [Group] (GroupID, GroupName) VALUES (?, ?)", {"G1", "一组"});
    db::Connection::close();
    FakeUi ui;
    {
        ReadOnlyAccess readOnly(env.databaseFile());
        // On failure, prints every shown message and the last driver detail.
        QVERIFY2(app::ConnectDatabase(), qPrintable(ui.texts().join('|') + db::Connection::lastErrorDetail()));
        // Opened, and said once: which file, and that it cannot be written.
        QCOMPARE(ui.messages.size(), 1);
        QCOMPARE(ui.messages[0].icon, platform::Icon::Warning);
        QVERIFY2(ui.messages[0].text.startsWith(
                     QStringLiteral("数据库文件“%1”是只读的，不能写入").arg(env.databaseFile())),
                 qPrintable(ui.messages[0].text));
        QCOMPARE(db::scalar("SELECT GroupName FROM [Group] WHERE GroupID = ?", {"G1"}).toString(),
                 QStringLiteral("一组"));
        // A save fails naming the file; the driver's words are the detail.
        QVERIFY(!shell::guarded([] { db::execute("UPDATE [Group] SET GroupName = ?", {"二组"}); }));
        QCOMPARE(ui.messages.size(), 2);
        QVERIFY2(ui.messages[1].text.contains(
                     QStringLiteral("数据库文件“%1”是只读的，不能写入，修改没有保存").arg(env.databaseFile())),
                 qPrintable(ui.messages[1].text));
        QVERIFY2(ui.messages[1].detail.contains(QStringLiteral("readonly")), qPrintable(ui.messages[1].detail));
        // Closes while still read-only, so the next connect after the scope opens with write
        // access again.
        db::Connection::close();
    }
    QVERIFY(app::ConnectDatabase());
    // The failed UPDATE left the name unchanged.
    QCOMPARE(db::scalar("SELECT GroupName FROM [Group]").toString(), QStringLiteral("一组"));
}

void TestConnection::aReadOnlyFileWithoutTheTablesIsNamed()
{
    TestEnv env;
    db::Connection::close();
    const QString file = env.path("旧库.db");
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        old.setDatabaseName(file);
        QVERIFY(old.open());
        // This file lacks the program's other tables. Read-only, the schema step cannot add them,
        // so the connect fails and names the file.
        QVERIFY(QSqlQuery(old).exec(QStringLiteral("CREATE TABLE [Group] (GroupID VARCHAR(20))")));
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    platform::SettingsStore::setUserValue("DBConfig", "DBname", file);
    FakeUi ui;
    {
        ReadOnlyAccess readOnly(file);
        QVERIFY(!app::ConnectDatabase());
    }
    QCOMPARE(ui.messages.size(), 2);
    QVERIFY2(ui.messages[0].text.startsWith(QStringLiteral("错误信息：数据库文件“%1”是只读的，不能写入").arg(file)),
             qPrintable(ui.messages[0].text));
    QVERIFY(ui.messages[0].detail.contains(QStringLiteral("readonly")));
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QVERIFY(!db::Connection::isOpen());
}

// The hourglass is up while a statement runs, and down after it, also
// after one that failed.
void TestConnection::busyCursorWhileAStatementRuns()
{
    TestEnv env;
    openWithShortTimeouts(env);
    QSqlDatabase db = db::Connection::database();
    // For QSQLITE the driver handle holds a sqlite3*, which is read directly to register a
    // function on the same connection.
    sqlite3* h = *static_cast<sqlite3* const*>(db.driver()->handle().data());
    // The function reports the override cursor's shape while the statement runs, or -1 when none
    // is set. The unary + turns the captureless lambda into the plain function pointer SQLite
    // needs.
    sqlite3_create_function(
        h, "cursor_now", 0, SQLITE_UTF8, nullptr,
        +[](sqlite3_context* c, int, sqlite3_value**) {
            const QCursor* shown = QGuiApplication::overrideCursor();
            sqlite3_result_int(c, shown ? int(shown->shape()) : -1);
        },
        nullptr, nullptr);
    // The wait cursor is up during the statement and gone once scalar returns.
    QCOMPARE(db::scalar("SELECT cursor_now()").toInt(), int(Qt::WaitCursor));
    QVERIFY(!QGuiApplication::overrideCursor());
    {
        FileLock other(env.databaseFile());
        // Under the exclusive lock the statement throws, and the cursor must be removed on that
        // path too.
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::scalar("SELECT COUNT(*) FROM [Group]"));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// twoCopiesStartTogether is defined below and is still part of the class that QTEST_MAIN runs.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"

// Copies of the program starting at the same moment on one database file
// (four, so that their schema steps overlap in every attempt): each gives the
// file the tables added since it was made, and every copy starts.
void TestConnection::twoCopiesStartTogether()
{
    QTemporaryDir dir;
    const auto start = [](const QString& path, const QString& name) {
        QString error;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            // A 30-second busy wait lets the copies queue behind each other's schema locks instead
            // of failing at the first conflict.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
            if (!db.open())
                error = db.lastError().text();
            else if (!db::installSqliteBridge(db, &error) || !db::ensureSchema(db, &error))
                error = error.isEmpty() ? QStringLiteral("failed") : error;
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        return error;
    };
    // Ten attempts, each on a new empty file, to make an overlap of the schema steps likely.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString path = dir.filePath(QStringLiteral("copy%1.db").arg(attempt));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The first start runs alone on the empty file and must succeed before the four copies
        // start together on it.
        QCOMPARE(start(path, QStringLiteral("first")), QString());
        QStringList errors;
        QMutex guard;
        QList<QThread*> copies;
        for (int copy = 0; copy < 4; ++copy) {
            const QString name = QStringLiteral("copy%1").arg(copy);
            // path and name are copied into each thread; errors and guard are shared by reference
            // and outlive the threads because of the joins below.
            copies << QThread::create([&, path, name] {
                const QString error = start(path, name);
                // Errors are appended under the mutex because the four threads may finish at the
                // same time.
                const QMutexLocker lock(&guard);
                if (!error.isEmpty())
                    errors << error;
            });
        }
        for (QThread* t : copies)
            t->start();
        for (QThread* t : copies) {
            // A thread still running after 60 seconds counts as a hung start.
            QVERIFY(t->wait(60000));
            delete t;
        }
        QCOMPARE(errors, QStringList{});
    }
}
