#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "app/main_window.h"
#include "shell/window_host.h"
#include "subjects/category_window.h"
#include "subjects/subject_editor_window.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QAction>
#include <QTest>

using namespace testing;

class TestSubjectMenu : public QObject {
    Q_OBJECT
private slots:
    void menuEntriesOpenLoadedWindows();
};

// The entries are clicked as the user clicks them: shown, enabled, and each
// opens its window loaded, once.
void TestSubjectMenu::menuEntriesOpenLoadedWindows()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    shell::currentUser().UserCode = shell::superUserCode();
    app::MDIForm1 main;
    main.show();
    const auto click = [&main](const char* entry) {
        QAction* action = main.menuAction(QString::fromUtf8(entry));
        if (!action || !action->isVisible() || !action->isEnabled())
            return false;
        action->trigger();
        return true;
    };

    QVERIFY(click("会计科目设置"));
    auto* editor = dynamic_cast<subjects::frm会计科目设置*>(shell::existingWindow("frm会计科目设置"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->TreeView1->nodeCount() > 40); // the demo chart, loaded on showing
    QVERIFY(click("会计科目设置"));
    QCOMPARE(shell::existingWindow("frm会计科目设置"), editor); // one instance

    QVERIFY(click("会计科目类别设置"));
    auto* categories = dynamic_cast<subjects::frm会计科目类别设置*>(
        shell::existingWindow("frm会计科目类别设置"));
    QVERIFY(categories);
    QCOMPARE(categories->windowTitle(), QStringLiteral("费用类别设置"));
    QVERIFY(categories->MSFlexGrid1->rows() > 5);
    QVERIFY(ui.messages.isEmpty());
}

QTEST_MAIN(TestSubjectMenu)
#include "tst_subject_menu.moc"
