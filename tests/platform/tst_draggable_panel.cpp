/*
 * Checks that a DraggablePanel follows the pointer while the left button is held on its background
 * or on a label. It also checks that a push button inside the panel keeps its own clicks without
 * starting a drag.
 */
#include "platform/draggable_panel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::DraggablePanel;

class TestDraggablePanel : public QObject {
    Q_OBJECT
private slots:
    // The point grabbed stays under the pointer until the button is released.
    void dragsByItsBackground()
    {
        QWidget window;
        window.resize(400, 300);
        auto* panel = new DraggablePanel(&window);
        panel->setGeometry(50, 40, 120, 100);
        auto* label = new QLabel(QStringLiteral("选择对应科目"), panel);
        label->setGeometry(5, 5, 100, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Pointer positions are in the panel's own coordinates. The panel moves by the pointer's
        // offset from the grab point (60, 60), so (90, 75) takes it from (50, 40) to (80, 55).
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(panel->dragging());
        QTest::mouseMove(panel, QPoint(90, 75));
        QCOMPARE(panel->pos(), QPoint(80, 55));
        // This is measured against the panel where it now stands: (50, 50) is (-10, -10) from the
        // grab point, so (80, 55) becomes (70, 45).
        QTest::mouseMove(panel, QPoint(50, 50));
        QCOMPARE(panel->pos(), QPoint(70, 45));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(!panel->dragging());
        // After the release, moving the pointer no longer shifts the panel.
        QTest::mouseMove(panel, QPoint(100, 90));
        QCOMPARE(panel->pos(), QPoint(70, 45));

        // A label's press drags the panel too.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(panel->dragging());
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(10, 10));
    }

    void aButtonKeepsItsClick()
    {
        QWidget window;
        window.resize(400, 300);
        auto* panel = new DraggablePanel(&window);
        panel->setGeometry(50, 40, 120, 100);
        auto* button = new QPushButton(QStringLiteral("确定"), panel);
        button->setGeometry(10, 60, 80, 26);
        int clicks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        window.show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
        QVERIFY(!panel->dragging());
        QCOMPARE(panel->pos(), QPoint(50, 40));
    }
};

QTEST_MAIN(TestDraggablePanel)
#include "tst_draggable_panel.moc"
