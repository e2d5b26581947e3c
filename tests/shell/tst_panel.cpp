#include "platform/record_list.h"
#include "shell/editor_controller.h"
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

struct Rec {
    int id = 0;
    QString name;
};

// A panel that follows a context of records and notes what it was told.
class Follower : public shell::FollowingPanel<Rec> {
public:
    using shell::FollowingPanel<Rec>::FollowingPanel;
    QStringList notes;

protected:
    void recordShown(const Rec& r) override { notes << "shown:" + r.name; }
    void noneShown() override { notes << "none"; }
    void recordAmended(const Rec& r) override { notes << "amended:" + r.name; }
};

// An editor over a list, publishing the record it shows to a context two
// panels follow. Its writes store nothing: they return what they were given.
struct Published {
    Published()
    {
        list.setRecords({{1, "a"}, {2, "b"}});
        editor.bindList(&list);
        editor.read = [this] { return std::optional<Rec>(typed); };
        editor.insert = [](const Rec& e) { return e; };
        editor.update = [](const Rec& e, const Rec&) { return e; };
        editor.remove = [](const Rec&) {};
        editor.publishTo<Rec>(context);
        first.join(&window, context);
        second.join(&window, context);
    }
    QWidget window;
    platform::RecordList<Rec> list{[](const Rec& r) { return QVariant(r.id); }};
    shell::EditorController<Rec> editor{shell::WindowBoxes{}};
    shell::PanelContext<Rec> context;
    Follower first{&window};
    Follower second{&window};
    Rec typed;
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
        h.context.requestReadAgain();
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

    // The editor is the one holder of the record shown: a choice shows it to
    // every following panel, its own writes amend it, 新增 and a delete show
    // none, an insert shows the new record; the list holds each write.
    void editorPublishesTheRecordShown()
    {
        Published p;
        p.editor.showRecord(*p.list.at(0));
        p.typed = {1, "a2"};
        QVERIFY(p.editor.save());
        p.editor.setShown({1, "a3"});
        p.editor.startAdd();
        p.typed = {3, "c"};
        QVERIFY(p.editor.save());
        QVERIFY(p.editor.removeShown());
        const QStringList expected{"shown:a", "amended:a2", "amended:a3", "none", "shown:c", "none"};
        QCOMPARE(p.first.notes, expected);
        QCOMPARE(p.second.notes, expected);
        QCOMPARE(p.list.find(1)->name, QStringLiteral("a3"));
        QVERIFY(!p.list.find(3)); // inserted, then deleted
        QCOMPARE(p.list.count(), 2);
        QVERIFY(!p.context.shown());
    }

    // A following panel's write amends the context: the editor takes it as
    // the record shown and kept, and the list holds it, so the editor's next
    // write is guarded by it.
    void aPanelsAmendReachesTheEditor()
    {
        Published p;
        p.editor.showRecord(*p.list.at(1));
        p.context.amend({2, "b by a panel"});
        QCOMPARE(p.editor.shown()->name, QStringLiteral("b by a panel"));
        QCOMPARE(p.editor.kept()->name, QStringLiteral("b by a panel"));
        QCOMPARE(p.list.find(2)->name, QStringLiteral("b by a panel"));
        QCOMPARE(p.first.notes, QStringList({"shown:b", "amended:b by a panel"}));
        Rec asRead;
        p.editor.update = [&asRead](const Rec& e, const Rec& r) {
            asRead = r;
            return e;
        };
        p.typed = {2, "b2"};
        QVERIFY(p.editor.save());
        QCOMPARE(asRead.name, QStringLiteral("b by a panel"));
    }

    // A record written that the list does not hold stays out of the list.
    void writeOfAnUnlistedRecordListsNothing()
    {
        Published p;
        p.editor.showRecord({9, "hidden"});
        p.typed = {9, "hidden2"};
        QVERIFY(p.editor.save());
        QCOMPARE(p.list.count(), 2);
        QVERIFY(!p.list.find(9));
        QCOMPARE(p.context.shown()->name, QStringLiteral("hidden2"));
    }
};

QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
