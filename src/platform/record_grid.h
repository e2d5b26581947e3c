#pragma once
// Records in a grid. A window gives the grid a column map (what each column
// shows of a record, the key a cell carries, the alignment, how an in-cell
// edit changes the record) over a list of records (platform/record_list.h);
// the grid views the list and follows its notices, so two grids over one
// list show the same records. Whatever a window needs of a row it asks the
// record for, never a cell's text.

#include "platform/flex_grid.h"
#include "platform/record_list.h"

#include <QList>
#include <QVariant>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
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
    // selects it; a row that is not a data row only clears the selection. A
    // grid highlighting its current cell alone never has it on a fixed
    // column: the first data column takes its place.
    void selectRow(int row, int col = -1);

    // Each column from firstCol to lastCol becomes as wide as its widest data
    // cell's text plus the margin, beside the room the view takes around a
    // cell's text (so the text shows whole); a column never narrows. rowFrom/rowTo
    // limit the rows measured (a row just written).
    void widenToText(int firstCol, int lastCol, int marginTwips = kDefaultMarginTwips) const;
    void widenRowToText(int row, int firstCol, int lastCol, int marginTwips = kDefaultMarginTwips) const;
    static constexpr int kDefaultMarginTwips = 90;
    // The columns from firstCol to lastCol widen to their texts as the list
    // changes, each with its margin: every row at a fill, a row as it is
    // added or changed (a grid whose records change from many places, such
    // as a drag that writes a row at every step). Declared once with the
    // column map; a window then widens nothing after a write.
    void widenAsListed(int firstCol, int lastCol, int marginTwips = kDefaultMarginTwips);

protected:
    // The widenings declared, over every row after a fill and over one row
    // after it is written.
    void widenListed() const;
    void widenListedRow(int row) const;
    // Each data cell of the columns offered to widest[k] for column cols[k],
    // row after row (each row's cells while they are at hand).
    virtual void measureCells(const std::vector<int>& cols, std::vector<FlexGrid::Widest>& widest) const;

    FlexGrid* m_grid;

private:
    struct Widening {
        int firstCol;
        int lastCol;
        int marginTwips;
    };
    std::vector<Widening> m_widenings;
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
    // For a column showing a text the record holds: the text itself, which
    // a widening measures without copying it.
    std::function<const QString&(const T&)> text;
    // The same for a text that is a member of the record: read without a call.
    QString T::*member = nullptr;
    // For a column showing a text made from the record (an amount, a
    // number): the text, which a widening measures without a QVariant.
    std::function<QString(const T&)> made;
};

template <class T>
class RecordGrid : public RecordGridBase {
public:
    using Column = RecordColumn<T>;
    using KeyOf = std::function<QVariant(const T&)>;

    // A grid over a list of its own: keyOf names a record (its ID), which
    // becomes the row's rowData. A record not yet stored may have a null key.
    RecordGrid(FlexGrid* grid, KeyOf keyOf)
        : RecordGridBase(grid), m_own(std::make_unique<RecordList<T>>(std::move(keyOf))), m_list(m_own.get())
    {
        follow();
    }
    // A grid over a list the window holds (and other grids may view).
    RecordGrid(FlexGrid* grid, RecordList<T>& list) : RecordGridBase(grid), m_list(&list)
    {
        follow();
        if (!list.isEmpty())
            fill();
    }
    // The grid (a child widget) may outlive its window's members.
    ~RecordGrid() override
    {
        m_link.reset();
        if (m_sourcing || m_look)
            m_grid->dropCellSource();
    }

    // The records the grid shows.
    RecordList<T>& list() const { return *m_list; }

    // How a record's cells look (its level in colour, say), asked as each
    // cell is shown: nothing is stored per cell, and a changed record shows
    // its new look.
    using CellLook = FlexGrid::CellLook;
    RecordGrid& look(std::function<CellLook(const T&, int col)> look)
    {
        m_look = std::move(look);
        m_grid->setLookSource([this](int row, int col) {
            const T* r = record(row);
            return r && m_look ? m_look(*r, col) : CellLook();
        });
        return *this;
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
    // A column showing a text the record holds (a member, or one reached
    // through it), as it is.
    template <class B>
    RecordGrid& textColumn(int col, QString B::*member, int align = -1)
    {
        static_assert(std::is_base_of_v<B, T>, "a member of the record");
        QString T::*const own = member;
        textColumn(col, [own](const T& r) -> const QString& { return r.*own; }, align);
        m_columns[m_byCol[col]].member = own;
        return *this;
    }
    RecordGrid& textColumn(int col, std::function<const QString&(const T&)> text, int align = -1)
    {
        Column c;
        c.col = col;
        c.value = [text](const T& r) { return QVariant(text(r)); };
        c.text = std::move(text);
        c.align = align;
        return column(std::move(c));
    }
    // A column showing a text made from the record (an amount formatted,
    // a number), as the cell shows it. A cell holding another value than
    // its text (a number) gives it as `value`, whose text `text` makes.
    RecordGrid& madeTextColumn(int col, std::function<QString(const T&)> text,
                               std::function<QVariant(const T&)> value = {}, int align = -1)
    {
        Column c;
        c.col = col;
        c.value = value ? std::move(value) : [text](const T& r) { return QVariant(text(r)); };
        c.made = std::move(text);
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
    // The number cell of one row shows `mark` instead of its number (the row
    // the user stands on, the blank row included; -1: none). Marking another
    // row shows only the two rows again. A fill takes the mark off, and so
    // does taking out its row or one above it.
    void markNumber(int row, const QString& mark)
    {
        const int was = std::exchange(m_markedRow, isDataRow(row) ? row : -1);
        m_mark = mark;
        if (m_numberCol < 0)
            return;
        for (const int r : {was, m_markedRow})
            if (isDataRow(r))
                m_grid->refreshRow(r, {m_numberCol});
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

    // Replaces every record of the list, in one fill. The record that was
    // current stays current where it is still listed (by key).
    void setRecords(QList<T> records) { m_list->setRecords(std::move(records)); }
    void clear() { setRecords({}); }

    const QList<T>& records() const { return m_list->records(); }
    int count() const { return m_list->count(); }
    bool isEmpty() const { return m_list->isEmpty(); }

    // The record of a data row, or nullptr.
    const T* record(int row) const { return m_list->at(row - firstRow()); }
    const T* current() const { return record(m_grid->row()); }
    std::optional<QVariant> currentKey() const
    {
        const T* r = current();
        return r ? std::optional<QVariant>(keyOf(*r)) : std::nullopt;
    }
    QVariant keyOf(const T& record) const { return m_list->keyOf(record); }

    // The data row holding the record with this key, or -1.
    int rowOf(const QVariant& key) const { return toRow(m_list->indexOf(key)); }
    const T* find(const QVariant& key) const { return m_list->find(key); }
    int rowWhere(const std::function<bool(const T&)>& test) const { return toRow(m_list->indexWhere(test)); }

    // Rewrites the row of the record with the same key; returns it or -1.
    int replace(const T& record) { return toRow(m_list->replace(record)); }
    int replaceAt(int row, const T& record)
    {
        if (!this->record(row))
            return -1;
        m_list->replaceAt(row - firstRow(), record);
        return row;
    }
    // Adds a row for the record at the end (into the blank row, when the
    // grid keeps one); returns its row.
    int append(const T& record)
    {
        m_list->append(record);
        return m_appendedRow;
    }
    // Puts a record at a data row (the later rows move down); returns its row.
    int insertAt(int row, const T& record) { return toRow(m_list->insertAt(row - firstRow(), record)); }
    // The records of two data rows change places.
    void swapRows(int a, int b)
    {
        if (record(a) && record(b))
            m_list->swap(a - firstRow(), b - firstRow());
    }
    // Takes the record's row out; later positions move up.
    void removeAt(int row)
    {
        if (record(row))
            m_list->removeAt(row - firstRow());
    }
    void remove(const QVariant& key) { m_list->remove(key); }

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
    // The cell shows the text already; other grids over the list show it too.
    void cellEdited(int row, int col)
    {
        const auto c = std::find_if(m_columns.cbegin(), m_columns.cend(),
                                    [col](const Column& x) { return x.col == col; });
        if (!record(row) || c == m_columns.cend() || !c->edit)
            return;
        const QString text = m_grid->textMatrix(row, col);
        m_editing = true;
        m_list->change(row - firstRow(), [&](T& r) { c->edit(r, text); });
        m_editing = false;
    }
    // Changes a record in place (a toggle, a choice) and shows it again.
    void change(int row, const std::function<void(T&)>& fn)
    {
        if (record(row))
            m_list->change(row - firstRow(), fn);
    }

private:
    int toRow(int index) const { return index >= 0 ? firstRow() + index : -1; }

    // The list's notices, each shown in the grid's rows.
    void follow()
    {
        m_link = std::make_unique<QObject>();
        QObject* link = m_link.get();
        QObject::connect(m_list, &RecordListBase::aboutToReset, link, [this] {
            // An open cell editor goes while its row still holds its record.
            m_grid->closeActiveEditor();
            m_wasCurrent = currentKey();
            m_wasRow = m_grid->row();
        });
        QObject::connect(m_list, &RecordListBase::reset, link, [this] {
            fill();
            widenListed();
        });
        QObject::connect(m_list, &RecordListBase::inserted, link, [this](int i) {
            inserted(i);
            widenListedRow(firstRow() + i);
        });
        QObject::connect(m_list, &RecordListBase::removed, link, [this](int i) { removed(i); });
        QObject::connect(m_list, &RecordListBase::changed, link, [this](int i) {
            if (!m_editing)
                writeRow(firstRow() + i);
            widenListedRow(firstRow() + i);
        });
        QObject::connect(m_list, &QObject::destroyed, link, [this] {
            m_list = m_own.get();
            m_grid->dropCellSource();
            m_sourcing = false;
        });
    }
    void fill()
    {
        const FlexGrid::Batch batch(m_grid);
        const std::optional<QVariant> was = std::exchange(m_wasCurrent, std::nullopt);
        const int col = m_grid->col();
        const QList<T>& records = m_list->records();
        m_markedRow = -1;
        m_filledNumbers.clear();
        for (int i = 1; i <= records.size(); ++i)
            m_filledNumbers.append(i);
        QVariantList keys;
        keys.reserve(records.size() + 1);
        for (const T& r : records)
            keys.append(keyOf(r));
        if (m_blankRowLast)
            keys.append(QVariant());
        // The grid shows the records themselves, cell by cell as painted.
        m_sourcing = true;
        m_grid->setSourcedRows(int(keys.size()), keys, [this](int row, int col) { return cellValue(row, col); });
        applyKeys(firstRow(), int(records.size()));
        if (was) {
            // A list read again mostly holds the record where it was: no
            // index of every key is built to find it.
            const T* there = record(m_wasRow);
            const int r = there && !was->isNull() && keyOf(*there) == *was ? m_wasRow : rowOf(*was);
            if (r >= 0)
                m_grid->setCurrent(r, col >= 0 ? col : m_grid->fixedCols());
        }
    }
    void inserted(int index)
    {
        if (index != count() - 1) {
            fill();
            return;
        }
        m_filledNumbers.append(count());
        int row = firstRow() + index;
        if (!(m_blankRowLast || m_keepsLastRow) || row >= m_grid->rows())
            row = m_grid->addSourcedRow();
        writeRow(row);
        if (m_blankRowLast)
            m_grid->addSourcedRow();
        m_appendedRow = row;
    }
    void removed(int index)
    {
        const FlexGrid::Batch batch(m_grid);
        const int row = firstRow() + index;
        if (index < m_filledNumbers.size())
            m_filledNumbers.removeAt(index);
        if (m_markedRow >= row)
            m_markedRow = -1;
        if (m_keepsLastRow && isEmpty() && !m_blankRowLast) {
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
    // Straight from the records, as the cells would show them.
    void measureCells(const std::vector<int>& cols, std::vector<FlexGrid::Widest>& widest) const override
    {
        if (!m_sourcing) {
            RecordGridBase::measureCells(cols, widest);
            return;
        }
        // The column of each, where the map gives its cells.
        std::vector<const Column*> mapped;
        for (int col : cols) {
            const int c = col < int(m_byCol.size()) ? m_byCol[col] : -1;
            mapped.push_back(col != m_numberCol && c >= 0 && m_columns[c].value ? &m_columns[c] : nullptr);
        }
        const QList<T>& records = m_list->records();
        const int first = firstRow();
        for (qsizetype i = 0; i < records.size(); ++i) {
            const int row = first + int(i);
            const T& r = records.at(i);
            // A row as filled (no cell's text nor extra set) is asked once.
            const bool whole = m_grid->showsSourceWhole(row);
            for (size_t k = 0; k < cols.size(); ++k) {
                const int col = cols[k];
                const Column* c = mapped[k];
                bool bold = false;
                if (c && (whole || m_grid->showsSource(row, col, bold))) {
                    bold = bold || (m_look && m_look(r, col).bold);
                    if (c->member)
                        widest[k].add(r.*(c->member), bold);
                    else if (c->text)
                        widest[k].add(c->text(r), bold);
                    else if (c->made)
                        widest[k].add(c->made(r), bold);
                    else
                        widest[k].addValue(c->value(r), bold);
                } else if (whole && col == m_numberCol) {
                    // As the cell shows it, without a way round through the grid.
                    widest[k].addValue(cellValue(row, col), m_grid->cellBold(row, col));
                } else {
                    widest[k].add(m_grid->textMatrix(row, col), m_grid->cellBold(row, col));
                }
            }
        }
        // A blank row below the records.
        for (int row = first + int(records.size()); row < m_grid->rows(); ++row) {
            for (size_t k = 0; k < cols.size(); ++k)
                widest[k].add(m_grid->textMatrix(row, cols[k]), m_grid->cellBold(row, cols[k]));
        }
    }
    QVariant cellValue(int row, int col) const
    {
        if (col == m_numberCol && row == m_markedRow)
            return m_mark;
        const int i = row - firstRow();
        const QList<T>& records = m_list->records();
        if (m_blankRowLast && i == records.size())
            return col == m_numberCol ? QVariant(i + 1) : QVariant();
        if (i < 0 || i >= records.size())
            return {};
        if (col == m_numberCol)
            return m_numbering == Numbering::AsFilled ? QVariant(m_filledNumbers.value(i, i + 1))
                                                      : numberOf(i, records.at(i));
        const int c = col < int(m_byCol.size()) ? m_byCol[col] : -1;
        return c >= 0 && m_columns[c].value ? m_columns[c].value(records.at(i)) : QVariant();
    }
    void writeRow(int row)
    {
        const T* r = record(row);
        if (!r)
            return;
        m_grid->setRowData(row, keyOf(*r));
        m_grid->refreshRow(row, m_mapped);
        applyKeys(row, 1);
    }
    void applyKeys(int from, int n)
    {
        for (const Column& c : m_columns) {
            if (!c.key)
                continue;
            for (int row = from; row < from + n; ++row)
                m_grid->setCellKey(row, c.col, c.key(*record(row)));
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

    std::unique_ptr<RecordList<T>> m_own; // when the window gives no list
    RecordList<T>* m_list;
    std::vector<Column> m_columns;
    std::vector<int> m_byCol; // column → its entry in m_columns, -1 for none
    bool m_sourcing = false;
    std::function<CellLook(const T&, int col)> m_look;
    QList<int> m_mapped; // the columns the map fills
    int m_numberCol = -1;
    bool m_blankRowLast = false;
    bool m_keepsLastRow = false;
    std::function<bool(const T&)> m_numbered;
    Numbering m_numbering = Numbering::Position;
    QList<int> m_filledNumbers; // AsFilled: each row's number as it was filled
    int m_markedRow = -1;       // the row whose number cell shows m_mark
    QString m_mark;
    std::optional<QVariant> m_wasCurrent; // the current record's key across a reset
    int m_wasRow = -1;                    // and its row
    int m_appendedRow = -1;
    bool m_editing = false; // a cell edit of this grid's own: its cell shows it
    std::unique_ptr<QObject> m_link; // the notices' receiver; goes first
};

} // namespace platform
