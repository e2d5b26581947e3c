/*
 * Tests the about window: GetKeyValue reading one machine key value into a caller's string,
 * StartSysInfo picking a program from two registered values or else showing a message, and the
 * window opened from the main window's menu. Each data row writes only the keys it needs inside a
 * fresh TestEnv, then calls the code under test and checks what it returned, what it started or
 * which message the fake UI recorded.
 */
#include "platform/machine_keys.h"
#include "app/about_window.h"
#include "app/main_window.h"
#include "shell/window_host.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace testing;
using platform::MachineKeys;
using platform::MachineKeyValue;

Q_DECLARE_METATYPE(MachineKeyValue)

namespace {

// The key GetKeyValue is tested under; a value other than "V" is written to make the key exist
// without the value.
const QString kKey = QStringLiteral("SOFTWARE\\Maker\\Tool");

} // namespace

class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void getKeyValue_data();
    void getKeyValue();
    void startSysInfo_data();
    void startSysInfo();
    void opensFromMenuWithCaptions();
    void enterPressesFocusedButton();
};

void TestAboutWindow::cleanup()
{
    // QtTest runs cleanup after each test function, so the next test's ensureMainWindow starts
    // with no main window.
    delete app::mainWindow();
}

void TestAboutWindow::getKeyValue_data()
{
    QTest::addColumn<bool>("keyExists");
    QTest::addColumn<MachineKeyValue>("stored"); // type 0: no such value
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("value");          // the caller passed "keep"

    // A failed read is expected to leave the caller's string empty. The expandable-text row is
    // expected to report success yet leave "keep" as it was.
    QTest::newRow("no key") << false << MachineKeyValue{0, {}} << false << "";
    QTest::newRow("no value") << true << MachineKeyValue{0, {}} << false << "";
    QTest::newRow("text with its zero") << true << MachineKeyValue{1, QByteArray("C:\\t\0", 5)} << true << "C:\\t";
    QTest::newRow("text without zero") << true << MachineKeyValue{1, QByteArray("C:\\t")} << true << "C:\\t";
    QTest::newRow("code page text") << true << MachineKeyValue{1, QByteArray::fromHex("cfb5cdb300")} << true << "系统";
    QTest::newRow("number 266") << true << MachineKeyValue{4, QByteArray::fromHex("0a010000")} << true << "266";
    QTest::newRow("number with high byte") << true << MachineKeyValue{4, QByteArray::fromHex("00000001")} << true << "16777216";
    QTest::newRow("expandable text keeps the value")
        << true << MachineKeyValue{2, QByteArray("%ROOT%\0", 7)} << true << "keep";
    // A terminating zero counts towards the limit: 1023 characters and the zero, 1024 bytes, are
    // read, while 1024 characters and the zero, 1025 bytes, fail.
    QTest::newRow("1024 bytes fit") << true << MachineKeyValue{1, QByteArray(1023, 'a') + '\0'} << true
                                    << QString(1023, 'a');
    QTest::newRow("1025 bytes are too long") << true << MachineKeyValue{1, QByteArray(1024, 'a') + '\0'}
                                             << false << "";
}

void TestAboutWindow::getKeyValue()
{
    QFETCH(bool, keyExists);
    QFETCH(MachineKeyValue, stored);
    QFETCH(bool, read);
    QFETCH(QString, value);
    TestEnv env(false);
    // Writing a different value creates the key while "V" stays absent, which the "no value" row
    // needs.
    if (keyExists)
        MachineKeys::setText(platform::localMachine(), kKey, "Other", "x");
    if (stored.type != 0)
        MachineKeys::setValue(platform::localMachine(), kKey, "V", stored);
    // Starting from a non-empty string lets each row tell whether GetKeyValue changed it.
    QString result = QStringLiteral("keep");
    QCOMPARE(app::frmAbout::GetKeyValue(platform::localMachine(), kKey, "V", result), read);
    QCOMPARE(result, value);
}

void TestAboutWindow::startSysInfo_data()
{
    // "-" means the value is not written. "<folder>" is replaced with the test's own tools folder
    // before anything is written or compared.
    QTest::addColumn<QString>("pathValue");     // under ...\MSINFO, PATH; "-" for none
    QTest::addColumn<QString>("locationValue"); // under ...\Shared Tools Location, MSINFO
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<bool>("startWorks");
    QTest::addColumn<QString>("started");       // "" when the message shows

    const QString folder = QStringLiteral("<folder>");
    // A usable PATH is started as it stands. Without PATH, the location folder is used only when
    // the tool file is there. A PATH that fails to start, is empty, or was stored as another type
    // ends in the message, even when the folder holds the tool.
    QTest::newRow("path value wins") << "/opt/info/sysinfo" << folder << true << true << "/opt/info/sysinfo";
    QTest::newRow("tool in the location folder") << "-" << folder << true << true << "<folder>/MSINFO32.EXE";
    QTest::newRow("location folder without the tool") << "-" << folder << false << true << "";
    QTest::newRow("nothing registered") << "-" << "-" << false << true << "";
    QTest::newRow("path names no program") << "/nowhere/tool" << "-" << false << false << "";
    QTest::newRow("empty path") << "" << "-" << false << true << "";
    QTest::newRow("path of another type") << "hex(2):41,00" << folder << true << true << "";
}

void TestAboutWindow::startSysInfo()
{
    QFETCH(QString, pathValue);
    QFETCH(QString, locationValue);
    QFETCH(bool, toolInFolder);
    QFETCH(bool, startWorks);
    QFETCH(QString, started);
    TestEnv env(false);
    FakeUi ui;
    ui.startResult = startWorks;
    const QString folder = env.path("tools");
    QDir().mkpath(folder);
    if (toolInFolder) {
        // An empty file stands for the tool; nothing is written to it.
        QFile tool(folder + "/MSINFO32.EXE");
        QVERIFY(tool.open(QIODevice::WriteOnly));
    }
    if (pathValue != "-")
        MachineKeys::setValue(platform::localMachine(), app::frmAbout::sysInfoKey(), "PATH",
                              MachineKeys::decode(pathValue));
    if (locationValue != "-")
        MachineKeys::setText(platform::localMachine(), app::frmAbout::sysInfoLocationKey(), "MSINFO",
                             QString(locationValue).replace("<folder>", folder));

    app::frmAbout::StartSysInfo();
    // An empty expected program means the message must have shown, with an Ok button, no icon and
    // its title.
    if (started.isEmpty()) {
        QCOMPARE(ui.texts(), QStringList{"此时系统信息不可用"});
        QCOMPARE(ui.messages[0].buttons, platform::Buttons::Ok);
        QCOMPARE(ui.messages[0].icon, platform::Icon::None);
        QCOMPARE(ui.messages[0].title, QStringLiteral("系统设置"));
    } else {
        // On failure this prints the texts of any messages that showed instead.
        QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
        QCOMPARE(ui.started, QStringList{QString(started).replace("<folder>", folder)});
    }
}

void TestAboutWindow::opensFromMenuWithCaptions()
{
    TestEnv env;
    FakeUi ui;
    app::MDIForm1& main = app::ensureMainWindow();
    main.resize(1000, 700);
    main.show();
    QAction* entry = main.menuAction("关于软件");
    QVERIFY(entry->isVisible() && entry->isEnabled());
    entry->trigger();
    auto* about = dynamic_cast<app::frmAbout*>(shell::existingWindow("frmAbout"));
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), about);
    QCOMPARE(about->windowTitle(), QStringLiteral("关于Tessaly系统2011版"));
    QCOMPARE(about->Label7->text(), QStringLiteral("系统信息设置系统1.0.0"));
    QCOMPARE(about->lblTitle->text(), QStringLiteral("Tessaly系统2011版的一部分"));
    QCOMPARE(about->lblVersion->text(), QStringLiteral("版本"));
    QCOMPARE(about->cmdOK->text(), QStringLiteral("确定"));
    QCOMPARE(about->cmdSysInfo->text(), QStringLiteral("系统信息"));
    QVERIFY(!about->lblDisclaimer->text().isEmpty());

    // The same window comes to the front again; 确定 closes it.
    entry->trigger();
    // A second trigger must bring back the open window rather than add a second subwindow.
    QCOMPARE(main.mdiArea()->subWindowList().size(), 1);
    // The guard turns null once the window is deleted, which lets QTRY_VERIFY wait for the close
    // that Escape starts.
    QPointer<app::frmAbout> guard(about);
    // No system-information keys exist in this environment, so the click can only show the
    // message.
    about->cmdSysInfo_Click();
    QCOMPARE(ui.texts(), QStringList{"此时系统信息不可用"});
    QTest::keyClick(about, Qt::Key_Escape);
    QTRY_VERIFY(!guard);
}

// 确定 is the default button, but Enter on a focused 系统信息 presses that one.
void TestAboutWindow::enterPressesFocusedButton()
{
    TestEnv env;
    FakeUi ui;
    app::MDIForm1& main = app::ensureMainWindow();
    main.show();
    main.runMenuEntry("关于软件");
    QPointer<app::frmAbout> about = dynamic_cast<app::frmAbout*>(shell::existingWindow("frmAbout"));
    QVERIFY(about);
    // Return goes to the focused 系统信息 button, so the message shows and the window stays open,
    // although 确定 is the default.
    QTest::keyClick(about->cmdSysInfo, Qt::Key_Return);
    QCOMPARE(ui.texts(), QStringList{"此时系统信息不可用"});
    QVERIFY(about);
    QTest::keyClick(about->cmdOK, Qt::Key_Return);
    QTRY_VERIFY(!about);
}

QTEST_MAIN(TestAboutWindow)
#include "tst_about_window.moc"
