// The document kind register's routing-mode switch. The kinds' using
// departments are tested with the rest of their family in
// tests/app/tst_department_list_family.cpp.
#include "documents/document_type_window.h"
#include "platform/flex_grid.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"
#include "db/sql.h"

#include <QSqlRecord>
#include <QTest>

using namespace testing;
using documents::FrmXZ文件类型及名称设置;
using shell::HandOver;

namespace {

// A kind register with a kind of each mode and its steps.
void register_(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('01', '公文')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('K1', '请示', '01', '多级')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('K2', '公告', '01', '单级')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('K3', '空', '01', '多级')");
    // Steps numbered for both modes: either choice would ask.
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('K4', '混合', '01', '多级')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('K5', '混合单级', '01', '单级')");
    for (int step : {1, 1, 2})
        env.exec("INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号) VALUES ('K1', '1', 'P1', ?)", {step});
    for (int i = 0; i < 3; ++i)
        env.exec("INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号) VALUES ('K2', '1', 'P1', 0)");
    for (const char* kind : {"K4", "K5"})
        for (int step : {0, 2})
            env.exec("INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号) VALUES (?, '1', 'P1', ?)",
                     {QString(kind), step});
}

// Fixture built on the register above. Its constructor selects row 1, column 2 of the type grid
// and then calls the grid's click handler itself, so that the kind grid is filled before any test
// picks a kind.
struct RegisterFixture : WindowFixture<FrmXZ文件类型及名称设置> {
    RegisterFixture() : WindowFixture(register_)
    {
        w->types->MSFlexGrid1->setCurrent(1, 2);
        w->types->MSFlexGrid1_Click();
    }
    void clickKind(const QString& code)
    {
        // Row 0 is skipped, as on the type grid. Every row whose KindCode matches is selected and
        // clicked, with no early exit, so an absent code clicks nothing and with duplicate codes
        // the last match stays current.
        for (int r = 1; r < w->kinds->MSFlexGrid2->rows(); ++r)
            if (w->kinds->MSFlexGrid2->textMatrix(r, documents::DocumentKindsPanel::KindCode) == code) {
                w->kinds->MSFlexGrid2->setCurrent(r, documents::DocumentKindsPanel::KindName);
                w->kinds->MSFlexGrid2_Click();
            }
    }
    // Returns the kind's step numbers as text, in ID order, so {"1", "1", "2"} for K1 follows the
    // order in which register_ inserted them.
    QStringList steps(const QString& kind)
    {
        QStringList out;
        for (const QSqlRecord& r :
             db::rows("SELECT 环节序号 FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? ORDER BY ID", {kind}))
            out << r.value(0).toString();
        return out;
    }
    // Each hand-over caught by capture is appended here as "window:mode". It is declared before
    // capture so the list already exists when the override can first call the lambda.
    QStringList opened;
    // Holds the override for the fixture's whole life. Each HandOver it receives goes into opened
    // instead of opening a window.
    const shell::DialogOverride capture{[this](const HandOver& h) { opened << h.window + ":" + h.mode; }};
};

} // namespace

class TestDepartmentList : public QObject {
    Q_OBJECT
private slots:
    // option 0 clicks Option1_0_ (multi-level) and 1 clicks Option1_1_ (single-level). yes is the
    // queued answer, and question is the expected last message, empty when none is asked. steps
    // and mode are the expected state afterwards.
    void modeSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("opened");
        // K3 has no steps, so switching it to single-level asks nothing and leaves the stored mode
        // alone. The mode checks are skipped because question is empty.
        QTest::newRow("no steps") << "K3" << 1 << true << "" << QStringList{} << "多级" << QStringList{};
        // With Yes, K1's steps 1, 1, 2 all become 0, including the duplicate 1.
        QTest::newRow("1,1,2 to single, yes")
            << "K1" << 1 << true << "已经设置了多级流转的流转环节，是否要改成单级流转？" << QStringList{"0", "0", "0"}
            << "单级" << QStringList{};
        QTest::newRow("1,1,2 to single, no")
            << "K1" << 1 << false << "已经设置了多级流转的流转环节，是否要改成单级流转？" << QStringList{"1", "1", "2"}
            << "多级" << QStringList{};
        // With Yes, K2's three 0 steps are renumbered 1, 2, 3 in ID order, and the default-route
        // window is handed over in mode 0.
        QTest::newRow("zeros to multi, yes")
            << "K2" << 0 << true << "已经设置了单级流转的流转环节，是否要改成多级流转？" << QStringList{"1", "2", "3"}
            << "多级" << QStringList{"frmXZ文件默认流转路径设置:0"};
        QTest::newRow("zeros to multi, no")
            << "K2" << 0 << false << "已经设置了单级流转的流转环节，是否要改成多级流转？" << QStringList{"0", "0", "0"}
            << "单级" << QStringList{};
    }
    void modeSwitch()
    {
        QFETCH(QString, kind);
        QFETCH(int, option);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QStringList, steps);
        QFETCH(QString, mode);
        QFETCH(QStringList, opened);
        RegisterFixture f;
        f.clickKind(kind);
        // Drops the messages from building the fixture and clicking the kind, so that lastText can
        // only be the switch's question.
        f.ui.clear();
        // The answer is queued before the click because the question is asked during the click
        // itself.
        f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        (option == 0 ? f.w->kinds->Option1_0_ : f.w->kinds->Option1_1_)->click();
        QCOMPARE(f.ui.lastText(), question);
        QCOMPARE(f.steps(kind), steps);
        // The stored mode, the grid's route column for the current row, and the radio button must
        // all agree. A checked Option1_0_ means 多级.
        if (!question.isEmpty()) {
            QCOMPARE(f.value("SELECT 流程类型 FROM XZ文件名称 WHERE 文件编号 = ?", {kind}).toString(), mode);
            QCOMPARE(f.w->kinds->MSFlexGrid2->textMatrix(f.w->kinds->MSFlexGrid2->row(), documents::DocumentKindsPanel::KindRoute), mode);
            QCOMPARE(f.w->kinds->Option1_0_->isChecked(), mode == "多级");
        }
        QCOMPARE(f.opened, opened);
    }

    // A click on the option already selected chooses nothing: no question,
    // no conversion, and the next 确定 stores the mode shown.
    void clickOnSelectedModeChangesNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("how"); // click(), a mouse click or the space bar
        QTest::addColumn<QString>("mode");
        QTest::newRow("多级, No") << "K4" << 0 << false << "click" << "多级";
        QTest::newRow("多级, Yes") << "K4" << 0 << true << "click" << "多级";
        QTest::newRow("单级, No") << "K5" << 1 << false << "click" << "单级";
        QTest::newRow("单级, Yes") << "K5" << 1 << true << "click" << "单级";
        QTest::newRow("多级, mouse") << "K4" << 0 << false << "mouse" << "多级";
        QTest::newRow("单级, space bar") << "K5" << 1 << false << "space" << "单级";
    }
    void clickOnSelectedModeChangesNothing()
    {
        QFETCH(QString, kind);
        QFETCH(int, option);
        QFETCH(bool, yes);
        QFETCH(QString, how);
        QFETCH(QString, mode);
        RegisterFixture f;
        // Mouse and key events need the window shown and exposed. click() alone would not.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.clickKind(kind);
        QRadioButton* selected = option == 0 ? f.w->kinds->Option1_0_ : f.w->kinds->Option1_1_;
        // The kind's stored mode has already checked this option, so the click lands on the
        // selected one.
        QVERIFY(selected->isChecked());
        f.ui.clear();
        f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        if (how == "mouse")
            QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(6, selected->height() / 2));
        else if (how == "space")
            QTest::keyClick(selected, Qt::Key_Space);
        else
            selected->click();
        // An empty list shows that no question was asked, so the queued answer stays unused.
        QCOMPARE(f.ui.texts(), QStringList{});
        QVERIFY(selected->isChecked());
        // K4 and K5 both keep their steps 0, 2 whatever answer was queued.
        QCOMPARE(f.steps(kind), QStringList({"0", "2"}));
        f.w->kinds->Command5->click();
        QCOMPARE(f.value("SELECT 流程类型 FROM XZ文件名称 WHERE 文件编号 = ?", {kind}).toString(), mode);
        QCOMPARE(f.opened, QStringList{});
    }

    // A conversion stores the mode: the kind as read has it, so the next 确定
    // writes the kind instead of finding it changed by another user.
    void saveAfterAConversionWritesTheKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("mode");
        QTest::newRow("to single") << "K1" << 1 << "单级";
        QTest::newRow("to multi") << "K2" << 0 << "多级";
    }
    void saveAfterAConversionWritesTheKind()
    {
        QFETCH(QString, kind);
        QFETCH(int, option);
        QFETCH(QString, mode);
        RegisterFixture f;
        f.clickKind(kind);
        f.ui.clear();
        f.ui.answers.enqueue(platform::Answer::Yes);
        (option == 0 ? f.w->kinds->Option1_0_ : f.w->kinds->Option1_1_)->click();
        // The only message so far is the conversion question.
        QCOMPARE(f.ui.texts().size(), 1); // the question
        // A new name gives 确定 something to write besides the mode.
        f.w->kinds->Text4->setText("改名");
        f.w->kinds->Command5->click();
        // Still one message, so the save raised no warning, such as the changed-by-another-user
        // one.
        QCOMPARE(f.ui.texts().size(), 1);
        // Checks name and mode in one value, e.g. "改名" and "单级" give "改名单级".
        QCOMPARE(f.value("SELECT 文件名称 || 流程类型 FROM XZ文件名称 WHERE 文件编号 = ?", {kind}).toString(),
                 "改名" + mode);
        QCOMPARE(f.w->kinds->MSFlexGrid2->textMatrix(f.w->kinds->MSFlexGrid2->row(), documents::DocumentKindsPanel::KindRoute), mode);
    }

    void modeSwitchIdleWhileANewKindIsTyped()
    {
        RegisterFixture f;
        // Starts a new kind and types the existing code K1. Picking single-level must then neither
        // ask anything nor convert K1's stored steps.
        f.w->kinds->Command6_Click();
        f.w->kinds->Text3->setText("K1");
        f.ui.clear();
        f.w->kinds->Option1_1_->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.steps("K1"), QStringList({"1", "1", "2"}));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included below, and QTEST_MAIN supplies main.
QTEST_MAIN(TestDepartmentList)
#include "tst_department_list.moc"
