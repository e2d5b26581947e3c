#include "organisation/role_window.h"

#include "db/guarded_write.h"
#include "platform/keyed_tree.h"
#include "platform/tree_builder.h"
#include "platform/ui.h"
#include "shell/stamp_rules.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace organisation {

namespace {

using platform::Icon;
using platform::KeyedTree;

const QString kHolderMark = QStringLiteral("·");
// Modules loaded from the database stand out from their items.
const QColor kModuleColour(253, 216, 128);

// The group panel's error box, and the one of the list click and catalogue.
const shell::ErrorBox kStandardBox{shell::ErrorStyle::Standard, {}, Icon::Information, {}};

// The group panel's notices and questions ("提示"); another user's change is
// reported under the window's title.
shell::WindowBoxes groupBoxes(const QString& windowTitle)
{
    shell::WindowBoxes b = shell::WindowBoxes::informing(kStandardBox, QStringLiteral("提示"));
    b.setConflictTitle(windowTitle);
    return b;
}

// The catalogue's questions and notices: no icon, the program's title.
const shell::WindowBoxes kCatalogueBoxes = shell::WindowBoxes::plain();

// A catalogue name typed into an input box, which cannot be held while typed.
bool catalogueNameFits(const QString& name)
{
    const QString table = QStringLiteral("ApplicationModule");
    const QString column = QStringLiteral("Name");
    if (shell::fitsColumn(name, table, column))
        return true;
    kCatalogueBoxes.say(QStringLiteral("名称不能超过%1个字符").arg(shell::columnLimit(table, column)));
    return false;
}

// A catalogue name already shown, in the tree or, for another user, stored.
void sayNameTaken(const QString& name)
{
    kCatalogueBoxes.say(name + QStringLiteral(" 重复，请核对"));
}

// What a catalogue node carries beside its key: its row as loaded (grants
// go by its name), its place in the order the nodes were added, and its row
// as now stored, which a rename or delete of the node expects to find.
constexpr int kCatalogueRowRole = Qt::UserRole + 20;
constexpr int kCatalogueAddedRole = Qt::UserRole + 21;
constexpr int kCatalogueStoredRole = Qt::UserRole + 22;

QString groupEntry(const PermissionGroup& g)
{
    return g.groupId + QLatin1Char(' ') + g.groupName;
}

QString postEntry(const ListedPost& p)
{
    return frmRole::postEntryText(p.postPart, p.departmentPart, p.holderPart);
}

CatalogueRow storedEntry(const QTreeWidgetItem* node)
{
    return node->data(0, kCatalogueStoredRole).value<CatalogueRow>();
}

QString catalogueKey(const CatalogueRow& row)
{
    return QString::number(row.uniqueId) + QStringLiteral(" K");
}

// What a catalogue node keeps beside its row: the row as stored and its
// place among the nodes as the catalogue lists them.
void holdCatalogueRow(QTreeWidgetItem* node, const CatalogueRow& row, int place)
{
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    node->setData(0, kCatalogueStoredRole, QVariant::fromValue(row));
    node->setData(0, kCatalogueAddedRole, place);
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

frmRole::frmRole(QWidget* parent)
    : shell::SettingsForm(parent),
      m_boxes((setupUi(this), QStringLiteral("Group"))),
      m_groups([](const PermissionGroup& g) { return QVariant(g.uniqueId); }),
      m_groupBox(List1, m_groups, groupEntry),
      m_editor(groupBoxes(windowTitle()), m_boxes),
      m_posts(groupBoxes(windowTitle())),
      m_postList([](const ListedPost& p) { return QVariant(p.postCode); }),
      m_postBox(List3, m_postList, postEntry)
{
    // A control array of the design: both captions carry its name.
    Label1_0->setObjectName(QStringLiteral("Label1"));
    Label1_1->setObjectName(QStringLiteral("Label1"));
    StatusBar2->setPanels(shell::StatusPanels::departmentPostDateTime(true));
    shell::showLabelsAsPlainText(this);
    bindGroupBoxes();

    shell::connectItemClick(List1, [this] { List1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });

    TreeView1->setCheckBoxes(true);
    TreeView1->setImages({});
    // Long entries widen the column and the tree scrolls sideways.
    TreeView1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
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

    const QList<QIcon> standard = KeyedTree::standardImages();
    const QIcon departmentIcon = standard.value(1);
    const QIcon postIcon = standard.value(3);
    TreeView2->setImages({QIcon(), departmentIcon, postIcon});
    Image1->setPixmap(departmentIcon.pixmap(16, 16));
    Image2->setPixmap(postIcon.pixmap(16, 16));
    connect(TreeView2, &KeyedTree::nodeClicked, this, [this](QTreeWidgetItem* n) { TreeView2_NodeClick(n); });
    connect(TreeView2, &KeyedTree::nodeDoubleClicked, this, [this] { Command5_Click(); });
    shell::onClick(Command5, this, [this] { Command5_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });
    shell::onClick(Command7, this, [this] { Command7_Click(); });
    shell::onClick(Command8, this, [this] { Command8_Click(); });
    connect(Text5, &QLineEdit::returnPressed, this, [this] { Command8_Click(); });

    m_departments = std::make_unique<DepartmentTreeLoader>(
        TreeView2, DepartmentTreeSettings{DepartmentOrder::CodeLengthAndCode, SuperiorRule::LatestStart,
                                          1, 1, false, false, PostSource::JoinedWithHolder,
                                          PostText::NameHolder});
    // The code of a group shown is not typed over; a new group's is.
    m_editor.modeChanged = [this](Mode mode, bool shown) { Text1->setEnabled(mode == Mode::Add && !shown); };
    m_editor.setModeButton(Command1, QStringLiteral("新增"), QStringLiteral("取消"));
    // A new group is listed at the end; a group saved shows its entry as
    // stored; a group deleted leaves the list.
    m_editor.bindList(&m_groups);
    m_editor.clear = [this] { untickCatalogue(); };
    // The records check the code and the name free in the write's transaction.
    m_editor.insert = [](const PermissionGroup& g) {
        return PermissionGroupRecords::insert(g, shell::Stamp::now());
    };
    m_editor.update = [this](const PermissionGroup& g, const PermissionGroup& asRead) {
        // Given what was read, the write returns the group or throws.
        const PermissionGroup stored = *PermissionGroupRecords::update(g, shell::Stamp::now(), asRead);
        m_editor.boxes().say(QStringLiteral("修改成功"));
        return stored;
    };
    m_editor.remove = [](const PermissionGroup& asRead) { PermissionGroupRecords::remove(asRead.groupId, asRead); };
    m_editor.deleteQuestion = [](const PermissionGroup& g) { return QStringLiteral("是否需要删除组策略：") + g.groupName; };
    m_editor.duplicate = [this](const QString& column) { duplicateGroup(column); };
    m_editor.readAgainOnConflict = [this] { reloadGroups(m_editor.shown() ? m_editor.shown()->groupId : QString()); };

    m_posts.read = [this] {
        GroupPosts edit{m_posts.shown()->groupId, {}};
        for (const ListedPost& p : m_postList.records())
            edit.postCodes << p.postCode;
        return std::optional<GroupPosts>(edit);
    };
    m_posts.update = [](const GroupPosts& edit, const GroupPosts& asRead) {
        return GroupPosts{asRead.groupId,
                          GroupPostRecords::replacePosts(asRead.groupId, edit.postCodes, asRead.postCodes)};
    };
    m_posts.readAgainOnConflict = [this] { reloadPosts(m_posts.shown() ? m_posts.shown()->groupId : QString()); };

    applyLayoutRules();
}

frmRole::~frmRole() = default;

void frmRole::resizeEvent(QResizeEvent* event)
{
    shell::SettingsForm::resizeEvent(event);
    applyLayoutRules();
}

void frmRole::applyLayoutRules()
{
    using shell::twipsToPixels;
    const int W = width();
    const int H = height();
    // The status bar is docked at the bottom.
    const int barHeight = std::max(StatusBar2->sizeHint().height(), twipsToPixels(315));
    StatusBar2->setGeometry(0, H - barHeight, W, barHeight);
    // A step whose result a control cannot take (negative) leaves it as it was.
    const auto setHeight = [](QWidget* w, int h) {
        if (h >= 0)
            w->resize(w->width(), h);
    };
    const auto setWidth = [](QWidget* w, int width) {
        if (width >= 0)
            w->resize(width, w->height());
    };
    const auto setTop = [](QWidget* w, int top) { w->move(w->x(), top); };

    setHeight(Frame1, H - barHeight - twipsToPixels(40));
    // The list starts below the frame's caption and ends 20 twips above the fields.
    setHeight(List1, Frame1->height() - Picture1->height() - List1->y() - twipsToPixels(20));
    setTop(Picture1, List1->y() + List1->height());
    setHeight(TreeView1, H - barHeight - twipsToPixels(240));
    setWidth(TreeView1, W - Frame1->width() - Frame2->width());
    Frame2->move(TreeView1->x() + TreeView1->width(), Frame2->y());
    setHeight(Frame2, Frame1->height());
    setTop(List3, TreeView2->y() + TreeView2->height() + twipsToPixels(15));
    setHeight(List3, Frame2->height() - List3->y() - Picture2->height() - twipsToPixels(50));
    setTop(Picture2, List3->y() + List3->height() + twipsToPixels(20));
}

void frmRole::onLoad()
{
    shell::guarded([this] { shell::CenterInMainWindow(this); }, kStandardBox);
    // The catalogue reports its own failure; the groups and the tree still load.
    shell::guarded([this] { LoadModuleCatalogue(); }, shell::ErrorBox::descriptionOnly());
    shell::guarded(
        [this] {
            StatusBar2->showUserDepartmentAndPost();
            LoadGroupList();
            InitDepartmentTree();
        },
        kStandardBox);
}

// ---- Groups ----------------------------------------------------------------

QString frmRole::selectedGroupId() const
{
    const PermissionGroup* g = m_groupBox.selected();
    return g ? g->groupId : QString();
}

QStringList frmRole::GroupIDs() const
{
    QStringList out;
    for (const PermissionGroup& g : m_groups.records())
        out << g.groupId;
    return out;
}

void frmRole::LoadGroupList()
{
    m_groups.clear();
    m_editor.forget();
    m_posts.forget();
    m_groups.setRecords(PermissionGroupRecords::all());
}

void frmRole::List1_Click()
{
    const bool ok = shell::guarded([this] { showGroup(); }, shell::ErrorBox::descriptionOnly());
    if (ok)
        return;
    platform::ui().setBusy(false);
    // A group shown halfway would take the values or posts of the one shown
    // before at the next save: no group stays selected.
    m_groupBox.select(-1);
    showNoGroup();
}

void frmRole::bindGroupBoxes()
{
    // Held to what the columns hold, counted after the save's trim.
    using shell::Trim;
    m_boxes.bind(Text1, &PermissionGroup::groupId)
        .column(QStringLiteral("GroupID"))
        .named(QStringLiteral("组编号"))
        .insertOnly()
        .trim(Trim::Whitespace)
        .required(QStringLiteral("编号不能为空!"))
        .check([this] { return shell::characterCount(Text1->text().trimmed()) <= 10; },
               QStringLiteral("类别编号不能超过10个字符"));
    m_boxes.bind(Text2, &PermissionGroup::groupName)
        .column(QStringLiteral("GroupName"))
        .named(QStringLiteral("组名称"))
        .trim(Trim::Whitespace)
        .required(QStringLiteral("名称不能为空!"));
    m_boxes.bind(Text3, &PermissionGroup::memo)
        .column(QStringLiteral("Memo"))
        .named(QStringLiteral("策略描述"))
        .trim(Trim::Whitespace);
    // The level is the number its text begins with; "1e999" begins with one
    // the column cannot hold.
    m_boxes
        .bind(Text4, [](const PermissionGroup& g) { return QVariant(QString::number(g.fileLevel, 'g', 15)); },
              [this](PermissionGroup& g, const QVariant& text) {
                  g.fileLevel = PermissionGroupRecords::fileLevelOf(text.toString());
                  if (!shell::numberFitsColumn(g.fileLevel, QStringLiteral("Group"), QStringLiteral("FileLevel")))
                      throw shell::InputRefused(QStringLiteral("文件级别超出范围!"), Text4);
              })
        .required(QStringLiteral("文件级别不能为空!"), shell::BoxBase::Blanks::Text);
}

void frmRole::showGroup()
{
    const PermissionGroup* chosen = m_groupBox.selected();
    if (!chosen)
        return;
    // Shown in either mode; a group no longer stored leaves the fields as they were.
    if (const auto g = PermissionGroupRecords::byUniqueId(chosen->uniqueId))
        m_editor.showKeepingMode(*g);
    else
        m_editor.forget();
    TreeView1->setEnabled(true);
    TreeView2->setEnabled(true);
    untickCatalogue();
    权限();
    对应岗位();
}

void frmRole::showNoGroup()
{
    m_editor.forget();
    m_posts.forget();
    m_boxes.clear();
    untickCatalogue();
    m_postList.clear();
}

void frmRole::Command1_Click()
{
    shell::guarded(
        [this] {
            if (!m_editor.adding()) {
                // The selection stays, and no stored grant or post is touched.
                m_editor.startAdd();
                Text1->setFocus();
                return;
            }
            leaveNewMode();
        },
        m_editor.boxes().error);
}

void frmRole::leaveNewMode()
{
    m_editor.cancelAdd();
    if (!selectedGroupId().isEmpty())
        List1_Click();
}

void frmRole::Command2_Click()
{
    const bool inserting = m_editor.adding();
    if (!m_editor.save() || !inserting)
        return;
    // The new group is listed at the end (by the editor) and the group
    // selected is shown again; with none selected, none is shown (as after 取消).
    if (!selectedGroupId().isEmpty())
        List1_Click();
    else
        m_editor.forget();
}

void frmRole::duplicateGroup(const QString& column)
{
    if (column == QLatin1String("GroupName")) {
        m_editor.boxes().refuse(QStringLiteral("名称已存在,不能重复！"), Text2);
        return;
    }
    // The code, also when the engine's unique key refused the row unnamed.
    m_editor.boxes().refuse(QStringLiteral("编号已存在,不能重复！"), Text1);
}

void frmRole::reloadGroups(const QString& groupId)
{
    LoadGroupList();
    const int row = m_groups.indexWhere([&](const PermissionGroup& g) { return g.groupId == groupId; });
    if (row >= 0 && !groupId.isEmpty()) {
        m_groupBox.select(row);
        List1_Click();
        return;
    }
    showNoGroup();
}

void frmRole::reloadPosts(const QString& groupId)
{
    if (PermissionGroupRecords::GroupIdExists(groupId))
        对应岗位();
    else
        reloadGroups(groupId);
}

void frmRole::Command3_Click()
{
    if (m_editor.adding()) {
        m_editor.boxes().say(QStringLiteral("现在正处于新增模式不能删除"));
        return;
    }
    if (TreeView1->nodeCount() == 0) {
        m_editor.boxes().say(QStringLiteral("没有可供删除的物品类别"));
        return;
    }
    if (!m_editor.shown() || !m_editor.removeShown())
        return;
    // The editor took the group's entry out; no other stays selected.
    m_groupBox.select(-1);
    showNoGroup();
}

void frmRole::Command4_Click()
{
    shell::closeForm(this);
}

// ---- Catalogue and grants ----------------------------------------------------

CatalogueRow frmRole::catalogueEntry(const QTreeWidgetItem* node)
{
    return node ? node->data(0, kCatalogueRowRole).value<CatalogueRow>() : CatalogueRow();
}

QTreeWidgetItem* frmRole::addCatalogueNode(QTreeWidgetItem* parent, const CatalogueRow& row)
{
    QTreeWidgetItem* node = TreeView1->addNode(parent, catalogueKey(row), row.applicationModuleId);
    if (!node)
        return nullptr;
    node->setData(0, kCatalogueRowRole, QVariant::fromValue(row));
    // Nodes are only added, or the catalogue loaded anew: the count so far is the node's place.
    holdCatalogueRow(node, row, TreeView1->nodeCount() - 1);
    return node;
}

QList<QTreeWidgetItem*> frmRole::catalogueNodes() const
{
    QList<QTreeWidgetItem*> nodes = TreeView1->nodesInOrder();
    std::sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->data(0, kCatalogueAddedRole).toInt() < b->data(0, kCatalogueAddedRole).toInt();
    });
    return nodes;
}

void frmRole::LoadModuleCatalogue()
{
    const QScopedValueRollback quiet(m_quiet, true);
    TreeView1->clearNodes();
    const QList<CatalogueRow> modules = ModuleCatalogueRecords::modules();
    const QList<CatalogueRow> rows = modules + ModuleCatalogueRecords::items();
    // Where each row hangs is the records' rule; under one node the rows keep
    // their order (items by name).
    const QList<qsizetype> parents = ModuleCatalogueRecords::parentsOf(rows);
    QList<platform::TreeRow> tree;
    tree.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const CatalogueRow& row = rows.at(i);
        const qsizetype parent = parents.at(i);
        tree.append({catalogueKey(row), parent >= 0 ? catalogueKey(rows.at(parent)) : QString(),
                     row.applicationModuleId, 0, row.superiorModuleId, QVariant::fromValue(row)});
    }
    platform::buildTree(TreeView1, tree, {.dataRole = kCatalogueRowRole});
    // Each node's place is its row's, as the catalogue lists them.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* node = TreeView1->node(tree.at(i).key);
        if (!node)
            continue;
        holdCatalogueRow(node, rows.at(i), int(i));
        if (i < modules.size())
            node->setBackground(0, kModuleColour);
    }
}

QTreeWidgetItem* frmRole::catalogueNode(const QString& text) const
{
    for (QTreeWidgetItem* node : catalogueNodes())
        if (node->text(0) == text)
            return node;
    return nullptr;
}

void frmRole::untickCatalogue()
{
    for (QTreeWidgetItem* node : TreeView1->nodesInOrder())
        KeyedTree::setChecked(node, false);
}

void frmRole::权限()
{
    const std::optional<PermissionGroup>& group = m_editor.shown();
    if (!group)
        return;
    const QList<QTreeWidgetItem*> nodes = catalogueNodes();
    for (const MenuGrant& grant : MenuGrantRecords::grantsOfGroup(group->groupId)) {
        for (QTreeWidgetItem* node : nodes) {
            if (catalogueEntry(node).name != grant.formName)
                continue;
            if (node->parent() && catalogueEntry(node->parent()).memo != grant.memo)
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
    if (!node || !m_editor.shown() || m_editor.adding())
        return;
    const CatalogueRow entry = catalogueEntry(node);
    const QString groupId = m_editor.shown()->groupId;
    // The mark shows what is stored: a grant not written is not shown.
    const auto keepStoredMark = [&] {
        const QScopedValueRollback quiet(m_quiet, true);
        KeyedTree::setChecked(node, !checked);
    };
    // Another user deleted the group: the groups as stored now.
    bool reloaded = false;
    shell::Conflicts groupGone;
    groupGone.readAgain = [&] {
        keepStoredMark();
        reloaded = true;
        reloadGroups(groupId);
    };
    if (shell::guarded([&] { SaveMenuGrant(entry.name, entry.memo, checked); },
                       shell::ErrorBox::descriptionOnly(), groupGone)
        || reloaded)
        return;
    keepStoredMark();
}

void frmRole::SaveMenuGrant(const QString& name, const QString& memo, bool granted)
{
    MenuGrantRecords::save(m_editor.shown()->groupId, name, memo, granted, shell::Stamp::now());
}

shell::Conflicts frmRole::catalogueConflicts(bool whileEditing, const QString& adding)
{
    // Another user changed the catalogue: it is read again, with the shown
    // group's ticks; an in-place edit finishes first.
    shell::Conflicts c;
    c.readAgain = [this, whileEditing] {
        const auto readAgain = [this] {
            shell::guarded([this] {
                LoadModuleCatalogue();
                权限();
            }, kCatalogueBoxes.error);
        };
        if (whileEditing)
            QTimer::singleShot(0, this, readAgain);
        else
            readAgain();
    };
    if (!adding.isEmpty())
        c.duplicate = [adding, readAgain = c.readAgain](const QString&) {
            sayNameTaken(adding);
            readAgain();
        };
    return c;
}

void frmRole::TreeView1_RightClick()
{
    shell::guarded(
        [this] {
            QTreeWidgetItem* node = TreeView1->selectedNode();
            // With nothing selected only a module can be added.
            if (node && !kCatalogueBoxes.ask(QStringLiteral("是否要添加模块或菜单项？"))) {
                deleteCatalogueNode(node);
                return;
            }
            if (kCatalogueBoxes.ask(QStringLiteral("是否要添加模块？")))
                addModule();
            else if (node)
                addMenuItem(node);
        },
        kCatalogueBoxes.error, catalogueConflicts(false));
}

void frmRole::deleteCatalogueNode(QTreeWidgetItem* node)
{
    const QString text = node->text(0);
    if (!kCatalogueBoxes.ask(QStringLiteral("是否要删除“") + text + QStringLiteral("”项？")))
        return;
    if (node->childCount() > 0) {
        kCatalogueBoxes.say(QStringLiteral("“") + text + QStringLiteral("”有下级菜单项，不能删除"));
        return;
    }
    ModuleCatalogueRecords::remove(storedEntry(node));
    LoadModuleCatalogue();
}

void frmRole::addModule()
{
    const std::optional<QString> name =
        platform::ui().input(QStringLiteral("请输入模块名称"), QStringLiteral("模块编辑"));
    if (!name || shell::isBlank(*name) || !catalogueNameFits(*name))
        return;
    if (catalogueNode(*name)) {
        sayNameTaken(*name);
        return;
    }
    CatalogueRow row;
    if (!shell::guarded([&] { row = ModuleCatalogueRecords::addModule(*name); }, kCatalogueBoxes.error,
                        catalogueConflicts(false, *name)))
        return;
    const QScopedValueRollback quiet(m_quiet, true);
    addCatalogueNode(nullptr, row);
}

void frmRole::addMenuItem(QTreeWidgetItem* parent)
{
    const std::optional<QString> name =
        platform::ui().input(QStringLiteral("请输入下级菜单项名称"), QStringLiteral("菜单名称编辑"));
    if (!name || shell::isBlank(*name) || !catalogueNameFits(*name))
        return;
    const QString memo = catalogueEntry(parent).memo;
    for (QTreeWidgetItem* node : catalogueNodes()) {
        if (node->text(0) == *name && catalogueEntry(node).memo == memo) {
            sayNameTaken(*name);
            return;
        }
    }
    CatalogueRow row;
    if (!shell::guarded([&] { row = ModuleCatalogueRecords::addItem(*name, memo, parent->text(0)); },
                        kCatalogueBoxes.error, catalogueConflicts(false, *name)))
        return;
    const QScopedValueRollback quiet(m_quiet, true);
    if (QTreeWidgetItem* node = addCatalogueNode(parent, row)) {
        KeyedTree::setTag(node, row.superiorModuleId);
        parent->setExpanded(true);
    }
}

bool frmRole::TreeView1_BeforeLabelEdit()
{
    return kCatalogueBoxes.ask(QStringLiteral("是否要更改菜单名称？"));
}

bool frmRole::TreeView1_AfterLabelEdit(QTreeWidgetItem* node, const QString& newText)
{
    if (!node || shell::isBlank(newText) || newText == node->text(0) || !catalogueNameFits(newText))
        return false;
    if (!kCatalogueBoxes.ask(QStringLiteral("是否把菜单名称改成") + newText + QStringLiteral("名称？")))
        return false;
    // The node's row keeps the name it was read with: grants go on using it.
    CatalogueRow stored;
    const bool ok = shell::guarded(
        [&] { stored = ModuleCatalogueRecords::rename(storedEntry(node), newText); }, kCatalogueBoxes.error,
        catalogueConflicts(true));
    if (!ok)
        return false;
    const QScopedValueRollback quiet(m_quiet, true);
    node->setData(0, kCatalogueStoredRole, QVariant::fromValue(stored));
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
    m_postList.clear();
    m_posts.forget();
    const std::optional<PermissionGroup>& group = m_editor.shown();
    if (!group)
        return;
    GroupPosts read{group->groupId, {}};
    QList<ListedPost> listed;
    for (const GroupPost& p : GroupPostRecords::postsOfGroup(group->groupId)) {
        read.postCodes << p.postCode;
        listed.append({p.postCode, p.postCode + QLatin1Char(' ') + p.postName.trimmed(),
                       p.departmentCode + QLatin1Char(' ') + p.departmentName,
                       p.holderName ? kHolderMark + *p.holderName : QString()});
    }
    m_postList.setRecords(std::move(listed));
    m_posts.showRecord(read);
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
    const QString postCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(node));
    if (m_postList.indexOf(postCode) >= 0)
        return; // already assigned
    const PostEntry* post = m_departments->postOf(KeyedTree::key(node));
    if (!post)
        return;
    m_postList.append({postCode, (postCode + QLatin1Char(' ') + post->name).trimmed(),
                       node->parent()->text(0).trimmed(), kHolderMark + post->holderName.trimmed()});
}

void frmRole::Command6_Click()
{
    const int index = m_postBox.selectedIndex();
    if (index < 0)
        return;
    m_postList.removeAt(index);
    // The entry that moves into its place (the one before, for the last)
    // is selected, so that 取消 pressed again takes it out too.
    m_postBox.select(std::min(index, m_postList.count() - 1));
}

void frmRole::Command7_Click()
{
    // Without a group, or while a new one is typed, there is no group whose
    // posts these are.
    if (!m_editor.adding())
        m_posts.save();
}

void frmRole::Command8_Click()
{
    // The holder as the entry shows it: its text after the first mark.
    const QString wanted = Text5->text().trimmed();
    for (int i = 0; i < m_postList.count(); ++i) {
        const QString text = postEntry(*m_postList.at(i));
        const int mark = text.indexOf(kHolderMark);
        const QString holder = mark < 0 ? text : text.mid(mark + 1);
        if (holder == wanted) {
            m_postBox.select(i);
            return;
        }
    }
}

} // namespace organisation
