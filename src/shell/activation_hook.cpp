/*
 * Calls a form's `activated` callback each time its MDI frame becomes the active subwindow. A
 * ShowWatcher, a child of the form, calls attach() at each showing, because only then does the
 * form sit in a QMdiSubWindow. attach() connects to the workspace area's activation signal and
 * notes which frame was last active, so activating the same frame again runs nothing.
 */
#include "shell/activation_hook.h"

#include "shell/workspace.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace shell {

namespace {

// Runs `shown` at each showing of the form it is a child of.
class ShowWatcher : public QObject {
public:
    ShowWatcher(QWidget* form, std::function<void()> shown) : QObject(form), m_shown(std::move(shown))
    {
        // The filter returns false, so the show event still reaches the form.
        form->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Show)
            m_shown();
        return false;
    }

private:
    std::function<void()> m_shown;
};

// A hook that lives as long as the form: what it runs touches only the frame.
class MaximisingHook : public QObject {
public:
    explicit MaximisingHook(QWidget* form) : QObject(form)
    {
        // The lambda touches only the form and its frame, and the hook is a child of the form, so
        // it dies with the form.
        m_hook.follow(form, [form] {
            if (auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
                frame->showMaximized();
        }, ActivationHook::AtShow::Run);
    }

private:
    ActivationHook m_hook;
};

} // namespace

ActivationHook::~ActivationHook()
{
    // The watcher's lambda captures `this`, so it is deleted here to keep it from calling attach()
    // on a destroyed hook.
    detach();
    delete m_watcher.data();
}

void ActivationHook::follow(QWidget* form, std::function<void()> activated, AtShow atShow)
{
    // Calling follow() again replaces the earlier watcher, so each form is followed only once.
    delete m_watcher.data();
    m_watcher = new ShowWatcher(form, [this, form, activated = std::move(activated), atShow] {
        attach(form, activated, atShow);
    });
}

void maximiseOnActivation(QWidget* form)
{
    new MaximisingHook(form);
}

void ActivationHook::detach()
{
    QObject::disconnect(m_connection);
    m_connection = {};
}

void ActivationHook::attach(QWidget* form, std::function<void()> activated, AtShow atShow)
{
    auto* frame = form ? qobject_cast<QMdiSubWindow*>(form->parentWidget()) : nullptr;
    QMdiArea* area = workspaceArea();
    // When the same frame is already connected, a second showing changes nothing. A different
    // frame reconnects.
    if (!frame || !area || (m_frame == frame && m_connection))
        return;
    detach();
    m_frame = frame;
    m_activated = std::move(activated);
    // The connection's context is the frame, so the connection ends when the frame is destroyed.
    m_connection = QObject::connect(area, &QMdiArea::subWindowActivated, frame, [this](QMdiSubWindow* active) {
        if (!active)
            return; // the main window lost the focus (a box): no change
        // Runs only when activation passes to this frame from somewhere else. A repeated signal
        // for a frame that is already active does not count.
        const bool again = active == m_frame && m_lastActive != m_frame;
        m_lastActive = active;
        if (again && m_activated)
            m_activated();
    });
    // When the frame is already active it is recorded as last active, so the signal that follows
    // does not run `activated` a second time.
    if (area->activeSubWindow() == frame) {
        m_lastActive = frame;
        if (atShow == AtShow::Run && m_activated)
            m_activated();
    }
}

} // namespace shell
