// What the layout bounds of the template editors allow (documents/
// layout_limits.h), shown in the rich-text editor: the worst text within
// them, a keystroke inside its paragraph, and the refusal of one unbroken
// 1.5 MB paragraph, which Qt's layout alone took minutes over.

#include "documents/layout_limits.h"
#include "documents/rich_text_panel.h"
#include "support/fake_ui.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTest>

using namespace documents;

namespace {

// RTF of paragraphs of `paragraph` characters in stretches of `stretch`
// characters between line-break opportunities (letters and a blank),
// `total` characters in all.
QString stretches(qsizetype total, qsizetype paragraph, qsizetype stretch)
{
    QString text;
    text.reserve(total + 100);
    // Each pass builds one paragraph from stretches of stretch-1 letters and a blank, then cuts it
    // to paragraph or to what is left of total. The \par control words count toward total.
    // Example: total 20, paragraph 8, stretch 3 gives "qq qq qq\par " (13), then the second
    // paragraph is cut to 7 as "qq qq q\par ".
    while (text.size() < total) {
        QString p;
        while (p.size() < paragraph)
            p += QString(stretch - 1, QLatin1Char('q')) + QLatin1Char(' ');
        p.truncate(qMin(paragraph, total - text.size()));
        text += p + QStringLiteral("\\par ");
    }
    return QStringLiteral("{\\rtf1\\ansi ") + text + QLatin1Char('}');
}

QString chinese(qsizetype n)
{
    QString text;
    for (qsizetype i = 0; i < n; ++i)
        text += QStringLiteral("\\u%1?").arg(0x4E00 + int(i % 500));
    return QStringLiteral("{\\rtf1\\ansi ") + text + QLatin1Char('}');
}

struct Shown {
    Shown()
    {
        // The panel is shown at a fixed size before any text is set, so every benchmark lays out
        // at the same width. ui is declared before panel, so it is built first.
        panel.resize(1000, 600);
        panel.show();
    }
    testing::FakeUi ui;
    RichTextPanel panel;
    void settle()
    {
        QApplication::processEvents();
        // Asking for the document size makes the layout finish its work, so the timing includes it
        // rather than leaving it to a later event.
        panel.Text3->document()->documentLayout()->documentSize();
    }
};

} // namespace

class BenchTemplateLayout : public QObject {
    Q_OBJECT
private slots:
    void show_data();
    void show();
    void keystroke_data();
    void keystroke();
    void refuseOneUnbrokenParagraph();
};

void BenchTemplateLayout::show_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::newRow("Chinese paragraph at the bound") << chinese(kLongestParagraph);
    QTest::newRow("paragraph of words at the bound") << stretches(kLongestParagraph, kLongestParagraph, 6);
    // The total equals the run bound, so the text is one paragraph: a single stretch of letters
    // just under the bound, then a blank.
    QTest::newRow("unbroken stretch at the bound") << stretches(kLongestUnbrokenRun, kLongestParagraph,
                                                                kLongestUnbrokenRun);
    QTest::newRow("paragraph of unbroken stretches at the bound")
        << stretches(kLongestParagraph, kLongestParagraph, kLongestUnbrokenRun);
    QTest::newRow("whole text of such paragraphs at the bound")
        << stretches(kLongestText - 100, kLongestParagraph, kLongestUnbrokenRun);
}

void BenchTemplateLayout::show()
{
    QFETCH(QString, rtf);
    Shown s;
    QString refused;
    QBENCHMARK {
        s.panel.Text3->setRtf(rtf, &refused);
        s.settle();
    }
    // setRtf leaves refused empty when it accepts the text; every row here stays within the
    // bounds.
    QCOMPARE(refused, QString());
    // More characters than one unbroken run shows that the text really reached the document.
    QVERIFY(s.panel.Text3->document()->characterCount() > kLongestUnbrokenRun);
}

void BenchTemplateLayout::keystroke_data()
{
    QTest::addColumn<QString>("rtf");
    QTest::newRow("Chinese paragraph at the bound") << chinese(kLongestParagraph);
    QTest::newRow("paragraph of unbroken stretches at the bound")
        << stretches(kLongestParagraph, kLongestParagraph, kLongestUnbrokenRun);
}

// Every keystroke lays its paragraph out again.
void BenchTemplateLayout::keystroke()
{
    QFETCH(QString, rtf);
    Shown s;
    QString refused;
    s.panel.Text3->setRtf(rtf, &refused);
    QCOMPARE(refused, QString());
    s.settle();
    s.panel.Text3->setFocus();
    QTextCursor c = s.panel.Text3->textCursor();
    // The cursor goes to the middle of the long first paragraph, so each timed keystroke lands
    // inside it.
    c.setPosition(kLongestParagraph / 2);
    s.panel.Text3->setTextCursor(c);
    QBENCHMARK {
        QTest::keyClick(s.panel.Text3, Qt::Key_A);
        s.settle();
    }
}

void BenchTemplateLayout::refuseOneUnbrokenParagraph()
{
    Shown s;
    const QString rtf = QStringLiteral("{\\rtf1\\ansi ") + QString(1'500'000, QLatin1Char('x')) + QLatin1Char('}');
    QString refused;
    QBENCHMARK {
        s.panel.Text3->setRtf(rtf, &refused);
        s.settle();
    }
    // A refusal fills in its reason and leaves the document empty rather than partly loaded.
    QVERIFY(!refused.isEmpty());
    QVERIFY(s.panel.Text3->document()->isEmpty());
}

QTEST_MAIN(BenchTemplateLayout)
#include "tst_bench_template_layout.moc"
