// A child window's frame activated again after another child window: what a
// window hooks with one call, and what never counts (its opening for a
// recorded hook, a focus change, the window's own close).
#include "shell/activation_hook.h"
#include "shell/window_host.h"
#include "shell/workspace.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>

namespace {

// A child window that counts its activations.
class Counted : public QWidget {
public:
    explicit Counted(shell::ActivationHook::AtShow atShow)
    {
        resize(300, 200);
        m_activation.follow(this, [this] { ++activations; }, atShow);
    }
    int activations = 0;

private:
    shell::ActivationHook m_activation;
};

QMdiSubWindow* frameOf(QWidget* form)
{
    return qobject_cast<QMdiSubWindow*>(shell::frameOf(form));
}

} // namespace

class TestActivationHook : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        shell::setWorkspace(m_main.get(), m_area);
        m_main->resize(1200, 800);
        m_main->show();
        m_main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_main.get()));
    }
    void cleanup()
    {
        for (QMdiSubWindow* frame : m_area->subWindowList())
            delete frame;
        shell::clearWorkspace(m_main.get());
        m_main.reset();
    }

    void followedFromTheConstructor_data()
    {
        QTest::addColumn<bool>("atShow");
        QTest::addColumn<int>("atOpening");
        QTest::newRow("run at its showing too") << true << 1;
        QTest::newRow("only a later activation counts") << false << 0;
    }
    void followedFromTheConstructor()
    {
        QFETCH(bool, atShow);
        QFETCH(int, atOpening);
        auto* form = new Counted(atShow ? shell::ActivationHook::AtShow::Run : shell::ActivationHook::AtShow::RecordOnly);
        shell::showAsChild(form);
        QCOMPARE(form->activations, atOpening);

        // Brought to the front while it is the active one: no change.
        shell::showAsChild(form);
        QCOMPARE(form->activations, atOpening);

        auto* other = new QWidget;
        other->resize(200, 100);
        shell::showAsChild(other);
        QCOMPARE(form->activations, atOpening);
        m_area->setActiveSubWindow(frameOf(form));
        QCOMPARE(form->activations, atOpening + 1);

        // The window closed while active: the frame that the workspace
        // activates next is another one, and nothing runs on the window.
        QPointer<QWidget> gone(form);
        shell::closeForm(form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!gone);
    }

    // Maximised at its opening and whenever it is activated after another
    // child window, never while another is active.
    void maximisedOnActivation()
    {
        auto* form = new QWidget;
        form->resize(300, 200);
        shell::maximiseOnActivation(form);
        shell::showAsChild(form);
        QMdiSubWindow* frame = frameOf(form);
        QVERIFY(frame);
        QVERIFY(frame->isMaximized());

        frame->showNormal();
        auto* other = new QWidget;
        other->resize(200, 100);
        shell::showAsChild(other);
        QVERIFY(!frame->isMaximized());
        m_area->setActiveSubWindow(frame);
        QVERIFY(frame->isMaximized());
        QCOMPARE(frame->size(), m_area->viewport()->size());
    }

private:
    std::unique_ptr<QMainWindow> m_main;
    QMdiArea* m_area = nullptr;
};

QTEST_MAIN(TestActivationHook)
#include "tst_activation_hook.moc"
