#pragma once
// Stands in for the desktop in tests: records every box and request, and
// answers questions from a queue (Yes when the queue is empty).

#include "platform/ui.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

namespace testing {

struct ShownMessage {
    QString text;
    platform::Buttons buttons;
    platform::Icon icon;
    QString title; // as shown: the program title when none was given
    QString detail; // the box's detail text (a driver's words), empty when none
};

class FakeUi : public platform::Ui {
public:
    FakeUi() { platform::setUi(this); }
    ~FakeUi() override { platform::setUi(nullptr); }

    platform::Answer message(const QString& text, platform::Buttons buttons, platform::Icon icon,
                             const QString& title) override;
    platform::Answer detailedMessage(const QString& text, const QString& detail, platform::Buttons buttons,
                                     platform::Icon icon, const QString& title) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    QString openFileName(const QString&, const QString&, const QString&) override;
    QString saveFileName(const QString&, const QString&, const QString&) override;
    QString directory(const QString&, const QString&) override;
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& preset) override
    {
        fontPresets << preset;
        if (realFontDialog)
            return platform::Ui::chooseFont(preset);
        return fonts.isEmpty() ? std::nullopt : fonts.dequeue();
    }
    bool startProgram(const QString& program, const QStringList& args) override;
    bool openWithDesktop(const QString& pathOrUrl) override;
    bool activateWindow(const QString& title) override;
    void endProgram(int code) override;
    void beep() override { ++beeps; }
    void setBusy(bool busy) override { busy ? ++busyOn : ++busyOff; }

    QStringList texts() const;
    QString lastText() const { return messages.isEmpty() ? QString() : messages.last().text; }
    void clear();

    QList<ShownMessage> messages;
    QQueue<platform::Answer> answers;
    // Each message box is also up for a moment as a real modal dialog over
    // the window the real box goes over (platform::boxParent()), as on the
    // desktop: it takes the focus from the window and runs its own event
    // loop (deferred deletes included) before the answer comes back; once
    // it closed, no window is active until the event loop hands the
    // keyboard back to the box's window.
    bool modalBoxes = false;
    QQueue<std::optional<QString>> inputs;
    QQueue<QString> files;          // answers to file dialogs ("" = cancel)
    QStringList savePresets;        // the file names save dialogs were preset to
    QQueue<std::optional<platform::FontChoice>> fonts; // answers to the font dialog (nullopt = cancel)
    QList<platform::FontChoice> fontPresets;
    // The desktop's own font dialog instead of the answers above (the test
    // drives it), as it opens on a machine without the preset's family.
    bool realFontDialog = false;
    QStringList prompts;
    QStringList started;            // program and arguments, joined by blanks
    QStringList opened;
    QStringList activated;
    bool activateResult = true;
    bool startResult = true;
    bool openResult = true;
    int ended = 0;
    int endCode = 0;
    int beeps = 0;
    int busyOn = 0;
    int busyOff = 0;
};

} // namespace testing
