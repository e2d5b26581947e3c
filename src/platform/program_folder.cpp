#include "platform/program_folder.h"

#include "platform/settings_store.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString g_override;
}

QString programFolder()
{
    if (!g_override.isEmpty())
        return g_override;
    const QString configured = SettingsStore::machineValue(QStringLiteral("Program"),
                                                           QStringLiteral("Folder"));
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

void setProgramFolderOverride(const QString& folder)
{
    g_override = folder;
}

} // namespace platform
