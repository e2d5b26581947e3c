// Reading a file a stored reference names inside a folder where links may
// have been planted.

#include "platform/file_beneath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestFileBeneath : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

// Each row names a path under the folder and says whether reading it succeeds. Only the plain file
// rows are read; links to files inside or outside, a linked folder, a FIFO, a folder, a missing
// file, a parent step and an empty path all fail.
void TestFileBeneath::reads_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<bool>("read");
    QTest::newRow("file") << "sub/a.jpg" << true;
    QTest::newRow("redundant separators") << "./sub//a.jpg" << true;
    QTest::newRow("link to a file outside") << "sub/out.jpg" << false;
    QTest::newRow("link to a file inside") << "sub/alias.jpg" << false;
    QTest::newRow("linked folder") << "linked/a.jpg" << false;
    QTest::newRow("FIFO") << "sub/pipe" << false;
    QTest::newRow("folder") << "sub" << false;
    QTest::newRow("missing") << "sub/none.jpg" << false;
    QTest::newRow("parent") << "../outside.jpg" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFileBeneath::reads()
{
    QFETCH(QString, relative);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString folder = dir.filePath("folder");
    QVERIFY(QDir().mkpath(folder + "/sub"));
    auto put = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    put(folder + "/sub/a.jpg", "PICTURE");
    // These bytes differ from a.jpg's, so a read that escaped the folder could not pass as the
    // right file.
    put(dir.filePath("outside.jpg"), "SECRET");
    QVERIFY(QFile::link(dir.filePath("outside.jpg"), folder + "/sub/out.jpg"));
    // This link points at a file in the same folder and is still refused, so where a link points
    // does not matter.
    QVERIFY(QFile::link(folder + "/sub/a.jpg", folder + "/sub/alias.jpg"));
    QVERIFY(QFile::link(folder + "/sub", folder + "/linked"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder + "/sub/pipe").constData(), 0600), 0);

    // The folder itself may be a link.
    for (const QString& root : {folder, dir.filePath("root")}) {
        if (root != folder)
            QVERIFY(QFile::link(folder, root));
        QString error;
        const std::optional<QByteArray> bytes = platform::readFileBeneath(root, relative, &error);
        QCOMPARE(bool(bytes), read);
        // A refusal must come with an error text.
        if (read)
            QCOMPARE(*bytes, QByteArray("PICTURE"));
        else
            QVERIFY(!error.isEmpty());
    }
}

QTEST_GUILESS_MAIN(TestFileBeneath)
#include "tst_file_beneath.moc"
