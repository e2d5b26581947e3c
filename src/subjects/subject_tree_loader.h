#pragma once
// Builds the subject tree of a window from one query of 财务科目: node key
// "$" & code, text code & " " & name, tag the parent's code, the name kept
// on the node as data (nameOf), each subject
// under its parent, siblings in the order of code length and code, every
// parent collapsed.

#include "subjects/subject_records.h"

namespace platform {
class KeyedTree;
}

class QTreeWidgetItem;

namespace subjects {

struct SubjectTreeSettings {
    bool liveOnly = false;   // only subjects without an end date
    bool clearFirst = false; // empty the tree before building
    int rootImage = 1;
    int childImage = 1;
    // A subject whose parent is not in the tree (an orphan, a live subject
    // under an ended parent, a loop of parents) is shown at the root level;
    // without this it is left out.
    bool orphansAtRoot = true;
};

class SubjectTreeLoader {
public:
    static void load(platform::KeyedTree* tree, const SubjectTreeSettings& settings = {});
    // The build alone, from rows in query order.
    static void build(platform::KeyedTree* tree, const QList<SubjectTreeRow>& rows,
                      const SubjectTreeSettings& settings);
    static QString nodeKey(const QString& code) { return QStringLiteral("$") + code; }
    static QString codeFromKey(const QString& key) { return key.mid(1); }
    // The subject name a node of a built tree stands for.
    static QString nameOf(const QTreeWidgetItem* node);
    // Shows a node as the subject code and name, as the build does (a node
    // a window adds or renames itself).
    static void showSubject(QTreeWidgetItem* node, const QString& code, const QString& name);
    static QString nodeText(const QString& code, const QString& name)
    {
        return code + QLatin1Char(' ') + name;
    }
};

} // namespace subjects
