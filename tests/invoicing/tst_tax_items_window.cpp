#include "invoicing/tax_items_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/grid_editors.h"
#include "support/screenshot.h"
#include "support/window_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace testing;
using invoicing::frm开票项目设置;
using W = frm开票项目设置;

namespace {

// Subjects (one name with a line break, one tree with a parent), three
// offices (one ended, one whose name holds a blank), four charge items (one
// ended, one whose name holds a blank, one without subjects).
void items(TestEnv& env)
{
    const char* subjects[][3] = {
        {"6001", "主营业务收入", nullptr},   {"600101", "物业\r\n管理收入", "6001"},
        {"600102", "停车收入", "6001"},      {"2221", "应交税费", nullptr},
        {"22210102", "销项\r\n税额", "2221"}, {"224101", "代收款", nullptr},
        {"300101", "上级已删除", "3001"},
    };
    for (const auto& s : subjects)
        env.exec("INSERT INTO 财务科目 (科目代号, 科目名称, 上级科目代号) VALUES (?, ?, ?)",
                 {QString::fromUtf8(s[0]), QString::fromUtf8(s[1]),
                  s[2] ? QVariant(QString::fromUtf8(s[2])) : QVariant()});
    env.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name) VALUES ('01', '翠湖花园'), ('02', '滨江 大厦')");
    env.exec("INSERT INTO 设置管理处 (GYD_DH, GYD_Name, 终止日期) VALUES ('03', '原工业园', '2019-12-31')");
    env.exec("INSERT INTO SetupSFXM (DH, XM, 显示名称, 对应科目, 应税科目) VALUES "
             "('10', '物业管理费', '物业费', '600101', '22210102'), "
             "('11', '停车费', NULL, '600102', NULL), "
             "('12', '代收 水费', '水费', NULL, NULL), "
             "('9', '押金', '押金', '224101', NULL)");
    env.exec("INSERT INTO SetupSFXM (DH, XM, 对应科目, 终止日期) VALUES ('13', '旧收费', '600101', '2020-01-01')");
}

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
    int rowOf(const QString& code) const
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (w->row(r) && w->row(r)->now.item.code == code)
                return r;
        return -1;
    }
    QString cell(const QString& code, int col) const { return grid()->textMatrix(rowOf(code), col); }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(grid()->activeEditor()); }
    void click(const QString& code, int col) { clickCell(grid(), rowOf(code), col); }
    void type(const QString& keys) { QTest::keyClicks(editor(), keys); }
    void enter()
    {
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
    void save() { w->Command1->click(); }
    // The office's stored rows, by ID.
    QStringList stored(const QString& office = QStringLiteral("01"))
    {
        return storedRows(QStringLiteral("SELECT DH, 对应科目, 应税科目, SKDH, SKXM, 税率 FROM 税控盘收费项目设置 "
                                         "WHERE 管理处 = '%1' ORDER BY ID").arg(office));
    }
    void store(const QString& office, const QString& dh, const QVariant& subject, const QVariant& tax,
               const QString& skdh, const QString& skxm, const QVariant& rate)
    {
        exec("INSERT INTO 税控盘收费项目设置 (管理处, DH, 对应科目, 应税科目, SKDH, SKXM, 税率) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {office, dh, subject, tax, skdh, skxm, rate});
    }
};

const QVariant Null;

} // namespace

class TestTaxItemsWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithEveryLiveItem()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("开票项目设置"));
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
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(!f.w->Command16->isEnabled());
        QVERIFY(f.w->Label2[0]->isEnabled());
        QVERIFY(!f.w->Label2[1]->isEnabled());
        QVERIFY(!f.w->Label2[2]->isEnabled());
        QVERIFY(f.w->Picture5->isHidden());
        QCOMPARE(f.grid()->colWidthTwips(W::ColId), 0);
        // A subject whose parent is gone still has its node.
        QVERIFY(f.w->TreeView1->node("$300101"));
        QVERIFY(f.ui.messages.isEmpty());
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
        QTest::newRow("both subjects Null")
            << QVariantList{"10", Null, Null, "101", "物业服务", 6} << "10" << "600101 物业管理收入||101|物业服务|6";
        QTest::newRow("own subjects replaced")
            << QVariantList{"11", "600101", "22210102", "102", "停车", 9.5} << "11"
            << "600101 物业管理收入|22210102 销项\r\n税额|102|停车|9.5";
        QTest::newRow("unknown subject code")
            << QVariantList{"12", "8888", "7777", "103", "水", 0} << "12" << "8888 |7777 |103|水|0";
        QTest::newRow("item code as the server compares it")
            << QVariantList{"9 ", Null, Null, "104", "押金", 3} << "9" << "224101 代收款||104|押金|3";
    }
    void officeChoice()
    {
        QFETCH(QVariantList, row);
        QFETCH(QString, item);
        QFETCH(QString, shown);
        Fixture f;
        if (!row.isEmpty())
            f.store(QStringLiteral("01"), row[0].toString(), row[1], row[2], row[3].toString(), row[4].toString(),
                    row[5]);
        f.chooseOffice(QStringLiteral("01"));
        QStringList cells;
        for (int c = W::ColSubject; c <= W::ColRate; ++c)
            cells << f.cell(item, c);
        QCOMPARE(cells.join(QLatin1Char('|')), shown);
        QVERIFY(f.w->Command1->isEnabled());
        QVERIFY(f.w->Command16->isEnabled());
        for (QLabel* link : f.w->Label2)
            QVERIFY(link->isEnabled());
        QVERIFY(f.w->Picture8->isHidden());
        QCOMPARE(f.ui.busyOn, f.ui.busyOff);
    }

    void laterStoredRowOfAnItemWins()
    {
        Fixture f;
        f.store("01", "10", Null, Null, "1", "先", 1);
        f.store("01", "10", Null, Null, "2", "后", 2);
        f.chooseOffice("01");
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("后"));
        QCOMPARE(f.cell("10", W::ColId), f.value("SELECT MAX(ID) FROM 税控盘收费项目设置").toString());
    }

    void storedRowOfAnEndedItemIsHiddenAndKept()
    {
        Fixture f;
        f.store("01", "13", Null, Null, "9", "旧", 1);
        f.store("01", "77", Null, Null, "8", "无此项", 1);
        f.chooseOffice("01");
        QCOMPARE(f.rowOf("13"), -1);
        for (int r = 1; r < f.grid()->rows(); ++r)
            QCOMPARE(f.grid()->textMatrix(r, W::ColSkdh), QString());
        const QStringList before = f.stored();
        f.fill("10", "1", "物业", "6");
        f.save();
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
        QCOMPARE(f.cell("10", W::ColSubject), QStringLiteral("600102 停车收入"));
        f.chooseOffice("02");
        QCOMPARE(f.cell("10", W::ColSubject), QStringLiteral("600101 物业管理收入"));
        QCOMPARE(f.cell("10", W::ColTaxSubject), QStringLiteral("6001 主营业务收入"));
        QCOMPARE(f.cell("11", W::ColSubject), QStringLiteral("600102 停车收入"));
        QCOMPARE(f.cell("11", W::ColTaxSubject), QString());
        QCOMPARE(f.cell("11", W::ColSkdh), QString());
        QCOMPARE(f.cell("11", W::ColId), QString());
    }

    void clickBeforeAnOfficeIsChosen_data()
    {
        QTest::addColumn<int>("col");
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
        QTest::newRow("编号 digits only") << int(W::ColSkdh) << "1a2.-3" << "123";
        QTest::newRow("名称 anything") << int(W::ColSkxm) << "a 1.'" << "a 1.'";
        QTest::newRow("税率 one point") << int(W::ColRate) << "1.2.3x" << "1.23";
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
        f.chooseOffice("02");
        f.click("12", W::ColSkdh);
        f.type("7");
        f.enter();
        QCOMPARE(f.cell("12", W::ColSkdh), QStringLiteral("7"));
        QVERIFY(!f.w->Label2[0]->isEnabled());
        QCOMPARE(f.grid()->col(), int(W::ColSkxm));
        // The name up to its first blank, proposed in the box only.
        QCOMPARE(f.editor()->text(), QStringLiteral("代收"));
        QCOMPARE(f.cell("12", W::ColSkxm), QString());
        f.enter();
        QCOMPARE(f.cell("12", W::ColSkxm), QStringLiteral("代收"));
        QCOMPARE(f.grid()->col(), int(W::ColRate));
        f.type("13");
        f.enter();
        QCOMPARE(f.cell("12", W::ColRate), QStringLiteral("13"));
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
        f.click("11", W::ColSkxm);
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("物业"));
        f.type("x");
        scrollByUser(f.grid());
        QVERIFY(!f.grid()->activeEditor());
        QCOMPARE(f.cell("11", W::ColSkxm), QString());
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
        QCOMPARE(f.cell("10", W::ColTaxSubject), QStringLiteral("600101 物业管理收入"));
        QVERIFY(editorShown(f.grid(), "Text1"));
        QCOMPARE(f.grid()->col(), int(W::ColSkdh));
        QVERIFY(f.w->Picture5->isHidden());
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
        QVERIFY(f.w->Picture5->isVisible());
        QVERIFY(!f.grid()->activeEditor());
        f.click("10", W::ColNo);
        QVERIFY(f.w->Picture5->isHidden());
    }

    void emptyPickEmptiesTheCellAndStoresNull()
    {
        Fixture f;
        f.chooseOffice("01");
        f.click("12", W::ColTaxSubject); // the item has no 对应科目: Text6 empty
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        QCOMPARE(f.w->Text6->text(), QString());
        f.w->Command11->click();
        f.click("10", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        f.w->Text6->clear();
        clickNode(f.w->TreeView1, f.w->TreeView1->node("$6001"));
        f.w->Command12->click();
        f.click("12", W::ColSubject);
        QVERIFY(pressEditorButton(f.grid(), "Command3"));
        f.w->Command11->click();
        QCOMPARE(f.cell("12", W::ColSubject), QString());
        f.fill("12", "3", "水", "0");
        f.save();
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
        QTest::newRow("insert") << QVariantList{} << QStringList{"10", "1", "物业", "6"} << QStringList{ok}
                                << QStringList{"10|600101|22210102|1|物业|6"};
        QTest::newRow("update") << QVariantList{"10", "1", "旧", 6} << QStringList{"10", "2", "新", "6.5"}
                                << QStringList{ok} << QStringList{"10|600101|~|2|新|6.5"};
        QTest::newRow("incomplete second row writes nothing")
            << QVariantList{} << QStringList{"10", "1", "物业", "6", "11", "", "", "9"}
            << QStringList{"收费项目【11 停车费】的税控盘设置数据不完整，请核对！"} << QStringList{};
        QTest::newRow("cleared cells leave the stored row")
            << QVariantList{"10", "1", "物业", 6} << QStringList{"10", "", "", ""} << QStringList{}
            << QStringList{"10|~|~|1|物业|6"};
        QTest::newRow("nothing filled says nothing") << QVariantList{} << QStringList{} << QStringList{}
                                                     << QStringList{};
        QTest::newRow("lone point refused") << QVariantList{} << QStringList{"10", "1", "物业", "."}
                                            << QStringList{"收费项目【10 物业管理费】的税率不是有效的数字，请核对！"}
                                            << QStringList{};
        QTest::newRow("trailing point refused") << QVariantList{} << QStringList{"10", "1", "物业", "5."}
                                                << QStringList{"收费项目【10 物业管理费】的税率不是有效的数字，请核对！"}
                                                << QStringList{};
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
        for (int i = 0; i + 3 < cells.size(); i += 4) {
            const int row = f.rowOf(cells[i]);
            for (int c = 0; c < 3; ++c) {
                clickCell(f.grid(), row, W::ColSkdh + c);
                f.editor()->setText(cells[i + 1 + c]);
                f.enter();
            }
        }
        f.ui.clear();
        f.save();
        QCOMPARE(f.ui.texts(), said);
        for (const ShownMessage& m : f.ui.messages) {
            QCOMPARE(m.title, QStringLiteral("系统提示"));
            QCOMPARE(m.icon, platform::Icon::Information);
        }
        QCOMPARE(f.stored(), after);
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
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("管理处【滨江】的税控项目设置保存成功！")});
        QCOMPARE(f.stored("02"), QStringList{"10|600101|22210102|1|物业|6"});
    }

    void refusedStatementWritesNothing()
    {
        Fixture f;
        f.store("01", "9", Null, Null, "1", "押金", 0);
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
        f.exec("UPDATE 税控盘收费项目设置 SET SKXM = '别人改的'");
        f.ui.clear();
        f.save();
        QCOMPARE(f.ui.texts(), QStringList{QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。")});
        QCOMPARE(f.stored(), QStringList{"10|~|~|1|别人改的|6"});
        QCOMPARE(f.cell("10", W::ColSkxm), QStringLiteral("别人改的"));
    }

    void failedReadKeepsTheWindowUsable()
    {
        Fixture f;
        f.exec("ALTER TABLE 税控盘收费项目设置 RENAME TO 别处");
        f.chooseOffice("01");
        QCOMPARE(f.ui.messages.size(), 1);
        QCOMPARE(f.ui.messages.at(0).title, QStringLiteral("系统设置"));
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        QVERIFY(!f.w->Command1->isEnabled());
        QVERIFY(f.w->Picture8->isHidden());
    }

    void layoutFollowsTheWindow()
    {
        Fixture f;
        f.w->show();
        f.w->resize(1366, 768);
        QCOMPARE(f.grid()->width(), f.w->width());
        QCOMPARE(f.w->Command2->x() + f.w->Command2->width(), f.w->width() - f.w->Command1->x());
        QCOMPARE(f.w->ProgressBar1->width(), f.w->width() - 2 * f.w->ProgressBar1->x());
        f.w->resize(60, 40);
        QCOMPARE(f.grid()->height(), 0);
    }
};

QTEST_MAIN(TestTaxItemsWindow)
#include "tst_tax_items_window.moc"
