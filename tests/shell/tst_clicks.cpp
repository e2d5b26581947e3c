// A button's click runs its window's handler through the kit: once per
// click, with what the handler keeps beside the window, and not after the
// window is gone.
#include "shell/clicks.h"
#include "shell/drop_down_list.h"

#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

class Window : public QObject {
public:
    void count() { ++clicks; }
    void at(int index) { indexes << index; }

    int clicks = 0;
    QList<int> indexes;
};

} // namespace

class TestClicks : public QObject {
    Q_OBJECT
private slots:
    void eachClickRunsItsHandler()
    {
        Window w;
        QPushButton plain, indexed, byMember;
        shell::onClick(&plain, &w, [&w] { w.count(); });
        const int index = 7;
        shell::onClick(&indexed, &w, [window = &w, index] { window->at(index); });
        void (Window::*handler)() = &Window::count;
        shell::onClick(&byMember, &w, [window = &w, handler] { (window->*handler)(); });

        plain.click();
        plain.click();
        QCOMPARE(w.clicks, 2);
        indexed.click();
        QCOMPARE(w.indexes, QList<int>{7});
        byMember.click();
        QCOMPARE(w.clicks, 3);
        QCOMPARE(w.indexes, QList<int>{7});
    }

    void noClickReachesAWindowGone()
    {
        QPushButton button;
        int runs = 0;
        auto window = std::make_unique<QObject>();
        shell::onClick(&button, window.get(), [&runs] { ++runs; });
        button.click();
        window.reset();
        button.click();
        QCOMPARE(runs, 1);
    }

    // A list the design picks from by a double-click: an entry double-clicked
    // runs the handler once; the blank area below the entries does not.
    void doubleClickOnAnEntry()
    {
        QListWidget list;
        list.addItems({"甲", "乙"});
        list.resize(200, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        int runs = 0;
        shell::connectItemDoubleClick(&list, [&runs] { ++runs; });
        const QPoint entry = list.visualItemRect(list.item(1)).center();
        // The first click of the two selects the entry; the second is the double-click.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, entry);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, entry);
        QCOMPARE(runs, 1);
        QCOMPARE(list.currentRow(), 1);
        const QPoint blank(entry.x(), list.viewport()->height() - 5);
        QVERIFY(!list.itemAt(blank));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, blank);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, blank);
        QCOMPARE(runs, 1);
    }
};

QTEST_MAIN(TestClicks)
#include "tst_clicks.moc"
