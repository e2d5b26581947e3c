#pragma once
// A pop-up panel the user moves by dragging its background: a press records
// where the pointer holds the panel, each move while pressed keeps that point
// under the pointer, the release ends the drag. Controls on the panel keep
// their own clicks; a label's press passes through to the panel.

#include <QFrame>
#include <QPoint>

namespace platform {

class DraggablePanel : public QFrame {
public:
    explicit DraggablePanel(QWidget* parent = nullptr);

    bool dragging() const { return m_dragging; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_dragging = false;
    QPoint m_grab; // where the pointer holds the panel, in its own coordinates
};

} // namespace platform
