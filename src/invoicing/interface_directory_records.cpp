/*
 * Reads and writes an office's directory file in the program folder and creates the folders it
 * names. write compares the file's bytes now with those read, so a change by another program since
 * the read stops the write.
 */
#include "invoicing/interface_directory_records.h"

#include "db/guarded_write.h"
#include "invoicing/interface_directory_rules.h"
#include "platform/file_beneath.h"
#include "platform/legacy_text.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace invoicing {

namespace {

QString pathOf(const QString& fileName)
{
    return QDir(platform::programFolder()).filePath(fileName);
}

// The file's bytes as they are now; none when there is no file.
std::optional<QByteArray> bytesNow(const QString& fileName)
{
    const QString folder = platform::programFolder();
    // Checked first so that a missing file gives none rather than a read error; a file that exists
    // but cannot be read throws with the reader's error as detail.
    if (!QFileInfo::exists(pathOf(fileName)))
        return std::nullopt;
    QString error;
    const std::optional<QByteArray> bytes = platform::readFileBeneath(folder, fileName, &error);
    if (!bytes)
        throw DirectoryFileError(QStringLiteral("接口文件目录文件“%1”不能读取。").arg(pathOf(fileName)), error);
    return bytes;
}

} // namespace

DirectoryFile InterfaceDirectoryRecords::read(const QString& fileName)
{
    DirectoryFile file;
    file.bytes = bytesNow(fileName);
    file.paths = directoryFields(file.bytes ? platform::fromLegacyCodePage(*file.bytes) : QString());
    return file;
}

void InterfaceDirectoryRecords::write(const QString& fileName, const QStringList& paths, const DirectoryFile& asRead)
{
    // Between this look and the rename another program could still write;
    // a file gives no lock the suite's programs share.
    if (bytesNow(fileName) != asRead.bytes)
        throw db::StaleRecord();
    QString error;
    const QString path = pathOf(fileName);
    if (!platform::replaceFile(path, platform::toLegacyCodePage(directoryFileText(paths)), &error))
        throw DirectoryFileError(QStringLiteral("接口文件目录文件“%1”不能写入，目录设置没有保存。").arg(path), error);
}

QStringList InterfaceDirectoryRecords::createMissingFolders(const QStringList& paths)
{
    QStringList failed;
    for (const QString& path : paths) {
        if (path.isEmpty() || QFileInfo(path).isDir())
            continue;
        // mkdir creates one level only; a path that names an existing file also fails here and is
        // reported.
        if (!QDir().mkdir(path))
            failed << path;
    }
    return failed;
}

} // namespace invoicing
