/*
 * Opens the window that lists the departments using one contract type, handing it a type key and a
 * caption. The tests check the grid, the tree's pictures and where the drop-down tree appears.
 * They also check that the type register opens this window for the type it shows.
 */
#include "contracts/contract_dialogs.h"
#include "contracts/contract_type_departments_window.h"
#include "contracts/contract_type_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "shell/hand_over.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace testing;
using contracts::frm合同类型使用部门;
using contracts::frm合同类型设置;
using TypeHandOver = shell::HandOver;
using W = frm合同类型使用部门;

namespace {

void rows(TestEnv& env)
{
    loadSmallOrganisation(env);
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 公用) VALUES ('T1', '销售合同', '收款合同', 0)");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 公用) VALUES ('T2', '采购合同', '付款合同', 0)");
    env.exec("INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('T1', '1')");
    env.exec("INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('T1', '2')");
    env.exec("INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('T2', '11')");
    // The document kinds' list is another table.
    env.exec("INSERT INTO 文件使用部门设置 (文件编号, 部门) VALUES ('T1', '1101')");
}

struct Fixture : WindowFixture<W> {
    explicit Fixture(const QString& type = "T1") : WindowFixture(rows)
    {
        // The caption is 销售合同 for every type, so Label1 shows the caption handed over rather than
        // the type's own name.
        w->handOver(TypeHandOver{W::windowName(), type, {}, "销售合同"});
    }
    // Where the tree's top-left corner is, in the window.
    QPoint treeAt() { return w->TreeView1->mapTo(w.get(), QPoint(0, 0)); }
    // bottom() is the label's last pixel row, so the tree is expected at the grid's left edge with
    // one pixel between it and the label.
    QPoint expectedTreeAt() { return {w->MSFlexGrid1->x(), w->Label1->geometry().bottom() + 1 + 1}; }
};

} // namespace

class TestContractTypeDepartments : public QObject {
    Q_OBJECT
private slots:
    void listsTheTypesOwnDepartments_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("T1") << "T1" << QStringList({"1 总部", "2 管理处"});
        QTest::newRow("T2") << "T2" << QStringList({"11 财务部"});
        // Only rows of 合同使用部门设置 count, and T3 has none, so nothing is listed.
        QTest::newRow("none") << "T3" << QStringList();
    }
    void listsTheTypesOwnDepartments()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, listed);
        Fixture f(type);
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1), listed);
        QCOMPARE(f.w->windowTitle(), QString("合同类型的使用部门"));
        QCOMPARE(f.w->Label4->text(), QString("合同类型"));
        QCOMPARE(f.w->Label1->text(), QString("销售合同"));
        QVERIFY(f.w->Label1->x() > f.w->Label4->x());
    }

    void rootsShowPictureOneOthersTwo()
    {
        Fixture f;
        // Node keys are $ followed by the department code.
        QCOMPARE(platform::KeyedTree::image(f.w->TreeView1->node("$1")), 1);
        QCOMPARE(platform::KeyedTree::image(f.w->TreeView1->node("$11")), 2);
    }

    void treeOpensUnderTheTypesNameAtEveryDropDown()
    {
        Fixture f;
        // The window is shown first so that isVisible reflects the drop-down.
        f.w->show();
        f.w->Command1_Click();
        f.w->Picture1->move(0, 200); // wherever it stood before
        f.w->Command5_Click();
        QVERIFY(f.w->Picture1->isVisible());
        // The tree is placed again at each drop-down, wherever Picture1 stood, and a second click
        // hides it.
        QCOMPARE(f.treeAt(), f.expectedTreeAt());
        f.w->Command5_Click();
        QVERIFY(!f.w->Picture1->isVisible());
        // Moved while hidden, it must still reopen at the same place.
        f.w->Picture1->move(40, 120);
        f.w->Command5_Click();
        QCOMPARE(f.treeAt(), f.expectedTreeAt());
    }

    void theRegisterOpensItForTheShownType()
    {
        WindowFixture<frm合同类型设置> f(rows);
        // The dialogs as the program registers them at start-up.
        const shell::DialogOverride scope;
        contracts::registerDialogs();
        QString seen;
        // The timer fires once the modal dialog's event loop runs. It records the dialog's name,
        // key and label, then closes it so Command11_Click returns.
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                auto* list = dynamic_cast<W*>(d);
                seen = d->objectName() + "|" + (list ? list->key() + "|" + list->Label1->text() : QString());
                d->close();
            }
        });
        f.w->Command11_Click(); // T2 shown, not common
        QCOMPARE(seen, QString("frm合同类型使用部门|T2|采购合同"));
    }
};

QTEST_MAIN(TestContractTypeDepartments)
#include "tst_contract_type_departments.moc"
