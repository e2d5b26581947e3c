/*
 * Exercises the free helpers in shell/shared_procedures. These store a picture file into a field
 * and extract a field back to a file, filter decimal and digit keys, pick a combo item by text,
 * centre windows, fit grid column widths and show a procedure error. FakeUi captures every message
 * box so each test can check its text, title and icon. TestEnv gives each test file paths and, in
 * binaryRoundTrip, a table to pass the bytes through. The window tests use the QTRY_ macros
 * because moves and resizes of top-level windows take effect asynchronously.
 */
#include "platform/flex_grid.h"
#include "app/main_window.h"
#include "shell/shared_procedures.h"
#include "shell/window_host.h"
#include "shell/workspace.h"
#include "support/fake_ui.h"
#include "support/test_env.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

using namespace testing;

class TestSharedProcedures : public QObject {
    Q_OBJECT
private slots:
    void binaryRoundTrip_data();
    void binaryRoundTrip();
    void chunks_data();
    void chunks();
    void emptyFileLeavesFieldAsItWas();
    void unreadableFileShowsBox();
    void decimalFilter_data();
    void decimalFilter();
    void digitFilter_data();
    void digitFilter();
    void filterOnTypedKeys();
    void selectComboText_data();
    void selectComboText();
    void centerInMainWindow();
    void centerOnScreen();
    void autoFitGridColumns();
    void showProcError();
};

void TestSharedProcedures::binaryRoundTrip_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("written");
    // Files under 8 bytes are stored but never written back. 0 bytes leaves the field null, and 7
    // bytes gives a field whose extraction writes no file.
    QTest::newRow("0 bytes") << 0 << false;
    QTest::newRow("7 bytes") << 7 << false;
    QTest::newRow("8 bytes") << 8 << true;
    // 2049 and 5000 are not multiples of 2048, so these rows cover the short first chunk that the
    // chunks rows list.
    QTest::newRow("2049 bytes") << 2049 << true;
    QTest::newRow("4096 bytes") << 4096 << true;
    QTest::newRow("5000 bytes") << 5000 << true;
}

void TestSharedProcedures::binaryRoundTrip()
{
    QFETCH(int, size);
    QFETCH(bool, written);
    TestEnv env;
    FakeUi ui;
    // The content is random so that any misplaced or dropped chunk shows in the byte compare.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    QFile in(env.path("in.bin"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(bytes);
    in.close();

    // Through a real binary column, as the windows store pictures.
    env.exec("CREATE TABLE pics (ID INTEGER PRIMARY KEY, data BLOB)");
    QVariant field;
    QVERIFY(shell::StorePictureFile(field, env.path("in.bin")));
    // Only an empty file leaves the field null; any other size, even 7 bytes, yields a value.
    QCOMPARE(field.isNull(), size == 0);
    env.exec("INSERT INTO pics (data) VALUES (?)", {field});
    const QVariant stored = env.value("SELECT data FROM pics");

    const QString out = env.path("out.bin");
    // Extraction returns true exactly when it wrote the file, and leaves no file behind when it
    // did not.
    QCOMPARE(shell::ExtractFieldToFile(stored, out), written);
    QCOMPARE(QFile::exists(out), written);
    if (written) {
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }
    // Neither a success nor the refusal of short data shows a message box.
    QVERIFY(ui.messages.isEmpty());
}

void TestSharedProcedures::chunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("7") << 7 << QList<int>{};
    QTest::newRow("8") << 8 << QList<int>{8};
    QTest::newRow("2048") << 2048 << QList<int>{2048};
    QTest::newRow("2049") << 2049 << QList<int>{1, 2048};
    QTest::newRow("4096") << 4096 << QList<int>{2048, 2048};
    // The remainder comes first and full 2048-byte chunks follow: 5000 = 904 + 2048 + 2048, and
    // 2049 = 1 + 2048. Exactly 2048 is one chunk, and under 8 bytes gives none.
    QTest::newRow("5000") << 5000 << QList<int>{904, 2048, 2048};
}

void TestSharedProcedures::chunks()
{
    QFETCH(int, size);
    QFETCH(QList<int>, expected);
    QCOMPARE(shell::extractChunkSizes(size), expected);
}

void TestSharedProcedures::emptyFileLeavesFieldAsItWas()
{
    TestEnv env(false);
    FakeUi ui;
    QFile f(env.path("empty"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVariant field = QByteArray("abc");
    // An empty file still counts as success, but the field keeps its old value.
    QVERIFY(shell::StorePictureFile(field, env.path("empty")));
    QCOMPARE(field.toByteArray(), QByteArray("abc"));
    QVariant nullField;
    // A null field fails and creates no file.
    QVERIFY(!shell::ExtractFieldToFile(nullField, env.path("never")));
    QVERIFY(!QFile::exists(env.path("never")));
}

void TestSharedProcedures::unreadableFileShowsBox()
{
    TestEnv env(false);
    FakeUi ui;
    QVariant field;
    QVERIFY(!shell::StorePictureFile(field, env.path("missing.png")));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].title, QStringLiteral("写图像数据出错!"));
    ui.clear();
    // Writing under a directory that does not exist fails, and this box's icon is checked to be
    // the critical one.
    QVERIFY(!shell::ExtractFieldToFile(QByteArray(16, 'x'), env.path("no/such/dir/f")));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].title, QStringLiteral("下载文件出错!"));
    QCOMPARE(ui.messages[0].icon, platform::Icon::Critical);
}

void TestSharedProcedures::decimalFilter_data()
{
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::newRow("digit") << "" << int('5') << int('5') << "";
    // The key codes are ASCII: 46 is '.', 45 '-', 8 backspace, 13 enter and 27 escape.
    QTest::newRow("first point") << "" << 46 << 46 << "";
    QTest::newRow("second point") << "1.5" << 46 << 0 << "小数点已经存在";
    // Minus is accepted after digits too, so its position in the text is not checked.
    QTest::newRow("minus anywhere") << "12" << 45 << 45 << "";
    QTest::newRow("backspace") << "1" << 8 << 8 << "";
    QTest::newRow("enter") << "1" << 13 << 13 << "";
    QTest::newRow("letter") << "" << int('a') << 0 << "只能输入数字和小数点";
    QTest::newRow("escape") << "" << 27 << 0 << "只能输入数字和小数点";
}

void TestSharedProcedures::decimalFilter()
{
    QFETCH(QString, boxText);
    QFETCH(int, key);
    QFETCH(int, result);
    QFETCH(QString, message);
    FakeUi ui;
    QLineEdit box(boxText);
    box.selectAll(); // a selected point still counts
    // The filter returns the key to keep it or 0 to drop it, and shows at most the one message
    // checked below.
    QCOMPARE(shell::DecimalKeyFilter(key, &box), result);
    QCOMPARE(ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(ui.messages[0].title, QStringLiteral("系统设置"));
}

void TestSharedProcedures::digitFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("digit") << int('0') << int('0');
    // Unlike the decimal filter, this filter refuses the point, and every refusal shows the same
    // digits-only message.
    QTest::newRow("point refused") << 46 << 0;
    QTest::newRow("backspace") << 8 << 8;
    QTest::newRow("enter") << 13 << 13;
    QTest::newRow("minus") << 45 << 45;
    QTest::newRow("letter") << int('x') << 0;
}

void TestSharedProcedures::digitFilter()
{
    QFETCH(int, key);
    QFETCH(int, result);
    FakeUi ui;
    // A null box is passed because the outcome here depends on the key alone.
    QCOMPARE(shell::DigitKeyFilter(key, nullptr), result);
    QCOMPARE(ui.texts(), result ? QStringList{} : QStringList{"只能输入数字"});
}

void TestSharedProcedures::filterOnTypedKeys()
{
    FakeUi ui;
    QLineEdit box;
    shell::installDecimalKeyFilter(&box);
    QTest::keyClicks(&box, "1.5.a2");
    // Typing "1.5.a2" drops the second point and then the letter, each with its own message in
    // that order, which leaves "1.52".
    QCOMPARE(box.text(), QStringLiteral("1.52"));
    QCOMPARE(ui.texts(), (QStringList{"小数点已经存在", "只能输入数字和小数点"}));
}

void TestSharedProcedures::selectComboText_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    // The text and the items are compared trimmed, so "  B " picks " B" at index 1.
    QTest::newRow("trimmed both sides") << QStringList{"A", " B"} << "  B " << 1;
    QTest::newRow("case matters") << QStringList{"B"} << "b" << -1;
    QTest::newRow("empty text clears") << QStringList{"A"} << "" << -1;
    // Blanks trim to empty and so match an item made of blanks, while "" finds no item in {"A"}
    // and gives -1.
    QTest::newRow("blanks match an empty item") << QStringList{"A", "  ", "B"} << "   " << 1;
    QTest::newRow("no match") << QStringList{"A"} << "C" << -1;
}

void TestSharedProcedures::selectComboText()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QFETCH(int, index);
    QComboBox combo;
    combo.addItems(items);
    // Starting at index 0 shows that a failed match clears the current item instead of keeping the
    // old one.
    combo.setCurrentIndex(0);
    shell::SelectComboText(&combo, text);
    QCOMPARE(combo.currentIndex(), index);
}

void TestSharedProcedures::centerInMainWindow()
{
    TestEnv env(false);
    app::MDIForm1 main;
    main.resize(900, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    auto* small = new QWidget;
    small->resize(300, 200);
    shell::showAsChild(small);
    shell::CenterInMainWindow(small);
    QWidget* frame = shell::frameOf(small);
    const QSize client = main.clientSize();
    // A child frame is centred in the main window's client area. For example, a client 800 wide
    // and a frame 310 wide give x = 245.
    QCOMPARE(frame->x(), (client.width() - frame->width()) / 2);
    QCOMPARE(frame->y(), (client.height() - frame->height()) / 2);

    // Larger than the workspace: the title bar stays in sight and the
    // workspace scrolls to the rest.
    auto* big = new QWidget;
    big->resize(2000, 1500);
    shell::showAsChild(big);
    shell::CenterInMainWindow(big);
    // Too big to centre, the frame goes to the top-left corner and never to a negative position.
    QCOMPARE(shell::frameOf(big)->pos(), QPoint(0, 0));
    QMdiArea* area = shell::workspaceArea();
    // The scroll range appears only after the workspace lays out, hence the waiting check.
    QTRY_VERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);

    // A dialog of its own is centred over the workspace on the screen; one
    // larger than the screen keeps its title bar on it.
    area->closeAllSubWindows();
    QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
    // The main window is moved off the origin to show that the dialog follows the workspace and
    // not the screen.
    main.move(60, 40);
    QTRY_COMPARE(main.pos(), QPoint(60, 40));
    QWidget dialog;
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    shell::CenterInMainWindow(&dialog);
    const QRect workspace(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    // The centres may differ by one pixel because the halving is done in integers.
    QTRY_VERIFY(qAbs(dialog.frameGeometry().center().x() - workspace.center().x()) <= 1);
    QVERIFY(qAbs(dialog.frameGeometry().center().y() - workspace.center().y()) <= 1);
    const QRect screen = dialog.screen()->availableGeometry();
    dialog.resize(screen.size() * 2);
    shell::CenterInMainWindow(&dialog);
    // An oversized top-level dialog has its top-left set to the corner of the available screen
    // area, so its title bar stays on screen.
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), screen.topLeft());
}

// The modal invoicing dialogs: the middle of the screen, wherever the main
// window is; one larger than the screen keeps its title bar on it.
void TestSharedProcedures::centerOnScreen()
{
    TestEnv env(false);
    app::MDIForm1 main;
    main.resize(600, 400);
    main.move(0, 0);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QWidget dialog;
    dialog.resize(300, 200);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    shell::CenterOnScreen(&dialog);
    // Centring uses the whole screen geometry, while the oversized case below aligns to the
    // available geometry.
    const QRect whole = dialog.screen()->geometry();
    QTRY_VERIFY(qAbs(dialog.frameGeometry().center().x() - whole.center().x()) <= 1);
    QVERIFY(qAbs(dialog.frameGeometry().center().y() - whole.center().y()) <= 1);
    dialog.resize(whole.size() * 2);
    shell::CenterOnScreen(&dialog);
    QTRY_COMPARE(dialog.frameGeometry().topLeft(), dialog.screen()->availableGeometry().topLeft());
}

void TestSharedProcedures::autoFitGridColumns()
{
    platform::FlexGrid grid;
    grid.setFormatString("序|名称|备注");
    grid.setRows(3);
    grid.setTextMatrix(1, 1, "一个相当长的名称文本");
    grid.setTextMatrix(2, 1, "短");
    // 6000 twips is wider than column 0 needs, so the fit has to shrink it.
    grid.setColWidthTwips(0, 6000);
    grid.setFixedAlignment(2, platform::AlignGeneral);
    grid.setColWidthTwips(2, 3000);
    shell::AutoFitGridColumns(&grid, &grid);
    const QFontMetrics fm = grid.fontMetrics();
    // The expected width is the text's pixel advance at 15 twips per pixel plus 90 twips, within a
    // 15-twip tolerance.
    const int expected1 = fm.horizontalAdvance("一个相当长的名称文本") * 15 + 90;
    QVERIFY(qAbs(grid.colWidthTwips(1) - expected1) <= 15);
    QVERIFY(grid.colWidthTwips(0) < 6000); // an over-wide column shrinks
    QCOMPARE(grid.colWidthTwips(2), 3000); // general alignment: untouched

    platform::FlexGrid empty;
    empty.setRows(0);
    empty.setCols(2);
    empty.setColWidthTwips(1, 1500);
    shell::AutoFitGridColumns(&empty, &empty);
    // With no rows the width set before is kept.
    QCOMPARE(empty.colWidthTwips(1), 1500);
}

void TestSharedProcedures::showProcError()
{
    FakeUi ui;
    // The third argument does not appear in the message text.
    shell::ShowProcError(13, "Command1_Click", "收费项目设置");
    // The text is the error number and the procedure name joined by one space.
    QCOMPARE(ui.texts(), QStringList{"13 Command1_Click"});
    QCOMPARE(ui.messages[0].icon, platform::Icon::None);
    QCOMPARE(ui.messages[0].title, QStringLiteral("系统设置"));
}

QTEST_MAIN(TestSharedProcedures)
#include "tst_shared_procedures.moc"
