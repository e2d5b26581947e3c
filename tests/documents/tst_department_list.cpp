#include "documents/department_list_window.h"
#include "documents/document_type_window.h"
#include "platform/flex_grid.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"
#include "db/guarded_write.h"
#include "db/sql.h"

#include <QSqlRecord>
#include <QTest>

using namespace testing;
using documents::FrmXZ文件类型及名称设置;
using documents::frm文件类型的使用部门;
using shell::HandOver;

namespace {

using W = frm文件类型的使用部门;

void rows(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称) VALUES ('K1', '请示')");
    env.exec("INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('K1', '1')");
    env.exec("INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('K1', '2')");
    env.exec("INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('K2', '11')");
}

struct Fixture : WindowFixture<W> {
    Fixture() : WindowFixture(rows) { w->handOver(HandOver{W::windowName(), "K1", {}, "请示"}); }
    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT ID, 文件编号, 部门 FROM 文件使用部门设置 ORDER BY ID"))
            out << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()}.join('|');
        return out;
    }
    void pick(const QString& key)
    {
        w->Command5_Click();
        w->TreeView1->selectNode(w->TreeView1->node(key));
        w->Label3_Click(0);
    }
};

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

struct RegisterFixture : WindowFixture<FrmXZ文件类型及名称设置> {
    RegisterFixture() : WindowFixture(register_)
    {
        w->types->MSFlexGrid1->setCurrent(1, 2);
        w->types->MSFlexGrid1_Click();
    }
    void clickKind(const QString& code)
    {
        for (int r = 1; r < w->kinds->MSFlexGrid2->rows(); ++r)
            if (w->kinds->MSFlexGrid2->textMatrix(r, documents::DocumentKindsPanel::KindCode) == code) {
                w->kinds->MSFlexGrid2->setCurrent(r, documents::DocumentKindsPanel::KindName);
                w->kinds->MSFlexGrid2_Click();
            }
    }
    QStringList steps(const QString& kind)
    {
        QStringList out;
        for (const QSqlRecord& r :
             db::rows("SELECT 环节序号 FROM XZ文件默认流转路径设置 WHERE 文件编号 = ? ORDER BY ID", {kind}))
            out << r.value(0).toString();
        return out;
    }
    QStringList opened;
    const shell::DialogOverride capture{[this](const HandOver& h) { opened << h.window + ":" + h.mode; }};
};

} // namespace

class TestDepartmentList : public QObject {
    Q_OBJECT
private slots:
    void listsTheKindsDepartments()
    {
        Fixture f;
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|1 总部", "2|2 管理处"}));
        QVERIFY(!f.w->Command3->isEnabled());
        QCOMPARE(f.w->Label1->text(), QString("请示"));
    }

    void addTwiceGivesOneRowAndEmptyRowsAreDropped()
    {
        Fixture f;
        f.w->Command1_Click();
        f.w->Command1_Click();
        QCOMPARE(f.w->MSFlexGrid1->rows(), 4);
        f.w->Command2_Click();
        QCOMPARE(gridRows(f.w->MSFlexGrid1).size(), 2);
        QCOMPARE(f.stored().size(), 3);
    }

    void pickAndSave()
    {
        Fixture f;
        f.w->Command1_Click();
        f.pick("$11");
        QVERIFY(!f.w->Picture1->isVisible());
        // A stored row picked anew is updated by its ID.
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.pick("$1101");
        f.w->Command2_Click();
        QCOMPARE(f.stored(), QStringList({"1|K1|1101", "2|K1|2", "3|K2|11", "4|K1|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1101 核算组", "2 管理处", "11 财务部"}));
    }

    // The drop-down button comes to the row clicked, a stored row included;
    // the department picked there is saved into that row by its ID. A row
    // another user changed since it was listed is not written over.
    void clickedRowTakesThePick_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("boxes");
        const QString stale = db::StaleRecord::kMessage;
        QTest::newRow("first stored row") << 1 << QString() << QStringList({"1|K1|1101", "2|K1|2", "3|K2|11"})
                                          << QStringList({"1101 核算组", "2 管理处"}) << QStringList();
        QTest::newRow("second stored row") << 2 << QString() << QStringList({"1|K1|1", "2|K1|1101", "3|K2|11"})
                                           << QStringList({"1 总部", "1101 核算组"}) << QStringList();
        QTest::newRow("new row") << 3 << QString()
                                 << QStringList({"1|K1|1", "2|K1|2", "3|K2|11", "4|K1|1101"})
                                 << QStringList({"1 总部", "2 管理处", "1101 核算组"}) << QStringList();
        QTest::newRow("changed meanwhile") << 1 << "UPDATE 文件使用部门设置 SET 部门 = '11' WHERE ID = 1"
                                           << QStringList({"1|K1|11", "2|K1|2", "3|K2|11"})
                                           << QStringList({"11 财务部", "2 管理处"}) << QStringList({stale});
        QTest::newRow("deleted meanwhile") << 2 << "DELETE FROM 文件使用部门设置 WHERE ID = 2"
                                           << QStringList({"1|K1|1", "3|K2|11"}) << QStringList({"1 总部"})
                                           << QStringList({stale});
    }
    void clickedRowTakesThePick()
    {
        QFETCH(int, row);
        QFETCH(QString, other);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, boxes);
        Fixture f;
        f.w->show();
        if (row > 2) {
            f.w->Command1->click();
            clickCell(f.w->MSFlexGrid1, 1, W::ColDepartment); // elsewhere first
        }
        clickCell(f.w->MSFlexGrid1, row, W::ColDepartment);
        QVERIFY(editorShown(f.w->MSFlexGrid1, "Command5"));
        QCOMPARE(f.w->MSFlexGrid1->row(), row);
        QVERIFY(pressEditorButton(f.w->MSFlexGrid1, "Command5"));
        QVERIFY(f.w->TreeView1->isVisible());
        f.w->TreeView1->selectNode(f.w->TreeView1->node("$1101"));
        QTest::mouseClick(f.w->Label3[0], Qt::LeftButton);
        QVERIFY(!f.w->TreeView1->isVisible());
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(row, W::ColDepartment), QString("1101 核算组"));
        if (!other.isEmpty())
            OtherUser(f.env.databaseFile()).exec(other);
        f.w->Command2->click();
        QCOMPARE(f.ui.texts(), boxes);
        QCOMPARE(f.stored(), stored);
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), listed);
    }

    // A department added for a kind another user deleted meanwhile is not
    // stored: the kind is looked for in the insert's own transaction.
    void addForAKindDeletedMeanwhileIsRefused_data()
    {
        QTest::addColumn<bool>("atTheWrite");
        QTest::newRow("before the save") << false;
        QTest::newRow("as the save starts") << true;
    }
    void addForAKindDeletedMeanwhileIsRefused()
    {
        QFETCH(bool, atTheWrite);
        Fixture f;
        f.w->Command1_Click();
        f.pick("$11");
        OtherUser other(f.env.databaseFile());
        const QString remove = "DELETE FROM XZ文件名称 WHERE 文件编号 = 'K1'";
        if (atTheWrite)
            other.execWhenProgramStarts("BEGIN IMMEDIATE", remove);
        else
            other.exec(remove);
        f.w->Command2_Click();
        QVERIFY(!atTheWrite || other.interposed());
        QCOMPARE(f.ui.texts(), QStringList({db::StaleRecord::kMessage}));
        QCOMPARE(f.stored(), QStringList({"1|K1|1", "2|K1|2", "3|K2|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1 总部", "2 管理处"}));
    }

    void confirmWithoutSelectionKeepsTreeOpen()
    {
        Fixture f;
        f.w->show();
        f.w->Command1_Click();
        f.w->Command5_Click();
        QVERIFY(f.w->Picture1->isVisible());
        f.w->TreeView1->clearSelection();
        f.w->Label3_Click(0);
        QVERIFY(f.w->Picture1->isVisible());
        f.w->Label3_Click(1);
        QVERIFY(!f.w->Picture1->isVisible());
    }

    void deletes()
    {
        Fixture f;
        f.w->Command1_Click();
        f.pick("$11");
        f.w->MSFlexGrid1->setCurrent(3, 1);
        f.w->MSFlexGrid1_Click();
        QVERIFY(f.w->Command3->isEnabled());
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.lastText(), QString("确认要删除 11 财务部 这个使用部门？"));
        QCOMPARE(f.stored().size(), 3); // never stored: the grid only
        QVERIFY(!f.w->Command3->isEnabled());
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.stored(), QStringList({"2|K1|2", "3|K2|11"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1), QStringList({"1|2 管理处"}));
    }

    // A row another user changed or removed since it was listed is not
    // deleted; the list is read again, and a changed row is offered again as
    // it now stands.
    void deleteOfAChangedRowDeletesNothing_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("offered");
        QTest::newRow("changed") << "UPDATE 文件使用部门设置 SET 部门 = '11' WHERE ID = 1"
                                 << QStringList({"1|K1|11", "2|K1|2", "3|K2|11"})
                                 << QStringList({"1|11 财务部", "2|2 管理处"}) << true;
        QTest::newRow("removed") << "DELETE FROM 文件使用部门设置 WHERE ID = 1" << QStringList({"2|K1|2", "3|K2|11"})
                                 << QStringList({"1|2 管理处"}) << false;
    }
    void deleteOfAChangedRowDeletesNothing()
    {
        QFETCH(QString, other);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, listed);
        QFETCH(bool, offered);
        Fixture f;
        OtherUser(f.env.databaseFile()).exec(other);
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList({"确认要删除 1 总部 这个使用部门？", "该记录已被其他用户修改或删除，请刷新后重试。"}));
        QCOMPARE(f.stored(), stored);
        QCOMPARE(gridRows(f.w->MSFlexGrid1), listed);
        QCOMPARE(f.w->Command3->isEnabled(), offered);
    }

    void modeSwitch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("no steps") << "K3" << 1 << true << "" << QStringList{} << "多级" << QStringList{};
        QTest::newRow("1,1,2 to single, yes")
            << "K1" << 1 << true << "已经设置了多级流转的流转环节，是否要改成单级流转？" << QStringList{"0", "0", "0"}
            << "单级" << QStringList{};
        QTest::newRow("1,1,2 to single, no")
            << "K1" << 1 << false << "已经设置了多级流转的流转环节，是否要改成单级流转？" << QStringList{"1", "1", "2"}
            << "多级" << QStringList{};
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
        f.ui.clear();
        f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        (option == 0 ? f.w->kinds->Option1_0_ : f.w->kinds->Option1_1_)->click();
        QCOMPARE(f.ui.lastText(), question);
        QCOMPARE(f.steps(kind), steps);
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
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.clickKind(kind);
        QRadioButton* selected = option == 0 ? f.w->kinds->Option1_0_ : f.w->kinds->Option1_1_;
        QVERIFY(selected->isChecked());
        f.ui.clear();
        f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        if (how == "mouse")
            QTest::mouseClick(selected, Qt::LeftButton, {}, QPoint(6, selected->height() / 2));
        else if (how == "space")
            QTest::keyClick(selected, Qt::Key_Space);
        else
            selected->click();
        QCOMPARE(f.ui.texts(), QStringList{});
        QVERIFY(selected->isChecked());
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
        QCOMPARE(f.ui.texts().size(), 1); // the question
        f.w->kinds->Text4->setText("改名");
        f.w->kinds->Command5->click();
        QCOMPARE(f.ui.texts().size(), 1);
        QCOMPARE(f.value("SELECT 文件名称 || 流程类型 FROM XZ文件名称 WHERE 文件编号 = ?", {kind}).toString(),
                 "改名" + mode);
        QCOMPARE(f.w->kinds->MSFlexGrid2->textMatrix(f.w->kinds->MSFlexGrid2->row(), documents::DocumentKindsPanel::KindRoute), mode);
    }

    void modeSwitchIdleWhileANewKindIsTyped()
    {
        RegisterFixture f;
        f.w->kinds->Command6_Click();
        f.w->kinds->Text3->setText("K1");
        f.ui.clear();
        f.w->kinds->Option1_1_->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.steps("K1"), QStringList({"1", "1", "2"}));
    }
};

QTEST_MAIN(TestDepartmentList)
#include "tst_department_list.moc"
