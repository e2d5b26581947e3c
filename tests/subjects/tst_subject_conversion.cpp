/*
 * Drives the frm会计科目转换 window over 票据科目转换 rows, each pairing an invoice code and name with an
 * accounting subject, and checks both what the window shows and what it stores. Each test builds a
 * Fixture whose Seed fills a small chart and mapping rows, then calls the Command*_Click handlers
 * directly while FakeUi records message boxes and supplies queued answers. Command1 switches
 * between 新增 and 取消, Command2 saves, Command3 deletes after a Yes/No question, and Command5 opens
 * the subject picker. OtherUser writes through the same database file to stage concurrent edits,
 * and the last test calls InvoiceMappingRecords without the window.
 */
#include "db/guarded_write.h"
#include "db/sql.h"
#include "platform/keyed_tree.h"
#include "shell/current_user.h"
#include "subjects/subject_conversion_window.h"
#include "subjects/subject_picker_window.h"
#include "shell/status_panels.h"
#include "shell/window_host.h"
#include "shell/workspace.h"
#include "support/screenshot.h"
#include "support/other_user.h"
#include "support/window_fixture.h"
#include "subject_test_data.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QItemSelectionModel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace testing;
using subjects::frm会计科目转换;

namespace {

void addMapping(TestEnv& env, const QString& code, const QString& name)
{
    // Code and name are bound as parameters; every seeded mapping points at 1001 库存现金 with remark
    // 备, which is why a shown seeded row reads "1001 库存现金|备" in boxes().
    env.exec(QStringLiteral("INSERT INTO 票据科目转换 (发票科目代号, 发票科目名称, 会计科目代号, "
                            "会计科目名称, 备注) VALUES (?, ?, '1001', '库存现金', '备')"),
             {code, name});
}

QString boxes(const frm会计科目转换& w)
{
    // One string covers all four boxes: an empty window gives "|||", and the remark is read with
    // toPlainText because Text4 is a QPlainTextEdit.
    return QStringList{w.Text1->text(), w.Text2->text(), w.Text3->text(), w.Text4->toPlainText()}
        .join(QLatin1Char('|'));
}

// The title expected on validation messages; the duplicate and stale messages carry 提示 instead.
const QString kTitle = QStringLiteral("系统设置");

// Mappings of invoice code and name, all to 1001 库存现金 with remark 备.
Seed mappings(const QList<std::pair<QString, QString>>& rows)
{
    // Rows are captured by value, so the returned seed stays valid after the caller's list is
    // gone.
    return [rows](TestEnv& env) {
        addSmallChart(env);
        for (const auto& [code, name] : rows)
            addMapping(env, code, name);
    };
}

struct Fixture : WindowFixture<frm会计科目转换> {
    explicit Fixture(const Seed& seed, const Operator& user = {}) : WindowFixture(seed, user) {}
};

// The subject box as the picker leaves it.
void pickSubject(frm会计科目转换& w, const QString& code, const QString& name)
{
    // The box text is code, one blank, name, and code and name are also passed apart: for 1002 and
    // 银行 存款 the text is "1002 银行 存款".
    subjects::showPicked(w.Text3, code + QLatin1Char(' ') + name, code, name);
}

} // namespace

class TestSubjectConversion : public QObject {
    Q_OBJECT
private slots:
    void loadSortsAndShowsFirst();
    void validation_data();
    void validation();
    void insertStaysInNewEntry();
    void changeWritesAndShowsFirstRow();
    void cancelKeepsTextAndRefusesChange();
    void deleteAsksAndRemoves();
    void deselectedItemIsNoSelection_data();
    void deselectedItemIsNoSelection();
    void emptyTable();
    void duplicateCodeShowsErrorBox_data();
    void duplicateCodeShowsErrorBox();
    void pickerWritesSubjectBox_data();
    void pickerWritesSubjectBox();
    void codeWithBlankActsOnItsOwnRow_data();
    void codeWithBlankActsOnItsOwnRow();
    void childFrameAsDesigned();
    void anotherUserChangedTheRow_data();
    void anotherUserChangedTheRow();
    void boxesHeldToColumns();
    void recordsGuardChangeAndDelete();
};

void TestSubjectConversion::loadSortsAndShowsFirst()
{
    // Seeded as 10 then 9, the list shows 9 first, an order that neither insertion order nor a
    // plain text comparison would give.
    Fixture f(mappings({{"10", "十"}, {"9", "九"}}));
    frm会计科目转换& w = *f.w;
    QCOMPARE(itemTexts(w.List1), (QStringList{"9 九", "10 十"}));
    QCOMPARE(w.List1->currentIndex().row(), 0);
    QCOMPARE(boxes(w), QStringLiteral("9|九|1001 库存现金|备"));
    // Showing an existing row leaves the code box read-only.
    QVERIFY(w.Text1->isReadOnly());
    QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
}

void TestSubjectConversion::validation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("message");
    // Each row leaves exactly one required box empty and expects that box's message.
    QTest::newRow("no code") << "" << "n" << "1 a" << "发票科目代号不能为空!";
    QTest::newRow("no name") << "c" << "" << "1 a" << "发票科目名称不能为空!";
    QTest::newRow("no subject") << "c" << "n" << "" << "会计科目不能为空!";
}

void TestSubjectConversion::validation()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, subject);
    QFETCH(QString, message);
    Fixture f(mappings({}));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    // New entry first, so the boxes are editable and the save is an insert. The subject box is set
    // as raw text, not through pickSubject.
    w.Command1_Click();
    w.Text1->setText(code);
    w.Text2->setText(name);
    w.Text3->setText(subject);
    w.Command2_Click();
    // Exactly one message, with the Information icon and kTitle, and nothing stored.
    QCOMPARE(ui.texts(), QStringList{message});
    QCOMPARE(ui.messages.first().icon, platform::Icon::Information);
    QCOMPARE(ui.messages.first().title, kTitle);
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 票据科目转换")), 0);
}

void TestSubjectConversion::insertStaysInNewEntry()
{
    // The operator 1001 is what the CzyDH column is expected to carry.
    Fixture f(mappings({{"10", "十"}}), Operator(QStringLiteral("1001")));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    w.Command1_Click();
    QCOMPARE(boxes(w), QStringLiteral("|||"));
    QVERIFY(!w.Text1->isReadOnly());
    // Surrounding blanks on code, name and remark are trimmed on save, as the stored row below
    // shows. The blank inside 银行 存款 and the newline inside the remark are kept.
    w.Text1->setText(QStringLiteral(" 9 "));
    w.Text2->setText(QStringLiteral(" 九 "));
    pickSubject(w, QStringLiteral("1002"), QStringLiteral("银行 存款"));
    w.Text4->setPlainText(QStringLiteral(" 第一行\n第二行 "));
    w.Command2_Click();
    QVERIFY(ui.messages.isEmpty());
    const QList<QVariant> row = {
        env.value(QStringLiteral("SELECT 发票科目名称 FROM 票据科目转换 WHERE 发票科目代号 = '9'")),
        env.value(QStringLiteral("SELECT 会计科目代号 FROM 票据科目转换 WHERE 发票科目代号 = '9'")),
        env.value(QStringLiteral("SELECT 会计科目名称 FROM 票据科目转换 WHERE 发票科目代号 = '9'")),
        env.value(QStringLiteral("SELECT 备注 FROM 票据科目转换 WHERE 发票科目代号 = '9'")),
        env.value(QStringLiteral("SELECT CzyDH FROM 票据科目转换 WHERE 发票科目代号 = '9'"))};
    QCOMPARE(row, (QList<QVariant>{"九", "1002", "银行 存款", "第一行\n第二行", "1001"}));
    const QString stamp = env.value(QStringLiteral(
        "SELECT updatedate FROM 票据科目转换 WHERE 发票科目代号 = '9'")).toString();
    // The clock value is not fixed, so only the yyyy/MM/dd HH:mm:ss text form is checked.
    QVERIFY(QDateTime::fromString(stamp, QStringLiteral("yyyy/MM/dd HH:mm:ss")).isValid());
    // The list is reloaded with 9 before 10, yet the window stays in new entry: 取消 on the button,
    // empty boxes, no current row and an editable code box.
    QCOMPARE(itemTexts(w.List1), (QStringList{"9 九", "10 十"}));
    QCOMPARE(w.Command1->text(), QStringLiteral("取消"));
    QCOMPARE(boxes(w), QStringLiteral("|||"));
    QCOMPARE(w.List1->currentIndex().row(), -1);
    QVERIFY(!w.Text1->isReadOnly());
}

void TestSubjectConversion::changeWritesAndShowsFirstRow()
{
    Fixture f(mappings({{"1", "一"}, {"2", "二"}}));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    // Row 1 is code 2. The read-only code box leaves only the name and the subject to change.
    w.List1->setCurrentIndex(w.List1->model()->index(1, 0));
    QVERIFY(w.Text1->isReadOnly());
    w.Text2->setText(QStringLiteral("二改"));
    pickSubject(w, QStringLiteral("20"), QStringLiteral("负债"));
    w.Command2_Click();
    QVERIFY(ui.messages.isEmpty());
    // Three columns are joined into one value: 二改 + 20 + 负债.
    QCOMPARE(env.value(QStringLiteral("SELECT 发票科目名称 || 会计科目代号 || 会计科目名称 "
                                      "FROM 票据科目转换 WHERE 发票科目代号 = '2'")).toString(),
             QStringLiteral("二改20负债"));
    // After a change the window goes back to the first row, code 1, unlike an insert, which stays
    // in new entry.
    QCOMPARE(w.List1->currentIndex().row(), 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("1"));
    QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
}

void TestSubjectConversion::cancelKeepsTextAndRefusesChange()
{
    Fixture f(mappings({{"1", "一"}}));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    w.Command1_Click();
    w.Text1->setText(QStringLiteral("5"));
    w.Text2->setText(QStringLiteral("五"));
    pickSubject(w, QStringLiteral("9"), QStringLiteral("其他"));
    // The second click cancels: the button returns to 新增, but the typed text stays.
    w.Command1_Click();
    QCOMPARE(w.Command1->text(), QStringLiteral("新增"));
    QCOMPARE(boxes(w), QStringLiteral("5|五|9 其他|"));
    // Outside new entry, with no row selected, the typed 5 is not inserted; the save is refused as
    // a change, and only the seeded row remains.
    w.Command2_Click();
    QCOMPARE(ui.texts(), QStringList{"没有可以修改的科目!"});
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 票据科目转换")), 1);
}

void TestSubjectConversion::deleteAsksAndRemoves()
{
    Fixture f(mappings({{"1", "一"}, {"2", "二"}}));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    w.List1->setCurrentIndex(w.List1->model()->index(1, 0));
    // Only one answer is queued, and it is No for the first question.
    ui.answers.enqueue(platform::Answer::No);
    w.Command3_Click();
    QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 票据科目转换")), 2);
    w.Command3_Click(); // Yes
    // One question per click, then the success note. The two blanks after 删除 are part of the text.
    QCOMPARE(ui.texts(), (QStringList{"是否要删除  发票科目为= 2 二的信息？",
                                      "是否要删除  发票科目为= 2 二的信息？", "删除成功!"}));
    QCOMPARE(ui.messages.first().buttons, platform::Buttons::YesNo);
    QCOMPARE(itemTexts(w.List1), QStringList{"1 一"});
    QCOMPARE(w.List1->currentIndex().row(), -1);
    QCOMPARE(boxes(w), QStringLiteral("|||"));
}

void TestSubjectConversion::deselectedItemIsNoSelection_data()
{
    QTest::addColumn<bool>("remove"); // 删除, else 确定
    QTest::addColumn<QString>("message");
    QTest::newRow("change") << false << "没有可以修改的科目!";
    QTest::newRow("delete") << true << "没有可以删除的信息!";
}

void TestSubjectConversion::deselectedItemIsNoSelection()
{
    QFETCH(bool, remove);
    QFETCH(QString, message);
    Fixture f(mappings({{"01", "物业费"}}));
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    // A control-click takes the selection off the item and leaves it current.
    w.List1->selectionModel()->select(w.List1->model()->index(0, 0), QItemSelectionModel::Deselect);
    // The row stays current though unselected; both save and delete must treat that as no
    // selection.
    QCOMPARE(w.List1->currentIndex().row(), 0);
    w.Text2->setText(QStringLiteral("改"));
    remove ? w.Command3_Click() : w.Command2_Click();
    QCOMPARE(ui.texts(), QStringList{message});
    // The typed name 改 never reached the table.
    QCOMPARE(env.value(QStringLiteral("SELECT 发票科目名称 FROM 票据科目转换")).toString(),
             QStringLiteral("物业费"));
}

void TestSubjectConversion::emptyTable()
{
    Fixture f(mappings({}));
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    QCOMPARE(w.List1->model()->rowCount(), 0);
    w.Text1->setText(QStringLiteral("1"));
    w.Text2->setText(QStringLiteral("一"));
    pickSubject(w, QStringLiteral("9"), QStringLiteral("其他"));
    // With no rows, filled boxes outside new entry are neither saved nor deleted; two messages
    // follow in click order.
    w.Command2_Click();
    w.Command3_Click();
    QCOMPARE(ui.texts(), (QStringList{"没有可以修改的科目!", "没有可以删除的信息!"}));
}

void TestSubjectConversion::duplicateCodeShowsErrorBox_data()
{
    QTest::addColumn<bool>("meanwhile"); // stored by another user after 新增, else before
    QTest::newRow("stored before") << false;
    QTest::newRow("stored by another user meanwhile") << true;
}

void TestSubjectConversion::duplicateCodeShowsErrorBox()
{
    QFETCH(bool, meanwhile);
    Fixture f(meanwhile ? mappings({}) : mappings({{"1", "一"}}));
    frm会计科目转换& w = *f.w;
    // New entry begins first, so in the meanwhile case B's insert lands between 新增 and the save.
    w.Command1_Click();
    if (meanwhile)
        OtherUser(f.env.databaseFile())
            .exec(QStringLiteral("INSERT INTO 票据科目转换 (发票科目代号, 发票科目名称) VALUES ('1', '一')"));
    w.Text1->setText(QStringLiteral("1"));
    w.Text2->setText(QStringLiteral("又一"));
    pickSubject(w, QStringLiteral("9"), QStringLiteral("其他"));
    w.Command2_Click();
    // One error box starting with 错误号： and titled 提示. The table keeps one row with its first name
    // 一.
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().startsWith(QStringLiteral("错误号：")));
    QCOMPARE(f.ui.messages.first().title, QStringLiteral("提示"));
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 票据科目转换")), 1);
    QCOMPARE(f.value(QStringLiteral("SELECT 发票科目名称 FROM 票据科目转换")).toString(), QStringLiteral("一"));
    QCOMPARE(w.Text2->text(), QStringLiteral("又一")); // the window stays usable as it was
}

void TestSubjectConversion::pickerWritesSubjectBox_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "100201" << "工商银行";
    QTest::newRow("name with a blank") << "1002" << "银行 存款";
    QTest::newRow("code with a blank") << "2 1" << "应交 税费";
}

void TestSubjectConversion::pickerWritesSubjectBox()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    Fixture f([](TestEnv& env) {
        mappings({{"1", "一"}})(env);
        // "2 1" joins the chart so the picker tree can offer a code containing a blank.
        addSubject(env, {"2 1", "应交 税费"});
    });
    frm会计科目转换& w = *f.w;
    w.Command5_Click();
    // QPointer becomes null if the picker is deleted, instead of dangling.
    QPointer<subjects::frm会计科目浏览> picker = subjects::frm会计科目浏览::instance();
    QVERIFY(picker->isVisible());
    // Nodes are looked up under "$" followed by the code.
    QTreeWidgetItem* node = picker->TreeView1->node(QStringLiteral("$") + code);
    picker->TreeView1->selectNode(node);
    picker->TreeView1_NodeClick(node);
    // Confirming in the picker fills only the subject box; the stored row keeps 1001 库存现金 until
    // Command2 saves.
    picker->Command1_Click();
    QCOMPARE(w.Text3->text(), code + QLatin1Char(' ') + name);
    QCOMPARE(w.Text1->text(), QStringLiteral("1")); // nothing else changes, nothing saved
    const QString stored = QStringLiteral("SELECT 会计科目代号 || '|' || 会计科目名称 FROM 票据科目转换");
    QCOMPARE(f.value(stored).toString(), QStringLiteral("1001|库存现金"));
    w.Command2_Click();
    QVERIFY(f.ui.messages.isEmpty());
    // Code and name are stored whole, so "2 1" and 应交 税费 are not split at the first blank.
    QCOMPARE(f.value(stored).toString(), code + QLatin1Char('|') + name);
    // Runs pending deleteLater calls, so objects scheduled for deletion are gone before the next
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSubjectConversion::codeWithBlankActsOnItsOwnRow_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("show") << "show";
    QTest::newRow("change") << "change";
    QTest::newRow("delete") << "delete";
}

void TestSubjectConversion::codeWithBlankActsOnItsOwnRow()
{
    // "A" sorts first; "A B" is the row the user selects.
    QFETCH(QString, action);
    // "A" gets the common subject 1001 and remark 备, while "A B" has its own subject and remark,
    // so the boxes tell the two rows apart.
    Fixture f([](TestEnv& env) {
        addMapping(env, QStringLiteral("A"), QStringLiteral("甲"));
        env.exec(QStringLiteral("INSERT INTO 票据科目转换 (发票科目代号, 发票科目名称, 会计科目代号, 会计科目名称, 备注) "
                                "VALUES ('A B', '乙', '20', '负债', '二')"));
    });
    TestEnv& env = f.env;
    FakeUi& ui = f.ui;
    frm会计科目转换& w = *f.w;
    QCOMPARE(itemTexts(w.List1), (QStringList{"A 甲", "A B 乙"}));
    w.List1->setCurrentIndex(w.List1->model()->index(1, 0));
    // The boxes show A B's own subject and remark, so the row was found by its full code, blank
    // included.
    QCOMPARE(boxes(w), QStringLiteral("A B|乙|20 负债|二"));
    if (action == QStringLiteral("change")) {
        w.Text2->setText(QStringLiteral("乙改"));
        w.Command2_Click();
        QCOMPARE(env.value(QStringLiteral("SELECT 发票科目名称 FROM 票据科目转换 WHERE 发票科目代号 = 'A B'")).toString(),
                 QStringLiteral("乙改"));
    } else if (action == QStringLiteral("delete")) {
        ui.answers.enqueue(platform::Answer::Yes);
        w.Command3_Click();
        QCOMPARE(ui.texts(), (QStringList{"是否要删除  发票科目为= A B 乙的信息？", "删除成功!"}));
        QCOMPARE(env.count(QStringLiteral("SELECT 1 FROM 票据科目转换 WHERE 发票科目代号 = 'A B'")), 0);
    }
    // The row of "A" is never touched.
    QCOMPARE(env.value(QStringLiteral("SELECT 发票科目名称 || 会计科目代号 FROM 票据科目转换 WHERE 发票科目代号 = 'A'"))
                 .toString(), QStringLiteral("甲1001"));
}

void TestSubjectConversion::childFrameAsDesigned()
{
    DataFixture f(noData);
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(900, 700);
    // The workspace is registered before showAsChild, which opens the window inside this area.
    shell::setWorkspace(&main, area);
    main.show();
    auto* w = shell::defaultInstance<frm会计科目转换>(frm会计科目转换::windowName());
    shell::showAsChild(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Client area 7110 x 5625 twips, the status bar along its bottom edge,
    // the controls from the top (no band above them).
    QCOMPARE(w->size(), QSize(474, 375));
    // bottom() is y + height - 1, so the bar's last pixel row, 374, is the window's last.
    QCOMPARE(w->StatusBar1->geometry().bottom(), w->height() - 1);
    QCOMPARE(w->StatusBar1->width(), w->width());
    // With bottom 374 and top 350, the status bar is 25 pixels tall.
    QCOMPARE(w->StatusBar1->y(), 350);
    QCOMPARE(w->List1->geometry(), QRect(6, 24, 173, 316));
    QCOMPARE(w->Label3->pos(), QPoint(8, 8));
    // A fixed border: no minimise or maximise button, and no resizing.
    QWidget* frame = shell::frameOf(w);
    QVERIFY(frame != w);
    QVERIFY(!(frame->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    const QSize framed = frame->size();
    QCOMPARE(frame->contentsRect().size(), w->size()); // no band around the window
    screenshot(&main, QStringLiteral("conversion_window"));
    // The resize is tried with 100 extra pixels each way. After events are processed, frame and
    // window keep their sizes, so the border is fixed.
    frame->resize(framed + QSize(100, 100));
    QCoreApplication::processEvents();
    QCOMPARE(frame->size(), framed);
    QCOMPARE(w->size(), QSize(474, 375));
    shell::closeForm(w);
    // clearWorkspace undoes setWorkspace before main and its area go out of scope.
    shell::clearWorkspace(&main);
}

void TestSubjectConversion::anotherUserChangedTheRow_data()
{
    // Each row is one statement B runs after the row is shown, followed by a save or a delete
    // here; stored lists code|name|subject per remaining row.
    QTest::addColumn<QString>("other"); // written by the other user after the row was shown
    QTest::addColumn<bool>("remove");   // 删除, else 确定
    QTest::addColumn<QStringList>("stored"); // code|name|subject of the rows afterwards
    QTest::newRow("renamed, then changed here")
        << "UPDATE 票据科目转换 SET 发票科目名称 = '二他' WHERE 发票科目代号 = '2'" << false
        << QStringList{"1|一|1001", "2|二他|1001"};
    QTest::newRow("subject changed, then changed here")
        << "UPDATE 票据科目转换 SET 会计科目代号 = '9', 会计科目名称 = '其他' WHERE 发票科目代号 = '2'"
        << false << QStringList{"1|一|1001", "2|二|9"};
    QTest::newRow("removed, then changed here")
        << "DELETE FROM 票据科目转换 WHERE 发票科目代号 = '2'" << false << QStringList{"1|一|1001"};
    QTest::newRow("remark changed, then deleted here")
        << "UPDATE 票据科目转换 SET 备注 = '他' WHERE 发票科目代号 = '2'" << true
        << QStringList{"1|一|1001", "2|二|1001"};
}

void TestSubjectConversion::anotherUserChangedTheRow()
{
    QFETCH(QString, other);
    QFETCH(bool, remove);
    QFETCH(QStringList, stored);
    Fixture f(mappings({{"1", "一"}, {"2", "二"}}));
    frm会计科目转换& w = *f.w;
    w.List1->setCurrentIndex(w.List1->model()->index(1, 0));
    QCOMPARE(boxes(w), QStringLiteral("2|二|1001 库存现金|备"));
    // B writes after row 2 is already shown in the boxes.
    OtherUser(f.env.databaseFile()).exec(other);
    if (remove) {
        f.ui.answers.enqueue(platform::Answer::Yes);
        w.Command3_Click();
    } else {
        w.Text2->setText(QStringLiteral("二改"));
        pickSubject(w, QStringLiteral("20"), QStringLiteral("负债"));
        w.Command2_Click();
    }
    const QString staleText = QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。");
    // Whichever column B touched, and also after a removal, the last message is the stale note
    // with the Information icon and the 提示 title.
    QCOMPARE(f.ui.texts().last(), staleText);
    QCOMPARE(f.ui.messages.last().icon, platform::Icon::Information);
    QCOMPARE(f.ui.messages.last().title, QStringLiteral("提示"));
    QStringList rows;
    QSqlQuery q = db::query(QStringLiteral("SELECT 发票科目代号 || '|' || 发票科目名称 || '|' || 会计科目代号 "
                                           "FROM 票据科目转换 ORDER BY 发票科目代号"));
    while (q.next())
        rows << q.value(0).toString();
    // B's version remains: the renamed case keeps 2|二他|1001, with neither 二改 nor 20.
    QCOMPARE(rows, stored);
    // The list is read again and shows its first row.
    QCOMPARE(itemTexts(w.List1).size(), stored.size());
    QCOMPARE(w.List1->currentIndex().row(), 0);
    QCOMPARE(boxes(w), QStringLiteral("1|一|1001 库存现金|备"));
}

// Typed or pasted, the boxes take no more characters than their columns
// hold (code 20, name 50, remark 200, counted after the save's trim).
void TestSubjectConversion::boxesHeldToColumns()
{
    Fixture f(mappings({}));
    frm会计科目转换& w = *f.w;
    // New entry, so every box accepts input.
    w.Command1_Click();
    // Text goes in through the clipboard, so the limit is checked on pasted text, not only on
    // setText.
    const auto paste = [](QLineEdit* box, const QString& text) {
        box->clear();
        QGuiApplication::clipboard()->setText(text);
        box->paste();
        return box->text();
    };
    QCOMPARE(paste(w.Text1, QString(21, QLatin1Char('9'))), QString(20, QLatin1Char('9'))); // cut
    // 22 characters pass here, because only the 20 nines count toward the code's limit.
    QCOMPARE(paste(w.Text1, QStringLiteral("  ") + QString(20, QLatin1Char('9'))),
             QStringLiteral("  ") + QString(20, QLatin1Char('9')));
    // 51 copies of one character become 50, and exactly 50 stay whole.
    QCOMPARE(paste(w.Text2, QString(51, QChar(0x540d))), QString(50, QChar(0x540d)));
    QCOMPARE(paste(w.Text2, QString(50, QChar(0x540d))), QString(50, QChar(0x540d)));
    // The remark box is a QPlainTextEdit, so text is inserted directly; 201 characters become 200.
    w.Text4->insertPlainText(QString(201, QLatin1Char('r')));
    QCOMPARE(w.Text4->toPlainText(), QString(200, QLatin1Char('r')));
    pickSubject(w, QStringLiteral("9"), QStringLiteral("其他"));
    w.Command2_Click();
    QVERIFY(f.ui.messages.isEmpty());
    // Text1 last held two blanks and 20 nines. The save trims it to 20, hence 20|50|200.
    QCOMPARE(f.value(QStringLiteral("SELECT LENGTH(发票科目代号) || '|' || LENGTH(发票科目名称) || '|' || "
                                    "LENGTH(备注) FROM 票据科目转换")).toString(),
             QStringLiteral("20|50|200"));
}

// The records' own rule: a change or delete made from a row as read writes
// only while the row still holds it; a second row with a code is refused.
void TestSubjectConversion::recordsGuardChangeAndDelete()
{
    using subjects::InvoiceMappingRecords;
    using subjects::InvoiceSubjectMapping;
    // No window here: DataFixture only seeds the database.
    DataFixture f(mappings({{"1", "一"}}));
    // asRead matches the seeded row field for field: code 1, name 一, subject 1001 库存现金, remark 备.
    const InvoiceSubjectMapping asRead{"1", "一", "1001", "库存现金", "备"};
    InvoiceSubjectMapping changed = asRead;
    changed.invoiceName = QStringLiteral("一改");
    const QString name = QStringLiteral("SELECT 发票科目名称 FROM 票据科目转换 WHERE 发票科目代号 = '1'");

    QVERIFY(InvoiceMappingRecords::update("1", changed, shell::Stamp("u", shell::stampClock()), asRead));
    QCOMPARE(f.value(name).toString(), QStringLiteral("一改"));
    // The name is now 一改, so asRead is stale; writing it back is refused.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, InvoiceMappingRecords::update("1", asRead, shell::Stamp("u", shell::stampClock()), asRead));
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, InvoiceMappingRecords::remove("1", asRead));
    QCOMPARE(f.value(name).toString(), QStringLiteral("一改"));
    // Code 1 already exists, so the insert is a duplicate whatever its other fields hold.
    QVERIFY_THROWS_EXCEPTION(db::DuplicateKey, InvoiceMappingRecords::insert(asRead, shell::Stamp("u", shell::stampClock())));
    // changed matches the stored row, so the guarded remove deletes it.
    InvoiceMappingRecords::remove("1", changed);
    QCOMPARE(f.count(QStringLiteral("SELECT 1 FROM 票据科目转换")), 0);
    // A guarded remove of a row that is already gone throws instead of passing silently.
    QVERIFY_THROWS_EXCEPTION(db::StaleRecord, InvoiceMappingRecords::remove("1", changed));
}

// Unlike the QTEST_GUILESS_MAIN of the concurrency tests, QTEST_MAIN provides an application
// object for the widgets and the clipboard used here.
QTEST_MAIN(TestSubjectConversion)
#include "tst_subject_conversion.moc"
