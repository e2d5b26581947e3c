#include "subjects/subject_tree_loader.h"

#include "platform/keyed_tree.h"

#include <QHash>
#include <QTreeWidgetItem>

#include <algorithm>

namespace subjects {

void SubjectTreeLoader::load(platform::KeyedTree* tree, const SubjectTreeSettings& settings)
{
    build(tree, SubjectRecords::treeRows(settings.liveOnly), settings);
}

void SubjectTreeLoader::build(platform::KeyedTree* tree, const QList<SubjectTreeRow>& rows,
                              const SubjectTreeSettings& settings)
{
    if (!tree)
        return;
    if (settings.clearFirst)
        tree->clearNodes();
    const int n = int(rows.size());
    QHash<QString, int> byCode;
    byCode.reserve(n);
    for (int i = 0; i < n; ++i)
        byCode.insert(rows.at(i).code, i);

    // Children by parent row, in query order, as linked lists over the rows
    // (no list per row); rows whose parent is missing are marked so that they
    // can start a subtree of their own.
    QList<int> firstChild(n, -1), lastChild(n, -1), nextSibling(n, -1);
    QList<bool> hangs(n, false);
    for (int i = 0; i < n; ++i) {
        const QString& parent = rows.at(i).parent;
        if (parent.isEmpty())
            continue;
        const auto it = byCode.constFind(parent);
        if (it == byCode.constEnd() || it.value() == i)
            continue;
        const int p = it.value();
        (lastChild[p] < 0 ? firstChild[p] : nextSibling[lastChild[p]]) = i;
        lastChild[p] = i;
        hangs[i] = true;
    }

    tree->reserve(tree->nodeCount() + n);
    QList<bool> placed(n, false);
    const bool wasSorting = tree->isSortingEnabled();
    tree->setSortingEnabled(false);
    // Depth first with an explicit stack: a deep chart does not strain the
    // call stack, and the placed flags stop a loop of parents.
    // Each subtree is put together outside the tree and then inserted as a
    // whole, so that the tree's view is told once per root, not per node.
    auto addSubtree = [&](int root) {
        QList<QPair<int, QTreeWidgetItem*>> stack;
        stack.append({root, nullptr});
        QTreeWidgetItem* top = nullptr;
        while (!stack.isEmpty()) {
            const auto [i, parentItem] = stack.takeLast();
            if (placed[i])
                continue;
            placed[i] = true;
            const SubjectTreeRow& r = rows.at(i);
            const int image = r.parent.isEmpty() ? settings.rootImage : settings.childImage;
            QTreeWidgetItem* item = tree->addNode(parentItem, nodeKey(r.code),
                                                  nodeText(r.code, r.name), image);
            if (!item)
                continue; // a second row with a code already shown
            if (!parentItem)
                top = tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
            platform::KeyedTree::setTag(item, r.parent);
            // Pushed in reverse, so that the first child comes off first.
            const int mark = int(stack.size());
            for (int k = firstChild.at(i); k >= 0; k = nextSibling.at(k))
                stack.append({k, item});
            std::reverse(stack.begin() + mark, stack.end());
        }
        if (top)
            tree->addTopLevelItem(top);
    };
    for (int i = 0; i < n; ++i)
        if (!hangs[i] && (rows.at(i).parent.isEmpty() || settings.orphansAtRoot))
            addSubtree(i);
    if (settings.orphansAtRoot) {
        // What is left hangs in a loop of parents: break it at its first row.
        for (int i = 0; i < n; ++i)
            if (!placed[i])
                addSubtree(i);
    }
    tree->setSortingEnabled(wasSorting);
}

} // namespace subjects
