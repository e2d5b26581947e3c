#include "platform/tree_builder.h"

#include "platform/keyed_tree.h"

#include <QHash>
#include <QTreeWidgetItem>

#include <algorithm>

namespace platform {

int buildTree(KeyedTree* tree, const QList<TreeRow>& rows, const TreeRules& rules)
{
    if (!tree)
        return 0;
    const int n = int(rows.size());
    QHash<QString, int> firstOfKey;
    firstOfKey.reserve(n);
    // Back to front, so that the first row of a key is the one kept.
    for (int i = n - 1; i >= 0; --i)
        firstOfKey[rows.at(i).key] = i;

    // Children by the first row of their parent's key, in row order, as
    // linked lists over the rows (no list per row).
    QList<int> firstChild(n, -1), lastChild(n, -1), nextSibling(n, -1);
    QList<bool> topLevel(n, false);
    for (int i = 0; i < n; ++i) {
        const TreeRow& r = rows.at(i);
        if (r.parentKey.isEmpty()) {
            topLevel[i] = true;
            continue;
        }
        const auto it = firstOfKey.constFind(r.parentKey);
        if (it == firstOfKey.constEnd() || r.parentKey == r.key) {
            topLevel[i] = rules.orphans == TreeRules::Orphans::AtTopLevel;
            continue;
        }
        const int p = it.value();
        (lastChild[p] < 0 ? firstChild[p] : nextSibling[lastChild[p]]) = i;
        lastChild[p] = i;
    }

    tree->reserve(tree->nodeCount() + n);
    const bool wasSorting = tree->isSortingEnabled();
    // Updates may be off only because a parent turned them off for a while
    // (a workspace framing a window beside a maximised one): restoring that
    // state would pin the tree blank. Only what the caller set on the tree
    // itself is kept.
    const bool heldByCaller = tree->testAttribute(Qt::WA_ForceUpdatesDisabled);
    tree->setSortingEnabled(false);
    if (!heldByCaller)
        tree->setUpdatesEnabled(false);
    QList<bool> visited(n, false);
    int added = 0;
    // Depth first with an explicit stack, so that a deep tree does not strain
    // the call stack. Each subtree is put together outside the tree and then
    // inserted whole, so that the view hears of it once per top-level node.
    auto addSubtree = [&](int root) {
        QList<QPair<int, QTreeWidgetItem*>> stack;
        stack.append({root, nullptr});
        QTreeWidgetItem* top = nullptr;
        while (!stack.isEmpty()) {
            const auto [i, parentItem] = stack.takeLast();
            visited[i] = true;
            const TreeRow& r = rows.at(i);
            // The value kept with the node itself as it is made.
            const bool asValue = rules.dataRole == KeyedTree::ValueRole;
            QTreeWidgetItem* item = tree->addNode(parentItem, r.key, r.text, r.image, r.tag,
                                                  asValue ? r.data : QVariant());
            if (!item) {
                if (rules.refusal == TreeRules::Refusal::SkipsRestOfTopLevel)
                    break;
                continue;
            }
            ++added;
            if (!parentItem)
                top = tree->takeTopLevelItem(tree->topLevelItemCount() - 1); // item itself
            // Set while the subtree is outside the tree: no model change each.
            if (rules.dataRole != 0 && !asValue)
                item->setData(0, rules.dataRole, r.data);
            // Children hang by their parent's key: a node that came from a
            // later row of the key takes them too.
            const int group = firstOfKey.value(r.key);
            const int mark = int(stack.size());
            for (int k = firstChild.at(group); k >= 0; k = nextSibling.at(k))
                stack.append({k, item});
            // Pushed in reverse, so that the first child comes off first.
            std::reverse(stack.begin() + mark, stack.end());
        }
        if (top)
            tree->addTopLevelItem(top);
    };
    for (int i = 0; i < n; ++i)
        if (topLevel.at(i))
            addSubtree(i);
    if (rules.orphans == TreeRules::Orphans::AtTopLevel) {
        // What is left hangs in a loop of parents: break it at its first row.
        for (int i = 0; i < n; ++i)
            if (!visited.at(i))
                addSubtree(i);
    }
    if (!heldByCaller)
        tree->setUpdatesEnabled(true);
    tree->setSortingEnabled(wasSorting);
    return added;
}

} // namespace platform
