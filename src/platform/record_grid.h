#pragma once
// Records in a grid. A window gives the grid a column map (what each column
// shows of a record, the key a cell carries, the alignment, how an in-cell
// edit changes the record) and hands it plain records; the grid keeps the
// records as read beside its rows. Whatever a window needs of a row it asks
// the record for, never a cell's text.

#include "platform/flex_grid.h"

#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace platform {

// What every record grid shares, whatever its record type: which rows hold
// data, the current data row, selection and the widening rule.
class RecordGridBase {
public:
    explicit RecordGridBase(FlexGrid* grid) : m_grid(grid) {}
    virtual ~RecordGridBase() = default;
    RecordGridBase(const RecordGridBase&) = delete;
    RecordGridBase& operator=(const RecordGridBase&) = delete;

    FlexGrid* grid() const { return m_grid; }
    int firstRow() const { return m_grid->fixedRows(); }
    bool isDataRow(int row) const { return row >= firstRow() && row < m_grid->rows(); }
    // The grid's current row when it is a data row, else -1.
    int currentRow() const;
    // Makes `row` current (in column `col`, or the first data column) and
    // selects it; a row that is not a data row only clears the selection.
    void selectRow(int row, int col = -1);

    // Each column from firstCol to lastCol becomes as wide as its widest data
    // cell's text plus the margin; a column never narrows. rowFrom/rowTo
    // limit the rows measured (a row just written).
    void widenToText(int firstCol, int lastCol, int marginTwips = kDefaultMarginTwips) const;
    void widenRowToText(int row, int firstCol, int lastCol, int marginTwips = kDefaultMarginTwips) const;
    static constexpr int kDefaultMarginTwips = 90;

protected:
    FlexGrid* m_grid;
};

// One column of a record grid.
template <class T>
struct RecordColumn {
    int col = 0;
    // The cell's value, shown as text.
    std::function<QVariant(const T&)> value;
    // The key the cell carries (cellKey), if any.
    std::function<QVariant(const T&)> key;
    // An in-cell edit: the text the user left in the cell, into the record.
    std::function<void(T&, const QString&)> edit;
    int align = -1; // a GridAlign; -1 keeps the grid's
};

template <class T>
class RecordGrid : public RecordGridBase {
public:
    using Column = RecordColumn<T>;
    using KeyOf = std::function<QVariant(const T&)>;

    // keyOf names a record (its ID); it becomes the row's rowData. A record
    // not yet stored may have a null key.
    RecordGrid(FlexGrid* grid, KeyOf keyOf) : RecordGridBase(grid), m_keyOf(std::move(keyOf)) {}

    // The column map. numberColumn shows the row's position (1, 2, ...).
    RecordGrid& column(int col, std::function<QVariant(const T&)> value, int align = -1)
    {
        Column c;
        c.col = col;
        c.value = std::move(value);
        c.align = align;
        return column(std::move(c));
    }
    RecordGrid& column(Column c)
    {
        if (c.align >= 0)
            m_grid->setColAlignment(c.col, c.align);
        m_columns.insert(c.col, std::move(c));
        return *this;
    }
    RecordGrid& numberColumn(int col)
    {
        m_numberCol = col;
        return *this;
    }
    // A column shows a yes/no field as "是" and `no`.
    static std::function<QVariant(const T&)> yesNo(std::function<bool(const T&)> flag,
                                                   const QString& no = QString())
    {
        return [flag = std::move(flag), no](const T& r) -> QVariant {
            return flag(r) ? QStringLiteral("是") : no;
        };
    }

    // Replaces every data row with `records`, in one fill. The record that
    // was current stays current where it is still listed (by key).
    void setRecords(QList<T> records)
    {
        // An open cell editor goes while its row still holds its record.
        m_grid->closeActiveEditor();
        const std::optional<QVariant> was = currentKey();
        const int col = m_grid->col();
        m_records = std::move(records);
        QList<QVariantList> rows;
        QVariantList keys;
        rows.reserve(m_records.size());
        keys.reserve(m_records.size());
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            rows.append(cellsOf(int(i), m_records.at(i)));
            keys.append(m_keyOf(m_records.at(i)));
        }
        m_grid->setDataRows(std::move(rows), keys);
        applyKeys(firstRow(), int(m_records.size()));
        if (was) {
            const int r = rowOf(*was);
            if (r >= 0)
                m_grid->setCurrent(r, col >= 0 ? col : m_grid->fixedCols());
        }
    }
    void clear() { setRecords({}); }

    const QList<T>& records() const { return m_records; }
    int count() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.isEmpty(); }

    // The record of a data row, or nullptr.
    const T* record(int row) const
    {
        const int i = row - firstRow();
        return i >= 0 && i < m_records.size() ? &m_records.at(i) : nullptr;
    }
    const T* current() const { return record(m_grid->row()); }
    std::optional<QVariant> currentKey() const
    {
        const T* r = current();
        return r ? std::optional<QVariant>(m_keyOf(*r)) : std::nullopt;
    }
    QVariant keyOf(const T& record) const { return m_keyOf(record); }

    // The data row holding the record with this key, or -1.
    int rowOf(const QVariant& key) const
    {
        if (key.isNull())
            return -1;
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (m_keyOf(m_records.at(i)) == key)
                return firstRow() + int(i);
        }
        return -1;
    }
    const T* find(const QVariant& key) const { return record(rowOf(key)); }
    int rowWhere(const std::function<bool(const T&)>& test) const
    {
        for (qsizetype i = 0; i < m_records.size(); ++i) {
            if (test(m_records.at(i)))
                return firstRow() + int(i);
        }
        return -1;
    }

    // Rewrites the row of the record with the same key; returns it or -1.
    int replace(const T& record) { return replaceAt(rowOf(m_keyOf(record)), record); }
    int replaceAt(int row, const T& record)
    {
        if (!this->record(row))
            return -1;
        m_records[row - firstRow()] = record;
        writeRow(row);
        return row;
    }
    // Adds a row for the record at the end; returns its row.
    int append(const T& record)
    {
        m_records.append(record);
        const int row = m_grid->addRow();
        writeRow(row);
        return row;
    }
    // Takes the record's row out; later positions move up.
    void removeAt(int row)
    {
        if (!record(row))
            return;
        m_records.removeAt(row - firstRow());
        m_grid->removeRowAt(row);
        renumberFrom(row);
    }
    void remove(const QVariant& key) { removeAt(rowOf(key)); }

    // Selects the record's row; false when it is not listed.
    bool select(const QVariant& key, int col = -1)
    {
        const int r = rowOf(key);
        if (r < 0)
            return false;
        selectRow(r, col);
        return true;
    }

    // A cell the user edited in place: its text goes into the record through
    // the column's edit (FlexGrid's text editor calls this with its row).
    void cellEdited(int row, int col)
    {
        const int i = row - firstRow();
        const auto c = m_columns.constFind(col);
        if (i < 0 || i >= m_records.size() || c == m_columns.constEnd() || !c->edit)
            return;
        c->edit(m_records[i], m_grid->textMatrix(row, col));
    }
    // Changes a record in place (a toggle, a choice) and shows it again.
    void change(int row, const std::function<void(T&)>& fn)
    {
        const int i = row - firstRow();
        if (i < 0 || i >= m_records.size())
            return;
        fn(m_records[i]);
        writeRow(row);
    }

private:
    QVariantList cellsOf(int index, const T& r) const
    {
        QVariantList cells(m_grid->cols());
        if (m_numberCol >= 0 && m_numberCol < cells.size())
            cells[m_numberCol] = index + 1;
        for (const Column& c : m_columns) {
            if (c.col < cells.size() && c.value)
                cells[c.col] = c.value(r);
        }
        return cells;
    }
    void writeRow(int row)
    {
        const int i = row - firstRow();
        const QVariantList cells = cellsOf(i, m_records.at(i));
        for (const Column& c : m_columns) {
            if (c.col < cells.size() && c.value)
                m_grid->setTextMatrix(row, c.col, cells.at(c.col).toString());
        }
        if (m_numberCol >= 0)
            m_grid->setTextMatrix(row, m_numberCol, QString::number(i + 1));
        m_grid->setRowData(row, m_keyOf(m_records.at(i)));
        applyKeys(row, 1);
    }
    void applyKeys(int from, int n)
    {
        for (const Column& c : m_columns) {
            if (!c.key)
                continue;
            for (int row = from; row < from + n; ++row)
                m_grid->setCellKey(row, c.col, c.key(m_records.at(row - firstRow())));
        }
    }
    void renumberFrom(int row)
    {
        if (m_numberCol < 0)
            return;
        for (int r = row; r < m_grid->rows(); ++r)
            m_grid->setTextMatrix(r, m_numberCol, QString::number(r - firstRow() + 1));
    }

    KeyOf m_keyOf;
    QHash<int, Column> m_columns;
    int m_numberCol = -1;
    QList<T> m_records;
};

} // namespace platform
