#include "subjects/subject_tree_loader.h"

#include "platform/keyed_tree.h"
#include "platform/tree_builder.h"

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
    QList<platform::TreeRow> nodes;
    nodes.reserve(rows.size());
    for (const SubjectTreeRow& r : rows) {
        const bool root = r.parent.isEmpty();
        nodes.append({nodeKey(r.code), root ? QString() : nodeKey(r.parent), nodeText(r.code, r.name),
                      root ? settings.rootImage : settings.childImage, r.parent});
    }
    platform::TreeRules rules;
    rules.orphans = settings.orphansAtRoot ? platform::TreeRules::Orphans::AtTopLevel
                                           : platform::TreeRules::Orphans::LeftOut;
    platform::buildTree(tree, nodes, rules);
}

} // namespace subjects
