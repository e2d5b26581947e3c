/*
 * Implements DepartmentPostPicker: a department box fed from a department tree and a post chooser
 * that may be a combo box, a post list or a plain line box. A tree pick shows the department and
 * lists its posts from Rules::postsOf; under Posts::UnderDepartments the posts hang in the tree,
 * and a double-click on one picks post and department together. The picked code, name and post are
 * held beside the text shown, and departmentCode, departmentName and post give them back only
 * while the box still shows that text, falling back to a typed code when Rules::typed allows.
 * Database work asked through the rules runs inside run.
 */
#include "organisation/department_post_picker.h"

#include "platform/keyed_tree.h"
#include "shell/input_boxes.h"
#include "shell/window_kit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTreeWidgetItem>

#include <type_traits>

namespace organisation {

namespace {

using platform::KeyedTree;

// What a list entry carries beside its text.
enum Role {
    // The roles start at Qt::UserRole, so they never overlap the display and edit roles an entry's
    // text uses.
    PostCodeRole = Qt::UserRole,
    DepartmentCodeRole,
    DepartmentNameRole,
    PostNameRole,
    HolderRole,
};

// One layout for every entry kind: each of the five PickedPost fields under its own role, written
// through set and read back by postData, where an unset role reads as an empty string.
void setPostData(const std::function<void(int, const QString&)>& set, const PickedPost& p)
{
    set(PostCodeRole, p.postCode);
    set(DepartmentCodeRole, p.departmentCode);
    set(DepartmentNameRole, p.departmentName);
    set(PostNameRole, p.postName);
    set(HolderRole, p.holderName);
}

PickedPost postData(const std::function<QVariant(int)>& get)
{
    return PickedPost{get(DepartmentCodeRole).toString(), get(DepartmentNameRole).toString(),
                      get(PostCodeRole).toString(), get(PostNameRole).toString(), get(HolderRole).toString()};
}

// A post's value of a role that carries one; none for the entry's own roles.
template <typename Post>
auto* roleValue(Post& p, int role)
{
    using Value = std::conditional_t<std::is_const_v<Post>, const QString, QString>;
    // The return type follows Post's constness, so data() gets a const QString* and setData a
    // writable one; the first case's cast fixes the deduced type for the others.
    switch (role) {
    case PostCodeRole: return static_cast<Value*>(&p.postCode);
    case DepartmentCodeRole: return &p.departmentCode;
    case DepartmentNameRole: return &p.departmentName;
    case PostNameRole: return &p.postName;
    case HolderRole: return &p.holderName;
    default: return static_cast<Value*>(nullptr);
    }
}

// A list box entry holding its post whole: the list is filled again at each
// department shown, and one post per entry costs less than a value per role.
class OfferedPost : public QStandardItem {
public:
    OfferedPost(const QString& text, const PickedPost& post) : QStandardItem(text), m_post(post) {}

    // Its own item type lets offer() tell these entries from plain ones before casting.
    static constexpr int kType = UserType + 1;

    int type() const override { return kType; }
    // A clone keeps the whole post through the private copy constructor.
    QStandardItem* clone() const override { return new OfferedPost(*this); }
    QVariant data(int role) const override
    {
        // Post roles are answered from m_post; the text and any other role from QStandardItem.
        if (const QString* v = roleValue(m_post, role))
            return *v;
        return QStandardItem::data(role);
    }
    void multiData(QModelRoleDataSpan roles) const override
    {
        // The base fills every role asked first and the post roles are then overwritten, so a view
        // asking several roles at once gets what data() gives.
        QStandardItem::multiData(roles);
        for (QModelRoleData& d : roles)
            if (const QString* v = roleValue(m_post, d.role()))
                d.setData(*v);
    }
    void setData(const QVariant& value, int role) override
    {
        // A post role is written into m_post, not the base, so the change is announced here.
        if (QString* v = roleValue(m_post, role)) {
            *v = value.toString();
            emitDataChanged();
            return;
        }
        QStandardItem::setData(value, role);
    }

    // Whether the list box's entries are these posts, in this order.
    static bool offer(const QStandardItemModel* model, const QList<PickedPost>& posts)
    {
        // Entries match only if count, the single column, each entry's type and all five fields
        // agree in order: reading the same department again gives true, and one renamed holder
        // gives false and a rebuilt list.
        if (model->rowCount() != posts.size() || model->columnCount() != 1)
            return false;
        for (int i = 0; i < posts.size(); ++i) {
            const QStandardItem* item = model->item(i);
            if (!item || item->type() != kType)
                return false;
            const PickedPost& a = static_cast<const OfferedPost*>(item)->m_post;
            const PickedPost& b = posts.at(i);
            if (a.postCode != b.postCode || a.postName != b.postName || a.departmentCode != b.departmentCode
                || a.departmentName != b.departmentName || a.holderName != b.holderName)
                return false;
        }
        return true;
    }

private:
    OfferedPost(const OfferedPost& other) = default;

    PickedPost m_post;
};

// Reads through itemData, so it serves OfferedPost entries and plain entries given their roles
// with setItemData alike.
PickedPost comboPost(const QComboBox* box, int index)
{
    return postData([box, index](int role) { return box->itemData(index, role); });
}

// A typed text's code: its first word, white space around it passed over.
QString typedCode(const QString& text)
{
    return KeyedTree::codeOf(text.trimmed());
}

} // namespace

PickedPost DepartmentPostPicker::postOf(const QListWidgetItem* item)
{
    // A null item gives an empty post.
    if (!item)
        return {};
    return postData([item](int role) { return item->data(role); });
}

void DepartmentPostPicker::setPost(QListWidgetItem* item, const PickedPost& post)
{
    setPostData([item](int role, const QString& value) { item->setData(role, value); }, post);
}

void DepartmentPostPicker::placeAbove(QWidget* dropDown, const QWidget* box, int gapTwips)
{
    // The drop-down's bottom edge ends gapTwips above the box's top, at the box's left: a box at y
    // 200, a gap of g pixels and a drop-down 150 high give y = 50 − g.
    dropDown->move(box->x(), box->y() - shell::twipsToPixels(gapTwips) - dropDown->height());
}

DepartmentPostPicker::DepartmentPostPicker(Controls controls, Rules rules)
    : m_controls(std::move(controls)),
      m_rules(std::move(rules)),
      m_loader([this] {
          // The loader fills the picker's tree and every tree listed in alsoFilled from the same
          // load.
          QList<platform::KeyedTree*> trees{m_controls.tree};
          trees << m_controls.alsoFilled;
          return trees;
      }(),
               m_rules.tree)
{
}

void DepartmentPostPicker::run(const std::function<void()>& fn) const
{
    // Without a guarded rule, fn runs as is and anything it throws reaches the caller.
    if (m_rules.guarded)
        m_rules.guarded(fn);
    else
        fn();
}

bool DepartmentPostPicker::dropsDown(QWidget* popup) const
{
    // A popup counts as dropping down only when its button is configured; a tree without
    // treeButton is fixed and hideDropDowns leaves it shown.
    return popup && ((popup == m_controls.tree && m_controls.treeButton)
                     || (popup == m_controls.postList && m_controls.listButton));
}

void DepartmentPostPicker::load()
{
    // A drop-down tree is placed and hidden before it is filled; a fixed tree keeps its place and
    // stays visible.
    if (m_controls.treeButton) {
        if (m_rules.place)
            m_rules.place(m_controls.tree, m_controls.departmentBox);
        m_controls.tree->hide();
    }
    m_loader.load();
}

// ---- Drop-downs -------------------------------------------------------------

void DepartmentPostPicker::toggle(QWidget* popup, QWidget* box)
{
    // The popup is placed at each toggle, so it follows the box, and raised above its siblings;
    // the box's text is matched only when the popup opens and the box is a QLineEdit.
    if (m_rules.place)
        m_rules.place(popup, box);
    popup->setVisible(!popup->isVisible());
    popup->raise();
    if (popup->isVisible() && m_rules.selectsBoxText)
        if (const auto* line = qobject_cast<const QLineEdit*>(box))
            selectBoxText(popup, line->text());
}

void DepartmentPostPicker::selectBoxText(QWidget* popup, const QString& text)
{
    // The first node in order whose text equals the box's text is selected and scrolled to; no
    // match or an empty text leaves nothing selected.
    if (popup == m_controls.tree) {
        KeyedTree* tree = m_controls.tree;
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        if (text.isEmpty())
            return;
        for (QTreeWidgetItem* node : tree->nodesInOrder())
            if (node->text(0) == text) {
                tree->selectNode(node);
                tree->scrollToItem(node);
                return;
            }
        return;
    }
    QListWidget* list = m_controls.postList;
    list->clearSelection();
    list->setCurrentRow(-1);
    if (text.isEmpty())
        return;
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    // The entry the box already shows: selected, not picked.
    const QScopedValueRollback showing(m_showingBoxText, true);
    if (!found.isEmpty())
        list->setCurrentItem(found.first());
}

void DepartmentPostPicker::toggleTree()
{
    toggle(m_controls.tree, m_controls.departmentBox);
}

void DepartmentPostPicker::toggleList()
{
    // Without a post list, toggleList does nothing.
    if (m_controls.postList)
        toggle(m_controls.postList, m_controls.postBox);
}

void DepartmentPostPicker::hideDropDowns()
{
    if (dropsDown(m_controls.tree))
        m_controls.tree->hide();
    if (dropsDown(m_controls.postList))
        m_controls.postList->hide();
}

// ---- Picks ------------------------------------------------------------------

void DepartmentPostPicker::nodeClicked(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // With posts under the departments, a single click only loads the node's posts on its first
    // click and picks nothing.
    if (m_rules.posts == Posts::UnderDepartments) {
        run([&] { m_loader.loadPostsOnFirstClick(node); });
        return;
    }
    if (!m_rules.pickOnDoubleClick)
        pickDepartment(node);
}

void DepartmentPostPicker::nodeDoubleClicked()
{
    KeyedTree* tree = m_controls.tree;
    QTreeWidgetItem* node = tree->selectedNode();
    if (!node)
        return;
    // In the other post modes a double-click picks only when pickOnDoubleClick is set.
    if (m_rules.posts != Posts::UnderDepartments) {
        if (m_rules.pickOnDoubleClick)
            pickDepartment(node);
        return;
    }
    // A post (with its department) is picked; a department or a tick box is no pick.
    if (tree->checkBoxes() || KeyedTree::image(node) != DepartmentTreeLoader::kPostImage || !node->parent())
        return;
    // Codes come from the node keys; a department or post missing from the loader leaves its name
    // (and the holder) empty.
    QTreeWidgetItem* department = node->parent();
    const QString departmentCode = DepartmentTreeLoader::codeFromKey(KeyedTree::key(department));
    const DepartmentEntry* entry = m_loader.departmentOf(KeyedTree::key(department));
    const PostEntry* post = m_loader.postOf(KeyedTree::key(node));
    showDepartment(department->text(0), departmentCode, entry ? entry->name : QString());
    PickedPost picked{departmentCode, entry ? entry->name : QString(),
                      DepartmentTreeLoader::codeFromKey(KeyedTree::key(node)), post ? post->name : QString(),
                      post ? post->holderName : QString()};
    showPost(node->text(0), picked);
    tree->hide();
}

void DepartmentPostPicker::pickDepartment(QTreeWidgetItem* node)
{
    const QString key = KeyedTree::key(node);
    // A post node's key is not a department key, so clicking a post picks nothing here.
    if (!DepartmentTreeLoader::isDepartmentKey(key))
        return;
    const QString code = DepartmentTreeLoader::codeFromKey(key);
    if (m_controls.departmentBox) {
        const DepartmentEntry* entry = m_loader.departmentOf(key);
        showDepartment(node->text(0), code, entry ? entry->name : QString());
    }
    // Posts that follow the box came with the text.
    if (!m_rules.postsFollowBox)
        run([&] { listPosts(code); });
    // Only a dropping-down tree closes after the pick.
    if (m_controls.treeButton)
        m_controls.tree->hide();
}

void DepartmentPostPicker::departmentBoxChanged()
{
    QComboBox* combo = m_controls.postComboBox;
    if (combo) {
        // The offered posts and the held post go first, so a blank or changed box never keeps the
        // previous department's post.
        combo->clear();
        combo->setEditText({});
    }
    m_post.reset();
    m_postText.clear();
    if (shell::isBlank(m_controls.departmentBox->text()))
        return;
    // Without Rules::typed, an edited text gives an empty code and the posts are asked for "".
    run([this] { listPosts(departmentCode()); });
}

void DepartmentPostPicker::listPosts(const QString& departmentCode)
{
    offerPosts(departmentCode, m_rules.postsOf);
}

void DepartmentPostPicker::offerPosts(const QString& departmentCode,
                                      const std::function<QList<PickedPost>(const QString&)>& postsOf)
{
    // No postsOf rule offers no posts; a post without department code or name gets the listed
    // department's.
    QList<PickedPost> posts = postsOf ? postsOf(departmentCode) : QList<PickedPost>{};
    const DepartmentEntry* department = m_loader.departmentOf(DepartmentTreeLoader::departmentKey(departmentCode));
    for (PickedPost& p : posts) {
        if (p.departmentCode.isEmpty())
            p.departmentCode = departmentCode;
        if (p.departmentName.isEmpty() && department)
            p.departmentName = department->name;
    }
    if (QComboBox* combo = m_controls.postComboBox) {
        auto* model = qobject_cast<QStandardItemModel*>(combo->model());
        if (model && !combo->isEditable() && OfferedPost::offer(model, posts)) {
            // The same posts read again (a step of the department shown
            // before): the entries stand as they are, none chosen.
            combo->setCurrentIndex(-1);
            combo->setEnabled(true);
            combo->setCurrentIndex(m_rules.firstPostChosen && combo->count() > 0 ? 0 : -1);
            return;
        }
        combo->clear();
        combo->setEnabled(true);
        if (model) {
            // The entries go in whole and at once: one insertion, no change
            // told per entry and role.
            QList<QStandardItem*> entries;
            entries.reserve(posts.size());
            for (const PickedPost& p : std::as_const(posts))
                entries.append(new OfferedPost(m_rules.postText(p), p));
            // All entries are appended in one call.
            model->invisibleRootItem()->appendRows(entries);
        } else {
            for (const PickedPost& p : std::as_const(posts)) {
                combo->addItem(m_rules.postText(p));
                const int i = combo->count() - 1;
                // A model other than QStandardItemModel takes entries one at a time, the post's
                // fields set per role.
                setPostData([combo, i](int role, const QString& value) { combo->setItemData(i, value, role); }, p);
            }
        }
        combo->setCurrentIndex(m_rules.firstPostChosen && combo->count() > 0 ? 0 : -1);
        return;
    }
    if (QListWidget* list = m_controls.postList) {
        // The list is rebuilt each time; with neither a combo nor a list the posts are dropped.
        list->clear();
        for (const PickedPost& p : std::as_const(posts)) {
            auto* item = new QListWidgetItem(m_rules.postText(p));
            setPost(item, p);
            list->addItem(item);
        }
    }
}

bool DepartmentPostPicker::choosePost(const QString& postCode)
{
    if (QComboBox* combo = m_controls.postComboBox) {
        // The first combo entry with that post code becomes current; the post is then read from
        // the combo, so no showPost is needed.
        const int i = combo->findData(postCode, PostCodeRole);
        if (i < 0)
            return false;
        combo->setCurrentIndex(i);
        return true;
    }
    QListWidget* list = m_controls.postList;
    for (int i = 0; list && i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        if (postOf(item).postCode != postCode)
            continue;
        list->setCurrentItem(item);
        item->setSelected(true);
        // In a post list the entry is made current and selected and its post held, as a click
        // would.
        showPost(item->text(), postOf(item));
        return true;
    }
    return false;
}

void DepartmentPostPicker::listClicked()
{
    // A selection made by selectBoxText is no pick.
    if (m_showingBoxText)
        return;
    QListWidget* list = m_controls.postList;
    if (QListWidgetItem* item = list->currentItem())
        showPost(item->text(), postOf(item));
    // A fixed list stays shown after a pick.
    if (dropsDown(list))
        list->hide();
}

// ---- The boxes --------------------------------------------------------------

void DepartmentPostPicker::showDepartment(const QString& text, const QString& code, const QString& name)
{
    // The data first: the box's change may read it (posts that follow the box).
    m_departmentText = text;
    m_departmentCode = code;
    m_departmentName = name;
    // The box is optional; without it only the held values change.
    if (m_controls.departmentBox)
        shell::showText(m_controls.departmentBox, text);
}

void DepartmentPostPicker::showPost(const QString& text, const PickedPost& post)
{
    m_post = post;
    m_postText = text;
    // A non-editable combo shows nothing here: its current entry is what post() reads.
    if (m_controls.postBox)
        shell::showText(m_controls.postBox, text);
    else if (QComboBox* combo = m_controls.postComboBox; combo && combo->isEditable())
        combo->setEditText(text);
}

void DepartmentPostPicker::clearDepartment()
{
    // Empties the held text and code, and the box through showText.
    showDepartment({}, {});
}

void DepartmentPostPicker::clearPost()
{
    // The offered entries stay; clearPosts removes them too.
    m_post.reset();
    m_postText.clear();
    if (m_controls.postBox)
        m_controls.postBox->clear();
    if (QComboBox* combo = m_controls.postComboBox) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText({});
    }
}

void DepartmentPostPicker::clearPosts()
{
    clearPost();
    if (QComboBox* combo = m_controls.postComboBox)
        combo->clear();
    if (QListWidget* list = m_controls.postList)
        list->clear();
}

// ---- Bound boxes ----------------------------------------------------------------

void DepartmentPostPicker::showBound(const ApproverPost& post, const PostTexts& texts)
{
    clear();
    showDepartment(texts.department(post), post.departmentCode, post.departmentName);
    const QComboBox* combo = m_controls.postComboBox;
    // A non-editable combo with no post box can show only an offered entry, so the record's
    // department's posts are offered (postsOfShown first when set) and its post chosen by code; a
    // code not among them leaves whatever offerPosts chose.
    if (!m_controls.postBox && combo && !combo->isEditable()) {
        // Only an entry offered can be the post read: the department's posts
        // are offered and the record's chosen where it is among them.
        run([&] { offerPosts(post.departmentCode, m_rules.postsOfShown ? m_rules.postsOfShown : m_rules.postsOf); });
        choosePost(post.postCode);
        return;
    }
    showPost(texts.post(post), post);
}

void DepartmentPostPicker::clearBoundPost()
{
    // Without clearTakesPosts only the chosen post goes; with it the entries go too and the combo
    // stays disabled until posts are offered again.
    if (!m_rules.clearTakesPosts) {
        clearPost();
        return;
    }
    hideDropDowns();
    clearPosts();
    if (QComboBox* combo = m_controls.postComboBox)
        combo->setEnabled(false);
}

void DepartmentPostPicker::readDepartment(ApproverPost& post) const
{
    // Read through departmentCode and departmentName, so a box edited since the pick gives a typed
    // code or nothing, and no name.
    post.departmentCode = departmentCode();
    post.departmentName = departmentName();
}

void DepartmentPostPicker::readPost(ApproverPost& post) const
{
    // Post name and holder come only from a picked post; the code may come from typed text.
    const std::optional<PickedPost> picked = this->post();
    post.postCode = postCode();
    post.postName = picked ? picked->postName : QString();
    post.holderName = picked ? picked->holderName : QString();
}

// ---- What is picked -----------------------------------------------------------

QString DepartmentPostPicker::departmentCode() const
{
    const QLineEdit* box = m_controls.departmentBox;
    // Without a department box the held code stands.
    if (!box)
        return m_departmentCode;
    const QString text = box->text();
    if (text.isEmpty())
        return {};
    // A box that still shows the picked text gives the picked code; an edited text gives its typed
    // code only when Rules::typed is set, otherwise an empty code.
    if (text == m_departmentText)
        return m_departmentCode;
    return m_rules.typed ? typedCode(text) : QString();
}

QString DepartmentPostPicker::departmentName() const
{
    const QLineEdit* box = m_controls.departmentBox;
    // No typed fallback here: a name is known only for the picked text.
    return !box || box->text() == m_departmentText ? m_departmentName : QString();
}

QString DepartmentPostPicker::postCode() const
{
    if (const std::optional<PickedPost> p = post())
        return p->postCode;
    const QLineEdit* box = m_controls.postBox;
    const QComboBox* combo = m_controls.postComboBox;
    // With no picked post the code is taken from the text of the post box or of an editable combo,
    // and only when Rules::typed is set.
    const QString text = box ? box->text() : combo && combo->isEditable() ? combo->currentText() : QString();
    return m_rules.typed && !text.isEmpty() ? typedCode(text) : QString();
}

std::optional<PickedPost> DepartmentPostPicker::post() const
{
    if (const QComboBox* combo = m_controls.postComboBox) {
        // A non-editable combo gives its current entry's post, or none when no entry is chosen.
        if (!combo->isEditable())
            return combo->currentIndex() >= 0 ? std::optional(comboPost(combo, combo->currentIndex())) : std::nullopt;
        // The text shown for a step, or an entry's text as it stands in the list.
        const QString text = combo->currentText();
        if (text.isEmpty())
            return std::nullopt;
        // An editable combo keeps the held post while its text is the one shown for it; otherwise
        // the entry whose text matches exactly gives the post.
        if (m_post && text == m_postText)
            return m_post;
        const int i = combo->findText(text, Qt::MatchExactly);
        return i >= 0 ? std::optional(comboPost(combo, i)) : std::nullopt;
    }
    if (const QLineEdit* box = m_controls.postBox)
        return m_post && !box->text().isEmpty() && box->text() == m_postText ? m_post : std::nullopt;
    if (const QListWidget* list = m_controls.postList) {
        const QListWidgetItem* item = list->currentItem();
        // A list gives its current entry's post only while that entry is selected.
        return item && item->isSelected() ? std::optional(postOf(item)) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace organisation
