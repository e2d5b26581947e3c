/*
 * Makes stamps from the logged-in user's code and name and the stamp clock, and formats a stamp's
 * time and day as text.
 */
#include "shell/stamp_rules.h"

#include "db/sql.h"
#include "platform/date_text.h"
#include "shell/current_user.h"

namespace shell {

namespace {

std::function<QDateTime()>& clock()
{
    static std::function<QDateTime()> fixed;
    return fixed;
}

} // namespace

QString Stamp::time() const
{
    return db::stampTimeText(at);
}

QString Stamp::day() const
{
    return platform::dateText(at.date());
}

Stamp Stamp::now()
{
    const LoginPost& user = currentUser();
    return {user.UserCode, stampClock(), user.UserName};
}

QDateTime stampClock()
{
    // An empty function, the default or one set again, means the system's current time.
    return clock() ? clock()() : QDateTime::currentDateTime();
}

void setStampClock(std::function<QDateTime()> now)
{
    clock() = std::move(now);
}

} // namespace shell
