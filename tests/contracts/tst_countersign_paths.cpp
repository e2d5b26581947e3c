/*
 * Tests the approval-path list window for contract type HT against a seeded database. Each test
 * seeds types and paths, and Fixture opens the window for HT. The test then drives the grid with
 * clicks and the floating cell editor, and checks the rows read back from 合同会签路径设置. The cases
 * cover generated codes and validation of new rows, updates, and refusals when another connection
 * changed a path after the window read it. They also cover terminating and restoring a path,
 * editor keys, and the sub-windows and document panel reached from cells, which are captured
 * through shell::DialogOverride.
 */
#include "contracts/contract_dialogs.h"
#include "contracts/countersign_path_window.h"
#include "contracts/countersign_records.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "shell/hand_over.h"
#include "support/grid_editors.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using contracts::frm合同审批会签路径;
using W = frm合同审批会签路径;

namespace {

// This is compared with the 开始日期, 修改日期 and 终止日期 the window stamps when it writes a path.
const QString kToday = QDate::currentDate().toString(Qt::ISODate);

// HT with no path yet; OT, another type.
void types(TestEnv& env)
{
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('HT', '销售合同')");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型) VALUES ('OT', '采购合同')");
}

// Each seeded path has note 'n', 单级流转 0, 主管 1 and the given serial as LSH. Passing ended sets a
// past 终止日期, so the path counts as terminated: it stays hidden until Check1 is clicked.
void addPath(TestEnv& env, const QString& code, const QString& type, int serial, bool ended = false)
{
    env.exec("INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, 路径说明, 单级流转, 主管, LSH, 终止日期) "
             "VALUES (?, ?, ?, 'n', 0, 1, ?, ?)",
             {code, QStringLiteral("路径") + code, type, serial, ended ? QVariant(QStringLiteral("2024-01-01")) : QVariant()});
}

struct Fixture : DataFixture {
    // The window is opened in the constructor, so the grid shows the seed as it was before any
    // test step.
    explicit Fixture(const Seed& seed = types) : DataFixture(seed, Operator(QStringLiteral("U01"))), w(std::make_unique<W>())
    {
        w->openFor(QStringLiteral("HT"), QStringLiteral("合同类型“销售合同”的审批（会签）路径"));
    }
    // The last grid row is always the unsaved new-path row.
    int newRow() const { return w->MSFlexGrid1->rows() - 1; }
    // Types into a cell through its floating editor, as the user does.
    void typeInto(int row, int col, const QString& text)
    {
        // Making the cell current and then clicking opens its editor; typeIntoEditor fails the
        // test when no editor opened.
        w->MSFlexGrid1->setCurrent(row, col);
        w->MSFlexGrid1_Click();
        QVERIFY(typeIntoEditor(w->MSFlexGrid1, text));
    }
    void click(int row, int col)
    {
        w->MSFlexGrid1->setCurrent(row, col);
        w->MSFlexGrid1_Click();
    }
    // code|name|type|note|single|head|LSH|start|modified|by|ended
    QString stored(const QString& code)
    {
        const QList<QSqlRecord> rows = db::rows(
            "SELECT 路径编号, 路径名称, 合同类型编号, 路径说明, 单级流转, 主管, LSH, 开始日期, 修改日期, 修改人, 终止日期 "
            "FROM 合同会签路径设置 WHERE 路径编号 = ?",
            {code});
        // An absent code gives "none", which the validation cases use to show that nothing was
        // inserted.
        if (rows.isEmpty())
            return QStringLiteral("none");
        QStringList cells;
        const QSqlRecord& r = rows.first();
        for (int c = 0; c < r.count(); ++c) {
            if (r.isNull(c))
                cells << QStringLiteral("NULL");
            else if ((c >= 7 && c <= 8) || c == 10)
                cells << db::toDate(r.value(c)).toString(Qt::ISODate);
            else
                cells << r.value(c).toString();
        }
        return cells.join('|');
    }
    std::unique_ptr<W> w;
};

} // namespace

class TestCountersignPaths : public QObject {
    Q_OBJECT
private slots:
    void emptyTypeShowsTheNewRow();
    void generatedCode_data();
    void generatedCode();
    void newPathValidation_data();
    void newPathValidation();
    void savedRowBecomesStored();
    void typedCodeTakenByAnotherUser();
    void updatePath_data();
    void updatePath();
    void updateOfAPathChangedElsewhere();
    void aPathChangedMeanwhileIsNotWritten_data();
    void aPathChangedMeanwhileIsNotWritten();
    void terminateAndRestore();
    void editorKeys_data();
    void editorKeys();
    void registerOpensTheList();
    void sealCellOpensTheSealDialog();
    void subWindowRefillsOnlyAfterAWrite_data();
    void subWindowRefillsOnlyAfterAWrite();
    void subWindowsGetTheRowAsShown_data();
    void subWindowsGetTheRowAsShown();
    void settingCellsMarkASetting();
    void documentPanel_data();
    void documentPanel();
    void documentPanelOnALinkChangedElsewhere();
};

void TestCountersignPaths::emptyTypeShowsTheNewRow()
{
    Fixture f;
    // An empty type shows only the new row: the placeholder code, no name, 否 and 不 for the two
    // toggles, and a 保存 cell.
    QCOMPARE(gridRows(f.w->MSFlexGrid1, 1),
             QStringList{QStringLiteral("<保存时自动生成>||否|不||保存||||||")});
    // The placeholder in the code cell is shown in blue.
    QCOMPARE(f.w->MSFlexGrid1->cellForeground(1, W::ColCode), QColor(0, 0, 255));
    QCOMPARE(f.w->Label1->text(), QStringLiteral("合同类型“销售合同”的审批（会签）路径"));
}

void TestCountersignPaths::generatedCode_data()
{
    // Each existing path is written as code:type:serial and inserted through addPath.
    QTest::addColumn<QStringList>("existing"); // code:type:serial
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("serial");
    QTest::newRow("first path") << QStringList{} << "HT-0001" << 1;
    // Worked example: with HT serials 1 to 3 taken, the next generated path is HT-0004 with serial
    // 4.
    QTest::newRow("after 1 to 3") << QStringList{"HT-0001:HT:1", "HT-0002:HT:2", "HT-0003:HT:3"} << "HT-0004" << 4;
    // HT-0004 already exists under OT, so the window moves on to HT-0005 and stores serial 5.
    QTest::newRow("next taken under another type")
        << QStringList{"HT-0001:HT:1", "HT-0002:HT:2", "HT-0003:HT:3", "HT-0004:OT:0"} << "HT-0005" << 5;
    // ABC has serial 0 and does not move the sequence: the next path is HT-0002, serial 2.
    QTest::newRow("typed code ignored by the serial") << QStringList{"HT-0001:HT:1", "ABC:HT:0"} << "HT-0002" << 2;
    // OT's serial 7 has no effect on HT, which starts at HT-0001.
    QTest::newRow("other type's serials ignored") << QStringList{"OT-0007:OT:7"} << "HT-0001" << 1;
}

void TestCountersignPaths::generatedCode()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, code);
    QFETCH(int, serial);
    Fixture f([&](TestEnv& env) {
        types(env);
        for (const QString& e : existing) {
            const QStringList p = e.split(':');
            addPath(env, p[0], p[1], p[2].toInt());
        }
    });
    f.typeInto(f.newRow(), W::ColName, QStringLiteral("新路径"));
    // 新增路径 returns a nonzero id when it inserted the path, and 0 when it refused
    // (newPathValidation compares the two).
    QVERIFY(f.w->新增路径() != 0);
    // A generated path has an empty note and 0 for both toggles. Its serial is stored as LSH, its
    // start and modified dates are today, its modifier is the fixture's operator U01, and it has
    // no 终止日期.
    QCOMPARE(f.stored(code), QStringLiteral("%1|新路径|HT||0|0|%2|%3|%3|U01|NULL").arg(code).arg(serial).arg(kToday));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestCountersignPaths::newPathValidation_data()
{
    QTest::addColumn<bool>("openCode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("editorCol");
    QTest::addColumn<QString>("storedAs"); // the typed code's row, or "none"
    // When openCode is false the code cell is never opened and the code is generated; otherwise
    // the typed code is used as it is.
    QTest::newRow("code cell opened and left empty")
        << true << "" << "名" << "路径编号不能为空，请输入新的路径编号" << int(W::ColCode) << "none";
    QTest::newRow("code of blanks") << true << "   " << "名" << "路径编号不能为空，请输入新的路径编号"
                                    << int(W::ColCode) << "none";
    // The code already exists under OT, so uniqueness holds across every type; the OT row is
    // unchanged.
    QTest::newRow("code of another type")
        << true << "OT-0001" << "名" << "您输入的路径编号“OT-0001”数据库里已经存在，请输入新的路径编号"
        << int(W::ColCode) << "OT-0001|路径OT-0001|OT|n|0|1|1|NULL|NULL|NULL|NULL";
    QTest::newRow("typed code, empty name")
        << true << "P1" << "  " << "路径名称为空，请输入新的路径名称" << int(W::ColName) << "none";
    QTest::newRow("generated code, empty name")
        << false << "" << "" << "路径名称为空，请输入新的路径名称" << int(W::ColName) << "none";
    // On insert the name is kept with its spaces and the typed code gets serial 0, unlike an
    // update, which trims the name.
    QTest::newRow("typed code kept with serial 0")
        << true << "P1" << " 名 " << "" << -1 << QStringLiteral("P1| 名 |HT||0|0|0|%1|%1|U01|NULL").arg(kToday);
}

void TestCountersignPaths::newPathValidation()
{
    QFETCH(bool, openCode);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(int, editorCol);
    QFETCH(QString, storedAs);
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("OT-0001"), QStringLiteral("OT"), 1);
    });
    const int r = f.newRow();
    f.typeInto(r, W::ColName, name);
    if (openCode)
        f.typeInto(r, W::ColCode, code);
    const qint64 id = f.w->新增路径();
    QCOMPARE(id != 0, message.isEmpty());
    QCOMPARE(f.ui.lastText(), message);
    // After a refusal the editor named Text1 is open again in the column the message is about.
    if (editorCol >= 0) {
        QCOMPARE(f.w->MSFlexGrid1->col(), editorCol);
        QVERIFY(editorShown(f.w->MSFlexGrid1, QStringLiteral("Text1")));
    }
    // With no typed code, the row to check is HT-0001, the code that would have been generated.
    QCOMPARE(f.stored(code.isEmpty() ? QStringLiteral("HT-0001") : code), storedAs);
}

void TestCountersignPaths::savedRowBecomesStored()
{
    Fixture f;
    f.typeInto(1, W::ColName, QStringLiteral("甲"));
    f.ui.clear();
    f.click(1, W::ColSave);
    // Read from column 0, each row starts with its row number. The saved row gains 终止 and 设置
    // cells, a fresh new row follows it, and the current row moves to that new row.
    const QStringList rows = gridRows(f.w->MSFlexGrid1, 0);
    QCOMPARE(rows.size(), 2);
    QVERIFY(rows[0].startsWith(QStringLiteral("1|HT-0001|甲|否|不||保存|终止|设置|设置|设置|设置|")));
    QCOMPARE(rows[1], QStringLiteral("|<保存时自动生成>||否|不||保存||||||"));
    QCOMPARE(f.w->MSFlexGrid1->row(), 2);
}

void TestCountersignPaths::typedCodeTakenByAnotherUser()
{
    Fixture f;
    OtherUser other(f.env.databaseFile());
    // The other connection inserts P9 only when the window's program starts its write, and
    // interposed() confirms it did. The window must still refuse the code and insert nothing, so
    // the count stays at the other user's single row.
    other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                "INSERT INTO 合同会签路径设置 (路径编号, 路径名称, 合同类型编号, LSH) "
                                "VALUES ('P9', '他人', 'OT', 0)");
    f.typeInto(1, W::ColName, QStringLiteral("甲"));
    f.typeInto(1, W::ColCode, QStringLiteral("P9"));
    QCOMPARE(f.w->新增路径(), qint64(0));
    QVERIFY(other.interposed());
    QCOMPARE(f.ui.lastText(), QStringLiteral("您输入的路径编号“P9”数据库里已经存在，请输入新的路径编号"));
    QCOMPARE(f.count("SELECT COUNT(*) FROM 合同会签路径设置"), 1);
}

void TestCountersignPaths::updatePath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("single");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    QTest::newRow("trimmed name, toggles")
        << " 新名 " << " 说明 " << "是" << "不" << ""
        << QStringLiteral("A1|新名|HT| 说明 |1|0|1|NULL|NULL|NULL|NULL");
    // A note of blanks is stored as NULL.
    QTest::newRow("empty note stores Null") << "名" << "  " << "否" << "要" << ""
                                            << QStringLiteral("A1|名|HT|NULL|0|1|1|NULL|NULL|NULL|NULL");
    // A blank name is refused with a message and the stored row is left as it was.
    QTest::newRow("empty name refused") << "  " << "x" << "是" << "要" << "请输入路径名称"
                                        << QStringLiteral("A1|路径A1|HT|n|0|1|1|NULL|NULL|NULL|NULL");
}

void TestCountersignPaths::updatePath()
{
    QFETCH(QString, name);
    QFETCH(QString, note);
    QFETCH(QString, single);
    QFETCH(QString, head);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
    });
    f.typeInto(1, W::ColName, name);
    f.typeInto(1, W::ColNote, note);
    f.typeInto(1, W::ColSingle, single);
    f.typeInto(1, W::ColHead, head);
    f.ui.clear();
    f.click(1, W::ColSave);
    QCOMPARE(f.ui.lastText(), message);
    QCOMPARE(f.stored(QStringLiteral("A1")), stored);
    if (!message.isEmpty())
        return;
    // The path as stored (name trimmed, a blank note none) guards the next
    // 保存 and 终止: neither is taken for another user's change.
    f.click(1, W::ColSave);
    // A second save with nothing edited gives no message and changes nothing.
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(QStringLiteral("A1")), stored);
    f.ui.answers << platform::Answer::Yes;
    f.click(1, W::ColState);
    QCOMPARE(f.ui.lastText(), QStringLiteral("确认终止这个审批（会签）路径？"));
    // Terminating after the update sets 终止日期, the last column, so the row no longer ends with
    // NULL.
    QVERIFY(!f.stored(QStringLiteral("A1")).endsWith(QStringLiteral("|NULL")));
}

void TestCountersignPaths::updateOfAPathChangedElsewhere()
{
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
    });
    // The change goes through the fixture's own connection after the window read the path, and the
    // window still treats it as stale.
    f.exec("UPDATE 合同会签路径设置 SET 路径名称 = '他人改' WHERE 路径编号 = 'A1'");
    f.typeInto(1, W::ColName, QStringLiteral("我改"));
    f.click(1, W::ColSave);
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    // After the refusal the row is read again, so the other change shows in place of the typed
    // name.
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColName), QStringLiteral("他人改"));
}

// Another user changes a path after the window read it, in any column the
// window read; 保存, 终止, 恢复 and the document panel's 确定 then write
// nothing and say so.
void TestCountersignPaths::aPathChangedMeanwhileIsNotWritten_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("change");      // the path's code bound last
    QTest::addColumn<QVariantList>("values"); // before it
    const QString seal = "UPDATE 合同会签路径设置 SET 印章名称 = ? WHERE 路径编号 = ?";
    const QString rename = "UPDATE 合同会签路径设置 SET 路径名称 = ? WHERE 路径编号 = ?";
    QTest::newRow("保存, seal set") << "保存" << seal << QVariantList{"合同章"};
    // A seal going from NULL to an empty string counts as a change, so NULL and '' are told apart.
    QTest::newRow("保存, seal from none to empty") << "保存" << seal << QVariantList{""};
    QTest::newRow("保存, moved to another type")
        << "保存" << "UPDATE 合同会签路径设置 SET 合同类型编号 = ? WHERE 路径编号 = ?" << QVariantList{"OT"};
    QTest::newRow("终止, renamed") << "终止" << rename << QVariantList{"他人改"};
    QTest::newRow("终止, document linked")
        << "终止" << "UPDATE 合同会签路径设置 SET 对应行政文件编号 = ?, 对应行政文件名称 = ? WHERE 路径编号 = ?"
        << QVariantList{"W1", "合同签发单"};
    QTest::newRow("恢复, renamed") << "恢复" << rename << QVariantList{"他人改"};
    QTest::newRow("文件名称 确定, renamed") << "文件名称" << rename << QVariantList{"他人改"};
    QTest::newRow("文件名称 确定, note changed")
        << "文件名称" << "UPDATE 合同会签路径设置 SET 路径说明 = ? WHERE 路径编号 = ?" << QVariantList{"他人"};
}

void TestCountersignPaths::aPathChangedMeanwhileIsNotWritten()
{
    QFETCH(QString, action);
    QFETCH(QString, change);
    QFETCH(QVariantList, values);
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
        addPath(env, QStringLiteral("A2"), QStringLiteral("HT"), 2, true);
    });
    // Every column of every row is read, so any change the window made would show in the
    // comparison.
    const auto rows = [] {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT * FROM 合同会签路径设置 ORDER BY ID")) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c)
                cells << (r.isNull(c) ? QStringLiteral("NULL") : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    };
    int row = 1;
    // 恢复 needs the terminated A2, which appears at grid row 2 once Check1 is clicked.
    if (action == "恢复") {
        f.w->Check1->click();
        row = 2;
    } else if (action == "文件名称") {
        // The document panel is opened before the other change, so its 确定 acts on the path as it
        // was read earlier.
        f.click(row, W::ColDocument);
    } else if (action == "保存") {
        f.typeInto(row, W::ColName, QStringLiteral("我改"));
    }
    // The path's code is bound last, after the values, as the change statements expect.
    OtherUser(f.env.databaseFile()).exec(change, values + QVariantList{row == 1 ? "A1" : "A2"});
    const QStringList before = rows();
    f.ui.clear();
    // Yes is queued for a confirmation the action may ask for.
    f.ui.answers.enqueue(platform::Answer::Yes);
    if (action == "保存")
        f.click(row, W::ColSave);
    else if (action == "文件名称")
        f.w->Command2->click();
    else
        f.click(row, W::ColState);
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    QCOMPARE(rows(), before);
}

void TestCountersignPaths::terminateAndRestore()
{
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
        addPath(env, QStringLiteral("A2"), QStringLiteral("HT"), 2, true);
    });
    // The terminated A2 is not listed: the header, A1 and the new row make three rows.
    QCOMPARE(f.w->MSFlexGrid1->rows(), 3); // A1 and the new row
    // Answering No to the confirmation leaves A1 exactly as seeded.
    f.ui.answers.enqueue(platform::Answer::No);
    f.click(1, W::ColState);
    QCOMPARE(f.ui.lastText(), QStringLiteral("确认终止这个审批（会签）路径？"));
    QCOMPARE(f.stored(QStringLiteral("A1")), QStringLiteral("A1|路径A1|HT|n|0|1|1|NULL|NULL|NULL|NULL"));

    f.click(1, W::ColState);
    // Terminating stamps the modified date and modifier and sets 终止日期 to today; the row then
    // leaves the grid.
    QCOMPARE(f.stored(QStringLiteral("A1")),
             QStringLiteral("A1|路径A1|HT|n|0|1|1|NULL|%1|U01|%1").arg(kToday));
    QCOMPARE(f.w->MSFlexGrid1->rows(), 2);

    // Once terminated paths are shown, A1 offers 恢复 in red, with no 保存 or 设置 cells.
    f.w->Check1->click();
    QStringList rows = gridRows(f.w->MSFlexGrid1, 1);
    QCOMPARE(rows.size(), 3);
    QVERIFY(rows[0].startsWith(QStringLiteral("A1|路径A1|否|要|n||恢复|||||")));
    QCOMPARE(f.w->MSFlexGrid1->cellForeground(1, W::ColState), QColor(255, 0, 0));

    f.click(1, W::ColState);
    QCOMPARE(f.ui.lastText(), QStringLiteral("是否希望恢复这个审批（会签）路径？"));
    // Restoring clears 终止日期 but keeps the modified date and modifier, and the row gets 保存, 终止 and
    // the 设置 cells back.
    QCOMPARE(f.stored(QStringLiteral("A1")),
             QStringLiteral("A1|路径A1|HT|n|0|1|1|NULL|%1|U01|NULL").arg(kToday));
    rows = gridRows(f.w->MSFlexGrid1, 1);
    QVERIFY(rows[0].startsWith(QStringLiteral("A1|路径A1|否|要|n|保存|终止|设置|设置|设置|设置|")));
}

void TestCountersignPaths::editorKeys_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("key");
    // caret is where the cursor is put before the key is pressed; -1 keeps the whole text
    // selected.
    QTest::addColumn<int>("caret"); // -1: whole text selected
    QTest::addColumn<int>("endCol");
    QTest::addColumn<QString>("cellText"); // of the starting cell afterwards
    QTest::newRow("up toggles 单级") << int(W::ColSingle) << int(Qt::Key_Up) << -1 << int(W::ColSingle) << "是";
    QTest::newRow("down toggles 主管") << int(W::ColHead) << int(Qt::Key_Down) << -1 << int(W::ColHead) << "要";
    // A typed character does not change a toggle cell; only Up and Down flip it.
    QTest::newRow("typed character dropped") << int(W::ColSingle) << int(Qt::Key_A) << -1 << int(W::ColSingle) << "否";
    QTest::newRow("enter moves on") << int(W::ColName) << int(Qt::Key_Return) << -1 << int(W::ColSingle) << "ab";
    // Enter moves from the name to the next column, but not out of the note.
    QTest::newRow("enter stays in the note") << int(W::ColNote) << int(Qt::Key_Return) << -1 << int(W::ColNote) << "";
    // Right and Left leave the cell only when the caret is already at that edge of the text;
    // otherwise they move the caret.
    QTest::newRow("right at the end") << int(W::ColName) << int(Qt::Key_Right) << 2 << int(W::ColSingle) << "ab";
    QTest::newRow("right inside the text") << int(W::ColName) << int(Qt::Key_Right) << 1 << int(W::ColName) << "ab";
    QTest::newRow("left at the start") << int(W::ColName) << int(Qt::Key_Left) << 0 << int(W::ColCode) << "ab";
    QTest::newRow("left inside the text") << int(W::ColName) << int(Qt::Key_Left) << 1 << int(W::ColName) << "ab";
}

void TestCountersignPaths::editorKeys()
{
    QFETCH(int, col);
    QFETCH(int, key);
    QFETCH(int, caret);
    QFETCH(int, endCol);
    QFETCH(QString, cellText);
    Fixture f;
    f.w->show();
    const int r = f.newRow();
    // The name cell gets "ab" first, so that caret positions 1 and 2 mean inside the text and at
    // its end.
    if (col == W::ColName)
        f.typeInto(r, col, QStringLiteral("ab"));
    f.click(r, col);
    auto* box = qobject_cast<QLineEdit*>(f.w->MSFlexGrid1->activeEditor());
    QVERIFY(box);
    if (caret >= 0)
        box->setCursorPosition(caret);
    QTest::keyClick(box, Qt::Key(key));
    // This waits for the column change rather than expecting it as soon as the key event is
    // handled.
    QTRY_COMPARE(f.w->MSFlexGrid1->col(), endCol);
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(r, col), cellText);
    if (endCol == W::ColCode) // the placeholder is gone once its cell opens
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(r, W::ColCode), QString());
}

void TestCountersignPaths::registerOpensTheList()
{
    // The register's paths button reaches this window by its name.
    DataFixture f(types);
    // With the real dialogs registered, opening by window name shows this window modal; the timer
    // checks its name and closes it.
    const shell::DialogOverride scope;
    contracts::registerDialogs();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = w->objectName() == W::windowName();
            w->close();
        }
    });
    shell::openDialog(
        {W::windowName(), QStringLiteral("HT"), {}, QStringLiteral("合同类型“销售合同”的审批（会签）路径")});
    QVERIFY(opened);
}

void TestCountersignPaths::sealCellOpensTheSealDialog()
{
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
        addPath(env, QStringLiteral("A2"), QStringLiteral("HT"), 2, true);
    });
    QList<shell::HandOver> opened;
    // The dialog writes while open; the list shows it once it is closed.
    const shell::DialogOverride capture([&](const shell::HandOver& h) {
        opened << h;
        // The list reads the change made while the dialog was open, so the new name shows once the
        // click returns.
        f.exec("UPDATE 合同会签路径设置 SET 路径名称 = '用印后' WHERE 路径编号 = ?", {h.key});
    });
    f.click(1, W::ColSeal);
    // The seal dialog gets the path's code as key, mode 合同用印 and no caption.
    QCOMPARE(opened, (QList<shell::HandOver>{{QStringLiteral("frm用印设置"), QStringLiteral("A1"),
                                              QStringLiteral("合同用印"), {}}}));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColName), QStringLiteral("用印后"));

    // Neither the unsaved row nor a terminated path opens it.
    f.click(f.newRow(), W::ColSeal);
    f.w->Check1->click();
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColCode), QStringLiteral("A2"));
    f.click(2, W::ColSeal);
    // Neither the new row nor the terminated A2 added a hand-over, so the list holds only A1's.
    QCOMPARE(opened.size(), 1);
}

void TestCountersignPaths::subWindowRefillsOnlyAfterAWrite_data()
{
    QTest::addColumn<bool>("writes");
    QTest::newRow("the dialog wrote: the list is read again") << true;
    QTest::newRow("closed without a write: the list stays as it is") << false;
}

void TestCountersignPaths::subWindowRefillsOnlyAfterAWrite()
{
    QFETCH(bool, writes);
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
        addPath(env, QStringLiteral("A2"), QStringLiteral("HT"), 2);
    });
    // A name typed into A2's row and not saved; A1 renamed by another user.
    f.typeInto(2, W::ColName, QStringLiteral("未保存的名称"));
    // The rename by the other connection stays unseen until the list is read again.
    OtherUser(f.env.databaseFile()).exec("UPDATE 合同会签路径设置 SET 路径名称 = '他人改名' WHERE 路径编号 = 'A1'");
    const shell::DialogOverride dialog([&](const shell::HandOver& h) {
        if (writes)
            f.exec("UPDATE 合同会签路径设置 SET 印章名称 = '合同章' WHERE 路径编号 = ?", {h.key});
    });
    f.click(1, W::ColSeal);
    // After a write the list is read again: the seal mark appears, A1 shows the other user's name
    // and A2's unsaved name is lost. Without a write the grid is left as it was.
    QCOMPARE(f.w->MSFlexGrid1->cellPicture(1, W::ColSeal).isNull(), !writes);
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColName), writes ? QStringLiteral("他人改名") : QStringLiteral("路径A1"));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColName),
             writes ? QStringLiteral("路径A2") : QStringLiteral("未保存的名称"));
}

void TestCountersignPaths::subWindowsGetTheRowAsShown_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("caption");
    // The mode is empty for coverage. For steps it is 逐级 or 单级, following the row's 单级 cell as
    // shown rather than as stored.
    QTest::newRow("coverage") << int(W::ColCoverage) << false << "frm合同会签路径覆盖范围设置" << ""
                              << "编辑“A1 改过的名称”的部门";
    QTest::newRow("steps, step by step") << int(W::ColSteps) << false << "frm合同会签路径详细设置" << "逐级"
                                         << "编辑“A1 改过的名称”的详细路径";
    QTest::newRow("steps, single level") << int(W::ColSteps) << true << "frm合同会签路径详细设置" << "单级"
                                         << "编辑“A1 改过的名称”的详细路径";
}

void TestCountersignPaths::subWindowsGetTheRowAsShown()
{
    QFETCH(int, col);
    QFETCH(bool, single);
    QFETCH(QString, window);
    QFETCH(QString, mode);
    QFETCH(QString, caption);
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
    });
    // Unsaved edits: the heading and the mode follow the cells, the key is
    // the stored code.
    f.typeInto(1, W::ColName, QStringLiteral("改过的名称"));
    if (single) {
        f.click(1, W::ColSingle);
        auto* box = qobject_cast<QLineEdit*>(f.w->MSFlexGrid1->activeEditor());
        QVERIFY(box);
        // Down in the 单级 editor flips it to 是 without saving, as editorKeys shows.
        QTest::keyClick(box, Qt::Key_Down);
    }
    QList<shell::HandOver> opened;
    {
        // The override lasts only for this block, so only this one click is captured.
        const shell::DialogOverride capture([&](const shell::HandOver& h) { opened << h; });
        f.click(1, col);
    }
    QCOMPARE(opened, (QList<shell::HandOver>{{window, QStringLiteral("A1"), mode, caption}}));
}

void TestCountersignPaths::settingCellsMarkASetting()
{
    Fixture f([](TestEnv& env) {
        types(env);
        addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
        addPath(env, QStringLiteral("A2"), QStringLiteral("HT"), 2);
        addPath(env, QStringLiteral("A3"), QStringLiteral("HT"), 3, true);
        env.exec("UPDATE 合同会签路径设置 SET 印章名称 = '合同章' WHERE 路径编号 IN ('A1', 'A3')");
        env.exec("UPDATE 合同会签路径设置 SET 对应行政文件编号 = 'W1', 对应行政文件名称 = '合同审批单' "
                 "WHERE 路径编号 IN ('A2', 'A3')");
    });
    // The terminated A3 is shown only after Check1.
    f.w->Check1->click();
    const auto marks = [&](int r) {
        QString m;
        for (int c : {W::ColSeal, W::ColDocument})
            m += f.w->MSFlexGrid1->cellPicture(r, c).isNull() ? QLatin1Char('-') : QLatin1Char('o');
        return m;
    };
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(3, W::ColCode), QStringLiteral("A3"));
    // A terminated path shows no setting cells, so no marks either.
    QCOMPARE((QStringList{marks(1), marks(2), marks(3), marks(4)}), (QStringList{"o-", "-o", "--", "--"}));
    QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, W::ColSeal), QStringLiteral("设置"));
    // A setting cell shows 设置 on a cyan background.
    QCOMPARE(f.w->MSFlexGrid1->cellBackground(1, W::ColSeal), QColor(0, 255, 255));
}

namespace {

// Two kinds of a type, one of them withdrawn, and a kind whose type is gone.
void kinds(TestEnv& env)
{
    types(env);
    addPath(env, QStringLiteral("A1"), QStringLiteral("HT"), 1);
    // W3 has a 撤消日期 and W4's type T9 is not in XZ文件类型, so neither appears in List1.
    env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('T1', '合同类')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型) VALUES ('W2', '合同 审批单', 'T1')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型) VALUES ('W1', '合同签发单', 'T1')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 撤消日期) VALUES ('W3', '旧单', 'T1', '2024-01-01')");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型) VALUES ('W4', '无类型', 'T9')");
}

QString storedLink()
{
    const QList<QSqlRecord> rows =
        db::rows("SELECT 对应行政文件编号, 对应行政文件名称 FROM 合同会签路径设置 WHERE 路径编号 = 'A1'");
    // The seed always holds A1, so first() has a row to read.
    const QSqlRecord& r = rows.first();
    return (r.isNull(0) ? QStringLiteral("NULL") : r.value(0).toString()) + QLatin1Char('|')
           + (r.isNull(1) ? QStringLiteral("NULL") : r.value(1).toString());
}

} // namespace

void TestCountersignPaths::documentPanel_data()
{
    QTest::addColumn<QString>("linked");  // code|name stored before, or empty
    QTest::addColumn<QString>("selected"); // the item selected at opening, "" for none
    QTest::addColumn<int>("choose");      // the row chosen, -1 for none, -2 to cancel
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("mark");
    // Row 2 of the list is W2, so its code and name are stored and the document cell gets a mark.
    QTest::newRow("a listed kind") << "" << "无" << 2 << "W2|合同 审批单" << "o";
    // Row 0, 无, sets both link columns to NULL and removes the mark.
    QTest::newRow("无 clears the link") << "W1|合同签发单" << "W1 合同签发单" << 0 << "NULL|NULL" << "-";
    QTest::newRow("cancel writes nothing") << "W1|合同签发单" << "W1 合同签发单" << -2 << "W1|合同签发单" << "o";
    // W3 is withdrawn, so it is not listed and nothing is selected; 确定 with no choice keeps the
    // stored link.
    QTest::newRow("a withdrawn link shows no selection; 确定 keeps it")
        << "W3|旧单" << "" << -1 << "W3|旧单" << "o";
}

void TestCountersignPaths::documentPanel()
{
    QFETCH(QString, linked);
    QFETCH(QString, selected);
    QFETCH(int, choose);
    QFETCH(QString, stored);
    QFETCH(QString, mark);
    Fixture f([&](TestEnv& env) {
        kinds(env);
        if (!linked.isEmpty())
            env.exec("UPDATE 合同会签路径设置 SET 对应行政文件编号 = ?, 对应行政文件名称 = ? WHERE 路径编号 = 'A1'",
                     {linked.section('|', 0, 0), linked.section('|', 1)});
    });
    // "无" first, then the kinds not withdrawn and with their type, by code.
    QStringList items;
    for (int i = 0; i < f.w->List1->count(); ++i)
        items << f.w->List1->item(i)->text();
    QCOMPARE(items, (QStringList{"无", "W1 合同签发单", "W2 合同 审批单"}));

    f.click(1, W::ColDocument);
    // While the panel is shown the grid is disabled, and it is enabled again once the panel
    // closes.
    QVERIFY(f.w->Picture1->isVisibleTo(f.w.get()));
    QVERIFY(!f.w->MSFlexGrid1->isEnabled());
    const QListWidgetItem* current = f.w->List1->currentItem();
    // An item counts as selected only if it is current and also selected; otherwise the empty
    // string is compared.
    QCOMPARE(current && current->isSelected() ? current->text() : QString(), selected);

    // Command1 closes the panel without writing; Command2 is 确定.
    if (choose == -2) {
        f.w->Command1->click();
    } else {
        if (choose >= 0)
            f.w->List1->setCurrentRow(choose);
        f.w->Command2->click();
    }
    QVERIFY(!f.w->Picture1->isVisibleTo(f.w.get()));
    QVERIFY(f.w->MSFlexGrid1->isEnabled());
    QCOMPARE(storedLink(), stored);
    QCOMPARE(f.w->MSFlexGrid1->cellPicture(1, W::ColDocument).isNull() ? "-" : "o", mark);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestCountersignPaths::documentPanelOnALinkChangedElsewhere()
{
    Fixture f(kinds);
    f.click(1, W::ColDocument);
    OtherUser other(f.env.databaseFile());
    // The other link is written after the panel read the path, so choosing W2 and pressing 确定 is
    // refused as stale.
    other.exec("UPDATE 合同会签路径设置 SET 对应行政文件编号 = 'W1', 对应行政文件名称 = '合同签发单' WHERE 路径编号 = 'A1'");
    f.w->List1->setCurrentRow(2);
    f.w->Command2->click();
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    // The other user's link is kept, the panel closes, and the list is read again.
    QCOMPARE(storedLink(), QStringLiteral("W1|合同签发单"));
    QVERIFY(!f.w->Picture1->isVisibleTo(f.w.get()));
    // The list was read again: the other user's link shows.
    QVERIFY(!f.w->MSFlexGrid1->cellPicture(1, W::ColDocument).isNull());
}

QTEST_MAIN(TestCountersignPaths)
#include "tst_countersign_paths.moc"
