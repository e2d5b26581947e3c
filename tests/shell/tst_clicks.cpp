// A button's click runs its window's handler through the kit: once per
// click, with what the handler keeps beside the window, and not after the
// window is gone.
#include "shell/clicks.h"

#include <QList>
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
};

QTEST_MAIN(TestClicks)
#include "tst_clicks.moc"
