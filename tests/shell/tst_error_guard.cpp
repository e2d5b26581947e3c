// What a guarded handler shows when another user came first: the stale-record
// box and a readAgain, or the window's own duplicate message.

#include "db/connection.h"
#include "db/guarded_write.h"
#include "organisation/permission_records.h"
#include "shell/error_guard.h"
#include "shell/window_boxes.h"
#include "support/fake_ui.h"
#include "support/other_user.h"
#include "support/test_env.h"

#include <QTest>

using platform::Icon;
using testing::FakeUi;

namespace {
// The exact text of the stale-record box; the stale-record tests and the lost-update test all
// compare against it, so its wording is checked from one place.
const QString kStale = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
}

// QtTest runs each private slot as a test case, and a slot ending in _data feeds its rows to the
// slot of the same name without that suffix.
class TestErrorGuard : public QObject {
    Q_OBJECT

private slots:
    void staleRecordShowsTheBoxAndReloads();
    void staleRecordWithoutReload();
    void duplicateShowsTheWindowsMessage();
    void duplicateWithoutMessageShowsTheErrorBox();
    void otherErrorsKeepTheErrorBox();
    void leadSentenceBeforeTheFailure();
    void driverTextsBecomeTheDetail_data();
    void driverTextsBecomeTheDetail();
    void lostUpdateThroughTheGuard();
};

// When the callable throws db::StaleRecord, guarded returns false, calls readAgain exactly once
// and shows one box. That box has the Information icon although the ErrorBox passed asks for
// Critical, and it takes its title from conflicts.title rather than from the box's own title.
void TestErrorGuard::staleRecordShowsTheBoxAndReloads()
{
    // Each test builds its own FakeUi before calling guarded and reads the boxes shown from
    // ui.messages, so every count starts at zero.
    FakeUi ui;
    int reloads = 0;
    shell::Conflicts conflicts;
    conflicts.readAgain = [&] { ++reloads; };
    conflicts.title = "组策略设置";
    const bool done = shell::guarded([] { throw db::StaleRecord(); },
                                     {shell::ErrorStyle::Standard, "提示", Icon::Critical, {}}, conflicts);
    QVERIFY(!done);
    QCOMPARE(reloads, 1);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text, kStale);
    QCOMPARE(ui.messages.at(0).icon, Icon::Information);
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("组策略设置"));
}

void TestErrorGuard::staleRecordWithoutReload()
{
    FakeUi ui;
    QVERIFY(!shell::guarded([] { throw db::StaleRecord(); },
                            {shell::ErrorStyle::Standard, "提示", Icon::Critical, {}}));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text, kStale);
    QCOMPARE(ui.messages.at(0).icon, Icon::Information);
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("提示"));
}

// With a duplicate handler set, guarded passes it the column named by DuplicateKey and adds no box
// of its own. The only text recorded is the one the handler raises through WindowBoxes, and the
// default ErrorBox {} shows nothing.
void TestErrorGuard::duplicateShowsTheWindowsMessage()
{
    FakeUi ui;
    QString column;
    shell::Conflicts conflicts;
    conflicts.duplicate = [&](const QString& c) {
        column = c;
        shell::WindowBoxes::informing({}, "提示").say("编号已存在,不能重复！");
    };
    QVERIFY(!shell::guarded([] { throw db::DuplicateKey("GroupID"); }, {}, conflicts));
    QCOMPARE(column, QStringLiteral("GroupID"));
    QCOMPARE(ui.texts(), QStringList{"编号已存在,不能重复！"});
    QCOMPARE(ui.messages.at(0).icon, Icon::Information);
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("提示"));
}

// With an empty column name and no handler, the duplicate falls back to the guard's generic
// duplicate sentence. The driver's description goes only into the box's detail.
void TestErrorGuard::duplicateWithoutMessageShowsTheErrorBox()
{
    FakeUi ui;
    QVERIFY(!shell::guarded([] { throw db::DuplicateKey(QString(), 2067, "UNIQUE constraint failed", true); },
                            {shell::ErrorStyle::DescriptionOnly, {}, Icon::Information, {}}));
    QCOMPARE(ui.texts(), QStringList{"已有相同的编号或名称，这条记录没有保存。请换一个编号或名称再保存。"});
    QCOMPARE(ui.messages.at(0).detail, QStringLiteral("UNIQUE constraint failed"));
}

// Errors other than stale or duplicate never call readAgain, so reloads stays 0. The
// NumberBlankText style starts the text with the error number and a space, then the user's
// wording, and keeps the driver's words as detail.
void TestErrorGuard::otherErrorsKeepTheErrorBox()
{
    FakeUi ui;
    int reloads = 0;
    shell::Conflicts conflicts;
    conflicts.readAgain = [&] { ++reloads; };
    QVERIFY(!shell::guarded([] { throw db::DbError(5, "database is locked", db::DbError::Source::Driver); },
                            {shell::ErrorStyle::NumberBlankText, {}, Icon::Information, {}}, conflicts));
    QCOMPARE(reloads, 0);
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY2(ui.lastText().startsWith("5 数据库正被其他用户或程序占用"), qPrintable(ui.lastText()));
    QCOMPARE(ui.messages.at(0).detail, QStringLiteral("database is locked"));
}

// The optional fourth argument leads the failure: it comes first, and the failure text follows on
// its own line. A stale record drops that lead and shows kStale alone, while still reloading.
void TestErrorGuard::leadSentenceBeforeTheFailure()
{
    FakeUi ui;
    int reloads = 0;
    shell::Conflicts conflicts;
    conflicts.readAgain = [&] { ++reloads; };
    // The same box is reused for both calls, so each box shown carries its title.
    const shell::ErrorBox box = shell::ErrorBox::descriptionOnly(QStringLiteral("系统提示"));
    // A refused write: the window's sentence, then the failure on its own line.
    QVERIFY(!shell::guarded([] { throw db::DbError(50001, "拒绝写入", db::DbError::Source::Driver); }, box,
                            conflicts, QStringLiteral("保存失败！")));
    QCOMPARE(ui.texts(), QStringList{"保存失败！\n拒绝写入"});
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("系统提示"));
    // Another user's change keeps its own box, unled.
    ui.clear();
    QVERIFY(!shell::guarded([] { throw db::StaleRecord(); }, box, conflicts, QStringLiteral("保存失败！")));
    QCOMPARE(ui.texts(), QStringList{kStale});
    QCOMPARE(reloads, 1);
}

// What the user meets from the driver, said in Chinese; the driver's words
// stay as the box's detail. The program's own texts are shown as they are.
void TestErrorGuard::driverTextsBecomeTheDetail_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("fromDriver");
    QTest::addColumn<QString>("shown");   // the start of the box's text
    QTest::addColumn<QString>("detail");
    // The "等了 1 秒" in this row matches queryTimeout = 1, which the test body sets on the
    // connection before any error is raised.
    QTest::newRow("locked") << 5 << "database is locked" << true << "数据库正被其他用户或程序占用，等了 1 秒"
                            << "database is locked";
    // Only the text up to the opening quote is checked, because the database file's path that
    // follows differs from run to run.
    QTest::newRow("read-only") << 8 << "attempt to write a readonly database" << true << "数据库文件“"
                               << "attempt to write a readonly database";
    // The table name is lifted out of the driver's text and set into the Chinese sentence, while
    // the whole driver text stays as detail.
    QTest::newRow("missing table") << 1 << "no such table: 供方类别" << true << "数据库中缺少程序需要的表或列“供方类别”"
                                   << "no such table: 供方类别";
    QTest::newRow("anything else") << 1 << "near \"x\": syntax error" << true << "数据库操作没有完成。"
                                   << "near \"x\": syntax error";
    // Errors from the program itself are shown as they are and carry no detail.
    QTest::newRow("the program's own") << -1 << "数据库未连接" << false << "数据库未连接" << "";
    // A trigger's message is the suite's own word to the user.
    QTest::newRow("raised by a trigger") << 1811 << "本月已结账，不能修改" << true << "本月已结账，不能修改" << "";
}

// A real SQLite connection is opened first, with a one-second query timeout that the locked row's
// expected text reflects. The source flag decides whether the description is reworded or shown
// verbatim.
void TestErrorGuard::driverTextsBecomeTheDetail()
{
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(bool, fromDriver);
    QFETCH(QString, shown);
    QFETCH(QString, detail);
    testing::TestEnv env;
    db::ConnectionSettings s;
    s.engine = db::Engine::Sqlite;
    s.database = env.databaseFile();
    s.queryTimeout = 1;
    QVERIFY(db::Connection::open(s));
    FakeUi ui;
    const auto source = fromDriver ? db::DbError::Source::Driver : db::DbError::Source::Program;
    QVERIFY(!shell::guarded([&] { throw db::DbError(number, description, source); },
                            {shell::ErrorStyle::DescriptionOnly, "提示", Icon::Critical, {}}));
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY2(ui.lastText().startsWith(shown), qPrintable(ui.lastText()));
    // When a detail is expected, the box's text must not repeat it, so the driver's words appear
    // only as detail.
    if (!detail.isEmpty())
        QVERIFY2(!ui.lastText().contains(detail), qPrintable(ui.lastText()));
    QCOMPARE(ui.messages.at(0).detail, detail);
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("提示"));
    QCOMPARE(ui.messages.at(0).icon, Icon::Critical);
}

// End to end: the row is read, another connection renames it, and then the update is made against
// the earlier read. The guard shows kStale and reloads, and the reload sees the other user's name.
// FileLevel stays 1, so the refused update wrote nothing.
void TestErrorGuard::lostUpdateThroughTheGuard()
{
    testing::TestEnv env;
    FakeUi ui;
    env.exec("INSERT INTO [Group] (GroupID, GroupName, FileLevel) VALUES ('CW', '财务组', 1)");
    // asRead is the earlier state that update is given alongside the edited record.
    const organisation::PermissionGroup asRead = organisation::PermissionGroupRecords::all().at(0);
    // b opens the same database file on its own and changes the row after asRead was taken.
    testing::OtherUser b(env.databaseFile());
    b.exec("UPDATE [Group] SET GroupName = '财务二组'");
    QString shownName;
    shell::Conflicts conflicts;
    conflicts.readAgain = [&] { shownName = organisation::PermissionGroupRecords::all().at(0).groupName; };
    organisation::PermissionGroup edited = asRead;
    // Only fileLevel is edited, so the check on FileLevel at the end shows whether this write
    // reached the table.
    edited.fileLevel = 3;
    QVERIFY(!shell::guarded(
        [&] { organisation::PermissionGroupRecords::update(edited, shell::Stamp("A", shell::stampClock()), asRead); }, {}, conflicts));
    QCOMPARE(ui.texts(), QStringList{kStale});
    QCOMPARE(shownName, QStringLiteral("财务二组"));
    QCOMPARE(env.value("SELECT FileLevel FROM [Group]").toDouble(), 1.0);
}

QTEST_MAIN(TestErrorGuard)
#include "tst_error_guard.moc"
