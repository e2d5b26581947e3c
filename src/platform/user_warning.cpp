#include "platform/user_warning.h"

#include <QDebug>

namespace platform {

namespace {
// A plain pointer is constant-initialised, so the desktop layer may set it
// during static initialisation in any order.
UserWarningSink g_sink = nullptr;
}

void warnUser(const QString& text)
{
    if (g_sink)
        g_sink(text);
    else
        qWarning().noquote() << text;
}

void setUserWarningSink(UserWarningSink sink)
{
    g_sink = sink;
}

} // namespace platform
