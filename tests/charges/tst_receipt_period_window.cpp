/*
 * Drives the window that maps a charge item and a nature to a financial subject through its
 * handlers, on a database seeded by assignments(). Each test checks both what the window shows and
 * the rows of 收款年月性质对应科目设置. Choosing a class in Combo2 fills the item combo and the grid. Clicking
 * a row loads that record and switches to Update mode; Command1, a class change or a refused stale
 * update return to Insert mode. Command2 saves, Command3 deletes after a question answered from
 * the fixture's queue, and the subject picker writes back into the two subject boxes.
 */
#include "charges/receipt_period_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "subjects/subject_picker_window.h"
#include "support/charge_data.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"

#include <QRadioButton>
#include <QTest>

using namespace testing;
using charges::frm收款年月性质对应科目设置;
using Mode = frm收款年月性质对应科目设置::Mode;
using platform::Answer;

namespace {

// Class 日常收费: items 2 水费 and 10 物业费; 停车收费: 9 停车费; 押金: 01.
// 物业费 has 收历年 -> 112201 and 收当年 -> 600101 (nature columns set to 1);
// 水费's record names a subject that does not exist; 停车费 has one record.
void assignments(TestEnv& env)
{
    addSubjects(env, {{"112201", "应收物业费"}, {"600101", "物业管理费收入"}, {"600102", "停车费收入"}});
    for (const ChargeItem& c : {ChargeItem{"10", "物业费", {}, "日常收费"}, ChargeItem{"2", "水费", {}, "日常收费"},
                                ChargeItem{"9", "停车费", {}, "停车收费"}, ChargeItem{"01", "装修押金", {}, "押金"}})
        addChargeItem(env, c);
    // Every seeded record has all four nature columns set to 1, so table() shows them as 1111 and
    // a 0000 marks a record the window has rewritten.
    const QString insert = QStringLiteral(
        "INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号, 收历年, 收当年, "
        "预收当年, 预收明年) VALUES (?, ?, ?, ?, 1, 1, 1, 1)");
    env.exec(insert, {"10", "物业费", "收历年", "112201"});
    env.exec(insert, {"10", "物业费", "收当年", "600101"});
    env.exec(insert, {"2", "水费", "收当年", "9999"});
    env.exec(insert, {"9", "停车费", "收当年", "600102"});
}

struct Fixture : WindowFixture<frm收款年月性质对应科目设置> {
    Fixture() : WindowFixture(assignments) {}
    void chooseClass(const QString& name)
    {
        // findText returns -1 for a name not listed, which leaves no class chosen; the click
        // handler is then called by hand after the index is set.
        w->Combo2->setCurrentIndex(w->Combo2->findText(name));
        w->Combo2_Click();
    }
    void clickRow(int row)
    {
        // Column 1 is made current before the handler runs, so the handler reads the row as if it
        // had been clicked.
        w->MSFlexGrid1->setCurrent(row, 1);
        w->MSFlexGrid1_Click();
    }
    void enter(const QString& item, int nature, const QString& code, const QString& name)
    {
        w->Combo1->setCurrentIndex(w->Combo1->findText(item));
        // A negative nature leaves the radio buttons as they are, so a test can clear them itself.
        if (nature >= 0)
            w->Option1[nature]->setChecked(true);
        w->Text1[0]->setText(code);
        w->Text1[1]->setText(name);
    }
    // Every record as code/nature/subject/the four nature columns, by ID.
    QStringList table()
    {
        // COALESCE shows a Null nature as ~, and the rows are joined in ID order and split again;
        // SkipEmptyParts makes an empty table give an empty list. Example: record 1 reads
        // 10/收历年/112201/1111.
        return value("SELECT group_concat(x, ',') FROM (SELECT 收费项目代号 || '/' || COALESCE(性质, '~') || '/' "
                     "|| 对应科目代号 || '/' || 收历年 || 收当年 || 预收当年 || 预收明年 AS x "
                     "FROM 收款年月性质对应科目设置 ORDER BY ID)")
            .toString()
            .split(',', Qt::SkipEmptyParts);
    }
};

} // namespace

class TestReceiptPeriodWindow : public QObject {
    Q_OBJECT
private slots:
    void opensEmptyInInsertMode()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("收款年月性质对应科目设置"));
        // No class is chosen at start, so the grid has only its header row, and Command1 reads 取消
        // while inserting.
        QCOMPARE(f.w->Combo2->currentIndex(), -1);
        QCOMPARE(f.w->Combo2->count(), 8);
        QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
    }

    void classListsItemsAndAssignments()
    {
        Fixture f;
        f.chooseClass("日常收费");
        // Choosing the same class twice must not add items or grid rows a second time.
        f.chooseClass("日常收费");
        // 2 comes before 10, neither in text order nor in the order the items were added.
        QCOMPARE(itemTexts(f.w->Combo1), (QStringList{"2 水费", "10 物业费"}));
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        // 水费's subject does not exist: not listed.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1),
                 (QStringList{"物业费|收历年|112201|应收物业费|10|1", "物业费|收当年|600101|物业管理费收入|10|2"}));
        // A class with no records shows only the header row.
        f.chooseClass("押金");
        QCOMPARE(itemTexts(f.w->Combo1), QStringList{"01 装修押金"});
        QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
    }

    void validation_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "10 物业费" << "" << "物业管理费收入" << "请确定对应财务科目";
        // A name of blanks only counts as no name.
        QTest::newRow("no name") << "10 物业费" << "600101" << "  " << "请确定对应财务科目";
        // findText of an empty string gives -1, so no item is selected.
        QTest::newRow("no item") << "" << "600101" << "物业管理费收入" << "请确定日常收费项目";
        // A pair is the item with its nature: item 10 with nature 0 already has a record, so a
        // different subject is still refused.
        QTest::newRow("pair exists") << "10 物业费" << "1001" << "库存现金" << "已经设置相应数据，不需新增！";
    }
    void validation()
    {
        QFETCH(QString, item);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, message);
        Fixture f;
        f.chooseClass("日常收费");
        f.enter(item, 0, code, name);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // Every refusal alike: an OK box with no icon, the program title.
        QCOMPARE(f.ui.messages.at(0).icon, platform::Icon::None);
        QCOMPARE(f.ui.messages.at(0).buttons, platform::Buttons::Ok);
        QCOMPARE(f.count("SELECT * FROM 收款年月性质对应科目设置"), 4);
    }

    void insertAppendsAndStaysInInsertMode()
    {
        Fixture f;
        f.chooseClass("日常收费");
        // Option1[2] is stored as 预收当年, and the subject name typed here is kept in place of the
        // subject table's name.
        f.enter("10 物业费", 2, "600101", "我输入的名称");
        f.w->Command2_Click();
        // Item and subject stay in the boxes and only the nature changes, so this is a new pair
        // and a second record.
        f.w->Option1[3]->setChecked(true);
        f.w->Command2_Click();
        // No nature chosen: stored empty, and the empty nature is a pair of its own.
        f.enter("2 水费", -1, "600101", "物业管理费收入");
        // Auto-exclusive has to be off first, since a checked auto-exclusive radio button cannot
        // be unchecked with setChecked(false).
        for (QRadioButton* o : f.w->Option1)
            o->setAutoExclusive(false), o->setChecked(false);
        f.w->Command2_Click();
        // The second click repeats the pair just stored, item 2 with an empty nature, so it alone
        // is refused.
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"已经设置相应数据，不需新增！"});
        QCOMPARE(f.w->mode(), Mode::Insert);
        // The empty nature is stored as an empty string, not as Null.
        QCOMPARE(f.value("SELECT COUNT(*) FROM 收款年月性质对应科目设置 WHERE 收费项目代号 = '2' AND 性质 = ''").toInt(), 1);
        QCOMPARE(f.value("SELECT 收费项目名称 FROM 收款年月性质对应科目设置 WHERE 性质 = '预收当年'").toString(),
                 QStringLiteral("物业费"));
        QStringList rows = gridRows(f.w->MSFlexGrid1, 0);
        // Five rows: the two seeded 物业费 records and the three added here.
        QCOMPARE(rows.size(), 5);
        // The appended row shows the typed subject name, so it is built from the boxes and not
        // reread.
        QVERIFY(rows[2].startsWith(QStringLiteral("3|物业费|预收当年|600101|我输入的名称|10|")));
        QVERIFY(rows[4].startsWith(QStringLiteral("5|水费||600101|")));
    }

    void updateWritesTheLoadedRecordWithZeros()
    {
        Fixture f;
        f.chooseClass("日常收费");
        // Row 2 is the 收当年 record; loading it fills the item combo, the radio buttons and the code
        // box.
        f.clickRow(2);
        QCOMPARE(f.w->mode(), Mode::Update);
        QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("10 物业费"));
        QVERIFY(f.w->Option1[1]->isChecked());
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("600101"));
        f.w->Option1[0]->setChecked(true); // repeats record 1's pair: allowed
        f.w->Text1[0]->setText("112201");
        f.w->Command2_Click();
        QVERIFY(f.ui.texts().isEmpty());
        // Record 2 is rewritten in place with nature columns 0000, while record 1 keeps 1111.
        QCOMPARE(f.table(), (QStringList{"10/收历年/112201/1111", "10/收历年/112201/0000", "2/收当年/9999/1111",
                                         "9/收当年/600102/1111"}));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, 2), QStringLiteral("收历年"));
        QCOMPARE(f.w->mode(), Mode::Update);
    }

    void classChangeLeavesTheLoadedRecord()
    {
        Fixture f;
        f.chooseClass("日常收费");
        f.clickRow(1);
        // Changing class drops the loaded record and returns to Insert mode.
        f.chooseClass("停车收费");
        QCOMPARE(f.w->mode(), Mode::Insert);
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        // Index 0 is 9 停车费, and with 收当年 it matches the seeded 停车费 record; the save is an insert,
        // so it is refused and record 1 is untouched.
        f.w->Combo1->setCurrentIndex(0);
        f.w->Option1[1]->setChecked(true);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"已经设置相应数据，不需新增！"});
        QCOMPARE(f.table(), (QStringList{"10/收历年/112201/1111", "10/收当年/600101/1111", "2/收当年/9999/1111",
                                         "9/收当年/600102/1111"}));
    }

    void staleUpdateShowsBoxAndRelists()
    {
        Fixture f;
        f.chooseClass("日常收费");
        f.clickRow(1);
        // Another write changes record 1 after it was loaded, so the save finds the record
        // changed.
        f.exec("UPDATE 收款年月性质对应科目设置 SET 对应科目代号 = '600101' WHERE ID = 1");
        f.w->Text1[0]->setText("600102");
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(f.value("SELECT 对应科目代号 FROM 收款年月性质对应科目设置 WHERE ID = 1").toString(),
                 QStringLiteral("600101"));
        // The refused update returns to Insert mode and relists the grid, which shows the other
        // write's code.
        QCOMPARE(f.w->mode(), Mode::Insert);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(1, 3), QStringLiteral("600101"));
    }

    void deleteRemovesTheLoadedRecordOnly()
    {
        Fixture f;
        f.chooseClass("日常收费");
        QVERIFY(!f.w->Command3->isEnabled());
        f.clickRow(1);
        // The first question is answered No and nothing is deleted; the second has no queued
        // answer, and the delete goes ahead.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command3_Click();
        QCOMPARE(f.count("SELECT * FROM 收款年月性质对应科目设置"), 4);
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), (QStringList{"确定要删除“物业费 收历年”的对应科目？",
                                            "确定要删除“物业费 收历年”的对应科目？"}));
        QCOMPARE(f.table(), (QStringList{"10/收当年/600101/1111", "2/收当年/9999/1111", "9/收当年/600102/1111"}));
        // The remaining 收当年 record is renumbered 1 in the grid, and Command3 turns off again.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 0).value(0).section('|', 0, 2), QStringLiteral("1|物业费|收当年"));
        QCOMPARE(f.w->mode(), Mode::Insert);
        QVERIFY(!f.w->Command3->isEnabled());
    }

    void newEmptiesOnlyTheSubjectBoxes()
    {
        Fixture f;
        f.chooseClass("日常收费");
        f.clickRow(2);
        // In Update mode Command1 starts a new record: only the subject boxes empty, while item
        // and nature stay.
        f.w->Command1_Click();
        QCOMPARE(f.w->mode(), Mode::Insert);
        QVERIFY(f.w->Text1[0]->text().isEmpty() && f.w->Text1[1]->text().isEmpty());
        QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("10 物业费"));
        QVERIFY(f.w->Option1[1]->isChecked());
        // 取消 with rows reloads the current row.
        f.w->Command1_Click();
        QCOMPARE(f.w->mode(), Mode::Update);
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("600101"));
    }

    void rowClickChoosesTheItemByItsCode()
    {
        // Two items of the class share a name; the record of the second keeps its item.
        Fixture f;
        // Item 3 has the same name as item 2, and its record is inserted without nature columns.
        addChargeItem(f.env, {"3", "水费", {}, "日常收费"});
        f.exec("INSERT INTO 收款年月性质对应科目设置 (收费项目代号, 收费项目名称, 性质, 对应科目代号) "
               "VALUES ('3', '水费', '收历年', '600101')");
        f.chooseClass("日常收费");
        QCOMPARE(itemTexts(f.w->Combo1), (QStringList{"2 水费", "3 水费", "10 物业费"}));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(3, 5), QStringLiteral("3"));
        // The combo is matched by item code 3, since matching by name could equally pick 2 水费.
        f.clickRow(3);
        QCOMPARE(f.w->Combo1->currentText(), QStringLiteral("3 水费"));
        f.w->Command2_Click();
        QVERIFY(f.ui.texts().isEmpty());
        // The save rewrites record 5 with zeros and keeps item 3; item 2 still has only its seeded
        // record.
        QCOMPARE(f.table().value(4), QStringLiteral("3/收历年/600101/0000"));
        QCOMPARE(f.count("SELECT * FROM 收款年月性质对应科目设置 WHERE 收费项目代号 = '2'"), 1);
    }

    void pickerFillsCodeAndName()
    {
        Fixture f;
        // The picker is one shared instance. Given this window as caller and the tag 年月性质, its
        // Command1 writes the chosen node's code and name back; tree keys are $ followed by the
        // subject code.
        auto* picker = subjects::frm会计科目浏览::instance();
        picker->setCaller(f.w.get());
        picker->setTag(QStringLiteral("年月性质"));
        QTreeWidgetItem* node = picker->TreeView1->node("$600102");
        QVERIFY(node);
        clickNode(picker->TreeView1, node);
        picker->Command1_Click();
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("600102"));
        QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("停车费收入"));
    }
};

QTEST_MAIN(TestReceiptPeriodWindow)
#include "tst_receipt_period_window.moc"
