#pragma once
// The department tree every window with departments shows: live departments
// under their current superior, each top-level department followed depth
// first by its subtree, in the window's own order; optionally with the posts
// of a department hung under its node on the first click (or all at once).
//
// Department nodes are keyed "$" & code and show code, a blank and the name;
// post nodes are keyed "G" & post code. A department node's tag becomes "OK"
// once its posts are in the tree.

#include "organisation/department_records.h"

#include <QHash>
#include <QList>
#include <QString>

class QTreeWidgetItem;

namespace platform {
class KeyedTree;
}

namespace organisation {

// The text of a post node.
enum class PostText {
    CodeName,       // code, blank, name
    Name,           // name alone
    NameHolder,     // name, blank, holder
    CodeNameHolder, // code, blank, name, blank, holder
};

struct DepartmentTreeSettings {
    DepartmentOrder order = DepartmentOrder::CodeLengthAndCode;
    SuperiorRule superiorRule = SuperiorRule::LatestStart;
    int topImage = 1;   // image of departments without a superior
    int childImage = 1; // image of the others
    // The loader empties the tree(s) itself before adding the first node.
    bool clearsTree = false;
    // The invoicing windows: names shown without line breaks; a row that
    // cannot be read is passed over; the first node expanded when the tree
    // holds at least two nodes. A department listed twice (two open links)
    // is shown once, where first met, as everywhere else.
    bool invoicing = false;
    PostSource postSource = PostSource::Plain;
    PostText postText = PostText::CodeName;
};

// The tree of the routing and countersign step editors: live departments by
// display position, each under its current superior, picture 1, the tree
// emptied before it is filled. Posts are the editor's own.
DepartmentTreeSettings stepPathTreeSettings();

class DepartmentTreeLoader {
public:
    static constexpr int kPostImage = 2;
    static QString postsLoadedTag() { return QStringLiteral("OK"); }

    explicit DepartmentTreeLoader(platform::KeyedTree* tree, DepartmentTreeSettings settings = {});
    // Every node goes into each tree with the same key, text and image, the
    // first tree first. Posts go into the first tree only.
    DepartmentTreeLoader(QList<platform::KeyedTree*> trees, DepartmentTreeSettings settings = {});

    const DepartmentTreeSettings& settings() const { return m_settings; }
    // The departments read by the last load, in the order of the query.
    const QList<DepartmentEntry>& departments() const { return m_departments; }

    // Reads the departments in one query and builds the tree in memory. A
    // department that comes back twice (two current superior links) is shown
    // once, under the first; departments whose superior is not shown (ended,
    // missing, itself, a cycle) are left out with everything below them.
    // A statement that fails throws, leaving the trees as they were.
    void load();
    // load() with every live post hung under its department in the same
    // build (posts whose department is not shown are left out). Returns the
    // posts placed, in order of post code.
    QList<PostEntry> loadWithAllPosts();
    // Empties the tree, loads it and selects the first node (loading no posts).
    void InitDepartmentTree();

    // Hangs a department's posts under its node (key "$" & code) and tags the
    // node "OK", also when there is no post.
    void 添加岗位信息(const QString& departmentKey);
    // The node-click rule: a department node whose posts are not loaded yet
    // gets them. Returns true when it loaded them.
    bool loadPostsOnFirstClick(QTreeWidgetItem* node);

    // What a node shows, read back as data: the department or post behind a
    // key, or nullptr when the last load put no such node in.
    const DepartmentEntry* departmentOf(const QString& key) const;
    const PostEntry* postOf(const QString& key) const;

    static QString departmentKey(const QString& code) { return QStringLiteral("$") + code; }
    static QString postKey(const QString& code) { return QStringLiteral("G") + code; }
    // A node key without its first character.
    static QString codeFromKey(const QString& key) { return key.mid(1); }
    static bool isDepartmentKey(const QString& key) { return key.startsWith(QLatin1Char('$')); }
    static bool isPostKey(const QString& key) { return key.startsWith(QLatin1Char('G')); }

private:
    void build(const QList<PostEntry>& posts);
    void addPostNode(const PostEntry& post);
    QString postNodeText(const PostEntry& post) const;

    QList<platform::KeyedTree*> m_trees;
    DepartmentTreeSettings m_settings;
    QList<DepartmentEntry> m_departments;
    QList<PostEntry> m_posts; // the posts the nodes show, as placed
};

} // namespace organisation
