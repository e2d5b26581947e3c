// Input held to its columns: character counts, limits after the save's
// trim, pasted text governed like typed text, blanks, numbers and plain text.

#include "shell/input_boxes.h"
#include "shell/settings_form.h"
#include "shell/shared_procedures.h"
#include "shell/status_panels.h"
#include "shell/window_kit.h"
#include "support/fake_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMimeData>
#include <QTest>
#include <QTextEdit>

using testing::FakeUi;

// Registering NumberFault as a metatype lets it serve as a QTest data column and be read back with
// QFETCH in numberHeldToColumn. Without it, addColumn<NumberFault> would not compile.
Q_DECLARE_METATYPE(shell::NumberFault)

namespace {

// Each of the six emoji lies outside the Basic Multilingual Plane, so it takes a surrogate pair.
// The string therefore has 12 UTF-16 units but 6 characters, and left(n) takes n/2 whole emoji:
// left(8) is four emoji.
const QString kSixEmoji = QString::fromUtf8("😀😁😂🤣😃😄");

// Pastes through the clipboard, as the user's Ctrl+V does.
void paste(QLineEdit* box, const QString& text)
{
    // The text goes through the clipboard and QLineEdit::paste(), the same path as Ctrl+V.
    // Whatever rule is installed on the box therefore sees an insertion, not a programmatic
    // setText.
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

} // namespace

// QTest runs each slot once per row that its matching _data slot adds. The rows give inputs and
// expected results for the shell helpers that hold boxes to column limits and read numbers for
// columns.
class TestInputRules : public QObject {
    Q_OBJECT

private slots:
    void codedBox_data();
    void codedBox();
    void characterCount_data();
    void characterCount();
    void boxHeldToItsColumn_data();
    void boxHeldToItsColumn();
    void limitCountsAfterTheTrim();
    void codeHeldToItsColumn_data();
    void codeHeldToItsColumn();
    void pasteIntoNumberBoxes_data();
    void pasteIntoNumberBoxes();
    void keyFiltersStillTalk();
    void ruleAndLimitTogether();
    void multiLineBoxCutsTheExcess();
    void editAnywhereIsHeld_data();
    void editAnywhereIsHeld();
    void blankIsEmpty_data();
    void blankIsEmpty();
    void leadingNumber_data();
    void leadingNumber();
    void numberForColumn_data();
    void numberForColumn();
    void numberHeldToColumn_data();
    void numberHeldToColumn();
    void numberShownAsStored_data();
    void numberShownAsStored();
    void labelsShowPlainText();
    void oneLineBoxesTakeNoControlCharacters_data();
    void oneLineBoxesTakeNoControlCharacters();
    void overLongMultiLineBoxMayShrinkOnly();
    void textsShownFromTheirStart();
    void tabLeavesMultiLineBoxes();
    void multiLineBoxesTakeNoControlCharacters_data();
    void multiLineBoxesTakeNoControlCharacters();
};

// The count is in characters (code points), not UTF-16 units. "A😀b" is four units but three
// characters, and a null string counts as zero.
void TestInputRules::characterCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("six emoji") << kSixEmoji << 6;
    QTest::newRow("han") << QString::fromUtf8("财务设置组") << 5;
    QTest::newRow("mixed") << QString::fromUtf8("A😀b") << 3;
    QTest::newRow("empty") << QString() << 0;
}

void TestInputRules::characterCount()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(shell::characterCount(text), count);
}

void TestInputRules::boxHeldToItsColumn_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    // GroupID holds 10 characters.
    QTest::newRow("fits") << "" << "ABCDEFGHIJ" << "ABCDEFGHIJ";
    // A paste that runs past the column is cut to the column, not refused whole. Eleven letters
    // keep their first ten.
    QTest::newRow("one too many: cut to the column") << "" << "ABCDEFGHIJK" << "ABCDEFGHIJ";
    // Sixty copies of one BMP character into an empty box keep exactly ten, the column's limit.
    QTest::newRow("sixty into an empty box: its first ten") << "" << QString(60, QChar(0x540D))
                                                          << QString(10, QChar(0x540D));
    // Six emoji plus four more make ten characters in twenty UTF-16 units. They fit exactly, which
    // shows the limit counts characters.
    QTest::newRow("ten emoji are ten characters") << "" << kSixEmoji + kSixEmoji.left(8)
                                                 << kSixEmoji + kSixEmoji.left(8);
    // With the box already holding ten characters, one more emoji (left(2), a single pair) leaves
    // the text unchanged.
    QTest::newRow("eleventh emoji: the box is full") << kSixEmoji + kSixEmoji.left(8) << kSixEmoji.left(2)
                                                     << kSixEmoji + kSixEmoji.left(8);
    // Eight characters already typed leave room for two. Of "XYZ" only "XY" is kept, giving ten.
    QTest::newRow("excess on top of typed text: the room left") << "ABCDEFGH" << "XYZ" << "ABCDEFGHXY";
    // Nine characters leave room for one. Of two pasted emoji only the first whole pair is kept,
    // never a lone high surrogate.
    QTest::newRow("a pair is never split") << "ABCDEFGHI" << kSixEmoji.left(4) << "ABCDEFGHI" + kSixEmoji.left(2);
}

void TestInputRules::boxHeldToItsColumn()
{
    QFETCH(QString, start);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    QLineEdit box;
    // holdToColumn returns the limit it installed. Checking 10 here first means a changed column
    // size fails at this line rather than in a confusing row.
    QCOMPARE(shell::holdToColumn(&box, "Group", "GroupID"), 10);
    box.setText(start);
    // end(false) moves the cursor to the end without selecting, so the paste appends to the start
    // text instead of replacing it.
    box.end(false);
    paste(&box, pasted);
    QCOMPARE(box.text(), result);
}

void TestInputRules::limitCountsAfterTheTrim()
{
    QLineEdit trimmed, asTyped;
    // With Trim::Whitespace the limit counts the text as the save trims it. "  ABCD  " trims to
    // four characters, so all eight keys stay. Without a trim, the raw length counts and only "
    // AB" fits.
    shell::holdToLimit(&trimmed, 4, shell::Trim::Whitespace);
    shell::holdToLimit(&asTyped, 4);
    QTest::keyClicks(&trimmed, "  ABCD  ");
    QTest::keyClicks(&asTyped, "  ABCD  ");
    QCOMPARE(trimmed.text(), QStringLiteral("  ABCD  "));
    QCOMPARE(asTyped.text(), QStringLiteral("  AB"));
    // Another letter would make the trimmed text five characters, so the key is refused and the
    // box is unchanged.
    QTest::keyClicks(&trimmed, "E");
    QCOMPARE(trimmed.text(), QStringLiteral("  ABCD  "));
    // fitsColumn applies the same rule without a box. Eleven leading blanks plus ten letters fit
    // GroupID's ten once blanks are trimmed; eleven letters do not.
    QVERIFY(shell::fitsColumn(QString(11, QLatin1Char(' ')) + "ABCDEFGHIJ", "Group", "GroupID",
                              shell::Trim::Blanks));
    QVERIFY(!shell::fitsColumn("ABCDEFGHIJK", "Group", "GroupID", shell::Trim::Blanks));
}

void TestInputRules::codeHeldToItsColumn_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // 部门编号 holds 20 characters; only the code before the first blank
    // counts. A code too long is cut where the column ends, as a plain
    // maximum length cuts.
    const QString code20(20, QLatin1Char('9'));
    // A code of exactly twenty characters fits the column as it stands.
    QTest::newRow("code alone fits") << code20 << code20;
    QTest::newRow("code too long: cut") << code20 + "9" << code20;
    // Only the code before the first blank is counted, so forty characters of name after a
    // twenty-character code are all kept.
    QTest::newRow("long name after the code") << code20 + " " + QString(40, QChar(0x540D))
                                              << code20 + " " + QString(40, QChar(0x540D));
    // Leading blanks are not part of the code, so three of them plus twenty nines still fit.
    QTest::newRow("blanks before the code") << "   " + code20 + " 名称" << "   " + code20 + " 名称";
    // When the code itself is too long, the cut is at the column's end. The extra nine and
    // everything after it, name included, are dropped.
    QTest::newRow("code too long before the name: cut") << code20 + "9 名称" << code20;
}

void TestInputRules::codeHeldToItsColumn()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QLineEdit box;
    // holdCodeToColumn returns the column's limit (20), so a changed size fails here first.
    QCOMPARE(shell::holdCodeToColumn(&box, "合同类型流转路径设置", "部门编号"), 20);
    paste(&box, pasted);
    QCOMPARE(box.text(), shown);
}

void TestInputRules::pasteIntoNumberBoxes_data()
{
    // The digit filter takes digits and minus but no point. The decimal filter takes one point. A
    // paste containing any refused character is refused whole, leaving the box empty in those
    // rows.
    QTest::addColumn<bool>("decimal");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("result");
    const QString hostile = QString::fromUtf8("  A'; --😀  ");
    QTest::newRow("digits: hostile text") << false << hostile << "";
    QTest::newRow("digits: digits and minus") << false << "12-3" << "12-3";
    QTest::newRow("digits: a point") << false << "1.5" << "";
    QTest::newRow("decimal: hostile text") << true << hostile << "";
    QTest::newRow("decimal: one point") << true << "1.25" << "1.25";
    QTest::newRow("decimal: two points") << true << "1.2.5" << "";
    // "1e999" is refused for its 'e'. No exponent form reaches a decimal box.
    QTest::newRow("decimal: exponent") << true << "1e999" << "";
}

void TestInputRules::pasteIntoNumberBoxes()
{
    QFETCH(bool, decimal);
    QFETCH(QString, pasted);
    QFETCH(QString, result);
    // ui collects the texts the filters report, as keyFiltersStillTalk reads through ui.texts().
    // It is alive for the whole test while the filter refuses text.
    FakeUi ui;
    QLineEdit box;
    decimal ? shell::installDecimalKeyFilter(&box) : shell::installDigitKeyFilter(&box);
    paste(&box, pasted);
    QCOMPARE(box.text(), result);
    // After clear(), insert() puts the same text in without the clipboard. The filter must govern
    // this path too and give the same result.
    box.clear();
    box.insert(pasted); // any other way text enters the box
    QCOMPARE(box.text(), result);
}

void TestInputRules::keyFiltersStillTalk()
{
    FakeUi ui;
    QLineEdit box;
    shell::installDigitKeyFilter(&box);
    // The 'a' is refused while the digits on either side are kept. The single refusal produces
    // exactly one message.
    QTest::keyClicks(&box, "1a2");
    QCOMPARE(box.text(), QStringLiteral("12"));
    QCOMPARE(ui.texts(), QStringList{"只能输入数字"});
}

void TestInputRules::ruleAndLimitTogether()
{
    QLineEdit box;
    // Both rules are installed on one box: allowOnly restricts the characters and holdToColumn
    // restricts the length. Each paste must pass both.
    shell::allowOnly(&box, shell::kDigits.toString() + QStringLiteral(".-"));
    shell::holdToColumn(&box, "财务科目", "科目代号");
    // Nine characters, all allowed, within 科目代号's limit of 20.
    paste(&box, "1001.01-2");
    QCOMPARE(box.text(), QStringLiteral("1001.01-2"));
    paste(&box, "x"); // a character the box does not take: refused whole
    QCOMPARE(box.text(), QStringLiteral("1001.01-2"));
    paste(&box, QString(12, QLatin1Char('9'))); // 21 characters in all: cut to 20
    QCOMPARE(box.text(), "1001.01-2" + QString(11, QLatin1Char('9')));
}

// holdToLimit on a QPlainTextEdit returns the limit and governs insertPlainText calls as well as
// user edits.
void TestInputRules::multiLineBoxCutsTheExcess()
{
    QPlainTextEdit box;
    QCOMPARE(shell::holdToLimit(&box, 5, shell::Trim::Whitespace), 5);
    box.insertPlainText("abc");
    // "abc" plus six emoji would make nine characters. Room is left for two, so only the first two
    // emoji (four units) stay.
    box.insertPlainText(kSixEmoji); // would make 9: the first two emoji fit
    QCOMPARE(box.toPlainText(), "abc" + kSixEmoji.left(4));
    box.insertPlainText(kSixEmoji.left(2)); // full
    QCOMPARE(box.toPlainText(), "abc" + kSixEmoji.left(4));
    // Line breaks are whitespace, which Trim::Whitespace removes before counting. They are kept
    // even though the box is full.
    box.insertPlainText("\n\n"); // trimmed away by the save
    QCOMPARE(box.toPlainText(), "abc" + kSixEmoji.left(4) + "\n\n");
    // A record the window shows is shown as stored, even when longer.
    box.setPlainText("0123456789");
    QCOMPARE(box.toPlainText(), QStringLiteral("0123456789"));
    box.clear();
    QVERIFY(box.toPlainText().isEmpty());

    QPlainTextEdit memo;
    // The Memo column of Group gives a limit of 200 for a multi-line box.
    QCOMPARE(shell::holdToColumn(&memo, "Group", "Memo"), 200);
}

void TestInputRules::editAnywhereIsHeld_data()
{
    // Rows cover two kinds times three ways times four cursor positions: 24 rows, each inserting
    // far more than fits.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("how");
    for (const char* kind : {"plain", "rich"}) {
        for (const char* how : {"paste", "type", "drop"}) {
            const QString k = QString::fromLatin1(kind);
            const QString h = QString::fromLatin1(how);
            QTest::addRow("%s, %s into an empty box", kind, how) << k << QString() << 0 << h;
            QTest::addRow("%s, %s at the start", kind, how) << k << QStringLiteral("abc") << 0 << h;
            QTest::addRow("%s, %s in the middle", kind, how) << k << QStringLiteral("abc") << 1 << h;
            QTest::addRow("%s, %s at the end", kind, how) << k << QStringLiteral("abc") << 3 << h;
        }
    }
}

void TestInputRules::editAnywhereIsHeld()
{
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(int, position);
    QFETCH(QString, how);
    // A drop inserts what is dropped as insertFromMimeData does.
    struct Plain : QPlainTextEdit {
        using QPlainTextEdit::insertFromMimeData;
    } plain;
    struct Rich : QTextEdit {
        using QTextEdit::insertFromMimeData;
    } rich;
    // With rich text refused, the rich box takes the dropped or pasted data as plain text, so both
    // kinds count the same characters.
    rich.setAcceptRichText(false);
    QWidget* box = kind == QLatin1String("plain") ? static_cast<QWidget*>(&plain) : &rich;
    // Both boxes are held in every row, though only the one named by kind is edited.
    shell::holdToLimit(&plain, 5, shell::Trim::Whitespace);
    shell::holdToLimit(&rich, 5, shell::Trim::Whitespace);
    const auto text = [&] { return kind == QLatin1String("plain") ? plain.toPlainText() : rich.toPlainText(); };
    if (kind == QLatin1String("plain"))
        plain.setPlainText(before);
    else
        rich.setPlainText(before);
    // The text is far longer than the limit of 5, so every path must cut it.
    const QString tooLong(8753, QLatin1Char('x'));
    QTextCursor cursor = kind == QLatin1String("plain") ? plain.textCursor() : rich.textCursor();
    cursor.setPosition(position);
    if (kind == QLatin1String("plain"))
        plain.setTextCursor(cursor);
    else
        rich.setTextCursor(cursor);
    // Showing and focusing the box lets the key clicks reach it as typing does.
    box->show();
    box->setFocus();
    if (how == QLatin1String("paste")) {
        QGuiApplication::clipboard()->setText(tooLong);
        if (kind == QLatin1String("plain"))
            plain.paste();
        else
            rich.paste();
    } else if (how == QLatin1String("type")) {
        // Eight x's are typed one key at a time into the viewport, where a text edit receives its
        // key events.
        QTest::keyClicks(kind == QLatin1String("plain") ? plain.viewport() : rich.viewport(),
                         QStringLiteral("xxxxxxxx"));
    } else {
        QMimeData data;
        data.setText(tooLong);
        if (kind == QLatin1String("plain"))
            plain.insertFromMimeData(&data);
        else
            rich.insertFromMimeData(&data);
    }
    // Cut to the room left, nothing of the box's own text lost.
    QCOMPARE(text().size(), 5);
    // Removing every x must give back the original text unchanged. At position 1 of "abc", two x's
    // go in and "abc" stays intact around them.
    QCOMPARE(QString(text()).remove(QLatin1Char('x')), before);
}

void TestInputRules::blankIsEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");
    // Only whitespace counts as blank, including the full-width blank and a tab. " 10 " holds a
    // code, so it is not blank.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("full-width blank") << QString::fromUtf8("\u3000") << true;
    QTest::newRow("tab") << "\t" << true;
    QTest::newRow("code") << " 10 " << false;
}

void TestInputRules::blankIsEmpty()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);
    QCOMPARE(shell::isBlank(text), blank);
}

void TestInputRules::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // The leading number is read up to the first character that cannot continue it. Text with no
    // number gives 0.
    QTest::newRow("number then letters") << "12abc" << 12.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("decimals") << "1.5.2" << 1.5;
    // Blanks inside the number are passed over, so " 1 2 " reads as 12.
    QTest::newRow("blanks passed over") << " 1 2 " << 12.0;
    QTest::newRow("sign") << "-3.25元" << -3.25;
    QTest::newRow("sign alone") << "-" << 0.0;
    // A sign after digits ends the number, and a second point does too ("1.5.2" gives 1.5).
    QTest::newRow("second sign ends it") << "5-3" << 5.0;
    // The 'e' is not read as an exponent, so "1e3" gives 1, not 1000.
    QTest::newRow("exponent not read") << "1e3" << 1.0;
}

void TestInputRules::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(shell::leadingNumber(text), number);
}

void TestInputRules::numberForColumn_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // numberForColumn returns an optional: a value when the text suits the column's type, empty
    // otherwise. Surrounding blanks are allowed.
    QTest::newRow("level") << "Group" << "FileLevel" << " 2.5 " << true;
    QTest::newRow("exponent overflow") << "Group" << "FileLevel" << "1e999" << false;
    QTest::newRow("exponent") << "Group" << "FileLevel" << "1e3" << false;
    QTest::newRow("inf") << "Group" << "FileLevel" << "inf" << false;
    QTest::newRow("nan") << "Group" << "FileLevel" << "nan" << false;
    // A 1 followed by 39 zeros is refused for FileLevel, though a double holds it.
    QTest::newRow("beyond real") << "Group" << "FileLevel" << "1" + QString(39, QLatin1Char('0'))
                                 << false;
    QTest::newRow("hex") << "Group" << "FileLevel" << "0x10" << false;
    // For Popedom, the 32-bit signed bounds apply: -2147483648 is accepted and 2147483648 is
    // refused.
    QTest::newRow("int fits") << "GroupPrivilege" << "Popedom" << "-2147483648" << true;
    QTest::newRow("int overflow") << "GroupPrivilege" << "Popedom" << "2147483648" << false;
    QTest::newRow("int fraction") << "GroupPrivilege" << "Popedom" << "1.5" << false;
    QTest::newRow("empty") << "Group" << "FileLevel" << "" << false;
}

void TestInputRules::numberForColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(shell::numberForColumn(text, table, column).has_value(), accepted);
}

void TestInputRules::numberHeldToColumn_data()
{
    // Run without a connection: the engine is the server's, which keeps a
    // DECIMAL's every digit (the embedded engine's limit is shown through the
    // supplier profile).
    using shell::NumberFault;
    // Each row gives table, column, text and mode, and the fault, value and decimal digits
    // expected from readNumber.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("count"); // a count, size or duration: never negative
    QTest::addColumn<NumberFault>("fault");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("digits"); // a DECIMAL's number as bound, by its digits
    const QString capital = QStringLiteral("注册资金"), profile = QStringLiteral("供方单位基本信息");
    const auto decimal = [&](const char* tag, const QString& text, NumberFault fault, double value,
                             const QString& digits = QString()) {
        QTest::newRow(tag) << profile << capital << text << false << fault << value << digits;
    };
    // 注册资金 keeps two places, rounding half away from zero: 0.125 gives 0.13 and -0.125 gives
    // -0.13.
    decimal("decimal rounds half away from zero", "0.125", NumberFault::None, 0.13, "0.13");
    // Rounding works on the written digits. The double nearest 0.145 lies just below it, yet the
    // result is 0.15.
    decimal("decimal rounds on the digits, not the binary value", "0.145", NumberFault::None, 0.15, "0.15");
    decimal("decimal negative rounds away from zero", "-0.125", NumberFault::None, -0.13, "-0.13");
    // 9.995 rounds up and carries into the whole part, giving digits "10.00".
    decimal("decimal carry into the whole part", "9.995", NumberFault::None, 10.0, "10.00");
    // Sixteen whole digits and two places are the widest accepted. The double rounds to 1e16, but
    // digits keeps every figure.
    decimal("decimal widest", "9999999999999999.99", NumberFault::None, 1e16, "9999999999999999.99");
    decimal("decimal widest negative", "-9999999999999999.99", NumberFault::None, -1e16, "-9999999999999999.99");
    decimal("decimal sixteen digits", "99999999999999.99", NumberFault::None, 99999999999999.99, "99999999999999.99");
    decimal("decimal sixteen whole digits", "9999999999999999", NumberFault::None, 9999999999999999.0,
            "9999999999999999.00");
    // A third decimal place is rounded off: .994 gives .99, with the whole part unchanged.
    decimal("decimal seventeen digits rounded", "999999999999999.994", NumberFault::None, 999999999999999.99,
            "999999999999999.99");
    decimal("decimal one more than the widest", "10000000000000000.00", NumberFault::BeyondColumn, 0.0);
    decimal("decimal one more than the widest negative", "-10000000000000000", NumberFault::BeyondColumn, 0.0);
    // Rounding .995 carries 9999999999999999 up to 10000000000000000, one more than the widest, so
    // the rounded result is refused.
    decimal("decimal rounded past its whole digits", "9999999999999999.995", NumberFault::BeyondColumn, 0.0);
    // Leading zeros are not counted as digits, so twenty-one figures still fit and read as 12.50.
    decimal("decimal leading zeros are no digits", "000000000000000000012.5", NumberFault::None, 12.5, "12.50");
    QTest::newRow("negative amount") << profile << capital << "-5" << true << NumberFault::Negative << -5.0 << "";
    // -0.001 rounds to zero, which is not negative even in a count. Its digits are "0.00" without
    // a minus.
    QTest::newRow("negative rounded to zero is zero")
        << profile << capital << "-0.001" << true << NumberFault::None << 0.0 << "0.00";
    QTest::newRow("rate of twenty nines") << "SetupSFXM" << "税率" << QString(20, QLatin1Char('9')) << false
                                          << NumberFault::BeyondColumn << 0.0 << "";
    // 税率 keeps four places: 6.12345 rounds to 6.1235.
    QTest::newRow("rate rounds to four places")
        << "SetupSFXM" << "税率" << "6.12345" << false << NumberFault::None << 6.1235 << "6.1235";
    // The same "-5" is refused in kNotNegative mode and accepted in kAnyNumber mode.
    QTest::newRow("int negative count") << "票据类型" << "行数" << "-5" << true << NumberFault::Negative << -5.0 << "";
    QTest::newRow("int negative where allowed")
        << "票据类型" << "行数" << "-5" << false << NumberFault::None << -5.0 << "";
    // An int column refuses a real fraction but takes 12.00 as 12. Int and real columns have empty
    // digits, so stored() gives the double.
    QTest::newRow("int fraction") << "票据类型" << "行数" << "2.5" << true << NumberFault::NotANumber << 0.0 << "";
    QTest::newRow("int whole with zero fraction")
        << "票据类型" << "行数" << "12.00" << true << NumberFault::None << 12.0 << "";
    QTest::newRow("int of twenty nines") << "票据类型" << "行数" << QString(20, QLatin1Char('9')) << true
                                         << NumberFault::BeyondColumn << 0.0 << "";
    // The real column keeps a float's precision, so 1.23456789 reads back as 1.2345679.
    QTest::newRow("real keeps a float's digits")
        << "XZ印章设置" << "高度" << "1.23456789" << true << NumberFault::None << 1.2345679 << "";
    // 16777216 is 2 to the 24th, the largest whole number from which a float keeps each unit.
    // 16777217 would round, so it is refused.
    QTest::newRow("real's widest whole number") << "XZ印章设置" << "高度" << "16777216" << true
                                               << NumberFault::None << 16777216.0 << "";
    QTest::newRow("real would lose a unit") << "XZ印章设置" << "高度" << "16777217" << true
                                           << NumberFault::BeyondColumn << 0.0 << "";
    QTest::newRow("real fraction") << "XZ印章设置" << "高度" << "4.2" << true << NumberFault::None << 4.2 << "";
    QTest::newRow("real whole units it would lose") << "XZ印章设置" << "高度" << "1" + QString(20, QLatin1Char('0'))
                                                    << true << NumberFault::BeyondColumn << 0.0 << "";
    QTest::newRow("real negative size")
        << "XZ印章设置" << "高度" << "-5" << true << NumberFault::Negative << -5.0 << "";
    // Exponent notation and a lone point are not numbers here, but a fraction with no whole digits
    // is.
    QTest::newRow("exponent") << "XZ印章设置" << "高度" << "1e+20" << true << NumberFault::NotANumber << 0.0 << "";
    QTest::newRow("point alone") << "XZ印章设置" << "高度" << "." << true << NumberFault::NotANumber << 0.0 << "";
    QTest::newRow("bare fraction") << "XZ印章设置" << "高度" << ".5" << true << NumberFault::None << 0.5 << "";
}

void TestInputRules::numberHeldToColumn()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, text);
    QFETCH(bool, count);
    QFETCH(shell::NumberFault, fault);
    QFETCH(double, value);
    QFETCH(QString, digits);
    // The mode is chosen per row: kNotNegative for counts, sizes and durations, kAnyNumber
    // otherwise.
    const shell::ColumnNumber n = shell::readNumber(text, table, column, count ? shell::kNotNegative : shell::kAnyNumber);
    QCOMPARE(n.fault, fault);
    if (fault == shell::NumberFault::None) {
        QCOMPARE(n.value, value);
        QCOMPARE(n.digits, digits);
        // Bound as its digits, never through a double.
        QCOMPARE(n.stored(), digits.isEmpty() ? QVariant(value) : QVariant(digits));
        QCOMPARE(shell::numberForColumn(text, table, column), value);
        // The number parsed elsewhere, as a double, fits where the double carries its digits.
        const qsizetype point = n.digits.indexOf(QLatin1Char('.'));
        // places is the number of digits after the point: "0.13" has its point at 1 in four
        // characters, so places is 2.
        const int places = point < 0 ? 0 : int(n.digits.size() - point - 1);
        // numberFitsColumn is checked only when printing the double to those places reproduces the
        // digits. The widest row prints as 10000000000000000.00 and is skipped.
        if (n.digits.isEmpty() || QString::number(n.value, 'f', places) == n.digits)
            QVERIFY(shell::numberFitsColumn(n.value, table, column));
        // What is stored is shown and reads back as itself.
        const shell::ColumnNumber again = shell::readNumber(shell::numberText(n.stored(), table, column), table, column);
        QCOMPARE(again.value, n.value);
        QCOMPARE(again.digits, n.digits);
    } else {
        // Any input readNumber faults on must also be refused by numberForColumn in the same mode.
        QVERIFY(!shell::numberForColumn(text, table, column, count ? shell::kNotNegative : shell::kAnyNumber));
    }
}

void TestInputRules::numberShownAsStored_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("minPlaces");
    QTest::addColumn<QString>("shown");
    const QString profile = QStringLiteral("供方单位基本信息"), capital = QStringLiteral("注册资金");
    // minPlaces pads to at least that many places but never hides the column's own rounding: 0.125
    // shows as 0.13.
    QTest::newRow("decimal below one keeps its zero") << profile << capital << QVariant(0.13) << 2 << "0.13";
    QTest::newRow("decimal to two places") << profile << capital << QVariant(5) << 2 << "5.00";
    QTest::newRow("decimal as stored") << profile << capital << QVariant(5) << 0 << "5";
    QTest::newRow("decimal a thousand million") << profile << capital << QVariant(1e9) << 0 << "1000000000";
    QTest::newRow("decimal rounded to its places") << profile << capital << QVariant(0.125) << 0 << "0.13";
    // Negative zero shows as "0.00", with no minus sign.
    QTest::newRow("decimal negative zero") << profile << capital << QVariant(-0.0) << 2 << "0.00";
    // Digits as bound, or a whole number as the embedded engine keeps it: shown by their digits.
    QTest::newRow("decimal digits past a double's")
        << profile << capital << QVariant(QStringLiteral("99999999999999.99")) << 2 << "99999999999999.99";
    QTest::newRow("decimal widest negative digits")
        << profile << capital << QVariant(QStringLiteral("-9999999999999999.99")) << 0 << "-9999999999999999.99";
    // A bound digit string is shown by its digits, with trailing zeros dropped down to minPlaces:
    // "12.50" with 0 gives "12.5".
    QTest::newRow("decimal digits, trailing zeros dropped")
        << profile << capital << QVariant(QStringLiteral("12.50")) << 0 << "12.5";
    // A qlonglong of sixteen nines is shown from its digits, not through a double that would round
    // it.
    QTest::newRow("decimal whole number past a double's")
        << profile << capital << QVariant(qlonglong(9999999999999999)) << 2 << "9999999999999999.00";
    // Places beyond minPlaces are kept: 6.125 shows three places with a minimum of two.
    QTest::newRow("further places kept") << "SetupSFXM" << "税率" << QVariant(6.125) << 2 << "6.125";
    QTest::newRow("null") << profile << capital << QVariant() << 2 << "";
    // A real column writes large values in full, never in exponent form. A float-stored 4.2 shows
    // as 4.2, not its double expansion.
    QTest::newRow("real never an exponent") << "XZ紧急程度" << "时限" << QVariant(1e20) << 0 << "100000000000000000000";
    QTest::newRow("real as a float keeps it") << "XZ紧急程度" << "时限" << QVariant(double(4.2f)) << 0 << "4.2";
    QTest::newRow("real to two places") << "XZ紧急程度" << "时限" << QVariant(4) << 2 << "4.00";
    QTest::newRow("int") << "票据类型" << "行数" << QVariant(12) << 0 << "12";
}

void TestInputRules::numberShownAsStored()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(int, minPlaces);
    QFETCH(QString, shown);
    QCOMPARE(shell::numberText(stored, table, column, minPlaces), shown);
}

void TestInputRules::labelsShowPlainText()
{
    const QString handedOver = "<h1 style='color:red'>张三</h1>";
    QLabel label;
    // The label is set to Qt::PlainText, so markup in the handed-over text shows as characters and
    // text() returns it unchanged.
    shell::setPlainText(&label, handedOver);
    QCOMPARE(label.textFormat(), Qt::PlainText);
    QCOMPARE(label.text(), handedOver);

    shell::StatusPanels panels(shell::StatusPanels::departmentPostDateTime());
    // Every QLabel child of the panels is switched to plain text, including those whose text is
    // set afterwards by setPanelText.
    shell::showLabelsAsPlainText(&panels);
    panels.setPanelText(2, handedOver);
    for (QLabel* l : panels.findChildren<QLabel*>())
        QCOMPARE(l->textFormat(), Qt::PlainText);
}

void TestInputRules::codedBox_data()
{
    // showCoded keeps the record's code as data beside the shown text. codeInBox returns that code
    // while the text is unchanged, even though "10 02" holds a blank.
    QTest::addColumn<QString>("typed"); // what the user's edit leaves, "-" none
    QTest::addColumn<QString>("code");
    // The shown record's code holds a blank: only data keeps it whole.
    QTest::newRow("shown, unchanged") << "-" << "10 02";
    // Once the text is edited, the code is the first blank-separated word after leading whitespace
    // is trimmed.
    QTest::newRow("typed") << "2221 应交税费" << "2221";
    QTest::newRow("typed without a blank") << "2221" << "2221";
    QTest::newRow("white space around") << "\t2221 应交税费" << "2221";
    // Editing back to exactly the shown text brings back the stored code, blank and all. An
    // emptied box gives an empty code.
    QTest::newRow("typed back to the shown text") << "10 02 银行存款" << "10 02";
    QTest::newRow("emptied") << "" << "";
}

void TestInputRules::codedBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QLineEdit box;
    shell::showCoded(&box, QStringLiteral("10 02 银行存款"), QStringLiteral("10 02"));
    if (typed != QLatin1String("-")) {
        // Select all, delete and insert mimic a user's edit replacing the whole text.
        box.selectAll();
        box.del();
        box.insert(typed); // as typed or pasted
    }
    QCOMPARE(shell::codeInBox(&box), code);
}

void TestInputRules::oneLineBoxesTakeNoControlCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    // In a one-line box a tab becomes a blank. Each line break, CRLF counted as one, becomes one
    // blank.
    QTest::newRow("tab after a code") << "QS1\t" << "QS1 ";
    QTest::newRow("tab before a code") << "\tQS1" << " QS1";
    QTest::newRow("NUL") << QString("12") + QChar(0) + "34" << "1234";
    QTest::newRow("line breaks") << "a\r\nb\nc\rd" << "a b c d";
    // NUL, escape and delete are dropped outright, while ordinary text, blanks included, is kept.
    QTest::newRow("other controls dropped") << QString("a") + QChar(0x1b) + QChar(0x7f) + "b" << "ab";
    QTest::newRow("plain text kept") << "甲 乙" << "甲 乙";
}

void TestInputRules::oneLineBoxesTakeNoControlCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QLineEdit box;
    shell::holdToColumn(&box, "Group", "Memo");
    paste(&box, pasted);
    QCOMPARE(box.text(), shown);
    // setText is governed by the same rule as paste, and oneLineText gives the same result without
    // a box.
    box.setText(pasted); // any other way text enters the box
    QCOMPARE(box.text(), shown);
    QCOMPARE(shell::oneLineText(pasted), shown);
    // Held to the code only, a tab before it is no part of the code.
    QLineEdit code;
    shell::holdCodeToColumn(&code, "合同类型流转路径设置", "部门编号");
    // The tab becomes a blank before the code, and leading blanks are not counted, so all twenty
    // nines are kept.
    paste(&code, "\t" + QString(20, '9'));
    QCOMPARE(code.text(), " " + QString(20, '9'));
}

void TestInputRules::overLongMultiLineBoxMayShrinkOnly()
{
    QPlainTextEdit box;
    // No trim mode is given here, so the raw length is counted against five.
    shell::holdToLimit(&box, 5);
    box.setPlainText("0123456789"); // a record shown as stored
    box.moveCursor(QTextCursor::End);
    // A stored record already past the limit may not grow: the x is refused.
    box.insertPlainText("x");
    QCOMPARE(box.toPlainText(), QStringLiteral("0123456789"));
    // Deleting is still allowed, so an over-long record can be shortened toward the limit.
    box.textCursor().deletePreviousChar();
    QCOMPARE(box.toPlainText(), QStringLiteral("012345678"));
}

void TestInputRules::textsShownFromTheirStart()
{
    QLineEdit box;
    // The box is far narrower than eighty wide characters. A plain setText would leave the cursor,
    // and so the view, at the end.
    box.resize(40, 20);
    const QString wide(80, QChar(0x540D));
    // showText and showCoded leave the cursor at 0, so the start of the text is what shows.
    shell::showText(&box, wide);
    QCOMPARE(box.cursorPosition(), 0);
    shell::showCoded(&box, "10 " + wide, "10");
    QCOMPARE(box.cursorPosition(), 0);
}

void TestInputRules::tabLeavesMultiLineBoxes()
{
    struct Window : shell::SettingsForm {
        QLineEdit* before = new QLineEdit(this);
        QPlainTextEdit* plain = new QPlainTextEdit(this);
        QTextEdit* rich = new QTextEdit(this);
        QTextEdit* document = new QTextEdit(this);
        QLineEdit* after = new QLineEdit(this);
        // onLoad is overridden empty, so only what load() itself does to the boxes is under test.
        void onLoad() override {}
    } w;
    // The document box is marked with typesTabs before load(), in this test and in the next.
    shell::typesTabs(w.document);
    w.load();
    // After load(), Tab in an unmarked plain or rich box moves focus on instead of inserting a tab
    // character.
    for (QWidget* box : {static_cast<QWidget*>(w.plain), static_cast<QWidget*>(w.rich)})
        QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(w.plain->toPlainText(), QString());
    QCOMPARE(w.rich->toPlainText(), QString());
    QTest::keyClick(w.document, Qt::Key_Tab);
    QCOMPARE(w.document->toPlainText(), QStringLiteral("\t"));
    // A held box moves on whether or not its window was loaded.
    QWidget other;
    // The QLineEdit added next gives Tab somewhere to go. A held box moves on even in a widget
    // that is not a loaded SettingsForm.
    auto* held = new QPlainTextEdit(&other);
    new QLineEdit(&other);
    shell::holdToColumn(held, "Group", "Memo");
    QTest::keyClick(held, Qt::Key_Tab);
    QCOMPARE(held->toPlainText(), QString());
}

// A multi-line box keeps its line breaks, and its tabs where it types them;
// any other control character a paste brings is dropped, as in a one-line
// box: a held box, and any multi-line box of a loaded window.
void TestInputRules::multiLineBoxesTakeNoControlCharacters_data()
{
    // Three box kinds times four rows, plus one row for the tab-typing document box.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const QString nul = QString("甲") + QChar(0) + "乙";
    for (const char* box : {"held", "plain", "rich"}) {
        QTest::addRow("%s: NUL", box) << box << nul << "甲乙";
        QTest::addRow("%s: escape and delete", box) << box << QString("a") + QChar(0x1b) + QChar(0x7f) + "b" << "ab";
        // CRLF becomes a single line break. A bare LF stays as it is.
        QTest::addRow("%s: line breaks kept", box) << box << "a\r\nb\nc" << "a\nb\nc";
        QTest::addRow("%s: a tab is a blank", box) << box << "a\tb" << "a b";
    }
    QTest::newRow("document: its tabs kept, NUL dropped") << "document" << "a\tb" + nul << "a\tb甲乙";
}

void TestInputRules::multiLineBoxesTakeNoControlCharacters()
{
    QFETCH(QString, box);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    struct Window : shell::SettingsForm {
        QPlainTextEdit* held = new QPlainTextEdit(this);
        QPlainTextEdit* plain = new QPlainTextEdit(this);
        QTextEdit* rich = new QTextEdit(this);
        QTextEdit* document = new QTextEdit(this);
        void onLoad() override {}
    } w;
    // The held box is governed through holdToColumn. The plain and rich boxes are governed only
    // through load().
    shell::holdToColumn(w.held, "Group", "Memo");
    shell::typesTabs(w.document);
    w.load();
    QGuiApplication::clipboard()->setText(pasted);
    QString now;
    if (box == QLatin1String("held") || box == QLatin1String("plain")) {
        QPlainTextEdit* edit = box == QLatin1String("held") ? w.held : w.plain;
        edit->paste();
        now = edit->toPlainText();
    } else {
        QTextEdit* edit = box == QLatin1String("rich") ? w.rich : w.document;
        edit->paste();
        now = edit->toPlainText();
    }
    QCOMPARE(now, shown);
    // multiLineText gives the same result as a paste. Its second argument keeps tabs only for the
    // document box.
    QCOMPARE(shell::multiLineText(pasted, box == QLatin1String("document")), shown);
}

QTEST_MAIN(TestInputRules)
#include "tst_input_rules.moc"
