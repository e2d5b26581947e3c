/*
 * Stores the host and ties the context's three signals to the panel's shownChanged, shownAmended
 * and readAgain.
 */
#include "shell/panel.h"

namespace shell {

void Panel::join(QWidget* host, PanelContextBase* follows)
{
    m_host = host;
    // Without a context only the host is kept.
    if (!follows)
        return;
    connect(follows, &PanelContextBase::shownChanged, this, [this] { shownChanged(); });
    connect(follows, &PanelContextBase::shownAmended, this, [this] { shownAmended(); });
    connect(follows, &PanelContextBase::readAgainRequested, this, [this] { readAgain(); });
}

} // namespace shell
