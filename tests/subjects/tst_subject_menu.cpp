#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "app/main_window.h"
#include "subjects/category_window.h"
#include "subjects/subject_editor_window.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QTest>

using namespace testing;

class TestSubjectMenu : public QObject {
    Q_OBJECT
private slots:
    void menuEntriesOpenLoadedWindows();
};

void TestSubjectMenu::menuEntriesOpenLoadedWindows()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    shell::currentUser().UserCode = shell::kSuperUserCode;
    app::MDIForm1 main;
    main.show();

    auto* editor = dynamic_cast<subjects::frm会计科目设置*>(
        main.openCatalogWindow(QStringLiteral("会计科目设置")));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->TreeView1->nodeCount() > 40); // the demo chart, loaded on showing
    QCOMPARE(main.openCatalogWindow(QStringLiteral("会计科目设置")), editor); // one instance

    auto* categories = dynamic_cast<subjects::frm会计科目类别设置*>(
        main.openCatalogWindow(QStringLiteral("会计科目类别设置")));
    QVERIFY(categories);
    QCOMPARE(categories->windowTitle(), QStringLiteral("费用类别设置"));
    QVERIFY(categories->MSFlexGrid1->rows() > 5);
    QVERIFY(ui.messages.isEmpty());
}

QTEST_MAIN(TestSubjectMenu)
#include "tst_subject_menu.moc"
