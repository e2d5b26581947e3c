#pragma once
// Whether the current user's department and post hold a special right of the
// type "项目管理", which the invoicing windows act on.

#include <QString>

namespace organisation {

inline QString projectRightType()
{
    return QStringLiteral("项目管理");
}

// Reads the right for the current user and sets HasProjectRight(). A failed
// read leaves the flag false and throws to the caller.
void LoadProjectRight();
// False until LoadProjectRight() first runs; each run sets it anew.
bool HasProjectRight();

} // namespace organisation
