#pragma once
// Dialogs opened for a record by hand-over. A caller builds a HandOver for
// the record it shows and opens the dialog by its window name; the dialog
// takes the hand-over (and reads what it shows), then is shown modally, and
// the caller is told whether anything was written meanwhile, so it refills
// only then. Each subsystem registers its dialogs once at start-up
// (`documents::registerDialogs()`...); a test replaces openers for a scope
// with a DialogOverride.

#include "shell/shared_procedures.h"
#include "shell/window_host.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace shell {

// What a dialog opened for a record is handed: its window name, the record's
// key, a mode and a caption (a dialog uses what it needs).
struct HandOver {
    QString window;
    QString key;
    QString mode;
    QString caption;
    // Where the dialog's bottom-right corner goes, in screen pixels, in place
    // of the middle of the main window (a dialog placed under its button).
    std::optional<QPoint> bottomRight = {};
    bool operator==(const HandOver&) const = default;
};

// The contract of a dialog opened by hand-over: handOver, then shown
// modally. handOver runs once per opening, before the dialog is shown.
class HandOverDialog {
public:
    virtual ~HandOverDialog() = default;
    virtual void handOver(const HandOver& handOver) = 0;
};

// What an opening came to.
enum class Opened {
    Unknown,   // no dialog has that window name: nothing was shown
    Unchanged, // shown and closed, nothing written
    Written,   // something was written while it was open
};

using DialogOpener = std::function<void(const HandOver&)>;

// Registers the opener of the dialog `window` (replacing one registered
// before under that name).
void registerDialog(const QString& window, DialogOpener opener);

// Puts the window's bottom-right corner (its frame's) at `corner`, its
// title bar kept on the screen; again once it is shown, over a centring of
// its own load.
void placeBottomRightAt(QWidget* window, QPoint corner);

// Registers D, a widget that is a HandOverDialog and has a static
// windowName(): every opening makes a new D, hands over, centres it in the
// main window (or places it where the hand-over says) and shows it modally;
// it is deleted when it closes.
template <class D>
void registerDialog()
{
    static_assert(std::is_base_of_v<QWidget, D> && std::is_base_of_v<HandOverDialog, D>);
    registerDialog(D::windowName(), [](const HandOver& handOver) {
        auto* dialog = new D();
        dialog->handOver(handOver);
        CenterInMainWindow(dialog);
        if (handOver.bottomRight)
            placeBottomRightAt(dialog, *handOver.bottomRight);
        showModal(dialog);
    });
}

bool isRegistered(const QString& window);

// Opens the dialog the hand-over names and returns when it has closed.
Opened openDialog(const HandOver& handOver);

// A test's openers for its scope: the registry as it was comes back when
// the guard ends, however the scope is left (a failed check included).
class DialogOverride {
public:
    // Nothing replaced yet: what the test registers goes with the guard.
    DialogOverride();
    // Every hand-over, whatever its window name, goes to `opener`.
    explicit DialogOverride(DialogOpener opener);
    // Hand-overs to `window` go to `opener`; others as registered.
    DialogOverride(const QString& window, DialogOpener opener);
    ~DialogOverride();
    DialogOverride(const DialogOverride&) = delete;
    DialogOverride& operator=(const DialogOverride&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> m_saved;
};

} // namespace shell
