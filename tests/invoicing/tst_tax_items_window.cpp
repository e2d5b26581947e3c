/*
 * Drives the tax-control item settings window through its grid, cell editors, link panels and
 * buttons against a seeded database, checking what it shows, what it stores in 税控盘收费项目设置 and
 * 设置管理处, and which messages it raises. Fixture wraps the window with helpers that find a grid row
 * by item code, type into the active cell editor and read stored rows back as text joined by '|',
 * where the expectations write a Null as '~'. Seed functions build the data before the window
 * opens, most of them starting from items(). OtherUser, opened on the same database file, makes
 * changes the window did not make, and PaintWatch counts paints of the loading panel.
 */
#include "invoicing/tax_items_window.h"
#include "app/main_window.h"
#include "shell/current_user.h"
#include "shell/window_host.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "platform/legacy_text.h"
#include "support/charge_data.h"
#include "support/grid_editors.h"
#include "support/office_data.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"
#include "support/xlsx_probe.h"

#include "platform/folder_tree.h"
#include "platform/program_folder.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace testing;
using invoicing::frm开票项目设置;
using W = frm开票项目设置;
using invoicing::TaxItemsDirectoryPanel;
using invoicing::TaxItemsFolderPicker;

namespace {

// Subjects (one name with a line break, one tree with a parent), three
// offices (one ended, one whose name holds a blank), four charge items (one
// ended, one whose name holds a blank, one without subjects).
void items(TestEnv& env)
{
    // 600101's and 22210102's names hold CR LF, so tests can see where the window strips it;
    // 300101 names a parent 3001 that is never added.
    addSubjects(env, {{"6001", "主营业务收入"},
                      {"600101", "物业\r\n管理收入", "6001"},
                      {"600102", "停车收入", "6001"},
                      {"2221", "应交税费"},
                      {"22210102", "销项\r\n税额", "2221"},
                      {"224101", "代收款"},
                      {"300101", "上级已删除", "3001"}});
    addOffice(env, {"01", "翠湖花园"});
    addOffice(env, {"02", "滨江 大厦"});
    // Office 03 carries an end date, yet the opening test still lists it in Combo1 and offers it
    // as an apply target.
    addOffice(env, {.code = "03", .name = "原工业园", .ended = "2019-12-31"});
    // Item 10 is the only one with both an 对应科目 and an 应税科目, so most fallback checks use it.
    addChargeItem(env, {.code = "10", .name = "物业管理费", .display = "物业费", .subject = "600101",
                        .taxSubject = "22210102"});
    addChargeItem(env, {.code = "11", .name = "停车费", .subject = "600102"});
    // Item 12 has no subjects and a name with a blank; the blank decides the name Enter proposes
    // for its 名称 cell.
    addChargeItem(env, {.code = "12", .name = "代收 水费", .display = "水费"});
    // Code 9 is one character long, so the length-then-code order puts it before 10 in grid row 1.
    addChargeItem(env, {.code = "9", .name = "押金", .display = "押金", .subject = "224101"});
    // Item 13 is ended, so it never gets a grid row even when a row for it is stored.
    addChargeItem(env, {.code = "13", .name = "旧收费", .subject = "600101", .ended = "2020-01-01"});
}

// Every window is sized 1366 by 700 before any test clicks into it.
struct Fixture : WindowFixture<W> {
    explicit Fixture(const Seed& seed = items) : WindowFixture(seed) { w->resize(1366, 700); }

    platform::FlexGrid* grid() const { return w->MSFlexGrid1; }
    // The office chosen with the mouse.
    void chooseOffice(const QString& code)
    {
        const int i = w->Combo1->findData(code);
        QVERIFY(i >= 0);
        chooseEntry(w->Combo1, i);
    }
    // Scans data rows from 1 on and matches the code held by the window's row record, not the cell
    // text; rows without a record are skipped. Returns -1 when no row holds the code, as for ended
    // item 13.
    int rowOf(const QString& code) const
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (w->row(r) && w->row(r)->now.item.code == code)
                return r;
        return -1;
    }
    // Reads the grid's displayed text, which only a committed edit changes; text still in the
    // editor is not there yet.
    QString cell(const QString& code, int col) const { return grid()->textMatrix(rowOf(code), col); }
    // Null when no editor is open or the open one is not a QLineEdit.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(grid()->activeEditor()); }
    void click(const QString& code, int col) { clickCell(grid(), rowOf(code), col); }
    void type(const QString& keys) { QTest::keyClicks(editor(), keys); }
    void enter()
    {
        // Fails the test here rather than sending a key to a null editor.
        QVERIFY(editor());
        QTest::keyClick(editor(), Qt::Key_Return);
    }
    // Fills the three tax-control cells of an item through the editor.
    void fill(const QString& code, const QString& skdh, const QString& skxm, const QString& rate)
    {
        click(code, W::ColSkdh);
        editor()->setText(skdh);
        enter();
        editor()->setText(skxm);
        enter();
        editor()->setText(rate);
        enter();
    }
    // Command1 is the save button, enabled only once an office is chosen.
    void save() { w->Command1->click(); }
    // The office's stored rows, by ID.
    QStringList stored(const QString& office = QStringLiteral("01"))
    {
        // Ordered by ID, so expected lists follow the order the rows were inserted.
        return storedRows(QStringLiteral("SELECT DH, 对应科目, 应税科目, SKDH, SKXM, 税率 FROM 税控盘收费项目设置 "
                                         "WHERE 管理处 = '%1' ORDER BY ID").arg(office));
    }
    void store(const QString& office, const QString& dh, const QVariant& subject, const QVariant& tax,
               const QString& skdh, const QString& skxm, const QVariant& rate)
    {
        // Writes straight into the table, past the window, which only sees the row on its next
        // read of the office.
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {office, dh, subject, tax, skdh, skxm, rate});
    }
};

// A null QVariant, bound by store() and exec() as SQL NULL to leave a subject, a rate or a
// numbering value empty.
const QVariant Null;

// Calls back at each paint of the widget it watches.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> painted) : m_painted(std::move(painted)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        // Returning false lets the paint reach the watched widget; the filter only counts.
        return false;
    }

private:
    std::function<void()> m_painted;
};

// The seed with a fourth office, so that three others can be ticked.
void fourOffices(TestEnv& env)
{
    // With four offices, choosing 01 leaves three targets, 02, 03 and 04, so a refusal of the
    // middle one can be seen between two successes.
    items(env);
    addOffice(env, {"04", "金色家园"});
}

// A database file made while an office could hold two rows of an item: the
// index of the pair a plain one, and office 01 holding two rows of item 10.
void oldFileWithTwoRows(TestEnv& env)
{
    items(env);
    // The pair (管理处, DH) loses its uniqueness here, so the two rows for item 10 below can both be
    // inserted.
    env.exec("DROP INDEX ix_税控盘收费项目设置_管理处");
    env.exec("CREATE INDEX ix_税控盘收费项目设置_管理处 ON 税控盘收费项目设置 (管理处, DH)");
    // The test built on this seed expects the later insert, 后, to carry MAX(ID) and be the row
    // shown.
    env.exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES "
             "('01', '10', '1', '先', 1), ('01', '10', '2', '后', 2)");
}

// The folder picker's and the directory panel's controls.
struct Directories {
    // Chooses office 01 before opening link 1, the directory panel, since that link stays greyed
    // until an office is chosen.
    explicit Directories(Fixture& f) : d(f.w->directories), p(f.w->picker)
    {
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(1);
    }
    // The office's directory file lives in the program folder, named after office 01's name with
    // the .Cfg suffix.
    QString file() const { return QDir(platform::programFolder()).filePath("翠湖花园.Cfg"); }
    TaxItemsDirectoryPanel* d;
    TaxItemsFolderPicker* p;
};

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    // Returns the text missing for an absent file, the same marker the directory tests use for
    // before and after, so a deleted file compares equal to its expectation.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Makes the file's folder first, so a write into a program folder not made yet still succeeds.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each slot builds its own fixture and window, so no test sees another's data or widget state.
class TestTaxItemsWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithEveryLiveItem()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("开票项目设置"));
        // Offices are listed as code, a blank and the name, ended office 03 included, and none is
        // chosen at first.
        QCOMPARE(itemTexts(f.w->Combo1),
                 (QStringList{QStringLiteral("01 翠湖花园"), QStringLiteral("02 滨江 大厦"), QStringLiteral("03 原工业园")}));
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        // By code length, then code; the ended item left out; CR LF gone from
        // the 对应科目 name only.
        QCOMPARE(gridRows(f.grid(), 1),
                 (QStringList{QStringLiteral("9 押金|押金|224101 代收款|||||"),
                              QStringLiteral("10 物业管理费|物业费|600101 物业管理收入|22210102 销项\r\n税额||||"),
                              QStringLiteral("11 停车费||600102 停车收入|||||"),
                              QStringLiteral("12 代收 水费|水费||||||")}));
        // Save and export (Command1, Command16) and links 1 and 2 wait for an office; link 0
        // starts enabled.
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(!f.w->Command16->isEnabled());
        QVERIFY(f.w->Label2[0]->isEnabled());
        QVERIFY(!f.w->Label2[1]->isEnabled());
        QVERIFY(!f.w->Label2[2]->isEnabled());
        // Picture5, the subject panel, starts hidden.
        QVERIFY(f.w->Picture5->isHidden());
        // The ID column is kept at zero width: it carries the stored row's ID without being seen.
        QCOMPARE(f.grid()->colWidthTwips(W::ColId), 0);
        // A subject whose parent is gone still has its node.
        QVERIFY(f.w->TreeView1->node("$300101"));
        QVERIFY(f.ui.messages.isEmpty());
        // The screenshot is taken only after every check above has passed.
        testing::screenshot(f.w.get(), QStringLiteral("tax_items_opened"));
    }

    // What an office's stored rows show in their item's row.
    void officeChoice_data()
    {
        QTest::addColumn<QVariantList>("row"); // DH, 对应科目, 应税科目, SKDH, SKXM, 税率 of office 01
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown"); // columns 3 to 7
        QTest::newRow("none stored") << QVariantList{} << "10"
                                     << "600101 物业管理收入|22210102 销项\r\n税额|||";
        // Null subjects fall back to the item's own 对应科目 600101 but leave 应税科目 empty rather than
        // taking the item's 22210102.
        QTest::newRow("both subjects Null")
            << QVariantList{"10", Null, Null, "101", "物业服务", 6} << "10" << "600101 物业管理收入||101|物业服务|6";
        // Item 11's own subject 600102 gives way to the stored 600101, and the rate 9.5 is shown
        // as stored.
        QTest::newRow("own subjects replaced")
            << QVariantList{"11", "600101", "22210102", "102", "停车", 9.5} << "11"
            << "600101 物业管理收入|22210102 销项\r\n税额|102|停车|9.5";
        // A code no subject has shows as the code and a blank, with no name after it.
        QTest::newRow("unknown subject code")
            << QVariantList{"12", "8888", "7777", "103", "水", 0} << "12" << "8888 |7777 |103|水|0";
        // The stored DH has a trailing blank, yet the row still lands on item 9.
        QTest::newRow("item code as the server compares it")
            << QVariantList{"9 ", Null, Null, "104", "押金", 3} << "9" << "224101 代收款||104|押金|3";
    }
    void officeChoice()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        Fixture f;
        // An empty row means nothing is stored, so the item's own subjects show.
        if (!row.isEmpty())
            f.store(QStringLiteral("01"), row[0].toString(), row[1], row[2], row[3].toString(), row[4].toString(),
                    row[5]);
        f.chooseOffice(QStringLiteral("01"));
        QStringList cells;
        // ColSubject through ColRate are side by side, giving the five cells of shown in order.
        for (int c = W::ColSubject; c <= W::ColRate; ++c)
            cells << f.cell(item, c);
        QCOMPARE(cells.join(QLatin1Char('|')), shown);
        // Choosing an office enables save, export and all three links.
        QVERIFY(f.w->Command1->isEnabled());
        QVERIFY(f.w->Command16->isEnabled());
        for (QLabel* link : f.w->Label2)
            QVERIFY(link->isEnabled());
        QVERIFY(f.w->Picture8->isHidden());
        // Every busy-cursor on must have been matched by an off.
        QCOMPARE(f.ui.busyOn, f.ui.busyOff);
    }

    // The loading panel is painted while the office's rows are read, and
    // hidden once they are shown: also when the read comes before the
    // desktop's next paint of the window is due (the window at rest, the
    // rows read again at once, as after a save).
    void loadingPanelPaintedWhileReading_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("office chosen with the mouse") << "mouse";
        QTest::newRow("rows read again after a save") << "save";
        QTest::newRow("rows read again, the window at rest") << "again";
    }
    void loadingPanelPaintedWhileReading()
    {
        QFETCH(QString, how);
        Fixture f;
        f.store(QStringLiteral("01"), QStringLiteral("10"), Null, Null, QStringLiteral("101"), QStringLiteral("物业服务"),
                6);
        int painted = 0; // paints of the panel shown
        // isVisible() adds 1 or 0, so only paints made while Picture8 is shown count.
        PaintWatch watch([&] { painted += f.w->Picture8->isVisible(); });
        f.w->Picture8->installEventFilter(&watch);
        f.chooseOffice(QStringLiteral("01"));
        if (how == "save") {
            f.fill(QStringLiteral("10"), QStringLiteral("102"), QStringLiteral("物业"), QStringLiteral("6"));
            // Reset after fill, so only paints during the save and its reread count.
            painted = 0;
            f.save();
            QCOMPARE(f.ui.lastText(), QStringLiteral("管理处【翠湖花园】的税控项目设置保存成功！"));
        } else if (how == "again") {
            // The wait lets the window come to rest, so no paint is already pending when
            // Combo1_Click reads the rows again.
            QTest::qWait(50);
            painted = 0;
            f.w->Combo1_Click();
        }
        QVERIFY(painted > 0);
        // After a save the reread shows the new 102; on the other routes the stored 101 stays.
        QCOMPARE(f.cell(QStringLiteral("10"), W::ColSkdh), how == "save" ? QStringLiteral("102") : QStringLiteral("101"));
        QVERIFY(f.w->Picture8->isHidden());
    }

    // 导出Excel: the grid as the user sees it, the rate a whole number, the
    // codes kept as text, the hidden ID left out; the buttons back after.
    void exportsTheItemGrid()
    {
        Fixture f;
        // An 18-digit code with leading zeros, checked below to stay text, and a rate of 12.6,
        // checked to show as a whole number.
        f.store("02", "10", Null, Null, "001234567890123456", "物业服务", 12.6);
        f.store("02", "11", Null, Null, "0099", "停车", Null);
        f.chooseOffice("02");
        QTemporaryDir dir;
        // The dialog's answer ends in .xls while the probe opens .xlsx, so the export writes the
        // xlsx extension; the folder name holds a dot, which must not be taken for the extension.
        f.ui.files.enqueue(dir.filePath("税控.2024/report.xls"));
        QVERIFY(QDir(dir.path()).mkdir("税控.2024"));
        f.ui.clear();
        f.w->Command16->click();
        // The proposed file name is the fixed title joined to office 02's full name, blank
        // included.
        QCOMPARE(f.ui.savePresets, QStringList{QStringLiteral("税控项目设置表_滨江 大厦")});
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("税控项目设置表导出成功！")});
        for (QPushButton* b : {f.w->Command1, f.w->Command2, f.w->Command16})
            QVERIFY(!b->isHidden());
        QVERIFY(f.w->ProgressBar1->isHidden());
        XlsxProbe probe(dir.filePath("税控.2024/report.xlsx"));
        QVERIFY2(probe.ok(), qPrintable(probe.error()));
        const testing::ProbeSheet& s = probe.sheet(QStringLiteral("税控项目设置报表"));
        QCOMPARE(s.cells.value("A1").text, QStringLiteral("税控项目设置表"));
        QCOMPARE(s.cells.value("A3").text, QStringLiteral(" 管理处：滨江 大厦"));
        QCOMPARE(s.merges, (QStringList{"A1:H1", "A3:C3"}));
        // Grid row r lands on sheet row r + 4, the grid's header row 0 on row 4; item 10 sits in
        // grid row 2, so its cells are on row 6.
        const int r10 = f.rowOf("10") + 4;
        const int r11 = f.rowOf("11") + 4;
        const auto at = [&](char col, int row) { return s.cells.value(QStringLiteral("%1%2").arg(col).arg(row)); };
        QCOMPARE(at('F', r10).text, QStringLiteral("001234567890123456"));
        QVERIFY(!at('F', r10).isNumber);
        // Column D holds grid column 3, the 对应科目 text as shown.
        QCOMPARE(at('D', r10).text, QStringLiteral("600101 物业管理收入"));
        QVERIFY(at('H', r10).isNumber);
        // 12.6 appears as 13 under the #0 format while the cell stays numeric.
        QCOMPARE(at('H', r10).text, QStringLiteral("13"));
        QCOMPARE(at('H', r10).numberFormat, QStringLiteral("#0"));
        QVERIFY(at('H', r11).text.isEmpty());
        // Columns A to H take grid columns 0 to 7; I, where the hidden ID column would go, stays
        // empty.
        QVERIFY(!s.cells.contains("I4"));
    }

    void exportCancelledOrFailing()
    {
        Fixture f;
        f.chooseOffice("01");
        // An empty name from the file dialog is taken as a cancel.
        f.ui.files.enqueue(QString());
        f.ui.clear();
        f.w->Command16->click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("您取消了导出操作！")});
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
        QTemporaryDir dir;
        // A path under a folder that does not exist makes the write fail, and the message starts
        // with the error-code prefix.
        f.ui.files.enqueue(dir.filePath("missing/report.xls"));
        f.ui.clear();
        f.w->Command16->click();
        QCOMPARE(f.ui.messages.size(), 1);
        QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("错误码: ")), qPrintable(f.ui.lastText()));
        // The buttons come back and the progress bar hides on failure as well.
        for (QPushButton* b : {f.w->Command1, f.w->Command2, f.w->Command16})
            QVERIFY(!b->isHidden());
        QVERIFY(f.w->ProgressBar1->isHidden());
    }

    // A file that already holds two rows of one office and item opens; the
    // later row is shown, and a save writes that row, by its ID.
    void oldFileWithTwoRowsOfAnItem()
    {
        Fixture f(oldFileWithTwoRows);
        // Opening with two rows of one office and item raises no message.
        QVERIFY(f.ui.messages.isEmpty());
        f.chooseOffice("01");
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("后"));
        // ColId holds the larger ID, so the save updates the later row and leaves the earlier one.
        QCOMPARE(f.cell("10", W::ColId), f.value("SELECT MAX(ID) FROM 税控盘收费项目设置").toString());
        f.fill("10", "3", "改", "6");
        f.save();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("管理处【翠湖花园】的税控项目设置保存成功！")});
        // The earlier row stays as inserted; the later one takes the item's 对应科目 600101 while 应税科目
        // stays Null.
        QCOMPARE(f.stored(), (QStringList{"10|~|~|1|先|1", "10|600101|~|3|改|6"}));
    }

    // Another user stores the row of an item this window is adding: the
    // stale box, nothing written, the office read again. In a new file the
    // pair is unique; in an old one only the save's own check stands.
    void twoUsersAddOneItem_data()
    {
        QTest::addColumn<bool>("oldFile");
        QTest::newRow("new file") << false;
        QTest::newRow("old file") << true;
    }
    void twoUsersAddOneItem()
    {
        QFETCH(bool, oldFile);
        // Seed wraps either function, so the same body runs with and without the unique index.
        Fixture f(oldFile ? Seed(oldFileWithTwoRows) : Seed(items));
        f.chooseOffice("02");
        f.fill("10", "1", "我的", "6");
        f.fill("11", "2", "停车", "9");
        // The other row is inserted after the window read office 02, so the window still holds
        // item 10 as a row to add.
        OtherUser(f.env.databaseFile())
            .exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, SKDH, SKXM, 税率) VALUES ('02', '10', '9', '别人的', 3)");
        f.ui.clear();
        f.save();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        // Item 11's row, complete on its own, is not written either: the whole save is refused.
        QCOMPARE(f.stored("02"), QStringList{"10|~|~|9|别人的|3"});
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("别人的"));
        // The reread drops item 11's unsaved edits together with item 10's.
        QCOMPARE(f.cell("11", W::ColSkdh), QString());
    }

    void storedRowOfAnEndedItemIsHiddenAndKept()
    {
        Fixture f;
        f.store("01", "13", Null, Null, "9", "旧", 1);
        // Item 77 has no charge item at all; its row, like 13's, must outlive a save.
        f.store("01", "77", Null, Null, "8", "无此项", 1);
        f.chooseOffice("01");
        QCOMPARE(f.rowOf("13"), -1);
        // No grid row shows 9 or 8 in 编号, so neither stored row landed on another item.
        for (int r = 1; r < f.grid()->rows(); ++r)
            QCOMPARE(f.grid()->textMatrix(r, W::ColSkdh), QString());
        const QStringList before = f.stored();
        f.fill("10", "1", "物业", "6");
        f.save();
        // The two earlier rows come back unchanged in ID order, and the save adds one row for item
        // 10.
        QCOMPARE(f.stored().mid(0, 2), before);
        QCOMPARE(f.stored().size(), 3);
    }

    // After another office, every row starts from its charge item's own
    // subjects: none keeps what the previous office showed.
    void anotherOfficeStartsFromTheItemsOwnSubjects()
    {
        Fixture f;
        f.store("01", "10", "600102", "2221", "1", "物业", 6);
        f.store("01", "11", "6001", Null, "2", "停车", 9);
        f.store("02", "10", Null, "6001", "5", "物业", 6);
        f.chooseOffice("01");
        // Office 01's stored 600102 replaces item 10's own subject.
        QCOMPARE(f.cell("10", W::ColSubject), QStringLiteral("600102 停车收入"));
        f.chooseOffice("02");
        // Office 02's row for item 10 has a Null 对应科目, so it falls back to the item's 600101, not
        // to what office 01 showed.
        QCOMPARE(f.cell("10", W::ColSubject), QStringLiteral("600101 物业管理收入"));
        QCOMPARE(f.cell("10", W::ColTaxSubject), QStringLiteral("6001 主营业务收入"));
        QCOMPARE(f.cell("11", W::ColSubject), QStringLiteral("600102 停车收入"));
        // Item 11 has no row in office 02, so 应税科目, 编号 and the ID start empty.
        QCOMPARE(f.cell("11", W::ColTaxSubject), QString());
        QCOMPARE(f.cell("11", W::ColSkdh), QString());
        QCOMPARE(f.cell("11", W::ColId), QString());
    }

    void clickBeforeAnOfficeIsChosen_data()
    {
        QTest::addColumn<int>("col");
        // Every column from ColNo to ColRate is tried, the editable ones included.
        for (int c = W::ColNo; c <= W::ColRate; ++c)
            QTest::newRow(qPrintable(QString::number(c))) << c;
    }
    void clickBeforeAnOfficeIsChosen()
    {
        QFETCH(int, col);
        Fixture f;
        f.click("10", col);
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("请选择管理处！")});
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统提示"));
        QVERIFY(!f.grid()->activeEditor());
        // Focus goes back to Combo1, where an office can be picked next.
        QVERIFY(f.w->Combo1->hasFocus());
    }

    void editorOpensOnTheTaxColumnsOnly_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("button");
        QTest::newRow("序") << int(W::ColNo) << false << false;
        QTest::newRow("收费项目") << int(W::ColItem) << false << false;
        QTest::newRow("显示名称") << int(W::ColDisplay) << false << false;
        // The two subject columns open a read-only box with a Command3 button for the subject
        // panel; the three tax-control columns open a plain box.
        QTest::newRow("对应科目") << int(W::ColSubject) << true << true;
        QTest::newRow("应税科目") << int(W::ColTaxSubject) << true << true;
        QTest::newRow("编号") << int(W::ColSkdh) << true << false;
        QTest::newRow("名称") << int(W::ColSkxm) << true << false;
        QTest::newRow("税率") << int(W::ColRate) << true << false;
    }
    void editorOpensOnTheTaxColumnsOnly()
    {
        QFETCH(int, col);
        QFETCH(bool, opens);
        QFETCH(bool, button);
        Fixture f;
        f.chooseOffice("01");
        f.click("10", col);
        QCOMPARE(editorShown(f.grid(), "Text1"), opens);
        QCOMPARE(editorShown(f.grid(), "Command3"), button);
        QVERIFY(f.ui.texts().isEmpty());
        if (!opens)
            return;
        // The box opens on the cell's text with all of it selected, so typing replaces it.
        QCOMPARE(f.editor()->text(), f.cell("10", col));
        QCOMPARE(f.editor()->selectedText(), f.cell("10", col));
        QCOMPARE(f.editor()->isReadOnly(), button);
        if (button)
            QCOMPARE(f.w->findChild<QLabel*>("Label1(14)")->text(),
                     col == W::ColSubject ? QStringLiteral("选择对应科目") : QStringLiteral("选择应税科目"));
    }

    void editorKeys_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("kept");
        // 编号 keeps digits only, so 1a2.-3 leaves 123.
        QTest::newRow("编号 digits only") << int(W::ColSkdh) << "1a2.-3" << "123";
        QTest::newRow("名称 anything") << int(W::ColSkxm) << "a 1.'" << "a 1.'";
        // 税率 takes digits and one point: the second point and the x are dropped, leaving 1.23.
        QTest::newRow("税率 one point") << int(W::ColRate) << "1.2.3x" << "1.23";
        // The read-only subject box ignores the keys and keeps the item's subject.
        QTest::newRow("对应科目 locked") << int(W::ColSubject) << "99" << "600101 物业管理收入";
    }
    void editorKeys()
    {
        QFETCH(int, col);
        QFETCH(QString, keys);
        QFETCH(QString, kept);
        Fixture f;
        f.chooseOffice("01");
        f.click("10", col);
        // The subject box is left as it is, since kept expects its original text.
        if (col != W::ColSubject)
            f.editor()->clear();
        f.type(keys);
        QCOMPARE(f.editor()->text(), kept);
        // Typed, not entered: the cell has not changed.
        QCOMPARE(f.cell("10", col), col == W::ColSubject ? kept : QString());
    }

    void enterMovesRightWithTheNameProposed()
    {
        Fixture f;
        // Office 02 has no stored rows, so item 12's 编号 cell starts empty.
        f.chooseOffice("02");
        f.click("12", W::ColSkdh);
        f.type("7");
        f.enter();
        QCOMPARE(f.cell("12", W::ColSkdh), QStringLiteral("7"));
        // A committed edit greys the apply link, since 应用 copies stored rows only.
        QVERIFY(!f.w->Label2[0]->isEnabled());
        QCOMPARE(f.grid()->col(), int(W::ColSkxm));
        // The name up to its first blank, proposed in the box only.
        QCOMPARE(f.editor()->text(), QStringLiteral("代收"));
        QCOMPARE(f.cell("12", W::ColSkxm), QString());
        // Enter commits the proposed name as it stands.
        f.enter();
        QCOMPARE(f.cell("12", W::ColSkxm), QStringLiteral("代收"));
        QCOMPARE(f.grid()->col(), int(W::ColRate));
        f.type("13");
        f.enter();
        QCOMPARE(f.cell("12", W::ColRate), QStringLiteral("13"));
        // Enter on the last tax column closes the editor and stays on the cell, without moving to
        // the next row.
        QVERIFY(!f.grid()->activeEditor());
        QCOMPARE(f.grid()->row(), f.rowOf("12"));
        QCOMPARE(f.grid()->col(), int(W::ColRate));
        // The next office choice enables the apply link again.
        f.chooseOffice("01");
        QVERIFY(f.w->Label2[0]->isEnabled());
    }

    void typedThenAnotherCellLeavesTheCell()
    {
        Fixture f;
        f.store("01", "10", Null, Null, "101", "物业", 6);
        f.chooseOffice("01");
        f.click("10", W::ColSkxm);
        f.editor()->setText(QStringLiteral("改了"));
        // Clicking another cell drops the uncommitted 改了, so row 10 keeps 物业.
        f.click("11", W::ColSkxm);
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("物业"));
        f.type("x");
        // A scroll by the user also shuts the editor without committing x.
        scrollByUser(f.grid());
        QVERIFY(!f.grid()->activeEditor());
        QCOMPARE(f.cell("11", W::ColSkxm), QString());
        // Nothing was committed, so the apply link stays enabled.
        QVERIFY(f.w->Label2[0]->isEnabled());
    }

    void subjectPanel()
    {
        Fixture f;
        f.chooseOffice("01");
        f.click("10", W::ColTaxSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QVERIFY(f.w->Picture5->isVisible());
        // The row's 对应科目 to start from, selected in the tree.
        QCOMPARE(f.w->Text6->text(), QStringLiteral("600101 物业管理收入"));
        QCOMPARE(platform::KeyedTree::key(f.w->TreeView1->currentItem()), QStringLiteral("$600101"));
        testing::screenshot(f.w.get(), QStringLiteral("tax_items_panel_open"));
        // 确定 without another pick: the 对应科目 into the 应税科目 cell, and
        // the editor on the next column.
        f.w->Command11->click();
        // With no pick made, 确定 writes the starting subject, here the row's 对应科目, into 应税科目.
        QCOMPARE(f.cell("10", W::ColTaxSubject), QStringLiteral("600101 物业管理收入"));
        QVERIFY(editorShown(f.grid(), "Text1"));
        QCOMPARE(f.grid()->col(), int(W::ColSkdh));
        QVERIFY(f.w->Picture5->isHidden());
        // A subject written by the panel greys the apply link as a typed commit does.
        QVERIFY(!f.w->Label2[0]->isEnabled());

        // A node picked, then 确定.
        f.click("11", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QTreeWidgetItem* node = f.w->TreeView1->node("$2221");
        clickNode(f.w->TreeView1, node);
        QCOMPARE(f.w->Text6->text(), QStringLiteral("2221 应交税费"));
        QVERIFY(editorShown(f.grid(), "Command3")); // the editor stays while the panel has the focus
        f.w->Command11->click();
        QCOMPARE(f.cell("11", W::ColSubject), QStringLiteral("2221 应交税费"));
        // After 确定 on 对应科目 the editor moves one column right, to 应税科目.
        QCOMPARE(f.grid()->col(), int(W::ColTaxSubject));

        // A second click on the button hides the panel; 关闭 hides the editor too.
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QVERIFY(f.w->Picture5->isVisible());
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QVERIFY(f.w->Picture5->isHidden());
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        f.w->Command12->click();
        QVERIFY(f.w->Picture5->isHidden());
        QVERIFY(!f.grid()->activeEditor());
        // 关闭 writes nothing, so item 11's empty 应税科目 stays empty.
        QCOMPARE(f.cell("11", W::ColTaxSubject), QString());
        testing::screenshot(f.w.get(), QStringLiteral("tax_items_panel"));
    }

    void subjectPanelStaysOpenAcrossAnOfficeChoice()
    {
        Fixture f;
        f.chooseOffice("01");
        f.click("10", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        f.chooseOffice("02");
        // The office choice shuts the editor but leaves Picture5 open.
        QVERIFY(f.w->Picture5->isVisible());
        QVERIFY(!f.grid()->activeEditor());
        // A click on a column that opens no editor is what hides it.
        f.click("10", W::ColNo);
        QVERIFY(f.w->Picture5->isHidden());
    }

    // The panel belongs to the cell it was opened for: a key that moves the
    // current cell shuts it, and nothing lands in another row or column.
    void subjectPanelFollowsItsCell_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Down") << int(Qt::Key_Down);
        QTest::newRow("Tab") << int(Qt::Key_Tab);
    }
    void subjectPanelFollowsItsCell()
    {
        QFETCH(int, key);
        Fixture f;
        f.chooseOffice("01");
        f.w->show();
        f.click("10", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QVERIFY(f.w->Picture5->isVisible());
        QTest::keyClick(f.editor(), Qt::Key(key));
        // Whether the key moved the current cell is read from the grid, so the check holds
        // whichever way each key goes; the panel must be open exactly when the cell did not move.
        const bool moved = f.grid()->row() != f.rowOf("10") || f.grid()->col() != W::ColSubject;
        QCOMPARE(f.w->Picture5->isVisible(), !moved);
        // A panel still open must write its pick into the cell it was opened for.
        if (f.w->Picture5->isVisible()) {
            clickNode(f.w->TreeView1, f.w->TreeView1->node("$2221"));
            f.w->Command11->click();
            QCOMPARE(f.cell("10", W::ColSubject), QStringLiteral("2221 应交税费"));
        }
        // Neither the cell below nor the one to the right took the pick.
        QCOMPARE(f.cell("11", W::ColSubject), QStringLiteral("600102 停车收入"));
        QCOMPARE(f.cell("10", W::ColTaxSubject), QStringLiteral("22210102 销项\r\n税额"));
    }

    // Text6 is typed into: 确定 takes what it holds, an empty box no subject.
    void typedSubject_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored"); // 对应科目|应税科目 of item 10
        // An emptied 对应科目 is stored as Null, while item 10's 应税科目 22210102 is stored unchanged.
        QTest::newRow("对应科目 emptied") << int(W::ColSubject) << "" << "" << "~|22210102";
        QTest::newRow("应税科目 emptied") << int(W::ColTaxSubject) << "" << "" << "600101|~";
        // Blanks alone count as empty.
        QTest::newRow("blanks only") << int(W::ColSubject) << "   " << "" << "~|22210102";
        QTest::newRow("a code, named by the tree") << int(W::ColTaxSubject) << "2221" << "2221 应交税费"
                                                   << "600101|2221";
        // A known code is named from the tree: the leading blank and the typed name 别的 give way to
        // 主营业务收入.
        QTest::newRow("a code with another name") << int(W::ColSubject) << " 6001 别的" << "6001 主营业务收入"
                                                  << "6001|22210102";
        // An unknown code keeps the text as typed, and only its code part is stored.
        QTest::newRow("a code unknown") << int(W::ColSubject) << "9999 无" << "9999 无" << "9999|22210102";
    }
    void typedSubject()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        f.chooseOffice("01");
        f.w->show();
        f.click("10", col);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QCOMPARE(f.w->Text6->text(), QStringLiteral("600101 物业管理收入"));
        f.w->Text6->setFocus();
        f.w->Text6->selectAll();
        // Backspace over the selection empties Text6 the way a user would.
        QTest::keyClick(f.w->Text6, Qt::Key_Backspace);
        // Each character goes as a key event carrying its text, so characters without a key code
        // still arrive as typing.
        for (const QChar c : typed)
            QTest::sendKeyEvent(QTest::Click, f.w->Text6, Qt::Key_unknown, QString(c), Qt::NoModifier);
        f.w->Command11->click();
        QCOMPARE(f.cell("10", col), shown);
        // The save makes the row exist, so both subjects can be read back from the table.
        f.fill("10", "1", "物业", "6");
        f.save();
        QCOMPARE(storedRows("SELECT 对应科目, 应税科目 FROM 税控盘收费项目设置 WHERE DH = '10'"), QStringList{stored});
    }

    void emptyPickEmptiesTheCellAndStoresNull()
    {
        Fixture f;
        f.chooseOffice("01");
        f.click("12", W::ColTaxSubject); // the item has no 对应科目: Text6 empty
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QCOMPARE(f.w->Text6->text(), QString());
        // 确定 on an empty box leaves item 12's 应税科目 empty.
        f.w->Command11->click();
        f.click("10", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        // Text6 cleared and 6001 picked, then 关闭: item 10 must keep its subject, and the pick must
        // not carry over.
        f.w->Text6->clear();
        clickNode(f.w->TreeView1, f.w->TreeView1->node("$6001"));
        f.w->Command12->click();
        f.click("12", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        f.w->Command11->click();
        // 确定 with the item's empty starting text empties the cell.
        QCOMPARE(f.cell("12", W::ColSubject), QString());
        f.fill("12", "3", "水", "0");
        f.save();
        // Only item 12 is written, both subjects Null, since each panel opened for it ended empty.
        QCOMPARE(f.stored(), QStringList{"12|~|~|3|水|0"});
    }

    // The save: what it refuses, writes and says.
    void save_data()
    {
        QTest::addColumn<QVariantList>("before"); // stored rows of office 01: DH, SKDH, SKXM, 税率 each
        QTest::addColumn<QStringList>("cells");   // DH, SKDH, SKXM, 税率 typed (an empty text clears)
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<QStringList>("after");
        const QString ok = QStringLiteral("管理处【翠湖花园】的税控项目设置保存成功！");
        // The inserted row takes both of item 10's own subjects.
        QTest::newRow("insert") << QVariantList{} << QStringList{"10", "1", "物业", "6"} << QStringList{ok}
                                << QStringList{"10|600101|22210102|1|物业|6"};
        // The update stores 6.5 as typed; the stored row's Null subjects give 对应科目 600101 from the
        // item, while 应税科目 stays Null.
        QTest::newRow("update") << QVariantList{"10", "1", "旧", 6} << QStringList{"10", "2", "新", "6.5"}
                                << QStringList{ok} << QStringList{"10|600101|~|2|新|6.5"};
        // The complete first row is not written either: an incomplete row stops the whole save.
        QTest::newRow("incomplete second row writes nothing")
            << QVariantList{} << QStringList{"10", "1", "物业", "6", "11", "", "", "9"}
            << QStringList{"收费项目【11 停车费】的税控盘设置数据不完整，请核对！"} << QStringList{};
        // Clearing all three cells of a stored row neither deletes it nor raises a message.
        QTest::newRow("cleared cells leave the stored row")
            << QVariantList{"10", "1", "物业", 6} << QStringList{"10", "", "", ""} << QStringList{}
            << QStringList{"10|~|~|1|物业|6"};
        QTest::newRow("nothing filled says nothing") << QVariantList{} << QStringList{} << QStringList{}
                                                     << QStringList{};
        // A rate of . or 5. passes the key filter yet is refused at save.
        QTest::newRow("lone point refused") << QVariantList{} << QStringList{"10", "1", "物业", "."}
                                            << QStringList{"收费项目【10 物业管理费】的税率不是有效的数字，请核对！"}
                                            << QStringList{};
        QTest::newRow("trailing point refused") << QVariantList{} << QStringList{"10", "1", "物业", "5."}
                                                << QStringList{"收费项目【10 物业管理费】的税率不是有效的数字，请核对！"}
                                                << QStringList{};
        // The incomplete item 11 is named although item 9, above it, has the bad rate, so
        // completeness is checked across rows before rates.
        QTest::newRow("an incomplete row named before a bad rate above it")
            << QVariantList{} << QStringList{"9", "1", "押金", ".", "11", "", "停车", "9"}
            << QStringList{"收费项目【11 停车费】的税控盘设置数据不完整，请核对！"} << QStringList{};
        // The single quote reaches the table unchanged.
        QTest::newRow("quote stored intact") << QVariantList{} << QStringList{"11", "2", "停车'场", "9"}
                                             << QStringList{ok} << QStringList{"11|600102|~|2|停车'场|9"};
    }
    void save()
    {
        QFETCH(QVariantList, before);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, said);
        QFETCH(QStringList, after);
        Fixture f;
        if (!before.isEmpty())
            f.store("01", before[0].toString(), Null, Null, before[1].toString(), before[2].toString(), before[3]);
        f.chooseOffice("01");
        // cells holds four entries per row: the item code, then 编号, 名称 and 税率; an empty text
        // clears the box before Enter.
        for (int i = 0; i + 3 < cells.size(); i += 4) {
            const int row = f.rowOf(cells[i]);
            for (int c = 0; c < 3; ++c) {
                // Each cell is clicked directly, so the loop does not depend on where Enter leaves
                // the editor.
                clickCell(f.grid(), row, W::ColSkdh + c);
                f.editor()->setText(cells[i + 1 + c]);
                f.enter();
            }
        }
        f.ui.clear();
        f.save();
        QCOMPARE(f.ui.texts(), said);
        // Every message here is informational with the 系统提示 title.
        for (const ShownMessage& m : f.ui.messages) {
            QCOMPARE(m.title, QStringLiteral("系统提示"));
            QCOMPARE(m.icon, platform::Icon::Information);
        }
        QCOMPARE(f.stored(), after);
        // After a successful save the window reads the rows again, so the IDs show and a second
        // save must update rather than insert.
        if (said == QStringList{QStringLiteral("管理处【翠湖花园】的税控项目设置保存成功！")}) {
            // Reloaded: the stored IDs are shown, and a second save updates.
            QVERIFY(!f.cell(cells[0], W::ColId).isEmpty());
            f.ui.clear();
            f.save();
            QCOMPARE(f.stored(), after);
        }
    }

    void officeNameIsItsFirstWord()
    {
        Fixture f;
        f.chooseOffice("02");
        f.fill("10", "1", "物业", "6");
        f.save();
        // Office 02's name 滨江 大厦 is cut at its blank in the message.
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("管理处【滨江】的税控项目设置保存成功！")});
        QCOMPARE(f.stored("02"), QStringList{"10|600101|22210102|1|物业|6"});
    }

    void refusedStatementWritesNothing()
    {
        Fixture f;
        f.store("01", "9", Null, Null, "1", "押金", 0);
        // The trigger aborts only the insert for item 11, while the update of 9 and the insert of
        // 10 are allowed; an unchanged table then means none of the three writes stayed.
        f.exec("CREATE TRIGGER refuse_11 BEFORE INSERT ON 税控盘收费项目设置 WHEN NEW.DH = '11' "
               "BEGIN SELECT RAISE(ABORT, '拒绝写入'); END");
        f.chooseOffice("01");
        f.fill("9", "2", "改", "1");
        f.fill("10", "1", "物业", "6");
        f.fill("11", "3", "停车", "9");
        const QStringList before = f.stored();
        f.ui.clear();
        f.save();
        QCOMPARE(f.stored(), before);
        QCOMPARE(f.ui.messages.size(), 1);
        const ShownMessage& m = f.ui.messages.at(0);
        // The database's error text follows the sentence after a line break.
        QVERIFY2(m.text.startsWith(QStringLiteral("管理处【翠湖花园】的税控项目设置保存失败！\n")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("拒绝写入")), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("系统提示"));
        QCOMPARE(m.icon, platform::Icon::Information);
        // The edits are still there to correct and save again.
        QCOMPARE(f.cell("10", W::ColSkdh), QStringLiteral("1"));
        QCOMPARE(f.cell("9", W::ColSkxm), QStringLiteral("改"));
    }

    void anotherUsersChangeIsRefused()
    {
        Fixture f;
        f.store("01", "10", Null, Null, "1", "物业", 6);
        f.chooseOffice("01");
        f.fill("10", "2", "物业", "6");
        // The change is made after the window read the row, through the test's own connection.
        f.exec("UPDATE 税控盘收费项目设置 SET SKXM = '别人改的'");
        f.ui.clear();
        f.save();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        // The window's 编号 2 is not written over the other change.
        QCOMPARE(f.stored(), QStringList{"10|~|~|1|别人改的|6"});
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("别人改的"));
    }

    void failedReadKeepsTheWindowUsable()
    {
        Fixture f;
        // With the table renamed, reading an office fails.
        f.exec("ALTER TABLE 税控盘收费项目设置 RENAME TO 别处");
        f.chooseOffice("01");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统设置"));
        // The failed choice is undone: no office chosen, save disabled, the loading panel gone.
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(f.w->Picture8->isHidden());
    }

    // 应用: the offices ticked end with the chosen office's stored items, as
    // the grid shows them; each office on its own.
    void apply_data()
    {
        QTest::addColumn<bool>("stored");      // office 01 holds rows for 9, 10 and 12
        QTest::addColumn<QStringList>("ticks"); // entries ticked (02, 03, 04 offered)
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("refuse03");    // the server refuses rows for 03
        QTest::addColumn<QStringList>("said");
        QTest::addColumn<bool>("applied02");   // 02 (and 04) now hold 01's rows
        QTest::addColumn<bool>("applied03");
        const QString ask = QStringLiteral("一旦应用到所选管理处，将会覆盖所选管理处原有的税控项目设置！\n您确定要继续应用？");
        const QString done = QStringLiteral("税控项目设置已应用到所选的管理处！");
        // With nothing ticked, the question is never asked.
        QTest::newRow("nothing ticked") << true << QStringList{} << true << false
                                        << QStringList{QStringLiteral("您没有勾选要应用的管理处，请勾选管理处后再应用！")}
                                        << false << false;
        QTest::newRow("No") << true << QStringList{"02"} << false << false << QStringList{ask} << false << false;
        // With nothing stored for 01, the targets keep their rows: no empty copy replaces them.
        QTest::newRow("no stored row sends nothing") << false << QStringList{"02", "03"} << true << false
                                                     << QStringList{ask, done} << false << false;
        QTest::newRow("targets replaced") << true << QStringList{"02", "03"} << true << false
                                          << QStringList{ask, done} << true << true;
        // Each office is applied on its own: 02 is replaced, 03 refused with the database's words
        // after its name, and 04 still replaced after it.
        QTest::newRow("second of three refused")
            << true << QStringList{"02", "03", "04"} << true << true
            << QStringList{ask, QStringLiteral("以下管理处的税控项目设置没有应用：\n03 原工业园：已封存")} << true << false;
    }
    void apply()
    {
        QFETCH(bool, stored);
        QFETCH(QStringList, ticks);
        QFETCH(bool, yes);
        QFETCH(bool, refuse03);
        QFETCH(QStringList, said);
        QFETCH(bool, applied02);
        QFETCH(bool, applied03);
        Fixture f(fourOffices);
        if (stored) {
            f.store("01", "10", "600101", "22210102", "101", "物业", 6);
            f.store("01", "12", Null, Null, "102", "水费", 3);   // Null subjects
            f.store("01", "9", "999", Null, "103", "押金", 0); // a code without a name
        }
        for (const QString office : {"02", "03", "04"}) {
            f.store(office, "11", "600102", Null, "201", "停车", 9); // an item 01 has none of
            f.store(office, "10", Null, Null, "202", "旧", 1);
        }
        if (refuse03)
            f.exec("CREATE TRIGGER refuse_03 BEFORE INSERT ON 税控盘收费项目设置 WHEN NEW.管理处 = '03' "
                   "BEGIN SELECT RAISE(ABORT, '已封存'); END");
        // All three targets start with the same rows, so before, read from 02, serves for 03 and
        // 04 too.
        const QStringList before = f.stored("02");
        f.chooseOffice("01");
        f.w->show();
        // Link 0 opens the apply panel, which disables the grid.
        f.w->Label2_Click(0);
        QVERIFY(f.w->Picture1->isVisible());
        QVERIFY(!f.grid()->isEnabled());
        QCOMPARE(itemTexts(f.w->apply->List1),
                 (QStringList{QStringLiteral("02 滨江 大厦"), QStringLiteral("03 原工业园"), QStringLiteral("04 金色家园")}));
        for (const QString& code : ticks)
            tickEntry(f.w->apply->List1, f.w->apply->targets().list().indexOf(code));
        f.ui.clear();
        f.ui.answers.enqueue(yes ? platform::Answer::Yes : platform::Answer::No);
        f.w->apply->Command4->click();

        QCOMPARE(f.ui.texts(), said);
        for (const ShownMessage& m : f.ui.messages) {
            // The Yes/No question has no icon and the 系统设置 title; every other message is
            // informational under 系统提示.
            const bool question = m.buttons == platform::Buttons::YesNo;
            QCOMPARE(m.icon, question ? platform::Icon::None : platform::Icon::Information);
            QCOMPARE(m.title, question ? QStringLiteral("系统设置") : QStringLiteral("系统提示"));
        }
        // Copies are the rows as stored: 9 keeps its 999, and 12's Null subjects stay Null.
        const QStringList copied{"9|999|~|103|押金|0", "10|600101|22210102|101|物业|6", "12|~|~|102|水费|3"};
        QCOMPARE(f.stored("02"), applied02 ? copied : before);
        QCOMPARE(f.stored("04"), applied02 && ticks.contains("04") ? copied : before);
        QCOMPARE(f.stored("03"), applied03 ? copied : before);
        // The source office keeps its own rows, three or none.
        QCOMPARE(f.stored("01").size(), stored ? 3 : 0);
        // Closed after the question was answered Yes, the ticks kept.
        QCOMPARE(f.w->Picture1->isVisible(), said.size() < 2);
        // Two messages mean Yes was answered and the panel shut, so the grid is enabled again.
        QCOMPARE(f.grid()->isEnabled(), said.size() == 2);
        // The ticks survive the apply.
        QCOMPARE(f.w->apply->targets().ticked().size(), ticks.size());
    }

    // 应用 copies what is stored for the office, as its rows were read; a
    // stored rate the save would refuse is not copied either.
    void applyCopiesWhatIsStored_data()
    {
        QTest::addColumn<QVariant>("rate"); // of office 01's row of item 10
        QTest::addColumn<QString>("said");  // empty: applied
        QTest::newRow("a rate") << QVariant(6) << "";
        QTest::newRow("no rate") << QVariant() << "";
        // A text rate written straight into the table is caught by the same rate check as a save,
        // and nothing is copied.
        QTest::newRow("a stored text that is no number")
            << QVariant("六") << QStringLiteral("收费项目【10 物业管理费】的税率不是有效的数字，请核对！");
    }
    void applyCopiesWhatIsStored()
    {
        QFETCH(QVariant, rate);
        QFETCH(QString, said);
        Fixture f;
        f.store("01", "10", "600101", Null, "101", "物业", rate);
        f.store("02", "11", Null, Null, "201", "停车", 9);
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(0);
        tickEntry(f.w->apply->List1, 0);
        f.ui.clear();
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->apply->Command4->click();
        // Read after the apply, for comparison with what office 02 received.
        const QStringList before01 = f.stored("01");
        if (!said.isEmpty()) {
            QCOMPARE(f.ui.texts(), QStringList{said});
            QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统提示"));
            // Refused, office 02 keeps its own row and the panel stays open.
            QCOMPARE(f.stored("02"), QStringList{"11|~|~|201|停车|9"});
            QVERIFY(f.w->Picture1->isVisible());
            return;
        }
        QCOMPARE(f.ui.texts().last(), QStringLiteral("税控项目设置已应用到所选的管理处！"));
        QCOMPARE(f.stored("02"), before01);
        // The next office choice refills the list: the ticks go.
        f.chooseOffice("02");
        QVERIFY(f.w->apply->targets().ticked().isEmpty());
    }

    // Another user changes the chosen office's rows after they were read:
    // 应用 copies nothing, says so in the stale box and reads the rows
    // again; a change elsewhere leaves the apply as it was. The change made
    // before 应用 is clicked, or as the apply's transaction begins, after
    // the question was answered.
    void applyRefusesRowsChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("atTheWrite");
        QTest::addColumn<bool>("stale");
        QTest::addColumn<QStringList>("shown01"); // 01's SKXM cells of items 9 to 12 afterwards
        // SKXM of items 9 to 12 as read; office 01 holds nothing for 11.
        const QStringList asRead{"押金", "物业", "", "水费"};
        for (const bool atTheWrite : {false, true}) {
            const char* when = atTheWrite ? ", as the write begins" : "";
            QTest::addRow("a row changed%s", when)
                << "UPDATE 税控盘收费项目设置 SET SKXM = '别人改的', 税率 = 13 WHERE 管理处 = '01' AND DH = '9'"
                << atTheWrite << true << QStringList{"别人改的", "物业", "", "水费"};
            QTest::addRow("a row deleted%s", when)
                << "DELETE FROM 税控盘收费项目设置 WHERE 管理处 = '01' AND DH = '10'" << atTheWrite << true
                << QStringList{"押金", "", "", "水费"};
            QTest::addRow("a row added%s", when)
                << "INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, SKDH, SKXM, 税率) "
                   "VALUES ('01', '11', '600102', '104', '停车', 9)"
                << atTheWrite << true << QStringList{"押金", "物业", "停车", "水费"};
            // A change in office 03, which is no target, does not make office 01's rows stale.
            QTest::addRow("another office changed%s", when)
                << "UPDATE 税控盘收费项目设置 SET SKXM = '别处' WHERE 管理处 = '03'" << atTheWrite << false << asRead;
        }
    }
    void applyRefusesRowsChangedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(bool, atTheWrite);
        QFETCH(bool, stale);
        QFETCH(QStringList, shown01);
        Fixture f;
        f.store("01", "9", "224101", Null, "103", "押金", 0);
        f.store("01", "10", "600101", "22210102", "101", "物业", 6);
        f.store("01", "12", Null, Null, "102", "水费", 3);
        f.store("02", "11", "600102", Null, "201", "停车", 9);
        f.store("03", "11", Null, Null, "301", "停车", 9);
        f.chooseOffice("01");
        f.w->show();
        // The apply panel is opened with the mouse, as the user does it.
        QTest::mouseClick(f.w->Label2[0], Qt::LeftButton);
        tickEntry(f.w->apply->List1, f.w->apply->targets().list().indexOf("02"));
        const QStringList stored01 = f.stored("01");
        const QStringList stored02 = f.stored("02");

        OtherUser other(f.env.databaseFile());
        // For atTheWrite the change runs as the window's own write begins, and interposed()
        // confirms below that it did.
        if (atTheWrite)
            other.execWhenProgramStarts("BEGIN IMMEDIATE", change);
        else
            other.exec(change);
        f.ui.clear();
        f.ui.answers.enqueue(platform::Answer::Yes);
        QTest::mouseClick(f.w->apply->Command4, Qt::LeftButton);
        QVERIFY(!atTheWrite || other.interposed());
        // Office 01 as the other user left it, its rows in the grid's order.
        QStringList now01 = f.stored("01");
        // Sorted so the order matches 02's copy, also sorted, at the end.
        std::sort(now01.begin(), now01.end());

        const QString ask = QStringLiteral("一旦应用到所选管理处，将会覆盖所选管理处原有的税控项目设置！\n您确定要继续应用？");
        if (stale) {
            QCOMPARE(f.ui.texts(), (QStringList{ask, QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")}));
            QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
            QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
            // Office 02 keeps its own rows when the read was stale.
            QCOMPARE(f.stored("02"), stored02);
        } else {
            QCOMPARE(f.ui.texts(), (QStringList{ask, QStringLiteral("税控项目设置已应用到所选的管理处！")}));
            QCOMPARE(f.stored("02"), stored01);
        }
        // The grid shows office 01 as it now stands.
        QStringList shown;
        for (const QString item : {"9", "10", "11", "12"})
            shown << f.cell(item, W::ColSkxm);
        // Stale or not, the grid ends showing office 01 as it is now stored.
        QCOMPARE(shown, shown01);
        QVERIFY(f.w->Picture1->isHidden());
        QVERIFY(f.grid()->isEnabled());
        QVERIFY(f.w->Label2[0]->isEnabled());
        if (!stale)
            return;
        // Read again, the rows apply as they now stand.
        QTest::mouseClick(f.w->Label2[0], Qt::LeftButton);
        tickEntry(f.w->apply->List1, f.w->apply->targets().list().indexOf("02"));
        f.ui.clear();
        f.ui.answers.enqueue(platform::Answer::Yes);
        QTest::mouseClick(f.w->apply->Command4, Qt::LeftButton);
        QCOMPARE(f.ui.texts().last(), QStringLiteral("税控项目设置已应用到所选的管理处！"));
        QStringList copied = f.stored("02");
        std::sort(copied.begin(), copied.end());
        QCOMPARE(copied, now01);
    }

    // Whatever route wrote a cell since the rows were read, 应用 copies
    // nothing of it. In the main window, on the demo data, as the user does
    // it: the cell written by Enter, Tab, Delete and Tab, a subject picked
    // (or left by a click elsewhere, which keeps the cell as it was); the
    // apply link opened after it (greyed once a cell is written), or the
    // apply panel left open while the grid takes clicks again (the
    // directory panel opened over it and shut).
    void applyNeverCopiesUnsavedCells_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("panelLeftOpen");
        QTest::addColumn<bool>("written"); // the cell holds what was typed
        for (const bool open : {false, true}) {
            const char* how = open ? ", the apply panel left open" : ", then the apply link";
            for (const char* route : {"Enter", "Tab", "Delete and Tab on the rate", "a subject picked"})
                QTest::addRow("%s%s", route, how) << QString::fromUtf8(route) << open << true;
            QTest::addRow("another cell clicked%s", how) << "another cell clicked" << open << false;
        }
        QTest::newRow("应用 clicked while typing") << "应用 clicked while typing" << true << false;
    }
    void applyNeverCopiesUnsavedCells()
    {
        QFETCH(QString, route);
        QFETCH(bool, panelLeftOpen);
        QFETCH(bool, written);
        // Runs on the demo data as the super user, opening the window from the main window's menu
        // so it is found where the shell keeps it.
        DataFixture data(demoData, Operator(shell::superUserCode()));
        app::MDIForm1 main;
        main.resize(1366, 738);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        main.menuAction(QStringLiteral("增票开票项目设置"))->trigger();
        auto* w = dynamic_cast<W*>(shell::existingWindow(W::windowName()));
        QVERIFY(w);
        QCOMPARE(main.mdiArea()->activeSubWindow()->widget(), w);
        platform::FlexGrid* grid = w->MSFlexGrid1;
        const auto rowOf = [&](const QString& code) {
            for (int r = 1; r < grid->rows(); ++r)
                if (w->row(r) && w->row(r)->now.item.code == code)
                    return r;
            return -1;
        };
        // Ordered by DH here, so the lists of two offices compare without depending on insertion
        // order.
        const auto stored = [&](const QString& office) {
            return storedRows(QStringLiteral("SELECT DH, 对应科目, 应税科目, SKDH, SKXM, 税率 FROM 税控盘收费项目设置 "
                                             "WHERE 管理处 = '%1' ORDER BY DH").arg(office));
        };
        const auto editor = [&] { return qobject_cast<QLineEdit*>(grid->activeEditor()); };
        const auto tick02 = [&] { tickEntry(w->apply->List1, w->apply->targets().list().indexOf("02")); };
        const QStringList stored01 = stored("01");
        const QStringList stored02 = stored("02");
        // The offices have to differ, or a copy could not be told from no copy.
        QVERIFY(stored01 != stored02);

        chooseEntry(w->Combo1, w->Combo1->findData("01"));
        if (panelLeftOpen) {
            // The apply panel is opened and 02 ticked first; the directory panel opened over it
            // and shut by Command15 leaves Picture1 open with the grid taking clicks again.
            QTest::mouseClick(w->Label2[0], Qt::LeftButton);
            QVERIFY(w->Picture1->isVisible());
            tick02();
            QTest::mouseClick(w->Label2[1], Qt::LeftButton);
            QVERIFY(w->Picture2->isVisible());
            QTest::mouseClick(w->directories->Command15, Qt::LeftButton);
            QVERIFY(w->Picture1->isVisible());
            QVERIFY(grid->isEnabled());
        }

        const int item = rowOf("10");
        if (route == "a subject picked") {
            clickCell(grid, item, W::ColTaxSubject);
            QVERIFY(pressEditorButton(grid, "Command3"));
            // 222101 is a subject of the demo data, picked into item 10's 应税科目.
            clickNode(w->TreeView1, w->TreeView1->node("$222101"));
            QTest::mouseClick(w->Command11, Qt::LeftButton);
            QCOMPARE(grid->textMatrix(item, W::ColTaxSubject), QStringLiteral("222101 应交增值税"));
        } else if (route == "Delete and Tab on the rate") {
            clickCell(grid, item, W::ColRate);
            // Delete over the selected rate empties the box before Tab commits it.
            QTest::keyClick(editor(), Qt::Key_Delete);
            QTest::keyClick(editor(), Qt::Key_Tab);
            QCOMPARE(grid->textMatrix(item, W::ColRate), QString());
        } else {
            clickCell(grid, item, W::ColSkxm);
            editor()->insert(QStringLiteral("未保存名")); // as typed, over the text selected
            if (route == "Enter")
                QTest::keyClick(editor(), Qt::Key_Return);
            else if (route == "Tab")
                QTest::keyClick(editor(), Qt::Key_Tab);
            else if (route == "another cell clicked")
                clickCell(grid, rowOf("11"), W::ColNo);
            // Only Enter and Tab commit; a click on another cell leaves the stored name.
            QCOMPARE(grid->textMatrix(item, W::ColSkxm) == QStringLiteral("未保存名"), written);
        }
        // Lets the grid finish handling the key or click before the apply starts.
        QCoreApplication::processEvents();

        data.ui.clear();
        data.ui.answers.enqueue(platform::Answer::Yes);
        if (!panelLeftOpen) {
            QTest::mouseClick(w->Label2[0], Qt::LeftButton);
            // A written cell greys the link: no panel, nothing to apply.
            QCOMPARE(w->Label2[0]->isEnabled(), !written);
            QCOMPARE(w->Picture1->isVisible(), !written);
            if (w->Picture1->isVisible())
                tick02();
        }
        if (w->Picture1->isVisible())
            QTest::mouseClick(w->apply->Command4, Qt::LeftButton);

        // With the panel left open the apply is refused by the item's name.
        if (written && panelLeftOpen) {
            // Refused by name, nothing written, the panel left open.
            QCOMPARE(data.ui.texts(), QStringList{QStringLiteral(
                "收费项目【10 物业管理费】的税控盘设置已修改但尚未保存，应用只复制已保存的设置，请先保存后再应用！")});
            QCOMPARE(data.ui.messages.first().icon, platform::Icon::Information);
            QCOMPARE(data.ui.messages.first().title, QStringLiteral("系统提示"));
            QVERIFY(w->Picture1->isVisible());
        } else if (!written) {
            QCOMPARE(data.ui.texts().last(), QStringLiteral("税控项目设置已应用到所选的管理处！"));
        }
        QCOMPARE(stored("01"), stored01);
        // Office 01 is never written by 应用; 02 receives 01's rows only when no cell was written.
        QCOMPARE(stored("02"), written ? stored02 : stored01);
    }

    // The link bar: a press and a release switch the frame's look, then the
    // panel opens below it; other panels go, the apply panel stays.
    void linkBar()
    {
        Fixture f;
        f.chooseOffice("01");
        f.w->show();
        // Shape1[2] is the frame behind link 2; its stylesheet is compared before, during and
        // after the press.
        const QString resting = f.w->Shape1[2]->styleSheet();
        QTest::mousePress(f.w->Label2[2], Qt::LeftButton);
        QVERIFY(f.w->Shape1[2]->styleSheet() != resting);
        QVERIFY(f.w->Picture4->isHidden());
        QTest::mouseRelease(f.w->Label2[2], Qt::LeftButton);
        QCOMPARE(f.w->Shape1[2]->styleSheet(), resting);
        QVERIFY(f.w->Picture4->isVisible());
        // An open panel disables the grid.
        QVERIFY(!f.grid()->isEnabled());
        const QPoint below = f.w->Shape1[2]->mapTo(f.w.get(), QPoint(0, f.w->Shape1[2]->height()));
        QCOMPARE(f.w->Picture4->pos(), below + QPoint(0, 6)); // 90 twips
        // The apply panel over it hides it; the numbering panel leaves the apply panel.
        QTest::mouseClick(f.w->Label2[0], Qt::LeftButton);
        QVERIFY(f.w->Picture1->isVisible());
        QVERIFY(f.w->Picture4->isHidden());
        // Opening the numbering panel leaves the apply panel open.
        f.w->Label2_Click(2);
        QVERIFY(f.w->Picture1->isVisible());
        testing::screenshot(f.w.get(), QStringLiteral("tax_items_apply_and_numbering"));
        // Image1_Click shuts the apply panel and enables the grid.
        f.w->apply->Image1_Click();
        QVERIFY(f.w->Picture1->isHidden());
        QVERIFY(f.grid()->isEnabled());
        // An office choice hides every panel.
        f.chooseOffice("02");
        QVERIFY(f.w->Picture4->isHidden());
        QVERIFY(f.grid()->isEnabled());
    }

    // A greyed link does nothing when clicked: the apply link after an
    // Enter, the other two before an office is chosen.
    void disabledLinkDoesNothing_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("officeChosen");
        QTest::newRow("应用到其他项目 after an Enter") << 0 << true;
        QTest::newRow("接口文件目录设置 before an office") << 1 << false;
        QTest::newRow("接口文件编号设置 before an office") << 2 << false;
    }
    void disabledLinkDoesNothing()
    {
        QFETCH(int, link);
        QFETCH(bool, officeChosen);
        Fixture f;
        // A stored row for item 9, whose 编号 the Enter below changes.
        f.store("01", "9", Null, Null, "1", "押金", 0);
        f.w->show();
        if (officeChosen) {
            f.chooseOffice("01");
            f.click("9", W::ColSkdh);
            f.type("9");
            f.enter();
        }
        // Precondition: the link is already greyed.
        QVERIFY(!f.w->Label2[link]->isEnabled());
        const QString resting = f.w->Shape1[link]->styleSheet();
        f.ui.clear();
        QTest::mousePress(f.w->Label2[link], Qt::LeftButton);
        // The pressed look must not appear on a greyed link.
        QCOMPARE(f.w->Shape1[link]->styleSheet(), resting);
        QTest::mouseRelease(f.w->Label2[link], Qt::LeftButton);
        QTest::mouseClick(f.w->Label2[link], Qt::LeftButton);
        for (QWidget* panel : {f.w->Picture1, f.w->Picture2, f.w->Picture4})
            QVERIFY(panel->isHidden());
        // No panel opened, so the grid is still enabled and no message was raised.
        QVERIFY(f.grid()->isEnabled());
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The numbering panel of link 2: what it shows, refuses and stores.
    void numbering_data()
    {
        QTest::addColumn<QVariantList>("stored"); // 编号字, 起始编号 of 01, 编号字 of 03 (ended)
        QTest::addColumn<QString>("prefix");      // typed; empty keeps what is shown
        QTest::addColumn<QString>("start");       // "-": emptied
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("after");
        const QVariantList nulls{Null, Null, Null};
        // Null shows 888 and 1; storing 888 fails because ended office 03 holds it, so ended
        // offices still count.
        QTest::newRow("Null shows 888 and 1, held by an ended office")
            << QVariantList{Null, Null, 888} << "" << "" << "[888]已经被其他项目使用，请设置另外的编号字" << "~|~";
        QTest::newRow("shown values stored") << nulls << "" << "" << "" << "888|1";
        QTest::newRow("equal start") << QVariantList{5, 50, Null} << "5" << "50" << "" << "5|50";
        // With the prefix kept, the start may not go below the stored 50.
        QTest::newRow("lower start") << QVariantList{5, 50, Null} << "5" << "49" << "起始编号必须大于等于50" << "5|50";
        // A new prefix lifts the floor, so a start of 1 is stored.
        QTest::newRow("new prefix, lower start") << QVariantList{5, 50, Null} << "6" << "1" << "" << "6|1";
        // A Null stored prefix sets no floor for the start.
        QTest::newRow("Null prefix, any start") << QVariantList{Null, 50, Null} << "888" << "1" << "" << "888|1";
        QTest::newRow("empty start") << nulls << "888" << "-" << "编号字和起始编号不能为空" << "~|~";
        // setText passes by the key filter, so 确定 itself has to refuse the leading 0.
        QTest::newRow("pasted 01") << nulls << "01" << "1" << "编号字必须是1到3位数字，且第一位不能为0" << "~|~";
        QTest::newRow("pasted 1a") << nulls << "888" << "1a" << "起始编号只能是数字" << "~|~";
        // 2147483647, the largest 32-bit signed integer, is stored; one more is refused.
        QTest::newRow("beyond the column") << nulls << "888" << "2147483648" << "起始编号不能大于2147483647" << "~|~";
        QTest::newRow("the column's largest") << nulls << "888" << "2147483647" << "" << "888|2147483647";
    }
    void numbering()
    {
        QFETCH(QVariantList, stored);
        QFETCH(QString, prefix);
        QFETCH(QString, start);
        QFETCH(QString, said);
        QFETCH(QString, after);
        Fixture f;
        // The numbering values go straight into 设置管理处, office 01's two and office 03's prefix.
        f.exec("UPDATE 设置管理处 SET 编号字 = ?, 起始编号 = ? WHERE GYD_DH = '01'", {stored[0], stored[1]});
        f.exec("UPDATE 设置管理处 SET 编号字 = ? WHERE GYD_DH = '03'", {stored[2]});
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(2);
        QVERIFY(f.w->Picture4->isVisible());
        QLineEdit* const* boxes = f.w->numbering->Text5;
        // A Null shows the defaults 888 and 1.
        QCOMPARE(boxes[0]->text(), stored[0].isNull() ? QStringLiteral("888") : stored[0].toString());
        QCOMPARE(boxes[1]->text(), stored[1].isNull() ? QStringLiteral("1") : stored[1].toString());
        // Whatever reached the boxes, a paste past the keys included.
        if (!prefix.isEmpty())
            boxes[0]->setText(prefix);
        if (!start.isEmpty())
            boxes[1]->setText(start == "-" ? QString() : start);
        f.w->numbering->Command10->click();
        QCOMPARE(f.ui.texts(), said.isEmpty() ? QStringList{} : QStringList{said});
        for (const ShownMessage& m : f.ui.messages) {
            QCOMPARE(m.icon, platform::Icon::None);
            QCOMPARE(m.title, QStringLiteral("系统设置"));
        }
        // A refusal keeps the panel open and the grid disabled; a success closes the panel and
        // enables the grid.
        QCOMPARE(f.w->Picture4->isVisible(), !said.isEmpty());
        QCOMPARE(f.grid()->isEnabled(), said.isEmpty());
        QCOMPARE(storedRows("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'").value(0), after);
    }

    void numberingBoxes()
    {
        Fixture f;
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(2);
        QLineEdit* const* boxes = f.w->numbering->Text5;
        QLabel* explanation = f.w->numbering->Label1_11_;
        // The explanation joins the prefix to the start padded to eight digits: 888 and 1 give
        // 88800000001.
        QCOMPARE(explanation->text(), QStringLiteral("【说明】导出文件的编号将从88800000001开始"));
        boxes[1]->clear();
        // With the start empty only the prefix shows.
        QCOMPARE(explanation->text(), QStringLiteral("【说明】导出文件的编号将从888开始"));
        QTest::keyClicks(boxes[1], "0123456789");
        QCOMPARE(boxes[1]->text(), QStringLiteral("123456789")); // no leading 0
        // Nine digits need no padding: 888 followed by 123456789.
        QCOMPARE(explanation->text(), QStringLiteral("【说明】导出文件的编号将从888123456789开始"));
        boxes[0]->clear();
        // The leading 0 and the a are refused, then 1, 0 and 2 fill the three places and the 5
        // finds none.
        QTest::keyClicks(boxes[0], "0a1025");
        QCOMPARE(boxes[0]->text(), QStringLiteral("102")); // three at most, a later 0 taken
        // 关闭 drops what was typed; the next opening shows the stored values.
        f.w->numbering->Command14->click();
        QVERIFY(f.w->Picture4->isHidden());
        QVERIFY(f.grid()->isEnabled());
        f.w->Label2_Click(2);
        // Nothing was saved, so reopening reads the defaults again.
        QCOMPARE(boxes[0]->text(), QStringLiteral("888"));
        QCOMPARE(boxes[1]->text(), QStringLiteral("1"));
        // Image4_Click shuts the numbering panel as 关闭 does.
        f.w->numbering->Image4_Click();
        QVERIFY(f.w->Picture4->isHidden());
        QVERIFY(f.ui.messages.isEmpty());
    }

    // The office's row gone when the panel opens, or at 确定.
    void numberingOfAnOfficeGone_data()
    {
        QTest::addColumn<bool>("atOpening");
        QTest::newRow("at opening") << true;
        QTest::newRow("at 确定") << false;
    }
    void numberingOfAnOfficeGone()
    {
        QFETCH(bool, atOpening);
        Fixture f;
        f.chooseOffice("01");
        f.w->show();
        if (!atOpening)
            f.w->Label2_Click(2);
        // Office 01's row in 设置管理处 goes before the panel opens or before 确定, as the row chooses.
        f.exec("DELETE FROM 设置管理处 WHERE GYD_DH = '01'");
        if (atOpening)
            f.w->Label2_Click(2);
        else
            f.w->numbering->Command10->click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        // This stale box is titled with the window's own title, not 系统提示.
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("开票项目设置"));
        QCOMPARE(f.ui.messages.at(0).icon, platform::Icon::Information);
        QVERIFY(f.w->Picture4->isHidden());
        QVERIFY(f.grid()->isEnabled());
    }

    // Another user stores office 01's numbering while the panel shows 888 /
    // 57 and this user types 60 as 起始编号: the numbering stays as the other
    // user left it, the boxes are read again, and 确定 then stores over that.
    void numberingChangedMeanwhile_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("atTheWrite"); // made as the program's write begins
        QTest::addColumn<QString>("shown");   // the boxes read again after the stale box; "" saved
        QTest::addColumn<QString>("stored");  // after the first 确定
        QTest::addColumn<QString>("after");   // after 80 is typed over what was read again
        const QString prefix = QStringLiteral("UPDATE 设置管理处 SET 编号字 = 777 WHERE GYD_DH = '01'");
        QTest::newRow("prefix stored") << prefix << false << "777|57" << "777|57" << "777|80";
        QTest::newRow("prefix stored as the write begins") << prefix << true << "777|57" << "777|57" << "777|80";
        QTest::newRow("start raised") << "UPDATE 设置管理处 SET 起始编号 = 70 WHERE GYD_DH = '01'" << true << "888|70"
                                      << "888|70" << "888|80";
        // A prefix cleared to NULL counts as a change: the boxes read 888, the Null default, and
        // 57, and 80 is then stored with 888.
        QTest::newRow("prefix cleared") << "UPDATE 设置管理处 SET 编号字 = NULL WHERE GYD_DH = '01'" << false
                                        << "888|57" << "~|57" << "888|80";
        // A change to a column the panel does not show, such as the name, leaves the numbering as
        // read, so 60 is stored without a message.
        QTest::newRow("office renamed: saved") << "UPDATE 设置管理处 SET GYD_Name = '新名' WHERE GYD_DH = '01'" << true
                                               << "" << "888|60" << "";
        QTest::newRow("another office's numbering: saved")
            << "UPDATE 设置管理处 SET 编号字 = 5, 起始编号 = 9 WHERE GYD_DH = '02'" << true << "" << "888|60" << "";
    }
    void numberingChangedMeanwhile()
    {
        QFETCH(QString, change);
        QFETCH(bool, atTheWrite);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, after);
        Fixture f;
        // Office 01 starts at 888 and 57, the values the panel shows.
        f.exec("UPDATE 设置管理处 SET 编号字 = 888, 起始编号 = 57 WHERE GYD_DH = '01'");
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(2);
        QLineEdit* const* boxes = f.w->numbering->Text5;
        QCOMPARE(boxes[0]->text(), QStringLiteral("888"));
        QCOMPARE(boxes[1]->text(), QStringLiteral("57"));
        OtherUser other(f.env.databaseFile());
        if (atTheWrite)
            other.execWhenProgramStarts("BEGIN IMMEDIATE", change);
        else
            other.exec(change);
        // selectAll then keyClicks replaces 57 with 60.
        boxes[1]->selectAll();
        QTest::keyClicks(boxes[1], "60");
        f.w->numbering->Command10->click();
        QVERIFY(!atTheWrite || other.interposed());
        const auto storedNumbering = [] {
            return storedRows("SELECT 编号字, 起始编号 FROM 设置管理处 WHERE GYD_DH = '01'").value(0);
        };
        QCOMPARE(storedNumbering(), stored);
        if (shown.isEmpty()) {
            QVERIFY(f.ui.messages.isEmpty());
            QVERIFY(f.w->Picture4->isHidden());
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("开票项目设置"));
        QCOMPARE(f.ui.messages.at(0).icon, platform::Icon::Information);
        QVERIFY(f.w->Picture4->isVisible());
        // The boxes now show the values read again.
        QCOMPARE(boxes[0]->text() + "|" + boxes[1]->text(), shown);
        // What the boxes now show is what 确定 stores over.
        f.ui.clear();
        boxes[1]->selectAll();
        QTest::keyClicks(boxes[1], "80");
        f.w->numbering->Command10->click();
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(f.w->Picture4->isHidden());
        QCOMPARE(storedNumbering(), after);
    }

    // The directory panel: the office's file read into the boxes, 保存
    // writing it whole and making the folders missing, 关闭 dropping edits.
    void directories()
    {
        Fixture f;
        const QString program = platform::programFolder();
        QVERIFY(QDir().mkpath(program));
        {
            QFile file(program + "/翠湖花园.Cfg");
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The expected boxes below show the third line's leading blanks trimmed and the
            // missing fourth line as empty.
            file.write(QByteArray::fromHex("2f612f2fb5bcb3f60d0a") + "\r\n" + "  /c\r\n");
        }
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(1);
        TaxItemsDirectoryPanel* d = f.w->directories;
        QVERIFY(f.w->Picture2->isVisible());
        QVERIFY(!f.grid()->isEnabled());
        QCOMPARE(d->Text2[0]->text(), QStringLiteral("/a//导出"));
        QCOMPARE(d->Text2[1]->text(), QString());
        QCOMPARE(d->Text2[2]->text(), QStringLiteral("/c"));
        // 关闭 drops what was typed.
        d->Text2[3]->setText("/typed");
        // Command15 is the panel's 关闭.
        d->Command15->click();
        QVERIFY(f.w->Picture2->isHidden());
        QVERIFY(f.grid()->isEnabled());
        f.w->Label2_Click(1);
        // The typed /typed is gone on reopening.
        QCOMPARE(d->Text2[3]->text(), QString());
        // 保存: the file whole, the folder missing made, one under a missing
        // parent named afterwards, the panel shut.
        const QString made = program + "/导出";
        const QString notMade = program + "/gone/below";
        d->Text2[0]->setText(made);
        d->Text2[2]->setText(notMade);
        d->Text2[3]->setText(program);
        d->Command5->click();
        // Only the folder not made is listed.
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("以下目录没有创建：\n") + notMade});
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统提示"));
        QVERIFY(QFileInfo(made).isDir());
        QFile file(program + "/翠湖花园.Cfg");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds all four lines, the empty second one included, each ending in CR LF, in
        // the legacy code page.
        QCOMPARE(file.readAll(), platform::toLegacyCodePage(made + "\r\n\r\n" + notMade + "\r\n" + program + "\r\n"));
        QVERIFY(f.w->Picture2->isHidden());
        QVERIFY(f.grid()->isEnabled());
    }

    // What 保存 and the opening refuse: nothing read or written.
    void directoriesRefused_data()
    {
        QTest::addColumn<QString>("office");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("said");
        // An office name that would climb out of the program folder or split its path is refused
        // when the panel opens.
        QTest::newRow("office name climbing") << "../x" << "" << "管理处名称【../x】不能用作文件名！";
        QTest::newRow("office name with a slash") << "a/b" << "" << "管理处名称【a/b】不能用作文件名！";
        // A comma in a folder path is refused at 保存.
        QTest::newRow("comma") << "翠湖花园" << "/a,b"
                               << "目录【/a,b】不能包含逗号、双引号或GBK以外的字符，也不能以空格开头，请重新输入！";
        QTest::newRow("outside GBK") << "翠湖花园" << QStringLiteral("/a😀")
                                     << QStringLiteral("目录【/a😀】不能包含逗号、双引号或GBK以外的字符，也不能以空格开头，请重新输入！");
    }
    void directoriesRefused()
    {
        QFETCH(QString, office);
        QFETCH(QString, path);
        QFETCH(QString, said);
        Fixture f([office](TestEnv& env) {
            items(env);
            env.exec("UPDATE 设置管理处 SET GYD_Name = ? WHERE GYD_DH = '01'", {office});
        });
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(1);
        if (!path.isEmpty()) {
            QVERIFY(f.w->Picture2->isVisible());
            f.w->directories->Text2[2]->setText(path);
            f.w->directories->Command5->click();
            QVERIFY(f.w->Picture2->isVisible());
            // The focus goes back to the refused box.
            QCOMPARE(f.w->focusWidget(), f.w->directories->Text2[2]);
        } else {
            QVERIFY(f.w->Picture2->isHidden());
            QVERIFY(f.grid()->isEnabled());
        }
        QCOMPARE(f.ui.texts(), QStringList{said});
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统提示"));
        // No file was written into the program folder in any of these cases.
        QCOMPARE(QDir(platform::programFolder()).entryList(QDir::Files), QStringList{});
    }

    // The picker: below its box, titled by it, toggled by a second click;
    // 确定 keeps the first three folders apart; a new folder named in place.
    void folderPicker()
    {
        Fixture f;
        const QString root = QDir(platform::programFolder()).filePath("dirs");
        // dirs/a and 新建文件夹 exist, so the first new folder has to be named 新建文件夹1.
        QVERIFY(QDir().mkpath(root + "/a"));
        QVERIFY(QDir().mkpath(root + "/新建文件夹"));
        f.chooseOffice("01");
        f.w->show();
        f.w->Label2_Click(1);
        TaxItemsDirectoryPanel* d = f.w->directories;
        TaxItemsFolderPicker* p = f.w->picker;
        d->Text2[0]->setText(root + "/a");
        d->Text2[1]->setText(root);
        d->Command6[1]->click();
        QVERIFY(f.w->Picture3->isVisible());
        // Picture3 sits one pixel below the box it browses for.
        QCOMPARE(f.w->Picture3->pos(), d->Text2[1]->mapTo(f.w.get(), QPoint(0, d->Text2[1]->height() + 1)));
        QCOMPARE(p->Label1_7_->text(), QStringLiteral("回写文件目录"));
        QCOMPARE(p->Text3->text(), root); // its folder shown
        testing::screenshot(f.w.get(), QStringLiteral("tax_items_folder_picker"));
        QVERIFY(p->Dir1->setPath(root + "/a"));
        // root/a is already the first box's folder, so 确定 refuses it.
        p->Command7->click();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("不能与其他两个目录中任何目录相同，请重新选择！")});
        QVERIFY(f.w->Picture3->isVisible());
        // A new folder beside the two names taken, renamed with Enter.
        f.ui.clear();
        QVERIFY(p->Dir1->setPath(root));
        p->Command9->click();
        QVERIFY(QFileInfo(root + "/新建文件夹1").isDir());
        QVERIFY(p->Text4->isVisible());
        QCOMPARE(p->Text4->text(), QStringLiteral("新建文件夹1"));
        // a already exists beside the new folder.
        p->Text4->setText("a"); // taken
        QTest::keyClick(p->Text4, Qt::Key_Return);
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("不能将文件夹重命名为【a】！")});
        QVERIFY(p->Text4->isVisible());
        p->Text4->setText("回写");
        QTest::keyClick(p->Text4, Qt::Key_Return);
        QVERIFY(p->Text4->isHidden());
        QVERIFY(QFileInfo(root + "/回写").isDir());
        // The rename moves 新建文件夹1 rather than making another folder.
        QVERIFY(!QFileInfo(root + "/新建文件夹1").exists());
        QCOMPARE(p->Text3->text(), root + "/回写");
        p->Command7->click();
        QVERIFY(f.w->Picture3->isHidden());
        // 确定 writes the picked folder into box 1, the one the picker was opened from.
        QCOMPARE(d->Text2[1]->text(), root + "/回写");
        // Browse again and again: shown, then hidden; an empty box leaves Text3 empty.
        d->Command6[3]->click();
        QVERIFY(f.w->Picture3->isVisible());
        QCOMPARE(p->Text3->text(), QString());
        d->Command6[3]->click();
        QVERIFY(f.w->Picture3->isHidden());
        // The picker shuts with its panel.
        d->Command6[2]->click();
        // Image2_Click shuts the directory panel and the picker with it.
        d->Image2_Click();
        QVERIFY(f.w->Picture3->isHidden());
        QVERIFY(f.w->Picture2->isHidden());
    }

    // Another program changes the office's file while the panel is open:
    // 保存 says so and reads it again, the file kept as the other left it.
    // A file rewritten the same is no change.
    void directoryFileChangedUnderneath_data()
    {
        QTest::addColumn<QByteArray>("before"); // "missing": no file
        QTest::addColumn<QByteArray>("after");  // "missing": deleted
        QTest::addColumn<bool>("stale");
        QTest::newRow("rewritten") << QByteArray("/a\r\n/b\r\n/c\r\n/d\r\n")
                                   << QByteArray("/a\r\n/x\r\n/y\r\n/z\r\n") << true;
        QTest::newRow("made") << QByteArray("missing") << QByteArray("/x\r\n/y\r\n/z\r\n/w\r\n") << true;
        QTest::newRow("deleted") << QByteArray("/a\r\n/b\r\n/c\r\n/d\r\n") << QByteArray("missing") << true;
        QTest::newRow("rewritten the same") << QByteArray("/a\r\n/b\r\n/c\r\n/d\r\n")
                                            << QByteArray("/a\r\n/b\r\n/c\r\n/d\r\n") << false;
    }
    void directoryFileChangedUnderneath()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(bool, stale);
        Fixture f;
        const QString file = QDir(platform::programFolder()).filePath("翠湖花园.Cfg");
        if (before != "missing")
            writeFile(file, before);
        // The file is read as the panel opens, so every change after this is made underneath it.
        Directories dirs(f);
        QVERIFY(f.w->Picture2->isVisible());
        if (after == "missing")
            QVERIFY(QFile::remove(file));
        else
            writeFile(file, after);
        // Only the fourth box is edited, so a save over a stale read would overwrite the other
        // program's first three lines.
        dirs.d->Text2[3]->setText("/mine");
        f.ui.clear();
        dirs.d->Command5->click();
        if (!stale) {
            QVERIFY(f.ui.messages.isEmpty());
            // Rewritten the same: the save goes through, keeping the first three lines and writing
            // /mine as the fourth.
            QCOMPARE(bytesOf(file), QByteArray("/a\r\n/b\r\n/c\r\n/mine\r\n"));
            QVERIFY(f.w->Picture2->isHidden());
            return;
        }
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.ui.messages.at(0).icon, platform::Icon::Information);
        QCOMPARE(bytesOf(file), after);
        QVERIFY(f.w->Picture2->isVisible());
        QStringList shown;
        for (QLineEdit* box : dirs.d->Text2)
            shown << box->text();
        // The boxes read the file again: four empty boxes when it is deleted, else its first four
        // lines.
        const QStringList expected = after == "missing" ? QStringList{"", "", "", ""}
                                                        : QString::fromLatin1(after).split("\r\n").mid(0, 4);
        QCOMPARE(shown, expected);
        // Saved again over what was read now.
        f.ui.clear();
        // Saving again over what was just read succeeds without a message.
        dirs.d->Command5->click();
        QVERIFY(f.ui.messages.isEmpty());
        QVERIFY(f.w->Picture2->isHidden());
    }

    // A file that cannot be written: a sentence naming it, the system's
    // words kept as the detail; the panel stays open.
    void directoryFileNotWritten_data()
    {
        QTest::addColumn<bool>("folderGone"); // else the folder is read-only
        QTest::newRow("read-only folder") << false;
        QTest::newRow("folder gone") << true;
    }
    void directoryFileNotWritten()
    {
        QFETCH(bool, folderGone);
        Fixture f;
        const QString program = platform::programFolder();
        QVERIFY(QDir().mkpath(program));
        Directories dirs(f);
        const QString moved = program + "-moved";
        if (folderGone)
            QVERIFY(QDir().rename(program, moved));
        else
            QVERIFY(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The guard puts the folder back however the test ends, so later tests find it as before.
        const auto restore = qScopeGuard([&] {
            if (folderGone)
                QDir().rename(moved, program);
            else
                QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        });
        // A user who can write into a read-only folder cannot make the write fail this way.
        if (!folderGone && QFileInfo(program).isWritable())
            QSKIP("this user writes into a read-only folder");
        dirs.d->Text2[0]->setText("/x");
        f.ui.clear();
        dirs.d->Command5->click();
        QCOMPARE(f.ui.texts(),
                 QStringList{QStringLiteral("接口文件目录文件“%1”不能写入，目录设置没有保存。").arg(dirs.file())});
        // The system's own words go into the message's detail.
        QVERIFY(!f.ui.messages.at(0).detail.isEmpty());
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统设置"));
        QVERIFY(f.w->Picture2->isVisible());
    }

    // The picker opened again on the folder its box holds names that folder,
    // whether the tree moved meanwhile or not.
    void pickerReopenedOnItsFolder_data()
    {
        QTest::addColumn<bool>("accepted"); // 确定 the first time, else 取消
        QTest::newRow("after 取消") << false;
        QTest::newRow("after 确定") << true;
    }
    void pickerReopenedOnItsFolder()
    {
        QFETCH(bool, accepted);
        Fixture f;
        const QString root = QDir(platform::programFolder()).filePath("dirs");
        for (const char* sub : {"/a", "/b", "/c"})
            QVERIFY(QDir().mkpath(root + sub));
        Directories dirs(f);
        for (int i = 0; i < 3; ++i)
            dirs.d->Text2[i]->setText(root + "/" + QChar('a' + i));
        dirs.d->Command6[1]->click();
        QCOMPARE(dirs.p->Text3->text(), root + "/b");
        (accepted ? dirs.p->Command7 : dirs.p->Command8)->click();
        QVERIFY(f.w->Picture3->isHidden());
        dirs.d->Command6[1]->click();
        QVERIFY(f.w->Picture3->isVisible());
        // Reopened, the picker shows root/b again.
        QCOMPARE(dirs.p->Text3->text(), root + "/b");
        dirs.p->Command7->click();
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(dirs.d->Text2[1]->text(), root + "/b");
    }

    // A second 新建文件夹 goes beside the first: the list stays in the parent.
    void secondNewFolderIsASibling()
    {
        Fixture f;
        const QString root = QDir(platform::programFolder()).filePath("dirs");
        QVERIFY(QDir().mkpath(root));
        Directories dirs(f);
        dirs.d->Text2[0]->setText(root);
        dirs.d->Command6[0]->click();
        dirs.p->Command9->click();
        QVERIFY(QFileInfo(root + "/新建文件夹").isDir());
        QCOMPARE(dirs.p->Text3->text(), root);
        QCOMPARE(dirs.p->Dir1->path(), root + "/新建文件夹"); // the new entry selected
        dirs.p->Command9->click();
        QVERIFY(QFileInfo(root + "/新建文件夹1").isDir());
        // The second new folder is made in root, not inside the first, though the first is
        // selected.
        QVERIFY(!QFileInfo::exists(root + "/新建文件夹/新建文件夹"));
        QCOMPARE(dirs.p->Text4->text(), QStringLiteral("新建文件夹1"));
        QCOMPARE(dirs.p->Text3->text(), root);
    }

    void layoutFollowsTheWindow()
    {
        Fixture f;
        f.w->show();
        f.w->resize(1366, 768);
        // The grid spans the window's full width.
        QCOMPARE(f.grid()->width(), f.w->width());
        // Command2's right edge sits as far from the window's right edge as Command1's left edge
        // from its left.
        QCOMPARE(f.w->Command2->x() + f.w->Command2->width(), f.w->width() - f.w->Command1->x());
        QCOMPARE(f.w->ProgressBar1->width(), f.w->width() - 2 * f.w->ProgressBar1->x());
        // At a height of 40 the grid's height stops at 0.
        f.w->resize(60, 40);
        QCOMPARE(f.grid()->height(), 0);
    }
};

QTEST_MAIN(TestTaxItemsWindow)
#include "tst_tax_items_window.moc"
