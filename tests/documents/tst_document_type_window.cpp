/*
 * Tests the window that keeps document types, the kinds under each type with their number rule,
 * flags and hand-overs, and each kind's attachment templates. The window w holds three panels:
 * types with MSFlexGrid1, kinds with MSFlexGrid2 and templates with MSFlexGrid3. A click on a type
 * row lists that type's kinds, and a click on a kind fills its boxes and lists its templates, so
 * the tests click type, then kind, then template. The Fixture seeds through register_ and logs in
 * operator E01, while f.ui records messages, opened files and busy-cursor calls and answers file
 * dialogs. OtherUser changes rows through a second connection between the window's read and its
 * write.
 */
#include "db/sql.h"
#include "documents/document_type_window.h"
#include "shell/hand_over.h"
#include "platform/flex_grid.h"
#include "platform/program_folder.h"
#include "shell/current_user.h"
#include "support/other_user.h"
#include "support/screenshot.h"
#include "support/trapped_fifo.h"
#include "support/window_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QTest>

using namespace testing;
using documents::FrmXZ文件类型及名称设置;
using Window = FrmXZ文件类型及名称设置;
using Types = documents::DocumentTypesPanel;
using Kinds = documents::DocumentKindsPanel;
using Templates = documents::AttachmentTemplatesPanel;
using shell::HandOver;

namespace {

// Types 01 (two kinds, one with a rule and a template) and 02 (no kind);
// kind C1 lives under type 03, which is not in the register.
void register_(TestEnv& env)
{
    // 02 goes in before 01, yet the grid lists 01 first, so the list order is not the order of
    // insertion.
    env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('02', '行政')");
    env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('01', '公文')");
    // 是否公告 0 and 是否通知 1 make B2 a 通知 kind, shown as "2|B2|通报|通知|单级|否", where 否 comes from 审批文件 0.
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用) "
             "VALUES ('B2', '通报', '01', '单级', 0, 1, 0, 0)");
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用) "
             "VALUES ('A1', '公告甲', '01', '多级', 1, 0, 1, 1)");
    // C1 names type 03, which is absent from XZ文件类型, and its Null 是否公告 and 是否通知 leave its category
    // cell empty; adding type 03 later lists it.
    env.exec("INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型, 是否公告, 是否通知, 审批文件, 公用) "
             "VALUES ('C1', '其它', '03', '多级', NULL, NULL, 0, 1)");
    // A1's rule shows as Text7 公, Text8 "000" for three digits, and Check4, Check2 and Check3
    // ticked as 1, 0, 1.
    env.exec("INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) "
             "VALUES ('A1', '公告甲', '公', 1, 0, 1, 3)");
    // A1 is the second kind inserted, so 2 is its ID, the same value uploads write to 行政文件ID;
    // these content bytes are what the view tests read back from the copy.
    env.exec("INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) "
             "VALUES (2, 'A1', '范本', 'txt', X'3031323334353637')");
}

struct Fixture : WindowFixture<Window> {
    // E01 is the operator code that uploads write to CzyDH.
    explicit Fixture(const Seed& seed = register_) : WindowFixture(seed, Operator("E01")) {}

    // The cells the user sees: every column but the hidden ID.
    static QStringList shown(const platform::FlexGrid* grid)
    {
        // Starts at fixedRows to skip the header; a type row reads as number, code and name, for
        // example "1|01|公文".
        QStringList out;
        for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->cols() - 1; ++c)
                cells << grid->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // Returns -1 when no row matches; the callers demand a row above 0, which excludes the header
    // row.
    int row(const platform::FlexGrid* grid, int col, const QString& text)
    {
        for (int r = grid->fixedRows(); r < grid->rows(); ++r)
            if (grid->textMatrix(r, col) == text)
                return r;
        return -1;
    }
    // Puts the current cell on the row's name column and calls the click handler directly;
    // mouseClicksShowTypeAndKind checks real clicks separately.
    void clickType(const QString& code)
    {
        const int r = row(w->types->MSFlexGrid1, Types::TypeCode, code);
        QVERIFY2(r > 0, qPrintable(code));
        w->types->MSFlexGrid1->setCurrent(r, Types::TypeName);
        w->types->MSFlexGrid1_Click();
    }
    void clickKind(const QString& code)
    {
        const int r = row(w->kinds->MSFlexGrid2, Kinds::KindCode, code);
        QVERIFY2(r > 0, qPrintable(code));
        w->kinds->MSFlexGrid2->setCurrent(r, Kinds::KindName);
        w->kinds->MSFlexGrid2_Click();
    }
    void clickTemplate(int r)
    {
        w->templates->MSFlexGrid3->setCurrent(r, Templates::TplTitle);
        w->templates->MSFlexGrid3_Click();
    }
    // Command6 toggles between 新增 and 取消, so it is clicked only when the panel is not already in
    // New mode; a second click would cancel the new kind.
    void newKind(const QString& code, const QString& name)
    {
        if (w->kinds->kindMode() != Kinds::KindMode::New)
            w->kinds->Command6_Click();
        w->kinds->Text3->setText(code);
        w->kinds->Text4->setText(name);
    }
    // Writes the bytes to a file in the environment's folder and returns its path; an empty array
    // gives a 0-byte file.
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = env.path(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    void fillUpload(const QString& title, const QString& type, const QString& path)
    {
        w->templates->Text6->setText(title);
        w->templates->Combo1->setEditText(type);
        w->templates->Text5->setText(path);
    }
    // Gives a null QVariant when no kind has the code, so a deleted kind reads as null.
    QVariant kindValue(const QString& code, const QString& column)
    {
        const QList<QSqlRecord> rows = db::rows("SELECT * FROM XZ文件名称 WHERE 文件编号 = ?", {code});
        return rows.isEmpty() ? QVariant() : rows.first().value(column);
    }
};

} // namespace

class TestDocumentTypeWindow : public QObject {
    Q_OBJECT
private slots:
    void customDocumentSwitch_data();
    void customDocumentSwitch();
    void loadOpensTypesForANewType();
    void typeCommands();
    void typeSaveRefusesBlanks_data();
    void typeSaveRefusesBlanks();
    void changedTypeCodeLeavesKindsBehind();
    void deletesLeaveNumbersAndOtherRows();
    void typeWithoutKindsIsReadyForItsFirstKind();
    void kindShownAsStored_data();
    void kindShownAsStored();
    void kindSaved_data();
    void kindSaved();
    void kindCodeMustBeNew_data();
    void kindCodeMustBeNew();
    void kindSaveRefusesBlanks_data();
    void kindSaveRefusesBlanks();
    void newKindTakesWhatIsShown();
    void publicFlagWrittenAtOnce();
    void showingKindWritesItsFlagBack();
    void numberRule_data();
    void serialDigitsHeld_data();
    void serialDigitsHeld();
    void numberRule();
    void renamedKindAddsRule();
    void lastKindDeleted();
    void lastTypeDeleted();
    void staleSavesWriteNothing_data();
    void staleSavesWriteNothing();
    void aColumnShownButNotWrittenIsInTheGuard_data();
    void aColumnShownButNotWrittenIsInTheGuard();
    void templateReplacedTwiceInARow();
    void kindNotAddedUnderRemovedType();
    void handOvers();
    void uploadAddsTemplates();
    void uploadRefusals_data();
    void uploadRefusals();
    void uploadOfAFileThatIsNoRegularFile_data();
    void uploadOfAFileThatIsNoRegularFile();
    void replaceTemplate_data();
    void replaceTemplate();
    void noUploadWhileNewKindIsTyped();
    void deleteTemplate();
    void templateDatedByAnotherProgram_data();
    void templateDatedByAnotherProgram();
    void viewWritesCopyAndOpensIt_data();
    void viewWritesCopyAndOpensIt();
    void viewWithoutContentDoesNothing();
    void viewFailureShowsError();
    void mouseClicksShowTypeAndKind();
    void panelsFollowTheRecordShown();
    void panelReloadReadsItsListAgain_data();
    void panelReloadReadsItsListAgain();
    void demoRegister();
};

// ---------------------------------------------------------------------------
// The custom-document switch

void TestDocumentTypeWindow::customDocumentSwitch_data()
{
    QTest::addColumn<QString>("stored"); // "" = no row
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("after");  // the value once the window is open
    // Each row pairs a stored value with the box state: no row gets 是 inserted and ticked; 否
    // leaves the box unticked and writes nothing; any other value leaves it unticked and is kept
    // until the user clicks.
    QTest::newRow("no row: inserted") << "" << true << "是";
    QTest::newRow("是") << "是" << true << "是";
    QTest::newRow("否: nothing written") << "否" << false << "否";
    QTest::newRow("other value: cleared, kept") << "x" << false << "x";
}

void TestDocumentTypeWindow::customDocumentSwitch()
{
    QFETCH(QString, stored);
    QFETCH(bool, ticked);
    QFETCH(QString, after);
    // The seed runs register_ first, then adds the SystemSetup row only when the data row gives a
    // value.
    Fixture f([&](TestEnv& env) {
        register_(env);
        if (!stored.isEmpty())
            env.exec("INSERT INTO SystemSetup (Code, Value) VALUES ('自定义文件', ?)", {stored});
    });
    QCOMPARE(f.w->Check5->isChecked(), ticked);
    // Opening leaves exactly one SystemSetup row, whether or not it added one.
    QCOMPARE(f.count("SELECT * FROM SystemSetup"), 1);
    QCOMPARE(f.value("SELECT Value FROM SystemSetup WHERE Code = '自定义文件'").toString(), after);
    // Every change the user makes is stored at once.
    f.w->Check5->click();
    // Each click writes at once: for the "x" row the first click ticks the box and stores 是, and
    // the second stores 否.
    QCOMPARE(f.value("SELECT Value FROM SystemSetup").toString(), ticked ? QString("否") : QString("是"));
    f.w->Check5->click();
    QCOMPARE(f.value("SELECT Value FROM SystemSetup").toString(), ticked ? QString("是") : QString("否"));
    QCOMPARE(f.count("SELECT * FROM SystemSetup"), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

// ---------------------------------------------------------------------------
// Types

void TestDocumentTypeWindow::loadOpensTypesForANewType()
{
    Fixture f;
    // The window opens with no type selected and ready for a new one: caption 取消, delete off,
    // kinds frame off, kinds and templates grids at their header row, and kind boxes at defaults
    // such as Text8 "000000" for six digits.
    QCOMPARE(Fixture::shown(f.w->types->MSFlexGrid1), QStringList({"1|01|公文", "2|02|行政"}));
    QCOMPARE(f.w->types->Command1->text(), QStringLiteral("取消"));
    QVERIFY(!f.w->types->Command3->isEnabled());
    QVERIFY(!f.w->Frame1_1_->isEnabled());
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 1);
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 1);
    QVERIFY(f.w->kinds->Check6->isChecked());
    QVERIFY(f.w->kinds->Option1_0_->isChecked());
    QVERIFY(f.w->kinds->Option2_2_->isChecked());
    QCOMPARE(f.w->kinds->Text8->text(), QStringLiteral("000000"));
    // A type typed at once is added.
    f.w->types->Text1->setText("03");
    // Because the types panel starts in New mode, a type typed and saved straight after opening is
    // added.
    f.w->types->Text2->setText("合同");
    f.w->types->Command2_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件类型 WHERE 类型编号 = '03' AND 类型名称 = '合同'"), 1);
    QCOMPARE(Fixture::shown(f.w->types->MSFlexGrid1).last(), QStringLiteral("3|03|合同"));
    // ...and shown, with the kind that already named it.
    QCOMPARE(f.w->types->typeMode(), Types::TypeMode::Shown);
    // C1's row has an empty category from its Null flags, flow 多级, and 否 for 审批文件 0.
    QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2), QStringList({"1|C1|其它||多级|否"}));
    QVERIFY(f.w->Frame1_1_->isEnabled());
}

void TestDocumentTypeWindow::typeCommands()
{
    Fixture f;
    // 取消 right after opening shows the last type of the list.
    f.w->types->Command1_Click();
    // After 取消 the panel shows a stored type, so the caption is 新增 and delete comes on.
    QCOMPARE(f.w->types->Text1->text(), QStringLiteral("02"));
    QCOMPARE(f.w->types->Command1->text(), QStringLiteral("新增"));
    QVERIFY(f.w->types->Command3->isEnabled());

    // Type 01 lists A1 as 公告 and B2 as 通知. The kind buttons that need a shown kind, and Frame2,
    // stay off until a kind is clicked, and Text3 is read-only.
    f.clickType("01");
    QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2), QStringList({"1|A1|公告甲|公告|多级|是", "2|B2|通报|通知|单级|否"}));
    QVERIFY(f.w->kinds->Command5->isEnabled() && f.w->kinds->Command6->isEnabled());
    for (QWidget* off : {(QWidget*)f.w->kinds->Command4, (QWidget*)f.w->kinds->Command7, (QWidget*)f.w->kinds->Command12,
                         (QWidget*)f.w->kinds->Command13, (QWidget*)f.w->kinds->Frame2})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(f.w->kinds->Text3->isReadOnly());

    // 新增 empties the boxes; the kinds of the type stay listed.
    f.w->types->Command1_Click();
    QCOMPARE(f.w->types->Command1->text(), QStringLiteral("取消"));
    QVERIFY(f.w->types->Text1->text().isEmpty() && f.w->types->Text2->text().isEmpty());
    // Three rows: the header and the two kinds of 01, which stay listed in new-type mode.
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 3);

    // Changing a type writes what is typed, untrimmed.
    f.clickType("02");
    f.w->types->Text2->setText(" 行政事务 ");
    f.w->types->Command2_Click();
    QCOMPARE(f.value("SELECT 类型名称 FROM XZ文件类型 WHERE 类型编号 = '02'").toString(), QStringLiteral(" 行政事务 "));
    // Still two types: saving a shown type updates it, and the grid cell at row 2 changes in
    // place.
    QCOMPARE(f.count("SELECT * FROM XZ文件类型"), 2);
    QCOMPARE(f.w->types->MSFlexGrid1->textMatrix(2, Types::TypeName), QStringLiteral(" 行政事务 "));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::typeSaveRefusesBlanks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // The code and the name are checked trimmed, code first; a refusal shows no icon, is titled
    // 系统设置 and inserts nothing.
    QTest::newRow("no code") << "" << "名" << "请输入类型编号";
    QTest::newRow("blank code") << "  " << "名" << "请输入类型编号";
    QTest::newRow("blank name") << "09" << " " << "请输入类型名称";
}

void TestDocumentTypeWindow::typeSaveRefusesBlanks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    f.w->types->Text1->setText(code);
    f.w->types->Text2->setText(name);
    f.w->types->Command2_Click();
    QCOMPARE(f.ui.texts(), QStringList({message}));
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::None);
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("系统设置"));
    QCOMPARE(f.count("SELECT * FROM XZ文件类型"), 2);
}

void TestDocumentTypeWindow::changedTypeCodeLeavesKindsBehind()
{
    Fixture f;
    f.clickType("01");
    // Only the type row gets code 11. The kinds still name 01, so they drop off the list and leave
    // the header alone.
    f.w->types->Text1->setText("11");
    f.w->types->Command2_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件类型 WHERE 类型编号 = '11'"), 1);
    // The kinds keep the old code and are no longer listed under the type.
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件类型 = '01'"), 2);
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 1);
    // A type given the old code again lists them.
    f.w->types->Command1_Click();
    f.w->types->Text1->setText("01");
    f.w->types->Text2->setText("公文");
    f.w->types->Command2_Click();
    // The re-added 01 lists its two kinds again: header plus two rows.
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 3);
}

void TestDocumentTypeWindow::deletesLeaveNumbersAndOtherRows()
{
    Fixture f([](TestEnv& env) {
        register_(env);
        env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('03', '其它')");
    });
    f.clickType("02");
    // Deleting a type asks nothing and keeps the other rows' numbers: 03 stays "3" after 02 goes.
    f.w->types->Command3_Click(); // asks nothing
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(Fixture::shown(f.w->types->MSFlexGrid1), QStringList({"1|01|公文", "3|03|其它"}));
    // The row that moved up is shown.
    QCOMPARE(f.w->types->Text1->text(), QStringLiteral("03"));
    // A type's delete leaves its kinds; a kind's delete leaves its rule and templates.
    f.clickType("01");
    // Deleting 01 leaves both its kinds naming 01; the next steps add 01 again to reach them.
    f.w->types->Command3_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件类型 = '01'"), 2);
    f.clickType("03");
    f.w->types->Command1_Click();
    f.w->types->Text1->setText("01");
    f.w->types->Text2->setText("公文");
    f.w->types->Command2_Click();
    f.clickKind("A1");
    f.w->kinds->Command4_Click();
    // The kind row goes, but its 编码规则 row and its template stay.
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件编号 = 'A1'"), 0);
    QCOMPARE(f.count("SELECT * FROM 编码规则 WHERE 编号 = 'A1'"), 1);
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE 文件编号 = 'A1'"), 1);
    // The kind that moved up is shown.
    QCOMPARE(f.w->kinds->Text3->text(), QStringLiteral("B2"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::typeWithoutKindsIsReadyForItsFirstKind()
{
    Fixture f;
    f.clickType("02");
    // A type without kinds puts the kinds panel in New mode at once: Text3 editable, caption 取消,
    // and Frame2 and the templates frame Frame4 off until the first kind is saved.
    QCOMPARE(f.w->kinds->kindMode(), Kinds::KindMode::New);
    QCOMPARE(f.w->kinds->Command6->text(), QStringLiteral("取消"));
    QVERIFY(!f.w->kinds->Text3->isReadOnly());
    QVERIFY(!f.w->kinds->Frame2->isEnabled());
    QVERIFY(!f.w->Frame4->isEnabled());
    f.w->kinds->Text3->setText("N1");
    f.w->kinds->Text4->setText("首个");
    f.w->kinds->Command5_Click();
    QCOMPARE(f.kindValue("N1", "文件类型").toString(), QStringLiteral("02"));
    QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2), QStringList({"1|N1|首个||多级|否"}));
    // Once N1 is stored under 02, both frames come on and the caption returns to 新增.
    QVERIFY(f.w->kinds->Frame2->isEnabled());
    QVERIFY(f.w->Frame4->isEnabled());
    QCOMPARE(f.w->kinds->Command6->text(), QStringLiteral("新增"));
}

// ---------------------------------------------------------------------------
// Kinds

void TestDocumentTypeWindow::kindShownAsStored_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("option2");
    QTest::addColumn<int>("option1");
    QTest::addColumn<bool>("approval");
    QTest::addColumn<bool>("isPublic");
    // option2 picks Option2_0_ 公告, Option2_1_ 通知 or Option2_2_ for neither; option1 picks
    // Option1_0_ 多级 or Option1_1_ 单级, matching what kindSaved stores.
    QTest::newRow("公告, 多级, approval, public") << "A1" << 0 << 0 << true << true;
    QTest::newRow("通知, 单级, not public") << "B2" << 1 << 1 << false << false;
}

void TestDocumentTypeWindow::kindShownAsStored()
{
    QFETCH(QString, code);
    QFETCH(int, option2);
    QFETCH(int, option1);
    QFETCH(bool, approval);
    QFETCH(bool, isPublic);
    Fixture f;
    f.clickType("01");
    f.clickKind(code);
    QRadioButton* options2[] = {f.w->kinds->Option2_0_, f.w->kinds->Option2_1_, f.w->kinds->Option2_2_};
    QRadioButton* options1[] = {f.w->kinds->Option1_0_, f.w->kinds->Option1_1_};
    // The stored flags select the radio buttons, and every kind command and Frame2 come on.
    QVERIFY(options2[option2]->isChecked());
    QVERIFY(options1[option1]->isChecked());
    QCOMPARE(f.w->kinds->Check1->isChecked(), approval);
    QCOMPARE(f.w->kinds->Check6->isChecked(), isPublic);
    // Command15, the 使用部门 hand-over, is offered only for a kind that is not 公用.
    QCOMPARE(f.w->kinds->Command15->isEnabled(), !isPublic);
    QVERIFY(f.w->kinds->Text3->isReadOnly());
    for (QWidget* on : {(QWidget*)f.w->kinds->Command4, (QWidget*)f.w->kinds->Command5, (QWidget*)f.w->kinds->Command6,
                        (QWidget*)f.w->kinds->Command7, (QWidget*)f.w->kinds->Command12, (QWidget*)f.w->kinds->Command13,
                        (QWidget*)f.w->kinds->Frame2})
        QVERIFY2(on->isEnabled(), qPrintable(on->objectName()));
}

void TestDocumentTypeWindow::kindSaved_data()
{
    QTest::addColumn<int>("option2");
    QTest::addColumn<int>("option1");
    QTest::addColumn<bool>("approval");
    QTest::addColumn<bool>("isPublic");
    QTest::addColumn<QString>("stored"); // 是否公告, 是否通知, 流程类型, 审批文件, 公用
    QTest::addColumn<QString>("cells");
    // Worked row: 公告, 多级, approval and public store 1|0|多级|1|1 and show 公告|多级|是. With neither
    // option picked, both flags are 0 and the category cell is empty.
    QTest::newRow("公告 多级") << 0 << 0 << true << true << "1|0|多级|1|1" << "公告|多级|是";
    QTest::newRow("通知 单级") << 1 << 1 << false << false << "0|1|单级|0|0" << "通知|单级|否";
    QTest::newRow("均不是") << 2 << 0 << false << true << "0|0|多级|0|1" << "|多级|否";
}

void TestDocumentTypeWindow::kindSaved()
{
    QFETCH(int, option2);
    QFETCH(int, option1);
    QFETCH(bool, approval);
    QFETCH(bool, isPublic);
    QFETCH(QString, stored);
    QFETCH(QString, cells);
    // Reads the five stored columns in the order the stored column lists them.
    const auto readBack = [](Fixture& f, const QString& code) {
        QStringList v;
        for (const char* c : {"是否公告", "是否通知", "流程类型", "审批文件", "公用"})
            v << f.kindValue(code, c).toString();
        return v.join('|');
    };
    const auto set = [&](Fixture& f) {
        QRadioButton* options2[] = {f.w->kinds->Option2_0_, f.w->kinds->Option2_1_, f.w->kinds->Option2_2_};
        QRadioButton* options1[] = {f.w->kinds->Option1_0_, f.w->kinds->Option1_1_};
        options2[option2]->setChecked(true);
        options1[option1]->setChecked(true);
        f.w->kinds->Check1->setChecked(approval);
        f.w->kinds->Check6->setChecked(isPublic);
    };
    // An existing kind (A1 was 公告, 多级, approval, public) ...
    {
        Fixture f;
        f.clickType("01");
        f.clickKind("A1");
        set(f);
        f.w->kinds->Command5_Click();
        QCOMPARE(readBack(f, "A1"), stored);
        // A save also stamps 设置日期 with the current date.
        QCOMPARE(f.kindValue("A1", "设置日期").toDate(), QDate::currentDate());
        const int r = f.row(f.w->kinds->MSFlexGrid2, Kinds::KindCode, "A1");
        // shown() omits the header, so grid row r is entry r-1, and section 3 onward drops number,
        // code and name.
        QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2)[r - 1].section('|', 3), cells);
        // ... shown again as stored.
        f.clickKind("B2");
        f.clickKind("A1");
        // Showing B2 and then A1 again rereads A1, so the boxes must match what was stored.
        QVERIFY(f.w->kinds->Option2_0_->isChecked() == (option2 == 0) && f.w->kinds->Option2_2_->isChecked() == (option2 == 2));
        QCOMPARE(f.w->kinds->Check6->isChecked(), isPublic);
    }
    // ... and a new one.
    {
        Fixture f;
        f.clickType("01");
        // The new kind takes type 01 from the type shown, is appended as row 3 and becomes the
        // kind shown.
        f.newKind("N1", "新的");
        set(f);
        f.w->kinds->Command5_Click();
        QCOMPARE(readBack(f, "N1"), stored);
        QCOMPARE(f.kindValue("N1", "文件类型").toString(), QStringLiteral("01"));
        QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2).last(), "3|N1|新的|" + cells);
        QCOMPARE(f.w->kinds->shownKind()->code, QStringLiteral("N1"));
    }
}

void TestDocumentTypeWindow::kindCodeMustBeNew_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("refused");
    // Codes are unique across all types, so C1 of type 03 is refused too. The compare is exact, so
    // " A1" counts as another code and is stored with its blank.
    QTest::newRow("a code of another type") << "C1" << true;
    QTest::newRow("a code of this type") << "A1" << true;
    QTest::newRow("leading blank: another code") << " A1" << false;
    QTest::newRow("new") << "A2" << false;
}

void TestDocumentTypeWindow::kindCodeMustBeNew()
{
    QFETCH(QString, code);
    QFETCH(bool, refused);
    Fixture f;
    f.clickType("01");
    f.newKind(code, "名称");
    f.w->kinds->Command5_Click();
    if (refused) {
        // A refusal names the code, writes neither kind nor rule, keeps the grid at three rows and
        // leaves New mode on.
        QCOMPARE(f.ui.texts(), QStringList({code + "编号已经存在，请输入新的文件编号"}));
        QCOMPARE(f.ui.messages[0].icon, platform::Icon::None);
        QCOMPARE(f.count("SELECT * FROM XZ文件名称"), 3);
        QCOMPARE(f.count("SELECT * FROM 编码规则"), 1);
        QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 3);
        QCOMPARE(f.w->kinds->kindMode(), Kinds::KindMode::New);
    } else {
        QVERIFY(f.ui.messages.isEmpty());
        QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件编号 = ?", {code}), 1);
        QCOMPARE(f.value("SELECT 文件编号 FROM XZ文件名称 WHERE 文件名称 = '名称'").toString(), code);
    }
}

void TestDocumentTypeWindow::kindSaveRefusesBlanks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("no code") << "" << "名" << "请输入文件编号";
    // An empty code and a blank name are both refused before anything is written.
    QTest::newRow("blank name") << "Z1" << "  " << "请输入文件名称";
}

void TestDocumentTypeWindow::kindSaveRefusesBlanks()
{
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Fixture f;
    f.clickType("01");
    f.newKind(code, name);
    f.w->kinds->Command5_Click();
    QCOMPARE(f.ui.texts(), QStringList({message}));
    QCOMPARE(f.count("SELECT * FROM XZ文件名称"), 3);
}

void TestDocumentTypeWindow::newKindTakesWhatIsShown()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.w->kinds->Command6_Click();
    // The options, boxes and rule of A1 stay; code, name and templates go.
    QVERIFY(f.w->kinds->Text3->text().isEmpty() && !f.w->kinds->Text3->isReadOnly());
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 1);
    QVERIFY(!f.w->kinds->Command4->isEnabled() && !f.w->kinds->Command7->isEnabled());
    f.w->kinds->Text3->setText("N1");
    f.w->kinds->Text4->setText("新");
    f.w->kinds->Command5_Click();
    QCOMPARE(f.kindValue("N1", "是否公告").toInt(), 1);
    QCOMPARE(f.kindValue("N1", "审批文件").toInt(), 1);
    // N1's new rule row copies A1's 文头 公, ticks 101 and three digits, under N1's own name 新.
    QCOMPARE(f.value("SELECT 文头 || '|' || 是否部门简称 || 是否含年 || 是否含月 || '|' || 流水号位数 FROM 编码规则 "
                     "WHERE 编号 = 'N1' AND 名称 = '新'")
                 .toString(),
             QStringLiteral("公|101|3"));
    // 取消 in new-kind mode shows the kind shown before.
    f.clickKind("A1");
    // The first click enters New mode; the second cancels it and brings back A1.
    f.w->kinds->Command6_Click();
    f.w->kinds->Command6_Click();
    QCOMPARE(f.w->kinds->Text3->text(), QStringLiteral("A1"));
}

void TestDocumentTypeWindow::publicFlagWrittenAtOnce()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    QVERIFY(!f.w->kinds->Command15->isEnabled());
    // On a stored kind each click writes 公用 at once, and unticking the box offers Command15.
    f.w->kinds->Check6->click();
    QCOMPARE(f.kindValue("A1", "公用").toInt(), 0);
    QVERIFY(f.w->kinds->Command15->isEnabled());
    f.w->kinds->Check6->click();
    QCOMPARE(f.kindValue("A1", "公用").toInt(), 1);
    // While a new kind is typed the box is only kept for its save.
    f.w->kinds->Command6_Click();
    // The box change made while the new kind is typed leaves A1's stored flag alone.
    f.w->kinds->Check6->click();
    QCOMPARE(f.kindValue("A1", "公用").toInt(), 1);
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 公用 = 0"), 1); // B2 only
    QVERIFY(!f.w->kinds->Command15->isEnabled()); // no stored kind to hand over
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::showingKindWritesItsFlagBack()
{
    // C1's flags were left Null by another program: shown, they count as 0,
    // and the box's change writes the kind's own value back.
    Fixture f([](TestEnv& env) {
        register_(env);
        env.exec("INSERT INTO XZ文件类型 (类型编号, 类型名称) VALUES ('03', '其它')");
        env.exec("UPDATE XZ文件名称 SET 公用 = NULL WHERE 文件编号 = 'C1'");
    });
    f.clickType("03");
    QCOMPARE(Fixture::shown(f.w->kinds->MSFlexGrid2), QStringList({"1|C1|其它||多级|否"}));
    // Before any kind is clicked the box still holds its opening default, ticked, so showing C1
    // really changes the box.
    QVERIFY(f.w->kinds->Check6->isChecked());
    f.clickKind("C1");
    QVERIFY(!f.w->kinds->Check6->isChecked());
    // Null 是否公告 and 是否通知 select Option2_2_, neither.
    QVERIFY(f.w->kinds->Option2_2_->isChecked());
    QVERIFY(!f.kindValue("C1", "公用").isNull());
    QCOMPARE(f.kindValue("C1", "公用").toInt(), 0);
    QVERIFY(f.ui.messages.isEmpty());
}

// ---------------------------------------------------------------------------
// Number rule

void TestDocumentTypeWindow::numberRule_data()
{
    QTest::addColumn<QVariantList>("rule"); // the stored row's 文头 部门 年 月 位数, none for no row
    QTest::addColumn<QString>("shown");  // Text7|Text8|Check4 Check2 Check3
    QTest::addColumn<QString>("digits"); // typed into Text8 before the save
    QTest::addColumn<QString>("stored"); // 文头|部门 年 月|位数 after the save
    const QVariantList ruleRow{"公", 1, 0, 1, 3};
    const QVariant null;
    // Worked row: with no rule row the boxes show an empty 文头, "000000" and 000, and saving six
    // digits inserts the rule "|000|6".
    QTest::newRow("no row") << QVariantList{} << "|000000|000" << "000000" << "|000|6";
    QTest::newRow("row") << ruleRow << "公|000|101" << "000" << "公|101|3";
    // An emptied Text8 stores 0 digits.
    QTest::newRow("Text8 emptied") << ruleRow << "公|000|101" << "" << "公|101|0";
    // The length counts, not the characters: "ab3d5f7h" has eight, so 8 is stored.
    QTest::newRow("eight characters") << ruleRow << "公|000|101" << "ab3d5f7h" << "公|101|8";
    // Ten is the widest length accepted; serialDigitsHeld shows eleven refused.
    QTest::newRow("ten, an INT serial's widest") << ruleRow << "公|000|101" << QString(10, '0') << "公|101|10";
    // Null columns show as if there were no row, and saving "00" updates that one row to 2 digits.
    QTest::newRow("Nulls") << QVariantList{null, null, null, null, null} << "|000000|000" << "00" << "|000|2";
}

void TestDocumentTypeWindow::numberRule()
{
    QFETCH(QVariantList, rule);
    QFETCH(QString, shown);
    QFETCH(QString, digits);
    QFETCH(QString, stored);
    Fixture f([&](TestEnv& env) {
        register_(env);
        env.exec("DELETE FROM 编码规则");
        if (!rule.isEmpty())
            env.exec("INSERT INTO 编码规则 (编号, 名称, 文头, 是否部门简称, 是否含年, 是否含月, 流水号位数) "
                     "VALUES ('A1', '公告甲', ?, ?, ?, ?, ?)",
                     rule);
    });
    // Reads the rule boxes as Text7|Text8|Check4Check2Check3, with each tick as 0 or 1.
    const auto boxes = [&] {
        return f.w->kinds->Text7->text() + '|' + f.w->kinds->Text8->text() + '|' + QString::number(f.w->kinds->Check4->isChecked())
             + QString::number(f.w->kinds->Check2->isChecked()) + QString::number(f.w->kinds->Check3->isChecked());
    };
    f.clickType("01");
    f.clickKind("A1");
    QCOMPARE(boxes(), shown);
    f.w->kinds->Text8->setText(digits);
    f.w->kinds->Command5_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.count("SELECT * FROM 编码规则"), 1);
    // COALESCE lets a Null 文头 read as empty text, as in the "no row" case.
    QCOMPARE(f.value("SELECT COALESCE(文头, '') || '|' || 是否部门简称 || 是否含年 || 是否含月 || '|' || 流水号位数 "
                     "FROM 编码规则")
                 .toString(),
             stored);
    // Read back: one "0" per digit.
    QCOMPARE(f.w->kinds->Text8->text(), QString(stored.section('|', 2).toInt(), '0'));
}

// A length no serial can have is refused by name, the focus in the box and
// nothing written, kind or rule.
void TestDocumentTypeWindow::serialDigitsHeld_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<bool>("pasted");
    // Eleven is the first length over ten. The 8750 pasted digits show the box takes a run of any
    // length, as the size check below confirms.
    QTest::newRow("eleven typed") << QString(11, '0') << false;
    QTest::newRow("a pasted run of 8750 digits") << QString(8750, '7') << true;
}

void TestDocumentTypeWindow::serialDigitsHeld()
{
    QFETCH(QString, digits);
    QFETCH(bool, pasted);
    Fixture f;
    // The window is shown so that focus can move, which lets the test see the refusal put focus in
    // Text8.
    f.w->show();
    f.clickType("01");
    f.clickKind("A1");
    const QVariant before = f.value("SELECT 流水号位数 FROM 编码规则 WHERE 编号 = 'A1'");
    f.w->kinds->Text4->setText("公告丙");
    QLineEdit* box = f.w->kinds->Text8;
    if (pasted) {
        box->clear();
        QGuiApplication::clipboard()->setText(digits);
        box->paste();
    } else {
        box->setText(digits);
    }
    QCOMPARE(box->text().size(), digits.size());
    // Focus moves away first, so the check after the save proves the save returns it to the digits
    // box.
    f.w->kinds->Text4->setFocus();
    // The write tally must stay the same across the refused save, and neither the rule nor the new
    // name 公告丙 may be stored.
    const quint64 writes = db::writeTally();
    f.w->kinds->Command5_Click();
    QCOMPARE(f.ui.texts(), QStringList{"流水号位数超出允许的范围！"});
    QCOMPARE(f.w->focusWidget(), box);
    QCOMPARE(db::writeTally(), writes);
    QCOMPARE(f.value("SELECT 流水号位数 FROM 编码规则 WHERE 编号 = 'A1'"), before);
    QCOMPARE(f.kindValue("A1", "文件名称").toString(), QStringLiteral("公告甲"));
}

void TestDocumentTypeWindow::renamedKindAddsRule()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.w->kinds->Text4->setText("公告乙");
    f.w->kinds->Text7->setText("乙");
    f.w->kinds->Command5_Click();
    // Rules are found by 编号 and 名称, so renaming A1 to 公告乙 adds a rule row with 乙 and leaves the
    // old row with 公.
    QCOMPARE(f.count("SELECT * FROM 编码规则 WHERE 编号 = 'A1'"), 2);
    QCOMPARE(f.value("SELECT 文头 FROM 编码规则 WHERE 名称 = '公告甲'").toString(), QStringLiteral("公"));
    QCOMPARE(f.value("SELECT 文头 FROM 编码规则 WHERE 名称 = '公告乙'").toString(), QStringLiteral("乙"));
    QCOMPARE(f.w->kinds->Text7->text(), QStringLiteral("乙"));
}

// ---------------------------------------------------------------------------
// Edge states

void TestDocumentTypeWindow::lastKindDeleted()
{
    Fixture f([](TestEnv& env) {
        register_(env);
        env.exec("DELETE FROM XZ文件名称 WHERE 文件编号 = 'B2'");
    });
    int opened = 0;
    // The override takes each hand-over instead of opening its window, and opened counts them.
    const shell::DialogOverride capture([&](const HandOver&) { ++opened; });
    f.clickType("01");
    f.clickKind("A1");
    f.w->kinds->Check6->setChecked(false); // 使用部门 offered
    // Deleting the only kind of 01 leaves the header row alone and blank code and name boxes.
    f.w->kinds->Command4_Click();
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 1);
    QVERIFY(f.w->kinds->Text3->text().isEmpty() && f.w->kinds->Text4->text().isEmpty());
    // Nothing can be handed on or deleted for a kind that is not there.
    for (QWidget* off : {(QWidget*)f.w->kinds->Command4, (QWidget*)f.w->kinds->Command7, (QWidget*)f.w->kinds->Command12,
                         (QWidget*)f.w->kinds->Command13, (QWidget*)f.w->kinds->Command15})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    // Even called directly, the hand-over handlers open nothing for the missing kind.
    f.w->kinds->Command7_Click();
    f.w->kinds->Command12_Click();
    f.w->kinds->Command13_Click();
    f.w->kinds->Command15_Click();
    QCOMPARE(opened, 0);
    // The box writes nothing; 新增 starts the next kind.
    f.w->kinds->Check6->setChecked(true);
    QVERIFY(f.w->kinds->Command6->isEnabled());
    f.newKind("A9", "下一个");
    f.w->kinds->Command5_Click();
    // Only A9 is under 01 now, since the box change before it wrote nothing.
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件类型 = '01'"), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::lastTypeDeleted()
{
    Fixture f([](TestEnv& env) {
        register_(env);
        env.exec("DELETE FROM XZ文件类型 WHERE 类型编号 = '02'");
    });
    f.clickType("01");
    f.w->types->Command3_Click();
    // Deleting the only type empties the grid to its header and returns the panel to New mode.
    QCOMPARE(f.w->types->MSFlexGrid1->rows(), 1);
    // The types side is ready for a new type: 确定 adds one.
    QCOMPARE(f.w->types->typeMode(), Types::TypeMode::New);
    QCOMPARE(f.w->types->Command1->text(), QStringLiteral("取消"));
    QVERIFY(!f.w->types->Command3->isEnabled());
    // The kinds stay listed and can be shown and changed, not added to.
    QCOMPARE(f.w->kinds->MSFlexGrid2->rows(), 3);
    f.clickKind("B2");
    QVERIFY(f.w->kinds->Command5->isEnabled());
    // A shown kind can still be saved, but 新增 is off, because there is no type to put a new kind
    // under.
    QVERIFY(!f.w->kinds->Command6->isEnabled());
    f.w->kinds->Text4->setText("通报二");
    f.w->kinds->Command5_Click();
    QCOMPARE(f.kindValue("B2", "文件名称").toString(), QStringLiteral("通报二"));
    f.w->types->Text1->setText("05");
    f.w->types->Text2->setText("新类");
    f.w->types->Command2_Click();
    // Saving in New mode adds 05 as the single type.
    QCOMPARE(f.count("SELECT * FROM XZ文件类型"), 1);
    QCOMPARE(Fixture::shown(f.w->types->MSFlexGrid1), QStringList({"1|05|新类"}));
    QVERIFY(f.ui.messages.isEmpty());
}

// ---------------------------------------------------------------------------
// Another user came first

void TestDocumentTypeWindow::staleSavesWriteNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("type changed") << "type";
    QTest::newRow("type deleted") << "typeDelete";
    QTest::newRow("kind changed") << "kind";
    QTest::newRow("kind deleted") << "kindDelete";
    QTest::newRow("rule changed") << "rule";
    QTest::newRow("public flag changed") << "public";
    QTest::newRow("template changed") << "template";
    QTest::newRow("template deleted") << "templateDelete";
}

void TestDocumentTypeWindow::staleSavesWriteNothing()
{
    QFETCH(QString, what);
    Fixture f;
    // A second connection to the same database file, used to change rows after the window has read
    // them.
    OtherUser other(f.env.databaseFile());
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    QString check;
    // The other user renames type 01, so the window's change or delete of 01 is refused and 我的
    // never reaches the name.
    if (what.startsWith("type")) {
        other.exec("UPDATE XZ文件类型 SET 类型名称 = '他人' WHERE 类型编号 = '01'");
        f.w->types->Text2->setText("我的");
        what == "type" ? f.w->types->Command2_Click() : f.w->types->Command3_Click();
        check = "SELECT 类型名称 FROM XZ文件类型 WHERE 类型编号 = '01'";
    } else if (what.startsWith("kind") || what == "public") {
        // The other user clears A1's 公用, so the kind save, kind delete or public-flag click, each
        // made from the row as read, is refused.
        other.exec("UPDATE XZ文件名称 SET 公用 = 0 WHERE 文件编号 = 'A1'");
        f.w->kinds->Text4->setText("我的");
        if (what == "kind")
            f.w->kinds->Command5_Click();
        else if (what == "kindDelete")
            f.w->kinds->Command4_Click();
        else
            f.w->kinds->Check6->click();
        check = "SELECT 文件名称 || 公用 FROM XZ文件名称 WHERE 文件编号 = 'A1'";
    } else if (what == "rule") {
        // The other user changes the rule's 文头, so the kind save that also writes the rule is
        // refused as a whole.
        other.exec("UPDATE 编码规则 SET 文头 = '他人'");
        f.w->kinds->Text7->setText("我的");
        f.w->kinds->Command5_Click();
        check = "SELECT 文头 FROM 编码规则";
        // The kind's own change went back with the rule's.
        QVERIFY(f.kindValue("A1", "设置日期").isNull());
    } else {
        // The other user retitles the template, so the replace through Command10 or the delete
        // through Command9, made from the old read, is refused.
        other.exec("UPDATE XZ文件附件模板 SET 模板标题 = '他人'");
        f.fillUpload("我的", "doc", f.file("a.doc", "0123456789"));
        what == "template" ? f.w->templates->Command10_Click() : f.w->templates->Command9_Click();
        check = "SELECT 模板标题 || 模板文件类型 FROM XZ文件附件模板";
    }
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    // Whatever the branch, 我的 must not appear in the column checked.
    QVERIFY(!f.value(check).toString().contains("我的"));
}

// Another user changed what the window showed of a row but does not write
// itself (a kind's type or name, a template's last upload): the write made
// from the row as read is refused all the same, and nothing is written.
void TestDocumentTypeWindow::aColumnShownButNotWrittenIsInTheGuard_data()
{
    QTest::addColumn<QString>("other");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("everyRow"); // of the table the other user changed
    // The whole table the other user changed is compared before and after, so no row of it may
    // change.
    const QString kinds = "SELECT * FROM XZ文件名称 ORDER BY ID";
    const QString templates = "SELECT * FROM XZ文件附件模板 ORDER BY ID";
    const QString moved = "UPDATE XZ文件名称 SET 文件类型 = ? WHERE 文件编号 = ?";
    const QVariantList movedTo{"02", "A1"};
    // Content, CzyDH and updatedate change, while the title the window writes stays as it was
    // read.
    const QString replaced = "UPDATE XZ文件附件模板 SET 模板内容 = ?, CzyDH = ?, updatedate = ?";
    const QVariantList replacedBy{QByteArray("OTHER"), "E09", "2025-01-02 03:04:05"};
    QTest::newRow("kind moved to another type: save") << moved << movedTo << "kindSave" << kinds;
    QTest::newRow("kind moved to another type: delete") << moved << movedTo << "kindDelete" << kinds;
    QTest::newRow("kind renamed: public flag")
        << "UPDATE XZ文件名称 SET 文件名称 = ? WHERE 文件编号 = ?" << QVariantList{"他人", "A1"} << "public" << kinds;
    QTest::newRow("template replaced: replace") << replaced << replacedBy << "templateSave" << templates;
    QTest::newRow("template replaced: delete") << replaced << replacedBy << "templateDelete" << templates;
}

void TestDocumentTypeWindow::aColumnShownButNotWrittenIsInTheGuard()
{
    QFETCH(QString, other);
    QFETCH(QVariantList, values);
    QFETCH(QString, action);
    QFETCH(QString, everyRow);
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    // The change comes after the template row was read, so the window's record no longer matches
    // the stored row.
    OtherUser(f.env.databaseFile()).exec(other, values);
    const auto rows = [&] { return testing::storedRows(everyRow); };
    const QStringList before = rows();
    if (action == "kindSave") {
        f.w->kinds->Text4->setText("我的");
        f.w->kinds->Command5_Click();
    } else if (action == "kindDelete") {
        f.w->kinds->Command4_Click();
    } else if (action == "public") {
        f.w->kinds->Check6->click();
    } else {
        f.fillUpload("我的", "doc", f.file("a.doc", "0123456789"));
        action == "templateSave" ? f.w->templates->Command10_Click() : f.w->templates->Command9_Click();
    }
    QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
    QCOMPARE(rows(), before);
}

// The row an upload wrote carries its own stamp: the next upload over it is
// no conflict.
void TestDocumentTypeWindow::templateReplacedTwiceInARow()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.w->templates->Command11_Click(); // 新增
    // Adds 新 as a second template; Command11 then leaves add mode and row 2 is selected.
    f.fillUpload("新", "doc", f.file("a.doc", "first"));
    f.w->templates->Command10_Click();
    f.w->templates->Command11_Click(); // back from 新增
    f.clickTemplate(2);
    QCOMPARE(f.w->templates->Text6->text(), QStringLiteral("新"));
    for (const char* bytes : {"second", "third"}) {
        f.fillUpload("新", "doc", f.file("a.doc", bytes));
        f.w->templates->Command10_Click();
    }
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.value("SELECT 模板内容 FROM XZ文件附件模板 WHERE 模板标题 = '新'").toByteArray(), QByteArray("third"));
    // Two rows remain, 范本 and 新, and 新 holds the third upload's content.
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 2);
}

void TestDocumentTypeWindow::kindNotAddedUnderRemovedType()
{
    Fixture f;
    OtherUser other(f.env.databaseFile());
    f.clickType("01");
    // Type 01 is deleted after the window has shown it.
    other.exec("DELETE FROM XZ文件类型 WHERE 类型编号 = '01'");
    f.newKind("N1", "新");
    f.w->kinds->Command5_Click();
    // The new kind N1 under the removed type is refused with the stale-record message, and neither
    // a kind row nor a rule row is written.
    QCOMPARE(f.ui.texts(), QStringList({"该记录已被其他用户修改或删除，请刷新后重试。"}));
    QCOMPARE(f.count("SELECT * FROM XZ文件名称 WHERE 文件编号 = 'N1'"), 0);
    QCOMPARE(f.count("SELECT * FROM 编码规则 WHERE 编号 = 'N1'"), 0);
}

// ---------------------------------------------------------------------------
// Dialogs of the kind

void TestDocumentTypeWindow::handOvers()
{
    Fixture f;
    QList<HandOver> handed;
    // Each hand-over is recorded instead of opening its window.
    const shell::DialogOverride capture([&](const HandOver& h) { handed << h; });
    f.clickType("01");
    f.clickKind("B2");
    f.w->kinds->Text4->setText("通\r\n报 "); // a one-line box keeps the line break as a blank
    QCOMPARE(f.w->kinds->Text4->text(), QStringLiteral("通 报 "));
    f.w->kinds->Command7_Click();
    f.w->kinds->Command15_Click();
    f.w->kinds->Command13_Click();
    f.w->kinds->Command12_Click();
    QCOMPARE(handed.size(), 4);
    // Worked hand-over: Command7 passes the window name, the code B2, "1" and a caption made of
    // code, typed name and 单级流转. It uses the typed name as it stands, not the stored 通报.
    QCOMPARE(handed[0], (HandOver{"frmXZ文件默认流转路径设置", "B2", "1", "B2 通 报  单级流转"}));
    // Command15 passes the typed name with its trailing blank, Command13 passes the kind's row ID
    // as key, and Command12 passes the text 文件用印.
    QCOMPARE(handed[1], (HandOver{"frm文件类型的使用部门", "B2", {}, "通 报 "}));
    QCOMPARE(handed[2].window, QStringLiteral("frmXZ文件模板设置"));
    QCOMPARE(handed[2].key, f.value("SELECT ID FROM XZ文件名称 WHERE 文件编号 = 'B2'").toString());
    QCOMPARE(handed[3], (HandOver{"frm用印设置", "B2", "文件用印", {}}));
    // A new kind being typed has nothing to hand over.
    f.w->kinds->Command6_Click();
    // While a new kind is being typed, Command7 and Command12 hand over nothing.
    f.w->kinds->Text3->setText("N1");
    f.w->kinds->Command7_Click();
    f.w->kinds->Command12_Click();
    QCOMPARE(handed.size(), 4);
}

// ---------------------------------------------------------------------------
// Attachment templates

void TestDocumentTypeWindow::uploadAddsTemplates()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    QCOMPARE(Fixture::shown(f.w->templates->MSFlexGrid3), QStringList({"1|A1|范本|txt"}));
    // Until add mode starts or a template is selected, upload, delete and view are all off.
    QCOMPARE(f.w->templates->Command11->text(), QStringLiteral("新增"));
    QVERIFY(!f.w->templates->Command10->isEnabled() && !f.w->templates->Command9->isEnabled() && !f.w->templates->Command14->isEnabled());
    f.w->templates->Command11_Click();
    QCOMPARE(f.w->templates->Command11->text(), QStringLiteral("取消新增"));
    QVERIFY(f.w->templates->Command10->isEnabled());
    // The path comes from the file dialog.
    f.ui.files.enqueue(f.file("letter.doc", "DOC-BYTES"));
    // The queued path answers the file dialog that cmdBrowser opens.
    f.w->templates->cmdBrowser_Click();
    // Title and type are stored trimmed, as 函件 and doc.
    f.w->templates->Text6->setText("  函件 ");
    f.w->templates->Combo1->setEditText(" doc ");
    // One second earlier, in the text form used to compare updatedate as a string.
    const QString before = QDateTime::currentDateTime().addSecs(-1).toString("yyyy-MM-dd HH:mm:ss");
    f.w->templates->Command10_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    const qint64 kindId = f.value("SELECT ID FROM XZ文件名称 WHERE 文件编号 = 'A1'").toLongLong();
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE 行政文件ID = ? AND 文件编号 = 'A1' AND 模板标题 = '函件' "
                     "AND 模板文件类型 = 'doc' AND 模板内容 = ? AND CzyDH = 'E01'",
                     {kindId, QByteArray("DOC-BYTES")}),
             1);
    QVERIFY(f.value("SELECT updatedate FROM XZ文件附件模板 WHERE 模板标题 = '函件'").toString() >= before);
    QCOMPARE(Fixture::shown(f.w->templates->MSFlexGrid3), QStringList({"1|A1|范本|txt", "2|A1|函件|doc"}));
    QCOMPARE(f.w->templates->MSFlexGrid3->row(), 2);
    // The busy cursor is turned on and off once for the upload.
    QVERIFY(f.ui.busyOn == 1 && f.ui.busyOff == 1);
    // Add mode stays: a second upload adds another template.
    QCOMPARE(f.w->templates->attachMode(), Templates::AttachMode::Adding);
    // The same inputs again add a second 函件, giving four grid rows with the header.
    f.w->templates->Command10_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE 模板标题 = '函件'"), 2);
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 4);
}

void TestDocumentTypeWindow::uploadRefusals_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("file"); // "" = no path, "empty" = a 0-byte file, "missing"
    QTest::addColumn<QString>("message");
    // Each row leaves one field wrong; every refusal shows one message with the Information icon
    // and writes nothing.
    QTest::newRow("blank title") << "  " << "doc" << "a" << "请输入模板文件名称！";
    QTest::newRow("no type") << "题" << "" << "a" << "请输入模板文件类型！";
    QTest::newRow("no path") << "题" << "doc" << "" << "请选择需要添加的文件附件！";
    QTest::newRow("empty file") << "题" << "doc" << "empty" << "所选附件文件为空，请重新选择！";
    // A path to no file gets a message titled 写图像数据出错!, and its text is not checked.
    QTest::newRow("missing file") << "题" << "doc" << "missing" << "";
}

void TestDocumentTypeWindow::uploadRefusals()
{
    QFETCH(QString, title);
    QFETCH(QString, type);
    QFETCH(QString, file);
    QFETCH(QString, message);
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.w->templates->Command11_Click();
    QString path;
    if (file == "a")
        path = f.file("a.doc", "abc");
    else if (file == "empty")
        path = f.file("e.doc", {});
    else if (file == "missing")
        path = f.env.path("nowhere.doc");
    f.fillUpload(title, type, path);
    f.w->templates->Command10_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    if (!message.isEmpty())
        QCOMPARE(f.ui.lastText(), message);
    else
        QCOMPARE(f.ui.messages[0].title, QStringLiteral("写图像数据出错!"));
    QCOMPARE(f.ui.messages[0].icon, platform::Icon::Information);
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 1);
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 2);
}

// A FIFO or a device chosen as the file is refused at once: opening a FIFO
// would wait for a writer, and a device may never end.
void TestDocumentTypeWindow::uploadOfAFileThatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("FIFO") << "fifo" << "不是普通文件";
    QTest::newRow("device") << "/dev/zero" << "不是普通文件";
    QTest::newRow("folder") << "folder" << "是文件夹";
}

void TestDocumentTypeWindow::uploadOfAFileThatIsNoRegularFile()
{
    QFETCH(QString, file);
    QFETCH(QString, says);
    Fixture f;
    // The FIFO exists in every row, and for each the test expects it left unreleased after the
    // upload.
    TrappedFifo fifo(f.env.path("pipe.doc"));
    QVERIFY(fifo.created());
    f.clickType("01");
    f.clickKind("A1");
    f.w->templates->Command11_Click();
    // The folder case uses the environment folder itself, and the device case uses the path as
    // given.
    const QString path = file == "fifo" ? fifo.path() : file == "folder" ? f.env.path("") : file;
    f.fillUpload("题", "doc", path);
    f.w->templates->Command10_Click();
    QVERIFY(!fifo.released());
    QCOMPARE(f.ui.messages.size(), 1);
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("写图像数据出错!"));
    QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 1);
    // The window goes on: a regular file is uploaded next.
    f.fillUpload("题", "doc", f.file("a.doc", "abc"));
    f.w->templates->Command10_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 2);
}

void TestDocumentTypeWindow::replaceTemplate_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("same type") << "txt" << QByteArray("NEW-CONTENT") << QByteArray("NEW-CONTENT");
    QTest::newRow("another type") << "pdf" << QByteArray("%PDF-1.4") << QByteArray("%PDF-1.4");
    // An empty file replaces title and type but keeps the old content, the seeded bytes.
    QTest::newRow("empty file keeps the content") << "doc" << QByteArray() << QByteArray("01234567");
}

void TestDocumentTypeWindow::replaceTemplate()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, content);
    Fixture f;
    // The operator becomes E02 so that CzyDH shows the replace writes the current user.
    shell::currentUser().UserCode = "E02";
    f.clickType("01");
    f.clickKind("A1");
    const qint64 id = f.value("SELECT ID FROM XZ文件附件模板").toLongLong();
    f.clickTemplate(1);
    QCOMPARE(f.w->templates->Text6->text(), QStringLiteral("范本"));
    QCOMPARE(f.w->templates->Combo1->currentText(), QStringLiteral("txt"));
    QVERIFY(f.w->templates->Command9->isEnabled() && f.w->templates->Command10->isEnabled() && f.w->templates->Command14->isEnabled());
    f.fillUpload("新范本", type, f.file("x." + type, bytes));
    f.w->templates->Command10_Click();
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 1);
    // The same ID and a single row show the replace updates the row in place.
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE ID = ? AND 行政文件ID = 2 AND 文件编号 = 'A1' AND 模板标题 = '新范本' "
                     "AND 模板文件类型 = ? AND 模板内容 = ? AND CzyDH = 'E02' AND updatedate IS NOT NULL",
                     {id, type, content}),
             1);
    QCOMPARE(Fixture::shown(f.w->templates->MSFlexGrid3), QStringList({"1|A1|新范本|" + type}));
    // After a replace the panel stays in the Selected state rather than add mode.
    QCOMPARE(f.w->templates->attachMode(), Templates::AttachMode::Selected);
}

void TestDocumentTypeWindow::noUploadWhileNewKindIsTyped()
{
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    f.w->templates->Command11_Click();
    // 新增 on the kinds disables Frame4 and empties the templates grid, even while templates were in
    // add mode.
    f.w->kinds->Command6_Click();
    QVERIFY(!f.w->Frame4->isEnabled());
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 1);
    f.w->kinds->Text3->setText("N1");
    f.fillUpload("题", "doc", f.file("a.doc", "abc"));
    // A direct click on upload then writes nothing and shows nothing.
    f.w->templates->Command10_Click();
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 1);
    QCOMPARE(f.w->templates->MSFlexGrid3->rows(), 1);
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::deleteTemplate()
{
    Fixture f([](TestEnv& env) {
        register_(env);
        env.exec("INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型, 模板内容) "
                 "VALUES (2, 'A1', '第二', 'doc', X'41424344454647484950')");
    });
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    // The delete asks nothing; the remaining template 第二 is listed and the boxes are cleared.
    f.w->templates->Command9_Click(); // asks nothing
    QVERIFY(f.ui.messages.isEmpty());
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板"), 1);
    QCOMPARE(Fixture::shown(f.w->templates->MSFlexGrid3), QStringList({"1|A1|第二|doc"}));
    QVERIFY(f.w->templates->Text6->text().isEmpty());
    QVERIFY(!f.w->templates->Command9->isEnabled() && !f.w->templates->Command10->isEnabled());
    // 查看 stays offered and opens the row now current.
    QVERIFY(f.w->templates->Command14->isEnabled());
    f.w->templates->Command14_Click();
    QCOMPARE(f.ui.opened.size(), 1);
    // The copy is named from the kind code and the template type, inside a Temp folder.
    QVERIFY(f.ui.opened[0].endsWith("/Temp/A1.doc"));
}

// The stamp of a template another program uploaded, in its own form of
// date text: the user who sees the template deletes or replaces it.
void TestDocumentTypeWindow::templateDatedByAnotherProgram_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("replace");
    // Each date form is tried with a delete and with a replace, and neither may report a conflict.
    for (const char* form : {"2020/01/01 00:00:00", "2020-01-01 00:00:00.000", "2020-01-01T00:00:00", "2020-01-01"}) {
        QTest::addRow("delete, %s", form) << QString::fromLatin1(form) << false;
        QTest::addRow("replace, %s", form) << QString::fromLatin1(form) << true;
    }
}

void TestDocumentTypeWindow::templateDatedByAnotherProgram()
{
    QFETCH(QString, stored);
    QFETCH(bool, replace);
    Fixture f;
    f.env.exec("UPDATE XZ文件附件模板 SET CzyDH = 'E09', updatedate = ?", {stored});
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    if (replace) {
        f.fillUpload("新范本", "txt", f.file("x.txt", "NEW"));
        f.w->templates->Command10_Click();
    } else {
        f.w->templates->Command9_Click();
    }
    // With no message, the delete leaves no 范本, and the replace leaves exactly one 新范本.
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE 模板标题 = '范本'"), 0);
    QCOMPARE(f.count("SELECT * FROM XZ文件附件模板 WHERE 模板标题 = '新范本'"), replace ? 1 : 0);
}

void TestDocumentTypeWindow::viewWritesCopyAndOpensIt_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fileName"); // "" = not opened
    // The file name comes from the kind code and the template type, with '/' turned into '_':
    // "../../x" gives ".._.._x.doc".
    QTest::newRow("plain") << "A1" << "txt" << "A1.txt";
    QTest::newRow("parent folder in the number") << "../../x" << "doc" << ".._.._x.doc";
    QTest::newRow("absolute number") << "/etc/passwd" << "txt" << "_etc_passwd.txt";
    // A code of ".." alone becomes "_", giving "_.txt".
    QTest::newRow("dot dot") << ".." << "txt" << "_.txt";
    QTest::newRow("upper case type") << "A1" << "PDF" << "A1.PDF";
    // The types sh and desktop, and an empty type, are refused with 该类型的附件不能直接打开.
    QTest::newRow("shell script") << "A1" << "sh" << "";
    QTest::newRow("desktop entry") << "A1" << "desktop" << "";
    QTest::newRow("no type") << "A1" << "" << "";
}

void TestDocumentTypeWindow::viewWritesCopyAndOpensIt()
{
    QFETCH(QString, number);
    QFETCH(QString, type);
    QFETCH(QString, fileName);
    Fixture f([&](TestEnv& env) {
        register_(env);
        env.exec("UPDATE XZ文件名称 SET 文件编号 = ? WHERE 文件编号 = 'A1'", {number});
        env.exec("UPDATE XZ文件附件模板 SET 文件编号 = ?, 模板文件类型 = ?", {number, type});
    });
    f.clickType("01");
    f.clickKind(number);
    f.clickTemplate(1);
    f.w->templates->Command14_Click();
    // The copy goes to Temp under the program folder.
    const QDir temp(QDir(platform::programFolder()).filePath("Temp"));
    if (fileName.isEmpty()) {
        QCOMPARE(f.ui.texts(), QStringList({"该类型的附件不能直接打开"}));
        QVERIFY(f.ui.opened.isEmpty());
        // A refused type writes no copy, so Temp is either absent or empty.
        QVERIFY(!temp.exists() || temp.isEmpty());
        return;
    }
    QVERIFY2(f.ui.messages.isEmpty(), qPrintable(f.ui.texts().join('|')));
    const QString path = temp.filePath(fileName);
    QCOMPARE(f.ui.opened, QStringList({path}));
    QFile copy(path);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), QByteArray("01234567"));
    // The copy carries no execute permission for owner, group or others.
    QVERIFY(!(copy.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther)));
    // Temp holds exactly one file, hidden files included.
    QCOMPARE(temp.entryList(QDir::Files | QDir::Hidden).size(), 1);
}

void TestDocumentTypeWindow::viewWithoutContentDoesNothing()
{
    Fixture f([](TestEnv& env) {
        register_(env);
        // With Null content, 查看 opens nothing and shows no message.
        env.exec("UPDATE XZ文件附件模板 SET 模板内容 = NULL");
    });
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    f.w->templates->Command14_Click();
    QVERIFY(f.ui.opened.isEmpty());
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::viewFailureShowsError()
{
    Fixture f;
    // The opener reports failure, so one message naming A1.txt appears under 系统设置.
    f.ui.openResult = false;
    f.clickType("01");
    f.clickKind("A1");
    f.clickTemplate(1);
    f.w->templates->Command14_Click();
    QCOMPARE(f.ui.messages.size(), 1);
    QVERIFY(f.ui.lastText().contains("A1.txt"));
    QCOMPARE(f.ui.messages[0].title, QStringLiteral("系统设置"));
}

void TestDocumentTypeWindow::mouseClicksShowTypeAndKind()
{
    Fixture f;
    // Mouse events need the window shown and exposed.
    f.w->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
    const auto click = [](platform::FlexGrid* grid, int row) {
        // Clicks land in the centre of the cell in column 2 of the given row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(row, 2).center());
    };
    click(f.w->types->MSFlexGrid1, 1);
    QCOMPARE(f.w->types->Text1->text(), QStringLiteral("01"));
    click(f.w->kinds->MSFlexGrid2, 2);
    QCOMPARE(f.w->kinds->Text3->text(), QStringLiteral("B2"));
    // A1 is clicked so that its template is listed before the template click.
    click(f.w->kinds->MSFlexGrid2, 1);
    click(f.w->templates->MSFlexGrid3, 1);
    QCOMPARE(f.w->templates->Text6->text(), QStringLiteral("范本"));
    // A click on a header row shows nothing else.
    click(f.w->types->MSFlexGrid1, 0);
    // After the header click, the kind shown is still A1.
    QCOMPARE(f.w->kinds->Text3->text(), QStringLiteral("A1"));
}

// ---------------------------------------------------------------------------
// The host and its panels

void TestDocumentTypeWindow::panelsFollowTheRecordShown()
{
    Fixture f;
    // The first cell of each row from a column on: the kinds' codes, the templates' titles.
    const auto listed = [](const platform::FlexGrid* grid, int col) {
        QStringList out;
        for (const QString& row : gridRows(grid, col))
            out << row.section('|', 0, 0);
        return out.join(',');
    };
    const auto kindsListed = [&] { return listed(f.w->kinds->MSFlexGrid2, Kinds::KindCode); };
    const auto templatesListed = [&] { return listed(f.w->templates->MSFlexGrid3, Templates::TplTitle); };
    f.clickType("01");
    // typeShown and kindShown give the records the panels follow; clicking a type shows it but no
    // kind.
    QCOMPARE(f.w->typeShown().shown()->code, QStringLiteral("01"));
    QVERIFY(!f.w->kindShown().shown());
    QCOMPARE(kindsListed(), QStringLiteral("A1,B2"));
    QCOMPARE(templatesListed(), QString());

    f.clickKind("A1");
    QCOMPARE(f.w->kindShown().shown()->code, QStringLiteral("A1"));
    QCOMPARE(templatesListed(), QStringLiteral("范本"));
    // The kind's own writes keep it shown, as it now stands.
    f.w->kinds->Check6->click();
    // After its own public-flag write, the shown kind is A1 as now stored, with isPublic false.
    QCOMPARE(f.w->kindShown().shown()->isPublic, false);
    QCOMPARE(templatesListed(), QStringLiteral("范本"));

    // Another type: no kind shown, the templates emptied, its kinds listed.
    f.clickType("02");
    QCOMPARE(f.w->typeShown().shown()->code, QStringLiteral("02"));
    QVERIFY(!f.w->kindShown().shown());
    QCOMPARE(kindsListed(), QString());
    QCOMPARE(templatesListed(), QString());
    QVERIFY(!f.w->Frame4->isEnabled()); // its first kind is being typed
}

void TestDocumentTypeWindow::panelReloadReadsItsListAgain_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("otherUser");
    QTest::addColumn<QString>("listed");
    // The other user adds a row the panel did not list, so readAgain must read the whole list
    // again.
    QTest::newRow("kinds") << "kinds"
                           << "INSERT INTO XZ文件名称 (文件编号, 文件名称, 文件类型, 流程类型) VALUES ('D4', '新的', '01', '多级')"
                           << "A1,B2,D4";
    QTest::newRow("templates")
        << "templates"
        << "INSERT INTO XZ文件附件模板 (行政文件ID, 文件编号, 模板标题, 模板文件类型) VALUES (2, 'A1', '又一个', 'doc')"
        << "A1,A1";
}

void TestDocumentTypeWindow::panelReloadReadsItsListAgain()
{
    QFETCH(QString, panel);
    QFETCH(QString, otherUser);
    QFETCH(QString, listed);
    Fixture f;
    f.clickType("01");
    f.clickKind("A1");
    OtherUser(f.env.databaseFile()).exec(otherUser);
    platform::FlexGrid* grid = panel == "kinds" ? f.w->kinds->MSFlexGrid2 : f.w->templates->MSFlexGrid3;
    const QStringList before = gridRows(grid, 1);
    (panel == "kinds" ? static_cast<shell::Panel*>(f.w->kinds) : f.w->templates)->readAgain();
    // readAgain adds the one new row and keeps the rows listed before.
    QCOMPARE(gridRows(grid, 1).size(), before.size() + 1);
    QStringList codes;
    for (const QString& row : gridRows(grid, 1))
        codes << row.section('|', 0, 0);
    QCOMPARE(codes.join(','), listed);
    // The panel beside it is left as it was.
    QCOMPARE(f.w->typeShown().shown()->code, QStringLiteral("01"));
    QVERIFY(f.ui.messages.isEmpty());
}

void TestDocumentTypeWindow::demoRegister()
{
    // demoData seeds the demo register, and the screenshot is taken once type 01 and GW01 are
    // shown.
    Fixture f(demoData);
    QCOMPARE(Fixture::shown(f.w->types->MSFlexGrid1), QStringList({"1|01|公文", "2|02|行政事务"}));
    f.clickType("01");
    f.clickKind("GW01");
    QCOMPARE(f.w->kinds->Text7->text(), QStringLiteral("会通"));
    QCOMPARE(f.w->kinds->Text8->text(), QStringLiteral("0000"));
    QCOMPARE(Fixture::shown(f.w->templates->MSFlexGrid3), QStringList({"1|GW01|会议通知范本|txt"}));
    screenshot(f.w.get(), QStringLiteral("document_type_window"));
    QVERIFY(f.ui.messages.isEmpty());
}

QTEST_MAIN(TestDocumentTypeWindow)
#include "tst_document_type_window.moc"
