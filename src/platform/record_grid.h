#pragma once
// Records in a grid. A window gives the grid a column map (what each column
// shows of a record, the key a cell carries, the alignment, how an in-cell
// edit changes the record) and hands it plain records; the grid keeps the
// records as read beside its rows. Whatever a window needs of a row it asks
// the record for, never a cell's text.

#include "platform/flex_grid.h"

#include <QList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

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
    // cell's text plus the margin, beside the room the view takes around a
    // cell's text (so the text shows whole); a column never narrows. rowFrom/rowTo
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
    // The grid (a child widget) may outlive its window's members.
    ~RecordGrid() override
    {
        if (m_sourcing)
            m_grid->dropCellSource();
    }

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
        const auto same = std::find_if(m_columns.begin(), m_columns.end(),
                                       [&c](const Column& x) { return x.col == c.col; });
        const int col = c.col;
        if (same != m_columns.end()) {
            *same = std::move(c);
        } else {
            m_columns.push_back(std::move(c));
            if (col >= int(m_byCol.size()))
                m_byCol.resize(col + 1, -1);
            m_byCol[col] = int(m_columns.size()) - 1;
            m_mapped << col;
        }
        return *this;
    }
    // A column whose cells carry a key beside their text.
    RecordGrid& keyedColumn(int col, std::function<QVariant(const T&)> value, std::function<QVariant(const T&)> key)
    {
        Column c;
        c.col = col;
        c.value = std::move(value);
        c.key = std::move(key);
        return column(std::move(c));
    }
    // A column the user edits in place: the text left in the cell goes into
    // the record through `edit` (see cellEdited).
    RecordGrid& editedColumn(int col, std::function<QVariant(const T&)> value,
                             std::function<void(T&, const QString&)> edit, int align = -1)
    {
        Column c;
        c.col = col;
        c.value = std::move(value);
        c.edit = std::move(edit);
        c.align = align;
        return column(std::move(c));
    }
    // How a number column counts: Position renumbers the rows below one
    // that goes; AsFilled keeps the number a row was given when it was filled
    // or appended (a row replaced keeps it too, a removed row leaves a gap).
    enum class Numbering { Position, AsFilled };
    RecordGrid& numberColumn(int col, Numbering numbering = Numbering::Position)
    {
        m_numberCol = col;
        m_numbering = numbering;
        m_mapped << col;
        return *this;
    }
    // A blank row kept after the records, where a new record is entered: the
    // grid's last row, numbered as the next position. A record appended
    // takes its place and a new blank row follows. It holds no record
    // (record() gives nullptr) but a click or a key can make it current.
    RecordGrid& blankRowLast(bool on = true)
    {
        m_blankRowLast = on;
        return *this;
    }
    // The blank row, or -1 when the grid keeps none.
    int blankRow() const
    {
        const int r = firstRow() + count();
        return (m_blankRowLast || m_keepsLastRow) && r < m_grid->rows() ? r : -1;
    }
    // When the only record goes, its row stays behind blank (no record, no
    // key, no number), and the next record appended takes that row rather
    // than a new one. A list that leaves the user a row to stand on.
    RecordGrid& keepLastRow(bool on = true)
    {
        m_keepsLastRow = on;
        return *this;
    }
    // Rows whose record `numbered` refuses (a row for a new record at the
    // end) show no number; the others their position.
    RecordGrid& numberColumn(int col, std::function<bool(const T&)> numbered)
    {
        m_numbered = std::move(numbered);
        return numberColumn(col);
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
        m_filledNumbers.clear();
        for (int i = 1; i <= m_records.size(); ++i)
            m_filledNumbers.append(i);
        QVariantList keys;
        keys.reserve(m_records.size());
        for (const T& r : m_records)
            keys.append(m_keyOf(r));
        if (m_blankRowLast)
            keys.append(QVariant());
        // The grid shows the records themselves, cell by cell as painted.
        m_sourcing = true;
        m_grid->setSourcedRows(int(keys.size()), keys, [this](int row, int col) { return cellValue(row, col); });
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
    // Adds a row for the record at the end (into the blank row, when the
    // grid keeps one); returns its row.
    int append(const T& record)
    {
        m_records.append(record);
        m_filledNumbers.append(int(m_records.size()));
        int row = firstRow() + count() - 1;
        if (!(m_blankRowLast || m_keepsLastRow) || row >= m_grid->rows())
            row = m_grid->addSourcedRow();
        writeRow(row);
        if (m_blankRowLast)
            m_grid->addSourcedRow();
        return row;
    }
    // Takes the record's row out; later positions move up.
    void removeAt(int row)
    {
        if (!record(row))
            return;
        m_records.removeAt(row - firstRow());
        m_filledNumbers.removeAt(row - firstRow());
        if (m_keepsLastRow && m_records.isEmpty() && !m_blankRowLast) {
            m_grid->setRowData(row, QVariant());
            m_grid->refreshRow(row);
            for (const Column& c : m_columns)
                if (c.key)
                    m_grid->setCellKey(row, c.col, QVariant());
            return;
        }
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
        const auto c = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                    [col](const Column& x) { return x.col == col; });
        if (i < 0 || i >= m_records.size() || c == m_columns.cend() || !c->edit)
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
    QVariant cellValue(int row, int col) const
    {
        const int i = row - firstRow();
        if (m_blankRowLast && i == m_records.size())
            return col == m_numberCol ? QVariant(i + 1) : QVariant();
        if (i < 0 || i >= m_records.size())
            return {};
        if (col == m_numberCol)
            return m_numbering == Numbering::AsFilled ? QVariant(m_filledNumbers.value(i, i + 1))
                                                      : numberOf(i, m_records.at(i));
        const int c = col < int(m_byCol.size()) ? m_byCol[col] : -1;
        return c >= 0 && m_columns[c].value ? m_columns[c].value(m_records.at(i)) : QVariant();
    }
    void writeRow(int row)
    {
        m_grid->setRowData(row, m_keyOf(m_records.at(row - firstRow())));
        m_grid->refreshRow(row, m_mapped);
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
        if (m_numberCol < 0 || m_numbering == Numbering::AsFilled)
            return;
        for (int r = row; r < m_grid->rows(); ++r)
            m_grid->refreshRow(r, {m_numberCol});
    }
    QVariant numberOf(int index, const T& r) const
    {
        return !m_numbered || m_numbered(r) ? QVariant(index + 1) : QVariant(QString());
    }

    KeyOf m_keyOf;
    std::vector<Column> m_columns;
    std::vector<int> m_byCol; // column → its entry in m_columns, -1 for none
    bool m_sourcing = false;
    QList<int> m_mapped; // the columns the map fills
    int m_numberCol = -1;
    bool m_blankRowLast = false;
    bool m_keepsLastRow = false;
    std::function<bool(const T&)> m_numbered;
    Numbering m_numbering = Numbering::Position;
    QList<int> m_filledNumbers; // AsFilled: each row's number as it was filled
    QList<T> m_records;
};

} // namespace platform
