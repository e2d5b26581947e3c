#pragma once
// RTF reader and writer over Qt's text document. Qt reads and writes no RTF,
// so the body templates have their own codec. It knows what the rich-text
// editor can hold: font, size, bold, italic, underline, colour, protection,
// left/right/centre alignment, paragraphs, line breaks and tabs. Anything
// else in a file read (justification, indents, spacing, strike-through,
// super/subscript, highlight, tables, lists, pictures) is passed over with
// its text kept, so it is gone after the first save.
//
// The reader takes any bytes: malformed or hostile input ends in a document
// holding what could be read and a problem reported, never a crash or a hang.

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QTextFormat>

class QTextCharFormat;
class QTextDocument;

namespace documents {

// Protection is a character property; the editor refuses changes to it.
inline constexpr int kProtectedProperty = QTextFormat::UserProperty + 1;
bool isProtected(const QTextCharFormat& format);

// What a run of text shows, with what the format leaves open taken from the
// document's default font. Colour invalid: the automatic colour.
struct CharAttributes {
    QString family;
    double pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool isProtected = false;
    QColor color;
    bool operator==(const CharAttributes&) const = default;
};
CharAttributes charAttributes(const QTextCharFormat& format, const QTextDocument& document);

// Alignment as the toolbar numbers it: 0 left, 1 right, 2 centre.
int alignmentValue(Qt::Alignment alignment);
Qt::Alignment alignmentFromValue(int value);

enum class RtfProblem {
    None,
    NotRtf,          // no "{\rtf": the text was taken as plain text
    UnexpectedEnd,   // groups left open, or a \bin longer than the rest
    ExtraBrace,      // a "}" with no group open
    BadEscape,       // "\'" without two hex digits
    TooDeep,         // groups nested deeper than the reader keeps state for
};

struct RtfReadResult {
    RtfProblem problem = RtfProblem::None;
    qsizetype offset = -1; // where the first problem was found
    bool ok() const { return problem == RtfProblem::None; }
};

// Replaces the content of `document` with the RTF text. A text whose
// characters are all below U+0100 is taken as the bytes of the file; wider
// characters stand for themselves.
RtfReadResult readRtf(const QString& rtf, QTextDocument& document);
RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document);

// The document as RTF: pure ASCII, only what readRtf reads. Text without a
// font or size of its own takes the document's default font.
QString writeRtf(const QTextDocument& document);

} // namespace documents
