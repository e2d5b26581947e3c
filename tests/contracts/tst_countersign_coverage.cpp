/*
 * Tests the coverage window for one countersign path: which departments it lists, adding and
 * deleting a department, and being opened from the path list. Each test seeds the database through
 * rows(). The Fixture then hands the window path A1 and its caption. stored() reads the whole
 * coverage table back in ID order and reduces each date to present ("d") or absent ("-"), so a
 * test can check row order without fixing exact dates.
 */
#include "contracts/contract_dialogs.h"
#include "contracts/countersign_coverage_window.h"
#include "contracts/countersign_path_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

using namespace testing;
using contracts::frm合同会签路径覆盖范围设置;
using W = frm合同会签路径覆盖范围设置;

namespace {

// A1 covers 1 and 2 and, ended, 11; A2 covers 11.
void rows(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '销售合同')");
    env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
             "VALUES ('A1', '甲路径', 'HT', 0, 0, 1)");
    env.exec("INSERT INTO 合同会签路径覆盖范围 (合同会签路径编号, 部门编号) VALUES ('A1', '1')");
    env.exec("INSERT INTO 合同会签路径覆盖范围 (合同会签路径编号, 部门编号) VALUES ('A1', '2')");
    // This dated A1 row must stay out of the listing that listsThePathsLiveRows checks, while the
    // undated rows for 1 and 2 show.
    env.exec("INSERT INTO 合同会签路径覆盖范围 (合同会签路径编号, 部门编号, 开始日期, 终止日期) "
             "VALUES ('A1', '11', '2020-01-01', '2024-01-01')");
    // A2 has no row in 合同会签路径设置; its coverage row for 11 is never listed for A1 and is never
    // touched by A1's add or delete.
    env.exec("INSERT INTO 合同会签路径覆盖范围 (合同会签路径编号, 部门编号) VALUES ('A2', '11')");
}

struct Fixture : WindowFixture<W> {
    Fixture() : WindowFixture(rows)
    {
        // The hand-over carries the window name, the key A1, an empty third field and the caption
        // that Label1 shows once it is opened.
        w->handOver(shell::HandOver{W::windowName(), "A1", {}, "编辑“A1 甲路径”的部门"});
    }
    // path|department|start|end
    QStringList stored()
    {
        QStringList out;
        // ORDER BY ID puts rows in insertion order, so a department added by the window shows up
        // last.
        for (const QSqlRecord& r : db::rows("SELECT 合同会签路径编号, 部门编号, 开始日期, 终止日期 FROM 合同会签路径覆盖范围 ORDER BY ID"))
            out << r.value(0).toString() + "|" + r.value(1).toString() + "|" +
                       (r.isNull(2) ? "-" : "d") + "|" + (r.isNull(3) ? "-" : "d");
        return out;
    }
};

} // namespace

class TestCountersignCoverage : public QObject {
    Q_OBJECT
private slots:
    void listsThePathsLiveRows()
    {
        Fixture f;
        // Only A1's two undated departments are listed: the dated row for 11 and A2's row are not.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1 总部", "2 管理处"}));
        QCOMPARE(f.w->windowTitle(), QString("合同会签路径覆盖范围设置"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(0, W::ColDepartment).trimmed(), QString("合同所属部门"));
        QCOMPARE(f.w->Label1->text(), QString("编辑“A1 甲路径”的部门"));
    }

    void addsWithoutDatesAndDeletesTheRow()
    {
        Fixture f;
        // The ended department may be added again, as a new row.
        f.w->Command1_Click();
        // Together with the next three calls, this picks department 11 by its tree key "$11", and
        // Command2 then writes it.
        f.w->Command5_Click();
        f.w->TreeView1->selectNode(f.w->TreeView1->node("$11"));
        f.w->Label3_Click(0);
        f.w->Command2_Click();
        // The new row is appended with both dates null, and the older dated row for 11 is kept
        // beside it.
        QCOMPARE(f.stored(), QStringList({"A1|1|-|-", "A1|2|-|-", "A1|11|d|d", "A2|11|-|-", "A1|11|-|-"}));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), QStringList({"1 总部", "2 管理处", "11 财务部"}));

        // Making grid row 1 current chooses department 1 as the row Command3 deletes; the queued
        // Yes answers its confirmation.
        f.w->MSFlexGrid1->setCurrent(1, 1);
        f.w->MSFlexGrid1_Click();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.ui.lastText(), QString("确认要删除 1 总部 这个使用部门？"));
        QCOMPARE(f.stored(), QStringList({"A1|2|-|-", "A1|11|d|d", "A2|11|-|-", "A1|11|-|-"}));
    }

    void thePathListOpensItForThePath()
    {
        // This fixture opens the path list instead, and the same seed gives it path A1 under type
        // HT.
        WindowFixture<contracts::frm合同审批会签路径> f(rows);
        // The dialogs as the program registers them at start-up.
        const shell::DialogOverride scope;
        // With the real dialogs registered, the coverage cell opens the coverage window itself by
        // its name.
        contracts::registerDialogs();
        f.w->openFor("HT", "合同类型“销售合同”的审批（会签）路径");
        QString seen;
        // The window opens modal, so this runs inside its event loop: it records the name, key and
        // caption, then closes the dialog so the click can return.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                auto* list = dynamic_cast<W*>(d);
                seen = d->objectName() + "|" + (list ? list->key() + "|" + list->Label1->text() : QString());
                d->close();
            }
        });
        f.w->MSFlexGrid1->setCurrent(1, contracts::frm合同审批会签路径::ColCoverage);
        f.w->MSFlexGrid1_Click();
        QCOMPARE(seen, QString("frm合同会签路径覆盖范围设置|A1|编辑“A1 甲路径”的部门"));
    }
};

QTEST_MAIN(TestCountersignCoverage)
#include "tst_countersign_coverage.moc"
