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
    if (r.selectText) {
        if (auto* line = qobject_cast<QLineEdit*>(r.focus))
            line->selectAll();
    }
    return false;
}

} // namespace

HookOwner::~HookOwner()
{
    for (const Held& h : m_held)
        h.drop(h.object);
}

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
    if (object)
        m_held.push_back({object, drop});
}

void HookBase::hold(void* object, void (*drop)(void*))
{
    m_owner->replace(std::exchange(m_object, object), object, drop);
}

EditorBase::EditorBase(WindowBoxes boxes, BoxBindingsBase* bindings)
    : m_boxes(std::move(boxes)), m_bindings(bindings)
{
}

EditorBase::~EditorBase() = default;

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
    if (m_bindings) {
        if (const std::optional<BoxRefusal> r = m_bindings->refusal())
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
    m_bindings->readValues(edit, nullptr);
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
    if (!adding() && !hasShown())
        return false;
    try {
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
        if (!question.isEmpty() && !m_boxes.ask(question)) {
            dropEdit();
            return false;
        }
    }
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

bool EditorBase::guardedRemove(const QString& question, db::FunctionRef<void()> remove)
{
    if (!question.isEmpty() && !m_boxes.askDelete(question))
        return false;
    guarded(remove, m_boxes.deleteError.value_or(m_boxes.error), conflicts());
    return true;
}

void EditorBase::readAgainAfterConflict()
{
    const QVariant key = keyShown();
    if (readAgainOnConflict)
        readAgainOnConflict();
    else if (readAgain)
        readAgain();
    if (!m_gridBase || adding())
        return;
    const int row = rowOf(key);
    if (row >= 0) {
        showRow(row);
    } else if (keyShown() == key) {
        dropShown();
        showMode();
    }
}

bool EditorBase::showRow(int row)
{
    if (!m_gridBase || !m_listBase)
        return false;
    const int index = row - m_gridBase->firstRow();
    if (index < 0 || index >= m_listBase->count())
        return false;
    showListed(index);
    m_gridBase->selectRow(row, m_gridBase->grid()->col());
    return true;
}

int EditorBase::rowOf(const QVariant& key) const
{
    const int index = m_listBase ? m_listBase->indexOf(key) : -1;
    return index >= 0 && m_gridBase ? m_gridBase->firstRow() + index : -1;
}

void EditorBase::showWritten(const QVariant& asReadKey, bool updated)
{
    if (!m_gridBase) {
        if (readAgain)
            readAgain();
        else if (m_listBase && updated)
            replaceListedAt(m_listBase->indexOf(keyShown()));
        else if (m_listBase)
            appendShown();
        return;
    }
    const QVariant key = keyShown();
    if (readAgain) {
        readAgain();
    } else if (!updated) {
        appendShown();
    } else {
        const int index = m_listBase->indexOf(asReadKey);
        if (index >= 0)
            replaceListedAt(index);
    }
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
        else if (m_listBase)
            removeListedAt(m_listBase->indexOf(key));
        showMode();
        return windowFollows;
    }
    const int row = rowOf(key);
    if (readAgain)
        readAgain();
    else if (row >= 0)
        removeListedAt(row - m_gridBase->firstRow());
    if (windowFollows) {
        showMode();
        return true;
    }
    if (m_listBase->isEmpty()) {
        if (emptied)
            emptied();
        else
            addKeepingBoxes();
        return false;
    }
    if (remaining) {
        remaining();
        return false;
    }
    const int next = rowAfterRemove
                         ? rowAfterRemove(row)
                         : std::min(std::max(row, m_gridBase->firstRow()), m_gridBase->grid()->rows() - 1);
    showRow(next);
    return false;
}

} // namespace shell
