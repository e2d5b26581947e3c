#include "shell/window_kit.h"

#include <QLabel>
#include <QWidget>

namespace shell {

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(twipsRect(left, top, width, height));
}

void placeLegend(QWidget* window, const QIcon& icon, const QString& caption, int left, int top)
{
    auto* picture = new QLabel(window);
    picture->setPixmap(icon.pixmap(16, 16));
    place(picture, left, top, 240, 240);
    auto* text = new QLabel(caption, window);
    const QRect r = twipsRect(left + 300, top, 900, 240);
    text->setGeometry(r.x(), r.y(), qMax(r.width(), text->sizeHint().width()), r.height());
}

} // namespace shell
