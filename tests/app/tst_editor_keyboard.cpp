// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "charges/bill_type_window.h"
#include "db/sql.h"
#include "documents/routing_editor.h"
#include "documents/seal_window.h"
#include "documents/urgency_levels_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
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
        // A multi-level path whose first two steps share step 1: a delete
        // renumbers nothing else.
        using W = documents::frmXZ文件默认流转路径设置;
        EditorCase c;
        c.name = QStringLiteral("文件默认流转路径设置");
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 流程类型, 修改路径, 部门主管审批) "
                     "VALUES ('K1', '请示', '多级', 0, 0)");
            const QString step = "INSERT INTO XZ文件默认流转路径设置 (文件编号, 部门编号, 岗位编号, 环节序号, 单级流转, "
                                 "需要回复, 显示序号) VALUES ('K1', ?, ?, ?, 0, ?, ?)";
            env.exec(step, {"1", "P1", 1, 1, 1});
            env.exec(step, {"1", "P2", 1, 0, 2});
            env.exec(step, {"11", "P3", 2, 0, 3});
        };
        c.open = [] {
            auto w = std::make_shared<W>();
            w->handOver(documents::KindHandOver{W::windowName(), "K1", "0", "K1 请示  多级流转"});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command8->click(); };
        c.add = [](QWidget* w) {
            W* r = as<W>(w);
            r->Command6->click();
            r->TreeView1_NodeClick(r->TreeView1->node("$2"));
            r->TreeView1->selectNode(r->TreeView1->node("GP8"));
            r->TreeView1_DblClick();
            r->Text3->setText(QStringLiteral("5"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ文件默认流转路径设置]")};
        c.question = QStringLiteral("您确定要删除流转路径【1 总部 P1 会计】吗？");
        c.removed = QStringLiteral("|P1|");
        out << c;
    }
    {
        // A seal is retired, never deleted: 终止使用 takes it off the live seals.
        using W = documents::frm印章设置;
        EditorCase c;
        c.name = QStringLiteral("印章设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command6->click(); };
        c.remove = [](QWidget* w) {
            as<W>(w)->Command7->click();
            as<W>(w)->Text11->setPlainText(QStringLiteral("遗失"));
            as<W>(w)->Command13->click();
        };
        c.add = [](QWidget* w) {
            W* s = as<W>(w);
            s->Command5->click();
            s->Text2->setText(QStringLiteral("合同章"));
            s->Text3->setText(QStringLiteral("4"));
            s->Text4->setText(QStringLiteral("4"));
            s->Command1->click();
            s->TreeView1->selectNode(s->TreeView1->node(QStringLiteral("$11")));
            s->Command10->click();
            s->List1->setCurrentRow(0);
            s->List1_Click();
            QDir().mkpath(W::pictureFolder());
            const QString picture = QDir(W::pictureFolder()).filePath(QStringLiteral("new.bmp"));
            QImage image(12, 12, QImage::Format_RGB32);
            image.fill(Qt::red);
            image.save(picture, "BMP");
            dynamic_cast<FakeUi&>(platform::ui()).files.enqueue(picture);
            s->Label2_Click();
        };
        c.snapshot = {QStringLiteral("SELECT [编号], [名称], [高度], [宽度], [部门], [岗位] FROM [XZ印章设置] "
                                     "WHERE [作废日期] IS NULL")};
        c.question = QStringLiteral("是否要停止使用公司公章这个印章？");
        c.removed = QStringLiteral("公司公章");
        out << c;
    }
    {
        // Edited in the grid's cells: the level clicked is the one edited.
        using W = documents::frm文件紧急程度及处理时限设置;
        EditorCase c;
        c.name = QStringLiteral("文件紧急程度及处理时限设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColHours;
        c.save = [](QWidget* w) { as<W>(w)->Command4->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command5->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command3->click();
            qobject_cast<QLineEdit*>(as<W>(w)->MSFlexGrid1->activeEditor())->setText(QStringLiteral("特别急"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ紧急程度]")};
        c.question = QStringLiteral("是否要删除特急?");
        c.removed = QStringLiteral("特急");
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
