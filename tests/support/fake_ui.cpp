#include "support/fake_ui.h"

#include "platform/box_owner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace testing {

namespace {

// A modal dialog over the window the real box would go over, closed once it
// has become the active window itself (or after a while, should the desktop
// never make it so). As on the desktop, no window is active right after it
// closed; the desktop hands the keyboard back to the box's window a moment
// later, bringing that window to the front.
// The window the desktop hands the keyboard back to: the last closed box's,
// none while a box is up.
QPointer<QWidget> g_handBack;

void standInModalBox()
{
    const QPointer<QWidget> owner = platform::boxParent();
    g_handBack = nullptr;
    QDialog box(owner);
    box.setModal(true);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &box, [&box] {
        if (box.isActiveWindow())
            box.accept();
    });
    poll.start(5);
    QTimer::singleShot(5000, &box, &QDialog::reject);
    box.exec();
    g_handBack = owner;
    QTimer::singleShot(0, [] {
        if (g_handBack) {
            g_handBack->raise();
            g_handBack->activateWindow();
        }
        g_handBack = nullptr;
    });
}

} // namespace

platform::Answer FakeUi::message(const QString& text, platform::Buttons buttons,
                                 platform::Icon icon, const QString& title)
{
    return detailedMessage(text, QString(), buttons, icon, title);
}

platform::Answer FakeUi::detailedMessage(const QString& text, const QString& detail, platform::Buttons buttons,
                                         platform::Icon icon, const QString& title)
{
    messages.append({text, buttons, icon, title.isEmpty() ? platform::programTitle() : title, detail});
    if (modalBoxes)
        standInModalBox();
    if (!answers.isEmpty())
        return answers.dequeue();
    switch (buttons) {
    case platform::Buttons::Ok: return platform::Answer::Ok;
    case platform::Buttons::OkCancel: return platform::Answer::Ok;
    case platform::Buttons::RetryCancel: return platform::Answer::Retry;
    default: return platform::Answer::Yes;
    }
}

std::optional<QString> FakeUi::input(const QString& prompt, const QString&, const QString&)
{
    prompts << prompt;
    return inputs.isEmpty() ? std::nullopt : inputs.dequeue();
}

QString FakeUi::openFileName(const QString&, const QString&, const QString&)
{
    return files.isEmpty() ? QString() : files.dequeue();
}

QString FakeUi::saveFileName(const QString&, const QString& preset, const QString&)
{
    savePresets << preset;
    return files.isEmpty() ? QString() : files.dequeue();
}

QString FakeUi::directory(const QString&, const QString&)
{
    return files.isEmpty() ? QString() : files.dequeue();
}

bool FakeUi::startProgram(const QString& program, const QStringList& args)
{
    started << (QStringList{program} + args).join(QLatin1Char(' '));
    return startResult;
}

bool FakeUi::openWithDesktop(const QString& pathOrUrl)
{
    opened << pathOrUrl;
    return openResult;
}

bool FakeUi::activateWindow(const QString& title)
{
    activated << title;
    return activateResult;
}

void FakeUi::endProgram(int code)
{
    ++ended;
    endCode = code;
}

QStringList FakeUi::texts() const
{
    QStringList out;
    for (const ShownMessage& m : messages)
        out << m.text;
    return out;
}

void FakeUi::clear()
{
    messages.clear();
    answers.clear();
    prompts.clear();
    started.clear();
    opened.clear();
    activated.clear();
    ended = 0;
}

} // namespace testing
