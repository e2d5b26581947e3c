/*
 * Exercises the systems panel's copy of a budget system. Command16 opens Frame10, Fixture::enter
 * fills code, name, planning word, category and start date, Command17 confirms and Command18
 * cancels. Accepted copies are checked through Fixture::rows. The new 预算体系索引 row and the rows
 * copied into 预算体系明细表, 公式表 and 预算审核路径设置 are compared as text, and the grid and other tabs must
 * show the copy afterwards. Refusals and a forced database failure are checked by the message and
 * its title, the focused field, the frame's visibility, and row counts that must not change.
 */
#include "budget/budget_plan_window.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using Window = budget::Frm预算计划体系设置;
using Systems = budget::BudgetSystemsPanel;

namespace {

struct Fixture : WindowFixture<Window> {
    explicit Fixture(const Seed& seed = demoData)
        : WindowFixture(seed, Operator("E01", QStringLiteral("财务部"), QStringLiteral("P1"), QStringLiteral("会计")))
    {
    }
    Systems* s() const { return w->systems; }
    platform::FlexGrid* grid() const { return s()->MSFlexGrid1; }
    void choose(const QString& code)
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (grid()->textMatrix(r, Systems::SysCode) == code)
                return clickCell(grid(), r, Systems::SysName);
        QFAIL(qPrintable(code));
    }
    // Command16 is pressed first, so the frame is open before its fields are filled. Text1 indices
    // 7, 6, 8 and 9 hold code, name, word and start date. The category is only typed into Combo13,
    // never chosen.
    void enter(const QString& code, const QString& name, const QString& word, const QString& category,
               const QString& start)
    {
        s()->Command16_Click();
        s()->Text1[7]->setText(code);
        s()->Text1[6]->setText(name);
        s()->Text1[8]->setText(word);
        s()->Combo13->setEditText(category);
        s()->Text1[9]->setText(start);
    }
    // A test checks that the result is above zero to tell that a copy was stored.
    qint64 newId(const QString& code) { return value("SELECT ID FROM 预算体系索引 WHERE 体系编号 = ?", {code}).toLongLong(); }
    // Rows of a statement, cells joined by "|", Null as "~".
    QStringList rows(const QString& sql, const QVariantList& params)
    {
        QStringList out;
        QSqlQuery q = db::query(sql, params);
        while (q.next()) {
            QStringList cells;
            // The column count is read from each row's record, so any SELECT can be passed.
            for (int c = 0; c < q.record().count(); ++c)
                cells << (q.isNull(c) ? QStringLiteral("~") : q.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }
};

// Text typed key by key, as an input method hands it over.
void type(QWidget* box, const QString& text)
{
    // Sending Key_unknown with the character as text makes the widget insert it through its own
    // key handling, so edit signals fire as they would for typing, unlike with setText.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Two categories of one name after the demo's two: entries 2 (Q8) and 3 (Q9).
void twoAlike(TestEnv& env)
{
    demoData(env);
    for (const char* code : {"Q8", "Q9"})
        env.exec("INSERT INTO 职能部门类别 (部门类别代号, 部门类别名称) VALUES (?, ?)", {code, "验收 同名类"});
}

} // namespace

class TestSystemCopy : public QObject {
    Q_OBJECT
private slots:
    void noSystemNoPanel()
    {
        Fixture f;
        // No system chosen yet, so Command16 must not open the frame.
        f.s()->Command16_Click();
        QVERIFY(f.s()->Frame10->isHidden());
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("entries"); // code, name, word, category, start
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        // Each row pairs a bad entry with its message, the title, and the objectName that must
        // hold focus afterwards. Both "已存在" rows use ended values (YS00, 2024年费用附表), so ended
        // systems still count as existing, and they carry the title 系统提示 where the other checks
        // use 系统设置. Month 13, 30 February and a blank date are all refused.
        QTest::newRow("no code") << QStringList({" ", "新", "新", "管理处", "2024-1-5"}) << "请输入体系编号！" << "系统设置" << "Text1(7)";
        QTest::newRow("ended code") << QStringList({"YS00", "新", "新", "管理处", "2024-1-5"}) << "体系编号已存在，请重新输入！"
                                    << "系统提示" << "Text1(7)";
        QTest::newRow("no name") << QStringList({"YS08", "", "新", "管理处", "2024-1-5"}) << "请输入体系名称！" << "系统设置" << "Text1(6)";
        QTest::newRow("ended name") << QStringList({"YS08", "2024年费用附表", "新", "管理处", "2024-1-5"})
                                    << "体系名称已存在，请重新输入！" << "系统提示" << "Text1(6)";
        QTest::newRow("no word") << QStringList({"YS08", "新", "", "管理处", "2024-1-5"}) << "请输入预算计划字！" << "系统设置" << "Text1(8)";
        QTest::newRow("no category") << QStringList({"YS08", "新", "新", " ", "2024-1-5"}) << "请选择部门类别！" << "系统设置" << "Combo13";
        QTest::newRow("no date") << QStringList({"YS08", "新", "新", "管理处", "2024-13-5"}) << "请输入日期格式！" << "系统设置" << "Text1(9)";
        QTest::newRow("a day the month lacks")
            << QStringList({"YS08", "新", "新", "管理处", "2009-02-30"}) << "请输入日期格式！" << "系统设置" << "Text1(9)";
        QTest::newRow("an empty date")
            << QStringList({"YS08", "新", "新", "管理处", " "}) << "请输入日期格式！" << "系统设置" << "Text1(9)";
    }
    void refusals()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        Fixture f;
        // Shown and activated first, because focus can only be checked in an active window.
        f.w->show();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.choose("YS01");
        f.enter(entries[0], entries[1], entries[2], entries[3], entries[4]);
        // Counted after entry and before confirming, so any row added by Command17 would show.
        const int before = f.value("SELECT COUNT(*) FROM 预算体系索引").toInt();
        f.s()->Command17_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.ui.messages.first().title, title);
        QVERIFY(!f.s()->Frame10->isHidden());
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 预算体系索引").toInt(), before);
    }

    void copiesRowByRow()
    {
        Fixture f;
        // Set on the source so the copy's 平行审批 can be checked.
        f.exec("UPDATE 预算体系索引 SET 平行审批 = 1 WHERE ID = 1");
        // The list is read again, so YS02 and then YS01 are chosen to show YS01 from the fresh
        // list.
        f.s()->Check1->setChecked(true); // 显示所有体系: the list read again
        f.choose("YS02");
        f.choose("YS01");
        // A step whose department is gone is copied too.
        f.exec("INSERT INTO 预算审核路径设置 (体系ID, 环节序号, 部门编号, 岗位编号, 起始日期) VALUES (1, 3, '99', 'G001', '2025-02-01')");
        f.enter("YS08", "复制体系", "复", "管理处", "2024-1-5");
        const int rowsBefore = f.grid()->rows();
        f.s()->Command17_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QVERIFY(f.s()->Frame10->isHidden());
        const qint64 id = f.newId("YS08");
        QVERIFY(id > 0);
        // Category 管理处 is stored as code 02. Type, control, remark and 平行审批 come from YS01, the
        // start date is normalised to 2024-01-05, the end date and profit formula are Null, and
        // CzyDH is the fixture's operator E01.
        QCOMPARE(f.rows("SELECT 体系名称, 预算计划字, 部门类别代号, 预算类型, 预算控制, 备注, 起始日期, 平行审批, 利润计算公式, 终止日期, CzyDH "
                        "FROM 预算体系索引 WHERE ID = ?", {id}),
                 QStringList({"复制体系|复|02|预算主表|月度控制|职能部门的日常费用|2024-01-05|1|~|~|E01"}));
        // Items come in ID order, with 序 Null and the formula flag kept; only 6602 is marked.
        QCOMPARE(f.rows("SELECT IFNULL(序, '~'), 明细科目代号, 科目名称, 是否有公式 FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY ID", {id}),
                 QStringList({"~|660201|办公费|0", "~|660202|差旅费|0", "~|660203|业务招待费|0", "~|6602|管理费用|1"}));
        QCOMPARE(f.rows("SELECT f.公式 FROM 公式表 f JOIN 预算体系明细表 i ON i.ID = f.体系明细ID WHERE i.体系ID = ?", {id}),
                 QStringList({"R1E+R2E+R3E"}));
        // Steps keep their number, department, post and start date, while czydh is set to E01.
        QCOMPARE(f.rows("SELECT 环节序号, 部门编号, 岗位编号, 起始日期, czydh FROM 预算审核路径设置 WHERE 体系ID = ? ORDER BY ID", {id}),
                 QStringList({"1|11|G002|2025-01-02|E01", "2|1|G001|2025-01-02|E01", "3|99|G001|2025-02-01|E01"}));
        // Listed at the bottom as the current row, and shown on every tab.
        QCOMPARE(f.grid()->rows(), rowsBefore + 1);
        // The grid is 0-based with a header row, so the appended row's index equals the old row
        // count.
        QCOMPARE(f.grid()->row(), rowsBefore);
        QCOMPARE(f.grid()->textMatrix(rowsBefore, Systems::SysCategory), QStringLiteral("管理处"));
        QCOMPARE(f.grid()->textMatrix(rowsBefore, Systems::SysParallel), QStringLiteral("1"));
        QCOMPARE(f.grid()->textMatrix(rowsBefore, Systems::SysStart), QStringLiteral("2024-01-05"));
        QCOMPARE(f.w->CurrentSystemId(), id);
        // 平行审批 clicked now is written to the copy.
        f.w->planPath->Check2->click();
        QCOMPARE(f.value("SELECT 平行审批 FROM 预算体系索引 WHERE ID = 1").toInt(), 1);
        QCOMPARE(f.value("SELECT 平行审批 FROM 预算体系索引 WHERE ID = ?", {id}).toInt(), 0);
    }

    // Two categories may bear one name: the entry chosen is stored by its
    // code, and the new row lists the name whole; a typed name is looked up,
    // one that none has stored as the empty code.
    void theCategoryChosenIsStoredByItsCode_data()
    {
        QTest::addColumn<int>("entry"); // of the drop-down; -1: the name typed
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Entries 2 and 3 share a name but store Q8 and Q9. A typed shared name is looked up to
        // Q8, and an unknown name is stored as the empty string.
        QTest::newRow("the second of two alike") << 3 << "" << "Q9";
        QTest::newRow("the first of two alike") << 2 << "" << "Q8";
        QTest::newRow("a name typed") << -1 << "验收 同名类" << "Q8";
        QTest::newRow("a name none has") << -1 << "无此 类别" << "";
    }
    void theCategoryChosenIsStoredByItsCode()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f(twoAlike);
        f.w->show();
        f.w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w.get()));
        f.choose("YS01");
        // Real mouse clicks and typed keys are used here rather than direct calls, so the dialog's
        // own event handling runs.
        QTest::mouseClick(f.s()->Command16, Qt::LeftButton);
        type(f.s()->Text1[7], "YS08");
        type(f.s()->Text1[6], QStringLiteral("复制体系"));
        type(f.s()->Text1[8], QStringLiteral("复"));
        type(f.s()->Text1[9], "2024-01-05");
        if (entry >= 0)
            chooseEntry(f.s()->Combo13, entry);
        else
            type(f.s()->Combo13->lineEdit(), typed);
        QTest::mouseClick(f.s()->Command17, Qt::LeftButton);
        QCOMPARE(f.ui.texts(), QStringList());
        // Never Null: a name none has gives the empty code.
        QCOMPARE(f.value("SELECT IFNULL(部门类别代号, '~') FROM 预算体系索引 WHERE 体系编号 = 'YS08'").toString(), stored);
        const int row = f.grid()->row();
        QCOMPARE(f.grid()->textMatrix(row, Systems::SysCode), QStringLiteral("YS08"));
        // The grid shows the name whole, blank included: the shared name for chosen entries, the
        // typed text otherwise.
        QCOMPARE(f.grid()->textMatrix(row, Systems::SysCategory), entry >= 0 ? QStringLiteral("验收 同名类") : typed);
        // The tab shows the copy with the category stored; 修改 keeps it.
        if (!stored.isEmpty())
            QCOMPARE(f.s()->Combo1->currentData().toString(), stored);
        // Saving with 修改 must keep the stored code, including the empty one.
        QTest::mouseClick(f.s()->Command2, Qt::LeftButton);
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.value("SELECT IFNULL(部门类别代号, '') FROM 预算体系索引 WHERE 体系编号 = 'YS08'").toString(), stored);
    }

    // The start date is read as 新增 reads it and stored as YYYY-MM-DD.
    void startDateStoredAsADate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Dots, 年月日, and slashes inside blanks all parse to the same YYYY-MM-DD form that is
        // stored and then shown in Text1[2].
        QTest::newRow("dots") << "2009.1.1" << "2009-01-01";
        QTest::newRow("年月日") << "2009年2月3日" << "2009-02-03";
        QTest::newRow("slashes between blanks") << " 2009/2/3 " << "2009-02-03";
        QTest::newRow("as stored") << "2009-12-31" << "2009-12-31";
    }
    void startDateStoredAsADate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Fixture f;
        f.choose("YS01");
        f.enter("YS08", "复制体系", "复", "管理处", typed);
        f.s()->Command17_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.value("SELECT 起始日期 FROM 预算体系索引 WHERE 体系编号 = 'YS08'").toString(), stored);
        QCOMPARE(f.s()->Text1[2]->text(), stored);
    }

    // After the copy the highlighted row, the fields and every tab show the
    // copy: 修改 writes the copy, the source stays as it was.
    void theCopyIsShownAfterTheCopy()
    {
        Fixture f;
        f.choose("YS02");
        f.enter("YS04", "复制体系", "复", "管理处", "2025-01-01");
        f.s()->Command17_Click();
        const qint64 id = f.newId("YS04");
        QCOMPARE(f.grid()->textMatrix(f.grid()->row(), Systems::SysCode), QStringLiteral("YS04"));
        // Both the systems fields and the path panel's Text2[13] show the copy's code.
        QCOMPARE(f.s()->Text1[0]->text(), QStringLiteral("YS04"));
        QCOMPARE(f.w->planPath->Text2[13]->text(), QStringLiteral("YS04"));
        // The copy's remark is edited and saved; the source, ID 2, must keep its Null remark.
        f.s()->Text1[3]->setText(QStringLiteral("XTEST"));
        f.s()->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList());
        QCOMPARE(f.value("SELECT IFNULL(备注, '~') FROM 预算体系索引 WHERE ID = ?", {id}).toString(), QStringLiteral("XTEST"));
        QCOMPARE(f.value("SELECT IFNULL(备注, '~') FROM 预算体系索引 WHERE ID = 2").toString(), QStringLiteral("~"));
        QCOMPARE(f.grid()->textMatrix(f.grid()->row(), Systems::SysCode), QStringLiteral("YS04"));
        QCOMPARE(f.grid()->textMatrix(f.grid()->row(), Systems::SysRemark), QStringLiteral("XTEST"));
    }

    // The items are copied in their stored order, not as ↑/↓ left the items
    // list unsaved: the copied formulas name items by stored position.
    void itemsCopiedInStoredOrder()
    {
        Fixture f;
        f.choose("YS01");
        // Moves grid row 2 up without saving, so the grid shows 660202 first while the table order
        // is unchanged.
        clickCell(f.w->items->MSFlexGrid2, 2, 2);
        f.w->items->Command27_Click(0);
        QCOMPARE(f.w->items->MSFlexGrid2->textMatrix(1, 1), QStringLiteral("660202"));
        f.enter("YS08", "复制体系", "复", "管理处", "2025-01-01");
        f.s()->Command17_Click();
        // Copied in ID order, so formulas that refer to items by stored position still point at
        // the same items.
        QCOMPARE(f.rows("SELECT 明细科目代号 FROM 预算体系明细表 WHERE 体系ID = ? ORDER BY ID", {f.newId("YS08")}),
                 QStringList({"660201", "660202", "660203", "6602"}));
    }

    void formulaOnlyForMarkedItemsAndUnknownCategory()
    {
        Fixture f;
        // Item 4 is the only one with a formula; unmarking it means no formula may be copied.
        f.exec("UPDATE 预算体系明细表 SET 是否有公式 = 0 WHERE ID = 4");
        f.choose("YS01");
        // "无此类别" has no entry, so the category is stored empty.
        f.enter("YS08", "复制体系", "复", "无此类别", "2024-01-05");
        f.s()->Command17_Click();
        const qint64 id = f.newId("YS08");
        QCOMPARE(f.value("SELECT 部门类别代号 FROM 预算体系索引 WHERE ID = ?", {id}).toString(), QString());
        QCOMPARE(f.value("SELECT COUNT(*) FROM 公式表 f JOIN 预算体系明细表 i ON i.ID = f.体系明细ID WHERE i.体系ID = ?", {id}).toInt(), 0);
    }

    void emptyItemsList()
    {
        Fixture f;
        // With no items the copy must still be created, just without item rows.
        f.exec("DELETE FROM 预算体系明细表 WHERE 体系ID = 1");
        f.choose("YS01");
        f.enter("YS08", "复制体系", "复", "职能部门", "2024-01-05");
        f.s()->Command17_Click();
        const qint64 id = f.newId("YS08");
        QVERIFY(id > 0);
        QCOMPARE(f.rows("SELECT * FROM 预算体系明细表 WHERE 体系ID = ?", {id}), QStringList());
    }

    void failureLeavesNothing()
    {
        Fixture f;
        // Aborts every step insert. Those come after the index and item rows, so the test expects
        // no new index row, no orphan item rows and no new grid row, only one message titled 系统设置.
        f.exec("CREATE TRIGGER fail_steps BEFORE INSERT ON 预算审核路径设置 BEGIN SELECT RAISE(ABORT, 'forced'); END");
        f.choose("YS01");
        const int before = f.grid()->rows();
        f.enter("YS08", "复制体系", "复", "职能部门", "2024-01-05");
        f.s()->Command17_Click();
        QCOMPARE(f.ui.texts().size(), 1);
        QCOMPARE(f.ui.messages.first().title, QStringLiteral("系统设置"));
        QVERIFY(f.s()->Frame10->isHidden());
        QCOMPARE(f.value("SELECT COUNT(*) FROM 预算体系索引 WHERE 体系编号 = 'YS08'").toInt(), 0);
        QCOMPARE(f.value("SELECT COUNT(*) FROM 预算体系明细表 WHERE 体系ID NOT IN (SELECT ID FROM 预算体系索引)").toInt(), 0);
        QCOMPARE(f.grid()->rows(), before);
    }

    void cancelKeepsEntries()
    {
        Fixture f;
        f.choose("YS01");
        f.enter("YS08", "复制体系", "复", "职能部门", "2024-01-05");
        // Cancel hides the frame but keeps the typed values in the fields.
        f.s()->Command18_Click();
        QVERIFY(f.s()->Frame10->isHidden());
        QCOMPARE(f.s()->Text1[7]->text(), QStringLiteral("YS08"));
    }
};

QTEST_MAIN(TestSystemCopy)
#include "tst_system_copy.moc"
