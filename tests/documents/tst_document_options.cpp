/*
 * Tests the window that keeps the extra options of one document kind, stored as rows of XZ文件辅助选项
 * keyed by 文件编号. Each test builds a Fixture that seeds the options and opens the window on a kind
 * through setKind. The tests then call the click handlers directly: Command1 switches between 新增
 * and 取消, Command2 saves, Command3 deletes and List1_Click takes the selected row. Results are
 * read from the list, the captions, mode(), the messages recorded by f.ui, and stored(), which
 * reads the table itself.
 */
#include "documents/document_options_window.h"
#include "support/window_fixture.h"
#include "db/guarded_write.h"
#include "db/sql.h"

#include <QSqlRecord>

#include <QListView>
#include <QPushButton>
#include <QTest>

using namespace testing;
using documents::frmXZ文件辅助选项设置;

namespace {

using W = frmXZ文件辅助选项设置;

// Kind K1 has two options; K2 one; K3 none.
void optionsSeed(TestEnv& env)
{
    // Inserted in this order, so reading by ID gives K1 as 需要回执 then 仅限内部, the order the tests
    // expect of both the table and the list.
    env.exec("INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('K1', '需要回执')");
    env.exec("INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('K1', '仅限内部')");
    env.exec("INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('K2', '归档')");
}

struct Fixture : WindowFixture<W> {
    // setKind runs after seeding, so each test starts with the kind's options listed and, when
    // there are any, the first one in the edit box.
    explicit Fixture(const QString& kind = "K1") : WindowFixture(optionsSeed) { w->setKind(kind, "通知"); }

    // Reads the kind's options from the table in ID order, apart from what the window lists, to
    // check what a click actually wrote.
    QStringList stored(const QString& kind = "K1")
    {
        QStringList out;
        for (const QSqlRecord& r : db::rows("SELECT 选项 FROM XZ文件辅助选项 WHERE 文件编号 = ? ORDER BY ID", {kind}))
            out << r.value(0).toString();
        return out;
    }
};

} // namespace

class TestDocumentOptions : public QObject {
    Q_OBJECT
private slots:
    void opening_data();
    void opening();
    void secondOpeningListsOnce();
    void add_data();
    void add();
    void changeToAnotherOptionsText();
    void cancelWithNothingSelectedStaysInAddMode();
    void deleteAsksAndDeletes();
    void writesFollowWhatTheLastWriteStored();
    void deleteAnsweredNo();
    void changeOfDeletedOptionIsRefused();
    void anOptionMovedToAnotherKindIsNeitherChangedNorDeleted_data();
    void anOptionMovedToAnotherKindIsNeitherChangedNorDeleted();
};

void TestDocumentOptions::opening_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("deleteEnabled");
    QTest::addColumn<QString>("text2");
    QTest::newRow("kind without options") << "K3" << QStringList() << "取消" << false << "";
    QTest::newRow("kind with options") << "K1" << QStringList({"需要回执", "仅限内部"}) << "新增" << true << "需要回执";
}

void TestDocumentOptions::opening()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, listed);
    QFETCH(QString, caption);
    QFETCH(bool, deleteEnabled);
    QFETCH(QString, text2);
    Fixture f(kind);
    QCOMPARE(itemTexts(f.w->List1), listed);
    QCOMPARE(f.w->Command1->text(), caption);
    QCOMPARE(f.w->Command3->isEnabled(), deleteEnabled);
    QCOMPARE(f.w->Text2->text(), text2);
    QCOMPARE(f.w->Text1[0]->text(), kind);
    QCOMPARE(f.w->Text1[1]->text(), QStringLiteral("通知"));
    // An empty list has no current row, so the selection is checked only when options are
    // expected.
    if (!listed.isEmpty())
        QCOMPARE(f.w->List1->currentIndex().row(), 0);
}

void TestDocumentOptions::secondOpeningListsOnce()
{
    Fixture f;
    // setKind on a window already showing K1 replaces the list rather than appending: K1 still
    // lists two items, then K2 only its one.
    f.w->setKind("K1", "通知");
    QCOMPARE(itemTexts(f.w->List1), QStringList({"需要回执", "仅限内部"}));
    f.w->setKind("K2", "公告");
    QCOMPARE(itemTexts(f.w->List1), QStringList({"归档"}));
}

void TestDocumentOptions::add_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: added
    // Only an exact match is a duplicate: a trailing blank or the other case of a letter gives a
    // new option, blanks alone count as filled, and only the empty text is refused.
    QTest::newRow("exact duplicate") << "需要回执" << "需要回执 已经存在";
    QTest::newRow("with a trailing blank") << "需要回执 " << "";
    QTest::newRow("other case of letters") << "A" << "";
    QTest::newRow("empty") << "" << "请输入选项内容";
    QTest::newRow("blanks only count as filled") << "  " << "";
    QTest::newRow("a quote") << "O'Neil" << "";
}

void TestDocumentOptions::add()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    Fixture f;
    // For the "A" row a lower-case 'a' is stored first, so the accepted "A" shows that case
    // counts.
    if (text == "A")
        f.exec("INSERT INTO XZ文件辅助选项 (文件编号, 选项) VALUES ('K1', 'a')");
    const QStringList before = f.stored();
    // 新增 from the edit state enters add mode: the caption turns to 取消 and Text2 is emptied for the
    // new text.
    f.w->Command1_Click();
    QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
    QVERIFY(f.w->Text2->text().isEmpty());
    f.w->Text2->setText(text);
    f.w->Command2_Click();
    if (!message.isEmpty()) {
        QCOMPARE(f.ui.texts(), QStringList({message}));
        QCOMPARE(f.stored(), before);
        // A refused add shows one message, writes nothing and keeps add mode, so the user can
        // correct the text.
        QCOMPARE(f.w->mode(), W::Mode::Add);
        return;
    }
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(), before + QStringList({text}));
    // The new option is selected and the window edits it.
    QCOMPARE(f.w->List1->currentIndex().data().toString(), text);
    // The new row's ID is the table's largest, so after the add the window edits the row it just
    // inserted.
    QCOMPARE(f.w->optionId(f.w->List1->currentIndex().row()),
             f.value("SELECT MAX(ID) FROM XZ文件辅助选项").toLongLong());
    QCOMPARE(f.w->mode(), W::Mode::Edit);
    QCOMPARE(f.w->Command1->text(), QStringLiteral("新增"));
    QVERIFY(f.w->Command3->isEnabled());
}

void TestDocumentOptions::changeToAnotherOptionsText()
{
    Fixture f;
    // Changing an option to another option's text is accepted, because the duplicate check applies
    // to adds; the list shows both rows.
    f.w->List1->setCurrentIndex(f.w->List1->model()->index(1, 0));
    f.w->List1_Click();
    f.w->Text2->setText("需要回执");
    f.w->Command2_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(), QStringList({"需要回执", "需要回执"}));
    QCOMPARE(itemTexts(f.w->List1), QStringList({"需要回执", "需要回执"}));
}

void TestDocumentOptions::cancelWithNothingSelectedStaysInAddMode()
{
    Fixture f("K3");
    // K3 opens in add mode already, and with no option to go back to, 取消 leaves it there.
    f.w->Command1_Click();
    QCOMPARE(f.w->mode(), W::Mode::Add);
    QCOMPARE(f.w->Command1->text(), QStringLiteral("取消"));
    // With a selection, 取消 returns to it.
    Fixture g;
    g.w->Command1_Click();
    g.w->Command1_Click();
    QCOMPARE(g.w->mode(), W::Mode::Edit);
    QCOMPARE(g.w->Text2->text(), QStringLiteral("需要回执"));
}

void TestDocumentOptions::deleteAsksAndDeletes()
{
    Fixture f;
    f.w->Command3_Click();
    QCOMPARE(f.ui.texts(), QStringList({"是否要删除需要回执?"}));
    QCOMPARE(f.ui.messages.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(f.stored(), QStringList({"仅限内部"}));
    QCOMPARE(itemTexts(f.w->List1), QStringList({"仅限内部"}));
    QCOMPARE(f.w->Text2->text(), QStringLiteral("仅限内部"));
    // Deleting the last option leaves add mode with delete disabled, while K2's row stays.
    f.w->Command3_Click();
    QVERIFY(f.stored().isEmpty());
    QCOMPARE(f.w->mode(), W::Mode::Add);
    QVERIFY(!f.w->Command3->isEnabled());
    QCOMPARE(f.stored("K2"), QStringList({"归档"}));
}

// Each save and the delete are guarded by the option as the write before
// stored it, with no read between.
void TestDocumentOptions::writesFollowWhatTheLastWriteStored()
{
    Fixture f;
    f.w->Command1_Click();
    f.w->Text2->setText("加急");
    f.w->Command2_Click();
    f.w->Text2->setText("特急");
    // The first save added 加急 and switched to edit mode on it, so this second save changes that
    // same row to 特急 instead of adding a third.
    f.w->Command2_Click();
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.stored(), QStringList({"需要回执", "仅限内部", "特急"}));
    f.w->Command3_Click();
    QVERIFY2(!f.ui.texts().contains(db::StaleRecord::message()), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.stored(), QStringList({"需要回执", "仅限内部"}));
}

void TestDocumentOptions::deleteAnsweredNo()
{
    Fixture f;
    // A queued No answers the confirmation, so nothing is deleted; with no answer queued the
    // delete goes ahead.
    f.ui.answers.enqueue(platform::Answer::No);
    f.w->Command3_Click();
    QCOMPARE(f.stored(), QStringList({"需要回执", "仅限内部"}));
}

void TestDocumentOptions::changeOfDeletedOptionIsRefused()
{
    Fixture f;
    f.exec("DELETE FROM XZ文件辅助选项 WHERE 选项 = '需要回执'");
    f.w->Text2->setText("回执");
    f.w->Command2_Click();
    // The option shown is gone from the table, so the change is refused with the stale-record
    // message and the list is read again.
    QCOMPARE(f.ui.texts(), QStringList({db::StaleRecord::message()}));
    QCOMPARE(f.ui.messages.first().title, QStringLiteral("提示"));
    QCOMPARE(f.stored(), QStringList({"仅限内部"}));
    QCOMPARE(itemTexts(f.w->List1), QStringList({"仅限内部"})); // listed anew
}

// The options listed are the kind's: one another user moved to another kind
// is no longer the option shown.
void TestDocumentOptions::anOptionMovedToAnotherKindIsNeitherChangedNorDeleted_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("change") << false;
    QTest::newRow("delete") << true;
}

void TestDocumentOptions::anOptionMovedToAnotherKindIsNeitherChangedNorDeleted()
{
    QFETCH(bool, remove);
    Fixture f;
    // The row keeps its ID and text but now belongs to K2, so a change or a delete is refused and
    // the row stays in K2.
    f.exec("UPDATE XZ文件辅助选项 SET 文件编号 = 'K2' WHERE 选项 = '需要回执'");
    if (remove) {
        f.w->Command3_Click();
    } else {
        f.w->Text2->setText("回执");
        f.w->Command2_Click();
    }
    QCOMPARE(f.ui.lastText(), db::StaleRecord::message());
    QCOMPARE(f.stored("K2"), QStringList({"需要回执", "归档"}));
    QCOMPARE(itemTexts(f.w->List1), QStringList({"仅限内部"})); // listed anew
}

QTEST_MAIN(TestDocumentOptions)
#include "tst_document_options.moc"
