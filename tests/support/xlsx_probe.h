#pragma once
// Reads a written .xlsx back for checks, independently of the writer: the
// package is unzipped and the workbook, style and sheet parts are parsed.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

namespace testing {

struct ProbeCell {
    QString text;        // shown value: the string, or the number as written
    bool isNumber = false;
    QString numberFormat = QStringLiteral("General");
    double fontSize = 0;
    bool bold = false;
    QString fontName;    // "" where the font names none
    QString fill;        // solid fill as "FFRRGGBB"; "" for none
    QString hAlign;      // "", "left", "center", "right"
    QString vAlign;
    bool border = false; // thin line on all four sides
};

struct ProbeSheet {
    QMap<QString, ProbeCell> cells; // by address "A1"
    QMap<int, ProbeCell> rowFormats; // rows with a format of their own
    QStringList merges;             // "A1:E1"
    QMap<int, double> widths;       // column -> characters (0 when hidden)
};

class XlsxProbe {
public:
    explicit XlsxProbe(const QString& path);
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    QStringList entries() const { return m_entries; }
    QStringList sheetNames() const { return m_order; }
    const ProbeSheet& sheet(const QString& name) const;
    // Text of a cell, empty when there is none.
    QString text(const QString& sheet, const QString& address) const;
    // Raw bytes of a package part.
    QByteArray part(const QString& name) const { return m_parts.value(name); }

private:
    QString m_error;
    QStringList m_entries;
    QStringList m_order;
    QHash<QString, ProbeSheet> m_sheets;
    QHash<QString, QByteArray> m_parts;
};

} // namespace testing
