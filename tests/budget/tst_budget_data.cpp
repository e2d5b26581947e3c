// The budget data class over the demo budget: what each operation reads and
// writes, the stamps, the preset results and boxes of a failure, and the
// faults it must not have (a quote in a code, a formula lost on a failed
// insert, lists out of step after a Null, a half-done step swap).

#include "budget/budget_data.h"
#include "db/sql.h"
#include "shell/stamp_rules.h"
#include "support/other_user.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using budget::cmdlYSTX;

namespace {

// The pinned clock; kStampText is how the stamp writes it to updatedate, and the date part
// "2026-03-04" is what stops and formulas store.
const QDateTime kNow(QDate(2026, 3, 4), QTime(10, 20, 30));
const QString kStampText = QStringLiteral("2026/03/04 10:20:30");

// Demo data with operator 1002 and the clock fixed at kNow. Tests that move the clock rely on the
// destructor to reset it.
struct Fixture : DataFixture {
    Fixture() : DataFixture(demoData, Operator(QStringLiteral("1002")))
    {
        shell::setStampClock([] { return kNow; });
    }
    ~Fixture() { shell::setStampClock({}); }
    // The boxes shown, each as its text; every one a "系统提示" information box.
    QStringList boxes() const
    {
        for (const ShownMessage& m : ui.messages)
            if (m.title != QStringLiteral("系统提示") || m.icon != platform::Icon::Information)
                return {QStringLiteral("not an information box: ") + m.text};
        return ui.texts();
    }

    cmdlYSTX data;
};

} // namespace

class TestBudgetData : public QObject {
    Q_OBJECT
private slots:
    // skipped is an ID left out of the search, and 0 leaves none out. Ended systems still count as
    // taken. A quote finds nothing and shows no box, so the text goes to the query as a value.
    void existenceTests_data()
    {
        QTest::addColumn<bool>("byCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("skipped");
        QTest::addColumn<bool>("exists");
        QTest::newRow("a live system's code") << true << "YS01" << qint64(0) << true;
        QTest::newRow("an ended system's code") << true << "YS00" << qint64(0) << true;
        QTest::newRow("the system's own code") << true << "YS01" << qint64(1) << false;
        QTest::newRow("another system's code") << true << "YS02" << qint64(1) << true;
        QTest::newRow("a free code") << true << "YS09" << qint64(0) << false;
        QTest::newRow("a quote in a code") << true << "YS'01" << qint64(0) << false;
        QTest::newRow("a live system's name") << false << "总部费用预算" << qint64(0) << true;
        QTest::newRow("an ended system's name") << false << "2024年费用附表" << qint64(0) << true;
        QTest::newRow("the system's own name") << false << "总部费用预算" << qint64(1) << false;
        QTest::newRow("a quote in a name") << false << "O'Neil预算" << qint64(0) << false;
    }
    void existenceTests()
    {
        QFETCH(bool, byCode);
        QFETCH(QString, text);
        QFETCH(qint64, skipped);
        QFETCH(bool, exists);
        Fixture f;
        QCOMPARE(byCode ? f.data.IsExistByTYBH(text, skipped) : f.data.IsExistByTYMC(text, skipped), exists);
        QCOMPARE(f.boxes(), QStringList());
    }

    void aQuoteIsStoredIntactAndFoundAgain()
    {
        Fixture f;
        // Arguments in order: code, name, category, type, control, start date, remark, plan word.
        const qint64 id = f.data.InsertYSTXInfo("YS'09", "O'Neil预算", "01", "", "", "", "", "字'");
        QVERIFY(id > 0);
        QCOMPARE(f.value("SELECT 体系编号 || '|' || 体系名称 || '|' || 预算计划字 FROM 预算体系索引 WHERE ID = ?", {id}),
                 QVariant("YS'09|O'Neil预算|字'"));
        QVERIFY(f.data.IsExistByTYBH("YS'09", 0));
        QVERIFY(f.data.IsExistByTYMC("O'Neil预算", 0));
        // With its own ID skipped, the code counts as free again, as an update of that system
        // needs.
        QVERIFY(!f.data.IsExistByTYBH("YS'09", id));
        QCOMPARE(f.boxes(), QStringList());
    }

    void systemWritesStampAndStoreTextsAsGiven()
    {
        Fixture f;
        const qint64 id = f.data.InsertYSTXInfo(" YS09 ", "新体系", "02", "预算附表", "", "", "", "新预");
        QVERIFY(id > 0);
        // IS NULL columns read as "1" or "0", which tells a Null apart from an empty text after
        // toString().
        const QString row = "SELECT 体系编号, 体系名称, 部门类别代号, 预算类型, 预算控制 IS NULL, 起始日期, 备注 IS NULL, "
                            "预算计划字, 终止日期 IS NULL, updatedate, CzyDH FROM 预算体系索引 WHERE ID = ?";
        auto stored = [&] {
            const QSqlRecord r = db::rows(row, {id}).first();
            QStringList out;
            for (int i = 0; i < r.count(); ++i)
                out << r.value(i).toString();
            return out;
        };
        // Untrimmed; an empty text Null, but the start date '' as given.
        QCOMPARE(stored(), QStringList({" YS09 ", "新体系", "02", "预算附表", "1", "", "1", "新预", "1", kStampText, "1002"}));

        // Moved one day, so the updated row must carry "2026/03/05 10:20:30" rather than the
        // insert's stamp.
        shell::setStampClock([] { return kNow.addDays(1); });
        QVERIFY(f.data.UpdateYSTXInfo(id, "YS10", "改名体系", "01", "", "年度控制", "2026-05-01", "备注", ""));
        QCOMPARE(stored(), QStringList({"YS10", "改名体系", "01", "", "0", "2026-05-01", "0", "", "1",
                                        "2026/03/05 10:20:30", "1002"}));
        QCOMPARE(f.boxes(), QStringList());
    }

    // Updates and stops of ID 999 still report success. The stamp count is taken first rather than
    // assumed to be zero, so only new writes are measured.
    void anUpdateOrStopOfNoRowDoesNothingAndSaysNothing()
    {
        Fixture f;
        const int before = f.count("SELECT ID FROM 预算体系索引 WHERE updatedate = ?", {kStampText});
        QVERIFY(f.data.UpdateYSTXInfo(999, "YS99", "无", "01", "", "", "", "", ""));
        QVERIFY(f.data.StopYSTX(999));
        QVERIFY(f.data.UpdateYSJHTXInfo(999, true, "1", "", "", "", "", "", "", ""));
        QVERIFY(f.data.StopYSJHTX(999));
        QVERIFY(f.data.UpdateYSSH(999, "1", "1", "G001", ""));
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引 WHERE updatedate = ?", {kStampText}), before);
        QCOMPARE(f.count("SELECT ID FROM 预算体系明细表 WHERE updatedate = ?", {kStampText}), 0);
        QCOMPARE(f.boxes(), QStringList());
    }

    // A system stop stores the date alone, while an item stop stores the date and time; both write
    // the stamp and operator.
    void stopsStoreTheirDates()
    {
        Fixture f;
        QVERIFY(f.data.StopYSTX(1));
        QCOMPARE(f.value("SELECT 终止日期 || '|' || updatedate || '|' || CzyDH FROM 预算体系索引 WHERE ID = ?", {1}),
                 QVariant("2026-03-04|" + kStampText + "|1002"));
        QVERIFY(f.data.StopYSJHTX(2));
        QCOMPARE(f.value("SELECT 终止日期 || '|' || updatedate || '|' || CzyDH FROM 预算体系明细表 WHERE ID = ?", {2}),
                 QVariant("2026-03-04 10:20:30|" + kStampText + "|1002"));
    }

    // In SQLite a Null anywhere in a || chain makes the whole value Null, so a string coming back
    // proves 起始日期 is '' while 序 and 数据来源 are Null. The update takes no system argument and keeps
    // system 2.
    void itemWritesKeepTheSystemAndLeaveTheOrder()
    {
        Fixture f;
        const qint64 id = f.data.InsertYSJHTXInfo(2, true, "6602", "管理费用", "", "", "", "按月输入", "", "");
        QVERIFY(id > 0);
        const QString row = "SELECT 体系ID || '|' || COALESCE(序, 'null') || '|' || 是否有公式 || '|' || 明细科目代号 || '|' "
                            "|| COALESCE(数据来源, 'null') || '|' || 起始日期 || '|' || updatedate || '|' || CzyDH "
                            "FROM 预算体系明细表 WHERE ID = ?";
        QCOMPARE(f.value(row, {id}), QVariant("2|null|1|6602|null||" + kStampText + "|1002"));
        QVERIFY(f.data.UpdateYSJHTXInfo(id, false, "6601", "销售费用", "收入管理系统", "SR01", "物业管理费实收",
                                        "平均分摊", "2026-01-01", "改"));
        QCOMPARE(f.value(row, {id}), QVariant("2|null|0|6601|收入管理系统|2026-01-01|" + kStampText + "|1002"));
        QCOMPARE(f.data.GetYSJHTXInfo(2, id).first().dataName, QString("物业管理费实收"));
    }

    // A second argument of 0 lists the system's five items. A non-zero one picks that item, ended
    // or not, but only within the system.
    void theItemsOfASystemLiveAndEnded()
    {
        Fixture f;
        QCOMPARE(f.data.GetYSJHTXInfo(1, 0).size(), 5); // item 5 ended
        QCOMPARE(f.data.GetYSJHTXInfo(1, 5).size(), 1);
        QCOMPARE(f.data.GetYSJHTXInfo(1, 6).size(), 0); // item 6 is system 2's
    }

    // System 2 gets a category code with no category row and drops out of the list, so the list
    // needs a matching category. The IDs are sorted because the list order is not checked.
    void theSystemsWithTheirCategory()
    {
        Fixture f;
        f.exec("UPDATE 预算体系索引 SET 部门类别代号 = ? WHERE ID = ?", {"99", 2});
        QList<qint64> ids;
        for (const budget::BudgetSystem& s : f.data.GetYSTXInfo(0))
            ids << s.id;
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, QList<qint64>({1, 3}));
        QCOMPARE(f.data.GetYSTXInfo(1).first().categoryName, QString("职能部门"));
        QVERIFY(f.data.GetYSTXInfo(2).isEmpty());
    }

    // 40000 exceeds the signed 16-bit maximum of 32767. The previous/next lookup from 3 reaches
    // it, since 3 is the demo's highest system ID.
    void idsAbove16Bits()
    {
        Fixture f;
        f.exec("INSERT INTO 预算体系索引 (ID, 体系编号, 体系名称, 部门类别代号) VALUES (?, ?, ?, ?)",
               {40000, "YS40", "大号体系", "01"});
        QCOMPARE(f.data.GetYSTXInfo(40000).size(), 1);
        QVERIFY(!f.data.IsExistByTYBH("YS40", 40000));
        const qint64 item = f.data.InsertYSJHTXInfo(40000, false, "6602", "", "", "", "", "", "", "");
        QCOMPARE(f.data.GetYSJHTXInfo(40000, 0).size(), 1);
        QVERIFY(f.data.InsertFormula(item, "R1E"));
        QVERIFY(f.data.StopYSTX(40000));
        QCOMPARE(f.value("SELECT 终止日期 FROM 预算体系索引 WHERE ID = ?", {40000}), QVariant("2026-03-04"));
        QCOMPARE(f.data.GetPreviousOrNextInfo("预算体系索引", 3, true).first().value("ID").toLongLong(), qint64(40000));
    }

    // Rows with IDs 0 and -1 are added first, yet each delete by those IDs removes nothing: the
    // counts stay at the demo's 3 systems plus the 2 added, 11 items and 5 steps.
    void aDeleteByIdOfNoSystemDeletesNothing_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::newRow("0") << qint64(0);
        QTest::newRow("negative") << qint64(-1);
        QTest::newRow("no such system") << qint64(999);
    }
    void aDeleteByIdOfNoSystemDeletesNothing()
    {
        QFETCH(qint64, id);
        Fixture f;
        f.exec("INSERT INTO 预算体系索引 (ID, 体系编号, 体系名称, 部门类别代号) VALUES (?, ?, ?, ?)", {0, "Z", "零号", "01"});
        f.exec("INSERT INTO 预算体系索引 (ID, 体系编号, 体系名称, 部门类别代号) VALUES (?, ?, ?, ?)", {-1, "M", "负号", "01"});
        QVERIFY(f.data.DeleteYSTX(id));
        QVERIFY(f.data.DeleteYSJHTX(id));
        QVERIFY(f.data.DeleteYSSH(id));
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引"), 5);
        QCOMPARE(f.count("SELECT ID FROM 预算体系明细表"), 11);
        QCOMPARE(f.count("SELECT ID FROM 预算审核路径设置"), 5);
    }

    // Deletes do not cascade. System 1's remaining items and its 2 steps stay, and item 4's
    // formula outlives the item.
    void deletesRemoveTheirRowOnly()
    {
        Fixture f;
        QVERIFY(f.data.DeleteYSTX(1));
        QVERIFY(f.data.DeleteYSJHTX(4));
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引 WHERE ID = ?", {1}), 0);
        QCOMPARE(f.count("SELECT ID FROM 预算体系明细表 WHERE 体系ID = ?", {1}), 4);
        QCOMPARE(f.count("SELECT ID FROM 公式表 WHERE 体系明细ID = ?", {4}), 1);
        QCOMPARE(f.count("SELECT ID FROM 预算审核路径设置 WHERE 体系ID = ?", {1}), 2);
    }

    // A stray second row for item 4 is added first; InsertFormula must leave exactly one row for
    // the item. An empty text is stored as Null, and the start date is the stamp's date.
    void aFormulaIsReplacedWhole_data()
    {
        QTest::addColumn<qint64>("item");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("stored");
        QTest::newRow("an item with a formula") << qint64(4) << "R1E+R2E" << "R1E+R2E";
        QTest::newRow("an item without one") << qint64(1) << "(1+2)*3" << "(1+2)*3";
        QTest::newRow("cleared") << qint64(4) << "" << "Null";
    }
    void aFormulaIsReplacedWhole()
    {
        QFETCH(qint64, item);
        QFETCH(QString, formula);
        QFETCH(QString, stored);
        Fixture f;
        f.exec("INSERT INTO 公式表 (体系明细ID, 公式) VALUES (?, ?)", {4, "R9E"}); // a second, stray row
        QVERIFY(f.data.InsertFormula(item, formula));
        const QList<budget::ItemFormula> rows = f.data.GetFormulaByID(item);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(f.value("SELECT COALESCE(公式, 'Null') FROM 公式表 WHERE 体系明细ID = ?", {item}).toString(), stored);
        QCOMPARE(rows.first().startDate, QString("2026-03-04"));
        QCOMPARE(rows.first().updatedate, kStampText);
        QCOMPARE(rows.first().operatorCode, QString("1002"));
    }

    // The trigger aborts every insert into 公式表. The old formula is still there afterwards, so
    // removing the old row and inserting the new one fail or succeed together; the raised text is
    // the box.
    void aFailedFormulaInsertKeepsTheOldFormula()
    {
        Fixture f;
        f.exec("CREATE TRIGGER 拒绝公式 BEFORE INSERT ON 公式表 BEGIN SELECT RAISE(ABORT, '公式写入失败'); END");
        QVERIFY(!f.data.InsertFormula(4, "R1E"));
        QCOMPARE(f.boxes(), QStringList({"公式写入失败"}));
        QCOMPARE(f.value("SELECT 公式 FROM 公式表 WHERE 体系明细ID = ?", {4}), QVariant("R1E+R2E+R3E"));
    }

    // Matching is exact and case-sensitive on the whole text, and the first of two equal entries
    // wins. With no match, even for empty text, the selection is cleared to -1 rather than kept at
    // 1.
    void setComboValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selected");
        QTest::newRow("exact") << "管理处" << 1;
        QTest::newRow("first of two equal") << "职能部门" << 0;
        QTest::newRow("a trailing blank") << "管理处 " << -1;
        QTest::newRow("other case") << "abc" << -1;
        QTest::newRow("same case") << "ABC" << 2;
        QTest::newRow("full width") << "ＡＢＣ" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void setComboValue()
    {
        QFETCH(QString, text);
        QFETCH(int, selected);
        Fixture f;
        QComboBox box;
        box.addItems({"职能部门", "管理处", "ABC", "职能部门"});
        box.setCurrentIndex(1);
        f.data.SetComboValue(&box, text);
        QCOMPARE(box.currentIndex(), selected);
    }

    // One entry per row even where the name is Null, as a blank entry, so index i of the codes
    // list and of the names list name the same row. The old entry "旧的" is cleared by the refill.
    void fillComboKeepsCodesAndNamesInStep()
    {
        Fixture f;
        f.exec("UPDATE 财务科目 SET 科目名称 = NULL WHERE 科目代号 = ?", {"1002"});
        QComboBox codes;
        QComboBox names;
        names.addItem("旧的");
        QVERIFY(f.data.FillComboBoxFromSQL(&codes, "财务科目", "科目代号", "ID"));
        QVERIFY(f.data.FillComboBoxFromSQL(&names, "财务科目", "科目名称", "ID"));
        QCOMPARE(codes.count(), f.count("SELECT ID FROM 财务科目"));
        QCOMPARE(names.count(), codes.count());
        const int at = int(itemTexts(&codes).indexOf("100201"));
        QCOMPARE(names.itemText(at), QString("工商银行"));
        QCOMPARE(names.itemText(int(itemTexts(&codes).indexOf("1002"))), QString());
        // A fresh list and a refilled one alike: no entry chosen.
        QCOMPARE(codes.currentIndex(), -1);
        QCOMPARE(names.currentIndex(), -1);
        QCOMPARE(f.boxes(), QStringList());
    }

    void fillComboFollowsTheOrderColumn()
    {
        Fixture f;
        QComboBox box;
        QVERIFY(f.data.FillComboBoxFromSQL(&box, "数据提供", "提供数据名称", "ID"));
        QCOMPARE(itemTexts(&box).first(), QString("报销费用合计"));
        QVERIFY(f.data.FillComboBoxFromSQL(&box, "职能部门类别", "部门类别名称", "ID"));
        QCOMPARE(itemTexts(&box), QStringList({"职能部门", "管理处"}));
    }

    // Each entry carries its row's key, so a choice is read back by key.
    void fillComboEntriesCarryTheirKeys_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("key");
        QTest::newRow("categories by name") << "职能部门类别" << "部门类别名称" << "部门类别代号";
        QTest::newRow("subjects by name") << "财务科目" << "科目名称" << "科目代号";
        QTest::newRow("subjects by code") << "财务科目" << "科目代号" << "科目代号";
        QTest::newRow("provided data by name") << "数据提供" << "提供数据名称" << "提供数据编号";
    }
    // Each entry's data equals the key column, and the entries follow the ID order of the query.
    void fillComboEntriesCarryTheirKeys()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, key);
        Fixture f;
        QComboBox box;
        QVERIFY(f.data.FillComboBoxFromSQL(&box, table, column, "ID"));
        QStringList keys;
        for (int i = 0; i < box.count(); ++i)
            keys << box.itemData(i).toString();
        QStringList stored;
        QSqlQuery q = db::query(QStringLiteral("SELECT %1 FROM %2 ORDER BY ID").arg(key, table));
        while (q.next())
            stored << q.value(0).toString();
        QCOMPARE(keys, stored);
        QCOMPARE(f.boxes(), QStringList());
    }

    // Each name is checked against an allowed list before use. A refused fill empties the box and
    // a lookup gives "". Previous/next still works for a known table, so that case shows 2 boxes
    // instead of 3.
    void namesOutsideTheListAreRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("tableKnown");
        QTest::newRow("unknown table") << "员工档案" << "帐号密码" << "ID" << false;
        QTest::newRow("unknown column") << "财务科目" << "备注" << "ID" << true;
        QTest::newRow("statement text as a name")
            << "财务科目 WHERE 1=1; DROP TABLE 公式表 --" << "科目代号" << "ID" << false;
        QTest::newRow("unknown order column") << "财务科目" << "科目代号" << "ID DESC" << true;
    }
    void namesOutsideTheListAreRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, order);
        QFETCH(bool, tableKnown);
        Fixture f;
        QComboBox box;
        box.addItem("旧的");
        QVERIFY(!f.data.FillComboBoxFromSQL(&box, table, column, order));
        QCOMPARE(box.count(), 0);
        QCOMPARE(f.data.GetNumByName(table, column, "1001", order), QString());
        QCOMPARE(f.data.GetPreviousOrNextInfo(table, 0, true).isEmpty(), !tableKnown);
        QCOMPARE(f.boxes().size(), tableKnown ? 2 : 3);
        // 公式表 still exists, so the statement text given as a table name never ran.
        QCOMPARE(f.count("SELECT name FROM sqlite_master WHERE name = ?", {"公式表"}), 1);
    }

    void fillComboWithAFilterReadsIndexText()
    {
        Fixture f;
        QComboBox box;
        // None of the lists has the fixed filter column: the statement fails.
        QVERIFY(!f.data.FillComboBoxFromSQL(&box, "财务科目", "科目代号", "ID", "6602"));
        QCOMPARE(box.count(), 0);
        QCOMPARE(f.boxes().size(), 1);
    }

    // Each row gives the same result through GetNumByName and GetNameByNum. A missing name or a
    // quote gives "" without a box; a Null name gives "" with one box per call, hence 2 * boxes.
    void lookUps_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("match");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("boxes");
        QTest::newRow("a category's name") << "职能部门类别" << "部门类别名称" << "管理处" << "部门类别代号" << "02" << 0;
        QTest::newRow("no such name") << "职能部门类别" << "部门类别名称" << "工程" << "部门类别代号" << "" << 0;
        QTest::newRow("a quote") << "职能部门类别" << "部门类别名称" << "管理'处" << "部门类别代号" << "" << 0;
        QTest::newRow("a subject's name") << "财务科目" << "科目代号" << "100201" << "科目名称" << "工商银行" << 0;
        QTest::newRow("a Null name") << "财务科目" << "科目代号" << "1002" << "科目名称" << "" << 1;
    }
    void lookUps()
    {
        QFETCH(QString, table);
        QFETCH(QString, match);
        QFETCH(QString, value);
        QFETCH(QString, column);
        QFETCH(QString, result);
        QFETCH(int, boxes);
        Fixture f;
        f.exec("UPDATE 财务科目 SET 科目名称 = NULL WHERE 科目代号 = ?", {"1002"});
        QCOMPARE(f.data.GetNumByName(table, match, value, column), result);
        QCOMPARE(f.data.GetNameByNum(table, match, value, column), result);
        QCOMPARE(f.boxes().size(), 2 * boxes);
    }

    // -5 lies below every ID, so "next" gives the first system, 1. Past either end the list is
    // empty, which the test reads as 0.
    void previousOrNextAtTheEnds_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("next");
        QTest::addColumn<qint64>("found"); // 0: none
        QTest::newRow("next of the first") << qint64(1) << true << qint64(2);
        QTest::newRow("previous of the last") << qint64(3) << false << qint64(2);
        QTest::newRow("next of the last") << qint64(3) << true << qint64(0);
        QTest::newRow("previous of the first") << qint64(1) << false << qint64(0);
        QTest::newRow("next of a gap") << qint64(-5) << true << qint64(1);
    }
    void previousOrNextAtTheEnds()
    {
        QFETCH(qint64, id);
        QFETCH(bool, next);
        QFETCH(qint64, found);
        Fixture f;
        const QList<db::WholeRow> rows = f.data.GetPreviousOrNextInfo("预算体系索引", id, next);
        QCOMPARE(rows.isEmpty() ? qint64(0) : rows.first().value("ID").toLongLong(), found);
        // A found row is the whole row, with every column of the table.
        if (found)
            QVERIFY(rows.first().contains("体系名称"));
    }

    // Steps come with their department and post names. Passing a step's own ID to IsExistSHXH
    // leaves that step out of the search. An update moves the start date to the new stamp's date,
    // 2026-03-06.
    void planSteps()
    {
        Fixture f;
        const QList<budget::BudgetPlanRouteStep> steps = f.data.GetYSSH(2, 0);
        QCOMPARE(steps.size(), 3);
        QCOMPARE(steps.first().departmentName, QString("翠湖花园管理处"));
        QCOMPARE(steps.first().postName, QString("管理处主任"));
        // The number is looked for over every system's steps.
        QVERIFY(f.data.IsExistSHXH("3", 0));
        QVERIFY(!f.data.IsExistSHXH("3", steps.last().id));
        QVERIFY(!f.data.IsExistSHXH("4", 0));
        QCOMPARE(f.boxes(), QStringList());

        shell::setStampClock([] { return kNow; });
        const qint64 id = f.data.InsertYSSH(1, "3", "12", "G004", "");
        QVERIFY(id > 0);
        const QString row = "SELECT 体系ID || '|' || 环节序号 || '|' || 部门编号 || '|' || 岗位编号 || '|' || "
                            "COALESCE(备注, 'null') || '|' || 起始日期 || '|' || updatedate || '|' || czydh "
                            "FROM 预算审核路径设置 WHERE ID = ?";
        QCOMPARE(f.value(row, {id}), QVariant("1|3|12|G004|null|2026-03-04|" + kStampText + "|1002"));
        shell::setStampClock([] { return kNow.addDays(2); });
        QVERIFY(f.data.UpdateYSSH(id, "4", "1", "G001", "改"));
        QCOMPARE(f.value(row, {id}), QVariant("1|4|1|G001|改|2026-03-06|2026/03/06 10:20:30|1002"));
        QCOMPARE(f.data.GetYSSH(1, id).size(), 1);

        // A number that is not numeric is refused with 0. The existence check on it also fails,
        // shows a box and gives its preset true, so two "类型不匹配" boxes follow.
        QCOMPARE(f.data.InsertYSSH(1, "三", "12", "G004", ""), qint64(0));
        QVERIFY(f.data.IsExistSHXH("三", 0));
        QCOMPARE(f.boxes(), QStringList({"类型不匹配", "类型不匹配"}));
    }

    // Steps 3, 4 and 5 of system 2 start as numbers 1, 2 and 3. A refused or failed swap must
    // leave every number as it was before the swap, with one box.
    void stepSwap_data()
    {
        QTest::addColumn<bool>("up");
        QTest::addColumn<QVariantList>("meanwhile"); // a statement and its values, or none
        QTest::addColumn<QList<int>>("numbers");     // steps 3, 4, 5 (system 2) afterwards
        QTest::addColumn<int>("boxes");
        const QVariantList none;
        QTest::newRow("up") << true << none << QList<int>{2, 1, 3} << 0;
        QTest::newRow("down") << false << none << QList<int>{1, 3, 2} << 0;
        QTest::newRow("the neighbour moved meanwhile")
            << true << QVariantList{"UPDATE 预算审核路径设置 SET 环节序号 = ? WHERE ID = ?", 7, 3} << QList<int>{7, 2, 3}
            << 1;
        QTest::newRow("the second update fails")
            << true
            << QVariantList{"CREATE TRIGGER 拒绝换位 BEFORE UPDATE ON 预算审核路径设置 WHEN NEW.ID = 3 "
                            "BEGIN SELECT RAISE(ABORT, '换位失败'); END"}
            << QList<int>{1, 2, 3} << 1;
    }
    void stepSwap()
    {
        QFETCH(bool, up);
        QFETCH(QVariantList, meanwhile);
        QFETCH(QList<int>, numbers);
        QFETCH(int, boxes);
        Fixture f;
        if (!meanwhile.isEmpty())
            f.exec(meanwhile.first().toString(), meanwhile.mid(1));
        // Step 4 is number 2 of system 2; up swaps it with step 3, down with step 5.
        const bool done = f.data.UpdateHJXH(2, 4, up ? 3 : 5, up);
        QCOMPARE(done, boxes == 0);
        QList<int> now;
        for (qint64 id : {3, 4, 5})
            now << f.value("SELECT 环节序号 FROM 预算审核路径设置 WHERE ID = ?", {id}).toInt();
        QCOMPARE(now, numbers);
        QCOMPARE(f.boxes().size(), boxes);
    }

    void aDuplicateFromASecondConnectionIsRefused()
    {
        Fixture f;
        OtherUser other(f.env.databaseFile());
        // The other connection inserts the same code as this program starts, between the program's
        // existence check and its insert. The insert must still be refused, leaving only the other
        // row.
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 预算体系索引 (体系编号, 体系名称, 部门类别代号) VALUES (?, ?, ?)",
                                    {"YS09", "别人的体系", "01"});
        QCOMPARE(f.data.InsertYSTXInfo("YS09", "我的体系", "01", "", "", "", "", ""), qint64(0));
        QVERIFY(other.interposed());
        QCOMPARE(f.boxes(), QStringList({"体系编号已存在"}));
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引 WHERE 体系编号 = ?", {"YS09"}), 1);
        QCOMPARE(f.count("SELECT ID FROM 预算体系索引 WHERE 体系名称 = ?", {"我的体系"}), 0);
    }

    void anUpdateToAnotherSystemsNameIsRefused()
    {
        Fixture f;
        // Renaming system 1 to another system's name is refused with a box, and its old name
        // stays.
        QVERIFY(!f.data.UpdateYSTXInfo(1, "YS01", "管理处经营预算", "01", "", "", "", "", ""));
        QCOMPARE(f.boxes(), QStringList({"体系名称已存在"}));
        QCOMPARE(f.value("SELECT 体系名称 FROM 预算体系索引 WHERE ID = ?", {1}), QVariant("总部费用预算"));
    }

    // With all four tables renamed away, every call fails with one box each, 13 in all. The
    // existence checks give true, inserts give 0, lists are empty, and stop and formula calls give
    // false.
    void failuresShowTheBoxAndGiveThePreset()
    {
        Fixture f;
        for (const char* moved : {"ALTER TABLE 预算体系索引 RENAME TO 已移走的体系",
                                  "ALTER TABLE 预算体系明细表 RENAME TO 已移走的明细",
                                  "ALTER TABLE 公式表 RENAME TO 已移走的公式",
                                  "ALTER TABLE 预算审核路径设置 RENAME TO 已移走的路径"})
            f.exec(QString::fromUtf8(moved));
        QVERIFY(f.data.IsExistByTYBH("YS09", 0));
        QVERIFY(f.data.IsExistByTYMC("新体系", 0));
        QVERIFY(f.data.IsExistSHXH("1", 0));
        QCOMPARE(f.data.InsertYSTXInfo("YS09", "新体系", "01", "", "", "", "", ""), qint64(0));
        QCOMPARE(f.data.InsertYSJHTXInfo(1, false, "", "", "", "", "", "", "", ""), qint64(0));
        QCOMPARE(f.data.InsertYSSH(1, "1", "1", "G001", ""), qint64(0));
        QVERIFY(f.data.GetYSTXInfo(0).isEmpty());
        QVERIFY(f.data.GetYSJHTXInfo(1, 0).isEmpty());
        QVERIFY(f.data.GetYSSH(1, 0).isEmpty());
        QVERIFY(f.data.GetFormulaByID(0).isEmpty());
        QVERIFY(f.data.GetPreviousOrNextInfo("公式表", 0, true).isEmpty());
        QVERIFY(!f.data.StopYSTX(1));
        QVERIFY(!f.data.InsertFormula(1, "R1E"));
        QCOMPARE(f.boxes().size(), 13);
        QVERIFY(!f.boxes().first().isEmpty());
    }
};

QTEST_MAIN(TestBudgetData)
#include "tst_budget_data.moc"
