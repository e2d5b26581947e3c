#pragma once
// Permission groups, their menu grants, their posts and the module catalogue.

#include <QList>
#include <QPair>
#include <QString>

namespace organisation {

struct MenuGrantPair {
    QString formName;
    bool granted = false;
};

class MenuGrantRecords {
public:
    // The grants reaching a post through its groups for one module title, in
    // ascending Popedom order (so that a grant applied last wins over a refusal).
    static QList<MenuGrantPair> grantsForPost(const QString& postCode, const QString& moduleTitle);
};

} // namespace organisation
