#pragma once
// The one way a tree is filled from rows: each row names its node's key, its
// parent's key, text, image and tag, and the builder hangs every node under
// its parent, depth first, top-level rows and siblings in row order.

#include <QList>
#include <QString>
#include <QVariant>

namespace platform {

class KeyedTree;

struct TreeRow {
    QString key;
    QString parentKey; // empty: a top-level row
    QString text;
    int image = 0;
    QString tag;
    // Kept on the node under TreeRules::dataRole, set as the node is made.
    QVariant data = {};
};

struct TreeRules {
    // A row whose parent key names no row, or its own key.
    enum class Orphans {
        LeftOut,    // with everything below it
        AtTopLevel, // in its row's place among the top-level rows
    };
    // A node the tree refuses because it already holds the key (a row that
    // comes twice, a node from before the build, a loop of parents).
    enum class Refusal {
        SkipsNode,           // that node and what would hang below it
        SkipsRestOfTopLevel, // and every node of its top-level row still to come
    };
    Orphans orphans = Orphans::LeftOut;
    Refusal refusal = Refusal::SkipsNode;
    // The role under which each node keeps its row's data; none when 0.
    int dataRole = 0;
};

// Adds the rows' nodes to the tree, after any nodes it holds. A row whose
// parent key names another row hangs under that row's node (the first row of
// that key). Rows that only hang in a loop of parents are left out, or with
// AtTopLevel orphans the loop is broken at its first row, which goes to the
// top level. Returns the number of nodes added.
int buildTree(KeyedTree* tree, const QList<TreeRow>& rows, const TreeRules& rules = {});

} // namespace platform
