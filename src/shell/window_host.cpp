#include "shell/window_host.h"

#include "shell/workspace.h"

#include <QMdiArea>

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include <algorithm>

namespace shell {

QWidget* existingWindow(const QString& name)
{
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == name && w->property("tessalyForm").toBool())
            return w;
    }
    return nullptr;
}

QWidget* frameOf(QWidget* form)
{
    if (!form)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget()))
        return sub;
    return form;
}

void moveFrameOnScreen(QWidget* frame, QPoint topLeft, const QScreen* screen)
{
    if (screen) {
        const QSize outer = frame->frameGeometry().size();
        const QRect free = screen->availableGeometry();
        topLeft.setX(std::max(free.left(), std::min(topLeft.x(), free.right() + 1 - outer.width())));
        topLeft.setY(std::max(free.top(), std::min(topLeft.y(), free.bottom() + 1 - outer.height())));
    }
    frame->move(topLeft);
}

void showAsChild(QWidget* form)
{
    form->setProperty("tessalyForm", true);
    QMdiArea* area = workspaceArea();
    if (!area) {
        showTopLevel(form);
        return;
    }
    QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    if (!sub) {
        const QSize designed = form->size();
        sub = area->addSubWindow(form);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(form->windowTitle());
        sub->setWindowIcon(form->windowIcon());
        form->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(form, &QObject::destroyed, sub, [sub] { sub->close(); });
        // The frame keeps the window's designed client size. It is sized
        // before it shows: a window shown while another one is maximised
        // opens maximised too, and keeps this size for when it is restored.
        if (form->minimumSize() == form->maximumSize()) {
            // A window of fixed size cannot fill the workspace: it stays as
            // designed when the workspace maximises the window it activates.
            QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub,
                             [sub](Qt::WindowStates, Qt::WindowStates now) {
                                 if (now & Qt::WindowMaximized)
                                     sub->showNormal();
                             });
        }
        sub->ensurePolished();
        const QMargins m = sub->contentsMargins(); // the title bar included
        sub->resize(designed.width() + m.left() + m.right(),
                    designed.height() + m.top() + m.bottom());
        sub->show();
        form->show();
    } else {
        // Brought to the front as it is: a maximised window stays maximised.
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        form->show();
    }
    area->setActiveSubWindow(sub);
    sub->raise();
}

void showTopLevel(QWidget* form)
{
    form->setProperty("tessalyForm", true);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowFlag(Qt::Window, true);
    form->show();
    form->raise();
    form->activateWindow();
}

void showModal(QWidget* form)
{
    form->setProperty("tessalyForm", true);
    form->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* dialog = qobject_cast<QDialog*>(form)) {
        dialog->exec();
        return;
    }
    form->setWindowFlag(Qt::Window, true);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    QPointer<QWidget> guard(form);
    QObject::connect(form, &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    if (guard)
        loop.exec();
}

void closeForm(QWidget* form)
{
    if (!form)
        return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        sub->close();
        return;
    }
    form->close();
}

} // namespace shell
