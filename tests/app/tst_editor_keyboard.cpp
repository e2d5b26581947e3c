// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "charges/bill_type_window.h"
#include "contracts/contract_type_window.h"
#include "contracts/countersign_steps_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_picker_window.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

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
    int row = 1; // the data row clicked; the arrow key moves below it
    int col = 1;
    std::function<void(QWidget*)> save;
    std::function<void(QWidget*)> remove;
    // 新增 with the boxes filled for a new record; empty: the window adds no record here.
    std::function<void(QWidget*)> add;
    // The stored rows compared, one query per table (every column by default).
    QStringList snapshot;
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
        using W = contracts::frm合同类型设置;
        EditorCase c;
        c.name = QStringLiteral("合同类型设置");
        // Every type with a subject (确定 asks for none) and a flag of its own.
        c.seed = [](TestEnv& env) {
            env.exec("INSERT INTO 财务科目 (科目代号, 科目名称) VALUES ('6601', '办公费')");
            env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) VALUES "
                     "('T1', '销售合同', '收款合同', '6601', '销', 0), ('T2', '采购合同', '付款合同', '6601', '采', 1), "
                     "('T3', '租赁合同', '其他', '6601', '租', 1)");
        };
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColName;
        c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* t = as<W>(w);
            t->Command2->click();
            t->Text1->setText(QStringLiteral("T9"));
            t->Text2->setText(QStringLiteral("新合同"));
            t->Combo1->setCurrentIndex(0);
            subjects::showPicked(t->Text3, QStringLiteral("6601 办公费"), QStringLiteral("6601"), QStringLiteral("办公费"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [合同类型]")};
        c.question = QStringLiteral("确定要删除合同类型“T1 销售合同”吗？");
        c.removed = QStringLiteral("销售合同");
        out << c;
    }
    {
        using W = contracts::frm合同会签路径详细设置;
        EditorCase c;
        c.name = QStringLiteral("合同会签路径详细设置");
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 单级流转, 主管, LSH) "
                     "VALUES ('A1', '逐级路径', 'HT', 0, 0, 1)");
            env.exec("INSERT INTO 合同类型流转路径设置 (路径编号, 部门编号, 岗位编号, 决策权, 环节序号) VALUES "
                     "('A1', '1', 'P1', 1, 1), ('A1', '1', 'P2', 0, 2), ('A1', '11', 'P3', 0, 3)");
        };
        // Opened by the path list for path A1, step by step.
        c.open = [] {
            auto w = std::make_shared<W>();
            w->handOver({W::windowName(), QStringLiteral("A1"), QStringLiteral("逐级"),
                         QStringLiteral("编辑“A1 逐级路径”的详细路径")});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.col = W::ColDepartment;
        c.save = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        c.add = [](QWidget* w) {
            W* s = as<W>(w);
            s->Command6->click();
            s->TreeView1->selectNode(s->TreeView1->node(QStringLiteral("$2")));
            s->TreeView1_DblClick();
            s->Combo5->setCurrentIndex(0);
        };
        // A delete renumbers the steps that follow: the step numbers are left out.
        c.snapshot = {QStringLiteral("SELECT ID, 路径编号, 部门编号, 岗位编号, 决策权 FROM [合同类型流转路径设置]")};
        c.question = QStringLiteral("确认要删除 总部 会计[张三] 这个会签环节？");
        c.removed = QStringLiteral("|P1|");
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
    explicit Opened(const EditorCase& c) : data(c.seed), w(c.open()), grid(c.grid(w.get())) {}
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
        const QStringList before = stored(c.snapshot);
        clickCell(o.grid, c.row, c.col);
        pressKey(o.grid, Qt::Key_Down);
        o.data.ui.answers << platform::Answer::Yes;
        c.remove(o.w.get());
        QCOMPARE(o.data.ui.texts().value(0), c.question);
        QStringList gone = before;
        for (const QString& r : stored(c.snapshot))
            gone.removeOne(r);
        QCOMPARE(gone.size(), 1);
        QVERIFY2(gone.first().contains(c.removed), qPrintable(gone.first()));
        QCOMPARE(stored(c.snapshot).size(), before.size() - 1);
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
