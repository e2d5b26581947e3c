// The bounds beyond which the template windows refuse to lay text out.

#include "documents/layout_limits.h"

#include <QTest>
#include <QTextDocument>

using namespace documents;

namespace {

// The three problem texts that layoutProblem is expected to return, one for each bound the rows
// below cross: a paragraph that is too long, a stretch with no break that is too long, and a whole
// text that is too long.
const QString kParagraph = QStringLiteral("其中一段超过100000个字符");
const QString kUnbroken = QStringLiteral("其中有超过2000个字符连续无处换行");
const QString kWhole = QStringLiteral("全文超过1000000个字符");

// Builds n CJK characters with no blanks, cycling through 500 code points from U+4E00. The Chinese
// rows at 100,000 expect no problem, so a run like this does not count as one unbroken stretch.
QString chinese(qsizetype n)
{
    QString s;
    s.reserve(n);
    for (qsizetype i = 0; i < n; ++i)
        s += QChar(0x4E00 + int(i % 500));
    return s;
}

// Words of `length` letters, each followed by a blank, up to n characters.
QString words(qsizetype n, qsizetype length)
{
    QString s;
    // qMin keeps the last word from overshooting n, and truncate drops a blank that lands past n.
    // For example, words(7, 4) builds "wwww " then "ww " and is cut to "wwww ww".
    while (s.size() < n)
        s += QString(qMin(length, n - s.size()), QLatin1Char('w')) + QLatin1Char(' ');
    s.truncate(n);
    return s;
}

} // namespace

class TestLayoutLimits : public QObject {
    Q_OBJECT
private slots:
    void bounds_data();
    void bounds();
};

void TestLayoutLimits::bounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("others");
    QTest::addColumn<QString>("problem");

    QTest::newRow("a letter") << "x" << qsizetype(0) << "";
    QTest::newRow("Chinese paragraph at the bound") << chinese(100'000) << qsizetype(0) << "";
    QTest::newRow("Chinese paragraph over it") << chinese(100'001) << qsizetype(0) << kParagraph;
    QTest::newRow("words paragraph over it") << words(120'000, 6) << qsizetype(0) << kParagraph;
    QTest::newRow("unbroken at the bound") << QString(2'000, QLatin1Char('x')) << qsizetype(0) << "";
    QTest::newRow("unbroken over it") << QString(2'001, QLatin1Char('x')) << qsizetype(0) << kUnbroken;
    // Stretches of 1,999 letters stay just under the 2,000 bound, and 100,000 characters sit
    // exactly at the paragraph bound.
    QTest::newRow("unbroken stretches between blanks") << words(100'000, 1'999) << qsizetype(0) << "";
    // words(5'000, 5) ends in "ww" because 5,000 = 833 × 6 + 2. The x's join that "ww" into one
    // stretch of 2,502, which is over 2,000.
    QTest::newRow("one long stretch among words") << words(5'000, 5) + QString(2'500, QLatin1Char('x'))
                                                  << qsizetype(0) << kUnbroken;
    QTest::newRow("a line break ends a stretch")
        << QString(1'500, QLatin1Char('x')) + QChar(QChar::LineSeparator) + QString(1'500, QLatin1Char('x'))
        << qsizetype(0) << "";
    QTest::newRow("digits") << QString(3'000, QLatin1Char('7')) << qsizetype(0) << kUnbroken;
    // One 1.5 MB paragraph crosses all three bounds, and the row expects the whole-text problem to
    // be the one reported.
    QTest::newRow("one unbroken 1.5 MB paragraph") << QString(1'500'000, QLatin1Char('x')) << qsizetype(0)
                                                   << kWhole;
    // 1,000 lines of 999 letters plus a newline make exactly 1,000,000 characters. The next row
    // adds one x, for 1,000,001.
    QTest::newRow("many paragraphs at the bound")
        << (QString(999, QLatin1Char('x')) + QLatin1Char('\n')).repeated(1'000) << qsizetype(0) << "";
    QTest::newRow("many paragraphs over it")
        << (QString(999, QLatin1Char('x')) + QLatin1Char('\n')).repeated(1'000) + QLatin1Char('x')
        << qsizetype(0) << kWhole;
    // others counts the characters in the rest of the document: 10 + 999,991 = 1,000,001, one over
    // the whole-text bound.
    QTest::newRow("counted with the rest of the document") << QString(10, QLatin1Char('x')) << qsizetype(999'991)
                                                           << kWhole;
}

void TestLayoutLimits::bounds()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, others);
    QFETCH(QString, problem);
    QCOMPARE(layoutProblem(text, others), problem);
    if (others == 0) { // a document of the same text: one paragraph per line
        QTextDocument document;
        // A trailing newline is dropped so that setPlainText does not add an empty last paragraph.
        document.setPlainText(text.endsWith(QLatin1Char('\n')) ? text.chopped(1) : text);
        QCOMPARE(layoutProblem(document), problem);
    }
}

QTEST_MAIN(TestLayoutLimits)
#include "tst_layout_limits.moc"
