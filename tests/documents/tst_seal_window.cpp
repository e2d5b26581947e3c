/*
 * Tests the seal register window, where a grid lists the seals and clicking a row shows that seal
 * in the fields and in the picture viewer. Command5 toggles adding and Command6 saves either a new
 * seal or the one shown. Command7 asks whether to retire a seal and then opens a reason panel,
 * which Command13 confirms and Command14 cancels. Command12 applies the department, holder and
 * retired filters. The Fixture helpers call the same handlers a user's clicks would, in the order
 * the window needs, while f.ui records every message and supplies queued file names and answers.
 */
#include "documents/seal_records.h"
#include "documents/seal_window.h"
#include "platform/flex_grid.h"
#include "platform/keyed_tree.h"
#include "support/organisation_data.h"
#include "support/trapped_fifo.h"
#include "support/screenshot.h"
#include "support/other_user.h"
#include "support/seal_data.h"
#include "support/window_fixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

using namespace testing;
using documents::frm印章设置;
using Mode = frm印章设置::Mode;
using platform::Answer;

namespace {

// 财务部 (11) keeps 财务章 (G002, 李娜), its sub-department 1101 keeps 会计章
// (G003, whose holder is named with a quote), 行政人事部 (12) a retired
// 人事章 (G004, 李娜); 孤章 (11) has a post whose row is gone.
void seals(TestEnv& env)
{
    demoWithoutSeals(env);
    // A holder name with a quote checks that the holder filter and the grid handle quotes in the
    // text.
    env.exec("UPDATE 员工档案 SET 姓名 = ? WHERE 工号 = '1005'", {"陈'静"});
    addSeal(env, {"aaaaaaaaaaaaaaa", "会计章", sealPicture(10, 10), 3, 3, "1101", "G003"});
    addSeal(env, {"bbbbbbbbbbbbbbb", "财务章", sealPicture(20, 20), 4, 3.5, "11", "G002"});
    // The picture bytes here are no image, and the trailing arguments give a retirement date and
    // reason, which makes this the retired seal listed in red.
    addSeal(env, {"ccccccccccccccc", "人事章", QByteArray("xy"), 2, 2, "12", "G004", "2023-01-02", "换章"});
    // Post G999 has no row, so this seal's post and holder columns come out empty.
    addSeal(env, {"ddddddddddddddd", "孤章", sealPicture(5, 5), 2, 2, "11", "G999"});
}

// No seals at all, which makes the window open in the Add mode.
void empty(TestEnv& env)
{
    demoWithoutSeals(env);
}

struct Fixture : WindowFixture<frm印章设置> {
    explicit Fixture(const Seed& seed = seals) : WindowFixture(seed) {}

    // Row 0 is the grid's header, so names start at row 1; a red foreground, which retired seals
    // get, is appended as "(red)" so that a list comparison also checks the colour.
    QStringList names() const
    {
        QStringList out;
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r) {
            const bool red = w->MSFlexGrid1->cellForeground(r, 1) == QColor(255, 0, 0);
            out << w->MSFlexGrid1->textMatrix(r, 1) + (red ? "(red)" : "");
        }
        return out;
    }
    // Returns -1 when no row has the name, and callers that must find a row check for that.
    int rowOf(const QString& name) const
    {
        for (int r = 1; r < w->MSFlexGrid1->rows(); ++r)
            if (w->MSFlexGrid1->textMatrix(r, 1) == name)
                return r;
        return -1;
    }
    void click(const QString& name)
    {
        // Setting the current cell and then calling the click handler reproduces a user click on
        // the name column.
        w->MSFlexGrid1->setCurrent(rowOf(name), 1);
        w->MSFlexGrid1_Click();
    }
    // Opens the department tree with Command1, selects the node whose key is "$" plus the code,
    // and confirms with Command10; a postIndex of -1 stops before the post list so that a test can
    // leave the post unchosen.
    void chooseKeeper(const QString& department, int postIndex)
    {
        w->Command1_Click();
        w->TreeView1->selectNode(w->TreeView1->node("$" + department));
        w->Command10_Click();
        if (postIndex >= 0) {
            w->Command2_Click();
            w->List1->setCurrentRow(postIndex);
            w->List1_Click();
        }
    }
    QString pictureFile(int width, int height)
    {
        // Writes a solid blue BMP of exactly width by height pixels into the test folder, so the
        // viewer's size can be compared with known numbers.
        const QString path = env.path(QString("seal%1x%2.bmp").arg(width).arg(height));
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path, "BMP");
        return path;
    }
    void choosePicture(const QString& path)
    {
        // The file dialog that Label2_Click opens takes the next queued path, so the path must be
        // queued before the click.
        ui.files.enqueue(path);
        w->Label2_Click();
    }
    void fillNew(const QString& name, const QString& height, const QString& width)
    {
        // Command5 must come first so the window is in the Add mode before the name, height
        // (Text3) and width (Text4) are typed.
        w->Command5_Click();
        w->Text2->setText(name);
        w->Text3->setText(height);
        w->Text4->setText(width);
    }
};

} // namespace

class TestSealWindow : public QObject {
    Q_OBJECT
private slots:
    void listsWithFilters_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<bool>("retired");
        QTest::addColumn<QStringList>("expected");
        // Seeded holders: 李娜 holds G002 (财务章) and G004 (retired 人事章), and 陈'静 holds G003 (会计章).
        QTest::newRow("live") << "" << "" << false << QStringList{"财务章", "孤章", "会计章"};
        QTest::newRow("with retired") << "" << "" << true << QStringList{"财务章", "孤章", "会计章", "人事章(red)"};
        // Filtering on 11 lists 财务章 and 孤章 but not 会计章, whose department is the sub-department
        // 1101.
        QTest::newRow("department, not its sub-department")
            << "11 财务部" << "" << false << QStringList{"财务章", "孤章"};
        QTest::newRow("sub-department") << "1101" << "" << false << QStringList{"会计章"};
        QTest::newRow("keeper with a quote") << "" << "陈'静" << false << QStringList{"会计章"};
        QTest::newRow("keeper with retired") << "" << "李娜" << true << QStringList{"财务章", "人事章(red)"};
        QTest::newRow("keeper, live only") << "" << "李娜" << false << QStringList{"财务章"};
        QTest::newRow("both") << "12 行政人事部" << "李娜" << true << QStringList{"人事章(red)"};
        QTest::newRow("both, none live") << "12 行政人事部" << "李娜" << false << QStringList{};
    }
    void listsWithFilters()
    {
        QFETCH(QString, department);
        QFETCH(QString, holder);
        QFETCH(bool, retired);
        QFETCH(QStringList, expected);
        Fixture f;
        // Each filter box is ticked only when the row gives it a value, so an empty value means
        // that filter is off.
        f.w->Check1->setChecked(!department.isEmpty());
        f.w->Text10->setText(department);
        f.w->Check2->setChecked(!holder.isEmpty());
        f.w->Text1->setText(holder);
        f.w->Check3->setChecked(retired);
        f.w->Command12_Click();
        QCOMPARE(f.names(), expected);
        QVERIFY(f.ui.texts().isEmpty());
        // An empty result puts the window into the Add mode; otherwise it returns to the Initial
        // mode.
        QCOMPARE(f.w->mode(), expected.isEmpty() ? Mode::Add : Mode::Initial);
    }

    void opensWithTheListAndNoSealShown()
    {
        Fixture f;
        QCOMPARE(f.w->windowTitle(), QStringLiteral("印章设置"));
        // The first six columns read name, height, width, department, post and holder, and
        // departments and posts show their code followed by their name.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1).value(0).section(QLatin1Char('|'), 0, 5),
                 QStringLiteral("财务章|4|3.5|11 财务部|G002 财务经理|李娜"));
        QCOMPARE(f.w->mode(), Mode::Initial);
        // With no seal shown there is nothing to save or retire.
        QVERIFY(!f.w->Command6->isEnabled() && !f.w->Command7->isEnabled());
        QCOMPARE(f.w->Command5->text(), QStringLiteral("新增"));
    }

    void emptyRegisterOpensInTheAddState()
    {
        Fixture f(empty);
        QCOMPARE(f.w->mode(), Mode::Add);
        QCOMPARE(f.w->Command5->text(), QStringLiteral("取消新增"));
        QVERIFY(f.w->Label2->isVisibleTo(f.w.get()));
        // With an empty register a second click on the toggle still leaves the window in the Add
        // mode.
        f.w->Command5_Click();
        QCOMPARE(f.w->mode(), Mode::Add);
    }

    // The filter asks for its department before it changes anything: the
    // list, the seal shown, a new seal's picture and the label to choose it.
    void emptyDepartmentFilterAsksForADepartment_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::newRow("nothing shown") << Mode::Initial;
        QTest::newRow("a seal shown") << Mode::Showing;
        QTest::newRow("a new seal") << Mode::Add;
    }
    void emptyDepartmentFilterAsksForADepartment()
    {
        QFETCH(Mode, mode);
        Fixture f;
        // In the Initial mode the picture box stays at 2 by 2, and each other mode sets the size
        // its picture should keep.
        QSize picture(2, 2);
        if (mode == Mode::Showing) {
            f.click("财务章");
            picture = QSize(20, 20);
        } else if (mode == Mode::Add) {
            f.w->Command5_Click();
            f.choosePicture(f.pictureFile(30, 20));
            picture = QSize(30, 20);
        }
        f.w->Check1->setChecked(true);
        f.w->Command12_Click();
        QCOMPARE(f.ui.texts(), QStringList{"请选择部门"});
        QCOMPARE(f.names(), (QStringList{"财务章", "孤章", "会计章"}));
        QCOMPARE(f.w->mode(), mode);
        QCOMPARE(f.w->Picture3->size(), picture);
        QCOMPARE(f.w->Label2->isVisibleTo(f.w.get()), mode == Mode::Add);
        if (mode == Mode::Add) {
            // The new seal is still stored with the picture chosen.
            f.w->Text2->setText("新章");
            f.w->Text3->setText("3");
            f.w->Text4->setText("3");
            // After the refused filter the Add mode must still be able to complete a save.
            f.chooseKeeper("11", 0);
            f.w->Command6_Click();
            // Still only the filter's message, so the save itself reported nothing.
            QCOMPARE(f.ui.texts(), QStringList{"请选择部门"});
            QCOMPARE(f.count("SELECT * FROM XZ印章设置 WHERE 名称 = '新章'"), 1);
        }
    }

    // A department picked from the tree filters by its code, blanks and
    // all; a department typed over it is the text's first word.
    void departmentFilterKeepsThePickedCode()
    {
        Fixture f([](TestEnv& env) {
            seals(env);
            // A department code containing a blank, so that taking the first word of Text10 would
            // give "7" instead of "7 1".
            addDepartment(env, {"7 1", "七一部", "01", 9});
            addSeal(env, {"eeeeeeeeeeeeeee", "七一章", sealPicture(5, 5), 2, 2, "7 1", "G002"});
        });
        // Command9 opens the tree for the filter, where Command1 opens it for the keeper; both are
        // confirmed with Command10.
        f.w->Command9_Click();
        f.w->TreeView1->selectNode(f.w->TreeView1->node("$7 1"));
        f.w->Command10_Click();
        QCOMPARE(f.w->Text10->text(), QStringLiteral("7 1 七一部"));
        f.w->Check1->setChecked(true);
        f.w->Command12_Click();
        QCOMPARE(f.names(), QStringList{"七一章"});
        f.w->Text10->clear();
        // Typed text replaces the picked code, and the first word of "11" is 11.
        QTest::keyClicks(f.w->Text10, "11");
        f.w->Command12_Click();
        QCOMPARE(f.names(), (QStringList{"财务章", "孤章"}));
        QVERIFY(f.ui.texts().isEmpty());
    }

    // A seal whose department or post row is gone is listed with that box
    // empty; shown, it asks for a new keeper, which 确定 then stores.
    void aSealWhoseKeeperIsGoneCanBeCorrected_data()
    {
        QTest::addColumn<QString>("seal");
        // A department whose row is gone shows nothing in its box; a post whose row is gone leaves
        // both the post box and the holder box empty.
        QTest::addColumn<QString>("listed"); // department|post|holder
        QTest::addColumn<QString>("asked");
        QTest::newRow("post gone") << "孤章" << "11 财务部||" << "请选择印章管理人";
        QTest::newRow("department gone") << "散章" << "|G002 财务经理|李娜" << "请选择印章的管理部门";
    }
    void aSealWhoseKeeperIsGoneCanBeCorrected()
    {
        QFETCH(QString, seal);
        QFETCH(QString, listed);
        QFETCH(QString, asked);
        Fixture f([](TestEnv& env) {
            seals(env);
            // Department 98 has no row, which gives the 'department gone' case.
            addSeal(env, {"fffffffffffffff", "散章", sealPicture(5, 5), 2, 2, "98", "G002"});
        });
        const int row = f.rowOf(seal);
        QVERIFY(row > 0);
        QCOMPARE(QStringList({f.w->MSFlexGrid1->textMatrix(row, frm印章设置::ColDepartment),
                              f.w->MSFlexGrid1->textMatrix(row, frm印章设置::ColPost),
                              f.w->MSFlexGrid1->textMatrix(row, frm印章设置::ColHolder)})
                     .join('|'),
                 listed);
        f.click(seal);
        QCOMPARE(f.w->mode(), Mode::Showing);
        QCOMPARE(f.w->Text5->text(), listed.section('|', 0, 0));
        QCOMPARE(f.w->Text6->text(), listed.section('|', 1, 1));
        // In the Showing mode the keeper buttons are normally disabled (see updateChecksNumbers),
        // but a missing keeper opens them.
        QVERIFY(f.w->Command1->isEnabled() && f.w->Command2->isEnabled());
        // The first save is refused with the question for the missing part, before any keeper is
        // chosen.
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{asked});
        f.chooseKeeper("12", 0);
        f.w->Command6_Click();
        // The message list has not grown, so the second save went through and stored the new
        // department and post.
        QCOMPARE(f.ui.texts(), QStringList{asked});
        QCOMPARE(f.value("SELECT 部门 || '|' || 岗位 FROM XZ印章设置 WHERE 名称 = ?", {seal}).toString(),
                 QStringLiteral("12|G004"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.rowOf(seal), frm印章设置::ColPost), QStringLiteral("G004 人事专员"));
        // Corrected, the seal's keeper is changed only as any other seal's.
        QVERIFY(!f.w->Command1->isEnabled() && !f.w->Command2->isEnabled());
    }

    void showsTheSealClicked()
    {
        Fixture f;
        f.click("财务章");
        QCOMPARE(f.w->mode(), Mode::Showing);
        QCOMPARE(f.w->Text2->text(), QStringLiteral("财务章"));
        // The name of a seal that is already stored cannot be edited.
        QVERIFY(f.w->Text2->isReadOnly());
        QCOMPARE(f.w->Text5->text(), QStringLiteral("11 财务部"));
        QCOMPARE(f.w->Text6->text(), QStringLiteral("G002 财务经理"));
        QCOMPARE(f.w->Text7->text(), QStringLiteral("李娜"));
        QCOMPARE(f.w->Picture3->size(), QSize(20, 20));
        QVERIFY(f.w->Command7->isEnabled());
        // Showing a seal writes its picture to the picture folder under its code plus ".HRE".
        QVERIFY(QFile::exists(QDir(frm印章设置::pictureFolder()).filePath("bbbbbbbbbbbbbbb.HRE")));
    }

    void aRetiredSealWithoutAPictureIsShownWithoutOne()
    {
        Fixture f;
        f.w->Check3->setChecked(true);
        f.w->Command12_Click();
        f.click("人事章");
        QCOMPARE(f.w->Text2->text(), QStringLiteral("人事章"));
        // 人事章's bytes are no image, so the viewer stays empty and no message is raised.
        QVERIFY(f.w->Picture3->pixmap().isNull());
        // A retired seal cannot be retired again, yet Frame3 stays enabled so the seal can still
        // be saved.
        QVERIFY(!f.w->Command7->isEnabled());
        QVERIFY(f.w->Frame3->isEnabled());
        QVERIFY(f.ui.texts().isEmpty());
    }

    void addChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("department");
        QTest::addColumn<bool>("post");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("message");
        // The name is checked first: a name of blanks counts as missing even though every other
        // field is wrong too.
        QTest::newRow("name") << "  " << "x" << "x" << false << false << false << "请输入印章名称";
        QTest::newRow("height") << "新章" << "高" << "3" << true << true << true << "请输入印章高度，单位厘米";
        QTest::newRow("width") << "新章" << "3" << "" << true << true << true << "请输入印章宽度，单位厘米";
        QTest::newRow("department") << "新章" << "3" << "3" << false << false << true << "请选择印章的管理部门";
        QTest::newRow("post") << "新章" << "3" << "3" << true << false << true << "请选择印章管理人";
        QTest::newRow("picture") << "新章" << "3" << "3" << true << true << false << "请导入印章图片文件";
        // A new name must differ from every stored name, including the names of retired seals.
        QTest::newRow("retired seal's name") << "人事章" << "3" << "3" << true << true << true
                                            << "人事章已经被使用，请输入不同的印章名称";
    }
    void addChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(bool, department);
        QFETCH(bool, post);
        QFETCH(bool, picture);
        QFETCH(QString, message);
        Fixture f;
        f.fillNew(name, height, width);
        if (department)
            f.chooseKeeper("11", post ? 0 : -1);
        if (picture)
            f.choosePicture(f.pictureFile(30, 20));
        const int before = f.value("SELECT COUNT(*) FROM XZ印章设置").toInt();
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // A refused save writes no row and leaves the window in the Add mode.
        QCOMPARE(f.value("SELECT COUNT(*) FROM XZ印章设置").toInt(), before);
        QCOMPARE(f.w->mode(), Mode::Add);
    }

    void aPictureFileGoneBeforeTheSaveStoresNothing()
    {
        Fixture f;
        f.fillNew("新章", "3", "3");
        f.chooseKeeper("11", 0);
        const QString path = f.pictureFile(30, 20);
        f.choosePicture(path);
        // The file is removed after it was chosen; the save still asks for a picture and stores no
        // row.
        QFile::remove(path);
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{"请导入印章图片文件"});
        QCOMPARE(f.value("SELECT COUNT(*) FROM XZ印章设置 WHERE 名称 = '新章'").toInt(), 0);
    }

    // A file that gives no picture is refused when it is chosen, with the
    // reason; the picture chosen before stays. A FIFO or device is not
    // waited on.
    void aFileThatIsNoPictureIsRefusedWhenChosen_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        QTest::newRow("no picture") << "no.jpg" << "所选文件不是图片文件，请重新选择！";
        QTest::newRow("too short") << "short.bmp" << "所选文件不是图片文件，请重新选择！";
        QTest::newRow("empty") << "empty.jpg" << "所选印章图片文件为空，请重新选择！";
        QTest::newRow("FIFO") << "fifo" << "不是普通文件";
        QTest::newRow("device") << "/dev/zero" << "不是普通文件";
        QTest::newRow("folder") << "folder" << "是文件夹";
    }
    void aFileThatIsNoPictureIsRefusedWhenChosen()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        Fixture f;
        // The FIFO exists for every row, so released() can check in each case that choosing a file
        // did not block on the FIFO.
        TrappedFifo fifo(f.env.path("pipe.jpg"));
        QVERIFY(fifo.created());
        f.fillNew("新章", "3", "3");
        f.chooseKeeper("11", 0);
        QString path = file;
        if (file == "fifo") {
            path = fifo.path();
        } else if (file == "folder") {
            // An empty name gives the test folder itself, which is the 'folder' case.
            path = f.env.path("");
        } else if (!file.startsWith('/')) {
            path = f.env.path(file);
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // no.jpg gets text bytes, short.bmp gets the first 7 bytes of a real BMP, and
            // empty.jpg gets zero bytes.
            out.write(file == "no.jpg" ? QByteArray("not a picture at all")
                      : file == "short.bmp" ? sealPicture(4, 4).left(7) : QByteArray());
        }

        // Nothing chosen before: the save still asks for a picture.
        f.choosePicture(path);
        QVERIFY(!fifo.released());
        // Choosing the file raises exactly one message.
        QCOMPARE(f.ui.texts().size(), 1);
        QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts().last(), QStringLiteral("请导入印章图片文件"));

        // A picture chosen before stays, and is the one stored.
        const QString picture = f.pictureFile(30, 20);
        f.choosePicture(picture);
        f.ui.clear();
        f.choosePicture(path);
        QVERIFY(!fifo.released());
        QVERIFY2(f.ui.lastText().contains(says), qPrintable(f.ui.lastText()));
        // The refused file leaves the 30 by 20 picture chosen before in the viewer.
        QCOMPARE(f.w->Picture3->size(), QSize(30, 20));
        f.w->Command6_Click();
        // No new message, so the save went through with the earlier picture.
        QCOMPARE(f.ui.texts().size(), 1);
        QFile stored(picture);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(f.value("SELECT 文件 FROM XZ印章设置 WHERE 名称 = '新章'").toByteArray(), stored.readAll());
    }

    void addStoresTheSealAndShowsIt()
    {
        Fixture f;
        // Height 4.5 and width 3 are typed; the width comes back from the REAL column as "3.0".
        f.fillNew("合同章", "4.5", "3");
        f.chooseKeeper("11", 0);
        QCOMPARE(f.w->Text6->text(), QStringLiteral("G002 财务经理"));
        QCOMPARE(f.w->Text7->text(), QStringLiteral("李娜"));
        const QString path = f.pictureFile(30, 20);
        f.choosePicture(path);
        f.w->Command6_Click();
        QVERIFY(f.ui.texts().isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(f.value("SELECT 文件 FROM XZ印章设置 WHERE 名称 = '合同章'").toByteArray(), file.readAll());
        QCOMPARE(f.value("SELECT 高度 || '|' || 宽度 || '|' || 部门 || '|' || 岗位 FROM XZ印章设置 WHERE 名称 = '合同章'")
                     .toString(),
                 QStringLiteral("4.5|3.0|11|G002"));
        const QString code = f.value("SELECT 编号 FROM XZ印章设置 WHERE 名称 = '合同章'").toString();
        // A new code is 15 characters drawn from digits 0 to 8 and ASCII letters.
        QVERIFY(QRegularExpression("^[0-8a-zA-Z]{15}$").match(code).hasMatch());
        // The new seal is appended as the last grid row.
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.w->MSFlexGrid1->rows() - 1, 1), QStringLiteral("合同章"));
        QCOMPARE(f.w->mode(), Mode::Showing);
        QVERIFY(f.w->Text2->isReadOnly());
        QVERIFY(f.w->Command7->isEnabled());
        QCOMPARE(f.w->Command5->text(), QStringLiteral("新增"));

        // Still open since the add: the keeper can be changed with the size.
        f.chooseKeeper("12", 0);
        f.w->Text4->setText("2");
        f.w->Command6_Click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.value("SELECT 宽度 || '|' || 部门 || '|' || 岗位 FROM XZ印章设置 WHERE 名称 = '合同章'").toString(),
                 QStringLiteral("2.0|12|G004"));
        // The grid shows the width as "2", where the table holds 2.0.
        QCOMPARE(gridRows(f.w->MSFlexGrid1, 1).last().section(QLatin1Char('|'), 0, 5),
                 QStringLiteral("合同章|4.5|2|12 行政人事部|G004 人事专员|李娜"));
    }

    void choosingADepartmentRefillsThePosts()
    {
        Fixture f;
        f.w->Command5_Click();
        // Asking for posts before a department has been chosen is refused with its own message.
        f.w->Command2_Click();
        QCOMPARE(f.ui.texts(), QStringList{"请选择印章管理部门"});
        f.chooseKeeper("1", 0);
        // Changing the department clears the post and holder boxes and refills List1 with
        // department 12's posts in the form "code name [holder]".
        f.chooseKeeper("12", -1);
        QVERIFY(f.w->Text6->text().isEmpty() && f.w->Text7->text().isEmpty());
        QCOMPARE(itemTexts(f.w->List1), QStringList{"G004 人事专员 [李娜]"});
        f.w->Command1_Click();
        // Confirming with no tree node selected is refused, and Picture4 stays visible.
        f.w->TreeView1->selectNode(nullptr);
        f.w->Command10_Click();
        QCOMPARE(f.ui.texts().last(), QStringLiteral("请选择部门"));
        QVERIFY(f.w->Picture4->isVisibleTo(f.w.get()));
    }

    void codesUseTheirCharacterClasses()
    {
        const QRegularExpression pattern("^[0-8a-zA-Z]{15}$");
        bool digit = false;
        // With 2000 codes, at least one is expected to contain a digit, which shows the digit
        // class is really used.
        for (int i = 0; i < 2000; ++i) {
            const QString code = documents::SealRecords::newCode();
            QVERIFY2(pattern.match(code).hasMatch(), qPrintable(code));
            digit = digit || code.contains(QRegularExpression("[0-8]"));
        }
        QVERIFY(digit);
    }

    void updateChecksNumbers()
    {
        Fixture f;
        f.click("财务章");
        // An empty height is refused and the stored 4.0 is kept.
        f.w->Text3->setText("");
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{"请输入印章高度，单位厘米"});
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '财务章'").toDouble(), 4.0);
        f.w->Text3->setText("5.5");
        f.w->Command6_Click();
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '财务章'").toDouble(), 5.5);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.rowOf("财务章"), 2), QStringLiteral("5.5"));
        // The keeper's pickers are closed since the initial state: the keeper stays.
        QCOMPARE(f.value("SELECT 部门 FROM XZ印章设置 WHERE 名称 = '财务章'").toString(), QStringLiteral("11"));
    }

    // A seal's size is never below zero and held to its REAL column: refused
    // by name, the focus in the box, nothing written.
    void sizesHeldToTheirColumn_data()
    {
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("negative height") << "-5" << "3" << "印章高度不能为负数！" << "Text3";
        QTest::newRow("negative width") << "3" << "-0.5" << "印章宽度不能为负数！" << "Text4";
        // Twenty-one digits (1 followed by twenty zeros) is above what the field accepts.
        QTest::newRow("height of twenty-one digits") << "1" + QString(20, '0') << "3" << "印章高度超出允许的范围！"
                                                     << "Text3";
    }
    void sizesHeldToTheirColumn()
    {
        QFETCH(QString, height);
        QFETCH(QString, width);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Fixture f;
        // The window must be shown for focusWidget() to report the box that was focused.
        f.w->show();
        f.click("财务章");
        const auto size = [&] { return f.value("SELECT 高度 || '|' || 宽度 FROM XZ印章设置 WHERE 名称 = '财务章'"); };
        const QVariant before = size();
        f.w->Text3->setText(height);
        f.w->Text4->setText(width);
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{message});
        // The focus is compared by object name, so a refusal must leave it in the box it names.
        QCOMPARE(f.w->focusWidget() ? f.w->focusWidget()->objectName() : QString(), focus);
        QCOMPARE(size(), before);
    }

    // A size box keeps every key typed or pasted, a "," or a second "."
    // included: the save refuses a text that is no number by the field's
    // message, the focus in the box, and stores nothing; a number is stored
    // as typed. Both a new seal and the seal shown.
    void sizesKeepWhatWasTyped_data()
    {
        QTest::addColumn<bool>("width");  // the width box, else the height box
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted"); // else typed key by key
        QTest::addColumn<bool>("adding"); // a new seal, else the seal shown (财务章, 4 by 3.5)
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // 高度|宽度 of the seal afterwards, empty when none
        const QString height = QStringLiteral("请输入印章高度，单位厘米");
        const QString width = QStringLiteral("请输入印章宽度，单位厘米");
        const QString long21 = "1" + QString(20, '0');
        // Two seals times two ways of entry times six texts gives 24 rows, each tag naming all
        // three.
        for (const bool adding : {true, false}) {
            // Without a stored row the query yields no value, which reads as an empty string; the
            // shown 财务章 keeps 4.0|3.5 when refused.
            const QString kept = adding ? QString() : QStringLiteral("4.0|3.5");
            for (const bool pasted : {false, true}) {
                const QString tag = QString(adding ? "new seal, " : "seal shown, ") + (pasted ? "pasted " : "typed ");
                const auto row = [&](const QString& name) -> QTestData& {
                    return QTest::newRow(qPrintable(tag + name));
                };
                row("comma in the height") << false << "4,5" << pasted << adding << height << kept;
                row("two points in the width") << true << "1.2.3" << pasted << adding << width << kept;
                row("letters in the height") << false << "4cm" << pasted << adding << height << kept;
                // A new seal was filled in as 3 by 3, so 4.5 in the height gives "4.5|3.0"; on 财务章
                // it gives "4.5|3.5".
                row("decimal height") << false << "4.5" << pasted << adding << QString()
                                      << (adding ? "4.5|3.0" : "4.5|3.5");
                row("decimal width") << true << "0.75" << pasted << adding << QString()
                                     << (adding ? "3.0|0.75" : "4.0|0.75");
                row("height of twenty-one digits")
                    << false << long21 << pasted << adding << QStringLiteral("印章高度超出允许的范围！") << kept;
            }
        }
    }
    void sizesKeepWhatWasTyped()
    {
        QFETCH(bool, width);
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(bool, adding);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Fixture f;
        f.w->show();
        // Typing and pasting need a window that is exposed and able to take the focus.
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        const QString name = adding ? QStringLiteral("新章") : QStringLiteral("财务章");
        if (adding) {
            f.fillNew(name, "3", "3");
            f.chooseKeeper("11", 0);
            f.choosePicture(f.pictureFile(30, 20));
        } else {
            f.click(name);
        }
        QLineEdit* box = width ? f.w->Text4 : f.w->Text3;
        box->setFocus();
        // Selecting all first makes the typed or pasted text replace the box's content.
        box->selectAll();
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(box, QKeySequence::Paste);
        } else {
            QTest::keyClicks(box, text);
        }
        // The box must hold exactly what was entered, so no key is filtered out while typing.
        QCOMPARE(box->text(), text);
        // Typing raises no message, since the text is checked only when it is saved.
        QVERIFY2(f.ui.texts().isEmpty(), qPrintable(f.ui.texts().join('|')));
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(box->text(), text);
        if (!message.isEmpty())
            QCOMPARE(f.w->focusWidget(), box);
        QCOMPARE(f.value("SELECT 高度 || '|' || 宽度 FROM XZ印章设置 WHERE 名称 = ?", {name}).toString(), stored);
    }

    // A size another program stored beyond what the box takes back is shown
    // plainly, never as "1e+20".
    void storedSizeShownPlainly()
    {
        Fixture f;
        // A value written directly to the table, beyond what the height box accepts.
        f.exec("UPDATE XZ印章设置 SET 高度 = 1e20 WHERE 名称 = '财务章'");
        f.w->Command12_Click();
        f.click("财务章");
        const QString plain = "1" + QString(20, '0');
        // 1e20 must appear as 1 followed by twenty zeros, both in the box and in the grid.
        QCOMPARE(f.w->Text3->text(), plain);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.rowOf("财务章"), 2), plain);
    }

    // An arrow key moves the grid's current row, not the seal shown: 确定 and
    // 终止使用 act on the seal shown, and its row shows the result.
    void arrowKeyKeepsTheSealShown_data()
    {
        QTest::addColumn<bool>("retire");
        QTest::newRow("确定") << false;
        QTest::newRow("终止使用") << true;
    }
    void arrowKeyKeepsTheSealShown()
    {
        QFETCH(bool, retire);
        Fixture f;
        // A real mouse click, so that the arrow key below goes to the grid.
        clickCell(f.w->MSFlexGrid1, f.rowOf("财务章"), 1);
        pressKey(f.w->MSFlexGrid1, Qt::Key_Down);
        // The arrow moves the current row to 孤章, yet the seal shown stays 财务章.
        QCOMPARE(f.w->MSFlexGrid1->row(), f.rowOf("孤章"));
        QCOMPARE(f.w->shown()->name, QStringLiteral("财务章"));
        if (retire) {
            f.w->Command7_Click();
            f.w->Text11->setPlainText("遗失");
            f.w->Command13_Click();
            QCOMPARE(f.ui.texts(), QStringList{"是否要停止使用财务章这个印章？"});
            QCOMPARE(f.names(), (QStringList{"财务章(red)", "孤章", "会计章"}));
            // Apart from the seeded retired 人事章, only 财务章 gets a retirement date.
            QCOMPARE(f.count("SELECT * FROM XZ印章设置 WHERE 作废日期 IS NOT NULL AND 名称 <> '人事章'"), 1);
            QVERIFY(!f.value("SELECT 作废日期 FROM XZ印章设置 WHERE 名称 = '财务章'").isNull());
            QVERIFY(!f.w->Command7->isEnabled());
            return;
        }
        f.w->Text3->setText("5.5");
        f.w->Command6_Click();
        QVERIFY(f.ui.texts().isEmpty());
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '财务章'").toDouble(), 5.5);
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '会计章'").toDouble(), 3.0);
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.rowOf("财务章"), 2), QStringLiteral("5.5"));
        QCOMPARE(f.w->MSFlexGrid1->textMatrix(f.rowOf("会计章"), 2), QStringLiteral("3"));
        // After the save the grid's current row goes back to the seal that was saved.
        QCOMPARE(f.w->MSFlexGrid1->row(), f.rowOf("财务章"));
    }

    void updateOfASealChangedElsewhereIsRefused()
    {
        Fixture f;
        f.click("财务章");
        // Changes the height after the click, so the values the window read are stale.
        f.exec("UPDATE XZ印章设置 SET 高度 = 9 WHERE 名称 = '财务章'");
        f.w->Text3->setText("5");
        f.w->Command6_Click();
        QCOMPARE(f.ui.texts(), QStringList{"该记录已被其他用户修改或删除，请刷新后重试。"});
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '财务章'").toDouble(), 9.0);
    }

    // Another user changed a column of the seal the window showed, one the
    // save does not write included: neither the update nor the retirement
    // goes through, and the row stays as the other user left it.
    void aSealChangedElsewhereIsNeitherUpdatedNorRetired_data()
    {
        QTest::addColumn<QString>("seal");
        QTest::addColumn<QString>("change");      // the seal's name bound last
        // The change's values are bound first and the seal's name last, matching the order of
        // placeholders in each statement.
        QTest::addColumn<QVariantList>("values"); // before it
        QTest::addColumn<bool>("retire");
        const QString recode = "UPDATE XZ印章设置 SET 编号 = ? WHERE 名称 = ?";
        QTest::newRow("update: retired meanwhile")
            << "财务章" << "UPDATE XZ印章设置 SET 作废日期 = ?, 作废原因 = ? WHERE 名称 = ?"
            << QVariantList{"2024-05-06", "他人"} << false;
        QTest::newRow("update: code changed") << "财务章" << recode << QVariantList{"zzzzzzzzzzzzzzz"} << false;
        QTest::newRow("update of a retired seal: reason changed")
            << "人事章" << "UPDATE XZ印章设置 SET 作废原因 = ? WHERE 名称 = ?" << QVariantList{"他人"} << false;
        QTest::newRow("retire: resized") << "财务章" << "UPDATE XZ印章设置 SET 高度 = ? WHERE 名称 = ?"
                                         << QVariantList{9} << true;
        QTest::newRow("retire: another keeper") << "财务章" << "UPDATE XZ印章设置 SET 部门 = ?, 岗位 = ? WHERE 名称 = ?"
                                                << QVariantList{"1101", "G003"} << true;
        QTest::newRow("retire: code changed") << "财务章" << recode << QVariantList{"zzzzzzzzzzzzzzz"} << true;
    }
    void aSealChangedElsewhereIsNeitherUpdatedNorRetired()
    {
        QFETCH(QString, seal);
        QFETCH(QString, change);
        QFETCH(QVariantList, values);
        QFETCH(bool, retire);
        Fixture f;
        // Retired seals are listed so that 人事章 can be clicked.
        f.w->Check3->setChecked(true); // retired seals listed too
        f.w->Command12_Click();
        f.click(seal);
        // OtherUser writes through its own connection to the database file, after the window has
        // read the seal.
        OtherUser(f.env.databaseFile()).exec(change, values + QVariantList{seal});
        const auto row = [&] {
            // The comparison covers the code, both sizes, the keeper and, with Null shown as '~',
            // both retirement columns, so it catches a write to any of them.
            return f.value("SELECT 编号 || '|' || 高度 || '|' || 宽度 || '|' || 部门 || '|' || 岗位 || '|' || "
                           "COALESCE(作废日期, '~') || '|' || COALESCE(作废原因, '~') FROM XZ印章设置 WHERE 名称 = ?",
                           {seal})
                .toString();
        };
        const QString before = row();
        if (retire) {
            // The queued Yes answers the retirement question, so the reason panel opens.
            f.ui.answers.enqueue(Answer::Yes);
            f.w->Command7_Click();
            f.w->Text11->setPlainText("遗失");
            f.w->Command13_Click();
        } else {
            f.w->Text3->setText("5");
            f.w->Command6_Click();
        }
        QCOMPARE(f.ui.lastText(), QStringLiteral("该记录已被其他用户修改或删除，请刷新后重试。"));
        QCOMPARE(row(), before);
    }

    // The seal shown after its retirement is the row as now stored: a later
    // save of it is no conflict.
    void aSealJustRetiredCanStillBeResized()
    {
        Fixture f;
        f.click("财务章");
        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command7_Click();
        f.w->Text11->setPlainText("遗失");
        f.w->Command13_Click();
        f.w->Text3->setText("5");
        f.w->Command6_Click();
        // The only message is the retirement question, so the resize after it is no conflict.
        QVERIFY2(f.ui.texts().size() == 1, qPrintable(f.ui.texts().join('|'))); // the question only
        QCOMPARE(f.value("SELECT 高度 FROM XZ印章设置 WHERE 名称 = '财务章'").toDouble(), 5.0);
    }

    void retirement()
    {
        Fixture f;
        f.click("财务章");
        // Answering No keeps the reason panel hidden.
        f.ui.answers.enqueue(Answer::No);
        f.w->Command7_Click();
        QCOMPARE(f.ui.texts(), QStringList{"是否要停止使用财务章这个印章？"});
        QVERIFY(!f.w->Picture5->isVisibleTo(f.w.get()));

        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command7_Click();
        QVERIFY(f.w->Picture5->isVisibleTo(f.w.get()));
        // Command14 closes the panel without retiring the seal.
        f.w->Command14_Click();
        QVERIFY(!f.w->Picture5->isVisibleTo(f.w.get()));

        f.ui.answers.enqueue(Answer::Yes);
        f.w->Command7_Click();
        // Confirming without a reason is refused; the panel stays open and no date is written.
        f.w->Command13_Click();
        QCOMPARE(f.ui.texts().last(), QStringLiteral("请输入终止使用原因"));
        QVERIFY(f.w->Picture5->isVisibleTo(f.w.get()));
        QVERIFY(f.value("SELECT 作废日期 FROM XZ印章设置 WHERE 名称 = '财务章'").isNull());

        // A reason with a quote must be stored unchanged.
        f.w->Text11->setPlainText("遗失'补刻");
        f.w->Command13_Click();
        QCOMPARE(f.value("SELECT 作废原因 FROM XZ印章设置 WHERE 名称 = '财务章'").toString(),
                 QStringLiteral("遗失'补刻"));
        // Only the date part of the retirement timestamp is compared, against today.
        QCOMPARE(f.value("SELECT date(作废日期) FROM XZ印章设置 WHERE 名称 = '财务章'").toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        QVERIFY(f.names().contains("财务章(red)"));
        QVERIFY(!f.w->Command7->isEnabled());
        QVERIFY(!f.w->Picture5->isVisibleTo(f.w.get()));
    }

    void viewer_data()
    {
        QTest::addColumn<QList<QSize>>("pictures");
        QTest::addColumn<bool>("hBar");
        QTest::addColumn<bool>("vBar");
        QTest::newRow("smaller") << QList<QSize>{{40, 30}} << false << false;
        QTest::newRow("wider") << QList<QSize>{{1000, 30}} << true << false;
        QTest::newRow("higher") << QList<QSize>{{40, 800}} << false << true;
        QTest::newRow("larger") << QList<QSize>{{1000, 800}} << true << true;
        // The second, smaller picture must hide both bars again and centre itself.
        QTest::newRow("larger, then smaller") << QList<QSize>{{1000, 800}, {40, 30}} << false << false;
    }
    void viewer()
    {
        QFETCH(QList<QSize>, pictures);
        QFETCH(bool, hBar);
        QFETCH(bool, vBar);
        Fixture f(empty);
        for (const QSize& s : pictures)
            f.choosePicture(f.pictureFile(s.width(), s.height()));
        const QSize size = pictures.last();
        const QRect inner = f.w->Picture2->contentsRect();
        QCOMPARE(f.w->Picture3->size(), size);
        // A picture that fits is centred: with an inner width of 300, a 40 wide picture starts at
        // (300 - 40) / 2 = 130; with a bar the picture starts at the edge.
        const int left = hBar ? 0 : (inner.width() - size.width()) / 2;
        const int top = vBar ? 0 : (inner.height() - size.height()) / 2;
        QCOMPARE(f.w->Picture3->pos(), inner.topLeft() + QPoint(left, top));
        QCOMPARE(f.w->HScroll1->isVisibleTo(f.w.get()), hBar);
        QCOMPARE(f.w->VScroll1->isVisibleTo(f.w.get()), vBar);
        if (hBar) {
            QCOMPARE(f.w->HScroll1->value(), 0);
            // The bar's range is the overflow: a 1000 wide picture in an inner width of 300 gives
            // a maximum of 700.
            QCOMPARE(f.w->HScroll1->maximum(), size.width() - inner.width());
            f.w->HScroll1->setValue(f.w->HScroll1->maximum());
            // At the maximum the picture's right edge meets the inner width.
            QCOMPARE(f.w->Picture3->geometry().right() + 1, inner.width());
        }
        if (vBar) {
            QCOMPARE(f.w->VScroll1->value(), 0);
            QCOMPARE(f.w->VScroll1->maximum(), size.height() - inner.height());
        }
    }

    void wideningKeepsTheFieldsFrameAtItsWidth()
    {
        Fixture f;
        const int frame2 = f.w->Frame2->width();
        const int grid = f.w->MSFlexGrid1->width();
        const int viewer = f.w->Picture2->width();
        f.w->resize(f.w->width() + 200, f.w->height());
        // layoutWindow is called directly so that the new size is applied before the checks.
        f.w->layoutWindow();
        QCOMPARE(f.w->Frame2->width(), frame2);
        // Frame2 keeps its width and is moved to end 4 pixels short of Picture1's width.
        QCOMPARE(f.w->Frame2->geometry().right() + 1, f.w->Picture1->width() - 4);
        // The grid takes the window's width minus 1.6 times its own left offset.
        QCOMPARE(f.w->MSFlexGrid1->width(), grid + 200 > 0 ? f.w->width() - int(1.6 * f.w->MSFlexGrid1->x()) : 0);
        QVERIFY(f.w->Picture2->width() > viewer);
        screenshot(f.w.get(), QStringLiteral("seal_window"));
    }
};

QTEST_MAIN(TestSealWindow)
#include "tst_seal_window.moc"
