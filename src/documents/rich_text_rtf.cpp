/*
 * Converts between RTF text and a QTextDocument, keeping font family, size, bold, italic,
 * underline, colour, a protection flag and paragraph alignment. Reader walks the text once with a
 * stack of group states. It gathers code-page bytes and decodes them by the current font's
 * charset, collects characters of one format into a run, and inserts runs and paragraphs through a
 * single cursor inside one edit block. The writer walks blocks and fragments and builds the font
 * and colour tables as it meets families and colours, then puts the tables ahead of the body. The
 * first problem met while reading is reported with its position.
 */
#include "documents/rich_text_rtf.h"

#include "platform/legacy_text.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <limits>
#include <optional>

namespace documents {

bool isProtected(const QTextCharFormat& format)
{
    return format.boolProperty(kProtectedProperty);
}

CharAttributes charAttributes(const QTextCharFormat& format, const QTextDocument& document)
{
    // Properties the fragment's format leaves unset come from the document's default font, so
    // every field gets a value.
    const QFont font = format.font().resolve(document.defaultFont());
    CharAttributes a;
    const QStringList families = font.families();
    a.family = families.isEmpty() ? font.family() : families.constFirst();
    a.pointSize = font.pointSizeF();
    // A size set only in pixels is converted at 0.75 point per pixel, e.g. 16 px gives 12 pt; with
    // neither kind of size, 10.5 is used.
    if (a.pointSize <= 0)
        a.pointSize = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 10.5;
    // Any weight from DemiBold up counts as bold, so it is written as \b and reads back as
    // QFont::Bold.
    a.bold = font.weight() >= QFont::DemiBold;
    a.italic = font.italic();
    a.underline = font.underline();
    a.isProtected = isProtected(format);
    // Only a foreground set on the format and drawn with a brush yields a colour; otherwise color
    // stays invalid, and the writer leaves it out of the colour table.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush)
        a.color = format.foreground().color();
    return a;
}

int alignmentValue(Qt::Alignment alignment)
{
    // Centre wins over the others, and right counts only without left, so any other combination,
    // justified included, becomes 0.
    if (alignment & Qt::AlignHCenter)
        return 2;
    if ((alignment & Qt::AlignRight) && !(alignment & Qt::AlignLeft))
        return 1;
    return 0;
}

Qt::Alignment alignmentFromValue(int value)
{
    switch (value) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

namespace {

// ---------------------------------------------------------------- code pages

int codePageOfCharset(int charset, int ansiCodePage)
{
    // Maps an RTF \fcharset value to the code page its bytes are decoded with; values not listed
    // fall back to the document's \ansicpg.
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return ansiCodePage; // 0 ANSI, 1 default and anything unknown
    }
}

bool isDoubleByteCodePage(int codePage)
{
    // In these code pages a byte from 0x81 to 0xFE is a lead byte with a second byte following;
    // addByte relies on this to keep pairs together.
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

QString decode(int codePage, const QByteArray& bytes)
{
    // Code page 936 goes through the platform's legacy decoder, 65001 is read as UTF-8, and
    // numbers out of range as Latin-1. The rest are decoded by the name "CP<n>", falling back to
    // Latin-1 when the platform gives no result.
    if (codePage == 936)
        return platform::fromLegacyCodePage(bytes);
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    if (codePage <= 0 || codePage > 65535)
        return QString::fromLatin1(bytes);
    return platform::fromCodePage(QByteArray("CP" + QByteArray::number(codePage)).constData(), bytes)
        .value_or(QString::fromLatin1(bytes));
}

// ---------------------------------------------------------------- reader

enum class Destination { Text, Skip, FontTable, ColorTable };

struct GroupState {
    Destination destination = Destination::Text;
    int font = -1; // -1: the default font
    // Size in half-points as \fs gives it; 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool isProtected = false;
    // Index into the colour table; 0 is the automatic colour.
    int color = 0;
    // Paragraph alignment, in the values alignmentFromValue takes.
    int alignment = 0;
    int fallbackChars = 1;

    // Whether two states give the same character format. Destination, alignment and fallback count
    // are left out, so a change of alignment alone does not split a run.
    bool sameRun(const GroupState& o) const
    {
        return font == o.font && halfPoints == o.halfPoints && bold == o.bold && italic == o.italic
            && underline == o.underline && isProtected == o.isProtected && color == o.color;
    }
};

struct FontEntry {
    QString name;
    // Charset 1 maps to the \ansicpg code page in codePageOfCharset.
    int charset = 1;
};

// State is kept for this many nested groups; deeper groups still nest
// correctly but share the innermost state, so memory stays bounded.
constexpr int kMaxDepth = 200;
// Cap on the size \fs may set when read and on the size written, in half-points.
constexpr int kMaxHalfPoints = 3276;

// Destinations whose content is not body text; their group is still parsed, but nothing in it is
// kept.
bool isSkippedDestination(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("stylesheet"), QStringLiteral("info"),    QStringLiteral("header"),
        QStringLiteral("headerl"),    QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"),     QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"),    QStringLiteral("footnote"), QStringLiteral("object"),
        QStringLiteral("pict"),       QStringLiteral("fldinst"), QStringLiteral("falt"),
        QStringLiteral("listtable"),  QStringLiteral("listoverridetable"),
        QStringLiteral("revtbl"),     QStringLiteral("rsidtbl"), QStringLiteral("filetbl"),
        QStringLiteral("nonshppict"), QStringLiteral("annotation"), QStringLiteral("xe"),
        QStringLiteral("tc"),         QStringLiteral("txe"),     QStringLiteral("pntxta"),
        QStringLiteral("pntxtb"),     QStringLiteral("datastore"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
    };
    for (const QString& w : words)
        if (word == w)
            return true;
    return false;
}

class Reader {
public:
    // m_bytes marks text built byte by byte from a QByteArray. m_wide marks text holding
    // characters above 0xFF; that text is Unicode already, so its characters 0x80 to 0xFF are not
    // taken as bytes.
    Reader(const QString& text, bool bytes, bool wide, QTextDocument& document)
        : m_s(text), m_bytes(bytes), m_wide(wide), m_doc(document), m_cursor(&document)
    {
    }

    RtfReadResult run()
    {
        // The document is cleared and the whole read is made as one edit block, so it undoes as
        // one step.
        m_doc.clear();
        m_cursor = QTextCursor(&m_doc);
        m_cursor.beginEditBlock();
        qsizetype start = 0;
        while (start < m_s.size() && m_s[start].isSpace())
            ++start;
        // Text that does not start with {\rtf after blanks is taken as plain text: byte input is
        // decoded with the legacy code page, and the result reports NotRtf at position 0.
        if (!QStringView(m_s).mid(start).startsWith(QLatin1String("{\\rtf"))) {
            const QString plain = m_bytes ? platform::fromLegacyCodePage(m_s.toLatin1()) : m_s;
            m_cursor.insertText(plain);
            m_cursor.endEditBlock();
            return {RtfProblem::NotRtf, 0};
        }
        m_i = start;
        parse();
        // The order matters: pending bytes become characters, a dangling high surrogate becomes
        // U+FFFD, then the last run is inserted, and only then does the last block get its
        // alignment.
        flushBytes();
        flushHighSurrogate();
        flushRun();
        applyAlignment();
        m_cursor.endEditBlock();
        return m_result;
    }

private:
    GroupState& state() { return m_stack.last(); }

    // Keeps only the first problem, with the position reading had reached.
    void problem(RtfProblem p)
    {
        if (m_result.problem == RtfProblem::None)
            m_result = {p, m_i};
    }

    void parse()
    {
        const qsizetype n = m_s.size();
        while (m_i < n) {
            const QChar c = m_s[m_i];
            if (c == QLatin1Char('{')) {
                // Bytes gathered so far are decoded before any group change, and a pending
                // fallback count ends at a brace, so neither carries over into another group's
                // state.
                flushBytes();
                m_skip = 0;
                ++m_i;
                openGroup();
            } else if (c == QLatin1Char('}')) {
                flushBytes();
                m_skip = 0;
                ++m_i;
                if (!closeGroup()) {
                    // the document's own group closed: the rest is not read
                    if (m_s.indexOf(QLatin1Char('}'), m_i) >= 0)
                        problem(RtfProblem::ExtraBrace);
                    return;
                }
            } else if (c == QLatin1Char('\\')) {
                control();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++m_i;
            } else {
                ++m_i;
                if (m_stack.isEmpty())
                    continue; // blanks after the end
                textChar(c);
            }
        }
        // Groups still open at the end of the text report UnexpectedEnd; what was read is kept.
        if (!m_stack.isEmpty())
            problem(RtfProblem::UnexpectedEnd);
    }

    void openGroup()
    {
        // Past kMaxDepth a group is only counted, so its braces still pair up in closeGroup.
        if (m_stack.size() >= kMaxDepth) {
            problem(RtfProblem::TooDeep);
            ++m_excessDepth;
            return;
        }
        // A new group starts as a copy of the enclosing one, so formatting set inside it ends when
        // it closes.
        GroupState inner = m_stack.isEmpty() ? GroupState{} : m_stack.last();
        m_stack.append(inner);
    }

    // False when the outermost group closed.
    bool closeGroup()
    {
        // Closing a group that was only counted pops nothing.
        if (m_excessDepth > 0) {
            --m_excessDepth;
            return true;
        }
        if (m_stack.isEmpty()) {
            problem(RtfProblem::ExtraBrace);
            return false;
        }
        const GroupState closed = m_stack.takeLast();
        // A font table closed without a final ; still stores the entry it was reading.
        if (closed.destination == Destination::FontTable)
            endFontEntry();
        return !m_stack.isEmpty();
    }

    // A numeric parameter: digits are read to their end, the value saturates.
    void control()
    {
        const qsizetype n = m_s.size();
        // A backslash as the last character is a truncated control.
        if (m_i + 1 >= n) {
            ++m_i;
            problem(RtfProblem::UnexpectedEnd);
            return;
        }
        const QChar next = m_s[m_i + 1];
        if (isAsciiLetter(next)) {
            qsizetype j = m_i + 1;
            while (j < n && isAsciiLetter(m_s[j]))
                ++j;
            const QStringView word = QStringView(m_s).mid(m_i + 1, j - m_i - 1);
            bool hasParam = false;
            qint64 param = 0;
            bool negative = false;
            // A minus counts only when a digit follows it.
            if (j + 1 < n && m_s[j] == QLatin1Char('-') && isDigit(m_s[j + 1])) {
                negative = true;
                ++j;
            }
            while (j < n && isDigit(m_s[j])) {
                hasParam = true;
                // Digits past the int limit are still consumed but no longer added. qint64 keeps
                // the last step from overflowing before the clamp, so \fs99999999999 gives
                // INT_MAX, which \fs then caps at kMaxHalfPoints.
                if (param < std::numeric_limits<int>::max())
                    param = param * 10 + (m_s[j].unicode() - '0');
                ++j;
            }
            if (param > std::numeric_limits<int>::max())
                param = std::numeric_limits<int>::max();
            // One space after a control word is its delimiter, not text.
            if (j < n && m_s[j] == QLatin1Char(' '))
                ++j;
            m_i = j;
            controlWord(word, hasParam, int(negative ? -param : param));
            return;
        }
        m_i += 2;
        switch (next.unicode()) {
        case '\'': {
            int value = 0;
            int digits = 0;
            // \'hh takes exactly two hex digits; with fewer, nothing is added and BadEscape is
            // reported.
            while (digits < 2 && m_i < n && hexValue(m_s[m_i]) >= 0) {
                value = value * 16 + hexValue(m_s[m_i]);
                ++m_i;
                ++digits;
            }
            if (digits < 2) {
                problem(RtfProblem::BadEscape);
                return;
            }
            if (consumeFallback() || skipping())
                return;
            addByte(uchar(value));
            return;
        }
        case '*':
            // \* marks the group as an ignorable destination, so everything in it is skipped
            // whether its word is known or not.
            if (!m_stack.isEmpty())
                state().destination = Destination::Skip;
            return;
        case '\\':
        case '{':
        case '}':
            textChar(next);
            return;
        case '~':
            literalChar(QChar(0x00A0));
            return;
        case '_':
            literalChar(QChar(0x2011));
            return;
        case '\r':
        case '\n':
            // A backslash before a line break is read as \par.
            controlWord(u"par", false, 0);
            return;
        default:
            consumeFallback(); // other control symbols count as one character
            return;
        }
    }

    static bool isAsciiLetter(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    }
    static bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
    static int hexValue(QChar c)
    {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        if (u >= 'A' && u <= 'F')
            return u - 'A' + 10;
        return -1;
    }

    // Text is dropped before the first group and inside any skipped destination.
    bool skipping() const { return m_stack.isEmpty() || m_stack.last().destination == Destination::Skip; }

    // After \uN the next fallback characters are not text.
    bool consumeFallback()
    {
        if (m_skip <= 0)
            return false;
        --m_skip;
        return true;
    }

    void controlWord(QStringView word, bool hasParam, int param)
    {
        // \bin is handled before the skip checks, so its binary data is stepped over in every
        // destination. A length past the end of the text ends reading with UnexpectedEnd, and the
        // whole \bin counts as one fallback character.
        if (word == u"bin") {
            flushBytes();
            if (hasParam && param > 0) {
                const qsizetype left = m_s.size() - m_i;
                if (param > left) {
                    m_i = m_s.size();
                    problem(RtfProblem::UnexpectedEnd);
                    return;
                }
                m_i += param;
            }
            consumeFallback();
            return;
        }
        if (consumeFallback() || skipping())
            return;
        GroupState& st = state();
        // A toggle with no parameter, or a nonzero one, turns on; \b0 turns off.
        const bool on = !hasParam || param != 0;

        if (isSkippedDestination(word)) {
            flushBytes();
            st.destination = Destination::Skip;
            return;
        }
        // Inside the font table only entry numbers, charsets and Unicode characters of names
        // matter; \f ends the previous entry and creates the new one with charset 1.
        if (st.destination == Destination::FontTable) {
            if (word == u"f") {
                endFontEntry();
                m_fontEntry = param;
                m_fonts[param];
            } else if (word == u"fcharset" && m_fontEntry != kNoEntry) {
                flushBytes();
                // The name's bytes read so far are decoded with the old charset before the new one
                // takes effect.
                m_fonts[m_fontEntry].charset = param;
            } else if (word == u"u") {
                unicodeChar(hasParam, param);
            }
            return;
        }
        if (st.destination == Destination::ColorTable) {
            // Colour components are clamped to 0..255; m_colorSet records that the entry names a
            // colour at all.
            const int v = qBound(0, param, 255);
            if (word == u"red")
                m_color.setRed(v), m_colorSet = true;
            else if (word == u"green")
                m_color.setGreen(v), m_colorSet = true;
            else if (word == u"blue")
                m_color.setBlue(v), m_colorSet = true;
            return;
        }

        if (word == u"ansicpg") {
            if (param > 0 && param <= 65535)
                m_ansiCodePage = param;
        } else if (word == u"deff") {
            m_defaultFont = param;
        } else if (word == u"fonttbl") {
            flushBytes();
            st.destination = Destination::FontTable;
            m_fontEntry = kNoEntry;
        } else if (word == u"colortbl") {
            st.destination = Destination::ColorTable;
            // A new colour table replaces any earlier one.
            m_colors.clear();
            m_color = QColor(0, 0, 0);
            m_colorSet = false;
        } else if (word == u"f") {
            // Pending bytes are decoded with the old font's charset before the font changes.
            flushBytes();
            st.font = param;
        } else if (word == u"fs") {
            // \fs without a positive parameter leaves the size unchanged.
            if (hasParam && param > 0)
                st.halfPoints = qMin(param, kMaxHalfPoints);
        } else if (word == u"b") {
            st.bold = on;
        } else if (word == u"i") {
            st.italic = on;
        } else if (word == u"ul") {
            st.underline = on;
        } else if (word == u"ulnone") {
            st.underline = false;
        } else if (word == u"cf") {
            st.color = qMax(0, param);
        } else if (word == u"protect") {
            st.isProtected = on;
        } else if (word == u"plain") {
            // \plain resets the character attributes but not alignment, destination or the
            // fallback count.
            flushBytes();
            st.font = -1;
            st.halfPoints = 24;
            st.bold = st.italic = st.underline = st.isProtected = false;
            st.color = 0;
        } else if (word == u"pard") {
            // \pard resets only alignment, the one paragraph property kept.
            st.alignment = 0;
        } else if (word == u"ql" || word == u"qj" || word == u"qd") {
            st.alignment = 0;
        } else if (word == u"qr") {
            st.alignment = 1;
        } else if (word == u"qc") {
            st.alignment = 2;
        } else if (word == u"par") {
            paragraph();
        } else if (word == u"line") {
            textChar(QChar::LineSeparator);
        } else if (word == u"tab") {
            textChar(QLatin1Char('\t'));
        } else if (word == u"uc") {
            st.fallbackChars = qBound(0, param, 64);
        } else if (word == u"u") {
            unicodeChar(hasParam, param);
        }
    }

    void unicodeChar(bool hasParam, int param)
    {
        if (!hasParam)
            return;
        flushBytes();
        // a signed 16-bit value; anything outside is no character
        if (param < -32768 || param > 0xFFFF)
            emitChar(QChar::ReplacementCharacter);
        else
            emitChar(QChar(char16_t(param < 0 ? param + 65536 : param)));
        // The next fallbackChars characters, bytes or control words are the fallback, and
        // consumeFallback skips them.
        m_skip = state().fallbackChars;
    }

    void textChar(QChar c)
    {
        if (consumeFallback() || skipping())
            return;
        const char16_t u = c.unicode();
        // In byte input, or in text holding no character above 0xFF, characters 0x80 to 0xFF are
        // code-page bytes, decoded later as a batch.
        if (!m_wide && u >= 0x80 && u <= 0xFF) {
            addByte(uchar(u));
            return;
        }
        // After a lead byte of a double-byte code page, an ASCII character from 0x40 to 0x7E is
        // its trail byte; e.g. \'b0 followed by A gives the byte pair B0 41, not a byte and a
        // letter.
        if (m_needTrail && u >= 0x40 && u <= 0x7E) {
            addByte(uchar(u));
            return;
        }
        flushBytes();
        // Only an unescaped ; ends a font-table or colour-table entry, so an escaped one stays in
        // the font name.
        if (state().destination == Destination::FontTable && c == QLatin1Char(';')) {
            endFontEntry();
            return;
        }
        if (state().destination == Destination::ColorTable) {
            if (c == QLatin1Char(';')) {
                // An entry with no component stays invalid, and formatOf treats it as the
                // automatic colour; the usual leading ; makes index 0 such an entry.
                m_colors.append(m_colorSet ? m_color : QColor());
                m_color = QColor(0, 0, 0);
                m_colorSet = false;
            }
            return;
        }
        emitChar(c);
    }

    // A character named by a control symbol: never a byte of the code page.
    void literalChar(QChar c)
    {
        if (consumeFallback() || skipping())
            return;
        flushBytes();
        if (state().destination != Destination::ColorTable)
            emitChar(c);
    }

    int currentCodePage()
    {
        // In the font table the charset of the entry being read decides, so each font name decodes
        // in its own charset; elsewhere the group's font decides, or \deff when none is set.
        if (state().destination == Destination::FontTable) {
            const int charset = m_fontEntry == kNoEntry ? 1 : m_fonts.value(m_fontEntry).charset;
            return codePageOfCharset(charset, m_ansiCodePage);
        }
        const int font = state().font >= 0 ? state().font : m_defaultFont;
        const auto it = m_fonts.constFind(font);
        return codePageOfCharset(it == m_fonts.cend() ? 1 : it->charset, m_ansiCodePage);
    }

    void addByte(uchar b)
    {
        if (state().destination == Destination::ColorTable)
            return;
        // The first byte of a batch fixes its code page; \f, \fcharset and the braces flush the
        // batch before they change it.
        if (m_bytes_.isEmpty())
            m_bytesCodePage = currentCodePage();
        m_bytes_.append(char(b));
        // A byte that completes a pair clears the flag; only a lead byte sets it.
        if (m_needTrail)
            m_needTrail = false;
        else if (isDoubleByteCodePage(m_bytesCodePage) && b >= 0x81 && b <= 0xFE)
            m_needTrail = true;
    }

    void flushBytes()
    {
        // Ending a batch also ends any pending trail byte.
        m_needTrail = false;
        if (m_bytes_.isEmpty())
            return;
        const QString text = decode(m_bytesCodePage, m_bytes_);
        m_bytes_.clear();
        for (QChar c : text)
            emitChar(c);
    }

    void flushHighSurrogate()
    {
        if (m_highSurrogate) {
            m_highSurrogate = 0;
            appendChar(QChar::ReplacementCharacter);
        }
    }

    // A character of text: surrogates are paired, a lone half becomes U+FFFD.
    void emitChar(QChar c)
    {
        // A high surrogate waits for its low half; a second high surrogate first turns the waiting
        // one into U+FFFD.
        if (c.isHighSurrogate()) {
            flushHighSurrogate();
            m_highSurrogate = c.unicode();
            return;
        }
        if (c.isLowSurrogate()) {
            if (!m_highSurrogate) {
                appendChar(QChar::ReplacementCharacter);
                return;
            }
            const QChar high(m_highSurrogate);
            m_highSurrogate = 0;
            appendChar(high);
            appendChar(c);
            return;
        }
        flushHighSurrogate();
        appendChar(c);
    }

    void appendChar(QChar c)
    {
        if (m_stack.isEmpty())
            return;
        // Characters inside the font table make up the current entry's name, and are dropped
        // between entries.
        if (state().destination == Destination::FontTable) {
            if (m_fontEntry != kNoEntry)
                m_fontName.append(c);
            return;
        }
        if (state().destination != Destination::Text)
            return;
        const char16_t u = c.unicode();
        // A decoded paragraph separator starts a new paragraph, as \par would.
        if (u == QChar::ParagraphSeparator) {
            paragraph();
            return;
        }
        // Control characters other than tab, and the object replacement character, are not kept as
        // text.
        if ((u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter)
            return;
        // A change of format ends the current run; a run keeps the state of its first character.
        if (!m_run.isEmpty() && !m_runState.sameRun(state()))
            flushRun();
        if (m_run.isEmpty())
            m_runState = state();
        m_run.append(c);
        // The block takes the alignment in force at its last character.
        m_blockAlignment = state().alignment;
    }

    void endFontEntry()
    {
        flushBytes();
        if (m_fontEntry == kNoEntry)
            return;
        // Blanks around a name are dropped.
        m_fonts[m_fontEntry].name = m_fontName.trimmed();
        m_fontName.clear();
        m_fontEntry = kNoEntry;
    }

    QTextCharFormat formatOf(const GroupState& st) const
    {
        QTextCharFormat f;
        // With no \f in force the \deff font is used; an unknown font number gives no family, so
        // the document's default applies.
        const int font = st.font >= 0 ? st.font : m_defaultFont;
        const QString family = m_fonts.value(font).name;
        if (!family.isEmpty())
            f.setFontFamilies({family});
        // Half-points to points, e.g. \fs21 gives 10.5.
        f.setFontPointSize(st.halfPoints / 2.0);
        f.setFontWeight(st.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(st.italic);
        f.setFontUnderline(st.underline);
        // Index 0 and invalid or missing entries set no foreground, so the text takes the
        // automatic colour.
        if (st.color > 0 && st.color <= m_colors.size() - 1 && m_colors[st.color].isValid())
            f.setForeground(m_colors[st.color]);
        if (st.isProtected)
            f.setProperty(kProtectedProperty, true);
        return f;
    }

    void flushRun()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, formatOf(m_runState));
        m_run.clear();
    }

    void applyAlignment()
    {
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setAlignment(alignmentFromValue(m_blockAlignment));
        m_cursor.setBlockFormat(bf);
    }

    void paragraph()
    {
        if (skipping() || state().destination != Destination::Text)
            return;
        flushBytes();
        flushHighSurrogate();
        flushRun();
        // Alignment comes from the state at \par, so an empty paragraph still gets it. The new
        // block carries the current character format, so it keeps that format even when no text
        // follows.
        m_blockAlignment = state().alignment;
        applyAlignment();
        m_cursor.insertBlock(QTextBlockFormat(), formatOf(state()));
    }

    // Marks no open font-table entry. No \f parameter can equal it, because control() clamps to
    // INT_MAX before negating, so the lowest value read is −INT_MAX.
    static constexpr int kNoEntry = std::numeric_limits<int>::min();

    const QString& m_s;
    const bool m_bytes;
    const bool m_wide;
    QTextDocument& m_doc;
    QTextCursor m_cursor;
    qsizetype m_i = 0;
    QList<GroupState> m_stack;
    int m_excessDepth = 0;
    int m_skip = 0;
    RtfReadResult m_result;

    // Used when the text has no \ansicpg; codePageOfCharset falls back to it.
    int m_ansiCodePage = 936;
    int m_defaultFont = 0;
    QHash<int, FontEntry> m_fonts;
    int m_fontEntry = kNoEntry;
    QString m_fontName;
    QList<QColor> m_colors;
    QColor m_color;
    bool m_colorSet = false;

    // Bytes waiting to be decoded together, so a multi-byte character spread over several \'hh
    // escapes decodes as one.
    QByteArray m_bytes_;
    int m_bytesCodePage = 936;
    bool m_needTrail = false;
    // A high surrogate waiting for its low half; 0 when none.
    char16_t m_highSurrogate = 0;

    QString m_run;
    GroupState m_runState;
    int m_blockAlignment = 0;

};

// Any character above 0xFF shows the text is Unicode already.
bool hasWideChars(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xFF)
            return true;
    return false;
}

// ---------------------------------------------------------------- writer

void appendEscapedChar(QString& out, char16_t u)
{
    // Backslash and braces are escaped; tab and the line separator become their control words,
    // which the reader maps back.
    if (u == '\\' || u == '{' || u == '}') {
        out.append(QLatin1Char('\\')).append(QChar(u));
    } else if (u == '\t') {
        out.append(QLatin1String("\\tab "));
    } else if (u == QChar::LineSeparator) {
        out.append(QLatin1String("\\line "));
    } else if (u == QChar::ObjectReplacementCharacter) {
        // pictures and other objects are not kept
    } else if (u >= 0x20 && u < 0x7F) {
        out.append(QChar(u));
    } else if (u < 0x20) {
        // control characters are no text
    } else {
        out.append(QLatin1String("\\u")).append(QString::number(qint16(u))).append(QLatin1Char('?'));
    }
}

QString fontNameRtf(const QString& name)
{
    QString out;
    // A name that survives a round trip through the legacy code page is written as its bytes,
    // which the reader decodes with the same legacy decoder through the charset the font table
    // declares. Bytes from 0x80 up and the RTF special characters go out as \'hh.
    const QByteArray gbk = platform::toLegacyCodePage(name);
    if (platform::fromLegacyCodePage(gbk) == name) {
        for (char ch : gbk) {
            const uchar b = uchar(ch);
            if (b >= 0x80 || b == ';' || b == '\\' || b == '{' || b == '}')
                out.append(QStringLiteral("\\'%1").arg(b, 2, 16, QLatin1Char('0')));
            else if (b >= 0x20)
                out.append(QChar(b));
        }
        return out;
    }
    // Otherwise each character goes through appendEscapedChar; ; is escaped too, because an
    // unescaped one would end the entry.
    for (QChar c : name) {
        if (c == QLatin1Char(';'))
            out.append(QLatin1String("\\'3b"));
        else
            appendEscapedChar(out, c.unicode());
    }
    return out;
}

} // namespace

RtfReadResult readRtf(const QString& rtf, QTextDocument& document)
{
    // A QString is read with m_wide set only when it holds characters above 0xFF.
    Reader reader(rtf, false, hasWideChars(rtf), document);
    return reader.run();
}

RtfReadResult readRtf(const QByteArray& rtf, QTextDocument& document)
{
    // Latin-1 maps each byte to the character of the same value, so the reader sees the bytes
    // unchanged.
    const QString text = QString::fromLatin1(rtf);
    Reader reader(text, true, false, document);
    return reader.run();
}

QString writeRtf(const QTextDocument& document)
{
    // Font 0 is the document's default family, matching \deff0 in the header; other families get
    // the next index at first use.
    QStringList fonts{document.defaultFont().family()};
    QList<QColor> colors;
    QString body;

    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // \par goes between blocks, so n blocks read back as n paragraphs; each block restates its
        // alignment after \pard.
        if (block != document.begin())
            body.append(QLatin1String("\\par\r\n"));
        body.append(QLatin1String("\\pard"));
        switch (alignmentValue(block.blockFormat().alignment())) {
        case 1: body.append(QLatin1String("\\qr")); break;
        case 2: body.append(QLatin1String("\\qc")); break;
        default: body.append(QLatin1String("\\ql")); break;
        }
        // Reset for each block, so each paragraph writes its first format in full.
        std::optional<CharAttributes> previous;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const CharAttributes a = charAttributes(fragment.charFormat(), document);
            if (previous && *previous == a) { // formats that differ in nothing written
                for (QChar ch : fragment.text())
                    appendEscapedChar(body, ch.unicode());
                continue;
            }
            previous = a;
            qsizetype font = fonts.indexOf(a.family);
            if (font < 0) {
                fonts.append(a.family);
                font = fonts.size() - 1;
            }
            // \plain first clears the state, so only attributes that are on need a word. The size
            // is rounded to half-points and clamped, e.g. 10.5 pt gives \fs21.
            body.append(QStringLiteral("\\plain\\f%1\\fs%2")
                            .arg(font)
                            .arg(qBound(2, qRound(a.pointSize * 2), kMaxHalfPoints)));
            if (a.bold)
                body.append(QLatin1String("\\b"));
            if (a.italic)
                body.append(QLatin1String("\\i"));
            if (a.underline)
                body.append(QLatin1String("\\ul"));
            if (a.color.isValid()) {
                const QColor rgb = a.color.toRgb();
                qsizetype c = colors.indexOf(rgb);
                if (c < 0) {
                    colors.append(rgb);
                    c = colors.size() - 1;
                }
                // Colour entries are numbered from 1 because the table begins with an empty entry
                // for the automatic colour.
                body.append(QStringLiteral("\\cf%1").arg(c + 1));
            }
            if (a.isProtected)
                body.append(QLatin1String("\\protect"));
            body.append(QLatin1Char(' '));
            for (QChar ch : fragment.text())
                appendEscapedChar(body, ch.unicode());
        }
    }

    // The header is built last because the tables are complete only once the body is done.
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i)
        out.append(QStringLiteral("{\\f%1\\fnil\\fcharset134 %2;}").arg(i).arg(fontNameRtf(fonts[i])));
    out.append(QLatin1String("}\r\n{\\colortbl ;"));
    for (const QColor& c : colors)
        out.append(QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue()));
    out.append(QLatin1String("}\r\n\\uc1"));
    out.append(body);
    out.append(QLatin1String("}\r\n"));
    return out;
}

} // namespace documents
