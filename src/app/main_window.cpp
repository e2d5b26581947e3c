/*
 * Builds and runs the one main window. The menu bar is built from the menu tree, and each chosen
 * entry goes either to a command handler or to the window catalog. A permission pass disables the
 * entries that the current user's post is not granted. A file-scope guarded pointer holds the
 * instance: the constructor registers it as the workspace and the dialog parent, and the
 * destructor clears both. showMainWindow creates the window on demand, runs load only once and
 * maximises it on first showing, while viewport resizes rebuild the scaled background.
 */
#include "app/main_window.h"

#include "shell/workspace.h"

#include "organisation/permission_records.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"
#include "app/exit_commands.h"
#include "app/menu_tree.h"
#include "app/window_catalog.h"
#include "shell/window_host.h"

#include "db/db_error.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>

namespace app {

using namespace shell;

namespace {

// QPointer turns null by itself when the window is destroyed, so mainWindow() and
// ensureMainWindow() never hand out a dangling pointer.
QPointer<MDIForm1> g_main;

} // namespace

// ---------------------------------------------------------------- main window

MDIForm1::MDIForm1(QWidget* parent) : QMainWindow(parent)
{
    setupUi(this);
    // Closing hides the main window without deleting it, so the same object and its menu state
    // survive a close.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The viewport's resizes reach eventFilter, which keeps the background picture matched to the
    // workspace size.
    MDIClient->viewport()->installEventFilter(this);

    buildMenu();
    installExitCommands(*this);
    // Set here rather than by the caller, so the bare `new` in ensureMainWindow still leaves
    // g_main pointing at the new window.
    g_main = this;
    shell::setWorkspace(this, MDIClient);
    platform::setDialogParent(this);
}

MDIForm1::~MDIForm1()
{
    // Only clears the registration when it still names this window, so destroying some other
    // instance leaves the current one registered.
    if (g_main == this)
        g_main = nullptr;
    shell::clearWorkspace(this);
}

// Relies on menuEntries listing each child after its top-level parent: menus.value returns nullptr
// for a parent not yet built, and the next call would dereference it. Only top-level entries can
// become menus, so the bar is two levels deep.
void MDIForm1::buildMenu()
{
    QMenuBar* bar = menuBar();
    QHash<QString, QMenu*> menus;
    for (const MenuEntry& e : menuEntries()) {
        QAction* action = nullptr;
        if (e.parent.isEmpty()) {
            // Each top-level entry scans the whole list for children; a childless one such as 其它模块
            // becomes a plain bar action that triggers directly.
            const bool hasChildren = std::any_of(menuEntries().begin(), menuEntries().end(),
                                                 [&](const MenuEntry& c) { return c.parent == e.name; });
            if (hasChildren) {
                QMenu* menu = bar->addMenu(e.caption);
                menu->setObjectName(e.name + QStringLiteral("Menu"));
                menus.insert(e.name, menu);
                action = menu->menuAction();
            } else {
                action = bar->addAction(e.caption);
            }
        } else {
            QMenu* menu = menus.value(e.parent);
            action = e.isSeparator() ? menu->addSeparator() : menu->addAction(e.caption);
        }
        action->setObjectName(e.name);
        // The separator test in the permission pass and in enableEveryEntry reads this property,
        // not the action text.
        action->setProperty("caption", e.caption); // "-" for separators
        if (e.hidden)
            action->setVisible(false);
        // Separators and menu headers get no trigger; every other action calls runMenuEntry with
        // its name captured by value.
        if (!e.isSeparator() && !menus.contains(e.name)) {
            const QString name = e.name;
            connect(action, &QAction::triggered, this, [this, name] { runMenuEntry(name); });
        }
        // m_controls keeps menu order for the permission passes, and m_byName serves menuAction; a
        // duplicate name would replace the earlier action in m_byName only.
        m_controls << action;
        m_byName.insert(e.name, action);
    }
}

QAction* MDIForm1::menuAction(const QString& name) const
{
    return m_byName.value(name);
}

QSize MDIForm1::clientSize() const
{
    return MDIClient->viewport()->size();
}

void MDIForm1::load()
{
    // The super user keeps every entry enabled as built, and no grants are read.
    if (!isSuperUser())
        权限设置(platform::programTitle());
}

void MDIForm1::权限设置(const QString& title)
{
    // Everything except always-available names and separators is disabled first, so a post with no
    // grant rows sees only those entries.
    for (QAction* a : std::as_const(m_controls)) {
        if (!isAlwaysAvailable(a->objectName()) && a->property("caption") != QLatin1String("-"))
            a->setEnabled(false);
    }
    guarded(
        [&] {
            // Grants are read for the user's post within this module title; a grant naming no menu
            // action changes nothing.
            const auto grants = organisation::MenuGrantRecords::grantsForPost(currentUser().UserPostCode, title);
            for (const auto& g : grants) {
                for (QAction* a : std::as_const(m_controls)) {
                    if (a->objectName() == g.formName) {
                        a->setEnabled(g.granted);
                        // Only the first action with the granted name is set; names in the menu
                        // tree are unique.
                        break;
                    }
                }
            }
        },
        ErrorBox{ErrorStyle::Standard, QStringLiteral("提示"), platform::Icon::Information, {}});
}

void MDIForm1::enableEveryEntry()
{
    for (QAction* a : std::as_const(m_controls)) {
        // Always-available entries and menu headers are enabled too; separators keep their state.
        if (a->property("caption") != QLatin1String("-"))
            a->setEnabled(true);
    }
}

void MDIForm1::runMenuEntry(const QString& name)
{
    // A name with a handler never reaches the catalog, even if one exists; a name in neither opens
    // nothing.
    if (auto handler = commandHandlers.value(name)) {
        handler();
        return;
    }
    openCatalogWindow(name);
}

QWidget* MDIForm1::openCatalogWindow(const QString& name)
{
    const WindowSpec* spec = windowSpecForMenu(name);
    if (!spec || !spec->instance)
        return nullptr;
    QWidget* form = nullptr;
    guarded([&] {
        if (spec->hourglass == Hourglass::Screen)
            platform::ui().setBusy(true);
        else if (spec->hourglass == Hourglass::MainWindowOnly)
            setCursor(Qt::WaitCursor);
        // Restore's destructor undoes the busy cursor on every exit from the lambda, including the
        // early return for a null window and any exception.
        struct Restore {
            const WindowSpec* s;
            MDIForm1* w;
            ~Restore()
            {
                if (s->hourglass == Hourglass::Screen)
                    platform::ui().setBusy(false);
                else if (s->hourglass == Hourglass::MainWindowOnly)
                    w->unsetCursor();
            }
        } restore{spec, this};
        // Lets queued events, such as the repaint under the busy cursor, run before a slow window
        // is built.
        if (spec->processEventsFirst)
            QApplication::processEvents();
        form = spec->instance();
        if (!form)
            return;
        switch (spec->mode) {
        case OpenMode::Child: showAsChild(form); break;
        case OpenMode::TopLevel: showTopLevel(form); break;
        case OpenMode::Modal:
            // The hourglass ends before the dialog waits for the user.
            if (spec->hourglass == Hourglass::Screen)
                platform::ui().setBusy(false);
            showModal(form);
            // Busy is switched back on after the dialog so that Restore's single setBusy(false)
            // leaves the state balanced.
            if (spec->hourglass == Hourglass::Screen)
                platform::ui().setBusy(true);
            break;
        }
    });
    // For a modal window, this returns only after the dialog has finished.
    return form;
}

void MDIForm1::closeChildWindows()
{
    // Takes the active child, otherwise the first listed, until none remain; a child that refuses
    // to close stops the loop, and it and the rest stay open, since otherwise the loop would retry
    // it forever.
    while (QMdiSubWindow* sub = MDIClient->activeSubWindow() ? MDIClient->activeSubWindow()
                                                          : (MDIClient->subWindowList().isEmpty()
                                                                 ? nullptr
                                                                 : MDIClient->subWindowList().first())) {
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (!sub->close())
            break;
        // Deleting now, rather than waiting for the deferred delete-on-close, removes the child
        // from the area before the loop asks again.
        delete sub;
    }
}

void MDIForm1::refreshBackground()
{
    const QSize size = MDIClient->viewport()->size();
    // Read from the program folder on each call; a missing or unreadable file, or an empty
    // viewport, falls back to the palette's dark brush. The picture is stretched without keeping
    // its aspect ratio.
    QPixmap picture(platform::programFile(QStringLiteral("MDI.BMP")));
    m_hasBackground = !picture.isNull() && !size.isEmpty();
    if (m_hasBackground) {
        MDIClient->setBackground(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        MDIClient->setBackground(palette().brush(QPalette::Dark));
    }
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MDIClient->viewport() && event->type() == QEvent::Resize)
        refreshBackground();
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // With no confirmClose set, the window always closes; a confirmClose that returns false keeps
    // it open.
    if (confirmClose && !confirmClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

MDIForm1* mainWindow()
{
    return g_main.data();
}

MDIForm1& ensureMainWindow()
{
    // Created with no parent; the constructor assigns g_main, so the dereference below is valid at
    // once.
    if (!g_main)
        new MDIForm1();
    return *g_main;
}

void showMainWindow()
{
    MDIForm1& w = ensureMainWindow();
    // The property makes load, and its permission pass, run on the first call only.
    if (!w.property("loaded").toBool()) {
        w.setProperty("loaded", true);
        w.load();
    }
    // The settings windows are laid out for a large workspace.
    if (!w.isVisible())
        w.showMaximized();
    w.raise();
    w.activateWindow();
}

} // namespace app
