/*
 * Checks how the program folder is chosen and how a file is replaced. A machine setting
 * Program/Folder is used, cleaned, only when it is an absolute path; an empty, relative,
 * dot-relative or home-shorthand value falls back to the application's folder. A rejected value
 * gives one warning naming it, through FakeUi, on the first lookup only. replaceFile must
 * overwrite a file, and fail with error text and leave no file behind when a folder stands at the
 * target path.
 */
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace testing;

class TestProgramFolder : public QObject {
    Q_OBJECT
private slots:
    void setting_data();
    void setting();
    void replacedFileKeepsOldOnFailure();
};

void TestProgramFolder::setting_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<bool>("used");
    QTest::newRow("none") << "" << false;
    // cleanPath drops the "/./" and the trailing slash, so the expected folder is
    // /opt/tessaly/files.
    QTest::newRow("absolute") << "/opt/tessaly/./files/" << true;
    QTest::newRow("relative") << "files" << false;
    QTest::newRow("dot relative") << "./files" << false;
    QTest::newRow("home shorthand") << "~/files" << false;
}

void TestProgramFolder::setting()
{
    QFETCH(QString, configured);
    QFETCH(bool, used);
    TestEnv env(false);
    // A leftover override would decide the folder instead of the setting, so it is cleared first.
    platform::setProgramFolderOverride(QString());
    if (!configured.isEmpty())
        platform::SettingsStore::setMachineValue("Program", "Folder", configured);
    // The warning is expected in ui.messages, so ui exists before programFolder is first called.
    FakeUi ui;
    const QString expected = used ? QDir::cleanPath(configured) : QCoreApplication::applicationDirPath();
    QCOMPARE(platform::programFolder(), expected);
    QCOMPARE(platform::programFile("Command.Dll"), expected + "/Command.Dll");
    // Rejected means set but not used; the empty row sets nothing and so warns of nothing.
    const bool rejected = !configured.isEmpty() && !used;
    QCOMPARE(ui.messages.size(), rejected ? 1 : 0);
    if (rejected) {
        QVERIFY(ui.messages[0].text.contains(configured));
        QVERIFY(ui.messages[0].text.contains(QStringLiteral("不是绝对路径")));
        QCOMPARE(ui.messages[0].icon, platform::Icon::Warning);
    }
    // Said once, not at every file the program opens.
    platform::programFolder();
    QCOMPARE(ui.messages.size(), rejected ? 1 : 0);
}

void TestProgramFolder::replacedFileKeepsOldOnFailure()
{
    TestEnv env(false);
    const QString path = env.path("out.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    QString error;
    QVERIFY(platform::replaceFile(path, "new", &error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new"));
    f.close();
    // A folder in the way of the new file: the old content stays.
    QVERIFY(QDir().mkpath(env.path("dir/out.txt")));
    QVERIFY(!platform::replaceFile(env.path("dir/out.txt"), "new", &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(QFileInfo(env.path("dir/out.txt")).isDir());
    // No file, hidden ones included, may be left in the folder by the failed replace.
    QCOMPARE(QDir(env.path("dir")).entryList(QDir::Files | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestProgramFolder)
#include "tst_program_folder.moc"
