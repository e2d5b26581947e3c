#pragma once
// Spreadsheet workbooks in the Office Open XML format (.xlsx), written without
// a spreadsheet program: new workbooks, and sheets written into an existing
// workbook whose other sheets stay exactly as they are (their parts are not
// rewritten). Values, number formats, font sizes, alignment, borders, merged
// cells and column widths; rows and columns count from 1.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>
#include <memory>
#include <stdexcept>

namespace platform {

// A workbook that cannot be read, a sheet name the format refuses, a file
// that cannot be written.
class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& description, const QString& detail = {})
        : std::runtime_error(description.toStdString()), m_description(description), m_detail(detail)
    {
    }
    const QString& description() const { return m_description; }
    // The library's or the system's own words where the description says
    // what went wrong in the user's (a box's detail); empty otherwise.
    const QString& detail() const { return m_detail; }

private:
    QString m_description;
    QString m_detail;
};

// Why a file could not be written at path, in the user's words: its folder
// missing or a file, a folder by its name, the folder not writable, the disk
// full (systemError is the system's error number, 0 when not known); empty
// when neither the error nor the file system tells.
QString fileNotWrittenReason(const QString& path, int systemError);

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Center, Top };

struct CellStyle {
    QString numberFormat; // empty: General; "@" is text
    double fontSize = 0;  // points; 0 keeps the workbook's default size
    bool bold = false;
    QString fontName;     // empty: the workbook's default font
    QColor fill;          // a solid fill; invalid: none
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    bool border = false;  // a thin continuous line on all four sides
    bool operator==(const CellStyle&) const = default;
    bool isDefault() const { return *this == CellStyle{}; }
};

struct CellRange {
    int firstRow = 1, firstCol = 1, lastRow = 1, lastCol = 1;
    bool intersects(const CellRange& o) const
    {
        return firstRow <= o.lastRow && o.firstRow <= lastRow && firstCol <= o.lastCol
            && o.firstCol <= lastCol;
    }
    bool isSingleCell() const { return firstRow == lastRow && firstCol == lastCol; }
    bool operator==(const CellRange&) const = default;
};

// "A1"-style address of a cell (columns A..Z, AA.., up to the format's XFD).
QString cellAddress(int row, int col);

class Worksheet {
public:
    explicit Worksheet(const QString& name) : m_name(name) {}
    const QString& name() const { return m_name; }

    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // As a value typed into the cell: a plain decimal number becomes a number
    // unless the cell's format is text ("@"); empty text empties the cell.
    void enterValue(int row, int col, const QString& text);
    // QString, double, or an invalid QVariant for an empty cell.
    QVariant value(int row, int col) const;
    void clearValue(int row, int col);
    // Equal values as a spreadsheet compares them: both empty, or the same text or number.
    bool sameValue(int row1, int col1, int row2, int col2) const;

    CellStyle style(int row, int col) const;
    void setStyle(int row, int col, const CellStyle& style);
    // Changes the style of every cell of the range (empty cells included).
    template <class Change>
    void formatRange(const CellRange& r, Change change)
    {
        for (int row = r.firstRow; row <= r.lastRow; ++row)
            for (int col = r.firstCol; col <= r.lastCol; ++col)
                change(cell(row, col).style);
    }
    // Changes the row's own format and that of its cells written so far.
    template <class Change>
    void formatRow(int row, Change change)
    {
        change(m_rowStyles[row]);
        for (auto it = m_cells.lower_bound({row, 0}); it != m_cells.end() && it->first.first == row; ++it)
            change(it->second.style);
    }
    const std::map<int, CellStyle>& rowStyles() const { return m_rowStyles; }

    // Merging keeps the value of the top-left cell; a range that overlaps
    // merged cells takes them in, so merges never overlap.
    void merge(const CellRange& range);
    const QList<CellRange>& merges() const { return m_merges; }

    // Width in characters of the default font; 0 hides the column.
    void setColumnWidth(int col, double characters);
    const std::map<int, double>& columnWidths() const { return m_widths; }

    // Removes every value, format and merge; column widths stay.
    void clear();

    struct Cell {
        QVariant value;
        CellStyle style;
    };
    const std::map<std::pair<int, int>, Cell>& cells() const { return m_cells; }

private:
    Cell& cell(int row, int col);

    QString m_name;
    std::map<std::pair<int, int>, Cell> m_cells; // (row, col), in writing order
    std::map<int, CellStyle> m_rowStyles;
    std::map<int, double> m_widths;
    QList<CellRange> m_merges;
};

class Workbook {
public:
    // A new workbook without sheets.
    Workbook();
    ~Workbook();
    Workbook(Workbook&&) noexcept;
    Workbook& operator=(Workbook&&) noexcept;

    // Reads an existing workbook; throws WorkbookError when it is none.
    static Workbook open(const QString& path);

    // Every sheet, in tab order.
    QStringList sheetNames() const;
    // The sheet named exactly `name`, emptied of values, formats and merges
    // (its column widths stay), or a new sheet behind the last one.
    Worksheet& sheetForWriting(const QString& name);
    // A new sheet behind the last one.
    Worksheet& addSheet(const QString& name);

    // Writes the workbook. A workbook read from a file keeps every part it
    // did not change; the file is replaced only once the new one is complete.
    void save(const QString& path);

    // Why the format refuses a sheet name, or empty when it takes it.
    static QString sheetNameProblem(const QString& name);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace platform
