// Every editor beside a grid, driven with the mouse and the keyboard together:
// a row clicked, then an arrow key (the grid's current row moves, the editor
// still shows the clicked record), then 保存/确定 or 删除. The editor acts on
// the record it shows, and nothing else changes.
#include "charges/bill_type_window.h"
#include "charges/charge_item_window.h"
#include "charges/payment_method_window.h"
#include "charges/receipt_period_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/window_fixture.h"

#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <algorithm>
#include <memory>
#include <type_traits>

using namespace testing;

namespace {

// One editor window of the table.
struct EditorCase {
    QString name;
    Seed seed = demoData;
    std::function<std::shared_ptr<QWidget>()> open; // created and loaded
    std::function<platform::FlexGrid*(QWidget*)> grid;
    // What the window needs before its grid lists anything (a class chosen); empty: nothing.
    std::function<void(QWidget*)> prepare;
    int row = 1; // the data row clicked; the arrow key moves below it
    int col = 1;
    std::function<void(QWidget*)> save;
    std::function<void(QWidget*)> remove;
    // 新增 with the boxes filled for a new record; empty: the window adds no record here.
    std::function<void(QWidget*)> add;
    int addKey = Qt::Key_Down; // the arrow key pressed in 新增 mode
    // The boxes a save shows when it succeeded (a window that reports its saves).
    QStringList saved;
    QStringList added;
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
        // 新增 is the blank row last in the grid; a subject comes from the drop-down tree.
        const auto chargeItemCase = [](auto* type, const QString& name) {
            using W = std::remove_pointer_t<decltype(type)>;
            EditorCase c;
            c.name = name;
            c.open = opener<W>();
            c.grid = [](QWidget* w) { return as<W>(w)->Grid1; };
            c.save = [](QWidget* w) { as<W>(w)->Command1->click(); };
            c.remove = [](QWidget* w) { as<W>(w)->Command2->click(); };
            c.add = [](QWidget* w) {
                W* e = as<W>(w);
                clickCell(e->Grid1, e->blankRow(), 1);
                if (e->Text1_0_->text().isEmpty())
                    e->Text1_0_->setText(QStringLiteral("20"));
                e->Text1_1_->setText(QStringLiteral("新项目"));
                e->Text3->setText(QStringLiteral("新项目"));
                e->Command5->click();
                e->TreeView1->selectNode(e->TreeView1->node(QStringLiteral("$1001")));
                e->TreeView1_DblClick();
            };
            c.addKey = Qt::Key_Up; // from the blank row onto the last item
            c.snapshot = {QStringLiteral("SELECT * FROM [SetupSFXM]")};
            return c;
        };
        EditorCase charges = chargeItemCase(static_cast<charges::frm收费项目设置*>(nullptr),
                                            QStringLiteral("收费项目设置"));
        charges.row = 3; // 10 物业管理费; below it 11 停车费
        charges.question = QStringLiteral("您确定要删除【物业管理费】收费项目吗？");
        charges.removed = QStringLiteral("10|物业管理费|");
        out << charges;
        EditorCase deposits = chargeItemCase(static_cast<charges::frm押金项目设置*>(nullptr),
                                             QStringLiteral("押金项目设置"));
        deposits.row = 1; // 01 押金; below it 02 装修押金
        deposits.question = QStringLiteral("您确定要删除【01】押金项目吗？");
        deposits.removed = QStringLiteral("01|押金|");
        out << deposits;
    }
    {
        using W = charges::frm收费方式设置;
        EditorCase c;
        c.name = QStringLiteral("收费方式设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid2; };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            as<W>(w)->Command1->click();
            as<W>(w)->Text1[0]->setText(QStringLiteral("支票"));
        };
        // A change stores an empty remark as ''.
        c.snapshot = {QStringLiteral("SELECT ID, 收款方式, 手续费, 费率, 对应科目, COALESCE(备注, '') AS 备注 "
                                     "FROM [收款方式列表]")};
        c.saved = QStringList{QStringLiteral("修改成功")};
        c.added = QStringList{QStringLiteral("新增成功")};
        c.question = QStringLiteral("确定要删除现金");
        c.removed = QStringLiteral("现金");
        out << c;
    }
    {
        using W = charges::frm收款年月性质对应科目设置;
        EditorCase c;
        c.name = QStringLiteral("收款年月性质对应科目设置");
        c.open = opener<W>();
        c.grid = [](QWidget* w) { return as<W>(w)->MSFlexGrid1; };
        c.prepare = [](QWidget* w) {
            as<W>(w)->Combo2->setCurrentIndex(as<W>(w)->Combo2->findText(QStringLiteral("日常收费")));
            as<W>(w)->Combo2_Click();
        };
        c.save = [](QWidget* w) { as<W>(w)->Command2->click(); };
        c.remove = [](QWidget* w) { as<W>(w)->Command3->click(); };
        c.add = [](QWidget* w) {
            W* e = as<W>(w);
            e->Command1->click();
            e->Combo1->setCurrentIndex(e->Combo1->findData(QStringLiteral("10")));
            e->Option1[2]->setChecked(true);
            e->Text1[0]->setText(QStringLiteral("600101"));
            e->Text1[1]->setText(QStringLiteral("物业管理费收入"));
        };
        c.snapshot = {QStringLiteral("SELECT * FROM [收款年月性质对应科目设置]")};
        c.question = QStringLiteral("确定要删除“物业管理费 收历年”的对应科目？");
        c.removed = QStringLiteral("10|物业管理费|收历年|112201");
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
        QCOMPARE(o.data.ui.texts(), c.saved);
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
        QCOMPARE(o.data.ui.texts(), c.added);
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
