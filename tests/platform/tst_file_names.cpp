/*
 * Tests the program's file-name helpers. bareFileNamePart turns any text into one name part, and
 * writeTempCopy writes bytes into the Temp folder under the program folder. writeTempCopy replaces
 * a link planted at the name and refuses names that would leave that folder.
 */
#include "platform/file_names.h"
#include "platform/program_folder.h"
#include "support/test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace testing;

class TestFileNames : public QObject {
    Q_OBJECT
private slots:
    // Path separators and control characters each become an underscore. A result that would be
    // empty, "." or ".." becomes a single underscore.
    void bareFileNamePart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("part");
        QTest::newRow("plain") << "GW01" << "GW01";
        QTest::newRow("blanks and dots kept") << "会议 通知.v2" << "会议 通知.v2";
        QTest::newRow("separators") << "../a/b\\c" << ".._a_b_c";
        QTest::newRow("control characters") << QString("a\tb\nc") << "a_b_c";
        QTest::newRow("empty") << "" << "_";
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("dot dot") << ".." << "_";
    }
    void bareFileNamePart()
    {
        QFETCH(QString, text);
        QFETCH(QString, part);
        QCOMPARE(platform::bareFileNamePart(text), part);
    }

    void tempCopyGoesIntoTempReplacingALink()
    {
        TestEnv env(false);
        const QString folder = QDir(platform::programFolder()).filePath("Temp");
        QCOMPARE(platform::tempFolder(), folder);
        // The folder is made when missing; a link planted at the name is
        // replaced, its target left alone.
        const QString target = env.path("elsewhere.txt");
        QFile t(target);
        QVERIFY(t.open(QIODevice::WriteOnly));
        t.write("keep");
        t.close();
        QVERIFY(QDir().mkpath(folder));
        // The link sits at the very name about to be written. It points at a file outside Temp
        // whose contents must survive.
        QVERIFY(QFile::link(target, QDir(folder).filePath("A1.txt")));
        QString error;
        const QString path = platform::writeTempCopy("A1.txt", "01234567", &error);
        QCOMPARE(path, QDir(folder).filePath("A1.txt"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("01234567"));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
    }

    // These names contain a separator, are "..", or are empty.
    void tempCopyRefusesANameThatLeavesTheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../out.txt";
        QTest::newRow("sub-folder") << "a/out.txt";
        QTest::newRow("dot dot") << "..";
        QTest::newRow("empty") << "";
    }
    void tempCopyRefusesANameThatLeavesTheFolder()
    {
        QFETCH(QString, name);
        TestEnv env(false);
        QString error;
        // A refused name gives an empty path and an error text. Nothing is written beside Temp in
        // the program folder, which is where "../out.txt" would land.
        QCOMPARE(platform::writeTempCopy(name, "x", &error), QString());
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(QDir(platform::programFolder()).filePath("out.txt")));
    }
};

QTEST_MAIN(TestFileNames)
#include "tst_file_names.moc"
