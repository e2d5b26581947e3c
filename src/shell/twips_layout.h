#pragma once
// Places controls at the positions a window's layout is written in: twips,
// 15 to a pixel.

#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace shell {

constexpr int kTwipsPerPixel = 15;

inline int twipsToPixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

// Text controls keep at least the height of one line of their font.
inline void placeInTwips(QWidget* w, int left, int top, int width, int height)
{
    const int h = std::max(twipsToPixels(height), w->fontMetrics().height() + 2);
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), h);
}

// A design rectangle in twips, in pixels (truncated, as the layouts were drawn).
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
                 height / kTwipsPerPixel);
}

// A control created with its design name as objectName.
template <class W, class... Args>
W* named(const QString& name, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(name);
    return w;
}

void CenterInMainWindow(QWidget* window);

// Centres a window in the main window once the event loop has given its
// child frame its final size (a child window loads before it is framed).
inline void centreInMainWindowSoon(QWidget* window)
{
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            CenterInMainWindow(guard);
    });
}

} // namespace shell
