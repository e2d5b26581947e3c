#pragma once
// The main window: banner, menu tree, and the workspace that hosts the
// settings windows as child windows over the background picture.

#include "app/banner_box.h"
#include "ui_main_window.h"

#include <QHash>
#include <QList>
#include <QMainWindow>

class QAction;
class QMdiArea;

namespace app {

class MDIForm1 : public QMainWindow, public Ui::MainForm {
    Q_OBJECT
public:
    explicit MDIForm1(QWidget* parent = nullptr);
    ~MDIForm1() override;

    // The window's load: the permission pass for everyone but the super user.
    void load();

    // Menu permission pass for the current user's post and this module title.
    void 权限设置(const QString& title);
    // The super user's menu: every entry enabled, as before any pass ran.
    void enableEveryEntry();

    QAction* menuAction(const QString& name) const;
    // Every menu entry in control order (top-level entries included).
    const QList<QAction*>& menuControls() const { return m_controls; }
    QMdiArea* mdiArea() const { return MDIClient; }
    // The size of the workspace that child windows are placed in.
    QSize clientSize() const;

    // What a menu entry does when chosen.
    void runMenuEntry(const QString& name);
    // Opens the window that a catalog entry names (as the menu would).
    QWidget* openCatalogWindow(const QString& name);

    // Closes every child window.
    void closeChildWindows();
    // Rebuilds the background from MDI.BMP at the current client size.
    void refreshBackground();
    bool hasBackgroundPicture() const { return m_hasBackground; }

    // Asked before the main window closes; set by the exit handling.
    std::function<bool()> confirmClose;
    // Handlers of entries that open no window (exit, log-off, about, ...).
    QHash<QString, std::function<void()>> commandHandlers;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();

    QList<QAction*> m_controls;
    QHash<QString, QAction*> m_byName;
    bool m_hasBackground = false;
};

// The one main window, or nullptr before the login opened it.
MDIForm1* mainWindow();
// Creates the main window on first use.
MDIForm1& ensureMainWindow();
// Shows the main window, runs its load once and brings it to the front.
void showMainWindow();

} // namespace app
