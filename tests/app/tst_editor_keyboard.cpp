// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "charges/bill_type_window.h"
#include "db/sql.h"
#include "organisation/special_rights_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QListWidget>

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
    // The key pressed after 新增 (a window whose new record is the last row moves up from it).
    int addKey = Qt::Key_Down;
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
        // The grid is the editor: a click shows a row, its post drop-down and
        // a post picked there store it, 新增权限 adds a row at the end.
        using W = organisation::frm专项权限设置;
        EditorCase c;
        c.name = QStringLiteral("专项权限设置");
        c.seed = [](TestEnv& env) {
            loadSmallOrganisation(env);
            for (const char* post : {"P1", "P2"})
                env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '1', ?)",
                         {QString::fromLatin1(post)});
            env.exec("INSERT INTO 专项审核权限表 (类型, 部门代号, 岗位代号) VALUES ('费用审核', '11', 'P3')");
        };
        c.open = [] {
            auto w = std::make_shared<W>();
            w->load();
            w->Combo1->setCurrentIndex(w->Combo1->findText(QStringLiteral("费用审核")));
            w->Combo1_Click();
            return std::static_pointer_cast<QWidget>(w);
        };
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.col = W::ColPost;
        // The post drop-down of the row shown, and a double-click on the post
        // it selects (the first one offered for a row without a post).
        c.save = [](QWidget* w) {
            W* x = as<W>(w);
            x->Command6_Click();
            if (!x->List1->currentItem() && x->List1->count() > 0)
                x->List1->setCurrentRow(0);
            x->List1_DblClick();
        };
        c.remove = [](QWidget* w) { as<W>(w)->Command7->click(); };
        c.add = [](QWidget* w) {
            W* x = as<W>(w);
            x->Command2->click();
            x->Command5_Click();
            x->TreeView1->selectNode(x->TreeView1->node(QStringLiteral("$2")));
            x->TreeView1_DblClick();
        };
        c.addKey = Qt::Key_Up;
        c.snapshot = {QStringLiteral("SELECT * FROM [专项审核权限表]")};
        c.question = QStringLiteral("确认要删除？");
        c.removed = QStringLiteral("费用审核|1|P1");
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
        pressKey(o.grid, c.addKey);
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
