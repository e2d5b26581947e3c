#include "platform/draggable_panel.h"

#include <QMouseEvent>

namespace platform {

DraggablePanel::DraggablePanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
}

void DraggablePanel::mousePressEvent(QMouseEvent* event)
{
    m_dragging = true;
    m_grab = event->position().toPoint();
    event->accept();
}

void DraggablePanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    move(pos() + event->position().toPoint() - m_grab);
    event->accept();
}

void DraggablePanel::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    event->accept();
}

} // namespace platform
