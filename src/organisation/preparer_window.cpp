#include "organisation/preparer_window.h"

#include "organisation/preparer_records.h"
#include "shell/window_kit.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/error_guard.h"
#include "shell/window_host.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidgetItem>

namespace organisation {

namespace {

constexpr int kDepartmentImage = 1;
constexpr int kPostImage = DepartmentTreeLoader::kPostImage;

const shell::ErrorBox kErrorBox{};

bool confirmed(const QString& question)
{
    return platform::ui().message(question, platform::Buttons::YesNo, platform::Icon::Warning)
        == platform::Answer::Yes;
}

void alreadyListed(const QString& text)
{
    platform::ui().message(text + QStringLiteral("已经在列表之中，不需要再添加"));
}

DepartmentTreeSettings treeSettings()
{
    DepartmentTreeSettings s;
    s.order = DepartmentOrder::SerialNumber;
    s.topImage = kDepartmentImage;
    s.childImage = kDepartmentImage;
    s.postSource = PostSource::Joined;
    s.postText = PostText::Name;
    return s;
}

} // namespace

Frm非本部门制单人设置::Frm非本部门制单人设置(QWidget* parent)
    : shell::SettingsForm(parent), TreeView1(new platform::KeyedTree(this)), m_loader(TreeView1, treeSettings())
{
    setObjectName(QStringLiteral("Frm非本部门制单人设置"));
    setWindowTitle(QStringLiteral("非本部门报销单制单人设置"));

    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    shell::place(TreeView1, 90, 60, 5085, 6825);
    // Departments and posts are told apart by their pictures.
    QList<QIcon> images = platform::KeyedTree::standardImages();
    images[kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView1->setImages(images);

    Command1 = new QPushButton(QStringLiteral(">>"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("为所选制单人添加部门"));
    shell::place(Command1, 5250, 2070, 345, 345);
    Command2 = new QPushButton(QStringLiteral("<<"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setToolTip(QStringLiteral("取消所选部门"));
    shell::place(Command2, 5250, 2580, 345, 345);

    shell::place(new QLabel(QStringLiteral("非部门制单人(岗位)列表"), this), 5670, 120, 1980, 180);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    shell::place(Combo1, 5640, 330, 3885, 300);
    Command3 = new QPushButton(QStringLiteral("添加非本部门制单人"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    shell::place(Command3, 5880, 690, 1815, 315);
    Command4 = new QPushButton(QStringLiteral("删除非本部门制单人"), this);
    Command4->setObjectName(QStringLiteral("Command4"));
    shell::place(Command4, 7710, 690, 1815, 315);

    shell::place(new QLabel(QStringLiteral("部门列表"), this), 5670, 1590, 720, 180);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    shell::place(List1, 5640, 1830, 3885, 4740);

    Command6 = new QPushButton(QStringLiteral("退出"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    shell::place(Command6, 8100, 6780, 1275, 315);

    shell::placeLegend(this, images.value(kDepartmentImage), QStringLiteral("表示部门"), 2100, 6990);
    shell::placeLegend(this, images.value(kPostImage), QStringLiteral("表示岗位"), 3780, 6990);

    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command6})
        b->setAutoDefault(false);
    setFixedSize(shell::twipsRect(0, 0, 9630, 7290).size());

    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

void Frm非本部门制单人设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    shell::guarded([this] { InitDepartmentTree(); }, kErrorBox);
    shell::guarded([this] { DataToCombo(); }, kErrorBox);
}

void Frm非本部门制单人设置::InitDepartmentTree()
{
    struct RestorePointer {
        QWidget* w;
        ~RestorePointer() { w->unsetCursor(); }
    } restore{this};
    m_loader.InitDepartmentTree();
}

void Frm非本部门制单人设置::DataToCombo()
{
    for (const PreparerPost& p : PreparerRecords::preparerPosts())
        Combo1->addItem(p.departmentCode + QLatin1Char(' ') + p.departmentName + QLatin1Char('-')
                            + p.postName,
                        p.postCode);
    Combo1->setCurrentIndex(-1);
}

void Frm非本部门制单人设置::添加岗位信息(const QString& key)
{
    m_loader.添加岗位信息(key);
}

void Frm非本部门制单人设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    shell::guarded([&] {
        if (platform::KeyedTree::image(node) == kDepartmentImage)
            m_loader.loadPostsOnFirstClick(node);
    }, kErrorBox);
}

QString Frm非本部门制单人设置::comboCode(int index) const
{
    return Combo1->itemData(index).toString();
}

QString Frm非本部门制单人设置::listCode(int row) const
{
    const QListWidgetItem* item = List1->item(row);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void Frm非本部门制单人设置::selectComboEntry(int index)
{
    Combo1->setCurrentIndex(index);
    Combo1_Click();
}

void Frm非本部门制单人设置::Combo1_Click()
{
    List1->clear();
    if (Combo1->currentIndex() < 0)
        return;
    shell::guarded([this] {
        for (const PreparerDepartment& d : PreparerRecords::departmentsOf(comboCode(Combo1->currentIndex()))) {
            auto* item = new QListWidgetItem(d.departmentCode + QLatin1Char(' ') + d.departmentName);
            item->setData(Qt::UserRole, d.departmentCode);
            List1->addItem(item);
        }
    }, kErrorBox);
}

void Frm非本部门制单人设置::Command1_Click()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node || platform::KeyedTree::image(node) != kDepartmentImage)
        return;
    // Departments belong to a preparer: without one chosen there is nothing to add to.
    if (Combo1->currentIndex() < 0)
        return;
    const QString text = node->text(0);
    if (!confirmed(QStringLiteral("是否要添加[") + text + QStringLiteral("]？")))
        return;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->text() == text) {
            alreadyListed(text);
            List1->setCurrentRow(i);
            return;
        }
    }
    const QString departmentCode = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    shell::guarded([&] {
        PreparerRecords::addDepartment(comboCode(Combo1->currentIndex()), departmentCode);
        auto* item = new QListWidgetItem(text);
        item->setData(Qt::UserRole, departmentCode);
        List1->addItem(item);
        List1->setCurrentItem(item);
    }, kErrorBox);
}

void Frm非本部门制单人设置::Command2_Click()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected() || Combo1->currentIndex() < 0)
        return;
    if (!confirmed(QStringLiteral("是否取消 [") + item->text() + QStringLiteral("] 非本部门设置？")))
        return;
    shell::guarded([&] {
        PreparerRecords::removeDepartment(comboCode(Combo1->currentIndex()),
                                          item->data(Qt::UserRole).toString());
        delete List1->takeItem(List1->row(item));
    }, kErrorBox);
}

void Frm非本部门制单人设置::Command3_Click()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node || platform::KeyedTree::image(node) != kPostImage || !node->parent())
        return;
    const QString departmentText = node->parent()->text(0);
    const QString postText = node->text(0);
    if (!confirmed(QStringLiteral("是否要添加 [") + departmentText + QStringLiteral("部门的") + postText
                   + QStringLiteral("] 为新的非本部门制单人？")))
        return;
    const QString postCode = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    // A post is known by its code: two posts of one department may share a name.
    const int existing = Combo1->findData(postCode);
    if (existing >= 0) {
        alreadyListed(postText);
        selectComboEntry(existing);
        return;
    }
    shell::guarded([&] {
        PreparerRecords::flagPreparer(postCode);
        Combo1->addItem(departmentText + QLatin1Char('-') + postText, postCode);
        selectComboEntry(Combo1->count() - 1);
    }, kErrorBox);
}

void Frm非本部门制单人设置::Command4_Click()
{
    const int index = Combo1->currentIndex();
    if (index < 0)
        return;
    if (!confirmed(QStringLiteral("是否删除 [") + Combo1->itemText(index)
                   + QStringLiteral("] 非本部门制单人？")))
        return;
    shell::guarded([&] {
        PreparerRecords::removePreparer(comboCode(index));
        Combo1->removeItem(index);
        Combo1->setCurrentIndex(-1);
        List1->clear();
    }, kErrorBox);
}

void Frm非本部门制单人设置::Command6_Click()
{
    shell::closeForm(this);
}

} // namespace organisation
