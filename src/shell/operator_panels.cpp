/*
 * Fills a status bar with a label and a value panel for each of the logged-in user's name,
 * department and post, then the date and the time.
 */
#include "shell/operator_panels.h"

#include "shell/current_user.h"
#include "shell/input_boxes.h"
#include "shell/status_panels.h"

namespace shell {

void showOperatorPanels(StatusPanels* bar)
{
    // The user's strings are taken as they stand when the bar is filled.
    const LoginPost& user = currentUser();
    using Panel = StatusPanels::Panel;
    bar->setPanels({Panel{StatusPanels::Text, QStringLiteral("操作员"), 0},
                    Panel{StatusPanels::Text, user.UserName, 1},
                    Panel{StatusPanels::Text, QStringLiteral("部门"), 0},
                    Panel{StatusPanels::Text, user.UserDeptName, 1},
                    Panel{StatusPanels::Text, QStringLiteral("岗位"), 0},
                    Panel{StatusPanels::Text, user.UserPostName, 1},
                    Panel{StatusPanels::Date, QString(), 0},
                    Panel{StatusPanels::Time, QString(), 0}});
    showLabelsAsPlainText(bar);
}

} // namespace shell
