#include "platform/ui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>

// The real desktop layer, where it hands work to desktop tools.
class TestDesktopUi : public QObject {
    Q_OBJECT
private slots:
    void activatesOnlyTheWindowWithThatExactTitle();
    void fileDialogsStartAtHomeOrTheLastFolder();
    void aShortMessageShowsItsTitleWhole();
};

// A box with a short text is as wide as its title, in a frame's font half
// again as wide, and the frame's icon and buttons beside it: the frame would
// otherwise cut the title ("系… 示").
void TestDesktopUi::aShortMessageShowsItsTitleWhole()
{
    platform::setUi(nullptr);
    int width = 0;
    int needed = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        width = box->width();
        const int bar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
        needed = box->fontMetrics().horizontalAdvance(box->windowTitle()) * 3 / 2 + 5 * bar;
        box->accept();
    });
    platform::ui().message(QStringLiteral("数据已保存！"), platform::Buttons::Ok, platform::Icon::Information,
                           QStringLiteral("系统提示"));
    QVERIFY(needed > 0);
    QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
}

// A dialog started in the working folder would open in the source checkout
// or wherever the program was started from.
void TestDesktopUi::fileDialogsStartAtHomeOrTheLastFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pictures = QStringLiteral("图片文件 (*.jpg *.bmp)");
    QCOMPARE(platform::fileDialogFolder({}, pictures, {}), QDir::homePath());
    platform::rememberFileDialogFolder({}, pictures, dir.filePath(QStringLiteral("seal.jpg")));
    QCOMPARE(platform::fileDialogFolder({}, pictures, {}), dir.path());
    // Another dialog keeps its own folder.
    QCOMPARE(platform::fileDialogFolder(QStringLiteral("打开"), {}, {}), QDir::homePath());
    // A folder the caller names is where the dialog starts.
    QCOMPARE(platform::fileDialogFolder({}, pictures, QStringLiteral("/tmp")), QStringLiteral("/tmp"));
    // A cancelled dialog changes nothing; a folder gone meanwhile is home again.
    platform::rememberFileDialogFolder({}, pictures, {});
    QCOMPARE(platform::fileDialogFolder({}, pictures, {}), dir.path());
    dir.remove();
    QCOMPARE(platform::fileDialogFolder({}, pictures, {}), QDir::homePath());
}

// Another program's window is raised by the window-control tool, which must
// match the whole title exactly: by default it takes any window whose title
// merely contains the text, in any letter case.
void TestDesktopUi::activatesOnlyTheWindowWithThatExactTitle()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath("args.txt");
    const QString tool = dir.filePath("wmctrl");
    QFile script(tool);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                     .arg(log)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(script.permissions() | QFile::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);

    platform::setUi(nullptr);
    QVERIFY(platform::ui().activateWindow(QStringLiteral("Tessaly系统2011版")));
    QTRY_VERIFY(QFile::exists(log));
    QFile args(log);
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts),
             (QStringList{"-F", "-a", "Tessaly系统2011版"}));
    qputenv("PATH", path);
}

QTEST_MAIN(TestDesktopUi)
#include "tst_desktop_ui.moc"
