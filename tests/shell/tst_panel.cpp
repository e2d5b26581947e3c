#include "shell/panel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// A panel that notes what reached it.
class NotingPanel : public shell::Panel {
public:
    using shell::Panel::Panel;
    void join(QWidget* host, shell::PanelContext<QString>& context)
    {
        shell::Panel::join(host, &context);
        m_context = &context;
    }
    void load() override { notes << "load"; }
    QStringList notes;

protected:
    void shownChanged() override { notes << "shown:" + m_context->shown().value_or("none"); }

private:
    shell::PanelContext<QString>* m_context = nullptr;
};

// A host with two panels on one context, as a window's form places them.
struct Host {
    Host()
    {
        first.join(&window, context);
        second.join(&window, context);
    }
    QWidget window;
    shell::PanelContext<QString> context;
    NotingPanel first{&window};
    NotingPanel second{&window};
};

} // namespace

class TestPanel : public QObject {
    Q_OBJECT
private slots:
    void shownRecordReachesEveryPanel()
    {
        Host h;
        h.context.show(QStringLiteral("A"));
        h.context.show(QStringLiteral("A")); // shown again: the panels follow again
        h.context.show(std::nullopt);
        const QStringList expected{"shown:A", "shown:A", "shown:none"};
        QCOMPARE(h.first.notes, expected);
        QCOMPARE(h.second.notes, expected);
        QCOMPARE(h.first.host(), &h.window);
    }

    void reloadRunsEachPanelsOwn()
    {
        Host h;
        h.context.show(QStringLiteral("A"));
        h.first.notes.clear();
        h.second.notes.clear();
        h.context.requestReload();
        QCOMPARE(h.first.notes, QStringList{"load"});
        QCOMPARE(h.second.notes, QStringList{"load"});
    }

    void amendAndEnteringReadNothingAgain()
    {
        Host h;
        QSignalSpy entering(&h.context, &shell::PanelContextBase::enteringChanged);
        h.context.amend(QStringLiteral("nothing shown: nothing amended"));
        QVERIFY(!h.context.shown());
        h.context.show(QStringLiteral("A"));
        h.context.amend(QStringLiteral("A as written"));
        QCOMPARE(*h.context.shown(), QStringLiteral("A as written"));
        h.context.setEntering(true);
        h.context.setEntering(true);
        h.context.setEntering(false);
        QCOMPARE(entering.size(), 2);
        QCOMPARE(h.first.notes, QStringList{"shown:A"});
    }
};

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
