#pragma once
// The one grid control of the program. It keeps the addressing the settings
// windows are written in: cells by row and column with the fixed (header)
// rows and columns counted in (row 0 is the first header row), a data value
// per row for the record id, a header layout from a format string, coloured
// action cells, and editors floated over a cell. Cells are not edited in
// place; a window floats a text box, list or tree over the cell instead.

#include <QColor>
#include <QTableWidget>
#include <QPointer>
#include <QVariant>

namespace platform {

// Column alignments in the grid's own codes (fixed-cell alignment 9 means
// "general": the column keeps its width when columns are fitted).
enum GridAlign {
    AlignLeftTop = 0, AlignLeftCenter = 1, AlignLeftBottom = 2,
    AlignCenterTop = 3, AlignCenterCenter = 4, AlignCenterBottom = 5,
    AlignRightTop = 6, AlignRightCenter = 7, AlignRightBottom = 8,
    AlignGeneral = 9
};

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount(); }
    void setRows(int n);
    int cols() const { return columnCount(); }
    void setCols(int n);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int n);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Header texts separated by '|'; a leading '<', '^' or '>' aligns the
    // column left, centred or right. Sets the column count and the first
    // header row.
    void setFormatString(const QString& format);

    QVariant rowData(int row) const;
    void setRowData(int row, const QVariant& data);

    // Widths in twips (15 per pixel), as the layouts are written.
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, int twips);
    static constexpr int kTwipsPerPixel = 15;

    int fixedAlignment(int col) const;
    void setFixedAlignment(int col, int align);
    int colAlignment(int col) const;
    void setColAlignment(int col, int align);

    void setCellBackground(int row, int col, const QColor& color);
    void setCellForeground(int row, int col, const QColor& color);
    QColor cellBackground(int row, int col) const;
    void setCellBold(int row, int col, bool bold);

    // Removes every row below the fixed rows and leaves `dataRows` empty rows.
    void clearData(int dataRows = 0);
    // Appends an empty row and returns its index.
    int addRow();
    void removeRowAt(int row);

    int row() const { return currentRow(); }
    int col() const { return currentColumn(); }
    void setCurrent(int row, int col);

    // The cell's rectangle in the coordinates of the grid's viewport.
    QRect cellRect(int row, int col) const;
    // Places `editor` over the cell (at least minHeight pixels high), shows it
    // and gives it the focus. The editor becomes a child of the viewport.
    void floatEditor(QWidget* editor, int row, int col, int minHeight = 0, int minWidth = 0);
    void hideFloated();

    // Twips of a text in the grid's font.
    int textWidthTwips(const QString& text) const;

signals:
    // A click on a cell below the fixed rows (row, col), and on a header cell.
    void dataCellClicked(int row, int col);
    void dataCellDoubleClicked(int row, int col);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleFixedCell(int row, int col);
    QTableWidgetItem* ensureItem(int row, int col);
    void restyleAll();

    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QList<int> m_fixedAlign;
    QList<int> m_colAlign;
    QList<QPointer<QWidget>> m_floated;
};

} // namespace platform
