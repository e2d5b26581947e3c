#include "shell/hand_over.h"

#include "db/sql.h"

#include <QHash>

namespace shell {

namespace {

struct Registry {
    QHash<QString, DialogOpener> openers;
    // A test's opener for every name, known or not.
    DialogOpener every;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void registerDialog(const QString& window, DialogOpener opener)
{
    registry().openers.insert(window, std::move(opener));
}

bool isRegistered(const QString& window)
{
    return registry().every || registry().openers.contains(window);
}

Opened openDialog(const HandOver& handOver)
{
    DialogOpener opener = registry().every ? registry().every : registry().openers.value(handOver.window);
    if (!opener)
        return Opened::Unknown;
    // The dialog is modal: what is written until it closes is its doing.
    const quint64 before = db::writeTally();
    opener(handOver);
    return db::writeTally() != before ? Opened::Written : Opened::Unchanged;
}

struct DialogOverride::Saved {
    Registry registry;
};

DialogOverride::DialogOverride() : m_saved(std::make_unique<Saved>(Saved{registry()})) {}

DialogOverride::DialogOverride(DialogOpener opener) : DialogOverride()
{
    registry().every = std::move(opener);
}

DialogOverride::DialogOverride(const QString& window, DialogOpener opener) : DialogOverride()
{
    registry().openers.insert(window, std::move(opener));
}

DialogOverride::~DialogOverride()
{
    registry() = std::move(m_saved->registry);
}

} // namespace shell
