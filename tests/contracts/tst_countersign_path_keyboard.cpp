// The path list with the mouse and the keyboard together: an edit made in a
// row's cells belongs to that row's path, whichever row the arrow keys make
// current afterwards, and only what the user edited is saved.
#include "contracts/countersign_path_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/grid_editors.h"
#include "support/window_fixture.h"

#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using contracts::frm合同审批会签路径;
using W = frm合同审批会签路径;

namespace {

// Type HT with the live paths A1 and A2.
void paths(TestEnv& env)
{
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '销售合同')");
    for (const char* code : {"A1", "A2"})
        env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 路径说明, 单级流转, 主管, LSH) "
                 "VALUES (?, ?, 'HT', 'n', 0, 1, 1)",
                 {QString(code), QStringLiteral("路径") + QLatin1String(code)});
}

struct Fixture : DataFixture {
    Fixture() : DataFixture(paths, Operator(QStringLiteral("U01"))), w(std::make_unique<W>())
    {
        w->openFor(QStringLiteral("HT"), QStringLiteral("合同类型“销售合同”的审批（会签）路径"));
        w->resize(900, 400);
        w->show();
    }

    int newRow() const { return w->MSFlexGrid1->rows() - 1; }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(w->MSFlexGrid1->activeEditor()); }
    // The user clicks the cell and types into the editor that opens there.
    void typeInto(int row, int col, const QString& text)
    {
        clickCell(w->MSFlexGrid1, row, col);
        QVERIFY(typeIntoEditor(w->MSFlexGrid1, text));
    }
    // An arrow key pressed in the open editor, which the grid takes.
    void arrow(Qt::Key key)
    {
        QVERIFY(editor());
        QTest::keyClick(editor(), key);
    }
    // code|name|note|single|head of each path, by code.
    QStringList stored()
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows(
                 "SELECT 路径编号, 路径名称, 路径说明, 单级流转, 主管 FROM 合同会签路径设置 ORDER BY 路径编号")) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c)
                cells << (r.isNull(c) ? QStringLiteral("NULL") : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }

    std::unique_ptr<W> w;
    QList<shell::HandOver> opened;
    const shell::DialogOverride capture{[this](const shell::HandOver& h) { opened << h; }};
};

const QStringList kStored = {"A1|路径A1|n|0|1", "A2|路径A2|n|0|1"};

} // namespace

class TestCountersignPathKeyboard : public QObject {
    Q_OBJECT
private slots:
    void anEditStaysWithItsRow()
    {
        Fixture f;
        f.typeInto(1, W::ColName, QStringLiteral("改名"));
        f.arrow(Qt::Key_Down);
        QCOMPARE(f.w->MSFlexGrid1->row(), 2);
        QVERIFY(!f.editor());
        // The row moved to saves its own path, unchanged.
        clickCell(f.w->MSFlexGrid1, 2, W::ColSave);
        QCOMPARE(f.ui.texts(), QStringList{});
        QCOMPARE(f.stored(), kStored);
        // The edited row still holds its edit: its 保存 stores it.
        clickCell(f.w->MSFlexGrid1, 1, W::ColSave);
        QCOMPARE(f.ui.texts(), QStringList{});
        QCOMPARE(f.stored(), QStringList({"A1|改名|n|0|1", "A2|路径A2|n|0|1"}));
        // A sub-window is headed by its own row's edit.
        f.typeInto(2, W::ColName, QStringLiteral("二"));
        f.arrow(Qt::Key_Up);
        QCOMPARE(f.w->MSFlexGrid1->row(), 1);
        clickCell(f.w->MSFlexGrid1, 2, W::ColSteps);
        QCOMPARE(f.opened.value(0).caption, QStringLiteral("编辑“A2 二”的详细路径"));
    }

    void aToggleStaysWithItsRow()
    {
        Fixture f;
        clickCell(f.w->MSFlexGrid1, 2, W::ColSingle);
        f.arrow(Qt::Key_Up); // toggles, moves nothing
        QCOMPARE(f.w->MSFlexGrid1->row(), 2);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColSingle), QStringLiteral("是"));
        clickCell(f.w->MSFlexGrid1, 1, W::ColSave);
        QCOMPARE(f.stored(), kStored);
        clickCell(f.w->MSFlexGrid1, 2, W::ColSave);
        QCOMPARE(f.stored(), QStringList({"A1|路径A1|n|0|1", "A2|路径A2|n|1|1"}));
    }

    void aNewPathAfterAnArrowKeyKeepsEveryRow()
    {
        Fixture f;
        const int newRow = f.newRow();
        f.typeInto(newRow, W::ColName, QStringLiteral("新路径"));
        f.arrow(Qt::Key_Up);
        QCOMPARE(f.w->MSFlexGrid1->row(), newRow - 1);
        clickCell(f.w->MSFlexGrid1, newRow, W::ColSave);
        QCOMPARE(f.ui.texts(), QStringList{});
        QCOMPARE(f.stored(), kStored + QStringList{"HT-0002|新路径||0|0"});
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColCode), QStringLiteral("A1"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColCode), QStringLiteral("A2"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(newRow, W::ColCode), QStringLiteral("HT-0002"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.newRow(), W::ColCode), QStringLiteral("<保存时自动生成>"));
    }

    // A cell opens with its text selected, as a grid cell does: typing
    // replaces the text, and the first Right ends the selection, so that
    // only the next one leaves the cell.
    void aCellOpensWithItsTextSelected()
    {
        Fixture f;
        clickCell(f.w->MSFlexGrid1, 1, W::ColName);
        QVERIFY(f.editor());
        QCOMPARE(f.editor()->selectedText(), QStringLiteral("路径A1"));
        QTest::keyClicks(f.editor(), "Route");
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColName), QStringLiteral("Route"));
        clickCell(f.w->MSFlexGrid1, 1, W::ColNote);
        QCOMPARE(f.editor()->selectedText(), QStringLiteral("n"));
        f.arrow(Qt::Key_Left);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColNote));
        QCOMPARE(f.editor()->cursorPosition(), 0);
        f.arrow(Qt::Key_Left);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColHead));
        QCOMPARE(f.editor()->selectedText(), QStringLiteral("要"));
        clickCell(f.w->MSFlexGrid1, 2, W::ColName);
        f.arrow(Qt::Key_Right);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColName));
        QCOMPARE(f.editor()->text(), QStringLiteral("路径A2"));
        f.arrow(Qt::Key_Right);
        QCOMPARE(f.w->MSFlexGrid1->col(), int(W::ColSingle));
        QCOMPARE(f.ui.texts(), QStringList{});
        QCOMPARE(f.stored(), kStored);
    }

    void whatTheListShowsIsNotAnEdit()
    {
        // Only the user's edits go into a path: text the program puts in a
        // cell is not read back as a value.
        Fixture f;
        f.w->MSFlexGrid1->setTextMatrix(1, W::ColName, QStringLiteral("别的"));
        f.w->MSFlexGrid1->setTextMatrix(1, W::ColSingle, QStringLiteral("是"));
        clickCell(f.w->MSFlexGrid1, 1, W::ColSave);
        QCOMPARE(f.stored(), kStored);
    }
};

QTEST_MAIN(TestCountersignPathKeyboard)
#include "tst_countersign_path_keyboard.moc"
