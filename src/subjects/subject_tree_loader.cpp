/*
 * Turns subject rows into nodes of a keyed tree. load reads the rows through
 * SubjectRecords::treeRows and hands them to build, which maps each row to a platform::TreeRow and
 * lets platform::buildTree place each under its parent by key. The subject name sits on each node
 * under kNameRole, the role that nameOf reads and showSubject writes, so a node shown by
 * showSubject reads back like one the build made.
 */
#include "subjects/subject_tree_loader.h"

#include "platform/keyed_tree.h"
#include "platform/tree_builder.h"

#include <QStringBuilder>
#include <QTreeWidgetItem>

namespace subjects {

namespace {

constexpr int kNameRole = platform::KeyedTree::ValueRole;

} // namespace

void SubjectTreeLoader::showSubject(QTreeWidgetItem* node, const QString& code, const QString& name)
{
    // A null node is ignored, so a caller may pass the result of a lookup that found nothing.
    if (!node)
        return;
    node->setText(0, nodeText(code, name));
    node->setData(0, kNameRole, name);
}

QString SubjectTreeLoader::nameOf(const QTreeWidgetItem* node)
{
    // A null node gives a null string.
    return node ? node->data(0, kNameRole).toString() : QString();
}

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
    // Each text made in one piece, of its final size.
    const auto key = [](const QString& code) -> QString { return QLatin1Char('$') % code; };
    for (const SubjectTreeRow& r : rows) {
        // A row with an empty parent code is a root: it gets an empty parent key and the root
        // image. For example, code 1001 with parent 10 gets key $1001 under $10, matching nodeKey,
        // with text "1001 " followed by its name, matching nodeText.
        const bool root = r.parent.isEmpty();
        nodes.append({key(r.code), root ? QString() : key(r.parent), r.code % QLatin1Char(' ') % r.name,
                      root ? settings.rootImage : settings.childImage, r.parent, r.name});
    }
    platform::TreeRules rules;
    rules.orphans = settings.orphansAtRoot ? platform::TreeRules::Orphans::AtTopLevel
                                           : platform::TreeRules::Orphans::LeftOut;
    // Each node keeps the name of the row it shows.
    rules.dataRole = kNameRole;
    platform::buildTree(tree, nodes, rules);
}

} // namespace subjects
