#pragma once
// The interface-file directories of an office, stored in its file in the
// program folder (interface_directory_rules.h says its name and layout) and
// the folders they name.

#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace invoicing {

// A file that could not be read or written; the text is for the user.
class DirectoryFileError : public std::runtime_error {
public:
    explicit DirectoryFileError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

class InterfaceDirectoryRecords {
public:
    // The four paths of the file `fileName` in the program folder; four empty
    // ones when there is no such file. DirectoryFileError when it cannot be read.
    static QStringList read(const QString& fileName);
    // Writes the four paths as the file's whole content (a new file renamed
    // over the old one). DirectoryFileError when it cannot be written.
    static void write(const QString& fileName, const QStringList& paths);
    // Creates each folder a non-empty path names that does not exist yet (a
    // relative one from the working folder; its parent must exist); the
    // paths it could not create.
    static QStringList createMissingFolders(const QStringList& paths);
};

} // namespace invoicing
