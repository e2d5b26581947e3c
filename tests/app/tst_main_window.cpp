/*
 * These tests cover the system-settings MDI main window: the order and visibility of its menu
 * tree, and the permission pass that enables entries from group grants assigned to the current
 * post. They also cover the catalog that maps each entry to a window with an open mode and
 * hourglass, and the opening of those windows through their actions. Other tests check the banner
 * repeat positions, the background picture and how child frames keep or change their state. Each
 * test builds a fresh TestEnv and sets the current user's post or code before constructing
 * MDIForm1. It then runs 权限设置("系统设置") or triggers actions. FakeUi records message boxes and
 * hourglass on/off counts so the tests can check them.
 */
#include "organisation/permission_records.h"
#include "shell/current_user.h"
#include "app/main_window.h"
#include "app/menu_tree.h"
#include "app/window_catalog.h"
#include "shell/window_host.h"
#include "support/fake_ui.h"
#include "support/main_window_fixture.h"
#include "support/test_env.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace testing;

namespace {

// One GroupPrivilege row. Memo names the module the grant belongs to, and popedom is 1 for a grant
// and 0 for a refusal in the rows below.
struct Grant {
    QString group, formName, memo;
    int popedom;
};

// The shown entries that the permission pass never disables.
QSet<QString> alwaysOn()
{
    // The baseline of every permission expectation: separators and always-available entries,
    // skipping hidden ones because their actions are never visible.
    QSet<QString> out;
    for (const app::MenuEntry& e : app::menuEntries())
        if (!e.hidden && (e.isSeparator() || app::isAlwaysAvailable(e.name)))
            out << e.name;
    return out;
}

// The entries the user sees enabled, as their actions tell.
QSet<QString> enabledShownEntries(const app::MDIForm1& w)
{
    QSet<QString> out;
    // Entries are identified by each action's objectName, which equals the menu entry name.
    for (QAction* a : w.menuControls())
        if (a->isVisible() && a->isEnabled())
            out << a->objectName();
    return out;
}

} // namespace

// Registers the enums so they can be used as QTest data columns and read back with QFETCH.
Q_DECLARE_METATYPE(app::OpenMode)
Q_DECLARE_METATYPE(app::Hourglass)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuTreeInOrder();
    void hiddenEntriesStayHidden();
    void permissionPass_data();
    void permissionPass();
    void grantThroughTwoAssignmentsComesTwice();
    void superUserKeepsEveryEntry();
    void menuTable_data();
    void menuTable();
    void menuOpensBuiltWindows_data();
    void menuOpensBuiltWindows();
    void unreachedWindowOpensOnlyThroughTheCatalog();
    void passErrorShowsBoxAndKeepsStates();
    void bannerRepeats_data();
    void bannerRepeats();
    void backgroundFromProgramFolder();
    void reopeningKeepsWindowState_data();
    void reopeningKeepsWindowState();
    void childOpenedOverMaximisedChild_data();
    void childOpenedOverMaximisedChild();
    void smallScreenReachesTheWholeWindow();
};

void TestMainWindow::menuTreeInOrder()
{
    TestEnv env;
    app::MDIForm1 w;
    QStringList names;
    for (QAction* a : w.menuControls())
        names << a->objectName();
    // The count of 44 includes the hidden entries and the separators such as H7.
    QCOMPARE(names.size(), 44);
    QCOMPARE(names.mid(0, 6), (QStringList{"基础信息设置", "票据类型设置", "合同类型设置",
                                           "文件类型及名称设置", "印章设置", "H7"}));
    QCOMPARE(names.mid(names.indexOf("流程设置"), 4),
             (QStringList{"流程设置", "报销审批路径设置", "签报流程设置", "奖金类审批流程设置"}));
    // Takes the tail of the tree from 系统权限设置 to the end, so the last eleven actions are checked in
    // order.
    QCOMPARE(names.mid(names.indexOf("系统权限设置")),
             (QStringList{"系统权限设置", "组策略", "专项权限设置", "非本部门制单人设置", "其它模块",
                          "退出系统", "退出", "注销", "关于", "关于软件", "联系我们"}));
    QStringList bar;
    for (QAction* a : w.menuBar()->actions())
        bar << a->objectName();
    // Only top-level entries appear on the menu bar, six of them.
    QCOMPARE(bar, (QStringList{"基础信息设置", "流程设置", "系统权限设置", "其它模块", "退出系统", "关于"}));
    QCOMPARE(w.menuAction("H7")->property("caption").toString(), QStringLiteral("-"));
    QVERIFY(w.menuAction("H7")->isSeparator());
    // The title begins with a space.
    QCOMPARE(w.windowTitle(), QStringLiteral(" 系统设置"));
}

void TestMainWindow::hiddenEntriesStayHidden()
{
    TestEnv env;
    env.loadDemoData();
    // Even with a post that is granted every entry, the five hidden entries stay invisible. The
    // permission pass enables entries but never shows them.
    shell::currentUser().UserPostCode = "G001"; // granted every entry
    app::MDIForm1 w;
    w.权限设置("系统设置");
    QStringList hidden;
    for (QAction* a : w.menuControls())
        if (!a->isVisible())
            hidden << a->objectName();
    QCOMPARE(hidden, (QStringList{"报销凭证格式设置", "H69", "开票服务器及纳税人设置",
                                  "开票部门对应税控钥匙设置", "押金项目设置"}));
    QVERIFY(w.menuAction("组策略")->isEnabled()); // the grant reached the shown entries
}

// Each row lists the entries enabled beyond alwaysOn() and the always-on entries that end up
// disabled. Together the rows show these rules: a sub-entry is enabled without its top-level
// entry, and a grant from one group beats a refusal from another. The form name must match
// exactly, with no change of case and no trailing blank. The memo must name this module.
// Separators and 注销 can be refused. Groups not assigned to the post are ignored.
void TestMainWindow::permissionPass_data()
{
    QTest::addColumn<QList<Grant>>("grants");
    QTest::addColumn<QStringList>("assignments"); // group codes assigned to post P1
    QTest::addColumn<QStringList>("enabledBeyondAlways");
    QTest::addColumn<QStringList>("disabledAlways");

    QTest::newRow("no grants") << QList<Grant>{} << QStringList{"A"} << QStringList{} << QStringList{};
    QTest::newRow("grant without its top-level entry")
        << QList<Grant>{{"A", "会计科目设置", "系统设置", 1}} << QStringList{"A"}
        << QStringList{"会计科目设置"} << QStringList{};
    QTest::newRow("grant and top-level")
        << QList<Grant>{{"A", "会计科目设置", "系统设置", 1}, {"A", "基础信息设置", "系统设置", 1}}
        << QStringList{"A"} << QStringList{"会计科目设置", "基础信息设置"} << QStringList{};
    QTest::newRow("grant and refusal from two groups: grant wins")
        << QList<Grant>{{"A", "组策略", "系统设置", 1}, {"B", "组策略", "系统设置", 0}}
        << QStringList{"A", "B"} << QStringList{"组策略"} << QStringList{};
    QTest::newRow("refusal alone")
        << QList<Grant>{{"B", "组策略", "系统设置", 0}} << QStringList{"B"} << QStringList{}
        << QStringList{};
    QTest::newRow("form name differing in case is ignored")
        << QList<Grant>{{"A", "h22", "系统设置", 0}} << QStringList{"A"} << QStringList{}
        << QStringList{};
    QTest::newRow("exact name refuses a separator")
        << QList<Grant>{{"A", "H22", "系统设置", 0}} << QStringList{"A"} << QStringList{}
        << QStringList{"H22"};
    QTest::newRow("trailing blank is ignored")
        << QList<Grant>{{"A", "组策略 ", "系统设置", 1}} << QStringList{"A"} << QStringList{}
        << QStringList{};
    QTest::newRow("another module's memo")
        << QList<Grant>{{"A", "组策略", "报销系统", 1}} << QStringList{"A"} << QStringList{}
        << QStringList{};
    QTest::newRow("refusal of log-off")
        << QList<Grant>{{"A", "注销", "系统设置", 0}} << QStringList{"A"} << QStringList{}
        << QStringList{"注销"};
    QTest::newRow("group not assigned to the post")
        << QList<Grant>{{"Z", "组策略", "系统设置", 1}} << QStringList{"A"} << QStringList{}
        << QStringList{};
    // A duplicated assignment still enables the entry once. The duplicate rows reaching
    // grantsForPost are checked separately below.
    QTest::newRow("grant through two assignment rows")
        << QList<Grant>{{"A", "组策略", "系统设置", 1}} << QStringList{"A", "A"}
        << QStringList{"组策略"} << QStringList{};
}

void TestMainWindow::permissionPass()
{
    QFETCH(QList<Grant>, grants);
    QFETCH(QStringList, assignments);
    QFETCH(QStringList, enabledBeyondAlways);
    QFETCH(QStringList, disabledAlways);
    TestEnv env;
    FakeUi ui;
    for (const Grant& g : grants)
        env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES (?, ?, ?, ?)",
                 {g.group, g.formName, g.memo, g.popedom});
    for (const QString& group : assignments)
        env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES (?, 'P1', 1)", {group});
    // An assignment that is not authorised never counts.
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('Z', 'P1', 0)");
    shell::currentUser().UserPostCode = "P1";
    app::MDIForm1 w;
    w.权限设置("系统设置");
    // Worked case "refusal of log-off": the expected set is alwaysOn() minus 注销, with nothing
    // added.
    QSet<QString> expected = alwaysOn();
    for (const QString& n : enabledBeyondAlways)
        expected << n;
    for (const QString& n : disabledAlways)
        expected.remove(n);
    QCOMPARE(enabledShownEntries(w), expected);
    // None of these rows may raise a message box.
    QVERIFY(ui.messages.isEmpty());
}

void TestMainWindow::grantThroughTwoAssignmentsComesTwice()
{
    TestEnv env;
    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('A', '组策略', '系统设置', 1)");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('A', 'P1', 1)");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('A', 'P1', 1)");
    // grantsForPost returns one row per assignment row, so two identical assignments give 2.
    QCOMPARE(organisation::MenuGrantRecords::grantsForPost("P1", "系统设置").size(), 2);
    // A post code made of quotes and an always-true condition matches no post and yields no rows.
    QCOMPARE(organisation::MenuGrantRecords::grantsForPost("' or '1'='1", "系统设置").size(), 0);
}

void TestMainWindow::superUserKeepsEveryEntry()
{
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    // The super user is set by user code, not post. showMainWindow then creates the window
    // reachable through mainWindow(), and this test deletes it at the end.
    shell::currentUser().UserCode = shell::superUserCode();
    app::showMainWindow();
    app::MDIForm1* w = app::mainWindow();
    QVERIFY(w);
    for (QAction* a : w->menuControls())
        QVERIFY2(a->isEnabled() || !a->isVisible(), qPrintable(a->objectName()));
    // 39 = the 44 entries minus the 5 hidden ones; every shown entry ends up enabled.
    QCOMPARE(enabledShownEntries(*w).size(), 39); // 44 entries, 5 hidden
    delete w;
}

void TestMainWindow::passErrorShowsBoxAndKeepsStates()
{
    TestEnv env;
    FakeUi ui;
    // A NULL form name makes the permission pass fail part-way.
    env.exec("INSERT INTO GroupPrivilege (GroupID, FormName, Memo, Popedom) VALUES ('A', NULL, '系统设置', 1)");
    env.exec("INSERT INTO 岗位权限设置 (组代号, 岗位代号, 授权) VALUES ('A', 'P1', 1)");
    shell::currentUser().UserPostCode = "P1";
    app::MDIForm1 w;
    w.权限设置("系统设置");
    // The failure is reported in exactly one box, titled 提示, whose text starts with the error
    // number and carries the description on a second line.
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages[0].text.startsWith(QStringLiteral("错误号：")));
    QVERIFY(ui.messages[0].text.contains(QStringLiteral("\n错误描述：")));
    QCOMPARE(ui.messages[0].title, QStringLiteral("提示"));
    // After the failure, only the always-on entries are enabled; nothing granted before the error
    // stays enabled.
    QCOMPARE(enabledShownEntries(w), alwaysOn());
}

// Each entry that opens a settings window, how it shows the window and
// which mouse pointer it sets meanwhile.
void TestMainWindow::menuTable_data()
{
    using app::Hourglass;
    using app::OpenMode;
    QTest::addColumn<QString>("window");
    QTest::addColumn<OpenMode>("mode");
    QTest::addColumn<Hourglass>("hourglass");
    QTest::addColumn<bool>("eventsFirst");

    // The menu text becomes the row's data tag, which menuTable reads back to find the entry.
    // eventsFirst defaults to false; only 增票开票项目设置 sets it.
    const auto row = [](const char* menu, const char* window, OpenMode mode, Hourglass hourglass,
                        bool eventsFirst = false) {
        QTest::newRow(menu) << QString::fromUtf8(window) << mode << hourglass << eventsFirst;
    };
    const OpenMode child = OpenMode::Child;
    const Hourglass screen = Hourglass::Screen;
    const Hourglass none = Hourglass::None;
    row("票据类型设置", "frm票据类型设置", child, screen);
    row("合同类型设置", "frm合同类型设置", child, screen);
    row("文件类型及名称设置", "FrmXZ文件类型及名称设置", child, screen);
    row("印章设置", "frm印章设置", child, none);
    row("会计科目类别设置", "frm会计科目类别设置", child, none);
    row("会计科目设置", "frm会计科目设置", child, screen);
    row("收费项目设置", "frm收费项目设置", child, screen);
    row("收费方式设置", "frm收费方式设置", child, screen);
    row("收费年月性质对应科目设置", "frm收款年月性质对应科目设置", child, screen);
    row("增票开票项目设置", "frm开票项目设置", child, screen, true);
    row("报销凭证格式设置", "frm自定义凭证格式", child, none);
    row("管理项目设置", "frm管理处设置", child, screen);
    row("房屋性质设置", "frm房屋性质设置", child, screen);
    row("文件紧急程度及处理时限设置", "frm文件紧急程度及处理时限设置", child, screen);
    row("扫码支付接口设置", "frm扫码支付接口设置", child, none);
    row("电子发票接口设置", "frm电子发票接口设置", child, none);
    row("供应商设置", "frm供应商设置", child, screen);
    // The three invoice-server entries open modal. 专项权限设置 opens as a top-level window, and 押金项目设置
    // sets the hourglass on the main window only.
    row("开票服务器及纳税人设置", "frm开票服务器及纳税人设置", OpenMode::Modal, none);
    row("开票部门对应税控钥匙设置", "frm开票部门对应税控钥匙设置", OpenMode::Modal, none);
    row("开票部门对应停车场标识设置", "frm开票部门对应停车场标识设置", OpenMode::Modal, none);
    row("押金项目设置", "frm押金项目设置", child, Hourglass::MainWindowOnly);
    row("报销审批路径设置", "frm报销审批路径设置", child, screen);
    row("签报流程设置", "frm签报流程设置", child, screen);
    row("奖金类审批流程设置", "frm奖金类审批流程设置", child, none);
    row("组策略", "frmRole", child, screen);
    row("专项权限设置", "frm专项权限设置", OpenMode::TopLevel, screen);
    row("非本部门制单人设置", "Frm非本部门制单人设置", child, screen);
    row("关于软件", "frmAbout", child, none);
}

void TestMainWindow::menuTable()
{
    QFETCH(QString, window);
    QFETCH(app::OpenMode, mode);
    QFETCH(app::Hourglass, hourglass);
    QFETCH(bool, eventsFirst);
    const QString menu = QString::fromUtf8(QTest::currentDataTag());
    // Checks first that the tag names a real menu entry, so a mistyped row cannot pass against a
    // missing spec.
    QVERIFY(std::any_of(app::menuEntries().begin(), app::menuEntries().end(),
                        [&](const app::MenuEntry& e) { return e.name == menu; }));
    const app::WindowSpec* spec = app::windowSpecForMenu(menu);
    QVERIFY(spec);
    QCOMPARE(spec->windowName, window);
    QCOMPARE(spec->mode, mode);
    QCOMPARE(spec->hourglass, hourglass);
    QCOMPARE(spec->processEventsFirst, eventsFirst);
}

// The entries whose windows exist, clicked as the user does: the window opens
// as the table says, once, with the hourglass around its load.
void TestMainWindow::menuOpensBuiltWindows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("child");
    QTest::addColumn<bool>("hourglass");
    QTest::newRow("会计科目类别设置") << "frm会计科目类别设置" << true << false;
    QTest::newRow("会计科目设置") << "frm会计科目设置" << true << true;
    QTest::newRow("组策略") << "frmRole" << true << true;
    QTest::newRow("专项权限设置") << "frm专项权限设置" << false << true;
    QTest::newRow("非本部门制单人设置") << "Frm非本部门制单人设置" << true << true;
    QTest::newRow("文件类型及名称设置") << "FrmXZ文件类型及名称设置" << true << true;
    QTest::newRow("增票开票项目设置") << "frm开票项目设置" << true << true;
    QTest::newRow("扫码支付接口设置") << "frm扫码支付接口设置" << true << false;
    QTest::newRow("电子发票接口设置") << "frm电子发票接口设置" << true << false;
    QTest::newRow("关于软件") << "frmAbout" << true << false;
}

// ShownMainWindow supplies a shown main window and its FakeUi. The action is triggered as a click
// would trigger it, and shell::existingWindow finds the opened form by its window name.
void TestMainWindow::menuOpensBuiltWindows()
{
    QFETCH(QString, window);
    QFETCH(bool, child);
    QFETCH(bool, hourglass);
    ShownMainWindow shown;
    FakeUi& ui = shown.ui;
    app::MDIForm1& main = shown.main;
    QAction* entry = main.menuAction(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(entry->isVisible() && entry->isEnabled());
    entry->trigger();
    QPointer<QWidget> form = shell::existingWindow(window);
    QVERIFY(form);
    QVERIFY(form->isVisible());
    // A child form adds exactly one MDI subwindow and becomes the active one. A top-level form
    // adds none and is a window itself.
    QCOMPARE(main.mdiArea()->subWindowList().size(), child ? 1 : 0);
    if (child)
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), form.data());
    else
        QVERIFY(form->isWindow());
    QCOMPARE(ui.busyOn, hourglass ? 1 : 0);
    // Each hourglass turned on is turned off again, so the pointer is restored after the load.
    QCOMPARE(ui.busyOff, ui.busyOn);
    // A second trigger must find the same form and add no subwindow.
    entry->trigger(); // brought to the front, not opened twice
    QCOMPARE(shell::existingWindow(window), form.data());
    QCOMPARE(main.mdiArea()->subWindowList().size(), child ? 1 : 0);
    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    // The QPointer guards the form, and deleting it keeps later rows from finding a leftover
    // window by name.
    delete form;
}

// 紧急程度时间段设置 is built, yet no menu entry (shown or hidden) reaches it;
// the catalog's opener shows it as its row says.
void TestMainWindow::unreachedWindowOpensOnlyThroughTheCatalog()
{
    ShownMainWindow shown;
    FakeUi& ui = shown.ui;
    app::MDIForm1& main = shown.main;
    const QString name = QStringLiteral("紧急程度时间段设置");
    // No entry in the menu table carries this name, hidden or shown, and the window has no action
    // either.
    QVERIFY(std::none_of(app::menuEntries().begin(), app::menuEntries().end(),
                         [&](const app::MenuEntry& e) { return e.name == name; }));
    QVERIFY(!main.menuAction(name));
    QPointer<QWidget> form = main.openCatalogWindow(name);
    QVERIFY(form);
    QCOMPARE(form->objectName(), QStringLiteral("frm紧急程度时间段设置"));
    QVERIFY(form->isVisible());
    QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), form.data());
    // The catalog opener sets and clears the hourglass once, as the row for this window says.
    QCOMPARE(ui.busyOn, 1);
    QCOMPARE(ui.busyOff, 1);
    QVERIFY2(ui.messages.isEmpty(), qPrintable(ui.texts().join('|')));
    delete form;
}

// Known widths and the number of repeated banner columns they give: 800 gives 0, 877 gives 1, 1400
// gives 27.
void TestMainWindow::bannerRepeats_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::newRow("narrow: no column repeated") << 800 << 0;
    QTest::newRow("first column just fits") << 877 << 1;
    QTest::newRow("wide") << 1400 << 27;
}

void TestMainWindow::bannerRepeats()
{
    QFETCH(int, width);
    QFETCH(int, count);
    const QList<int> xs = app::BannerBox::repeatPositions(width);
    QCOMPARE(xs.size(), count);
    // When any column repeats, the first one sits at x = 610.
    if (count)
        QCOMPARE(xs.first(), 610);
}

void TestMainWindow::backgroundFromProgramFolder()
{
    TestEnv env;
    app::MDIForm1 w;
    w.resize(800, 600);
    w.show();
    w.refreshBackground();
    // With no MDI.BMP in the program folder, the workspace has no picture.
    QVERIFY(!w.hasBackgroundPicture());
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    QVERIFY(img.save(env.path("program/MDI.BMP"), "BMP"));
    w.resize(900, 650);
    // Lets the resize settle before the background is rebuilt.
    QTest::qWait(10);
    w.refreshBackground();
    QVERIFY(w.hasBackgroundPicture());
    const QImage bg = w.mdiArea()->background().texture().toImage();
    // The 40 x 30 picture is scaled to the full client size, not tiled at its own size.
    QCOMPARE(bg.size(), w.clientSize());
}

// Choosing the entry of an open window brings it to the front as it is; only
// a minimised one is restored.
void TestMainWindow::reopeningKeepsWindowState_data()
{
    // Data columns hold a single state; the comparison masks only the maximised and minimised
    // flags, so flags such as active do not matter.
    QTest::addColumn<Qt::WindowState>("before");
    QTest::addColumn<Qt::WindowState>("after");
    QTest::newRow("maximised stays maximised") << Qt::WindowMaximized << Qt::WindowMaximized;
    QTest::newRow("minimised is restored") << Qt::WindowMinimized << Qt::WindowNoState;
    QTest::newRow("normal stays normal") << Qt::WindowNoState << Qt::WindowNoState;
}

void TestMainWindow::reopeningKeepsWindowState()
{
    QFETCH(Qt::WindowState, before);
    QFETCH(Qt::WindowState, after);
    TestEnv env;
    app::MDIForm1 main;
    main.resize(900, 650);
    main.show();
    auto* form = new QWidget;
    form->resize(300, 200);
    // The first showAsChild wraps the form in an MDI frame, which frameOf returns and which must
    // differ from the form itself.
    shell::showAsChild(form);
    QWidget* frame = shell::frameOf(form);
    QVERIFY(frame != form);
    frame->setWindowState(before);
    // Showing the same form again brings its frame forward without opening a second one.
    shell::showAsChild(form);
    QCOMPARE(frame->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized), after);
    QCOMPARE(main.mdiArea()->activeSubWindow(), frame);
}

void TestMainWindow::childOpenedOverMaximisedChild_data()
{
    QTest::addColumn<bool>("fixedSize");
    QTest::newRow("sizeable: maximised, restored to its design") << false;
    QTest::newRow("fixed size: stays as designed") << true;
}

// The first child is maximised before the second opens. A sizeable form then opens maximised to
// fill the viewport and returns to its 320 x 240 design when restored. A fixed-size form never
// maximises and keeps its size, even when shown again.
void TestMainWindow::childOpenedOverMaximisedChild()
{
    QFETCH(bool, fixedSize);
    TestEnv env;
    app::MDIForm1 main;
    main.resize(900, 650);
    main.show();
    auto* first = new QWidget;
    first->resize(300, 200);
    shell::showAsChild(first);
    shell::frameOf(first)->showMaximized();

    auto* form = new QWidget;
    if (fixedSize)
        form->setFixedSize(320, 240);
    else
        form->resize(320, 240);
    shell::showAsChild(form);
    QWidget* frame = shell::frameOf(form);
    QCOMPARE(main.mdiArea()->activeSubWindow(), frame);
    if (fixedSize) {
        QVERIFY(!frame->isMaximized());
        QCOMPARE(form->size(), QSize(320, 240));
        // A second showAsChild must not maximise a fixed-size frame either.
        shell::showAsChild(form); // brought to the front again
        QVERIFY(!frame->isMaximized());
        QCOMPARE(form->size(), QSize(320, 240));
        return;
    }
    QVERIFY(frame->isMaximized());
    QCOMPARE(frame->size(), main.mdiArea()->viewport()->size());
    frame->showNormal();
    QCOMPARE(form->size(), QSize(320, 240));
}

// On a 1366 x 768 screen 组策略 is taller than the workspace: its title bar
// stays in sight and the workspace scrolls down to its buttons.
void TestMainWindow::smallScreenReachesTheWholeWindow()
{
    // The super user has every entry enabled, so 组策略 can be triggered. A height of 738 stands for
    // a 1366 x 768 screen less the taskbar.
    TestEnv env;
    env.loadDemoData();
    FakeUi ui;
    shell::currentUser().UserCode = shell::superUserCode();
    app::MDIForm1 main;
    main.resize(1366, 738);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.menuAction(QStringLiteral("组策略"))->trigger();
    QPointer<QWidget> form = shell::existingWindow(QStringLiteral("frmRole"));
    QVERIFY(form);
    QMdiArea* area = main.mdiArea();
    QMdiSubWindow* frame = area->activeSubWindow();
    QVERIFY(frame);
    // QTRY waits for the frame to be placed, and its top-left corner must not land above or left
    // of the workspace.
    QTRY_VERIFY(frame->y() >= 0 && frame->x() >= 0);
    const int below = frame->geometry().bottom() - area->viewport()->height();
    // Guards the scenario: if the frame fits in the viewport, the test would prove nothing.
    QVERIFY2(below > 0, "the window fits: no small screen here");
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    // Scrolls to the bottom; after that, every visible button of the form must lie wholly inside
    // the viewport.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect shown(button->mapTo(area->viewport(), QPoint(0, 0)), button->size());
        QVERIFY2(area->viewport()->rect().contains(shown), qPrintable(button->text()));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
