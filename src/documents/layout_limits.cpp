/*
 * Checks text against the bounds in layout_limits.h and returns the first bound it goes over as a
 * sentence: the whole length first, then each paragraph's length, then its longest stretch between
 * line-break opportunities.
 */
#include "documents/layout_limits.h"

#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace documents {

namespace {

QString tooLongText()
{
    return QStringLiteral("全文超过%1个字符").arg(kLongestText);
}

// The paragraph's own bounds; empty when it fits.
QString paragraphProblem(QStringView paragraph)
{
    if (paragraph.size() > kLongestParagraph)
        return QStringLiteral("其中一段超过%1个字符").arg(kLongestParagraph);
    // A paragraph no longer than the stretch bound cannot hold a longer stretch, so the boundary
    // scan is skipped.
    if (paragraph.size() <= kLongestUnbrokenRun)
        return {};
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph.data(), int(paragraph.size()));
    qsizetype from = 0;
    // Each boundary ends a stretch: 2,500 characters with boundaries at 1,000 and 2,500 give
    // stretches of 1,000 and 1,500, both within bounds.
    for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
        if (at - from > kLongestUnbrokenRun)
            return QStringLiteral("其中有超过%1个字符连续无处换行").arg(kLongestUnbrokenRun);
        from = at;
    }
    return {};
}

} // namespace

QString layoutProblem(const QTextDocument& document)
{
    // characterCount includes the separator that ends the last paragraph, hence the minus one.
    if (document.characterCount() - 1 > kLongestText)
        return tooLongText();
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QString problem = paragraphProblem(b.text());
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString layoutProblem(QStringView text, qsizetype otherCharacters)
{
    if (text.size() + otherCharacters > kLongestText)
        return tooLongText();
    qsizetype start = 0;
    // i runs one past the end so the last paragraph, which has no terminator, is checked too; an
    // empty text checks one empty paragraph.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != QLatin1Char('\n') && text[i] != QChar::ParagraphSeparator)
            continue;
        const QString problem = paragraphProblem(text.sliced(start, i - start));
        if (!problem.isEmpty())
            return problem;
        start = i + 1;
    }
    return {};
}

} // namespace documents
