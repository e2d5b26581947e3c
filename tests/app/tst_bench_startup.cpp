// What a user waits for: the login window from nothing to shown, and the
// main window from 登录 to shown, on the demo database. Built from the same
// source against two versions of the program, the medians compare them.

#include "app/login_window.h"
#include "app/main_window.h"
#include "support/bench_timing.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// fn gives the milliseconds of the part it times.
double medianMs(const std::function<double()>& fn, int runs)
{
    // Collects one sample per run, sorts them and takes the element at index size/2. With 31 runs
    // that is index 15, the 16th smallest, which is the exact median of an odd count. With an even
    // count it is the upper of the two middle samples.
    QList<double> times;
    for (int i = 0; i < runs; ++i)
        times << fn();
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void settle()
{
    // Runs pending events, then the deferred deletions. The widgets freed after one timed run are
    // then gone before the next run starts its clock, so their cleanup does not land in the next
    // sample.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class BenchStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The environment and its demo data come before the fake UI. cleanupTestCase releases them
        // in the reverse order.
        m_env = std::make_unique<testing::TestEnv>();
        m_env->loadDemoData();
        m_ui = std::make_unique<testing::FakeUi>();
    }

    void loginShown()
    {
        QBENCHMARK {
            showLogin();
        }
    }

    void mainWindowShown()
    {
        QBENCHMARK {
            logIn();
        }
    }

    void medians()
    {
        const int runs = 31;
        // One untimed call of each path comes before the sampling, so the first samples do not pay
        // for cold caches that later runs skip.
        showLogin(); // warm caches alike for both
        logIn();
        const double login = medianMs([this] { return showLogin(); }, runs);
        const double main = medianMs([this] { return logIn(); }, runs);
        qInfo("median processor time of %d runs: start to login shown %.2f ms, 登录 to main window shown %.2f ms", runs, login,
              main);
    }

    void cleanupTestCase()
    {
        m_ui.reset();
        m_env.reset();
    }

private:
    double showLogin()
    {
        // The clock covers construction, load and show up to the window being exposed. The delete
        // and settle() come after the reading, so the teardown is left out of the sample.
        const double start = testing::threadCpuMs();
        auto* login = new app::frmLogin();
        // A true result from load() means the login was handed over without showing the window, so
        // there would be nothing to time.
        if (login->load(QString()))
            qFatal("the login was handed over");
        login->show();
        if (!QTest::qWaitForWindowExposed(login))
            qFatal("the login window was not shown");
        const double ms = testing::threadCpuMs() - start;
        delete login;
        settle();
        return ms;
    }

    double logIn()
    {
        auto* login = new app::frmLogin();
        login->load(QString());
        login->show();
        if (!QTest::qWaitForWindowExposed(login))
            qFatal("the login window was not shown");
        login->TxtUser->setText(QStringLiteral("1001"));
        login->txtPassword->setText(QStringLiteral("123"));
        // The clock starts only after the window is shown and the credentials are typed. Only the
        // click through to the main window being exposed counts, and the settle() before the
        // reading is counted too.
        const double start = testing::threadCpuMs();
        login->cmdOK_Click();
        app::MDIForm1* main = app::mainWindow();
        if (!main || !QTest::qWaitForWindowExposed(main))
            qFatal("the main window was not shown");
        settle();
        const double ms = testing::threadCpuMs() - start;
        delete main;
        delete login;
        settle();
        return ms;
    }

    std::unique_ptr<testing::TestEnv> m_env;
    std::unique_ptr<testing::FakeUi> m_ui;
};

QTEST_MAIN(BenchStartup)
#include "tst_bench_startup.moc"
