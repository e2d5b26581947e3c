#pragma once
// Rows edited in their grid cells. Each row holds the record as read and as
// its cells hold it now: a cell edit changes `now`, a write is guarded by
// `asRead`. One 保存 writes every changed row or none, in one transaction;
// a check that fails, the window's own or the database's, names its row and
// cell, and the user finds the focus there with every edit still on screen.

#include "db/guarded_write.h"
#include "platform/record_grid.h"
#include "shell/error_guard.h"
#include "shell/window_boxes.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

namespace shell {

// A row edited in its cells: the record as read (none for a row not stored
// yet) and as its cells hold it now.
template <class T>
struct EditedRow {
    std::optional<T> asRead;
    T now;

    // A stored record, its cells as read.
    static EditedRow read(const T& record) { return EditedRow{record, record}; }
    // A row not stored yet, its cells as given.
    static EditedRow fresh(const T& cells = T{}) { return EditedRow{std::nullopt, cells}; }

    bool stored() const { return asRead.has_value(); }
    // A stored row whose cells no longer hold what was read; a row not
    // stored yet is always a change (an insert).
    bool changed() const { return !asRead || !(now == *asRead); }
    // The cells as read again (a row not stored yet keeps what it holds).
    void revert()
    {
        if (asRead)
            now = *asRead;
    }
};

// The rows of a grid edited in their cells and their one 保存: the changed
// rows are checked in grid order, then written in one guarded transaction,
// each by `write` (an insert, or an update guarded by the row as read). On
// success each written row is the record as now stored, read and shown (a
// new row with its key, a trimmed text as stored). Any failure writes nothing and changes no
// row: a check or a duplicate shows its message with the focus in the row's
// cell, another user's change the stale box (then `readAgainOnConflict`, when set).
template <class T>
class EditedRows {
public:
    using Row = EditedRow<T>;

    // One check of a row: when `passes` fails, `message` shows and the focus
    // goes to the row's cell in `col` (a column typed into: its editor opens).
    struct Check {
        std::function<bool(const Row& row, int gridRow)> passes;
        std::function<QString(const Row& row)> message;
        int col = -1;
    };

    EditedRows(platform::RecordGrid<Row>& grid, WindowBoxes boxes) : m_grid(grid), m_boxes(std::move(boxes)) {}

    // ---- What the window provides.
    QList<Check> checks;
    // The guarded write of one row; returns the record as now stored.
    std::function<T(const Row& row)> write;
    // The message of a duplicate key found by the write of `row` and the
    // grid column of the key (-1: the focus stays); without it a duplicate
    // shows the error box.
    std::function<QString(const Row& row, const QString& column)> duplicateMessage;
    std::function<int(const QString& column)> duplicateColumn;
    // After another user came first (the stale box shown); without it the
    // rows stay as they are, edits included.
    std::function<void()> readAgainOnConflict;
    // After a batch was written, with the grid rows written.
    std::function<void(const QList<int>& rows)> written;
    // A sentence of the window's own leading the error box of a batch the
    // database refused (what was not saved); none: the error alone.
    std::function<QString()> failureLead;

    // The grid rows whose record changed, in grid order.
    QList<int> changedRows() const
    {
        QList<int> rows;
        for (int i = 0; i < m_grid.count(); ++i) {
            const int r = m_grid.firstRow() + i;
            if (m_grid.record(r)->changed())
                rows << r;
        }
        return rows;
    }

    // 保存: every changed row, or none. True when the batch was written
    // (also when nothing had changed).
    bool saveChanged() { return save(changedRows()); }

    // Writes the rows given, or none: the checks of every row first, then
    // every write in one transaction.
    bool save(const QList<int>& rows)
    {
        m_grid.grid()->closeActiveEditor();
        if (rows.isEmpty())
            return true;
        for (int r : rows) {
            const Row* row = m_grid.record(r);
            if (!row)
                return false;
            for (const Check& c : checks) {
                if (!c.passes(*row, r)) {
                    m_boxes.say(c.message(*row));
                    focusCell(r, c.col);
                    return false;
                }
            }
        }
        int writing = -1;
        QList<T> stored;
        Conflicts conflicts;
        conflicts.title = m_boxes.conflictTitle.value_or(m_boxes.title);
        conflicts.readAgain = [this] {
            if (readAgainOnConflict)
                readAgainOnConflict();
        };
        if (duplicateMessage) {
            conflicts.duplicate = [&](const QString& column) {
                const Row* row = m_grid.record(writing);
                if (!row)
                    return;
                m_boxes.say(duplicateMessage(*row, column));
                if (duplicateColumn)
                    focusCell(writing, duplicateColumn(column));
            };
        }
        const bool ok = guarded([&] {
            db::guardedTransaction([&] {
                for (int r : rows) {
                    writing = r;
                    stored << write(*m_grid.record(r));
                }
            });
        }, m_boxes.error, conflicts, failureLead ? failureLead() : QString());
        if (!ok)
            return false;
        // Written: each row shows, and is guarded by, the record as now stored.
        for (qsizetype i = 0; i < rows.size(); ++i)
            m_grid.change(rows.at(i), [&](Row& row) { row = Row::read(stored.at(i)); });
        if (written)
            written(rows);
        return true;
    }

    // The row's cell made current with its editor open and the focus in it
    // (in the grid, for a cell with no editor); col -1 keeps the column.
    void focusCell(int row, int col)
    {
        platform::FlexGrid* grid = m_grid.grid();
        if (!m_grid.isDataRow(row))
            return;
        if (col < 0)
            col = grid->col();
        grid->setCurrent(row, col);
        grid->activate(row, col);
        if (QWidget* editor = grid->activeEditor())
            editor->setFocus();
        else
            grid->setFocus();
    }

private:
    platform::RecordGrid<Row>& m_grid;
    WindowBoxes m_boxes;
};

} // namespace shell
