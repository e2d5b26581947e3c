#include "shell/activation_hook.h"

#include "shell/workspace.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace shell {

ActivationHook::~ActivationHook()
{
    detach();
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
    if (!frame || !area || (m_frame == frame && m_connection))
        return;
    detach();
    m_frame = frame;
    m_activated = std::move(activated);
    m_connection = QObject::connect(area, &QMdiArea::subWindowActivated, frame, [this](QMdiSubWindow* active) {
        if (!active)
            return; // the main window lost the focus (a box): no change
        const bool again = active == m_frame && m_lastActive != m_frame;
        m_lastActive = active;
        if (again && m_activated)
            m_activated();
    });
    if (area->activeSubWindow() == frame) {
        m_lastActive = frame;
        if (atShow == AtShow::Run && m_activated)
            m_activated();
    }
}

} // namespace shell
