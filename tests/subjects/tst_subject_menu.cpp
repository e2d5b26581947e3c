#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "app/main_window.h"
#include "shell/window_host.h"
#include "subjects/category_window.h"
#include "subjects/subject_editor_window.h"
#include "support/fake_ui.h"
#include "support/main_window_fixture.h"
#include "support/test_env.h"

#include <QAction>
#include <QTest>

using namespace testing;

class TestSubjectMenu : public QObject {
    Q_OBJECT
private slots:
    void menuEntriesOpenLoadedWindows();
    void opensWithNoSubjectChosen();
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

// Opened from the menu, the tree has the keyboard but no subject looks
// chosen while the boxes are empty; 删除科目 then says there is nothing to
// delete in the window's error box and deletes nothing. The first arrow key
// chooses the first subject.
void TestSubjectMenu::opensWithNoSubjectChosen()
{
    ShownMainWindow f({1366, 738});
    QVERIFY(f.activate());
    auto& [env, ui, main] = f;
    main.menuAction(QStringLiteral("会计科目设置"))->trigger();
    auto* w = dynamic_cast<subjects::frm会计科目设置*>(shell::existingWindow("frm会计科目设置"));
    QVERIFY(w);
    platform::KeyedTree* tree = w->TreeView1;
    QTRY_VERIFY(tree->hasFocus());
    QCOMPARE(tree->currentItem(), nullptr);
    QVERIFY(tree->selectedItems().isEmpty());
    QCOMPARE(w->Text1[0]->text(), QString());

    const int subjects = env.count(QStringLiteral("SELECT 1 FROM 财务科目"));
    QTest::mouseClick(w->comDel, Qt::LeftButton);
    QCOMPARE(ui.texts(), QStringList{"错误号：91\n错误描述：请选择要删除的科目"});
    QCOMPARE(ui.messages.first().icon, platform::Icon::Information);
    QCOMPARE(ui.messages.first().title, QStringLiteral("提示"));
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 财务科目")), subjects);

    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(tree->selectedNode(), tree->topLevelItem(0));
    QCOMPARE(w->Text1[0]->text(), platform::KeyedTree::codeOf(tree->topLevelItem(0)->text(0)));
}

QTEST_MAIN(TestSubjectMenu)
#include "tst_subject_menu.moc"
