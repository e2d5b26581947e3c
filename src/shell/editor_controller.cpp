/*
 * Implements the untyped core of a record editor tied to boxes, a record list and possibly a grid.
 * Records are held as untyped pointers in the Shown, Kept, BeforeAdd and Acting slots through
 * hold(), while keys, reading, writing and list edits go through calls such as keyOfRecord,
 * readEdit, writeRecord and replaceListed. A save runs validate, then readEdit, then an optional
 * question, then a guarded writeEdit, and finally publishes and updates the list and grid.
 * HookOwner keeps objects with their drop functions and drops them when it is destroyed.
 */
#include "shell/editor_controller.h"

#include <QLineEdit>

#include <algorithm>

namespace shell {

namespace {

// The message of a failed check, the focus in its box (its text selected
// where declared).
bool refuse(const WindowBoxes& boxes, const BoxRefusal& r)
{
    boxes.refuse(r.message, r.focus);
    // Text is selected only when the focus widget is a QLineEdit.
    if (r.selectText) {
        if (auto* line = qobject_cast<QLineEdit*>(r.focus))
            line->selectAll();
    }
    // It always returns false, so callers can return its result directly.
    return false;
}

} // namespace

HookOwner::~HookOwner()
{
    // Each object still held is released through the drop function it was stored with.
    for (const Held& h : m_held)
        h.drop(h.object);
}

// The previous object is erased and dropped before the new one is stored. A null object or drop
// function stores nothing, which simply clears the slot.
void HookOwner::replace(void* before, void* object, void (*drop)(void*))
{
    if (before) {
        const auto it = std::find_if(m_held.begin(), m_held.end(), [&](const Held& h) { return h.object == before; });
        if (it != m_held.end()) {
            const Held old = *it;
            m_held.erase(it);
            old.drop(old.object);
        }
    }
    if (object && drop)
        m_held.push_back({object, drop});
}

void HookBase::hold(void* object, void (*drop)(void*))
{
    // std::exchange passes the old object as `before` while m_object takes the new one.
    m_owner->replace(std::exchange(m_object, object), object, drop);
}

EditorBase::EditorBase(WindowBoxes boxes, BoxBindingsBase* bindings)
    : m_boxes(std::move(boxes)), m_bindings(bindings)
{
}

EditorBase::~EditorBase()
{
    dropLink();
}

QObject* EditorBase::newLink()
{
    // Each call deletes the previous link first, so at most one link exists at a time.
    dropLink();
    m_link = new QObject;
    return m_link;
}

void EditorBase::dropLink()
{
    delete std::exchange(m_link, nullptr);
}

void EditorBase::setModeButton(QAbstractButton* button, QString browseCaption, QString addCaption)
{
    m_modeButton = button;
    m_browseCaption = std::move(browseCaption);
    m_addCaption = std::move(addCaption);
    showMode();
}

void EditorBase::setChecks(QList<EditCheck> checks)
{
    m_checks = std::move(checks);
}

void EditorBase::addCheck(EditCheck check)
{
    m_checks.append(std::move(check));
}

void EditorBase::addChecks(const QList<EditCheck>& checks)
{
    m_checks.append(checks);
}

bool EditorBase::validate() const
{
    // The bound boxes' rules run first, then the window's checks in order; the first failure
    // stops. A true argument means a stored record is being edited.
    if (m_bindings) {
        if (const std::optional<BoxRefusal> r = m_bindings->refusal(!adding()))
            return refuse(m_boxes, *r);
    }
    for (const EditCheck& c : m_checks) {
        if (!c.passes())
            return m_boxes.refuse(c.message, c.focus);
    }
    return true;
}

bool EditorBase::changedSinceShown() const
{
    return m_bindings && m_bindings->changed();
}

void EditorBase::clearBound()
{
    if (m_bindings)
        m_bindings->clear();
}

void EditorBase::readBound(void* edit) const
{
    m_bindings->readValues(edit, nullptr, !adding());
}

void EditorBase::markBoundShown()
{
    if (m_bindings)
        m_bindings->markShown();
}

Conflicts EditorBase::conflicts()
{
    Conflicts c;
    c.readAgain = [this] { readAgainAfterConflict(); };
    if (duplicate)
        c.duplicate = [this](const QString& column) { duplicate(column); };
    c.title = m_boxes.conflictTitle.value_or(m_boxes.title);
    return c;
}

void EditorBase::setListed(bool listed)
{
    m_listed = listed;
    showMode();
}

// The order decides: adding wins even when nothing is listed, and a shown record is SavedNew only
// if it was inserted in this editor.
EditorState EditorBase::state() const
{
    if (adding())
        return EditorState::New;
    if (!m_listed)
        return EditorState::NoType;
    if (!hasShown())
        return EditorState::Browsing;
    return m_shownInserted ? EditorState::SavedNew : EditorState::Editing;
}

void EditorBase::setModeValue(EditMode mode)
{
    m_mode = mode;
    showMode();
}

void EditorBase::showMode()
{
    if (m_modeButton)
        m_modeButton->setText(m_mode == EditMode::Add ? m_addCaption : m_browseCaption);
    if (modeChanged)
        modeChanged(m_mode, hasShown());
    modeShown();
}

bool EditorBase::save()
{
    if (!validate())
        return false;
    // In browse mode with nothing shown, there is no record to update.
    if (!adding() && !hasShown())
        return false;
    try {
        // Once readEdit has run, every exit calls dropEdit.
        if (!readEdit()) {
            dropEdit();
            return false;
        }
    } catch (const InputRefused& refused) {
        dropEdit();
        return m_boxes.refuse(refused.message(), refused.focus());
    }
    if (saveQuestion) {
        const QString question = saveQuestion();
        // An empty question means no question is asked.
        if (!question.isEmpty() && !m_boxes.ask(question)) {
            dropEdit();
            return false;
        }
    }
    // This is taken before writeEdit switches the mode to Browse, after which adding() would read
    // false.
    const bool inserting = adding();
    bool ok = false;
    guarded([&] {
        writeEdit(inserting);
        ok = true;
    }, m_boxes.error, conflicts());
    dropEdit();
    if (ok)
        saved(inserting);
    return ok;
}

void EditorBase::readAgainAfterConflict()
{
    // The key is taken before reading again, because readAgain may replace the listed records.
    const QVariant key = shownKey();
    if (readAgainOnConflict)
        readAgainOnConflict();
    else if (readAgain)
        readAgain();
    if (!m_gridBase || adding())
        return;
    const int row = rowOf(key);
    // A record still listed is shown again. One that is gone, and is still the one shown, is
    // dropped.
    if (row >= 0) {
        showRow(row);
    } else if (shownKey() == key) {
        dropShown();
        showMode();
    }
}

bool EditorBase::showRow(int row)
{
    if (!m_gridBase || !m_listBase)
        return false;
    // For example, with firstRow 1 (a header row), grid row 4 is list index 3.
    const int index = row - m_gridBase->firstRow();
    if (index < 0 || index >= m_listBase->count())
        return false;
    showRecordAt(listedRecord(index));
    m_gridBase->selectRow(row, m_gridBase->grid()->col());
    return true;
}

QVariant EditorBase::shownKey() const
{
    return hasShown() ? keyOfRecord(m_held[Shown]) : QVariant();
}

void EditorBase::bindListBase(platform::RecordListBase* list, platform::RecordGridBase* grid)
{
    m_listBase = list;
    m_gridBase = grid;
}

void EditorBase::publish(const void* record, Published how)
{
    if (!m_publish)
        return;
    // m_publishing is true during the call and then restored, so nested publishes keep the outer
    // value.
    const bool publishing = std::exchange(m_publishing, true);
    m_publish(record, how);
    m_publishing = publishing;
}

void EditorBase::display(const void* record, Published how, bool shownInserted)
{
    const void* shown = hold(Shown, record);
    hold(Kept, shown);
    m_shownInserted = shownInserted;
    *m_returnKey = keyOfRecord(shown);
    showInBoxes(shown);
    publish(shown, how);
    showMode();
}

void EditorBase::showRecordAt(const void* record, bool keepMode)
{
    if (!keepMode)
        m_mode = EditMode::Browse;
    display(record, Published::Chosen, false);
}

void EditorBase::replaceListedByKey(const QVariant& key, const void* record)
{
    const int i = m_listBase ? m_listBase->indexOf(key) : -1;
    if (i >= 0)
        replaceListed(i, record);
}

void EditorBase::setShownAt(const void* record)
{
    const QVariant before = shownKey();
    const QVariant key = keyOfRecord(record);
    // Showing the same key again publishes Amended; a different key publishes Chosen.
    const bool same = hasShown() && before == key;
    const void* shown = hold(Shown, record);
    hold(Kept, shown);
    if (m_listBase) {
        const int i = m_listBase->indexOf(key);
        // If the new key is not listed and something was shown before, the old entry is replaced.
        // For example, when a record read as key 7 now has key 9, entry 7 is replaced.
        replaceListedByKey(i >= 0 || before.isNull() ? key : before, shown);
    }
    publish(shown, same ? Published::Amended : Published::Chosen);
    showMode();
}

void EditorBase::keepAt(const void* record)
{
    const void* kept = hold(Kept, record);
    replaceListedByKey(keyOfRecord(kept), kept);
}

void EditorBase::takeAmended(const void* record)
{
    const void* shown = hold(Shown, record);
    hold(Kept, shown);
    replaceListedByKey(keyOfRecord(shown), shown);
}

void EditorBase::dropShown()
{
    hold(Shown, nullptr);
    hold(Kept, nullptr);
    m_shownInserted = false;
    publish(nullptr, Published::Chosen);
}

void EditorBase::forget()
{
    dropShown();
    showMode();
}

void EditorBase::startAdd(bool clearBoxes)
{
    // Only entering add mode saves the shown record, so a repeated startAdd keeps the first one.
    if (!adding())
        hold(BeforeAdd, m_held[Shown]);
    hold(Shown, nullptr);
    m_shownInserted = false;
    if (!adding())
        publish(nullptr, Published::Chosen);
    setModeValue(EditMode::Add);
    if (clearBoxes) {
        clearBound();
        if (clear) {
            clear();
            // Bound values are marked as shown only when a clear hook ran.
            markBoundShown();
        }
    }
}

bool EditorBase::cancelAddShowingBefore()
{
    // With nothing to return to, the add is simply cancelled and false is returned.
    if (!m_held[BeforeAdd]) {
        cancelAdd();
        return false;
    }
    // A copy: showing it changes the slot it came from.
    const void* before = hold(Acting, m_held[BeforeAdd]);
    hold(BeforeAdd, nullptr);
    showRecordAt(before);
    hold(Acting, nullptr);
    return true;
}

void EditorBase::toggleAdd()
{
    if (adding())
        cancelAdd();
    else
        startAdd();
}

bool EditorBase::removeShown()
{
    if (adding() || !hasShown())
        return false;
    return removeRecordAt(m_held[Shown]);
}

bool EditorBase::removeRecordAt(const void* from)
{
    // A copy: the record shown is forgotten on the way.
    const void* record = hold(Acting, from);
    const QString question = deleteQuestionFor(record);
    bool ok = false;
    // An empty question deletes without asking.
    if (question.isEmpty() || m_boxes.askDelete(question)) {
        guarded([&] {
            if (!removeStored(record))
                return;
            ok = true;
            if (afterRemove(keyOfRecord(record), hasRemovedStep()))
                removedStep(record);
        }, m_boxes.deleteError.value_or(m_boxes.error), conflicts());
    }
    // writtenStep runs only after a successful removal, outside the guarded block.
    if (ok)
        writtenStep();
    hold(Acting, nullptr);
    return ok;
}

bool EditorBase::readEditShowingRefusal()
{
    try {
        return readEdit();
    } catch (const InputRefused& refused) {
        m_boxes.refuse(refused.message(), refused.focus());
    }
    return false;
}

void EditorBase::writeEdit(bool inserting)
{
    // The key as read is taken before the write, because the write may change the key.
    const QVariant asReadKey = inserting ? QVariant() : keyOfRecord(m_held[Shown]);
    const void* shown = m_held[Shown] = writeRecord(inserting);
    hold(Kept, shown);
    if (inserting) {
        m_shownInserted = true;
        *m_returnKey = keyOfRecord(shown);
    }
    m_mode = EditMode::Browse;
    showWritten(asReadKey, !inserting);
}

void EditorBase::saved(bool inserting)
{
    publish(m_held[Shown], inserting ? Published::Inserted : Published::Amended);
    showMode();
    writtenStep();
}

int EditorBase::rowOf(const QVariant& key) const
{
    const int index = m_listBase ? m_listBase->indexOf(key) : -1;
    return index >= 0 && m_gridBase ? m_gridBase->firstRow() + index : -1;
}

void EditorBase::showWritten(const QVariant& asReadKey, bool updated)
{
    // Without a grid, the editor reads everything again, or else replaces the entry or appends it
    // to the list.
    if (!m_gridBase) {
        if (readAgain)
            readAgain();
        else if (m_listBase && updated)
            replaceListedByKey(shownKey(), m_held[Shown]);
        else if (m_listBase)
            appendListed(m_held[Shown]);
        return;
    }
    const QVariant key = shownKey();
    if (readAgain) {
        readAgain();
    } else if (!updated) {
        appendListed(m_held[Shown]);
    } else {
        // The entry is looked up by its key as read, so an edit that changes the key still
        // replaces the right entry.
        const int index = m_listBase->indexOf(asReadKey);
        if (index >= 0)
            replaceListed(index, m_held[Shown]);
    }
    // The new key's row is looked up after the list is updated, so the selection follows the
    // written record.
    const int row = rowOf(key);
    if (row >= 0)
        m_gridBase->selectRow(row, m_gridBase->grid()->col());
}

bool EditorBase::afterRemove(const QVariant& key, bool windowFollows)
{
    dropShown();
    if (!m_gridBase) {
        if (readAgain)
            readAgain();
        else if (m_listBase) {
            const int index = m_listBase->indexOf(key);
            if (index >= 0)
                removeListed(index);
        }
        showMode();
        return windowFollows;
    }
    const int row = rowOf(key);
    if (readAgain)
        readAgain();
    else if (row >= 0)
        removeListed(row - m_gridBase->firstRow());
    if (windowFollows) {
        showMode();
        return true;
    }
    // When the list is empty, emptied runs, or else add mode starts with the boxes left as they
    // are.
    if (m_listBase->isEmpty()) {
        if (emptied)
            emptied();
        else
            startAdd(false);
        return false;
    }
    if (remaining) {
        remaining();
        return false;
    }
    // By default the same row is shown, kept within range. A row of -1 becomes firstRow. With
    // firstRow 1 and a grid that now has 4 rows, removing row 4 shows row 3.
    const int next = rowAfterRemove
                         ? rowAfterRemove(row)
                         : std::min(std::max(row, m_gridBase->firstRow()), m_gridBase->grid()->rows() - 1);
    showRow(next);
    return false;
}

} // namespace shell
