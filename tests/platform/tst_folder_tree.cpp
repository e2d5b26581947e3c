// The folder tree: the folder chosen as a path, moved only to an existing
// folder, a folder made and renamed in place, the change told each time.
#include "platform/folder_tree.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using platform::FolderTree;

class TestFolderTree : public QObject {
    Q_OBJECT
private slots:
    void choosesMakesAndRenamesFolders()
    {
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath();
        QVERIFY(QDir().mkpath(root + "/a/b"));
        QFile file(root + "/a/file.txt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        FolderTree tree;
        tree.resize(300, 300);
        QSignalSpy changed(&tree, &FolderTree::pathChanged);
        QVERIFY(tree.setPath(root + "/a/b"));
        QCOMPARE(tree.path(), root + "/a/b");
        QCOMPARE(changed.last().at(0).toString(), root + "/a/b");
        // A file, a missing folder or nothing leave it where it was.
        QVERIFY(!tree.setPath(root + "/a/file.txt"));
        QVERIFY(!tree.setPath(root + "/missing"));
        QVERIFY(!tree.setPath(QString()));
        QCOMPARE(tree.path(), root + "/a/b");

        const std::optional<QString> made = tree.makeFolder(root + "/a", QStringLiteral("新建文件夹"));
        QCOMPARE(made.value_or(QString()), root + "/a/新建文件夹");
        QVERIFY(QDir(*made).exists());
        QVERIFY(tree.setPath(*made));
        QVERIFY(!tree.makeFolder(root + "/a", QStringLiteral("新建文件夹"))); // taken
        // A rename to a taken name fails and leaves both.
        QVERIFY(!tree.renameFolder(*made, QStringLiteral("b")));
        QVERIFY(QDir(*made).exists());
        const std::optional<QString> renamed = tree.renameFolder(*made, QStringLiteral("导出"));
        QCOMPARE(renamed.value_or(QString()), root + "/a/导出");
        QVERIFY(QDir(*renamed).exists());
        QVERIFY(!QDir(*made).exists());
        QVERIFY(tree.setPath(*renamed));
        QCOMPARE(tree.path(), *renamed);
    }
};

QTEST_MAIN(TestFolderTree)
#include "tst_folder_tree.moc"
