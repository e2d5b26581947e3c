/*
 * Checks platform::readRegularFile on paths built in a temporary folder. The first test writes
 * bytes to a file, sometimes reaches it through a symbolic link, and expects the same bytes back.
 * The second test passes paths that are not regular files: a FIFO, a character device, a folder, a
 * missing path and an empty name. For each it expects an empty optional and an error text that
 * contains the row's phrase. Every refusal row also requires that the TrappedFifo reports
 * released() as false.
 */
#include "platform/regular_file.h"
#include "support/trapped_fifo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

class TestRegularFile : public QObject {
    Q_OBJECT
private slots:
    void readsRegularFilesWhole_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("throughALink");
        QTest::newRow("empty") << QByteArray() << false;
        // The NUL at index 3 is kept by the explicit length 7, so a reader that stopped at the NUL
        // would return only "abc".
        QTest::newRow("small") << QByteArray("abc\0def", 7) << false;
        // 200000 bytes exceed a single read, so the reader must keep reading until end of file to
        // return the whole content.
        QTest::newRow("larger than one read") << QByteArray(200000, 'x') << false;
        QTest::newRow("through a link") << QByteArray("linked") << true;
    }
    void readsRegularFilesWhole()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, throughALink);
        QTemporaryDir dir;
        const QString path = dir.filePath("file.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        QString read = path;
        if (throughALink) {
            read = dir.filePath("link");
            // On Unix QFile::link makes a symbolic link, so the reader must follow it and accept
            // the regular file behind it.
            QVERIFY(QFile::link(path, read));
        }
        QString error;
        const std::optional<QByteArray> bytes = platform::readRegularFile(read, &error);
        // On failure the returned error text becomes the test's failure message.
        QVERIFY2(bytes.has_value(), qPrintable(error));
        QCOMPARE(*bytes, content);
    }

    // Whatever is no regular file is refused at once, with a reason.
    void refusesWhatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("FIFO") << "fifo" << "不是普通文件";
        QTest::newRow("character device") << "/dev/zero" << "不是普通文件";
        QTest::newRow("folder") << "folder" << "是文件夹";
        QTest::newRow("missing") << "missing" << "无法读取文件";
        QTest::newRow("no name") << "" << "没有指定文件";
    }
    void refusesWhatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // The FIFO is created in every row, not only the "fifo" one, so the released() check at
        // the end covers every kind of path.
        TrappedFifo fifo(dir.filePath("fifo"));
        QVERIFY(fifo.created());
        // The other kinds use the row's value itself as the path: "/dev/zero" for the device and
        // the empty string for the no-name row.
        QString path = kind;
        if (kind == "fifo")
            path = fifo.path();
        else if (kind == "folder")
            path = dir.path();
        else if (kind == "missing")
            path = dir.filePath("missing");
        QString error;
        QVERIFY(!platform::readRegularFile(path, &error).has_value());
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY(!fifo.released());
    }
};

QTEST_MAIN(TestRegularFile)
#include "tst_regular_file.moc"
