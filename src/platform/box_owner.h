#pragma once
// Which window a box belongs to: the boxes and dialogs shown through
// platform::ui() go over the window that shows them, not over whichever
// window happens to be active.

class QWidget;

namespace platform {

// Names the window whose boxes follow, for as long as it lives: a box or
// dialog shown through ui() meanwhile goes over that window (modal to it,
// the keyboard back to it when it closes), whatever window is active at that
// moment. Right after a box closes none is, and the box would go to the
// main window, which the desktop then brings over the owner. The innermost
// owner still shown counts; a modal dialog open above it takes its own boxes.
class BoxOwner {
public:
    explicit BoxOwner(QWidget* widget); // the widget's window
    ~BoxOwner();
    BoxOwner(const BoxOwner&) = delete;
    BoxOwner& operator=(const BoxOwner&) = delete;
};

// The window a box shown now goes over: the modal dialog open, else the
// box owner, else the active window, else the window the last box went over
// (the desktop hands the keyboard back to it), else the main window
// (setDialogParent).
QWidget* boxParent();

} // namespace platform
