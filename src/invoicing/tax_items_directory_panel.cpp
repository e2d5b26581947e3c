/*
 * Shows and saves the four interface folders of the office the panel follows. The host calls
 * readFile before it shows the panel; readFile fills the boxes and m_read from the office's file.
 * 保存 checks every box, writes the four paths over m_read, creates the folders that are missing and
 * closes. Each browse button opens the shared folder picker for its box. The hooks set in join let
 * the picker check a folder against all four boxes and put it into the box it was opened for.
 */
#include "invoicing/tax_items_directory_panel.h"

#include "db/guarded_write.h"
#include "invoicing/interface_directory_records.h"
#include "invoicing/interface_directory_rules.h"
#include "invoicing/tax_items_folder_picker.h"
#include "platform/ui.h"
#include "shell/clicks.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace invoicing {

namespace {

void say(const QString& text)
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, shell::promptTitle());
}

// A file that cannot be read or written: the sentence naming it, the
// system's words as the detail, the panel open. A file another program
// changed since it was read: the stale box, then `readAgain`.
bool fileGuarded(const std::function<void()>& fn, const std::function<void()>& readAgain = {})
{
    try {
        fn();
        return true;
    } catch (const DirectoryFileError& e) {
        platform::ui().detailedMessage(e.text(), e.detail(), platform::Buttons::Ok, platform::Icon::Information,
                                       QStringLiteral("系统设置"));
    } catch (const db::StaleRecord&) {
        say(db::StaleRecord::message());
        if (readAgain)
            readAgain();
    }
    // Both caught errors end here, so the caller stops: readFile leaves the boxes empty, and 保存
    // keeps the panel open. Any other exception passes through.
    return false;
}

} // namespace

TaxItemsDirectoryPanel::TaxItemsDirectoryPanel(QWidget* parent) : shell::FollowingPanel<OfficeEntry>(parent)
{
    setupUi(this);
    // Index i of Text2, Command6 and Captions always names the same folder; every loop below
    // relies on that.
    Text2[0] = Text2_0_;
    Text2[1] = Text2_1_;
    Text2[2] = Text2_2_;
    Text2[3] = Text2_3_;
    Command6[0] = Command6_0_;
    Command6[1] = Command6_1_;
    Command6[2] = Command6_2_;
    Command6[3] = Command6_3_;
    Captions[0] = Label1_4_;
    Captions[1] = Label1_5_;
    Captions[2] = Label1_6_;
    Captions[3] = Label1_13_;
    for (int i = 0; i < kDirectoryCount; ++i) {
        shell::inputRule(Text2[i]); // one line: no line break reaches the file
        // i is captured by value, so each button browses its own box.
        shell::onClick(Command6[i], this, [this, i] { Command6_Click(i); });
    }
    Image2->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image2->installEventFilter(this);
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command15, this, [this] { Command15_Click(); });
}

void TaxItemsDirectoryPanel::join(QWidget* host, shell::PanelContext<OfficeEntry>& office, TaxItemsFolderPicker& picker)
{
    shell::FollowingPanel<OfficeEntry>::join(host, office);
    m_picker = &picker;
    // paths() is read when the picker asks, so the check sees the other boxes as they are at that
    // moment, not as they were at join.
    picker.refusal = [this](int box, const QString& path) { return pickRefusal(box, path, paths()); };
    picker.accepted = [this](int box, const QString& path) {
        // The picker reports whatever box it was opened for, so out-of-range values are dropped
        // here.
        if (box >= 0 && box < kDirectoryCount)
            shell::showText(Text2[box], path);
    };
}

bool TaxItemsDirectoryPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left release on the close image counts; returning true keeps the event from the
    // image.
    if (watched == Image2 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image2_Click();
        return true;
    }
    return shell::FollowingPanel<OfficeEntry>::eventFilter(watched, event);
}

QStringList TaxItemsDirectoryPanel::paths() const
{
    QStringList out;
    for (const QLineEdit* box : Text2)
        out << box->text();
    return out;
}

std::optional<QString> TaxItemsDirectoryPanel::fileName()
{
    const std::optional<OfficeEntry>& office = followed();
    // When no office is followed, this returns nothing and shows no message.
    if (!office)
        return std::nullopt;
    const std::optional<QString> name = directoryFileName(office->name);
    if (!name)
        say(unusableNameMessage(office->name));
    return name;
}

bool TaxItemsDirectoryPanel::readFile()
{
    // Cleared first, so a failed read leaves none of the previous office's folders on screen.
    for (QLineEdit* box : Text2)
        box->clear();
    const std::optional<QString> name = fileName();
    if (!name)
        return false;
    DirectoryFile stored;
    if (!fileGuarded([&] { stored = InterfaceDirectoryRecords::read(*name); }))
        return false;
    // Kept only after a successful read; 保存 writes over exactly this.
    m_read = stored;
    for (int i = 0; i < kDirectoryCount; ++i)
        shell::showText(Text2[i], stored.paths.value(i));
    return true;
}

void TaxItemsDirectoryPanel::Command5_Click()
{
    const std::optional<QString> name = fileName();
    if (!name)
        return;
    const QStringList now = paths();
    // The first box refused, taken in order 0 to 3, takes the focus; nothing is written.
    for (int i = 0; i < kDirectoryCount; ++i) {
        if (const std::optional<QString> refused = pathRefusal(now.at(i))) {
            say(*refused);
            Text2[i]->setFocus();
            return;
        }
    }
    // When the file is stale, readFile refills the boxes and m_read from disk. The user's typing
    // is lost, and the next 保存 writes over the new contents.
    if (!fileGuarded([&] { InterfaceDirectoryRecords::write(*name, now, m_read); }, [this] { readFile(); }))
        return;
    // Folders are made only after the write succeeds. Those that could not be made are listed, but
    // the panel still closes.
    const QStringList notMade = InterfaceDirectoryRecords::createMissingFolders(now);
    if (!notMade.isEmpty())
        say(QStringLiteral("以下目录没有创建：\n") + notMade.join(QLatin1Char('\n')));
    Command15_Click();
}

void TaxItemsDirectoryPanel::Command15_Click()
{
    if (closed)
        closed();
}

void TaxItemsDirectoryPanel::Image2_Click()
{
    Command15_Click();
}

void TaxItemsDirectoryPanel::Command6_Click(int box)
{
    if (!m_picker || box < 0 || box >= kDirectoryCount)
        return;
    // The host places the picker's frame under the box before the picker is filled.
    if (placePicker)
        placePicker(box);
    m_picker->browse(box, Captions[box]->text(), Text2[box]->text());
}

} // namespace invoicing
