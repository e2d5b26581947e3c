#include "invoicing/tax_items_folder_picker.h"

#include "invoicing/interface_directory_rules.h"
#include "platform/folder_tree.h"
#include "platform/program_folder.h"
#include "platform/ui.h"
#include "shell/clicks.h"
#include "shell/error_guard.h"
#include "shell/input_boxes.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace invoicing {

namespace {

void say(const QString& text)
{
    platform::ui().message(text, platform::Buttons::Ok, platform::Icon::Information, shell::promptTitle());
}

} // namespace

TaxItemsFolderPicker::TaxItemsFolderPicker(QWidget* parent) : shell::Panel(parent)
{
    setupUi(this);
    shell::inputRule(Text3);
    shell::inputRule(Text4);
    Text4->hide();
    Image3->setPixmap(style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(14, 14));
    Image3->installEventFilter(this);
    Text4->installEventFilter(this);
    // Until the first browse, the tree stands at the program folder.
    Dir1->setPath(platform::programFolder());
    Text3->clear();
    connect(Dir1, &platform::FolderTree::pathChanged, this, [this](const QString& path) { treeMoved(path); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    shell::onClick(Command9, this, [this] { Command9_Click(); });
}

bool TaxItemsFolderPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image3 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Image3_Click();
        return true;
    }
    if (watched == Text4 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Text4_Enter();
            return true;
        }
    }
    return shell::Panel::eventFilter(watched, event);
}

void TaxItemsFolderPicker::treeMoved(const QString& path)
{
    Text3->setText(path);
    Text3->setCursorPosition(0);
    Text4->hide();
}

void TaxItemsFolderPicker::browse(int box, const QString& title, const QString& folder)
{
    Label1_7_->setText(title);
    Text3->clear();
    Text4->hide();
    // The tree moves only to an existing folder, and Text3 names it, also
    // when the tree already stood there (no change to tell).
    if (QFileInfo(folder).isDir() && Dir1->setPath(folder))
        treeMoved(Dir1->path());
    m_box = box;
}

void TaxItemsFolderPicker::Command7_Click()
{
    const QString path = Text3->text();
    if (refusal) {
        if (const std::optional<QString> refused = refusal(m_box, path)) {
            say(*refused);
            return;
        }
    }
    if (accepted)
        accepted(m_box, path);
    Command8_Click();
}

void TaxItemsFolderPicker::Command8_Click()
{
    Text4->hide();
    if (closed)
        closed();
}

void TaxItemsFolderPicker::Image3_Click()
{
    Command8_Click();
}

void TaxItemsFolderPicker::Command9_Click()
{
    // In the folder taken, or the tree's own while none is.
    const QString parent = Text3->text().isEmpty() ? Dir1->path() : Text3->text();
    const QDir under(parent);
    const QString name = newFolderName([&](const QString& n) { return QFileInfo::exists(under.filePath(n)); });
    const std::optional<QString> made = parent.isEmpty() ? std::nullopt : Dir1->makeFolder(parent, name);
    if (!made) {
        platform::ui().message(QStringLiteral("不能在【") + parent + QStringLiteral("】中新建文件夹！"),
                               platform::Buttons::Ok, platform::Icon::Information, QStringLiteral("系统设置"));
        return;
    }
    // The list stays in the parent, the new entry selected: Text3 still
    // names the parent, where a second new folder goes beside this one.
    {
        const QSignalBlocker quiet(Dir1);
        Dir1->setPath(*made);
    }
    Text3->setText(parent);
    Text3->setCursorPosition(0);
    // The name box over the new folder's entry, for the user to name it.
    const QRect entry = Dir1->visualRect(Dir1->currentIndex());
    const QPoint at = Dir1->viewport()->mapTo(this, entry.topLeft());
    Text4->setGeometry(at.x(), at.y(), std::max(80, Dir1->x() + Dir1->width() - at.x()), std::max(22, entry.height()));
    Text4->setText(name);
    m_newFolder = *made;
    Text4->show();
    Text4->raise();
    Text4->selectAll();
    Text4->setFocus();
}

void TaxItemsFolderPicker::Text4_Enter()
{
    const QString name = Text4->text();
    if (name == QFileInfo(m_newFolder).fileName()) {
        Text4->hide(); // the name it was made with
        return;
    }
    const std::optional<QString> renamed =
        isSafeComponent(name) ? Dir1->renameFolder(m_newFolder, name) : std::nullopt;
    if (!renamed) {
        // The name box stays for another try.
        say(renameRefusal(name));
        Text4->setFocus();
        return;
    }
    m_newFolder.clear();
    Dir1->setPath(*renamed);
    Text4->hide();
}

} // namespace invoicing
