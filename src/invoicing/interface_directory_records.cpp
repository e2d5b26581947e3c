#include "invoicing/interface_directory_records.h"

#include "invoicing/interface_directory_rules.h"
#include "platform/file_beneath.h"
#include "platform/legacy_text.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace invoicing {

QStringList InterfaceDirectoryRecords::read(const QString& fileName)
{
    const QString folder = platform::programFolder();
    if (!QFileInfo::exists(QDir(folder).filePath(fileName)))
        return directoryFields(QString());
    QString error;
    const std::optional<QByteArray> bytes = platform::readFileBeneath(folder, fileName, &error);
    if (!bytes)
        throw DirectoryFileError(error);
    return directoryFields(platform::fromLegacyCodePage(*bytes));
}

void InterfaceDirectoryRecords::write(const QString& fileName, const QStringList& paths)
{
    QString error;
    const QString path = QDir(platform::programFolder()).filePath(fileName);
    if (!platform::replaceFile(path, platform::toLegacyCodePage(directoryFileText(paths)), &error))
        throw DirectoryFileError(error);
}

QStringList InterfaceDirectoryRecords::createMissingFolders(const QStringList& paths)
{
    QStringList failed;
    for (const QString& path : paths) {
        if (path.isEmpty() || QFileInfo(path).isDir())
            continue;
        if (!QDir().mkdir(path))
            failed << path;
    }
    return failed;
}

} // namespace invoicing
