#pragma once
// File names made from stored text, and the copies the program writes under
// Temp in the program folder for other programs to open.

#include <QByteArray>
#include <QString>

namespace platform {

// A text made into one bare file-name part: separators and control
// characters become "_", and the result is never empty, "." or "..", so it
// names a file in the folder it is joined to and nowhere else.
QString bareFileNamePart(const QString& text);

// The folder the copies go to: Temp in the program folder.
QString tempFolder();

// Writes `bytes` as `fileName` (a bare file name, see bareFileNamePart) in
// the temp folder, creating it when missing, through replaceFile: a link
// planted at that name is replaced, not followed. The path written, or ""
// and *error when nothing was written (a name that is not bare included).
QString writeTempCopy(const QString& fileName, const QByteArray& bytes, QString* error = nullptr);

} // namespace platform
