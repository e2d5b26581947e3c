#pragma once
// What the template windows refuse to show because Qt's text layout could
// not lay it out in reasonable time. Qt lays a paragraph out as a whole, and
// again after every change inside it: the time grows with the paragraph's
// length, and with the square of a stretch that offers no place to break a
// line (one unbroken 1.5 MB paragraph took minutes). Within these bounds the
// worst text shows in under a second, its worst paragraph in about a sixth
// of one, and a keystroke in that paragraph takes some 35 ms
// (tests/documents/tst_bench_template_layout.cpp). A stretch counts the
// characters from one line-break opportunity to the next.

#include <QString>
#include <QStringView>

class QTextDocument;

namespace documents {

inline constexpr qsizetype kLongestParagraph = 100'000;  // characters
inline constexpr qsizetype kLongestUnbrokenRun = 2'000;  // characters without a line-break opportunity
inline constexpr qsizetype kLongestText = 1'000'000;     // characters

// The sentence saying which bound the text goes over; empty when it fits.
QString layoutProblem(const QTextDocument& document);
// Plain text: paragraphs end at line feeds and paragraph separators. A
// text that goes into a document counts the document's other characters.
QString layoutProblem(QStringView text, qsizetype otherCharacters = 0);

} // namespace documents
