#pragma once
#include <QString>

namespace platform {

// The folder that holds MDI.BMP, Command.Dll, templates and the per-office
// files: the executable's folder unless the machine setting Program/Folder
// names another. Tests point it at a temporary folder.
QString programFolder();
QString programFile(const QString& name);
void setProgramFolderOverride(const QString& folder);

} // namespace platform
