// The folder tree opened on a folder with 10,000 subfolders: the time the
// user-interface thread spends choosing it and expanding it (its entries are
// read in the background) against a bare listing of the same folder, in one
// run; then the time until every entry is there.
#include "platform/folder_tree.h"
#include "support/bench_timing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kFolders = 10000;

} // namespace

class BenchFolderTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_root = QDir(m_dir.path()).canonicalPath() + QStringLiteral("/many");
        QDir root;
        QVERIFY(root.mkpath(m_root));
        for (int i = 0; i < kFolders; ++i)
            QVERIFY(root.mkdir(m_root + QStringLiteral("/文件夹%1").arg(i)));
    }
    void bareListing()
    {
        QBENCHMARK {
            QCOMPARE(QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), kFolders);
        }
    }
    void openedAndExpanded()
    {
        QBENCHMARK {
            platform::FolderTree tree;
            tree.resize(300, 300);
            QVERIFY(tree.setPath(m_root));
            tree.expand(tree.currentIndex());
        }
    }
    void ratio()
    {
        const double bare = testing::medianMs(
            [this] { QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }, 5);
        const double opened = testing::medianMs(
            [this] {
                platform::FolderTree tree;
                tree.setPath(m_root);
                tree.expand(tree.currentIndex());
            },
            5);
        platform::FolderTree tree;
        QElapsedTimer all;
        all.start();
        tree.setPath(m_root);
        tree.expand(tree.currentIndex());
        QTRY_COMPARE_WITH_TIMEOUT(tree.model()->rowCount(tree.currentIndex()), kFolders, 60000);
        qInfo("%d subfolders, median processor time of 5 runs: bare listing %.2f ms, tree chosen and expanded "
              "on the interface thread %.2f ms, ratio %.2f; every entry there after %lld ms",
              kFolders, bare, opened, opened / bare, all.elapsed());
    }

private:
    QTemporaryDir m_dir;
    QString m_root;
};

QTEST_MAIN(BenchFolderTree)
#include "tst_bench_folder_tree.moc"
