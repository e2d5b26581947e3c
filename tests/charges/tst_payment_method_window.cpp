/*
 * Qt Test cases drive the payment-method settings window through its button, grid and tree
 * handlers against a seeded test database. They then check the grid text, widget states, the
 * messages the fixture's ui records and the rows stored in 收款方式列表. Each test builds its own
 * Fixture, seeded by methods unless a test passes another seed. Its helpers copy user steps:
 * clicking a grid row, starting a new entry, and picking a subject from the tree. stored() reads a
 * saved row back as one comparable string, so expected values in data rows stay short.
 */
#include "charges/payment_method_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/other_user.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"

#include <QTest>
#include <QTreeWidgetItem>

using namespace testing;
using charges::frm收费方式设置;
using platform::Answer;
using platform::Icon;

namespace {

// Subjects 1001, 6001 > 600101 (a code the list shows by its tree text);
// 现金 without fee, POS机 with a fee booked to 600101.
void methods(TestEnv& env)
{
    addSubjects(env, {{"1001", "库存现金"}, {"6001", "主营业务收入"}, {"600101", "物业管理费收入", "6001"}});
    // 现金 keeps NULL rate, subject and remark, so its grid row shows empty columns.
    env.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目, 备注) VALUES ('现金', 0, NULL, NULL, NULL)");
    env.exec("INSERT INTO 收款方式列表 (收款方式, 手续费, 费率, 对应科目, 备注) "
             "VALUES ('POS机', 1, 0.006, '600101', '刷卡')");
}

// The seed defaults to methods; a test can pass a lambda that calls methods and then alters the
// rows.
struct Fixture : WindowFixture<frm收费方式设置> {
    explicit Fixture(const Seed& seed = methods) : WindowFixture(seed) {}
    void clickRow(int row)
    {
        // The current cell is set before the click handler runs, so the click acts on that row.
        w->MSFlexGrid2->setCurrent(row, 1);
        w->MSFlexGrid2_Click();
    }
    void startNew(const QString& name)
    {
        // Command1 is called before the name is typed; per cancelLeavesNothingToSave it switches
        // the window into a new entry and unlocks the name box.
        w->Command1_Click();
        w->Text1[0]->setText(name);
    }
    void pick(const QString& code)
    {
        // Command4 shows the tree, and nodes are keyed "$" plus the subject code; per
        // feeGovernsItsBoxes the node click fills Text1[2] with code and name and hides the tree.
        w->Command4_Click();
        w->TreeView1_NodeClick(w->TreeView1->node("$" + code));
    }
    // 手续费|费率|对应科目|备注 as stored, Null shown as "~".
    QString stored(const QString& name)
    {
        // SQLite's || joins the columns, and COALESCE turns NULL into "~". An empty remark
        // therefore gives "", unlike a NULL one; POS机 as seeded reads "1|0.006|600101|刷卡".
        return value("SELECT 手续费 || '|' || COALESCE(费率, '~') || '|' || COALESCE(对应科目, '~') || '|' "
                     "|| COALESCE(备注, '~') FROM 收款方式列表 WHERE 收款方式 = ?",
                     {name})
            .toString();
    }
};

} // namespace

class TestPaymentMethodWindow : public QObject {
    Q_OBJECT
private slots:
    // Column 2 shows 有 only when a fee is charged. Column 4 shows the subject code plus the name
    // from the tree, not the stored code alone.
    void opensWithListAndSubjectTexts()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("收款方式设置"));
        QCOMPARE(gridRows(f.w->MSFlexGrid2, 1),
                 (QStringList{"现金|||||1", "POS机|有|0.006|600101 物业管理费收入|刷卡|2"}));
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(2, 4), QStringLiteral("600101 物业管理费收入"));
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(1, 2), QString());
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(2, 2), QStringLiteral("有"));
        QVERIFY(!f.w->Command2->isEnabled());
        QVERIFY(!f.w->Command3->isEnabled());
        QVERIFY(f.w->TreeView1->isHidden());
        QVERIFY(f.w->Label5->text().startsWith(QStringLiteral("收款方式是指业户")));
    }

    // Each row expects exactly one message and no new row written; fee is ticked in every case.
    void validation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("message");
        QTest::newRow("blank name") << "   " << true << "" << "" << "请输入收款方式";
        QTest::newRow("listed name") << "现金" << true << "" << "" << "“现金”收款方式已经设置";
        QTest::newRow("fee without rate") << "支票" << true << "" << "1001" << "请输入费率和对应科目";
        QTest::newRow("fee without subject") << "支票" << true << "0.01" << "" << "请输入费率和对应科目";
        // "1e3" is refused as not a number, even though it is valid floating-point notation.
        QTest::newRow("rate not a number") << "支票" << true << "1e3" << "1001" << "请输入数字";
        QTest::newRow("rate text") << "支票" << true << "abc" << "1001" << "请输入数字";
    }
    void validation()
    {
        QFETCH(QString, name);
        QFETCH(bool, fee);
        QFETCH(QString, rate);
        QFETCH(QString, subject);
        QFETCH(QString, message);
        Fixture f;
        f.startNew(name);
        f.w->Check1->setChecked(fee);
        f.w->Text1[1]->setText(rate);
        f.w->Text1[2]->setText(subject);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        QCOMPARE(f.count("SELECT * FROM 收款方式列表"), 2);
    }

    void addWrites_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("subject"); // "#code": picked from the tree
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("stored");
        // Rate and subject are typed while fee is ticked, then fee is unticked, so both must be
        // stored as NULL.
        QTest::newRow("no fee, locked boxes ignored") << "支票" << false << "9" << "1001" << ""
                                                     << "0|~|~|~";
        // A typed "code name" is stored as the code before the blank; text without a blank, as in
        // the next row, is stored whole.
        QTest::newRow("fee, typed code and name") << "网银" << true << "0.01" << "1001 库存现金" << "备"
                                                 << "1|0.01|1001|备";
        QTest::newRow("fee, typed without blank") << "网银" << true << "0.01" << "ABC" << ""
                                                 << "1|0.01|ABC|~";
        QTest::newRow("fee, picked") << "网银" << true << "0.02" << "#600101" << ""
                                    << "1|0.02|600101|~";
        // The quote must reach the database verbatim in both name and remark.
        QTest::newRow("name with a quote") << "O'Brien" << false << "" << "" << "it's"
                                          << "0|~|~|it's";
        // The duplicate check treats "现金 " as a name other than 现金, while a blank-only name is
        // refused in validation.
        QTest::newRow("trailing blank is another name") << "现金 " << false << "" << "" << ""
                                                       << "0|~|~|~";
    }
    void addWrites()
    {
        QFETCH(QString, name);
        QFETCH(bool, fee);
        QFETCH(QString, rate);
        QFETCH(QString, subject);
        QFETCH(QString, remark);
        QFETCH(QString, stored);
        Fixture f;
        f.startNew(name);
        f.w->Check1->setChecked(true);
        f.w->Text1[1]->setText(rate);
        // A "#" prefix means the subject is picked through the tree instead of typed.
        if (subject.startsWith('#'))
            f.pick(subject.mid(1));
        else
            f.w->Text1[2]->setText(subject);
        f.w->Check1->setChecked(fee);
        f.w->Text1[3]->setText(remark);
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"新增成功"});
        QCOMPARE(f.ui.messages.last().title, QStringLiteral("系统提示"));
        QCOMPARE(f.ui.messages.last().icon, Icon::Information);
        QCOMPARE(f.stored(name), stored);
        // The saved method is loaded, its name locked.
        QCOMPARE(f.w->mode(), frm收费方式设置::Mode::Browse);
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(f.w->MSFlexGrid2->row(), 1), name);
        QVERIFY(f.w->Text1[0]->isReadOnly());
    }

    // Loading row 2 locks the name and fills the boxes from the stored row.
    void changeWrites()
    {
        Fixture f;
        f.clickRow(2);
        QVERIFY(f.w->Text1[0]->isReadOnly());
        QVERIFY(f.w->Check1->isChecked());
        QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("0.006")); // the rate as stored
        QCOMPARE(f.w->Text1[2]->text(), QStringLiteral("600101 物业管理费收入"));
        // Saved unchanged, the subject stays the one stored.
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"修改成功"});
        QCOMPARE(f.stored("POS机"), QStringLiteral("1|0.006|600101|刷卡"));
        // Unticked with an empty remark: no rate, no subject, remark ''.
        f.w->Check1->setChecked(false);
        f.w->Text1[3]->clear();
        f.w->Command2_Click();
        QCOMPARE(f.stored("POS机"), QStringLiteral("0|~|~|"));
        QCOMPARE(f.count("SELECT * FROM 收款方式列表"), 2);
    }

    // Subject 7777 has no tree node, so the grid and Text1[2] show nothing. Saving then demands a
    // subject and leaves 7777 stored.
    void subjectUnknownToTheTreeIsAskedAgain()
    {
        Fixture f([](TestEnv& env) {
            methods(env);
            env.exec("UPDATE 收款方式列表 SET 对应科目 = '7777' WHERE 收款方式 = 'POS机'");
        });
        QCOMPARE(f.w->MSFlexGrid2->textMatrix(2, 4), QString());
        f.clickRow(2);
        QCOMPARE(f.w->Text1[2]->text(), QString());
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"请输入费率和对应科目"});
        QCOMPARE(f.stored("POS机"), QStringLiteral("1|0.006|7777|刷卡"));
    }

    // The row is changed behind the window after loading, so saving must refuse and keep the other
    // value.
    void changeOfChangedRecordIsRefused()
    {
        Fixture f;
        f.clickRow(2);
        f.exec("UPDATE 收款方式列表 SET 备注 = '别人改的' WHERE 收款方式 = 'POS机'");
        f.w->Text1[3]->setText("我的");
        f.w->Command2_Click();
        QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(f.value("SELECT 备注 FROM 收款方式列表 WHERE 收款方式 = 'POS机'").toString(),
                 QStringLiteral("别人改的"));
    }

    void addRaceGivesDuplicateMessage()
    {
        Fixture f;
        f.startNew("支票");
        // The other user adds it after the window's check of its list.
        OtherUser other(f.env.databaseFile());
        other.execWhenProgramStarts("BEGIN IMMEDIATE", "INSERT INTO 收款方式列表 (收款方式, 手续费) VALUES ('支票', 0)");
        f.w->Command2_Click();
        QVERIFY(other.interposed());
        QCOMPARE(f.ui.texts(), QStringList{"“支票”收款方式已经设置"});
        // Only the other user's row exists, and the window reports a duplicate instead of failing.
        QCOMPARE(f.count("SELECT * FROM 收款方式列表 WHERE 收款方式 = '支票'"), 1);
    }

    void deleteAsksAndDeletesByRow()
    {
        Fixture f;
        f.clickRow(1);
        // The first delete is answered No and must remove nothing. After ui.clear no answer is
        // queued, and the recorded texts show the second delete confirmed and done.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command3_Click();
        QCOMPARE(f.count("SELECT * FROM 收款方式列表"), 2);
        f.ui.clear();
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), (QStringList{"确定要删除现金", "删除成功!"}));
        QCOMPARE(f.count("SELECT * FROM 收款方式列表 WHERE 收款方式 = '现金'"), 0);
        // The refilled list's last row is loaded.
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("POS机"));
    }

    void deleteFailureSaysWhatFailed()
    {
        Fixture f;
        f.clickRow(1);
        // With the table dropped, the delete fails after confirmation, and the second message must
        // name the table.
        f.exec("DROP TABLE 收款方式列表");
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts().size(), 2);
        QCOMPARE(f.ui.texts().first(), QStringLiteral("确定要删除现金"));
        // What failed, in the user's words; no number and handler name.
        QVERIFY2(f.ui.lastText().startsWith(QStringLiteral("数据库中缺少程序需要的表或列“收款方式列表”")),
                 qPrintable(f.ui.lastText()));
    }

    // Both rows are deleted, leaving an empty grid where 确定 and 删除 stay enabled. A row added
    // meanwhile must get no message and stay untouched.
    void emptyGridActsOnNoRecord()
    {
        Fixture f;
        f.clickRow(2);
        f.w->Command3_Click();
        f.clickRow(1);
        f.w->Command3_Click();
        QCOMPARE(f.count("SELECT * FROM 收款方式列表"), 0);
        QVERIFY(f.w->Command2->isEnabled());
        QVERIFY(f.w->Command3->isEnabled());
        // Someone adds a method meanwhile; 确定 and 删除 leave it alone.
        f.exec("INSERT INTO 收款方式列表 (收款方式, 手续费) VALUES ('现金', 0)");
        f.ui.clear();
        f.w->Command2_Click();
        f.w->Command3_Click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.count("SELECT * FROM 收款方式列表"), 1);
    }

    void cancelLeavesNothingToSave()
    {
        Fixture f;
        f.startNew("支票");
        // Command1 toggles between 新增 and 取消. Cancelling disables saving and deleting but keeps
        // the typed name.
        QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
        QVERIFY(!f.w->Text1[0]->isReadOnly());
        QVERIFY(!f.w->Command3->isEnabled());
        f.w->Command1_Click();
        QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
        QVERIFY(!f.w->Command2->isEnabled());
        QVERIFY(!f.w->Command3->isEnabled());
        QCOMPARE(f.w->Text1[0]->text(), QStringLiteral("支票"));
    }

    void feeGovernsItsBoxes()
    {
        Fixture f;
        f.startNew("支票");
        // Unticked fee locks the rate box and disables the tree button.
        QVERIFY(f.w->Text1[1]->isReadOnly());
        QVERIFY(!f.w->Command4->isEnabled());
        f.w->Check1->setChecked(true);
        QVERIFY(!f.w->Text1[1]->isReadOnly());
        QVERIFY(!f.w->Text1[2]->isReadOnly());
        QVERIFY(f.w->Command4->isEnabled());
        QVERIFY(f.w->Label1[2]->isEnabled());
        f.w->Command4_Click();
        QVERIFY(f.w->TreeView1->isVisibleTo(f.w.get()));
        f.w->TreeView1_NodeClick(f.w->TreeView1->node("$600101"));
        QCOMPARE(f.w->Text1[2]->text(), QStringLiteral("600101 物业管理费收入"));
        QVERIFY(!f.w->TreeView1->isVisibleTo(f.w.get()));
    }
};

// QTEST_MAIN supplies main() to run every slot, and the moc include is needed because the Q_OBJECT
// class lives in this .cpp.
QTEST_MAIN(TestPaymentMethodWindow)
#include "tst_payment_method_window.moc"
