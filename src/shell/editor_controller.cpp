#include "shell/editor_controller.h"

#include <QLineEdit>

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

void EditorBase::markBoundShown()
{
    if (m_bindings)
        m_bindings->markShown();
}

Conflicts EditorBase::conflicts()
{
    Conflicts c;
    c.readAgain = [this] { readAgainAfterConflict(); };
    c.duplicate = duplicate;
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

bool EditorBase::guardedRemove(const QString& question, const std::function<void()>& remove)
{
    if (!question.isEmpty() && !m_boxes.askDelete(question))
        return false;
    guarded(remove, m_boxes.deleteError.value_or(m_boxes.error), conflicts());
    return true;
}

} // namespace shell
