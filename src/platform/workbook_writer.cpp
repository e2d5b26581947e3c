/*
 * Reads and writes spreadsheet workbooks stored as zip packages of XML parts, changing only the
 * parts it must. Workbook::open loads the package's content types, relationships, workbook and
 * style parts into DOM documents and lists the sheets, but reads no sheet part. Worksheet holds
 * cell values, styles, merges and column widths in memory for each sheet the caller writes.
 * Workbook::save clones the loaded documents and renders every written sheet through sheetXml,
 * which asks one shared StyleTable for format indexes; it then replaces those entries through
 * libzip and leaves every other entry as it was. Failures reach the caller as WorkbookError, with
 * a sentence for the user and, where there is one, the library's words as detail.
 */
#include "platform/workbook_writer.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zip.h>

#include <cerrno>
#include <cmath>
#include <list>
#include <optional>

namespace platform {

namespace {

const QString kMainNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
// A relationship Type is this base plus a kind such as "worksheet" or "styles"; relTypeIs compares
// only that last segment.
const QString kRelTypeBase = kRelNs + QLatin1Char('/');
const QString kWorksheetType =
    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
const QString kContentTypes = QStringLiteral("[Content_Types].xml");
// The bounds checkCell enforces; rows and columns are 1-based.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// ---------------------------------------------------------------- zip access

// The system's error number behind a library error, 0 when there is none.
int systemErrorOf(zip_error_t* error)
{
    // libzip reports an errno only for errors of system type; for zip-level errors the code is the
    // library's own, so 0 is returned and fileNotWrittenReason relies on its file system checks
    // alone.
    return zip_error_system_type(error) == ZIP_ET_SYS ? zip_error_code_system(error) : 0;
}

// A save that failed: what went wrong in the user's words where the error or
// the file system tells it, the library's words then kept as the detail.
WorkbookError notSaved(const QString& path, int systemError, const QString& words)
{
    // Without a reason from the path or errno, the library's words become the message and there is
    // no detail; otherwise the plain reason leads and the library's words go to the detail.
    const QString reason = fileNotWrittenReason(path, systemError);
    if (reason.isEmpty())
        return WorkbookError(QStringLiteral("无法保存工作簿 %1：%2").arg(path, words));
    return WorkbookError(QStringLiteral("无法保存工作簿 %1：%2").arg(path, reason), words);
}

// Read-only view of a package; the constructor throws WorkbookError when the file can't be opened,
// so a constructed reader always holds an open archive, which the destructor discards without
// writing anything.
class ZipReader {
public:
    explicit ZipReader(const QString& path)
    {
        int err = 0;
        // encodeName gives the file system's byte form of the path, which libzip takes as a char
        // path.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!m_zip) {
            // The integer error from zip_open has to pass through a zip_error_t to get libzip's
            // text for it.
            zip_error_t ze;
            zip_error_init_with_code(&ze, err);
            const QString words = QString::fromLocal8Bit(zip_error_strerror(&ze));
            zip_error_fini(&ze);
            // A folder gets its own sentence, since the library's words would not say so.
            if (QFileInfo(path).isDir())
                throw WorkbookError(QStringLiteral("无法打开工作簿 %1：这是一个文件夹，不是Excel工作簿").arg(path),
                                    words);
            // Not-a-zip and inconsistent-archive errors both mean the file is not a workbook;
            // every other error keeps the library's wording.
            const QString why = err == ZIP_ER_NOZIP || err == ZIP_ER_INCONS ? QStringLiteral("文件不是Excel工作簿")
                                                                           : words;
            throw WorkbookError(QStringLiteral("无法打开工作簿 %1：%2").arg(path, why));
        }
    }
    ~ZipReader()
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Entry names in archive order; an entry whose name libzip can't return is skipped.
    // ZIP_FL_ENC_GUESS lets libzip convert names stored in other encodings, which are then read as
    // UTF-8.
    QStringList names() const
    {
        QStringList out;
        const zip_int64_t n = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < n; ++i)
            if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
                out << QString::fromUtf8(name);
        return out;
    }

    // An entry's whole content, or nullopt when the entry is absent, its size is unknown, it can't
    // be opened or fewer bytes arrive than the stat promised; callers treat nullopt as a missing
    // part.
    std::optional<QByteArray> read(const QString& name) const
    {
        const QByteArray n = name.toUtf8();
        const zip_int64_t index = zip_name_locate(m_zip, n.constData(), ZIP_FL_ENC_GUESS);
        if (index < 0)
            return std::nullopt;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(m_zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            return std::nullopt;
        zip_file_t* f = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!f)
            return std::nullopt;
        // The buffer is sized from the stat, so the single zip_fread must return exactly that many
        // bytes.
        QByteArray data(qsizetype(st.size), '\0');
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        if (got != zip_int64_t(st.size))
            return std::nullopt;
        return data;
    }

private:
    zip_t* m_zip = nullptr;
};

// ---------------------------------------------------------------- XML helpers

QString localName(const QDomElement& e)
{
    // The tag without its prefix: "x:sheet" gives "sheet". Needed because documents are parsed
    // without namespace processing.
    const QString tag = e.tagName();
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    return colon < 0 ? tag : tag.mid(colon + 1);
}

QString prefixOf(const QDomElement& e)
{
    // The prefix including its colon, ready to put before a local name: "x:sheet" gives "x:", an
    // unprefixed tag gives an empty string.
    const QString tag = e.tagName();
    const qsizetype colon = tag.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : tag.left(colon + 1);
}

// Direct child elements only, matched by local name, in document order; grandchildren are not
// searched.
QList<QDomElement> children(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement c = parent.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (localName(c) == name)
            out << c;
    return out;
}

// The first match, or a null element, on which further child and attribute calls give null or
// empty results.
QDomElement child(const QDomElement& parent, const QString& name)
{
    const QList<QDomElement> all = children(parent, name);
    return all.isEmpty() ? QDomElement() : all.first();
}

// A new element in the parent's namespace prefix.
QDomElement appendElement(QDomElement parent, const QString& name)
{
    // Taking the parent's prefix keeps a new element in its parent's namespace when the document
    // uses prefixed tags such as "x:row".
    QDomElement e = parent.ownerDocument().createElement(prefixOf(parent) + name);
    parent.appendChild(e);
    return e;
}

// Attribute by local name (documents are read without namespace processing,
// so that every declaration and prefix is written back as it was).
QString attribute(const QDomElement& e, const QString& name)
{
    const QDomNamedNodeMap attrs = e.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        const QString n = a.name();
        // Asked for "id", this matches "r:id" as well as "id"; the match is case-sensitive and the
        // first one in attribute order wins. The xmlns test keeps a declaration such as "xmlns:id"
        // from being taken for the attribute.
        if (n == name || n.endsWith(QLatin1Char(':') + name))
            if (!n.startsWith(QLatin1String("xmlns")))
                return a.value();
    }
    return {};
}

// Namespace processing is off (second argument false) so that prefixes and declarations survive a
// round trip; a parse failure names the part and gives the parser's message.
QDomDocument parse(const QByteArray& data, const QString& part)
{
    QDomDocument doc;
    QString error;
    if (!doc.setContent(data, false, &error))
        throw WorkbookError(QStringLiteral("工作簿的 %1 无法读取：%2").arg(part, error));
    return doc;
}

QByteArray serialize(const QDomDocument& doc)
{
    // An indent of -1 writes the document with no added whitespace; any declaration Qt writes is
    // cut off and replaced by one fixed UTF-8 standalone declaration, so every written part starts
    // the same way.
    QByteArray out = doc.toByteArray(-1);
    if (out.startsWith("<?xml"))
        out.remove(0, out.indexOf("?>") + 2);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + out.trimmed();
}

// The prefix (with colon) under which the root declares a namespace; adds a
// declaration with `wanted` when there is none.
QString declaredPrefix(QDomElement root, const QString& ns, const QString& wanted)
{
    // Looks only at the root's own "xmlns:" declarations, e.g. xmlns:r="…relationships" gives
    // "r:". A default-namespace declaration (plain xmlns) has no "xmlns:" and is not matched, so a
    // prefixed one is then added.
    const QDomNamedNodeMap attrs = root.attributes();
    for (int i = 0; i < attrs.count(); ++i) {
        const QDomAttr a = attrs.item(i).toAttr();
        if (a.value() == ns && a.name().startsWith(QLatin1String("xmlns:")))
            return a.name().mid(6) + QLatin1Char(':');
    }
    root.setAttribute(QStringLiteral("xmlns:") + wanted, ns);
    return wanted + QLatin1Char(':');
}

// Part names inside the package, without a leading slash.
QString resolveTarget(const QString& sourcePart, const QString& target)
{
    // An absolute target is rooted at the package: "/xl/styles.xml" gives "xl/styles.xml".
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    // A relative target resolves against the source part's folder: from "xl/workbook.xml",
    // "../docProps/app.xml" gives "docProps/app.xml". An empty source part stands for the package
    // root, whose folder is empty.
    const qsizetype slash = sourcePart.lastIndexOf(QLatin1Char('/'));
    const QString dir = slash < 0 ? QString() : sourcePart.left(slash + 1);
    return QDir::cleanPath(dir + target);
}

QString relsPartOf(const QString& part)
{
    // A part's relationships live in a _rels folder beside it: "xl/workbook.xml" gives
    // "xl/_rels/workbook.xml.rels"; a part with no slash (index -1) gives "_rels/<part>.rels".
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
        + QStringLiteral(".rels");
}

bool relTypeIs(const QDomElement& rel, const QString& kind)
{
    return attribute(rel, QStringLiteral("Type")).endsWith(QLatin1Char('/') + kind);
}

QString xmlSafe(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u >= 0x20 || u == 0x09 || u == 0x0a || u == 0x0d)
            out.append(c);
    }
    return out;
}

// ---------------------------------------------------------------- templates

const char* kNewContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>)";

// Templates of a new workbook's minimal package: the root relationships point at xl/workbook.xml,
// whose own relationships name only styles.xml; sheets, their relationships and their content
// types are added at save.
const char* kNewRootRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";

const char* kNewWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView/></bookViews><sheets/></workbook>)";

const char* kNewWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)";

// One font, two fills, one empty border and one cell format at index 0, the index StyleTable gives
// every default CellStyle.
const char* kNewStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="宋体"/><family val="3"/><charset val="134"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs><cellStyles count="1"><cellStyle name="常规" xfId="0" builtinId="0"/></cellStyles></styleSheet>)";

// ---------------------------------------------------------------- styles

// Appends the formats, fonts, borders and cell formats that the written
// sheets use to a copy of the workbook's style part; the existing entries
// keep their indexes, so the sheets left alone keep their look.
class StyleTable {
public:
    // Works on a deep clone, so the Impl's loaded styles stay untouched and each save starts from
    // the same base. Throws when fonts, borders, cellXfs or fills is absent, since new entries are
    // appended to those lists.
    explicit StyleTable(const QDomDocument& original) : m_doc(original.cloneNode(true).toDocument())
    {
        QDomElement root = m_doc.documentElement();
        m_fonts = child(root, QStringLiteral("fonts"));
        m_borders = child(root, QStringLiteral("borders"));
        m_xfs = child(root, QStringLiteral("cellXfs"));
        m_fills = child(root, QStringLiteral("fills"));
        if (m_fonts.isNull() || m_borders.isNull() || m_xfs.isNull() || m_fills.isNull())
            throw WorkbookError(QStringLiteral("工作簿的样式表不完整"));
        m_numFmts = child(root, QStringLiteral("numFmts"));
        // numFmts is created before fonts when absent so that custom formats have a home; finish
        // removes it again if it stays empty.
        if (m_numFmts.isNull()) {
            m_numFmts = m_doc.createElement(prefixOf(root) + QStringLiteral("numFmts"));
            root.insertBefore(m_numFmts, m_fonts);
        }
        // Existing custom formats are reused by their code, and new ids continue above the highest
        // seen: ids 164 and 170 make the next one 171.
        for (const QDomElement& f : children(m_numFmts, QStringLiteral("numFmt"))) {
            const int id = attribute(f, QStringLiteral("numFmtId")).toInt();
            m_nextNumFmt = std::max(m_nextNumFmt, id + 1);
            m_numFmtIds.insert(attribute(f, QStringLiteral("formatCode")), id);
        }
    }

    // The cellXfs index for a style: 0 for a default style, the index given before for an equal
    // style, else a new xf. Added xfs are numbered m_baseXf plus their position in m_added, e.g.
    // with 5 xfs loaded the first new style gets 5 and the next distinct one 6; this holds only
    // when start() ran first and nothing else appends to cellXfs.
    int xfFor(const CellStyle& style)
    {
        if (style.isDefault())
            return 0;
        for (int i = 0; i < m_added.size(); ++i)
            if (m_added.at(i) == style)
                return m_baseXf + i;
        QDomElement xf = appendElement(m_xfs, QStringLiteral("xf"));
        xf.setAttribute(QStringLiteral("numFmtId"), numFmtId(style.numberFormat));
        xf.setAttribute(QStringLiteral("fontId"), fontId(style.fontSize, style.bold, style.fontName));
        xf.setAttribute(QStringLiteral("fillId"), style.fill.isValid() ? fillId(style.fill) : 0);
        if (style.fill.isValid())
            xf.setAttribute(QStringLiteral("applyFill"), 1);
        xf.setAttribute(QStringLiteral("borderId"), style.border ? borderId() : 0);
        xf.setAttribute(QStringLiteral("xfId"), 0);
        xf.setAttribute(QStringLiteral("applyNumberFormat"), 1);
        xf.setAttribute(QStringLiteral("applyFont"), 1);
        xf.setAttribute(QStringLiteral("applyBorder"), 1);
        xf.setAttribute(QStringLiteral("applyAlignment"), 1);
        // An alignment element is always written; General horizontally and Bottom vertically add
        // no attribute, leaving the defaults.
        QDomElement align = appendElement(xf, QStringLiteral("alignment"));
        switch (style.hAlign) {
        case HAlign::General: break;
        case HAlign::Left: align.setAttribute(QStringLiteral("horizontal"), QStringLiteral("left")); break;
        case HAlign::Center: align.setAttribute(QStringLiteral("horizontal"), QStringLiteral("center")); break;
        case HAlign::Right: align.setAttribute(QStringLiteral("horizontal"), QStringLiteral("right")); break;
        }
        switch (style.vAlign) {
        case VAlign::Bottom: break;
        case VAlign::Center: align.setAttribute(QStringLiteral("vertical"), QStringLiteral("center")); break;
        case VAlign::Top: align.setAttribute(QStringLiteral("vertical"), QStringLiteral("top")); break;
        }
        m_added << style;
        return m_baseXf + int(m_added.size()) - 1;
    }

    // The default font size of the workbook, for row heights.
    double defaultFontSize() const
    {
        // Font 0 is the workbook's default; a missing, unreadable or non-positive size gives 11.
        const QDomElement sz = child(children(m_fonts, QStringLiteral("font")).value(0), QStringLiteral("sz"));
        const double v = attribute(sz, QStringLiteral("val")).toDouble();
        return v > 0 ? v : 11;
    }

    // Must run after every sheet is rendered, because rendering appends entries; each count
    // attribute is then set from the actual number of children.
    QByteArray finish()
    {
        setCount(m_numFmts, QStringLiteral("numFmt"));
        if (children(m_numFmts, QStringLiteral("numFmt")).isEmpty())
            m_numFmts.parentNode().removeChild(m_numFmts);
        setCount(m_fonts, QStringLiteral("font"));
        setCount(m_fills, QStringLiteral("fill"));
        setCount(m_borders, QStringLiteral("border"));
        setCount(m_xfs, QStringLiteral("xf"));
        return serialize(m_doc);
    }

    // Records how many cell formats the loaded styles hold, which is where xfFor's added formats
    // begin; it must run before the first xfFor.
    void start() { m_baseXf = int(children(m_xfs, QStringLiteral("xf")).size()); }

private:
    static void setCount(QDomElement e, const QString& item)
    {
        e.setAttribute(QStringLiteral("count"), int(children(e, item).size()));
    }

    // Built-in codes map to their fixed ids, and an empty code counts as General (0). Any other
    // code gets one custom numFmt entry, created on first use and reused after.
    int numFmtId(const QString& code)
    {
        static const QHash<QString, int> builtIn = {
            {QString(), 0}, {QStringLiteral("General"), 0}, {QStringLiteral("0"), 1},
            {QStringLiteral("0.00"), 2}, {QStringLiteral("#,##0"), 3}, {QStringLiteral("#,##0.00"), 4},
            {QStringLiteral("0%"), 9}, {QStringLiteral("0.00%"), 10}, {QStringLiteral("@"), 49}};
        if (builtIn.contains(code))
            return builtIn.value(code);
        if (m_numFmtIds.contains(code))
            return m_numFmtIds.value(code);
        const int id = m_nextNumFmt++;
        QDomElement f = appendElement(m_numFmts, QStringLiteral("numFmt"));
        f.setAttribute(QStringLiteral("numFmtId"), id);
        f.setAttribute(QStringLiteral("formatCode"), code);
        m_numFmtIds.insert(code, id);
        return id;
    }

    // Fonts are keyed by size, weight and name, e.g. size 14, bold, "Arial" gives "14b|Arial"; a
    // style that changes none of them uses font 0.
    int fontId(double size, bool bold, const QString& name)
    {
        if (size <= 0 && !bold && name.isEmpty())
            return 0;
        const QString key = QString::number(size) + (bold ? QStringLiteral("b") : QString()) + QLatin1Char('|') + name;
        if (m_fontIds.contains(key))
            return m_fontIds.value(key);
        // The default font with another size or weight.
        QDomElement base = children(m_fonts, QStringLiteral("font")).value(0);
        // A clone of font 0 keeps its colour and other settings; with no font 0 an empty font
        // element is started.
        QDomElement font = base.isNull() ? m_doc.createElement(prefixOf(m_fonts) + QStringLiteral("font"))
                                         : base.cloneNode(true).toElement();
        m_fonts.appendChild(font);
        if (size > 0) {
            QDomElement sz = child(font, QStringLiteral("sz"));
            if (sz.isNull())
                sz = appendElement(font, QStringLiteral("sz"));
            sz.setAttribute(QStringLiteral("val"), QString::number(size));
        }
        if (!name.isEmpty()) {
            QDomElement n = child(font, QStringLiteral("name"));
            if (n.isNull())
                n = appendElement(font, QStringLiteral("name"));
            n.setAttribute(QStringLiteral("val"), name);
            // The default font's family and character set belong to its name.
            for (const char* other : {"family", "charset", "scheme"}) {
                const QDomElement e = child(font, QString::fromLatin1(other));
                if (!e.isNull())
                    font.removeChild(e);
            }
        }
        const QDomElement b = child(font, QStringLiteral("b"));
        // With a null reference node, Qt's insertBefore puts <b> in as the font's first child.
        if (bold && b.isNull())
            font.insertBefore(m_doc.createElement(prefixOf(font) + QStringLiteral("b")), QDomNode());
        else if (!bold && !b.isNull())
            font.removeChild(b);
        // The font just appended is the last child, so its index is the count minus one.
        const int id = int(children(m_fonts, QStringLiteral("font")).size()) - 1;
        m_fontIds.insert(key, id);
        return id;
    }

    // Fills are keyed by an opaque ARGB string: red (#ff0000) gives "FFFF0000"; the colour's own
    // alpha is not used. Each colour gets one solid pattern fill.
    int fillId(const QColor& colour)
    {
        const QString rgb = QStringLiteral("FF") + colour.name(QColor::HexRgb).mid(1).toUpper();
        if (m_fillIds.contains(rgb))
            return m_fillIds.value(rgb);
        QDomElement pattern = appendElement(appendElement(m_fills, QStringLiteral("fill")), QStringLiteral("patternFill"));
        pattern.setAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
        appendElement(pattern, QStringLiteral("fgColor")).setAttribute(QStringLiteral("rgb"), rgb);
        appendElement(pattern, QStringLiteral("bgColor")).setAttribute(QStringLiteral("indexed"), 64);
        const int id = int(children(m_fills, QStringLiteral("fill")).size()) - 1;
        m_fillIds.insert(rgb, id);
        return id;
    }

    // One thin border on all four sides, shared by every bordered style; it is created on first
    // use and remembered in m_thinBorder, which is -1 until then.
    int borderId()
    {
        if (m_thinBorder >= 0)
            return m_thinBorder;
        QDomElement border = appendElement(m_borders, QStringLiteral("border"));
        for (const char* side : {"left", "right", "top", "bottom"}) {
            QDomElement s = appendElement(border, QString::fromLatin1(side));
            s.setAttribute(QStringLiteral("style"), QStringLiteral("thin"));
            appendElement(s, QStringLiteral("color")).setAttribute(QStringLiteral("indexed"), 64);
        }
        appendElement(border, QStringLiteral("diagonal"));
        m_thinBorder = int(children(m_borders, QStringLiteral("border")).size()) - 1;
        return m_thinBorder;
    }

    QDomDocument m_doc;
    QDomElement m_numFmts, m_fonts, m_fills, m_borders, m_xfs;
    QHash<QString, int> m_numFmtIds;
    QHash<QString, int> m_fontIds;
    QHash<QString, int> m_fillIds;
    // First id for a custom number format when the loaded styles hold none at or above it.
    int m_nextNumFmt = 164;
    int m_thinBorder = -1;
    int m_baseXf = 0;
    // Styles added during this save, in the order of their xf entries after m_baseXf.
    QList<CellStyle> m_added;
};

// The shortest text that reads back as the same double: 0.1 gives "0.1".
QString numberText(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Renders a worksheet from scratch: dimension, column widths, rows with cells, merges and page
// margins, in that order. Each cell or row style becomes an xf index through `styles`, which
// therefore grows while sheets are rendered.
QByteArray sheetXml(const Worksheet& ws, StyleTable& styles)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("worksheet"));
    w.writeDefaultNamespace(kMainNs);
    w.writeNamespace(kRelNs, QStringLiteral("r"));

    // The dimension spans A1 to the largest row and largest column seen, which need not belong to
    // one cell: cells at (3,1) and (1,4) give "A1:D3".
    int lastRow = 1, lastCol = 1;
    for (const auto& [pos, c] : ws.cells()) {
        lastRow = std::max(lastRow, pos.first);
        lastCol = std::max(lastCol, pos.second);
    }
    w.writeEmptyElement(QStringLiteral("dimension"));
    w.writeAttribute(QStringLiteral("ref"), ws.cells().empty()
                                                ? QStringLiteral("A1")
                                                : QStringLiteral("A1:") + cellAddress(lastRow, lastCol));

    if (!ws.columnWidths().empty()) {
        w.writeStartElement(QStringLiteral("cols"));
        for (const auto& [col, width] : ws.columnWidths()) {
            w.writeEmptyElement(QStringLiteral("col"));
            w.writeAttribute(QStringLiteral("min"), QString::number(col));
            w.writeAttribute(QStringLiteral("max"), QString::number(col));
            // The stored width carries the cell padding of the default font
            // (7-pixel digits), as a spreadsheet program stores it.
            const double stored = width <= 0 ? 0 : std::trunc((width * 7 + 5) / 7 * 256) / 256;
            // For 10 characters: (10·7+5)/7·256 = 2742.86, truncated to 2742, then /256 gives
            // 10.7109375; keepColumnWidths undoes this. A width of 0 is written as 0 and marked
            // hidden.
            w.writeAttribute(QStringLiteral("width"), numberText(stored));
            if (width <= 0)
                w.writeAttribute(QStringLiteral("hidden"), QStringLiteral("1"));
            w.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        w.writeEndElement();
    }

    // Rows: those with cells and those with a format of their own.
    std::map<int, std::vector<std::pair<int, const Worksheet::Cell*>>> rows;
    // Row styles enter the map with no cells, so a styled empty row is still written; cells then
    // fill their rows in column order, since the cell map is ordered by (row, column).
    for (const auto& [row, style] : ws.rowStyles())
        rows[row];
    for (const auto& [pos, c] : ws.cells())
        rows[pos.first].emplace_back(pos.second, &c);

    const double defaultSize = styles.defaultFontSize();
    w.writeStartElement(QStringLiteral("sheetData"));
    for (const auto& [row, cells] : rows) {
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(row));
        double biggest = 0;
        // A row's own format is written only when its style isn't the default, for which xfFor
        // returns 0.
        const auto rowStyle = ws.rowStyles().find(row);
        if (rowStyle != ws.rowStyles().end()) {
            biggest = rowStyle->second.fontSize;
            if (const int xf = styles.xfFor(rowStyle->second)) {
                w.writeAttribute(QStringLiteral("s"), QString::number(xf));
                w.writeAttribute(QStringLiteral("customFormat"), QStringLiteral("1"));
            }
        }
        for (const auto& [col, c] : cells)
            biggest = std::max(biggest, c->style.fontSize);
        // The height rises only for a font larger than the default: 14 points gives
        // ceil(14·1.35/0.75) = 26 steps of 0.75, i.e. 19.5 points.
        if (biggest > defaultSize) // room for the larger letters
            w.writeAttribute(QStringLiteral("ht"), numberText(std::ceil(biggest * 1.35 / 0.75) * 0.75));
        for (const auto& [col, c] : cells) {
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), cellAddress(row, col));
            if (const int xf = styles.xfFor(c->style))
                w.writeAttribute(QStringLiteral("s"), QString::number(xf));
            // Doubles are stored as numbers and any other valid value as an inline string of its
            // text, so no shared-string part is needed; an empty value gives a cell with only its
            // style.
            if (c->value.typeId() == QMetaType::Double) {
                w.writeTextElement(QStringLiteral("v"), numberText(c->value.toDouble()));
            } else if (c->value.isValid()) {
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                w.writeStartElement(QStringLiteral("is"));
                w.writeStartElement(QStringLiteral("t"));
                // xml:space="preserve" keeps leading and trailing spaces of the text.
                w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                w.writeCharacters(xmlSafe(c->value.toString()));
                w.writeEndElement();
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement(); // sheetData

    // Single-cell merges are left out, and the count attribute matches the entries actually
    // written.
    QList<CellRange> merges;
    for (const CellRange& m : ws.merges())
        if (!m.isSingleCell())
            merges << m;
    if (!merges.isEmpty()) {
        w.writeStartElement(QStringLiteral("mergeCells"));
        w.writeAttribute(QStringLiteral("count"), QString::number(merges.size()));
        for (const CellRange& m : merges) {
            w.writeEmptyElement(QStringLiteral("mergeCell"));
            w.writeAttribute(QStringLiteral("ref"), cellAddress(m.firstRow, m.firstCol) + QLatin1Char(':')
                                                        + cellAddress(m.lastRow, m.lastCol));
        }
        w.writeEndElement();
    }
    // The same page margins are written for every sheet.
    w.writeEmptyElement(QStringLiteral("pageMargins"));
    w.writeAttribute(QStringLiteral("left"), QStringLiteral("0.7"));
    w.writeAttribute(QStringLiteral("right"), QStringLiteral("0.7"));
    w.writeAttribute(QStringLiteral("top"), QStringLiteral("0.75"));
    w.writeAttribute(QStringLiteral("bottom"), QStringLiteral("0.75"));
    w.writeAttribute(QStringLiteral("header"), QStringLiteral("0.3"));
    w.writeAttribute(QStringLiteral("footer"), QStringLiteral("0.3"));
    w.writeEndElement(); // worksheet
    w.writeEndDocument();
    return out;
}

// Rows and columns outside 1..kMaxRows and 1..kMaxColumns throw before any cell or width is
// stored.
void checkCell(int row, int col)
{
    if (row < 1 || row > kMaxRows || col < 1 || col > kMaxColumns)
        throw WorkbookError(QStringLiteral("单元格超出工作表范围：行 %1，列 %2").arg(row).arg(col));
}

} // namespace

// ---------------------------------------------------------------- addresses

QString cellAddress(int row, int col)
{
    // Letters in bijective base 26: column 28 gives (28-1)%26 = 1, 'B', then c = 27/26 = 1 gives
    // 'A', so row 3 makes "AB3"; column 26 gives 'Z' and c = 25/26 = 0 ends the loop. A column of
    // 0 or less gives no letters.
    QString letters;
    for (int c = col; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// ---------------------------------------------------------------- worksheet

Worksheet::Cell& Worksheet::cell(int row, int col)
{
    // Creates the cell on first use, copying its row's style so the cell inherits the row format;
    // throws on an address out of range.
    checkCell(row, col);
    auto it = m_cells.find({row, col});
    if (it != m_cells.end())
        return it->second;
    Cell c;
    const auto rowStyle = m_rowStyles.find(row);
    if (rowStyle != m_rowStyles.end())
        c.style = rowStyle->second;
    return m_cells.emplace(std::make_pair(row, col), c).first->second;
}

void Worksheet::setText(int row, int col, const QString& text)
{
    cell(row, col).value = text;
}

void Worksheet::setNumber(int row, int col, double value)
{
    cell(row, col).value = value;
}

void Worksheet::enterValue(int row, int col, const QString& text)
{
    // Plain decimals, with or without thousands separators and an exponent.
    static const QRegularExpression number(QStringLiteral(
        "^[+-]?(?:(?:\\d{1,3}(?:,\\d{3})+|\\d+)(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    // The cell is created even when the value ends up empty.
    Cell& c = cell(row, col);
    const QString t = text.trimmed();
    // Only a truly empty text clears the value; whitespace fails the number pattern and is kept as
    // text.
    if (text.isEmpty()) {
        c.value = QVariant();
    } else if (c.style.numberFormat != QLatin1String("@") && number.match(t).hasMatch()) {
        QString plain = t;
        plain.remove(QLatin1Char(','));
        c.value = plain.toDouble();
    } else {
        // Non-numbers keep the original, untrimmed text.
        c.value = text;
    }
}

// Creates no cell; an absent cell reads as an invalid QVariant.
QVariant Worksheet::value(int row, int col) const
{
    const auto it = m_cells.find({row, col});
    return it == m_cells.end() ? QVariant() : it->second.value;
}

// The cell and its style stay; only the value goes.
void Worksheet::clearValue(int row, int col)
{
    const auto it = m_cells.find({row, col});
    if (it != m_cells.end())
        it->second.value = QVariant();
}

// Two empty cells are equal, an empty and a filled one are not; numbers compare as doubles and
// everything else as text, and a number never equals a string, so 1 and "1" differ.
bool Worksheet::sameValue(int row1, int col1, int row2, int col2) const
{
    const QVariant a = value(row1, col1);
    const QVariant b = value(row2, col2);
    if (!a.isValid() || !b.isValid())
        return !a.isValid() && !b.isValid();
    if (a.typeId() != b.typeId())
        return false;
    return a.typeId() == QMetaType::Double ? a.toDouble() == b.toDouble() : a.toString() == b.toString();
}

// The cell's style, else its row's, else the default, without creating anything.
CellStyle Worksheet::style(int row, int col) const
{
    const auto it = m_cells.find({row, col});
    if (it != m_cells.end())
        return it->second.style;
    const auto rowStyle = m_rowStyles.find(row);
    return rowStyle == m_rowStyles.end() ? CellStyle{} : rowStyle->second;
}

void Worksheet::setStyle(int row, int col, const CellStyle& style)
{
    cell(row, col).style = style;
}

// Joins the range with every stored merge it overlaps: with A1:B2 stored, merging B2:C3 removes
// A1:B2 and stores A1:C3. Every value in the result except the top-left cell's is then cleared;
// styles stay.
void Worksheet::merge(const CellRange& range)
{
    if (range.firstRow > range.lastRow || range.firstCol > range.lastCol)
        throw WorkbookError(QStringLiteral("合并区域无效"));
    checkCell(range.firstRow, range.firstCol);
    checkCell(range.lastRow, range.lastCol);
    CellRange merged = range;
    bool grown = true;
    // After each absorption the scan restarts, because the grown range may now reach merges it
    // passed earlier.
    while (grown) {
        grown = false;
        for (qsizetype i = 0; i < m_merges.size(); ++i) {
            const CellRange m = m_merges.at(i);
            if (!m.intersects(merged))
                continue;
            merged = {std::min(m.firstRow, merged.firstRow), std::min(m.firstCol, merged.firstCol),
                      std::max(m.lastRow, merged.lastRow), std::max(m.lastCol, merged.lastCol)};
            m_merges.removeAt(i);
            grown = true;
            break;
        }
    }
    for (int row = merged.firstRow; row <= merged.lastRow; ++row) {
        // Visits only the cells that exist in each row of the range, using the map's (row, column)
        // order.
        for (auto it = m_cells.lower_bound({row, merged.firstCol});
             it != m_cells.end() && it->first.first == row && it->first.second <= merged.lastCol; ++it) {
            if (it->first != std::make_pair(merged.firstRow, merged.firstCol))
                it->second.value = QVariant();
        }
    }
    m_merges << merged;
}

// Width in characters, clamped to 0..255; a width of 0 is written as a hidden column. The column
// is checked against the sheet's bounds.
void Worksheet::setColumnWidth(int col, double characters)
{
    checkCell(1, col);
    m_widths[col] = std::clamp(characters, 0.0, 255.0);
}

// Column widths are kept.
void Worksheet::clear()
{
    m_cells.clear();
    m_rowStyles.clear();
    m_merges.clear();
}

// ---------------------------------------------------------------- workbook

struct Workbook::Impl {
    // One entry per sheet, in workbook order.
    struct Sheet {
        QString name;
        // The id linking the sheet element to its workbook relationship.
        QString relId;
        // Package path without a leading slash; empty for a loaded sheet whose id has no
        // relationship.
        QString part;
        std::unique_ptr<Worksheet> written; // null: the part stays as it is
        // True for sheets read from the source, whose sheet element and relationship already stand
        // in the workbook parts.
        bool existed = false;
    };

    QString source; // empty for a new workbook
    // Entry names of the source package, consulted so that new sheet parts don't take an existing
    // name.
    QStringList entries;
    // Loaded or template documents; save edits clones of these, so they stay as loaded.
    QDomDocument contentTypes, rootRels, workbook, workbookRels, styles;
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    QString stylesPart = QStringLiteral("xl/styles.xml");
    bool stylesExisted = false;
    // A list keeps each Sheet at a fixed address when sheets are appended, so pointers from find
    // stay valid.
    std::list<Sheet> sheets;

    QDomElement sheetsElement() const { return child(workbook.documentElement(), QStringLiteral("sheets")); }

    // Exact, case-sensitive match, unlike addSheet's duplicate check.
    Sheet* find(const QString& name)
    {
        for (Sheet& s : sheets)
            if (s.name == name)
                return &s;
        return nullptr;
    }

    // The smallest rIdN used neither in the workbook relationships nor by any sheet: with rId1 and
    // rId2 in use it gives rId3. Counting the sheets covers new ones whose relationships are only
    // written at save.
    QString newRelId() const
    {
        QSet<QString> used;
        for (const QDomElement& r : children(workbookRels.documentElement(), QStringLiteral("Relationship")))
            used << attribute(r, QStringLiteral("Id"));
        for (const Sheet& s : sheets)
            used << s.relId;
        for (int i = 1;; ++i)
            if (!used.contains(QStringLiteral("rId%1").arg(i)))
                return QStringLiteral("rId%1").arg(i);
    }

    // The first worksheets/sheetN.xml beside the workbook part that is neither in the package nor
    // taken by a sheet: with xl/worksheets/sheet1.xml present, the next is
    // xl/worksheets/sheet2.xml.
    QString newSheetPart() const
    {
        const qsizetype slash = workbookPart.lastIndexOf(QLatin1Char('/'));
        const QString dir = workbookPart.left(slash + 1) + QStringLiteral("worksheets/");
        QSet<QString> used(entries.begin(), entries.end());
        for (const Sheet& s : sheets)
            used << s.part;
        for (int i = 1;; ++i) {
            const QString part = dir + QStringLiteral("sheet%1.xml").arg(i);
            if (!used.contains(part))
                return part;
        }
    }

    // The part name as the workbook's relationship names it.
    QString relativeToWorkbook(const QString& part) const
    {
        // For workbook xl/workbook.xml, "xl/worksheets/sheet2.xml" gives "worksheets/sheet2.xml";
        // a part outside the workbook's folder is given as an absolute target.
        const qsizetype slash = workbookPart.lastIndexOf(QLatin1Char('/'));
        const QString dir = workbookPart.left(slash + 1);
        return part.startsWith(dir) ? part.mid(dir.size()) : QLatin1Char('/') + part;
    }

    // Widths of an existing sheet's columns (a spreadsheet clears cells, not widths).
    void keepColumnWidths(const Sheet& s, Worksheet& target) const
    {
        // A new workbook has no file to read widths from.
        if (source.isEmpty())
            return;
        // Opening the source again throws WorkbookError if it can no longer be read.
        ZipReader zip(source);
        const auto data = zip.read(s.part);
        if (!data)
            return;
        // The widths stand before the cells: read no further than those.
        QXmlStreamReader xml(*data);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"sheetData")
                break;
            if (xml.name() != u"col")
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            // Only widths marked custom are carried over.
            const auto custom = a.value(QLatin1String("customWidth"));
            if (custom != u"1" && custom != u"true")
                continue;
            // A col element covers min..max; the span is capped at 256 columns, and columns
            // outside 1..kMaxColumns are skipped.
            const int min = a.value(QLatin1String("min")).toInt();
            const int max = std::min(a.value(QLatin1String("max")).toInt(), min + 255);
            const double stored = a.value(QLatin1String("width")).toDouble();
            const bool hidden = a.value(QLatin1String("hidden")) == u"1";
            // Undoes sheetXml's padding: a stored 10.7109375 gives (74.98-5)/7 = 9.9967, rounded
            // to two places 10.00; a hidden column becomes 0.
            const double chars = hidden ? 0 : std::max(0.0, std::round((stored * 7 - 5) / 7 * 100) / 100);
            for (int col = std::max(min, 1); col <= max && col <= kMaxColumns; ++col)
                target.setColumnWidth(col, chars);
        }
    }
};

// A workbook built from the templates, with no sheets and no source.
Workbook::Workbook() : d(std::make_unique<Impl>())
{
    d->contentTypes = parse(kNewContentTypes, kContentTypes);
    d->rootRels = parse(kNewRootRels, QStringLiteral("_rels/.rels"));
    d->workbook = parse(kNewWorkbook, d->workbookPart);
    d->workbookRels = parse(kNewWorkbookRels, relsPartOf(d->workbookPart));
    d->styles = parse(QByteArray(kNewStyles), d->stylesPart);
}

Workbook::~Workbook() = default;
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;

// Loads only the package's structure: content types, root and workbook relationships, workbook and
// styles. Sheet parts are not read; they stay in the file and are copied unless the caller writes
// them. Throws WorkbookError when the file isn't a zip or a needed part is missing or can't be
// parsed.
Workbook Workbook::open(const QString& path)
{
    Workbook wb;
    Impl& d = *wb.d;
    // The absolute path lets save tell whether it writes back to the same file.
    d.source = QFileInfo(path).absoluteFilePath();
    ZipReader zip(path);
    d.entries = zip.names();
    auto need = [&](const QString& part) {
        const auto data = zip.read(part);
        if (!data)
            throw WorkbookError(QStringLiteral("无法打开工作簿 %1：缺少 %2").arg(path, part));
        return parse(*data, part);
    };
    d.contentTypes = need(kContentTypes);
    d.rootRels = need(QStringLiteral("_rels/.rels"));
    // The template's path is cleared so a package without an officeDocument relationship is
    // rejected; with several such relationships the last one wins.
    d.workbookPart.clear();
    for (const QDomElement& r : children(d.rootRels.documentElement(), QStringLiteral("Relationship")))
        if (relTypeIs(r, QStringLiteral("officeDocument")))
            d.workbookPart = resolveTarget(QString(), attribute(r, QStringLiteral("Target")));
    if (d.workbookPart.isEmpty())
        throw WorkbookError(QStringLiteral("无法打开工作簿 %1：文件不是Excel工作簿").arg(path));
    d.workbook = need(d.workbookPart);
    d.workbookRels = need(relsPartOf(d.workbookPart));

    // Relationship Id to resolved part, used to find each sheet's part.
    QHash<QString, QString> targets;
    for (const QDomElement& r : children(d.workbookRels.documentElement(), QStringLiteral("Relationship"))) {
        const QString part = resolveTarget(d.workbookPart, attribute(r, QStringLiteral("Target")));
        targets.insert(attribute(r, QStringLiteral("Id")), part);
        if (relTypeIs(r, QStringLiteral("styles"))) {
            d.stylesPart = part;
            d.stylesExisted = true;
        }
    }
    // Without a styles relationship, a path beside the workbook part is chosen and the template
    // styles stay; save adds the relationship and content type.
    if (d.stylesExisted) {
        d.styles = need(d.stylesPart);
    } else {
        const qsizetype slash = d.workbookPart.lastIndexOf(QLatin1Char('/'));
        d.stylesPart = d.workbookPart.left(slash + 1) + QStringLiteral("styles.xml");
    }

    // Sheets keep workbook order; the r:id attribute is found through its local name "id".
    for (const QDomElement& s : children(d.sheetsElement(), QStringLiteral("sheet"))) {
        Impl::Sheet sheet;
        sheet.name = attribute(s, QStringLiteral("name"));
        sheet.relId = attribute(s, QStringLiteral("id"));
        sheet.part = targets.value(sheet.relId);
        sheet.existed = true;
        d.sheets.push_back(std::move(sheet));
    }
    return wb;
}

QStringList Workbook::sheetNames() const
{
    QStringList out;
    for (const Impl::Sheet& s : d->sheets)
        out << s.name;
    return out;
}

QString Workbook::sheetNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("工作表名称不能为空");
    if (name.size() > 31)
        return QStringLiteral("工作表名称“%1”超过31个字符").arg(name);
    static const QRegularExpression bad(QStringLiteral("[:\\\\/?*\\[\\]]"));
    if (name.contains(bad))
        return QStringLiteral("工作表名称“%1”含有不允许的字符 : \\ / ? * [ ]").arg(name);
    if (name.startsWith(QLatin1Char('\'')) || name.endsWith(QLatin1Char('\'')))
        return QStringLiteral("工作表名称“%1”不能以单引号开始或结束").arg(name);
    return {};
}

// Appends a sheet that save will write. Names compare case-insensitively, so "Data" is refused
// when "data" exists. The Worksheet lives on the heap, so appending further sheets doesn't move
// it.
Worksheet& Workbook::addSheet(const QString& name)
{
    if (const QString problem = sheetNameProblem(name); !problem.isEmpty())
        throw WorkbookError(problem);
    for (const Impl::Sheet& s : d->sheets)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            throw WorkbookError(QStringLiteral("工作簿中已有名为“%1”的工作表").arg(s.name));
    Impl::Sheet sheet;
    sheet.name = name;
    sheet.relId = d->newRelId();
    sheet.part = d->newSheetPart();
    sheet.written = std::make_unique<Worksheet>(name);
    d->sheets.push_back(std::move(sheet));
    return *d->sheets.back().written;
}

// A sheet to fill from scratch. An unknown name adds a sheet; a loaded sheet not yet written gets
// an empty Worksheet with its custom column widths; one already written is emptied of cells, row
// styles and merges but keeps its widths.
Worksheet& Workbook::sheetForWriting(const QString& name)
{
    Impl::Sheet* s = d->find(name);
    if (!s)
        return addSheet(name);
    if (!s->written) {
        s->written = std::make_unique<Worksheet>(name);
        d->keepColumnWidths(*s, *s->written);
    } else {
        s->written->clear();
    }
    return *s->written;
}

// A plain reason why path couldn't be written, or empty when neither the file system nor
// systemError explains it. The file system is checked first, so a missing folder is reported
// whatever errno says.
QString fileNotWrittenReason(const QString& path, int systemError)
{
    const QFileInfo file(path);
    if (file.isDir())
        return QStringLiteral("已有同名的文件夹“%1”").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    const QString folder = file.absolutePath();
    // The nearest part of the folder's path that exists says whether the
    // folder is missing or a file stands where a folder should be.
    QFileInfo existing(folder);
    // Walks up to the nearest path that exists, stopping at the root or at a path that is its own
    // parent: for /a/b/c/x.xlsx with only /a present it stops at /a.
    while (!existing.exists() && !existing.isRoot() && existing.absoluteFilePath() != existing.absolutePath())
        existing.setFile(existing.absolutePath());
    if (existing.exists() && !existing.isDir())
        return QStringLiteral("“%1”是文件，不是文件夹").arg(QDir::toNativeSeparators(existing.absoluteFilePath()));
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("文件夹“%1”不存在").arg(QDir::toNativeSeparators(folder));
    // Permission and read-only errors name the folder; out-of-space and quota errors report a full
    // disk; any other errno gives no reason.
    switch (systemError) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("文件夹“%1”不能写入").arg(QDir::toNativeSeparators(folder));
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满");
    default:
        return {};
    }
}

// Writes the workbook to path: a loaded source is first copied there when the path differs, then
// changed entries are replaced inside the file. All edits to workbook parts go into clones, so the
// workbook can be saved again. Throws WorkbookError when there are no sheets or writing fails.
void Workbook::save(const QString& path)
{
    if (d->sheets.empty())
        throw WorkbookError(QStringLiteral("工作簿中没有工作表"));

    // Parts to write, in package order.
    QList<QPair<QString, QByteArray>> parts;
    // Package entries to delete, filled by the calculation-chain step.
    QStringList removed;
    QDomDocument contentTypes = d->contentTypes.cloneNode(true).toDocument();
    QDomDocument workbook = d->workbook.cloneNode(true).toDocument();
    QDomDocument workbookRels = d->workbookRels.cloneNode(true).toDocument();
    QDomElement ctRoot = contentTypes.documentElement();
    QDomElement relsRoot = workbookRels.documentElement();
    QDomElement sheetsEl = child(workbook.documentElement(), QStringLiteral("sheets"));

    // Skips a part that already has an Override, so the same part is never listed twice.
    auto addOverride = [&](const QString& part, const QString& type) {
        for (const QDomElement& o : children(ctRoot, QStringLiteral("Override")))
            if (attribute(o, QStringLiteral("PartName")) == QLatin1Char('/') + part)
                return;
        QDomElement o = appendElement(ctRoot, QStringLiteral("Override"));
        o.setAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part);
        o.setAttribute(QStringLiteral("ContentType"), type);
    };
    // The Target is written relative to the workbook part.
    auto addRelationship = [&](const QString& id, const QString& kind, const QString& part) {
        QDomElement r = appendElement(relsRoot, QStringLiteral("Relationship"));
        r.setAttribute(QStringLiteral("Id"), id);
        r.setAttribute(QStringLiteral("Type"), kRelTypeBase + kind);
        r.setAttribute(QStringLiteral("Target"), d->relativeToWorkbook(part));
    };

    // A loaded package without a styles part gets one now; a new workbook's templates already link
    // styles.xml.
    if (!d->stylesExisted && !d->source.isEmpty()) {
        addRelationship(d->newRelId(), QStringLiteral("styles"), d->stylesPart);
        addOverride(d->stylesPart, QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"));
    }

    // One style table serves every sheet of this save; start() fixes where added formats begin
    // before any sheet is rendered.
    StyleTable styles(d->styles);
    styles.start();
    // Prefix for new sheet elements' id attribute, usually "r:", declared on the root if the
    // relationships namespace has no prefix there.
    const QString relPrefix = declaredPrefix(workbook.documentElement(), kRelNs, QStringLiteral("r"));
    // New sheetIds go above the highest existing one: ids 1 and 3 make the next 4.
    int nextSheetId = 1;
    for (const QDomElement& s : children(sheetsEl, QStringLiteral("sheet")))
        nextSheetId = std::max(nextSheetId, attribute(s, QStringLiteral("sheetId")).toInt() + 1);

    bool rewroteExisting = false;
    // Sheets never written are skipped; their parts stay in the package as they were.
    for (const Impl::Sheet& s : d->sheets) {
        if (!s.written)
            continue;
        parts << qMakePair(s.part, sheetXml(*s.written, styles));
        // An existing sheet only gets its part replaced; its sheet element and relationship stay.
        if (s.existed) {
            rewroteExisting = true;
            // A sheet that is written is shown.
            for (QDomElement e : children(sheetsEl, QStringLiteral("sheet")))
                if (attribute(e, QStringLiteral("name")) == s.name)
                    e.removeAttribute(QStringLiteral("state"));
            continue;
        }
        // New sheets follow the existing ones, each with a sheet element, a relationship and a
        // content type.
        QDomElement e = appendElement(sheetsEl, QStringLiteral("sheet"));
        e.setAttribute(QStringLiteral("name"), s.name);
        e.setAttribute(QStringLiteral("sheetId"), nextSheetId++);
        e.setAttribute(relPrefix + QStringLiteral("id"), s.relId);
        addRelationship(s.relId, QStringLiteral("worksheet"), s.part);
        addOverride(s.part, kWorksheetType);
    }

    // The calculation chain lists formula cells of the sheets; a rewritten
    // sheet may have lost them, and the spreadsheet program rebuilds it.
    if (rewroteExisting) {
        // Each calcChain relationship is dropped together with its Override; its part is deleted
        // from the zip below.
        for (QDomElement r : children(relsRoot, QStringLiteral("Relationship"))) {
            if (!relTypeIs(r, QStringLiteral("calcChain")))
                continue;
            const QString part = resolveTarget(d->workbookPart, attribute(r, QStringLiteral("Target")));
            removed << part;
            relsRoot.removeChild(r);
            for (QDomElement o : children(ctRoot, QStringLiteral("Override")))
                if (attribute(o, QStringLiteral("PartName")) == QLatin1Char('/') + part)
                    ctRoot.removeChild(o);
        }
    }

    // Prepending in reverse gives the final order: content types, root relationships (new
    // workbooks only), workbook, its relationships, styles, then the sheets. styles.finish() comes
    // after every sheetXml call, because those add formats.
    parts.prepend(qMakePair(d->stylesPart, styles.finish()));
    parts.prepend(qMakePair(relsPartOf(d->workbookPart), serialize(workbookRels)));
    parts.prepend(qMakePair(d->workbookPart, serialize(workbook)));
    if (d->source.isEmpty())
        parts.prepend(qMakePair(QStringLiteral("_rels/.rels"), serialize(d->rootRels)));
    parts.prepend(qMakePair(kContentTypes, serialize(contentTypes)));

    // Write: a copy of the source when saving elsewhere, edited in place by
    // the zip library, which replaces the file only when closing succeeds.
    const QString target = QFileInfo(path).absoluteFilePath();
    // Flags stay 0 for an existing file, which libzip opens and edits; a new workbook creates or
    // truncates the target.
    int flags = 0;
    if (d->source.isEmpty()) {
        flags = ZIP_CREATE | ZIP_TRUNCATE;
    } else if (target != d->source) {
        // QFile::copy does not overwrite an existing file, hence the remove first; a failed copy
        // is reported with QFile's words and no errno.
        QFile::remove(target);
        QFile source(d->source);
        if (!source.copy(target))
            throw notSaved(path, 0, source.errorString());
    }
    // Opened through a file source, so that a failure keeps the system's
    // error number beside the library's words.
    zip_error_t openError;
    zip_error_init(&openError);
    // Start 0 and length -1 cover the whole file.
    zip_source_t* file = zip_source_file_create(QFile::encodeName(target).constData(), 0, -1, &openError);
    zip_t* zip = file ? zip_open_from_source(file, flags, &openError) : nullptr;
    if (!zip) {
        // A source that zip_open_from_source rejected is still the caller's to free.
        if (file)
            zip_source_free(file);
        // The exception is built before zip_error_fini, since building it reads the error.
        const WorkbookError e =
            notSaved(path, systemErrorOf(&openError), QString::fromLocal8Bit(zip_error_strerror(&openError)));
        zip_error_fini(&openError);
        throw e;
    }
    zip_error_fini(&openError);
    // Reads errno from the archive's error before discarding it; discarding drops every pending
    // change, and the throw ends save.
    auto fail = [&](const QString& why) {
        const int systemError = systemErrorOf(zip_get_error(zip));
        zip_discard(zip);
        throw notSaved(path, systemError, why);
    };
    // Deleted by name; an entry that isn't in the package is passed over.
    for (const QString& part : removed) {
        const zip_int64_t index = zip_name_locate(zip, part.toUtf8().constData(), 0);
        if (index >= 0)
            zip_delete(zip, zip_uint64_t(index));
    }
    for (const auto& [name, data] : std::as_const(parts)) {
        // A freep of 0 leaves the buffers to `parts`, which owns them.
        zip_source_t* src = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src)
            fail(QString::fromLocal8Bit(zip_strerror(zip)));
        // ZIP_FL_OVERWRITE replaces an entry of the same name, so rewritten parts take the old
        // ones' place; names are stored as UTF-8.
        if (zip_file_add(zip, name.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add did not take stays the caller's to free.
            zip_source_free(src);
            fail(QString::fromLocal8Bit(zip_strerror(zip)));
        }
    }
    // The buffers in `parts` live until here: the library reads them on close.
    if (zip_close(zip) != 0)
        fail(QString::fromLocal8Bit(zip_strerror(zip)));
}

} // namespace platform
