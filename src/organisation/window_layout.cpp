#include "organisation/window_layout.h"

#include "shell/shared_procedures.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace organisation {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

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

void centreInMainWindowSoon(QWidget* window)
{
    // The child frame gets its final size only after the window is shown.
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, window, [guard] {
        if (guard)
            shell::CenterInMainWindow(guard);
    });
}

} // namespace organisation
