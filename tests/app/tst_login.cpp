/*
 * Exercises the login window: checking typed credentials, choosing among several posts, the super
 * user, a handed-over command line, switch mode and keyboard handling. Most tests call load(),
 * fill TxtUser and txtPassword and call cmdOK_Click directly. They then check the messages FakeUi
 * recorded, whether a main window exists and the fields of the current user. A successful login
 * shows the main window and hides the login. A refused one shows exactly one box titled 系统设置, with
 * no main window and an empty current user. cleanup deletes both windows after each test, so
 * lookups by name start empty.
 */
#include "platform/settings_store.h"
#include "shell/current_user.h"
#include "app/login_window.h"
#include "app/main_window.h"
#include "shell/window_host.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace testing;

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void login_data();
    void login();
    void twoPostsChosenByDoubleClick();
    void doubleClickWithoutSelectionDoesNothing();
    void superUserFromMachineSettings();
    void failedConnectionEndsProgram();
    void handOver_data();
    void handOver();
    void handOverWithoutDatabaseFallsBackToLogin();
    void switchModeOnlyCloses();
    void versionLabel();
    void backgroundGradient();
    void enterKeysLogIn();
    void passwordShowsStars();
    void switchWaitsInNameBox();
};

void TestLogin::cleanup()
{
    delete app::mainWindow();
    delete shell::existingWindow("frmLogin");
}

// Rows cover refusals before any lookup (empty fields), refusals after it, and successes. A blank
// name is not treated as empty and the password is trimmed, while the super user name must match
// exactly, including case and trailing blanks.
void TestLogin::login_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");  // the one box shown, or empty
    QTest::addColumn<QString>("userCode"); // the current user afterwards
    QTest::addColumn<QString>("postCode");

    const QString wrong = QStringLiteral("用户名或密码不正确,请重新输入!");
    const QString noPost = QStringLiteral("对不起，您没有岗位，请选择系统管理员");
    QTest::newRow("empty name") << "" << "123" << "用户名不能为空!" << "" << "";
    QTest::newRow("empty password") << "1001" << "" << "密码不能为空!" << "" << "";
    QTest::newRow("wrong pair") << "1001" << "999" << wrong << "" << "";
    QTest::newRow("unknown employee") << "7777" << "123" << wrong << "" << "";
    // Quote characters in either box must be taken as plain text and simply fail to match.
    QTest::newRow("password injection") << "1001" << "' or '1'='1" << wrong << "" << "";
    QTest::newRow("name injection") << "1001' --" << "x" << wrong << "" << "";
    QTest::newRow("blank name passes the empty test") << "  " << "123" << wrong << "" << "";
    // Employees with no current post, including one who has left, get the no-post message rather
    // than the wrong-password one.
    QTest::newRow("no current post") << "1003" << "123" << noPost << "" << "";
    QTest::newRow("former employee") << "1004" << "123" << noPost << "" << "";
    QTest::newRow("one post") << "1001" << "123" << "" << "1001" << "G001";
    QTest::newRow("password trimmed") << "1001" << " 123 " << "" << "1001" << "G001";
    QTest::newRow("super user") << "vEqur" << "vorkel" << "" << "超级用户" << "";
    QTest::newRow("super user other case") << "vequr" << "vorkel" << wrong << "" << "";
    QTest::newRow("super user trailing blank") << "vEqur " << "vorkel" << wrong << "" << "";
}

void TestLogin::login()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(QString, userCode);
    QFETCH(QString, postCode);

    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    // A null command line hands over no user, so load returns false.
    QVERIFY(!login.load(QString()));
    login.TxtUser->setText(user);
    login.txtPassword->setText(password);
    login.cmdOK_Click();

    if (message.isEmpty()) {
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
        QVERIFY(app::mainWindow());
        QVERIFY(app::mainWindow()->isVisible());
        QVERIFY(!login.isVisible());
    } else {
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.messages[0].title, QStringLiteral("系统设置"));
        QVERIFY(!app::mainWindow());
    }
    QCOMPARE(shell::currentUser().UserCode, userCode);
    QCOMPARE(shell::currentUser().UserPostCode, postCode);
}

// Employee 1002 holds two posts, so OK shows the post list instead of opening the main window.
// Double-clicking a line sets the current user to that post's ten fields and opens the main
// window.
void TestLogin::twoPostsChosenByDoubleClick()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    login.load(QString());
    login.show();
    login.TxtUser->setText("1002");
    login.txtPassword->setText("123");
    login.cmdOK_Click();
    QVERIFY(ui.messages.isEmpty());
    QVERIFY(!app::mainWindow());
    QVERIFY(login.List1->isVisible());
    QVERIFY(login.Label2->isVisible());
    QStringList lines;
    for (int i = 0; i < login.List1->count(); ++i)
        lines << login.List1->item(i)->text();
    // Sorted so the check does not depend on the order the list is filled in.
    lines.sort();
    QCOMPARE(lines, (QStringList{"行政人事部 人事专员(兼职)", "财务部 财务经理(主要)"}));

    login.List1->setCurrentItem(login.List1->findItems("行政人事部 人事专员(兼职)", Qt::MatchExactly).first());
    login.List1_DblClick();
    const shell::LoginPost& u = shell::currentUser();
    QCOMPARE(u.fields(), (QStringList{"1002", "李娜", "12", "行政人事部", "G004", "人事专员", "01",
                                      "职能部门", "02", "职员岗"}));
    QVERIFY(app::mainWindow() && app::mainWindow()->isVisible());
}

// Double-clicking the list with no current row must neither log in nor set a user.
void TestLogin::doubleClickWithoutSelectionDoesNothing()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    login.load(QString());
    login.TxtUser->setText("1002");
    login.txtPassword->setText("123");
    login.cmdOK_Click();
    // Clears both the selection and the current row, so no item is chosen either way.
    login.List1->clearSelection();
    login.List1->setCurrentRow(-1);
    login.List1_DblClick();
    QVERIFY(!app::mainWindow());
    QVERIFY(shell::currentUser().UserCode.isEmpty());
}

// Machine settings for the super user replace the built-in pair: the built-in pair is refused, and
// the configured pair logs in with the super user code.
void TestLogin::superUserFromMachineSettings()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    platform::SettingsStore::setMachineValue("SuperUser", "Name", "root");
    platform::SettingsStore::setMachineValue("SuperUser", "Password", "s3cret");
    app::frmLogin login;
    login.load(QString());
    login.TxtUser->setText("vEqur");
    login.txtPassword->setText("vorkel");
    login.cmdOK_Click();
    QCOMPARE(ui.texts(), QStringList{"用户名或密码不正确,请重新输入!"});
    // Empties the recorded messages so the second attempt is checked on its own.
    ui.clear();
    login.TxtUser->setText("root");
    login.txtPassword->setText("s3cret");
    login.cmdOK_Click();
    QVERIFY(ui.messages.isEmpty());
    QCOMPARE(shell::currentUser().UserCode, shell::superUserCode());
}

// With the database path inside a missing folder, OK shows two boxes, the second reporting the
// failed connection, and the program ends.
void TestLogin::failedConnectionEndsProgram()
{
    TestEnv env;
    FakeUi ui;
    platform::SettingsStore::setUserValue("DBConfig", "DBname", env.path("missing/dir/x.db"));
    app::frmLogin login;
    login.load(QString());
    login.TxtUser->setText("vEqur");
    login.txtPassword->setText("vorkel");
    login.cmdOK_Click();
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QCOMPARE(ui.ended, 1);
    QVERIFY(!app::mainWindow());
}

// A ten-field command line is taken only if it names a current employee holding that post in that
// department. Fields after the tenth are ignored, and the super user code cannot be handed over.
void TestLogin::handOver_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("userName");

    const QString ten = "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗";
    QTest::newRow("ten fields") << ten << true << "张伟";
    QTest::newRow("eleventh field ignored") << ten + ",extra" << true << "张伟";
    QTest::newRow("nine fields") << "1001,张伟,1,公司总部,G001,总经理,01,职能部门,01" << false << "";
    QTest::newRow("unknown employee") << "9999,某人,1,公司总部,G001,总经理,01,职能部门,01,管理岗" << false << "";
    QTest::newRow("former employee") << "1004,赵强,2101,翠湖客服中心,G005,客服主管,02,管理处,01,管理岗" << false << "";
    QTest::newRow("post not held") << "1001,张伟,11,财务部,G002,财务经理,01,职能部门,01,管理岗" << false << "";
    QTest::newRow("post in another department") << "1001,张伟,11,财务部,G001,总经理,01,职能部门,01,管理岗" << false << "";
    QTest::newRow("post left") << "1003,王芳,1102,资金管理组,G006,出纳,01,职能部门,02,职员岗" << false << "";
    QTest::newRow("super user") << "超级用户,,,,,,,,," << false << "";
}

void TestLogin::handOver()
{
    QFETCH(QString, commandLine);
    QFETCH(bool, taken);
    QFETCH(QString, userName);
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    // load returns whether the handed-over user was taken, and the command line is kept as given
    // either way.
    QCOMPARE(login.load(commandLine), taken);
    QCOMPARE(shell::commandLineText(), commandLine);
    QCOMPARE(app::mainWindow() != nullptr, taken);
    QCOMPARE(shell::currentUser().UserName, userName);
    if (taken) {
        QVERIFY(ui.messages.isEmpty());
        // Only the first ten fields become the current user, so an eleventh is dropped.
        QCOMPARE(shell::currentUser().fields(), commandLine.split(',').mid(0, 10));
    } else {
        QVERIFY(shell::currentUser().UserCode.isEmpty());
        // The user learns why the login window appears.
        QCOMPARE(ui.texts(), QStringList{"传入的登录信息无效，请重新登录。"});
    }
}

// Without a usable database a handed-over user is not taken: two boxes, no main window and, unlike
// a failed typed login, no program end.
void TestLogin::handOverWithoutDatabaseFallsBackToLogin()
{
    TestEnv env(false);
    TestEnv::clearUserSettings();
    FakeUi ui;
    app::frmLogin login;
    QVERIFY(!login.load("1001,张伟,1,公司总部,G001,总经理,01,职能部门,01,管理岗"));
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("数据库连接失败!"));
    QVERIFY(!app::mainWindow());
    QCOMPARE(ui.ended, 0);
}

// In switch mode a successful OK only accepts the dialog and opens no main window.
void TestLogin::switchModeOnlyCloses()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    login.load(QString());
    // The user switched from still has a name; the super user must not inherit it.
    shell::currentUser() = shell::LoginPost::fromFields(
        {"1001", "张伟", "1", "公司总部", "G001", "总经理", "01", "职能部门", "01", "管理岗"});
    login.prepareSwitch();
    QCOMPARE(login.tag(), QStringLiteral("切换"));
    login.TxtUser->setText("vEqur");
    login.txtPassword->setText("vorkel");
    login.cmdOK_Click();
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QVERIFY(!app::mainWindow());
    QCOMPARE(shell::currentUser().UserCode, shell::superUserCode());
    // A LoginPost has ten fields, so after the code all nine others must be empty.
    QCOMPARE(shell::currentUser().fields().mid(1), QStringList(9, QString()));
}

void TestLogin::versionLabel()
{
    QCOMPARE(app::frmLogin::versionText(), QStringLiteral("V1.0版"));
}

void TestLogin::backgroundGradient()
{
    app::frmLogin login;
    // grab() renders the widget without showing it, so these pixels come from its own painting.
    const QImage image = login.grab().toImage();
    // Light blue at the top, darker towards the bottom, not the plain window colour.
    QCOMPARE(image.pixelColor(2, 2), QColor(0xe8, 0xf0, 0xfb));
    // The bottom only has to carry less blue than 0xf0, under the top's 0xfb, so the exact end
    // colour is left open.
    QVERIFY(image.pixelColor(2, image.height() - 3).blue() < 0xf0);
}

// Enter moves from the name to the password and on to the OK button, and
// Enter on a focused button presses it.
void TestLogin::enterKeysLogIn()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    app::frmLogin login;
    login.load(QString());
    login.show();
    // Key events need an active window; the test fails here if the login never becomes active.
    QVERIFY(QTest::qWaitForWindowActive(&login));
    login.TxtUser->setFocus();
    QTest::keyClicks(login.TxtUser, "1001");
    QTest::keyClick(login.TxtUser, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.txtPassword);
    QTest::keyClicks(login.txtPassword, "123");
    QTest::keyClick(login.txtPassword, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), login.cmdOK);
    // Return on the focused button presses it, which runs the same login as cmdOK_Click.
    QTest::keyClick(login.cmdOK, Qt::Key_Return);
    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    QVERIFY(app::mainWindow() && app::mainWindow()->isVisible());
    QCOMPARE(shell::currentUser().UserCode, QStringLiteral("1001"));
}

void TestLogin::passwordShowsStars()
{
    // The password box shows one star per character, the blank included.
    app::frmLogin login;
    login.txtPassword->setText("a1 ");
    QCOMPARE(login.txtPassword->displayText(), QStringLiteral("***"));
    QCOMPARE(login.TxtUser->displayText(), QString()); // the name box shows what is typed
    login.TxtUser->setText("1001");
    QCOMPARE(login.TxtUser->displayText(), QStringLiteral("1001"));
}

// After a keyboard login the focus was left on the login button; at 注销 the
// next employee types straight into the name box, over the previous number.
void TestLogin::switchWaitsInNameBox()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    auto* login = new app::frmLogin;
    login->load(QString());
    login->show();
    QVERIFY(QTest::qWaitForWindowActive(login));
    login->TxtUser->setFocus();
    QTest::keyClicks(login->TxtUser, "1001");
    QTest::keyClick(login->TxtUser, Qt::Key_Return);
    QTest::keyClicks(login->txtPassword, "123");
    QTest::keyClick(login->txtPassword, Qt::Key_Return);
    QTest::keyClick(login->cmdOK, Qt::Key_Return);
    app::MDIForm1* main = app::mainWindow();
    QVERIFY(main && main->isVisible());
    QVERIFY(!login->isVisible());

    // Written by the timer lambda by reference. The lambda runs inside runMenuEntry, so these
    // locals are still alive and are read only after it returns.
    QWidget* focusAtOpening = nullptr;
    QString selectedAtOpening;
    // With login as context, the timer fires inside the switch dialog's loop. If the login never
    // becomes active it is rejected, so runMenuEntry still returns.
    QTimer::singleShot(0, login, [&] {
        if (!QTest::qWaitFor([login] { return QApplication::activeWindow() == login; })) {
            login->done(QDialog::Rejected);
            return;
        }
        focusAtOpening = QApplication::focusWidget();
        // The previous number must be selected so that typing replaces it.
        selectedAtOpening = login->TxtUser->selectedText();
        // The user types where the focus is.
        const auto type = [](const QString& keys) {
            QTest::keyClicks(QApplication::focusWidget(), keys);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        type("1005");
        type("123");
        // This third Return presses the OK button that the previous Return moved focus to.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (login->isVisible())
            login->done(QDialog::Rejected);
    });
    main->runMenuEntry("注销");

    QCOMPARE(focusAtOpening, login->TxtUser);
    QCOMPARE(selectedAtOpening, QStringLiteral("1001"));
    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    QCOMPARE(shell::currentUser().UserCode, QStringLiteral("1005"));
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
