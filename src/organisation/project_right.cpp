#include "organisation/project_right.h"

#include "organisation/special_right_records.h"
#include "shell/current_user.h"

namespace organisation {

namespace {
bool& flag()
{
    static bool value = false;
    return value;
}
} // namespace

void LoadProjectRight()
{
    // No right is granted on the strength of an earlier user's read.
    flag() = false;
    const shell::LoginPost& user = shell::currentUser();
    flag() = SpecialRightRecords::holds(projectRightType(), user.UserDeptCode, user.UserPostCode);
}

bool HasProjectRight()
{
    return flag();
}

} // namespace organisation
