// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "approval/bonus_window.h"
#include "approval/reimbursement_window.h"
#include "charges/bill_type_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/window_fixture.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <memory>

using namespace testing;

namespace {

// One editor window of the table.
struct EditorCase {
    QString name;
    Seed seed = demoData;
    std::function<std::shared_ptr<QWidget>()> open; // created and loaded
    std::function<platform::FlexGrid*(QWidget*)> grid;
    // What the user does first, once the window is open (the route or flow
    // whose steps the grid shows is clicked); none by default.
    std::function<void(QWidget*)> prepare;
    int row = 1; // the data row clicked; the arrow key moves below it
    int col = 1;
    std::function<void(QWidget*)> save;
    std::function<void(QWidget*)> remove;
    // 新增 with the boxes filled for a new record; empty: the window adds no record here.
    std::function<void(QWidget*)> add;
    // The stored rows compared, one query per table (every column by default).
    QStringList snapshot;
    // The same around a delete that legitimately changes other rows too (the
    // later steps renumbered); empty: snapshot.
    QStringList removeSnapshot;
    QString question; // the delete question for the clicked row
    QString removed;  // a text of the clicked record's stored row
};

template <class W>
std::function<std::shared_ptr<QWidget>()> opener()
{
    return [] {
        auto w = std::make_shared<W>();
        w->load();
        return std::static_pointer_cast<QWidget>(w);
    };
}

template <class W>
W* as(QWidget* w)
{
    return dynamic_cast<W*>(w);
}

QList<EditorCase> cases()
{
    QList<EditorCase> out;
    {
        using W = charges::frm票据类型设置;
        EditorCase c;
        c.name = QStringLiteral("票据类型设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1->setText(QStringLiteral("09"));
            as<W>(w)->Text2->setText(QStringLiteral("新票据"));
            as<W>(w)->Text4->setText(QStringLiteral("10"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [票据类型]")};
        c.question = QStringLiteral("是否确认要删除01?");
        c.removed = QStringLiteral("增值税普通发票");
        out << c;
    }
    {
        using W = approval::frm报销审批路径设置;
        EditorCase c;
        c.name = QStringLiteral("报销审批路径设置 routes");
        // A route without steps, listed third (category 01 after BX01, BX02).
        c.seed = [](TestEnv& env) {
            demoData(env);
            env.exec("INSERT INTO 报销审批路径设置 (审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, "
                     "金额下限, 金额上限, 本部门主管审批, 起始日期, 备注) "
                     "VALUES ('BX04', '职能部门差旅费', '01', '差旅费', 0, 5000, 0, '2024-01-01', '')");
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.row = 3;
        c.save = [](QWidget* w) { as<W>(w)->comSave->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->comDel->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->comAdd->click();
            r->Text1[0]->setText(QStringLiteral("BX09"));
            r->Text1[1]->setText(QStringLiteral("新路径"));
            r->Text1[2]->setText(QStringLiteral("0"));
            r->Text1[3]->setText(QStringLiteral("100"));
            r->cobLB->setCurrentIndex(0);
            r->cobBX->setCurrentIndex(0);
        };
        // A save stamps 起始日期, CzyDH and updatedate.
        c.snapshot = {QStringLiteral("SELECT ID, 审批路径代号, 审批路径名称, 报销部门类别代号, 报销类别, 金额下限, "
                                     "金额上限, 本部门主管审批, 层次, 备注, 终止日期 FROM [报销审批路径设置]")};
        c.question = QStringLiteral("是否要删除  路径代号=BX04的信息？");
        c.removed = QStringLiteral("职能部门差旅费");
        out << c;
    }
    {
        using W = approval::frm报销审批路径设置;
        EditorCase c;
        c.name = QStringLiteral("报销审批路径设置 steps");
        c.open = opener<W>();
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->MSFlexGrid1, 1, 1); }; // BX01: steps 1 and 2
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->comSSave->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->comSDel->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->comSAdd->click();
            r->TreeView1_NodeClick(r->TreeView1->node(QStringLiteral("$1")));
        };
        c.snapshot = {QStringLiteral("SELECT ID, 报销审批ID, 审批环节序号, 层次, 部门代号, 岗位代号, 备注, 终止日期 "
                                     "FROM [报销审批路径]")};
        c.removeSnapshot = {QStringLiteral("SELECT ID, 报销审批ID, 层次, 部门代号, 岗位代号, 备注, 终止日期 "
                                           "FROM [报销审批路径]")};
        c.question = QStringLiteral("是否要删除  环节=1的信息？");
        c.removed = QStringLiteral("部门审核");
        out << c;
    }
    {
        using W = approval::frm奖金类审批流程设置;
        EditorCase c;
        c.name = QStringLiteral("奖金类审批流程设置 flows");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.row = 2; // JL-000001's second department; below it JL-000002
        // 编辑提交部门, then 保存 with the ticks as they come.
        c.save = [](QWidget* w) {
            as<W>(w)->Command7->click();
            as<W>(w)->Command9->click();
        };
        c.remove = [](QWidget* w) { as<W>(w)->Command5->click(); };
        c.snapshot = {QStringLiteral("SELECT ID, 编号, 提交部门, 流水号 FROM [奖金类审批流程设置]")};
        c.question = QStringLiteral("确认要删除第 JL-000001 个审批流程？ ");
        c.removed = QStringLiteral("JL-000001");
        out << c;
    }
    {
        using W = approval::frm奖金类审批流程设置;
        EditorCase c;
        c.name = QStringLiteral("奖金类审批流程设置 steps");
        c.open = opener<W>();
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->MSFlexGrid1, 3, 1); }; // JL-000002: three steps
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* b = as<W>(w);
            b->Command6->click();
            b->Text1[0]->setText(QStringLiteral("1 公司总部"));
            b->Text1[1]->setText(QStringLiteral("G001"));
        };
        c.snapshot = {QStringLiteral("SELECT ID, 编号, 序, 部门, 岗位 FROM [奖金类审批流程详细]")};
        c.removeSnapshot = {QStringLiteral("SELECT ID, 编号, 部门, 岗位 FROM [奖金类审批流程详细]")};
        c.question = QStringLiteral("确认要删除第 1 个审批环节？ ");
        c.removed = QStringLiteral("G005");
        out << c;
    }
    return out;
}

QStringList stored(const QStringList& queries)
{
    QStringList rows;
    for (const QString& sql : queries) {
        QSqlQuery q = db::query(sql);
        while (q.next()) {
            QStringList cells;
            for (int c = 0; c < q.record().count(); ++c)
                cells << (q.isNull(c) ? QStringLiteral("~") : q.value(c).toString());
            rows << sql.section(' ', -1) + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

struct Opened {
    explicit Opened(const EditorCase& c) : data(c.seed), w(c.open()), grid(c.grid(w.get()))
    {
        if (c.prepare)
            c.prepare(w.get());
    }
    DataFixture data;
    std::shared_ptr<QWidget> w;
    platform::FlexGrid* grid;
};

} // namespace

class TestEditorKeyboard : public QObject {
    Q_OBJECT
private slots:
    void saveAfterArrowKeyChangesNothing_data() { table(); }
    void saveAfterArrowKeyChangesNothing()
    {
        QFETCH(int, index);
        const EditorCase c = cases().at(index);
        Opened o(c);
        const QStringList before = stored(c.snapshot);
        clickCell(o.grid, c.row, c.col);
        pressKey(o.grid, Qt::Key_Down);
        QCOMPARE(o.grid->row(), c.row + 1);
        c.save(o.w.get());
        QCOMPARE(o.data.ui.texts(), QStringList{});
        QCOMPARE(stored(c.snapshot), before);
    }

    void deleteAfterArrowKeyTakesTheShownRecord_data() { table(); }
    void deleteAfterArrowKeyTakesTheShownRecord()
    {
        QFETCH(int, index);
        const EditorCase c = cases().at(index);
        Opened o(c);
        const QStringList snapshot = c.removeSnapshot.isEmpty() ? c.snapshot : c.removeSnapshot;
        const QStringList before = stored(snapshot);
        clickCell(o.grid, c.row, c.col);
        pressKey(o.grid, Qt::Key_Down);
        o.data.ui.answers << platform::Answer::Yes;
        c.remove(o.w.get());
        QCOMPARE(o.data.ui.texts().value(0), c.question);
        QStringList gone = before;
        for (const QString& r : stored(snapshot))
            gone.removeOne(r);
        QCOMPARE(gone.size(), 1);
        QVERIFY2(gone.first().contains(c.removed), qPrintable(gone.first()));
        QCOMPARE(stored(snapshot).size(), before.size() - 1);
    }

    void newRecordAfterArrowKeyKeepsEveryRow_data() { table(); }
    void newRecordAfterArrowKeyKeepsEveryRow()
    {
        QFETCH(int, index);
        const EditorCase c = cases().at(index);
        if (!c.add)
            QSKIP("no new record in this window");
        Opened o(c);
        const QStringList before = stored(c.snapshot);
        const QStringList shown = gridRows(o.grid, 1);
        clickCell(o.grid, c.row, c.col);
        c.add(o.w.get());
        pressKey(o.grid, Qt::Key_Down);
        c.save(o.w.get());
        QCOMPARE(o.data.ui.texts(), QStringList{});
        const QStringList after = stored(c.snapshot);
        QCOMPARE(after.size(), before.size() + 1);
        for (const QString& r : before)
            QVERIFY2(after.contains(r), qPrintable(r));
        const QStringList listed = gridRows(o.grid, 1);
        QCOMPARE(listed.size(), shown.size() + 1);
        for (const QString& r : shown)
            QVERIFY2(listed.contains(r), qPrintable(r));
    }

private:
    static void table()
    {
        QTest::addColumn<int>("index");
        const QList<EditorCase> all = cases();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(all.at(i).name.toUtf8().constData()) << i;
    }
};

QTEST_MAIN(TestEditorKeyboard)
#include "tst_editor_keyboard.moc"
