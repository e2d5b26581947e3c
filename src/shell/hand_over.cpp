#include "shell/hand_over.h"

#include "db/sql.h"

#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace shell {

namespace {

struct Registry {
    QHash<QString, DialogOpener> openers;
    // A test's opener for every name, known or not.
    DialogOpener every;
};

Registry& registry()
{
    static Registry r;
    return r;
}

void moveBottomRightTo(QWidget* window, QPoint corner)
{
    QWidget* frame = frameOf(window);
    const QSize outer = frame->frameGeometry().size();
    moveFrameOnScreen(frame, corner - QPoint(outer.width(), outer.height()), frame->screen());
}

// Places a window once more after its first showing has settled: its frame
// is known then, and a load that centres it at its first showing has run.
class PlaceWhenShown : public QObject {
public:
    PlaceWhenShown(QWidget* window, QPoint corner) : QObject(window), m_corner(corner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // ShowToParent follows the show event, and so whatever that posted.
        if (event->type() == QEvent::ShowToParent) {
            QPointer<QWidget> window(static_cast<QWidget*>(watched));
            const QPoint corner = m_corner;
            QTimer::singleShot(0, window, [window, corner] {
                if (window)
                    moveBottomRightTo(window, corner);
            });
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QPoint m_corner;
};

} // namespace

void placeBottomRightAt(QWidget* window, QPoint corner)
{
    if (!window)
        return;
    moveBottomRightTo(window, corner);
    new PlaceWhenShown(window, corner);
}

void registerDialog(const QString& window, DialogOpener opener)
{
    registry().openers.insert(window, std::move(opener));
}

bool isRegistered(const QString& window)
{
    return registry().every || registry().openers.contains(window);
}

Opened openDialog(const HandOver& handOver)
{
    DialogOpener opener = registry().every ? registry().every : registry().openers.value(handOver.window);
    if (!opener)
        return Opened::Unknown;
    // The dialog is modal: what is written until it closes is its doing.
    const quint64 before = db::writeTally();
    opener(handOver);
    return db::writeTally() != before ? Opened::Written : Opened::Unchanged;
}

struct DialogOverride::Saved {
    Registry registry;
};

DialogOverride::DialogOverride() : m_saved(std::make_unique<Saved>(Saved{registry()})) {}

DialogOverride::DialogOverride(DialogOpener opener) : DialogOverride()
{
    registry().every = std::move(opener);
}

DialogOverride::DialogOverride(const QString& window, DialogOpener opener) : DialogOverride()
{
    registry().openers.insert(window, std::move(opener));
}

DialogOverride::~DialogOverride()
{
    registry() = std::move(m_saved->registry);
}

} // namespace shell
