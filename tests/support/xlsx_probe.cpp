/*
 * Unzips an .xlsx package into memory and rebuilds what a test needs to check, all inside the
 * constructor. It follows relationships from the package root to the workbook, and from the
 * workbook to the shared strings, the styles and each sheet. Each cell and styled row gets its
 * format through a cellXfs entry, whose indexes point into the font, fill, border and
 * number-format tables read from the styles part. A missing part or an XML error sets m_error and
 * stops reading, so sheets after that point are left out. The accessors only read the finished
 * maps, and an unknown sheet name gives an empty sheet.
 */
#include "support/xlsx_probe.h"

#include <QXmlStreamReader>

#include <cmath>
#include <zip.h>

namespace testing {

namespace {

// One cellXfs entry: indexes into the number-format table and the font, border and fill lists,
// plus the alignment strings, which stay empty when the entry has no alignment child.
struct Xf {
    int numFmt = 0, font = 0, border = 0, fill = 0;
    QString h, v;
};

// Returns the folder with its trailing slash: "xl/workbook.xml" gives "xl/". A name with no slash
// gives an empty string, so its targets resolve from the package root.
QString dirOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf('/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

// Targets are relative to the source part's folder. From "xl/worksheets/sheet1.xml",
// "../styles.xml" gives "xl/styles.xml", because ".." drops the last collected segment and "." or
// empty segments are skipped.
QString resolve(const QString& base, const QString& target)
{
    // A leading slash means the target is already rooted in the package, and part names here carry
    // no leading slash.
    if (target.startsWith('/'))
        return target.mid(1);
    QStringList out;
    for (const QString& p : (dirOf(base) + target).split('/')) {
        if (p == "..")
            out.removeLast();
        else if (!p.isEmpty() && p != ".")
            out << p;
    }
    return out.join('/');
}

// Relationship id -> resolved target, and type by id.
QHash<QString, QString> relationships(const QByteArray& xml, const QString& base,
                                      QHash<QString, QString>* types = nullptr)
{
    QHash<QString, QString> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Relationship elements are matched at any depth. A repeated Id keeps the last target and
        // type.
        if (r.isStartElement() && r.name() == u"Relationship") {
            const QString id = r.attributes().value("Id").toString();
            out.insert(id, resolve(base, r.attributes().value("Target").toString()));
            if (types)
                types->insert(id, r.attributes().value("Type").toString());
        }
    }
    return out;
}

} // namespace

XlsxProbe::XlsxProbe(const QString& path)
{
    int err = 0;
    // On failure, err receives libzip's error code, which is shown in the message.
    zip_t* z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!z) {
        m_error = QStringLiteral("not a zip package (%1)").arg(err);
        return;
    }
    // Every entry is read whole into memory under its archive name. m_entries keeps the archive's
    // order.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
        m_entries << name;
        zip_stat_t st;
        zip_stat_index(z, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* f = zip_fopen_index(z, zip_uint64_t(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        m_parts.insert(name, data);
    }
    zip_discard(z);

    // The content-types part is only checked for presence, never parsed.
    if (!m_parts.contains("[Content_Types].xml")) {
        m_error = "no content types";
        return;
    }
    QString workbook;
    {
        QHash<QString, QString> types;
        // Root relationships resolve against an empty base. The workbook is the target whose type
        // ends in "/officeDocument", and if several match, the last one iterated wins.
        const auto rels = relationships(m_parts.value("_rels/.rels"), QString(), &types);
        for (auto it = rels.begin(); it != rels.end(); ++it)
            if (types.value(it.key()).endsWith("/officeDocument"))
                workbook = it.value();
    }
    if (!m_parts.contains(workbook)) {
        m_error = "no workbook part";
        return;
    }
    // For "xl/workbook.xml" this gives "xl/" + "_rels/" + "workbook.xml" + ".rels" =
    // "xl/_rels/workbook.xml.rels".
    const QString relsName = dirOf(workbook) + "_rels/" + workbook.mid(dirOf(workbook).size()) + ".rels";
    QHash<QString, QString> types;
    const auto wbRels = relationships(m_parts.value(relsName), workbook, &types);

    // Shared strings, styles.
    QStringList shared;
    // Seeded with built-in ids. numFmt elements add to these or replace them.
    QHash<int, QString> numFmts = {{0, "General"}, {1, "0"}, {2, "0.00"}, {49, "@"}};
    // Each font is a (size, bold) pair that starts as (11, not bold) until its sz or b child is
    // seen. fontNames runs parallel to it by index.
    QList<QPair<double, bool>> fonts;
    QStringList fontNames;
    QStringList fills; // the solid fill's RGB, "" for none
    QList<bool> borders;
    QList<Xf> xfs;
    // Only the shared-strings and styles parts are read in this loop. For other relationship types
    // the reader is created but not advanced, so they raise no error here.
    for (auto it = wbRels.begin(); it != wbRels.end(); ++it) {
        const QString type = types.value(it.key());
        QXmlStreamReader r(m_parts.value(it.value()));
        // An si's t runs are concatenated, so runs "ab" and "cd" give "abcd". An entry's position
        // in shared is the index a cell with t="s" refers to.
        if (type.endsWith("/sharedStrings")) {
            QString current;
            bool inSi = false;
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == u"si") {
                    inSi = true;
                    current.clear();
                } else if (r.isStartElement() && r.name() == u"t" && inSi) {
                    current += r.readElementText();
                } else if (r.isEndElement() && r.name() == u"si") {
                    shared << current;
                    inSi = false;
                }
            }
        } else if (type.endsWith("/styles")) {
            // Set only by the six container elements listed below, and kept until the next of them
            // starts. Child elements count only under the matching container, so xf entries under
            // cellStyleXfs are ignored.
            QString section;
            while (!r.atEnd()) {
                r.readNext();
                if (!r.isStartElement())
                    continue;
                const auto n = r.name();
                const auto a = r.attributes();
                // A fill's entry is its fgColor rgb, or empty when there is none. A border counts
                // as true when its left side has style "thin", and the other sides are not read.
                if (n == u"fonts" || n == u"borders" || n == u"cellXfs" || n == u"cellStyleXfs"
                    || n == u"fills" || n == u"numFmts")
                    section = n.toString();
                else if (n == u"numFmt")
                    numFmts.insert(a.value("numFmtId").toInt(), a.value("formatCode").toString());
                else if (n == u"font" && section == "fonts") {
                    fonts << qMakePair(11.0, false);
                    fontNames << QString();
                } else if (n == u"name" && section == "fonts")
                    fontNames.last() = a.value("val").toString();
                else if (n == u"fill" && section == "fills")
                    fills << QString();
                else if (n == u"fgColor" && section == "fills")
                    fills.last() = a.value("rgb").toString();
                else if (n == u"sz" && section == "fonts")
                    fonts.last().first = a.value("val").toDouble();
                else if (n == u"b" && section == "fonts")
                    fonts.last().second = true;
                else if (n == u"border" && section == "borders")
                    borders << false;
                else if (n == u"left" && section == "borders")
                    borders.last() = a.value("style") == u"thin";
                else if (n == u"xf" && section == "cellXfs")
                    xfs << Xf{a.value("numFmtId").toInt(), a.value("fontId").toInt(),
                              a.value("borderId").toInt(), a.value("fillId").toInt(), {}, {}};
                else if (n == u"alignment" && section == "cellXfs") {
                    // The alignment belongs to the most recent cellXfs xf. A missing attribute
                    // leaves an empty string.
                    xfs.last().h = a.value("horizontal").toString();
                    xfs.last().v = a.value("vertical").toString();
                }
            }
        }
        // A parse error in either part ends construction before any sheet is read.
        if (r.hasError()) {
            m_error = it.value() + ": " + r.errorString();
            return;
        }
    }
    // Out-of-range lookups fall back to defaults: a missing style index gives a default Xf (format
    // 0, "General", font 0). A numFmtId such as 164 that is absent from numFmts is shown as "164".
    auto styled = [&](ProbeCell& c, int s) {
        const Xf xf = xfs.value(s);
        c.numberFormat = numFmts.value(xf.numFmt, QString::number(xf.numFmt));
        c.fontSize = fonts.value(xf.font).first;
        c.bold = fonts.value(xf.font).second;
        c.fontName = fontNames.value(xf.font);
        c.fill = fills.value(xf.fill);
        c.border = borders.value(xf.border);
        c.hAlign = xf.h;
        c.vAlign = xf.v;
    };

    // Sheets are read in workbook order. A name goes into m_order before its part is parsed.
    QXmlStreamReader wr(m_parts.value(workbook));
    while (!wr.atEnd()) {
        wr.readNext();
        if (!wr.isStartElement() || wr.name() != u"sheet")
            continue;
        const QString name = wr.attributes().value("name").toString();
        QString rid;
        // The relationship id is matched by local name only, whatever its namespace prefix.
        for (const auto& a : wr.attributes())
            if (a.name() == u"id")
                rid = a.value().toString();
        m_order << name;
        ProbeSheet sheet;
        // An unknown rid resolves to an empty part, which yields an empty sheet.
        QXmlStreamReader r(m_parts.value(wbRels.value(rid)));
        // Stays on the last c element, so the v and t elements that follow fill that cell.
        ProbeCell* cell = nullptr;
        QString cellType;
        while (!r.atEnd()) {
            r.readNext();
            if (!r.isStartElement())
                continue;
            const auto a = r.attributes();
            const auto n = r.name();
            if (n == u"col") {
                // Stored width converted back to characters, rounded to two places: 9.140625 gives
                // (63.984375 - 5) / 7 = 8.4263, so 8.43. A hidden column gives 0. The range
                // min..max is inclusive.
                const double stored = a.value("width").toDouble();
                const double chars = a.value("hidden") == u"1"
                    ? 0 : std::round((stored * 7 - 5) / 7 * 100) / 100;
                for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                    sheet.widths.insert(c, chars);
            } else if (n == u"row" && a.hasAttribute("s")) {
                styled(sheet.rowFormats[a.value("r").toInt()], a.value("s").toInt());
            } else if (n == u"c") {
                // Cells are keyed by their address text. A repeated address reuses and restyles
                // the same entry.
                cell = &sheet.cells[a.value("r").toString()];
                cellType = a.value("t").toString();
                styled(*cell, a.value("s").toInt());
            } else if (n == u"v" && cell) {
                const QString v = r.readElementText();
                // Set only when a v is present. Type "s" takes the shared string at that index, or
                // empty when out of range. Other types keep v's text unchanged.
                cell->isNumber = cellType.isEmpty() || cellType == "n";
                cell->text = cellType == "s" ? shared.value(v.toInt()) : v;
            } else if (n == u"t" && cell && cellType == "inlineStr") {
                cell->text += r.readElementText();
            } else if (n == u"mergeCell") {
                sheet.merges << a.value("ref").toString();
            }
        }
        if (r.hasError()) {
            m_error = name + ": " + r.errorString();
            return;
        }
        // A repeated sheet name replaces the earlier sheet.
        m_sheets.insert(name, sheet);
    }
}

const ProbeSheet& XlsxProbe::sheet(const QString& name) const
{
    // A static empty sheet lets callers use the reference without checking the name first.
    static const ProbeSheet empty;
    const auto it = m_sheets.find(name);
    return it == m_sheets.end() ? empty : *it;
}

QString XlsxProbe::text(const QString& sheetName, const QString& address) const
{
    // A missing sheet or address gives empty text.
    return sheet(sheetName).cells.value(address).text;
}

} // namespace testing
