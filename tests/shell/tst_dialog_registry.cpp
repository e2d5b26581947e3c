/*
 * Checks the shell's dialog registry end to end: openers registered under a window name,
 * openDialog handing a HandOver to the opener for that name, and the Opened result. That result is
 * Unknown for a name no one registered, Written when the database kept a change while the dialog
 * was open, and Unchanged otherwise. Most tests hold an unnamed DialogOverride as a scope and
 * expect every registration made under it to be gone once it ends, even when a failing check
 * leaves the scope midway. A named DialogOverride stands in for one name's opener only while it
 * lives. Dialog types registered by type are expected to be made anew for each opening, handed
 * over before being shown modally, and placed by the hand-over's corner.
 */
#include "contracts/contract_dialogs.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "documents/document_dialogs.h"
#include "shell/hand_over.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

using namespace testing;
using shell::HandOver;
using shell::Opened;

namespace {

// The hand-over most tests open: window frmA plus three more values, compared as a whole with what
// an opener received.
const HandOver kToA{QStringLiteral("frmA"), QStringLiteral("K1"), QStringLiteral("M"), QStringLiteral("甲")};

// A dialog by the contract: what it was handed, and whether it was shown
// modally once it had been.
class ProbeDialog : public QDialog, public shell::HandOverDialog {
public:
    static QString windowName() { return QStringLiteral("frmProbe"); }
    // Records the hand-over and whether the dialog was already visible at that moment; the test
    // expects false, so the hand-over must come before the modal showing.
    void handOver(const HandOver& h) override
    {
        handed = h;
        shownBeforeHandOver = isVisible();
    }
    // Static because the test reads them after openDialog returns, by which time the dialog made
    // for that opening is expected to be destroyed.
    static inline HandOver handed;
    static inline bool shownBeforeHandOver = false;
};

// A dialog that centres itself at its first showing, as a load does.
class SelfCentringDialog : public QDialog, public shell::HandOverDialog {
public:
    // A fixed size gives the frame a known extent for the corner check.
    SelfCentringDialog() { resize(200, 120); }
    static QString windowName() { return QStringLiteral("frmSelfCentring"); }
    void handOver(const HandOver&) override {}

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Deferred by a zero timer, the move to (0, 0) lands after the show has finished; the
        // corner test expects the hand-over's placement to win anyway, so that placement has to
        // hold over this late move.
        QTimer::singleShot(0, this, [this] { move(0, 0); });
    }
};

// Registers an opener for frmA that records what it was handed, then runs a
// check that fails (expected) while an override is in place.
void checkFailsUnderAnOverride(QStringList& log)
{
    // Built from a function alone, the override takes the place of every opener, so opening frmA
    // logs override:frmA even though frmA has its own registered opener.
    const shell::DialogOverride everything([&](const HandOver& h) { log << "override:" + h.window; });
    shell::openDialog(kToA);
    // Abort makes the expected failure return from this helper at once: "not reached" is never
    // logged, and the override's destructor runs on that early return while the caller goes on.
    QEXPECT_FAIL("", "a check that fails midway", Abort);
    QVERIFY(false);
    log << "not reached";
}

} // namespace

class TestDialogRegistry : public QObject {
    Q_OBJECT
private slots:
    void opensByName()
    {
        DataFixture f(noData);
        // The unnamed override bounds this test's registrations, so frmA and frmB are gone for the
        // next test.
        const shell::DialogOverride scope;
        QList<HandOver> a, b;
        shell::registerDialog("frmA", [&](const HandOver& h) { a << h; });
        shell::registerDialog("frmB", [&](const HandOver& h) { b << h; });
        QVERIFY(shell::isRegistered("frmA"));
        // Unchanged because the opener only records the hand-over, so the empty database took no
        // write.
        QCOMPARE(shell::openDialog(kToA), Opened::Unchanged);
        QCOMPARE(a, QList<HandOver>{kToA});
        QVERIFY(b.isEmpty());
    }

    void unknownNameShowsNothing()
    {
        DataFixture f(noData);
        const shell::DialogOverride scope;
        QList<HandOver> a;
        shell::registerDialog("frmA", [&](const HandOver& h) { a << h; });
        QVERIFY(!shell::isRegistered("frmZ"));
        QCOMPARE(shell::openDialog(HandOver{"frmZ", "K1", {}, {}}), Opened::Unknown);
        QVERIFY(a.isEmpty());
    }

    void registeredDialogIsHandedOverThenShownModally()
    {
        DataFixture f(noData);
        const shell::DialogOverride scope;
        shell::registerDialog<ProbeDialog>();
        QPointer<QDialog> seen;
        bool modal = false;
        // A zero timer set before openDialog fires inside the dialog's own event loop, before
        // openDialog returns; it notes the active modal widget and rejects it so that the opening
        // ends.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            modal = seen && seen->isModal();
            if (seen)
                seen->reject();
        });
        const HandOver h{ProbeDialog::windowName(), "K9", "1", "乙"};
        QCOMPARE(shell::openDialog(h), Opened::Unchanged);
        QCOMPARE(ProbeDialog::handed, h);
        QVERIFY(!ProbeDialog::shownBeforeHandOver);
        QVERIFY(modal);
        // A new dialog per opening, gone once it closed.
        QTRY_VERIFY(seen.isNull());
    }

    // Whether the dialog wrote is what the database kept while it was open.
    void writtenOrNot_data()
    {
        QTest::addColumn<std::function<void()>>("dialog");
        QTest::addColumn<Opened>("opened");
        QTest::newRow("cancelled") << std::function<void()>([] {}) << Opened::Unchanged;
        // A query that only reads counts as no write.
        QTest::newRow("read only") << std::function<void()>([] { db::scalar("SELECT COUNT(*) FROM 岗位类别"); })
                                   << Opened::Unchanged;
        QTest::newRow("inserted") << std::function<void()>([] {
            db::execute("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('P9', '新')");
        }) << Opened::Written;
        QTest::newRow("inserted through the identity insert") << std::function<void()>([] {
            db::insert("岗位类别", {"岗位类别编号", "岗位类别名称"}, {"P9", "新"});
        }) << Opened::Written;
        QTest::newRow("updated a row") << std::function<void()>([] {
            db::execute("UPDATE 岗位类别 SET 岗位类别名称 = '改' WHERE 岗位类别编号 = 'P1'");
        }) << Opened::Written;
        // The statement runs but changes no row, and the expected result is still Unchanged.
        QTest::newRow("an update that matched no row") << std::function<void()>([] {
            db::execute("UPDATE 岗位类别 SET 岗位类别名称 = '改' WHERE 岗位类别编号 = 'none'");
        }) << Opened::Unchanged;
        // StaleRecord undoes the guarded transaction, and the insert of P8 is undone with it.
        QTest::newRow("a guarded write refused as stale") << std::function<void()>([] {
            try {
                db::guardedTransaction([] {
                    db::execute("INSERT INTO 岗位类别 (岗位类别编号) VALUES ('P8')");
                    throw db::StaleRecord();
                });
            } catch (const db::StaleRecord&) {
            }
        }) << Opened::Unchanged;
        // The exception rolls the delete back, so P1 is still there.
        QTest::newRow("a transaction rolled back") << std::function<void()>([] {
            try {
                db::inTransaction([] {
                    db::execute("DELETE FROM 岗位类别");
                    throw std::runtime_error("failed");
                });
            } catch (const std::runtime_error&) {
            }
        }) << Opened::Unchanged;
        QTest::newRow("a transaction committed") << std::function<void()>([] {
            db::inTransaction([] { db::execute("DELETE FROM 岗位类别"); });
        }) << Opened::Written;
    }

    void writtenOrNot()
    {
        QFETCH(std::function<void()>, dialog);
        QFETCH(Opened, opened);
        // P1 gives the update and the delete a row to change.
        DataFixture f([](TestEnv& env) {
            env.exec("INSERT INTO 岗位类别 (岗位类别编号, 岗位类别名称) VALUES ('P1', '一')");
        });
        const shell::DialogOverride override_("frmA", [&](const HandOver&) { dialog(); });
        QCOMPARE(shell::openDialog(kToA), opened);
        // What another opening comes to does not depend on the one before.
        const shell::DialogOverride idle("frmA", [](const HandOver&) {});
        QCOMPARE(shell::openDialog(kToA), Opened::Unchanged);
    }

    void overrideRestoredAfterAFailingCheck()
    {
        DataFixture f(noData);
        const shell::DialogOverride scope;
        QStringList log;
        shell::registerDialog("frmA", [&](const HandOver& h) { log << "registered:" + h.window; });
        // The helper's expected failure returns from it midway, and this test goes on with that
        // helper's override already destroyed.
        checkFailsUnderAnOverride(log);
        // Only the override ran; the registered opener was never reached.
        QCOMPARE(log, QStringList{"override:frmA"});
        // The check left its scope midway: the registry is as it was before.
        log.clear();
        // frmA is back at its registered opener; frmB was never registered in this scope, hence
        // Unknown.
        QCOMPARE(shell::openDialog(kToA), Opened::Unchanged);
        QCOMPARE(shell::openDialog(HandOver{"frmB", {}, {}, {}}), Opened::Unknown);
        QCOMPARE(log, QStringList{"registered:frmA"});
    }

    // Every name a window hands over to is registered by its subsystem's
    // one registration call.
    void subsystemsRegisterTheNamesCallersUse_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* name : {"frmXZ文件默认流转路径设置", "frm文件类型的使用部门", "frmXZ文件模板设置", "frm用印设置",
                                 "frm合同类型使用部门", "frm合同审批会签路径", "frm合同会签路径覆盖范围设置",
                                 "frm合同会签路径详细设置"})
            QTest::newRow(name) << QString::fromUtf8(name);
    }
    void subsystemsRegisterTheNamesCallersUse()
    {
        QFETCH(QString, window);
        const shell::DialogOverride scope;
        // A fresh scope starts with none of the names, because the previous row's registrations
        // ended with its scope.
        QVERIFY(!shell::isRegistered(window));
        documents::registerDialogs();
        contracts::registerDialogs();
        QVERIFY(shell::isRegistered(window));
    }

    // A hand-over may place the dialog by its bottom-right corner; that
    // stands over the dialog's own centring at its first showing.
    void placedByItsBottomRightCorner()
    {
        DataFixture f(noData);
        const shell::DialogOverride scope;
        shell::registerDialog<SelfCentringDialog>();
        const QPoint corner(500, 400);
        QRect frame;
        // Fired after 50 ms rather than at zero, so the dialog's own zero-delay move has already
        // run when its frame is read.
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                frame = d->frameGeometry();
                d->reject();
            }
        });
        HandOver h{SelfCentringDialog::windowName(), {}, {}, {}};
        h.bottomRight = corner;
        QCOMPARE(shell::openDialog(h), Opened::Unchanged);
        // frameGeometry's bottomRight is the last pixel inside the frame, hence the added (1, 1):
        // a frame spanning x 300 to 499 and y 280 to 399 has bottomRight (499, 399), which becomes
        // (500, 400).
        QCOMPARE(frame.bottomRight() + QPoint(1, 1), corner);
    }

    void overrideOfOneName()
    {
        DataFixture f(noData);
        const shell::DialogOverride scope;
        QStringList log;
        shell::registerDialog("frmA", [&](const HandOver&) { log << "A"; });
        shell::registerDialog("frmB", [&](const HandOver&) { log << "B"; });
        {
            // Only frmB is stood in for, and only within this block; frmA still reaches its
            // registered opener.
            const shell::DialogOverride b("frmB", [&](const HandOver&) { log << "B'"; });
            shell::openDialog(HandOver{"frmA", {}, {}, {}});
            shell::openDialog(HandOver{"frmB", {}, {}, {}});
        }
        shell::openDialog(HandOver{"frmB", {}, {}, {}});
        QCOMPARE(log, (QStringList{"A", "B'", "B"}));
    }
};

QTEST_MAIN(TestDialogRegistry)
#include "tst_dialog_registry.moc"
