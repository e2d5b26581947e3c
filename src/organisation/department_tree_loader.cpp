/*
 * Builds the department tree, and optionally its posts, into one or more keyed trees from what
 * DepartmentRecords reads. build() turns each live department into a row keyed "$" & code whose
 * parent is its superior's key, appends any post rows keyed "G" & code under their department, and
 * hands the list to platform::buildTree for each tree. m_departments and m_posts keep the records
 * behind the nodes so that departmentOf and postOf can map a key back. Posts come either all at
 * once through loadWithAllPosts or per department on a first click through 添加岗位信息. That method
 * tags the node so a later click reads nothing.
 */
#include "organisation/department_tree_loader.h"

#include "platform/keyed_tree.h"
#include "platform/tree_builder.h"

#include <QSet>
#include <QTreeWidgetItem>

namespace organisation {

DepartmentTreeSettings stepPathTreeSettings()
{
    DepartmentTreeSettings settings;
    settings.order = DepartmentOrder::DisplayPosition;
    settings.topImage = 1;
    settings.childImage = 1;
    settings.clearsTree = true;
    return settings;
}

DepartmentTreeLoader::DepartmentTreeLoader(platform::KeyedTree* tree, DepartmentTreeSettings settings)
    : DepartmentTreeLoader(QList<platform::KeyedTree*>{tree}, settings)
{
}

DepartmentTreeLoader::DepartmentTreeLoader(QList<platform::KeyedTree*> trees,
                                           DepartmentTreeSettings settings)
    : m_trees(std::move(trees)), m_settings(settings)
{
}

void DepartmentTreeLoader::load()
{
    build({});
}

QList<PostEntry> DepartmentTreeLoader::loadWithAllPosts()
{
    // The posts are read before build(). build() clears m_posts, so the placed list can only be
    // stored after it returns.
    const QList<PostEntry> posts = DepartmentRecords::allLivePosts();
    build(posts);
    QList<PostEntry> placed;
    placed.reserve(posts.size());
    // With no tree there is no placement to check, so nothing counts as placed and m_posts stays
    // empty.
    if (m_trees.isEmpty())
        return placed;
    QSet<QString> seen;
    for (const PostEntry& post : posts) {
        // A post code listed twice has one node: the entry it hangs under.
        const QTreeWidgetItem* node = m_trees.first()->node(postKey(post.code));
        // The seen set keeps one entry per post code even when the same code comes back twice
        // under the same department.
        if (node && node->parent() && !seen.contains(post.code)
            && platform::KeyedTree::key(node->parent()) == departmentKey(post.departmentCode)) {
            seen.insert(post.code);
            placed.append(post);
        }
    }
    m_posts = placed;
    return placed;
}

void DepartmentTreeLoader::build(const QList<PostEntry>& posts)
{
    QList<DepartmentEntry> rows = DepartmentRecords::liveDepartments(
        m_settings.order, m_settings.superiorRule,
        m_settings.invoicing ? RowFailure::PassesOver : RowFailure::Stops);
    // Only "\r\n" pairs are removed, so a lone "\r" or "\n" stays. The cleaned name is what both
    // the node text and departments() show.
    if (m_settings.invoicing)
        for (DepartmentEntry& e : rows)
            e.name.remove(QStringLiteral("\r\n"));
    // m_departments is replaced only after the read returns, so a throwing read keeps the previous
    // records.
    m_departments = std::move(rows);
    m_posts.clear();

    QList<platform::TreeRow> nodes;
    nodes.reserve(m_departments.size());
    for (const DepartmentEntry& e : std::as_const(m_departments)) {
        const bool top = e.superiorCode.isEmpty();
        // A top-level department gets an empty parent key. Code "01" with name "Sales" shows "01
        // Sales".
        nodes.append({departmentKey(e.code), top ? QString() : departmentKey(e.superiorCode),
                      e.code + QLatin1Char(' ') + e.name,
                      top ? m_settings.topImage : m_settings.childImage, QString()});
    }
    // Posts hang after their department's sub-departments (rows in order).
    nodes.reserve(nodes.size() + posts.size());
    // A post's parent is its department's key, so a post whose department is not shown has no
    // parent and is left out under the rules below.
    for (const PostEntry& post : posts)
        nodes.append({postKey(post.code), departmentKey(post.departmentCode), postNodeText(post),
                      kPostImage, QString()});
    const platform::TreeRules rules; // orphans and loops are left out

    // Clearing comes after the read, so a statement that fails has not touched the trees yet.
    if (m_settings.clearsTree)
        for (platform::KeyedTree* tree : m_trees)
            tree->clearNodes();
    for (platform::KeyedTree* tree : m_trees)
        platform::buildTree(tree, nodes, rules);

    if (m_settings.invoicing && !m_trees.isEmpty() && m_trees.first()->nodeCount() >= 2)
        if (QTreeWidgetItem* first = m_trees.first()->topLevelItem(0))
            first->setExpanded(true);
}

void DepartmentTreeLoader::InitDepartmentTree()
{
    for (platform::KeyedTree* tree : m_trees)
        tree->clearNodes();
    // The trees are emptied here whatever clearsTree says, and load() passes no posts.
    load();
    // value(0) gives nullptr when the loader has no tree, which the check below covers.
    platform::KeyedTree* tree = m_trees.value(0);
    if (tree && tree->topLevelItemCount() > 0)
        tree->selectNode(tree->topLevelItem(0));
}

QString DepartmentTreeLoader::postNodeText(const PostEntry& post) const
{
    const QChar blank(QLatin1Char(' '));
    switch (m_settings.postText) {
    case PostText::CodeName:
        return post.code + blank + post.name;
    case PostText::Name:
        return post.name;
    case PostText::NameHolder:
        return post.name + blank + post.holderName;
    case PostText::CodeNameHolder:
        return post.code + blank + post.name + blank + post.holderName;
    }
    // Reached only for a value outside PostText. NameHolder with an empty holder still ends in a
    // blank.
    return post.name;
}

void DepartmentTreeLoader::addPostNode(const PostEntry& post)
{
    // A post code the tree already holds (a post listed under two
    // departments) is skipped.
    if (m_trees.first()->addNode(departmentKey(post.departmentCode), postKey(post.code),
                                 postNodeText(post), kPostImage))
        m_posts.append(post);
}

// Looked up only when a user acts on a node, so a scan costs the load nothing.
const DepartmentEntry* DepartmentTreeLoader::departmentOf(const QString& key) const
{
    // A linear scan in query order: the first department with the code wins, matching the node
    // shown where first met.
    if (!isDepartmentKey(key))
        return nullptr;
    const QString code = codeFromKey(key);
    for (const DepartmentEntry& e : m_departments)
        if (e.code == code)
            return &e;
    return nullptr;
}

const PostEntry* DepartmentTreeLoader::postOf(const QString& key) const
{
    if (!isPostKey(key))
        return nullptr;
    const QString code = codeFromKey(key);
    for (const PostEntry& p : m_posts)
        if (p.code == code)
            return &p;
    return nullptr;
}

void DepartmentTreeLoader::添加岗位信息(const QString& departmentKey)
{
    if (m_trees.isEmpty())
        return;
    QTreeWidgetItem* node = m_trees.first()->node(departmentKey);
    if (!node)
        return;
    const QString code = codeFromKey(departmentKey);
    // departmentCode is set from the key, so the stored record names the department whose node the
    // post hangs under.
    for (PostEntry post : DepartmentRecords::livePostsOf(code, m_settings.postSource)) {
        post.departmentCode = code;
        addPostNode(post);
    }
    // The tag is set even when no post came back, so the next click does not read again.
    platform::KeyedTree::setTag(node, postsLoadedTag());
}

bool DepartmentTreeLoader::loadPostsOnFirstClick(QTreeWidgetItem* node)
{
    const QString key = platform::KeyedTree::key(node);
    // A null node, a post node, or a department already tagged returns false without a read.
    if (!node || !isDepartmentKey(key) || !platform::KeyedTree::tag(node).isEmpty())
        return false;
    添加岗位信息(key);
    return true;
}

} // namespace organisation
