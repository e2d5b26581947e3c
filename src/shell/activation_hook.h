#pragma once
// Form_Activate: the workspace's activation of a child window's frame after
// another child window was active (QMdiArea::subWindowActivated), never a
// focus change. A window holds one ActivationHook as its last member and
// has it follow the window from its constructor; the hook lets go of the
// workspace when it goes, before the window's other members, so closing the
// window (whose frame closes and activates another child) never runs the
// window's action on a half-destroyed window.

#include <QMetaObject>
#include <QPointer>

#include <functional>

class QMdiSubWindow;
class QWidget;

namespace shell {

class ActivationHook {
public:
    // What the window does when its frame is activated again.
    enum class AtShow {
        Run,        // also now, when the frame is already the active one
        RecordOnly, // not now: only a later activation counts
    };

    ActivationHook() = default;
    ~ActivationHook();
    ActivationHook(const ActivationHook&) = delete;
    ActivationHook& operator=(const ActivationHook&) = delete;

    // Hooks the frame the form lives in now (once per frame; nothing for a
    // window outside the workspace). `activated` runs each time the
    // workspace activates that frame after another child window was active.
    void attach(QWidget* form, std::function<void()> activated, AtShow atShow);
    // Attaches at each showing of the form, so the window needs no showEvent
    // of its own for it.
    void follow(QWidget* form, std::function<void()> activated, AtShow atShow);
    void detach();

private:
    QPointer<QObject> m_watcher;
    QMetaObject::Connection m_connection;
    QPointer<QMdiSubWindow> m_frame;
    QPointer<QMdiSubWindow> m_lastActive;
    std::function<void()> m_activated;
};

// The frame the form lives in maximised in the workspace when the form shows
// and each time the frame is activated after another child window. Needs no
// member: it touches only the frame.
void maximiseOnActivation(QWidget* form);

} // namespace shell
