#pragma once
// Places controls at the positions a window's layout is written in: twips,
// 15 to a pixel.

#include <QWidget>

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

} // namespace shell
