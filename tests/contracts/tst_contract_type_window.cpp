/*
 * Exercises the contract type register: a grid of types and edit boxes for the one shown. Command2
 * toggles add mode, Command1 saves, Command3 deletes after a question, and Check6 writes the
 * common flag at once. Command5 opens the subject picker, while Command11 and Command6 hand the
 * shown type to other windows. Each test seeds its own database, drives the handlers or real
 * clicks, and compares stored rows through stored() and flagOf(). Several tests change a row
 * through OtherUser or exec between showing and saving, and expect the stale-record message with
 * nothing overwritten.
 */
#include "contracts/contract_type_window.h"
#include "db/guarded_write.h"
#include "db/sql.h"
#include "platform/flex_grid.h"
#include "subjects/subject_picker_window.h"
#include "support/other_user.h"
#include "support/subject_data.h"
#include "support/window_fixture.h"

#include <QSqlRecord>
#include <QTest>
#include <QTimer>

using namespace testing;
using contracts::frm合同类型设置;
using TypeHandOver = shell::HandOver;
using W = frm合同类型设置;

namespace {

// T1 is not common, has a subject, a contract and a using department; T2 has
// neither flag nor subject.
void types(TestEnv& env)
{
    addSubjects(env, {{"6601", "办公费"}, {"6602", "差旅费"}});
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) "
             "VALUES ('T1', '销售合同', '收款合同', '6601', '销', 0)");
    env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) "
             "VALUES ('T2', '采购合同', '付款合同', NULL, NULL, NULL)");
    env.exec("INSERT INTO 合同信息 (合同类型) VALUES ('T1')");
    env.exec("INSERT INTO 合同使用部门设置 (合同类型编号, 部门) VALUES ('T2', '11')");
}

struct Fixture : WindowFixture<W> {
    // The seed defaults to types(); tests pass noData or a seed of their own.
    explicit Fixture(const Seed& seed = types) : WindowFixture(seed) {}

    // Each type as "code|name|category|subject|word|common", Null as "NULL".
    QStringList stored()
    {
        // Columns follow the SELECT and rows follow ID, so the last entry is the type added last.
        QStringList out;
        for (const QSqlRecord& r :
             db::rows("SELECT 合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用 FROM 合同类型 ORDER BY ID")) {
            QStringList cells;
            for (int c = 0; c < r.count(); ++c)
                cells << (r.isNull(c) ? QStringLiteral("NULL") : r.value(c).toString());
            out << cells.join('|');
        }
        return out;
    }
    // -1 for Null.
    int flagOf(const QString& code)
    {
        return value("SELECT COALESCE(公用, -1) FROM 合同类型 WHERE 合同类型编号 = ?", {code}).toInt();
    }
    void click(int row)
    {
        // The current cell is set at ColName before the handler runs, as a click on the name would
        // leave it.
        w->MSFlexGrid1->setCurrent(row, W::ColName);
        w->MSFlexGrid1_Click();
    }
    void fill(const QString& code, const QString& name, int category, const QString& subject, const QString& word)
    {
        w->Text1->setText(code);
        w->Text2->setText(name);
        w->Combo1->setCurrentIndex(category);
        // Example: "6601 办公费" splits into code 6601 and name 办公费, and an empty string gives two
        // empty parts.
        const QStringList parts = subject.split(' ');
        subjects::showPicked(w->Text3, subject, parts.value(0), parts.value(1));
        w->Text4->setText(word);
    }
    QList<TypeHandOver> opened;
    // As a member, the override lives as long as the fixture and appends every hand-over it
    // receives to opened.
    const shell::DialogOverride capture{[this](const TypeHandOver& h) { opened << h; }};
};

} // namespace

class TestContractTypeWindow : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheLastType()
    {
        Fixture f;
        // A type with no subject shows a single blank in the subject column, and a Null flag shows
        // 是.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1).mid(0, 2),
                 QStringList({"T1|销售合同|收款合同|销|6601 办公费|否|1", "T2|采购合同|付款合同|| |是|2"}));
        QCOMPARE(f.w->Text1->text(), QString("T2"));
        // The code box is locked for a stored type; Command11 is off for a common type while
        // Command6 stays on.
        QVERIFY(!f.w->Text1->isEnabled());
        QCOMPARE(f.w->Combo1->currentText(), QString("付款合同"));
        QCOMPARE(f.w->Command2->text(), QString("新增"));
        QVERIFY(f.w->Check6->isChecked());
        QVERIFY(!f.w->Command11->isEnabled());
        QVERIFY(f.w->Command6->isEnabled());
        QCOMPARE(f.flagOf("T2"), -1); // shown as designed: nothing written
    }

    void emptyRegisterOpensAdding()
    {
        Fixture f(noData);
        // With no types the window starts in add mode, and its cancel button reads 取消新增.
        QCOMPARE(f.w->mode(), W::Mode::Add);
        QCOMPARE(f.w->Command2->text(), QString("取消新增"));
        QVERIFY(f.w->Text1->isEnabled());
        QVERIFY(f.w->Check6->isHidden());
        QVERIFY(!f.w->Command11->isEnabled());
        QVERIFY(!f.w->Command6->isEnabled());
        QCOMPARE(f.w->MSFlexGrid1->rows(), 1);
        f.w->Command2_Click(); // nothing to go back to
        QCOMPARE(f.w->mode(), W::Mode::Add);
    }

    void addChecks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        // Category indexes: 0 收款合同, 1 付款合同, 2 其他, and -1 for none.
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("answer"); // to the subject question; -1: none asked
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("row"); // the new row, or "" for none

        QTest::newRow("no code") << "  " << "租赁" << 0 << "6601 办公费" << -1 << "合同类型编号不能为空！" << "";
        QTest::newRow("no name") << "T3" << " " << 0 << "6601 办公费" << -1 << "合同类型不能为空！" << "";
        QTest::newRow("no category") << "T3" << "租赁" << -1 << "6601 办公费" << -1 << "合同类别不能为空！" << "";
        QTest::newRow("no subject, No") << "T3" << "租赁" << 0 << "" << 0 << "你未设置对应科目，确认不设置对应科目？" << "";
        // Answering Yes stores the type with a Null subject.
        QTest::newRow("no subject, Yes") << "T3" << "租赁" << 2 << "" << 1 << "你未设置对应科目，确认不设置对应科目？"
                                         << "T3|租赁|其他|NULL|字|NULL";
        QTest::newRow("code taken") << "T1" << "租赁" << 0 << "6601 办公费" << -1
                                    << "T1编号已经存在，请输入新的合同类型编号！" << "";
        // The code is trimmed and matched regardless of case, so t1 finds T1, while the message
        // repeats the code as typed.
        QTest::newRow("code taken, blanks around") << " t1 " << "租赁" << 0 << "6601 办公费" << -1
                                                   << " t1 编号已经存在，请输入新的合同类型编号！" << "";
        // Code, name and word are stored trimmed, and the new type's flag is left Null.
        QTest::newRow("stored trimmed") << " T3 " << " 租赁 " << 1 << "6602 差旅费" << -1 << ""
                                        << "T3|租赁|付款合同|6602|字|NULL";
    }
    void addChecks()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(int, category);
        QFETCH(QString, subject);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(QString, row);
        Fixture f;
        const QStringList before = f.stored();
        f.w->Command2_Click();
        QCOMPARE(f.w->mode(), W::Mode::Add);
        // Every case passes the word with blanks around it.
        f.fill(code, name, category, subject, " 字 ");
        if (answer >= 0)
            f.ui.answers.enqueue(answer ? platform::Answer::Yes : platform::Answer::No);
        f.w->Command1_Click();
        QCOMPARE(f.ui.lastText(), message);
        if (!message.isEmpty())
            QCOMPARE(f.ui.messages.last().title, QString("系统提示"));
        if (row.isEmpty()) {
            QCOMPARE(f.stored(), before);
            QCOMPARE(f.w->mode(), W::Mode::Add);
            QCOMPARE(f.w->Text1->text(), code); // the fields keep what was typed
            return;
        }
        QCOMPARE(f.stored(), before + QStringList{row});
        // The new row shows "是"; the window stays as after the add.
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(3, W::ColCommon), QString("是"));
        QCOMPARE(f.w->Command2->text(), QString("新增"));
        QVERIFY(!f.w->Text1->isEnabled());
        QVERIFY(f.w->Check6->isHidden());
        QVERIFY(!f.w->Command11->isEnabled());
        QVERIFY(!f.w->Command6->isEnabled());
        QVERIFY(!f.w->pathsHandOver());
    }

    void editRunsTheChecksAndKeepsAnEmptySubject()
    {
        Fixture f;
        // T2 is shown; clearing the category makes the save stop at its first check.
        f.w->Combo1->setCurrentIndex(-1);
        f.w->Command1_Click();
        QCOMPARE(f.ui.lastText(), QString("合同类别不能为空！"));
        f.w->Combo1->setCurrentIndex(2);
        f.w->Text2->setText(" 采购 ");
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command1_Click(); // T2's subject box holds a single blank
        QCOMPARE(f.ui.lastText(), QString("你未设置对应科目，确认不设置对应科目？"));
        // An edit stores the empty subject and word as empty strings, where an add leaves the
        // subject Null; the name is trimmed.
        QCOMPARE(f.stored().last(), QString("T2|采购|其他|||NULL"));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1).last(), QString("T2|采购|其他|| |是|2"));
    }

    void aTypeChangedByAnotherUserIsNotOverwritten()
    {
        Fixture f;
        // The rename happens after the window read T2, so its save finds the row changed.
        f.exec("UPDATE 合同类型 SET 合同类型 = '采购' WHERE 合同类型编号 = 'T2'");
        f.w->Text2->setText("采购合同二");
        // Yes answers the question about T2's missing subject, so the save goes on to the write.
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command1_Click();
        QCOMPARE(f.ui.lastText(), QString("该记录已被其他用户修改或删除，请刷新后重试。"));
        // The other user's name survives and the rest of T2 is untouched.
        QCOMPARE(f.stored().last(), QString("T2|采购|付款合同|NULL|NULL|NULL"));
        QCOMPARE(f.w->Text2->text(), QString("采购")); // the list was read again
    }

    void aCodeAnotherUserStoresFirstIsRefused()
    {
        Fixture f;
        f.w->Command2_Click();
        f.fill("T3", "租赁", 0, "6601 办公费", "");
        OtherUser other(f.env.databaseFile());
        // The other connection takes a write lock and inserts T3 when the program begins its
        // write.
        other.execWhenProgramStarts("BEGIN IMMEDIATE",
                                    "INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别) VALUES ('T3', '别人的', '其他')");
        f.w->Command1_Click();
        QVERIFY(other.interposed());
        // The refusal is the ordinary taken-code message and the other user's row is the one
        // stored, so the code is checked again within the write.
        QCOMPARE(f.ui.lastText(), QString("T3编号已经存在，请输入新的合同类型编号！"));
        QCOMPARE(f.stored().last(), QString("T3|别人的|其他|NULL|NULL|NULL"));
        QCOMPARE(f.w->mode(), W::Mode::Add);
    }

    void aCategoryOutsideTheListAsksForOne()
    {
        Fixture f([](TestEnv& env) {
            // T5's category 租赁 is not among the combo's entries, so the combo shows none and a
            // save is refused.
            env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目) VALUES ('T5', '旧合同', '租赁', '')");
        });
        QCOMPARE(f.w->Combo1->currentIndex(), -1);
        f.w->Command1_Click();
        QCOMPARE(f.ui.lastText(), QString("合同类别不能为空！"));
        QCOMPARE(f.stored(), QStringList({"T5|旧合同|租赁||NULL|NULL"}));
    }

    void aNewTypeIsTheOneTheNextSaveChanges()
    {
        Fixture f;
        f.w->Command2_Click();
        f.fill("T3", "租赁", 0, "6601 办公费", "租");
        // After the add the window shows T3, so the second save renames T3; it adds no row and
        // leaves T2 alone.
        f.w->Command1_Click();
        f.w->Text2->setText("租赁合同");
        f.w->Command1_Click();
        QCOMPARE(f.stored(), QStringList({"T1|销售合同|收款合同|6601|销|0", "T2|采购合同|付款合同|NULL|NULL|NULL",
                                          "T3|租赁合同|收款合同|6601|租|NULL"}));
    }

    void cancelAddingShowsTheRowAgainAndKeepsTheWord()
    {
        Fixture f;
        f.click(1);
        // Starting an add empties the code but keeps the word 销 in Text4; cancelling shows T1
        // again.
        f.w->Command2_Click();
        QCOMPARE(f.w->Text4->text(), QString("销"));
        QVERIFY(f.w->Text1->text().isEmpty());
        f.w->Command2_Click();
        QCOMPARE(f.w->Text1->text(), QString("T1"));
        QVERIFY(!f.w->Check6->isHidden());
        QCOMPARE(f.w->Command2->text(), QString("新增"));
    }

    void commonFlag()
    {
        Fixture f;
        // Showing T1 (not common) after T2 clears the box and stores T1's own 0.
        f.click(1);
        QVERIFY(!f.w->Check6->isChecked());
        QVERIFY(f.w->Command11->isEnabled());
        QCOMPARE(f.flagOf("T1"), 0);
        // Showing T2 again ticks the box: its unset flag becomes 1.
        f.click(2);
        QCOMPARE(f.flagOf("T2"), 1);
        QVERIFY(!f.w->Command11->isEnabled());
        // Each change of the box is written at once and the grid's common column follows;
        // Command11 is on only while the type is not common.
        f.w->Check6->setChecked(false);
        QCOMPARE(f.flagOf("T2"), 0);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColCommon), QString("否"));
        QVERIFY(f.w->Command11->isEnabled());
        f.w->Check6->setChecked(true);
        QCOMPARE(f.flagOf("T2"), 1);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(2, W::ColCommon), QString("是"));
        QVERIFY(!f.w->Command11->isEnabled());
    }

    void aNewTypeIsCommonAndClickingItWritesNothing()
    {
        Fixture f;
        f.w->Command2_Click();
        f.fill("T3", "租赁", 0, "6601 办公费", "");
        f.w->Command1_Click();
        // The added type's flag stays Null after its row is clicked, although the box shows it
        // ticked.
        f.click(3);
        QVERIFY(f.w->Check6->isChecked());
        QCOMPARE(f.flagOf("T3"), -1);
    }

    void flagChangedByAnotherUserIsNotOverwritten()
    {
        Fixture f;
        // The other write sets 0 first, so unticking finds the row changed, and the relisted grid
        // shows 否 for both types.
        f.exec("UPDATE 合同类型 SET 公用 = 0 WHERE 合同类型编号 = 'T2'");
        f.w->Check6->setChecked(false);
        QCOMPARE(f.ui.lastText(), QString("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 6), QStringList({"否|1", "否|2"}));
    }

    // Another user changes the type shown in any column; 删除, 确定 and
    // 公用类型 then write nothing and say so.
    void aTypeChangedMeanwhileIsNotWritten_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("action");
        const QString rename = "UPDATE 合同类型 SET 合同类型 = ? WHERE 合同类型编号 = ?";
        const QString uncommon = "UPDATE 合同类型 SET 公用 = ? WHERE 合同类型编号 = ?";
        QTest::newRow("删除, renamed") << rename << QVariantList{"采购", "T2"} << "删除";
        QTest::newRow("删除, word set")
            << "UPDATE 合同类型 SET 字 = ? WHERE 合同类型编号 = ?" << QVariantList{"采", "T2"} << "删除";
        QTest::newRow("删除, made not common") << uncommon << QVariantList{0, "T2"} << "删除";
        QTest::newRow("确定, code changed")
            << "UPDATE 合同类型 SET 合同类型编号 = ? WHERE 合同类型编号 = ?" << QVariantList{"T9", "T2"} << "确定";
        QTest::newRow("确定, made not common") << uncommon << QVariantList{0, "T2"} << "确定";
        QTest::newRow("公用类型, renamed") << rename << QVariantList{"采购", "T2"} << "公用类型";
        QTest::newRow("公用类型, subject set")
            << "UPDATE 合同类型 SET 对应科目 = ? WHERE 合同类型编号 = ?" << QVariantList{"6602", "T2"} << "公用类型";
    }
    void aTypeChangedMeanwhileIsNotWritten()
    {
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        QFETCH(QString, action);
        Fixture f; // T2 shown
        // A temporary OtherUser makes the change on its own connection before anything is clicked.
        OtherUser(f.env.databaseFile()).exec(change, values);
        const QStringList stored = f.stored();
        f.ui.answers.enqueue(platform::Answer::Yes); // the delete question, or the one about no subject
        if (action == "删除") {
            f.w->Command3->click();
        } else if (action == "确定") {
            f.w->Text2->setText("采购合同二");
            f.w->Command1->click();
        } else {
            f.w->Check6->click();
        }
        QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
        if (action != "公用类型") {
            QCOMPARE(f.stored(), stored);
            return;
        }
        // The type shown again stores its own flag, as showing a type does;
        // the box's unticking is not written.
        QCOMPARE(f.stored().last().section('|', 0, 4), stored.last().section('|', 0, 4));
        // Re-showing T2 writes 1 for its Null flag, while the other columns keep what the other
        // user left.
        QCOMPARE(f.flagOf("T2"), 1);
    }

    void deletes()
    {
        Fixture f;
        f.click(1);
        f.ui.answers.enqueue(platform::Answer::Yes);
        // T1 has a contract in 合同信息, so the question is followed by a refusal and nothing is
        // deleted.
        f.w->Command3_Click();
        QCOMPARE(f.ui.texts(), QStringList({"确定要删除合同类型“T1 销售合同”吗？", "合同信息表中存在此类型的合同，不能删除！"}));
        QCOMPARE(f.ui.messages.first().icon, platform::Icon::Warning);
        QCOMPARE(f.ui.messages.last().title, QString("系统设置"));
        QCOMPARE(f.stored().size(), 2);

        f.click(2);
        // No keeps T2; Yes then deletes it, leaving one row with T1 shown.
        f.ui.answers.enqueue(platform::Answer::No);
        f.w->Command3_Click();
        QCOMPARE(f.stored().size(), 2);
        f.ui.answers.enqueue(platform::Answer::Yes);
        f.w->Command3_Click();
        QCOMPARE(f.stored().size(), 1);
        QCOMPARE(gridRows(f.w->MSFlexGrid1).size(), 1);
        QCOMPARE(f.w->Text1->text(), QString("T1"));
        // What refers to the type's code stays.
        QCOMPARE(f.count("SELECT ID FROM 合同使用部门设置 WHERE 合同类型编号 = 'T2'"), 1);
    }

    // A row clicked, then an arrow key: the grid's current row moves, the
    // boxes still show the clicked type, and every command acts on that type.
    void actsOnTheTypeShownAfterAnArrowKey_data()
    {
        QTest::addColumn<int>("clicked");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("texts");  // the boxes shown
        QTest::addColumn<QStringList>("stored"); // every type afterwards
        QTest::addColumn<QString>("opened");     // window|key|caption handed over, or ""
        const QString t1 = "T1|销售合同|收款合同|6601|销|0";
        const QString t2 = "T2|采购合同|付款合同|NULL|NULL|NULL";
        const QString t3 = "T3|租赁合同|其他|6602|租|1";
        // Down from row 1 or up from row 3 moves the grid, yet each action hits the clicked type:
        // 确定 renames T1 and 删除 removes T3.
        QTest::newRow("确定") << 1 << int(Qt::Key_Down) << "确定" << QStringList{}
                            << QStringList{"T1|销售合同二|收款合同|6601|销|0", t2, t3} << "";
        QTest::newRow("删除") << 3 << int(Qt::Key_Up) << "删除" << QStringList{"确定要删除合同类型“T3 租赁合同”吗？"}
                            << QStringList{t1, t2} << "";
        QTest::newRow("删除 refused for the type shown")
            << 1 << int(Qt::Key_Down) << "删除"
            << QStringList{"确定要删除合同类型“T1 销售合同”吗？", "合同信息表中存在此类型的合同，不能删除！"}
            << QStringList{t1, t2, t3} << "";
        // Ticking the box writes 1 for T1, not for the row the arrow reached.
        QTest::newRow("公用类型") << 1 << int(Qt::Key_Down) << "公用类型" << QStringList{}
                              << QStringList{"T1|销售合同|收款合同|6601|销|1", t2, t3} << "";
        QTest::newRow("使用部门") << 1 << int(Qt::Key_Down) << "使用部门" << QStringList{}
                              << QStringList{t1, t2, t3} << "frm合同类型使用部门|T1|销售合同";
        QTest::newRow("路径") << 1 << int(Qt::Key_Down) << "路径" << QStringList{} << QStringList{t1, t2, t3}
                            << "frm合同审批会签路径|T1|合同类型“销售合同”的审批（会签）路径";
    }
    void actsOnTheTypeShownAfterAnArrowKey()
    {
        QFETCH(int, clicked);
        QFETCH(int, key);
        QFETCH(QString, action);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, stored);
        QFETCH(QString, opened);
        Fixture f([](TestEnv& env) {
            types(env);
            env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别, 对应科目, 字, 公用) "
                     "VALUES ('T3', '租赁合同', '其他', '6602', '租', 1)");
        });
        // A real click and a real key press are used, so the grid's current row ends up differing
        // from the type shown.
        clickCell(f.w->MSFlexGrid1, clicked, W::ColName);
        pressKey(f.w->MSFlexGrid1, key);
        QVERIFY(f.w->MSFlexGrid1->row() != clicked);
        // Earlier messages are dropped so that texts holds only those of the action.
        f.ui.clear();
        f.ui.answers.enqueue(platform::Answer::Yes);
        if (action == "确定") {
            f.w->Text2->setText("销售合同二");
            f.w->Command1->click();
        } else if (action == "删除") {
            f.w->Command3->click();
        } else if (action == "公用类型") {
            f.w->Check6->click();
        } else if (action == "使用部门") {
            f.w->Command11->click();
        } else {
            f.w->Command6->click();
        }
        QCOMPARE(f.ui.texts(), texts);
        QCOMPARE(f.stored(), stored);
        QStringList handed;
        for (const TypeHandOver& h : f.opened)
            handed << h.window + "|" + h.key + "|" + h.caption;
        QCOMPARE(handed, opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void deletingTheOnlyTypeStartsAdding()
    {
        Fixture g([](TestEnv& env) {
            env.exec("INSERT INTO 合同类型 (合同类型编号, 合同类型, 合同类别) VALUES ('T9', '其他合同', '其他')");
        });
        // The only type is shown on opening; deleting it leaves an empty grid in add mode with
        // Command6 off.
        g.ui.answers.enqueue(platform::Answer::Yes);
        g.w->Command3_Click();
        QCOMPARE(g.count("SELECT ID FROM 合同类型"), 0);
        QCOMPARE(g.w->MSFlexGrid1->rows(), 1);
        QCOMPARE(g.w->mode(), W::Mode::Add);
        QVERIFY(!g.w->Command6->isEnabled());
    }

    // 对应科目 opens the picker on the subject shown: its code, and its name
    // whole, blanks and all.
    void pickerPrefill_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefilled");
        // T2 has no subject, so the picker gets an empty code and name.
        QTest::newRow("no subject") << 2 << "办公费" << "/";
        QTest::newRow("code and name") << 1 << "办公费" << "6601/办公费";
        // The name after the code is passed whole, blanks included.
        QTest::newRow("name with a blank") << 1 << "办公 费用" << "6601/办公 费用";
    }
    void pickerPrefill()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, prefilled);
        Fixture f([&](TestEnv& env) {
            types(env);
            // The subject is renamed in the seed, before the window reads it.
            env.exec("UPDATE 财务科目 SET 科目名称 = ? WHERE 科目代号 = '6601'", {name});
        });
        f.click(row);
        QString seen;
        // The timer runs inside the picker's modal loop, reads what the picker was given and
        // cancels with Command2.
        QTimer::singleShot(0, [&] {
            auto* picker = subjects::frm会计科目浏览::instance();
            seen = picker->Text1[0]->text() + "/" + picker->Text1[1]->text();
            picker->Command2_Click();
        });
        f.w->Command5_Click();
        QCOMPARE(seen, prefilled);
    }

    void pickerRoundTrip_data()
    {
        QTest::addColumn<bool>("choose");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("选择") << true << "6602 差旅费" << "6602";
        QTest::newRow("取消") << false << "6601 办公费" << "6601";
    }
    void pickerRoundTrip()
    {
        QFETCH(bool, choose);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Fixture f;
        f.click(1);
        QString prefilled;
        QTimer::singleShot(0, [&] {
            auto* picker = subjects::frm会计科目浏览::instance();
            prefilled = picker->Text1[0]->text() + "/" + picker->Text1[1]->text();
            if (choose) {
                // Choosing 6602 shows it in Text3, and cancelling leaves 6601; the save then
                // stores the code Text3 holds.
                clickNode(picker->TreeView1, picker->TreeView1->node("$6602"));
                picker->Command1_Click();
            } else {
                picker->Command2_Click();
            }
        });
        f.w->Command5_Click();
        QCOMPARE(prefilled, QString("6601/办公费"));
        QCOMPARE(f.w->Text3->text(), shown);
        f.w->Command1_Click();
        QCOMPARE(f.value("SELECT 对应科目 FROM 合同类型 WHERE 合同类型编号 = 'T1'").toString(), stored);
    }

    void subWindowsGetTheShownType()
    {
        Fixture f;
        // T2 is common, so Command11 hands nothing over, while Command6 hands T2 over with the
        // paths caption.
        f.w->Command11_Click(); // T2 is common: no departments
        f.w->Command6_Click();
        f.click(1);
        f.w->Command11_Click();
        // Only two hand-overs are made, and the departments window gets T1 with the bare type name
        // as caption.
        QCOMPARE(f.opened, (QList<TypeHandOver>{
                               {"frm合同审批会签路径", "T2", {}, "合同类型“采购合同”的审批（会签）路径"},
                               {"frm合同类型使用部门", "T1", {}, "销售合同"}}));
    }
};

QTEST_MAIN(TestContractTypeWindow)
#include "tst_contract_type_window.moc"
