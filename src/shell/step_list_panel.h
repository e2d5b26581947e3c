#pragma once
// The step list of a step editor: the ordered steps of one route in a record
// grid, with ↑ and ↓ and the delete. It takes over the member window's own
// grid and arrow buttons, which keep their design names and places, and is
// the editor of the steps: a save, a delete and a move act on the step the
// editor shows, whatever the grid's current row became since (an arrow key
// in the grid chooses nothing). What a move writes is the member's (its
// records' rule); the list then reads the steps again and shows the moved
// step as a click on it does. Another user's change stops the write with
// the stale-record box, and the list is read again.

#include "platform/record_grid.h"
#include "shell/editor_controller.h"

#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

namespace shell {

// Which way ↑ and ↓ move a step in the list.
enum class StepDirection { Up = -1, Down = 1 };

// When ↑ and ↓ are enabled.
enum class StepArrows {
    Member,     // as the member's own table of states says; the list leaves them
    ByPath,     // always, but not in a single-level path, whose steps have no order
    ByPosition, // as ByPath, and only where the step shown can go: not ↑ on
                // the first step nor ↓ on the last, neither while none is shown
};

template <class T, class Edit = T>
class StepListPanel : public EditorController<T, Edit> {
public:
    using Direction = StepDirection;
    using Base = EditorController<T, Edit>;
    // The row a move shows afterwards: the moved step wherever it now stands.
    static constexpr int kMovedStep = -1;

    explicit StepListPanel(WindowBoxes boxes) : Base(std::move(boxes)) {}
    StepListPanel(WindowBoxes boxes, BoxBindings<Edit>& bindings) : Base(std::move(boxes), bindings) {}

    // Takes the member's grid (the editor's grid from now on) and arrows.
    void adopt(platform::RecordGrid<T>* grid, QAbstractButton* up, QAbstractButton* down, StepArrows arrows)
    {
        this->bindGrid(grid);
        m_up = up;
        m_down = down;
        m_arrows = arrows;
        showArrows();
    }

    // A single-level path: its steps stand side by side, nothing moves.
    bool singleLevel() const { return m_singleLevel; }
    void setSingleLevel(bool single)
    {
        m_singleLevel = single;
        showArrows();
    }

    // ---- What the member provides.
    // The records' side of a move of `step`, listed at data row `row`, one
    // place in `direction`: the row to show afterwards (kMovedStep: where the
    // moved step now stands), or none when nothing was written and nothing
    // is read again (the first step up).
    std::function<std::optional<int>(const T& step, int row, Direction direction)> moveRecords;
    // Reads the steps again after a move (default: the editor's readAgain).
    std::function<void()> readAgainAfterMove;
    // Shows a data row as a click on it does (default: showRow).
    std::function<void(int row)> click;
    // While a new step is typed, a delete and a move take the step selected
    // in the grid (default: none, as there is no step shown).
    bool actsOnSelectionWhileAdding = false;
    // The error box of a move, where it is not the editor's.
    std::optional<ErrorBox> moveError;

    // ---- What the member's handlers call.
    // The step ↑, ↓ and 删除 act on: the one shown, or (see above) none.
    std::optional<T> actingStep() const
    {
        if (!this->adding())
            return this->shown();
        const T* selected = actsOnSelectionWhileAdding && this->grid() ? this->grid()->current() : nullptr;
        return selected ? std::optional<T>(*selected) : std::nullopt;
    }
    // ↑ / ↓: nothing in a single-level path or with no step to act on;
    // false when nothing was moved.
    bool move(Direction direction)
    {
        platform::RecordGrid<T>* grid = this->grid();
        const std::optional<T> step = actingStep();
        const int row = step && grid ? grid->rowOf(grid->keyOf(*step)) : -1;
        if (m_singleLevel || row < 0 || !moveRecords)
            return false;
        bool moved = false;
        guarded([&] {
            const std::optional<int> target = moveRecords(*step, row, direction);
            if (!target)
                return;
            if (readAgainAfterMove)
                readAgainAfterMove();
            else if (this->readAgain)
                this->readAgain();
            const int at = *target == kMovedStep ? grid->rowOf(grid->keyOf(*step)) : *target;
            if (grid->isDataRow(at))
                click ? click(at) : void(this->showRow(at));
            moved = true;
        }, moveError.value_or(this->boxes().error), this->conflicts());
        return moved;
    }
    // 删除: the editor's question and delete, for the acting step.
    bool removeActing()
    {
        const std::optional<T> step = actingStep();
        return step && this->removeRecord(*step);
    }
    // The record beside a data row, or nullptr at the end of the list.
    const T* neighbour(int row, Direction direction) const
    {
        return this->grid() ? this->grid()->record(row + int(direction)) : nullptr;
    }
    // The place of a data row in the list, from 1.
    int position(int row) const { return this->grid() ? row - this->grid()->firstRow() + 1 : 0; }

    // Enables ↑ and ↓ by the rule (after every change of mode or step
    // shown; a member whose list changes otherwise calls it).
    void showArrows()
    {
        if (m_arrows == StepArrows::Member)
            return;
        bool up = !m_singleLevel;
        bool down = up;
        if (m_arrows == StepArrows::ByPosition) {
            platform::RecordGrid<T>* grid = this->grid();
            const std::optional<T> step = actingStep();
            const int row = step && grid ? grid->rowOf(grid->keyOf(*step)) : -1;
            up = up && row >= 0 && neighbour(row, Direction::Up);
            down = down && row >= 0 && neighbour(row, Direction::Down);
        }
        if (m_up)
            m_up->setEnabled(up);
        if (m_down)
            m_down->setEnabled(down);
    }

protected:
    void modeShown() override { showArrows(); }

private:

    QPointer<QAbstractButton> m_up;
    QPointer<QAbstractButton> m_down;
    StepArrows m_arrows = StepArrows::Member;
    bool m_singleLevel = false;
};

} // namespace shell
