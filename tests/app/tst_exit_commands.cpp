/*
 * Drives the main window's exit-related menu entries and its close path through a fake UI, and
 * checks what each one leaves behind. Each test builds a TestEnv and a FakeUi. The FakeUi takes
 * queued answers and records message boxes, activated window titles, opened pages and program
 * ends. Log-off tests check the hand-back file in the program folder and which window gets
 * activated. Switch tests answer the modal login from a zero-delay timer, because runMenuEntry
 * only returns once that dialog is done. cleanup then deletes the main and login windows and
 * resets the command line and the current user, so the next test starts from nothing.
 */
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "shell/current_user.h"
#include "app/exit_commands.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "shell/window_host.h"
#include "support/fake_ui.h"
#include "support/menu_states.h"
#include "support/test_env.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QTimer>

using namespace testing;

namespace {

// A settings window of the previous user.
QPointer<QWidget> openChild(const QString& name)
{
    auto* w = new QWidget;
    w->setObjectName(name);
    // Returned as a QPointer so a test can tell whether log-off destroyed the window: the pointer
    // reads null once the widget is deleted.
    shell::showAsChild(w);
    return w;
}

// Reads the hand-back file that log-off writes. A missing or unopenable file yields a marker that
// differs from the six expected bytes, so a comparison fails with readable output instead of
// matching empty data.
QByteArray handBackBytes()
{
    QFile f(platform::programFile("Command.Dll"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Answers the modal login window of a switch as soon as it waits.
void answerLogin(const QString& user, const QString& password)
{
    // A zero-delay timer fires at the next event loop pass, which is the login dialog's own loop
    // once runMenuEntry opens it. A failing QVERIFY here only returns from the lambda, but the
    // failure is still recorded.
    QTimer::singleShot(0, [user, password] {
        auto* login = dynamic_cast<app::frmLogin*>(shell::existingWindow("frmLogin"));
        QVERIFY(login && login->isVisible());
        // The login must be in switch mode (prepareSwitch sets this tag, as the login tests check)
        // and must open with an empty password box.
        QCOMPARE(login->tag(), QStringLiteral("切换"));
        QVERIFY(login->txtPassword->text().isEmpty());
        // A null user stands for cancelling the switch.
        if (user.isNull()) {
            login->cmdCancel_Click();
            login->done(QDialog::Rejected); // the fake desktop does not end the program
            return;
        }
        login->TxtUser->setText(user);
        login->txtPassword->setText(password);
        login->cmdOK_Click();
        // Refused credentials leave the dialog visible; rejecting it lets runMenuEntry return
        // instead of hanging the test.
        if (login->isVisible())
            login->done(QDialog::Rejected);
    });
}

// A window whose user still has work in it: it refuses to close.
class StubbornWindow : public QWidget {
protected:
    // Ignoring the event makes QWidget::close() return false, which is what log-off is expected to
    // stop on.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

class TestExitCommands : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void closingAsks_data();
    void closingAsks();
    void exitEndsAtOnce();
    void logOffUnderSuiteHandsBack();
    void logOffWithoutChildWindows();
    void unwritableHandBackFileIsReported();
    void linkAtHandBackFileIsReplaced();
    void windowThatStaysOpenStopsLogOff();
    void switchRunsPassForNewUser_data();
    void switchRunsPassForNewUser();
    void switchToSuperUserEnablesEveryEntry();
    void cancelledSwitchEndsProgram();
    void otherModules_data();
    void otherModules();
    void contactUs_data();
    void contactUs();
};

// Runs after every test function. The windows are found again by name and global accessor in the
// next test, so leftovers from one test would leak into another.
void TestExitCommands::cleanup()
{
    delete app::mainWindow();
    delete shell::existingWindow("frmLogin");
    shell::commandLineText().clear();
    // A default LoginPost clears the user code, which tests expecting an empty code rely on.
    shell::currentUser() = shell::LoginPost();
}

void TestExitCommands::closingAsks_data()
{
    QTest::addColumn<platform::Answer>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("No keeps every window") << platform::Answer::No << false;
    QTest::newRow("Yes ends the program") << platform::Answer::Yes << true;
}

// Closing the main window with a child open must ask exactly one Yes/No question. No keeps both
// windows visible and records no end; Yes makes close() return true and records one end.
void TestExitCommands::closingAsks()
{
    QFETCH(platform::Answer, answer);
    QFETCH(bool, closes);
    TestEnv env;
    FakeUi ui;
    app::MDIForm1& main = app::ensureMainWindow();
    main.show();
    QPointer<QWidget> child = openChild("frmChild");
    // Queued before close() because the confirmation box is shown inside that call.
    ui.answers.enqueue(answer);
    QCOMPARE(main.close(), closes);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("确认要退出系统吗？"));
    QCOMPARE(ui.messages[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(ui.messages[0].title, QStringLiteral("系统设置"));
    QCOMPARE(ui.ended, closes ? 1 : 0);
    if (!closes) {
        QVERIFY(main.isVisible());
        QVERIFY(child && child->isVisible());
    }
}

// Unlike closing the window, the 退出 entry ends the program without asking first.
void TestExitCommands::exitEndsAtOnce()
{
    TestEnv env;
    FakeUi ui;
    app::MDIForm1& main = app::ensureMainWindow();
    main.runMenuEntry("退出");
    QCOMPARE(ui.ended, 1);
    QVERIFY(ui.messages.isEmpty());
}

// With a user handed over on the command line, 注销 writes the hand-back file, activates the suite
// window by title and closes this user's windows. It keeps the main window, the current user and
// the menu states.
void TestExitCommands::logOffUnderSuiteHandsBack()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    QVERIFY(login.load("1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗"));
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main);
    // Longer old contents prove the file is truncated on rewrite: any leftover tail bytes would
    // break the byte comparison.
    QFile old(platform::programFile("Command.Dll"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an older and longer hand-back text");
    old.close();
    QPointer<QWidget> child = openChild("frmChild");
    // A top-level window is opened as well, so the closing has to reach windows outside the MDI
    // area too.
    auto* topLevel = new QWidget;
    topLevel->setObjectName("frm专项权限设置");
    shell::showTopLevel(topLevel);
    QPointer<QWidget> topGuard(topLevel);
    const QSet<QString> before = enabledMenuEntries(*main);

    // Two runs in a row must write the same file each time and add one activation each, hence two
    // titles below.
    for (int i = 0; i < 2; ++i) {
        main->runMenuEntry("注销");
        QCOMPARE(handBackBytes(), QByteArray::fromHex("d7a2cffa0d0a"));
    }
    QCOMPARE(ui.activated, (QStringList{"Tessaly系统2011版", "Tessaly系统2011版"}));
    QVERIFY(!child);
    QVERIFY(!topGuard || !topGuard->isVisible()); // no window of this user stays open
    QVERIFY(main->isVisible());
    QCOMPARE(ui.ended, 0);
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(shell::currentUser().UserCode, QStringLiteral("1001"));
    QCOMPARE(enabledMenuEntries(*main), before);
}

// When activating the suite window fails, log-off still writes the file and shows no message.
void TestExitCommands::logOffWithoutChildWindows()
{
    TestEnv env;
    FakeUi ui;
    shell::commandLineText() = "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗";
    app::MDIForm1& main = app::ensureMainWindow();
    ui.activateResult = false; // the suite's window is gone: nothing more to do
    main.runMenuEntry("注销");
    QCOMPARE(handBackBytes(), QByteArray::fromHex("d7a2cffa0d0a"));
    QCOMPARE(ui.activated, QStringList{"Tessaly系统2011版"});
    QVERIFY(ui.messages.isEmpty());
}

void TestExitCommands::unwritableHandBackFileIsReported()
{
    TestEnv env;
    FakeUi ui;
    shell::commandLineText() = "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗";
    app::MDIForm1& main = app::ensureMainWindow();
    // A missing folder makes writing the hand-back fail. The expected result is one message and no
    // activation.
    platform::setProgramFolderOverride(env.path("no/such/folder"));
    main.runMenuEntry("注销");
    // Reset before the checks, so a failing QCOMPARE that returns early cannot leave the override
    // pointing at the missing folder.
    platform::setProgramFolderOverride(env.path(QString()));
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("无法写入文件")));
    QVERIFY(ui.activated.isEmpty()); // the suite would find no hand-back
}

// With a symbolic link sitting at the hand-back name, log-off must leave a regular file there and
// leave the linked file's contents untouched.
void TestExitCommands::linkAtHandBackFileIsReplaced()
{
    TestEnv env;
    FakeUi ui;
    shell::commandLineText() = "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗";
    app::MDIForm1& main = app::ensureMainWindow();
    // A file of someone else's, and a link to it planted at the hand-back name.
    const QString victim = env.path("victim.txt");
    QFile v(victim);
    QVERIFY(v.open(QIODevice::WriteOnly));
    v.write("keep me");
    v.close();
    // The test stops here if the link cannot be created.
    QVERIFY(QFile::link(victim, platform::programFile("Command.Dll")));

    main.runMenuEntry("注销");

    QVERIFY(ui.messages.isEmpty());
    QVERIFY(v.open(QIODevice::ReadOnly));
    QCOMPARE(v.readAll(), QByteArray("keep me"));
    QVERIFY(!QFileInfo(platform::programFile("Command.Dll")).isSymLink());
    QCOMPARE(handBackBytes(), QByteArray::fromHex("d7a2cffa0d0a"));
    // No temporary file is left behind in the program folder.
    QCOMPARE(QDir(platform::programFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{"Command.Dll"});
}

// A child that refuses to close must stop log-off before the hand-back file is written or any
// window is activated.
void TestExitCommands::windowThatStaysOpenStopsLogOff()
{
    TestEnv env;
    FakeUi ui;
    shell::commandLineText() = "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗";
    app::MDIForm1& main = app::ensureMainWindow();
    QPointer<QWidget> other = openChild("frmOther");
    auto* stubborn = new StubbornWindow;
    stubborn->setObjectName("frmStubborn");
    shell::showAsChild(stubborn);
    QPointer<QWidget> guard(stubborn);
    main.runMenuEntry("注销");
    QVERIFY(guard);
    QVERIFY(!QFile::exists(platform::programFile("Command.Dll")));
    QVERIFY(ui.activated.isEmpty());
}

// userCode is the current user expected after the switch; the super user row expects the fixed
// super user code, not the typed name. passRuns says whether the menu states are recomputed;
// without it the enabled set must stay as it was.
void TestExitCommands::switchRunsPassForNewUser_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("userCode");
    QTest::addColumn<bool>("passRuns");

    QTest::newRow("ordinary to ordinary user") << "1005" << "123" << "1005" << true;
    QTest::newRow("to the super user: no pass") << "vEqur" << "vorkel" << "超级用户" << false;
}

// Logs in by hand as 1001, so there is no command line, then switches through 注销 while answerLogin
// supplies the new credentials.
void TestExitCommands::switchRunsPassForNewUser()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, userCode);
    QFETCH(bool, passRuns);
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    // Heap-allocated and not deleted here: the switch reuses this very window, and cleanup deletes
    // it through existingWindow.
    auto* login = new app::frmLogin;
    login->load(QString());
    login->TxtUser->setText("1001");
    login->txtPassword->setText("123");
    login->cmdOK_Click();
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main);
    const QSet<QString> firstUser = enabledMenuEntries(*main);
    // 组策略 is enabled for the first user, so its absence afterwards shows the entries were
    // recomputed.
    QVERIFY(firstUser.contains("组策略"));
    QPointer<QWidget> child = openChild("frmChild");

    answerLogin(user, password);
    main->runMenuEntry("注销");

    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    QVERIFY(!child);
    QCOMPARE(shell::currentUser().UserCode, userCode);
    QCOMPARE(shell::existingWindow("frmLogin"), login); // the one login window serves again
    QVERIFY(!login->isVisible());
    QVERIFY(main->isVisible());
    QVERIFY(ui.activated.isEmpty());
    // No hand-back file: without a command line, 注销 switches users instead of handing back.
    QVERIFY(!QFile::exists(platform::programFile("Command.Dll")));
    const QSet<QString> after = enabledMenuEntries(*main);
    if (passRuns) {
        QVERIFY(after.contains("会计科目设置"));
        QVERIFY(!after.contains("组策略"));
        QVERIFY(after.contains("注销"));
    } else {
        QCOMPARE(after, firstUser);
    }
}

// Switching to the super user must enable every visible entry that is not a separator, while
// hidden entries stay hidden.
void TestExitCommands::switchToSuperUserEnablesEveryEntry()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    auto* login = new app::frmLogin;
    login->load(QString());
    login->TxtUser->setText("1005"); // finance entries only
    login->txtPassword->setText("123");
    login->cmdOK_Click();
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main);
    QVERIFY(!enabledMenuEntries(*main).contains("组策略"));
    // Every entry a user can see, separators aside.
    QSet<QString> every;
    // Separators can be marked either by QAction::isSeparator or by a caption property of "-";
    // both kinds are left out of the expected set.
    for (QAction* a : main->menuControls())
        if (a->isVisible() && !a->isSeparator() && a->property("caption") != QLatin1String("-"))
            every << a->objectName();

    answerLogin("vEqur", "vorkel");
    main->runMenuEntry("注销");

    QCOMPARE(shell::currentUser().UserCode, shell::superUserCode());
    QCOMPARE(enabledMenuEntries(*main), every);
    QVERIFY(main->menuAction("组策略")->isEnabled());
    QVERIFY(!main->menuAction("报销凭证格式设置")->isVisible()); // hidden entries stay hidden
}

// Sets the user directly instead of logging in. Cancelling the switch must record one program end
// and leave the menu states as they were.
void TestExitCommands::cancelledSwitchEndsProgram()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    shell::currentUser().UserCode = "1001";
    shell::currentUser().UserPostCode = "G001";
    app::MDIForm1& main = app::ensureMainWindow();
    main.load();
    const QSet<QString> before = enabledMenuEntries(main);
    answerLogin(QString(), QString());
    main.runMenuEntry("注销");
    QCOMPARE(ui.ended, 1);
    QCOMPARE(enabledMenuEntries(main), before);
}

// Under a handed-over command line, 其它模块 activates the suite window; started alone, it shows one
// box instead.
void TestExitCommands::otherModules_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("activated");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("under the suite") << "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗"
                                     << QStringList{"Tessaly系统2011版"} << QStringList{};
    QTest::newRow("started by itself") << "" << QStringList{}
                                       << QStringList{"对不起，您不属于多模块系统。"};
}

void TestExitCommands::otherModules()
{
    QFETCH(QString, commandLine);
    QFETCH(QStringList, activated);
    QFETCH(QStringList, messages);
    TestEnv env;
    FakeUi ui;
    shell::commandLineText() = commandLine;
    app::MDIForm1& main = app::ensureMainWindow();
    QPointer<QWidget> child = openChild("frmChild");
    main.runMenuEntry("其它模块");
    QCOMPARE(ui.activated, activated);
    QCOMPARE(ui.texts(), messages);
    // Each box shown must be a plain OK box titled 系统设置. In the first row there are none, so the
    // loop does nothing.
    for (const ShownMessage& m : ui.messages) {
        QCOMPARE(m.buttons, platform::Buttons::Ok);
        QCOMPARE(m.icon, platform::Icon::None);
        QCOMPARE(m.title, QStringLiteral("系统设置"));
    }
    QVERIFY(child); // nothing else changes
    QCOMPARE(ui.ended, 0);
}

// An empty configured value leaves the machine setting unset, so makerWebPage's default is
// expected. boxes is how many messages appear, one only when the browser call fails.
void TestExitCommands::contactUs_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("boxes");
    QTest::newRow("default page") << "" << true << app::makerWebPage() << 0;
    QTest::newRow("configured page") << "https://example.org/contact" << true
                                     << "https://example.org/contact" << 0;
    QTest::newRow("no browser") << "" << false << app::makerWebPage() << 1;
}

void TestExitCommands::contactUs()
{
    QFETCH(QString, configured);
    QFETCH(bool, opens);
    QFETCH(QString, page);
    QFETCH(int, boxes);
    TestEnv env;
    FakeUi ui;
    if (!configured.isEmpty())
        platform::SettingsStore::setMachineValue("Maker", "WebPage", configured);
    // openResult decides whether the fake open call succeeds; on failure the single box must name
    // the page.
    ui.openResult = opens;
    app::MDIForm1& main = app::ensureMainWindow();
    main.runMenuEntry("联系我们");
    QCOMPARE(ui.opened, QStringList{page});
    // Every row's page must be https, the default included.
    QVERIFY(page.startsWith("https://"));
    QCOMPARE(ui.messages.size(), boxes);
    if (boxes)
        QVERIFY(ui.messages[0].text.contains(page));
}

QTEST_MAIN(TestExitCommands)
#include "tst_exit_commands.moc"
