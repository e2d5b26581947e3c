#pragma once
// The real main window, shown on the demo data to the super user (every
// entry enabled), for tests of what happens inside it: windows opened from
// its menu, activation and focus between them.

#include "app/main_window.h"
#include "shell/current_user.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QSize>
#include <QTest>

namespace testing {

struct ShownMainWindow {
    TestEnv env;
    FakeUi ui;
    app::MDIForm1 main;
    explicit ShownMainWindow(QSize size = {1000, 700})
    {
        env.loadDemoData();
        shell::currentUser().UserCode = shell::superUserCode();
        main.resize(size);
        main.show();
    }
    // The main window made the active one, as the desktop makes it at start.
    bool activate()
    {
        main.activateWindow();
        return QTest::qWaitForWindowActive(&main);
    }
};

} // namespace testing
