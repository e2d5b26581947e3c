#pragma once
#include <QByteArray>
#include <QString>

namespace platform {

// The folder that holds MDI.BMP, Command.Dll, templates and the per-office
// files: the executable's folder unless the machine setting Program/Folder
// names another. A setting that is no absolute path is not used (it would
// depend on the folder the program was started from): the user is told
// once and the executable's folder serves. Tests point it at a temporary
// folder.
QString programFolder();
QString programFile(const QString& name);
void setProgramFolderOverride(const QString& folder);

// Replaces the file `path` by one holding `bytes`: written to a new file in
// the same folder and renamed over the old name, so that readers see the old
// or the whole new content and a link planted at that name is replaced, not
// followed. False and *error when it fails; the old file is then untouched.
bool replaceFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
