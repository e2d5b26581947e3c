// A window's boxes go over that window, whichever window is active when they
// show: after them the window is in front with the keyboard where it was
// left, inside the real main window.

#include "offices/office_window.h"
#include "shell/grid_export_window.h"
#include "shell/window_host.h"
#include "support/main_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace testing;

namespace {

// 管理项目设置 from the menu, then its 输出至Excel: the export window, in front.
shell::frmToExcel* openExportWindow(ShownMainWindow& f)
{
    f.main.menuAction(QStringLiteral("管理项目设置"))->trigger();
    auto* offices = dynamic_cast<offices::frm管理处设置*>(shell::existingWindow(QStringLiteral("frm管理处设置")));
    if (!offices)
        return nullptr;
    QTest::mouseClick(offices->Command3D8, Qt::LeftButton);
    auto* x = dynamic_cast<shell::frmToExcel*>(shell::existingWindow(QStringLiteral("frmToExcel")));
    if (!x || !QTest::qWaitForWindowActive(x))
        return nullptr;
    return x;
}

} // namespace

class TestWindowBoxes : public QObject {
    Q_OBJECT

private slots:
    // The export window is a window of its own, which outlives the main
    // window of a test.
    void cleanup()
    {
        for (const QPointer<QWidget> w : QApplication::topLevelWidgets())
            if (w && w->property("tessalyForm").toBool())
                delete w.data();
    }

    // 确定 with no file name: "请确定输出的文件名", then the failure. Both
    // boxes are the export window's, so it stays in front with the keyboard
    // in its path box, whether 确定 was clicked or pressed with the space bar.
    void exportWindowStaysInFrontAfterItsTwoBoxes_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("space bar") << true;
    }
    void exportWindowStaysInFrontAfterItsTwoBoxes()
    {
        QFETCH(bool, byKey);
        ShownMainWindow f({1366, 738});
        QVERIFY(f.activate());
        const QPointer<shell::frmToExcel> x = openExportWindow(f);
        QVERIFY(x);
        x->Text1[0]->clear();
        f.ui.modalBoxes = true;
        if (byKey) {
            x->Command2->setFocus();
            QTest::keyClick(x->Command2, Qt::Key_Space);
        } else {
            QTest::mouseClick(x->Command2, Qt::LeftButton);
        }
        QCOMPARE(f.ui.texts(), (QStringList{"请确定输出的文件名", "输出到Execl失败: "}));
        QVERIFY(x);
        QTRY_COMPARE(QApplication::activeWindow(), x.data());
        QTRY_VERIFY(x->Text1[0]->hasFocus());
        // A box shown now, with the window active again, is its own too.
        f.ui.clear();
        x->Text1[1]->clear();
        QTest::mouseClick(x->Command2, Qt::LeftButton);
        QCOMPARE(f.ui.texts(), QStringList{"请输入标题内容"});
        QTRY_COMPARE(QApplication::activeWindow(), x.data());
    }

    // A box a window's button shows goes over that window even while another
    // window is the active one.
    void aClickedWindowsBoxIsItsOwn()
    {
        ShownMainWindow f({1366, 738});
        QVERIFY(f.activate());
        const QPointer<shell::frmToExcel> x = openExportWindow(f);
        QVERIFY(x);
        f.main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.main));
        x->Text1[1]->clear();
        f.ui.modalBoxes = true;
        x->Command2->click();
        QCOMPARE(f.ui.texts(), QStringList{"请输入标题内容"});
        QTRY_COMPARE(QApplication::activeWindow(), x.data());
    }
};

QTEST_MAIN(TestWindowBoxes)
#include "tst_window_boxes.moc"
