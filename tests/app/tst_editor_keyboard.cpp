// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "charges/bill_type_window.h"
#include "db/sql.h"
#include "documents/department_list_window.h"
#include "documents/document_type_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/program_folder.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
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
    // What the user chooses first, elsewhere in the window (a type before its
    // kinds); before the stored rows are taken.
    std::function<void(QWidget*)> prepare;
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

// A file to upload, in the program folder of the test.
QString sampleFile()
{
    const QString path = QDir(platform::programFolder()).filePath(QStringLiteral("sample.txt"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("sample");
    return path;
}

// The demo register with a second template for the kind GW01.
void twoTemplates(TestEnv& env)
{
    demoData(env);
    env.exec("INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) "
             "VALUES ((SELECT ID FROM XZ文件名称 WHERE 文件编号 = 'GW01'), 'GW01', '会议纪要范本', 'doc', X'3031')");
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
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: types");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1->setText(QStringLiteral("03"));
            as<W>(w)->Text2->setText(QStringLiteral("合同"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [XZ文件类型]")};
        c.question = QString(); // a type goes without a question
        c.removed = QStringLiteral("公文");
        out << c;
    }
    {
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: kinds");
        c.open = opener<W>();
        c.prepare = [](QWidget* w) { clickCell(as<W>(w)->MSFlexGrid1, 1, W::TypeName); };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command5->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command4->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command6->click();
            as<W>(w)->Text3->setText(QStringLiteral("GW09"));
            as<W>(w)->Text4->setText(QStringLiteral("新文件"));
        };
        // A save stamps the kind with today's date.
        c.snapshot = {QStringLiteral("SELECT ID, 文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, "
                                     "公用, 修改路径, 部门主管审批, 印章名称 FROM [XZ文件名称]")};
        c.question = QString();
        c.removed = QStringLiteral("会议通知");
        out << c;
    }
    {
        using W = documents::FrmXZ文件类型及名称设置;
        EditorCase c;
        c.name = QStringLiteral("文件类型及名称设置: attachment templates");
        c.seed = twoTemplates;
        c.open = opener<W>();
        c.prepare = [](QWidget* w) {
            clickCell(as<W>(w)->MSFlexGrid1, 1, W::TypeName);
            clickCell(as<W>(w)->MSFlexGrid2, 1, W::KindName);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid3; };
        c.save = [](QWidget* w) {
            as<W>(w)->Text5->setText(sampleFile());
            as<W>(w)->Command10->click();
        };
        c.remove = [](QWidget* w) { as<W>(w)->Command9->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command11->click();
            as<W>(w)->Text6->setText(QStringLiteral("新范本"));
            as<W>(w)->Combo1->setEditText(QStringLiteral("txt"));
            as<W>(w)->Text5->setText(sampleFile());
        };
        // An upload writes the file, the user and the time.
        c.snapshot = {QStringLiteral("SELECT ID, 行政文件ID, 文件编号, 模板标题, 模板文件类型 FROM [XZ文件附件模板]")};
        c.question = QString();
        c.removed = QStringLiteral("会议通知范本");
        out << c;
    }
    {
        using W = documents::frm文件类型的使用部门;
        EditorCase c;
        c.name = QStringLiteral("文件类型的使用部门");
        c.open = [] {
            auto w = std::make_shared<W>();
            w->handOver(documents::KindHandOver{W::windowName(), QStringLiteral("XZ01"), {}, QStringLiteral("费用请示")});
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* list = as<W>(w);
            list->Command1->click();
            list->Command5_Click();
            list->TreeView1->selectNode(list->TreeView1->node(QStringLiteral("$1")));
            list->Label3_Click(0);
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [文件使用部门设置]")};
        c.question = QStringLiteral("确认要删除 11 财务部 这个使用部门？");
        c.removed = QStringLiteral("XZ01|11");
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
