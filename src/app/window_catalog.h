#pragma once
// Which window each menu entry opens, and how.

#include <QString>
#include <QWidget>

#include <functional>

namespace app {

enum class OpenMode { Child, TopLevel, Modal };
enum class Hourglass { None, Screen, MainWindowOnly };

struct WindowSpec {
    QString menuName;
    QString windowName;
    OpenMode mode = OpenMode::Child;
    Hourglass hourglass = Hourglass::Screen;
    bool processEventsFirst = false;
    // Returns the window's default instance.
    std::function<QWidget*()> instance;
};

// nullptr for entries that open no settings window. A catalogued name need
// not be a menu entry's (紧急程度时间段设置 is reached by no entry).
const WindowSpec* windowSpecForMenu(const QString& menuName);

} // namespace app
