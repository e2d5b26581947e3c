// The RTF codec: what the editor holds comes back unchanged, samples written
// by other programs read as they show, and malformed or hostile input ends
// in what could be read plus a reported problem, never a crash or a hang.

#include "documents/rich_text_rtf.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using documents::RtfProblem;

Q_DECLARE_METATYPE(documents::RtfProblem)

namespace {

// Gives each document the same default font, 宋体 at 10.5 points, so written and read documents
// compare under the same defaults.
void prepare(QTextDocument& doc)
{
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(10.5);
    doc.setDefaultFont(font);
}

// Each paragraph as "alignment|run|run", each run as its text and attributes;
// runs that look alike are joined.
QStringList describe(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QStringList runs;
        QString lastKey;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const documents::CharAttributes a = documents::charAttributes(it.fragment().charFormat(), doc);
            // The key covers family, size, bold, italic, underline, colour and protection, so two
            // runs match only if all seven agree.
            const QString key = QStringLiteral("[%1 %2%3%4%5%6%7]")
                                    .arg(a.family)
                                    .arg(a.pointSize)
                                    .arg(a.bold ? " b" : "")
                                    .arg(a.italic ? " i" : "")
                                    .arg(a.underline ? " u" : "")
                                    .arg(a.color.isValid() ? " " + a.color.name() : QString())
                                    .arg(a.isProtected ? " protected" : "");
            // Adjacent fragments with equal keys are merged by inserting the text before the '['
            // of the key. For example, "ab[Arial 14]" followed by "c" gives "abc[Arial 14]".
            if (!runs.isEmpty() && key == lastKey)
                runs.last().insert(runs.last().indexOf(QLatin1Char('[')), it.fragment().text());
            else
                runs << it.fragment().text() + key;
            lastKey = key;
        }
        // Each line starts with alignmentValue: 0, 1 for right or 2 for centre, as the roundTrip
        // rows use them.
        out << QString::number(documents::alignmentValue(b.blockFormat().alignment())) + "|" + runs.join("|");
    }
    return out;
}

// Paragraphs are joined by '\n', while a \line stays inside its paragraph as U+2028.
QString blocksText(const QTextDocument& doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        out << b.text();
    return out.join(QLatin1Char('\n'));
}

QTextCharFormat bold()
{
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

} // namespace

class TestRichTextRtf : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void writerEmitsWhatReaderReads();
    void readSamples_data();
    void readSamples();
    void readAttributes();
    void malformed_data();
    void malformed();
    void everyTruncationReads();
    void randomInputNeverBreaks();
};

void TestRichTextRtf::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTextFormat>("format");
    QTest::addColumn<int>("alignment");

    // fmt applies a setter to a fresh character format and wraps it as QTextFormat, the type the
    // column holds.
    auto fmt = [](auto set) {
        QTextCharFormat f;
        set(f);
        return QTextFormat(f);
    };
    QTest::newRow("plain") << "plain text" << QTextFormat(QTextCharFormat()) << 0;
    QTest::newRow("bold") << "bold" << fmt([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); }) << 0;
    QTest::newRow("italic") << "italic" << fmt([](QTextCharFormat& f) { f.setFontItalic(true); }) << 0;
    QTest::newRow("underline") << "under" << fmt([](QTextCharFormat& f) { f.setFontUnderline(true); }) << 0;
    QTest::newRow("colour") << "red" << fmt([](QTextCharFormat& f) { f.setForeground(QColor(255, 0, 0)); })
                            << 0;
    QTest::newRow("宋体 10.5") << "宋体五号" << fmt([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("宋体")});
        f.setFontPointSize(10.5);
    }) << 0;
    QTest::newRow("other font and size") << "Times" << fmt([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("Times New Roman")});
        f.setFontPointSize(14);
    }) << 0;
    // The name holds Korean letters and ';', '{' and '}', the characters that end or nest entries
    // in a font table.
    QTest::newRow("font name outside GBK") << "x" << fmt([](QTextCharFormat& f) {
        f.setFontFamilies({QStringLiteral("맑은 고딕;{x}")});
    }) << 0;
    QTest::newRow("right") << "right" << QTextFormat(QTextCharFormat()) << 1;
    QTest::newRow("centre") << "centre" << QTextFormat(QTextCharFormat()) << 2;
    QTest::newRow("protected") << "fixed" << fmt([](QTextCharFormat& f) {
        f.setProperty(documents::kProtectedProperty, true);
    }) << 0;
    QTest::newRow("CJK above U+8000") << QStringLiteral("龍隆\uA12C") << QTextFormat(QTextCharFormat()) << 0;
    QTest::newRow("outside the BMP") << QStringLiteral("a😀b") << QTextFormat(QTextCharFormat()) << 0;
    QTest::newRow("line break") << QStringLiteral("one\u2028two") << QTextFormat(QTextCharFormat()) << 0;
    QTest::newRow("tab") << "a\tb" << QTextFormat(QTextCharFormat()) << 0;
    // Braces, backslash and semicolon must come back as plain text.
    QTest::newRow("RTF specials") << "{a}\\b;" << QTextFormat(QTextCharFormat()) << 0;
    // Two U+2029 separators make three paragraphs, the middle one empty, and all of them get
    // alignment 2.
    QTest::newRow("paragraphs") << QStringLiteral("first\u2029\u2029third") << QTextFormat(QTextCharFormat())
                                << 2;
    // With an empty run, only "before  after" is left to round-trip.
    QTest::newRow("empty") << QString() << QTextFormat(QTextCharFormat()) << 0;
}

void TestRichTextRtf::roundTrip()
{
    QFETCH(QString, text);
    QFETCH(QTextFormat, format);
    QFETCH(int, alignment);

    QTextDocument doc;
    prepare(doc);
    QTextCursor c(&doc);
    // The tested run sits between two plain runs, so its attributes must start and stop at the
    // right places.
    c.insertText(QStringLiteral("before "));
    c.insertText(text, format.toCharFormat());
    c.insertText(QStringLiteral(" after"), QTextCharFormat());
    // Selecting the whole document applies the alignment to every paragraph.
    c.select(QTextCursor::Document);
    QTextBlockFormat bf;
    bf.setAlignment(documents::alignmentFromValue(alignment));
    c.mergeBlockFormat(bf);

    const QString rtf = documents::writeRtf(doc);
    // The writer must produce pure ASCII; everything else goes out as escapes.
    for (QChar ch : rtf)
        QVERIFY2(ch.unicode() < 0x80, qPrintable(rtf));

    QTextDocument back;
    prepare(back);
    const documents::RtfReadResult r = documents::readRtf(rtf, back);
    QVERIFY(r.ok());
    QCOMPARE(describe(back), describe(doc));
    // Writing what was read gives the same RTF again, so the output is stable.
    QCOMPARE(documents::writeRtf(back), rtf);
    // read from the bytes of a file as well
    QTextDocument fromFile;
    prepare(fromFile);
    // toLatin1 loses nothing here because the RTF is ASCII; this read goes through the byte
    // overload.
    QVERIFY(documents::readRtf(rtf.toLatin1(), fromFile).ok());
    QCOMPARE(describe(fromFile), describe(doc));
}

void TestRichTextRtf::writerEmitsWhatReaderReads()
{
    QTextDocument doc;
    prepare(doc);
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("宋体")});
    f.setFontPointSize(10.5);
    f.setProperty(documents::kProtectedProperty, true);
    c.insertText(QStringLiteral("中"), f);
    c.insertText(QStringLiteral("\uA12C"));
    const QString rtf = documents::writeRtf(doc);
    // The header declares code page 936 and font 0 as the default.
    QVERIFY(rtf.startsWith(QLatin1String("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl")));
    // The font name goes out as code-page bytes under charset 134.
    QVERIFY2(rtf.contains(QLatin1String("\\fcharset134 \\'cb\\'ce\\'cc\\'e5;")), qPrintable(rtf));
    // \fs counts half-points: 10.5 × 2 = 21.
    QVERIFY2(rtf.contains(QLatin1String("\\fs21")), qPrintable(rtf));
    // Protection goes out as \protect before the run's text.
    QVERIFY2(rtf.contains(QLatin1String("\\protect \\u20013?")), qPrintable(rtf));
    QVERIFY2(rtf.contains(QLatin1String("\\u-24276?")), qPrintable(rtf));
    QVERIFY(rtf.contains(QLatin1String("\\uc1")));
}

void TestRichTextRtf::readSamples_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");

    QTest::newRow("GBK escapes") << QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil\\fcharset134 "
                                               "\\'cb\\'ce\\'cc\\'e5;}}\\f0 \\'d6\\'d0\\'ce\\'c4}")
                                 << QStringLiteral("中文");
    // \'81 is a lead byte whose trail byte is the literal '@', so the two make one character, and
    // x follows as itself.
    QTest::newRow("GBK trail byte in ASCII") << QByteArray("{\\rtf1\\ansi\\ansicpg936 \\'81@x}")
                                             << QStringLiteral("丂x");
    // Bytes above 0x7F outside escapes are read in code page 936 when no other is declared.
    QTest::newRow("raw GBK bytes") << QByteArray("{\\rtf1 \xd6\xd0}") << QStringLiteral("中");
    QTest::newRow("charset 0 in cp1252") << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset0 "
                                                       "Arial;}}\\f0 caf\\'e9}")
                                         << QStringLiteral("café");
    // Without \ansicpg, charset 0 falls back to code page 936.
    QTest::newRow("charset 0 defaults to 936") << QByteArray("{\\rtf1{\\fonttbl{\\f0\\fcharset0 A;}}\\f0 "
                                                             "\\'d6\\'d0}")
                                               << QStringLiteral("中");
    QTest::newRow("unicode") << QByteArray("{\\rtf1 \\u20013?\\u-24276?}") << QStringLiteral("中\uA12C");
    QTest::newRow("uc2 skips two escapes") << QByteArray("{\\rtf1\\uc2\\u20013\\'d6\\'d0x}") << QStringLiteral("中x");
    QTest::newRow("uc0 skips nothing") << QByteArray("{\\rtf1\\uc0\\u20013 x}") << QStringLiteral("中x");
    QTest::newRow("fallback ends at a group") << QByteArray("{\\rtf1\\uc3\\u20013{x}y}") << QStringLiteral("中xy");
    // −10179 + 65536 = 55357 (0xD83D) and −8704 + 65536 = 56832 (0xDE00): a high and a low
    // surrogate that combine into one character.
    QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("😀");
    // A \* destination the reader does not know is skipped together with its text.
    QTest::newRow("generator") << QByteArray("{\\rtf1{\\*\\generator Riched20 10.0.19041}abc}")
                               << QStringLiteral("abc");
    QTest::newRow("stylesheet and info")
        << QByteArray("{\\rtf1{\\stylesheet{\\s0 Normal;}{\\s1 h1;}}{\\info{\\title T}{\\author A}}abc}")
        << QStringLiteral("abc");
    // The object's data and its \result are both dropped.
    QTest::newRow("object") << QByteArray("{\\rtf1 a{\\object\\objemb{\\*\\objdata 01ff}{\\result b}}c}")
                            << QStringLiteral("ac");
    // The field instruction is dropped, but the visible \fldrslt text stays.
    QTest::newRow("field result kept")
        << QByteArray("{\\rtf1 a{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}b}")
        << QStringLiteral("alinkb");
    // \bin4 takes the next four bytes, "{}\" and NUL, raw, so they open no group. After "b", \bin3
    // takes "}{\", and the last '}' closes the document.
    QTest::newRow("bin4 with binary bytes")
        << QByteArray("{\\rtf1 a{\\pict\\bin4 ") + QByteArray("{}\\\0", 4) + "}b\\bin3 }{\\}"
        << QStringLiteral("ab");
    QTest::newRow("header footer footnote")
        << QByteArray("{\\rtf1{\\header h}{\\footer f}a{\\footnote n}b}") << QStringLiteral("ab");
    // \par starts a new paragraph, \line gives U+2028 and \tab a tab. A backslash before CR LF
    // also ends the paragraph.
    QTest::newRow("paragraph line tab") << QByteArray("{\\rtf1 a\\par b\\line c\\tab d\\\r\ne}")
                                        << QStringLiteral("a\nb\u2028c\td\ne");
    // \~ is a no-break space, \- an optional hyphen that is dropped, and \_ a non-breaking hyphen.
    QTest::newRow("control symbols") << QByteArray("{\\rtf1 a\\~b\\-c\\_d\\{\\}\\\\}")
                                     << QStringLiteral("a\u00A0bc\u2011d{}\\");
    // Unknown control words and their numbers are dropped, while the text after them stays.
    QTest::newRow("unknown words keep their text")
        << QByteArray("{\\rtf1\\foo123 a\\qj\\strike b\\super c\\highlight3 d\\li720\\sb120 e\\trowd\\cell f}")
        << QStringLiteral("abcdef");
    // Raw CR and LF are not text in RTF.
    QTest::newRow("raw line ends ignored") << QByteArray("{\\rtf1 a\r\nb}") << QStringLiteral("ab");
    // Input that does not start as RTF is read as plain text and reported as NotRtf.
    QTest::newRow("not RTF") << QByteArray("just text") << QStringLiteral("just text");
    // The explicit length of 12 keeps the trailing NUL in the array.
    QTest::newRow("blanks after the end") << QByteArray("{\\rtf1 a}\r\n\0", 12) << QStringLiteral("a");
}

void TestRichTextRtf::readSamples()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    prepare(doc);
    const documents::RtfReadResult r = documents::readRtf(rtf, doc);
    QCOMPARE(blocksText(doc), text);
    // Every row reads without a problem except "not RTF".
    QCOMPARE(r.problem, QTest::currentDataTag() == QByteArray("not RTF") ? RtfProblem::NotRtf : RtfProblem::None);
}

void TestRichTextRtf::readAttributes()
{
    QTextDocument doc;
    prepare(doc);
    // Entry 0 of the colour table is empty, so \cf1 is red and \cf2 is blue. \fs28 is 14 points.
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}"
                           "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                           "\\pard\\qc\\f1\\fs28\\b\\cf2 A\\b0\\i B\\i0\\ul C\\ulnone\\protect D\\protect0 "
                           "{\\cf1 E}F\\plain G\\par\\pard\\qr H\\par\\qj I}";
    QVERIFY(documents::readRtf(rtf, doc).ok());
    // E takes \cf1 only inside its group, and F is blue again. \plain resets G to font 0 at 12
    // points rather than the document's 10.5. \pard before H clears the centring, and \qj reads as
    // alignment 0.
    QCOMPARE(describe(doc),
             QStringList({"2|A[Arial 14 b #0000ff]|B[Arial 14 i #0000ff]|C[Arial 14 u #0000ff]"
                          "|D[Arial 14 #0000ff protected]|E[Arial 14 #ff0000]|F[Arial 14 #0000ff]|G[宋体 12]",
                          "1|H[宋体 12]", "0|I[宋体 12]"}));
}

void TestRichTextRtf::malformed_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::addColumn<RtfProblem>("problem");

    // What was read before the input ended is kept.
    QTest::newRow("group left open") << QByteArray("{\\rtf1 abc{\\b d") << "abcd" << RtfProblem::UnexpectedEnd;
    // Text after the brace that closes the outer group is dropped, and the extra brace is
    // reported.
    QTest::newRow("extra closing brace") << QByteArray("{\\rtf1 a}b}") << "a" << RtfProblem::ExtraBrace;
    QTest::newRow("truncated escape") << QByteArray("{\\rtf1 a\\'d") << "a" << RtfProblem::BadEscape;
    // An escape whose two characters are not hex is reported, and those characters are kept as
    // text.
    QTest::newRow("escape without hex") << QByteArray("{\\rtf1 a\\'zzb}") << "azzb" << RtfProblem::BadEscape;
    // A lead byte with nothing to pair with reads as U+FFFD, without a problem.
    QTest::newRow("lead byte without trail") << QByteArray("{\\rtf1 a\\'d6}") << QStringLiteral("a\uFFFD")
                                             << RtfProblem::None;
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << "a" << RtfProblem::UnexpectedEnd;
    // A \bin count beyond the input is reported as an unexpected end, and nothing after it is
    // read.
    QTest::newRow("huge bin") << QByteArray("{\\rtf1 a\\bin99999999999999999999 xyz}") << "a"
                              << RtfProblem::UnexpectedEnd;
    // A negative count takes no bytes.
    QTest::newRow("negative bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << "ab" << RtfProblem::None;
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999\\f99999999999\\cf-5"
                                                "\\uc99999999999 a\\u2147483647?b}")
                                  << QStringLiteral("a\uFFFD") << RtfProblem::None;
    QTest::newRow("unicode out of range") << QByteArray("{\\rtf1 \\u99999?\\u-40000?x}")
                                          << QStringLiteral("\uFFFD\uFFFDx") << RtfProblem::None;
    // A surrogate without its partner reads as U+FFFD.
    QTest::newRow("lone surrogates") << QByteArray("{\\rtf1 \\u-10179?x\\u-8704?}")
                                     << QStringLiteral("\uFFFDx\uFFFD") << RtfProblem::None;
    // Code points 0, 7 and 65532 are dropped.
    QTest::newRow("control characters") << QByteArray("{\\rtf1 a\\u0?\\u7?\\u65532?b}") << "ab" << RtfProblem::None;
    QTest::newRow("unicode without number") << QByteArray("{\\rtf1 a\\u b\\u-c}") << "ab-c" << RtfProblem::None;
    // A 100,000-character control word or number is consumed whole, without a problem.
    QTest::newRow("very long word") << QByteArray("{\\rtf1 a\\" + QByteArray(100000, 'x') + " b}") << "ab"
                                    << RtfProblem::None;
    QTest::newRow("very long number") << QByteArray("{\\rtf1 a\\fs" + QByteArray(100000, '9') + " b}") << "ab"
                                      << RtfProblem::None;
    // Nesting past the reader's limit is reported as TooDeep, yet x and y are still read.
    QTest::newRow("deep nesting") << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "x"
                                                + QByteArray(100000, '}') + "y}")
                                  << "xy" << RtfProblem::TooDeep;
    // A million unclosed braces report TooDeep rather than an unexpected end.
    QTest::newRow("deep and never closed") << QByteArray("{\\rtf1 " + QByteArray(1000000, '{') + "x") << "x"
                                           << RtfProblem::TooDeep;
    // An unclosed font table leaves no text.
    QTest::newRow("font table left open") << QByteArray("{\\rtf1{\\fonttbl{\\f0 A") << "" << RtfProblem::UnexpectedEnd;
    // Out-of-range colour values, empty entries and \cf77 beyond the table are all ignored,
    // without a problem.
    QTest::newRow("colour table garbage") << QByteArray("{\\rtf1{\\colortbl;\\red999\\green-4;;x;}\\cf2 a\\cf77 b}")
                                          << "ab" << RtfProblem::None;
    // 20,000 entries redefining \f7 read without a problem.
    QTest::newRow("many fonts") << QByteArray("{\\rtf1{\\fonttbl" + QByteArray("\\f7 a;").repeated(20000) + "}a}")
                                << "a" << RtfProblem::None;
}

void TestRichTextRtf::malformed()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QFETCH(RtfProblem, problem);
    QTextDocument doc;
    prepare(doc);
    const documents::RtfReadResult r = documents::readRtf(rtf, doc);
    QCOMPARE(blocksText(doc), text);
    QCOMPARE(r.problem, problem);
    // Whenever a problem is reported, its offset is non-negative.
    QVERIFY(r.ok() || r.offset >= 0);
}

void TestRichTextRtf::everyTruncationReads()
{
    QTextDocument doc;
    prepare(doc);
    QTextCursor c(&doc);
    // The text mixes RTF specials, an emoji outside the BMP and a tab, all in bold.
    c.insertText(QStringLiteral("宋体 {x}\\ 😀\t"), bold());
    QTextCharFormat f;
    f.setForeground(Qt::red);
    f.setProperty(documents::kProtectedProperty, true);
    c.insertText(QStringLiteral("固定\u2028文字"), f);
    c.insertBlock();
    c.insertText(QStringLiteral("end"));
    const QByteArray rtf = documents::writeRtf(doc).toLatin1()
        + "{\\*\\x{\\bin2 {}}}{\\info\\'d6\\'}\\uc2\\u-24276\\'d6\\'d0";
    // Each prefix, from empty to whole, is read; the problem reported is not checked.
    for (qsizetype n = 0; n <= rtf.size(); ++n) {
        QTextDocument part;
        documents::readRtf(rtf.left(n), part);
        // A QTextDocument always holds at least its final paragraph separator, so this checks that
        // reading returned with the document still intact.
        QVERIFY(part.characterCount() >= 1);
    }
}

void TestRichTextRtf::randomInputNeverBreaks()
{
    static const char* const tokens[] = {
        "{", "}", "\\", "\\'", "\\'d6", "\\'8", "\\u", "\\u-", "\\u-24276", "\\u55357", "\\uc", "\\uc5",
        "\\bin", "\\bin2 ", "\\bin999999 ", "\\*", "\\fonttbl", "\\colortbl", "\\f", "\\f1", "\\fcharset134",
        "\\fs", "\\fs-3", "\\b", "\\b0", "\\protect", "\\par", "\\pard", "\\qc", "\\plain", "\\cf3", "\\red300",
        ";", " ", "a", "\xd6", "\xd0", "9", "-", "\\stylesheet", "\\info", "\\object", "\\field", "\\fldrslt",
        "\r\n", "\\~", "\\-", "\\line", "\\tab", "\\zzz", "\\ansicpg1252", "\\ansicpg0", "\\deff9",
    };
    // A fixed seed makes every run produce the same inputs, so a failure repeats.
    QRandomGenerator random(20240611);
    for (int round = 0; round < 3000; ++round) {
        QByteArray input = "{\\rtf1 ";
        // Each input is the RTF opening followed by 1 to 59 tokens; the upper limit of bounded is
        // exclusive.
        const int length = random.bounded(1, 60);
        for (int i = 0; i < length; ++i)
            input += tokens[random.bounded(int(std::size(tokens)))];
        QTextDocument doc;
        documents::readRtf(input, doc);
        // what is read can be written and read again without a problem
        QTextDocument again;
        // Whatever the first read made of the input must write to RTF that reads back without a
        // problem and describes the same; the input is printed on failure.
        QVERIFY2(documents::readRtf(documents::writeRtf(doc), again).ok(), input.constData());
        QCOMPARE(describe(again), describe(doc));
    }
    for (int round = 0; round < 500; ++round) {
        // Between 1 and 399 random bytes; these rounds check only that reading returns.
        QByteArray noise(random.bounded(1, 400), Qt::Uninitialized);
        for (char& ch : noise)
            ch = char(random.bounded(256));
        QTextDocument doc;
        documents::readRtf("{\\rtf1 " + noise, doc);
        QTextDocument wide;
        // The same bytes, decoded as UTF-8 into a QString, also go through the string overload.
        documents::readRtf("{\\rtf1 " + QString::fromUtf8(noise), wide);
    }
}

QTEST_MAIN(TestRichTextRtf)
#include "tst_rich_text_rtf.moc"
