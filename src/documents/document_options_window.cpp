#include "documents/document_options_window.h"

#include "db/guarded_write.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QListWidget>

namespace documents {

namespace {

constexpr int kIdRole = Qt::UserRole;
constexpr int kReadTextRole = Qt::UserRole + 1; // the option as stored

const QString kNewCaption = QStringLiteral("新增");
const QString kCancelCaption = QStringLiteral("取消");
const QString kTitle = QStringLiteral("提示");

// "错误号" n, line break, the description; titled "提示".
bool guardedHere(const std::function<void()>& fn, const std::function<void()>& readAgain)
{
    shell::Conflicts conflicts;
    conflicts.readAgain = readAgain;
    conflicts.title = kTitle;
    return shell::guarded(fn, {shell::ErrorStyle::NumberLine, kTitle, platform::Icon::Information, {}}, conflicts);
}

} // namespace

frmXZ文件辅助选项设置::frmXZ文件辅助选项设置(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    Text1 = {Text1_0_, Text1_1_};
    Label1 = {Label1_0_, Label1_1_};
    shell::holdToColumn(Text2, UrgencyRecords::optionTable(), QStringLiteral("选项"));

    shell::connectItemClick(List1, [this] { List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmXZ文件辅助选项设置::setKind(const QString& kindNumber, const QString& kindName)
{
    m_kind = kindNumber;
    Text1[0]->setText(kindNumber);
    Text1[1]->setText(kindName);
    listOptions();
}

void frmXZ文件辅助选项设置::showFor(const QString& kindNumber, const QString& kindName)
{
    setKind(kindNumber, kindName);
    exec();
}

void frmXZ文件辅助选项设置::listOptions()
{
    // Emptied first: a second opening lists the options once.
    List1->clear();
    Text2->clear();
    guardedHere([this] {
        for (const DocumentOption& o : UrgencyRecords::options(m_kind)) {
            auto* item = new QListWidgetItem(o.text, List1);
            item->setData(kIdRole, o.id);
            item->setData(kReadTextRole, o.text);
        }
    }, {});
    if (List1->count() == 0) {
        setMode(Mode::Add);
        Command3->setEnabled(false);
    } else {
        selectItem(List1->item(0));
    }
}

void frmXZ文件辅助选项设置::setMode(Mode mode)
{
    m_mode = mode;
    Command1->setText(mode == Mode::Add ? kCancelCaption : kNewCaption);
}

qint64 frmXZ文件辅助选项设置::optionId(int row) const
{
    const QListWidgetItem* item = List1->item(row);
    return item ? item->data(kIdRole).toLongLong() : 0;
}

QListWidgetItem* frmXZ文件辅助选项设置::selectedItem() const
{
    QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

DocumentOption frmXZ文件辅助选项设置::asRead(const QListWidgetItem* item) const
{
    return {item->data(kIdRole).toLongLong(), item->data(kReadTextRole).toString(), m_kind};
}

void frmXZ文件辅助选项设置::selectItem(QListWidgetItem* item)
{
    List1->setCurrentItem(item);
    item->setSelected(true);
    List1_Click();
}

void frmXZ文件辅助选项设置::List1_Click()
{
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    Text2->setText(item->text());
    setMode(Mode::Edit);
    Command3->setEnabled(true);
}

void frmXZ文件辅助选项设置::Command1_Click()
{
    if (m_mode == Mode::Edit) {
        setMode(Mode::Add);
        Text2->clear();
        Text2->setFocus();
        Command3->setEnabled(false);
        return;
    }
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    Text2->setText(item->text());
    setMode(Mode::Edit);
    Command3->setEnabled(true);
    Text2->setFocus();
}

void frmXZ文件辅助选项设置::Command2_Click()
{
    const QString text = Text2->text(); // stored as typed; blanks count as filled
    if (text.isEmpty()) {
        platform::ui().message(QStringLiteral("请输入选项内容"));
        Text2->setFocus();
        return;
    }
    if (m_mode == Mode::Add) {
        bool duplicate = false;
        qint64 id = 0;
        guardedHere([&] {
            try {
                id = UrgencyRecords::addOption(m_kind, text);
            } catch (const db::DuplicateKey&) {
                duplicate = true;
            }
        }, [this] { listOptions(); });
        if (duplicate) {
            platform::ui().message(text + QStringLiteral(" 已经存在"));
            return;
        }
        if (id == 0)
            return;
        auto* item = new QListWidgetItem(text, List1);
        item->setData(kIdRole, id);
        item->setData(kReadTextRole, text);
        selectItem(item);
        return;
    }
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    guardedHere([&] {
        UrgencyRecords::changeOption(asRead(item), text);
        item->setText(text);
        item->setData(kReadTextRole, text);
    }, [this] { listOptions(); });
}

void frmXZ文件辅助选项设置::Command3_Click()
{
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    if (platform::ui().message(QStringLiteral("是否要删除") + item->data(kReadTextRole).toString()
                                   + QStringLiteral("?"),
                               platform::Buttons::YesNo, platform::Icon::Question)
        != platform::Answer::Yes)
        return;
    guardedHere([&] {
        UrgencyRecords::deleteOption(asRead(item));
        const int row = List1->row(item);
        delete List1->takeItem(row);
        if (List1->count() == 0) {
            Text2->clear();
            setMode(Mode::Add);
            Command3->setEnabled(false);
        } else {
            selectItem(List1->item(qMin(row, List1->count() - 1)));
        }
    }, [this] { listOptions(); });
}

void frmXZ文件辅助选项设置::Command4_Click()
{
    close();
}

} // namespace documents
