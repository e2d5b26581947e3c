// The interface-folder file of an office: its name, its bytes in GBK, the
// fields read back, what a path must be to read back as typed, the picker's
// rule and the new folder's name, and the folders 保存 creates.
#include "invoicing/interface_directory_records.h"
#include "invoicing/interface_directory_rules.h"
#include "platform/program_folder.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace invoicing;

namespace {

// Returns "missing" in place of the bytes when the file cannot be opened, so a failed comparison
// prints readable text.
QByteArray fileBytes(const QString& name)
{
    QFile f(QDir(platform::programFolder()).filePath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

void writeBytes(const QString& name, const QByteArray& bytes)
{
    // The program folder may not exist yet in a fresh environment, and opening a QFile for writing
    // does not create folders.
    QDir().mkpath(platform::programFolder());
    QFile f(QDir(platform::programFolder()).filePath(name));
    // A QVERIFY inside this void helper records the failure and returns from the helper only.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestInterfaceDirectories : public QObject {
    Q_OBJECT
private slots:
    void fileName_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("file"); // empty: refused
        QTest::newRow("plain") << "翠湖花园" << "翠湖花园.Cfg";
        // Only the text before the first space names the file, so "x y" gives x.Cfg.
        QTest::newRow("first word") << "x y" << "x.Cfg";
        // Separators, dot names, control characters and an empty name are all refused; value_or
        // turns a refusal into the empty expected text.
        QTest::newRow("a slash") << "a/b" << "";
        QTest::newRow("a backslash") << "a\\b" << "";
        QTest::newRow("parent") << ".." << "";
        QTest::newRow("climbing") << "../x" << "";
        QTest::newRow("here") << "." << "";
        QTest::newRow("control character") << QStringLiteral("a\u0001b") << "";
        QTest::newRow("empty") << "" << "";
    }
    void fileName()
    {
        QFETCH(QString, office);
        QFETCH(QString, file);
        QCOMPARE(directoryFileName(office).value_or(QString()), file);
    }

    // Written by 保存 and read back, byte for byte.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QByteArray>("bytes");
        // Each of the four paths is written on its own line ending in CRLF, so four empty boxes
        // give four bare line ends.
        QTest::newRow("empty boxes") << QStringList{"", "", "", ""} << QByteArray("\r\n\r\n\r\n\r\n");
        QTest::newRow("Chinese text") << QStringList{"/data/导出", "", "b", "c"}
                                      << QByteArray::fromHex("2f646174612fb5bcb3f60d0a") + QByteArray("\r\nb\r\nc\r\n");
        // Inner and trailing blanks survive the round trip; only leading blanks are dropped on
        // reading.
        QTest::newRow("inner blanks kept") << QStringList{"/a b/c ", "x", "", ""} << QByteArray("/a b/c \r\nx\r\n\r\n\r\n");
    }
    void roundTrip()
    {
        QFETCH(QStringList, paths);
        QFETCH(QByteArray, bytes);
        testing::TestEnv env;
        QDir().mkpath(platform::programFolder());
        // Writes over the record read() returned, which, with no file present yet, is the record
        // for a missing file.
        InterfaceDirectoryRecords::write(QStringLiteral("翠湖花园.Cfg"), paths,
                                         InterfaceDirectoryRecords::read(QStringLiteral("翠湖花园.Cfg")));
        QCOMPARE(fileBytes(QStringLiteral("翠湖花园.Cfg")), bytes);
        QCOMPARE(InterfaceDirectoryRecords::read(QStringLiteral("翠湖花园.Cfg")).paths, paths);
    }

    // Files written elsewhere, read by the field rules.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // "missing": no file
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("missing file") << QByteArray("missing") << QStringList{"", "", "", ""};
        // Leading spaces and tabs are dropped from each field.
        QTest::newRow("leading blanks dropped") << QByteArray("  /a\r\n\t/b\r\nc\r\nd\r\n")
                                                << QStringList{"/a", "/b", "c", "d"};
        // Double quotes keep a comma inside a single field.
        QTest::newRow("a quoted field") << QByteArray("\"/a,b\"\r\n/c\r\n\r\n/d\r\n") << QStringList{"/a,b", "/c", "", "/d"};
        // An unquoted comma starts a new field, so five fields fill the four boxes and /e is lost.
        QTest::newRow("a comma splits") << QByteArray("/a,b\r\n/c\r\n/d\r\n/e\r\n") << QStringList{"/a", "b", "/c", "/d"};
        // A last line without CRLF still counts, and missing fields read as empty.
        QTest::newRow("fewer than four") << QByteArray("/a\r\n/b") << QStringList{"/a", "/b", "", ""};
        QTest::newRow("GBK") << QByteArray::fromHex("b5bcb3f60d0a") << QStringList{"导出", "", "", ""};
        // Fields past the fourth are ignored.
        QTest::newRow("more than four") << QByteArray("1\r\n2\r\n3\r\n4\r\n5\r\n") << QStringList{"1", "2", "3", "4"};
    }
    void reading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, paths);
        testing::TestEnv env;
        if (bytes != "missing")
            writeBytes(QStringLiteral("x.Cfg"), bytes);
        QCOMPARE(InterfaceDirectoryRecords::read(QStringLiteral("x.Cfg")).paths, paths);
    }

    void pathRefused_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "/data/导出" << false;
        QTest::newRow("empty") << "" << false;
        // Each refused form is one that the reading rules would change: a comma splits the field,
        // a quote groups it, a leading blank is dropped, and characters outside GBK cannot be
        // written in GBK.
        QTest::newRow("comma") << "/a,b" << true;
        QTest::newRow("double quote") << "/a\"b" << true;
        QTest::newRow("leading blank") << " /a" << true;
        QTest::newRow("outside GBK") << QStringLiteral("/a😀") << true;
    }
    void pathRefused()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const std::optional<QString> refusal = pathRefusal(path);
        QCOMPARE(refusal.has_value(), refused);
        if (refused)
            QCOMPARE(*refusal, QStringLiteral("目录【") + path
                                   + QStringLiteral("】不能包含逗号、双引号或GBK以外的字符，也不能以空格开头，请重新输入！"));
    }

    // The first three boxes hold three different folders, as exact text.
    void pickRule_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal to another") << 0 << "/b" << true;
        QTest::newRow("equal to its own") << 1 << "/b" << false;
        // Paths are compared as exact text, so a difference in letter case or an added trailing
        // slash counts as a different folder.
        QTest::newRow("letter case differs") << 0 << "/B" << false;
        QTest::newRow("trailing slash differs") << 2 << "/b/" << false;
        // Box 3 takes no part in the comparison.
        QTest::newRow("manual export unchecked") << 3 << "/b" << false;
        // An empty path is refused when another of the first three boxes is also empty; this row
        // uses withEmpty, whose box 2 is empty.
        QTest::newRow("empty beside an empty box") << 0 << "" << true;
        QTest::newRow("the third compared too") << 1 << "/c" << true;
    }
    void pickRule()
    {
        QFETCH(int, box);
        QFETCH(QString, path);
        QFETCH(bool, refused);
        const QStringList boxes{"/a", "/b", "/c", ""};
        const QStringList withEmpty{"/a", "/b", "", "/d"};
        const std::optional<QString> refusal =
            pickRefusal(box, path, path.isEmpty() ? withEmpty : boxes);
        QCOMPARE(refusal.has_value(), refused);
        if (refused)
            QCOMPARE(*refusal, QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择！"));
    }

    void newFolderNames()
    {
        // When no name is taken, the bare base name is used; otherwise the first free numeric
        // suffix, so with the base and 1 taken the result is 2.
        QCOMPARE(newFolderName([](const QString&) { return false; }), QStringLiteral("新建文件夹"));
        const QStringList taken{"新建文件夹", "新建文件夹1"};
        QCOMPARE(newFolderName([&](const QString& n) { return taken.contains(n); }), QStringLiteral("新建文件夹2"));
    }

    // A missing folder is made; one under a missing or read-only parent is named.
    void missingFolders()
    {
        testing::TestEnv env;
        const QString root = QDir(platform::programFolder()).filePath(QStringLiteral("dirs"));
        QVERIFY(QDir().mkpath(root));
        const QString locked = root + QStringLiteral("/locked");
        QVERIFY(QDir().mkpath(locked));
        // Read and execute only, so nothing can be created inside locked.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // The empty second path is not reported as a failure.
        const QStringList paths{root + "/new", "", root + "/gone/below", locked + "/x"};
        const QStringList failed = InterfaceDirectoryRecords::createMissingFolders(paths);
        // Write permission is restored right after the call, before any check can end the test
        // early.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(QFileInfo(root + "/new").isDir());
        // A folder under a missing parent is not made, so gone/below fails, while /new, whose
        // parent exists, is created.
        QStringList expected{root + "/gone/below"};
        if (!QFileInfo(locked + "/x").isDir()) // running as root writes anywhere
            expected << locked + "/x";
        QCOMPARE(failed, expected);
    }
};

QTEST_MAIN(TestInterfaceDirectories)
#include "tst_interface_directories.moc"
