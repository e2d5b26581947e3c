/*
 * Lets a user choose which posts may prepare claims for other departments, and which departments
 * each of those posts may serve. The department tree comes from DepartmentTreeLoader, which loads
 * a department's posts under it on the first click. Combo1 lists the preparers; each entry carries
 * its post code and the PreparerPost as read. List1 shows the departments of the preparer chosen
 * in Combo1, held in m_departments. Each change goes through PreparerRecords with the record as
 * shown, and m_preparer's conflict handling reloads the tree and the combo when the stored data
 * has moved on.
 */
#include "organisation/preparer_window.h"

#include "organisation/preparer_records.h"
#include "platform/keyed_tree.h"
#include "platform/ui.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QStyle>
#include <QTreeWidgetItem>

namespace organisation {

namespace {

// Department nodes carry this picture and post nodes carry kPostImage; the click handlers below
// tell the kinds of node apart only by their picture.
constexpr int kDepartmentImage = 1;
constexpr int kPostImage = DepartmentTreeLoader::kPostImage;
// What a Combo1 entry carries beside its post code (Qt::UserRole): the
// preparer as read.
constexpr int kPreparerRole = Qt::UserRole + 1;

// Every box carries the program's title: each change is asked with the
// exclamation icon, a notice has none.
shell::WindowBoxes boxes()
{
    return shell::WindowBoxes::with(platform::Icon::None, platform::Icon::Warning, shell::ErrorBox{});
}

// Departments are ordered by serial number, and both levels use the department picture; posts come
// from the joined source and show their names.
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
    : shell::SettingsForm(parent),
      m_departments([](const PreparerDepartment& d) { return QVariant(d.departmentCode); }),
      m_preparer(boxes())
{
    setupUi(this);
    m_departmentList = std::make_unique<platform::RecordListBox<PreparerDepartment>>(
        List1, m_departments,
        [](const PreparerDepartment& d) { return d.departmentCode + QLatin1Char(' ') + d.departmentName; });
    shell::showLabelsAsPlainText(this);
    m_loader = std::make_unique<DepartmentTreeLoader>(TreeView1, treeSettings());
    // Departments and posts are told apart by their pictures.
    QList<QIcon> images = platform::KeyedTree::standardImages();
    images[kPostImage] = style()->standardIcon(QStyle::SP_FileIcon);
    TreeView1->setImages(images);
    // The legend pictures are taken from the same list as the tree, so they match its nodes.
    Image1->setPixmap(images.value(kDepartmentImage).pixmap(16, 16));
    Image2->setPixmap(images.value(kPostImage).pixmap(16, 16));

    connect(TreeView1, &platform::KeyedTree::nodeClicked, this,
            [this](QTreeWidgetItem* node) { TreeView1_NodeClick(node); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    shell::onClick(Command1, this, [this] { Command1_Click(); });
    shell::onClick(Command2, this, [this] { Command2_Click(); });
    shell::onClick(Command3, this, [this] { Command3_Click(); });
    shell::onClick(Command4, this, [this] { Command4_Click(); });
    shell::onClick(Command6, this, [this] { Command6_Click(); });

    // The question names the preparer by its combo text, found through its post code.
    m_preparer.deleteQuestion = [this](const PreparerPost& p) {
        return QStringLiteral("是否删除 [") + Combo1->itemText(Combo1->findData(p.postCode))
            + QStringLiteral("] 非本部门制单人？");
    };
    // The removal sends the department codes as the list shows them, so removePreparer fails as
    // stale when another user changed them.
    m_preparer.remove = [this](const PreparerPost& p) { PreparerRecords::removePreparer(p, listedDepartments()); };
    m_preparer.readAgainOnConflict = [this] { reloadPreparers(); };
}

Frm非本部门制单人设置::~Frm非本部门制单人设置() = default;

void Frm非本部门制单人设置::onLoad()
{
    shell::centreInMainWindowSoon(this);
    // Each load is guarded on its own, so a failed tree load still lets the combo fill.
    shell::guarded([this] { InitDepartmentTree(); }, m_preparer.boxes().error);
    shell::guarded([this] { DataToCombo(); }, m_preparer.boxes().error);
}

void Frm非本部门制单人设置::InitDepartmentTree()
{
    // Unsets the pointer when the load ends, by return or by exception.
    struct RestorePointer {
        QWidget* w;
        ~RestorePointer() { w->unsetCursor(); }
    } restore{this};
    m_loader->InitDepartmentTree();
}

void Frm非本部门制单人设置::DataToCombo()
{
    for (const PreparerPost& p : PreparerRecords::preparerPosts())
        addComboEntry(p.departmentCode + QLatin1Char(' ') + p.departmentName + QLatin1Char('-') + p.postName, p);
    // No entry is chosen after filling, so no preparer is shown until the user picks one.
    Combo1->setCurrentIndex(-1);
}

void Frm非本部门制单人设置::addComboEntry(const QString& text, const PreparerPost& post)
{
    Combo1->addItem(text, post.postCode);
    // Item data under Qt::UserRole is the post code, which findData looks up; the whole record
    // goes under kPreparerRole.
    Combo1->setItemData(Combo1->count() - 1, QVariant::fromValue(post), kPreparerRole);
}

QStringList Frm非本部门制单人设置::listedDepartments() const
{
    QStringList codes;
    for (const PreparerDepartment& d : m_departments.records())
        codes << d.departmentCode;
    return codes;
}

void Frm非本部门制单人设置::reloadPreparers()
{
    // The chosen post code is kept before the combo is cleared. After the reload the entry with
    // that code is chosen again, or none when it is gone (findData gives -1).
    const QString chosen = m_preparer.hasShown() ? m_preparer.shown()->postCode : QString();
    shell::guarded([this] {
        InitDepartmentTree();
        Combo1->clear();
        DataToCombo();
    }, m_preparer.boxes().error);
    selectComboEntry(chosen.isEmpty() ? -1 : Combo1->findData(chosen));
}

void Frm非本部门制单人设置::添加岗位信息(const QString& key)
{
    m_loader->添加岗位信息(key);
}

void Frm非本部门制单人设置::TreeView1_NodeClick(QTreeWidgetItem* node)
{
    shell::guarded([&] {
        if (platform::KeyedTree::image(node) == kDepartmentImage)
            m_loader->loadPostsOnFirstClick(node);
    }, m_preparer.boxes().error);
}

QString Frm非本部门制单人设置::comboCode(int index) const
{
    return Combo1->itemData(index).toString();
}

QString Frm非本部门制单人设置::listCode(int row) const
{
    // A row without a record gives an empty code.
    const PreparerDepartment* d = m_departments.at(row);
    return d ? d->departmentCode : QString();
}

void Frm非本部门制单人设置::selectComboEntry(int index)
{
    Combo1->setCurrentIndex(index);
    // Only activated is connected to Combo1_Click, and setCurrentIndex does not emit it, so the
    // call here shows the preparer and its departments.
    Combo1_Click();
}

void Frm非本部门制单人设置::alreadyListed(const QString& text) const
{
    m_preparer.boxes().say(text + QStringLiteral("已经在列表之中，不需要再添加"));
}

void Frm非本部门制单人设置::Combo1_Click()
{
    // The list is cleared first, so an empty choice or a failed read leaves no departments of an
    // earlier preparer.
    m_departments.clear();
    const int index = Combo1->currentIndex();
    if (index < 0) {
        m_preparer.forget();
        return;
    }
    m_preparer.showRecord(Combo1->itemData(index, kPreparerRole).value<PreparerPost>());
    shell::guarded([this] { m_departments.setRecords(PreparerRecords::departmentsOf(m_preparer.shown()->postCode)); },
                   m_preparer.boxes().error);
}

void Frm非本部门制单人设置::Command1_Click()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    if (!node || platform::KeyedTree::image(node) != kDepartmentImage)
        return;
    // Departments belong to a preparer: without one chosen there is nothing to add to.
    if (!m_preparer.hasShown())
        return;
    const QString postCode = m_preparer.shown()->postCode;
    const QString text = node->text(0);
    if (!m_preparer.boxes().ask(QStringLiteral("是否要添加[") + text + QStringLiteral("]？")))
        return;
    // A department is known by its code, as a preparer is.
    const QString departmentCode = DepartmentTreeLoader::codeFromKey(platform::KeyedTree::key(node));
    // The department is checked against the list as shown before the database is asked.
    if (m_departments.find(departmentCode)) {
        alreadyListed(text);
        m_departmentList->selectKey(departmentCode);
        return;
    }
    // Another user may have given the department meanwhile: the same box,
    // and the list as stored now.
    shell::Conflicts conflicts = m_preparer.conflicts();
    // A DuplicateKey from the database shows the same notice, reads the preparer's departments
    // again and selects the one found.
    conflicts.duplicate = [this, text, departmentCode](const QString&) {
        alreadyListed(text);
        Combo1_Click();
        m_departmentList->selectKey(departmentCode);
    };
    shell::guarded([&] {
        // The department is appended only after addDepartment returns, with the department name it
        // read.
        m_departmentList->select(m_departments.append(PreparerRecords::addDepartment(postCode, departmentCode)));
    }, m_preparer.boxes().error, conflicts);
}

void Frm非本部门制单人设置::Command2_Click()
{
    const PreparerDepartment* chosen = m_departmentList->selected();
    if (!chosen || !m_preparer.hasShown())
        return;
    const PreparerDepartment department = *chosen;
    if (!m_preparer.boxes().ask(QStringLiteral("是否取消 [") + department.departmentCode + QLatin1Char(' ')
                                + department.departmentName + QStringLiteral("] 非本部门设置？")))
        return;
    shell::guarded([&] {
        PreparerRecords::removeDepartment(m_preparer.shown()->postCode, department.departmentCode);
        // The row leaves the list only after the delete succeeds.
        m_departments.remove(department.departmentCode);
    }, m_preparer.boxes().error, m_preparer.conflicts());
}

void Frm非本部门制单人设置::Command3_Click()
{
    QTreeWidgetItem* node = TreeView1->selectedNode();
    // Only a post node that hangs under a department node can be flagged.
    if (!node || platform::KeyedTree::image(node) != kPostImage || !node->parent())
        return;
    const QString departmentText = node->parent()->text(0);
    const QString postText = node->text(0);
    if (!m_preparer.boxes().ask(QStringLiteral("是否要添加 [") + departmentText + QStringLiteral("部门的") + postText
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
    const PostEntry* post = m_loader->postOf(platform::KeyedTree::key(node));
    const DepartmentEntry* department = m_loader->departmentOf(platform::KeyedTree::key(node->parent()));
    // A post the loader does not know is not flagged; a missing department entry only leaves the
    // department name empty.
    if (!post)
        return;
    // The post as the tree read it: the flag is set only while it is still so.
    const PreparerPost asRead{post->code, post->name, post->departmentCode,
                              department ? department->name : QString(), false};
    shell::guarded([&] {
        addComboEntry(departmentText + QLatin1Char('-') + postText, PreparerRecords::flagPreparer(asRead));
        // The new entry is the last one; choosing it shows the new preparer, which has no
        // departments yet.
        selectComboEntry(Combo1->count() - 1);
    }, m_preparer.boxes().error, m_preparer.conflicts());
}

void Frm非本部门制单人设置::Command4_Click()
{
    const std::optional<PreparerPost> preparer = m_preparer.shown();
    // Nothing changes on screen unless removeShown reports the preparer removed; the entry is then
    // dropped, and the combo and the list are left empty.
    if (!preparer || !m_preparer.removeShown())
        return;
    Combo1->removeItem(Combo1->findData(preparer->postCode));
    Combo1->setCurrentIndex(-1);
    m_departments.clear();
}

void Frm非本部门制单人设置::Command6_Click()
{
    shell::closeForm(this);
}

} // namespace organisation
