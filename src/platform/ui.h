#pragma once
// The one door through which the program talks to the desktop: message and
// input boxes, file dialogs, starting programs, activating other programs'
// windows and ending the program. Windows never call QMessageBox or
// QFileDialog themselves; tests install a fake (tests/support/fake_ui.h).

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace platform {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// The font dialog's values: preset before it opens, read after OK.
struct FontChoice {
    QString family;
    double pointSize = 0; // 0: no size preset
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The title a message box gets when the caller names none.
inline QString programTitle()
{
    return QStringLiteral("系统设置");
}

// Where a file dialog starts: the folder the caller names, else the folder
// last chosen in a dialog of that caption and filter during this run, else
// the user's home folder (never the working folder the program was started in).
QString fileDialogFolder(const QString& caption, const QString& filter, const QString& dir);
// Remembers the folder of a chosen path for the next dialog of that caption and filter.
void rememberFileDialogFolder(const QString& caption, const QString& filter, const QString& chosen);

class Ui {
public:
    virtual ~Ui() = default;

    // An empty title shows the program title.
    virtual Answer message(const QString& text, Buttons buttons = Buttons::Ok,
                           Icon icon = Icon::None, const QString& title = QString()) = 0;
    // The same with a detail the user can unfold beneath the text (a
    // driver's own words under the program's sentence); none when empty.
    virtual Answer detailedMessage(const QString& text, const QString& detail, Buttons buttons = Buttons::Ok,
                                   Icon icon = Icon::None, const QString& title = QString())
    {
        return message(text, buttons, icon, title);
    }
    // nullopt when the user cancels.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = QString(),
                                         const QString& defaultText = QString()) = 0;
    // Empty when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    // The save dialog asks nothing about a file that exists: the caller
    // replaces it. `dir` may name a file to preset.
    virtual QString saveFileName(const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString directory(const QString& caption, const QString& dir) = 0;
    // The file-open dialog that also takes the name of a file that does not
    // exist yet (a workbook to open or to create). Empty when cancelled.
    virtual QString chooseFileName(const QString& caption, const QString& dir, const QString& filter)
    {
        return openFileName(caption, dir, filter);
    }

    // The font dialog with screen and printer fonts and the effects; nullopt
    // when the user cancels. It opens in the preset's style, on the family the
    // screen shows for a family this machine lacks; the preset's family comes
    // back unless the user chose a family in the dialog.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& preset);

    // Starts a program without waiting for it; false when it could not start.
    virtual bool startProgram(const QString& program, const QStringList& args) = 0;
    // Opens a document or address with the desktop's associated program.
    virtual bool openWithDesktop(const QString& pathOrUrl) = 0;
    // Brings another program's top-level window with this title to the front.
    virtual bool activateWindow(const QString& title) = 0;
    // Ends the program. The caller returns from its handler right after.
    virtual void endProgram(int code = 0) = 0;
    virtual void beep() = 0;
    // Hourglass over the whole screen while an operation runs.
    virtual void setBusy(bool busy) = 0;
};

Ui& ui();
// Installs another implementation (tests); nullptr restores the real one.
void setUi(Ui* replacement);

// The standard text of an error box: "错误号：" number, line break, "错误描述：" text.
QString errorText(int number, const QString& description);

// True once the real implementation was asked to end the program (possibly
// before the event loop started), with the exit code.
bool endRequested(int* code = nullptr);

// Makes a modal-dialog parent for boxes shown by the real implementation.
void setDialogParent(QWidget* parent);

// Hourglass for the span of a scope.
class BusyCursor {
public:
    BusyCursor() { ui().setBusy(true); }
    ~BusyCursor() { ui().setBusy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform
