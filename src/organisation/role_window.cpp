#include "organisation/role_window.h"

#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/current_user.h"
#include "shell/error_guard.h"
#include "shell/shared_procedures.h"
#include "shell/window_host.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace organisation {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::KeyedTree;

const QString kNewCaption = QStringLiteral("新增");
const QString kCancelCaption = QStringLiteral("取消");
const QString kNoticeTitle = QStringLiteral("提示");
const QString kHolderMark = QStringLiteral("·");
// Modules loaded from the database stand out from their items.
const QColor kModuleColour(253, 216, 128);

// The group panel's error box, and the one of the list click and catalogue.
const shell::ErrorBox kStandardBox{shell::ErrorStyle::Standard, {}, Icon::Information, {}};
const shell::ErrorBox kDescriptionBox{shell::ErrorStyle::DescriptionOnly, {}, Icon::Information, {}};

void notice(const QString& text)
{
    platform::ui().message(text, Buttons::Ok, Icon::Information, kNoticeTitle);
}

bool askYesNo(const QString& text)
{
    return platform::ui().message(text, Buttons::YesNo, Icon::None) == Answer::Yes;
}

qint64 idFromCatalogueKey(const QString& key)
{
    return KeyedTree::codeOf(key).toLongLong();
}

template <class W>
W* named(const QString& name, QWidget* parent)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

QPushButton* button(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& name, const QString& caption, QWidget* parent)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// In-place renames of catalogue nodes: the question comes before the editor
// opens, and the answer after the edit decides whether anything is written.
class CatalogueLabelDelegate : public QStyledItemDelegate {
public:
    explicit CatalogueLabelDelegate(frmRole* form) : QStyledItemDelegate(form), m_form(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (m_form->m_editAllowed)
            return QStyledItemDelegate::createEditor(parent, option, index);
        // Ask outside the view's own edit handling, then open the editor.
        QTreeWidgetItem* node = m_form->TreeView1->currentItem();
        QTimer::singleShot(0, m_form, [form = m_form, node] {
            if (!node || node != form->TreeView1->currentItem() || !form->TreeView1_BeforeLabelEdit())
                return;
            form->m_editAllowed = true;
            form->TreeView1->editItem(node);
            form->m_editAllowed = false;
        });
        return nullptr;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override
    {
        auto* box = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* node = m_form->TreeView1->currentItem();
        if (box && node)
            m_form->TreeView1_AfterLabelEdit(node, box->text());
    }

private:
    frmRole* m_form;
};

frmRole::frmRole(QWidget* parent) : shell::SettingsForm(parent)
{
    setObjectName(QStringLiteral("frmRole"));
    setWindowTitle(QStringLiteral("组策略设置"));
    buildGroupPanel();
    buildCatalogue();
    buildPostPanel();
    buildStatusBar();

    auto* panels = new QHBoxLayout;
    panels->setSpacing(4);
    panels->addWidget(Frame1);
    auto* middle = new QVBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(Label1_1);
    middle->addWidget(TreeView1, 1);
    panels->addLayout(middle, 1);
    panels->addWidget(Frame2);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 0);
    outer->setSpacing(2);
    outer->addLayout(panels, 1);
    outer->addWidget(StatusBar2);

    m_departments = std::make_unique<DepartmentTreeLoader>(
        TreeView2, DepartmentTreeSettings{DepartmentOrder::CodeLengthAndCode, SuperiorRule::LatestStart,
                                          1, 1, false, false, PostSource::JoinedWithHolder,
                                          PostText::NameHolder});
    // 1016 x 741 pixels: the designed client area.
    resize(1016, 741);
}

frmRole::~frmRole() = default;

void frmRole::buildGroupPanel()
{
    Frame1 = new QGroupBox(QStringLiteral("组策略列表"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFixedWidth(223);
    List1 = named<QListWidget>(QStringLiteral("List1"), Frame1);
    Picture1 = named<QWidget>(QStringLiteral("Picture1"), Frame1);

    Label1_0 = label(QStringLiteral("Label1"), QStringLiteral("组 编 号"), Picture1);
    Text1 = named<QLineEdit>(QStringLiteral("Text1"), Picture1);
    Text1->setEnabled(false);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("组 名 称"), Picture1);
    Text2 = named<QLineEdit>(QStringLiteral("Text2"), Picture1);
    Label4 = label(QStringLiteral("Label4"), QStringLiteral("文件级别"), Picture1);
    Text4 = named<QLineEdit>(QStringLiteral("Text4"), Picture1);
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("策略描述"), Picture1);
    Text3 = named<QPlainTextEdit>(QStringLiteral("Text3"), Picture1);
    Text3->setFixedHeight(78);
    Text3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Command1 = button(QStringLiteral("Command1"), kNewCaption, Picture1);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("确定"), Picture1);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("删除"), Picture1);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("退出"), Picture1);

    auto* fields = new QGridLayout(Picture1);
    fields->setContentsMargins(4, 4, 4, 4);
    fields->setHorizontalSpacing(6);
    fields->addWidget(Label1_0, 0, 0);
    fields->addWidget(Text1, 0, 1, 1, 2);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(Text2, 1, 1, 1, 2);
    fields->addWidget(Label4, 2, 0);
    fields->addWidget(Text4, 2, 1, 1, 2);
    fields->addWidget(Label3, 3, 0, Qt::AlignTop);
    fields->addWidget(Text3, 3, 1, 1, 2);
    fields->addWidget(Command1, 4, 1);
    fields->addWidget(Command2, 4, 2);
    fields->addWidget(Command3, 5, 1);
    fields->addWidget(Command4, 5, 2);

    auto* layout = new QVBoxLayout(Frame1);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->addWidget(List1, 1);
    layout->addWidget(Picture1);

    connect(List1, &QListWidget::itemSelectionChanged, this, [this] {
        if (!List1->selectedItems().isEmpty())
            List1_Click();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
}

void frmRole::buildCatalogue()
{
    Label1_1 = label(QStringLiteral("Label1"), QStringLiteral("权限设置"), this);
    TreeView1 = named<KeyedTree>(QStringLiteral("TreeView1"), this);
    TreeView1->setCheckBoxes(true);
    TreeView1->setImages({});
    TreeView1->setItemDelegate(new CatalogueLabelDelegate(this));
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeView1, &KeyedTree::nodeChecked, this, [this](QTreeWidgetItem* node, bool checked) {
        if (!m_quiet)
            TreeView1_NodeCheck(node, checked);
    });
    connect(TreeView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* node = TreeView1->itemAt(at))
            TreeView1->selectNode(node);
        TreeView1_RightClick();
    });
}

void frmRole::buildPostPanel()
{
    Frame2 = new QGroupBox(QStringLiteral("对应部门岗位设置"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFixedWidth(557);
    TreeView2 = named<KeyedTree>(QStringLiteral("TreeView2"), Frame2);
    const QList<QIcon> standard = KeyedTree::standardImages();
    const QIcon departmentIcon = standard.value(1);
    const QIcon postIcon = standard.value(3);
    TreeView2->setImages({QIcon(), departmentIcon, postIcon});
    List3 = named<QListWidget>(QStringLiteral("List3"), Frame2);
    Picture2 = named<QWidget>(QStringLiteral("Picture2"), Frame2);
    Label5 = label(QStringLiteral("Label5"), QStringLiteral("姓名"), Picture2);
    Text5 = named<QLineEdit>(QStringLiteral("Text5"), Picture2);
    Text5->setFixedWidth(167);
    Command8 = button(QStringLiteral("Command8"), QStringLiteral("定位"), Picture2);
    Command5 = button(QStringLiteral("Command5"), QStringLiteral("添加"), Picture2);
    Command6 = button(QStringLiteral("Command6"), QStringLiteral("取消"), Picture2);
    Command7 = button(QStringLiteral("Command7"), QStringLiteral("保存"), Picture2);
    for (QPushButton* b : {Command8, Command5, Command6, Command7})
        b->setFixedWidth(60);

    auto* legend = new QHBoxLayout;
    legend->addStretch();
    const auto addLegend = [&](const QIcon& icon, const QString& text) {
        auto* picture = new QLabel(Frame2);
        picture->setPixmap(icon.pixmap(16, 16));
        legend->addWidget(picture);
        legend->addWidget(new QLabel(text, Frame2));
        legend->addSpacing(12);
    };
    addLegend(departmentIcon, QStringLiteral("表示部门"));
    addLegend(postIcon, QStringLiteral("表示岗位"));

    auto* strip = new QHBoxLayout(Picture2);
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(Label5);
    strip->addWidget(Text5);
    strip->addWidget(Command8);
    strip->addStretch();
    strip->addWidget(Command5);
    strip->addWidget(Command6);
    strip->addWidget(Command7);

    auto* layout = new QVBoxLayout(Frame2);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(legend);
    layout->addWidget(TreeView2, 2);
    layout->addWidget(List3, 1);
    layout->addWidget(Picture2);

    connect(TreeView2, &KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    connect(TreeView2, &KeyedTree::nodeDoubleClicked, this, [this] { Command5_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Text5, &QLineEdit::returnPressed, this, [this] { Command8_Click(); });
}

void frmRole::buildStatusBar()
{
    StatusBar2 = named<QStatusBar>(QStringLiteral("StatusBar2"), this);
    StatusBar2->setSizeGripEnabled(false);
    for (int i = 0; i < 7; ++i) {
        auto* panel = new QLabel(StatusBar2);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        statusPanels << panel;
        if (i == 4)
            StatusBar2->addWidget(panel, 1);
        else if (i >= 5)
            StatusBar2->addPermanentWidget(panel);
        else
            StatusBar2->addWidget(panel);
    }
    statusPanels[0]->setText(QStringLiteral("部门"));
    statusPanels[2]->setText(QStringLiteral("岗位"));
    auto* clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        statusPanels[5]->setText(now.toString(QStringLiteral("yyyy-MM-dd")));
        statusPanels[6]->setText(now.toString(QStringLiteral("HH:mm")));
    };
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(10000);
    tick();
}

void frmRole::onLoad()
{
    shell::guarded([this] { shell::CenterInMainWindow(this); }, kStandardBox);
    // The catalogue reports its own failure; the groups and the tree still load.
    shell::guarded([this] { LoadModuleCatalogue(); }, kDescriptionBox);
    shell::guarded(
        [this] {
            statusPanels[1]->setText(QStringLiteral(" ") + shell::currentUser().UserDeptName);
            statusPanels[3]->setText(QStringLiteral(" ") + shell::currentUser().UserPostName);
            LoadGroupList();
            InitDepartmentTree();
        },
        kStandardBox);
}

// ---- Groups ----------------------------------------------------------------

bool frmRole::inNewMode() const
{
    return Command1->text() == kCancelCaption;
}

QString frmRole::selectedGroupId() const
{
    const int row = List1->currentRow();
    if (row < 0 || !List1->item(row)->isSelected())
        return {};
    return m_groupIds.value(row);
}

void frmRole::LoadGroupList()
{
    const QSignalBlocker block(List1);
    List1->clear();
    m_groupIds.clear();
    for (const PermissionGroup& g : PermissionGroupRecords::all()) {
        auto* item = new QListWidgetItem(g.groupId + QLatin1Char(' ') + g.groupName, List1);
        item->setData(Qt::UserRole, g.uniqueId);
        m_groupIds << g.groupId;
    }
}

void frmRole::List1_Click()
{
    const bool ok = shell::guarded([this] { showGroup(); }, kDescriptionBox);
    if (ok)
        return;
    platform::ui().setBusy(false);
    // A group shown halfway would take the values or posts of the one shown
    // before at the next save: no group stays selected.
    {
        const QSignalBlocker block(List1);
        List1->clearSelection();
        List1->setCurrentRow(-1);
    }
    clearGroupFields();
    Text1->setEnabled(inNewMode());
    untickCatalogue();
    List3->clear();
}

void frmRole::showGroup()
{
    QListWidgetItem* item = List1->currentItem();
    if (!item || !item->isSelected())
        return;
    if (const auto g = PermissionGroupRecords::byUniqueId(item->data(Qt::UserRole).toLongLong())) {
        Text1->setText(g->groupId);
        Text2->setText(g->groupName);
        Text3->setPlainText(g->memo);
        Text4->setText(QString::number(g->fileLevel, 'g', 15));
    }
    Text1->setEnabled(false);
    TreeView1->setEnabled(true);
    TreeView2->setEnabled(true);
    untickCatalogue();
    权限();
    对应岗位();
}

void frmRole::Command1_Click()
{
    shell::guarded(
        [this] {
            if (!inNewMode()) {
                Command1->setText(kCancelCaption);
                Text1->setEnabled(true);
                Text1->clear();
                Text1->setFocus();
                Text2->clear();
                Text3->clear();
                Text4->clear();
                untickCatalogue();
                return;
            }
            Command1->setText(kNewCaption);
            Text1->setEnabled(false);
            if (!selectedGroupId().isEmpty())
                List1_Click();
        },
        kStandardBox);
}

void frmRole::Command2_Click()
{
    shell::guarded(
        [this] {
            // A code or name of blanks only would be stored empty.
            if (Text1->text().trimmed().isEmpty()) {
                notice(QStringLiteral("编号不能为空!"));
                if (Text1->isEnabled())
                    Text1->setFocus();
                return;
            }
            if (Text1->text().size() > 10) {
                notice(QStringLiteral("类别编号不能超过10个字符"));
                Text1->setFocus();
                return;
            }
            if (Text2->text().trimmed().isEmpty()) {
                notice(QStringLiteral("名称不能为空!"));
                Text2->setFocus();
                return;
            }
            if (Text4->text().isEmpty()) {
                notice(QStringLiteral("文件级别不能为空!"));
                Text4->setFocus();
                return;
            }
            PermissionGroup g;
            g.groupId = Text1->text().trimmed();
            g.groupName = Text2->text().trimmed();
            g.memo = Text3->toPlainText().trimmed();
            g.fileLevel = PermissionGroupRecords::fileLevelOf(Text4->text());
            const QString operatorCode = shell::currentUser().UserCode;

            if (inNewMode()) {
                if (PermissionGroupRecords::GroupIdExists(g.groupId)) {
                    notice(QStringLiteral("编号已存在,不能重复！"));
                    Text1->setFocus();
                    return;
                }
                if (PermissionGroupRecords::GroupNameExists(g.groupId, g.groupName)) {
                    notice(QStringLiteral("名称已存在,不能重复！"));
                    Text2->setFocus();
                    return;
                }
                g.uniqueId = PermissionGroupRecords::insert(g, operatorCode);
                {
                    const QSignalBlocker block(List1);
                    auto* item = new QListWidgetItem(g.groupId + QLatin1Char(' ') + g.groupName, List1);
                    item->setData(Qt::UserRole, g.uniqueId);
                }
                m_groupIds << g.groupId;
                Command1_Click(); // back to browse mode, as 取消 does
                return;
            }

            g.groupId = selectedGroupId();
            if (g.groupId.isEmpty())
                return;
            if (PermissionGroupRecords::GroupNameExists(g.groupId, g.groupName)) {
                notice(QStringLiteral("名称已存在,不能重复！"));
                Text2->setFocus();
                return;
            }
            if (!PermissionGroupRecords::update(g, operatorCode)) {
                // Deleted meanwhile by someone else: show the groups as they are now.
                notice(QStringLiteral("该组策略不存在，可能已被删除，请重新选择"));
                LoadGroupList();
                clearGroupFields();
                untickCatalogue();
                List3->clear();
                return;
            }
            notice(QStringLiteral("修改成功"));
        },
        kStandardBox);
}

void frmRole::Command3_Click()
{
    shell::guarded(
        [this] {
            if (inNewMode()) {
                notice(QStringLiteral("现在正处于新增模式不能删除"));
                return;
            }
            if (TreeView1->nodeCount() == 0) {
                notice(QStringLiteral("没有可供删除的物品类别"));
                return;
            }
            const QString groupId = selectedGroupId();
            if (groupId.isEmpty())
                return;
            if (platform::ui().message(QStringLiteral("是否需要删除组策略：") + Text2->text(), Buttons::YesNo,
                                       Icon::Question, kNoticeTitle)
                != Answer::Yes)
                return;
            PermissionGroupRecords::remove(groupId);
            clearGroupFields();
            removeGroupRow(List1->currentRow());
            untickCatalogue();
            List3->clear();
        },
        kStandardBox);
}

void frmRole::clearGroupFields()
{
    Text1->clear();
    Text2->clear();
    Text3->clear();
    Text4->clear();
}

void frmRole::removeGroupRow(int row)
{
    const QSignalBlocker block(List1);
    delete List1->takeItem(row);
    m_groupIds.removeAt(row);
    List1->clearSelection();
    List1->setCurrentRow(-1);
}

void frmRole::Command4_Click()
{
    shell::closeForm(this);
}

// ---- Catalogue and grants ----------------------------------------------------

QTreeWidgetItem* frmRole::addCatalogueNode(QTreeWidgetItem* parent, const CatalogueRow& row)
{
    QTreeWidgetItem* node = TreeView1->addNode(parent, QString::number(row.uniqueId) + QStringLiteral(" K"),
                                               row.applicationModuleId);
    if (!node)
        return nullptr;
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    m_entries.insert(node, row);
    m_catalogueOrder << node;
    return node;
}

void frmRole::LoadModuleCatalogue()
{
    const QScopedValueRollback quiet(m_quiet, true);
    TreeView1->clearNodes();
    m_entries.clear();
    m_catalogueOrder.clear();
    for (const CatalogueRow& row : ModuleCatalogueRecords::modules())
        if (QTreeWidgetItem* node = addCatalogueNode(nullptr, row))
            node->setBackground(0, kModuleColour);
    for (const CatalogueRow& row : ModuleCatalogueRecords::items())
        if (QTreeWidgetItem* node = addCatalogueNode(nullptr, row))
            KeyedTree::setTag(node, row.superiorModuleId);

    // Items hang under the node named by their superior, within their own
    // module. They are attached from the last added to the first; a parent
    // item not attached yet is recognised by its own superior naming the module.
    const auto topOf = [](QTreeWidgetItem* n) {
        while (n->parent())
            n = n->parent();
        return n;
    };
    const auto within = [](QTreeWidgetItem* n, QTreeWidgetItem* ancestor) {
        for (; n; n = n->parent())
            if (n == ancestor)
                return true;
        return false;
    };
    for (int i = m_catalogueOrder.size() - 1; i >= 0; --i) {
        QTreeWidgetItem* node = m_catalogueOrder.at(i);
        const CatalogueRow& entry = m_entries[node];
        if (entry.superiorModuleId.isEmpty())
            continue;
        for (QTreeWidgetItem* candidate : std::as_const(m_catalogueOrder)) {
            // A node cannot go under itself or under one of its own items.
            if (KeyedTree::tag(node) != m_entries[candidate].name || within(candidate, node))
                continue;
            QTreeWidgetItem* top = topOf(candidate);
            if (top->text(0) != entry.memo && KeyedTree::tag(top) != entry.memo)
                continue;
            if (QTreeWidgetItem* parent = node->parent())
                parent->takeChild(parent->indexOfChild(node));
            else
                TreeView1->takeTopLevelItem(TreeView1->indexOfTopLevelItem(node));
            // In front: items taken from the last keep their order by name.
            candidate->insertChild(0, node);
            break;
        }
    }
}

QTreeWidgetItem* frmRole::catalogueNode(const QString& text) const
{
    for (QTreeWidgetItem* node : m_catalogueOrder)
        if (node->text(0) == text)
            return node;
    return nullptr;
}

void frmRole::untickCatalogue()
{
    for (QTreeWidgetItem* node : std::as_const(m_catalogueOrder))
        KeyedTree::setChecked(node, false);
}

void frmRole::权限()
{
    const QString groupId = selectedGroupId();
    if (groupId.isEmpty())
        return;
    for (const MenuGrant& grant : MenuGrantRecords::grantsOfGroup(groupId)) {
        for (QTreeWidgetItem* node : std::as_const(m_catalogueOrder)) {
            if (m_entries[node].name != grant.formName)
                continue;
            if (node->parent() && m_entries[node->parent()].memo != grant.memo)
                continue;
            KeyedTree::setChecked(node, grant.granted);
            break;
        }
    }
}

void frmRole::TreeView1_NodeCheck(QTreeWidgetItem* node, bool checked)
{
    // Without a group, or while a new one is typed, there is no group to
    // grant to; the mark stays a mark.
    const QString groupId = selectedGroupId();
    if (!node || groupId.isEmpty() || inNewMode())
        return;
    const CatalogueRow entry = m_entries.value(node);
    shell::guarded([&] { SaveMenuGrant(entry.name, entry.memo, checked); }, kDescriptionBox);
}

void frmRole::SaveMenuGrant(const QString& name, const QString& memo, bool granted)
{
    MenuGrantRecords::save(selectedGroupId(), name, memo, granted, shell::currentUser().UserCode);
}

void frmRole::TreeView1_RightClick()
{
    shell::guarded(
        [this] {
            QTreeWidgetItem* node = TreeView1->selectedNode();
            // With nothing selected only a module can be added.
            if (node && !askYesNo(QStringLiteral("是否要添加模块或菜单项？"))) {
                deleteCatalogueNode(node);
                return;
            }
            if (askYesNo(QStringLiteral("是否要添加模块？")))
                addModule();
            else if (node)
                addMenuItem(node);
        },
        kDescriptionBox);
}

void frmRole::deleteCatalogueNode(QTreeWidgetItem* node)
{
    const QString text = node->text(0);
    if (!askYesNo(QStringLiteral("是否要删除“") + text + QStringLiteral("”项？")))
        return;
    if (node->childCount() > 0) {
        platform::ui().message(QStringLiteral("“") + text + QStringLiteral("”有下级菜单项，不能删除"));
        return;
    }
    ModuleCatalogueRecords::remove(idFromCatalogueKey(KeyedTree::key(node)));
    LoadModuleCatalogue();
}

void frmRole::addModule()
{
    const std::optional<QString> name =
        platform::ui().input(QStringLiteral("请输入模块名称"), QStringLiteral("模块编辑"));
    if (!name || name->isEmpty())
        return;
    if (catalogueNode(*name)) {
        platform::ui().message(*name + QStringLiteral(" 重复，请核对"));
        return;
    }
    const CatalogueRow row = ModuleCatalogueRecords::addModule(*name);
    const QScopedValueRollback quiet(m_quiet, true);
    addCatalogueNode(nullptr, row);
}

void frmRole::addMenuItem(QTreeWidgetItem* parent)
{
    const std::optional<QString> name =
        platform::ui().input(QStringLiteral("请输入下级菜单项名称"), QStringLiteral("菜单名称编辑"));
    if (!name || name->isEmpty())
        return;
    const QString memo = m_entries.value(parent).memo;
    for (QTreeWidgetItem* node : std::as_const(m_catalogueOrder)) {
        if (node->text(0) == *name && m_entries[node].memo == memo) {
            platform::ui().message(*name + QStringLiteral(" 重复，请核对"));
            return;
        }
    }
    const CatalogueRow row = ModuleCatalogueRecords::addItem(*name, memo, parent->text(0));
    const QScopedValueRollback quiet(m_quiet, true);
    if (QTreeWidgetItem* node = addCatalogueNode(parent, row)) {
        KeyedTree::setTag(node, row.superiorModuleId);
        parent->setExpanded(true);
    }
}

bool frmRole::TreeView1_BeforeLabelEdit()
{
    return askYesNo(QStringLiteral("是否要更改菜单名称？"));
}

bool frmRole::TreeView1_AfterLabelEdit(QTreeWidgetItem* node, const QString& newText)
{
    if (!node || newText.isEmpty() || newText == node->text(0))
        return false;
    if (!askYesNo(QStringLiteral("是否把菜单名称改成") + newText + QStringLiteral("名称？")))
        return false;
    const bool ok = shell::guarded(
        [&] { ModuleCatalogueRecords::rename(idFromCatalogueKey(KeyedTree::key(node)), newText); },
        kDescriptionBox);
    if (!ok)
        return false;
    const QScopedValueRollback quiet(m_quiet, true);
    node->setText(0, newText);
    return true;
}

// ---- Posts ---------------------------------------------------------------------

QString frmRole::padToBytes(const QString& text, int bytes)
{
    const int used = 2 * int(text.size());
    return used < bytes ? text + QString((bytes - used), QLatin1Char(' ')) : text;
}

QString frmRole::postEntryText(const QString& postPart, const QString& departmentPart,
                               const QString& holderPart)
{
    return padToBytes(postPart, 30) + padToBytes(departmentPart, 50) + holderPart;
}

void frmRole::InitDepartmentTree()
{
    m_departments->InitDepartmentTree();
}

void frmRole::对应岗位()
{
    List3->clear();
    const QString groupId = selectedGroupId();
    if (groupId.isEmpty())
        return;
    for (const GroupPost& p : GroupPostRecords::postsOfGroup(groupId)) {
        List3->addItem(postEntryText(p.postCode + QLatin1Char(' ') + p.postName.trimmed(),
                                     p.departmentCode + QLatin1Char(' ') + p.departmentName,
                                     p.holderName ? kHolderMark + *p.holderName : QString()));
    }
}

void frmRole::添加岗位信息(const QString& key)
{
    m_departments->添加岗位信息(key);
}

void frmRole::TreeView2_NodeClick(QTreeWidgetItem* node)
{
    if (!node || !KeyedTree::tag(node).isEmpty() || KeyedTree::image(node) != 1)
        return;
    shell::guarded([&] { 添加岗位信息(KeyedTree::key(node)); }, kStandardBox);
}

void frmRole::Command5_Click()
{
    QTreeWidgetItem* node = TreeView2->selectedNode();
    if (!node || KeyedTree::image(node) != DepartmentTreeLoader::kPostImage || !node->parent())
        return;
    const QString key = KeyedTree::key(node);
    for (int i = 0; i < List3->count(); ++i) {
        const QString text = List3->item(i)->text();
        const int blank = text.indexOf(QLatin1Char(' '));
        const QString head = blank < 0 ? text : text.left(blank + 1);
        if (QStringLiteral("G") + head.trimmed() == key)
            return; // already assigned
    }
    const QString nodeText = node->text(0);
    const QString postPart =
        (DepartmentTreeLoader::codeFromKey(key) + QLatin1Char(' ') + KeyedTree::codeOf(nodeText)).trimmed();
    List3->addItem(postEntryText(postPart, node->parent()->text(0).trimmed(),
                                 kHolderMark + KeyedTree::nameOf(nodeText).trimmed()));
}

void frmRole::Command6_Click()
{
    QListWidgetItem* item = List3->currentItem();
    if (item && item->isSelected())
        delete List3->takeItem(List3->row(item));
}

void frmRole::Command7_Click()
{
    // Without a group, or while a new one is typed, there is no group whose
    // posts these are.
    const QString groupId = selectedGroupId();
    if (groupId.isEmpty() || inNewMode())
        return;
    QStringList codes;
    for (int i = 0; i < List3->count(); ++i)
        codes << KeyedTree::codeOf(List3->item(i)->text());
    shell::guarded([&] { GroupPostRecords::replacePosts(groupId, codes); }, kStandardBox);
}

void frmRole::Command8_Click()
{
    const QString wanted = Text5->text().trimmed();
    for (int i = 0; i < List3->count(); ++i) {
        const QString text = List3->item(i)->text();
        const int mark = text.indexOf(kHolderMark);
        const QString holder = mark < 0 ? text : text.mid(mark + 1);
        if (holder == wanted) {
            List3->setCurrentRow(i);
            List3->scrollToItem(List3->item(i));
            return;
        }
    }
}

} // namespace organisation
