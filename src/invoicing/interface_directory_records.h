#pragma once
// The interface-file directories of an office, stored in its file in the
// program folder (interface_directory_rules.h says its name and layout) and
// the folders they name.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace invoicing {

// A file that could not be read or written: a sentence naming the file,
// and the system's own words as its detail.
class DirectoryFileError : public std::runtime_error {
public:
    DirectoryFileError(const QString& text, const QString& detail)
        : std::runtime_error(text.toStdString()), m_text(text), m_detail(detail)
    {
    }
    const QString& text() const { return m_text; }
    const QString& detail() const { return m_detail; }

private:
    QString m_text;
    QString m_detail;
};

// An office's file as read: its bytes (none when there was no file) and the
// four paths they give.
struct DirectoryFile {
    std::optional<QByteArray> bytes;
    QStringList paths;
};

class InterfaceDirectoryRecords {
public:
    // The file `fileName` in the program folder; four empty paths when there
    // is no such file. DirectoryFileError when it cannot be read.
    static DirectoryFile read(const QString& fileName);
    // Writes the four paths as the file's whole content (a new file renamed
    // over the old one) while the file still holds what `asRead` read (the
    // suite's other programs write it too): db::StaleRecord, nothing written,
    // when it changed. DirectoryFileError when it cannot be read or written.
    static void write(const QString& fileName, const QStringList& paths, const DirectoryFile& asRead);
    // Creates each folder a non-empty path names that does not exist yet (a
    // relative one from the working folder; its parent must exist); the
    // paths it could not create.
    static QStringList createMissingFolders(const QStringList& paths);
};

} // namespace invoicing

// Records move as their bytes (Qt and plain members only): a list of them
// grows and shifts without a copy per record, and without the code for one.
Q_DECLARE_TYPEINFO(invoicing::DirectoryFile, Q_RELOCATABLE_TYPE);
